// The printed chart page of the full-capacity project (50,000 planned tasks
// with two links and labels, 3 x 50,000 baseline tasks, 200,000 actuals with
// labels, 999 elements, shading) with every page block shown and the legend
// listing only filtered items: an A3 landscape page at 600 dpi into the
// recording canvas (what print preview and export keep), and at 150 dpi into
// an image. Each reports the peak resident memory so far (VmHWM, MB).
// Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "bench/BenchMain.h"
#include "app/ChartPage.h"
#include "bench/CapacityProject.h"
#include "bench/app_pagefixture.h"
#include "model/ProjectStore.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"
#include "support/Memory.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

using bench::Pictures;


// A3 landscape, 42 x 29.7 cm.
constexpr double A3WidthCm = 42.0;
constexpr double A3HeightCm = 29.7;

void BM_PageA3At600DpiIntoRecording(benchmark::State& state)
{
    const model::ProjectStore& s = bench::pageProject();
    state.counters["projectMB"] = peakMegabytes();   // before any page is drawn
    Pictures pictures;
    const float perCm = 600.0f / 2.54f;
    const int width = static_cast<int>(A3WidthCm * perCm);
    const int height = static_cast<int>(A3HeightCm * perCm);
    for (auto _ : state) {
        platform::RecordingCanvas canvas(QSize(width, height), 600, 600);
        drawChartPage(s, pictures.page, {perCm, perCm}, canvas, 0, 0, width, height);
        state.counters["ops"] = static_cast<double>(canvas.ops().size());
        state.counters["peakMB"] = peakMegabytes();
        state.PauseTiming();   // freeing the record is not drawing
        canvas.clearOps();
        state.ResumeTiming();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}
BENCHMARK(BM_PageA3At600DpiIntoRecording)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PageA3At150DpiIntoImage(benchmark::State& state)
{
    const model::ProjectStore& s = bench::pageProject();
    Pictures pictures;
    const float perCm = 150.0f / 2.54f;
    const int width = static_cast<int>(A3WidthCm * perCm);
    const int height = static_cast<int>(A3HeightCm * perCm);
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        drawChartPage(s, pictures.page, {perCm, perCm}, canvas, 0, 0, width, height);
        state.counters["peakMB"] = peakMegabytes();
    }
    if (const QByteArray out = qgetenv("LV_PAGE_PNG"); !out.isEmpty())
        image.save(QString::fromLocal8Bit(out));
}
BENCHMARK(BM_PageA3At150DpiIntoImage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Fonts for the text of labels.
    support::keepFreedMemory();        // as the program does
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
