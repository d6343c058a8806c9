/*
 * Tests of PlannedTable, the grid over a project's planned tasks. They cover filling the grid from
 * the store, storing typed cells with their range checks and refusals, row commands, sorts, and
 * clipboard copy and paste. The Table fixture builds a project of n tasks in the fixture's store,
 * builds a PlannedTable over that store and the scripted message boxes, and fills it. Each test
 * then types into grid cells and calls a command, checking both the store's records and the boxes
 * shown. Every box a call will show must be scripted with messages.expect before that call. After
 * the store is changed directly, fill must run again before the grid reflects it.
 */
#include "tests/planned/PlannedTestSupport.h"

#include "model/DateTimeText.h"
#include "model/NumberFormat.h"
#include "model/PlannedOrder.h"
#include "model/Reading.h"
#include "model/SameImage.h"
#include "planned/PlannedTable.h"
#include "tests/support/GeneralNumberCases.h"
#include "tests/support/WholeRows.h"

#include <QApplication>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace plannedit;
using plannedtest::Fixture;
using plannedtest::IdLink;

// The fixture shared by every test here: `open` sets up the project and its table, `type` edits
// one grid cell.
struct Table : Fixture {
    // Rebuilds the project with `tasks` tasks and replaces any earlier table, so a test may call
    // it again after resetting the store for its next case.
    void open(int tasks)
    {
        plannedtest::makeProject(store, tasks);
        logic = std::make_unique<PlannedTable>(store, messages, toldInTheBox());
        // Without this fill the grid would be empty, and typed cells would have no task rows to
        // land in.
        logic->fill();
    }
    // Writes only the grid cell; nothing reaches the store until store(), commit(), a filter
    // change, a sort, a row command or a paste reads the grid.
    void type(int col, int row, const QString& text) { logic->table().setCell(col, row, text); }
    std::unique_ptr<PlannedTable> logic;
};

// ---- Fill ----

TEST_F(Table, ShowsTheTasksThatPassEveryFilterInRefOrder)
{
    open(10);
    // Tasks 2 and 7 get activity code 1 = 2. In the makeProject project these are also the tasks
    // of element 2, so three different filters pick out the same pair.
    store.Planned[7].ActivityCode1 = 2;
    store.Planned[2].ActivityCode1 = 2;
    // The fifth filter field matches through the element's WBS code value rather than the task's
    // own fields: element 2 gets value 1, so that filter shows tasks 2 and 7.
    store.Elements[2].WBSCodeValue = 1;
    struct Case { PlannedFilters filters; std::vector<int> refs; };
    // The last case combines element 3 with code 1 = 2, which no task satisfies: filters combine,
    // and a task must pass every one of them.
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{2, 0, 0, 0, 0}, {2, 7}},
        {{0, 2, 0, 0, 0}, {2, 7}},
        {{0, 0, 0, 0, 1}, {2, 7}},
        {{3, 2, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(logic->setFilters(c.filters));
        std::vector<int> refs;
        // refOfRow maps a data row, counted from 1 under the heading, to its task's Ref; the rows
        // come in store order.
        for (int r = 1; r <= logic->dataRows(); ++r)
            refs.push_back(logic->refOfRow(r));
        EXPECT_EQ(refs, c.refs);
        // Even with no task shown, the grid keeps the heading row plus one row.
        EXPECT_GE(logic->table().rowCount(), 2);
    }
    // After the last case no task passes, and the single row left is blank.
    EXPECT_EQ(logic->table().cell(RefCol, 1), QString());   // no task: one empty row
}

TEST_F(Table, ShowsConstraintsAndFinishesAsThePlannerGaveThem)
{
    open(2);
    model::planned& t = store.Planned[1];
    // Constraint type 5 is stored a day later than typed, so stored day 45400 shows as day 45399.
    t.ConstraintType = 5;
    t.ConstraintDate = 45400.0;            // the start of the day after the date given
    t.WorkDuration = 0.0;
    t.PointDuration = 0.0;
    t.Start = 45400.0;
    // A finish at the very start of a day shows as the day before, because the finish is shown
    // less a moment (kFinishEpsilon).
    t.Finish = t.LineFinish = 45400.0;
    // Task 2's LineFinish is the later of its two finishes. Less a moment, 45402 shows as 45401,
    // as the next check expects.
    store.Planned[2].Finish = 45401.0;
    store.Planned[2].LineFinish = 45402.0;
    logic->fill();
    const auto& table = logic->table();
    EXPECT_EQ(table.cell(ConstraintCol, 1), model::formatShortDate(45399.0));
    EXPECT_EQ(table.cell(TypeCol, 1), QStringLiteral("5"));
    EXPECT_EQ(table.cell(StartCol, 1), model::formatShortDate(45399.0));
    EXPECT_EQ(table.cell(FinishCol, 1), model::formatShortDate(45399.0));
    EXPECT_EQ(table.cell(FinishCol, 2), model::formatShortDate(45401.0));   // the later finish, less a moment
    // With no constraint kind set, the Type cell stays empty instead of showing 0.
    EXPECT_EQ(table.cell(TypeCol, 2), QString());
    // The value 20 is makeProject's chainage from for task 2; no constraint or finish setting
    // alters it.
    EXPECT_EQ(table.cell(ChainageFromCol, 2), QStringLiteral("20"));
}

// ---- Store ----

struct StoreCase {
    // Names the case for SCOPED_TRACE, so a failure says which row of the table broke.
    const char* name;
    int col;
    const char* text;
    // The check run on task 2 after the store succeeds.
    std::function<bool(const model::planned&)> holds;
    int boxes = 0;   // message boxes expected
};

// Each case types one cell of row 2 (task 2) in a freshly built project of 3 tasks, stores, and
// checks task 2 and the count of boxes.
TEST_F(Table, StoresTypedCellsWithTheirRanges)
{
    // The day number that "14/05/2031" must store as when no constraint type asks for the one-day
    // shift.
    const double d = model::dayNumber(2031, 5, 14);
    // An emptied WBS cell stores element 1. A type with no date stores neither type nor date,
    // while a date with no type keeps the date. The 103 typed characters are cut to 99. The length
    // becomes |12.5 − 20| = 7.5 against task 2's chainage from. A task naming itself, and refs
    // that name no task (99, 0), are dropped with one box, but the store still succeeds.
    const StoreCase cases[] = {
        {"WbsEmpty", WbsCol, "", [](const model::planned& t) { return t.ElementRef == 1; }},
        {"WbsInRange", WbsCol, "4", [](const model::planned& t) { return t.ElementRef == 4; }},
        {"CalendarTwo", CalendarCol, "2", [](const model::planned& t) { return t.CalendarNumber == 2; }},
        {"CodeInRange", Code3Col, "2", [](const model::planned& t) { return t.ActivityCode3 == 2; }},
        {"TypeWithoutDate", TypeCol, "5", [](const model::planned& t) { return t.ConstraintType == 0 && t.ConstraintDate == 0.0; }},
        {"DateWithoutType", ConstraintCol, "14/05/2031", [d](const model::planned& t) { return t.ConstraintType == 0 && t.ConstraintDate == d; }},
        {"LongDescriptionCut", DescriptionCol, "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789xyz",
         [](const model::planned& t) { return model::readField(t.Description).size() == 99; }},
        {"DecimalPoint", ChainageToCol, "12.5", [](const model::planned& t) { return t.ChainageTo == 12.5 && t.Length == 7.5; }},
        {"SelfOnlyPredecessor", PredecessorCol, "2", [](const model::planned& t) { return t.PredecessorCount == 0; }, 1},
        {"SelfAndStrangersDropped", PredecessorCol, "1,2,99,0", [](const model::planned& t) {
             return t.PredecessorCount == 1 && t.PredecessorRefs[1] == 1; }, 1},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a default-built store wipes the previous case's changes before open rebuilds
        // the project.
        model::ProjectStore fresh;
        store = fresh;
        messages.clear();
        open(3);
        // The boxes are scripted before typing, because store() shows them and each needs an
        // answer ready.
        for (int k = 0; k < c.boxes; ++k)
            messages.expect(platform::Answer::Ok);
        type(c.col, 2, QString::fromLatin1(c.text));
        ASSERT_TRUE(logic->store());
        EXPECT_TRUE(c.holds(store.Planned[2]));
        // On failure, the streamed texts show which boxes appeared.
        EXPECT_EQ(static_cast<int>(messages.shown().size()), c.boxes) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
}

// A number outside its list (a WBS element, a calendar, a code value) is
// refused as outside the list, with the list's range, never stored as the
// list's first item.
TEST_F(Table, RefusesANumberOutsideItsList)
{
    // Each row pairs a typed number with the range the refusal must quote: 5 elements, 2
    // calendars, and code values 0 to 2, where 0 means none.
    const struct {
        const char* name;
        int col;
        const char* text;
        const char* range;
    } cases[] = {{"WbsSevenOfFive", WbsCol, "7", "from 1 to 5"},
                 {"CalendarZero", CalendarCol, "0", "from 1 to 2"},
                 {"CalendarBeyond", CalendarCol, "3", "from 1 to 2"},
                 {"CodeBeyondItsValues", Code1Col, "3", "from 0 to 2"},
                 {"CodeNegative", Code2Col, "-1", "from 0 to 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::ProjectStore fresh;
        store = fresh;
        messages.clear();
        open(3);
        // Snapshot of task 2 taken before typing, compared byte for byte afterwards to prove the
        // refused store wrote nothing.
        const model::planned before = store.Planned[2];
        messages.expect(platform::Answer::Ok);
        type(c.col, 2, QString::fromLatin1(c.text));
        EXPECT_FALSE(logic->store());
        ASSERT_EQ(messages.shown().size(), 1u);
        // The refusal ends with the typed text and the list's range. Its opening, which names the
        // ref and column, is checked in another test.
        EXPECT_TRUE(messages.shown()[0].text.endsWith(QStringLiteral("'%1' is outside the list. Enter a number of the list, %2.")
                                                          .arg(QLatin1String(c.text), QLatin1String(c.range))))
            << messages.shown()[0].text.toStdString();
        EXPECT_EQ(std::memcmp(&before, &store.Planned[2], sizeof before), 0);
        // The refused text stays in the cell, so the planner can correct it instead of retyping.
        EXPECT_EQ(logic->table().cell(c.col, 2), QString::fromLatin1(c.text));
    }
}

// A constraint date that is no date is refused as any other cell: the store
// writes nothing, the cell keeps the text, and the task keeps its
// constraint; dropped, the cell shows the constraint again and it stays.
TEST_F(Table, ABadConstraintDateIsRefusedAndTheConstraintKept)
{
    open(3);
    store.Planned[2].ConstraintType = 5;
    // Task 2 gets a type 5 constraint, so the refused date must leave both type and date
    // untouched.
    store.Planned[2].ConstraintDate = model::dayNumber(2025, 7, 26);
    logic->fill();
    const model::planned before = store.Planned[2];
    // The text the cell shows for the stored constraint, which a drop must bring back.
    const QString shown = logic->table().cell(ConstraintCol, 2);
    messages.expect(platform::Answer::Ok);
    // 31 February reads as no date, so the store must refuse it.
    type(ConstraintCol, 2, QStringLiteral("31/02/2031"));
    EXPECT_FALSE(logic->store());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(model::dateRefusal())) << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(model::sameImage(store.Planned[2], before));
    EXPECT_EQ(logic->table().cell(ConstraintCol, 2), QStringLiteral("31/02/2031"));
    // cellRefusal gives the reason for one cell without showing a box.
    EXPECT_FALSE(logic->cellRefusal(ConstraintCol, 2).isEmpty());

    // refusal() reports the first refused cell with its column. The box count stays at 1
    // afterwards, so looking for a refusal shows nothing.
    const std::optional<platform::CellRefusal> refused = logic->refusal();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->col, static_cast<int>(ConstraintCol));
    // Dropping the refused cell puts back the constraint's own text, after which the store has
    // nothing left to refuse and writes the task unchanged.
    logic->dropRefused(*refused);
    EXPECT_EQ(logic->table().cell(ConstraintCol, 2), shown);
    EXPECT_TRUE(logic->store());
    EXPECT_TRUE(model::sameImage(store.Planned[2], before));
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(Table, FinishConstraintIsStoredADayLaterAndShownAsTyped)
{
    open(3);
    // The date is typed before the type, and both are read together when store() runs, so typing
    // order within the row does not matter.
    type(ConstraintCol, 2, QStringLiteral("14/05/2031"));
    type(TypeCol, 2, QStringLiteral("5"));
    ASSERT_TRUE(logic->store());
    EXPECT_EQ(store.Planned[2].ConstraintType, 5);
    // Type 5 stores the typed day plus one, here 14 May stored as 15 May. The refill then shows
    // the typed day again.
    EXPECT_EQ(store.Planned[2].ConstraintDate, model::dayNumber(2031, 5, 15));
    logic->fill();
    EXPECT_EQ(logic->table().cell(ConstraintCol, 2), QStringLiteral("14/05/2031"));
}

TEST_F(Table, ABadCellStoresNothingAndNamesRefAndColumn)
{
    open(4);
    const model::planned before1 = store.Planned[1];
    const model::planned before3 = store.Planned[3];
    // Good values typed into row 1 must also stay unwritten, which proves that one bad cell stops
    // the whole store and not just its own row.
    type(ChainageFromCol, 1, QStringLiteral("5"));
    type(PredecessorCol, 1, QStringLiteral("2"));
    // Each pair is a column and text the store refuses. The cases are a comma in a number, a lag
    // that is not whole, an empty item in a list, an emptied calendar, eleven predecessor refs
    // repeating 1, 2 and 4, and a type that is no number.
    const std::pair<int, const char*> bad[] = {
        {ChainageToCol, "1,5"}, {LagCol, "1.5"}, {PredecessorCol, "1,,2"}, {CalendarCol, ""},
        {PredecessorCol, "1,2,4,1,2,4,1,2,4,1,2"}, {TypeCol, "x"}};
    for (const auto& [col, text] : bad) {
        messages.clear();
        messages.expect(platform::Answer::Ok);
        // A constraint date goes into row 3 before the bad type, so the type is judged alongside a
        // date. The date is cleared again after each case.
        if (col == TypeCol)
            type(ConstraintCol, 3, QStringLiteral("14/05/2031"));
        type(col, 3, QString::fromLatin1(text));
        EXPECT_FALSE(logic->store()) << text;
        ASSERT_EQ(messages.shown().size(), 1u);
        // Every refusal opens with the task's Ref and the grid's heading for the column.
        EXPECT_TRUE(messages.shown()[0].text.startsWith(
            QStringLiteral("Ref 3, column \"%1\"").arg(logic->table().heading(col))))
            << messages.shown()[0].text.toStdString();
        EXPECT_EQ(std::memcmp(&store.Planned[1], &before1, sizeof(model::planned)), 0);
        EXPECT_EQ(std::memcmp(&store.Planned[3], &before3, sizeof(model::planned)), 0);
        EXPECT_EQ(logic->table().cell(col, 3), QString::fromLatin1(text));   // what was typed stays
        // cellText supplies a readable text for the bad cell, and the constraint date is replaced
        // the same way. This way the next case meets only its own bad cell.
        logic->table().setCell(col, 3, logic->cellText(2, col));
        logic->table().setCell(ConstraintCol, 3, logic->cellText(2, ConstraintCol));
    }
    // A filter change, a sort and a row command stop at the bad cell too.
    type(ChainageToCol, 3, QStringLiteral("?"));
    // Four boxes are scripted, one for each of the four commands below, since each stops at the
    // bad cell and reports it.
    for (int k = 0; k < 4; ++k)
        messages.expect(platform::Answer::Ok);
    EXPECT_FALSE(logic->setFilters({1, 0, 0, 0, 0}));
    // The refused filter change leaves the old filters in place.
    EXPECT_EQ(logic->filters(), PlannedFilters{});
    EXPECT_FALSE(logic->sortByColumn(DescriptionCol));
    // A refused sort does not flip the column's next direction.
    EXPECT_TRUE(logic->nextSortAscending(DescriptionCol));
    // addRow and deleteRows return 0 when refused, and the task count stays 4.
    EXPECT_EQ(logic->addRow(2), 0);
    EXPECT_EQ(logic->deleteRows(1, 1, 1), 0);
    EXPECT_EQ(store.PlannedCount(), 4);
}

// Dropping what the store refuses, as a close does when the planner says so:
// each refused cell shows its task's value again and is read no more, the
// rest of the typing is stored. A row refused as a whole names the last of
// its numbers typed, then the next, so the drops come to an end.
TEST_F(Table, DroppedRefusalsGiveWayToTheStoredValuesAndKeepTheRest)
{
    // One typed cell. `dropped` says whether the store refuses it, so that it must return to the
    // stored text once dropped.
    struct Typed {
        int col;
        int row;
        const char* text;
        bool dropped;
    };
    struct Case {
        const char* name;
        std::vector<Typed> typed;
        std::vector<std::pair<int, int>> refusals;   // (col, row), in the order they are met
    };
    // In the last case the rate and the chainage to read well, but the row is refused as a whole
    // for its huge durations. The first refusal names point duration, the last number typed in
    // that row, and the second names TRA. After both drops the rest of the row stores. "1e20" and
    // −1.0000001e15 lie beyond ±1E15, the range a record keeps.
    const Case cases[] = {
        {"two bad numbers in two rows", {{ChainageFromCol, 2, "12.3.4", true}, {ChainageToCol, 4, "1-2", true}},
         {{ChainageFromCol, 2}, {ChainageToCol, 4}}},
        {"a bad lag beside a good predecessor", {{PredecessorCol, 3, "1", false}, {LagCol, 3, "1.5", true}},
         {{LagCol, 3}}},
        {"a constraint type that is no number",
         {{ConstraintCol, 3, "14/05/2031", false}, {TypeCol, 3, "x", true}}, {{TypeCol, 3}}},
        {"an element that is no whole number", {{WbsCol, 4, "1.5", true}}, {{WbsCol, 4}}},
        {"a number beyond what a record keeps", {{TraCol, 2, "1e20", true}, {ChainageToCol, 4, "-1.0000001e15", true}},
         {{TraCol, 2}, {ChainageToCol, 4}}},
        {"a duration beyond what a record keeps (the row refused as a whole, naming its last number typed)",
         {{RateCol, 2, "1", false}, {TraCol, 2, "1e15", true}, {PointDurationCol, 2, "1e15", true},
          {ChainageToCol, 3, "99", false}},
         {{PointDurationCol, 2}, {TraCol, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = model::ProjectStore();
        open(4);
        // Untouched by any refusal, this description must still reach the store after the drops,
        // showing that the drops keep the rest of the typing.
        type(DescriptionCol, 2, QStringLiteral("Road Base"));
        QStringList storedTexts;
        for (const Typed& t : c.typed) {
            // The cell's text before typing is what a dropped cell must show again.
            storedTexts << logic->table().cell(t.col, t.row);
            type(t.col, t.row, QString::fromLatin1(t.text));
        }
        for (const auto& [col, row] : c.refusals) {
            // refusal() returns the refusals one at a time, in the order listed in the case, each
            // naming ref and heading.
            const std::optional<platform::CellRefusal> refused = logic->refusal();
            ASSERT_TRUE(refused);
            EXPECT_EQ(std::pair(refused->col, refused->row), std::pair(col, row));
            EXPECT_TRUE(refused->message.startsWith(
                QStringLiteral("Ref %1, column \"%2\": ").arg(row).arg(logic->table().heading(col))))
                << refused->message.toStdString();
            logic->dropRefused(*refused);
        }
        // Once every refusal is dropped none is left, and store() succeeds.
        EXPECT_FALSE(logic->refusal());
        EXPECT_TRUE(messages.shown().empty()) << "a refusal looked for is not shown";
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            const Typed& t = c.typed[i];
            // Dropped cells show the earlier text again, while cells that were read keep what was
            // typed.
            EXPECT_EQ(logic->table().cell(t.col, t.row), t.dropped ? storedTexts[int(i)] : QString::fromLatin1(t.text))
                << t.text;
        }
        ASSERT_TRUE(logic->store());
        EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("Road Base"));
    }
}

// Escape on one cell: a value the store refuses on its own gives way to the
// task's stored value; a value that reads, or a cell nobody typed in, stays.
TEST_F(Table, OnlyARefusedCellGivesWayToItsStoredValue)
{
    struct Case {
        int col;
        const char* typed;   // null: not typed in
        bool refused;
    };
    // "12.3.4" is refused in a number column but accepted as a description. "x" in the calendar
    // column is refused. A cell left untyped is never refused.
    const Case cases[] = {
        {ChainageFromCol, "12.3.4", true}, {ChainageFromCol, "35", false}, {WbsCol, "1.5", true},
        {WbsCol, "2", false},              {LagCol, "1.5", true},          {CalendarCol, "x", true},
        {DescriptionCol, "12.3.4", false}, {ChainageToCol, nullptr, false},
    };
    open(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(logic->table().heading(c.col).toStdString()) + " " + (c.typed ? c.typed : "-"));
        // Refilling clears what the previous case typed, so each case starts from the stored
        // values.
        logic->fill();
        const QString stored = logic->table().cell(c.col, 3);
        type(ChainageFromCol, 4, QStringLiteral("7.7.7"));   // another row's refusal is not this cell's
        if (c.typed)
            type(c.col, 3, QString::fromLatin1(c.typed));
        // restoreRefused(row, col) puts back only a cell whose own text is refused, and returns
        // whether it did.
        EXPECT_EQ(logic->restoreRefused(3, c.col), c.refused);
        EXPECT_EQ(logic->table().cell(c.col, 3), c.refused || !c.typed ? stored : QString::fromLatin1(c.typed));
        // Row 4's bad text stays: restoring one cell leaves refusals in other rows alone.
        EXPECT_EQ(logic->table().cell(ChainageFromCol, 4), QStringLiteral("7.7.7"));
    }
}

TEST_F(Table, AnEmptyTableStoresAndSchedulesNothing)
{
    open(0);
    // With no task, store() and schedule() both succeed, and there is nothing pending and no
    // change to report.
    EXPECT_TRUE(logic->store());
    EXPECT_TRUE(logic->schedule());
    EXPECT_FALSE(logic->schedulePending());
    EXPECT_FALSE(logic->takeChanges().any());
    // Statistics still give every line, with zero sums.
    EXPECT_EQ(logic->statistics(),
              (QStringList{"Nr of tasks=0", "Length: 0.000", "Work dur: 0.0", "Cal dur: 0.0", "TRA: 0.0", "Av rate: 0.00"}));
}

TEST_F(Table, AFilterChangeStoresTheRowsShownFirst)
{
    open(6);
    // The typed description is not stored explicitly; the filter change must store it before
    // refilling.
    type(DescriptionCol, 2, QStringLiteral("typed"));
    ASSERT_TRUE(logic->setFilters({2, 0, 0, 0, 0}));
    EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("typed"));
    // Under element 2 only task 2 shows, in data row 1.
    ASSERT_EQ(logic->dataRows(), 1);
    EXPECT_EQ(logic->refOfRow(1), 2);
}

TEST_F(Table, ARowWhoseTaskMovedUnderTheTableIsNotWritten)
{
    open(3);
    type(DescriptionCol, 3, QStringLiteral("stale"));
    const std::vector<int> first = {1};
    // Removing task 1 directly in the store shifts the old task 3 to position 2. Row 3 of the grid
    // no longer matches a task.
    model::DeletePlannedTasks(store.Planned, first);   // the task of row 3 is now task 2
    ASSERT_TRUE(logic->store());
    // Task 2, formerly task 3, keeps its own description, so the row whose task moved is skipped,
    // and store() still succeeds.
    EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("Task 3"));
}

TEST_F(Table, CommitSchedulesOnlyWhenPendingAndMarksTheProject)
{
    open(3);
    // Task 2 gets predecessor 1 with relation 1 and lag 2, so scheduling would move its start.
    plannedtest::link(store.Planned[2], 1, 1, 2);
    const double start2 = store.Planned[2].Start;
    ASSERT_TRUE(logic->commit());
    EXPECT_EQ(store.Planned[2].Start, start2);   // Enter: stored, not scheduled
    // Only with a schedule pending does commit run the scheduler, and it clears the pending flag
    // once done.
    logic->setSchedulePending(true);
    ASSERT_TRUE(logic->commit());
    EXPECT_FALSE(logic->schedulePending());
    EXPECT_NE(store.Planned[2].Start, start2);
    const platform::Changes changes = logic->takeChanges();
    // The commit reports both a modified project and a needed redraw.
    EXPECT_TRUE(changes.modified);
    EXPECT_TRUE(changes.redraw);
}

TEST_F(Table, StatisticsAreSumsOfTheRowsShown)
{
    open(3);
    // The decimals setting changes; fill refreshes the shown figures before statistics reads them.
    store.Project.DurationDecimals = 9;
    store.Project.RateDecimals = 0;
    store.Project.LengthDecimals = 0;
    logic->fill();
    const QStringList stats = logic->statistics();
    // The expected figures are sums over makeProject's three tasks. The average rate keeps two
    // decimals even though RateDecimals is 0.
    EXPECT_EQ(stats[0], QStringLiteral("Nr of tasks=3"));
    EXPECT_EQ(stats[1], QStringLiteral("Length: 15"));
    EXPECT_EQ(stats[2], QStringLiteral("Work dur: 15"));
    EXPECT_EQ(stats[3], QStringLiteral("Cal dur: 7"));
    EXPECT_EQ(stats[5], QStringLiteral("Av rate: 1.00"));
}

// ---- Rows ----

std::vector<int> ids(const model::ProjectStore& store)
{
    // UniqueIds in store order, which show where moves, sorts and adds have put each task.
    std::vector<int> out;
    for (const model::planned& t : store.Planned)
        out.push_back(t.UniqueId);
    return out;
}

TEST_F(Table, AddPutsTheNewTaskAfterTheCurrentRowsTask)
{
    open(5);
    // Task 5 links to the task of id 4 with relation 2 and lag 3. The link must follow ids through
    // the insert.
    plannedtest::link(store.Planned[5], 4, 2, 3);
    store.Planned[3].ActivityCode2 = 1;
    // The new task takes element 3 from row 3's task, and its calendar from element 3's default.
    store.Elements[3].DefaultCalendar = 2;
    // addRow returns the new task's row, right after the current row: 3 + 1 = 4.
    EXPECT_EQ(logic->addRow(3), 4);
    ASSERT_EQ(store.PlannedCount(), 6);
    const model::planned& added = store.Planned[4];
    EXPECT_EQ(added.ElementRef, 3);
    EXPECT_EQ(added.CalendarNumber, 2);
    EXPECT_EQ(added.ActivityCode2, 1);
    // The new id and saved sequence are 6, following the five ids already used.
    EXPECT_EQ(added.UniqueId, 6);
    EXPECT_EQ(added.SavedSequence, 6);
    // The old task 4 shifts to position 5 with its id. Its links and dates move with it.
    EXPECT_EQ(store.Planned[5].UniqueId, 4);
    EXPECT_EQ(plannedtest::linksById(store, 5), (std::vector<IdLink>{{4, 2, 3}}));
    EXPECT_EQ(store.Planned[5].Start, 45359.0);   // dates move with their task

    // Adding from row 1 puts the new task before every task, so the new task is at row 1, with id
    // 7.
    EXPECT_EQ(logic->addRow(1), 1);              // row 1: before every task, and current
    EXPECT_EQ(store.Planned[1].UniqueId, 7);
    EXPECT_EQ(store.Planned[2].UniqueId, 1);
}

TEST_F(Table, AddOnAnEmptyTableAppendsInTheFiltersElement)
{
    open(4);
    // Element 5 with code 1 = 1 shows no task, so the grid has no data rows.
    ASSERT_TRUE(logic->setFilters({5, 1, 0, 0, 0}));
    ASSERT_EQ(logic->dataRows(), 0);
    // Added on an empty grid, the task is appended after every task and takes its element and code
    // from the filters, so it then shows as row 1.
    EXPECT_EQ(logic->addRow(1), 1);
    ASSERT_EQ(store.PlannedCount(), 5);
    EXPECT_EQ(store.Planned[5].ElementRef, 5);
    EXPECT_EQ(store.Planned[5].ActivityCode1, 1);
    EXPECT_EQ(logic->dataRows(), 1);
}

TEST_F(Table, AddAtCapacityUnderAFilterChangesNothing)
{
    open(0);
    plannedtest::makeProject(store, 0);
    // The store is filled to its capacity, with refs and ids 1 upward.
    for (int i = 1; i <= model::PlannedCapacity; ++i) {
        model::planned t;
        t.Ref = i;
        t.UniqueId = i;
        (void)store.Planned.add(t);
    }
    ASSERT_TRUE(logic->setFilters({2, 0, 0, 0, 0}));
    // Snapshot of the last record, compared byte for byte to show a refused add wrote nothing.
    const model::planned last = store.Planned[model::PlannedCapacity];
    // At capacity, addRow returns 0, and neither the count nor the last record changes.
    EXPECT_EQ(logic->addRow(1), 0);
    ASSERT_EQ(store.PlannedCount(), model::PlannedCapacity);
    EXPECT_EQ(std::memcmp(&store.Planned[model::PlannedCapacity], &last, sizeof(model::planned)), 0);
}

TEST_F(Table, DeleteTakesTheSelectedTasksAndTheirLinksThenSchedulesOnce)
{
    open(6);
    store.Project.StartDate = 45355.0;   // a Monday
    // Task 5 depends on task 3, and task 6 on tasks 5 and 1. Deleting tasks 2 to 4 must drop only
    // the link to task 3.
    plannedtest::link(store.Planned[5], 3, 1, 0);
    plannedtest::link(store.Planned[6], 5, 0, 2);
    plannedtest::link(store.Planned[6], 1, 2, 1);
    // Rows 2 to 4 are deleted, three tasks, leaving ids 1, 5 and 6. The call returns 2.
    EXPECT_EQ(logic->deleteRows(4, 2, 2), 2);
    ASSERT_EQ(store.PlannedCount(), 3);
    EXPECT_EQ(store.Planned[2].UniqueId, 5);
    EXPECT_TRUE(plannedtest::linksById(store, 5).empty());
    // Task 6 keeps both its links, which now name their tasks by id as before.
    EXPECT_EQ(plannedtest::linksById(store, 6), (std::vector<IdLink>{{5, 0, 2}, {1, 2, 1}}));
    // Task 1 starting on the project start shows that the delete ran the scheduler.
    EXPECT_EQ(store.Planned[1].Start, store.Project.StartDate);   // the scheduler ran
}

TEST_F(Table, DeleteKeepsToTheTaskRows)
{
    open(4);
    // The first two arguments bound the selection in either order. Row 0 is the heading, so rows 0
    // to 2 delete tasks 1 and 2, and the task with id 3 comes first.
    EXPECT_EQ(logic->deleteRows(0, 2, 1), 1);    // a selection from the heading row
    ASSERT_EQ(store.PlannedCount(), 2);
    EXPECT_EQ(store.Planned[1].UniqueId, 3);
    // Rows 2 to 9 reach beyond the two tasks left, so only task 2 goes.
    EXPECT_EQ(logic->deleteRows(2, 9, 2), 1);    // beyond the last row
    EXPECT_EQ(store.PlannedCount(), 1);
    EXPECT_EQ(logic->deleteRows(1, 1, 1), 1);
    EXPECT_EQ(store.PlannedCount(), 0);
    // With no task left the grid keeps its heading and one empty row, and a further delete returns
    // 0.
    EXPECT_EQ(logic->table().rowCount(), 2);
    EXPECT_EQ(logic->deleteRows(1, 1, 1), 0);
}

TEST_F(Table, MovesExchangeTheNeighbouringRowsTasks)
{
    open(9);
    // Task 7 links to task 2, and task 8 to task 3. Exchanging tasks 2 and 3 must keep both links
    // on the same ids.
    plannedtest::link(store.Planned[7], 2, 0, 1);
    plannedtest::link(store.Planned[8], 3, 1, 0);
    // Moving row 3 up returns its new row, 2.
    EXPECT_EQ(logic->moveRowUp(3), 2);
    EXPECT_EQ(store.Planned[2].UniqueId, 3);
    EXPECT_EQ(plannedtest::linksById(store, 7), (std::vector<IdLink>{{2, 0, 1}}));
    EXPECT_EQ(plannedtest::linksById(store, 8), (std::vector<IdLink>{{3, 1, 0}}));
    // Moves past either end return 0 and do nothing.
    EXPECT_EQ(logic->moveRowUp(1), 0);
    EXPECT_EQ(logic->moveRowDown(9), 0);

    // Under a filter showing the tasks of element 2 (ids 2 and 7), only those two exchange.
    ASSERT_TRUE(logic->setFilters({2, 0, 0, 0, 0}));
    ASSERT_EQ(logic->dataRows(), 2);
    // The store order is now 1, 3, 2, 4, 5, 6, 7, 8, 9. Moving filtered row 1 down exchanges the
    // task of id 2, at position 3, with id 7, at position 7, and leaves the hidden tasks in place.
    EXPECT_EQ(logic->moveRowDown(1), 2);
    EXPECT_EQ(ids(store), (std::vector<int>{1, 3, 7, 4, 5, 6, 2, 8, 9}));
}

// ---- Sorting ----

TEST_F(Table, SortsAreStableInBothDirectionsAndFlipPerColumn)
{
    open(5);
    // Descriptions that differ only in case test both case-folding and stability.
    const char* names[] = {"b", "A", "B", "c", "a"};
    for (int i = 1; i <= 5; ++i)
        model::writeField(store.Planned[i].Description, QString::fromLatin1(names[i - 1]));
    plannedtest::link(store.Planned[4], 2, 1, 3);
    logic->fill();
    ASSERT_TRUE(logic->sortByColumn(DescriptionCol));
    // Ascending, case ignored: A(2), a(5), b(1), B(3), c(4). Equal keys keep their store order.
    EXPECT_EQ(ids(store), (std::vector<int>{2, 5, 1, 3, 4}));
    EXPECT_EQ(plannedtest::linksById(store, 4), (std::vector<IdLink>{{2, 1, 3}}));
    ASSERT_TRUE(logic->sortByColumn(DescriptionCol));
    // The second sort runs descending: c(4), b(1), B(3), A(2), a(5). Equal keys still keep their
    // store order instead of reversing.
    EXPECT_EQ(ids(store), (std::vector<int>{4, 1, 3, 2, 5}));
    // After two sorts the column's next sort would be ascending again.
    EXPECT_TRUE(logic->nextSortAscending(DescriptionCol));
    // The Ref column cannot be sorted.
    EXPECT_FALSE(logic->sortByColumn(RefCol));
}

TEST_F(Table, OverallDurationSortsByWholeDaysAndPredecessorsAsText)
{
    open(4);
    // With no point duration these are the overall durations. The sort key drops the fractions, so
    // 2.9 and 2.1 tie and keep their store order: 4, 1, 3, 2.
    const double durations[] = {2.9, 3.0, 2.1, 1.0};
    for (int i = 1; i <= 4; ++i) {
        store.Planned[i].WorkDuration = durations[i - 1];
        store.Planned[i].PointDuration = 0.0;
    }
    logic->fill();
    ASSERT_TRUE(logic->sortByColumn(OverallDurationCol));
    EXPECT_EQ(ids(store), (std::vector<int>{4, 1, 3, 2}));

    model::ProjectStore fresh;
    store = fresh;
    open(12);
    // Tasks 1 and 2 get the predecessor texts "10" and "9". Compared as text, "10" sorts before
    // "9", so tasks 1 and 2 end the ascending order in that sequence.
    plannedtest::link(store.Planned[1], 10, 1, 0);
    plannedtest::link(store.Planned[2], 9, 1, 0);
    logic->fill();
    ASSERT_TRUE(logic->sortByColumn(PredecessorCol));
    const std::vector<int> order = ids(store);
    EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{1, 2}));   // "10" before "9"
}

TEST_F(Table, SavedSequenceComesBackAfterSortsAndAdds)
{
    open(6);
    ASSERT_TRUE(logic->sortByColumn(ChainageFromCol));
    // A second sort on the same column runs descending. saveSequence then records this order.
    ASSERT_TRUE(logic->sortByColumn(ChainageFromCol));   // descending
    ASSERT_TRUE(logic->saveSequence());
    const std::vector<int> saved = ids(store);
    ASSERT_TRUE(logic->sortByColumn(WbsCol));
    // The added task gets id 7, and its saved sequence places it after every saved task.
    ASSERT_GT(logic->addRow(3), 0);
    ASSERT_TRUE(logic->setFilters({1, 0, 0, 0, 0}));
    ASSERT_TRUE(logic->sortByColumn(StartCol));          // hidden tasks are sorted too
    // The saved order comes back over every task, hidden ones included, with the new task 7 at the
    // end.
    ASSERT_TRUE(logic->sortBySavedSequence());
    std::vector<int> expected = saved;
    expected.push_back(7);
    EXPECT_EQ(ids(store), expected);
}

// ---- Clipboard ----

// Chainages show in the general number format, in the table and its copy alike.
TEST_F(Table, NumbersInTheGeneralFormatFilledAndCopied)
{
    open(1);
    // Each case holds a value and the exact text the general format must give for it.
    for (const GeneralNumberCase& c : kGeneralNumberCases) {
        store.Planned[1].ChainageFrom = c.value;
        logic->fill();
        EXPECT_EQ(logic->table().cell(ChainageFromCol, 1), QString::fromLatin1(c.text)) << c.text;
        // Copy lines are CRLF-separated. Index 2 is the first task's row (after the title and
        // headings), and its cells are tab-separated.
        const QStringList fields = logic->copyText().split(QStringLiteral("\r\n")).value(2).split(QLatin1Char('\t'));
        // Copied cells are wrapped in double quotes around the same text the grid shows.
        EXPECT_EQ(fields.value(ChainageFromCol), QLatin1Char('"') + QString::fromLatin1(c.text) + QLatin1Char('"')) << c.text;
    }
}

TEST_F(Table, CopyWritesTheTableShownExactly)
{
    open(2);
    // On two tasks, element 2 shows only task 2, so the copy holds the title, the headings and one
    // row.
    ASSERT_TRUE(logic->setFilters({2, 0, 0, 0, 0}));
    const QString text = logic->copyText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Planned activities"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Ref\"\t\"WBS\"\t\"Description\"\t\"Chainage from\"")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\"Total float\"\t\"Text\"\t\"Text\"")));
    // Every cell is quoted, empty ones as "". The finish is written less a moment, as the grid
    // shows it.
    EXPECT_EQ(lines[2], QStringLiteral("\"2\"\t\"2\"\t\"Task 2\"\t\"20\"\t\"25\"\t\"1\"\t\"0\"\t\"0\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"1\"\t\"5\"\t\"5\"\t\"5\"\t\"1\"\t\"")
                            + model::formatShortDate(45357.0) + QStringLiteral("\"\t\"") + model::formatShortDate(45362.0 - kFinishEpsilon)
                            + QStringLiteral("\"\t\"\"\t\"\"\t\"\"\t\"0\"\t\"0\"\t\"\"\t\"\""));

    model::ProjectStore fresh;
    store = fresh;
    open(0);
    const QStringList empty = logic->copyText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(empty.size(), 3);
    // An empty table still copies one blank row of 27 quoted empty cells.
    EXPECT_EQ(empty[2], QStringList(27, QStringLiteral("\"\"")).join(QLatin1Char('\t')));
}

QString pasteLine(int wbs, const QString& from, const QString& preds, const QString& rels, const QString& lags)
{
    // A 27-cell row where only the cells the paste test needs are set. The Ref cell holds "x", yet
    // the pasted tasks still come out as refs 1 upward.
    QStringList cells(27);
    cells[RefCol] = QStringLiteral("x");
    cells[WbsCol] = QString::number(wbs);
    cells[ChainageFromCol] = from;
    cells[ChainageToCol] = QStringLiteral("100");
    cells[PredecessorCol] = preds;
    cells[RelationCol] = rels;
    cells[LagCol] = lags;
    return cells.join(QLatin1Char('\t'));
}

// A heading line stays as it is.
QString wholeRows(const QString& text)
{
    return plannedtest::givenRows(text);
}

TEST_F(Table, PasteReplacesEveryTaskAndKeepsTheFirstIds)
{
    struct Case { int tasks; int rows; };
    // More tasks than rows, fewer tasks than rows, and an empty project.
    for (const Case c : {Case{10, 3}, Case{3, 10}, Case{0, 2}}) {
        SCOPED_TRACE(c.tasks);
        model::ProjectStore fresh;
        store = fresh;
        messages.clear();
        open(c.tasks);
        if (c.tasks > 0)   // an empty project has no task to link
            plannedtest::link(store.Planned[std::min(c.tasks, 3)], 1, 1, 0);
        ASSERT_TRUE(logic->setFilters({0, 1, 0, 0, 0}));   // another filter stays, the paste takes every task
        QStringList lines;
        for (int r = 1; r <= c.rows; ++r)
            lines << pasteLine(2, QString::number(r), r > 1 ? QStringLiteral("%1,%2").arg(r - 1).arg(c.rows + 5) : QString(),
                               QStringLiteral("BS,FS"), QStringLiteral("2,4"));
        const bool fewer = c.rows < c.tasks;   // asked first, and Yes replaces them
        if (fewer)
            messages.expect(platform::Answer::Yes);
        messages.expect(platform::Answer::Ok);   // the links to no pasted row are reported
        // The paste returns the number of rows it stored.
        EXPECT_EQ(logic->paste(wholeRows(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))), c.rows);
        ASSERT_EQ(messages.shown().size(), fewer ? 2u : 1u);
        EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("line 2, \"Predecessor\"")));
        ASSERT_EQ(store.PlannedCount(), c.rows);
        for (int r = 1; r <= c.rows; ++r) {
            const model::planned& t = store.Planned[r];
            EXPECT_EQ(t.Ref, r);
            EXPECT_EQ(t.ElementRef, 2);
            EXPECT_EQ(t.ChainageFrom, r);
            // The expression gives r in either branch: the first tasks keep their ids, and new
            // ones continue right after.
            EXPECT_EQ(t.UniqueId, r <= c.tasks ? r : c.tasks + (r - c.tasks));
            if (r > 1) {   // the link beyond the pasted rows is gone with its lag and relation
                ASSERT_EQ(t.PredecessorCount, 1);
                EXPECT_EQ(t.PredecessorRefs[1], r - 1);
                // The kept link keeps its own relation, 2 (BS), and lag, 2.
                EXPECT_EQ(t.PredecessorRelations[1], 2);
                EXPECT_EQ(t.PredecessorLags[1], 2);
            } else {
                EXPECT_EQ(t.PredecessorCount, 0);
            }
            for (int s = 1; s <= t.SuccessorCount; ++s)
                EXPECT_LE(t.Successors[s], c.rows);
        }
        // The paste takes every task, but the code filter set earlier stays in place.
        EXPECT_EQ(logic->filters().element, 0);
        EXPECT_EQ(logic->filters().code1, 1);
        EXPECT_TRUE(logic->takeChanges().modified);
    }
}

// A project whose values the table cannot show whole: decimals beyond those
// shown, a constraint, links, quotes and commas in the texts.
void giveEdgeValues(model::ProjectStore& store)
{
    model::planned& t = store.Planned[2];
    // The values below are what a grid cell cannot show exactly: long fractions, a small TRA, a
    // constraint, negative and positive lags, quotes and a comma. A copy must still carry them.
    t.ChainageFrom = 1.234567890123456789;
    t.ChainageTo = 1.0 / 3.0;
    t.ProductionRate = 20.0 / 3.0;
    t.TimeRiskAllowance = 1e-7;
    t.RatePercent = 80.0;
    t.ConstraintType = 4;
    t.ConstraintDate = 45400.0;
    model::writeField(t.Description, QStringLiteral("Kerb, \"type\" 2"));
    model::writeField(t.UserField1, QStringLiteral("\"quoted\""));
    plannedtest::link(store.Planned[3], 2, 1, -3);
    plannedtest::link(store.Planned[3], 1, 2, 4);
    store.Planned[3].CalendarNumber = 2;
    store.Planned[3].ActivityCode2 = 2;
}

// Copy then Paste gives every record back byte for byte, in each locale.
// The Type cell is a list cell, typed or pasted: a kind outside 1..6 over a
// task's constraint (one beyond the kinds, none, emptied, no number) is
// refused once naming the range and the column, and the task keeps its
// constraint; never read as no constraint.
TEST_F(Table, ATypeOutsideItsListIsRefusedTypedOrPasted)
{
    for (const bool pasted : {false, true}) {
        // "7" and "9" lie beyond the kinds, "0" is none, "-1" is below, "" is emptied, and "x" is
        // no number. All are refused.
        for (const char* text : {"9", "7", "-1", "0", "", "x"}) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + text);
            model::ProjectStore fresh;
            store = fresh;
            messages.clear();
            open(3);
            // Task 2 gets a type 3 constraint with a date, which a refused Type must leave in
            // place.
            store.Planned[2].ConstraintType = 3;
            store.Planned[2].ConstraintDate = store.Planned[2].Start + 2.0;
            logic->fill();
            const model::ProjectStore before = store;
            messages.expect(platform::Answer::Ok);
            if (pasted) {
                QStringList lines = logic->copyText().split(QStringLiteral("\r\n"));
                ASSERT_GT(lines.size(), 3);
                // Index 3 is task 2's row, the one that carries the constraint.
                QStringList cells = lines[3].split(QLatin1Char('\t'));   // the title, the headings, then task 1
                ASSERT_GT(cells.size(), TypeCol);
                cells[TypeCol] = QString::fromLatin1(text);
                lines[3] = cells.join(QLatin1Char('\t'));
                // A refused paste returns 0.
                EXPECT_EQ(logic->paste(lines.join(QStringLiteral("\r\n"))), 0);
            } else {
                type(TypeCol, 2, QString::fromLatin1(text));
                EXPECT_FALSE(logic->store());
            }
            ASSERT_EQ(messages.shown().size(), 1u);
            const QString told = messages.shown()[0].text;
            EXPECT_TRUE(told.contains(QStringLiteral("1 to 6"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"Type\""))) << told.toStdString();
            ASSERT_EQ(store.PlannedCount(), 3);
            // The whole store, not just task 2, must equal its snapshot.
            for (int r = 1; r <= 3; ++r)
                EXPECT_TRUE(model::sameImage(store.Planned[r], before.Planned[r])) << r;
        }
    }
}

TEST_F(Table, PasteReadsItsOwnCopyBack)
{
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        // The copy is made and pasted back under the same number locale, so the locale's decimal
        // mark must round-trip.
        model::setNumberLocale(QString::fromLatin1(locale));
        model::ProjectStore fresh;
        store = fresh;
        open(4);
        giveEdgeValues(store);
        logic->fill();
        const model::ProjectStore copied = store;
        // Pasting the copy over the same four tasks stores all four back, with no box shown.
        EXPECT_EQ(logic->paste(logic->copyText()), 4);
        EXPECT_TRUE(messages.shown().empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(store.PlannedCount(), 4);
        for (int r = 1; r <= 4; ++r)
            EXPECT_TRUE(model::sameImage(store.Planned[r], copied.Planned[r])) << r;
        // The paste reuses the existing ids, so the next id to give out is unchanged.
        EXPECT_EQ(store.NextTaskId, copied.NextTaskId);
        // Restoring the default locale keeps later tests on the same number reading.
        model::setNumberLocale(QString());
    }
}

// A relation typed into the table reads as the paste reads it: the record's
// word, or the same in lower case; any other text is refused once, in the
// same words, and never stored as SS in its place.
TEST_F(Table, ARelationTypedReadsAsThePasteReadsIt)
{
    struct Case {
        const char* text;
        std::optional<int> relation;   // none: refused
    };
    // Exact words and all-lower case are read, and surrounding spaces and a trailing comma are
    // dropped. Mixed case such as "Fs", partial words and other words are refused.
    const Case cases[] = {{"SS", 0},        {"FS", 1},        {"BS", 2},          {"ss", 0},
                          {"fs", 1},        {"bs", 2},        {" FS ", 1},        {"XY", std::nullopt},
                          {"Fs", std::nullopt}, {"S", std::nullopt}, {"finish", std::nullopt}, {"FS,", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        // The expected refusal quotes the text trimmed and with its commas removed.
        const QString refusal = QStringLiteral("'%1' is not SS, FS or BS").arg(text.trimmed().remove(QLatin1Char(',')));
        // Runs one way of entering the relation on a fresh 3-task project. When the case reads,
        // the relation must land on task 2's single link to task 1; when it does not, one box must
        // name the Relationship column and task 2 must stay untouched.
        const auto judge = [&](const std::function<bool()>& put, const char* way) {
            SCOPED_TRACE(way);
            store = model::ProjectStore();
            messages.clear();
            open(3);
            const model::planned before = store.Planned[2];
            if (!c.relation)
                messages.expect(platform::Answer::Ok);
            EXPECT_EQ(put(), c.relation.has_value());
            if (c.relation) {
                EXPECT_TRUE(messages.shown().empty());
                ASSERT_EQ(store.Planned[2].PredecessorCount, 1);
                EXPECT_EQ(store.Planned[2].PredecessorRelations[1], *c.relation);
                EXPECT_EQ(store.Planned[2].PredecessorRefs[1], 1);
            } else {
                ASSERT_EQ(messages.shown().size(), 1u);
                EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("column \"Relationship\": ") + refusal))
                    << messages.shown()[0].text.toStdString();
                EXPECT_TRUE(model::sameImage(store.Planned[2], before));
            }
        };
        judge([&] {
            // Typed with predecessor 1 and lag 0 in row 2, so only the relation can be refused.
            type(PredecessorCol, 2, QStringLiteral("1"));
            type(RelationCol, 2, text);
            type(LagCol, 2, QStringLiteral("0"));
            return logic->store();
        }, "typed");
        judge([&] {
            // Three rows where row 2 names predecessor 1 with the relation and lag 0. An accepted
            // paste stores all 3.
            return logic->paste(wholeRows(QStringLiteral("1\t2\t\t1\t2\r\n2\t2\t\t1\t2\t1\t0\t0\t1\t%1\t0\r\n3\t2").arg(text))) == 3;
        }, "pasted");
    }
}

// A copy of the tasks a filter shows names them by their Refs: the paste
// makes them tasks 1, 2, ... and the links follow; a link to a task left out goes.
TEST_F(Table, PasteOfAFilteredCopyRenumbersItsLinks)
{
    open(10);
    // Task 7 depends on task 2 with lag 5 and on task 3. Only task 2 is shown alongside task 7.
    plannedtest::link(store.Planned[7], 2, 1, 5);
    plannedtest::link(store.Planned[7], 3, 1, 0);
    ASSERT_TRUE(logic->setFilters({2, 0, 0, 0, 0}));   // tasks 2 and 7
    const QString text = logic->copyText();
    messages.expect(platform::Answer::Yes);   // asked first: the 2 rows replace the 10 tasks
    messages.expect(platform::Answer::Ok);
    // The copied refs 2 and 7 become tasks 1 and 2. The link to 2 is renumbered to 1 with its lag
    // 5, while the link to hidden task 3 is dropped.
    EXPECT_EQ(logic->paste(text), 2);
    ASSERT_EQ(store.PlannedCount(), 2);
    EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("Task 7"));
    ASSERT_EQ(store.Planned[2].PredecessorCount, 1);
    EXPECT_EQ(store.Planned[2].PredecessorRefs[1], 1);
    EXPECT_EQ(store.Planned[2].PredecessorLags[1], 5);
    ASSERT_EQ(messages.shown().size(), 2u);
    // The question gives the task count and the row count before anything is replaced.
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Replace the 10 planned tasks with 2 rows from the clipboard?"));
    EXPECT_TRUE(messages.shown()[1].text.contains(QStringLiteral("links naming no other pasted task")));
}

// What a spreadsheet's clipboard holds is stored as it reads, or the whole
// paste is refused once, naming the line and the column, and nothing changes.
TEST_F(Table, PasteStoresWhatTheClipboardHoldsOrRefusesItOnce)
{
    struct Case {
        const char* name;
        QString text;
        QString refused;   // what the one message names; empty: stored
        std::function<bool(const model::ProjectStore&)> holds = {};
    };
    // Ref, WBS, description, chainage from, chainage to, rate, TRA and point duration. The missing
    // trailing cells are padded by wholeRows.
    const QString row = QStringLiteral("1\t2\tKerb\t250.5\t1000.25\t3\t0\t0");
    // A comma as decimal mark is refused in the default locale. NaN, infinity, overflow and values
    // beyond ±1E15 are refused by column. In the escaped-quote case, the cell ends at the closing
    // quote, so "x" falls in column 13, Calendar. A date of 31 February, an unknown relation, a
    // fractional lag and a 28th cell are each refused.
    const Case cases[] = {
        {"Plain", row, {}, [](const model::ProjectStore& s) {
             return s.PlannedCount() == 1 && s.Planned[1].ElementRef == 2 && s.Planned[1].ChainageFrom == 250.5
                    && s.Planned[1].ChainageTo == 1000.25 && s.Planned[1].ProductionRate == 3.0; }},
        {"QuotedCellsAndEscapedQuotes", QStringLiteral("1\t2\t\"Kerb, \"\"type\"\" 2\"\t\"1\"\t\"2\""), {},
         [](const model::ProjectStore& s) {
             return s.PlannedCount() == 1 && model::readField(s.Planned[1].Description) == QStringLiteral("Kerb, \"type\" 2")
                    && s.Planned[1].ChainageTo == 2.0; }},
        {"BlankLinesAndAHeadingRowSkipped",
         QStringLiteral("Ref\tWBS\tDescription\r\n\r\n") + row + QStringLiteral("\r\n\t\t\r\n\r\n") + row + QStringLiteral("\r\n\r\n"), {},
         [](const model::ProjectStore& s) { return s.PlannedCount() == 2 && s.Planned[2].ChainageFrom == 250.5; }},
        {"EmptyRefIsRenumbered", QStringLiteral("\t3\tdesc\t5\t6\t7\t8\t9"), {}, [](const model::ProjectStore& s) {
             return s.Planned[1].Ref == 1 && s.Planned[1].ElementRef == 3 && s.Planned[1].ChainageFrom == 5.0; }},
        {"DecimalComma", QStringLiteral("1\t2\tKerb\t250,50"), QStringLiteral("Line 1 of the clipboard, column \"Chainage from\"")},
        {"Letters", QStringLiteral("1\t2\tKerb\t1\tabc"), QStringLiteral("column \"Chainage to\"")},
        {"NaN", QStringLiteral("1\t2\tKerb\t1\t2\tnan"), QStringLiteral("column \"Production rate\"")},
        {"Infinity", QStringLiteral("1\t2\tKerb\t1\t2\t1\tinf"), QStringLiteral("column \"Time Risk Allowance\"")},
        {"Overflow", QStringLiteral("1\t2\tKerb\t1\t2\t1\t0\t1e309"), QStringLiteral("column \"Point duration\"")},
        {"BeyondWhatARecordKeeps", QStringLiteral("1\t2\tKerb\t-1e20"),
         QStringLiteral("column \"Chainage from\": '-1e20' is out of range. Enter a number from -1E15 to 1E15.")},
        {"SecondLineNamed", row + QStringLiteral("\n1\tx"), QStringLiteral("Line 2 of the clipboard, column \"WBS\"")},
        {"NotInTheCodePage", QStringLiteral("1\t2\t\u0141\u00f3d\u017a"), QStringLiteral("column \"Description\"")},
        {"LongerThanTheRecordHolds", QStringLiteral("1\t2\t") + QString(150, QLatin1Char('d')), QStringLiteral("column \"Description\"")},
        {"QuotedLineEndInAOneLineText", QStringLiteral("1\t2\t\"two\r\nlines\"\t1\t2\r\n") + row,
         QStringLiteral("Line 1 of the clipboard, column \"Description\"")},
        {"EscapedQuoteEndsACell", QStringLiteral("1\t2\t\"Kerb \"\"A\"\"\"\t1\t2\t3\t0\t0\t\t\t\t\t\tx\r\n") + row,
         QStringLiteral("Line 1 of the clipboard, column \"Calendar\"")},
        {"BadDate", QStringLiteral("1\t2\tKerb\t1\t2\t1\t0\t0\t\t\t\t31/02/2027\t2"), QStringLiteral("column \"Constraint\"")},
        {"BadRelation", QStringLiteral("1\t2\t\t1\t2\r\n2\t2\t\t1\t2\t1\t0\t0\t1\tfinish"),
         QStringLiteral("Line 2 of the clipboard, column \"Relationship\"")},
        {"BadLag", QStringLiteral("1\t2\t\t1\t2\r\n2\t2\t\t1\t2\t1\t0\t0\t1\tFS\t2.7"), QStringLiteral("Line 2 of the clipboard, column \"Lag\"")},
        {"TooManyCells", row + QStringLiteral("\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tnote"),
         QStringLiteral("Line 1 of the clipboard holds 28 cells; the table has 27 columns")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::ProjectStore fresh;
        store = fresh;
        messages.clear();
        open(3);
        giveEdgeValues(store);
        const model::ProjectStore before = store;
        // A refused paste shows one box naming the line and column, changes no record and reports
        // no modification.
        if (!c.refused.isEmpty()) {
            messages.expect(platform::Answer::Ok);
            EXPECT_EQ(logic->paste(wholeRows(c.text)), 0);
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(messages.shown()[0].text.contains(c.refused)) << messages.shown()[0].text.toStdString();
            EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("Nothing was pasted.")));
            ASSERT_EQ(store.PlannedCount(), 3);
            for (int r = 1; r <= 3; ++r)
                EXPECT_TRUE(model::sameImage(store.Planned[r], before.Planned[r])) << r;
            EXPECT_FALSE(logic->takeChanges().modified);
        } else {
            // These stored cases paste fewer rows than the 3 tasks, so the replace question is
            // answered Yes. That question, captioned Paste, is the only box.
            messages.answerQuestions = platform::Answer::Yes;   // fewer rows than the 3 tasks: asked first
            EXPECT_GT(logic->paste(wholeRows(c.text)), 0);
            messages.answerQuestions.reset();
            ASSERT_EQ(messages.shown().size(), 1u) << shownTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Paste"));
            EXPECT_TRUE(c.holds(store));
        }
    }
}

// A row beyond the tasks makes a new one: its empty cells hold the new
// task's values. The same cells emptied in a task's row refuse the paste
// (PastedRows.AnEmptiedCellOfARecordsRowReadsAsTypedThere walks them all).
TEST_F(Table, PasteOfARowBeyondTheTasksTakesTheNewTaskValuesInItsEmptyCells)
{
    open(3);
    giveEdgeValues(store);
    logic->fill();
    const model::ProjectStore before = store;
    // Row 4 lies beyond the three tasks and sets only Ref, WBS and description. The rest of its 27
    // cells are empty.
    const QString row = testsupport::wholeRows(QStringLiteral("4\t3\tShort"), kColumnCount);
    EXPECT_EQ(logic->paste(logic->copyText() + QStringLiteral("\r\n") + row), 4);
    EXPECT_TRUE(messages.shown().empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(store.PlannedCount(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(model::sameImage(store.Planned[r], before.Planned[r])) << r;
    const model::planned& t = store.Planned[4];
    // The new task's defaults fill the empty cells: chainage 0 to 1, rate 1 and calendar 1.
    EXPECT_EQ(t.ElementRef, 3);
    EXPECT_EQ(t.ChainageFrom, 0.0);
    EXPECT_EQ(t.ChainageTo, 1.0);
    EXPECT_EQ(t.ProductionRate, 1.0);
    EXPECT_EQ(t.CalendarNumber, 1);

    messages.expect(platform::Answer::Ok);
    // The same short row given as task 3's, where empty cells are read as typed and are refused.
    const QString emptied = testsupport::wholeRows(QStringLiteral("3\t3\tShort"), kColumnCount);
    const QStringList copied = logic->copyText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(logic->paste(copied.mid(0, 4).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + emptied), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("Line 5 of the clipboard, column \"Chainage from\"")))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(store.PlannedCount(), 4);
}

// A spreadsheet of the planner's locale writes its decimals: the paste reads
// them as that planner does, refuses what the planner would read as another
// number, and the Copy writes them the same way.
TEST_F(Table, PasteAndCopyTakeTheLocalesNumbers)
{
    struct Case { const char* locale; const char* cell; std::optional<double> stored; };
    // In de_DE a comma is the decimal mark, and "12.5" still reads as 12.5. "1.500" and "1.234,5"
    // could be read by a local spreadsheet as thousands, so they are refused. A space as thousands
    // separator is refused in fr_FR, and a comma in C.
    const Case cases[] = {
        {"de_DE", "250,50", 250.5}, {"de_DE", "1000,25", 1000.25}, {"de_DE", "12.5", 12.5},
        {"de_DE", "1.500", std::nullopt}, {"de_DE", "1.234,5", std::nullopt},
        {"fr_FR", "250,50", 250.5}, {"fr_FR", "1 234,5", std::nullopt},
        {"C", "250.50", 250.5}, {"C", "250,50", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.cell);
        model::setNumberLocale(QString::fromLatin1(c.locale));
        model::ProjectStore fresh;
        store = fresh;
        messages.clear();
        open(1);
        // The same cell fills both chainages, so chainage to never falls below chainage from.
        const QString row = wholeRows(QStringLiteral("1\t1\tKerb\t%1\t%1\t1").arg(QString::fromUtf8(c.cell)));
        if (c.stored) {
            EXPECT_EQ(logic->paste(row), 1);
            EXPECT_EQ(store.Planned[1].ChainageFrom, *c.stored);
        } else {
            messages.expect(platform::Answer::Ok);
            EXPECT_EQ(logic->paste(row), 0);
            EXPECT_EQ(store.PlannedCount(), 1);
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("column \"Chainage from\"")));
        }
        // The locale is reset each pass so the next case starts from the default.
        model::setNumberLocale(QString());
    }
    model::setNumberLocale(QStringLiteral("de_DE"));
    store.Planned[1].ProductionRate = 20.0 / 3.0;
    logic->fill();
    // In de_DE the copy writes 20/3 with a decimal comma and 15 significant digits.
    EXPECT_EQ(logic->copyText().split(QStringLiteral("\r\n")).value(2).split(QLatin1Char('\t')).value(RateCol),
              QStringLiteral("\"6,66666666666667\""));
    model::setNumberLocale(QString());
}

// A WBS, calendar or code number outside its list goes back to the first
// item, as pastes always did, and the one message says where.
TEST_F(Table, PasteRepairsANumberOutsideItsListAndSaysSo)
{
    open(1);
    messages.expect(platform::Answer::Ok);
    // WBS 9, calendar 5, code 1 = 7 and code 2 = −1 are outside their lists. Code 3 = 2 is within
    // its list, and type 1 comes with 14/05/2031.
    EXPECT_EQ(logic->paste(wholeRows(QStringLiteral("1\t9\t\t1\t2\t1\t0\t0\t\t\t\t14/05/2031\t1\t5\t\t\t\t\t\t\t7\t-1\t2"))), 1);
    const model::planned& t = store.Planned[1];
    // Repaired values go back to the first item, element 1 and calendar 1, and to none (0) for the
    // codes.
    EXPECT_EQ(t.ElementRef, 1);
    EXPECT_EQ(t.CalendarNumber, 1);
    EXPECT_EQ(t.ActivityCode1, 0);
    EXPECT_EQ(t.ActivityCode2, 0);
    EXPECT_EQ(t.ActivityCode3, 2);
    // Type 1 stores the date as given, without the one-day shift of type 5.
    EXPECT_EQ(t.ConstraintType, 1);
    EXPECT_EQ(t.ConstraintDate, model::dayNumber(2031, 5, 14));
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString& text = messages.shown()[0].text;
    for (const char* named : {"\"WBS\" 9 put back to 1", "\"Calendar\" 5 put back to 1", "\"Activity Code 1\" 7 put back to none",
                              "\"Activity Code 2\" -1 put back to none"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(named))) << named << "\n" << text.toStdString();
}

TEST_F(Table, PasteAboveTheCapacityIsRefused)
{
    open(1);
    QString text;
    // Each line carries its index as chainage from, so the last task stored shows where the paste
    // stopped.
    for (int i = 0; i < 60000; ++i)
        text += wholeRows(QStringLiteral("1\t1\t\t%1\r\n").arg(i));
    messages.expect(platform::Answer::Ok);
    // Above the capacity the whole paste is refused, and the project keeps its single task.
    EXPECT_EQ(logic->paste(text), 0);
    EXPECT_EQ(store.PlannedCount(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("more than 50000 rows")));

    // The capacity itself is taken whole.
    text.truncate(text.indexOf(wholeRows(QStringLiteral("1\t1\t\t%1\r\n").arg(model::PlannedCapacity))));
    EXPECT_EQ(logic->paste(text), model::PlannedCapacity);
    ASSERT_EQ(store.PlannedCount(), model::PlannedCapacity);
    // The last task stored holds chainage capacity−1, its own line's index.
    EXPECT_EQ(store.Planned[model::PlannedCapacity].ChainageFrom, model::PlannedCapacity - 1);
}

} // namespace

namespace {

TEST_F(Table, TextsNobodyTypedKeepTheirBytes)
{
    open(2);
    // Raw bytes written into two text fields of task 2; only ChainageTo in that row is typed.
    const char odd[] = {'a', '\x81', '\x9d', 'z', '\0'};   // bytes with no character in the code page
    std::memcpy(store.Planned[2].Description, odd, sizeof odd);
    std::memcpy(store.Planned[2].UserField2, odd, sizeof odd);
    type(ChainageToCol, 2, QStringLiteral("40"));
    // Storing the row writes the typed chainage. The untyped text fields must keep their exact
    // bytes instead of being re-encoded from the grid's text.
    ASSERT_TRUE(logic->store());
    EXPECT_EQ(store.Planned[2].ChainageTo, 40.0);
    EXPECT_EQ(std::memcmp(store.Planned[2].Description, odd, sizeof odd), 0);
    EXPECT_EQ(std::memcmp(store.Planned[2].UserField2, odd, sizeof odd), 0);
}

} // namespace
