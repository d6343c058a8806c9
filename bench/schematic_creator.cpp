// The schematic creator at capacity: 1,000 shapes, 1,000 lines and 1,000
// texts. A store with its preview paint runs on nearly every click.

#include "bench/BenchMain.h"
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <variant>

#include "files/SchematicFile.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/QPainterCanvas.h"
#include "platform/TextTable.h"
#include "schematic/SchematicPreview.h"
#include "schematic/SchematicTables.h"

namespace {

// Count of each kind: shapes, lines and texts.
constexpr int Items = 1000;

// Built once and kept as const. Benchmarks that store into a project take their own copy.
const model::ProjectStore& fullProject()
{
    static const model::ProjectStore store = [] {
        model::ProjectStore p;
        for (int k = 1; k <= Items; ++k) {
            model::SchemShape s;
            s.Index = k;
            model::writeField(s.Description, QStringLiteral("Structure %1").arg(k));
            s.Chainage = 10.0 * k + 0.25;
            s.VerticalOffset = -(k % 40) * 0.5;
            s.ShapeType = 1 + k % 5;
            s.Length = 6.0f;
            s.Height = 3.0f;
            s.Rotation = float(k % 90);
            s.LineWidth = 1 + k % 3;
            // Multiples of k give each item its own colour value.
            s.BorderColour = k * 4099;
            s.FillColour = k * 7919;
            (void)p.SchemShapes.add(s);
            model::SchemLine l;
            l.Index = k;
            model::writeField(l.Description, QStringLiteral("Road %1").arg(k));
            l.StartChainage = 10.0 * k;
            l.EndChainage = 10.0 * k + 17.5;
            l.StartVerticalOffset = -(k % 20);
            l.EndVerticalOffset = (k % 30);
            l.LineWidth = 1 + k % 4;
            l.LineColour = k * 331;
            (void)p.SchemLines.add(l);
            model::SchemText t;
            t.Index = k;
            model::writeField(t.Text, QStringLiteral("Station %1").arg(k));
            t.Chainage = 10.0 * k + 3.0;
            t.VerticalOffset = -12.5;
            model::writeField(t.FontName, QStringLiteral("Arial"));
            t.FontSize = 8 + k % 6;
            t.FontColour = k * 97;
            // Font styles cycle through 0 to 3.
            t.FontStyle = static_cast<std::uint8_t>(k % 4);
            (void)p.SchemTexts.add(t);
        }
        return p;
    }();
    return store;
}

// The constructor sets up all three tables, so fill() always runs on set-up tables and can be
// called again to refill them.
struct Tables {
    Tables()
    {
        schematic::setUpTable(shapes, schematic::Kind::Shapes);
        schematic::setUpTable(lines, schematic::Kind::Lines);
        schematic::setUpTable(texts, schematic::Kind::Texts);
    }
    void fill(const model::ProjectStore& p)
    {
        schematic::fillTable(shapes, schematic::Kind::Shapes, p);
        schematic::fillTable(lines, schematic::Kind::Lines, p);
        schematic::fillTable(texts, schematic::Kind::Texts, p);
    }
    platform::TextTable shapes;
    platform::TextTable lines;
    platform::TextTable texts;
};

void BM_FillGrids(benchmark::State& state)
{
    // The tables are set up once; each iteration refills the same three.
    Tables tables;
    for (auto _ : state) {
        tables.fill(fullProject());
        // Reading a cell after the fill keeps the fill's work from being optimised away.
        benchmark::DoNotOptimize(tables.texts.cell(0, Items));
    }
}
BENCHMARK(BM_FillGrids)->Unit(benchmark::kMillisecond);

// The store (every cell converted, the lists replaced, the extents) and the
// preview at the window's first size.
void BM_StoreGridsAndPaint(benchmark::State& state)
{
    // A copy of the shared project, since replaceSchematic changes the lists it is given.
    model::ProjectStore project = fullProject();
    Tables tables;
    tables.fill(project);
    QImage surface(984, 761, QImage::Format_RGB32);   // the whole window, the hardest case
    for (auto _ : state) {
        // Conversion yields SchematicItems on success. Any other result ends the benchmark with an
        // error, so timings always cover a full store and paint.
        auto result = schematic::convertTables(tables.shapes, tables.lines, tables.texts);
        auto* items = std::get_if<files::SchematicItems>(&result);
        if (!items) {
            state.SkipWithError("a cell did not convert");
            return;
        }
        schematic::replaceSchematic(project, *items);
        // The chainage range of the stored items becomes the view, so the preview spans every
        // item.
        const schematic::Extents extents = schematic::computeExtents(
            project.SchemShapes.records(), project.SchemLines.records(), project.SchemTexts.records());
        schematic::PreviewSettings view;
        view.viewMinChainage = extents.min;
        view.viewMaxChainage = extents.max;
        platform::QPainterCanvas canvas(&surface);
        schematic::paintPreview(canvas, 0, surface.width(), surface.height(), view, 0xFFFFFF, project);
    }
}
BENCHMARK(BM_StoreGridsAndPaint)->Unit(benchmark::kMillisecond);

// The store alone, to tell its share from the paint's.
void BM_StoreGrids(benchmark::State& state)
{
    model::ProjectStore project = fullProject();
    Tables tables;
    tables.fill(project);
    for (auto _ : state) {
        auto result = schematic::convertTables(tables.shapes, tables.lines, tables.texts);
        // A failed conversion leaves the project as it was and the loop goes on.
        if (auto* items = std::get_if<files::SchematicItems>(&result))
            schematic::replaceSchematic(project, *items);
        benchmark::DoNotOptimize(project.SchemTextCount());
    }
}
BENCHMARK(BM_StoreGrids)->Unit(benchmark::kMillisecond);

void BM_ExportSchematicFile(benchmark::State& state)
{
    // The directory and the file in it are removed when it goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("route.LVS"));
    // The items are computed once, so the loop times only the writing.
    const files::SchematicItems items = schematic::schematicOf(fullProject());
    for (auto _ : state)
        benchmark::DoNotOptimize(files::exportSchematicFile(path, items));
}
BENCHMARK(BM_ExportSchematicFile)->Unit(benchmark::kMillisecond);

// Reading the file and replacing the project's lists, as Import does.
void BM_ImportSchematicFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("route.LVS"));
    // A result that converts to true is taken as an export error, and the benchmark is skipped.
    if (files::exportSchematicFile(path, schematic::schematicOf(fullProject()))) {
        state.SkipWithError("export failed");
        return;
    }
    // Starts empty; each iteration reads the file anew and replaces the project's lists with what
    // it read.
    model::ProjectStore project;
    for (auto _ : state) {
        auto read = files::readSchematicFile(path);
        auto* items = std::get_if<files::SchematicItems>(&read);
        if (!items) {
            state.SkipWithError("import failed");
            return;
        }
        schematic::replaceSchematic(project, *items);
    }
}
BENCHMARK(BM_ImportSchematicFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application is created inside runBenchmarks.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
