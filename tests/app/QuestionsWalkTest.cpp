// Every button of every window the main window's commands open, pressed
// with every question it asks answered Yes: where that Yes deleted records
// of the project, the question declared that its Yes loses them
// (MessageBoxCall::yesLoses), so that the box makes No its default and takes
// no letter for Yes. Judged by what Yes did, never by the question's words;
// and again with every question answered by Yes's letter typed alone.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

bool isQuestion(const platform::MessageBoxCall& call)
{
    return call.buttons == platform::Buttons::YesNo || call.buttons == platform::Buttons::YesNoCancel;
}

// The lists that lost records, by name; empty when none did.
std::string lostRecords(const StoreLists& before, const StoreLists& after)
{
    std::string lost;
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l)
        if (after.lists[l].records.size() < before.lists[l].records.size())
            lost += " " + before.lists[l].name + " from " + std::to_string(before.lists[l].records.size()) + " to "
                    + std::to_string(after.lists[l].records.size()) + ";";
    return lost;
}

class QuestionsWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // Each push button and each tool button that runs a command pressed in
    // turn, every question answered Yes (by Yes's letter when byLetter); the
    // dialogs a press opens are walked the same way, one level deeper at most.
    void pressEachButton(QWidget& window, bool byLetter)
    {
        const auto press = [this, &window, byLetter](QAbstractButton& button) {
            holdTheCopyLessItsLastRow(window, button);
            const StoreLists before = listsOf(form->store());
            const std::size_t start = messages->shown().size();
            const std::optional<platform::Answer> outer = messages->answerQuestions;
            const bool outerByLetter = messages->answerQuestionsByLetter;
            if (byLetter)
                messages->answerQuestionsByLetter = true;
            else
                messages->answerQuestions = platform::Answer::Yes;
            QTest::mouseClick(&button, Qt::LeftButton);
            QApplication::processEvents();
            messages->answerQuestions = outer;
            messages->answerQuestionsByLetter = outerByLetter;
            const std::string lost = lostRecords(before, listsOf(form->store()));
            if (byLetter)
                judgeLetters(start, lost);
            else
                judge(start, lost);
        };
        clickEachButton(window, press);
        clickEachToolButton(window, press);
    }

    // The window's Paste is pressed with the window's own Copy on the
    // clipboard less its last row, so that a table the paste replaces would
    // hold fewer records.
    void holdTheCopyLessItsLastRow(QWidget& window, QAbstractButton& button)
    {
        const auto [copy, paste] = clipboardButtonsOf(window);
        if (!copy || paste != &button)
            return;
        QTest::mouseClick(copy, Qt::LeftButton);
        QApplication::processEvents();
        QString text = scripted.clipboard.text();
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const qsizetype end = text.lastIndexOf(QLatin1Char('\n'));
        if (end < 0)
            return;
        text.truncate(end);
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        scripted.clipboard.setText(text);
        ++pastesShort;
    }

    // The questions of one press: a Yes that deleted records was declared so.
    void judge(std::size_t start, const std::string& lost)
    {
        std::vector<std::string> undeclared;
        bool declared = false;
        const std::vector<platform::MessageBoxCall>& shown = messages->shown();
        for (std::size_t i = start; i < shown.size(); ++i) {
            if (!isQuestion(shown[i]))
                continue;
            ++asked;
            if (shown[i].yesLoses != platform::YesLoses::Nothing)
                declared = true;
            else
                undeclared.push_back(shown[i].text.toStdString());
        }
        if (lost.empty())
            return;
        if (declared) {
            ++declaredLosses;
            return;
        }
        for (const std::string& text : undeclared)
            faults.push_back(command.toStdString() + ": Yes to \"" + text + "\" deleted" + lost
                             + " though the question declared its Yes loses nothing");
    }

    // The questions of one press answered by Yes's letter: none that deleted
    // records took it.
    void judgeLetters(std::size_t start, const std::string& lost)
    {
        const std::vector<platform::MessageBoxCall>& shown = messages->shown();
        for (std::size_t i = start; i < shown.size(); ++i) {
            if (!isQuestion(shown[i]))
                continue;
            ++asked;
            if (!platform::yesTakesALetter(shown[i])) {
                ++lettersRefused;
                continue;
            }
            if (!lost.empty())
                faults.push_back(command.toStdString() + ": Yes's letter typed into \"" + shown[i].text.toStdString()
                                 + "\" deleted" + lost);
        }
    }

    void walk(bool byLetter)
    {
        fillTwoOfEveryRecord(form->store());
        walkASavedProject(QStringLiteral("questions.LV8"));
        walkCommand(GetParam(), [&](QWidget& window, int depth) {
            if (depth <= 2)
                pressEachButton(window, byLetter);
            return false;
        });
        messages->answerQuestions.reset();
        messages->answerQuestionsByLetter = false;
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }

    std::vector<std::string> faults;
    int asked = 0;
    int declaredLosses = 0;
    int lettersRefused = 0;
    int pastesShort = 0;
};

TEST_P(QuestionsWalk, AYesThatDeletesRecordsWasDeclaredSo)
{
    walk(false);
    std::printf("%d questions answered Yes, %d deleted as declared; %d pastes of a row less\n", asked,
                declaredLosses, pastesShort);
}

// A planner still typing when a question comes types into it: a letter
// deletes nothing, whatever the question.
TEST_P(QuestionsWalk, YesLettersTypedDeleteNothing)
{
    walk(true);
    std::printf("%d questions answered by Yes's letter, %d of them refused it; %d pastes of a row less\n", asked,
                lettersRefused, pastesShort);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, QuestionsWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
