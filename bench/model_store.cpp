// The store services on a full-size project: 50,000 planned tasks with two
// links each, three baselines of 50,000 tasks, 200,000 actuals, 998 values of
// activity code 1, and 10,000 tasks on WBS element 2.

#include "model/ProjectStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

// Tasks sets both the planned count and the length of the shuffled id list below; CodeValues is
// the modulus that spreads tasks and actuals over values 1 to 998.
constexpr int Tasks = 50000;
constexpr int Actuals = 200000;
constexpr int CodeValues = 998;

// Builds the project once, on the first call, into a function-local static and hands out a const
// reference; each benchmark copies it into its own store, so no benchmark starts from what another
// one changed.
const model::ProjectStore& bigProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore s;
        for (int e = 2; e <= 6; ++e)
            (void)s.InsertElement(e);
        for (int v = 1; v <= CodeValues; ++v)
            (void)s.InsertActivityCodeValue(1, v);
        s.Planned.reserve(Tasks);
        for (int k = 1; k <= Tasks; ++k) {
            model::planned task;
            task.Ref = k;
            task.UniqueId = k;
            // Tasks on multiples of 5 go to element 2, giving exactly 10,000; the rest take 1, 3
            // or 5 from k % 3, e.g. k = 10 gives 2, k = 7 gives 3, k = 9 gives 1.
            task.ElementRef = k % 5 == 0 ? 2 : 1 + k % 3 * 2;
            // Gives values 1 to 998 in turn, e.g. k = 997 gives 998 and k = 998 wraps to 1.
            task.ActivityCode1 = 1 + k % CodeValues;
            int links = 0;
            // Links go back to k - 1 and k - 2, filled from index 1; task 1 gets none and task 2
            // gets only task 1.
            for (int back = 1; back <= 2 && k - back >= 1; ++back) {
                ++links;
                task.PredecessorRefs[links] = k - back;
                task.PredecessorRelations[links] = 1;
            }
            // The chained assignment keeps the three counts equal to the number of predecessor
            // entries written.
            task.PredecessorCount = task.LagCount = task.RelationCount = links;
            // Successors mirror the predecessors, k + 1 and k + 2, so task 49,999 has one and task
            // 50,000 none.
            for (int ahead = 1; ahead <= 2 && k + ahead <= Tasks; ++ahead)
                task.Successors[++task.SuccessorCount] = k + ahead;
            (void)s.Planned.add(task);
        }
        // Every baseline holds the same tasks, in the same order, as the planned list.
        for (int b = 1; b <= 3; ++b)
            s.BaselineTasks[b] = s.Planned;
        s.Actuals.reserve(Actuals);
        for (int k = 1; k <= Actuals; ++k) {
            model::actual record;
            record.Ref = k;
            // Actuals spread over elements 1 to 6 and, like the tasks, over code values 1 to 998.
            record.ElementRef = 1 + k % 6;
            record.ActivityCode1 = 1 + k % CodeValues;
            (void)s.Actuals.add(record);
        }
        return s;
    }();
    return store;
}

void BM_DeletePlannedTask1(benchmark::State& state)
{
    model::ProjectStore store = bigProject();
    // Only Planned is restored from the pristine project before each pass; the delete itself is
    // the sole timed step.
    for (auto _ : state) {
        state.PauseTiming();
        store.Planned = bigProject().Planned;
        state.ResumeTiming();
        store.DeletePlannedTask(1);
    }
}
BENCHMARK(BM_DeletePlannedTask1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteElementTasks10000(benchmark::State& state)
{
    model::ProjectStore store = bigProject();
    for (auto _ : state) {
        state.PauseTiming();
        store.Planned = bigProject().Planned;
        state.ResumeTiming();
        store.DeleteElementTasks(2);
    }
    // Reports how many planned tasks the last pass left.
    state.counters["left"] = store.PlannedCount();
}
BENCHMARK(BM_DeleteElementTasks10000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_InsertActivityCodeValueAt1(benchmark::State& state)
{
    model::ProjectStore store = bigProject();
    for (auto _ : state) {
        // Only the insert is timed; the paused delete returns the store to 998 values for the next
        // pass.
        store.InsertActivityCodeValue(1, 1);       // the 999th value
        state.PauseTiming();
        store.DeleteActivityCodeValue(1, 1);       // puts every reference back
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertActivityCodeValueAt1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Look-ups right after a change, so the first one rebuilds the index.
void BM_FindBaselineTaskById50000(benchmark::State& state)
{
    model::ProjectStore store = bigProject();
    std::vector<int> ids(Tasks);
    std::iota(ids.begin(), ids.end(), 1);
    // A fixed seed gives every run the same scattered order, so look-ups do not follow storage
    // order.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        (void)store.BaselineTasks[2].records();    // counts as a change
        state.ResumeTiming();
        long sum = 0;
        for (int id : ids)
            sum += store.FindBaselineTaskById(2, id);
        // Keeps the summed results alive so the look-up loop is not optimised away.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindBaselineTaskById50000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The baseline labels' pattern: each look-up followed by a mutable read of
// the task it found.
void BM_FindPlannedByIdBetweenReads50000(benchmark::State& state)
{
    model::ProjectStore store = bigProject();
    for (auto _ : state) {
        state.PauseTiming();
        (void)store.Planned.records();             // counts as a change
        state.ResumeTiming();
        long sum = 0;
        // std::as_const picks the const overloads for walking the baseline, so the find on Planned
        // is the only mutable read between look-ups.
        for (const model::planned& task : std::as_const(store.BaselineTasks[1]))
            if (model::planned* current = store.Planned.find(store.FindPlannedById(task.UniqueId)))
                sum += current->Ref;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindPlannedByIdBetweenReads50000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Defines main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
