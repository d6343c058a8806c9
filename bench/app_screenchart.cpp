// The screen chart of the main window on the full-capacity project (50,000
// planned tasks, 3 x 50,000 baseline tasks, 200,000 actuals) in a
// 1920 x 1080 window: a redraw, zooming in and out, and scrolling a zoomed
// chart, each shown on screen. Run offscreen: QT_QPA_PLATFORM=offscreen.
// Every benchmark reports the process's peak resident memory so far
// (VmHWM, in MB) as a counter.

#include "app/ChartBands.h"
#include "app/ChartView.h"
#include "app/ChartWidgets.h"
#include "app/Forms.h"
#include "app/MainMenus.h"
#include "app/TGraphForm.h"
#include "bench/CapacityProject.h"
#include "chart/ChartBody.h"
#include "platform/ImageCanvas.h"
#include "support/Memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

ChartView& view()
{
    return GraphForm->chartView();
}

// What the user sees after a view change: the chart drawn and the box painted.
void show()
{
    view().flushChartDrawing();
    benchmark::DoNotOptimize(view().chartBox()->grab());
}

void unzoom()
{
    GraphForm->runCommand(*findCommand("ModeBtnClick"));
    show();
}

// A drag over the middle third of the box: about three times larger.
void zoomIn()
{
    const QSize box = view().chartBox()->viewport()->size();
    GraphForm->Image1MouseDown(Qt::LeftButton, {box.width() / 3, box.height() / 3});
    GraphForm->Image1MouseUp(Qt::LeftButton, {2 * box.width() / 3, 2 * box.height() / 3});
    show();
}

void zoomOutStep()
{
    const QSize box = view().chartBox()->viewport()->size();
    GraphForm->Image1MouseDown(Qt::RightButton, {box.width() / 2, box.height() / 2});
    GraphForm->Image1MouseUp(Qt::RightButton, {box.width() / 2, box.height() / 2});
    show();
}

void reportMemory(benchmark::State& state)
{
    state.counters["VmHWM_MB"] = peakMegabytes();
}

void BM_RedrawAndShow(benchmark::State& state)
{
    unzoom();
    for (auto _ : state) {
        GraphForm->RedrawChart();
        show();
    }
    reportMemory(state);
}
BENCHMARK(BM_RedrawAndShow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// From the whole chart, one drag zooms in about three times.
void BM_ZoomIn(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        unzoom();
        state.ResumeTiming();
        zoomIn();
    }
    unzoom();
    reportMemory(state);
}
BENCHMARK(BM_ZoomIn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Zoomed in twice (about nine times), a second drag; then one step out
// (a right click: the chart 1/sqrt(2) as large), still zoomed.
void BM_ZoomInAgain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        unzoom();
        zoomIn();
        state.ResumeTiming();
        zoomIn();
    }
    unzoom();
    reportMemory(state);
}
BENCHMARK(BM_ZoomInAgain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ZoomOutStep(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        unzoom();
        zoomIn();
        zoomIn();
        state.ResumeTiming();
        zoomOutStep();
    }
    unzoom();
    reportMemory(state);
}
BENCHMARK(BM_ZoomOutStep)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Zoomed in twice, the chart scrolled right by `step` pixels at a time:
// a wheel step (three lines of the scroll bar) or a page (the box's width).
// Reports the slowest step too: most steps only copy pixels.
void scrollSteps(benchmark::State& state, bool page)
{
    unzoom();
    zoomIn();
    zoomIn();
    QScrollBar* bar = view().chartBox()->horizontalScrollBar();
    bar->setValue(0);
    show();
    const int step = page ? bar->pageStep() : 3 * bar->singleStep();
    double slowest = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        if (bar->value() + step > bar->maximum())
            bar->setValue(0);
        else
            bar->setValue(bar->value() + step);
        show();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()
                                                                               - started).count());
    }
    state.counters["slowest_ms"] = slowest;
    unzoom();
    reportMemory(state);
}

void BM_ScrollWheelStep(benchmark::State& state)
{
    scrollSteps(state, false);
}
BENCHMARK(BM_ScrollWheelStep)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

void BM_ScrollPage(benchmark::State& state)
{
    scrollSteps(state, true);
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The whole chart into a 1920 x 1080 image in 1, 2 and 4 bands at once,
// as the window draws it. The CPU time is all threads'.
void BM_DrawChartOnImageInBands(benchmark::State& state)
{
    model::ProjectStore& s = GraphForm->store();
    QImage image = imageForChart(QSize(1920, 1080));
    for (auto _ : state) {
        image.fill(Qt::white);
        drawChartOnImage(s, {}, image, static_cast<int>(state.range(0)));
    }
    reportMemory(state);
}
BENCHMARK(BM_DrawChartOnImageInBands)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// What a drawing writes into the project before its bands start (the range,
// the baselines' label flags): done once, by one thread or a few.
void BM_PrepareChartDrawing(benchmark::State& state)
{
    model::ProjectStore& s = GraphForm->store();
    for (auto _ : state)
        benchmark::DoNotOptimize(chart::PrepareChartDrawing(s));
}
BENCHMARK(BM_PrepareChartDrawing)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Each quarter of the chart's rows drawn alone, as one of four bands would
// draw it: what a band does besides its own rows is repeated by every band.
void BM_DrawChartQuarterAlone(benchmark::State& state)
{
    model::ProjectStore& s = GraphForm->store();
    QImage image(1920, 1080, QImage::Format_RGB32);
    const int k = static_cast<int>(state.range(0));
    const chart::ChartRange range = chart::PrepareChartDrawing(s);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 270 * k, 1920, 270));
        platform::ImageCanvas canvas(&painter, QPoint());
        chart::DrawChartBody(s, range, {}, canvas, 0, 0, 1920, 1080);
    }
}
BENCHMARK(BM_DrawChartQuarterAlone)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    support::keepFreedMemory();        // as the program does
    QApplication app(argc, argv);
    QTemporaryDir dir;                  // the main window writes its settings file here
    QDir::setCurrent(dir.path());
    {
        Forms forms;
        GraphForm->store() = std::move(*bench::fullProject());
        GraphForm->resize(1920, 1080);
        GraphForm->show();
        QApplication::processEvents();
        view().flushChartDrawing();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
