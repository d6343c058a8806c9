/*
 * Tests the loop error dialog. Given tasks and the refs the scheduler reports as a loop, it lists
 * each ref and description in a read-only memo under fixed captions, with a fixed size and layout
 * and an OK button that accepts. The helper task() builds minimal records with at most one
 * predecessor, so a pair of tasks naming each other makes CpaSchedule return Loop. The last test
 * goes through run(), with scripted services showing the dialog where the main window would.
 */
#include "tests/support/QtPrint.h"

#include "model/Calendar.h"
#include "model/ProjectHeader.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "model/ProjectStore.h"
#include "model/planned.h"
#include "planned/TLoopForm.h"
#include "platform/TextEdit.h"
#include "tests/fakes/ScriptedServices.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The link goes in slot 1, and the predecessor, lag and relation counts are all set to 1 together.
// A predecessor of 0 leaves the task unlinked.
model::planned task(int ref, const char* description, int predecessor)
{
    model::planned t;
    t.Ref = ref;
    model::writeField(t.Description, QString::fromLatin1(description));
    if (predecessor > 0) {
        t.PredecessorRefs[1] = predecessor;
        t.PredecessorRelations[1] = 1;
        t.PredecessorCount = t.LagCount = t.RelationCount = 1;
    }
    return t;
}

TEST(TLoopForm, ListsTheTasksOfTheLoopAndTheirDependents)
{
    // 1 and 2 wait on each other, 3 waits on 2, 4 is free.
    std::vector<model::planned> tasks{task(1, "Clear site", 2), task(2, "Fill", 1), task(3, "Kerbs", 2),
                                      task(4, "Survey", 0)};
    model::ProjectHeader header;
    std::vector<model::Calendar> calendars(1);
    // Tasks 1 and 2 name each other, so scheduling ends with the Loop outcome. The memo below
    // shows the loop refs came back as 1, 2 and 3, without 4.
    const model::ScheduleResult result = model::CpaSchedule(tasks, header, calendars);
    ASSERT_EQ(result.outcome, model::ScheduleResult::Outcome::Loop);

    TLoopForm form;
    form.setLoopTasks(tasks, result.loopTasks);
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.windowTitle(), "Loop Error");
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "Warning - A loop has been detected");
    EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "Check the following tasks:-");
    const platform::TextEdit* memo = form.findChild<platform::TextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    // Each line is the ref, five spaces, then the description, with lines joined by newlines and
    // none trailing.
    EXPECT_EQ(memo->toPlainText(), "1     Clear site\n2     Fill\n3     Kerbs");
    // In the 400 by 600 dialog the memo at 16,80 is 375 by 504, which leaves 9 pixels on the right
    // and 16 below.
    EXPECT_EQ(form.size(), QSize(400, 600));
    EXPECT_EQ(memo->geometry(), QRect(16, 80, 375, 504));

    // Shown again, the memo is rebuilt rather than added to.
    form.hide();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), "1     Clear site\n2     Fill\n3     Kerbs");

    // The memo follows the dialog's size; OK closes it.
    form.resize(500, 700);
    QApplication::processEvents();
    // A resize of 100 each way grows the memo by the same 100: 475 by 604 at the same corner.
    EXPECT_EQ(memo->geometry(), QRect(16, 80, 475, 604));
    form.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A description is listed as typed, never read as markup.
TEST(TLoopForm, ListsADescriptionAsItsText)
{
    const std::vector<model::planned> tasks{task(1, "<b>Fill</b> & kerbs", 2), task(2, "Drain  <br>", 1)};
    TLoopForm form;
    form.setLoopTasks(tasks, {1, 2});
    form.show();
    QApplication::processEvents();
    // Tags, ampersand and double spaces come through unchanged, and two blocks show no <br> became
    // a line break.
    EXPECT_EQ(form.memo()->toPlainText(), "1     <b>Fill</b> & kerbs\n2     Drain  <br>");
    EXPECT_EQ(form.memo()->document()->blockCount(), 2);
}

// Shown as every form is: handed the project and the services, here a store
// and scripted services without the main window.
TEST(TLoopForm, ShowsTheLoopOfTheProjectItIsHanded)
{
    model::ProjectStore project;
    // Tasks 2 and 3 name each other; the loop refs given to run are chosen by the test, not
    // computed. add must return a positive value for each task.
    for (const model::planned& t : {task(1, "Clear site", 0), task(2, "Fill", 3), task(3, "Kerbs", 2)})
        ASSERT_GT(project.Planned.add(t), 0);
    platform::ScriptedServices scripted;
    QString listed;
    int runs = 0;
    // The scripted dialog service calls this where the dialog would run. It shows the dialog,
    // reads the memo, presses OK and returns the dialog's result.
    scripted.dialogs.setAnswer([&](QDialog& dialog) {
        ++runs;
        dialog.show();
        QApplication::processEvents();
        listed = dialog.findChild<platform::TextEdit*>("Memo1")->toPlainText();
        dialog.findChild<QPushButton*>("BitBtn1")->click();
        return dialog.result();
    });

    TLoopForm form;
    const platform::Changes changes = form.run(project, {2, 3}, scripted.services());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(listed, "2     Fill\n3     Kerbs");
    // The dialog only shows the loop, so run reports no change.
    EXPECT_FALSE(changes.any());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
