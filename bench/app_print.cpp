// The printed-page benchmark's full project as an A3 landscape page at
// 600 dpi: exported to EMF and to WMF (file sizes reported), printed to a
// PDF file through QPrinter, and the print preview drawn at 1920 x 1080.
// Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "bench/BenchMain.h"
#include "app/ChartPage.h"
#include "app/PreviewImage.h"
#include "app/PrintedPage.h"
#include "app/SavedOutput.h"
#include "bench/CapacityProject.h"
#include "bench/app_pagefixture.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/EmfCanvas.h"
#include "platform/Printer.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"
#include "support/Memory.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::Pictures;


// A3 landscape, 42 x 29.7 cm.
constexpr double A3WidthCm = 42.0;
constexpr double A3HeightCm = 29.7;

// A3 landscape at 600 dpi as a printer without an unprintable edge, 1 cm margins.
platform::PrinterMetrics a3At600()
{
    // The page size equals the physical size, so nothing is set aside for an unprintable edge.
    platform::PrinterMetrics m;
    m.dpiX = m.dpiY = 600;
    // Truncated to whole dots: 42 / 2.54 * 600 = 9921.26 gives 9921, and 29.7 / 2.54 * 600 =
    // 7015.75 gives 7015.
    m.physicalWidth = m.pageWidth = static_cast<int>(A3WidthCm / 2.54 * 600);
    m.physicalHeight = m.pageHeight = static_cast<int>(A3HeightCm / 2.54 * 600);
    // Centimetres times 10: 420 x 297 mm.
    m.pageWidthMm = A3WidthCm * 10;
    m.pageHeightMm = A3HeightCm * 10;
    return m;
}

// The metafile format is chosen by the canvas type, and any Extra arguments go to its constructor
// after the 600 dpi resolution.
template <class MetafileCanvasType, class... Extra>
void exportPage(benchmark::State& state, const char* name, Extra... extra)
{
    const model::ProjectStore& s = bench::pageProject();
    Pictures pictures;
    // The placement is computed once, outside the timed loop; each iteration builds a fresh
    // canvas, so records never carry over from the iteration before.
    const PagePlacement page = exportPlacement(a3At600(), s.WorkingLayout);
    const QString path = QDir::temp().filePath(QString::fromLatin1(name));
    int records = 0;
    for (auto _ : state) {
        MetafileCanvasType canvas(exportExtent(page), 600, extra...);
        drawChartPage(s, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
        if (saveMetafile(canvas, path))
            state.SkipWithError("write failed");
        // Only the last iteration's record count and file are reported; the file is sized and then
        // deleted after the loop.
        records = canvas.records();
    }
    state.counters["records"] = records;
    state.counters["fileMB"] = QFileInfo(path).size() / 1e6;
    QFile::remove(path);
}

void BM_ExportEmfA3At600(benchmark::State& state)
{
    exportPage<platform::EmfCanvas>(state, "lv_bench_page.emf");
}
BENCHMARK(BM_ExportEmfA3At600)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportWmfA3At600(benchmark::State& state)
{
    // The WMF canvas also takes model::toWin1252 as its extra constructor argument.
    exportPage<platform::WmfCanvas>(state, "lv_bench_page.wmf", &model::toWin1252);
}
BENCHMARK(BM_ExportWmfA3At600)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintPdfA3At600(benchmark::State& state)
{
    const model::ProjectStore& s = bench::pageProject();
    Pictures pictures;
    const QString path = QDir::temp().filePath(QStringLiteral("lv_bench_page.pdf"));
    int pageWidth = 0;
    for (auto _ : state) {
        // A new PDF printer each iteration; paper size and orientation are set before metrics() is
        // read, because the placement and the reported width come from those metrics.
        platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
        printer.setOutputFile(path);
        printer.setPaperSize(QPageSize(QPageSize::A3));
        printer.setOrientation(platform::PageOrientation::Landscape);
        const PagePlacement page = printPlacement(printer.metrics(), s.WorkingLayout);
        pageWidth = printer.metrics().pageWidth;
        // runPrintJob calls the lambda with the job's painter; a failed job marks the benchmark as
        // errored and breaks out of the loop.
        const auto failed = runPrintJob(printer, QStringLiteral("Bench"), [&](QPainter& painter) {
            platform::QPainterCanvas canvas(&painter);
            // Text is sized at the printer's vertical resolution.
            canvas.setFontPixelsPerInch(printer.metrics().dpiY);
            drawChartPage(s, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
            return true;
        });
        if (failed) {
            state.SkipWithError("no job");
            break;
        }
    }
    state.counters["fileMB"] = QFileInfo(path).size() / 1e6;
    state.counters["pageWidth"] = pageWidth;      // 9921 for A3 landscape
    QFile::remove(path);
}
BENCHMARK(BM_PrintPdfA3At600)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewA3At1920x1080(benchmark::State& state)
{
    const model::ProjectStore& s = bench::pageProject();
    Pictures pictures;
    // As the preview window draws it: the same function, the page drawn by its bands at once.
    const PageDrawing draw = [&](platform::Canvas& canvas, const PagePlacement& page) {
        drawChartPage(s, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
    };
    for (auto _ : state) {
        QImage image = imageForChart(QSize(1920, 1080));
        // The geometry comes from the same A3 600 dpi metrics used for export, fitted to the 1920
        // x 1080 image.
        paintPreview(image, previewGeometry(a3At600(), s.WorkingLayout, image.size()), draw);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PreviewA3At1920x1080)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    support::keepFreedMemory();        // as the program does
    // QGuiApplication is enough here, because these benchmarks draw into canvases, images and a
    // printer without opening any window.
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
