/*
 * Turns drawing calls in logical coordinates into calls on a backend's device methods. Each shape
 * is mapped with toDevice, kept inside a box of ±(1 << 24) device units, and handed on after
 * syncClip. The clip and the font are state kept here. setClipPolygon only marks the clip dirty,
 * and sendClip passes it to the backend through clipChanged when it differs from what was last
 * sent. Every font setter bumps m_fontSerial. The base deviceEllipse and deviceRoundRect draw
 * their shapes as polygons through devicePolygon.
 */
#include "platform/Canvas.h"

#include "platform/FormFont.h"
#include "platform/QPainterCanvas.h"

#include <QFontMetricsF>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// Backends get coordinates inside this box: far beyond any device, yet small
// enough for the raster engines' fixed-point arithmetic. Lines and polygons
// are cut to it geometrically, so their visible parts do not move.
constexpr double SafeLimit = 1 << 24;

bool insideSafe(QPoint p)
{
    return p.x() >= -SafeLimit && p.x() <= SafeLimit && p.y() >= -SafeLimit && p.y() <= SafeLimit;
}

// std::abs(INT_MIN) has no int result, so that one value gives INT_MAX.
int magnitude(int v)
{
    return v == INT_MIN ? INT_MAX : std::abs(v);
}

// The segment's part inside the safe box, cut toward zero; false when
// nothing is left.
bool clipToSafe(QPoint& a, QPoint& b)
{
    // Segments wholly inside skip the clipping arithmetic and keep their exact integer ends.
    if (insideSafe(a) && insideSafe(b))
        return true;
    const auto part = clipSegmentToBox(a, b, -SafeLimit, -SafeLimit, SafeLimit, SafeLimit);
    if (!part)
        return false;
    // The casts cut toward zero, so an end at -3.7 becomes -3 and the point stays inside the box.
    a = QPoint(static_cast<int>(part->first.x()), static_cast<int>(part->first.y()));
    b = QPoint(static_cast<int>(part->second.x()), static_cast<int>(part->second.y()));
    return true;
}

// For polygons with far-off points: their part inside the safe box, with
// coordinates cut toward zero.
std::vector<QPoint> clipPolygonToSafe(std::span<const QPoint> points)
{
    const std::vector<QPointF> clipped = clipPolygonToBox(points, -SafeLimit, -SafeLimit, SafeLimit, SafeLimit);
    std::vector<QPoint> result;
    result.reserve(clipped.size());
    for (const QPointF& p : clipped)
        result.emplace_back(static_cast<int>(p.x()), static_cast<int>(p.y()));
    return result;
}

// Each edge is clamped on its own, so a rectangle lying wholly beyond the box collapses onto the
// box's edge; a left of 1 << 25 becomes 1 << 24.
Rect clampRect(Rect r)
{
    const int lim = static_cast<int>(SafeLimit);
    r.left = std::clamp(r.left, -lim, lim);
    r.right = std::clamp(r.right, -lim, lim);
    r.top = std::clamp(r.top, -lim, lim);
    r.bottom = std::clamp(r.bottom, -lim, lim);
    return r;
}

} // namespace

// Liang–Barsky clipping of a + t(b - a), t from 0 to 1. Each boundary gives p and q: a boundary
// the segment enters raises t0, one it leaves lowers t1, and a parallel segment outside it (q < 0)
// is rejected. For example, (0,0)–(10,0) against left 2 and right 5 gives t0 = -2 / -10 = 0.2 and
// t1 = 5 / 10 = 0.5, so the result is (2,0)–(5,0).
std::optional<std::pair<QPointF, QPointF>> clipSegmentToBox(QPoint a, QPoint b, double left, double top, double right,
                                                            double bottom)
{
    const double x0 = a.x(), y0 = a.y();
    // The differences are taken in double, so ends near the int limits cannot overflow.
    const double dx = double(b.x()) - x0, dy = double(b.y()) - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair{QPointF(x0 + t0 * dx, y0 + t0 * dy), QPointF(x0 + t1 * dx, y0 + t1 * dy)};
}

// Sutherland–Hodgman clipping against the left, right, top and bottom edges in turn. Each pass
// keeps the inside points and adds a crossing point wherever the outline passes the boundary. The
// result may be empty.
std::vector<QPointF> clipPolygonToBox(std::span<const QPoint> points, double left, double top, double right,
                                      double bottom)
{
    std::vector<QPointF> poly;
    poly.reserve(points.size());
    for (QPoint q : points)
        poly.emplace_back(q);
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0: return p.x() >= left;
            case 1: return p.x() <= right;
            case 2: return p.y() >= top;
            default: return p.y() <= bottom;
            }
        };
        auto cross = [&](const QPointF& a, const QPointF& b) {
            if (edge < 2) {
                const double bound = edge == 0 ? left : right;
                // cross runs only when exactly one of its two points is inside, so their
                // coordinates on this axis differ and the divisor is never zero.
                const double t = (bound - a.x()) / (b.x() - a.x());
                return QPointF(bound, a.y() + t * (b.y() - a.y()));
            }
            const double bound = edge == 2 ? top : bottom;
            const double t = (bound - a.y()) / (b.y() - a.y());
            return QPointF(a.x() + t * (b.x() - a.x()), bound);
        };
        std::vector<QPointF> out;
        out.reserve(poly.size() + 4);
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const QPointF& cur = poly[i];
            // For the first point the previous one wraps to the last, which closes the outline.
            const QPointF& prev = poly[(i + poly.size() - 1) % poly.size()];
            const bool ci = inside(cur), pi = inside(prev);
            if (ci) {
                if (!pi)
                    out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (pi) {
                out.push_back(cross(prev, cur));
            }
        }
        poly = std::move(out);
    }
    return poly;
}


// Compares case-insensitively after trimming. The Tahoma case takes the form's face, or DejaVu
// Sans when formFace() is empty. Any name not listed comes back trimmed but otherwise unchanged.
QString installedFace(const QString& face)
{
    // Metric-compatible free faces stand in for the program's usual ones.
    const QString f = face.trimmed();
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Microsoft Sans Serif"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0) {
        const QString stand = formFace();
        return stand.isEmpty() ? QStringLiteral("DejaVu Sans") : stand;
    }
    if (f.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (f.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    return f;
}

Canvas::~Canvas() = default;

int Canvas::textAdvance(const QString& text)
{
    // Character by character, as the metafiles give each its advance.
    Font key = m_font;
    key.escapement = key.orientation = 0;
    const QFontMetricsF metrics(QPainterCanvas::qtFont(key));
    double x = 0.0;
    for (QChar c : text)
        x += metrics.horizontalAdvance(c);
    // Rounding up counts a partly covered last unit as a whole one.
    return deviceUnit(std::ceil(x));
}

void Canvas::toDevice(std::span<QPoint> points) const
{
    for (QPoint& p : points)
        p = toDevice(p);
}

// Only two corners are mapped, so the result can come out inverted; the drawing calls normalize
// it.
Rect Canvas::mapRect(const Rect& r) const
{
    const QPoint a = toDevice(QPoint(r.left, r.top));
    const QPoint b = toDevice(QPoint(r.right, r.bottom));
    return {a.x(), a.y(), b.x(), b.y()};
}

void Canvas::setClipPolygon(std::span<const QPoint> devicePoints, const Rect& within)
{
    // Nothing goes to the backend here; the dirty flag leaves that to the next drawing call.
    m_clip.active = true;
    m_clip.rect = within.normalized();
    m_clip.polygon.assign(devicePoints.begin(), devicePoints.end());
    m_clipDirty = true;
}

void Canvas::sendClip()
{
    m_clipDirty = false;
    // An unchanged clip costs the backend nothing, however often it is set.
    if (m_clip == m_sentClip)
        return;
    m_sentClip.active = m_clip.active;
    m_sentClip.rect = m_clip.rect;
    m_sentClip.polygon.assign(m_clip.polygon.begin(), m_clip.polygon.end());
    clipChanged();
}

void Canvas::setFont(const Font& font)
{
    ++m_fontSerial;
    m_font = font;
}

void Canvas::setFont(Font&& font)
{
    ++m_fontSerial;
    m_font = std::move(font);
}

void Canvas::setFontName(const QString& face)
{
    ++m_fontSerial;
    // Changing the face drops any rotation the previous font carried; the colour, style and size
    // setters do the same.
    m_font.face = face;
    m_font.escapement = m_font.orientation = 0;
}

void Canvas::setFontPointSize(int points)
{
    // −MulDiv(points, ppi, 72): rounded to nearest, a negative height asking for the character height.
    const long long ppi = fontPixelsPerInch();
    const long long n = static_cast<long long>(points) * ppi;
    const long long h = (n >= 0 ? n + 36 : n - 36) / 72;
    ++m_fontSerial;
    m_font.height = static_cast<int>(-std::clamp<long long>(h, -DeviceLimit, DeviceLimit));
    m_font.width = 0;
    m_font.escapement = m_font.orientation = 0;
}

int Canvas::fontPointSize() const
{
    // The inverse of setFontPointSize, rounded to nearest. A height of -13 at 96 ppi gives (936 +
    // 48) / 96 = 10. The max with 1 keeps a zero ppi from dividing by zero.
    const int ppi = std::max(1, fontPixelsPerInch());
    const long long n = static_cast<long long>(-m_font.height) * 72;
    return static_cast<int>((n >= 0 ? n + ppi / 2 : n - ppi / 2) / ppi);
}

int Canvas::fontHeight() const
{
    // The height may be negative (character height) or positive, so only its size is reported.
    return magnitude(m_font.height);
}

void Canvas::setFontColour(Colour colour)
{
    ++m_fontSerial;
    m_font.colour = colour;
    m_font.escapement = m_font.orientation = 0;
}

void Canvas::setFontStyle(const FontStyle& style)
{
    ++m_fontSerial;
    // fontStyle reads bold back as a weight of 600 or more, so any other weight that a whole Font
    // set also survives the round trip.
    m_font.weight = style.bold ? 700 : 400;
    m_font.italic = style.italic;
    m_font.underline = style.underline;
    m_font.strikeOut = style.strikeOut;
    m_font.escapement = m_font.orientation = 0;
}

FontStyle Canvas::fontStyle() const
{
    return {m_font.weight >= 600, m_font.italic, m_font.underline, m_font.strikeOut};
}

void Canvas::lineTo(int x, int y)
{
    // The segment starts at the old position, and the new one is stored before drawing.
    const QPoint from = m_position;
    m_position = QPoint(x, y);
    segment(from, m_position);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    // The start goes straight to the segment: stored and read back at
    // once, it would wait for its store.
    m_position = QPoint(x2, y2);
    segment(QPoint(x1, y1), QPoint(x2, y2));
}

void Canvas::segment(QPoint from, QPoint to)
{
    // The clip is synced only when some part of the segment is left to draw.
    QPoint a = toDevice(from);
    QPoint b = toDevice(to);
    if (clipToSafe(a, b)) {
        syncClip();
        deviceLine(a, b);
    }
}

void Canvas::polyline(std::span<const QPoint> points)
{
    // A single point only moves the position. Each later point is a lineTo, so the position ends
    // at the last point.
    if (points.empty())
        return;
    moveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i].x(), points[i].y());
}

void Canvas::polygon(std::span<const QPoint> points)
{
    // m_devicePoints is reused between calls to avoid allocating. If any point lies outside the
    // safe box, the outline is clipped, and fewer than two points left means nothing is drawn.
    if (points.size() < 2)
        return;
    m_devicePoints.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        m_devicePoints[i] = toDevice(points[i]);
    if (!std::all_of(m_devicePoints.begin(), m_devicePoints.end(), insideSafe)) {
        const std::vector<QPoint> inside = clipPolygonToSafe(m_devicePoints);
        if (inside.size() < 2)
            return;
        syncClip();
        devicePolygon(inside);
        return;
    }
    syncClip();
    devicePolygon(m_devicePoints);
}

void Canvas::rectangle(const Rect& r)
{
    syncClip();
    deviceRectangle(clampRect(mapRect(r).normalized()));
}

void Canvas::fillRect(const Rect& r)
{
    syncClip();
    deviceFillRect(clampRect(mapRect(r).normalized()));
}

void Canvas::ellipse(const Rect& box)
{
    syncClip();
    deviceEllipse(clampRect(mapRect(box).normalized()));
}

void Canvas::roundRect(const Rect& box, int cornerWidth, int cornerHeight)
{
    syncClip();
    // Negative corner sizes are taken by their size.
    deviceRoundRect(clampRect(mapRect(box).normalized()), magnitude(cornerWidth), magnitude(cornerHeight));
}

void Canvas::textOut(int x, int y, const QString& text)
{
    const QPoint at = toDevice(QPoint(x, y));
    // Text anchored outside the safe box is dropped whole rather than moved.
    if (!insideSafe(at) || text.isEmpty())
        return;
    syncClip();
    deviceText(at, text);
}

void Canvas::drawText(const Rect& r, const QString& text)
{
    if (text.isEmpty())
        return;
    syncClip();
    deviceTextRect(clampRect(mapRect(r).normalized()), text);
}

void Canvas::stretchDraw(const Rect& r, const QImage& picture)
{
    // A null or empty picture, or a rectangle that maps to zero width or height, draws nothing.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    const Rect mapped = mapRect(r);
    if (mapped.width() == 0 || mapped.height() == 0)
        return;
    const Rect n = mapped.normalized();
    if (!insideSafe(QPoint(n.left, n.top)) || !insideSafe(QPoint(n.right, n.bottom)))
        return;     // a picture stretched beyond any device cannot be seen whole; leave it out
    syncClip();
    deviceStretch(mapped, picture);
}

void Canvas::deviceEllipse(const Rect& box)
{
    // The ellipse becomes 64 points around its centre. For a box from 0 to 100, step 16 is at
    // angle π/2 and gives the point (50, 100).
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    constexpr int steps = 64;
    std::vector<QPoint> points;
    points.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / steps;
        points.emplace_back(deviceUnit(cx + rx * std::cos(a)), deviceUnit(cy + ry * std::sin(a)));
    }
    devicePolygon(points);
}

void Canvas::deviceRoundRect(const Rect& box, int cornerWidth, int cornerHeight)
{
    // The corner radii are capped at half the box, so oversized corners turn the ends into full
    // curves.
    const double rx = std::min(cornerWidth / 2.0, box.width() / 2.0);
    const double ry = std::min(cornerHeight / 2.0, box.height() / 2.0);
    std::vector<QPoint> points;
    constexpr int steps = 8;
    // With y growing downward, the arcs run top-right, bottom-right, bottom-left, top-left, with 9
    // points each, 36 in all. For a box 100 wide and 50 high with 20 by 20 corners, rx = ry = 10,
    // and the first arc runs around (90, 10) from (90, 0) to (100, 10).
    const struct { double cx, cy, start; } corners[4] = {
        {box.right - rx, box.top + ry, -std::numbers::pi / 2},
        {box.right - rx, box.bottom - ry, 0.0},
        {box.left + rx, box.bottom - ry, std::numbers::pi / 2},
        {box.left + rx, box.top + ry, std::numbers::pi},
    };
    for (const auto& c : corners)
        for (int i = 0; i <= steps; ++i) {
            const double a = c.start + (std::numbers::pi / 2) * i / steps;
            points.emplace_back(deviceUnit(c.cx + rx * std::cos(a)), deviceUnit(c.cy + ry * std::sin(a)));
        }
    devicePolygon(points);
}

} // namespace platform
