/*
 * Exercises the planned-task editor with gtest: PlannedPages drives the details, links and
 * variances pages over a PlannedTable that edits a ProjectStore. The Pages fixture builds a
 * project with makeProject, fills the table and shows row 1's details. Many cases then write raw
 * cell text with type() and fire a key-up, key-down or click handler, in the order a user's typing
 * would take. Free functions for key filtering, cell drawing and column groups are checked
 * directly. Results are read back from table cells, refusals, the message fixture and the stored
 * records, often compared byte for byte with memcmp.
 */
#include "planned/PlannedPages.h"

#include "PlannedTestSupport.h"

#include "model/Calendar.h"
#include "model/NumberFormat.h"
#include "model/PlannedOrder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using plannedit::Key;
using plannedit::PlannedPages;
using plannedit::PlannedTable;

// Fixture shared by the TEST_F cases. The table must be declared before pages, because members are
// built in declaration order and pages is built over the table.
struct Pages : plannedtest::Fixture {
    PlannedTable table{store, messages, toldInTheBox()};
    PlannedPages pages{store, table};

    // Builds a project with the given number of tasks, loads it into the grid, then selects row 1
    // and shows its details. Cases that move to another row set pages.row and call ShowDetails
    // again themselves.
    void open(int tasks)
    {
        plannedtest::makeProject(store, tasks);
        table.fill();
        pages.row = 1;
        pages.ShowDetails();
    }
    // Reads a table cell. Row 0 stands for the row the pages currently show, so cell(5) is column
    // 5 of pages.row.
    QString cell(int col, int row = 0) { return table.table().cell(col, row == 0 ? pages.row : row); }
    // Writes text into the current row as if typed, without running any key handler. Cases call
    // the handler themselves afterwards.
    void type(int col, const QString& text) { table.table().setCell(col, pages.row, text); }
};

// ---- Characters ----

struct CharCase {
    int col;
    // Characters fed to the filter one at a time, in order.
    const char* typed;
    const char* kept;   // what arrives, in order
};

// A number column takes every key, so that nothing typed is read as another
// number ("1.5" as 15); the store refuses what does not read. Relations keep
// their letters, calculated columns take none.
TEST(PlannedChars, TableColumnsKeepOnlyTheirCharacters)
{
    // The header goes to every filter call, so its user-field text flags can decide how a column
    // filters.
    model::ProjectHeader header;
    header.UserField1IsText = 0;
    header.UserField2IsText = 1;
    // Examples: column 9 turns fsbFxS, into FSBFS, (letters upper-cased, x dropped); columns 14,
    // 23 and 24 keep nothing; column 2 keeps any text.
    const CharCase cases[] = {
        {1, "12a-.", "12a-."},      {13, "3x", "3x"},        {20, "9.", "9."},
        {3, "-1.5e", "-1.5e"},    {15, "2,", "2,"},        {8, "3,4a.", "3,4a."},
        {9, "fsbFxS,", "FSBFS,"}, {10, "-2,1.5", "-2,1.5"}, {12, "0789", "0789"},
        {14, "12", ""},          {23, "1", ""},          {24, "1a", ""},
        {25, "1a.-", "1a.-"},     {26, "a1", "a1"},       {2, "Any text!", "Any text!"},
        {11, "01/02/2024", "01/02/2024"},
    };
    // Each character passes through the filter on its own, and a null QChar means it was
    // swallowed.
    for (const CharCase& c : cases) {
        QString kept;
        for (QChar ch : QString::fromLatin1(c.typed))
            if (const QChar k = plannedit::filterTableChar(c.col, ch, header); !k.isNull())
                kept += k;
        EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << "column " << c.col;
        // Backspace, character 8, must pass unchanged in every column, so a cell stays editable
        // even where no typed character is kept.
        EXPECT_EQ(plannedit::filterTableChar(c.col, QChar(8), header), QChar(8)) << "backspace, column " << c.col;
    }
}

TEST(PlannedChars, LinkGridsAndEdits)
{
    struct LinkCase {
        int col;
        // True for the successors grid; the same column can filter differently on each grid.
        bool successors;
        const char* typed;
        const char* kept;
    };
    // Column 2 upper-cases fsb to FSB on the predecessors grid but keeps it as typed on the
    // successors grid. In both, x is dropped. Column 4 on the successors grid takes nothing.
    const LinkCase cases[] = {
        {1, false, "12-a", "12-a"}, {2, false, "fsbx", "FSB"}, {2, true, "fsbx", "fsb"},
        {3, false, "-2.7", "-2.7"}, {3, true, "-2.7", "-2.7"}, {4, true, "abc", ""},
        {5, false, "x1", "x1"},
    };
    for (const LinkCase& c : cases) {
        QString kept;
        for (QChar ch : QString::fromLatin1(c.typed))
            if (const QChar k = plannedit::filterLinkChar(c.col, ch, c.successors); !k.isNull())
                kept += k;
        EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << "column " << c.col << " successors " << c.successors;
    }
}

// ---- Drawing ----

TEST(PlannedDraw, NumbersInTheProjectsDecimalsTextAsItStandsColoursByPlace)
{
    model::ProjectHeader header;
    // RateDecimals 2 and LengthDecimals 1 set the decimals drawn: column 5 shows 1.23456 as 1.23,
    // and column 3 shows 12.25 as 12.3.
    header.RateDecimals = 2;
    header.LengthDecimals = 1;
    using plannedit::CellColours;
    struct DrawCase {
        int col, row;
        const char* text;
        bool current;
        const char* shown;
        Qt::Alignment align;
        CellColours colours;
    };
    // Text that is not a number, such as abc, is drawn as it stands. Row 0 and column 0 are
    // centred and use Face colours. Column 9 text is centred but keeps Normal colours, and the
    // current cell gets Current colours.
    const DrawCase cases[] = {
        {5, 3, "1.23456", false, "1.23", Qt::AlignRight, CellColours::Normal},
        {5, 3, "abc", true, "abc", Qt::AlignRight, CellColours::Current},
        {3, 1, "12.25", false, "12.3", Qt::AlignRight, CellColours::Normal},
        {2, 1, "Dig", false, "Dig", Qt::AlignLeft, CellColours::Normal},
        {0, 2, "7", false, "7", Qt::AlignHCenter, CellColours::Face},
        {5, 0, "Production rate", false, "Production rate", Qt::AlignHCenter, CellColours::Face},
        {9, 2, "FS", false, "FS", Qt::AlignHCenter, CellColours::Normal},
    };
    for (const DrawCase& c : cases) {
        const auto look = plannedit::plannedCellLook(c.col, c.row, QString::fromLatin1(c.text), c.current, header);
        EXPECT_EQ(look.text, QString::fromLatin1(c.shown)) << c.col << "," << c.row;
        EXPECT_EQ(look.align, c.align) << c.col << "," << c.row;
        EXPECT_EQ(look.colours, c.colours) << c.col << "," << c.row;
    }
    // Row 0 is also flagged as a heading, separate from its colours.
    EXPECT_TRUE(plannedit::plannedCellLook(5, 0, "x", false, header).heading);
}

// ---- Column groups ----

TEST(PlannedColumnGroups, HiddenAtCloseComeBackAtTheFallbackNestedOnesAtTheirWidths)
{
    plannedit::ColumnGroups groups;
    // Every width starts at 55, so a width other than 55 after a call comes from the groups.
    std::vector<int> widths(plannedit::kColumnCount, 55);
    // Applying at open widens column 3 from 55 to 75, even though no group is down.
    groups.apply(widths);
    EXPECT_EQ(widths[3], 75);
    groups.toggle(0, widths);                 // Prod down
    EXPECT_EQ(widths[5], 0);
    // saveOnClose records the down state, so applying it to fresh widths on reopening hides column
    // 5 again.
    groups.saveOnClose(widths);
    std::vector<int> reopened(plannedit::kColumnCount, 55);
    groups.apply(reopened);
    EXPECT_EQ(reopened[5], 0);
    EXPECT_TRUE(groups.down(0));
    // Raised after the reopen, columns 5 and 7 come back at 55, because the widths they had before
    // closing were not kept.
    groups.toggle(0, reopened);               // up: the fallback
    EXPECT_EQ(reopened[5], 55);
    EXPECT_EQ(reopened[7], 55);

    // Column 14 is 90 when Calc goes down. With Code toggled down inside it, raising Calc gives
    // column 14 its 90 back, yet leaves column 20 at 0 while Code stays down.
    reopened[14] = 90;
    groups.toggle(3, reopened);               // Calc down
    groups.toggle(5, reopened);               // Code down
    groups.toggle(3, reopened);               // Calc up
    EXPECT_EQ(reopened[14], 90);
    EXPECT_EQ(reopened[20], 0);

    // Text goes down, the state is saved as at close, and raising the group gives column 25 width
    // 100 rather than the 55 it had before.
    groups.toggle(7, reopened);               // Text down, closed, up: the creation width
    groups.saveOnClose(reopened);
    groups.toggle(7, reopened);
    EXPECT_EQ(reopened[25], 100);
}

// ---- Key-up corrections ----

TEST_F(Pages, KeyUpCorrectsCellsOfTheColumnReleased)
{
    open(3);   // five elements, two calendars, two values per code
    struct Case {
        int col;
        const char* typed;
        int otherCol;
        const char* other;
        int checkCol;
        const char* expected;
    };
    // Each case refills the table first, so cases do not see each other's typing. A date in column
    // 11 survives a 0 typed in column 12. A date typed in 11 with 12 empty sets 12 to 3. A 3 typed
    // in 8 fills 9 with BS and 10 with 0. And fs in 9 is upper-cased.
    const Case cases[] = {
        {1, "9", 0, "", 1, "9"},   // outside the list: kept for its refusal
        {1, "5", 0, "", 1, "5"},
        {13, "0", 0, "", 13, "0"},
        {13, "3", 0, "", 13, "3"},
        {13, "2", 0, "", 13, "2"},
        {21, "3", 0, "", 21, "3"},   // outside the list: kept for its refusal
        {22, "x\"", 0, "", 22, "x\""},
        {21, "2", 0, "", 21, "2"},
        {12, "7", 0, "", 12, "7"},   // outside the list: kept for its refusal
        {12, "0", 11, "01/02/2025", 11, "01/02/2025"},   // the date stays beside the refused type
        {11, "01/02/2025", 12, "", 12, "3"},
        {8, "3", 9, "", 9, "BS"},
        {8, "3", 10, "", 10, "0"},
        {9, "fs", 0, "", 9, "FS"},
    };
    for (const Case& c : cases) {
        table.fill();
        // otherCol 0 means there is no second cell to prepare.
        if (c.otherCol)
            type(c.otherCol, QString::fromLatin1(c.other));
        type(c.col, QString::fromLatin1(c.typed));
        // The pending mark is cleared first, so the check below proves that this key-up set it
        // again.
        table.setSchedulePending(false);
        pages.PGridKeyUp(c.col);
        EXPECT_EQ(cell(c.checkCol), QString::fromLatin1(c.expected)) << "typed " << c.typed << " in " << c.col;
        EXPECT_TRUE(table.schedulePending());
    }
}

TEST_F(Pages, TypeFiveWithoutADateTakesTheRowsFinish)
{
    open(2);
    // With constraint type 0 in the details and no date in column 11, typing 5 in column 12 copies
    // the row's column 19 into column 11.
    pages.details.ConstraintType = 0;
    type(11, {});
    type(12, QStringLiteral("5"));
    pages.PGridKeyUp(12);
    EXPECT_EQ(cell(11), cell(19));
    EXPECT_FALSE(cell(11).isEmpty());
}

TEST_F(Pages, ChainageDurationSetsTheRateOrLeavesIt)
{
    open(1);
    // With chainage 0 to 1000 and column 6 at 2, a duration of 12 sets the rate to 100 even though
    // RateDecimals is 2.
    store.Project.RateDecimals = 2;
    type(3, QStringLiteral("0"));
    type(4, QStringLiteral("1000"));
    type(6, QStringLiteral("2"));
    type(5, QStringLiteral("7"));
    type(15, QStringLiteral("12"));
    pages.PGridKeyUp(15);
    EXPECT_EQ(cell(5), QStringLiteral("100"));   // unrounded, not to the rate's decimals
    // A duration of 2 writes no new rate here, so column 5 keeps 100.
    type(15, QStringLiteral("2"));
    pages.PGridKeyUp(15);
    EXPECT_EQ(cell(5), QStringLiteral("100"));
    type(15, QStringLiteral("-"));           // being typed: nothing happens, no message
    type(5, QStringLiteral("8"));
    pages.PGridKeyUp(15);
    EXPECT_EQ(cell(5), QStringLiteral("8"));
}

// A chainage duration that no rate gives is refused, not left to show
// another duration once stored.
TEST_F(Pages, AChainageDurationNoRateGivesIsRefused)
{
    open(1);
    // taken says whether the duration is accepted. With chainage 0 to 600 and column 6 at 2, only
    // 12 is; 2, 1 and -10001 are refused, and so is 12 when the chainage ends at 0.
    const struct {
        const char* to;
        const char* duration;
        bool taken;
    } cases[] = {{"600", "12", true}, {"600", "2", false}, {"600", "1", false}, {"600", "-10001", false},
                 {"0", "12", false}};
    for (const auto& c : cases) {
        table.fill();
        type(3, QStringLiteral("0"));
        type(4, QString::fromLatin1(c.to));
        type(6, QStringLiteral("2"));
        EXPECT_TRUE(pages.ChgDurEditKeyUp(QString::fromLatin1(c.duration), Key::Other));
        // The refusal is read now, before the line below clears it.
        const QString refusal = table.cellRefusal(15, pages.row);
        // What the task has is always taken back.
        ASSERT_TRUE(pages.ChgDurEditKeyUp(model::generalNumber(store.Planned[1].WorkDuration), Key::Other));
        // Typing back the stored duration clears the refusal, so each case starts without one.
        EXPECT_EQ(table.cellRefusal(15, pages.row), QString()) << c.to << " " << c.duration;
        EXPECT_EQ(refusal.isEmpty(), c.taken) << c.to << " " << c.duration << ": " << refusal.toStdString();
        if (!c.taken) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("gives no production rate"))) << refusal.toStdString();
        }
    }
}

// A chainage duration emptied (or left blank) is refused once as any number
// emptied is: read as no duration it would leave the rate it set, and the
// duration shown, silently. Given up, the task's own comes back.
TEST_F(Pages, AnEmptiedChainageDurationIsRefusedOnceAndTheTaskKept)
{
    // Both an empty and an all-blank entry are tried, each on a fresh store and row 2.
    for (const char* typed : {"", "  "}) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        store = model::ProjectStore();
        open(2);
        pages.row = 2;
        pages.ShowDetails();
        // Copy of the record, to be compared byte for byte after each store.
        const model::planned before = store.Planned[2];
        const QString shown = cell(plannedit::ChainageDurationCol);
        ASSERT_FALSE(shown.isEmpty());
        type(plannedit::ChainageDurationCol, QString::fromLatin1(typed));
        pages.PGridKeyUp(plannedit::ChainageDurationCol);
        EXPECT_FALSE(table.cellRefusal(plannedit::ChainageDurationCol, 2).isEmpty());
        messages.clear();
        // The message fixture answers Ok to the single message the failed store shows.
        messages.expect(platform::Answer::Ok);
        EXPECT_FALSE(table.store());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("Chainage duration")))
            << messages.shown()[0].text.toStdString();
        EXPECT_EQ(std::memcmp(&before, &store.Planned[2], sizeof before), 0);
        // restoreRefused puts the shown duration back into the cell. The next store then succeeds
        // without a message and the record is still unchanged.
        EXPECT_TRUE(table.restoreRefused(2, plannedit::ChainageDurationCol));
        EXPECT_EQ(cell(plannedit::ChainageDurationCol), shown);
        messages.clear();
        EXPECT_TRUE(table.store());
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(std::memcmp(&before, &store.Planned[2], sizeof before), 0);
    }
}

// ---- Details page ----

TEST_F(Pages, ChgDurEditFollowsWithTheRate)
{
    open(1);
    store.Project.RateDecimals = 0;
    type(3, QStringLiteral("0"));
    type(4, QStringLiteral("600"));
    type(6, QStringLiteral("2"));
    // The rate is set unrounded, whatever the rate's decimals: the duration
    // it gives back is the one typed.
    const struct {
        const char* typed;
        const char* rate;
    } cases[] = {{"12", "60"}, {"9", "85.7142857142857"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(pages.ChgDurEditKeyUp(QString::fromLatin1(c.typed), Key::Other));
        EXPECT_EQ(cell(5), QString::fromLatin1(c.rate)) << c.typed;
        EXPECT_EQ(cell(15), QString::fromLatin1(c.typed));
    }
}

TEST_F(Pages, FinishOnRoundTripsAndPickerUnderNoneGivesType3)
{
    open(2);
    const QString finish = cell(19);
    // Choosing type 5 fills column 12 with 5 and column 11 with the row's finish from column 19.
    pages.ConstraintTypeChange(5);
    EXPECT_EQ(cell(12), QStringLiteral("5"));
    EXPECT_EQ(cell(11), finish);
    // Enter in the details stores the row. The stored ConstraintDate is one day past the shown
    // date, so formatting it minus 1 gives the finish again, while the picker holds the shown date
    // itself.
    ASSERT_TRUE(pages.NumberEditKeyUp(5, cell(5), Key::Enter));
    const model::planned& t = store.Planned[1];
    EXPECT_EQ(t.ConstraintType, 5);
    EXPECT_EQ(model::formatShortDate(t.ConstraintDate - 1.0), finish);
    EXPECT_EQ(model::formatShortDate(pages.details.ConstraintPicker), finish);

    pages.row = 2;
    pages.ShowDetails();
    // Type 0 on row 2 empties the date cell but leaves the picker enabled.
    pages.ConstraintTypeChange(0);
    EXPECT_TRUE(cell(11).isEmpty());
    EXPECT_TRUE(pages.details.ConstraintPickerEnabled);
    pages.details.ConstraintType = 0;
    // Picking a date while the type is 0 sets type 3 in both the cell and the details.
    pages.ConstraintPickerChange(45400.0);
    EXPECT_EQ(cell(12), QStringLiteral("3"));
    EXPECT_EQ(cell(11), model::formatShortDate(45400.0));
    EXPECT_EQ(pages.details.ConstraintType, 3);

    // With unreadable text in column 18, changing the type leaves the picker's date untouched.
    type(18, QStringLiteral("no date"));
    pages.details.ConstraintPicker = 45401.0;
    pages.ConstraintTypeChange(2);
    EXPECT_EQ(pages.details.ConstraintPicker, 45401.0);
}

TEST_F(Pages, SummaryDatesTakeTheDayBeforeAMidnightFinishUnlessTheTaskTakesNoTime)
{
    open(2);
    // Finish 45370 is a whole day number, so the details show the day before, 45369.
    store.Planned[1].Finish = 45370.0;
    store.Planned[1].TrailingStart = store.Planned[1].Start;
    // Task 2 takes no time: both durations are 0 and its finish equals its start. Its end date
    // therefore shows the same as LStartDateEdit.
    store.Planned[2].WorkDuration = 0.0;
    store.Planned[2].PointDuration = 0.0;
    store.Planned[2].Finish = store.Planned[2].Start;
    pages.ShowDetails();
    EXPECT_EQ(pages.details.BEndDateEdit, model::formatShortDate(45369.0));
    pages.row = 2;
    pages.ShowDetails();
    EXPECT_EQ(pages.details.BEndDateEdit, pages.details.LStartDateEdit);
    EXPECT_EQ(pages.details.IDEdit, QStringLiteral("2"));
}

TEST_F(Pages, RefsNamingNoTaskShowNothing)
{
    open(3);
    // None of the refs 0, 99999 or x names one of the three tasks. The details, the variance grid,
    // link adding and successor Enter all give nothing, and the table is refilled before the next
    // ref.
    for (const char* ref : {"0", "99999", "x"}) {
        pages.ShowDetails();
        type(0, QString::fromLatin1(ref));
        pages.ShowDetails();
        EXPECT_TRUE(pages.details.TaskEdit.isEmpty()) << ref;
        EXPECT_TRUE(pages.VGrid[1][1].isEmpty()) << ref;
        EXPECT_FALSE(pages.AddSuccessorLink(2, 2, 0.0)) << ref;
        EXPECT_FALSE(pages.SGridKeyUp(1, Key::Enter)) << ref;
        table.fill();
    }
    // A Ref typed on the Predecessors page.
    pages.PredGrid.setCell(1, 1, QStringLiteral("99999"));
    // An unknown ref leaves column 4 empty while column 2 takes BS. Ref 3 fills column 4 with Task
    // 3, and rebuilding the columns writes 3 into column 8 of the table.
    pages.PredGridKeyUp(1, Key::Other);
    EXPECT_TRUE(pages.PredGrid.cell(4, 1).isEmpty());
    EXPECT_EQ(pages.PredGrid.cell(2, 1), QStringLiteral("BS"));
    pages.PredGrid.setCell(1, 2, QStringLiteral("3"));
    pages.PredGridKeyUp(2, Key::Other);
    EXPECT_EQ(pages.PredGrid.cell(4, 2), QStringLiteral("Task 3"));
    pages.BuildPredecessorColumns();
    EXPECT_EQ(cell(8), QStringLiteral("3"));
}

// A project without tasks shows the row a first task is typed on: its
// code lists say "None" from the opening, as they will once it is typed.
TEST_F(Pages, WithoutTasksTheCodeListsShowNone)
{
    open(0);
    ASSERT_EQ(store.PlannedCount(), 0);
    // Index 0 is expected for DriveBox and every code box, even though there is no task to read
    // them from.
    EXPECT_EQ(pages.details.DriveBox, 0);
    EXPECT_EQ(pages.details.ActCodeBox, (std::array<int, 3>{0, 0, 0}));
}

// ---- Links ----

TEST_F(Pages, SuccessorsRebuildTruncatesLagsAndRefusesABadLag)
{
    open(4);
    // Row 1 links task 2 and row 2 links task 3. Lags 2.7 and -1.5 are stored truncated toward
    // zero as 2 and -1, and fs and Fs give the same relation.
    pages.SGrid.setCell(1, 1, QStringLiteral("2"));
    pages.SGrid.setCell(2, 1, QStringLiteral("fs"));
    pages.SGrid.setCell(3, 1, QStringLiteral("2.7"));
    pages.SGrid.setCell(1, 2, QStringLiteral("3"));
    pages.SGrid.setCell(2, 2, QStringLiteral("Fs"));
    pages.SGrid.setCell(3, 2, QStringLiteral("-1.5"));
    ASSERT_TRUE(pages.SGridKeyUp(2, Key::Enter));
    EXPECT_EQ(plannedtest::linksById(store, 2), (std::vector<plannedtest::IdLink>{{1, 1, 2}}));
    EXPECT_EQ(plannedtest::linksById(store, 3), (std::vector<plannedtest::IdLink>{{1, 2, -1}}));
    EXPECT_TRUE(table.schedulePending());

    pages.SGrid.setCell(1, 3, QStringLiteral("4"));
    // A lag of 1.2.3 on row 3 is refused with one message naming the row. Task 2 still has its
    // single link, and task 4 gets none.
    pages.SGrid.setCell(3, 3, QStringLiteral("1.2.3"));
    messages.expect(platform::Answer::Ok);
    EXPECT_FALSE(pages.SGridKeyUp(3, Key::Enter));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("3")));
    EXPECT_EQ(plannedtest::linksById(store, 2).size(), 1u);
    EXPECT_TRUE(plannedtest::linksById(store, 4).empty());

    // A lag that would not come through the float it is truncated by as a
    // 32-bit whole number is refused too.
    for (const char* lag : {"3e9", "2147483600", "1e20"}) {
        SCOPED_TRACE(lag);
        messages.clear();
        pages.SGrid.setCell(3, 3, QString::fromLatin1(lag));
        messages.expect(platform::Answer::Ok);
        EXPECT_FALSE(pages.SGridKeyUp(3, Key::Enter));
        ASSERT_EQ(messages.shown().size(), 1u);
        // The message quotes the row number and the lag exactly as typed.
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Successor 3: '%1' is not a valid lag.").arg(QString::fromLatin1(lag)));
        EXPECT_TRUE(plannedtest::linksById(store, 4).empty());
    }
}

TEST_F(Pages, SuccessorsEnterKeepsUnstoredTableEdits)
{
    open(3);
    // Row 3's description is typed but not stored. The Enter that stores the successor must store
    // it too.
    table.table().setCell(2, 3, QStringLiteral("Typed, not stored"));
    pages.SGrid.setCell(1, 1, QStringLiteral("3"));
    ASSERT_TRUE(pages.SGridKeyUp(1, Key::Enter));
    EXPECT_EQ(model::readField(store.Planned[3].Description), "Typed, not stored");
    EXPECT_EQ(plannedtest::linksById(store, 3).size(), 1u);
}

TEST_F(Pages, LimitsOfTenPredecessorsAndFortyNineSuccessors)
{
    open(60);
    // Task 12 gets ten predecessors, tasks 2 to 11, so a link from the current task 1 to it is
    // refused and task 1 keeps no successor.
    for (int k = 2; k <= 11; ++k)
        plannedtest::link(store.Planned[12], k, 2, 0);
    EXPECT_FALSE(pages.AddSuccessorLink(12, 2, 0.0));
    EXPECT_EQ(store.Planned[1].SuccessorCount, 0);
    // Tasks 13 to 60 give 48 successors and task 2 the 49th. Task 3 would be the 50th, so it is
    // refused and gets no predecessor.
    for (int s = 13; s <= 60; ++s)
        pages.AddSuccessorLink(s, 2, 0.0);
    EXPECT_EQ(store.Planned[1].SuccessorCount, 48);
    EXPECT_TRUE(pages.AddSuccessorLink(2, 2, 0.0));
    EXPECT_EQ(store.Planned[1].SuccessorCount, 49);
    EXPECT_FALSE(pages.AddSuccessorLink(3, 2, 0.0));
    EXPECT_EQ(store.Planned[3].PredecessorCount, 0);
    // Assigning a listed successor again adds nothing.
    EXPECT_FALSE(pages.assignSuccessor(2));
    EXPECT_EQ(store.Planned[2].PredecessorCount, 1);

    // The picker fills the ten rows, then finds none free.
    pages.PredGrid.clearData();
    // Tasks 20 to 29 fill the ten predecessor rows, and task 40 then finds no free row.
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(pages.assignPredecessor(20 + k));
    EXPECT_FALSE(pages.assignPredecessor(40));

    // Eleven entries typed in the table fill the ten rows.
    type(8, QStringLiteral("2,3,4,5,6,7,8,9,10,11,13"));
    pages.PGridKeyDown(Key::Other);
    EXPECT_EQ(pages.PredGrid.cell(1, 10), QStringLiteral("11"));
}

TEST_F(Pages, SuccessorsPageShowsTheLinkAndRemoveTakesItAway)
{
    open(3);
    // Task 2 gets a link from task 1, shown as FS with lag 4. Task 3 is only listed, and a listed
    // successor without a link shows SS and lag 0.
    plannedtest::link(store.Planned[2], 1, 1, 4);
    store.Planned[1].SuccessorCount = 2;
    store.Planned[1].Successors[1] = 2;
    store.Planned[1].Successors[2] = 3;   // listed, link gone since
    pages.ShowDetails();
    EXPECT_EQ(pages.SGrid.cell(2, 1), QStringLiteral("FS"));
    EXPECT_EQ(pages.SGrid.cell(3, 1), QStringLiteral("4"));
    EXPECT_EQ(pages.SGrid.cell(2, 2), QStringLiteral("SS"));
    EXPECT_EQ(pages.SGrid.cell(3, 2), QStringLiteral("0"));
    // Removing row 3, which holds a ref to no task, fails. Removing row 1 takes task 2's link
    // away.
    pages.SGrid.setCell(1, 3, QStringLiteral("99999"));
    EXPECT_FALSE(pages.SuccRemove(3));
    EXPECT_TRUE(pages.SuccRemove(1));
    EXPECT_TRUE(plannedtest::linksById(store, 2).empty());
}

// ---- Variances ----

TEST_F(Pages, VariancesFindCopiesByIdAndCountWorkingDays)
{
    open(3);
    // Monday 2024-03-04 is 45355; the default calendar works Monday to Friday.
    model::planned& t = store.Planned[2];
    t.Start = 45358.0;   // Thursday
    t.ChainageFrom = 100.0;
    model::planned copy = t;
    copy.Start = 45363.0;        // Tuesday after: 3 working days later
    copy.ChainageFrom = 120.0;
    // Baseline 1 holds copies of tasks 1 and 2. Baseline 2 holds only a copy of task 2, on
    // calendar 77.
    store.BaselineTasks[1].clear();
    (void)store.BaselineTasks[1].add(store.Planned[1]);
    (void)store.BaselineTasks[1].add(copy);
    model::planned later = copy;
    later.Start = 45356.0;       // Tuesday before: 2 working days earlier
    later.CalendarNumber = 77;   // unknown: counted on calendar 1
    (void)store.BaselineTasks[2].add(later);
    store.BaselinesInUse = 0;
    pages.row = 2;
    // With no baselines in use, only two columns show.
    pages.ShowVariances();
    EXPECT_EQ(pages.vColumns(), 2);
    store.BaselinesInUse = 2;
    store.BaselineNames[1] = QStringLiteral("B1");
    // Sorted: the task moves, its copy is still found by id.
    ASSERT_TRUE(model::ExchangePlannedTasks(store.Planned, 2, 3));
    table.fill();
    pages.row = 3;
    pages.ShowVariances();
    EXPECT_EQ(pages.vColumns(), 6);
    EXPECT_EQ(pages.VGrid[0][2], QStringLiteral("B1"));
    EXPECT_EQ(pages.VGrid[1][3], QStringLiteral("3.0"));
    EXPECT_EQ(pages.VGrid[3][3], QStringLiteral("20.000"));
    EXPECT_EQ(pages.VGrid[1][5], QStringLiteral("-2.0"));
    EXPECT_EQ(pages.VGrid[3][4], QStringLiteral("120.000"));   // baseline 2: three decimals
    // A task newer than the baselines.
    pages.row = 1;
    ASSERT_TRUE(store.FindBaselineTaskById(1, store.Planned[1].UniqueId) > 0);
    // UniqueId 99 matches no copy, so column 1 of row 1 still shows while columns 2 and 3 are
    // empty.
    store.Planned[2].UniqueId = 99;
    pages.row = 2;
    table.fill();
    pages.ShowVariances();
    EXPECT_FALSE(pages.VGrid[1][1].isEmpty());
    EXPECT_TRUE(pages.VGrid[1][2].isEmpty());
    EXPECT_TRUE(pages.VGrid[1][3].isEmpty());
}

// ---- Rows: append, create, range ----

TEST_F(Pages, DownInTheLastRowAppendsIntoTheShownElement)
{
    open(2);
    // The new task takes element 2's default calendar, 2.
    store.Elements[2].DefaultCalendar = 2;
    pages.row = 2;
    pages.details.DriveBox = 1;
    // Down on the last row appends task 3 into the shown element and returns 2, and the table
    // grows to three data rows.
    EXPECT_EQ(pages.PGridKeyDown(Key::Down), 2);
    ASSERT_EQ(store.PlannedCount(), 3);
    EXPECT_EQ(store.Planned[3].ElementRef, 2);
    EXPECT_EQ(store.Planned[3].CalendarNumber, 2);
    EXPECT_EQ(table.dataRows(), 3);

    pages.row = 1;
    // Up from row 1 leaves the predecessors grid empty.
    pages.PGridKeyDown(Key::Up);
    EXPECT_TRUE(pages.PredGrid.cell(1, 1).isEmpty());
}

TEST_F(Pages, DownInAnEmptyTableAppendsNothing)
{
    open(2);
    table.setFilters({4, 0, 0, 0, 0});   // element 4 holds task 4 only: none here
    ASSERT_TRUE(cell(0, 1).isEmpty());
    pages.row = 1;
    // With no data row, Down has no row to append after.
    pages.PGridKeyDown(Key::Down);
    EXPECT_EQ(store.PlannedCount(), 2);
}

TEST_F(Pages, ClickIntoAnEmptyFilteredTableCreatesATaskThatShows)
{
    open(2);
    // Nothing matches these filters. A click creates a task that takes element 3 and second code 2
    // from them and shows as the one data row.
    table.setFilters({3, 0, 2, 0, 0});
    pages.row = 1;
    EXPECT_TRUE(pages.PGridClick());
    ASSERT_EQ(store.PlannedCount(), 3);
    EXPECT_EQ(store.Planned[3].ElementRef, 3);
    EXPECT_EQ(store.Planned[3].ActivityCode2, 2);
    EXPECT_EQ(table.dataRows(), 1);

    // A WBS-code filter: the task goes to an element carrying the code, else nowhere.
    (void)store.WBSCodeValues.add(model::WBSCodeValue());
    // A WBS code value exists but no element carries it, so the click creates nothing.
    table.setFilters({0, 0, 0, 0, 1});
    EXPECT_FALSE(pages.PGridClick());
    EXPECT_EQ(store.PlannedCount(), 3);
    store.Elements[4].WBSCodeValue = 1;
    table.setFilters({0, 0, 0, 0, 1});
    // Element 5 does not carry the code, so filtering by it as well refuses the click.
    table.setFilters({5, 0, 0, 0, 1});
    EXPECT_FALSE(pages.PGridClick());
    table.setFilters({0, 0, 0, 0, 1});
    ASSERT_EQ(table.dataRows(), 0);
    // With element 4 carrying code 1, the new task goes to element 4, and no element's code is
    // changed to make it fit.
    EXPECT_TRUE(pages.PGridClick());
    ASSERT_GE(store.PlannedCount(), 1);
    EXPECT_EQ(store.Planned[store.PlannedCount()].ElementRef, 4);
    EXPECT_EQ(store.Elements[4].WBSCodeValue, 1);
    for (int e = 1; e <= store.ElementCount(); ++e)
        EXPECT_EQ(store.Elements[e].WBSCodeValue, e == 4 ? 1 : 0);
}

TEST_F(Pages, EnterStoresKeepingThePendingMarkF9Schedules)
{
    open(2);
    type(2, QStringLiteral("Renamed"));
    // Enter stores the description but keeps the schedule pending; F9 then clears the mark.
    pages.PGridKeyDown(Key::Enter);
    EXPECT_EQ(model::readField(store.Planned[1].Description), "Renamed");
    EXPECT_TRUE(table.schedulePending());
    pages.PGridKeyDown(Key::F9);
    EXPECT_FALSE(table.schedulePending());
}

// ---- Picker ----

TEST_F(Pages, PickerSortsStablyAndRefUpDownUpGivesTheFirstOrder)
{
    open(4);
    model::writeField(store.Planned[1].Description, "beta");
    model::writeField(store.Planned[2].Description, "Alpha");
    model::writeField(store.Planned[3].Description, "BETA");
    model::writeField(store.Planned[4].Description, "alpha");
    // Column 2 sorts without regard to case, and equal texts keep ref order in both directions.
    // Alpha (2) and alpha (4) lead in ascending order; beta (1) and BETA (3) lead in descending
    // order.
    plannedit::TaskPickerRows rows(store);
    rows.SortAscending(2);
    EXPECT_EQ((std::vector<int>{rows.refAt(0), rows.refAt(1), rows.refAt(2), rows.refAt(3)}),
              (std::vector<int>{2, 4, 1, 3}));
    rows.SortDescending(2);
    EXPECT_EQ((std::vector<int>{rows.refAt(0), rows.refAt(1), rows.refAt(2), rows.refAt(3)}),
              (std::vector<int>{1, 3, 2, 4}));
    // After ref ascending and then descending (4 first), ascending again gives plain ref order, 1
    // to 4.
    rows.SortAscending(0);
    rows.SortDescending(0);
    EXPECT_EQ(rows.refAt(0), 4);
    rows.SortAscending(0);
    EXPECT_EQ((std::vector<int>{rows.refAt(0), rows.refAt(1), rows.refAt(2), rows.refAt(3)}),
              (std::vector<int>{1, 2, 3, 4}));
    // An empty store gives a picker with no rows.
    EXPECT_EQ(plannedit::TaskPickerRows(model::ProjectStore()).rows(), 0);
}

// ---- A row whose typing all went back ----
// Task 2 holds what an older file may: a chainage duration its rate does
// not give (5 / 2 is 2.5, it holds 9) at a rate percent of 80, and no
// constraint. Typing that was refused and dropped, given up, or typed back to
// what the cell held leaves the task's every byte as it was, the cells the
// table filled in for it (a constraint's type, a link's relation and lag,
// the rate a duration gives, an element's calendar) put back with it; a
// number really typed writes the row again, its duration from its rate; a
// text really typed is stored, the numbers as they were.

enum class Written { Not, TextOnly, Recomputed };

struct PutBackCase {
    const char* name;
    // Edits run on the fixture before the row is stored.
    std::function<void(Pages&)> typing;
    Written written;
};

TEST_F(Pages, ARowWhoseTypingAllWentBackIsNotWrittenAgain)
{
    // Builds a typing that writes each text in turn into one column and fires the key-up after
    // each, as keystrokes would.
    const auto keys = [](int col, std::vector<const char*> texts) {
        return [col, texts](Pages& t) {
            for (const char* text : texts) {
                t.type(col, QString::fromLatin1(text));
                t.pages.PGridKeyUp(col);
            }
        };
    };
    // Drops the refusals the table holds, one at a time, until none is left.
    const auto dropped = [](Pages& t) {
        while (const auto refused = t.table.refusal())
            t.table.dropRefused(*refused);
    };
    // 31/13/2024 has no month 13. 2.0 is the stored rate 2 and 2.50E+01 is 25, each written
    // otherwise, so both must read as the value the cell already held.
    const PutBackCase cases[] = {
        {"a constraint date refused, dropped",
         [&](Pages& t) { keys(plannedit::ConstraintCol, {"3", "31/13/2024"})(t); dropped(t); }, Written::Not},
        {"a type refused, dropped", [&](Pages& t) { keys(plannedit::TypeCol, {"3", "3x"})(t); dropped(t); }, Written::Not},
        {"a predecessor refused, dropped", [&](Pages& t) { keys(plannedit::PredecessorCol, {"1", "1x"})(t); dropped(t); },
         Written::Not},
        {"a rate refused, dropped", [&](Pages& t) { keys(plannedit::RateCol, {"", "2x"})(t); dropped(t); }, Written::Not},
        {"a constraint date given up by Escape",
         [&](Pages& t) {
             keys(plannedit::ConstraintCol, {"3", "31/13/2024"})(t);
             // Escape is imitated by restoreRefused, and a key-up then runs on the restored text.
             EXPECT_TRUE(t.table.restoreRefused(t.pages.row, plannedit::ConstraintCol));
             t.pages.PGridKeyUp(plannedit::ConstraintCol);
         },
         Written::Not},
        {"the rate emptied, typed back", keys(plannedit::RateCol, {"", "2"}), Written::Not},
        {"the chainage duration emptied, typed back", keys(plannedit::ChainageDurationCol, {"", "1", "9"}), Written::Not},
        {"the chainage from typed over, typed back", keys(plannedit::ChainageFromCol, {"2", "20"}), Written::Not},
        {"the description emptied, typed back", keys(plannedit::DescriptionCol, {"", "Task 2"}), Written::Not},
        {"a predecessor typed, emptied", keys(plannedit::PredecessorCol, {"1", ""}), Written::Not},
        {"a constraint date typed, emptied", keys(plannedit::ConstraintCol, {"20/04/2024", ""}), Written::Not},
        {"a code typed, emptied", keys(plannedit::Code1Col, {"1", ""}), Written::Not},
        {"another element chosen, then its own",
         [](Pages& t) {
             // Another element is chosen in the details, then the first one again.
             t.pages.DriveBoxChange(2);
             t.pages.DriveBoxChange(1);
         },
         Written::Not},
        {"a constraint date picked, then the row's own type chosen",
         [](Pages& t) {
             // Picking a date and then choosing type 0 must put back both the type 0 and the date
             // the record held.
             t.pages.ConstraintPickerChange(model::dayNumber(2024, 4, 20));
             t.pages.ConstraintTypeChange(0);
         },
         Written::Not},
        {"the chainage duration typed in the details, back", [](Pages& t) {
             // 4 and then 9 are typed in the details. 9 is the duration the task holds, so no rate
             // may be written.
             EXPECT_TRUE(t.pages.ChgDurEditKeyUp(QStringLiteral("4"), Key::Other));
             EXPECT_TRUE(t.pages.ChgDurEditKeyUp(QStringLiteral("9"), Key::Other));
         }, Written::Not},
        {"the rate typed", keys(plannedit::RateCol, {"4"}), Written::Recomputed},
        {"the same rate typed otherwise", keys(plannedit::RateCol, {"2.0"}), Written::Not},
        {"the same chainage typed otherwise", keys(plannedit::ChainageToCol, {"2.50E+01"}), Written::Not},
        {"a refused rate dropped, the description typed",
         [&](Pages& t) {
             keys(plannedit::DescriptionCol, {"Kerbs"})(t);
             keys(plannedit::RateCol, {"2x"})(t);
             dropped(t);
         },
         Written::TextOnly},
    };
    for (const PutBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        store = model::ProjectStore();
        open(3);
        // Each case starts from a fresh store, with element 3 on calendar 2 and task 2 set as
        // described above.
        store.Elements[3].DefaultCalendar = 2;
        model::planned& task = store.Planned[2];
        task.ProductionRate = 2.0;
        task.RatePercent = 80.0;
        task.WorkDuration = 9.0;
        task.ConstraintDate = model::dayNumber(2024, 1, 1);   // with type 0: no constraint
        table.fill();
        pages.row = 2;
        pages.ShowDetails();
        // Copy of the record; memcmp below compares every byte of it, so no field may be
        // rewritten, even with an equal value.
        const model::planned before = task;
        c.typing(*this);
        messages.clear();
        ASSERT_TRUE(table.store());
        const model::planned& after = store.Planned[2];
        if (c.written == Written::TextOnly) {
            EXPECT_EQ(model::readField(after.Description), QStringLiteral("Kerbs"));
            model::planned expected = before;
            // Only the description bytes are copied in. Everything else, durations included, must
            // match the record as it was.
            std::memcpy(expected.Description, after.Description, sizeof expected.Description);
            EXPECT_EQ(std::memcmp(&expected, &after, sizeof after), 0) << "work duration " << after.WorkDuration;
            EXPECT_TRUE(table.takeChanges().modified);
            continue;
        }
        if (c.written == Written::Not) {
            EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "work duration " << after.WorkDuration;
            // takeChanges must report no modification for a row put back.
            EXPECT_FALSE(table.takeChanges().modified);
            continue;
        }
        // A number typed counts at the full rate.
        EXPECT_DOUBLE_EQ(after.WorkDuration, 5.0 * 100.0 / (after.ProductionRate * after.RatePercent));
        EXPECT_TRUE(table.takeChanges().modified);
    }
}


// A WBS, calendar or code number typed outside its list is refused once,
// naming the list's range, the cell as typed; blank is the list's own (a
// code's none, the first element), never another item put in its place.
TEST_F(Pages, ANumberTypedOutsideItsListIsRefusedNamingItsRange)
{
    using namespace plannedit;
    struct ListCol {
        int col;
        int lowest, highest;           // the list's range in makeProject
        std::optional<int> blank;      // what an emptied cell stores; none: refused
        // Record member the column stores into, reached through this pointer.
        std::int32_t model::planned::*field;
    };
    const ListCol lists[] = {
        {WbsCol, 1, 5, 1, &model::planned::ElementRef},
        {CalendarCol, 1, 2, std::nullopt, &model::planned::CalendarNumber},
        {Code1Col, 0, 2, 0, &model::planned::ActivityCode1},
        {Code2Col, 0, 2, 0, &model::planned::ActivityCode2},
        {Code3Col, 0, 2, 0, &model::planned::ActivityCode3},
    };
    // The value stored, or none when refused (-2: the blank's rule).
    struct Typed {
        const char* text;
        int stored;
    };
    // kRefused and kBlank are markers in Typed.stored, never values stored.
    constexpr int kRefused = -1, kBlank = -2;
    // Worked: CalendarCol left blank has no blank value, so it is refused. WbsCol typed 0 is
    // refused because its list starts at 1. Code1Col typed 0 stores 0, and ' 2 ' stores 2 in every
    // list.
    const Typed values[] = {{"9", kRefused}, {"x", kRefused}, {"x\"", kRefused}, {"-1", kRefused},
                            {"0", 0},        {"", kBlank},    {" 2 ", 2}};
    for (const ListCol& list : lists) {
        for (const Typed& value : values) {
            const QString text = QString::fromLatin1(value.text);
            SCOPED_TRACE(table.table().heading(list.col).toStdString() + " typed '" + value.text + "'");
            store = model::ProjectStore();
            open(3);
            for (int k = 1; k <= 3; ++k)
                store.Planned[3].*lists[1 + k].field = 1;   // a code to empty
            table.fill();
            pages.row = 3;
            pages.ShowDetails();
            const model::planned before = store.Planned[3];
            type(list.col, text);
            pages.PGridKeyUp(list.col);
            // Key-up must leave the text as typed, even out of range; the store judges it.
            EXPECT_EQ(cell(list.col), text) << "the typed text was not left for the store to judge";
            int stored = value.stored;
            if (stored == kBlank)
                stored = list.blank.value_or(kRefused);
            // WBS and calendar lists start at 1, so 0 falls outside them.
            if (stored == 0 && list.lowest > 0)
                stored = kRefused;
            messages.clear();
            const QString range = QStringLiteral("from %1 to %2").arg(list.lowest).arg(list.highest);
            if (stored == kRefused) {
                EXPECT_TRUE(table.cellRefusal(list.col, 3).contains(range)) << table.cellRefusal(list.col, 3).toStdString();
                messages.expect(platform::Answer::Ok);
                // A refused store shows one message naming the range and leaves both the record
                // and the cell text as they were.
                EXPECT_FALSE(table.store());
                ASSERT_EQ(messages.shown().size(), 1u);
                EXPECT_TRUE(messages.shown()[0].text.contains(range)) << messages.shown()[0].text.toStdString();
                EXPECT_EQ(std::memcmp(&before, &store.Planned[3], sizeof before), 0) << "a refused value changed the task";
                EXPECT_EQ(cell(list.col), text);
            } else {
                EXPECT_EQ(table.cellRefusal(list.col, 3), QString());
                EXPECT_TRUE(table.store());
                EXPECT_TRUE(messages.shown().empty());
                EXPECT_EQ(store.Planned[3].*list.field, stored);
            }
        }
    }
}


// A text or a code typed changes no number of its row: task 2 holds what an
// older file may (a work duration its rate does not give), and a row typed in
// its description, user fields, codes, element or calendar (by the keys or
// by a Paste of the table's own Copy) is the record with that one value
// changed. Every column whose cells are texts or list numbers is typed.
TEST_F(Pages, ATextOrCodeTypedKeepsEveryNumberOfItsRow)
{
    using namespace plannedit;
    struct TypedCase {
        int col;
        const char* text;
        std::function<void(model::planned&)> change;   // what the typing makes of the record
    };
    const TypedCase cases[] = {
        {DescriptionCol, "Kerbs", [](model::planned& t) { model::writeField(t.Description, QStringLiteral("Kerbs")); }},
        {DescriptionCol, "", [](model::planned& t) { model::writeField(t.Description, QString()); }},
        {User1Col, "Night", [](model::planned& t) { model::writeField(t.UserField1, QStringLiteral("Night")); }},
        {User2Col, "", [](model::planned& t) { model::writeField(t.UserField2, QString()); }},
        {Code1Col, "2", [](model::planned& t) { t.ActivityCode1 = 2; }},
        {Code2Col, "1", [](model::planned& t) { t.ActivityCode2 = 1; }},
        {Code3Col, "2", [](model::planned& t) { t.ActivityCode3 = 2; }},
        {WbsCol, "4", [](model::planned& t) { t.ElementRef = 4; }},
        {CalendarCol, "2", [](model::planned& t) { t.CalendarNumber = 2; }},
    };
    std::vector<int> typedCols;
    for (const TypedCase& c : cases)
        typedCols.push_back(c.col);
    // Each case runs twice: once typed into the row with a key-up, once pasted from the table's
    // own copy.
    for (const bool byPaste : {false, true}) {
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(table.table().heading(c.col).toStdString() + " '" + c.text + (byPaste ? "' pasted" : "' typed"));
            store = model::ProjectStore();
            open(3);
            model::planned& task = store.Planned[2];
            // The second user field holds text, so emptying it is a real change.
            model::writeField(task.UserField2, QStringLiteral("Remark"));
            task.ProductionRate = 2.0;
            task.RatePercent = 80.0;
            task.WorkDuration = 9.0;   // 5 at 2 a day, counted at 80 per cent, is 3.125 days
            task.WorkRate = task.AverageRate = 0.5;
            table.fill();
            // Every column holding text, or a list number, must be typed by some case, so a new
            // text column without a case fails here.
            for (int col = 0; col < kColumnCount; ++col) {
                const bool listed = col == WbsCol || col == CalendarCol || col == Code1Col || col == Code2Col
                                    || col == Code3Col;
                if (table.table().heldText(col).holdsText() || listed) {
                    EXPECT_NE(std::find(typedCols.begin(), typedCols.end(), col), typedCols.end())
                        << "column " << col << " is typed by no case";
                }
            }
            model::planned expected = task;
            c.change(expected);
            messages.clear();
            if (byPaste) {
                // The own Copy, the cell changed as a spreadsheet would change it.
                table.table().setCell(c.col, 2, QString::fromLatin1(c.text));
                // The table is copied with the edited cell, then refilled to drop the edit. The
                // copy is pasted back with every question answered Yes, and paste is expected to
                // return 3.
                const QString edited = table.copyText();
                table.fill();
                messages.answerQuestions = platform::Answer::Yes;
                ASSERT_EQ(table.paste(edited), 3);
            } else {
                pages.row = 2;
                pages.ShowDetails();
                type(c.col, QString::fromLatin1(c.text));
                pages.PGridKeyUp(c.col);
                ASSERT_TRUE(table.store());
            }
            // No message may be shown on either path.
            EXPECT_TRUE(messages.shown().empty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
            const model::planned& after = store.Planned[2];
            // The record must equal the original with only the one change applied, so no duration,
            // length or rate may have been recomputed.
            EXPECT_EQ(std::memcmp(&expected, &after, sizeof after), 0)
                << "work duration " << after.WorkDuration << ", length " << after.Length << ", rate " << after.WorkRate;
        }
    }
}

} // namespace
