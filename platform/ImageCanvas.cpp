#include "platform/ImageCanvas.h"

#include "platform/Colours.h"
#include "support/Floor.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

namespace {

// Every mark asks for its colour: worked out from the bits, without a
// QColor, unless it names a system colour.
std::uint32_t opaque(Colour c)
{
    if (isSystemColour(c))
        return toQColor(c).rgba() | 0xFF000000u;
    const auto bits = static_cast<std::uint32_t>(c);
    return 0xFF000000u | (bits & 0xFF) << 16 | (bits & 0xFF00) | (bits >> 16 & 0xFF);
}

QRect fillArea(const Rect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

QRgb qtRgb(Colour c)
{
    return opaque(c);
}

} // namespace

ImageCanvas::ImageCanvas(QImage* image, BlendKernel kernel) : QPainterCanvas(image), m_masks(kernel)
{
    if (painter() && painter()->isActive())
        m_pixels = pixelTargetOf(*painter());
}

ImageCanvas::ImageCanvas(QPainter* painter, QPoint origin, BlendKernel kernel)
    : QPainterCanvas(painter), m_masks(kernel)
{
    if (painter->isActive())
        m_pixels = pixelTargetOf(*painter);
    if (origin != QPoint()) {
        m_origin = origin;
        setDeviceOrigin(origin);
    }
    // A band of a larger drawing: what lies wholly outside its pixels need not be built.
    if (m_pixels && painter->hasClipping()) {
        const QRect drawn = m_pixels.bounds.translated(origin);
        setDrawnArea(drawn.left(), drawn.top(), drawn.right(), drawn.bottom());
    }
}

ImageCanvas::~ImageCanvas()
{
    // Waiting texts are drawn here: the painter canvas's destructor no longer
    // reaches this backend's way of drawing them.
    if (painter() && painter()->isActive())
        flushPending();
}

std::span<const QPoint> ImageCanvas::local(std::span<const QPoint> points)
{
    if (m_origin.isNull())
        return points;
    // One pass: copied whole first, the points just written were read back
    // before their writes had landed.
    m_localPoints.resize(points.size());
    std::transform(points.begin(), points.end(), m_localPoints.begin(), [o = m_origin](QPoint p) { return p - o; });
    return m_localPoints;
}

const PixelClip& ImageCanvas::directClip()
{
    if (m_directClipValid)
        return m_directClip;
    m_directClipValid = true;
    const Clip& c = clip();
    if (!c.active)
        m_directClip.assign(m_pixels.bounds);
    else if (c.polygon.empty())
        m_directClip.assign(fillArea(c.rect).translated(-m_origin) & m_pixels.bounds);
    else
        m_directClip.assign(fillArea(c.rect).translated(-m_origin) & m_pixels.bounds, local(c.polygon));
    return m_directClip;
}

bool ImageCanvas::directPen() const
{
    // Pens wider than one unit draw solid whatever their style.
    return m_pixels && (devicePen().width >= 2 || devicePen().style == PenStyle::Solid);
}

void ImageCanvas::deviceLine(QPoint from, QPoint to)
{
    if (!directPen())
        return QPainterCanvas::deviceLine(from, to);
    flushPending();
    drawPixelLine(m_pixels, directClip(), local(from), local(to), devicePen().width, opaque(devicePen().colour));
}

void ImageCanvas::devicePolygon(std::span<const QPoint> points)
{
    if (!directPen())
        return QPainterCanvas::devicePolygon(points);
    flushPending();
    const PixelClip& area = directClip();
    const std::span<const QPoint> shape = local(points);
    const bool filled = brush().style == BrushStyle::Solid;
    if (m_smallPolygons.draw(m_pixels, area, shape, filled, opaque(brush().colour), devicePen().width,
                             opaque(devicePen().colour)))
        return;
    if (filled)
        fillPixelPolygon(m_pixels, area, shape, opaque(brush().colour));
    drawPixelOutline(m_pixels, area, shape, devicePen().width, opaque(devicePen().colour));
}

void ImageCanvas::deviceRectangle(const Rect& r)
{
    if (!m_pixels || devicePen().width > 1 || devicePen().style != PenStyle::Solid)
        return QPainterCanvas::deviceRectangle(r);
    flushPending();
    const PixelClip& area = directClip();
    const QRect box = fillArea(r).translated(-m_origin);
    if (brush().style == BrushStyle::Solid)
        fillPixelRect(m_pixels, area, box, opaque(brush().colour));
    if (r.width() > 0 && r.height() > 0) {
        const std::uint32_t colour = opaque(devicePen().colour);
        const QPoint corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
        for (int i = 0; i < 4; ++i)
            drawPixelLine(m_pixels, area, corners[i], corners[(i + 1) % 4], 1, colour);
    }
}

void ImageCanvas::deviceFillRect(const Rect& r)
{
    if (!m_pixels)
        return QPainterCanvas::deviceFillRect(r);
    flushPending();
    fillPixelRect(m_pixels, directClip(), fillArea(r).translated(-m_origin), opaque(brush().colour));
}

void ImageCanvas::deviceText(QPoint at, const QString& text)
{
    // A zoomed chart drawn a part at a time, and every band, meets hundreds
    // of thousands of labels far off its pixels; laying them out would be
    // most of the drawing. A text reaches no further from its anchor, in any
    // turn and alignment, than twice its characters at the widest glyph
    // (fallback glyphs included) and its height.
    if (m_pixels) {
        const CachedFont& cached = currentQtFont();
        const double glyph = std::max({cached.maxAdvance, cached.ascent + cached.descent, 1.0});
        const double reach = 2.0 * (static_cast<double>(text.size()) + 2.0) * glyph;
        const QRect b = m_pixels.bounds.translated(m_origin);
        if (at.x() + reach < b.left() || at.x() - reach > b.right() || at.y() + reach < b.top()
            || at.y() - reach > b.bottom())
            return;
    }
    QPainterCanvas::deviceText(at, text);
}

void ImageCanvas::clipChanged()
{
    QPainterCanvas::clipChanged();
    m_directClipValid = false;
}

PairLayout& ImageCanvas::layoutOf(int fontId, const QFont& font)
{
    const auto hit = std::find_if(m_layouts.begin(), m_layouts.end(), [&](const auto& l) { return l.first == fontId; });
    if (hit != m_layouts.end()) {
        std::rotate(m_layouts.begin(), hit, hit + 1);
        return *m_layouts.front().second;
    }
    // As many as the painter canvas keeps fonts: texts waiting at once use no more.
    constexpr std::size_t Kept = 8;
    if (m_layouts.size() >= Kept)
        m_layouts.pop_back();
    m_layouts.insert(m_layouts.begin(), {fontId, std::make_unique<PairLayout>(font)});
    return *m_layouts.front().second;
}

double ImageCanvas::textWidth(const CachedFont& cached, const QString& text)
{
    // Font ids are never reused, so an id and a text give one width.
    if (m_measured && m_measured->fontId == cached.id && m_measured->text == text)
        return m_measured->width;
    if (!m_measured)
        m_measured.emplace();
    Measured& m = *m_measured;
    std::int64_t sixtyFourths = 0;
    m.plain = layoutOf(cached.id, cached.font).layout(text, sixtyFourths, &m.glyphs);
    m.width = m.plain ? static_cast<double>(sixtyFourths) / 64.0 : QPainterCanvas::textWidth(cached, text);
    m.fontId = cached.id;
    // A copy, not a share: the caller may reuse its buffer for the next text.
    m.text.resize(0);
    m.text.append(text.constData(), text.size());
    return m.width;
}

bool ImageCanvas::drawTextDirectly(const TextPlace& t, const std::vector<PairLayout::Glyph>* laidOut)
{
    // Larger glyphs would make masks too big to keep many of.
    constexpr int LargestPixelSize = 256;
    if (t.cached->font.underline() || t.cached->font.strikeOut() || t.cached->font.pixelSize() > LargestPixelSize)
        return false;
    // A band leaves out, unlaid, a text that cannot reach its rows at any
    // turn: no glyph is wider or taller than two em.
    if (const int em = t.cached->font.pixelSize(); em > 0) {
        const double reach = std::abs(static_cast<double>(t.offset.x())) + std::abs(static_cast<double>(t.offset.y()))
                             + 2.0 * em * (t.text.size() + 1.0);
        const double y = t.at.y() - m_origin.y();
        if (y + reach < m_pixels.bounds.top() || y - reach > m_pixels.bounds.bottom())
            return true;
    }
    PairLayout& layout = layoutOf(t.fontId, t.cached->font);
    std::span<const PairLayout::Glyph> glyphs;
    if (laidOut) {
        glyphs = *laidOut;
    } else {
        std::int64_t width = 0;
        if (!layout.layout(t.text, width, &m_glyphs))
            return false;
        glyphs = m_glyphs;
    }
    GlyphMasks::Turn& turn = m_masks.turn(layout.rawFont(), t.escapement);
    // The baseline's start on the device and a step along it per 1/64 pixel.
    const QTransform& r = turn.rotation();
    const double x0 = t.at.x() + r.m11() * t.offset.x() + r.m21() * t.offset.y() + 0.5;
    const double y0 = t.at.y() + r.m12() * t.offset.x() + r.m22() * t.offset.y() + 0.5;
    const double dx = r.m11() / 64.0, dy = r.m12() / 64.0;
    // Laid out, a text is known to lie within two em of the stretch of its
    // baseline its glyphs start on: a turned one is often near a band but
    // off its pixels.
    if (const int em = t.cached->font.pixelSize(); em > 0 && !glyphs.empty()) {
        const auto [first, last] = std::minmax_element(glyphs.begin(), glyphs.end(),
                                                       [](const auto& a, const auto& b) { return a.x < b.x; });
        const double a = static_cast<double>(first->x), b = static_cast<double>(last->x);
        const double reach = 2.0 * em + 2.0;
        const QRect box = m_pixels.bounds.translated(m_origin);
        // By value: std::minmax of temporaries hands back references to them.
        const double xa = x0 + dx * a, xb = x0 + dx * b, ya = y0 + dy * a, yb = y0 + dy * b;
        const double left = std::min(xa, xb), right = std::max(xa, xb);
        const double top = std::min(ya, yb), bottom = std::max(ya, yb);
        if (right + reach < box.left() || left - reach > box.right() + 1 || bottom + reach < box.top()
            || top - reach > box.bottom() + 1)
            return true;
    }
    for (const PairLayout::Glyph& g : glyphs) {
        // Glyphs stand on whole pixels, placed on the device first, so a
        // part of a page gets the pixels the whole page would.
        const double along = static_cast<double>(g.x);
        const int x = support::floorToInt(x0 + dx * along);
        const int y = support::floorToInt(y0 + dy * along);
        m_masks.place(turn, g.index, QPoint(x, y) - m_origin);
    }
    return true;
}

bool ImageCanvas::placeText(const TextPlace& text)
{
    const Clip& applied = appliedClip();
    if (!m_pixels || (applied.active && !applied.polygon.empty()))
        return false;
    // Glyphs are placed as texts come and blended together once they are
    // all placed, as the painter would draw them.
    if (!m_placing) {
        QRect area = m_pixels.bounds;
        if (applied.active)
            area &= fillArea(applied.rect).translated(-m_origin);
        m_masks.begin(m_pixels, area, qtRgb(textColour()));
        m_placing = true;
    }
    // A text just measured is drawn with the glyphs laid out then.
    const bool measured = m_measured && m_measured->plain && m_measured->fontId == text.fontId
                          && m_measured->text == text.text;
    return drawTextDirectly(text, measured ? &m_measured->glyphs : nullptr);
}

void ImageCanvas::drawWaitingTexts(std::vector<PendingText>&)
{
    // What waits for the painter could not be drawn here.
    if (m_placing) {
        m_masks.finish();
        m_placing = false;
    }
}

} // namespace platform
