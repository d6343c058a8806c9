#include "platform/Printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <cmath>
#include <utility>

namespace platform {

namespace {

int pixels(double millimetres, int dpi)
{
    return static_cast<int>(std::lround(millimetres / 25.4 * dpi));
}

// A new page on an image starts a new painter; it carries over what the
// caller set, as a printer keeps its painter's state from page to page.
struct PainterState {
    explicit PainterState(const QPainter& p)
        : pen(p.pen()), brush(p.brush()), font(p.font()), background(p.background()),
          backgroundMode(p.backgroundMode()), hints(p.renderHints()), composition(p.compositionMode()),
          opacity(p.opacity()), direction(p.layoutDirection()), transform(p.worldTransform()),
          clipping(p.hasClipping()), clip(clipping ? p.clipPath() : QPainterPath())
    {
    }
    void applyTo(QPainter& p) const
    {
        p.setPen(pen);
        p.setBrush(brush);
        p.setFont(font);
        p.setBackground(background);
        p.setBackgroundMode(backgroundMode);
        p.setRenderHints(hints);
        p.setCompositionMode(composition);
        p.setOpacity(opacity);
        p.setLayoutDirection(direction);
        p.setWorldTransform(transform);
        if (clipping)
            p.setClipPath(clip);     // logical coordinates, under the same transform
    }

    QPen pen;
    QBrush brush;
    QFont font;
    QBrush background;
    Qt::BGMode backgroundMode;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition;
    qreal opacity;
    Qt::LayoutDirection direction;
    QTransform transform;
    bool clipping;
    QPainterPath clip;
};

} // namespace

PrinterMetrics a4Metrics(int dpi, PageOrientation orientation, int edgePixels)
{
    const bool landscape = orientation == PageOrientation::Landscape;
    PrinterMetrics m;
    m.dpiX = dpi;
    m.dpiY = dpi;
    m.physicalWidth = pixels(landscape ? 297.0 : 210.0, dpi);
    m.physicalHeight = pixels(landscape ? 210.0 : 297.0, dpi);
    m.physicalOffsetX = edgePixels;
    m.physicalOffsetY = edgePixels;
    m.pageWidth = m.physicalWidth - 2 * edgePixels;
    m.pageHeight = m.physicalHeight - 2 * edgePixels;
    m.pageWidthMm = m.pageWidth * 25.4 / dpi;
    m.pageHeightMm = m.pageHeight * 25.4 / dpi;
    return m;
}

namespace {

JobOutcome::Result printJob(Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw)
{
    QPainter* painter = printer.beginDocument(title);
    if (!painter)
        return JobOutcome::Result::NotStarted;
    const bool drawn = draw(*painter);
    const bool ended = printer.endDocument();
    return drawn && ended ? JobOutcome::Result::Printed : JobOutcome::Result::Failed;
}

} // namespace

JobOutcome runPrintJob(Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw,
                       const FileSaver& save)
{
    if (printer.isInstalled())
        return {printJob(printer, title, draw), QString()};
    // Without a job there is nothing to save: the old file is not touched.
    if (printer.outputFile().isEmpty())
        return {JobOutcome::Result::NotStarted, QString()};
    JobOutcome outcome;
    const bool saved = save(
        printer.outputFile(),
        [&](QIODevice& out) {
            printer.setPdfDevice(&out);
            outcome.result = printJob(printer, title, draw);
            printer.setPdfDevice(nullptr);
            return outcome.result == JobOutcome::Result::Printed;
        },
        &outcome.reason);
    if (!saved && outcome.result == JobOutcome::Result::Printed)
        outcome.result = JobOutcome::Result::NotSaved;
    return outcome;
}

JobOutcome printText(Printer& printer, const QTextDocument& document, const QString& title, const FileSaver& save)
{
    return runPrintJob(
        printer, title,
        [&](QPainter& painter) {
            const PrinterMetrics m = printer.metrics();
            if (m.pageWidth <= 0 || m.pageHeight <= 0)
                return false;
            // Laid out on the printer itself, so point sizes come out at its resolution.
            const std::unique_ptr<QTextDocument> copy(document.clone());
            copy->documentLayout()->setPaintDevice(painter.device());
            copy->setPageSize(QSizeF(m.pageWidth, m.pageHeight));
            const int pages = copy->pageCount();
            for (int page = 0; page < pages; ++page) {
                if (page > 0 && !printer.newPage())
                    return false;
                const QRectF view(0, static_cast<double>(page) * m.pageHeight, m.pageWidth, m.pageHeight);
                painter.save();
                painter.translate(0, -view.top());
                copy->drawContents(&painter, view);
                painter.restore();
            }
            return true;
        },
        save);
}

// ---------------------------------------------------------------------------

QtPrinter::QtPrinter(QWidget* parent, Target target)
    : m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_installed = target == Target::Installed && !QPrinterInfo::availablePrinters().isEmpty();
    if (!m_installed) {
        // The resolution and sheet the layout defaults assume when there is
        // no printer. A PDF has no unprintable edge: Qt's default margins
        // would shrink the page and shift it from the sheet's corner.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setResolution(600);
        setPaperSize(QPageSize(QPageSize::A4));
    }
}

void QtPrinter::setPaperSize(const QPageSize& size)
{
    m_printer->setPageSize(size);
    if (!m_installed) {
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        m_printer->setFullPage(true);
    }
}

QtPrinter::~QtPrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool QtPrinter::isInstalled() const
{
    return m_installed;
}

QString QtPrinter::name() const
{
    return m_installed ? m_printer->printerName() : QString();
}

PrinterMetrics QtPrinter::metrics() const
{
    PrinterMetrics m;
    m.dpiX = m_printer->logicalDpiX();
    m.dpiY = m_printer->logicalDpiY();
    m.pageWidth = m_printer->width();
    m.pageHeight = m_printer->height();
    const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    m.physicalWidth = qRound(paper.width());
    m.physicalHeight = qRound(paper.height());
    m.physicalOffsetX = qRound(page.left() - paper.left());
    m.physicalOffsetY = qRound(page.top() - paper.top());
    const QRectF pageMm = m_printer->pageRect(QPrinter::Millimeter);
    m.pageWidthMm = pageMm.width();
    m.pageHeightMm = pageMm.height();
    return m;
}

PageOrientation QtPrinter::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                           : PageOrientation::Portrait;
}

void QtPrinter::setOrientation(PageOrientation orientation)
{
    m_printer->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void QtPrinter::setJobTitle(const QString& title)
{
    m_printer->setDocName(title);
}

QString QtPrinter::outputFile() const
{
    return m_installed ? QString() : m_printer->outputFileName();
}

void QtPrinter::setOutputFile(const QString& path)
{
    if (m_installed)
        return;
    // An empty name would switch the printer back to the system's format.
    m_printer->setOutputFileName(path);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
}

bool QtPrinter::askPrint()
{
    QPrintDialog dialog(m_printer.get(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::askSetup()
{
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

QPainter* QtPrinter::beginDocument(const QString& title)
{
    if (m_painter)
        return nullptr;
    if (!m_installed && (m_printer->outputFileName().isEmpty() || !m_pdfDevice))
        return nullptr;
    m_printer->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (m_installed) {
        if (!painter->begin(m_printer.get()))
            return nullptr;
    } else {
        // The PDF goes to the caller's device, never to the file in place: a
        // full disk would otherwise cost the file it replaces. The sheet and
        // resolution are the ones the page was measured on.
        auto pdf = std::make_unique<QPdfWriter>(m_pdfDevice);
        pdf->setResolution(m_printer->resolution());
        pdf->setPageLayout(m_printer->pageLayout());
        pdf->setTitle(title);
        pdf->setCreator(m_printer->creator());
        if (!painter->begin(pdf.get()))
            return nullptr;
        m_pdf = std::move(pdf);
    }
    m_painter = std::move(painter);
    return m_painter.get();
}

bool QtPrinter::newPage()
{
    if (!m_painter)
        return false;
    return m_pdf ? m_pdf->newPage() : m_printer->newPage();
}

bool QtPrinter::endDocument()
{
    if (!m_painter)
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    if (m_pdf) {
        m_pdf.reset();
        return ended;
    }
    return ended && m_printer->printerState() != QPrinter::Error;
}

// ---------------------------------------------------------------------------

FakePrinter::FakePrinter(const PrinterMetrics& metrics, PageOrientation orientation)
    : m_metrics(metrics), m_orientation(orientation)
{
}

FakePrinter::~FakePrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void FakePrinter::setOrientation(PageOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    std::swap(m_metrics.dpiX, m_metrics.dpiY);
    std::swap(m_metrics.pageWidth, m_metrics.pageHeight);
    std::swap(m_metrics.physicalWidth, m_metrics.physicalHeight);
    std::swap(m_metrics.physicalOffsetX, m_metrics.physicalOffsetY);
    std::swap(m_metrics.pageWidthMm, m_metrics.pageHeightMm);
}

bool FakePrinter::answer(PrinterDialogCall::Kind kind)
{
    m_dialogs.push_back({kind, m_orientation, m_jobTitle});
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(m_dialogs.back());
        return false;
    }
    const PrinterDialogAnswer a = m_answers.front();
    m_answers.pop_front();
    if (a.accepted && a.metrics)
        m_metrics = *a.metrics;
    if (a.accepted && a.orientation)
        setOrientation(*a.orientation);
    return a.accepted;
}

bool FakePrinter::askPrint()
{
    return answer(PrinterDialogCall::Kind::Print);
}

bool FakePrinter::askSetup()
{
    return answer(PrinterDialogCall::Kind::Setup);
}

QImage FakePrinter::blankPage() const
{
    QImage page(m_metrics.pageWidth, m_metrics.pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(static_cast<int>(std::lround(m_metrics.dpiX / 0.0254)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(m_metrics.dpiY / 0.0254)));
    return page;
}

QPainter* FakePrinter::beginDocument(const QString& title)
{
    if (m_painter || m_metrics.pageWidth <= 0 || m_metrics.pageHeight <= 0)
        return nullptr;
    if (!m_installed && (m_outputFile.isEmpty() || !m_pdfDevice))
        return nullptr;
    m_title = title;
    m_jobTitle = title;
    m_pages.clear();
    m_pages.push_back(blankPage());
    m_painter = std::make_unique<QPainter>(&m_pages.back());
    return m_painter.get();
}

bool FakePrinter::newPage()
{
    if (!m_painter)
        return false;
    const PainterState state(*m_painter);
    m_painter->end();
    m_pages.push_back(blankPage());
    m_painter->begin(&m_pages.back());
    state.applyTo(*m_painter);
    return true;
}

bool FakePrinter::endDocument()
{
    if (!m_painter)
        return false;
    m_painter->end();
    m_painter.reset();
    ++m_jobsEnded;
    if (m_installed)
        return true;
    // The pages as a PDF, so a caller's file is a real one.
    QPdfWriter pdf(m_pdfDevice);
    pdf.setResolution(m_metrics.dpiX > 0 ? m_metrics.dpiX : 96);
    pdf.setPageSize(QPageSize(QSizeF(m_metrics.physicalWidth, m_metrics.physicalHeight) * 25.4
                                  / (m_metrics.dpiX > 0 ? m_metrics.dpiX : 96),
                              QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(m_title);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (i > 0 && !pdf.newPage())
            return false;
        painter.drawImage(QPoint(m_metrics.physicalOffsetX, m_metrics.physicalOffsetY), m_pages[i]);
    }
    return painter.end();
}

} // namespace platform
