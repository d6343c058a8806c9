/*
 * Tests the ProjectStore services that keep references in step when list records are inserted,
 * swapped or deleted. Changes to activity code values, elements and WBS codes renumber the codes
 * held by planned, baseline and actual records and shift the matching filter entries. Deleting
 * tasks renumbers predecessor and successor links. Look-ups by unique id must follow every list
 * change. The helpers build records with chosen codes or links, and entriesOf prints a filter as a
 * string so its entry order can be compared directly.
 */
#include "tests/support/QtPrint.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using model::ProjectStore;
using model::planned;

// A default planned record with only the element and the three activity codes set.
planned taskWithCodes(int element, int code1, int code2, int code3)
{
    planned task;
    task.ElementRef = element;
    task.ActivityCode1 = code1;
    task.ActivityCode2 = code2;
    task.ActivityCode3 = code3;
    return task;
}

// The actual-record counterpart of taskWithCodes, with the same four fields set.
model::actual actualWithCodes(int element, int code1, int code2, int code3)
{
    model::actual record;
    record.ElementRef = element;
    record.ActivityCode1 = code1;
    record.ActivityCode2 = code2;
    record.ActivityCode3 = code3;
    return record;
}

// Entries as "planned/actual" digit pairs, so their order is visible.
std::string entriesOf(const model::Filter& filter)
{
    std::string text;
    // Entries are one-based, from 1 to Count. An entry showing planned but not actual prints as
    // "10 ".
    for (int k = 1; k <= filter.Count(); ++k) {
        const model::FilterEntry* e = filter.entry(k);
        text += std::to_string(e->ShowPlanned) + std::to_string(e->ShowActual) + " ";
    }
    return text;
}

// A project with three values of each activity code, a planned task, a
// baseline task and an actual for every value of code 2, and one
// activity-code-2 filter whose entries tell the values apart.
struct CodeFixture : ::testing::Test {
    ProjectStore store;

    void SetUp() override
    {
        // Each insert at count + 1 appends, which gives values 1 to 3 for each of codes 1, 2 and
        // 3.
        for (int code = 1; code <= 3; ++code)
            for (int k = 1; k <= 3; ++k)
                ASSERT_TRUE(store.InsertActivityCodeValue(code, k));
        for (int k = 1; k <= 3; ++k) {
            // Only code 2 gets descriptions, so the tests can see where its values move.
            model::writeField(store.ActivityCodeValues[2][k].Description, QStringLiteral("value %1").arg(k));
            // Code 2 tells the three records of each list apart. Codes 1 and 3 stay constant, so a
            // change to them shows that the wrong code was touched.
            ASSERT_NE(store.Planned.add(taskWithCodes(1, 1, k, 3)), 0);
            ASSERT_NE(store.BaselineTasks[1].add(taskWithCodes(1, 1, k, 3)), 0);
            ASSERT_NE(store.Actuals.add(actualWithCodes(1, 1, k, 3)), 0);
        }
        ASSERT_NE(store.AC2Filters.add(model::AC2Filter()), 0);
        model::AC2Filter& filter = store.AC2Filters[1];
        // Entries added before any SetShowNewValues call come out "11", as the later tests show.
        for (int k = 1; k <= 3; ++k)
            filter.AddEntry();
        filter.entry(1)->ShowActual = 0;     // 10
        filter.entry(2)->ShowPlanned = 0;    // 01
        filter.entry(3)->ShowPlanned = 0;
        filter.entry(3)->ShowActual = 0;     // 00
        // With the flag set to 1, entries made by later inserts read "11".
        filter.SetShowNewValues(1);
    }

    // Nine values grouped by record index: planned, baseline list 1, then actual for k = 1, 2 and
    // 3. At setup this gives {1,1,1,2,2,2,3,3,3}.
    std::vector<int> code2Refs() const
    {
        std::vector<int> refs;
        for (int k = 1; k <= 3; ++k) {
            refs.push_back(store.Planned[k].ActivityCode2);
            refs.push_back(store.BaselineTasks[1][k].ActivityCode2);
            refs.push_back(store.Actuals[k].ActivityCode2);
        }
        return refs;
    }
};

TEST_F(CodeFixture, InsertInTheMiddleMovesValuesReferencesAndFilterEntries)
{
    // Inserting at 2 moves old values 2 and 3 up to 3 and 4, and references to them follow (2→3,
    // 3→4). The new value at 2 carries the old value 2's description. The filter gains an entry
    // "11" at position 2.
    const model::InsertResult result = store.InsertActivityCodeValue(2, 2);

    EXPECT_EQ(result.position, 2);
    EXPECT_EQ(result.filterMismatches, 0);
    const model::ActivityCodeValueList& values = store.ActivityCodeValues[2];
    ASSERT_EQ(values.count(), 4);
    const char* descriptions[] = {"value 1", "value 2", "value 2", "value 3"};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(values[k].Ref, k);
        EXPECT_EQ(model::readField(values[k].Description), descriptions[k - 1]);
    }
    EXPECT_EQ(code2Refs(), (std::vector<int>{1, 1, 1, 3, 3, 3, 4, 4, 4}));
    for (int k = 1; k <= 3; ++k) {     // the other codes are untouched
        EXPECT_EQ(store.Planned[k].ActivityCode1, 1);
        EXPECT_EQ(store.Actuals[k].ActivityCode3, 3);
    }
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "10 11 01 00 ");
}

TEST_F(CodeFixture, InsertAtTheEndAppendsDefaultsAndChangesNoReference)
{
    // The new value's line widths are taken from this project default.
    store.Project.DefaultLineWidth = 7;
    // Position 4 is count + 1, so the value is appended and no existing reference moves.
    ASSERT_TRUE(store.InsertActivityCodeValue(2, 4));

    const model::ActivityCodeValue& added = store.ActivityCodeValues[2][4];
    EXPECT_EQ(added.Ref, 4);
    EXPECT_EQ(model::readField(added.Description), "");
    EXPECT_EQ(added.PlannedColour, 0x008000);
    EXPECT_EQ(added.ActualColour, 0x0000FF);
    EXPECT_EQ(added.PlannedWidth, 7);
    EXPECT_EQ(added.ActualWidth, 7);
    EXPECT_EQ(added.PlannedHatchStyle, 1);
    EXPECT_EQ(added.ActualLineStyle, 1);
    EXPECT_EQ(code2Refs(), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "10 01 00 11 ");
}

// A filter behind its list (one entry over three values) is padded from its
// new-values flag to the old count first, so the new entry lands at the
// insert position and the entries line up with the values again.
TEST_F(CodeFixture, FilterBehindItsListIsPaddedBeforeTheInsert)
{
    // The first AddEntry runs under the default flag, giving "11". Setting the flag to 0
    // afterwards makes the padding entries and the inserted entry "00". The result is "11" plus
    // three "00" entries.
    ASSERT_NE(store.AC2Filters.add(model::AC2Filter()), 0);
    model::AC2Filter& behind = store.AC2Filters[2];
    behind.AddEntry();                  // 11
    behind.SetShowNewValues(0);         // "Hide by default"

    const model::InsertResult result = store.InsertActivityCodeValue(2, 2);

    EXPECT_EQ(result.filterMismatches, 0);
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "10 11 01 00 ");
    EXPECT_EQ(entriesOf(behind), "11 00 00 00 ");
}

// A filter ahead of its list (from a damaged file) loses the entries past
// the list before the insert.
TEST_F(CodeFixture, FilterAheadOfItsListDropsTheEntriesPastIt)
{
    // Five entries over three values; entry 1 reads "01".
    ASSERT_NE(store.AC2Filters.add(model::AC2Filter()), 0);
    model::AC2Filter& ahead = store.AC2Filters[2];
    for (int k = 1; k <= 5; ++k)
        ahead.AddEntry();
    ahead.entry(1)->ShowPlanned = 0;

    // Entries 4 and 5 are dropped first, then a "11" entry goes in at position 1, giving "11 01 11
    // 11".
    ASSERT_TRUE(store.InsertActivityCodeValue(2, 1));

    EXPECT_EQ(entriesOf(ahead), "11 01 11 11 ");
}

TEST_F(CodeFixture, SwapExchangesValuesReferencesAndFilterEntries)
{
    ASSERT_NE(store.AC2Filters.add(model::AC2Filter()), 0);
    // This filter has no entry 2, so the swap of 1 and 2 leaves it as it is.
    store.AC2Filters[2].AddEntry();     // holds only entry 1: left alone

    // Refs stay with their positions while the contents trade places. Code 2 references 1 and 2
    // exchange, and so do filter 1's first two entries.
    ASSERT_TRUE(store.SwapActivityCodeValues(2, 1, 2));

    const model::ActivityCodeValueList& values = store.ActivityCodeValues[2];
    EXPECT_EQ(values[1].Ref, 1);
    EXPECT_EQ(values[2].Ref, 2);
    EXPECT_EQ(model::readField(values[1].Description), "value 2");
    EXPECT_EQ(model::readField(values[2].Description), "value 1");
    EXPECT_EQ(code2Refs(), (std::vector<int>{2, 2, 2, 1, 1, 1, 3, 3, 3}));
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "01 10 00 ");
    EXPECT_EQ(entriesOf(store.AC2Filters[2]), "11 ");
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(store.Planned[k].ActivityCode1, 1) << "other codes untouched";

    // Each of these swaps fails: value 4 does not exist, position 0 is out of range, and code 4 is
    // outside 1 to 3. None of them changes any reference.
    EXPECT_FALSE(store.SwapActivityCodeValues(2, 3, 4));
    EXPECT_FALSE(store.SwapActivityCodeValues(2, 0, 1));
    EXPECT_FALSE(store.SwapActivityCodeValues(4, 1, 2));
    EXPECT_EQ(code2Refs(), (std::vector<int>{2, 2, 2, 1, 1, 1, 3, 3, 3}));
}

TEST_F(CodeFixture, DeleteClearsReferencesToTheValueAndMovesLaterOnes)
{
    // References to value 2 become 0, references to 3 become 2, and filter entry 2 is removed.
    ASSERT_TRUE(store.DeleteActivityCodeValue(2, 2));

    const model::ActivityCodeValueList& values = store.ActivityCodeValues[2];
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values[2].Ref, 2);
    EXPECT_EQ(model::readField(values[2].Description), "value 3");
    EXPECT_EQ(code2Refs(), (std::vector<int>{1, 1, 1, 0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "10 00 ");
}

struct OutOfRange { int code; int n; };

// Out-of-range deletes: positions 0, 4 and -1 of code 2, and codes 0 and 4.
class CodeDeleteOutOfRange : public CodeFixture, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(CodeDeleteOutOfRange, ChangesNothingFiltersIncluded)
{
    const OutOfRange c = GetParam();
    EXPECT_FALSE(store.DeleteActivityCodeValue(c.code, c.n));
    EXPECT_EQ(store.ActivityCodeValueCount(2), 3);
    EXPECT_EQ(code2Refs(), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(entriesOf(store.AC2Filters[1]), "10 01 00 ");
}

INSTANTIATE_TEST_SUITE_P(Store, CodeDeleteOutOfRange,
                         ::testing::Values(OutOfRange{2, 0}, OutOfRange{2, 4}, OutOfRange{2, -1},
                                           OutOfRange{0, 2}, OutOfRange{4, 2}));

TEST(StoreServices, InsertElementAtOneRaisesEveryElementReference)
{
    ProjectStore store;
    // The store holds one element to begin with; this append makes two, and the insert below makes
    // three.
    ASSERT_TRUE(store.InsertElement(2));
    model::writeField(store.Elements[1].Description, QStringLiteral("first"));
    store.Elements[1].PlannedWidth = 4;
    ASSERT_NE(store.Planned.add(taskWithCodes(1, 0, 0, 0)), 0);
    ASSERT_NE(store.Planned.add(taskWithCodes(2, 0, 0, 0)), 0);
    ASSERT_NE(store.BaselineTasks[3].add(taskWithCodes(2, 0, 0, 0)), 0);
    ASSERT_NE(store.Actuals.add(actualWithCodes(1, 0, 0, 0)), 0);
    ASSERT_NE(store.GroupFilters.add(model::GroupFilter()), 0);
    // Both entries are added while the flag is 0, so they read "00". The flag is set back to 1, so
    // the entry made by the insert reads "11" at the front.
    store.GroupFilters[1].SetShowNewValues(0);
    store.GroupFilters[1].AddEntry();
    store.GroupFilters[1].AddEntry();
    store.GroupFilters[1].SetShowNewValues(1);

    // Every ElementRef in the planned, baseline list 3 and actual records goes up by one. The new
    // element at position 1 has default fields, compared against fresh.
    const model::InsertResult result = store.InsertElement(1);

    EXPECT_EQ(result.position, 1);
    ASSERT_EQ(store.ElementCount(), 3);
    const model::element fresh;
    EXPECT_EQ(store.Elements[1].Ref, 1);
    EXPECT_EQ(model::readField(store.Elements[1].Description), model::readField(fresh.Description));
    EXPECT_EQ(store.Elements[1].PlannedWidth, fresh.PlannedWidth);
    EXPECT_EQ(store.Elements[2].Ref, 2);
    EXPECT_EQ(model::readField(store.Elements[2].Description), "first");
    EXPECT_EQ(store.Elements[3].Ref, 3);
    EXPECT_EQ(store.Planned[1].ElementRef, 2);
    EXPECT_EQ(store.Planned[2].ElementRef, 3);
    EXPECT_EQ(store.BaselineTasks[3][1].ElementRef, 3);
    EXPECT_EQ(store.Actuals[1].ElementRef, 2);
    EXPECT_EQ(entriesOf(store.GroupFilters[1]), "11 00 00 ");
}

TEST(StoreServices, WBSCodeInsertAndDeleteFollowElementsAndFilters)
{
    ProjectStore store;
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(store.InsertWBSCode(k));
    // Three elements with WBS values 1, 2 and 3; filter entry 3 reads "01".
    ASSERT_TRUE(store.InsertElement(2));
    ASSERT_TRUE(store.InsertElement(3));
    store.Elements[1].WBSCodeValue = 1;
    store.Elements[2].WBSCodeValue = 2;
    store.Elements[3].WBSCodeValue = 3;
    ASSERT_NE(store.WBSCFilters.add(model::WBSCFilter()), 0);
    for (int k = 1; k <= 3; ++k)
        store.WBSCFilters[1].AddEntry();
    store.WBSCFilters[1].entry(3)->ShowPlanned = 0;

    // Inserting at 2 shifts element values 2→3 and 3→4 and puts a "11" entry at position 2.
    EXPECT_EQ(store.InsertWBSCode(2).position, 2);
    EXPECT_EQ(store.Elements[2].WBSCodeValue, 3);
    EXPECT_EQ(store.Elements[3].WBSCodeValue, 4);
    EXPECT_EQ(entriesOf(store.WBSCFilters[1]), "11 11 11 01 ");

    // Deleting the last value clears element 3's reference to 0 and removes filter entry 4.
    ASSERT_TRUE(store.DeleteWBSCode(4));     // the last value
    ASSERT_EQ(store.WBSCodeValueCount(), 3);
    EXPECT_EQ(store.Elements[3].WBSCodeValue, 0);
    EXPECT_EQ(entriesOf(store.WBSCFilters[1]), "11 11 11 ");

    // Deleting value 1 clears element 1 and moves element 2 from 3 to 2. WBSCodeValues[2] is
    // renumbered to Ref 2. Only two values remain, so deleting 3 then fails.
    ASSERT_TRUE(store.DeleteWBSCode(1));
    EXPECT_EQ(store.Elements[1].WBSCodeValue, 0);
    EXPECT_EQ(store.Elements[2].WBSCodeValue, 2);
    EXPECT_EQ(store.WBSCodeValues[2].Ref, 2);
    EXPECT_FALSE(store.DeleteWBSCode(3));
}

TEST(StoreServices, MilestonesGetTheirDefaults)
{
    ProjectStore store;
    store.DefaultDate = 45000.0;
    // Each Add returns the new one-based position.
    ASSERT_EQ(store.AddChgMilestone(), 1);
    ASSERT_EQ(store.AddDateMilestone(), 1);
    ASSERT_EQ(store.AddDateMilestone(), 2);

    const model::ChgMilestone& chg = store.ChgMilestones[1];
    EXPECT_EQ(chg.Ref, 1);
    EXPECT_EQ(chg.Position, 0.0);
    EXPECT_EQ(chg.Shown, 1);
    EXPECT_EQ(chg.LineColour, 0x008000);
    EXPECT_EQ(chg.LineWidth, 2);
    EXPECT_EQ(chg.LabelPosition, 1);
    EXPECT_EQ(model::readField(chg.FontName), "Arial");
    EXPECT_EQ(chg.FontSize, 8);
    EXPECT_EQ(chg.FontColour, 0x008000);
    EXPECT_EQ(chg.FontStyle, 0);
    EXPECT_EQ(store.DateMilestones[2].Ref, 2);
    // Date milestones start at DefaultDate; change milestones start at 0.
    EXPECT_EQ(store.DateMilestones[2].Position, 45000.0);
}

// Predecessors fill slots from 1 in the order given. Each lag is 10 × ref, so after renumbering a
// lag still shows which predecessor it belonged to. Relation 1 is used throughout.
planned linkedTask(int element, std::initializer_list<int> predecessors)
{
    planned task;
    task.ElementRef = element;
    int i = 0;
    for (int ref : predecessors) {
        ++i;
        task.PredecessorRefs[i] = ref;
        task.PredecessorLags[i] = 10 * ref;
        task.PredecessorRelations[i] = 1;
    }
    task.PredecessorCount = task.LagCount = task.RelationCount = i;
    return task;
}

TEST(StoreServices, DeletingTheOnlyTaskLeavesTheEmptyTask)
{
    ProjectStore store;
    planned task = linkedTask(4, {1});
    task.UniqueId = 77;
    task.CalendarNumber = 3;
    task.ChainageTo = 50.0;
    task.ActivityCode2 = 5;
    model::writeField(task.Description, QStringLiteral("gone"));
    ASSERT_NE(store.Planned.add(task), 0);

    // The last remaining task is reset to defaults rather than removed. UniqueId is kept, and
    // position 2 does not exist.
    ASSERT_TRUE(store.DeletePlannedTask(1));

    ASSERT_EQ(store.PlannedCount(), 1);
    const planned& empty = store.Planned[1];
    EXPECT_EQ(empty.Ref, 1);
    EXPECT_EQ(empty.ElementRef, 1);
    EXPECT_EQ(empty.CalendarNumber, 1);
    EXPECT_EQ(model::readField(empty.Description), "");
    EXPECT_EQ(empty.ChainageTo, 1.0);
    EXPECT_EQ(empty.Length, 1.0);
    EXPECT_EQ(empty.WorkDuration, 1.0);
    EXPECT_EQ(empty.PredecessorCount, 0);
    EXPECT_EQ(empty.PredecessorRefs[1], 0);
    EXPECT_EQ(empty.StartLabelShown, 1);
    EXPECT_EQ(empty.EndLabelShown, 0);
    EXPECT_EQ(empty.EndLabelAlignment, 2);
    EXPECT_EQ(empty.ActivityCode2, 0);
    EXPECT_EQ(empty.UniqueId, 77);     // identity survives the reset
    EXPECT_FALSE(store.DeletePlannedTask(2));
}

TEST(StoreServices, DeletingEveryTaskOfTheElementKeepsTheLastOneOnElementOne)
{
    ProjectStore store;
    for (int k = 1; k <= 4; ++k) {
        // Task 1 gets predecessor ref 0; task k > 1 points to task k - 1. All four tasks are on
        // element 3.
        planned task = linkedTask(3, {k > 1 ? k - 1 : 0});
        task.UniqueId = 100 + k;
        ASSERT_NE(store.Planned.add(task), 0);
    }

    // Every task belongs to element 3, so the store keeps task 104 and resets it onto element 1
    // with its links cleared.
    store.DeleteElementTasks(3);

    ASSERT_EQ(store.PlannedCount(), 1);
    EXPECT_EQ(store.Planned[1].UniqueId, 104);
    EXPECT_EQ(store.Planned[1].Ref, 1);
    EXPECT_EQ(store.Planned[1].ElementRef, 1);
    EXPECT_EQ(store.Planned[1].PredecessorCount, 0);
    EXPECT_EQ(store.Planned[1].PredecessorRefs[1], 0);
}

TEST(StoreServices, DeletingAnElementsTasksLeavesATaskOfAnotherElementAlone)
{
    ProjectStore store;
    // Tasks 1 and 3 are on element 3, tasks 2 and 4 on element 2. Task 2 has predecessors 1, 3 and
    // 4 with lags 10, 30 and 40.
    ASSERT_NE(store.Planned.add(linkedTask(3, {})), 0);
    ASSERT_NE(store.Planned.add(linkedTask(2, {1, 3})), 0);
    ASSERT_NE(store.Planned.add(linkedTask(3, {})), 0);
    ASSERT_NE(store.Planned.add(linkedTask(2, {2})), 0);
    // Task 2's predecessor 4 above is a task of element 2 as well.
    store.Planned[2].PredecessorRefs[3] = 4;
    store.Planned[2].PredecessorLags[3] = 40;
    store.Planned[2].PredecessorCount = store.Planned[2].LagCount = store.Planned[2].RelationCount = 3;

    // Tasks 2 and 4 become 1 and 2. Links to the deleted tasks 1 and 3 go away, the link to 4
    // becomes 2 with lag 40 carried along, and task 4's predecessor 2 becomes 1.
    store.DeleteElementTasks(3);

    ASSERT_EQ(store.PlannedCount(), 2);
    const planned& kept = store.Planned[1];
    EXPECT_EQ(kept.ElementRef, 2);
    EXPECT_EQ(kept.Ref, 1);
    EXPECT_EQ(kept.PredecessorCount, 1);
    EXPECT_EQ(kept.LagCount, 1);
    EXPECT_EQ(kept.PredecessorRefs[1], 2);     // the former task 4
    EXPECT_EQ(kept.PredecessorLags[1], 40);
    EXPECT_EQ(kept.PredecessorRefs[2], 0);
    EXPECT_EQ(store.Planned[2].PredecessorRefs[1], 1);

    ASSERT_TRUE(store.DeletePlannedTask(2));
    // No task of element 3 is left, so the single task of element 2 stays as it is.
    store.DeleteElementTasks(3);
    ASSERT_EQ(store.PlannedCount(), 1);
    EXPECT_EQ(store.Planned[1].ElementRef, 2);
}

TEST(StoreServices, DeleteActualMovesWholeRecords)
{
    ProjectStore store;
    for (int k = 1; k <= 3; ++k) {
        model::actual record = actualWithCodes(k, 0, 0, 0);
        // Refs 10, 20 and 30 show whether a delete renumbers Ref or moves records unchanged.
        record.Ref = 10 * k;
        ASSERT_NE(store.Actuals.add(record), 0);
    }
    ASSERT_TRUE(store.DeleteActual(1));
    ASSERT_EQ(store.ActualCount(), 2);
    EXPECT_EQ(store.Actuals[1].Ref, 20);     // moved unchanged
    EXPECT_FALSE(store.DeleteActual(3));

    // The record on element 3 is removed; the one on element 2 is left.
    store.DeleteElementActuals(3);
    ASSERT_EQ(store.ActualCount(), 1);
    EXPECT_EQ(store.CountElementActuals(2), 1);
    // Only one record remains, and DeleteActual(9) still removes it.
    EXPECT_TRUE(store.DeleteActual(9));      // the last one goes whatever n is
    EXPECT_EQ(store.ActualCount(), 0);
    EXPECT_FALSE(store.DeleteActual(1));
}

TEST(StoreServices, FindByIdFollowsChangesAndMisses)
{
    ProjectStore store;
    // A miss, including any search of an empty list, returns 0; a hit returns the one-based
    // position.
    EXPECT_EQ(store.FindPlannedById(5), 0);
    for (int k = 1; k <= 5; ++k) {
        planned task;
        task.UniqueId = 10 + k;
        ASSERT_NE(store.Planned.add(task), 0);
        ASSERT_NE(store.BaselineTasks[2].add(task), 0);
    }
    store.Planned[5].UniqueId = 12;            // a duplicate: the first one wins

    EXPECT_EQ(store.FindPlannedById(12), 2);
    EXPECT_EQ(store.FindPlannedById(14), 4);
    EXPECT_EQ(store.FindPlannedById(99), 0);
    // The delete moves ids 12 to 15 down one place, so 14 is found at 3 and 11 is gone.
    ASSERT_TRUE(store.DeletePlannedTask(1));
    EXPECT_EQ(store.FindPlannedById(14), 3);
    EXPECT_EQ(store.FindPlannedById(11), 0);
    planned& kept = store.Planned[1];
    EXPECT_EQ(store.FindPlannedById(12), 1);
    // The id changes through a reference and not through a store call, and the next look-up must
    // still see it. Id 12 is then found at position 4.
    kept.UniqueId = 42;                         // changed through a reference held across a look-up
    EXPECT_EQ(store.FindPlannedById(12), 4);

    EXPECT_EQ(store.FindBaselineTaskById(2, 15), 5);
    EXPECT_EQ(store.FindBaselineTaskById(1, 15), 0);
    EXPECT_EQ(store.FindBaselineTaskById(2, 99), 0);
    // Baseline lists 0 and 4 give misses, as does list 1, which is empty.
    EXPECT_EQ(store.FindBaselineTaskById(4, 15), 0);
    EXPECT_EQ(store.FindBaselineTaskById(0, 15), 0);

    const ProjectStore copy = store;            // a copy looks in its own records
    store.BaselineTasks[2].clear();
    EXPECT_EQ(copy.FindBaselineTaskById(2, 15), 5);
    EXPECT_EQ(store.FindBaselineTaskById(2, 15), 0);
}

TEST(StoreServices, FindByIdSeesABaselineReplacedWhole)
{
    // Both lists have had one change, so their own change counts agree.
    ProjectStore store;
    planned task;
    task.UniqueId = 7;
    ASSERT_NE(store.BaselineTasks[1].add(task), 0);
    ASSERT_EQ(store.FindBaselineTaskById(1, 7), 1);

    model::PlannedList replacement;
    task.UniqueId = 9;
    ASSERT_NE(replacement.add(task), 0);
    store.BaselineTasks[1] = replacement;
    EXPECT_EQ(store.FindBaselineTaskById(1, 9), 1);
    EXPECT_EQ(store.FindBaselineTaskById(1, 7), 0);

    ASSERT_NE(store.Planned.add(task), 0);
    ASSERT_EQ(store.FindPlannedById(9), 1);
    model::PlannedList moved;
    task.UniqueId = 11;
    ASSERT_NE(moved.add(task), 0);
    // Move assignment must be seen the same way as copy assignment.
    store.Planned = std::move(moved);
    EXPECT_EQ(store.FindPlannedById(11), 1);
    EXPECT_EQ(store.FindPlannedById(9), 0);
}

// Every link of every task against a model of the renumbering: tasks are
// followed by their unique id, so after any deletes each surviving link must
// name the new position of the task it named before, links to deleted tasks
// are gone, and lags and relations stay with their predecessor.
struct Link { int id; int lag; int relation; };

class RandomDeletes : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomDeletes, LinksFollowTheirTasks)
{
    std::mt19937 random(GetParam());
    ProjectStore store;
    // 80 tasks on random elements 1 to 4. Each has up to 10 links, which may point to itself or
    // repeat, with lags -3 to 3 and relations 0 to 2, plus up to 49 successors.
    const int count = 80;
    for (int k = 1; k <= count; ++k) {
        planned task;
        task.Ref = k;
        task.UniqueId = 1000 + k;
        task.ElementRef = 1 + static_cast<int>(random() % 4);
        const int links = static_cast<int>(random() % 11);
        for (int i = 1; i <= links; ++i) {
            task.PredecessorRefs[i] = 1 + static_cast<int>(random() % count);   // self and repeats too
            task.PredecessorLags[i] = static_cast<int>(random() % 7) - 3;
            task.PredecessorRelations[i] = static_cast<int>(random() % 3);
        }
        task.PredecessorCount = task.LagCount = task.RelationCount = links;
        task.SuccessorCount = static_cast<int>(random() % 50);
        for (int i = 1; i <= task.SuccessorCount; ++i)
            task.Successors[i] = 1 + static_cast<int>(random() % count);
        ASSERT_NE(store.Planned.add(task), 0);
    }

    // Before any delete, each task's links are recorded by unique id, so they can be checked after
    // renumbering.
    std::map<int, std::vector<Link>> predecessors;
    std::map<int, std::vector<int>> successors;
    for (const planned& task : std::as_const(store.Planned)) {
        for (int i = 1; i <= task.PredecessorCount; ++i)
            predecessors[task.UniqueId].push_back(
                {store.Planned[task.PredecessorRefs[i]].UniqueId, task.PredecessorLags[i], task.PredecessorRelations[i]});
        for (int i = 1; i <= task.SuccessorCount; ++i)
            successors[task.UniqueId].push_back(store.Planned[task.Successors[i]].UniqueId);
    }

    // Six deletes at random positions and then one element's tasks. The count must stay above 1 so
    // the reset-to-empty case does not apply.
    for (int step = 0; step < 6; ++step)
        ASSERT_TRUE(store.DeletePlannedTask(1 + static_cast<int>(random() % store.PlannedCount())));
    store.DeleteElementTasks(1 + static_cast<int>(random() % 4));
    ASSERT_GT(store.PlannedCount(), 1);

    std::map<int, int> positionOf;
    for (int k = 1; k <= store.PlannedCount(); ++k)
        positionOf[store.Planned[k].UniqueId] = k;
    for (int k = 1; k <= store.PlannedCount(); ++k) {
        const planned& task = store.Planned[k];
        EXPECT_EQ(task.Ref, k);
        std::vector<Link> expected;
        // Links to surviving tasks keep their order, lag and relation and take the new position.
        // Links to deleted tasks are dropped.
        for (const Link& link : predecessors[task.UniqueId])
            if (positionOf.count(link.id))
                expected.push_back({positionOf[link.id], link.lag, link.relation});
        ASSERT_EQ(task.PredecessorCount, static_cast<int>(expected.size())) << "task " << k;
        EXPECT_EQ(task.LagCount, task.PredecessorCount);
        EXPECT_EQ(task.RelationCount, task.PredecessorCount);
        // Slots past PredecessorCount, up to the 10 slots, must be zero.
        for (int i = 1; i <= 10; ++i) {
            const bool used = i <= task.PredecessorCount;
            EXPECT_EQ(task.PredecessorRefs[i], used ? expected[i - 1].id : 0) << "task " << k << " entry " << i;
            EXPECT_EQ(task.PredecessorLags[i], used ? expected[i - 1].lag : 0);
            EXPECT_EQ(task.PredecessorRelations[i], used ? expected[i - 1].relation : 0);
        }
        std::vector<int> expectedSuccessors;
        for (int id : successors[task.UniqueId])
            if (positionOf.count(id))
                expectedSuccessors.push_back(positionOf[id]);
        ASSERT_EQ(task.SuccessorCount, static_cast<int>(expectedSuccessors.size()));
        for (int i = 1; i <= task.SuccessorCount; ++i)
            EXPECT_EQ(task.Successors[i], expectedSuccessors[static_cast<std::size_t>(i - 1)]);
    }
}

// Seeds 1 to 20, each giving a different random project.
INSTANTIATE_TEST_SUITE_P(Store, RandomDeletes, ::testing::Range(1u, 21u));

} // namespace
