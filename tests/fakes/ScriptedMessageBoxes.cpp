/*
 * Stands in for message boxes in tests: show() first judges each box against two rules, failing
 * the running test where one is broken, then records it in both shown() and history(). Its answer
 * comes from the queue front when one is queued; otherwise from answerBy, then the letter rule,
 * then answerQuestions, and last as an unexpected box.
 */
#include "tests/fakes/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

// A question whose Yes takes away what exists declares it where it is
// asked (MessageBoxCall::yesLoses), and Enter must then keep it. Judged by
// that declaration on every box every test meets, never by the words.
void judgeLosingQuestion(const MessageBoxCall& call)
{
    if (call.yesLoses == YesLoses::Nothing)
        return;
    const bool question = call.buttons == Buttons::YesNo || call.buttons == Buttons::YesNoCancel;
    // Passes only with Yes and No on the box, Enter not giving Yes, and defaultAnswer not set to
    // No.
    if (!question)
        ADD_FAILURE() << "a box whose Yes loses what exists has no Yes: " << call.text.toStdString();
    else if (enterAnswer(call) == Answer::Yes)
        ADD_FAILURE() << "a question whose Yes loses what exists leaves Yes the default: " << call.text.toStdString();
    else if (call.defaultAnswer == Answer::No)
        ADD_FAILURE() << "a question whose Yes loses what exists names No again: " << call.text.toStdString();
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
    // Example: defaultAnswer Cancel on Buttons::YesNo fails, since Cancel exists only on OkCancel
    // and YesNoCancel.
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
    // Both judges run before the box is recorded, so a badly made box fails the test even when an
    // answer is queued for it.
    judgeLosingQuestion(call);
    judgeButtons(call);
    m_shown.push_back(call);
    m_history.push_back(call);
    const bool question = call.buttons == Buttons::YesNo || call.buttons == Buttons::YesNoCancel;
    // answerBy may decline by giving no answer; the box then falls through to the later rules.
    if (m_answers.empty() && answerBy)
        if (const std::optional<Answer> answer = answerBy(call))
            return *answer;
    if (m_answers.empty() && question && answerQuestionsByLetter) {
        if (yesTakesALetter(call))
            return Answer::Yes;
        return call.buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
    if (m_answers.empty() && question && answerQuestions)
        return *answerQuestions;
    // Nothing chose an answer: Ok for an Ok-only box, Cancel for every other, even a YesNo box
    // without Cancel.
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
