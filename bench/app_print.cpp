// The printed-page benchmark's full project as an A3 landscape page at
// 600 dpi: exported to EMF and to WMF (file sizes reported), printed to a
// PDF file through QPrinter, and the print preview drawn at 1920 x 1080.
// Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "app/ChartPage.h"
#include "app/PrintedPage.h"
#include "bench/CapacityProject.h"
#include "model/ProjectStore.h"
#include "platform/EmfCanvas.h"
#include "platform/Printer.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const model::ProjectStore& project()
{
    static std::unique_ptr<model::ProjectStore> store = [] {
        auto s = bench::fullProject();
        model::ChartParams& l = s->WorkingLayout;
        l.ShowHolidays = 1;
        l.TitlesShown = 1;
        l.TitleRows = 3;
        l.HeadersShown = 1;
        l.HeaderCentreSource = 1;
        for (int k = 0; k < 3; ++k)
            model::writeField(l.Titles[k], QStringLiteral("Title line %1").arg(k + 1));
        l.LegendShown = 1;
        l.LegendAtTop = 0;
        l.LegendWidth = 6.0;
        l.LegendIncludesActuals = 1;
        l.LegendFilteredOnly = 1;
        l.VersionBoxShown = 1;
        l.VersionBoxRows = 5;
        l.VersionBoxRefWidth = 2;
        l.VersionBoxDescWidth = 5;
        l.LogoShown = 1;
        l.LogoWidth = l.LogoHeight = 3.0;
        l.FooterShowsUnits = 1;
        l.SchematicShown = 1;
        l.SchematicHeight = 2.0;
        l.SchematicScale = 1.0;
        l.TopAxisShown = l.BottomAxisShown = 1;
        l.TopAxisSpacing = l.BottomAxisSpacing = 5000.0;
        l.LeftAxisType = l.RightAxisType = 1;
        l.LeftAxisSpacing = l.RightAxisSpacing = 30;
        l.TopAxisFontSize = l.BottomAxisFontSize = l.LeftAxisFontSize = l.RightAxisFontSize = 8;
        l.Title1FontSize = 16;
        l.Title2FontSize = l.Title3FontSize = 12;
        l.VersionBoxFontSize = 8;
        l.DataDateShown = 1;
        l.DataDate = bench::Start + 300;
        l.DataDateLineWidth = 3;
        l.ChartColour = l.AxisColour = l.HeaderFillColour = 0xFFFFFF;
        l.HeaderBorderWidth = 1;
        l.TextBoxShown = 1;
        l.TextBoxChainage = 5000;
        l.TextBoxDate = bench::Start + 100;
        l.TextBoxWidth = 5;
        l.TextBoxHeight = 2;
        l.TextBoxFontSize = 10;
        model::writeField(l.TextBoxText, QStringLiteral("Text box"));
        l.PlannedLabelFontSize = l.ActualLabelFontSize = 6;
        s->DrawingSettings.PlannedLabelFont.size = s->DrawingSettings.ActualLabelFont.size = 6;
        model::GroupFilter filter;
        for (int e = 1; e <= bench::Elements; ++e) {
            filter.AddEntry();
            filter.entry(e)->ShowPlanned = filter.entry(e)->ShowActual = e % 2;
        }
        (void)s->GroupFilters.add(filter);
        l.ChosenGroupFilter = 1;
        return s;
    }();
    return *store;
}

struct Pictures {
    QImage logo{300, 200, QImage::Format_RGB32};
    PagePictures page;
    Pictures()
    {
        logo.fill(Qt::darkBlue);
        page.pictures[static_cast<std::size_t>(PictureSlot::Logo)] = &logo;
        page.loaded[static_cast<std::size_t>(PictureSlot::Logo)] = true;
    }
};

// A3 landscape, 42 x 29.7 cm.
constexpr double A3WidthCm = 42.0;
constexpr double A3HeightCm = 29.7;

// A3 landscape at 600 dpi as a printer without an unprintable edge, 1 cm margins.
platform::PrinterMetrics a3At600()
{
    platform::PrinterMetrics m;
    m.dpiX = m.dpiY = 600;
    m.physicalWidth = m.pageWidth = static_cast<int>(A3WidthCm / 2.54 * 600);
    m.physicalHeight = m.pageHeight = static_cast<int>(A3HeightCm / 2.54 * 600);
    m.pageWidthMm = A3WidthCm * 10;
    m.pageHeightMm = A3HeightCm * 10;
    return m;
}

template <class MetafileCanvasType>
void exportPage(benchmark::State& state, const char* name)
{
    const model::ProjectStore& s = project();
    Pictures pictures;
    const PagePlacement page = exportPlacement(a3At600(), s.WorkingLayout);
    const QString path = QDir::temp().filePath(QString::fromLatin1(name));
    int records = 0;
    for (auto _ : state) {
        MetafileCanvasType canvas(path, exportExtent(page), 600);
        drawChartPage(s, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
        if (canvas.finish())
            state.SkipWithError("write failed");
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
    exportPage<platform::WmfCanvas>(state, "lv_bench_page.wmf");
}
BENCHMARK(BM_ExportWmfA3At600)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintPdfA3At600(benchmark::State& state)
{
    const model::ProjectStore& s = project();
    Pictures pictures;
    const QString path = QDir::temp().filePath(QStringLiteral("lv_bench_page.pdf"));
    for (auto _ : state) {
        platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
        printer.setOutputFile(path);
        printer.setOrientation(platform::PageOrientation::Landscape);
        const PagePlacement page = printPlacement(printer.metrics(), s.WorkingLayout);
        QPainter* painter = printer.beginDocument(QStringLiteral("Bench"));
        if (!painter) {
            state.SkipWithError("no job");
            break;
        }
        {
            platform::QPainterCanvas canvas(painter);
            canvas.setFontPixelsPerInch(printer.metrics().dpiY);
            drawChartPage(s, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
        }
        printer.endDocument();
    }
    state.counters["fileMB"] = QFileInfo(path).size() / 1e6;
    QFile::remove(path);
}
BENCHMARK(BM_PrintPdfA3At600)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewA3At1920x1080(benchmark::State& state)
{
    const model::ProjectStore& s = project();
    Pictures pictures;
    for (auto _ : state) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const PreviewGeometry g = previewGeometry(a3At600(), s.WorkingLayout, image.size());
        QPainter painter(&image);
        painter.fillRect(g.paper, Qt::white);
        painter.translate(g.printableOrigin);
        platform::QPainterCanvas canvas(&painter);
        drawChartPage(s, pictures.page, g.page.scale, canvas, g.page.left, g.page.top, g.page.width, g.page.height);
    }
}
BENCHMARK(BM_PreviewA3At1920x1080)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
