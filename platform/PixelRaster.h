#pragma once

#include "platform/PixelTarget.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

// Where direct drawing may write: a rectangle, optionally cut to the inside of
// an even-odd polygon. Pixel (x, y) is the point (x, y): it belongs to an area
// when that point lies inside (left and top edges in, right and bottom out).
// Lines are walked through the same points, so a filled polygon and its
// outline meet without gaps.
class PixelClip {
public:
    PixelClip() = default;
    explicit PixelClip(const QRect& rect) : m_rect(rect) {}
    PixelClip(const QRect& rect, std::span<const QPoint> polygon);
    // The same, keeping the storage of the runs.
    void assign(const QRect& rect);
    void assign(const QRect& rect, std::span<const QPoint> polygon);

    const QRect& rect() const { return m_rect; }
    bool empty() const { return m_rect.isEmpty(); }
    bool hasSpans() const { return m_spans; }

    // The pixel runs of row y inside the clip, as [from, to) pairs within
    // the rectangle; the row must lie within the rectangle.
    std::span<const int> row(int y) const;
    bool contains(int x, int y) const;

private:
    QRect m_rect;
    bool m_spans = false;
    std::vector<int> m_rowStart;        // per row of the rectangle, into m_runs; one more at the end
    std::vector<int> m_runs;
};

// The pixel runs [from, to) that an even-odd polygon covers in the rows
// `top` to `bottom` inclusive: rowStart[y − top] indexes the first run of row
// y in `runs` (two numbers a run), rowStart has one entry more than there are
// rows. Runs are not cut to any image.
void polygonRuns(std::span<const QPoint> points, int top, int bottom, std::vector<int>& rowStart,
                 std::vector<int>& runs);

// Solid, non-antialiased primitives in the colour given (0xAARRGGBB, opaque),
// their points within ±2^30 (the canvas keeps them within ±2^24); clip
// polygons may hold any points.
// Lines include both end points. A line of width 2 has square ends; its
// cross-section grows with the slope so a steep or flat line looks as thick.
// A wider line is a round pen's stroke: round ends, and outlines round at
// their corners.
void drawPixelLine(const PixelTarget& target, const PixelClip& clip, QPoint from, QPoint to, int width,
                   std::uint32_t colour);
// The closed outline of a polygon. Repeated points and straight runs through
// several points draw as one line: stepped outlines have many of both.
void drawPixelOutline(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points, int width,
                      std::uint32_t colour);
void fillPixelPolygon(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points,
                      std::uint32_t colour);
void fillPixelRect(const PixelTarget& target, const PixelClip& clip, const QRect& area, std::uint32_t colour);

// Small polygons filled and outlined, as fillPixelPolygon then
// drawPixelOutline draw them. A chart has hundreds of thousands of link
// heads in a few hundred shapes; the pixels of a shape are the same
// wherever it stands (the rules are exact in whole pixels), so they are
// worked out once and copied.
class SmallPolygons {
public:
    // False, drawing nothing, for a polygon too large or a clip with a polygon.
    bool draw(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points, bool filled,
              std::uint32_t fillColour, int penWidth, std::uint32_t penColour);

private:
    // Pixels [from, to) of row y, from the first point.
    struct Run {
        std::int8_t y;
        std::int8_t from;
        std::int8_t to;
    };
    struct Shape {
        std::vector<Run> fill;
        std::vector<Run> outline;
        std::vector<Run> both;          // for a fill in the outline's colour
        QRect box;                      // of all, from the first point
    };
    const Shape& shape(std::uint64_t key, std::span<const QPoint> points, int penWidth);

    std::unordered_map<std::uint64_t, Shape> m_shapes;
    // The shapes last met, by a hash of their keys: most look-ups end here.
    struct Recent {
        std::uint64_t key = 0;          // no shape has key 0
        const Shape* shape = nullptr;
    };
    std::vector<Recent> m_recent;
    std::vector<std::uint32_t> m_scratch;
};

} // namespace platform
