// The main window's printed output: print, preview and metafile export.
#include "app/TGraphForm.h"

#include "app/MainMenus.h"
#include "app/PrintedPage.h"
#include "app/SavedOutput.h"
#include "app/TPreviewForm.h"
#include "files/OutputNames.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/BusyCursor.h"
#include "platform/EmfCanvas.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/QPainterCanvas.h"
#include "platform/Services.h"
#include "platform/TypingFinisher.h"
#include "platform/WmfCanvas.h"
#include "support/Parallel.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStatusBar>

int TGraphForm::DevicePixelsPerCmX() const
{
    return static_cast<int>(PixelsPerCmX);
}

int TGraphForm::DevicePixelsPerCmY() const
{
    return static_cast<int>(PixelsPerCmY);
}

void TGraphForm::presetPrinterOrientation()
{
    presetOrientation(services().printer, store().WorkingLayout);
}

PreparedPage TGraphForm::PreviewChart() const
{
    const int threads = support::partThreads();
    auto inputs = std::make_shared<const PageInputs>(pageInputs(store(), threads));
    // The chart fills most of the page: its marks crowd the page's rows as
    // they crowd a chart of the whole range.
    const QSize whole(1024, 1024);
    const BandCut cut = chartBandCut(store(), inputs->range, ChartPart{whole, QPoint()}, whole, threads);
    auto draw = [this, inputs](platform::Canvas& canvas, const PagePlacement& page) {
        DrawChartPage(canvas, *inputs, page.scale, page.left, page.top, page.width, page.height);
    };
    // Outside the chart's plot the page holds little to draw.
    auto ends = [this, inputs, cut](platform::Canvas& canvas, const PagePlacement& page, const QRect& printable,
                                    int bands) {
        const chart::LVChart chart =
            pageChart(store(), *inputs, page.scale, canvas, page.left, page.top, page.width, page.height);
        const QRect plot(chart.PlotLeft, chart.PlotTop, chart.PlotWidth, chart.PlotHeight);
        const ChartPart part{plot.size(), printable.topLeft() - plot.topLeft()};
        return chartBandEnds(store(), inputs->range, part, printable.size(), bands, cut);
    };
    return {draw, cut, ends};
}

bool TGraphForm::PrintChart()
{
    platform::Printer& printer = services().printer;
    presetPrinterOrientation();
    // Before the dialog, which names a PDF after the job.
    const QString title = model::readField(store().Project.Name);
    printer.setJobTitle(title);
    // The page goes to a PDF file (no printer, or the print dialog's file
    // printer) of the chart's own, proposed beside the project as Save As
    // Graphic proposes its drawing, never the file another output went to;
    // an untitled project's in the folder its save dialog opens in. Left
    // unset, the print dialog would propose the home folder under a name of
    // its own.
    const QString folder = files::outputFolder(store());
    const QString name = files::proposedOutputName(store(), QString(), QStringLiteral("pdf"));
    printer.setOutputFile(name.isEmpty() ? QString()
                                         : QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(name));
    if (!printer.askPrint())
        return false;
    // The printer lacks the sheet set in Page Setup: the page is laid out on
    // its paper, and the planner told so before it prints.
    if (const QString notice = printer.paperNotice(); !notice.isEmpty())
        services().messages.show({notice, QStringLiteral("Print"), platform::Buttons::Ok, platform::Icon::Information});
    if (printer.printsToFile()) {
        const QString path = askPrintFile(printer.outputFile(), folder, name);
        if (path.isEmpty())
            return false;
        printer.setOutputFile(path);
    }
    // Measured now, on the printer, paper and orientation the dialog returned.
    const platform::PrinterMetrics metrics = printer.metrics();
    const PagePlacement page = printPlacement(metrics, store().WorkingLayout);
    PixelsPerCmX = page.scale.pixelsPerCmX;
    PixelsPerCmY = page.scale.pixelsPerCmY;
    std::optional<QString> failure;
    {
        // The hourglass goes before any box is shown.
        const platform::BusyCursor busy;
        const platform::BusyStatus saying(statusBar(), QStringLiteral("Printing the chart…"));
        failure = runPrintJob(printer, title, [&](QPainter& painter) {
            platform::QPainterCanvas canvas(&painter);
            canvas.setFontPixelsPerInch(metrics.dpiY);
            DrawChartPage(canvas, page.left, page.top, page.width, page.height);
            return true;
        });
    }
    if (failure) {
        services().messages.error(*failure);
        return false;
    }
    // A file is no printer's output: say where the page went.
    if (printer.printsToFile())
        afterCommand(
            {.statusMessage = QStringLiteral("Chart printed to %1").arg(QDir::toNativeSeparators(printer.outputFile()))});
    return true;
}

QString TGraphForm::askPrintFile(const QString& given, const QString& folder, const QString& name)
{
    const auto written = [](const QString& chosen) { return files::outputFileName(chosen, {QStringLiteral("pdf")}); };
    const auto refusal = files::outputGuard(store().FileName, QStringLiteral("a print"));
    const QFileInfo chosen(given);
    // Qt's print dialog gives only a folder where it does not name the file
    // itself (it does on X11 alone): the file is asked for in it.
    if (given.isEmpty() || chosen.isDir())
        return platform::askPdfFile(services().fileDialogs, services().messages,
                                    chosen.isDir() ? chosen.absoluteFilePath() : folder, name, refusal, written);
    // The file the print dialog gives is an output's like any other: a
    // project refused, ".pdf" added to a name without an extension, and asked
    // about once before it is replaced, under that name (the print dialog
    // asks nothing). An untitled project has no folder of its own, so its
    // file is asked for in the save dialog, whatever the print dialog held.
    const QString path = chosen.absoluteFilePath();
    return platform::askPdfFile(services().fileDialogs, services().messages, chosen.absolutePath(),
                                chosen.fileName(), refusal, written, store().FileName.isEmpty() ? QString() : path);
}

std::optional<QString> TGraphForm::ExportChartMetafile(const QString& path, bool enhanced)
{
    presetPrinterOrientation();
    const platform::PrinterMetrics metrics = services().printer.metrics();
    const PagePlacement page = exportPlacement(metrics, store().WorkingLayout);
    PixelsPerCmX = page.scale.pixelsPerCmX;
    PixelsPerCmY = page.scale.pixelsPerCmY;
    const QSize extent = exportExtent(page);
    const platform::BusyCursor busy;
    const platform::BusyStatus saying(
        statusBar(), QStringLiteral("Saving the chart to %1…").arg(QDir::toNativeSeparators(path)));
    std::unique_ptr<platform::MetafileCanvas> canvas;
    if (enhanced)
        canvas = std::make_unique<platform::EmfCanvas>(extent, metrics.dpiX, metrics.dpiY);
    else
        canvas = std::make_unique<platform::WmfCanvas>(extent, metrics.dpiX, metrics.dpiY, model::toWin1252);
    DrawChartPage(*canvas, page.left, page.top, page.width, page.height);
    return saveMetafile(*canvas, path);
}

platform::Changes TGraphForm::SaveAsGraphic1Click()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save Chart as a Metafile");
    options.filter = QStringLiteral("Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    options.defaultExtension = QStringLiteral("emf");
    options.filterExtensions = {QStringLiteral("emf"), QStringLiteral("wmf")};
    options.filterIndex = 1;
    // The drawing belongs beside its project, named after it as the PDF is.
    options.directory = files::outputFolder(store());
    options.fileName = files::proposedOutputPath(store(), QString(), QStringLiteral("emf"));
    MetafileType type = MetafileType::Emf;
    const auto named = [&](const platform::FileChoice& choice) {
        const MetafileTarget target = metafileTarget(choice.path, choice.filterIndex);
        type = target.type;
        return platform::OutputName{target.path, target.refusal};
    };
    const auto choice = platform::askOutputFile(
        services().fileDialogs, services().messages,
        {.options = options, .name = named,
         .guard = files::outputGuard(store().FileName, QStringLiteral("an export"))});
    if (!choice)
        return {};
    if (const auto error = ExportChartMetafile(choice->path, type == MetafileType::Emf)) {
        services().messages.error(*error);
        return {};
    }
    return {.statusMessage = QStringLiteral("Chart saved to %1").arg(QDir::toNativeSeparators(choice->path))};
}

platform::Changes TGraphForm::Print1Click()
{
    PrintChart();
    return {};
}

platform::Changes TGraphForm::PrintPreview1Click()
{
    if (!m_preview) {
        TPreviewForm::Hooks hooks;
        hooks.project = [this]() -> const model::ProjectStore& { return store(); };
        hooks.preparePage = [this] { return PreviewChart(); };
        hooks.print = [this] { return PrintChart(); };
        // The device scale ends with the printer's values, as after a print.
        hooks.measured = [this](const platform::PrinterMetrics& metrics) {
            const PageScale scale = deviceScale(metrics);
            PixelsPerCmX = scale.pixelsPerCmX;
            PixelsPerCmY = scale.pixelsPerCmY;
        };
        // The set-up dialogs end as they do from the menus, chart redraw included.
        hooks.chartSetup = [this] { runCommand(*findCommand("ChartSetup1Click")); };
        hooks.headers = [this] { runCommand(*findCommand("Headers1Click")); };
        hooks.pageSetup = [this] { runCommand(*findCommand("PageSetup1Click")); };
        m_preview = std::make_unique<TPreviewForm>(services(), std::move(hooks), this);
        platform::keepsForTheRun(*m_preview);
    }
    m_preview->showPreview();
    return {};
}
