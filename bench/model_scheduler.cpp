// Critical-path scheduler on a large project, and the working-day routines
// it leans on. Run in a release build: ./bench.sh model_scheduler
#include "model/Calendar.h"
#include "model/ProjectHeader.h"
#include "model/Scheduler.h"
#include "model/WorkingDays.h"
#include "model/planned.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr double kProjectStart = 45355;   // Monday 2024-03-04

model::Calendar calendarWithHolidays(std::mt19937& rng, bool saturdays)
{
    model::Calendar cal;
    cal.SetWorkingWeek(1, 1, 1, 1, 1, saturdays ? 1 : 0, 0);
    cal.RecomputeWeekTotals();
    for (int i = 0; i < 20; ++i) {           // spread over ten years
        const double from = kProjectStart + 180 * i + std::uniform_int_distribution<int>(0, 120)(rng);
        cal.AddNonWorkRange(from, from + std::uniform_int_distribution<int>(0, 14)(rng));
    }
    return cal;
}

struct BigProject {
    std::vector<model::planned> tasks;
    model::ProjectHeader header;
    std::vector<model::Calendar> calendars;
};

// n tasks, about two predecessors each among the tasks shortly before it in
// the order of the work, numbered in a shuffled order; lags 0..5, SS/FS/BS
// links, two-stage and single-form tasks, two calendars.
BigProject makeProject(int n)
{
    std::mt19937 rng(42);
    BigProject p;
    p.header.StartDate = kProjectStart;
    p.calendars.push_back(calendarWithHolidays(rng, false));
    p.calendars.push_back(calendarWithHolidays(rng, true));

    std::vector<int> position(static_cast<std::size_t>(n));   // work order -> position
    std::iota(position.begin(), position.end(), 1);
    std::shuffle(position.begin(), position.end(), rng);

    p.tasks.assign(static_cast<std::size_t>(n), model::planned());
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < n; ++i) {
        model::planned& t = p.tasks[static_cast<std::size_t>(position[static_cast<std::size_t>(i)] - 1)];
        t.Ref = position[static_cast<std::size_t>(i)];
        t.CalendarNumber = 1 + percent(rng) % 2;
        t.WorkDuration = std::uniform_int_distribution<int>(1, 10)(rng) + (percent(rng) < 20 ? 0.5 : 0.0);
        t.PointDuration = percent(rng) < 40 ? std::uniform_int_distribution<int>(1, 5)(rng) : 0.0;
        t.Length = percent(rng) < 80 ? 500.0 : 0.0;
        if (percent(rng) < 5) {
            t.ConstraintType = std::uniform_int_distribution<int>(1, 6)(rng);
            t.ConstraintDate = kProjectStart + std::uniform_int_distribution<int>(0, 3650)(rng);
        }
        const int links = i < 2 ? i : std::uniform_int_distribution<int>(1, 3)(rng);
        for (int j = 1; j <= links; ++j) {
            const int back = std::uniform_int_distribution<int>(1, std::min(i, 2500))(rng);
            t.PredecessorRefs[j] = position[static_cast<std::size_t>(i - back)];
            t.PredecessorLags[j] = std::uniform_int_distribution<int>(0, 5)(rng);
            t.PredecessorRelations[j] = std::uniform_int_distribution<int>(0, 2)(rng);
        }
        t.PredecessorCount = t.LagCount = t.RelationCount = links;
    }
    return p;
}

void BM_CpaSchedule(benchmark::State& state)
{
    BigProject p = makeProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Every run starts over from the project start, so the same tasks can be scheduled again.
        const model::ScheduleResult result = model::CpaSchedule(p.tasks, p.header, p.calendars);
        benchmark::DoNotOptimize(result.outcome);
    }
    state.counters["span_days"] = p.header.ScheduledFinish - p.header.StartDate;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CpaSchedule)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same, but the project start moves a week each run, so every date of
// every record changes and is written back (a rerun above writes nothing).
void BM_CpaScheduleAllDatesMove(benchmark::State& state)
{
    BigProject p = makeProject(static_cast<int>(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        p.header.StartDate = kProjectStart + 7.0 * (run++ % 2);
        const model::ScheduleResult result = model::CpaSchedule(p.tasks, p.header, p.calendars);
        benchmark::DoNotOptimize(result.outcome);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CpaScheduleAllDatesMove)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Three tasks on the first of as many calendars as given: what a schedule
// costs besides its tasks, which a test scheduling many small projects pays
// each time. On the default heap, as this program keeps it.
void BM_CpaScheduleThreeTasks(benchmark::State& state)
{
    std::mt19937 rng(3);
    BigProject p;
    p.header.StartDate = kProjectStart;
    for (int c = 0; c < state.range(0); ++c)
        p.calendars.push_back(calendarWithHolidays(rng, c % 2 == 1));
    p.tasks.assign(3, model::planned());
    for (int i = 0; i < 3; ++i) {
        model::planned& t = p.tasks[static_cast<std::size_t>(i)];
        t.Ref = i + 1;
        t.CalendarNumber = 1;
        t.WorkDuration = 5.0;
        if (i > 0) {
            t.PredecessorRefs[1] = i;
            t.PredecessorRelations[1] = 1;
            t.PredecessorCount = t.LagCount = t.RelationCount = 1;
        }
    }
    for (auto _ : state) {
        const model::ScheduleResult result = model::CpaSchedule(p.tasks, p.header, p.calendars);
        benchmark::DoNotOptimize(result.outcome);
    }
}
BENCHMARK(BM_CpaScheduleThreeTasks)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_BuildWorkingDayTable(benchmark::State& state)
{
    std::mt19937 rng(1);
    const model::Calendar cal = calendarWithHolidays(rng, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(model::WorkingDayTable(cal));
}
BENCHMARK(BM_BuildWorkingDayTable);

void BM_CountWorkingDaysTenYears(benchmark::State& state)
{
    std::mt19937 rng(1);
    const model::WorkingDayTable table(calendarWithHolidays(rng, false));
    double from = kProjectStart + 0.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::CountWorkingDays(table, from, from + 3652.5));
        from += 1.0;
        if (from > kProjectStart + 365)
            from = kProjectStart + 0.25;
    }
}
BENCHMARK(BM_CountWorkingDaysTenYears);

void BM_AddWorkingDays(benchmark::State& state)
{
    std::mt19937 rng(1);
    const model::WorkingDayTable table(calendarWithHolidays(rng, false));
    double from = kProjectStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::AddWorkingDays(table, from, 1000));
        from += 1.0;
        if (from > kProjectStart + 365)
            from = kProjectStart;
    }
}
BENCHMARK(BM_AddWorkingDays);

} // namespace

BENCHMARK_MAIN();
