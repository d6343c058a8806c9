// The chart drawing primitives at the counts of a large project: hatched task
// boxes, stepped dashed lines and links, into the recording canvas and into
// an image through QPainter.
#include "bench/BenchMain.h"
#include "chart/LVChart.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A date serial used as the start of the time axis for every chart below.
constexpr double Day0 = 45355.0;

// Builds a 2400×1600 chart on the given canvas with 100-pixel margins, chainage ranging from 0 to
// 50000 and dates from Day0 to Day0 + 1000, and returns it by value.
chart::LVChart chartOn(platform::Canvas& canvas)
{
    chart::LVChart c(&canvas, 0, 0, 2400, 1600);
    c.Init(&canvas, {.width = 2400, .height = 1600, .valueAxisColour = 0xFF, .milestoneSize = 0.3f});
    c.SetMargins(100, 100, 100, 100);
    c.LayoutPage({.legendInHeaderRow = true});
    c.SetRanges(0, 50000, Day0, Day0 + 1000, Day0);
    return c;
}

void drawBoxes(chart::LVChart& c, int count, float length = 400, float days = 15)
{
    for (int i = 0; i < count; ++i) {
        // Multiplying by 37 and 13 and taking the remainder spreads the boxes across the ranges: i
        // = 2 gives c0 = 74 and d0 = Day0 + 26. The limits of 49000 and 980 keep a default box of
        // 400 by 15 inside 50000 and 1000.
        const float c0 = float((i * 37) % 49000), d0 = float(Day0 + (i * 13) % 980);
        const chart::ChartPoint p[4] = {{c0, d0}, {c0 + length, d0}, {c0 + length, d0 + days}, {c0, d0 + days}};
        // The fourth argument cycles through 3 to 8 and the last one alternates between 0 and 1
        // with i.
        c.DrawFilledPolygon(0x2080FF, 1, 1, 3 + i % 6, p, 4, i % 2);
    }
}

void drawSteppedLines(chart::LVChart& c, int count)
{
    for (int i = 0; i < count; ++i) {
        // The phase returned by each DrawTaskLine is passed into the next one, so the dashes carry
        // on along one stepped line; it starts again at zero for every new line.
        double phase = 0.0;
        const double c0 = (i * 53) % 45000, d0 = Day0 + (i * 7) % 900;
        for (int step = 0; step < 5; ++step) {
            // Each step is a sloped segment 200 along and 7 days up, followed by a 3-day segment
            // at the same chainage, which makes ten segments per line.
            phase = c.DrawTaskLine(0x008000, 2, 3, c0 + step * 200, c0 + step * 200 + 200, d0 + step * 10,
                                   d0 + step * 10 + 7, phase);
            phase = c.DrawTaskLine(0x008000, 2, 3, c0 + step * 200 + 200, c0 + step * 200 + 200, d0 + step * 10 + 7,
                                   d0 + step * 10 + 10, phase);
        }
        // Each line also gets one logic link.
        c.DrawLogicLink(1, 0, c0, c0 + 300, d0, d0 + 20, 0, 0);
    }
}

void BM_HatchedBoxes_Recording(benchmark::State& state)
{
    for (auto _ : state) {
        platform::RecordingCanvas canvas(QSize(2400, 1600));
        chart::LVChart c = chartOn(canvas);
        drawBoxes(c, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(canvas.ops().size());
    }
    // Items are counted as boxes drawn over all rounds.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HatchedBoxes_Recording)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HatchedBoxes_Image(benchmark::State& state)
{
    QImage image(2400, 1600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        chart::LVChart c = chartOn(canvas);
        drawBoxes(c, static_cast<int>(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HatchedBoxes_Image)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Boxes of about 180 × 100 pixels: the hatch lines are cut by the polygon clip.
void BM_LargeHatchedBoxes_Image(benchmark::State& state)
{
    QImage image(2400, 1600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        chart::LVChart c = chartOn(canvas);
        drawBoxes(c, static_cast<int>(state.range(0)), 4000, 70);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LargeHatchedBoxes_Image)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SteppedDashedLines_Image(benchmark::State& state)
{
    QImage image(2400, 1600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        chart::LVChart c = chartOn(canvas);
        drawSteppedLines(c, static_cast<int>(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SteppedDashedLines_Image)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before the QGuiApplication exists, so the runs need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
