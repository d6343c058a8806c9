// Switching layouts on the full-capacity project (50,000 planned tasks,
// 3 x 50,000 baseline tasks, 200,000 actuals) with 100 saved layouts: the
// apply itself (copy, drawing copies; no pictures, no drawing), the automatic
// range, and the whole switch from the tool bar in a 1920 x 1080 window, which
// reports how often the chart was drawn per switch (ChartDraws, want 1).
// Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "app/ChartRange.h"
#include "app/ChartView.h"
#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "bench/CapacityProject.h"
#include "model/Layouts.h"
#include "model/Text.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void addLayouts(model::ProjectStore& p)
{
    for (int k = 1; k <= model::LayoutCapacity; ++k) {
        model::ChartParams layout = p.WorkingLayout;
        model::writeField(layout.Name, QStringLiteral("Layout %1").arg(k));
        layout.AutoRange = static_cast<std::uint8_t>(k % 2);
        (void)p.Layouts.add(layout);
    }
}

void BM_ApplyLayoutWithoutDrawing(benchmark::State& state)
{
    model::ProjectStore& p = GraphForm->store();
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::applyLayout(p, n));
        p.RefreshDrawingCopies();
        n = n % model::LayoutCapacity + 1;
    }
}
BENCHMARK(BM_ApplyLayoutWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The range of every record; the layout the benchmark before left in place
// may have its range set by hand, which would time an early return instead.
void BM_ComputeAutoRange(benchmark::State& state)
{
    model::ProjectStore& p = GraphForm->store();
    const std::uint8_t automatic = p.WorkingLayout.AutoRange;
    p.WorkingLayout.AutoRange = 1;
    for (auto _ : state) {
        ComputeAutoRange(p);
        benchmark::DoNotOptimize(p.WorkingLayout.RangeChainageTo);
    }
    p.WorkingLayout.AutoRange = automatic;
}
BENCHMARK(BM_ComputeAutoRange)->Unit(benchmark::kMillisecond);

// A pick in the layout tool bar through to the chart on screen.
void BM_SwitchFromToolBar(benchmark::State& state)
{
    ChartView& view = GraphForm->chartView();
    view.flushChartDrawing();
    const int before = view.chartDrawCount();
    int index = 0;
    for (auto _ : state) {
        GraphForm->LayoutListBoxChange(index);
        view.flushChartDrawing();
        index = (index + 1) % model::LayoutCapacity;
    }
    state.counters["ChartDraws"] =
        static_cast<double>(view.chartDrawCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SwitchFromToolBar)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;                  // the main window writes its settings file here
    QDir::setCurrent(dir.path());
    {
        Forms forms;
        GraphForm->store() = std::move(*bench::fullProject());
        addLayouts(GraphForm->store());
        GraphForm->FillLayoutList();
        GraphForm->resize(1920, 1080);
        GraphForm->show();
        QApplication::processEvents();
        GraphForm->chartView().flushChartDrawing();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
