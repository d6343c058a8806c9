// Every button of every window the main window's commands open, pressed
// with every question it asks answered Yes: where that Yes deleted records
// of the project, the question declared that its Yes loses them
// (MessageBoxCall::yesLoses), so that the box makes No its default. Judged
// by what Yes did, never by the question's words.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include <QPushButton>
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
    // Each push button of the window pressed in turn, every question
    // answered Yes; the dialogs a press opens are walked the same way, one
    // level deeper at most.
    void pressEachButton(QWidget& window)
    {
        clickEachButton(window, [this](QPushButton& button) {
            const StoreLists before = listsOf(form->store());
            const std::size_t start = messages->shown().size();
            const std::optional<platform::Answer> outer = messages->answerQuestions;
            messages->answerQuestions = platform::Answer::Yes;
            QTest::mouseClick(&button, Qt::LeftButton);
            QApplication::processEvents();
            messages->answerQuestions = outer;
            judge(start, lostRecords(before, listsOf(form->store())));
        });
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

    std::vector<std::string> faults;
    int asked = 0;
    int declaredLosses = 0;
};

TEST_P(QuestionsWalk, AYesThatDeletesRecordsWasDeclaredSo)
{
    fillTwoOfEveryRecord(form->store());
    walkASavedProject(QStringLiteral("questions.LV8"));
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        if (depth <= 2)
            pressEachButton(window);
        return false;
    });
    messages->answerQuestions.reset();
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%d questions answered Yes, %d deleted as declared\n", asked, declaredLosses);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, QuestionsWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
