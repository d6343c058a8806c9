/*
 * Times the reports over a project from bench::reportProject: period tables at each frequency,
 * statistics computed and then written and tabulated, and the rate and average reports with their
 * cell text and graphs painted into fixed-size images through the QPainter canvas. Most benchmarks
 * share one project built on first use and only read it. The statistics-shown benchmark builds its
 * own, because it writes into the project. Two stress cases build their own stores: records
 * spanning thousands of years for the period table, and thousands of overlapping planned rows for
 * the detailed curve, where only drawing is timed.
 */
#include "bench/BenchMain.h"
#include "ReportsProject.h"

#include "reports/PeriodTable.h"
#include "reports/RateGraphs.h"
#include "reports/RateReports.h"
#include "reports/Statistics.h"
#include "reports/StatisticsTables.h"

#include "model/DayNumber.h"
#include "platform/QPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Built on the first call and kept for the process, so every benchmark that reads it pays for the
// build at most once and outside its timed loop.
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
    // The argument 0, 1 or 2 becomes the frequency. The rows counter reports the size of the last
    // table built.
    o.frequency = static_cast<reports::Frequency>(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        const reports::PeriodTable t = reports::BuildPeriodTable(store, o);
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
        benchmark::DoNotOptimize(reports::ComputeStatistics(store, r));
}
BENCHMARK(BM_Statistics)->Arg(0)->Arg(2)->ArgNames({"series"})->Unit(benchmark::kMillisecond);


// The rate report's rows and table text, then its graph into a 984 x 661
// image through the QPainter backend.
void BM_RateReport(benchmark::State& state)
{
    const model::ProjectStore& store = project();
    reports::RateReportOptions o;
    o.selection.wbs = 0;
    QImage image(984, 661, QImage::Format_RGB32);
    // Each iteration rebuilds the report, formats the six cells of every planned and actual row
    // (their total length keeps the formatting from being dropped), and then paints the graph.
    for (auto _ : state) {
        const reports::RateReport r = reports::buildRateReport(store, o);
        qsizetype chars = 0;
        for (const auto& row : r.planned)
            for (int c = 0; c < 6; ++c)
                chars += r.cellText(row, c).size();
        for (const auto& row : r.actual)
            for (int c = 0; c < 6; ++c)
                chars += r.cellText(row, c).size();
        benchmark::DoNotOptimize(chars);
        QPainter painter(&image);
        {
            platform::QPainterCanvas canvas(&painter);
            reports::drawRateGraph(canvas, image.size(), r);
        }
    }
}
BENCHMARK(BM_RateReport)->Unit(benchmark::kMillisecond);

// Date order or chainage order, simple or detailed curve.
void BM_AverageReport(benchmark::State& state)
{
    const model::ProjectStore& store = project();
    reports::AverageReportOptions o;
    o.base.selection.wbs = 0;
    // With chainageOrder 0 the report is in date order; with detailed 0 the graph draws the simple
    // curve.
    o.dateOrder = state.range(0) == 0;
    const bool simple = state.range(1) == 0;
    QImage image(984, 731, QImage::Format_RGB32);
    for (auto _ : state) {
        const reports::AverageReport r = reports::buildAverageReport(store, o);
        qsizetype chars = 0;
        // The planned table's text: more than the window formats (its table
        // formats the cells it shows), kept as the yardstick of earlier runs.
        for (const auto& row : r.planned)
            for (int c = 0; c < 9; ++c)
                chars += r.cellText(row, c).size();
        benchmark::DoNotOptimize(chars);
        QPainter painter(&image);
        {
            platform::QPainterCanvas canvas(&painter);
            reports::drawAverageGraph(canvas, image.size(), r, simple);
        }
    }
}
BENCHMARK(BM_AverageReport)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"chainageOrder", "detailed"})
    ->Unit(benchmark::kMillisecond);

// The start date column of a 50,000-row table.
void BM_ShortDates(benchmark::State& state)
{
    // 50,000 dates cycling through 3,650 consecutive days from the report's start.
    for (auto _ : state)
        for (int i = 0; i < 50000; ++i)
            benchmark::DoNotOptimize(model::formatShortDate(bench::ReportStart + i % 3650));
}
BENCHMARK(BM_ShortDates)->Unit(benchmark::kMillisecond);

// Computed, written into the header and turned into the dialog's tables.
void BM_StatisticsShown(benchmark::State& state)
{
    // A store of its own rather than the shared one, because writeStatistics writes into its
    // Project.
    auto store = bench::reportProject();
    reports::StatisticsRequest r;
    r.series = static_cast<std::int32_t>(state.range(0));
    r.dataDate = bench::ReportStart + 365.25 * bench::ReportYears / 2 + 0.91125327547;
    r.startupDate = bench::ReportStart;
    for (auto _ : state) {
        // The tables are built from the project after the write, so they read the statistics just
        // stored.
        reports::writeStatistics(store->Project, reports::ComputeStatistics(*store, r));
        benchmark::DoNotOptimize(reports::statisticsTables(store->Project, r.series));
    }
}
BENCHMARK(BM_StatisticsShown)->Arg(0)->Arg(2)->ArgNames({"series"})->Unit(benchmark::kMillisecond);

// Hostile spans: records each covering nearly eight thousand years, read
// monthly (about 95,000 rows), planned on two calendars and actuals.
std::unique_ptr<model::ProjectStore> longSpanProject(int records)
{
    auto s = std::make_unique<model::ProjectStore>();
    const double first = -693593.0 + 10.0;   // January of the year 1
    const double last = first + 7900 * 365.25;
    s->Project.StartDate = first;
    s->Project.EndDate = last;
    // Twenty ten-day non-working ranges, one every 180 days, starting 20 days after the first
    // date.
    model::Calendar holidays;
    for (int r = 0; r < 20; ++r)
        holidays.AddNonWorkRange(first + 180 * r + 20, first + 180 * r + 30);
    (void)s->Calendars.add(holidays);
    for (int i = 1; i <= records; ++i) {
        model::planned t;
        // Calendar numbers alternate between 2 for odd records and 1 for even ones.
        t.CalendarNumber = i % 2 + 1;
        // Each record starts 0 to 364 days plus a quarter day after the first date and finishes 0
        // to 364 days plus half a day before the last. Each one has an actual over the same dates.
        t.Start = first + i % 365 + 0.25;
        t.Finish = last - i % 365 - 0.5;
        t.LineFinish = t.TrailingStart = t.Finish;
        t.WorkDuration = 2000000.0;
        t.Length = 1000.0 + i;
        t.AverageRate = t.Length / t.WorkDuration;
        (void)s->Planned.add(t);
        model::actual a;
        a.DateFrom = t.Start;
        a.DateTo = t.Finish;
        a.Span = 10.0;
        a.Duration = 2000000.0;
        (void)s->Actuals.add(a);
    }
    return s;
}

void BM_PeriodTableLongSpans(benchmark::State& state)
{
    const auto store = longSpanProject(static_cast<int>(state.range(0)));
    reports::PeriodOptions o;
    // Only the actual series is shown; the other series keep their default options.
    o.shown[static_cast<std::size_t>(reports::Series::Actual)] = true;
    o.frequency = reports::Frequency::Monthly;
    std::size_t rows = 0;
    for (auto _ : state) {
        const reports::PeriodTable t = reports::BuildPeriodTable(*store, o);
        rows = t.rows.size();
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PeriodTableLongSpans)->Arg(50)->Arg(500)->Arg(50000)->ArgNames({"records"})
    ->Unit(benchmark::kMillisecond);

// 10,000 planned rows over the same stretch of chainage: the detailed curve
// walks each of them across the whole graph.
void BM_DetailedCurveOverlapping(benchmark::State& state)
{
    // The store and the report are built once per run, before the timed loop, so only drawing is
    // measured.
    model::ProjectStore store;
    for (int i = 1; i <= 10000; ++i) {
        model::planned t;
        // Starts spread over 400 days, and each row's work duration equals its span of 10 to 16
        // days. For i = 3 the rate is 5000 / 13, about 384.6.
        t.Start = 45355.0 + i % 400;
        t.Finish = t.Start + 10.0 + i % 7;
        t.LineFinish = t.TrailingStart = t.Finish;
        t.ChainageFrom = 0.0;
        t.ChainageTo = 5000.0;
        t.Length = 5000.0;
        t.WorkDuration = 10.0 + i % 7;
        t.AverageRate = t.Length / t.WorkDuration;
        t.WorkRate = t.AverageRate;
        (void)store.Planned.add(t);
    }
    reports::AverageReportOptions o;
    o.base.selection.wbs = 0;
    const reports::AverageReport r = reports::buildAverageReport(store, o);
    QImage image(984, 731, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        platform::QPainterCanvas canvas(&painter);
        // false selects the detailed curve.
        reports::drawAverageGraph(canvas, image.size(), r, false);
    }
}
BENCHMARK(BM_DetailedCurveOverlapping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Text on the image needs the GUI application's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
