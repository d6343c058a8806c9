/*
 * Draws the canvas's device-level shapes, texts and pictures with a QPainter, either one it starts
 * on a device and owns or one the caller lends. Solid lines and transparent texts are held back in
 * m_lines and m_texts and drawn in batches by flushPending. Rectangles, fills, ellipses, polygons,
 * boxed texts, pictures, a font cache eviction, a real clip change and the destructor all flush
 * first, so differing kinds still reach the device in call order. Pens, brushes and clips are
 * applied lazily: applyPen and applyBrush skip a state already on the painter, and clipChanged
 * only marks the clip dirty for applyClip to set before the next drawing. Fonts live in a cache of
 * eight most recently used entries, each with an id that keys a second cache of text widths and
 * glyph runs.
 */
#include "platform/QPainterCanvas.h"

#include "platform/Colours.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QColor qtColour(Colour c)
{
    return toQColor(c);
}

// Covers width by height pixels from the top left corner; fills, clip rectangles and pictures use
// this area.
QRect fillArea(const Rect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// The outline of a platform rectangle runs on its first and last pixels.
QRectF outlineArea(const Rect& r)
{
    // A 10 by 4 rectangle gives a QRectF 9 by 3, so a one-pixel pen lands on its outer rows and
    // columns; an empty rectangle is clamped to zero size.
    return QRectF(r.left, r.top, std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

} // namespace

// The painter started here belongs to the canvas and is ended by the destructor.
QPainterCanvas::QPainterCanvas(QPaintDevice* device)
    : m_own(std::make_unique<QPainter>(device)), m_painter(m_own.get()), m_device(device)
{
    init();
}

// A lent painter must not be null; the canvas draws through it but never ends it.
QPainterCanvas::QPainterCanvas(QPainter* painter) : m_painter(painter), m_device(painter->device())
{
    init();
}

QPainterCanvas::~QPainterCanvas()
{
    // Anything still waiting is drawn while the painter can still paint.
    if (m_painter && m_painter->isActive())
        flushPending();
    if (m_own && m_own->isActive())
        m_own->end();
}

void QPainterCanvas::init()
{
    // Printers and PDF writers are paged devices; they size fonts at their own resolution.
    m_fontPpi = dynamic_cast<QPagedPaintDevice*>(m_device) ? m_device->logicalDpiY() : 96;
    // An inactive painter, as when the device refused to begin, gets no render hint and gives no
    // base clip.
    if (m_painter && m_painter->isActive()) {
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        if (m_painter->hasClipping())
            m_baseClip = m_painter->clipRegion();
    }
}

// Translations add up, so only the difference from the last origin is applied. Moving the origin
// from (0,0) to (100,50) translates by (-100,-50), putting canvas point (100,50) on device pixel
// (0,0); the base clip moves by (+100,+50) to stay on its pixels.
void QPainterCanvas::setDeviceOrigin(QPoint origin)
{
    const QPoint shift = origin - m_origin;
    m_origin = origin;
    m_painter->translate(-shift);
    // The caller's clip stays on the same pixels.
    if (m_baseClip)
        m_baseClip->translate(shift);
}

int QPainterCanvas::pixelsPerInchX() const
{
    // Without a device the canvas assumes 96 pixels per inch.
    return m_device ? m_device->logicalDpiX() : 96;
}

int QPainterCanvas::pixelsPerInchY() const
{
    return m_device ? m_device->logicalDpiY() : 96;
}

int QPainterCanvas::fontPixelsPerInch() const
{
    return m_fontPpi;
}

QSize QPainterCanvas::deviceSize() const
{
    return m_device ? QSize(m_device->width(), m_device->height()) : QSize();
}

// The face falls back to two common sans faces where it is not installed, and weight 0 means
// normal (400).
QFont QPainterCanvas::qtFont(const Font& font, bool antialias)
{
    QFont f;
    const QString face = installedFace(font.face);
    f.setFamily(face);
    f.setFamilies({face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    int pixels = 12;                    // the platform's size for a height of 0
    // A negative height is the pixel size itself. A positive height is scaled through a 100-pixel
    // probe: with height 30 and a probe cell of 115, the size is lround(3000 / 115) = 26.
    if (font.height < 0) {
        pixels = -font.height;
    } else if (font.height > 0) {
        // A positive height is the cell height (ascent + descent).
        QFont probe = f;
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        // A face reporting no cell takes the height as its pixel size.
        pixels = cell > 0 ? static_cast<int>(std::lround(font.height * 100.0 / cell)) : font.height;
    }
    f.setPixelSize(std::clamp(pixels, 1, 1 << 15));
    // A positive width becomes a stretch so the average character is that wide: width 6 over a
    // natural 8 gives stretch 75, clamped to 1..4000.
    if (font.width > 0) {
        const double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * font.width / natural)), 1, 4000));
    }
    return f;
}

const QPainterCanvas::CachedFont& QPainterCanvas::currentQtFont()
{
    // A label asks several times for a font set once.
    if (m_fontAsked == fontSerial() && !m_fonts.empty() && m_fonts.front()->antialias == m_textAntialias)
        return *m_fonts.front();
    m_fontAsked = fontSerial();
    // Compared in place: every label asks, and a copy would copy the face name.
    const Font& wanted = font();
    const auto hit = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const std::unique_ptr<CachedFont>& c) {
        return c->antialias == m_textAntialias && c->key.sameButTurnAndColour(wanted);
    });
    if (hit != m_fonts.end()) {
        // A hit moves to the front, keeping the least recently used entry last for eviction.
        std::rotate(m_fonts.begin(), hit, hit + 1);
        return *m_fonts.front();
    }
    // Turn and colour are cleared from the key, so one entry serves every escapement and colour:
    // turns come from the transform, colours from the pen.
    Font key = wanted;
    key.escapement = key.orientation = 0;
    key.colour = 0;
    constexpr std::size_t Kept = 8;
    // Waiting texts point at their cache entry, so they are drawn before the last entry is
    // destroyed.
    if (m_fonts.size() >= Kept) {
        if (m_waitingTexts > 0)
            flushPending();             // a backend may look waiting texts' fonts up by id
        m_fonts.pop_back();
    }
    QFont f = qtFont(key, m_textAntialias);
    QFontMetricsF metrics(f);
    const double ascent = metrics.ascent(), descent = metrics.descent();
    // Stretch above 100 widens the widest advance; a narrower stretch never shrinks it.
    const double maxAdvance = metrics.maxWidth() * std::max(1.0, f.stretch() / 100.0);
    // Ids only grow, so an evicted font's id is never reused and its leftover shaped texts can
    // never match a new font.
    m_fonts.insert(m_fonts.begin(),
                   std::make_unique<CachedFont>(CachedFont{std::move(key), m_textAntialias, ++m_nextFontId, std::move(f),
                                                           std::move(metrics), ascent, descent, maxAdvance}));
    return *m_fonts.front();
}

QPainterCanvas::ShapedText& QPainterCanvas::shaped(int fontId, const QString& text)
{
    // The whole cache is dropped at 200000 entries rather than evicting one by one; a new entry
    // counts as unmeasured and unshaped.
    constexpr qsizetype Kept = 200000;
    if (m_shaped.size() >= Kept)
        m_shaped.clear();
    return m_shaped[{fontId, text}];
}

double QPainterCanvas::textWidth(const CachedFont& cached, const QString& text)
{
    ShapedText& s = shaped(cached.id, text);
    if (s.width < 0.0)
        s.width = cached.metrics.horizontalAdvance(text);
    return s.width;
}

int QPainterCanvas::textAdvance(const QString& text)
{
    // The width is rounded up to whole pixels before deviceUnit converts it.
    return deviceUnit(std::ceil(textWidth(currentQtFont(), text)));
}

void QPainterCanvas::drawPendingText(const PendingText& t)
{
    // Kept glyphs go only to the raster engine; pictures, printers and PDF files get the text itself.
    const bool plain = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster
                       && !t.cached->font.underline() && !t.cached->font.strikeOut()
                       && std::none_of(t.text.begin(), t.text.end(), [](QChar c) { return c.unicode() < 0x20; });
    // Turned, underlined or struck texts and texts with control characters take the painter's own
    // text path.
    if (!plain) {
        m_painter->drawText(t.offset, t.text);
        return;
    }
    ShapedText& s = shaped(t.fontId, t.text);
    if (s.runs.isEmpty()) {
        // A text seen for the first time is drawn plainly; only a second sighting pays for a
        // layout, so one-off labels are never shaped.
        if (s.seen++ == 0) {
            m_painter->drawText(t.offset, t.text);
            return;
        }
        QTextLayout layout(t.text, t.cached->font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) {
            m_painter->drawText(t.offset, t.text);
            return;
        }
        // Runs are laid out with the line's top at zero; the drawing origin is moved up by the
        // ascent so the baseline falls on the offset.
        line.setPosition(QPointF(0.0, 0.0));
        s.ascent = line.ascent();
        s.runs = layout.glyphRuns();
        if (s.runs.isEmpty()) {
            m_painter->drawText(t.offset, t.text);
            return;
        }
    }
    const QPointF origin = t.offset - QPointF(0.0, s.ascent);
    for (const QGlyphRun& run : std::as_const(s.runs))
        m_painter->drawGlyphRun(origin, run);
}

void QPainterCanvas::flushPending()
{
    if (!m_lines.empty()) {
        m_painter->drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
        m_lines.clear();
    }
    if (m_waitingTexts == 0)
        return;
    // Cleared before the hook so texts queued while it draws count afresh.
    m_waitingTexts = 0;
    drawWaitingTexts(m_texts);
    // The hook may take every text itself, leaving nothing to draw here.
    if (m_texts.empty())
        return;
    // Texts of one colour blend alike in any order, so only the turn and font decide it.
    std::vector<std::uint32_t> order(m_texts.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort keeps call order within one turn and font while grouping texts to save font
    // and transform changes.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const PendingText& x = m_texts[a];
        const PendingText& y = m_texts[b];
        return x.escapement != y.escapement ? x.escapement < y.escapement : x.fontId < y.fontId;
    });
    m_painter->save();
    m_painter->setBackgroundMode(Qt::TransparentMode);
    // deviceText flushes whenever the colour changes, so every waiting text shares m_textColour.
    m_painter->setPen(qtColour(m_textColour));
    const QTransform base = m_painter->transform();
    int fontId = -1;
    // The starting escapement of 0 matches the identity turn, so unturned texts need no rotation.
    int escapement = 0;
    QTransform turn;
    for (std::uint32_t i : order) {
        const PendingText& t = m_texts[i];
        if (t.fontId != fontId) {
            m_painter->setFont(t.cached->font);
            fontId = t.fontId;
        }
        if (t.escapement != escapement) {
            escapement = t.escapement;
            turn = QTransform();
            if (escapement != 0)
                turn.rotate(-escapement / 10.0);
        }
        // The turn applies first, about the text's own point, then the move to that point, then
        // the painter's earlier transform.
        QTransform m = turn * QTransform::fromTranslate(t.at.x(), t.at.y()) * base;
        m_painter->setTransform(m);
        drawPendingText(t);
    }
    m_painter->restore();
    // Their strings go to the spare pool for reuse by later texts.
    dropTexts(m_texts, 0);
}

void QPainterCanvas::dropTexts(std::vector<PendingText>& texts, std::size_t first)
{
    // No more than can wait at once, and none grown large.
    constexpr std::size_t MostKept = 1 << 14;
    constexpr qsizetype LargestKept = 256;
    // The pool holds at most 16384 strings, each with room for no more than 256 characters, so its
    // memory stays bounded.
    for (std::size_t i = first; i < texts.size() && m_spareTexts.size() < MostKept; ++i)
        if (texts[i].text.capacity() <= LargestKept)
            m_spareTexts.push_back(std::move(texts[i].text));
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(first), texts.end());
}

bool QPainterCanvas::placeText(const TextPlace&)
{
    // Placing no text here sends every transparent text to m_texts.
    return false;
}

void QPainterCanvas::drawWaitingTexts(std::vector<PendingText>&)
{
}

void QPainterCanvas::applyPen()
{
    // Thousands of lines share one pen; Qt pens and brushes are not free to make.
    const Pen& p = devicePen();
    const PenState state{p, backgroundMode(), backgroundColour()};
    // The state compared takes in the background mode and colour, since they colour a styled pen's
    // gaps.
    if (m_penApplied && state == m_appliedPen)
        return;
    m_penApplied = true;
    m_appliedPen = state;
    QPen qp(qtColour(p.colour));
    // Line styles apply only to pens one unit wide or less; wider pens stay solid, matching
    // deviceLine's batching test.
    if (p.width <= 1) {
        qp.setWidth(0);                 // one device unit whatever the transform
        switch (p.style) {
        case PenStyle::Solid: qp.setStyle(Qt::SolidLine); break;
        case PenStyle::Dash: qp.setStyle(Qt::DashLine); break;
        case PenStyle::Dot: qp.setStyle(Qt::DotLine); break;
        case PenStyle::DashDot: qp.setStyle(Qt::DashDotLine); break;
        case PenStyle::DashDotDot: qp.setStyle(Qt::DashDotDotLine); break;
        }
    } else {
        qp.setWidth(p.width);
        // A round cap or join two units wide covers the same pixels as a
        // square one; the square one keeps lines on the raster engine's
        // direct path instead of stroking curves.
        const bool round = p.width > 2;
        qp.setCapStyle(round ? Qt::RoundCap : Qt::SquareCap);
        qp.setJoinStyle(round ? Qt::RoundJoin : Qt::MiterJoin);
    }
    m_painter->setPen(qp);
    // Gaps of a styled pen take the background colour when it is opaque.
    m_painter->setBackgroundMode(backgroundMode() == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(qtColour(backgroundColour()));
}

void QPainterCanvas::applyBrush(bool fill)
{
    // The colour keeps its low 24 bits; -1 stands for no brush, as an unfilled shape or a
    // non-solid brush style gets.
    const int brush = fill && this->brush().style == BrushStyle::Solid ? (this->brush().colour & 0xFFFFFF) : -1;
    if (brush == m_appliedBrush)
        return;
    m_appliedBrush = brush;
    if (brush >= 0)
        m_painter->setBrush(qtColour(brush));
    else
        m_painter->setBrush(Qt::NoBrush);
}

void QPainterCanvas::deviceLine(QPoint from, QPoint to)
{
    // Solid lines of one pen wait to be drawn in one call: they cover the
    // same pixels in any order. A styled pen draws at once, its pattern
    // starting afresh on each line.
    const bool solid = devicePen().style == PenStyle::Solid || devicePen().width > 1;
    // Waiting texts go first so the line lands over them; a styled pen, or a pen differing from
    // the one the waiting lines were drawn with, also empties the batch.
    if (m_waitingTexts > 0 || !solid || (!m_lines.empty() && !(devicePen() == m_appliedPen.pen
                                                              && backgroundMode() == m_appliedPen.mode
                                                              && backgroundColour() == m_appliedPen.background)))
        flushPending();
    applyClip();
    applyPen();
    if (solid)
        m_lines.emplace_back(from, to);
    else
        m_painter->drawLine(from, to);
}

void QPainterCanvas::devicePolygon(std::span<const QPoint> points)
{
    flushPending();
    applyClip();
    // Only a two-unit pen takes the line path below; every other width strokes the polygon with
    // the odd-even rule.
    if (devicePen().width != 2) {
        applyPen();
        applyBrush(true);
        m_painter->drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
        return;
    }
    // Two units wide, the outline's square-capped sides cover what joins
    // would; as lines they skip the stroker, which dominates hatched bands.
    if (brush().style == BrushStyle::Solid) {
        m_painter->setPen(Qt::NoPen);
        // The painter's pen was changed behind applyPen's back, so it must be set again below.
        m_penApplied = false;
        applyBrush(true);
        m_painter->drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    }
    applyPen();
    // Each side joins a point to the next, the last back to the first: four points give four
    // lines. An empty span adds none.
    for (std::size_t i = 0; i < points.size(); ++i)
        m_lines.emplace_back(points[i], points[(i + 1) % points.size()]);
}

void QPainterCanvas::deviceRectangle(const Rect& r)
{
    flushPending();
    applyClip();
    // The fill covers every pixel of the rectangle; the outline then draws with no brush so it
    // does not fill again.
    if (brush().style == BrushStyle::Solid)
        m_painter->fillRect(fillArea(r), qtColour(brush().colour));
    applyPen();
    applyBrush(false);
    m_painter->drawRect(outlineArea(r));
}

void QPainterCanvas::deviceFillRect(const Rect& r)
{
    flushPending();
    applyClip();
    // The brush colour fills whatever the brush style.
    m_painter->fillRect(fillArea(r), qtColour(brush().colour));
}

void QPainterCanvas::deviceEllipse(const Rect& box)
{
    flushPending();
    applyClip();
    applyPen();
    applyBrush(true);
    m_painter->drawEllipse(outlineArea(box));
}

void QPainterCanvas::deviceRoundRect(const Rect& box, int cornerWidth, int cornerHeight)
{
    flushPending();
    applyClip();
    applyPen();
    applyBrush(true);
    // The corner sizes are the full width and height of the corner ellipse, so a corner width of
    // 20 gives a Qt radius of 10.
    m_painter->drawRoundedRect(outlineArea(box), cornerWidth / 2.0, cornerHeight / 2.0);
}

void QPainterCanvas::deviceText(QPoint at, const QString& text)
{
    const CachedFont& cached = currentQtFont();
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    // An opaque text draws at once, so everything waiting goes first; waiting lines go first so
    // text lands over them, and a new colour cannot join a batch drawn with one pen.
    if (opaque || !m_lines.empty() || font().colour != m_textColour)
        flushPending();
    applyClip();
    double width = 0.0;
    // Width is measured only when alignment or an opaque box needs it.
    if (textAlign().horizontal != HAlign::Left || opaque)
        width = textWidth(cached, text);
    double dx = 0.0;
    if (textAlign().horizontal == HAlign::Centre)
        dx = -width / 2.0;
    else if (textAlign().horizontal == HAlign::Right)
        dx = -width;
    double dy = 0.0;                    // from the reference point down to the baseline
    // From a top reference the baseline lies one ascent lower, from a bottom one a descent higher;
    // any other vertical alignment is on the baseline.
    if (textAlign().vertical == VAlign::Top)
        dy = cached.ascent;
    else if (textAlign().vertical == VAlign::Bottom)
        dy = -cached.descent;

    if (!opaque) {
        m_textColour = font().colour;
        ++m_waitingTexts;
        const QPointF offset(dx, dy);
        if (!placeText({text, at, offset, font().escapement, cached.id, &cached})) {
            QString copy;
            if (m_spareTexts.empty()) {
                // The characters are copied into a new string; later it can join the spare pool.
                copy = QString(text.constData(), text.size());
            } else {
                copy = std::move(m_spareTexts.back());
                m_spareTexts.pop_back();
                // Resizing to zero keeps a spare string's capacity, so appending reuses its
                // buffer.
                copy.resize(0);
                copy.append(text.constData(), text.size());
            }
            m_texts.push_back({std::move(copy), at, offset, font().escapement, cached.id, &cached});
        }
        // Many waiting texts would only cost memory; they may go any time.
        constexpr std::size_t MostWaiting = 1 << 14;
        // After 16384 waiting texts the batch is drawn anyway.
        if (m_waitingTexts >= MostWaiting)
            flushPending();
        return;
    }
    m_painter->save();
    m_painter->setBackgroundMode(Qt::TransparentMode);     // the text's box is filled below
    m_painter->translate(at);
    if (font().escapement != 0)
        m_painter->rotate(-font().escapement / 10.0);
    // The background box spans the measured width and the full cell and turns with the text.
    m_painter->fillRect(QRectF(dx, dy - cached.ascent, width, cached.ascent + cached.descent), qtColour(backgroundColour()));
    m_painter->setFont(cached.font);
    m_painter->setPen(qtColour(font().colour));
    m_painter->drawText(QPointF(dx, dy), text);
    m_painter->restore();
}

void QPainterCanvas::deviceTextRect(const Rect& r, const QString& text)
{
    flushPending();
    applyClip();
    const CachedFont& cached = currentQtFont();
    const QFont& f = cached.font;
    const QFontMetricsF& m = cached.metrics;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // CR LF, CR and LF each end a line; lines are neither wrapped nor aligned.
    const QStringList lines = text.split(breaks);
    m_painter->save();
    m_painter->setBackgroundMode(Qt::TransparentMode);
    QPainterPath area;
    area.addRect(fillArea(r));
    // The text stays inside the rectangle and inside any clip already set.
    m_painter->setClipPath(area, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setFont(f);
    m_painter->setPen(qtColour(font().colour));
    double baseline = r.top + m.ascent();
    for (const QString& line : lines) {
        // Lines start one line height apart, and drawing stops at the first line whose top lies
        // below the rectangle.
        if (baseline - m.ascent() > r.bottom)
            break;
        if (backgroundMode() == BackgroundMode::Opaque)
            m_painter->fillRect(QRectF(r.left, baseline - m.ascent(), m.horizontalAdvance(line), m.ascent() + m.descent()),
                                qtColour(backgroundColour()));
        m_painter->drawText(QPointF(r.left, baseline), line);
        baseline += m.height();
    }
    m_painter->restore();
}

void QPainterCanvas::deviceStretch(const Rect& r, const QImage& picture)
{
    flushPending();
    applyClip();
    const bool flipX = r.right < r.left;
    const bool flipY = r.bottom < r.top;
    // A reversed rectangle mirrors the picture: with right left of left, it is flipped
    // horizontally, then drawn into the normalised area.
    const QImage image = (flipX || flipY) ? picture.mirrored(flipX, flipY) : picture;
    m_painter->drawImage(fillArea(r.normalized()), image);
}

void QPainterCanvas::clipChanged()
{
    // Waiting texts belong under the clip the painter still has; the chart
    // sets the same clip again and again, which need not draw them.
    if ((m_waitingTexts > 0 || !m_lines.empty()) && !(clip() == m_appliedClip))
        flushPending();
    m_clipDirty = true;
}

void QPainterCanvas::applyClip()
{
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    const Clip& c = clip();
    if (c == m_appliedClip)
        return;
    // An inactive clip restores the caller's base clip or none. A rectangle replaces the clip. A
    // polygon is clipped to its bounding rectangle with the odd-even rule. The base clip is
    // intersected last in every case.
    m_appliedClip = c;
    // A caller's painter may come clipped (a band of a larger drawing): the
    // canvas's clips stay inside that one.
    if (!c.active) {
        if (m_baseClip)
            m_painter->setClipRegion(*m_baseClip);
        else
            m_painter->setClipping(false);
        return;
    }
    if (c.polygon.empty()) {
        m_painter->setClipRect(fillArea(c.rect));
        if (m_baseClip)
            m_painter->setClipRegion(*m_baseClip, Qt::IntersectClip);
        return;
    }
    QPainterPath inside;
    inside.setFillRule(Qt::OddEvenFill);
    inside.addPolygon(QPolygonF(QPolygon(QList<QPoint>(c.polygon.begin(), c.polygon.end()))));
    inside.closeSubpath();
    QPainterPath box;
    box.addRect(fillArea(c.rect));
    m_painter->setClipPath(inside.intersected(box));
    if (m_baseClip)
        m_painter->setClipRegion(*m_baseClip, Qt::IntersectClip);
}

} // namespace platform
