#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class BandShare;

// Colours are 32-bit Windows colour values: red in the low byte.
using Colour = std::int32_t;

// Device coordinates are ints. Computed doubles become coordinates by
// truncation toward zero; anything beyond this bound (or not finite)
// saturates, so far-off chart values never overflow an int.
constexpr int DeviceLimit = 1 << 28;
inline int deviceUnit(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= DeviceLimit)
        return DeviceLimit;
    if (value <= -DeviceLimit)
        return -DeviceLimit;
    return static_cast<int>(value);     // truncation toward zero
}

// A rectangle as the platform gives it: right and bottom are one past the
// last pixel (a fill of (0, 0, 10, 10) covers 10 × 10 pixels).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return span(left, right); }
    int height() const { return span(top, bottom); }
    Rect normalized() const
    {
        return {left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                top < bottom ? bottom : top};
    }
    friend bool operator==(const Rect&, const Rect&) = default;

private:
    static int span(int from, int to)
    {
        const long long d = static_cast<long long>(to) - from;
        return d > INT32_MAX ? INT32_MAX : (d < INT32_MIN ? INT32_MIN : static_cast<int>(d));
    }
};

// Styled pens show their pattern only one unit wide; wider pens draw solid
// with round caps and joins.
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

struct Pen {
    Colour colour = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid, Clear };

struct Brush {
    Colour colour = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BackgroundMode : std::uint8_t { Transparent, Opaque };

// A logical font as the platform builds one. Height < 0 asks for a character
// (em) height, > 0 for a cell height, 0 for the default size; width is the
// average character width (0 = natural). Escapement is in tenths of a degree,
// counter-clockwise on the device whatever the mapping.
struct Font {
    QString face = QStringLiteral("Arial");
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;
    Colour colour = 0;
    friend bool operator==(const Font&, const Font&) = default;
    // Equal in every field above but the turn and the colour.
    bool sameButTurnAndColour(const Font& o) const
    {
        // Faces are mostly one string shared: equal without reading it.
        return height == o.height && width == o.width && weight == o.weight && italic == o.italic
            && underline == o.underline && strikeOut == o.strikeOut && charSet == o.charSet
            && ((face.constData() == o.face.constData() && face.size() == o.face.size()) || face == o.face);
    }
};

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Text alignment of the reference point, along the text's own baseline.
enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Top, Baseline, Bottom };

struct TextAlign {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    friend bool operator==(const TextAlign&, const TextAlign&) = default;
};

// The clip region in device units: a rectangle, optionally intersected with
// the inside of a polygon (even-odd rule).
struct Clip {
    bool active = false;
    Rect rect;
    std::vector<QPoint> polygon;
    friend bool operator==(const Clip&, const Clip&) = default;
};

// Maps a face name of the program onto an installed, metric-compatible face.
QString installedFace(const QString& face);

// The GDI-like canvas every chart draws on. It keeps the drawing state and
// the mirror mapping; backends receive primitives in device coordinates with
// the state to draw them with, so a metafile writer needs no mapping records.
//
// Mapping: the only mapping used is a mirror of either axis about a sum
// (x → sumX − x, y → sumY − y). Text and pictures are never mirrored by it:
// a text's anchor moves, its glyphs stay upright, and its alignment and
// escapement keep their device meaning. A picture is mirrored only when its
// mapped rectangle is turned inside out (as the platform's stretch does).
class Canvas {
public:
    virtual ~Canvas();

    // Device.
    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;
    // Pixels per inch by which point sizes become heights: the screen's on
    // screens and metafiles, the device's own on printers.
    virtual int fontPixelsPerInch() const = 0;
    virtual QSize deviceSize() const = 0;

    // Mapping.
    void setMirror(bool mirrorX, int sumX, bool mirrorY, int sumY);
    void resetMapping();
    QPoint toDevice(QPoint logical) const;
    void toDevice(std::span<QPoint> points) const;   // in place
    bool mirroredX() const { return m_mirrorX; }
    bool mirroredY() const { return m_mirrorY; }

    // Clip, in device units. Replaces any earlier clip.
    void setClipRect(const Rect& device);
    void setClipPolygon(std::span<const QPoint> devicePoints, const Rect& within);
    void clearClip();
    const Clip& clip() const { return m_clip; }

    // The device rows and columns this canvas can change at all (a band of
    // a larger drawing draws only its own). Marks that lie wholly outside
    // them may be left out; by default every pixel is drawn.
    void setDrawnArea(int left, int top, int right, int bottom)
    {
        m_drawnLeft = left;
        m_drawnTop = top;
        m_drawnRight = right;
        m_drawnBottom = bottom;
    }
    bool reachesDrawn(long long left, long long top, long long right, long long bottom) const
    {
        return bottom >= m_drawnTop && top <= m_drawnBottom && right >= m_drawnLeft && left <= m_drawnRight;
    }
    // The rows the bands of one drawing share; none outside such a drawing.
    void setBandShare(BandShare* share) { m_bandShare = share; }
    BandShare* bandShare() const { return m_bandShare; }

    // Pen.
    void setPen(const Pen& pen);
    void setPenColour(Colour colour);
    void setPenWidth(int width);
    void setPenStyle(PenStyle style);
    const Pen& pen() const { return m_pen; }
    // A canvas drawing a page at another resolution than the page was laid
    // out for (the print preview) scales pen widths by this factor, to at
    // least one unit; a pen wide enough to draw solid stays solid. Backends
    // draw with devicePen().
    void setPenScale(double scale);
    // Sizes the drawing gives in device units (dash and hatch spacing)
    // shrink by the same factor.
    double penScale() const { return m_penScale; }
    const Pen& devicePen() const { return m_penScale == 1.0 ? m_pen : m_devicePen; }

    // Brush. Selecting a brush also sets the background: transparent for a
    // clear brush, else opaque in the brush colour (texts written over a
    // solid brush get a box in its colour).
    void setBrush(const Brush& brush);
    void setBrushColour(Colour colour);
    void setBrushStyle(BrushStyle style);
    const Brush& brush() const { return m_brush; }
    void setBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const { return m_backgroundMode; }
    Colour backgroundColour() const { return m_backgroundColour; }

    // Font. setFont takes a whole logical font (escapement included); the
    // property setters change one property of the current font and, as the
    // platform re-creates the font from its properties, leave it unturned.
    void setFont(const Font& font);
    void setFont(Font&& font);
    const Font& font() const { return m_font; }
    // Rises whenever the font is set, in any part.
    std::uint64_t fontSerial() const { return m_fontSerial; }
    void setFontName(const QString& face);
    void setFontPointSize(int points);      // height = −points × font ppi / 72
    int fontPointSize() const;
    int fontHeight() const;                 // character height, device units
    void setFontColour(Colour colour);
    void setFontStyle(const FontStyle& style);
    void clearFontStyle() { setFontStyle({}); }
    FontStyle fontStyle() const;

    void setTextAlign(TextAlign align);
    TextAlign textAlign() const { return m_textAlign; }
    // The advance width of a one-line text in the current font, device
    // units, as this canvas lays it out.
    virtual int textAdvance(const QString& text);

    // Primitives in logical coordinates (mapped through the mirror).
    void moveTo(int x, int y);
    void lineTo(int x, int y);                  // the pen; moves the current position
    void line(int x1, int y1, int x2, int y2);          // moveTo(x1, y1), then lineTo(x2, y2)
    void polyline(std::span<const QPoint> points);
    void polygon(std::span<const QPoint> points);       // closed; even-odd fill
    void rectangle(const Rect& r);                      // outline with the pen, filled with the brush
    void fillRect(const Rect& r);                       // brush colour, no pen
    void ellipse(const Rect& box);
    void roundRect(const Rect& box, int cornerWidth, int cornerHeight);
    void textOut(int x, int y, const QString& text);
    // Multi-line text from the top left of the rectangle, broken only at its
    // own line breaks, clipped to the rectangle.
    void drawText(const Rect& r, const QString& text);
    void stretchDraw(const Rect& r, const QImage& picture);

    QPoint currentPosition() const { return m_position; }

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;

    // Backend hooks, device coordinates, bounded by DeviceLimit. Backends
    // read the state (pen, brush, font, background, alignment, clip) through
    // the accessors above.
    virtual void deviceLine(QPoint from, QPoint to) = 0;
    virtual void devicePolygon(std::span<const QPoint> points) = 0;
    virtual void deviceRectangle(const Rect& r) = 0;            // normalised
    virtual void deviceFillRect(const Rect& r) = 0;             // normalised
    virtual void deviceEllipse(const Rect& box);                // default: a polygon
    virtual void deviceRoundRect(const Rect& box, int cornerWidth, int cornerHeight); // default: a polygon
    virtual void deviceText(QPoint at, const QString& text) = 0;
    virtual void deviceTextRect(const Rect& r, const QString& text) = 0;  // normalised
    // r may be turned inside out: a negative width or height mirrors the picture.
    virtual void deviceStretch(const Rect& r, const QImage& picture) = 0;
    // Called before a primitive when the clip differs from the one the last
    // call saw: the chart sets and clears one clip around every mark, and
    // backends need to hear only of real changes.
    virtual void clipChanged() {}

private:
    Rect mapRect(const Rect& r) const;
    void segment(QPoint from, QPoint to);           // logical units
    void syncClip()
    {
        if (m_clipDirty)
            sendClip();
    }
    void sendClip();

    bool m_mirrorX = false;
    bool m_mirrorY = false;
    int m_sumX = 0;
    int m_sumY = 0;
    Clip m_clip;
    Clip m_sentClip;            // the clip the backend last heard of
    bool m_clipDirty = false;   // m_clip set since then
    std::vector<QPoint> m_devicePoints;   // polygon points in device units, kept to save allocations
    Pen scaledPen(const Pen& pen) const;

    Pen m_pen;
    Pen m_devicePen;                    // m_pen at m_penScale
    double m_penScale = 1.0;
    long long m_drawnLeft = std::numeric_limits<long long>::min();
    long long m_drawnTop = std::numeric_limits<long long>::min();
    long long m_drawnRight = std::numeric_limits<long long>::max();
    long long m_drawnBottom = std::numeric_limits<long long>::max();
    BandShare* m_bandShare = nullptr;
    Brush m_brush;
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    Colour m_backgroundColour = 0xFFFFFF;
    Font m_font;
    std::uint64_t m_fontSerial = 0;
    TextAlign m_textAlign;
    QPoint m_position;
};

// The state setters and the mapping run for every mark the chart draws: they
// are defined here so that they inline.

namespace detail {
inline int clampToDevice(long long v)
{
    return static_cast<int>(v < -DeviceLimit ? -DeviceLimit : (v > DeviceLimit ? DeviceLimit : v));
}
} // namespace detail

inline void Canvas::setMirror(bool mirrorX, int sumX, bool mirrorY, int sumY)
{
    m_mirrorX = mirrorX;
    m_mirrorY = mirrorY;
    m_sumX = mirrorX ? sumX : 0;
    m_sumY = mirrorY ? sumY : 0;
}

inline void Canvas::resetMapping()
{
    setMirror(false, 0, false, 0);
}

inline QPoint Canvas::toDevice(QPoint logical) const
{
    const int x = m_mirrorX ? detail::clampToDevice(static_cast<long long>(m_sumX) - logical.x()) : logical.x();
    const int y = m_mirrorY ? detail::clampToDevice(static_cast<long long>(m_sumY) - logical.y()) : logical.y();
    return {x, y};
}

// Clips are only noted here; the backend hears of them before the next
// primitive (syncClip). Vectors are cleared, not freed, to keep their room.
inline void Canvas::setClipRect(const Rect& device)
{
    m_clip.active = true;
    m_clip.rect = device.normalized();
    m_clip.polygon.clear();
    m_clipDirty = true;
}

inline void Canvas::clearClip()
{
    if (!m_clip.active)
        return;
    m_clip.active = false;
    m_clip.rect = Rect{};
    m_clip.polygon.clear();
    m_clipDirty = true;
}

inline Pen Canvas::scaledPen(const Pen& pen) const
{
    if (m_penScale == 1.0 || pen.width <= 1)
        return pen;
    const double w = std::round(pen.width * m_penScale);
    return {pen.colour, w <= 1.0 ? 1 : deviceUnit(w), PenStyle::Solid};
}

inline void Canvas::setPenScale(double scale)
{
    m_penScale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
    m_devicePen = scaledPen(m_pen);
}

inline void Canvas::setPen(const Pen& pen)
{
    m_pen = pen;
    if (m_penScale != 1.0)
        m_devicePen = scaledPen(m_pen);
}

inline void Canvas::setPenColour(Colour colour)
{
    m_pen.colour = colour;
    m_devicePen.colour = colour;
}

inline void Canvas::setPenWidth(int width)
{
    m_pen.width = width;
    if (m_penScale != 1.0)
        m_devicePen = scaledPen(m_pen);
}

inline void Canvas::setPenStyle(PenStyle style)
{
    m_pen.style = style;
    if (m_penScale != 1.0)
        m_devicePen = scaledPen(m_pen);
}

inline void Canvas::setBrush(const Brush& brush)
{
    m_brush = brush;
    if (brush.style == BrushStyle::Clear) {
        m_backgroundMode = BackgroundMode::Transparent;
    } else {
        m_backgroundMode = BackgroundMode::Opaque;
        m_backgroundColour = brush.colour;
    }
}

inline void Canvas::setBrushColour(Colour colour)
{
    // Choosing a colour selects a solid brush, as the platform's brush does.
    setBrush({colour, BrushStyle::Solid});
}

inline void Canvas::setBrushStyle(BrushStyle style)
{
    setBrush({m_brush.colour, style});
}

inline void Canvas::setBackgroundMode(BackgroundMode mode)
{
    m_backgroundMode = mode;
}

inline void Canvas::setTextAlign(TextAlign align)
{
    m_textAlign = align;
}

inline void Canvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

// Sutherland–Hodgman: the part of a polygon inside the box [left, right] x
// [top, bottom], in unrounded coordinates; each backend rounds as its device does.
std::vector<QPointF> clipPolygonToBox(std::span<const QPoint> points, double left, double top, double right,
                                      double bottom);

// Liang–Barsky: the part of the segment a–b inside the same kind of box, as
// its two ends in unrounded coordinates; nothing when none of it is inside.
std::optional<std::pair<QPointF, QPointF>> clipSegmentToBox(QPoint a, QPoint b, double left, double top, double right,
                                                            double bottom);

} // namespace platform
