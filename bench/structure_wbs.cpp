// The WBS element table on a full project: 1,000 elements, 1,000 WBS code
// values, 50,000 planned tasks with two links each, three baselines of
// 50,000, 200,000 actuals, 100 WBS and 100 WBS-code filters.

#include "bench/CapacityProject.h"

#include "model/ProjectStore.h"
#include "platform/TextTable.h"
#include "structure/ElementTable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// elements: 1,000 for the full project; 999 leaves room for a copy.
std::unique_ptr<model::ProjectStore> wbsProject(int elements)
{
    auto s = bench::fullProject();
    // Appends elements until there are `elements` of them; with 999 there is room for a copied or
    // pasted element.
    while (s->ElementCount() < elements)
        (void)s->InsertElement(s->ElementCount() + 1);
    for (int v = 1; v <= model::CodeValueCapacity; ++v)
        (void)s->InsertWBSCode(v);
    // 100 group filters, each with one entry per element up to Filter::MaxEntries, and 100
    // WBS-code filters of MaxEntries entries each.
    for (int f = 0; f < 100; ++f) {
        model::GroupFilter g;
        for (int k = 1; k <= std::min(s->ElementCount(), model::Filter::MaxEntries); ++k)
            g.AddEntry();
        (void)s->GroupFilters.add(g);
        model::WBSCFilter w;
        for (int k = 1; k <= model::Filter::MaxEntries; ++k)
            w.AddEntry();
        (void)s->WBSCFilters.add(w);
    }
    for (int k = 1; k <= s->ElementCount(); ++k)
        s->Elements[k].WBSCodeValue = k;
    return s;
}

const model::ProjectStore& fullWbsProject()
{
    // Built once at full element capacity and shared by every benchmark that only reads it.
    static const auto project = wbsProject(model::ElementCapacity);
    return *project;
}

void BM_FillGrid(benchmark::State& state)
{
    // The project is held const, but ElementTable takes a non-const reference; this benchmark only
    // fills the grid from it.
    model::ProjectStore& project = const_cast<model::ProjectStore&>(fullWbsProject());
    platform::TextTable table(structure::ElementTable::Columns);
    structure::ElementTable logic(project, table);
    logic.setUp();
    for (auto _ : state) {
        logic.FillGrid();
        // What a screen of rows shows, counts included.
        for (int r = 1; r <= 40; ++r)
            benchmark::DoNotOptimize(table.cell(structure::ElementTable::ActualCountCol, r));
    }
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_StoreGrid(benchmark::State& state)
{
    // A copy, so StoreGrid writes into its own project and leaves the shared one unchanged.
    model::ProjectStore project = fullWbsProject();
    platform::TextTable table(structure::ElementTable::Columns);
    structure::ElementTable logic(project, table);
    logic.setUp();
    logic.FillGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(logic.StoreGrid());
}
BENCHMARK(BM_StoreGrid)->Unit(benchmark::kMillisecond);

void BM_RemoveFirstElement(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Copying and destroying the full project are both paused, so only DeleteElement is timed;
        // the count is fixed at 8 because every iteration copies the whole project.
        auto project = std::make_unique<model::ProjectStore>(fullWbsProject());
        state.ResumeTiming();
        benchmark::DoNotOptimize(project->DeleteElement(1, model::ProjectStore::ElementRecords::MoveToFirst));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveFirstElement)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_MoveElement(benchmark::State& state)
{
    model::ProjectStore project = fullWbsProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(project.SwapElements(1, 2));
}
BENCHMARK(BM_MoveElement)->Unit(benchmark::kMillisecond);

// An element of 10,000 tasks and 40,000 actuals, in a project with room for the copies.
void BM_CopyElement(benchmark::State& state)
{
    auto project = wbsProject(model::ElementCapacity - 1);
    project->Planned.truncate(40000);
    project->Actuals.truncate(160000);
    // Every fourth record goes to element 2 and the rest to element 3: of 40,000 tasks and 160,000
    // actuals, element 2 gets 10,000 tasks and 40,000 actuals.
    for (int i = 1; i <= project->PlannedCount(); ++i)
        project->Planned[i].ElementRef = i % 4 == 0 ? 2 : 3;
    for (int i = 1; i <= project->ActualCount(); ++i)
        project->Actuals[i].ElementRef = i % 4 == 0 ? 2 : 3;
    // Counts before any copy, used to cut off what each copy appends.
    const int tasks = project->PlannedCount();
    const int actuals = project->ActualCount();
    for (auto _ : state) {
        const auto r = project->CopyElement(QStringLiteral("Copy"), true, true, 2);
        state.PauseTiming();
        if (r.refusal != model::ProjectStore::CopyRefusal::None)
            state.SkipWithError("copy refused");
        // Undoes the copy: the appended tasks and actuals are cut off, the new element's filter
        // entries are deleted and the element list goes back to 999.
        project->Planned.truncate(tasks);
        project->Actuals.truncate(actuals);
        project->DeleteElementFilterEntries(r.position);
        project->Elements.truncate(model::ElementCapacity - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyElement)->Unit(benchmark::kMillisecond);

// 1,000 lines of 16 cells into a table of 999 elements (one is appended), then stored.
void BM_Paste1000Lines(benchmark::State& state)
{
    auto project = wbsProject(model::ElementCapacity - 1);
    QString text;
    for (int r = 1; r <= 1000; ++r)
        text += QStringLiteral("%1\tPasted %1\t1\t255\t65280\t2\t1\t2\t1\t3\t1\t%2\t1\t%1\t0\t0\r\n").arg(r).arg(r * 10.5);
    platform::TextTable table(structure::ElementTable::Columns);
    structure::ElementTable logic(*project, table);
    logic.setUp();
    for (auto _ : state) {
        state.PauseTiming();
        // Refilling from the store is paused, so each paste starts from the 999 stored elements.
        logic.FillGrid();
        state.ResumeTiming();
        const auto out = logic.paste(text);
        benchmark::DoNotOptimize(logic.StoreGrid());
        state.PauseTiming();
        if (!out.refusal.isEmpty())
            state.SkipWithError("paste refused");
        // Removes the appended element, the one at ElementCapacity, together with its filter
        // entries, so the next iteration again has room for one.
        project->DeleteElementFilterEntries(model::ElementCapacity);
        project->Elements.truncate(model::ElementCapacity - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste1000Lines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
