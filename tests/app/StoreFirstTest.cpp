#include "tests/app/AppFixture.h"

#include "actual/TActualForm.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/Text.h"
#include "planned/TPlannedForm.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>

namespace {

// An element deleted in the WBS window while an open editor holds a typed,
// unstored WBS number for one of its records: the editor stores first, so
// the question is asked, and each answer leaves the records it says.
class EditorsStoreFirst : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        model::ProjectStore& p = form->store();
        for (int ref = 2; ref <= 3; ++ref) {
            model::element e;
            e.Ref = ref;
            model::writeField(e.Description, QStringLiteral("Element %1").arg(ref));
            (void)p.Elements.add(e);
        }
    }
    void TearDown() override
    {
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    void addTasks()
    {
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= 2; ++i) {
            model::planned t;
            model::PlannedRow row;
            row.ref = i;
            row.description = QStringLiteral("Task %1").arg(i);
            (void)model::SetAll(t, row, 0);
            t.ElementRef = 1;
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            (void)p.Planned.add(t);
        }
    }

    void addActuals()
    {
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= 2; ++i) {
            model::actual a;
            a.ElementRef = 1;
            a.Ref = i;
            a.DateFrom = 45355.0 + i;
            a.DateTo = 45360.0 + i;
            a.ChainageFrom = 100.0 * i;
            a.ChainageTo = 100.0 * i + 50;
            (void)p.Actuals.add(a);
        }
    }

    // Types into the cell and leaves it with Tab: stored in the editor's
    // table only, not yet in the project.
    static void typeAndTab(platform::StringGrid& grid, int col, int row, const QString& text)
    {
        grid.setFocus();
        ASSERT_TRUE(grid.setCurrentCell(col, row));
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_NE(cellEditor, nullptr);
        QTest::keyClick(cellEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cellEditor, text);
        QTest::keyClick(cellEditor, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The next answer starts from the three elements again.
    void putElementThreeBack()
    {
        model::ProjectStore& p = form->store();
        if (p.ElementCount() == 2) {
            model::element e;
            e.Ref = 3;
            (void)p.Elements.add(e);
        }
    }
    // Opens the WBS window, deletes element 3 there and answers the question
    // with the button named.
    void deleteElementThree(const char* answer)
    {
        onModal = [answer](QDialog& dialog) {
            dialog.show();
            if (dialog.objectName() == QStringLiteral("TDeleteTaskForm")) {
                QTest::mouseClick(dialog.findChild<QAbstractButton*>(QString::fromLatin1(answer)), Qt::LeftButton);
                return dialog.result();
            }
            auto* grid = dialog.findChild<platform::StringGrid*>(QStringLiteral("DGrid"));
            EXPECT_TRUE(grid->setCurrentCell(1, 3));
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("RemoveRowTB")), Qt::LeftButton);
            dialog.close();
            return dialog.result();
        };
        modalShown.clear();
        action("WBS1")->trigger();
        QApplication::processEvents();
    }

    struct Answer {
        const char* button;
        int elements;     // after the delete
        int records;
        int secondRef;    // the element the second record then names
    };
    static constexpr Answer answers[] = {
        {"Button1", 2, 1, 0},    // "Delete activities"
        {"Button2", 2, 2, 1},    // "Associate activities to WBS 1"
        {"CancelBtn", 3, 2, 3},
    };
};

TEST_F(EditorsStoreFirst, PlannedEditorStoresItsWbsEditBeforeTheQuestion)
{
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        addTasks();
        action("Planned1")->trigger();
        QApplication::processEvents();
        TPlannedForm* editor = form->plannedForm();
        ASSERT_NE(editor, nullptr);
        auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
        typeAndTab(*grid, 1, 2, QStringLiteral("3"));
        ASSERT_EQ(form->store().Planned[2].ElementRef, 1);

        deleteElementThree(a.button);
        model::ProjectStore& p = form->store();
        EXPECT_EQ(std::count(modalShown.begin(), modalShown.end(), QStringLiteral("TDeleteTaskForm")), 1);
        EXPECT_EQ(p.ElementCount(), a.elements);
        ASSERT_EQ(p.PlannedCount(), a.records);
        EXPECT_EQ(p.Planned[1].ElementRef, 1);
        EXPECT_EQ(model::readField(p.Planned[1].Description), QStringLiteral("Task 1"));
        if (a.records == 2) {
            EXPECT_EQ(p.Planned[2].ElementRef, a.secondRef);
        }
        EXPECT_EQ(editor->logic().dataRows(), a.records);     // the editor shows what is left

        editor->close();
        QApplication::processEvents();
        while (p.PlannedCount() > 0)
            (void)p.Planned.remove(1);
        putElementThreeBack();
    }
}

TEST_F(EditorsStoreFirst, ActualEditorStoresItsWbsEditBeforeTheQuestion)
{
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        addActuals();
        action("Actuals1")->trigger();
        QApplication::processEvents();
        auto* editor = form->findChild<TActualForm*>();
        ASSERT_NE(editor, nullptr);
        auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        typeAndTab(*grid, 1, 2, QStringLiteral("3"));
        ASSERT_EQ(form->store().Actuals[2].ElementRef, 1);

        deleteElementThree(a.button);
        model::ProjectStore& p = form->store();
        EXPECT_EQ(std::count(modalShown.begin(), modalShown.end(), QStringLiteral("TDeleteTaskForm")), 1);
        EXPECT_EQ(p.ElementCount(), a.elements);
        ASSERT_EQ(p.ActualCount(), a.records);
        EXPECT_EQ(p.Actuals[1].ElementRef, 1);
        if (a.records == 2) {
            EXPECT_EQ(p.Actuals[2].ElementRef, a.secondRef);
        }

        editor->close();
        QApplication::processEvents();
        while (p.ActualCount() > 0)
            (void)p.Actuals.remove(1);
        putElementThreeBack();
    }
}

// The code-value and calendar windows are opened inside the editors' store,
// so their deletes see what was typed as well: a code value a planned task
// was just given is in use, and a deleted calendar's tasks get calendar 1.
TEST_F(EditorsStoreFirst, CodeValueAndCalendarDeletesSeeTheEditorsTypedValues)
{
    model::ProjectStore& p = form->store();
    addTasks();
    for (int v = 1; v <= 3; ++v)
        (void)p.InsertActivityCodeValue(1, v);
    ASSERT_EQ(p.ActivityCodeValueCount(1), 3);
    ASSERT_EQ(p.CopyCalendar(1, QStringLiteral("Night shift")), 2);
    action("Planned1")->trigger();
    QApplication::processEvents();
    TPlannedForm* editor = form->plannedForm();
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    typeAndTab(*grid, 20, 2, QStringLiteral("3"));   // the first activity code
    typeAndTab(*grid, 13, 1, QStringLiteral("2"));   // the calendar
    ASSERT_EQ(p.Planned[2].ActivityCode1, 0);
    ASSERT_EQ(p.Planned[1].CalendarNumber, 1);

    const int values = p.ActivityCodeValueCount(1);
    onModal = [](QDialog& dialog) {
        dialog.show();
        auto* codes = dialog.findChild<platform::StringGrid*>(QStringLiteral("IGrid"));
        EXPECT_TRUE(codes->setCurrentCell(1, 3));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("ToolButton2")), Qt::LeftButton);
        dialog.close();
        return dialog.result();
    };
    messages->expect(platform::Answer::Ok);         // "Code in use - cannot delete"
    action("ActivityCode1")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().text, QStringLiteral("Code in use - cannot delete"));
    EXPECT_EQ(p.ActivityCodeValueCount(1), values);
    EXPECT_EQ(p.Planned[2].ActivityCode1, 3);

    onModal = [](QDialog& dialog) {
        dialog.show();
        auto* calendars = dialog.findChild<platform::StringGrid*>(QStringLiteral("CGrid"));
        EXPECT_TRUE(calendars->setCurrentCell(1, 2));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("DeleteBtn")), Qt::LeftButton);
        dialog.close();
        return dialog.result();
    };
    messages->expect(platform::Answer::Yes);        // "Are you sure you wish to delete this calendar? ..."
    action("Calendars1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(p.CalendarCount(), 1);
    EXPECT_EQ(p.Planned[1].CalendarNumber, 1);
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(p.Planned[1].CalendarNumber, 1);      // the editor kept no stale number to write back
}

// A baseline made while the planned editor holds a typed description takes
// that description.
TEST_F(EditorsStoreFirst, BaselinesSeeTheEditorsTypedEdits)
{
    model::ProjectStore& p = form->store();
    addTasks();
    action("Planned1")->trigger();
    QApplication::processEvents();
    TPlannedForm* editor = form->plannedForm();
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    typeAndTab(*grid, 2, 2, QStringLiteral("Culvert"));
    ASSERT_EQ(model::readField(p.Planned[2].Description), QStringLiteral("Task 2"));

    onModal = [](QDialog& dialog) {
        dialog.show();
        if (dialog.objectName() == QStringLiteral("TBaselineForm")) {
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("NewBtn")), Qt::LeftButton);
            dialog.close();
            return dialog.result();
        }
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);   // create
        return dialog.result();
    };
    action("ManageBaselines1")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(p.BaselinesInUse, 1);
    ASSERT_EQ(p.BaselineTasks[1].count(), 2);
    EXPECT_EQ(model::readField(p.BaselineTasks[1][2].Description), QStringLiteral("Culvert"));
}

} // namespace
