// The pages below the planned table on a full project: 50,000 tasks with two
// links each and three baselines of 50,000 copies (in reverse order, so the
// copies are found by id, not by position).

#include "bench/BenchMain.h"
#include "model/PlannedInput.h"
#include "model/ProjectStore.h"
#include "planned/PlannedPages.h"
#include "planned/PlannedTable.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Tasks = 50000;

// Answers every message box with Ok at once, so no table or page action waits for a user.
struct SilentBoxes : platform::MessageBoxes {
    platform::Answer show(const platform::MessageBoxCall&) override { return platform::Answer::Ok; }
};

// Built once into a function-local static; each Editor copies it, so the pristine project is never
// changed.
const model::ProjectStore& fullProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore s;
        for (int e = 2; e <= 100; ++e)
            (void)s.Elements.add(model::element());
        for (int k = 0; k < 2; ++k)
            (void)s.ActivityCodeValues[1].add(model::ActivityCodeValue());
        for (int i = 1; i <= Tasks; ++i) {
            model::planned t;
            model::PlannedRow row;
            row.ref = i;
            // Spreads tasks over element refs 1 to 100, e.g. i = 101 gives 1 again.
            row.elementRef = (i - 1) % 100 + 1;
            // 7919 shares no factor with 50,000, so i = 1 to 50,000 yields each number 0 to 49,999
            // once (i = 1 gives 7919, i = 50,000 gives 0): descriptions are distinct and unsorted
            // by ref.
            row.description = QStringLiteral("Task %1").arg((i * 7919) % Tasks);
            row.chainageFrom = (i * 37) % 1000;
            // Each task spans 20 to 79 chainage units from a start between 0 and 999.
            row.chainageTo = row.chainageFrom + 20 + i % 60;
            row.activityCode1 = i % 2 + 1;
            // From task 7 on, predecessors i - 3 and i - 6 go in as text with their relations and
            // lags, read by SetAll as a table row would be.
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
            // Successors i + 3 and i + 6 match the predecessors set above; where i + 6 passes the
            // last task the second repeats i + 3, and the last three tasks get none.
            if (i + 3 <= Tasks) {
                t.SuccessorCount = 2;
                t.Successors[1] = i + 3;
                t.Successors[2] = i + 6 <= Tasks ? i + 6 : i + 3;
            }
            (void)s.Planned.add(t);
        }
        for (int k = 1; k <= 3; ++k) {
            for (int i = Tasks; i >= 1; --i) {
                model::planned copy = s.Planned[i];
                // Baseline k starts 3 × k days earlier than the plan, 3 days for baseline 1 and 9
                // for baseline 3, so every task shows a variance.
                copy.Start -= 3 * k;
                (void)s.BaselineTasks[k].add(copy);
            }
            s.BaselineNames[k] = QStringLiteral("Baseline %1").arg(k);
        }
        s.BaselinesInUse = 3;
        s.NextTaskId = Tasks;
        return s;
    }();
    return store;
}

// Members are built in declaration order, so boxes and store exist before table takes them by
// reference, and table before pages; store sits on the heap so its address stays fixed.
struct Editor {
    Editor()
        : store(std::make_unique<model::ProjectStore>(fullProject()))
        , table(*store, boxes, [](const platform::CellRefusal&) {})
        , pages(*store, table)
    {
        table.fill();
    }
    SilentBoxes boxes;
    std::unique_ptr<model::ProjectStore> store;
    plannedit::PlannedTable table;
    plannedit::PlannedPages pages;
};

// A change of the current row: every page and the variances.
void BM_ShowDetails(benchmark::State& state)
{
    Editor editor;
    int row = 1;
    for (auto _ : state) {
        // Steps 7 rows per pass and keeps the row between 7 and 49,996, e.g. 1 → 8 → 15.
        row = row % (Tasks - 10) + 7;
        editor.pages.row = row;
        editor.pages.ShowDetails();
        // Reading one variance cell keeps the page refill from being optimised away.
        benchmark::DoNotOptimize(editor.pages.VGrid[1][3]);
    }
}
BENCHMARK(BM_ShowDetails)->Unit(benchmark::kMicrosecond);

// A key released in the table, then the next key down (the page refill).
void BM_KeyRelease(benchmark::State& state)
{
    Editor editor;
    editor.pages.row = 500;
    // The edited cell is set once; each pass repeats the key release on that column and the key
    // down after it.
    editor.table.table().setCell(plannedit::ChainageDurationCol, 500, QStringLiteral("12"));
    for (auto _ : state) {
        editor.pages.PGridKeyUp(plannedit::ChainageDurationCol);
        editor.pages.PGridKeyDown(plannedit::Key::Other);
    }
}
BENCHMARK(BM_KeyRelease)->Unit(benchmark::kMicrosecond);

void BM_PickerOpen(benchmark::State& state)
{
    const model::ProjectStore& store = fullProject();
    for (auto _ : state) {
        plannedit::TaskPickerRows rows(store);
        // Reading the last row's cell in column 2 keeps the picker's construction from being
        // discarded.
        benchmark::DoNotOptimize(rows.cell(2, rows.rows() - 1));
    }
}
BENCHMARK(BM_PickerOpen)->Unit(benchmark::kMillisecond);

void BM_PickerSortByDescription(benchmark::State& state)
{
    const model::ProjectStore& store = fullProject();
    for (auto _ : state) {
        // Only the sort is timed; building the rows is paused.
        state.PauseTiming();
        plannedit::TaskPickerRows rows(store);
        state.ResumeTiming();
        rows.SortAscending(2);
        benchmark::DoNotOptimize(rows.refAt(0));
    }
}
BENCHMARK(BM_PickerSortByDescription)->Unit(benchmark::kMillisecond);

// Enter on the Successors page: every row read, links rewritten, table stored and refilled.
void BM_SuccessorsRebuild(benchmark::State& state)
{
    Editor editor;
    editor.pages.row = 1000;
    // Fills the pages for row 1000 once, so every Enter rebuilds that task's successors from the
    // same page.
    editor.pages.ShowDetails();
    for (auto _ : state) {
        const bool done = editor.pages.SGridKeyUp(1, plannedit::Key::Enter);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_SuccessorsRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // runBenchmarks is given QCoreApplication, so the table and pages run under a Qt application
    // object with no GUI.
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
