// The planned editor's table on a full project: 50,000 tasks with two links
// each, 100 WBS elements, two values of activity code 1. Each figure runs with
// the filters off (arg 0) and with a filter on activity code 1 that shows
// half the tasks (arg 1).

#include "bench/BenchMain.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/PlannedOrder.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "planned/PlannedTable.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

constexpr int Tasks = 50000;

struct SilentBoxes : platform::MessageBoxes {
    platform::Answer show(const platform::MessageBoxCall&) override { return platform::Answer::Ok; }
};

// Unlike the pages benchmark, descriptions follow ref order, each task has a production rate, the
// project has a start date and neither successors nor baselines are set.
const model::ProjectStore& fullProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore s;
        // The project starts on the same day number the task starts are offset from, so task 1
        // starts 7 days in.
        s.Project.StartDate = 45355.0;
        for (int e = 2; e <= 100; ++e)
            (void)s.Elements.add(model::element());
        for (int k = 0; k < 2; ++k)
            (void)s.ActivityCodeValues[1].add(model::ActivityCodeValue());
        s.Planned.reserve(Tasks);
        for (int i = 1; i <= Tasks; ++i) {
            model::planned t;
            model::PlannedRow row;
            row.ref = i;
            row.elementRef = (i - 1) % 100 + 1;
            row.description = QStringLiteral("Task %1").arg(i);
            row.chainageFrom = (i * 37) % 1000;
            row.chainageTo = row.chainageFrom + 20 + i % 60;
            // Rates run from 5 to 11 in turn.
            row.productionRate = 5.0 + i % 7;
            // Odd tasks take value 2 and even ones value 1, so the filter on activity code 1 shows
            // one task in two.
            row.activityCode1 = i % 2 + 1;
            if (i > 6) {
                row.predecessors = QStringLiteral("%1,%2").arg(i - 3).arg(i - 6);
                row.relations = QStringLiteral("FS,SS");
                row.lags = QStringLiteral("0,2");
            }
            (void)model::SetAll(t, row, 0);
            t.UniqueId = t.SavedSequence = i;
            // Starts scatter over 1,050 day numbers, e.g. i = 1 gives 45,362.
            t.Start = 45355.0 + (i * 7) % 1050;
            t.Finish = t.LineFinish = t.Start + 10;
            (void)s.Planned.add(t);
        }
        s.NextTaskId = Tasks;
        return s;
    }();
    return store;
}

struct Editor {
    explicit Editor(int filtered)
        : store(std::make_unique<model::ProjectStore>(fullProject()))
        , table(*store, boxes, [](const platform::CellRefusal&) {})
    {
        // Filled first, then filtered: the filter is applied to a table that already holds every
        // row.
        table.fill();
        if (filtered)
            (void)table.setFilters({0, 1, 0, 0, 0});
    }
    // Copies the whole pristine project back and refills; it does not call setFilters, so
    // BM_Delete10000Rows and BM_Paste10000Rows set the filter again after it.
    void reset()
    {
        *store = fullProject();
        table.fill();
    }
    SilentBoxes boxes;
    std::unique_ptr<model::ProjectStore> store;
    plannedit::PlannedTable table;
};

void BM_OpenEditor(benchmark::State& state)
{
    model::ProjectStore store = fullProject();
    SilentBoxes boxes;
    for (auto _ : state) {
        // A new table each pass, with the filter set before fill, unlike Editor.
        plannedit::PlannedTable table(store, boxes, [](const platform::CellRefusal&) {});
        if (state.range(0))
            (void)table.setFilters({0, 1, 0, 0, 0});
        table.fill();
        benchmark::DoNotOptimize(table.statistics());
        for (int r = 1; r <= 40; ++r)          // the cells of the first screen
            for (int c = 0; c < plannedit::kColumnCount; ++c)
                benchmark::DoNotOptimize(table.table().cell(c, r));
        // Adds 8 bytes per data row to the table's own memory, e.g. 50,000 rows add 400,000 bytes.
        state.counters["table_bytes"] = static_cast<double>(table.table().memoryBytes()
                                                            + table.dataRows() * 8);
    }
}
BENCHMARK(BM_OpenEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EnterAfterEditingOneRow(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        // k cycles the value through 501 to 506 and then 500, so each commit sees a value
        // different from the one before.
        e.table.table().setCell(plannedit::ChainageToCol, 100, QString::number(500 + (++k % 7)));
        benchmark::DoNotOptimize(e.table.commit());
    }
}
BENCHMARK(BM_EnterAfterEditingOneRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StoreEveryRow(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++k;
        // Rewritten while paused so only store() is timed; k changes the values each pass, e.g.
        // row 20 gets 1001 and predecessor 16 when k = 1, then 1002 and 15 when k = 2.
        for (int r = 1; r <= e.table.dataRows(); ++r) {
            e.table.table().setCell(plannedit::ChainageToCol, r, QString::number(1000 + k + r % 10));
            // Rows 1 to 10 get an empty predecessor cell.
            e.table.table().setCell(plannedit::PredecessorCol, r, r > 10 ? QString::number(r - 5 + k % 2) : QString());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(e.table.store());
    }
}
BENCHMARK(BM_StoreEveryRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Copy: the whole table as the clipboard text; text_bytes is its size.
void BM_Copy(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = e.table.copyText();
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    // QString holds UTF-16, two bytes per character.
    state.counters["text_bytes"] = static_cast<double>(size) * 2;
}
BENCHMARK(BM_Copy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScheduleF9(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(e.table.schedule());
}
BENCHMARK(BM_ScheduleF9)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortByPredecessor(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(e.table.sortByColumn(plannedit::PredecessorCol));
}
BENCHMARK(BM_SortByPredecessor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_SortByStartDate(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(e.table.sortByColumn(plannedit::StartCol));
}
BENCHMARK(BM_SortByStartDate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_AddOnRow1(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (e.store->Planned.full()) {   // room for one more: the full project is at capacity
            // The current task count is passed as the ref to delete, and the table is refilled
            // while timing is paused.
            const int last[] = {e.store->PlannedCount()};
            model::DeletePlannedTasks(e.store->Planned, last);
            e.table.fill();
        }
        state.ResumeTiming();
        // A zero from addRow stops the benchmark with an error instead of timing a refused add.
        if (e.table.addRow(1) == 0)
            state.SkipWithError("add refused");
    }
}
BENCHMARK(BM_AddOnRow1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// Without the schedule run that follows every delete (see BM_ScheduleF9).
void BM_DeleteRow1(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    int deletes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // After 5,000 deletes the project is restored, so the table never falls below 45,000
        // tasks.
        if (++deletes > 5000) {
            e.reset();
            deletes = 1;
        }
        // Row 1's ref is read while paused; the timed part is the delete and the refill.
        const int ref = e.table.refOfRow(1);
        state.ResumeTiming();
        const int refs[] = {ref};
        benchmark::DoNotOptimize(model::DeletePlannedTasks(e.store->Planned, refs));
        e.table.fill();
    }
}
BENCHMARK(BM_DeleteRow1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole command: delete 10,000 rows, one schedule, refill.
void BM_Delete10000Rows(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        e.reset();
        if (state.range(0))
            (void)e.table.setFilters({0, 1, 0, 0, 0});
        state.ResumeTiming();
        // Reset and the filter run paused, so every pass deletes from the full project.
        benchmark::DoNotOptimize(e.table.deleteRows(1, 10000, 1));
    }
}
BENCHMARK(BM_Delete10000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Paste10000Rows(benchmark::State& state)
{
    Editor e(static_cast<int>(state.range(0)));
    e.table.fill();
    QStringList lines;
    for (int r = 1; r <= 10000; ++r) {
        // The list starts with kColumnCount empty cells; those not set below stay empty in each
        // TAB-separated line.
        QStringList cells(plannedit::kColumnCount);
        cells[0] = QString::number(r);
        // Element refs 1 to 100, matching the elements the project holds.
        cells[1] = QString::number(r % 100 + 1);
        cells[2] = QStringLiteral("Pasted %1").arg(r);
        cells[3] = QString::number(r % 1000);
        cells[4] = QString::number(r % 1000 + 50);
        cells[5] = QStringLiteral("12.5");
        cells[6] = QStringLiteral("0");
        cells[7] = QStringLiteral("0");
        // Rows from 7 on name predecessors r - 3 and r - 6, as the project's own tasks do.
        cells[8] = r > 6 ? QStringLiteral("%1,%2").arg(r - 3).arg(r - 6) : QString();
        cells[9] = QStringLiteral("FS,SS");
        cells[10] = QStringLiteral("0,2");
        cells[13] = QStringLiteral("1");
        lines << cells.join(QLatin1Char('\t'));
    }
    // Rows are joined by CR LF, so the last line has no line end.
    const QString text = lines.join(QStringLiteral("\r\n"));
    for (auto _ : state) {
        state.PauseTiming();
        e.reset();
        if (state.range(0))
            (void)e.table.setFilters({0, 1, 0, 0, 0});
        state.ResumeTiming();
        benchmark::DoNotOptimize(e.table.paste(text));
    }
}
BENCHMARK(BM_Paste10000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A clipboard of one row whose Description holds 10 MB: refused as no cell
// of the table holds it, within a second.
void BM_PasteATenMegabyteCell(benchmark::State& state)
{
    Editor e(0);
    QStringList cells(plannedit::kColumnCount);
    cells[0] = QStringLiteral("1");
    // Only ref and Description are set; the Description holds 10,485,760 characters.
    cells[2] = QString(10 * 1024 * 1024, QLatin1Char('x'));
    const QString text = cells.join(QLatin1Char('\t'));
    for (auto _ : state)
        benchmark::DoNotOptimize(e.table.paste(text));
}
BENCHMARK(BM_PasteATenMegabyteCell)->Unit(benchmark::kMillisecond)->Iterations(3);

// A clipboard of 10 MB no cell's length shows: a quoted Description across
// its line ends (0) or TABs (1), TABs alone (2), line ends alone (3). Each is
// refused by its size before a cell is read.
void BM_PasteTenMegabytesOfFewCharacters(benchmark::State& state)
{
    Editor e(0);
    constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
    const auto quoted = [&](const QString& part) {
        // Each text opens with two cells and a quote, then repeats part as often as whole copies
        // fit in 10 MB, e.g. "Haul\r\n" (6 characters) 1,747,626 times, 10,485,756 characters, and
        // "Haul\t" 2,097,152 times, exactly 10 MB.
        return QStringLiteral("1\t1\t\"") + part.repeated(kTenMegabytes / part.size()) + QLatin1Char('"');
    };
    const QString texts[] = {quoted(QStringLiteral("Haul\r\n")), quoted(QStringLiteral("Haul\t")),
                             QString(kTenMegabytes, QLatin1Char('\t')), QString(kTenMegabytes, QLatin1Char('\n'))};
    const QString& text = texts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(e.table.paste(text));
}
// DenseRange gives arguments 0 to 3, one for each text.
BENCHMARK(BM_PasteTenMegabytesOfFewCharacters)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
