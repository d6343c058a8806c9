// A WMF file under a polygon clip, which the format lacks and the canvas
// cuts itself: a stepped band of n points (as a task with working-day steps
// draws one) hatched and outlined under its own clip, as the chart draws a
// band with a black border. The time should grow about linearly with n.

#include "bench/BenchMain.h"
#include "platform/WmfCanvas.h"
#include "tests/support/MetafileRecords.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using metafile::finishTo;
using metafile::latin1;

// A band climbing across the page in steps, down one side and back up the other.
std::vector<QPoint> steppedBand(int points, QSize page)
{
    const int steps = std::max(2, points / 4);
    std::vector<QPoint> band;
    band.reserve(static_cast<std::size_t>(4 * steps));
    const double dx = double(page.width() - 400) / steps, dy = double(page.height() - 400) / steps;
    for (int i = 0; i < steps; ++i) {
        band.emplace_back(100 + static_cast<int>(i * dx), 100 + static_cast<int>(i * dy));
        band.emplace_back(100 + static_cast<int>((i + 1) * dx), 100 + static_cast<int>(i * dy));
    }
    for (int i = steps; i-- > 0;) {
        band.emplace_back(300 + static_cast<int>((i + 1) * dx), 100 + static_cast<int>((i + 1) * dy));
        band.emplace_back(300 + static_cast<int>(i * dx), 100 + static_cast<int>((i + 1) * dy));
    }
    return band;
}

void BM_WmfBorderedBandUnderItsClip(benchmark::State& state)
{
    const QSize page(9921, 7016);       // A3 landscape at 600 dpi
    const std::vector<QPoint> band = steppedBand(static_cast<int>(state.range(0)), page);
    const QString path = QDir::temp().filePath(QStringLiteral("lv_bench_clip.wmf"));
    int records = 0;
    for (auto _ : state) {
        platform::WmfCanvas canvas(page, 600, latin1);
        canvas.setBrushStyle(platform::BrushStyle::Clear);
        canvas.setClipPolygon(band, {0, 0, page.width(), page.height()});
        for (int width : {1, 5}) {
            canvas.setPen({0x0000FF, width, platform::PenStyle::Solid});
            for (int x = -page.height(); x < page.width(); x += 60)
                canvas.line(x, 0, x + page.height(), page.height());
        }
        canvas.setPen({0, 9, platform::PenStyle::Solid});
        canvas.polygon(band);
        canvas.clearClip();
        if (finishTo(canvas, path))
            state.SkipWithError("write failed");
        records = canvas.records();
    }
    state.counters["records"] = records;
    QFile::remove(path);
}
BENCHMARK(BM_WmfBorderedBandUnderItsClip)->RangeMultiplier(8)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
