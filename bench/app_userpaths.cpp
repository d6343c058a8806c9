// What a planner waits for in the editors and the preview, on the
// full-capacity project (50,000 planned tasks, 3 x 50,000 baseline tasks,
// 200,000 actuals) in a 1920 x 1080 main window: each case runs the user's
// path through the window and the form (menu command, heading click, F9,
// Copy, the preview's refresh) up to the repainted grid and the chart drawn
// on screen. ChartDraws is the number of whole-chart drawings per action
// (want 0 where nothing drawn changed).
// Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "actual/ActualTable.h"
#include "actual/TActualForm.h"
#include "app/ChartView.h"
#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "app/TPreviewForm.h"
#include "bench/CapacityProject.h"
#include "planned/PlannedTable.h"
#include "planned/TPlannedForm.h"
#include "platform/StringGrid.h"
#include "support/Memory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// The chart drawn and every event handled, as the user sees it.
void settle()
{
    QApplication::processEvents();
    GraphForm->chartView().flushChartDrawing();
    QApplication::processEvents();
}

struct DrawCounter {
    int before = GraphForm->chartView().chartDrawCount();
    void report(benchmark::State& state) const
    {
        state.counters["ChartDraws"] = static_cast<double>(GraphForm->chartView().chartDrawCount() - before)
                                       / static_cast<double>(state.iterations());
    }
};

void closeEditors()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != GraphForm && w->isVisible())
            w->close();
    settle();
}

template <class Form>
Form* openEditor(const char* command)
{
    if (Form* open = GraphForm->findChild<Form*>(); open && open->isVisible())
        return open;
    GraphForm->findChild<QAction*>(QString::fromLatin1(command))->trigger();
    settle();
    return GraphForm->findChild<Form*>();
}

void clickHeading(QWidget* form, const char* grid, int col)
{
    auto* g = form->findChild<platform::StringGrid*>(QString::fromLatin1(grid));
    emit g->horizontalHeader()->sectionClicked(col - 1);
}

// Data > Planned... / Actuals... up to the editor on screen and the chart as it was.
template <class Form>
void openFromMenu(benchmark::State& state, const char* command)
{
    closeEditors();
    int drawn = 0;
    for (auto _ : state) {
        const int before = GraphForm->chartView().chartDrawCount();
        benchmark::DoNotOptimize(openEditor<Form>(command));
        state.PauseTiming();
        drawn += GraphForm->chartView().chartDrawCount() - before;
        closeEditors();             // closing draws the chart: not what is timed
        state.ResumeTiming();
    }
    state.counters["ChartDraws"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}

void BM_OpenPlannedEditor(benchmark::State& state)
{
    openFromMenu<TPlannedForm>(state, "Planned1");
}
BENCHMARK(BM_OpenPlannedEditor)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_OpenActualEditor(benchmark::State& state)
{
    openFromMenu<TActualForm>(state, "Actuals1");
}
BENCHMARK(BM_OpenActualEditor)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// A click on the "Chainage from" heading, nothing typed, to the repainted grid.
void BM_ActualHeadingClick(benchmark::State& state)
{
    QWidget* form = openEditor<TActualForm>("Actuals1");
    const DrawCounter draws;
    for (auto _ : state) {
        clickHeading(form, "AGrid", actuals::ChgFromCol);
        settle();
    }
    draws.report(state);
}
BENCHMARK(BM_ActualHeadingClick)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_PlannedHeadingClick(benchmark::State& state)
{
    QWidget* form = openEditor<TPlannedForm>("Planned1");
    const DrawCounter draws;
    for (auto _ : state) {
        clickHeading(form, "PGrid", plannedit::ChainageFromCol);
        settle();
    }
    draws.report(state);
}
BENCHMARK(BM_PlannedHeadingClick)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// Copy to the system clipboard; text_bytes is what it holds.
template <class Form>
void copyToClipboard(benchmark::State& state, const char* command, const char* button)
{
    QWidget* form = openEditor<Form>(command);
    auto* copy = form->findChild<QToolButton*>(QString::fromLatin1(button));
    for (auto _ : state) {
        copy->click();
        settle();
    }
    state.counters["text_bytes"] = static_cast<double>(QGuiApplication::clipboard()->text().size()) * 2;
}

void BM_ActualCopy(benchmark::State& state)
{
    copyToClipboard<TActualForm>(state, "Actuals1", "Copy");
}
BENCHMARK(BM_ActualCopy)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_PlannedCopy(benchmark::State& state)
{
    copyToClipboard<TPlannedForm>(state, "Planned1", "CopyBtn");
}
BENCHMARK(BM_PlannedCopy)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// F9 in the planned grid: the schedule, the refill and one drawing of the chart.
void BM_PlannedF9(benchmark::State& state)
{
    QWidget* form = openEditor<TPlannedForm>("Planned1");
    auto* grid = form->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    const DrawCounter draws;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(grid, &release);
        settle();
    }
    draws.report(state);
}
BENCHMARK(BM_PlannedF9)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// File > Print Preview... once, then its refresh: the printer measured, the
// sheet painted and the page drawn on it.
void BM_PreviewRefresh(benchmark::State& state)
{
    closeEditors();
    GraphForm->findChild<QAction*>(QStringLiteral("PrintPreview1"))->trigger();
    settle();
    auto* preview = GraphForm->findChild<TPreviewForm*>();
    for (auto _ : state) {
        preview->Refresh();
        settle();
    }
    state.counters["width"] = preview->image().width();
    state.counters["height"] = preview->image().height();
    preview->close();
    settle();
}
BENCHMARK(BM_PreviewRefresh)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
        GraphForm->FillLayoutList();
        GraphForm->resize(1920, 1080);
        GraphForm->show();
        settle();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        closeEditors();
    }
    return 0;
}
