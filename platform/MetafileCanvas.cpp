#include "platform/MetafileCanvas.h"

#include "platform/QPainterCanvas.h"

#include <QIODevice>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <uemf.h>

namespace platform {

MetafileCanvas::MetafileCanvas(QSize size, int dpiX, int dpiY)
    : m_size(size), m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96)
{
}

MetafileCanvas::~MetafileCanvas() = default;

QString MetafileCanvas::systemReason(const char* what)
{
    const int code = errno;
    const QString text = QString::fromUtf8(what);
    return code != 0 ? text + QStringLiteral(" ") + QString::fromLocal8Bit(std::strerror(code)) + QStringLiteral(".")
                     : text;
}

void MetafileCanvas::forgetWrittenState()
{
    m_writtenPen.reset();
    m_writtenNullPen = false;
    m_writtenBrush.reset();
    m_writtenFont.reset();
    m_writtenTextColour.reset();
    m_writtenBackground.reset();
    m_writtenAlign.reset();
}

std::optional<QString> MetafileCanvas::finish(QIODevice& out)
{
    if (m_finished)
        return m_error ? m_error : std::optional<QString>(QStringLiteral("The file was already written."));
    flushLines();
    m_finished = true;
    std::optional<QString> error = m_error;
    if (!error)
        error = writeEnd(out);
    if (!error)
        error = m_error;
    m_error = error;
    return error;
}

namespace {

// A stream onto the device. The library ignores what closing its stream
// returns, so a failed write is remembered here rather than trusted to it.
struct DeviceSink {
    QIODevice* out;
    bool failed = false;
};

ssize_t writeToSink(void* cookie, const char* data, std::size_t size)
{
    auto* sink = static_cast<DeviceSink*>(cookie);
    // A disk filling up takes part of a write first; the next attempt then
    // fails outright and leaves the device with the system's reason.
    qint64 done = 0;
    while (!sink->failed && done < static_cast<qint64>(size)) {
        const qint64 n = sink->out->write(data + done, static_cast<qint64>(size) - done);
        if (n <= 0)
            sink->failed = true;
        else
            done += n;
    }
    return sink->failed ? 0 : static_cast<ssize_t>(size);
}

} // namespace

std::optional<QString> MetafileCanvas::writeThrough(const LibraryWrite& write, QIODevice& out)
{
    DeviceSink sink{&out};
    cookie_io_functions_t io{};
    io.write = &writeToSink;
    errno = 0;
    std::FILE* stream = fopencookie(&sink, "w", io);
    if (!stream)
        return systemReason("The file could not be written.");
    // Unbuffered: the library writes its whole buffer at once, straight on.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    // The library closes the stream once it wrote all of it, and only then.
    const bool written = write(stream);
    if (!written)
        std::fclose(stream);
    if (sink.failed)
        return out.errorString().isEmpty() ? QStringLiteral("The file could not be written.") : out.errorString();
    if (!written)
        return QStringLiteral("The file could not be written.");
    return std::nullopt;
}

void MetafileCanvas::flushLines()
{
    if (m_lines.size() < 2) {
        m_lines.clear();
        return;
    }
    // The pen and background the lines were drawn with are the current ones:
    // any change of them flushed the lines first.
    writePolyline(m_lines);
    m_lines.clear();
}

void MetafileCanvas::usePen(bool visible)
{
    if (!visible) {
        if (!m_writtenNullPen) {
            writeNullPen();
            m_writtenNullPen = true;
            m_writtenPen.reset();
        }
        return;
    }
    const Pen& p = pen();
    if (!m_writtenPen || !(*m_writtenPen == p)) {
        writePen(p);
        m_writtenPen = p;
        m_writtenNullPen = false;
    }
    // Gaps of a styled pen are filled in the background colour when opaque.
    const std::pair<BackgroundMode, Colour> bg{backgroundMode(), backgroundColour()};
    if (p.style != PenStyle::Solid && p.width <= 1 && m_writtenBackground != bg) {
        writeBackground(bg.first, bg.second);
        m_writtenBackground = bg;
    }
}

void MetafileCanvas::useBrush(bool filled)
{
    const Brush b = filled ? brush() : Brush{brush().colour, BrushStyle::Clear};
    if (!m_writtenBrush || !(*m_writtenBrush == b)) {
        writeBrush(b);
        m_writtenBrush = b;
    }
}

void MetafileCanvas::useTextState()
{
    const Font& f = font();
    if (!m_writtenFont || !(*m_writtenFont == f)) {
        writeFont(f);
        m_writtenFont = f;
    }
    if (m_writtenTextColour != f.colour) {
        writeTextColour(f.colour);
        m_writtenTextColour = f.colour;
    }
    const std::pair<BackgroundMode, Colour> bg{backgroundMode(), backgroundColour()};
    if (m_writtenBackground != bg) {
        writeBackground(bg.first, bg.second);
        m_writtenBackground = bg;
    }
    if (m_writtenAlign != textAlign()) {
        writeTextAlign(textAlign());
        m_writtenAlign = textAlign();
    }
}

const QFontMetricsF& MetafileCanvas::metrics()
{
    Font key = font();
    key.escapement = key.orientation = 0;
    key.colour = 0;
    if (!m_metrics || m_metricsFont != key) {
        m_metrics = std::make_unique<QFontMetricsF>(QPainterCanvas::qtFont(key));
        m_metricsFont = key;
    }
    return *m_metrics;
}

// Viewers place each character by the advances the file gives, so the text
// keeps the width the page was laid out with whatever font they substitute.
std::vector<int> MetafileCanvas::advances(const QString& text)
{
    const QFontMetricsF& m = metrics();
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(text.size()));
    double x = 0.0;
    int written = 0;
    for (QChar c : text) {
        x += m.horizontalAdvance(c);
        const int at = static_cast<int>(std::lround(x));
        out.push_back(at - written);
        written = at;
    }
    return out;
}

void MetafileCanvas::deviceLine(QPoint from, QPoint to)
{
    if (m_finished)
        return;
    // A styled pen fills its gaps with the background, so a change of that
    // starts a new polyline as a change of pen does.
    const Pen& p = pen();
    const bool styled = p.style != PenStyle::Solid && p.width <= 1;
    const std::pair<BackgroundMode, Colour> bg{backgroundMode(), backgroundColour()};
    if (!m_lines.empty() && m_lines.back() == from && m_linePen == p && (!styled || m_lineBackground == bg)) {
        m_lines.push_back(to);
        return;
    }
    flushLines();
    usePen(true);
    m_linePen = p;
    m_lineBackground = bg;
    m_lines.push_back(from);
    m_lines.push_back(to);
}

void MetafileCanvas::devicePolygon(std::span<const QPoint> points)
{
    if (m_finished)
        return;
    flushLines();
    usePen(true);
    useBrush(true);
    writePolygon(points);
}

void MetafileCanvas::deviceRectangle(const Rect& r)
{
    if (m_finished)
        return;
    flushLines();
    usePen(true);
    useBrush(true);
    writeRectangle(r);
}

void MetafileCanvas::deviceFillRect(const Rect& r)
{
    if (m_finished || r.width() <= 0 || r.height() <= 0)
        return;
    flushLines();
    usePen(false);
    useBrush(true);
    // Without a pen the platform's rectangle leaves out its right and bottom
    // edge; one more each way fills exactly the half-open rectangle.
    writeRectangle({r.left, r.top, r.right + 1, r.bottom + 1});
}

void MetafileCanvas::deviceEllipse(const Rect& box)
{
    if (m_finished)
        return;
    flushLines();
    usePen(true);
    useBrush(true);
    writeEllipse(box);
}

void MetafileCanvas::deviceText(QPoint at, const QString& text)
{
    if (m_finished)
        return;
    flushLines();
    useTextState();
    writeText(at, text, advances(text), nullptr);
}

void MetafileCanvas::deviceTextRect(const Rect& r, const QString& text)
{
    if (m_finished)
        return;
    flushLines();
    const TextAlign kept = textAlign();
    setTextAlign({HAlign::Left, VAlign::Top});
    useTextState();
    const double lineHeight = metrics().lineSpacing();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int y = r.top + static_cast<int>(i * lineHeight);
        if (y >= r.bottom)
            break;
        if (!line.isEmpty())
            writeText({r.left, y}, line, advances(line), &r);
    }
    setTextAlign(kept);
}

void MetafileCanvas::deviceStretch(const Rect& r, const QImage& picture)
{
    if (m_finished)
        return;
    flushLines();
    writePicture(r, picture);
}

void MetafileCanvas::clipChanged()
{
    if (m_finished)
        return;
    flushLines();
    writeClip(clip());
}

std::uint32_t MetafileCanvas::textAlignMode(TextAlign align)
{
    std::uint32_t mode = 0;
    if (align.horizontal == HAlign::Centre)
        mode |= U_TA_CENTER;
    else if (align.horizontal == HAlign::Right)
        mode |= U_TA_RIGHT;
    if (align.vertical == VAlign::Baseline)
        mode |= U_TA_BASELINE;
    else if (align.vertical == VAlign::Bottom)
        mode |= U_TA_BOTTOM;
    return mode;
}

} // namespace platform
