/*
 * Checks ComputeStatistics and its helpers against small stores built with the shared fixtures.
 * Each test fills a ProjectStore, runs ComputeStatistics with a request from request(), and
 * compares the planned and actual figures: to-date duration and length, chainage and date
 * extremes, selection, and series. The store must stay byte-for-byte unchanged, and
 * writeStatistics must write only the project's statistics fields. countWorkingWeekdays is
 * compared with a day-by-day loop, and hostile inputs must simply return.
 */
#include "reports/Statistics.h"

#include "ReportFixtures.h"

#include "model/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using namespace reportstest;
using reports::StatisticsRequest;

// The fixed start-up date of 40000 is what comes back as the actual earliest date when no actual
// record is counted; series 0 reads the Planned tasks.
StatisticsRequest request(double dataDate, std::int32_t series = 0)
{
    StatisticsRequest r;
    r.series = series;
    r.dataDate = dataDate;
    r.startupDate = 40000.0;
    return r;
}

// A Monday-to-Friday task of 4 working days from Monday 0:00 with length 8.
model::planned weekTask()
{
    model::planned t = task(kMonday, kMonday + 4, 4, 8);
    t.ProductionRate = 2.0;   // keeps the duration the store computes at 4
    return t;
}

// One row of the parameterised to-date test; the expected figures are for weekTask alone, whose
// length 8 over 4 days gives 2 per counted day.
struct ToDateCase {
    const char* name;
    double dataDate;        // days after kMonday
    double durationToDate;
    double lengthToDate;
};

class PlannedToDate : public ::testing::TestWithParam<ToDateCase> {};

TEST_P(PlannedToDate, CountsWorkingWeekdaysFromTheStartDay)
{
    const ToDateCase& c = GetParam();
    model::ProjectStore store;
    (void)store.Planned.add(weekTask());
    // Length to date is the day count times 2: Thursday noon counts 3 days, giving 6, and a data
    // date equal to the finish still counts only 3.
    const reports::StatisticsResult r = ComputeStatistics(store, request(kMonday + c.dataDate));
    EXPECT_DOUBLE_EQ(r.planned.durationToDate, c.durationToDate);
    EXPECT_DOUBLE_EQ(r.planned.lengthToDate, c.lengthToDate);
    EXPECT_DOUBLE_EQ(r.planned.selectedLength, 8.0);
}

INSTANTIATE_TEST_SUITE_P(Statistics, PlannedToDate, ::testing::Values(
    ToDateCase{"StartsAtTheDataDate", 0.0, 0, 0},
    ToDateCase{"ThursdayMidnight", 3.0, 2, 4},
    ToDateCase{"ThursdayNoon", 3.5, 3, 6},
    ToDateCase{"FinishEqualsDataDate", 4.0, 3, 6},       // partly done, not done
    ToDateCase{"Done", 4.5, 4, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlannedToDate, NonWorkingRangesStillCountOnlyWeekendsDoNot)
{
    model::ProjectStore store;
    model::Calendar cal;
    // The task picks this calendar by number 2, and its range makes Tuesday non-working, yet the
    // expected count still includes Tuesday; only the weekend days drop out.
    cal.AddNonWorkRange(kMonday + 1, kMonday + 2);
    (void)store.Calendars.add(cal);
    model::planned t = task(kMonday, kMonday + 20, 2, 8);   // divisor 2
    t.ProductionRate = 4.0;
    t.CalendarNumber = 2;
    (void)store.Planned.add(t);
    const auto r = ComputeStatistics(store, request(kMonday + 9));   // to Wednesday of week 2
    EXPECT_DOUBLE_EQ(r.planned.durationToDate, 6.0);   // Tue..Fri (holidays too), Mon, Tue
    EXPECT_DOUBLE_EQ(r.planned.lengthToDate, 8.0);     // whole length beyond the divisor
}

TEST(PlannedToDate, BaselineDividesByWorkDurationAlone)
{
    model::ProjectStore store;
    model::planned t = task(kMonday, kMonday + 10, 4, 8, 4);   // W 4, P 4
    t.ProductionRate = 2.0;
    (void)store.Planned.add(t);
    (void)store.BaselineTasks[2].add(t);
    const double date = kMonday + 3;   // day count 2
    EXPECT_DOUBLE_EQ(ComputeStatistics(store, request(date, 0)).planned.lengthToDate, 2.0);   // 8 * 2 / 8
    EXPECT_DOUBLE_EQ(ComputeStatistics(store, request(date, 2)).planned.lengthToDate, 4.0);   // 8 * 2 / 4
}

TEST(ActualToDate, DaysBeforeTheDataDateLessOneRoundedToEven)
{
    struct Case { double dataDate; double days; double length; };
    // The actual runs from day 100 to 110 over chainage 0 to 10, so length equals days. At 104.0
    // there are 4 days before, less one gives 3. At 102.5, 1.5 rounds to even 2. At 101.5, 0.5
    // rounds to 0. At 110.5, 9.5 rounds to 10. At 100.3 the negative result counts as 0.
    for (const Case c : {Case{104.0, 3, 3}, Case{104.91125327547, 4, 4}, Case{100.3, 0, 0},
                         Case{101.5, 0, 0}, Case{102.5, 2, 2}, Case{110.0, 9, 9}, Case{110.5, 10, 10}}) {
        model::ProjectStore store;
        (void)store.Planned.add(task(100, 101, 1, 10));
        (void)store.Actuals.add(progress(100, 110, 0, 10));
        const auto r = ComputeStatistics(store, request(c.dataDate));
        EXPECT_DOUBLE_EQ(r.actual.durationToDate, c.days) << c.dataDate;
        EXPECT_DOUBLE_EQ(r.actual.lengthToDate, c.length) << c.dataDate;
        EXPECT_DOUBLE_EQ(r.actual.lengthComplete, c.length * 10.0) << c.dataDate;   // of the plan's 10
    }
}

TEST(StatisticsExtremes, GlobalChainagesAndTheFirstCountedRecord)
{
    model::ProjectStore store;
    store.Project.StartDate = 1000.0;
    // Every element has base chainage 1000, so the task's local chainage 0 to 50 maps to 1000 to
    // 1050 on element 1 and to 1000 to 950 on the elements with other directions.
    store.Elements[1].ChainageBase = 1000.0;
    model::element e2;
    e2.ChainageBase = 1000.0;
    e2.Direction = 0;
    (void)store.Elements.add(e2);
    model::element e3 = e2;
    e3.Direction = 5;
    (void)store.Elements.add(e3);

    model::planned milestone = task(900, 900, 0, 0);   // zero length and duration: left out
    milestone.ChainageFrom = milestone.ChainageTo = 5000;
    (void)store.Planned.add(milestone);
    model::planned a = task(1010, 1020, 10, 50);
    a.ChainageFrom = 0;
    a.ChainageTo = 50;
    (void)store.Planned.add(a);   // 1000 .. 1050
    a.ElementRef = 2;
    // This start of 1005 becomes the earliest counted date; the milestone at 900 is earlier but is
    // not counted.
    a.Start = 1005;
    (void)store.Planned.add(a);   // 1000 .. 950
    a.ElementRef = 3;
    (void)store.Planned.add(a);   // any direction other than 1 runs right to left

    const auto r = ComputeStatistics(store, request(0));
    EXPECT_EQ(r.planned.count, 3);
    EXPECT_DOUBLE_EQ(r.planned.minChainage, 950.0);
    EXPECT_DOUBLE_EQ(r.planned.maxChainage, 1050.0);
    // Here calendarDays is latest less earliest: 1020 - 1005 = 15.
    EXPECT_DOUBLE_EQ(r.planned.earliest, 1005.0);
    EXPECT_DOUBLE_EQ(r.planned.latest, 1020.0);
    EXPECT_DOUBLE_EQ(r.planned.calendarDays, 15.0);
}

TEST(StatisticsExtremes, NothingCountedKeepsTheStartValues)
{
    model::ProjectStore store;
    store.Project.StartDate = 1000.0;
    (void)store.Planned.add(task(900, 900, 0, 0));
    (void)store.Actuals.add(progress(800, 810, 7, 7));   // zero span
    const auto r = ComputeStatistics(store, request(2000));
    // With nothing counted, the planned dates keep the project start date of 1000 and both
    // chainage extremes stay 0.
    EXPECT_EQ(r.planned.count, 0);
    EXPECT_EQ(r.planned.earliest, 1000.0);
    EXPECT_EQ(r.planned.latest, 1000.0);
    EXPECT_EQ(r.planned.minChainage, 0.0);
    EXPECT_EQ(r.planned.maxChainage, 0.0);
    EXPECT_EQ(r.actual.count, 0);
    EXPECT_EQ(r.actual.earliest, 40000.0);   // the start-up date
    EXPECT_EQ(r.actual.calendarDays, 0.0);

    StatisticsRequest all = request(2000);
    // With both ignore flags off, the milestone and the zero-span actual are counted; the actual
    // minimum chainage becomes that record's 7, while the planned maximum stays 0 because the
    // milestone's length is 0.
    all.ignoreZeroLength = all.ignoreZeroDuration = false;
    const auto counted = ComputeStatistics(store, all);
    EXPECT_EQ(counted.planned.count, 1);
    EXPECT_EQ(counted.planned.maxChainage, 0.0);
    EXPECT_EQ(counted.actual.count, 1);
    EXPECT_EQ(counted.actual.minChainage, 7.0);
}

TEST(StatisticsSelection, SelectorsNarrowOnlyTheSecondPass)
{
    model::ProjectStore store;
    (void)store.Elements.add(model::element());
    store.Elements[2].WBSCodeValue = 4;
    model::planned t = task(100, 104, 4, 8);
    t.ProductionRate = 2.0;
    (void)store.Planned.add(t);
    t.ElementRef = 2;
    t.ActivityCode2 = 3;
    (void)store.Planned.add(t);
    StatisticsRequest q = request(200);
    // Only element 2 carries WBS code 4, so the second task alone is selected: both tasks still
    // enter count and lengthSum (16), but only the second adds to selectedLength (8). Adding ac2 =
    // 2 then rejects it too, because that task carries ActivityCode2 3.
    q.selection.wbsCode = 4;
    auto r = ComputeStatistics(store, q);
    EXPECT_EQ(r.planned.count, 2);
    EXPECT_DOUBLE_EQ(r.planned.lengthSum, 16.0);
    EXPECT_DOUBLE_EQ(r.planned.selectedLength, 8.0);
    q.selection.ac2 = 2;
    r = ComputeStatistics(store, q);
    EXPECT_DOUBLE_EQ(r.planned.selectedLength, 0.0);
    EXPECT_DOUBLE_EQ(r.planned.lengthComplete, 0.0);
}

TEST(StatisticsStore, ReadsOnlyAndWritesOnlyTheStatisticsFields)
{
    model::ProjectStore store;
    model::planned stale = task(100, 104, 4, 8);
    stale.ChainageTo = 20;          // the derived length (8) is stale: 20 now
    stale.ProductionRate = 2.0;
    (void)store.Planned.add(stale);
    (void)store.BaselineTasks[1].add(stale);
    model::actual a = progress(100, 110, 0, 10);
    a.Span = 3;                     // stale as well
    (void)store.Actuals.add(a);
    store.Project.ScheduledFinish = 555.0;
    store.Project.LatestActualDate = 666.0;

    // A full copy taken before the run, so memcmp can show that the baseline task and the actual
    // keep their bytes, stale derived fields included.
    const model::ProjectStore before = store;
    const auto r = ComputeStatistics(store, request(300, 1));
    EXPECT_DOUBLE_EQ(r.planned.lengthSum, 20.0);   // computed on a copy
    // The copy's duration follows the recomputed length: 20 at ProductionRate 2 is 10.
    EXPECT_DOUBLE_EQ(r.planned.durationSum, 10.0);
    EXPECT_DOUBLE_EQ(r.actual.lengthSum, 10.0);
    EXPECT_EQ(std::memcmp(&store.BaselineTasks[1][1], &before.BaselineTasks[1][1], sizeof(model::planned)), 0);
    EXPECT_EQ(std::memcmp(&store.Actuals[1], &before.Actuals[1], sizeof(model::actual)), 0);

    // Series 1 fills the baseline columns at index 0, while ScheduledFinish and LatestActualDate
    // keep their values; the actual percent is 10 of the 20 planned, which is 50.
    reports::writeStatistics(store.Project, r);
    EXPECT_EQ(store.Project.ScheduledFinish, 555.0);
    EXPECT_EQ(store.Project.LatestActualDate, 666.0);
    EXPECT_EQ(store.Project.BaselineTotalLength[0], 20.0);
    EXPECT_EQ(store.Project.BaselineFinish[0], 104.0);
    EXPECT_EQ(store.Project.BaselineLatestDate[0], 104.0);
    EXPECT_EQ(store.Project.PlannedTaskCount, 0);   // another series' column stays
    EXPECT_EQ(store.Project.ActualTotalLength, 10.0);
    EXPECT_EQ(store.Project.ActualLengthPercent, 100.0 * 10.0 / 20.0);
}

TEST(StatisticsSeries, OtherSeriesValuesComputeActualsOnly)
{
    model::ProjectStore store;
    (void)store.Planned.add(task(100, 104, 4, 8));
    (void)store.Actuals.add(progress(100, 110, 0, 10));
    // A negative series selects no planned series, so hasSeries is false; actuals are still
    // counted, but lengthComplete stays 0 with no planned length to compare against.
    const auto r = ComputeStatistics(store, request(200, -1));
    EXPECT_FALSE(r.hasSeries);
    EXPECT_EQ(r.actual.count, 1);
    EXPECT_EQ(r.actual.lengthComplete, 0.0);
    model::ProjectHeader h = store.Project;
    reports::writeStatistics(h, r);
    // writeStatistics leaves the planned count at 0 when the result has no series, but still
    // writes the actual count.
    EXPECT_EQ(h.PlannedTaskCount, 0);
    EXPECT_EQ(h.ActualTaskCount, 1);
}

TEST(WorkingWeekdays, ClosedFormCountsLikeTheLoop)
{
    // The fixed seed 7 makes every run draw the same 2000 calendars and ranges.
    std::mt19937 rng(7);
    for (int n = 0; n < 2000; ++n) {
        model::Calendar cal;
        std::uniform_int_distribution<int> bit(0, 1);
        cal.SetWorkingWeek(bit(rng), bit(rng), bit(rng), bit(rng), bit(rng), bit(rng), bit(rng));
        const std::int64_t from = std::uniform_int_distribution<std::int64_t>(-1000, 1000)(rng);
        // The upper bound may fall up to 5 below from, an empty range that the loop counts as 0,
        // and day numbers on both sides of zero exercise the weekday arithmetic for negative days.
        const std::int64_t to = from + std::uniform_int_distribution<std::int64_t>(-5, 60)(rng);
        std::int64_t loop = 0;
        for (std::int64_t k = from; k < to; ++k)
            loop += cal.IsWorkingWeekday(static_cast<double>(k)) ? 1 : 0;
        ASSERT_EQ(reports::countWorkingWeekdays(cal, from, to), loop) << from << " " << to;
    }
}

TEST(StatisticsHostile, EndsAtOnce)
{
    model::ProjectStore store;
    EXPECT_EQ(ComputeStatistics(store, request(1e300)).planned.count, 0);   // empty project
    // No element 99 or calendar 42 is added, so the lookups miss. With these huge values and the
    // extreme, negative and NaN data dates below, the test asserts only that every call returns.
    model::planned t = task(-1e15, 1e15, 3e9, 1e15);
    t.ElementRef = 99;
    t.CalendarNumber = 42;
    (void)store.Planned.add(t);
    (void)store.BaselineTasks[3].add(t);
    (void)store.Actuals.add(progress(5, 5, 0, 1e15));
    for (const double date : {1e300, -1e300, std::nan(""), 0.0, 1e14}) {
        for (int series = 0; series <= 3; ++series)
            (void)ComputeStatistics(store, request(date, series));
    }
}

} // namespace
