// The calendar report of a full project (100 calendars of 99 ranges): its
// lines, and the text document the report window shows and prints.

#include "bench/BenchMain.h"
#include "calendars/CalendarReportDocument.h"
#include "model/CalendarReport.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

const model::ProjectStore& fullProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore s;
        for (int k = 2; k <= model::CalendarCapacity; ++k) {
            model::Calendar c;
            model::writeField(c.Name, QStringLiteral("Calendar %1").arg(k));
            for (int j = 1; j <= model::Calendar::MaxRanges; ++j)
                c.AddNonWorkRange(45000.0 + 7 * j, 45001.0 + 7 * j + (j % 2) * 0.5);
            (void)s.Calendars.add(c);
        }
        return s;
    }();
    return store;
}

void BM_ReportLines(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(model::calendarReportLines(fullProject()));
}
BENCHMARK(BM_ReportLines)->Unit(benchmark::kMillisecond);

// What the window does when it is shown: the lines, then the document.
void BM_ReportDocument(benchmark::State& state)
{
    QTextDocument document;
    for (auto _ : state) {
        calendars::fillCalendarReport(document, model::calendarReportLines(fullProject()));
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
