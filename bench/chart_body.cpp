/*
 * Times one draw of the whole capacity project from bench::fullProject at 1920×1080 through three
 * canvases: a raster image, a recording canvas that keeps each drawn operation, and a canvas that
 * draws nothing. All three share one project, built on first use, whose working layout may have
 * parts turned off through LV_OFF. Comparing the three separates the cost of the chart body from
 * the cost of the backend.
 */
#include "bench/BenchMain.h"
#include "bench/CapacityProject.h"
#include "chart/ChartBody.h"
#include "model/ProjectStore.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// LV_OFF=labels,baselines,planned,actual,shading,links switches parts off, to
// see where the time goes.
model::ProjectStore& project()
{
    // The environment is read only once, when the static is built, so LV_OFF has to be set before
    // the program starts.
    static std::unique_ptr<model::ProjectStore> store = [] {
        auto s = bench::fullProject();
        const QByteArray off = qgetenv("LV_OFF");
        model::ChartParams& l = s->WorkingLayout;
        // contains() matches substrings, so "links,labels" turns off both parts, and neither the
        // order nor the separators matter.
        if (off.contains("labels"))
            l.AllowPlannedLabels = l.AllowActualLabels = l.Baseline1LabelsShown = l.Baseline2LabelsShown = l.Baseline3LabelsShown = 0;
        if (off.contains("baselines"))
            l.Baseline1Shown = l.Baseline2Shown = l.Baseline3Shown = 0;
        if (off.contains("planned"))
            l.ShowPlanned = 0;
        if (off.contains("actual"))
            l.ShowActual = 0;
        if (off.contains("shading"))
            l.ShadingCalendar = 0;
        if (off.contains("links"))
            l.ShowLinks = 0;
        return s;
    }();
    return *store;
}

void BM_DrawChartIntoImage(benchmark::State& state)
{
    model::ProjectStore& s = project();
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is cleared each round, so every draw starts on white.
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        chart::DrawChart(s, {}, canvas, 0, 0, 1920, 1080);
    }
}
// Iterations(3) fixes the number of rounds at three, instead of letting the library choose it,
// because one full draw is long.
BENCHMARK(BM_DrawChartIntoImage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawChartIntoRecording(benchmark::State& state)
{
    model::ProjectStore& s = project();
    for (auto _ : state) {
        platform::RecordingCanvas canvas(QSize(1920, 1080));
        chart::DrawChart(s, {}, canvas, 0, 0, 1920, 1080);
        // The counter holds the number of operations recorded in the last round.
        state.counters["ops"] = static_cast<double>(canvas.ops().size());
        state.PauseTiming();   // freeing the record is not drawing
        canvas.clearOps();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawChartIntoRecording)->Unit(benchmark::kMillisecond)->Iterations(2);

// A canvas that keeps the state but draws nothing: what the chart body costs
// by itself, without any backend.
class NullCanvas : public platform::Canvas {
public:
    // Reports 96 dpi and the same 1920×1080 device size as the other canvases, so the chart lays
    // out exactly as it does there.
    int pixelsPerInchX() const override { return 96; }
    int pixelsPerInchY() const override { return 96; }
    int fontPixelsPerInch() const override { return 96; }
    QSize deviceSize() const override { return {1920, 1080}; }

protected:
    // Every device hook is empty, so only the work above the backend is timed.
    void deviceLine(QPoint, QPoint) override {}
    void devicePolygon(std::span<const QPoint>) override {}
    void deviceRectangle(const platform::Rect&) override {}
    void deviceFillRect(const platform::Rect&) override {}
    void deviceText(QPoint, const QString&) override {}
    void deviceTextRect(const platform::Rect&, const QString&) override {}
    void deviceStretch(const platform::Rect&, const QImage&) override {}
};

void BM_DrawChartWithoutBackend(benchmark::State& state)
{
    model::ProjectStore& s = project();
    for (auto _ : state) {
        NullCanvas canvas;
        chart::DrawChart(s, {}, canvas, 0, 0, 1920, 1080);
    }
}
BENCHMARK(BM_DrawChartWithoutBackend)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Fonts for the text of labels.
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
