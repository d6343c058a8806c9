/*
 * Tests, with Qt Test driving the widgets and GoogleTest checking results, the window that edits a
 * project's WBS elements and the window that edits the WBS code's title and values. Each fixture
 * fills a model::ProjectStore, builds the form on it with a ScriptedServices, and has the form
 * show its records in a StringGrid. The ScriptedServices holds the message answers, dialog
 * answers, clipboard text and colour answers the tests queue, and records the messages shown. A
 * test presses keys and buttons, then reads back the grid's TextTable, the store's records, the
 * messages and the form's changes() flags. A message answer must be queued with expect() before
 * the action that raises it, and dialogs are answered by a callback set before the button that
 * opens them.
 */
#include "tests/support/QtPrint.h"

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/PanelFields.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "structure/ElementTable.h"
#include "structure/TDeleteTaskForm.h"
#include "structure/TElementForm.h"
#include "structure/TTaskGroupCopyForm.h"
#include "structure/TWBSCodeForm.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <memory>
#include <vector>

namespace {

using structure::ElementTable;

// Finds the button by object name anywhere under the widget and clicks it. The ASSERT returns only
// from this helper, so a missing button fails the test and the caller carries on.
void click(QWidget& form, const char* name)
{
    auto* b = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Fixture for the elements window: a store holding elements 1 to 3, described E1, E2 and E3, with
// three planned tasks, and a shown TElementForm on that store.
struct ElementForm : ::testing::Test {
    void SetUp() override
    {
        // Anything the scripted services report as unexpected, such as a message with no queued
        // answer, becomes a non-fatal test failure.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        (void)project.InsertElement(2);
        (void)project.InsertElement(3);
        // Element 1 is written here without being inserted above, so a new ProjectStore already
        // holds it.
        for (int k = 1; k <= 3; ++k)
            model::writeField(project.Elements[k].Description, QStringLiteral("E%1").arg(k));
        // Tasks go to elements 2, 2 and 3, so element 2 counts two planned tasks and element 3
        // counts one. Refs run 1, 2, 3 because each is the count so far plus one.
        for (int e : {2, 2, 3}) {
            model::planned t;
            t.ElementRef = e;
            t.Ref = project.PlannedCount() + 1;
            (void)project.Planned.add(t);
        }
        // The form is built only after the records exist, so the table it shows holds all three
        // elements.
        form = std::make_unique<TElementForm>(project, scripted.services());
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("DGrid"));
        ASSERT_NE(grid, nullptr);
        form->show();
        // Waiting for exposure lets key and mouse events reach a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Cells are addressed column first, then row. Row 0 holds the headings, so three elements give
    // four rows.
    platform::TextTable& table() const { return grid->table(); }
    // Makes the cell current, focuses the grid, empties the cell, then types. The first key opens
    // a cell editor, so later keys must go to QApplication::focusWidget(). Because the cell is
    // emptied first, the editor holds only what was typed.
    void typeInto(int col, int row, const QString& text)
    {
        ASSERT_TRUE(grid->setCurrentCell(col, row));
        grid->setFocus();
        table().setCell(col, row, QString());
        QTest::keyClicks(grid, text);
    }

    model::ProjectStore project;
    platform::ScriptedServices scripted;
    std::unique_ptr<TElementForm> form;
    platform::StringGrid* grid = nullptr;
};

// Four rows are the headings plus the three elements. Element 2 on row 2 counts its two tasks, and
// the detail panel starts on row 1, whose description is E1.
TEST_F(ElementForm, OpensWithTheRecordsAndCounts)
{
    EXPECT_EQ(form->objectName(), "TElementForm");
    EXPECT_EQ(form->windowTitle(), "Work Breakdown Structure");
    EXPECT_EQ(table().rowCount(), 4);
    EXPECT_EQ(table().cell(ElementTable::PlannedCountCol, 2), "2");
    EXPECT_EQ(form->findChild<QLineEdit*>("NameEdit")->text(), "E1");
}

// The counts are worked out from the tasks and actuals: their cells take no
// typing, so nothing typed there is shown and then thrown away.
TEST_F(ElementForm, TheCountCellsTakeNoTyping)
{
    // Each count column gets a typed digit: focus must stay on the grid, so no editor opened, and
    // Return must leave the cell text as it was shown.
    for (const int col : {ElementTable::PlannedCountCol, ElementTable::ActualCountCol}) {
        const QString shown = table().cell(col, 2);
        ASSERT_TRUE(grid->setCurrentCell(col, 2));
        grid->setFocus();
        QTest::keyClicks(grid, QStringLiteral("7"));
        EXPECT_EQ(QApplication::focusWidget(), grid) << "a cell editor opened in column " << col;
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(table().cell(col, 2), shown) << col;
    }
    // Nothing here may raise a message. An unqueued message would also fail through
    // reportUnexpected.
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// A number outside a box's list, typed into its cell, is refused at Enter
// naming the element, the column and the list's range; the cell keeps the
// typing for its correction and the record its value, never the list's
// first item.
TEST_F(ElementForm, TypedCellsOutsideTheirListAreRefusedAtEnter)
{
    // Each case is a column, the text typed into it, and the message after the "WBS element 2, "
    // prefix. The ranges follow the lists: 8 hatches, 4 line styles, direction 0 to 1, one
    // calendar, and code 0 to 0 because the project has no code values. "x" gets the
    // not-an-integer wording; a number gets the outside-the-list wording.
    struct Case { int col; const char* typed; const char* said; };
    for (const Case c : {Case{ElementTable::PlannedHatchCol, "9", "\"Plan hatch style\": '9' is outside the list. "
                                                                  "Enter a number of the list, from 1 to 8."},
                         Case{ElementTable::ActualHatchCol, "0", "\"Actual hatch style\": '0' is outside the list. "
                                                                 "Enter a number of the list, from 1 to 8."},
                         Case{ElementTable::PlannedStyleCol, "5", "\"Plan line style\": '5' is outside the list. "
                                                                  "Enter a number of the list, from 1 to 4."},
                         Case{ElementTable::ActualStyleCol, "x", "\"Actual line style\": 'x' is not a valid integer "
                                                                 "value. Enter a number of the list, from 1 to 4."},
                         Case{ElementTable::DirectionCol, "2", "\"Direction of work\": '2' is outside the list. "
                                                               "Enter a number of the list, from 0 to 1."},
                         Case{ElementTable::CalendarCol, "3", "\"Default Calendar\": '3' is outside the list. "
                                                              "Enter a number of the list, from 1 to 1."},
                         Case{ElementTable::CodeCol, "4", "\"WBS Code\": '4' is outside the list. "
                                                         "Enter a number of the list, from 0 to 0."}}) {
        // The record is copied whole so it can be compared byte for byte after the refusal.
        const model::element before = project.Elements[2];
        const QString shown = table().cell(c.col, 2);
        // Each case starts with no messages and exactly one Ok queued for its one refusal.
        scripted.messages.clear();
        scripted.messages.expect(platform::Answer::Ok);
        typeInto(c.col, 2, QString::fromLatin1(c.typed));
        // Return goes to the open cell editor, not the grid, since typeInto left the keyboard
        // there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << c.col;
        EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("WBS element 2, ") + QString::fromLatin1(c.said));
        EXPECT_EQ(table().cell(c.col, 2), QString::fromLatin1(c.typed)) << c.col;
        // The refusal must leave every byte of element 2 as it was. In particular, the code must
        // not fall back to the list's first item.
        EXPECT_EQ(std::memcmp(&before, &project.Elements[2], sizeof before), 0) << c.col;
        // Escape drops the editor that still holds the refused text. The cell is then put back so
        // the next case starts from the shown value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        table().setCell(c.col, 2, shown);
    }
}

// The cell is set without an editor. Return on the grid then stores the table into the record, and
// the Close button hides the form, flagging both modified and redraw.
TEST_F(ElementForm, EnterStoresAndCloseMarksModified)
{
    table().setCell(ElementTable::DescriptionCol, 1, QStringLiteral("Renamed"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(model::readField(project.Elements[1].Description), "Renamed");
    click(*form, "CloseFormTB");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->changes().modified);
    EXPECT_TRUE(form->changes().redraw);
}

// Row 1 gets a good description and row 3 an empty width. The close checks every cell, so the bad
// width must block storing the good row 1 as well.
TEST_F(ElementForm, ABadCellKeepsTheWindowOpenWithNothingStored)
{
    table().setCell(ElementTable::DescriptionCol, 1, QStringLiteral("Not stored"));
    table().setCell(ElementTable::PlannedWidthCol, 3, QString());
    // The close asks once; the planner goes back to the cell.
    scripted.messages.expect(platform::Answer::No);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(scripted.messages.shown().back().text.startsWith(
        "WBS element 3, \"Plan line width\": '' is not a valid integer value. Enter a whole number from 0 to 10000."));
    EXPECT_EQ(scripted.messages.shown().back().buttons, platform::Buttons::YesNo);
    // After the No, the current cell is the refused width on row 3, ready for its correction.
    EXPECT_EQ(table().col(), ElementTable::PlannedWidthCol);
    EXPECT_EQ(table().row(), 3);
    EXPECT_EQ(model::readField(project.Elements[1].Description), "E1");
    // Nor does a row command run.
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "AddRowTB");
    EXPECT_EQ(project.ElementCount(), 3);
}

// Escape with no cell editor open is the window's Cancel: it closes without
// a word and stores nothing typed since the last store, however it was
// typed (a cell left by Tab, a field of the panel, a refused value); what
// Enter stored before stays.
TEST_F(ElementForm, EscapeClosesAsCancelAndStoresNoTyping)
{
    // A case pairs a name for the trace with the typing it performs on the fixture before Escape.
    struct Case {
        const char* name;
        std::function<void(ElementForm&)> type;
    };
    const Case cases[] = {
        {"a description typed, left by Tab",
         [](ElementForm& t) {
             // Tab both leaves the typed text in the table cell and opens the next cell's editor.
             // The inner Escape only closes that editor, so the outer Escape still meets the
             // window.
             ASSERT_TRUE(t.grid->setCurrentCell(ElementTable::DescriptionCol, 2));
             t.grid->setFocus();
             keyboard::type(t.grid, QStringLiteral("Typed"));
             keyboard::tab(QApplication::focusWidget());
             // Tab opened the next cell's editor: Escape gives up nothing typed there.
             keyboard::escape(QApplication::focusWidget());
             // The typing is in the table but not in the record. The window's Escape must drop it.
             EXPECT_EQ(t.table().cell(ElementTable::DescriptionCol, 2), "Typed");
         }},
        {"a width typed in the panel",
         [](ElementForm& t) {
             auto* width = t.form->findChild<QLineEdit*>(QStringLiteral("PThickEdit"));
             width->setFocus();
             // The panel's width field is typed over without Enter, so only a close or an Enter
             // would store it.
             keyboard::typeOver(width, QStringLiteral("3"));
         }},
        {"a description typed in the panel",
         [](ElementForm& t) {
             auto* name = t.form->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
             name->setFocus();
             keyboard::typeOver(name, QStringLiteral("From the panel"));
         }},
        {"a width emptied, refused at Enter, the editor given up",
         [](ElementForm& t) {
             // Typing "4" opens an editor, and Backspace empties it. Return is refused with one Ok
             // answer, and Escape gives the editor up, leaving the cell as typed.
             ASSERT_TRUE(t.grid->setCurrentCell(ElementTable::PlannedWidthCol, 2));
             t.grid->setFocus();
             keyboard::type(t.grid, QStringLiteral("4"));
             keyboard::chord(QApplication::focusWidget(), Qt::Key_Backspace);
             t.scripted.messages.expect(platform::Answer::Ok);
             keyboard::returnKey(QApplication::focusWidget());
             keyboard::escape(QApplication::focusWidget());
             // The refusal's message is cleared so the check below counts only what the outer
             // Escape shows.
             t.scripted.messages.clear();
         }},
    };
    // Each case gets a fresh form on the same project. Assigning the unique_ptr destroys the
    // previous form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.messages.clear();
        form = std::make_unique<TElementForm>(project, scripted.services());
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("DGrid"));
        form->show();
        // The window is made active before any keys, because the keyboard helpers send to
        // QApplication::focusWidget(), which follows the active window.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Stored by Enter first: Escape keeps it.
        ASSERT_TRUE(grid->setCurrentCell(ElementTable::DescriptionCol, 1));
        grid->setFocus();
        // Enter stores "Entered" into element 1 before the case types anything. Escape must keep
        // this store while dropping what follows.
        keyboard::type(grid, QStringLiteral("Entered"));
        keyboard::returnKey(QApplication::focusWidget());
        ASSERT_EQ(model::readField(project.Elements[1].Description), "Entered");
        // Every element is snapshotted after the Enter store, to be compared byte for byte once
        // Escape has closed the form.
        std::vector<model::element> before;
        for (int k = 1; k <= project.ElementCount(); ++k)
            before.push_back(project.Elements[k]);
        c.type(*this);
        // Each case must end with no cell editor open. Otherwise the next Escape would only close
        // that editor instead of cancelling the window.
        ASSERT_FALSE(grid->cellEditorOpen());
        keyboard::escape(QApplication::focusWidget());
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(scripted.messages.shown().empty());
        ASSERT_EQ(project.ElementCount(), static_cast<int>(before.size()));
        for (int k = 1; k <= project.ElementCount(); ++k)
            EXPECT_EQ(std::memcmp(&before[static_cast<std::size_t>(k - 1)], &project.Elements[k], sizeof(model::element)),
                      0)
                << k;
        // Modified stays set because the Enter above stored a change, even though Escape stored
        // nothing.
        EXPECT_TRUE(form->changes().modified);
        // Element 1 is put back to E1 so each case starts from the same records.
        model::writeField(project.Elements[1].Description, QStringLiteral("E1"));
    }
}

TEST_F(ElementForm, DeleteAnswers)
{
    struct Case { const char* button; int elements; int planned; };
    // Row 2 each time: Cancel; "Associate activities to WBS 1" (its two tasks
    // go to element 1); "Delete activities" on the former element 3 (one task).
    for (const Case c : {Case{"CancelBtn", 3, 3}, Case{"Button2", 2, 3}, Case{"Button1", 1, 2}}) {
        // The callback stands for the dialog's run: it shows the dialog, clicks the case's button
        // and returns the dialog's result as the answer. Cases run in order on one store, so each
        // starts from what the previous one left.
        scripted.dialogs.setAnswer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "TDeleteTaskForm");
            dialog.show();
            click(dialog, c.button);
            return dialog.result();
        });
        // Column 1 on row 2 is made current, so Remove acts on the element shown there.
        ASSERT_TRUE(grid->setCurrentCell(1, 2));
        click(*form, "RemoveRowTB");
        EXPECT_EQ(project.ElementCount(), c.elements) << c.button;
        EXPECT_EQ(project.PlannedCount(), c.planned) << c.button;
        // The table always shows the headings plus one row per element.
        EXPECT_EQ(table().rowCount(), c.elements + 1);
    }
    // With one element left, Remove is refused with a message instead of opening the delete
    // dialog.
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "RemoveRowTB");
    EXPECT_EQ(scripted.messages.shown().back().text, "Cannot delete final WBS value");
}

// The copy is a new element: OK without its description is refused once,
// the dialog open with the keyboard in the description.
TEST_F(ElementForm, CopyThroughTheDialog)
{
    // The dialog opens with the source description E2 and an empty description for the copy. The
    // first OK is refused once, and focus goes to the description; the second OK, with the
    // description filled and the actual box cleared, makes the copy.
    scripted.dialogs.setAnswer([this](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLineEdit*>("Group1Edit")->text(), "E2");
        auto* description = dialog.findChild<QLineEdit*>("Group2Edit");
        EXPECT_EQ(description->text(), QString());
        scripted.messages.expect(platform::Answer::Ok);
        click(dialog, "BitBtn1");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A name cannot be empty."));
        EXPECT_EQ(dialog.focusWidget(), description);
        description->setText(QStringLiteral("Copy of 2"));
        dialog.findChild<QCheckBox*>("ActualCheck")->setChecked(false);
        click(dialog, "BitBtn1");
        return dialog.result();
    });
    // Copying E2 adds element 4 and its two planned tasks, taking the tasks from 3 to 5. The new
    // row becomes the current one.
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    click(*form, "CopyGroupTB");
    EXPECT_EQ(project.ElementCount(), 4);
    EXPECT_EQ(project.PlannedCount(), 5);
    EXPECT_EQ(table().row(), 4);
    EXPECT_EQ(table().cell(ElementTable::DescriptionCol, 4), "Copy of 2");
}

// The codes' window may renumber the values the elements name, and the table
// is refilled after it: what was typed is stored first, and the refill keeps it.
TEST_F(ElementForm, CodeButtonRoundTripStoresWhatWasTypedFirst)
{
    (void)project.InsertWBSCode(1);
    (void)project.InsertWBSCode(2);
    // Element 1 names value 2. The dialog moves value 2 up to become value 1, so after the refill
    // element 1's code cell must read "1".
    project.Elements[1].WBSCodeValue = 2;
    // "typed" is only in the table. The code button must store it before opening the dialog, or
    // the refill would lose it.
    table().setCell(ElementTable::DescriptionCol, 1, QStringLiteral("typed"));
    scripted.dialogs.setAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "TWBSCodeForm");
        dialog.show();
        auto* codeGrid = dialog.findChild<platform::StringGrid*>("IGrid");
        // Row 2 of the code grid is value 2, column 1 its description.
        EXPECT_TRUE(codeGrid->setCurrentCell(1, 2));
        click(dialog, "ToolButton4");     // value 2 up
        click(dialog, "ToolButton10");
        return dialog.result();
    });
    click(*form, "CodeBtn");
    EXPECT_EQ(table().cell(ElementTable::DescriptionCol, 1), "typed");
    EXPECT_EQ(model::readField(project.Elements[1].Description), "typed");
    EXPECT_EQ(table().cell(ElementTable::CodeCol, 1), "1");
    EXPECT_TRUE(form->changes().modified);
}

TEST_F(ElementForm, CodeButtonOpensTheCodeWindowOnItsLastRow)
{
    for (int k = 1; k <= 3; ++k)
        (void)project.InsertWBSCode(k);
    // The form keeps the code window's row between openings in this public member, and each close
    // of the code window writes the row it was left on back into it.
    form->WBSCodeSavedRow = 2;    // as the WBS Code command last left it
    std::vector<int> openedOn;
    scripted.dialogs.setAnswer([&](QDialog& dialog) {
        dialog.show();
        auto* codeGrid = dialog.findChild<platform::StringGrid*>("IGrid");
        // The row the code window opened on is recorded each time: first the preset row 2, then
        // row 3 as the first run left it.
        openedOn.push_back(codeGrid->table().row());
        EXPECT_TRUE(codeGrid->setCurrentCell(1, 3));
        click(dialog, "ToolButton10");
        return dialog.result();
    });
    click(*form, "CodeBtn");
    EXPECT_EQ(form->WBSCodeSavedRow, 3);
    click(*form, "CodeBtn");
    EXPECT_EQ(openedOn, (std::vector<int>{2, 3}));

    // A remembered row the list no longer reaches falls back to row 1.
    form->WBSCodeSavedRow = 9;
    click(*form, "CodeBtn");
    EXPECT_EQ(openedOn.back(), 1);
}

TEST_F(ElementForm, ClipboardCopyAndPaste)
{
    // The copy is lines joined by CRLF: the window title, then the table. Lines[2] has 15 tabs and
    // 32 quote marks, so 16 fields, each in double quotes. E1 holds no quote of its own.
    click(*form, "CopyToClipboardTB");
    const QStringList lines = scripted.clipboard.text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Work Breakdown Structure");
    EXPECT_EQ(lines[2].count('\t'), 15);
    EXPECT_EQ(lines[2].count('"'), 32);

    // Its own Copy pasted back leaves nothing for a close to ask about.
    QStringList before;
    for (int r = 0; r < table().rowCount(); ++r)
        for (int c = 0; c < table().colCount(); ++c)
            before << table().cell(c, r);
    click(*form, "PasteTB");
    QStringList after;
    for (int r = 0; r < table().rowCount(); ++r)
        for (int c = 0; c < table().colCount(); ++c)
            after << table().cell(c, r);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(scripted.messages.shown().empty());

    // A whole row whose first two fields are "a" and "bc", the rest copied from row 1. Only the
    // description should change.
    QStringList row{QStringLiteral("a"), QStringLiteral("bc")};   // a whole row: the rest as row 1 holds it
    for (int c = 2; c < table().colCount(); ++c)
        row << table().cell(c, 1);
    scripted.clipboard.setText(row.join(QLatin1Char('\t')));
    click(*form, "PasteTB");
    // Column 0 is numbered by position, so the pasted "a" never appears in it.
    EXPECT_EQ(table().cell(0, 1), "1");   // rows are numbered by position
    EXPECT_EQ(table().cell(1, 1), "bc");

    // An empty clipboard raises a message instead of pasting.
    scripted.clipboard.setText(QString());
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "PasteTB");
    EXPECT_EQ(scripted.messages.shown().back().text, "Nothing in Clipboard to Paste");
}

TEST_F(ElementForm, DownKeyOnTheLastRowAppends)
{
    // Row 3 is the last element, so Down there appends element 4, moves to its row and fills its
    // defaults; the plan colour, for one, reads 128.
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(project.ElementCount(), 4);
    EXPECT_EQ(table().row(), 4);
    EXPECT_EQ(table().cell(ElementTable::PlannedColourCol, 4), "128");
}

TEST_F(ElementForm, DetailPanelFollowsTheRowAndWritesItsCells)
{
    (void)project.InsertWBSCode(1);
    // Element 2 names code value 1, and element 3 names no value, shown as 0.
    project.Elements[2].WBSCodeValue = 1;
    project.Elements[3].WBSCodeValue = 0;
    // The form is closed and shown again after the code value was inserted, because the code box
    // below needs that value as item 1.
    form->close();
    form->show();
    auto* codeBox = form->findChild<QComboBox*>("CodeBox");
    auto* styleBox = form->findChild<QComboBox*>("StyleBox");
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    // Moving E3 up puts it on row 2. The panel follows it, so its code box shows "None" for value
    // 0.
    click(*form, "MoveRowUpTB");      // refills and follows the element to row 2
    EXPECT_EQ(table().row(), 2);
    EXPECT_EQ(codeBox->currentText(), "None");
    // Box indices count from 0 and style numbers from 1, so index 2 writes "3" into the plan style
    // cell.
    styleBox->setCurrentIndex(2);
    EXPECT_EQ(table().cell(ElementTable::PlannedStyleCol, 2), "3");
    codeBox->setCurrentIndex(1);
    EXPECT_EQ(table().cell(ElementTable::CodeCol, 2), "1");
    // The code box's first item, None, writes an empty cell, not "0".
    codeBox->setCurrentIndex(0);
    EXPECT_EQ(table().cell(ElementTable::CodeCol, 2), "");
    form->findChild<QLineEdit*>("NameEdit")->setText(QStringLiteral("From the panel"));
    EXPECT_EQ(table().cell(ElementTable::DescriptionCol, 2), "From the panel");
}

// The detail boxes are pick lists: keys pick the item their letters begin,
// and letters that begin no item change nothing; no text of their own ever
// reaches the table, so a close never asks about one.
TEST_F(ElementForm, KeysInADetailBoxPickAnItemOrNothing)
{
    (void)project.InsertWBSCode(1);
    // A code value and a second calendar are added so the code and calendar boxes each have an
    // item past their first. Their last items decide the record checks at the end.
    model::writeField(project.WBSCodeValues[1].Description, QStringLiteral("Zone A"));
    model::Calendar night;
    model::writeField(night.Name, QStringLiteral("Night shift"));
    ASSERT_NE(project.Calendars.add(night), 0);
    form->close();
    form->show();
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    for (const char* name : {"CalendarCombo", "StyleBox", "HatchCombo", "AStyleBox", "AHatchCombo", "DirectionBox",
                             "CodeBox"}) {
        SCOPED_TRACE(name);
        auto* box = form->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEditable());
        const int items = box->count();
        // The box's column is found through the panel's declared field-to-column pairs. It is -1
        // if the box is not declared.
        const int col = [&] {
            for (const auto& [c, field] : platform::PanelFields::declared(*grid))
                if (field == box)
                    return c;
            return -1;
        }();
        ASSERT_GE(col, 0);
        box->setFocus();
        // Index 0 is picked first, and its cell text is kept to compare after keys that match
        // nothing.
        box->setCurrentIndex(0);
        const QString first = table().cell(col, 2);
        // Waiting past the keyboard search interval makes the next keys begin a new search instead
        // of extending the last one.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);   // a new search
        // "99" begins no item in these lists, so the box must stay on index 0 and the cell on its
        // first value.
        QTest::keyClicks(box, QStringLiteral("99"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(table().cell(col, 2), first);

        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        const QString last = box->itemText(items - 1);
        // Typing the last item's full text must pick that item and change the cell. The item count
        // stays the same, since the box takes no text of its own.
        QTest::keyClicks(box, last);
        EXPECT_EQ(box->currentIndex(), items - 1) << last.toStdString();
        EXPECT_NE(table().cell(col, 2), first);
        EXPECT_EQ(box->count(), items);
    }
    click(*form, "CloseFormTB");   // every cell holds an item's number: nothing to ask
    EXPECT_TRUE(scripted.messages.shown().empty());
    // The last calendar is the added one, number 2, and the last code item is value 1. Both reach
    // element 2's record through the close.
    EXPECT_EQ(project.Elements[2].DefaultCalendar, 2);
    EXPECT_EQ(project.Elements[2].WBSCodeValue, 1);
}

// The status bar follows every row command.
TEST_F(ElementForm, StatusBarCountsFollowEachRowCommand)
{
    // Panel 0 counts WBS values and panel 1 the planned tasks. Each step runs on what the previous
    // steps left.
    auto* values = form->findChild<QLabel*>("StatusPanel0");
    auto* planned = form->findChild<QLabel*>("StatusPanel1");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->text(), "Number of WBS values: 3");
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* values;
        const char* planned;
    };
    const Step steps[] = {
        {"Add", [&] { click(*form, "AddRowTB"); }, "Number of WBS values: 4", "Total number of planned tasks: 3"},
        {"Down on the last row",
         [&] {
             ASSERT_TRUE(grid->setCurrentCell(1, 4));
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Down);
         },
         "Number of WBS values: 5", "Total number of planned tasks: 3"},
        {"Copy",
         [&] {
             scripted.dialogs.setAnswer([](QDialog& dialog) {
                 dialog.show();
                 dialog.findChild<QLineEdit*>("Group2Edit")->setText(QStringLiteral("Copy of 2"));
                 click(dialog, "BitBtn1");
                 return dialog.result();
             });
             ASSERT_TRUE(grid->setCurrentCell(1, 3));   // E2, with two tasks, since Add went in above
             click(*form, "CopyGroupTB");
         },
         "Number of WBS values: 6", "Total number of planned tasks: 5"},
        {"Delete",
         [&] {
             scripted.dialogs.setAnswer([](QDialog& dialog) {
                 dialog.show();
                 click(dialog, "Button1");
                 return dialog.result();
             });
             ASSERT_TRUE(grid->setCurrentCell(1, 3));   // E2, with two tasks, since Add went in above
             click(*form, "RemoveRowTB");
         },
         "Number of WBS values: 5", "Total number of planned tasks: 3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(values->text(), step.values);
        EXPECT_EQ(planned->text(), step.planned);
    }
}

// Enter in an open cell editor stores and refills: the row, the column and
// the detail panel stay where the planner was typing.
TEST_F(ElementForm, EnterInACellEditorKeepsTheRow)
{
    // Return and keypad Enter are checked alike; keypad Enter needs the KeypadModifier to arrive
    // as Qt sends it.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Enter ? "keypad Enter" : "Return");
        QApplication::setActiveWindow(form.get());
        // "T" opens the editor, which must then hold focus instead of the grid. The rest of the
        // word goes to that editor.
        typeInto(ElementTable::DescriptionCol, 3, QStringLiteral("T"));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClicks(editor, QStringLiteral("yped"));
        QTest::keyClick(editor, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // The store writes only row 3. Row, column and the panel's name stay on what was typed,
        // and row 1 keeps E1.
        EXPECT_EQ(model::readField(project.Elements[3].Description), "Typed");
        EXPECT_EQ(table().row(), 3);
        EXPECT_EQ(table().col(), ElementTable::DescriptionCol);
        EXPECT_EQ(form->findChild<QLineEdit*>("NameEdit")->text(), "Typed");
        EXPECT_EQ(model::readField(project.Elements[1].Description), "E1");
    }
}

TEST_F(ElementForm, AColourCellThatIsNoColourIsDrawnWithoutASwatch)
{
    // A named colour and free text are put into two plan colour cells.
    table().setCell(ElementTable::PlannedColourCol, 2, QStringLiteral("clRed"));
    table().setCell(ElementTable::PlannedColourCol, 3, QStringLiteral("pasted text"));
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    // drawDecision returns how a cell would be drawn without painting it. A colour fills the cell
    // and hides its text by drawing it in the fill colour, while text that is no colour is drawn
    // readable.
    const platform::CellDraw named = grid->drawDecision(ElementTable::PlannedColourCol, 2);
    EXPECT_EQ(named.fill, QColor(255, 0, 0));
    EXPECT_EQ(named.textColour, named.fill);
    const platform::CellDraw bad = grid->drawDecision(ElementTable::PlannedColourCol, 3);
    EXPECT_NE(bad.textColour, bad.fill);
    EXPECT_EQ(bad.text, "pasted text");
}

TEST_F(ElementForm, ReleasingOnAColourCellAsksForTheColour)
{
    ASSERT_TRUE(grid->setCurrentCell(ElementTable::ActualColourCol, 1));
    // The colour answer is queued before the click. The cell must show it as a decimal number.
    scripted.colours.expect(0x00ABCDEF);
    // The table's column and row are mapped to the view's model index, so the click lands on that
    // cell's rectangle.
    const QModelIndex index = grid->tableModel().index(platform::TextTableModel::modelRow(1),
                                                       grid->tableModel().modelCol(ElementTable::ActualColourCol));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    EXPECT_EQ(table().cell(ElementTable::ActualColourCol, 1), QString::number(0x00ABCDEF));
    // No answer left pending shows the click asked for exactly the one colour queued.
    EXPECT_EQ(scripted.colours.pendingAnswers(), 0u);
}

// ---- WBS code ----

struct WBSCodeWindow : ::testing::Test {
    // The form is built but not shown, so a test can change the store before open() shows it.
    // Calling SetUp again remakes the form on the same store.
    void SetUp() override
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        form = std::make_unique<TWBSCodeForm>(project, scripted.services());
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("IGrid"));
        ASSERT_NE(grid, nullptr);
    }
    void open()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    platform::TextTable& table() const { return grid->table(); }
    // Maps a table cell to its model index and clicks the centre of its rectangle in the viewport.
    void clickCell(int col, int row)
    {
        const QModelIndex index = grid->tableModel().index(platform::TextTableModel::modelRow(row),
                                                           grid->tableModel().modelCol(col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    model::ProjectStore project;
    platform::ScriptedServices scripted;
    std::unique_ptr<TWBSCodeForm> form;
    platform::StringGrid* grid = nullptr;
};

// A code value is made with its name: a click or Down into the empty list
// makes none.
TEST_F(WBSCodeWindow, NewProjectShowsOneRowAndAClickOrDownMakesNoNamelessValue)
{
    // An empty list shows the headings and one row numbered 1, yet the store holds no value.
    // Neither a click in that row nor Down may create one.
    open();
    EXPECT_EQ(form->windowTitle(), "WBS Code");
    EXPECT_EQ(table().rowCount(), 2);
    EXPECT_EQ(table().cell(0, 1), "1");
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
    clickCell(1, 1);
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
    auto* g = form->findChild<platform::StringGrid*>(QStringLiteral("IGrid"));
    ASSERT_NE(g, nullptr);
    keyboard::chord(g, Qt::Key_Down);
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
    EXPECT_EQ(table().rowCount(), 2);
}

// A description typed for the one row an empty list shows is the first
// value's, however the planner leaves it: a close, the Close button, Enter.
TEST_F(WBSCodeWindow, ADescriptionTypedOnAnEmptyListMakesValueOne)
{
    // Each way of leaving runs on its own fresh store and a window local to the loop, so no value
    // from a previous way is counted.
    const std::vector<std::pair<const char*, std::function<void(TWBSCodeForm&)>>> ways{
        {"close", [](TWBSCodeForm& f) { f.close(); }},
        {"Close button", [](TWBSCodeForm& f) { click(f, "ToolButton10"); }},
        {"Enter in the table", [](TWBSCodeForm& f) {
             auto* g = f.findChild<platform::StringGrid*>(QStringLiteral("IGrid"));
             g->setFocus();
             QTest::keyClick(g, Qt::Key_Return);
             f.close();
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        model::ProjectStore fresh;
        TWBSCodeForm window(fresh, scripted.services());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* description = window.findChild<QLineEdit*>(QStringLiteral("DesEdit"));
        // The description field below the table is clicked and typed into without Enter; each way
        // out must still store it as value 1.
        QTest::mouseClick(description, Qt::LeftButton);
        QTest::keyClicks(description, QStringLiteral("Kerbs"));
        leave(window);
        ASSERT_EQ(fresh.WBSCodeValueCount(), 1);
        EXPECT_EQ(model::readField(fresh.WBSCodeValues[1].Description), "Kerbs");
    }
}

TEST_F(WBSCodeWindow, CloseStoresTableAndTitleAndMarksModified)
{
    (void)project.InsertWBSCode(1);
    open();
    // A 120-character title is stored cut to 99 characters.
    form->findChild<QLineEdit*>("CodeEdit")->setText(QString(120, QChar('t')));
    table().setCell(1, 1, QStringLiteral("First"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(model::readField(project.Project.WBSCodeName).size(), 99);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "First");
    EXPECT_TRUE(form->changes().modified);
}

TEST_F(WBSCodeWindow, DeleteInUseIsRefused)
{
    for (int k = 1; k <= 2; ++k)
        (void)project.InsertWBSCode(k);
    // Element 1 names value 2, so deleting value 2 is refused with a message and both values stay.
    project.Elements[1].WBSCodeValue = 2;
    open();
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "ToolButton2");
    EXPECT_EQ(scripted.messages.shown().back().text, "Code in use - cannot delete");
    EXPECT_EQ(project.WBSCodeValueCount(), 2);
}

TEST_F(WBSCodeWindow, CopyAndPaste)
{
    (void)project.InsertWBSCode(1);
    open();
    form->findChild<QLineEdit*>("CodeEdit")->setText(QStringLiteral("Zones"));
    // ToolButton7 copies: the title, the quoted headings, then one quoted line per value, joined
    // by CRLF.
    click(*form, "ToolButton7");
    EXPECT_EQ(scripted.clipboard.text(), "Zones\r\n\"Ref\"\t\"Description\"\r\n\"1\"\t\"\"");
    // Plain lines paste as values in order, the description from the second field. Two lines give
    // two values.
    scripted.clipboard.setText(QStringLiteral("1\tNorth\r\n2\tSouth"));
    click(*form, "ToolButton8");
    ASSERT_EQ(project.WBSCodeValueCount(), 2);
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "South");
}

// The window's own Copy text pasted back gives the values back; any other
// text is read as a spreadsheet writes it, a first row of headings skipped
// and column 0 ignored.
TEST_F(WBSCodeWindow, PastingItsOwnCopyChangesNothing)
{
    // A case names the pasted text, null meaning the window's own Copy, and the descriptions
    // expected after the paste.
    struct Case {
        const char* name;
        const char* pasted;        // nullptr: what Copy wrote
        std::vector<QString> values;
    };
    const Case cases[] = {
        {"own Copy", nullptr, {"North", "South \"bank\""}},
        {"plain lines", "1\tEast\r\n2\tWest\r\n3\tCentre", {"East", "West", "Centre"}},
        {"headings without a title", "\"Ref\"\t\"Description\"\r\n\"1\"\t\"A\"", {"A", "South \"bank\""}},
        {"another table's headings", "Zones\r\n\"No\"\t\"Name\"", {"Name", "South \"bank\""}},
    };
    for (int k = 1; k <= 2; ++k)
        (void)project.InsertWBSCode(k);
    project.Elements[1].WBSCodeValue = 2;
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values past the second, left by the three-line case, are deleted. Both descriptions are
        // reset, and the window is reopened to show them.
        for (int k = project.WBSCodeValueCount(); k > 2; --k)
            (void)project.DeleteWBSCode(k);
        model::writeField(project.WBSCodeValues[1].Description, QStringLiteral("North"));
        model::writeField(project.WBSCodeValues[2].Description, QStringLiteral("South \"bank\""));
        form->close();
        open();
        form->findChild<QLineEdit*>("CodeEdit")->setText(QStringLiteral("Zones"));
        if (c.pasted)
            scripted.clipboard.setText(QString::fromUtf8(c.pasted));
        else
            click(*form, "ToolButton7");
        click(*form, "ToolButton8");
        std::vector<QString> values;
        for (int k = 1; k <= project.WBSCodeValueCount(); ++k)
            values.push_back(model::readField(project.WBSCodeValues[k].Description));
        EXPECT_EQ(values, c.values);
        // Element 1 keeps naming value 2 after every paste.
        EXPECT_EQ(project.Elements[1].WBSCodeValue, 2);
    }
}

// Copy then Paste through the window's buttons gives back the list it
// copied, an empty list (shown as one placeholder row) included.
TEST_F(WBSCodeWindow, CopyThenPasteGivesTheListBack)
{
    // An empty list, one value, and three values with an empty middle description. Each list must
    // come back exactly through Copy then Paste.
    const std::vector<std::vector<QString>> lists = {{}, {"North"}, {"North", "", "South \"bank\""}};
    for (const std::vector<QString>& list : lists) {
        SCOPED_TRACE(list.size());
        // The previous list's values are removed from the end until the store is empty.
        while (project.WBSCodeValueCount() > 0)
            ASSERT_TRUE(project.DeleteWBSCode(project.WBSCodeValueCount()));
        for (const QString& description : list) {
            const int k = project.WBSCodeValueCount() + 1;
            ASSERT_TRUE(project.InsertWBSCode(k));
            model::writeField(project.WBSCodeValues[k].Description, description);
        }
        open();
        click(*form, "ToolButton7");
        click(*form, "ToolButton8");
        std::vector<QString> values;
        for (int k = 1; k <= project.WBSCodeValueCount(); ++k)
            values.push_back(model::readField(project.WBSCodeValues[k].Description));
        EXPECT_EQ(values, list);
        form->close();
    }
}

// A value's description and the code's title are names. A description
// emptied is refused once by Enter, the keyboard back in its cell and the
// value as it was; the close asks to drop it or go back; Escape, the
// window's Cancel, drops it and the rest of the typing without a word. The
// title emptied is refused by the close, the keyboard back in it.
TEST_F(WBSCodeWindow, ANameEmptiedIsRefusedByEveryWayOut)
{
    // Two values, V1 and V2, and the title "Zones" are stored before the window opens.
    for (int k = 1; k <= 2; ++k) {
        (void)project.InsertWBSCode(k);
        model::writeField(project.WBSCodeValues[k].Description, QStringLiteral("V%1").arg(k));
    }
    model::writeField(project.Project.WBSCodeName, QStringLiteral("Zones"));
    open();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    grid->setFocus();
    // "x" opens the editor on row 2. Selecting all and Backspace empty it, so Return meets an
    // empty name.
    keyboard::type(grid, QStringLiteral("x"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    keyboard::selectAll(editor);
    keyboard::chord(editor, Qt::Key_Backspace);
    scripted.messages.expect(platform::Answer::Ok);
    keyboard::returnKey(editor);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A name cannot be empty."));
    // After the refusal, the keyboard is back in an empty editor on row 2, and the stored
    // description is still V2.
    auto* back = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QString());
    EXPECT_EQ(table().row(), 2);
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");

    // The close asks with the empty cell still there. The No answer keeps the window open and
    // counts a second message.
    scripted.messages.expect(platform::Answer::No);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(scripted.messages.shown().size(), 2u);
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");

    // Escape goes to whatever holds focus after the refused close. Cells are then set directly,
    // and reject(), the window's Cancel, closes without storing them or asking.
    keyboard::escape(QApplication::focusWidget());
    table().setCell(1, 1, QStringLiteral("North"));
    table().setCell(1, 2, QString());
    form->reject();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "V1");
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");
    EXPECT_EQ(scripted.messages.shown().size(), 2u);

    // Reopened, the title is emptied. The Close button refuses it with the keyboard back in the
    // title, and so does close(), so the stored title stays "Zones".
    open();
    QApplication::setActiveWindow(form.get());
    auto* title = form->findChild<QLineEdit*>(QStringLiteral("CodeEdit"));
    title->setFocus();
    keyboard::selectAll(title);
    keyboard::chord(title, Qt::Key_Backspace);
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "ToolButton10");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(scripted.messages.shown().size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), title);
    EXPECT_EQ(model::readField(project.Project.WBSCodeName), "Zones");
    scripted.messages.expect(platform::Answer::Ok);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(scripted.messages.shown().size(), 4u);
}

// Escape with no cell editor open is the window's Cancel: it closes without
// a word, the title and the values as they were stored, however they were
// typed; a title emptied is no refusal then, as nothing is stored.
TEST_F(WBSCodeWindow, EscapeClosesAsCancelAndStoresNoTyping)
{
    struct Case {
        const char* name;
        std::function<void(WBSCodeWindow&)> type;
    };
    // Returns the title field of the form the fixture currently holds, so each case finds the
    // newly made form.
    const auto title = [](WBSCodeWindow& t) { return t.form->findChild<QLineEdit*>(QStringLiteral("CodeEdit")); };
    const Case cases[] = {
        {"the title emptied",
         [&](WBSCodeWindow& t) {
             QLineEdit* edit = title(t);
             edit->setFocus();
             keyboard::selectAll(edit);
             keyboard::chord(edit, Qt::Key_Backspace);
         }},
        {"the title typed over",
         [&](WBSCodeWindow& t) {
             QLineEdit* edit = title(t);
             edit->setFocus();
             keyboard::typeOver(edit, QStringLiteral("Areas"));
         }},
        {"a description typed, left by Tab",
         [](WBSCodeWindow& t) {
             // Tab leaves "South" in row 2's cell but stores nothing. The case must end with no
             // editor open.
             ASSERT_TRUE(t.grid->setCurrentCell(1, 2));
             t.grid->setFocus();
             keyboard::type(t.grid, QStringLiteral("South"));
             keyboard::tab(QApplication::focusWidget());
         }},
        {"a description typed below the table",
         [](WBSCodeWindow& t) {
             auto* description = t.form->findChild<QLineEdit*>(QStringLiteral("DesEdit"));
             description->setFocus();
             keyboard::typeOver(description, QStringLiteral("East"));
         }},
        {"a description emptied, refused at Enter, the editor given up",
         [](WBSCodeWindow& t) {
             // Typing opens the editor, which is then emptied. Return is refused with one Ok,
             // Escape gives up the editor, and that message is cleared.
             ASSERT_TRUE(t.grid->setCurrentCell(1, 2));
             t.grid->setFocus();
             keyboard::type(t.grid, QStringLiteral("x"));
             keyboard::selectAll(QApplication::focusWidget());
             keyboard::chord(QApplication::focusWidget(), Qt::Key_Backspace);
             t.scripted.messages.expect(platform::Answer::Ok);
             keyboard::returnKey(QApplication::focusWidget());
             keyboard::escape(QApplication::focusWidget());
             t.scripted.messages.clear();
         }},
    };
    // Values V1 and V2 and the title are stored once. Each case then remakes the form on this same
    // store.
    for (int k = 1; k <= 2; ++k) {
        (void)project.InsertWBSCode(k);
        model::writeField(project.WBSCodeValues[k].Description, QStringLiteral("V%1").arg(k));
    }
    model::writeField(project.Project.WBSCodeName, QStringLiteral("Zones"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.messages.clear();
        // SetUp builds a new form on the kept store and registers the unexpected-message report
        // again.
        SetUp();
        open();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Stored by Enter first: Escape keeps it.
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        grid->setFocus();
        keyboard::type(grid, QStringLiteral("North"));
        keyboard::returnKey(QApplication::focusWidget());
        ASSERT_EQ(model::readField(project.WBSCodeValues[1].Description), "North");
        c.type(*this);
        ASSERT_FALSE(grid->cellEditorOpen());
        keyboard::escape(QApplication::focusWidget());
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(scripted.messages.shown().empty());
        EXPECT_EQ(model::readField(project.Project.WBSCodeName), "Zones");
        ASSERT_EQ(project.WBSCodeValueCount(), 2);
        EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "North");
        EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");
        // Modified comes from the Enter store above, not from anything Escape did.
        EXPECT_TRUE(form->changes().modified);
        // Value 1 is put back to V1 so each case starts from the same list.
        model::writeField(project.WBSCodeValues[1].Description, QStringLiteral("V1"));
    }
}

TEST_F(WBSCodeWindow, EnterInACellEditorKeepsTheRow)
{
    for (int k = 1; k <= 3; ++k)
        (void)project.InsertWBSCode(k);
    open();
    QApplication::setActiveWindow(form.get());
    // Three values with empty descriptions. Row 3's cell is emptied, and "Z" opens an editor that
    // takes focus from the grid.
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    grid->setFocus();
    table().setCell(1, 3, QString());
    QTest::keyClicks(grid, QStringLiteral("Z"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, QStringLiteral("one C"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return stores "Zone C" into value 3 and leaves row 3 current.
    EXPECT_EQ(model::readField(project.WBSCodeValues[3].Description), "Zone C");
    EXPECT_EQ(table().row(), 3);
    // The next key must act on row 3's cell, leaving row 1 empty as inserted.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));   // lands in row 3, not row 1
    EXPECT_EQ(table().cell(1, 3), "x");
    EXPECT_EQ(table().cell(1, 1), "");
}

} // namespace
