#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// A clip polygon for writers whose format has none: cuts strokes and fills
// to the polygon's inside (even-odd rule, as the other canvases clip) so the
// geometry written is what a clipping device would show. Device units.
//
// Edges are kept sorted into horizontal bands: a segment meets only the edges
// of the bands it crosses, so a polygon of 50,000 points outlined under its
// own clip stays close to linear.
class ClipPolygon {
public:
    using Sink = std::function<void(std::span<const QPoint>)>;

    ClipPolygon();
    explicit ClipPolygon(std::span<const QPoint> points) : ClipPolygon() { assign(points); }
    ~ClipPolygon();
    ClipPolygon(const ClipPolygon&) = delete;
    ClipPolygon& operator=(const ClipPolygon&) = delete;
    // Replaces the polygon, keeping the room already allocated.
    void assign(std::span<const QPoint> points);

    bool contains(QPointF p) const;

    // The parts of a one-unit-wide line inside, as polylines: each segment is
    // cut where it crosses an edge and a piece kept when its middle is
    // inside; pieces that meet stay one polyline.
    void cutPolyline(std::span<const QPoint> points, bool closed, const Sink& out) const;

    // The part of a stroke `width` units wide, with round caps and joins,
    // inside: polygons to fill, each segment's stroke a capsule cut to the
    // polygon, so overlapping pieces may be written twice.
    void cutStroke(std::span<const QPoint> points, bool closed, double width, const Sink& out) const;

    // The part of an area (its own fill rule) inside, as polygons to fill
    // even-odd.
    void cutFill(const QPainterPath& area, const Sink& out) const;

private:
    int bandOf(double y) const;
    void crossings(QPointF a, QPointF b, std::vector<double>& ts) const;

    std::vector<QPoint> m_points;
    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
    int m_bands = 0;                    // 0: fewer than three points, nothing is inside
    double m_bandHeight = 1.0;
    std::vector<int> m_bandStart;       // edges of band b: m_bandEdges[m_bandStart[b] .. m_bandStart[b + 1])
    std::vector<int> m_bandEdges;       // edge i runs from point i to point i + 1 (closing)
    std::vector<int> m_count;           // room for building the bands
    mutable std::vector<std::uint32_t> m_seen;  // per edge: the query that last met it
    mutable std::uint32_t m_query = 0;
    mutable QPainterPath m_path;        // built when a fill first needs it
    struct StrokeRoom;
    mutable std::unique_ptr<StrokeRoom> m_room;
};

} // namespace platform
