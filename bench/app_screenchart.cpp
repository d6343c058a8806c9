// The screen chart of the main window: a redraw shown on screen, and
// scrolling a zoomed chart. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "app/ChartView.h"
#include "app/ChartWidgets.h"
#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "model/DayNumber.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 20,000 stepped planned tasks over 10 km and a year.
void fillProject(model::ProjectStore& p)
{
    const double start = model::dayNumber(2025, 3, 3);
    for (int i = 1; i <= 20000; ++i) {
        model::planned t;
        t.Ref = t.UniqueId = i;
        t.ChainageFrom = (i % 100) * 100.0;
        t.ChainageTo = t.ChainageFrom + 500.0;
        t.Length = 500.0;
        t.WorkDuration = 20.0;
        t.AverageRate = t.WorkRate = t.ProductionRate = 25.0;
        t.Start = t.LateStart = t.TrailingStart = t.LateTrailingStart = start + (i % 300);
        t.LineFinish = t.LateLineFinish = t.Finish = t.LateFinish = t.Start + 20.0;
        (void)p.Planned.add(t);
    }
}

TGraphForm& window()
{
    return *GraphForm;
}

void BM_RedrawAndShow(benchmark::State& state)
{
    TGraphForm& form = window();
    for (auto _ : state) {
        form.RedrawChart();
        form.chartView().flushChartDrawing();
        benchmark::DoNotOptimize(form.chartView().chartImage()->grab());
    }
}
BENCHMARK(BM_RedrawAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollZoomedChart(benchmark::State& state)
{
    TGraphForm& form = window();
    form.Image1MouseDown(Qt::LeftButton, {300, 200});
    form.Image1MouseUp(Qt::LeftButton, {330, 215});
    form.chartView().flushChartDrawing();
    QScrollBar* bar = form.chartView().chartBox()->horizontalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + 20);
        benchmark::DoNotOptimize(form.chartView().chartBox()->grab());
    }
    form.runCommand(*findCommand("ModeBtnClick"));
    form.chartView().flushChartDrawing();
}
BENCHMARK(BM_ScrollZoomedChart)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;                  // the main window writes its settings file here
    QDir::setCurrent(dir.path());
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    {
        Forms forms;
        fillProject(GraphForm->store());
        GraphForm->resize(1920, 1080);
        GraphForm->show();
        QApplication::processEvents();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
