// A text of 10 MB pasted into a field: its judgement, and the quote of it a
// message gives. A field of 99 characters refuses it for its length without
// reading it; a text of several lines with no width of its own (a memo) is
// read through once.

#include "model/TextReading.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

void BM_JudgeATenMegabytePasteIntoAField(benchmark::State& state)
{
    const QString text = QString(kTenMegabytes, QLatin1Char('x')) + QString::fromUtf8("\xc5\x81");
    for (auto _ : state)
        benchmark::DoNotOptimize(model::insertionRefusal(text, 0, 100));
}
BENCHMARK(BM_JudgeATenMegabytePasteIntoAField)->Unit(benchmark::kMillisecond);

void BM_JudgeATenMegabyteMemo(benchmark::State& state)
{
    const QString text = QStringLiteral("Haul road 12\r\n").repeated(kTenMegabytes / 14);
    for (auto _ : state)
        benchmark::DoNotOptimize(model::insertionRefusal(text, 0, std::numeric_limits<std::size_t>::max(),
                                                         model::TextLines::Several));
}
BENCHMARK(BM_JudgeATenMegabyteMemo)->Unit(benchmark::kMillisecond);

void BM_QuoteATenMegabyteText(benchmark::State& state)
{
    const QString text(kTenMegabytes, QLatin1Char('7'));
    for (auto _ : state)
        benchmark::DoNotOptimize(model::quoted(text));
}
BENCHMARK(BM_QuoteATenMegabyteText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
