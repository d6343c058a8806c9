/*
 * Clips strokes, hairlines and fills to an integer polygon under the even-odd rule and hands each
 * result to a sink as whole-unit points. assign copies the polygon, finds its bounding box and
 * sorts its edges into horizontal bands, so contains and crossings read only the edges of the
 * bands a point or segment touches. cutPolyline splits each segment at its crossings and keeps the
 * pieces whose middles are inside. cutStroke turns each segment into a capsule and cuts the
 * polygon against it, halving boxes recursively in a StrokeRoom built on first use and then
 * reused; cutFill leaves the cutting to QPainterPath. Every query gives nothing until assign has
 * had at least three points.
 */
#include "platform/ClipPolygon.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// The z part of the 2D cross product: its sign tells which side of a the vector b lies on, and it
// is zero when they are parallel; every side test below is built on it.
double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Sutherland–Hodgman against one half-plane: side(p) >= 0 is kept. Parts of
// the polygon outside run along the boundary, so its inside (either fill
// rule) is kept as it was within the half-plane.
template <class Side>
void clipHalf(const std::vector<QPointF>& poly, std::vector<QPointF>& out, Side side)
{
    // For each edge prev→cur, the crossing point is interpolated at dp / (dp - dc) where the sign
    // changes, and cur is added when it is kept; dp = 2, dc = -2 gives the midpoint. The division
    // runs only when the signs differ, so dp - dc is never zero.
    out.clear();
    if (poly.empty())
        return;
    // Starting from the last point closes the polygon: the first edge tested runs from the last
    // point to the first.
    QPointF prev = poly.back();
    double dp = side(prev);
    for (const QPointF& cur : poly) {
        const double dc = side(cur);
        if (dc >= 0.0) {
            if (dp < 0.0)
                out.push_back(prev + (cur - prev) * (dp / (dp - dc)));
            out.push_back(cur);
        } else if (dp > 0.0) {
            out.push_back(prev + (cur - prev) * (dp / (dp - dc)));
        }
        prev = cur;
        dp = dc;
    }
}

// The subject's part inside a convex window (either orientation), in
// `result`; `scratch` is working room.
void clipConvex(const std::vector<QPointF>& subject, const std::vector<QPointF>& window,
                std::vector<QPointF>& result, std::vector<QPointF>& scratch)
{
    result.clear();
    // Twice the window's signed area gives its orientation. Side tests are multiplied by its sign,
    // so the inside is the kept side either way, and a window with no area gives an empty result.
    double area = 0.0;
    for (std::size_t i = 0; i < window.size(); ++i)
        area += cross(window[i], window[(i + 1) % window.size()]);
    if (area == 0.0)
        return;
    const double sign = area > 0.0 ? 1.0 : -1.0;
    result.assign(subject.begin(), subject.end());
    // The loop stops early once nothing of the subject is left. Each pass writes into scratch and
    // swaps it back, so the vectors' room is reused and the result ends in result.
    for (std::size_t i = 0; i < window.size() && !result.empty(); ++i) {
        const QPointF w0 = window[i], edge = window[(i + 1) % window.size()] - w0;
        clipHalf(result, scratch, [&](QPointF p) { return sign * cross(edge, p - w0); });
        result.swap(scratch);
    }
}

// A segment's stroke with round caps: two half circles joined, convex. The
// chords stay within a quarter unit of the circle.
class Capsules {
public:
    void setRadius(double radius)
    {
        // The turns are rebuilt only when the radius changes, so a run of strokes of one width
        // shares them; the starting radius of -1 forces the first build.
        if (radius == m_radius)
            return;
        m_radius = radius;
        m_turns.clear();
        // This is the angle whose chord bulges a quarter unit from the circle, a sagitta r(1 -
        // cos(step/2)) = 0.25. For radius 4, step ≈ 0.711 rad, so k = ceil(π / 0.711) = 5 chords
        // per half circle. For radius 0.5, the least cutStroke sets, step = 2π/3 and k = 2.
        const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - 0.25 / radius));
        const int k = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / std::max(step, 1e-3))), 2, 16);
        // k + 1 points run from -90° to +90°, a half circle facing +x, which make turns toward
        // each segment's direction.
        for (int i = 0; i <= k; ++i) {
            const double angle = -std::numbers::pi / 2 + std::numbers::pi * i / k;
            m_turns.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
    }
    // The 2(k + 1) points go around b's cap, then back around a's. The straight sides are the
    // joins between the two halves, so the polygon is convex; clipConvex takes either orientation.
    void make(QPointF a, QPointF b, std::vector<QPointF>& out) const
    {
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // A zero-length segment takes +x as its direction, so its two halves meet as a full circle
        // around the one point.
        const QPointF u = length > 1e-9 ? d / length : QPointF(1.0, 0.0);
        const QPointF n(-u.y(), u.x());
        out.clear();
        for (const QPointF& t : m_turns)       // around b, from its right to its left
            out.push_back(b + u * t.x() + n * t.y());
        for (const QPointF& t : m_turns)       // around a, back
            out.push_back(a - u * t.x() - n * t.y());
    }
    double radius() const { return m_radius; }

private:
    double m_radius = -1.0;
    std::vector<QPointF> m_turns;
};

QPoint rounded(QPointF p)
{
    // lround rounds halves away from zero, so (2.5, -2.5) becomes (3, -3).
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

// Rounds to whole units and hands on what still has an area's worth of points.
void emitPolygon(const std::vector<QPointF>& poly, std::vector<QPoint>& buffer, const ClipPolygon::Sink& out)
{
    // Consecutive points that round to one are merged, and closing points equal to the first are
    // dropped. A sliver rounding to (0,0), (0,0), (1,0) keeps two points and is not emitted.
    buffer.clear();
    for (const QPointF& p : poly) {
        const QPoint q = rounded(p);
        if (buffer.empty() || buffer.back() != q)
            buffer.push_back(q);
    }
    while (buffer.size() > 1 && buffer.back() == buffer.front())
        buffer.pop_back();
    if (buffer.size() >= 3)
        out(buffer);
}

struct Box {
    double left, top, right, bottom;
};

struct Segment {
    QPointF a, b;
    Box reach;      // the box of its capsule
};

void clipToBox(std::vector<QPointF>& poly, const Box& box, std::vector<QPointF>& other)
{
    // Four passes ping-pong between the two vectors, so the result ends back in poly.
    clipHalf(poly, other, [&](QPointF p) { return p.x() - box.left; });
    clipHalf(other, poly, [&](QPointF p) { return box.right - p.x(); });
    clipHalf(poly, other, [&](QPointF p) { return p.y() - box.top; });
    clipHalf(other, poly, [&](QPointF p) { return box.bottom - p.y(); });
}

// Local polygons this small are cut against every capsule in their box.
constexpr std::size_t LeafPoints = 32;
// This bounds the halving. node treats this depth as a leaf, so which and parts need MaxDepth + 1
// levels.
constexpr int MaxDepth = 24;
// Band entries allowed per edge on average before the bands are made coarser.
constexpr std::size_t EntriesPerEdge = 8;

} // namespace

// Working room of the stroke cutting, kept between calls: the chart cuts
// hundreds of thousands of short hatch lines, one call each.
struct ClipPolygon::StrokeRoom {
    Capsules capsules;
    std::vector<Segment> segments;
    // Reused buffers: root is the polygon cut to the stroke's box, window a capsule, piece its
    // cut, and other and corners scratch for the ping-pong clips.
    std::vector<QPointF> root, window, piece, other, corners;
    std::vector<QPoint> rounded;
    std::vector<std::vector<QPointF>> parts;    // by depth, MaxDepth + 1 of them
    std::vector<std::vector<int>> which;        // by depth

    void node(const std::vector<QPointF>& local, const Box& box, int depth, const Sink& out);
    void cutCapsule(const std::vector<QPointF>& local, const Segment& s);
};

// The local polygon's part inside a segment's capsule, in `piece`. The
// rectangle around the capsule goes first, long sides leading: it leaves a
// few points of a long polygon for the many edges of the caps.
void ClipPolygon::StrokeRoom::cutCapsule(const std::vector<QPointF>& local, const Segment& s)
{
    const double r = capsules.radius();
    const QPointF d = s.b - s.a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = length > 1e-9 ? d / length : QPointF(1.0, 0.0);
    const QPointF a = s.a;
    // These four half-planes bound a rectangle 2r wide, from a - r·u to b + r·u. cross(u, p - a)
    // is the distance across the segment and the dot product the distance along it.
    clipHalf(local, piece, [&](QPointF p) { return r - cross(u, p - a); });
    clipHalf(piece, other, [&](QPointF p) { return r + cross(u, p - a); });
    clipHalf(other, piece, [&](QPointF p) { return QPointF::dotProduct(u, p - a) + r; });
    clipHalf(piece, other, [&](QPointF p) { return length + r - QPointF::dotProduct(u, p - a); });
    // Fewer than three points left means the capsule misses the polygon's inside, so the caps'
    // many edges are never tried.
    if (other.size() < 3) {
        piece.clear();
        return;
    }
    capsules.make(s.a, s.b, window);
    // The swap keeps the rectangle's cut in corners and frees other as clipConvex's scratch,
    // without copying; the result lands in piece.
    corners.swap(other);
    clipConvex(corners, window, piece, other);
}

// The clip polygon cut to `box` (local) meets the capsules of the segments
// which[depth] names. Boxes are halved until the local polygon is small, so
// each capsule is cut against the few edges near it; halves split on half
// units, which whole-unit points never lie on. A local polygon lies inside
// its box, so the pieces of neighbouring boxes never overlap.
void ClipPolygon::StrokeRoom::node(const std::vector<QPointF>& local, const Box& box, int depth, const Sink& out)
{
    if (local.size() < 3)
        return;     // nothing of the polygon's inside here
    const std::vector<int>& mine = which[static_cast<std::size_t>(depth)];
    // A leaf is one capsule left, a small polygon or the depth bound. Each capsule whose box meets
    // the polygon's extent is cut and emitted on its own.
    if (mine.size() <= 1 || local.size() <= LeafPoints || depth >= MaxDepth) {
        Box extent{local[0].x(), local[0].y(), local[0].x(), local[0].y()};
        for (const QPointF& p : local)
            extent = {std::min(extent.left, p.x()), std::min(extent.top, p.y()), std::max(extent.right, p.x()),
                      std::max(extent.bottom, p.y())};
        for (int i : mine) {
            const Segment& s = segments[static_cast<std::size_t>(i)];
            if (s.reach.right < extent.left || s.reach.left > extent.right || s.reach.bottom < extent.top
                || s.reach.top > extent.bottom)
                continue;
            cutCapsule(local, s);
            emitPolygon(piece, rounded, out);
        }
        return;
    }
    const auto next = static_cast<std::size_t>(depth) + 1;
    // The longer side is halved, a square across x, on a half unit: lo 10, hi 20 gives 15.5. When
    // no half unit lies strictly between them, as for lo 10.5, hi 11, the plain middle 10.75 is
    // used.
    const bool acrossX = box.right - box.left >= box.bottom - box.top;
    const double lo = acrossX ? box.left : box.top, hi = acrossX ? box.right : box.bottom;
    double mid = std::floor((lo + hi) / 2.0) + 0.5;
    if (!(mid > lo && mid < hi))
        mid = (lo + hi) / 2.0;
    for (int half = 0; half < 2; ++half) {
        Box child = box;
        if (acrossX)
            (half == 0 ? child.right : child.left) = mid;
        else
            (half == 0 ? child.bottom : child.top) = mid;
        // which[next] is rebuilt for each half from which[depth], which deeper levels never write.
        // The first half's recursion writes only levels below next, so the second half loses
        // nothing.
        std::vector<int>& inChild = which[next];
        inChild.clear();
        for (int i : which[static_cast<std::size_t>(depth)]) {
            const Box& r = segments[static_cast<std::size_t>(i)].reach;
            // A segment goes to a child when its capsule box touches the child's box, borders
            // included. A child with none is skipped, since its part of the polygon has nothing to
            // draw.
            if (r.right >= child.left && r.left <= child.right && r.bottom >= child.top && r.top <= child.bottom)
                inChild.push_back(i);
        }
        if (inChild.empty())
            continue;
        // A sign of -1 keeps p ≤ mid for the first half; +1 keeps p ≥ mid for the second.
        const double sign = half == 0 ? -1.0 : 1.0;
        clipHalf(local, parts[next], [&](QPointF p) { return sign * ((acrossX ? p.x() : p.y()) - mid); });
        node(parts[next], child, depth + 1, out);
    }
}

ClipPolygon::ClipPolygon() = default;
ClipPolygon::~ClipPolygon() = default;

void ClipPolygon::assign(std::span<const QPoint> points)
{
    // The old index and path are dropped first, so a polygon of fewer than three points leaves
    // every query empty.
    m_points.assign(points.begin(), points.end());
    m_bands = 0;
    m_bandStart.clear();
    m_bandEdges.clear();
    m_path = QPainterPath();
    if (m_points.size() < 3)
        return;
    m_left = m_right = m_points[0].x();
    m_top = m_bottom = m_points[0].y();
    for (QPoint p : m_points) {
        m_left = std::min(m_left, p.x());
        m_right = std::max(m_right, p.x());
        m_top = std::min(m_top, p.y());
        m_bottom = std::max(m_bottom, p.y());
    }
    const std::size_t n = m_points.size();
    const double height = double(m_bottom) - m_top;
    // The count starts at one band per eight points, between 1 and 4096, and is then fitted to the
    // height. With 800 points 50 units tall, 100 bands would be half a unit each, so the height is
    // raised to 1 and the count falls to 50 / 1 + 1 = 51.
    int bands = static_cast<int>(std::clamp<std::size_t>(n / 8, 1, 4096));
    std::vector<int>& count = m_count;
    for (;;) {
        m_bandHeight = std::max(1.0, height / bands);
        bands = std::min(bands, static_cast<int>(height / m_bandHeight) + 1);
        m_bands = bands;
        // count is offset by one, so its running sum below gives each band's start directly.
        count.assign(static_cast<std::size_t>(bands) + 1, 0);
        std::size_t entries = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const QPoint a = m_points[i], b = m_points[(i + 1) % n];
            const int b0 = bandOf(std::min(a.y(), b.y())), b1 = bandOf(std::max(a.y(), b.y()));
            // An edge counts in every band from its lower end to its upper end, so a band lists
            // every edge reaching into it.
            for (int band = b0; band <= b1; ++band)
                ++count[static_cast<std::size_t>(band) + 1];
            entries += static_cast<std::size_t>(b1 - b0 + 1);
        }
        // Tall edges sit in many bands: keep the index linear in the edges.
        if (entries <= EntriesPerEdge * n + 65536 || bands == 1)
            break;
        // Halving the bands roughly halves how many a tall edge spans; one band always ends the
        // loop.
        bands = std::max(1, bands / 2);
    }
    // These are prefix sums: m_bandStart[b] is where band b's edges begin, and the last entry is
    // the total.
    m_bandStart.assign(count.size(), 0);
    for (std::size_t b = 1; b < count.size(); ++b)
        m_bandStart[b] = m_bandStart[b - 1] + count[b];
    m_bandEdges.resize(static_cast<std::size_t>(m_bandStart.back()));
    std::vector<int>& fill = m_count;
    // fill starts at each band's start and advances as edges are written, a counting sort by band.
    fill.assign(m_bandStart.begin(), m_bandStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint a = m_points[i], b = m_points[(i + 1) % n];
        const int b0 = bandOf(std::min(a.y(), b.y())), b1 = bandOf(std::max(a.y(), b.y()));
        for (int band = b0; band <= b1; ++band)
            m_bandEdges[static_cast<std::size_t>(fill[static_cast<std::size_t>(band)]++)] = static_cast<int>(i);
    }
    // New stamps take the current query, which crossings raises before use, so they never read as
    // already met.
    if (m_seen.size() < n)
        m_seen.resize(n, m_query);
}

int ClipPolygon::bandOf(double y) const
{
    // The result is clamped to [0, m_bands - 1]. With m_top 0 and band height 2.5, y = 7 is band
    // 2; y above the polygon goes to the last band, and y below it or NaN to the first.
    const double b = std::floor((y - m_top) / m_bandHeight);
    if (!(b > 0.0))
        return 0;
    return b >= m_bands - 1 ? std::max(0, m_bands - 1) : static_cast<int>(b);
}

bool ClipPolygon::contains(QPointF p) const
{
    if (m_bandStart.empty() || p.y() < m_top || p.y() > m_bottom)
        return false;
    const std::size_t n = m_points.size();
    const int band = bandOf(p.y());
    bool inside = false;
    // This is an even-odd ray cast toward +x: each edge crossing p's height to the right of p
    // flips the answer. The half-open test never takes a horizontal edge, so c.y - a.y is never
    // zero.
    for (int k = m_bandStart[static_cast<std::size_t>(band)]; k < m_bandStart[static_cast<std::size_t>(band) + 1]; ++k) {
        const auto e = static_cast<std::size_t>(m_bandEdges[static_cast<std::size_t>(k)]);
        const QPointF a = m_points[e], c = m_points[(e + 1) % n];
        if ((a.y() > p.y()) != (c.y() > p.y())) {
            const double x = a.x() + (p.y() - a.y()) * (c.x() - a.x()) / (c.y() - a.y());
            if (p.x() < x)
                inside = !inside;
        }
    }
    return inside;
}

void ClipPolygon::crossings(QPointF a, QPointF b, std::vector<double>& ts) const
{
    if (m_bandStart.empty())
        return;
    const double ylo = std::min(a.y(), b.y()), yhi = std::max(a.y(), b.y());
    if (yhi < m_top || ylo > m_bottom)
        return;
    const double xlo = std::min(a.x(), b.x()), xhi = std::max(a.x(), b.x());
    // Each call takes a new stamp, so an edge listed in several bands is tested once. When the
    // 32-bit stamp wraps to zero, all stamps are cleared and counting restarts at 1.
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    const std::size_t n = m_points.size();
    const QPointF d = b - a;
    // The segment's height is clipped to the polygon's. Bands b0 to b1 lie next to each other in
    // m_bandEdges, so one loop covers them all.
    const int b0 = bandOf(std::max<double>(ylo, m_top)), b1 = bandOf(std::min<double>(yhi, m_bottom));
    for (int k = m_bandStart[static_cast<std::size_t>(b0)]; k < m_bandStart[static_cast<std::size_t>(b1) + 1]; ++k) {
        const auto e = static_cast<std::size_t>(m_bandEdges[static_cast<std::size_t>(k)]);
        if (m_seen[e] == m_query)
            continue;
        m_seen[e] = m_query;
        const QPoint p = m_points[e], q = m_points[(e + 1) % n];
        if (std::max(p.x(), q.x()) < xlo || std::min(p.x(), q.x()) > xhi || std::max(p.y(), q.y()) < ylo
            || std::min(p.y(), q.y()) > yhi)
            continue;
        const QPointF edge = QPointF(q - p);
        const double den = cross(d, edge);
        if (den == 0.0)
            continue;       // parallel: it cannot cut the segment into inside and outside
        const QPointF w = QPointF(p) - a;
        // This solves a + t·d = p + s·edge, with t along the segment and s along the edge. Segment
        // ends are left to the caller, but edge ends count, so a crossing at a vertex may be
        // reported twice.
        const double t = cross(w, edge) / den, s = cross(w, d) / den;
        if (t > 0.0 && t < 1.0 && s >= 0.0 && s <= 1.0)
            ts.push_back(t);
    }
}

void ClipPolygon::cutPolyline(std::span<const QPoint> points, bool closed, const Sink& out) const
{
    const std::size_t n = points.size();
    if (n < 2 || m_bandStart.empty())
        return;
    std::vector<QPoint> run;
    std::vector<double> ts;
    // A run shorter than two points is dropped, not sent.
    auto flush = [&] {
        if (run.size() >= 2)
            out(run);
        run.clear();
    };
    // A closed path of three or more points adds the segment back to its start; two points, closed
    // or not, make one segment.
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        const QPointF d = b - a;
        // The segment's ends are split points too. With one crossing at t = 0.4, the pieces are
        // [0, 0.4] and [0.4, 1], each judged by contains at its middle, t 0.2 and 0.7.
        ts.assign(1, 0.0);
        crossings(a, b, ts);
        ts.push_back(1.0);
        std::sort(ts.begin(), ts.end());
        for (std::size_t j = 0; j + 1 < ts.size(); ++j) {
            const double t0 = ts[j], t1 = ts[j + 1];
            // Duplicate crossings, as at a polygon vertex, leave empty pieces, which are skipped.
            if (t1 - t0 <= 1e-12)
                continue;
            if (!contains(a + d * ((t0 + t1) / 2))) {
                flush();
                continue;
            }
            // Inside pieces that follow each other join one run, across segment ends too; an
            // outside piece ends the run.
            const QPoint from = rounded(a + d * t0), to = rounded(a + d * t1);
            if (run.empty())
                run.push_back(from);
            if (run.back() != to)
                run.push_back(to);
        }
    }
    flush();
}

void ClipPolygon::cutStroke(std::span<const QPoint> points, bool closed, double width, const Sink& out) const
{
    const std::size_t n = points.size();
    if (n == 0 || m_bandStart.empty())
        return;
    // The room is built on the first stroke and kept, so its vectors' capacity serves later calls.
    if (!m_room)
        m_room = std::make_unique<StrokeRoom>();
    StrokeRoom& room = *m_room;
    // The radius is at least half a unit, so even a hairline gets a capsule one unit wide.
    room.capsules.setRadius(std::max(0.5, width / 2.0));
    const double radius = room.capsules.radius();
    // A single point makes one segment from the point to itself, whose capsule is a circle.
    const std::size_t count = n == 1 ? 1 : (closed && n > 2 ? n : n - 1);
    room.segments.clear();
    Box all{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        const Box reach{std::min(a.x(), b.x()) - radius, std::min(a.y(), b.y()) - radius,
                        std::max(a.x(), b.x()) + radius, std::max(a.y(), b.y()) + radius};
        room.segments.push_back({a, b, reach});
        all = {std::min(all.left, reach.left), std::min(all.top, reach.top), std::max(all.right, reach.right),
               std::max(all.bottom, reach.bottom)};
    }
    // Output can only lie where the strokes' box and the polygon's box overlap; an empty overlap
    // returns nothing.
    const Box root{std::max<double>(all.left, m_left), std::max<double>(all.top, m_top),
                   std::min<double>(all.right, m_right), std::min<double>(all.bottom, m_bottom)};
    if (root.left >= root.right || root.top >= root.bottom)
        return;
    room.root.assign(m_points.begin(), m_points.end());
    if (count > 1)      // one capsule cuts the polygon down faster itself
        clipToBox(room.root, root, room.other);
    // Sized once: the levels hold references into them.
    room.which.resize(MaxDepth + 1);
    room.parts.resize(MaxDepth + 1);
    room.which[0].resize(count);
    for (std::size_t i = 0; i < count; ++i)
        room.which[0][i] = static_cast<int>(i);
    room.node(room.root, root, 0, out);
}

void ClipPolygon::cutFill(const QPainterPath& area, const Sink& out) const
{
    if (m_bandStart.empty())
        return;
    // The path is built once per assign, which resets it, as one closed even-odd subpath of the
    // polygon.
    if (m_path.isEmpty()) {
        m_path.setFillRule(Qt::OddEvenFill);
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(m_points.size()));
        for (QPoint p : m_points)
            poly.append(QPointF(p));
        m_path.addPolygon(poly);
        m_path.closeSubpath();
    }
    std::vector<QPoint> buffer;
    // Qt's intersection does the cutting; its fill polygons are rounded and emitted like the
    // stroke pieces.
    for (const QPolygonF& poly : area.intersected(m_path).toFillPolygons())
        emitPolygon(std::vector<QPointF>(poly.begin(), poly.end()), buffer, out);
}

} // namespace platform
