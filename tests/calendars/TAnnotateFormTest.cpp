/*
 * Exercises the free-text window TAnnotateForm through its own widgets, against a ProjectStore
 * that the fixture creates for each test. The fixture records every Changes the form reports and
 * fills the string grid row by row, adding rows with AddBtn when needed. Each test either types
 * into cells or sets texts directly in the store and then calls FormShow to refill the grid. It
 * then clicks Apply, Close, Cancel, Delete or the font button, or calls storeAsClosing. Finally it
 * checks the stored Annotations, the grid's cells and current cell, the scripted message boxes,
 * and whether the window is still visible.
 */
#include "tests/calendars/CalendarTestSupport.h"

#include "calendars/TAnnotateForm.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/SameImage.h"
#include "model/Text.h"
#include "platform/Declarations.h"
#include "platform/MessageBoxes.h"
#include "platform/StoreEditors.h"
#include "platform/StringGrid.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

using calendars::FreeTextTable;

// Fixture that puts one form on a fresh project; the scripted services come from the DayMonthYear
// base.
struct FreeTexts : calendartest::DayMonthYear {
    // Held by pointer so that a test can put another project in its place; the form is told of
    // that swap through the editors service.
    std::unique_ptr<model::ProjectStore> store = std::make_unique<model::ProjectStore>();
    // Every Changes the form passed to onChanged, in order; tests read its size and its last
    // entry.
    std::vector<platform::Changes> reported;
    // Declared after store so that *store already exists when the form is constructed, following
    // C++ member order.
    TAnnotateForm form{*store, scripted.services()};

    void SetUp() override
    {
        // The base setup runs first, so its scripted services are ready before the form is used.
        DayMonthYear::SetUp();
        // A known default date, distinct from every date typed below, so a refused date could not
        // pass as stored by matching it.
        store->DefaultDate = model::dayNumber(2024, 1, 10);
        // The hook is set before FormShow so that nothing the form reports is lost.
        form.onChanged = [this](const platform::Changes& c) { reported.push_back(c); };
        form.FormShow();
        form.show();
    }
    // Looks the grid up by its object name on every call and returns its model.
    platform::TextTable& table() { return form.findChild<platform::StringGrid*>(QStringLiteral("TextGrid"))->table(); }
    // Fills row r of the grid, with rows counted from 1 as the tests count them.
    void row(int r, const char* text, const char* chainage, const char* date)
    {
        // The window starts with one empty row, so row(1, ...) adds nothing and row(3, ...) clicks
        // AddBtn twice.
        while (table().rowCount() <= r)
            calendartest::click(form, "AddBtn");
        table().setCell(FreeTextTable::TextCol, r, QString::fromLatin1(text));
        table().setCell(FreeTextTable::ChainageCol, r, QString::fromLatin1(chainage));
        table().setCell(FreeTextTable::DateCol, r, QString::fromLatin1(date));
    }
};

TEST_F(FreeTexts, CompleteRowsAreStoredWithTheirRowNumbersAndTheLayoutFont)
{
    // rows lists each row's cells from column 0 to column 3 joined by "|", with column 0 holding
    // the row number; a fresh window shows one blank row numbered 1.
    EXPECT_EQ(calendartest::rows(table(), 0, 3), std::vector<std::string>{"1|||"});
    // The layout font is set before Apply, which copies it into each stored text (checked further
    // down).
    model::writeField(store->WorkingLayout.FreeTextFontName, QStringLiteral("Courier"));
    store->WorkingLayout.FreeTextFontSize = 14;
    row(1, "Bridge", "120.5", "04/03/2024");
    // A row without a date is not complete: Apply leaves it out and shows no message.
    row(2, "No date", "130", "");
    row(3, "Tunnel", "-5", "05/03/2024");
    calendartest::click(form, "ApplyBtn");

    // Only rows 1 and 3 are complete. Index 2 of Annotations therefore holds Ref 3: the Ref keeps
    // the row number, not the position in the list.
    ASSERT_EQ(store->AnnotationCount(), 2);
    EXPECT_EQ(store->Annotations[1].Ref, 1);
    EXPECT_EQ(store->Annotations[2].Ref, 3);
    EXPECT_EQ(model::readField(store->Annotations[2].Text), QStringLiteral("Tunnel"));
    EXPECT_DOUBLE_EQ(store->Annotations[1].Chainage, 120.5);
    // Dates are read as day/month/year, so "05/03/2024" is 5 March 2024.
    EXPECT_DOUBLE_EQ(store->Annotations[2].Date, model::dayNumber(2024, 3, 5));
    EXPECT_EQ(model::readField(store->Annotations[1].FontName), QStringLiteral("Courier"));
    EXPECT_EQ(store->Annotations[1].FontSize, 14);
    ASSERT_FALSE(reported.empty());
    // A store that changed the texts reports both modified and redraw, and Apply leaves the window
    // open.
    EXPECT_TRUE(reported.back().modified && reported.back().redraw);
    EXPECT_TRUE(form.isVisible());
}

// A chainage or a date that does not read is refused with its message, in
// its cell, and OK stores nothing: never the start-up date in a date's place.
TEST_F(FreeTexts, ABadChainageOrDateKeepsTheOldTexts)
{
    // One text is stored first and copied, so that later refusals can be compared against it byte
    // for byte.
    row(1, "Old", "1", "04/03/2024");
    calendartest::click(form, "ApplyBtn");
    ASSERT_EQ(store->AnnotationCount(), 1);
    const model::Annotate old = store->Annotations[1];

    // Both rows are now wrong: 31 February is not a date, and "-" is not a chainage.
    row(1, "New", "2", "31/02/2024");
    row(2, "Bad", "-", "04/03/2024");
    // The scripted message box is answered Ok once, for the single message the close shows.
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "CloseBtn");
    // Only the first fault, row 1's date, is reported; row 2's chainage waits for the next
    // attempt.
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text,
              QStringLiteral("Date entry error\nOne or more dates were incorrectly entered"));
    EXPECT_TRUE(form.isVisible());
    // The current cell moves to the refused cell, so the planner can correct it where it is.
    EXPECT_EQ(table().row(), 1);
    EXPECT_EQ(table().col(), static_cast<int>(FreeTextTable::DateCol));
    EXPECT_EQ(table().cell(FreeTextTable::DateCol, 1), QStringLiteral("31/02/2024"));   // kept for correction
    ASSERT_EQ(store->AnnotationCount(), 1);
    // A byte comparison of the whole record: the refused close left the stored text untouched.
    EXPECT_EQ(std::memcmp(&old, &store->Annotations[1], sizeof old), 0);

    // 2024 is a leap year, so 29/02/2024 reads, and the next attempt reaches row 2.
    table().setCell(FreeTextTable::DateCol, 1, QStringLiteral("29/02/2024"));
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "CloseBtn");
    ASSERT_EQ(scripted.messages.shown().size(), 2u);
    // The chainage message quotes the text as it was typed.
    EXPECT_EQ(scripted.messages.shown()[1].text, QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_EQ(table().row(), 2);
    EXPECT_EQ(table().col(), static_cast<int>(FreeTextTable::ChainageCol));
    EXPECT_EQ(std::memcmp(&old, &store->Annotations[1], sizeof old), 0);

    table().setCell(FreeTextTable::ChainageCol, 2, QStringLiteral("3"));
    // No message is expected this time: both rows read, Close stores them and hides the window.
    calendartest::click(form, "CloseBtn");
    EXPECT_EQ(scripted.messages.shown().size(), 2u);
    ASSERT_EQ(store->AnnotationCount(), 2);
    EXPECT_DOUBLE_EQ(store->Annotations[1].Date, model::dayNumber(2024, 2, 29));
    EXPECT_DOUBLE_EQ(store->Annotations[2].Chainage, 3.0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FreeTexts, EnterAppliesAsTheDefaultButton)
{
    auto* apply = form.findChild<QPushButton*>(QStringLiteral("ApplyBtn"));
    // ApplyBtn is the dialog's only default button among the six push buttons listed.
    ASSERT_TRUE(apply->isDefault());
    for (const char* other : {"CloseBtn", "CancelBtn", "AddBtn", "DeleteBtn", "BitBtn1"})
        EXPECT_FALSE(form.findChild<QPushButton*>(QString::fromLatin1(other))->isDefault()) << other;

    // From a check box: the dialog hands Enter to its default button.
    row(1, "Bridge", "120", "04/03/2024");
    // With the check box focused, Return goes to the default button, so Apply stores row 1.
    auto* global = form.findChild<QCheckBox*>(QStringLiteral("ShowBox"));
    global->setFocus();
    QTest::keyClick(global, Qt::Key_Return);
    ASSERT_EQ(store->AnnotationCount(), 1);
    EXPECT_TRUE(form.isVisible()) << "Apply leaves the window open";

    // From the table, while a cell is being typed: the typed text is stored.
    auto* grid = form.findChild<platform::StringGrid*>(QStringLiteral("TextGrid"));
    // setCurrentCell takes the column first and then the row, as setCell does.
    ASSERT_TRUE(grid->setCurrentCell(FreeTextTable::TextCol, 1));
    grid->setFocus();
    // Typing into the grid opens a line editor on the cell, which replaces the cell's text with
    // "X".
    QTest::keyClicks(grid, QStringLiteral("X"));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "typing opens the cell editor";
    // Counts the reports so far, so that a second store fired by the same Return would show up.
    const std::size_t stores = reported.size();
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits its text and the default button stores it, with one store for the whole
    // key press.
    EXPECT_EQ(reported.size(), stores + 1) << "one store for one Enter";
    ASSERT_EQ(store->AnnotationCount(), 1);
    EXPECT_EQ(model::readField(store->Annotations[1].Text), QStringLiteral("X"));

    // Escape then closes as Cancel, and what Apply stored stays.
    EXPECT_TRUE(form.isVisible());
    // Escape goes to whatever widget holds the focus, falling back to the grid if none does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // Escape closes the window without undoing what Apply had already stored.
    ASSERT_EQ(store->AnnotationCount(), 1);
    EXPECT_EQ(model::readField(store->Annotations[1].Text), QStringLiteral("X"));
}

TEST_F(FreeTexts, DeleteMovesCellsUpAndKeepsTheNumbering)
{
    row(1, "a", "1", "04/03/2024");
    row(2, "b", "2", "04/03/2024");
    row(3, "c", "3", "04/03/2024");
    // Column 1, row 2; Delete removes the current row, which is "b".
    table().setCurrent(1, 2);
    calendartest::click(form, "DeleteBtn");
    // The rows below move up and are renumbered, so "c" now reads as row 2.
    EXPECT_EQ(calendartest::rows(table(), 0, 1), (std::vector<std::string>{"1|a", "2|c"}));
}

// Apply leaves out a row typed new and not complete yet, and the table keeps
// it as typed, over a list of texts now shorter than its rows.
TEST_F(FreeTexts, ARowTypedNewAndNotCompleteIsLeftOutAndKeepsItsCells)
{
    // Two stored texts; chainage 10.0*i appears as "10" and "20" in the grid.
    for (int i = 1; i <= 2; ++i)
        (void)store->Annotations.add(model::Annotate(i, QStringLiteral("t%1").arg(i), 10.0 * i,
                                                     model::dayNumber(2024, 3, i), 0, QStringLiteral("Arial"), 10, 0, 0));
    // FormShow refills the grid from the store, so it shows the two stored rows.
    form.FormShow();
    // A new row with no chainage is not complete.
    row(3, "new", "", "03/03/2024");
    calendartest::click(form, "ApplyBtn");
    // An incomplete new row is left out silently, unlike an emptied cell of a stored text.
    EXPECT_TRUE(scripted.messages.shown().empty());
    ASSERT_EQ(store->AnnotationCount(), 2);
    // The grid keeps the new row exactly as it was typed, even though the store still holds only
    // two texts.
    EXPECT_EQ(calendartest::rows(table(), 0, 3),
              (std::vector<std::string>{"1|t1|10|01/03/2024", "2|t2|20|02/03/2024", "3|new||03/03/2024"}));
}

// A free text leaves the table only by Delete: its chainage or date
// emptied, or the whole row, is refused once by Apply, OK and the close, the
// keyboard in that cell and every text as it was; Delete then removes it.
TEST_F(FreeTexts, AnEmptiedCellOfAFreeTextIsRefusedAndOnlyDeleteRemovesIt)
{
    // One way of emptying Ref 2's cells, with the column that the refusal should leave current.
    struct Emptied {
        const char* name;
        std::vector<int> cols;   // emptied, in order
        int told;                // the column the refusal names
    };
    // Emptying the whole row names the chainage column, because the chainage is checked before the
    // date and the text may be blank.
    const Emptied cases[] = {
        {"Chainage", {FreeTextTable::ChainageCol}, FreeTextTable::ChainageCol},
        {"Date", {FreeTextTable::DateCol}, FreeTextTable::DateCol},
        {"WholeRow", {FreeTextTable::TextCol, FreeTextTable::ChainageCol, FreeTextTable::DateCol},
         FreeTextTable::ChainageCol},
    };
    // Each case is tried with Apply and then with Close; each try shows exactly one refusal.
    for (const Emptied& c : cases) {
        for (const char* button : {"ApplyBtn", "CloseBtn"}) {
            SCOPED_TRACE(std::string(c.name) + " " + button);
            // Every try starts from the same three stored texts, t1 to t3.
            store->Annotations.clear();
            for (int i = 1; i <= 3; ++i)
                (void)store->Annotations.add(model::Annotate(i, QStringLiteral("t%1").arg(i), 10.0 * i,
                                                             model::dayNumber(2024, 3, i), 0, QStringLiteral("Arial"),
                                                             10, 0, 0));
            // A snapshot of the project, used to show that the refused store changed no text.
            const model::ProjectStore before = *store;
            form.FormShow();
            form.show();
            scripted.messages.clear();
            reported.clear();
            for (const int col : c.cols)
                table().setCell(col, 2, QString());
            scripted.messages.expect(platform::Answer::Ok);
            calendartest::click(form, button);
            ASSERT_EQ(scripted.messages.shown().size(), 1u);
            // The message names the Ref and then the missing value; only its fixed start is
            // checked.
            EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(QStringLiteral("The free text of Ref 2 has no")))
                << scripted.messages.shown()[0].text.toStdString();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(table().row(), 2);
            EXPECT_EQ(table().col(), c.told);
            ASSERT_EQ(store->AnnotationCount(), 3);
            for (int i = 1; i <= 3; ++i)
                EXPECT_TRUE(model::sameImage(store->Annotations[i], before.Annotations[i])) << i;
            // A refused store reports nothing, so the project is not marked as changed.
            EXPECT_TRUE(reported.empty()) << "a refused store marked the project";
        }
        // Dropped at the close, the text's values come back; Delete removes it.
        scripted.messages.expect(platform::Answer::Yes);
        // Answered Yes, the close drops the refused cells and may go on; the stored values of Ref
        // 2 stay.
        EXPECT_TRUE(form.storeAsClosing());
        ASSERT_EQ(store->AnnotationCount(), 3);
        EXPECT_EQ(model::readField(store->Annotations[2].Text), QStringLiteral("t2"));
        EXPECT_DOUBLE_EQ(store->Annotations[2].Chainage, 20.0);
        // Refills the grid and empties the same cells again, so that Delete meets a row that would
        // be refused.
        form.FormShow();
        for (const int col : c.cols)
            table().setCell(col, 2, QString());
        table().setCurrent(1, 2);
        // Delete removes the row regardless of its empty cells; Apply then stores the rest.
        calendartest::click(form, "DeleteBtn");
        calendartest::click(form, "ApplyBtn");
        ASSERT_EQ(store->AnnotationCount(), 2);
        EXPECT_EQ(model::readField(store->Annotations[2].Text), QStringLiteral("t3"));
        // t3 moves up to the place of the deleted text and takes Ref 2.
        EXPECT_EQ(store->Annotations[2].Ref, 2) << "the rows keep their numbers";
    }
}

// The text is free: emptied, it is stored blank by Apply, the free text
// kept where it stands with every other value as it was.
TEST_F(FreeTexts, AnEmptiedTextIsStoredBlankAndTheFreeTextStays)
{
    // Each date carries a fraction of a day that the day/month/year form in the grid does not
    // show.
    for (int i = 1; i <= 3; ++i)
        (void)store->Annotations.add(model::Annotate(i, QStringLiteral("t%1").arg(i), 10.0 * i,
                                                     model::dayNumber(2024, 3, i) + 0.25, 0, QStringLiteral("Arial"),
                                                     10, 0, 0));
    // The expected result is the same project with Ref 2's text blank and every other value as it
    // was.
    model::ProjectStore expected = *store;
    expected.Annotations[2] = model::Annotate(2, QString(), 20.0, model::dayNumber(2024, 3, 2) + 0.25, 0,
                                              QStringLiteral("Arial"), 10, 0, 0);
    form.FormShow();
    table().setCell(FreeTextTable::TextCol, 2, QString());
    // A blank text alone is not refused: no message is shown and all three texts stay.
    calendartest::click(form, "ApplyBtn");
    EXPECT_TRUE(scripted.messages.shown().empty());
    ASSERT_EQ(store->AnnotationCount(), 3);
    // The font every free text takes from the layout at a store aside.
    calendars::sharedFreeTextFields().copyInto(*store, expected);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(model::sameImage(store->Annotations[i], expected.Annotations[i])) << i;
    form.FormShow();
    // Refilled from the store, row 2 reads back with an empty text.
    EXPECT_EQ(calendartest::rows(table(), 0, 3)[1], "2||20|02/03/2024");
}

// Delete moves the free texts below up with their rows: a value nobody typed
// keeps all its digits, and the only row deleted leaves no text.
TEST_F(FreeTexts, DeletedRowsTakeTheirFreeTextsAlong)
{
    // 0.1 + 0.2 is 0.30000000000000004 in double, which is more digits than a grid cell would
    // keep. The exact matches below prove that the values moved with their rows and were not read
    // back from text.
    const double past15Digits = 0.1 + 0.2;
    for (int i = 1; i <= 3; ++i)
        (void)store->Annotations.add(model::Annotate(i, QStringLiteral("t%1").arg(i), past15Digits * i,
                                                     model::dayNumber(2024, 3, i) + 0.25, 0, QStringLiteral("Arial"),
                                                     10, 0, 0));
    form.FormShow();
    // Row 3's text is retyped; after the delete it should land in the second stored text.
    table().setCell(FreeTextTable::TextCol, 3, QStringLiteral("typed"));
    // Column 1, row 1: the first text is the one deleted.
    table().setCurrent(1, 1);
    calendartest::click(form, "DeleteBtn");
    calendartest::click(form, "ApplyBtn");
    EXPECT_TRUE(scripted.messages.shown().empty());
    ASSERT_EQ(store->AnnotationCount(), 2);
    EXPECT_EQ(store->Annotations[1].Ref, 1);
    // Ref 1 now holds the old second text's chainage and date, digit for digit.
    EXPECT_EQ(store->Annotations[1].Chainage, past15Digits * 2);
    EXPECT_EQ(store->Annotations[1].Date, model::dayNumber(2024, 3, 2) + 0.25);
    EXPECT_EQ(model::readField(store->Annotations[2].Text), QStringLiteral("typed"));

    // Two deletes at row 1 remove both remaining rows.
    table().setCurrent(1, 1);
    calendartest::click(form, "DeleteBtn");
    calendartest::click(form, "DeleteBtn");
    // With every row gone, the grid falls back to its single blank row.
    EXPECT_EQ(calendartest::rows(table(), 0, 3), std::vector<std::string>{"1|||"});
    calendartest::click(form, "ApplyBtn");
    EXPECT_TRUE(scripted.messages.shown().empty());
    // Apply of the blank row stores no text at all.
    EXPECT_EQ(store->AnnotationCount(), 0);
}

// OK, Apply and the store before another command mark the project only when
// they changed a text or the show flag: nothing changed leaves nothing to save.
TEST_F(FreeTexts, AStoreThatChangedNothingLeavesNothingToSave)
{
    (void)store->Annotations.add(model::Annotate(1, QStringLiteral("t1"), 10.0, model::dayNumber(2024, 3, 1), 0,
                                                 QStringLiteral("Arial"), 10, 0, 0));
    form.FormShow();
    // This first Apply can change the texts, because they take the layout's font; the reports are
    // cleared afterwards.
    calendartest::click(form, "ApplyBtn");   // the texts take the layout's one font
    reported.clear();
    // Apply, the store before another command, and Close, with nothing edited in between.
    calendartest::click(form, "ApplyBtn");
    EXPECT_TRUE(form.storeAsClosing());
    calendartest::click(form, "CloseBtn");
    EXPECT_FALSE(form.isVisible());
    // None of the three stores marked the project as modified.
    for (const platform::Changes& c : reported)
        EXPECT_FALSE(c.modified);

    form.FormShow();
    form.show();
    // A single edited text is enough for Close to report a modified project.
    table().setCell(FreeTextTable::TextCol, 1, QStringLiteral("t1 edited"));
    calendartest::click(form, "CloseBtn");
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(reported.back().modified);
}

// Before the project closes each refused chainage is met once: dropped, a
// stored text's cell shows its chainage again and a row typed new is left
// out (its cells kept), the rest stored; gone back, nothing is stored.
TEST_F(FreeTexts, ARefusedChainageIsDroppedOrGoneBackToBeforeTheProjectCloses)
{
    // Answer No first (go back), then Yes (drop); each pass starts from one stored text.
    for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::Yes ? "dropped" : "gone back");
        store->Annotations.clear();
        (void)store->Annotations.add(model::Annotate(1, QStringLiteral("t1"), 10.0, model::dayNumber(2024, 3, 1), 0,
                                                     QStringLiteral("Arial"), 10, 0, 0));
        form.FormShow();
        // Row 1 is the stored text with an unreadable chainage; row 2 is new with "-"; row 3 is
        // new and complete.
        row(1, "t1", "1.2.3", "01/03/2024");
        row(2, "new", "-", "02/03/2024");
        row(3, "kept", "30", "03/03/2024");
        scripted.messages.clear();
        // Yes is needed once for each refused chainage, so two answers are queued; No stops at the
        // first question.
        scripted.messages.expect(answer);
        if (answer == platform::Answer::Yes)
            scripted.messages.expect(answer);
        const bool closes = answer == platform::Answer::Yes;
        // storeAsClosing returns whether the close may go on, which is only the case when every
        // refusal was answered Yes.
        EXPECT_EQ(form.storeAsClosing(), closes);
        ASSERT_EQ(scripted.messages.shown().size(), closes ? 2u : 1u);
        EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(
            QStringLiteral("'1.2.3' is not a valid floating point value")));
        // Each question offers Yes and No, not a plain Ok.
        EXPECT_EQ(scripted.messages.shown()[0].buttons, platform::Buttons::YesNo);
        if (!closes) {
            // Going back leaves row 1's chainage current, with nothing stored.
            EXPECT_EQ(table().row(), 1);
            EXPECT_EQ(table().col(), static_cast<int>(FreeTextTable::ChainageCol));
            EXPECT_EQ(store->AnnotationCount(), 1);
            continue;
        }
        EXPECT_TRUE(scripted.messages.shown()[1].text.startsWith(QStringLiteral("'-' is not")));
        // Dropped: row 1 shows its stored chainage 10 again, and the new row's chainage cell is
        // cleared while its text and date stay.
        EXPECT_EQ(calendartest::rows(table(), 0, 3),
                  (std::vector<std::string>{"1|t1|10|01/03/2024", "2|new||02/03/2024", "3|kept|30|03/03/2024"}));
        // Ref 1 with its stored chainage and the complete "kept" row are stored; the new row is
        // left out.
        ASSERT_EQ(store->AnnotationCount(), 2);
        EXPECT_EQ(model::readField(store->Annotations[2].Text), QStringLiteral("kept"));
    }
}

TEST_F(FreeTexts, AReplacedProjectRefillsTheWindowSoApplyKeepsItsTexts)
{
    // A's text is applied, then edited in the grid without being applied.
    row(1, "A's text", "1", "04/03/2024");
    calendartest::click(form, "ApplyBtn");
    row(1, "A's edit", "1", "04/03/2024");

    // Project B takes the store's place; the frame brackets the change and
    // tells the editors.
    auto b = std::make_unique<model::ProjectStore>();
    (void)b->Annotations.add(model::Annotate(7, QStringLiteral("B's text"), 5.0, model::dayNumber(2024, 5, 1), 0,
                                             QStringLiteral("Arial"), 10, 0, 0));
    // Project B hides the free texts, so the check box must follow it.
    b->WorkingLayout.FreeTextShowGlobal = 0;
    // beforeChange must agree before the swap. projectReplaced refills the editors from B while A
    // is still alive.
    ASSERT_TRUE(scripted.services().editors.beforeChange());
    scripted.services().editors.projectReplaced(*b);
    // Project A is destroyed here, after the form has been told.
    store = std::move(b);
    scripted.services().editors.afterChange();

    // The row number column shows B's Ref 7, not the position 1.
    EXPECT_EQ(calendartest::rows(table(), 0, 1), std::vector<std::string>{"7|B's text"});
    EXPECT_FALSE(form.findChild<QCheckBox*>(QStringLiteral("ShowBox"))->isChecked());
    // Apply stores B's text; A's unapplied edit is gone with the refill.
    calendartest::click(form, "ApplyBtn");
    ASSERT_EQ(store->AnnotationCount(), 1);
    EXPECT_EQ(model::readField(store->Annotations[1].Text), QStringLiteral("B's text"));
    EXPECT_EQ(store->Annotations[1].Ref, 7);
}

TEST_F(FreeTexts, FlagsAndFontChangeTheLayoutAtOnce)
{
    // The check box starts checked, so one click turns the flag off in both the working layout and
    // the drawing settings at once.
    form.findChild<QCheckBox*>(QStringLiteral("ShowBox"))->click();
    EXPECT_EQ(store->WorkingLayout.FreeTextShowGlobal, 0);
    EXPECT_EQ(store->DrawingSettings.FreeTextShowGlobal, 0);
    // The local flag goes from 0 to 1 with one click.
    form.findChild<QCheckBox*>(QStringLiteral("LocalCheck"))->click();
    EXPECT_EQ(store->WorkingLayout.FreeTextShowLocal, 1);

    platform::FontChoice chosen;
    chosen.name = QStringLiteral("A font name longer than the field");
    chosen.size = 12;
    chosen.colour = 0xFF;
    scripted.fonts.expect(chosen);
    calendartest::click(form, "BitBtn1");
    // The layout's font name field holds 19 characters, so the longer name is cut to that length.
    EXPECT_EQ(model::readField(store->WorkingLayout.FreeTextFontName).size(), 19);
    EXPECT_EQ(store->WorkingLayout.FreeTextFontSize, 12);
    // Three reports: one for each check box and one for the font, and each of them marks the
    // project.
    ASSERT_EQ(reported.size(), 3u);
    for (const platform::Changes& c : reported)
        EXPECT_TRUE(c.modified);
}

// The free texts share one font, the layout's: a font chosen and the window
// cancelled reaches every text at the next OK, typed in or not, and the
// anchor goes back to the window's. Nothing else of a text moves, and what
// moves is what the window declares it writes afresh.
TEST_F(FreeTexts, AFontChosenThenCancelledReachesEveryTextAtTheNextOk)
{
    for (int i = 1; i <= 2; ++i) {
        // Anchor 2 and Arial 10, which the next OK should replace from the window and the layout.
        model::Annotate a(i, QStringLiteral("Text"), 1.23456 * i, model::dayNumber(2024, 3, i) + 0.25, 2,
                          QStringLiteral("Arial"), 10, 0, 0);
        (void)store->Annotations.add(a);
    }
    form.FormShow();
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("Courier");
    chosen.size = 12;
    scripted.fonts.expect(chosen);
    // The chosen font goes to the layout at once; Cancel then leaves the texts' own font and
    // anchor untouched.
    calendartest::click(form, "BitBtn1");
    calendartest::click(form, "CancelBtn");
    EXPECT_EQ(store->Annotations[1].FontSize, 10);
    EXPECT_EQ(store->Annotations[2].Anchor, 2);

    // The project as the next OK finds it, with Courier 12 in the layout only.
    const model::ProjectStore found = *store;
    form.FormShow();
    form.show();
    // Close stores with nothing typed.
    calendartest::click(form, "CloseBtn");
    ASSERT_EQ(store->AnnotationCount(), 2);
    model::ProjectStore expected = found;
    // The fields the form declares it writes afresh are copied from the stored project into the
    // expected one. sameImage then checks that everything else is unchanged.
    const auto* declared = platform::declared<model::RecomputedFields>(form);
    ASSERT_TRUE(declared);
    declared->copyInto(*store, expected);
    for (int i = 1; i <= 2; ++i) {
        const model::Annotate& a = store->Annotations[i];
        EXPECT_EQ(model::readField(a.FontName), QStringLiteral("Courier"));
        EXPECT_EQ(a.FontSize, 12);
        EXPECT_EQ(a.Anchor, 0);
        // Chainage and date keep every digit, since neither cell was typed.
        EXPECT_EQ(a.Chainage, 1.23456 * i);
        EXPECT_EQ(a.Date, model::dayNumber(2024, 3, i) + 0.25);
        EXPECT_TRUE(model::sameImage(a, expected.Annotations[i])) << i;
    }
}

// Escape after a refused value gives up that typing: the cell shows the
// stored value again, and OK then stores as with nothing typed, the texts as
// they were but for what the window declares it writes afresh (the layout's
// one font, here not the texts').
TEST_F(FreeTexts, EscapeAfterARefusedValueShowsTheStoredValueAndOkStoresAsNothingTyped)
{
    // One grid, used for both the chainage pass and the date pass.
    auto* grid = form.findChild<platform::StringGrid*>(QStringLiteral("TextGrid"));
    ASSERT_NE(grid, nullptr);
    for (const int col : {FreeTextTable::ChainageCol, FreeTextTable::DateCol}) {
        SCOPED_TRACE(col == FreeTextTable::DateCol ? "date" : "chainage");
        store->Annotations.clear();
        for (int i = 1; i <= 2; ++i)
            (void)store->Annotations.add(model::Annotate(i, QStringLiteral("Text %1").arg(i), 1.23456 * i,
                                                         model::dayNumber(2024, 3, i) + 0.25, 0,
                                                         QStringLiteral("Arial"), 10, 0, 0));
        // The layout's font size differs from the texts' 10, so the comparison below only passes
        // because the declared fields are copied.
        ASSERT_NE(store->WorkingLayout.FreeTextFontSize, 10);
        const model::ProjectStore found = *store;
        form.FormShow();
        form.show();
        // The window must be active for the keyboard helpers to reach the grid.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The cell's text before typing, which Escape must bring back.
        const QString shown = table().cell(col, 1);
        scripted.messages.clear();
        ASSERT_TRUE(grid->setCurrentCell(col, 1));
        grid->setFocus();
        // "x" reads neither as a chainage nor as a date.
        keyboard::type(grid, QStringLiteral("x"));
        scripted.messages.expect(platform::Answer::Ok);
        // Return is refused with one message, and the editor stays open with "x" in it.
        keyboard::returnKey(grid);
        QApplication::processEvents();
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << "the value was not refused";
        ASSERT_NE(grid->findChild<QLineEdit*>(), nullptr) << "the refused value's editor closed";
        // Escape leaves the typing, not the window, and the cell shows its stored value again.
        keyboard::escape(grid);
        QApplication::processEvents();
        EXPECT_EQ(table().cell(col, 1), shown);
        EXPECT_TRUE(form.isVisible()) << "Escape in a cell closed the window";

        // Nothing refused remains, so Close shows no message and stores.
        calendartest::click(form, "CloseBtn");
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_FALSE(form.isVisible());
        ASSERT_EQ(store->AnnotationCount(), 2);
        model::ProjectStore expected = found;
        const auto* declared = platform::declared<model::RecomputedFields>(form);
        ASSERT_TRUE(declared);
        declared->copyInto(*store, expected);
        for (int i = 1; i <= 2; ++i)
            EXPECT_TRUE(model::sameImage(store->Annotations[i], expected.Annotations[i])) << i;
    }
}

} // namespace
