#include "tests/fakes/ScriptedMessageBoxes.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace platform {

namespace {

// A question whose Yes takes away what exists (it speaks of deleting it, or
// of replacing or overwriting it, as a file) must say so to the box, which
// then makes No its default, or name a default that keeps it; the wording
// alone does not decide it. Checked
// on every box every test meets, so a new such question without the flag
// fails wherever a test reaches it.
bool speaksOfLosing(const QString& text)
{
    static const QRegularExpression losing(QStringLiteral(R"(\b(delet|replac|overwrit)\w*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return losing.match(text).hasMatch();
}

void judgeDeletingQuestion(const MessageBoxCall& call)
{
    const bool question = call.buttons == Buttons::YesNo || call.buttons == Buttons::YesNoCancel;
    const bool keepsByDefault = call.yesDeletes || (call.defaultAnswer && *call.defaultAnswer != Answer::Yes);
    if (question && speaksOfLosing(call.text) && !keepsByDefault)
        ADD_FAILURE() << "a question whose Yes deletes or replaces leaves Yes the default: " << call.text.toStdString();
    if (call.yesDeletes && !question)
        ADD_FAILURE() << "a box marked as deleting has no Yes: " << call.text.toStdString();
}

// Renamed buttons and a default must be buttons the box has.
void judgeButtons(const MessageBoxCall& call)
{
    const bool yesNo = call.buttons == Buttons::YesNo || call.buttons == Buttons::YesNoCancel;
    if ((!call.yesText.isEmpty() || !call.noText.isEmpty()) && !yesNo)
        ADD_FAILURE() << "a box without Yes and No names them: " << call.text.toStdString();
    if (!call.defaultAnswer)
        return;
    bool has = false;
    switch (*call.defaultAnswer) {
    case Answer::Ok: has = call.buttons == Buttons::Ok || call.buttons == Buttons::OkCancel; break;
    case Answer::Cancel: has = call.buttons == Buttons::OkCancel || call.buttons == Buttons::YesNoCancel; break;
    case Answer::Yes:
    case Answer::No: has = yesNo; break;
    }
    if (!has)
        ADD_FAILURE() << "the default button is not on the box: " << call.text.toStdString();
}

} // namespace

Answer ScriptedMessageBoxes::show(const MessageBoxCall& call)
{
    judgeDeletingQuestion(call);
    judgeButtons(call);
    m_shown.push_back(call);
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(call);
        return call.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace platform
