// Baselines of a full plan (50,000 tasks, calendars of 99 ranges): filling
// and copying the details view, creating a baseline and deleting slot 1 of 3;
// and a learning-curve recalculation of 1,000 tasks with its preview.

#include "calendars/BaselineView.h"
#include "calendars/Baselines.h"
#include "calendars/LearningCurve.h"
#include "calendars/TLearningCurveForm.h"
#include "calendars/PlannedLabelTable.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

// fullPlan adds calendars 2 to 10, each filled to MaxRanges one-day non-work ranges a week apart.
// It then adds PlannedCapacity tasks whose CalendarNumber runs through 1 to 10 as 1 + i % 10: task
// 7 takes calendar 8, and task 10 takes calendar 1.
model::ProjectStore fullPlan()
{
    model::ProjectStore s;
    for (int k = 2; k <= 10; ++k) {
        model::Calendar c;
        for (int j = 1; j <= model::Calendar::MaxRanges; ++j)
            c.AddNonWorkRange(45000.0 + 7 * j, 45001.0 + 7 * j);
        (void)s.Calendars.add(c);
    }
    // Planned is cleared first, so the loop below fills it from empty and the UniqueIds run 1 to
    // PlannedCapacity.
    s.Planned.clear();
    for (int i = 1; i <= model::PlannedCapacity; ++i) {
        model::planned t;
        t.UniqueId = i;
        t.CalendarNumber = 1 + i % 10;
        // Starts repeat every 700 days, for example task 701 starts on 45001, the same day as task
        // 1; each task lasts five days.
        t.Start = 45000.0 + i % 700;
        t.Finish = t.Start + 5.0;
        t.LineFinish = t.Finish;
        model::writeField(t.Description, QStringLiteral("Task %1").arg(i));
        (void)s.Planned.add(t);
    }
    (void)calendars::createBaseline(s, QStringLiteral("B"), {});
    // Once the baseline is taken, every task moves three days (Planned is indexed from 1 here), so
    // each baseline row differs from the current plan.
    for (int i = 1; i <= s.PlannedCount(); ++i)
        s.Planned[i].Start += 3.0;              // every task moved
    return s;
}

const model::ProjectStore& plan()
{
    // Built on the first call and then shared by every benchmark below; the benchmarks that need
    // to change it take a copy.
    static const model::ProjectStore store = fullPlan();
    return store;
}

// Filling: the rows are formatted on demand, so what a view shows first is
// the model and the rows a screen holds.
void BM_BaselineViewFill(benchmark::State& state)
{
    calendars::BaselineTableModel model;
    for (auto _ : state) {
        // A new rows object is made each round, and only 40 rows of every column are asked for;
        // data() formats each cell when it is requested.
        model.setRows(std::make_unique<calendars::BaselineRows>(plan(), 1, calendars::BaselineFormats{}));
        for (int row = 0; row < 40; ++row)
            for (int col = 0; col < calendars::BaselineColumnCount; ++col)
                benchmark::DoNotOptimize(model.data(model.index(row, col)));
    }
}
BENCHMARK(BM_BaselineViewFill)->Unit(benchmark::kMillisecond);

void BM_BaselineViewCopy(benchmark::State& state)
{
    const calendars::BaselineRows rows(plan(), 1, calendars::BaselineFormats{});
    // The column order is the identity 0..BaselineColumnCount-1, so the copy takes every column in
    // its own order.
    std::vector<int> order(calendars::BaselineColumnCount);
    std::iota(order.begin(), order.end(), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(calendars::baselineClipboardText(rows, order, QStringLiteral("B"), QString()));
}
BENCHMARK(BM_BaselineViewCopy)->Unit(benchmark::kMillisecond);

void BM_CreateBaseline(benchmark::State& state)
{
    model::ProjectStore s = plan();
    for (auto _ : state) {
        state.PauseTiming();
        // BaselinesInUse is reset to zero outside the timing, so each round creates its baseline
        // from the same count.
        s.BaselinesInUse = 0;
        state.ResumeTiming();
        benchmark::DoNotOptimize(calendars::createBaseline(s, QStringLiteral("B"), {}));
    }
}
BENCHMARK(BM_CreateBaseline)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstOfThree(benchmark::State& state)
{
    model::ProjectStore s = plan();
    for (auto _ : state) {
        state.PauseTiming();
        // The count is set to 1, and then two more baselines are made outside the timing, so
        // deleteBaseline(s, 1) always removes slot 1 of three.
        s.BaselinesInUse = 1;
        (void)calendars::createBaseline(s, QStringLiteral("2"), {});
        (void)calendars::createBaseline(s, QStringLiteral("3"), {});
        state.ResumeTiming();
        benchmark::DoNotOptimize(calendars::deleteBaseline(s, 1));
    }
}
BENCHMARK(BM_DeleteFirstOfThree)->Unit(benchmark::kMillisecond);

void BM_LearningCurveThousand(benchmark::State& state)
{
    calendars::LearningCurve curve;
    curve.Duration = 1000;
    for (auto _ : state) {
        // Solve, Generate and the 449×250 preview all run in each round, so the time covers the
        // whole recalculation with its preview.
        curve.Solve(1, 0);
        curve.Generate(1);
        benchmark::DoNotOptimize(calendars::renderCurvePreview(curve, QSize(449, 250)));
    }
}
BENCHMARK(BM_LearningCurveThousand)->Unit(benchmark::kMicrosecond);

// The planned-label window on 50,000 tasks: filling, a bulk button, Apply.
void BM_PlannedLabelsFill(benchmark::State& state)
{
    calendars::PlannedLabelTable labels;
    for (auto _ : state) {
        labels.FillGrid(plan());
        benchmark::DoNotOptimize(labels.table().cell(calendars::PlannedLabelTable::DescriptionCol, 1));
    }
}
BENCHMARK(BM_PlannedLabelsFill)->Unit(benchmark::kMillisecond);

void BM_PlannedLabelsBulkButton(benchmark::State& state)
{
    calendars::PlannedLabelTable labels;
    // The grid is filled once, so only the bulk setColumn is timed.
    labels.FillGrid(plan());
    for (auto _ : state)
        labels.setColumn(calendars::PlannedLabelTable::StartShowCol, QStringLiteral("yes"));
}
BENCHMARK(BM_PlannedLabelsBulkButton)->Unit(benchmark::kMillisecond);

void BM_PlannedLabelsApply(benchmark::State& state)
{
    model::ProjectStore s = plan();
    calendars::PlannedLabelTable labels;
    labels.FillGrid(s);
    // The column is set once before the loop, and only StoreGrid writing the grid into s is timed.
    labels.setColumn(calendars::PlannedLabelTable::StartShowCol, QStringLiteral("yes"));
    for (auto _ : state)
        benchmark::DoNotOptimize(labels.StoreGrid(s));
}
BENCHMARK(BM_PlannedLabelsApply)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
