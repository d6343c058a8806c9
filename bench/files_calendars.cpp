// The calendar commands on a full-size project: 100 calendars of 99 ranges,
// 999 WBS elements, 50,000 planned tasks, three baselines of 50,000 and 100
// saved layouts, every reference spread over the calendars.

#include "files/CalendarFile.h"
#include "model/CalendarReport.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <span>
#include <variant>

namespace {

constexpr int Calendars = 100;
constexpr int Tasks = 50000;

// Makes a named calendar with MaxRanges non-work ranges a week apart, where each odd j ends half a
// day later: j = 1 gives 45007 to 45008.5, and j = 2 gives 45014 to 45015.
model::Calendar fullCalendar(int k)
{
    model::Calendar c;
    model::writeField(c.Name, QStringLiteral("Calendar %1").arg(k));
    for (int j = 1; j <= model::Calendar::MaxRanges; ++j)
        c.AddNonWorkRange(45000.0 + 7 * j, 45001.0 + 7 * j + (j % 2) * 0.5);
    return c;
}

const model::ProjectStore& fullProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore s;
        for (int k = 2; k <= Calendars; ++k)
            (void)s.Calendars.add(fullCalendar(k));
        // Elements is emptied first, so the refs run 1 to ElementCapacity, and each default
        // calendar is 1 + e % 100: element 99 takes calendar 100, and element 100 takes calendar
        // 1.
        s.Elements.truncate(0);
        for (int e = 1; e <= model::ElementCapacity; ++e) {
            model::element element;
            element.Ref = e;
            element.DefaultCalendar = 1 + e % Calendars;
            (void)s.Elements.add(element);
        }
        s.Planned.reserve(Tasks);
        for (int k = 1; k <= Tasks; ++k) {
            model::planned task;
            task.Ref = k;
            task.UniqueId = k;
            task.CalendarNumber = 1 + k % Calendars;
            (void)s.Planned.add(task);
        }
        // Each baseline is a full copy of the planned tasks.
        for (int b = 1; b <= model::BaselineCount; ++b)
            s.BaselineTasks[b] = s.Planned;
        for (int l = 1; l <= model::LayoutCapacity; ++l) {
            // Each layout is a copy of the working layout that differs only in its shading
            // calendar.
            model::ChartParams layout = s.WorkingLayout;
            layout.ShadingCalendar = 1 + l % Calendars;
            (void)s.Layouts.add(layout);
        }
        return s;
    }();
    return store;
}

// Each round deletes calendar 2 and appends one, so every round passes over
// the same references (the work does not depend on their values).
void BM_DeleteCalendar2(benchmark::State& state)
{
    // A copy of the shared project, so the deletions never reach the static one.
    model::ProjectStore store = fullProject();
    const model::Calendar spare = fullCalendar(0);
    for (auto _ : state) {
        // Only the delete is timed; appending the spare outside the timing keeps the number of
        // calendars the same for the next round.
        store.DeleteCalendar(2);
        state.PauseTiming();
        (void)store.Calendars.add(spare);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteCalendar2)->Unit(benchmark::kMillisecond);

std::span<const model::Calendar> exported()
{
    // subspan(1) skips the first record, so 99 calendars are exported.
    return fullProject().Calendars.records().subspan(1);
}

void BM_ExportCalendarsToMemory(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // Each round writes into a new, empty buffer.
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(files::writeCalendars(exported(), buffer));
    }
}
BENCHMARK(BM_ExportCalendarsToMemory)->Unit(benchmark::kMicrosecond);

// Through the temporary file and its flush to the disk, as the command does.
void BM_ExportCalendarFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendars.LVC"));
    for (auto _ : state)
        benchmark::DoNotOptimize(files::exportCalendarFile(path, exported()));
}
BENCHMARK(BM_ExportCalendarFile)->Unit(benchmark::kMillisecond);

// Reading the 99 calendars and appending them all to a new project.
void BM_ImportCalendarFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendars.LVC"));
    // Any true result from exportCalendarFile is treated as a failure here.
    if (files::exportCalendarFile(path, exported())) {
        state.SkipWithError("export failed");
        return;
    }
    model::ProjectStore project;
    for (auto _ : state) {
        // Keeping only the first calendar and emptying the imported list lets every round append
        // the same 99 calendars to the same starting project.
        project.Calendars.truncate(1);
        project.ImportedCalendars.clear();
        auto read = files::readCalendarFile(path);
        // Anything in the variant other than the vector of calendars counts as a failed read.
        auto* calendars = std::get_if<std::vector<model::Calendar>>(&read);
        if (!calendars) {
            state.SkipWithError("import failed");
            return;
        }
        for (const model::Calendar& c : *calendars)
            (void)project.ImportedCalendars.add(c);
        benchmark::DoNotOptimize(project.AppendImportedCalendars());
    }
}
BENCHMARK(BM_ImportCalendarFile)->Unit(benchmark::kMillisecond);

void BM_CalendarReportLines(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(model::calendarReportLines(fullProject()));
}
BENCHMARK(BM_CalendarReportLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
