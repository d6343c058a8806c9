/*
 * Implements a test printer whose pages are white images sized by its metrics and whose dialogs
 * take scripted answers. askPrint and askSetup log each call, then take the next queued answer,
 * else answerBy, else report through onUnexpected and cancel; an accepted answer may change
 * metrics, orientation, output file and paper notice. A job runs beginDocument, then newPage any
 * number of times, then endDocument, one painter moving from image to image. A file job writes the
 * images to the PDF device when it ends.
 */
#include "tests/fakes/FakePrinter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>
#include <utility>

namespace platform {

namespace {

// A new page on an image starts a new painter; it carries over what the
// caller set, as a printer keeps its painter's state from page to page.
struct PainterState {
    // The clip path is read only when clipping is on; this initializer relies on clipping being
    // declared before clip.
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

FakePrinter::FakePrinter(const PrinterMetrics& metrics, PageOrientation orientation)
    : m_metrics(metrics), m_orientation(orientation)
{
}

// m_pages is declared after m_painter and so destroyed first, hence the painter is ended here
// while its image still exists.
FakePrinter::~FakePrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void FakePrinter::setOrientation(PageOrientation orientation)
{
    // Turning to the orientation already held must not swap the pairs back.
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
    // The call is logged with the orientation, title and file as they stood before this answer
    // changes them; a print dialog first clears the paper notice, so a cancelled one leaves none.
    m_dialogs.push_back({kind, m_orientation, m_jobTitle, m_outputFile});
    if (kind == PrinterDialogCall::Kind::Print)
        m_paperNotice.clear();
    std::optional<PrinterDialogAnswer> given;
    // Queued answers are used in order; answerBy is asked only once the queue is empty.
    if (!m_answers.empty()) {
        given = m_answers.front();
        m_answers.pop_front();
    } else if (answerBy) {
        given = answerBy(m_dialogs.back());
    }
    if (!given) {
        if (onUnexpected)
            onUnexpected(m_dialogs.back());
        return false;
    }
    const PrinterDialogAnswer& a = *given;
    if (kind == PrinterDialogCall::Kind::Print && a.accepted) {
        m_paperNotice = a.paperNotice;
        if (a.outputFile)
            m_outputFile = *a.outputFile;
        // Without a printer printsToFile is already true, so only an installed printer tracks the
        // dialog's choice.
        if (m_installed)
            m_toFile = a.outputFile.has_value();
    }
    // New metrics are taken as in the current orientation and are then turned if the answer also
    // gives another one.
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
    // Dots per inch to dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    page.setDotsPerMeterX(static_cast<int>(std::lround(m_metrics.dpiX / 0.0254)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(m_metrics.dpiY / 0.0254)));
    return page;
}

QPainter* FakePrinter::beginDocument(const QString& title)
{
    // A second job while one is open, or a page with no area, is refused.
    if (m_painter || m_metrics.pageWidth <= 0 || m_metrics.pageHeight <= 0)
        return nullptr;
    if (printsToFile() && (m_outputFile.isEmpty() || !m_pdfDevice))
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
    // The state is taken before end, which resets the painter.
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
    if (!printsToFile())
        return true;
    // The pages as a PDF, so a caller's file is a real one.
    QPdfWriter pdf(m_pdfDevice);
    pdf.setResolution(m_metrics.dpiX > 0 ? m_metrics.dpiX : 96);
    // Page size in millimetres from pixels: 1123 px * 25.4 / 96 = 297.1 mm.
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
        // Each image is drawn at the physical offset so the printable area lands where the sheet's
        // margin puts it.
        painter.drawImage(QPoint(m_metrics.physicalOffsetX, m_metrics.physicalOffsetY), m_pages[i]);
    }
    return painter.end();
}

} // namespace platform
