/*
 * Checks the legend that lists WBS elements and activity-code values, each of which must be
 * visible under the layout's chosen filter and carried by a record that passes the filters. Each
 * case builds a project, changes a filter's entries and the layout's choice, then calls
 * filterLegend and applyVisibleFlags and reads the result for each value. A randomised test
 * compares the legend with a direct scan of the records through PlannedPassesFilters and
 * ActualPassesFilters. The remaining tests check that deleting a filter renumbers every layout's
 * choices, and that a kind holds FilterCapacity filters.
 */
#include "model/FilterKinds.h"
#include "model/FilterLegend.h"
#include "model/FilterTests.h"
#include "model/ProjectStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using model::FilterKind;
using model::ProjectStore;

// Three elements and three values of code 1; one planned task per element
// (task e carries code-1 value e) and one WBS and one code-1 filter over all
// three values.
ProjectStore smallProject()
{
    // Only elements 2 and 3 are inserted, next to an element 1 the store already holds; the tasks
    // below refer to all three.
    ProjectStore s;
    for (int e = 2; e <= 3; ++e)
        EXPECT_TRUE(s.InsertElement(e));
    for (int v = 1; v <= 3; ++v)
        EXPECT_TRUE(s.InsertActivityCodeValue(1, v));
    for (int e = 1; e <= 3; ++e) {
        model::planned task;
        task.ElementRef = e;
        task.ActivityCode1 = e;
        EXPECT_NE(s.Planned.add(task), 0);
    }
    EXPECT_EQ(model::addFilter(s, FilterKind::Wbs), 1);
    EXPECT_EQ(model::addFilter(s, FilterKind::Code1), 1);
    // The filters are added after the values exist, so they start with no entries; three are added
    // to filter 1 of each kind, with entry k standing for value k.
    for (int k = 1; k <= 3; ++k) {
        s.GroupFilters[1].AddEntry();
        s.AC1Filters[1].AddEntry();
    }
    return s;
}

struct LegendCase {
    const char* name;
    FilterKind kind;          // Wbs or Code1
    // The layout's choice for the kind: 0 chooses no filter, and 2 is past the single filter of
    // each kind.
    int chosen;
    int entries;              // the filter is cut to this many entries
    int entry;                // entry 2's flags are set to these
    int showPlanned;
    int showActual;
    std::vector<int> visible; // values 1..3
    std::vector<int> listed;  // values 1..3 (planned only)
};

class Legend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(Legend, VisibleAndListedFollowTheChosenFilter)
{
    const LegendCase& c = GetParam();
    ProjectStore s = smallProject();
    model::Filter& filter = *model::findFilter(s, c.kind, 1);
    // In ValueBeyondEntriesPasses the filter is cut to one entry, so entry(2) returns null, no
    // flags are set, and values 2 and 3, which have no entry, pass.
    filter.FitToValues(c.entries);
    if (model::FilterEntry* e = filter.entry(c.entry)) {
        e->ShowPlanned = static_cast<std::uint8_t>(c.showPlanned);
        e->ShowActual = static_cast<std::uint8_t>(c.showActual);
    }
    // chosenFilter returns a reference to the layout's choice for that kind, so this assignment
    // sets the choice.
    model::chosenFilter(s.WorkingLayout, c.kind) = c.chosen;
    // These are zeroed before the legend is built, so a case that expects value 2 visible only
    // passes if applyVisibleFlags writes the flags again.
    s.Elements[2].Visible = 0;      // stale flags are rewritten
    s.ActivityCodeValues[1][2].Visible = 0;

    // false leaves actuals out, so only planned tasks can list a value.
    const model::FilterLegend legend = model::filterLegend(s, false);
    model::applyVisibleFlags(s, legend);

    for (int v = 1; v <= 3; ++v) {
        // In HiddenElement, entry 2 has both flags 0, so element 2 is hidden and its only task is
        // filtered out. In ActualOnly…, ShowActual 1 keeps value 2 visible, but its planned task
        // fails and actuals are not counted, so it is not listed.
        const bool listed = c.kind == FilterKind::Wbs ? legend.elementListed(v) : legend.codeValueListed(1, v);
        const int visible = c.kind == FilterKind::Wbs ? s.Elements[v].Visible : s.ActivityCodeValues[1][v].Visible;
        EXPECT_EQ(visible, c.visible[static_cast<std::size_t>(v - 1)]) << "value " << v;
        EXPECT_EQ(listed, c.listed[static_cast<std::size_t>(v - 1)] == 1) << "value " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(FilterLegend, Legend, ::testing::Values(
    LegendCase{"NoChoice", FilterKind::Wbs, 0, 3, 2, 0, 0, {1, 1, 1}, {1, 1, 1}},
    LegendCase{"ChoiceBeyondCount", FilterKind::Code1, 2, 3, 2, 0, 0, {1, 1, 1}, {1, 1, 1}},
    LegendCase{"HiddenElement", FilterKind::Wbs, 1, 3, 2, 0, 0, {1, 0, 1}, {1, 0, 1}},
    LegendCase{"HiddenCodeValue", FilterKind::Code1, 1, 3, 2, 0, 0, {1, 0, 1}, {1, 0, 1}},
    LegendCase{"ActualOnlyIsVisibleButNoPlannedPasses", FilterKind::Code1, 1, 3, 2, 0, 1, {1, 1, 1}, {1, 0, 1}},
    LegendCase{"ValueBeyondEntriesPasses", FilterKind::Code1, 1, 1, 2, 0, 0, {1, 1, 1}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterLegend, ActualsCountOnlyWhenAsked)
{
    ProjectStore s = smallProject();
    // Task 2 loses its code value, so the actual is the only record that carries value 2.
    s.Planned[2].ActivityCode1 = 0;
    model::actual record;
    record.ActivityCode1 = 2;
    ASSERT_NE(s.Actuals.add(record), 0);

    EXPECT_FALSE(model::filterLegend(s, false).codeValueListed(1, 2));
    EXPECT_TRUE(model::filterLegend(s, true).codeValueListed(1, 2));
}

TEST(FilterLegend, PlannedCountOnlyWhenAsked)
{
    ProjectStore s = smallProject();
    model::actual record;
    record.ElementRef = 2;
    record.ActivityCode1 = 2;
    ASSERT_NE(s.Actuals.add(record), 0);

    // With planned tasks left out, only the actual (element 2, code value 2) lists anything. With
    // both kinds of record left out, no value is listed.
    const model::FilterLegend actualsOnly = model::filterLegend(s, model::LegendRecords{false, true});
    EXPECT_FALSE(actualsOnly.elementListed(1));
    EXPECT_TRUE(actualsOnly.elementListed(2));
    EXPECT_FALSE(actualsOnly.codeValueListed(1, 1));
    EXPECT_TRUE(actualsOnly.codeValueListed(1, 2));

    const model::FilterLegend neither = model::filterLegend(s, model::LegendRecords{false, false});
    for (int v = 1; v <= 3; ++v) {
        EXPECT_FALSE(neither.elementListed(v)) << v;
        EXPECT_FALSE(neither.codeValueListed(1, v)) << v;
    }
}

// The one-pass legend against the plain reading of the rule: a value is
// listed when it is visible and some passing activity carries it.
TEST(FilterLegend, MatchesValuesTimesActivitiesOnRandomProjects)
{
    // A fixed seed makes each round repeat, so the round number in a failure message finds the
    // project again.
    std::mt19937 random(20261212);
    for (int round = 0; round < 30; ++round) {
        ProjectStore s;
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        const int elements = pick(1, 8);
        for (int e = 2; e <= elements; ++e)
            ASSERT_TRUE(s.InsertElement(e));
        for (int code = 1; code <= 3; ++code)
            for (int v = pick(0, 6); v > 0; --v)
                ASSERT_TRUE(s.InsertActivityCodeValue(code, 1));
        for (int v = pick(0, 3); v > 0; --v)
            ASSERT_TRUE(s.InsertWBSCode(1));
        for (int e = 1; e <= elements; ++e)
            s.Elements[e].WBSCodeValue = pick(0, s.WBSCodeValueCount());
        for (FilterKind kind : model::AllFilterKinds) {
            for (int f = pick(0, 2); f > 0; --f) {
                model::Filter& filter = *model::findFilter(s, kind, model::addFilter(s, kind));
                filter.FitToValues(pick(0, model::valueCount(s, kind)));
                for (int k = 1; k <= filter.Count(); ++k)
                    *filter.entry(k) = {static_cast<std::uint8_t>(pick(0, 1)), static_cast<std::uint8_t>(pick(0, 1))};
            }
            // The range reaches filterCount + 1, so the random choices include no filter (0) and a
            // choice past the last filter.
            model::chosenFilter(s.WorkingLayout, kind) = pick(0, model::filterCount(s, kind) + 1);
        }
        for (int i = pick(0, 30); i > 0; --i) {
            model::planned task;
            task.ElementRef = pick(1, elements);
            task.ActivityCode1 = pick(0, s.ActivityCodeValueCount(1));
            task.ActivityCode2 = pick(0, s.ActivityCodeValueCount(2));
            task.ActivityCode3 = pick(0, s.ActivityCodeValueCount(3));
            ASSERT_NE(s.Planned.add(task), 0);
            model::actual record;
            record.ElementRef = pick(1, elements);
            record.ActivityCode1 = pick(0, s.ActivityCodeValueCount(1));
            // An actual draws its own element and code-1 value but shares codes 2 and 3 with its
            // task.
            record.ActivityCode2 = task.ActivityCode2;
            record.ActivityCode3 = task.ActivityCode3;
            ASSERT_NE(s.Actuals.add(record), 0);
        }
        const bool actuals = pick(0, 1) == 1;

        const model::FilterLegend legend = model::filterLegend(s, actuals);

        for (int e = 1; e <= elements; ++e) {
            bool carried = false;
            for (int i = 1; i <= s.PlannedCount(); ++i)
                carried |= s.Planned[i].ElementRef == e && model::PlannedPassesFilters(s, i);
            for (int i = 1; actuals && i <= s.ActualCount(); ++i)
                carried |= s.Actuals[i].ElementRef == e && model::ActualPassesFilters(s, i);
            // elementVisible is indexed by element number, so slot 0 is never read here.
            EXPECT_EQ(legend.elementListed(e), legend.elementVisible[static_cast<std::size_t>(e)] == 1 && carried)
                << "round " << round << " element " << e;
        }
        for (int code = 1; code <= 3; ++code) {
            for (int v = 1; v <= s.ActivityCodeValueCount(code); ++v) {
                auto codeOf = [code](const auto& r) {
                    return code == 1 ? r.ActivityCode1 : code == 2 ? r.ActivityCode2 : r.ActivityCode3;
                };
                bool carried = false;
                for (int i = 1; i <= s.PlannedCount(); ++i)
                    carried |= codeOf(s.Planned[i]) == v && model::PlannedPassesFilters(s, i);
                for (int i = 1; actuals && i <= s.ActualCount(); ++i)
                    carried |= codeOf(s.Actuals[i]) == v && model::ActualPassesFilters(s, i);
                const bool visible = legend.codeVisible[static_cast<std::size_t>(code)][static_cast<std::size_t>(v)] == 1;
                EXPECT_EQ(legend.codeValueListed(code, v), visible && carried)
                    << "round " << round << " code " << code << " value " << v;
            }
        }
    }
}

// Deleting filter 2 of Code2 moves choices of 3 down to 2, sets choices of 2 to 0 and leaves
// choices of 1 alone. Choices of other kinds keep their values. Filter 3 no longer exists
// afterwards, so deleting it fails.
TEST(FilterKinds, DeleteRenumbersTheChoicesOfEveryLayout)
{
    ProjectStore s;
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(model::addFilter(s, FilterKind::Code2), k);
    s.AC2Filters[3].SetName(QStringLiteral("third"));
    for (int k = 1; k <= 3; ++k)
        ASSERT_NE(s.Layouts.add(), 0);
    s.WorkingLayout.ChosenAC2Filter = 3;
    s.Layouts[1].ChosenAC2Filter = 1;
    s.Layouts[2].ChosenAC2Filter = 2;
    s.Layouts[3].ChosenAC2Filter = 3;
    s.Layouts[3].ChosenAC1Filter = 2;   // another kind: untouched

    ASSERT_TRUE(model::deleteFilter(s, FilterKind::Code2, 2));

    ASSERT_EQ(s.AC2FilterCount(), 2);
    EXPECT_EQ(s.AC2Filters[2].Name(), "third");
    EXPECT_EQ(s.WorkingLayout.ChosenAC2Filter, 2);
    EXPECT_EQ(s.Layouts[1].ChosenAC2Filter, 1);
    EXPECT_EQ(s.Layouts[2].ChosenAC2Filter, 0);
    EXPECT_EQ(s.Layouts[3].ChosenAC2Filter, 2);
    EXPECT_EQ(s.Layouts[3].ChosenAC1Filter, 2);
    EXPECT_FALSE(model::deleteFilter(s, FilterKind::Code2, 3));
}

// Once FilterCapacity filters exist, addFilter returns 0. New WBS-code filters get the name "WBS
// Filter".
TEST(FilterKinds, AKindHoldsAHundredFilters)
{
    ProjectStore s;
    for (int k = 1; k <= model::FilterCapacity; ++k)
        ASSERT_EQ(model::addFilter(s, FilterKind::WbsCode), k);
    EXPECT_EQ(model::addFilter(s, FilterKind::WbsCode), 0);
    EXPECT_EQ(s.WBSCFilters[1].Name(), "WBS Filter");
}

} // namespace
