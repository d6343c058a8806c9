#include "model/FilterTests.h"
#include "model/ProjectStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three WBS elements (element 2 carries WBS-code value 1), two values of
// activity code 1 and one WBS-code value; one filter of each kind, each with
// one entry per value, all shown unless a case hides one.
model::ProjectStore project()
{
    model::ProjectStore s;
    for (int i = 2; i <= 3; ++i)
        EXPECT_EQ(s.Elements.add(model::element{}), i);
    s.Elements[2].WBSCodeValue = 1;
    EXPECT_EQ(s.ActivityCodeValues[1].add(model::ActivityCodeValue{}), 1);
    EXPECT_EQ(s.ActivityCodeValues[1].add(model::ActivityCodeValue{}), 2);
    EXPECT_EQ(s.WBSCodeValues.add(model::WBSCodeValue{}), 1);
    auto addFilter = [](auto& list, int entries) {
        EXPECT_EQ(list.add(), 1);
        for (int k = 0; k < entries; ++k)
            list[1].AddEntry();
    };
    addFilter(s.GroupFilters, 3);
    addFilter(s.AC1Filters, 2);
    addFilter(s.AC2Filters, 0);
    addFilter(s.AC3Filters, 0);
    addFilter(s.WBSCFilters, 1);
    return s;
}

enum class Kind { Wbs, WbsCode, Code1 };

struct Case {
    const char* name;
    Kind kind;
    int chosen;            // the layout's choice of that kind
    int hideEntry;         // entry whose flag is set to 0 (0: none)
    bool hidePlanned;      // which flag of it
    int element;           // the record's element
    int code1;             // its value of activity code 1
    bool legendPlanned;    // PlannedPassesFilters
    bool legendActual;     // ActualPassesFilters
    bool chartPlanned;     // the chart's planned test
    bool chartActual;      // the chart's actual test
};

class FilterTests : public ::testing::TestWithParam<Case> {};

TEST_P(FilterTests, DecideByChoiceAndEntry)
{
    const Case& c = GetParam();
    model::ProjectStore s = project();
    model::Filter* filter = nullptr;
    switch (c.kind) {
    case Kind::Wbs:
        s.WorkingLayout.ChosenGroupFilter = c.chosen;
        filter = &s.GroupFilters[1];
        break;
    case Kind::WbsCode:
        s.WorkingLayout.ChosenWBSCFilter = c.chosen;
        filter = &s.WBSCFilters[1];
        break;
    case Kind::Code1:
        s.WorkingLayout.ChosenAC1Filter = c.chosen;
        filter = &s.AC1Filters[1];
        break;
    }
    if (c.hideEntry) {
        model::FilterEntry* e = filter->entry(c.hideEntry);
        ASSERT_NE(e, nullptr);
        (c.hidePlanned ? e->ShowPlanned : e->ShowActual) = 0;
    }
    model::planned t;
    t.ElementRef = c.element;
    t.ActivityCode1 = c.code1;
    ASSERT_EQ(s.Planned.add(t), 1);
    model::actual a;
    a.ElementRef = c.element;
    a.ActivityCode1 = c.code1;
    ASSERT_EQ(s.Actuals.add(a), 1);

    EXPECT_EQ(model::PlannedPassesFilters(s, 1), c.legendPlanned);
    EXPECT_EQ(model::ActualPassesFilters(s, 1), c.legendActual);
    EXPECT_EQ(model::plannedPassesChartFilters(s, t), c.chartPlanned);
    EXPECT_EQ(model::actualPassesChartFilters(s, a), c.chartActual);
}

INSTANTIATE_TEST_SUITE_P(Choices, FilterTests, ::testing::Values(
    //   name                          kind           chosen hide  planned el code  legP   legA   chP    chA
    Case{"NothingChosen",              Kind::Code1,   0,     0,    true,   1, 0,    true,  true,  true,  true},
    Case{"WbsEntryHidesPlannedOnly",   Kind::Wbs,     1,     2,    true,   2, 0,    false, true,  false, true},
    Case{"WbsEntryHidesActualOnly",    Kind::Wbs,     1,     2,    false,  2, 0,    true,  false, true,  false},
    Case{"WbsChoiceBeyondList",        Kind::Wbs,     5,     2,    true,   2, 0,    true,  true,  true,  true},
    Case{"WbsNegativeChoice",          Kind::Wbs,     -1,    2,    true,   2, 0,    true,  true,  true,  true},
    Case{"CodeShown",                  Kind::Code1,   1,     1,    true,   1, 2,    true,  true,  true,  true},
    Case{"CodeHiddenForPlanned",       Kind::Code1,   1,     2,    true,   1, 2,    false, true,  false, true},
    Case{"CodeHiddenForActual",        Kind::Code1,   1,     2,    false,  1, 2,    true,  false, true,  false},
    // The chart hides what the legend lets through.
    Case{"CodeChoiceBeyondList",       Kind::Code1,   2,     0,    true,   1, 1,    true,  true,  false, false},
    Case{"RecordWithoutCodeValue",     Kind::Code1,   1,     0,    true,   1, 0,    true,  true,  false, false},
    Case{"CodeValueBeyondEntries",     Kind::Code1,   1,     0,    true,   1, 7,    true,  true,  false, false},
    Case{"ElementWithoutWbsCode",      Kind::WbsCode, 1,     0,    true,   1, 0,    true,  true,  false, false},
    Case{"WbsCodeShown",               Kind::WbsCode, 1,     0,    true,   2, 0,    true,  true,  true,  true},
    // The chart decides a WBS-code filter by its planned flag for actuals too.
    Case{"WbsCodeActualFlagIgnoredByChart", Kind::WbsCode, 1, 1,   false,  2, 0,    true,  false, true,  true},
    Case{"WbsCodePlannedFlagHidesBoth",     Kind::WbsCode, 1, 1,   true,   2, 0,    false, true,  false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterTests, TwoFiltersMustBothShowTheRecord)
{
    model::ProjectStore s = project();
    s.WorkingLayout.ChosenGroupFilter = 1;
    s.WorkingLayout.ChosenAC1Filter = 1;
    s.AC1Filters[1].entry(1)->ShowPlanned = 0;
    model::planned t;
    t.ElementRef = 1;
    t.ActivityCode1 = 1;
    ASSERT_EQ(s.Planned.add(t), 1);
    EXPECT_FALSE(model::PlannedPassesFilters(s, 1));
    EXPECT_FALSE(model::plannedPassesChartFilters(s, t));
    t.ActivityCode1 = 2;
    s.Planned[1] = t;
    EXPECT_TRUE(model::PlannedPassesFilters(s, 1));
    EXPECT_TRUE(model::plannedPassesChartFilters(s, t));
}

TEST(FilterTests, OnlyAFlagOfOneShows)
{
    model::ProjectStore s = project();
    s.WorkingLayout.ChosenAC1Filter = 1;
    s.AC1Filters[1].entry(1)->ShowPlanned = 2;
    s.AC1Filters[1].entry(1)->ShowActual = 255;
    model::planned t;
    t.ActivityCode1 = 1;
    ASSERT_EQ(s.Planned.add(t), 1);
    model::actual a;
    a.ActivityCode1 = 1;
    ASSERT_EQ(s.Actuals.add(a), 1);
    EXPECT_FALSE(model::PlannedPassesFilters(s, 1));
    EXPECT_FALSE(model::ActualPassesFilters(s, 1));
    EXPECT_FALSE(model::plannedPassesChartFilters(s, t));
    EXPECT_FALSE(model::actualPassesChartFilters(s, a));
}

TEST(FilterTests, CriticalOnlyBelongsToTheChartsPlannedTest)
{
    model::ProjectStore s = project();
    s.WorkingLayout.CriticalOnly = 1;
    s.Project.CriticalFloat = 0.0;
    model::planned t;
    t.TotalFloat = 0.5;
    ASSERT_EQ(s.Planned.add(t), 1);
    EXPECT_TRUE(model::PlannedPassesFilters(s, 1));
    EXPECT_FALSE(model::plannedPassesChartFilters(s, t));
    t.TotalFloat = 0.0;
    EXPECT_TRUE(model::plannedPassesChartFilters(s, t));
    model::actual a;
    EXPECT_TRUE(model::actualPassesChartFilters(s, a));
}

// A list holds 1,000 values and a filter 999 entries: the 1,000th value has
// none and passes the legend's tests and the chart's WBS test, reading no
// entry beyond the table. Values inserted into a full list keep their entries.
TEST(FilterTests, TheThousandthValuePassesWithoutAnEntry)
{
    model::ProjectStore s;
    EXPECT_EQ(s.GroupFilters.add(), 1);
    s.GroupFilters[1].AddEntry();   // element 1's
    EXPECT_EQ(s.AC1Filters.add(), 1);
    s.GroupFilters[1].SetShowNewValues(0);   // every element with an entry is hidden
    s.AC1Filters[1].SetShowNewValues(0);
    while (s.ElementCount() < model::ElementCapacity)
        ASSERT_TRUE(s.InsertElement(s.ElementCount() + 1));
    while (s.ActivityCodeValueCount(1) < model::CodeValueCapacity)
        ASSERT_TRUE(s.InsertActivityCodeValue(1, s.ActivityCodeValueCount(1) + 1));
    ASSERT_EQ(s.GroupFilters[1].Count(), model::Filter::MaxEntries);
    ASSERT_EQ(s.AC1Filters[1].Count(), model::Filter::MaxEntries);
    s.GroupFilters[1].entry(999)->ShowPlanned = 1;
    s.WorkingLayout.ChosenGroupFilter = 1;
    s.WorkingLayout.ChosenAC1Filter = 1;

    model::planned t;
    t.ElementRef = 1000;
    t.ActivityCode1 = 1000;
    ASSERT_EQ(s.Planned.add(t), 1);
    EXPECT_TRUE(model::PlannedPassesFilters(s, 1));
    s.WorkingLayout.ChosenAC1Filter = 0;
    EXPECT_TRUE(model::plannedPassesChartFilters(s, t));
    s.Planned[1].ElementRef = 999;
    EXPECT_TRUE(model::PlannedPassesFilters(s, 1)) << "entry 999 shows planned work";
    s.Planned[1].ElementRef = 998;
    EXPECT_FALSE(model::PlannedPassesFilters(s, 1));

    // A full list refuses another value and leaves its filters alone.
    EXPECT_FALSE(s.InsertElement(1));
    EXPECT_FALSE(s.InsertActivityCodeValue(1, 1000));
    EXPECT_EQ(s.GroupFilters[1].Count(), model::Filter::MaxEntries);
}

// Inserting into a list of 999 values whose filter is full moves the entries
// from the position on up one; the value now 1,000th loses its entry.
TEST(FilterTests, InsertIntoAFullFilterDropsTheLastEntry)
{
    model::ProjectStore s;
    EXPECT_EQ(s.GroupFilters.add(), 1);
    s.GroupFilters[1].AddEntry();   // element 1's
    while (s.ElementCount() < model::ElementCapacity - 1)
        ASSERT_TRUE(s.InsertElement(s.ElementCount() + 1));
    model::Filter& filter = s.GroupFilters[1];
    ASSERT_EQ(filter.Count(), 999);
    filter.entry(5)->ShowPlanned = 0;
    filter.entry(6)->ShowActual = 0;
    filter.entry(999)->ShowPlanned = 0;
    filter.SetShowNewValues(0);

    const model::InsertResult inserted = s.InsertElement(5);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted.filterMismatches, 0);
    EXPECT_EQ(s.ElementCount(), 1000);
    ASSERT_EQ(filter.Count(), 999);
    EXPECT_EQ(filter.entry(5)->ShowPlanned, 0) << "the new value follows the new-values flag";
    EXPECT_EQ(filter.entry(5)->ShowActual, 0);
    EXPECT_EQ(filter.entry(6)->ShowPlanned, 0) << "the old value 5 moved to 6";
    EXPECT_EQ(filter.entry(6)->ShowActual, 1);
    EXPECT_EQ(filter.entry(7)->ShowActual, 0);
    EXPECT_EQ(filter.entry(999)->ShowPlanned, 1) << "the old value 998 moved to 999";
}

TEST(FilterTests, PositionsOutsideTheListsFail)
{
    const model::ProjectStore s = project();
    EXPECT_FALSE(model::PlannedPassesFilters(s, 1));
    EXPECT_FALSE(model::ActualPassesFilters(s, 0));
}

} // namespace
