/*
 * Checks PlannedLabelTable, which fills a text table with one row per planned task below a header
 * row and writes its edits back to the store. FillGrid reads the store, and setColumn, toggleCell
 * and setCell edit cells. StoreGrid returns nothing on success; otherwise it returns the first
 * refused cell with its row, column and message and stores nothing. refusal, dropRefused and
 * restoreColumn let a refused value be found and removed, so the cell shows its task's value
 * again. When storing, rows are matched to tasks by id rather than by position.
 */
#include "calendars/PlannedLabelTable.h"

#include "model/ProjectStore.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using calendars::PlannedLabelTable;

// Three tasks with ids 10, 20 and 30 and descriptions "Task 1" to "Task 3"; the grid is filled
// once here, and tests that change the store afterwards fill it again.
struct PlannedLabels : ::testing::Test {
    model::ProjectStore store;
    PlannedLabelTable labels;

    void SetUp() override
    {
        store.Planned.clear();
        for (int i = 1; i <= 3; ++i) {
            model::planned t;
            t.UniqueId = 10 * i;
            model::writeField(t.Description, QStringLiteral("Task %1").arg(i));
            ASSERT_NE(store.Planned.add(t), 0);
        }
        store.Planned[2].StartLabelAlignment = 7;      // any value but 0 reads as right
        labels.FillGrid(store);
    }
    QString cell(int col, int row) { return labels.table().cell(col, row); }
};

TEST_F(PlannedLabels, FillShowsEveryTaskAndOddAlignmentsAsRight)
{
    // A header row plus one row per task.
    EXPECT_EQ(labels.table().rowCount(), 4);
    EXPECT_EQ(cell(PlannedLabelTable::DescriptionCol, 3), QStringLiteral("Task 3"));
    EXPECT_EQ(cell(PlannedLabelTable::StartShowCol, 1), QStringLiteral("no"));
    EXPECT_EQ(cell(PlannedLabelTable::StartAlignCol, 1), QStringLiteral("left"));
    EXPECT_EQ(cell(PlannedLabelTable::StartAlignCol, 2), QStringLiteral("right"));
    // For a fresh task, the end alignment reads as right and the start alignment as left.
    EXPECT_EQ(cell(PlannedLabelTable::EndAlignCol, 1), QStringLiteral("right"));
    EXPECT_EQ(cell(PlannedLabelTable::StartChgCol, 1), QStringLiteral("0"));

    ASSERT_FALSE(labels.StoreGrid(store).has_value());
    // Storing unchanged cells rewrites the second task's alignment of 7 as 2, the value written
    // for "right".
    EXPECT_EQ(store.Planned[2].StartLabelAlignment, 2);
}

TEST_F(PlannedLabels, ShowAllAndAnOffsetForEveryRowThenStore)
{
    // setColumn puts the same text in every row's cell; toggleCell flips one cell to its other
    // word, so row 2's end show becomes "yes" and row 1's start alignment becomes "right".
    labels.setColumn(PlannedLabelTable::StartShowCol, QStringLiteral("yes"));
    labels.setColumn(PlannedLabelTable::StartChgCol, QStringLiteral("2.5"));
    labels.toggleCell(PlannedLabelTable::EndShowCol, 2);
    labels.toggleCell(PlannedLabelTable::StartAlignCol, 1);
    ASSERT_FALSE(labels.StoreGrid(store).has_value());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(store.Planned[i].StartLabelShown, 1) << i;
        EXPECT_DOUBLE_EQ(store.Planned[i].StartLabelChainageOffset, 2.5) << i;
    }
    EXPECT_EQ(store.Planned[2].EndLabelShown, 1);
    EXPECT_EQ(store.Planned[1].EndLabelShown, 0);
    EXPECT_EQ(store.Planned[1].StartLabelAlignment, 2);
}

TEST_F(PlannedLabels, ABadOffsetStoresNothing)
{
    labels.setColumn(PlannedLabelTable::StartShowCol, QStringLiteral("yes"));
    labels.table().setCell(PlannedLabelTable::EndTimeCol, 3, QStringLiteral("-"));
    // Only row 3 holds a bad number, yet no row is stored, not even the start show set for every
    // row.
    const auto failure = labels.StoreGrid(store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->row, 3);
    EXPECT_EQ(failure->col, static_cast<int>(PlannedLabelTable::EndTimeCol));
    EXPECT_EQ(failure->message, QStringLiteral("'-' is not a valid floating point value"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(store.Planned[i].StartLabelShown, 0) << i;
}

// An offset not typed keeps the digits its cell does not show (15 of them);
// one typed is read as typed.
TEST_F(PlannedLabels, AnOffsetNotTypedKeepsTheDigitsItsCellDoesNotShow)
{
    // 0.1 + 0.2 is 0.30000000000000004, which the cell shows as 0.3. Untouched cells keep the
    // stored double exactly, while the 0.25 typed in row 3 replaces that row's offset.
    store.Planned[1].StartLabelChainageOffset = 1.2345678901234567;
    store.Planned[1].EndLabelTimeOffset = 0.1 + 0.2;
    store.Planned[2].StartLabelTimeOffset = 0.1 + 0.2;
    store.Planned[3].EndLabelChainageOffset = 0.1 + 0.2;
    labels.FillGrid(store);
    labels.table().setCell(PlannedLabelTable::EndChgCol, 3, QStringLiteral("0.25"));
    ASSERT_FALSE(labels.StoreGrid(store).has_value());
    EXPECT_EQ(store.Planned[1].StartLabelChainageOffset, 1.2345678901234567);
    EXPECT_EQ(store.Planned[1].EndLabelTimeOffset, 0.1 + 0.2);
    EXPECT_EQ(store.Planned[2].StartLabelTimeOffset, 0.1 + 0.2);
    EXPECT_EQ(store.Planned[3].EndLabelChainageOffset, 0.25);
}

// An offset field emptied after a refused text sets nothing: each row shows
// its own task's offset again, and the store goes through.
TEST_F(PlannedLabels, AnEmptiedOffsetFieldGivesEachRowItsOwnOffsetBack)
{
    store.Planned[1].StartLabelChainageOffset = 1.5;
    store.Planned[3].StartLabelChainageOffset = -2;
    labels.FillGrid(store);
    labels.setColumn(PlannedLabelTable::StartChgCol, QStringLiteral("abc"));
    // "abc" fails the store; restoreColumn then refills the column from each row's own task,
    // giving row 2 its default of 0.
    ASSERT_TRUE(labels.StoreGrid(store).has_value());
    labels.restoreColumn(PlannedLabelTable::StartChgCol);
    EXPECT_EQ(cell(PlannedLabelTable::StartChgCol, 1), QStringLiteral("1.5"));
    EXPECT_EQ(cell(PlannedLabelTable::StartChgCol, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(PlannedLabelTable::StartChgCol, 3), QStringLiteral("-2"));
    EXPECT_FALSE(labels.StoreGrid(store).has_value());
    EXPECT_DOUBLE_EQ(store.Planned[3].StartLabelChainageOffset, -2);
}

// A close meets each refused value once: one typed into a single cell, and
// one typed for all rows, which every row holds. Dropped, each cell shows its
// task's offset again, the other typing stays, and the store goes through.
TEST_F(PlannedLabels, ARefusedValueIsDroppedOnceWhereverItLanded)
{
    store.Planned[3].EndLabelTimeOffset = 4.0;
    labels.FillGrid(store);
    labels.table().setCell(PlannedLabelTable::StartTimeCol, 1, QStringLiteral("2.5"));
    labels.table().setCell(PlannedLabelTable::EndChgCol, 2, QStringLiteral("1.2.3"));
    labels.setColumn(PlannedLabelTable::EndTimeCol, QStringLiteral("-"));
    std::vector<platform::CellRefusal> met;
    // refusal gives the first refused cell still present, and dropRefused removes it. The size
    // check stops a loop in which a drop leaves the same refusal behind.
    while (const auto refused = labels.refusal()) {
        ASSERT_LT(met.size(), 3u) << "a drop that ends nothing";
        met.push_back(*refused);
        labels.dropRefused(*refused);
    }
    ASSERT_EQ(met.size(), 2u);
    // The column-wide "-" is met first, at row 1, and one drop clears it from all three rows, so
    // two refusals cover four bad cells.
    EXPECT_EQ(met[0].row, 1);
    EXPECT_EQ(met[0].col, static_cast<int>(PlannedLabelTable::EndTimeCol));
    EXPECT_EQ(met[0].message, QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_EQ(met[1].row, 2);
    EXPECT_EQ(met[1].col, static_cast<int>(PlannedLabelTable::EndChgCol));
    // Dropped cells show their task's values again, 4 and 0, while the 2.5 typed in row 1 survives
    // the drops and is stored.
    EXPECT_EQ(cell(PlannedLabelTable::EndTimeCol, 3), QStringLiteral("4"));
    EXPECT_EQ(cell(PlannedLabelTable::EndChgCol, 2), QStringLiteral("0"));
    ASSERT_FALSE(labels.StoreGrid(store).has_value());
    EXPECT_DOUBLE_EQ(store.Planned[1].StartLabelTimeOffset, 2.5);
    EXPECT_DOUBLE_EQ(store.Planned[3].EndLabelTimeOffset, 4.0);
}

// A show or alignment cell stores its word as shown: any other text (a
// half-typed word, another case) is refused at its end and by the store,
// never stored as the other word; dropped, the cell shows the task's again.
TEST_F(PlannedLabels, AShowOrAlignmentCellHoldsOnlyItsTwoWords)
{
    using L = PlannedLabelTable;
    // Each case types into row 2, and taken says whether the text is accepted. Only the exact
    // lowercase words pass; a trailing space, another case, an empty text or a number is refused.
    const struct {
        int col;
        const char* typed;
        bool taken;
    } cases[] = {
        {L::StartShowCol, "yes", true}, {L::EndShowCol, "no", true},      {L::EndShowCol, "y", false},
        {L::EndShowCol, "Yes", false},  {L::EndShowCol, "", false},       {L::StartAlignCol, "right", true},
        {L::EndAlignCol, "left", true}, {L::StartAlignCol, "abc", false}, {L::EndAlignCol, "left ", false},
        {L::EndAlignCol, "1.2.3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        // The grid is refilled each round so only this case's typing is in it; a taken case's
        // value stays in the store and becomes the next round's starting point.
        labels.FillGrid(store);
        const model::planned before = store.Planned[2];
        labels.table().setCell(c.col, 2, QString::fromLatin1(c.typed));
        // cellRefusal gives an empty text for an accepted cell; otherwise it gives the message
        // naming the typed text and the two words allowed.
        const QString refused = labels.cellRefusal(c.col, 2);
        const bool yesNo = c.col == L::StartShowCol || c.col == L::EndShowCol;
        EXPECT_EQ(refused.isEmpty(), c.taken) << refused.toStdString();
        if (!c.taken) {
            EXPECT_EQ(refused, QStringLiteral("'%1' is not a valid value. Enter %2.")
                                   .arg(QString::fromLatin1(c.typed),
                                        QString::fromLatin1(yesNo ? "yes or no" : "left or right")));
        }
        const auto failure = labels.StoreGrid(store);
        EXPECT_EQ(failure.has_value(), !c.taken);
        if (c.taken)
            continue;
        // A refused store leaves the second task unchanged in every byte.
        EXPECT_TRUE(model::sameImage(store.Planned[2], before));
        const auto met = labels.refusal();
        ASSERT_TRUE(met.has_value());
        // Dropping the refusal resets the cell and leaves nothing refused.
        labels.dropRefused(*met);
        EXPECT_EQ(cell(c.col, 2), labels.cellText(1, c.col));
        EXPECT_FALSE(labels.refusal().has_value());
    }
}

TEST_F(PlannedLabels, LabelsFollowTheirTasksWhenThePlanIsSortedOrShrinks)
{
    labels.table().setCell(PlannedLabelTable::StartShowCol, 1, QStringLiteral("yes"));   // task id 10
    labels.table().setCell(PlannedLabelTable::EndChgCol, 3, QStringLiteral("4"));        // task id 30
    // The planned list reversed, then task 20 deleted, while the window is open.
    model::PlannedList reversed;
    for (int i = 3; i >= 1; --i)
        if (i != 2)
            (void)reversed.add(store.Planned[i]);
    store.Planned = reversed;

    ASSERT_FALSE(labels.StoreGrid(store).has_value());
    ASSERT_EQ(store.PlannedCount(), 2);
    // The offset typed in row 3 reaches task 30, now at position 1, and the "yes" typed in row 1
    // reaches task 10, now at position 2.
    EXPECT_EQ(store.Planned[1].UniqueId, 30);
    EXPECT_DOUBLE_EQ(store.Planned[1].EndLabelChainageOffset, 4.0);
    EXPECT_EQ(store.Planned[1].StartLabelShown, 0);
    EXPECT_EQ(store.Planned[2].UniqueId, 10);
    EXPECT_EQ(store.Planned[2].StartLabelShown, 1);
}

} // namespace
