#include "ReportsProject.h"

#include "reports/PeriodTable.h"
#include "reports/Statistics.h"

#include <benchmark/benchmark.h>

namespace {

const model::ProjectStore& project()
{
    static const auto store = bench::reportProject();
    return *store;
}

// Every series on, automatic range, trend of 10.
void BM_PeriodTable(benchmark::State& state)
{
    const model::ProjectStore& store = project();
    reports::PeriodOptions o;
    o.shown.fill(true);
    o.trend = true;
    o.ignoreZeroDuration = false;
    o.frequency = static_cast<reports::Frequency>(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        const reports::PeriodTable t = reports::buildPeriodTable(store, o);
        rows = t.rows.size();
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PeriodTable)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"frequency"})->Unit(benchmark::kMillisecond);

// Data date mid-project; series 0 planned, 2 a baseline.
void BM_Statistics(benchmark::State& state)
{
    const model::ProjectStore& store = project();
    reports::StatisticsRequest r;
    r.series = static_cast<std::int32_t>(state.range(0));
    r.dataDate = bench::ReportStart + 365.25 * bench::ReportYears / 2 + 0.91125327547;
    r.startupDate = bench::ReportStart;
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::computeStatistics(store, r));
}
BENCHMARK(BM_Statistics)->Arg(0)->Arg(2)->ArgNames({"series"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
