// Filters and activity codes on a full project: 50,000 planned tasks, three
// baselines of 50,000, 200,000 actuals, 1,000 elements, 1,000 values of each
// activity code, 100 filters of each kind with one entry per value (999 at
// most), one filter of each kind chosen.

#include "model/FilterKinds.h"
#include "model/FilterLegend.h"
#include "model/ProjectStore.h"
#include "structure/ActivityCodeTable.h"
#include "structure/FilterEditorLogic.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts used to build the shared project: 50,000 planned tasks, 200,000 actuals and 1,000 values
// for elements, WBS codes and each activity code.
constexpr int Tasks = 50000;
constexpr int Actuals = 200000;
constexpr int Values = 1000;

// Builds the project once, on first call, and hands every benchmark the same store, so a benchmark
// that changes it has to restore what it changed before it returns.
model::ProjectStore& fullProject()
{
    static const std::unique_ptr<model::ProjectStore> store = [] {
        auto s = std::make_unique<model::ProjectStore>();
        // Adds Values - 1 elements, starting at 2; the loop below writes Elements[1..Values], so
        // the count reaches Values only if the new store already holds element 1.
        for (int e = 2; e <= Values; ++e)
            (void)s->Elements.add(model::element{});
        // Each value 1..Values becomes a WBS code value and also a value of each of the three
        // activity codes.
        for (int v = 1; v <= Values; ++v) {
            (void)s->WBSCodeValues.add(model::WBSCodeValue{v, {}});
            for (int code = 1; code <= 3; ++code)
                (void)s->ActivityCodeValues[code].add(model::ActivityCodeValue(code, v, 10));
        }
        // Element e takes WBS code value e, so every element has its own value.
        for (int e = 1; e <= Values; ++e)
            s->Elements[e].WBSCodeValue = e;
        s->Planned.reserve(Tasks);
        for (int k = 1; k <= Tasks; ++k) {
            model::planned t;
            t.Ref = t.UniqueId = k;
            // k % Values runs 0..999, so the +1 keeps every reference in 1..Values; task 1000 gets
            // element 1. Multipliers 7 and 13 share no factor with 1,000, so each run of 1,000
            // tasks uses every value once, in a different order per code.
            t.ElementRef = 1 + k % Values;
            t.ActivityCode1 = 1 + k % Values;
            t.ActivityCode2 = 1 + (k * 7) % Values;
            t.ActivityCode3 = 1 + (k * 13) % Values;
            (void)s->Planned.add(t);
        }
        // Each baseline is a whole copy of the planned tasks, so all three match the plan task for
        // task.
        for (int b = 1; b <= model::BaselineCount; ++b)
            s->BaselineTasks[b] = s->Planned;
        s->Actuals.reserve(Actuals);
        for (int k = 1; k <= Actuals; ++k) {
            model::actual a;
            // Multipliers 3 and 11 reach every value, but 5 shares a factor with 1,000: (k * 5) %
            // 1000 is always a multiple of 5, so ActivityCode1 of actuals only takes the 200
            // values 1, 6, 11, ..., 996.
            a.ElementRef = 1 + (k * 3) % Values;
            a.ActivityCode1 = 1 + (k * 5) % Values;
            a.ActivityCode2 = 1 + (k * 11) % Values;
            a.ActivityCode3 = 1 + k % Values;
            (void)s->Actuals.add(a);
        }
        for (model::FilterKind kind : model::AllFilterKinds) {
            for (int f = 1; f <= model::FilterCapacity; ++f) {
                // addFilter's result is looked up at once and dereferenced without a check, so
                // each add must succeed for all FilterCapacity filters.
                model::Filter& filter = *model::findFilter(*s, kind, model::addFilter(*s, kind));
                filter.FitToValues(Values);
                // Filter f hides the planned tasks of entries f, f + 3, f + 6, ...; filter 2, for
                // example, hides entries 2, 5 and 8. A filter whose number is above Count() hides
                // none.
                for (int k = f; k <= filter.Count(); k += 3)
                    filter.entry(k)->ShowPlanned = 0;
            }
            // Filter 5 is chosen for every kind, so the legend and the filters act on a filter
            // with hidden entries.
            model::chosenFilter(s->WorkingLayout, kind) = 5;
        }
        return s;
    }();
    return *store;
}

void BM_FilterLegend(benchmark::State& state)
{
    const model::ProjectStore& s = fullProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(model::filterLegend(s, true));
}
BENCHMARK(BM_FilterLegend)->Unit(benchmark::kMillisecond);

// Opening the value editor: fill, and every cell read once as the grid
// would on a full scroll.
void BM_OpenActivityCodeEditor(benchmark::State& state)
{
    model::ProjectStore& s = fullProject();
    for (auto _ : state) {
        // The table is built inside the loop, so construction is timed along with the fill.
        structure::ActivityCodeTable t(s, 2);
        t.fill();
        // Summing the cell lengths makes every cell read count, so none of the reads can be
        // dropped.
        qsizetype chars = 0;
        for (int r = 0; r < t.table().rowCount(); ++r)
            for (int c = 0; c < structure::ActivityCodeTable::Columns; ++c)
                chars += t.table().cell(c, r).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_OpenActivityCodeEditor)->Unit(benchmark::kMillisecond);

void BM_OpenCodeFilterEditor(benchmark::State& state)
{
    model::ProjectStore& s = fullProject();
    for (auto _ : state) {
        structure::FilterEditorLogic editor(s, model::FilterKind::Code1, 7);
        editor.fill();
        qsizetype chars = 0;
        for (int r = 0; r < editor.table().rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                chars += editor.table().cell(c, r).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_OpenCodeFilterEditor)->Unit(benchmark::kMillisecond);

// Moving value 500 down and back: two moves per iteration.
void BM_MoveValueTwice(benchmark::State& state)
{
    model::ProjectStore& s = fullProject();
    // Built and filled once, outside the loop, so only the two moves are timed.
    structure::ActivityCodeTable t(s, 1);
    t.fill();
    for (auto _ : state) {
        // The row is set again on every iteration, so each pair of moves starts from row 500
        // whatever the moves did to the current row; down then up leaves the order as it was
        // found.
        t.table().setRow(500);
        t.moveDown();
        t.moveUp();
    }
}
BENCHMARK(BM_MoveValueTwice)->Unit(benchmark::kMillisecond);

// Inserting a value at row 2 of a code of 999 and deleting it again.
void BM_InsertThenDeleteValue(benchmark::State& state)
{
    model::ProjectStore& s = fullProject();
    model::ActivityCodeValueList kept = s.ActivityCodeValues[3];
    // Dropping value Values leaves 999 values, which makes room for the one value that add()
    // inserts. The AC3 filters are cut to 999 entries to match.
    s.ActivityCodeValues[3].remove(Values);
    for (model::AC3Filter& f : s.AC3Filters.records())
        f.FitToValues(Values - 1);
    structure::ActivityCodeTable t(s, 3);
    t.fill();
    for (auto _ : state) {
        t.table().setRow(2);
        // add() and deleteCurrent() are treated as refused when they return true.
        if (t.add())
            state.SkipWithError("add refused");
        t.table().setRow(2);
        if (t.deleteCurrent())
            state.SkipWithError("delete refused");
    }
    s.ActivityCodeValues[3] = kept;
}
BENCHMARK(BM_InsertThenDeleteValue)->Unit(benchmark::kMillisecond);

void BM_Paste1000IntoEmptyCode(benchmark::State& state)
{
    model::ProjectStore& s = fullProject();
    const model::ActivityCodeValueList kept = s.ActivityCodeValues[3];
    QString text;
    for (int k = 1; k <= Values; ++k)
        text += QStringLiteral("%1\tValue %1\t255\t2\t1\t3\t65280\t1\t2\t4\r\n").arg(k);
    for (auto _ : state) {
        // Clearing code 3, emptying its filters and building the table are all paused, so each
        // iteration times only a paste into an empty code.
        state.PauseTiming();
        s.ActivityCodeValues[3].clear();
        for (model::AC3Filter& f : s.AC3Filters.records())
            f.FitToValues(0);
        structure::ActivityCodeTable t(s, 3);
        t.fill();
        state.ResumeTiming();
        if (t.paste(text, QStringLiteral("Code 3"), true))
            state.SkipWithError("paste refused");
    }
    // Puts back the 1,000 values and refits the AC3 filters, so later benchmarks find the shared
    // project as it was built.
    s.ActivityCodeValues[3] = kept;
    for (model::AC3Filter& f : s.AC3Filters.records())
        f.FitToValues(Values);
}
BENCHMARK(BM_Paste1000IntoEmptyCode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
