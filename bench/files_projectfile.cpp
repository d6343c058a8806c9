// Saving and opening a project at full capacity, against copying the same
// number of bytes from a file in the page cache into memory.

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "files/DiskStamp.h"
#include "files/ProjectFile.h"
#include "files/ProjectValidation.h"
#include "model/ProjectStore.h"

namespace {

std::unique_ptr<model::ProjectStore> fullProject()
{
    auto p = std::make_unique<model::ProjectStore>();
    while (!p->Elements.full()) {
        model::element e;
        e.Ref = p->ElementCount() + 1;
        (void)p->Elements.add(e);
    }
    while (!p->Calendars.full())
        (void)p->Calendars.add(model::Calendar{});
    for (int k = 1; k <= model::PlannedCapacity; ++k) {
        model::planned t;
        t.Ref = k;
        t.UniqueId = k;
        t.ElementRef = 1 + k % p->ElementCount();
        t.CalendarNumber = 1 + k % p->CalendarCount();
        t.ChainageFrom = k;
        if (k > 1) {
            t.PredecessorCount = t.LagCount = t.RelationCount = 1;
            t.PredecessorRefs[1] = k - 1;
        }
        (void)p->Planned.add(t);
    }
    for (int b = 1; b <= model::BaselineCount; ++b)
        for (const model::planned& t : p->Planned)
            (void)p->BaselineTasks[b].add(t);
    for (int k = 1; k <= model::ActualCapacity; ++k) {
        model::actual a;
        a.Ref = k;
        a.ElementRef = 1 + k % p->ElementCount();
        (void)p->Actuals.add(a);
    }
    while (!p->Layouts.full())
        (void)p->Layouts.add(p->WorkingLayout);
    return p;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<model::ProjectStore> project = fullProject();
    QString path = dir.filePath(QStringLiteral("full.LV8"));
    qint64 size = 0;

    Fixture()
    {
        project->FileName = path;
        if (files::SaveProjectFile(*project, {}).result != files::SaveResult::Saved)
            std::abort();
        size = QFileInfo(path).size();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_CopyFromPageCache(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<char> memory(static_cast<std::size_t>(f.size));
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly) || file.read(memory.data(), f.size) != f.size)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(memory.data());
    }
    state.SetBytesProcessed(state.iterations() * f.size);
    state.counters["file_MB"] = static_cast<double>(f.size) / 1e6;
}
BENCHMARK(BM_CopyFromPageCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy into memory allocated afresh, as a read into a new store is.
void BM_CopyFromPageCacheIntoNewMemory(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::unique_ptr<char[]> memory(new char[static_cast<std::size_t>(f.size)]);
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly) || file.read(memory.get(), f.size) != f.size)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(memory.get());
        state.PauseTiming();
        memory.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}
BENCHMARK(BM_CopyFromPageCacheIntoNewMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens the capacity project at each iteration, with the changed-on-disk
// stamp first when `stamped`, as File > Open takes it.
void openEach(benchmark::State& state, bool stamped)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const files::DiskStamp stamp = stamped ? files::DiskStamp::of(f.path) : files::DiskStamp{};
        auto project = std::make_unique<model::ProjectStore>();
        project->ClearProject();
        if ((stamped && stamp.empty()) || files::readProjectFile(f.path, *project, {}))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(project->PlannedCount());
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}

void BM_OpenProject(benchmark::State& state)
{
    openEach(state, false);
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open as File > Open runs it (against BM_CopyFromPageCacheIntoNewMemory:
// at most 1.1 times).
void BM_OpenProjectWithStamp(benchmark::State& state)
{
    openEach(state, true);
}
BENCHMARK(BM_OpenProjectWithStamp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of an open that checks every value inside the records.
void BM_MakeProjectSafe(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        files::makeProjectSafe(*f.project);
    state.SetBytesProcessed(state.iterations() * f.size);
}
BENCHMARK(BM_MakeProjectSafe)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole save: temporary file, write, flush to disk, replace.
void BM_SaveProject(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        if (files::SaveProjectFile(*f.project, {}).result != files::SaveResult::Saved)
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * f.size);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save as File > Save runs it: whether another program changed the
// file since the last stamp, the whole save, and the new stamp.
void BM_SaveProjectWithStamp(benchmark::State& state)
{
    Fixture& f = fixture();
    files::DiskStamp stamp = files::DiskStamp::of(f.path);
    for (auto _ : state) {
        if (stamp.changedOnDisk() || files::SaveProjectFile(*f.project, {}).result != files::SaveResult::Saved)
            state.SkipWithError("save failed");
        stamp = files::DiskStamp::of(f.path);
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}
BENCHMARK(BM_SaveProjectWithStamp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer alone, into the page cache (no flush to disk).
void BM_WriteProjectToPageCache(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("written.LV8"));
    for (auto _ : state) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || files::writeProject(*f.project, out))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}
BENCHMARK(BM_WriteProjectToPageCache)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
