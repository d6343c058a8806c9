/*
 * Times rolling planned tasks and actual records up into 1,000 elements, with each record assigned
 * to an element in turn by its ElementRef. The task length, duration and dates are computed before
 * timing begins, and the same elements vector is reused in every round.
 */
#include "model/RollUps.h"
#include "model/actual.h"
#include "model/element.h"
#include "model/planned.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A full project: 1,000 elements, the activities spread over them.
std::vector<model::planned> makeTasks(int count, int elements)
{
    std::vector<model::planned> tasks(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        model::planned& t = tasks[static_cast<std::size_t>(i)];
        // ElementRef is 1-based and wraps round: task 1000 goes to element 1.
        t.ElementRef = i % elements + 1;
        t.ChainageFrom = i * 10.0;
        t.ChainageTo = i * 10.0 + 250.0;
        model::ComputeLength(t);
        t.ProductionRate = 25.0;
        model::ComputeDuration(t, 0);
        t.Start = 45000.0 + i % 300;
        // Finish reads the WorkDuration set by ComputeDuration, so it has to come after that call.
        t.Finish = t.Start + t.WorkDuration;
    }
    return tasks;
}

void BM_RollUpPlanned(benchmark::State& state)
{
    const int elementCount = 1000;
    const std::vector<model::planned> tasks = makeTasks(static_cast<int>(state.range(0)), elementCount);
    std::vector<model::element> elements(elementCount);
    for (auto _ : state) {
        model::RollUpPlanned(elements, tasks);
        benchmark::DoNotOptimize(elements.data());
    }
}
// A multiplier of 8 between 512 and 50000 runs 512, 4096, 32768 and 50000 tasks.
BENCHMARK(BM_RollUpPlanned)->RangeMultiplier(8)->Range(512, 50000);

void BM_RollUpActuals(benchmark::State& state)
{
    const int elementCount = 1000;
    std::vector<model::actual> actuals(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < actuals.size(); ++i) {
        actuals[i].ElementRef = static_cast<int>(i % elementCount) + 1;
        actuals[i].ChainageTo = static_cast<double>(i);
    }
    std::vector<model::element> elements(elementCount);
    for (auto _ : state) {
        model::RollUpActuals(elements, actuals);
        benchmark::DoNotOptimize(elements.data());
    }
}
BENCHMARK(BM_RollUpActuals)->Arg(200000);

} // namespace

BENCHMARK_MAIN();
