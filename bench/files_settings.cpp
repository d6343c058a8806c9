// The settings file read and written when it holds many keys (a hostile or
// hand-edited one): the program reads it at start and rewrites it at exit,
// so both must grow with the number of keys, not with its square.

#include "files/IniFile.h"
#include "files/RecentFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray manyKeys(int keys)
{
    QByteArray text = "[Recent Files]\r\nNr=1\r\n[MRU List]\r\nMRU1=/plans/road.LV8\r\n[Other]\r\n";
    for (int k = 1; k <= keys; ++k)
        text += "Key" + QByteArray::number(k) + '=' + QByteArray::number(k) + "\r\n";
    return text;
}

void BM_ParseSettings(benchmark::State& state)
{
    const QByteArray text = manyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(files::IniFile::parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseSettings)->RangeMultiplier(4)->Range(625, 40000)->Unit(benchmark::kMillisecond)->Complexity();

// What the program does at exit: read the file, put the list in, write it back.
void BM_SaveRecentFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(manyKeys(static_cast<int>(state.range(0)))) < 0) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    file.close();
    files::RecentFiles recent;
    recent.load(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(recent.save(path));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveRecentFiles)->RangeMultiplier(4)->Range(625, 40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
