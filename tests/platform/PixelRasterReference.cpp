// The raster routines as they were before they were made quicker, kept
// word for word as the reference the quicker ones must match pixel for pixel.
#include "tests/platform/PixelRasterReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <type_traits>

namespace reference {

using platform::PixelTarget;

namespace {

long long floorDiv(long long a, long long b)   // b > 0
{
    const long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// q = floor(n / d), r = n − q d for d > 0; in 32 bits when the numbers fit,
// where division is several times quicker.
inline void divideFloor(long long n, long long d, long long& q, long long& r)
{
    constexpr long long Small = 1LL << 30;
    if (n > -Small && n < Small && d < Small) {
        const int n32 = static_cast<int>(n), d32 = static_cast<int>(d);
        int q32 = n32 / d32;
        if (n32 % d32 != 0 && n32 < 0)
            --q32;
        q = q32;
    } else {
        q = floorDiv(n, d);
    }
    r = n - q * d;
}

// Clip polygons come with points anywhere an int reaches; their coordinate
// differences, and products of those, need more than 64 bits. The points
// of drawn shapes lie within ±2^24 (the canvas cuts them to that box).
using Wide = __int128;
constexpr int NearLimit = 1 << 30;      // points within this take 64-bit arithmetic

// Whether b lies on the way from a to c, going on in the same direction.
template <bool Far>
inline bool sameWay(QPoint a, QPoint b, QPoint c)
{
    using T = std::conditional_t<Far, Wide, long long>;
    const long long ux = static_cast<long long>(b.x()) - a.x(), uy = static_cast<long long>(b.y()) - a.y();
    const long long vx = static_cast<long long>(c.x()) - b.x(), vy = static_cast<long long>(c.y()) - b.y();
    return T(ux) * vy == T(uy) * vx && T(ux) * vx + T(uy) * vy > 0;
}

// An edge as the rows see it: in each row it crosses, the first pixel at or
// right of it, kept exactly with integers so a pixel on an edge always falls
// the same way.
struct Edge {
    int top;                            // first row it crosses
    int bottom;                         // last such row
    long long first;                    // that pixel in the current row
    long long rest;                     // the remainder, in [0, scale)
    long long scale;
    long long stepFirst;                // what one row adds
    long long stepRest;

    void next()
    {
        first += stepFirst;
        rest += stepRest;
        if (rest >= scale) {
            rest -= scale;
            ++first;
        }
    }
};

// Writes `colour` over [from, to) of row y, cut to the clip.
inline void fillRun(const PixelTarget& target, const PixelClip& clip, int y, int from, int to, std::uint32_t colour)
{
    const QRect& r = clip.rect();
    from = std::max(from, r.left());
    to = std::min(to, r.right() + 1);
    if (from >= to)
        return;
    std::uint32_t* row = target.row(y);
    if (!clip.hasSpans()) {
        for (int x = from; x < to; ++x)   // mostly a few pixels: no call
            row[x] = colour;
        return;
    }
    const std::span<const int> runs = clip.row(y);
    for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
        const int a = std::max(from, runs[k]);
        const int b = std::min(to, runs[k + 1]);
        if (a < b)
            std::fill(row + a, row + b, colour);
    }
}

} // namespace

namespace {

template <class T, class Less>
void insertionSort(T* first, T* last, Less less)
{
    for (T* i = first + 1; i < last; ++i) {
        T v = *i;
        T* j = i;
        for (; j > first && less(v, *(j - 1)); --j)
            *j = *(j - 1);
        *j = v;
    }
}

} // namespace

namespace {

// Hands run(y, from, to) the pixel runs [from, to) an even-odd polygon covers
// in rows `top` to `bottom`, top to bottom. A row counts an edge when it lies
// in [y0, y1): rows y0 .. y1 − 1 of an edge.
template <bool Far, class Row, class Run>
void forEachRun(std::span<const QPoint> points, int top, int bottom, Row&& startRow, Run&& run)
{
    thread_local std::vector<Edge> edges;
    thread_local std::vector<long long> crossings;
    edges.clear();
    // Stepped outlines run straight through many points: only their corners
    // make edges (the same inside under the even-odd rule).
    thread_local std::vector<QPoint> corners;
    corners.clear();
    for (QPoint p : points) {
        if (!corners.empty() && corners.back() == p)
            continue;
        if (corners.size() >= 2 && sameWay<Far>(corners[corners.size() - 2], corners.back(), p))
            corners.back() = p;
        else
            corners.push_back(p);
    }
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        QPoint a = corners[i];
        QPoint b = corners[i + 1 < n ? i + 1 : 0];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        const int first = std::max(a.y(), top);
        const int last = std::min(b.y() - 1, bottom);
        if (first > last)
            continue;
        // Row y meets the edge at x = x0 + (y − y0) dx / dy; its first pixel
        // at or right of that is ceil(N / dy), N = x0 dy + (y − y0) dx.
        const long long dx = static_cast<long long>(b.x()) - a.x(), dy = static_cast<long long>(b.y()) - a.y();
        Edge e{first, last, 0, 0, dy, 0, 0};
        if constexpr (!Far) {
            divideFloor(dy * a.x() + (static_cast<long long>(first) - a.y()) * dx, dy, e.first, e.rest);
        } else {
            const Wide nr = Wide(dy) * a.x() + Wide(static_cast<long long>(first) - a.y()) * dx;
            // The crossing lies between the edge's ends, so the quotient fits.
            Wide q = nr / dy;
            if (nr % dy != 0 && nr < 0)
                --q;
            e.first = static_cast<long long>(q);
            e.rest = static_cast<long long>(nr - q * dy);
        }
        divideFloor(dx, dy, e.stepFirst, e.stepRest);
        edges.push_back(e);
    }
    if (crossings.size() < edges.size())
        crossings.resize(edges.size());
    long long* const cross = crossings.data();
    auto rowRuns = [&](int y, std::size_t count) {
        for (std::size_t k = 0; k + 1 < count; k += 2) {
            // Pixels in [xa, xb).
            if (cross[k] < cross[k + 1])
                run(y, static_cast<int>(cross[k]), static_cast<int>(cross[k + 1]));
        }
    };

    // Arrow heads, boxes and the outlines of thin bands are looked at edge by
    // edge on every row. Large outlines keep a list of the edges a row crosses.
    constexpr long long FewChecks = 2048;
    if (static_cast<long long>(edges.size()) * (bottom - top + 1) <= FewChecks) {
        for (int y = top; y <= bottom; ++y) {
            startRow(y);
            std::size_t count = 0;
            for (Edge& e : edges) {
                if (e.top <= y && y <= e.bottom) {
                    cross[count++] = e.first + (e.rest > 0);
                    e.next();
                }
            }
            if (count == 2) {
                if (cross[1] < cross[0])
                    std::swap(cross[0], cross[1]);
            } else {
                insertionSort(cross, cross + count, std::less<long long>());
            }
            rowRuns(y, count);
        }
        return;
    }

    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
    thread_local std::vector<Edge> active;
    active.clear();
    std::size_t next = 0;
    for (int y = top; y <= bottom; ++y) {
        startRow(y);
        while (next < edges.size() && edges[next].top <= y)
            active.push_back(edges[next++]);
        if (active.empty() && next == edges.size())
            return;
        std::size_t count = 0;
        for (Edge& e : active) {
            cross[count++] = e.first + (e.rest > 0);
            e.next();
        }
        std::sort(cross, cross + count);
        rowRuns(y, count);
        std::erase_if(active, [y](const Edge& e) { return e.bottom <= y; });
    }
}

} // namespace

void polygonRuns(std::span<const QPoint> points, int top, int bottom, std::vector<int>& rowStart,
                 std::vector<int>& runs)
{
    rowStart.clear();
    runs.clear();
    if (bottom < top)
        return;
    const std::size_t rows = static_cast<std::size_t>(bottom - top) + 1;
    rowStart.reserve(rows + 1);
    auto startRow = [&](int) { rowStart.push_back(static_cast<int>(runs.size())); };
    auto run = [&](int, int from, int to) {
        runs.push_back(from);
        runs.push_back(to);
    };
    const bool near = std::all_of(points.begin(), points.end(), [](QPoint p) {
        return p.x() > -NearLimit && p.x() < NearLimit && p.y() > -NearLimit && p.y() < NearLimit;
    });
    if (near)
        forEachRun<false>(points, top, bottom, startRow, run);
    else
        forEachRun<true>(points, top, bottom, startRow, run);
    while (rowStart.size() <= rows)
        rowStart.push_back(static_cast<int>(runs.size()));
}

PixelClip::PixelClip(const QRect& rect, std::span<const QPoint> polygon)
{
    assign(rect, polygon);
}

void PixelClip::assign(const QRect& rect)
{
    m_rect = rect;
    m_spans = false;
}

void PixelClip::assign(const QRect& rect, std::span<const QPoint> polygon)
{
    m_rect = rect;
    m_spans = true;
    // Only the polygon's own box can hold pixels: bands are small, the
    // rectangles they are cut to are whole plots.
    if (polygon.empty()) {
        m_rect = QRect();
        return;
    }
    int left = polygon[0].x(), right = left, top = polygon[0].y(), bottom = top;
    for (QPoint p : polygon) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // Cut by hand: the polygon's own box may be too wide for a QRect.
    m_rect = QRect(QPoint(std::max(left, rect.left()), std::max(top, rect.top())),
                   QPoint(std::min(right, rect.right()), std::min(bottom, rect.bottom())));
    if (m_rect.isEmpty()) {
        m_rect = QRect();               // not turned inside out, which QRect's & would undo
        return;
    }
    polygonRuns(polygon, m_rect.top(), m_rect.bottom(), m_rowStart, m_runs);
    // Rows below the polygon's last edge were never reached; runs are cut to
    // the rectangle's columns once here rather than per pixel later.
    for (int& x : m_runs)
        x = std::clamp(x, m_rect.left(), m_rect.right() + 1);
}

std::span<const int> PixelClip::row(int y) const
{
    const std::size_t i = static_cast<std::size_t>(y - m_rect.top());
    return std::span<const int>(m_runs).subspan(static_cast<std::size_t>(m_rowStart[i]),
                                                static_cast<std::size_t>(m_rowStart[i + 1] - m_rowStart[i]));
}

bool PixelClip::contains(int x, int y) const
{
    if (!m_rect.contains(x, y))
        return false;
    if (!m_spans)
        return true;
    const std::span<const int> runs = row(y);
    for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
        if (x < runs[k])
            return false;
        if (x < runs[k + 1])
            return true;
    }
    return false;
}

namespace {

// Walks the major axis from `first` to `last`, handing plot(i, minor) the
// pixel of each step: minor(i) = am + round(dm (i − a) / dM), halves rounded
// down the page, kept exactly with an error term so the pixels do not depend
// on where the clip starts the walk. Steps before a and after b (the square
// ends of wide lines) keep the minor of the nearer end. The error term is
// carried without branches: going down, am + floor(N / 2dM) with
// N = 2dm (i − a) + dM; going up, am − floor(N / 2dM) with N = 2|dm| (i − a) + dM − 1.
template <class Plot>
void walkLine(long long a, long long am, long long b, long long dm, long long first, long long last, Plot&& plot)
{
    const long long dM = b - a;
    const long long twice = 2 * dM;
    const long long sign = dm >= 0 ? 1 : -1;
    const long long step = 2 * std::abs(dm);
    const long long i0 = std::clamp(first, a, b);
    long long minor = am;
    long long rest = 0;
    if (dM > 0) {
        const long long num = step * (i0 - a) + (dm >= 0 ? dM : dM - 1);
        const long long q = floorDiv(num, twice);
        minor = am + sign * q;
        rest = num - q * twice;                 // in [0, 2 dM)
    }
    for (long long i = first;; ++i) {
        plot(i, minor);
        if (i == last)
            break;
        if (i >= a && i < b) {
            rest += step;
            const long long carry = rest >= twice;
            rest -= carry * twice;
            minor += carry * sign;
        }
    }
}

} // namespace

namespace {

// A pen wider than two units strokes round: the pixels whose points lie
// within half its width of the segment, a capsule. Each row's run comes
// from the two end discs and the band between them (the capsule is convex,
// so its run spans theirs). Rows are worked out on their own, so a band of
// rows draws what the whole line draws there. As the raster engine fills an
// unsmoothed wide pen, a pixel is taken at its centre, half a unit right of
// and below its point (a shade less, so an edge through centres takes one
// side only): a line six units wide along y = 10 covers rows 7 to 12. Against
// Qt's round pens, 0.2% of the pixels differ, at the ends' curves.
void drawRoundLine(const PixelTarget& target, const PixelClip& clip, QPoint from, QPoint to, int width,
                   std::uint32_t colour)
{
    // The painter draws nothing of a wide line that has no length.
    if (from == to)
        return;
    const QRect& c = clip.rect();
    const double r = width / 2.0;
    const int reach = (width + 1) / 2;
    const long long top = std::max<long long>(std::min(from.y(), to.y()) - reach, c.top());
    const long long bottom = std::min<long long>(std::max(from.y(), to.y()) + reach, c.bottom());
    if (top > bottom || std::max<long long>(from.x(), to.x()) + reach < c.left()
        || std::min<long long>(from.x(), to.x()) - reach > c.right())
        return;
    constexpr double Sample = 0.5 - 1.0 / 1024.0;
    constexpr double Infinite = std::numeric_limits<double>::infinity();
    const double ax = from.x() - Sample, ay = from.y() - Sample;
    const double bx = to.x() - Sample, by = to.y() - Sample;
    const double dx = bx - ax, dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    const double across = r * std::sqrt(lengthSquared);
    const double rr = r * r;
    // x − ax within [lo, hi] where k·(x − ax) + m lies within [low, high].
    auto within = [](double k, double m, double low, double high, double& lo, double& hi) {
        if (k == 0.0) {
            if (m < low || m > high)
                lo = Infinite, hi = -Infinite;
            return;
        }
        double a = (low - m) / k, b = (high - m) / k;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    for (long long y = top; y <= bottom; ++y) {
        double lo = Infinite, hi = -Infinite;
        auto disc = [&](double cx, double cy) {
            const double v = static_cast<double>(y) - cy;
            const double h = rr - v * v;
            if (h >= 0.0) {
                const double half = std::sqrt(h);
                lo = std::min(lo, cx - half);
                hi = std::max(hi, cx + half);
            }
        };
        disc(ax, ay);
        disc(bx, by);
        if (lengthSquared > 0.0) {
            const double v = static_cast<double>(y) - ay;
            double bandLo = -Infinite, bandHi = Infinite;
            within(dx, v * dy, 0.0, lengthSquared, bandLo, bandHi);     // between the ends
            within(dy, -v * dx, -across, across, bandLo, bandHi);      // within half the width
            if (bandLo <= bandHi) {
                lo = std::min(lo, ax + bandLo);
                hi = std::max(hi, ax + bandHi);
            }
        }
        if (lo > hi)
            continue;
        // Cut to the clip before the run becomes ints: a far line's run may not fit.
        const double first = std::max(std::ceil(lo), static_cast<double>(c.left()));
        const double last = std::min(std::floor(hi), static_cast<double>(c.right()));
        if (first <= last)
            fillRun(target, clip, static_cast<int>(y), static_cast<int>(first), static_cast<int>(last) + 1, colour);
    }
}

} // namespace

void drawPixelLine(const PixelTarget& target, const PixelClip& clip, QPoint from, QPoint to, int width,
                   std::uint32_t colour)
{
    const QRect& r = clip.rect();
    if (r.isEmpty())
        return;
    if (width > 2)
        return drawRoundLine(target, clip, from, to, width, colour);
    const bool xMajor = std::abs(static_cast<long long>(to.x()) - from.x())
                        >= std::abs(static_cast<long long>(to.y()) - from.y());
    // In the line's own axes: major along its longer extent, ends ordered.
    long long a = xMajor ? from.x() : from.y(), am = xMajor ? from.y() : from.x();
    long long b = xMajor ? to.x() : to.y(), bm = xMajor ? to.y() : to.x();
    if (a > b) {
        std::swap(a, b);
        std::swap(am, bm);
    }
    const long long dM = b - a;
    const long long dm = bm - am;
    const int w = std::max(width, 1);
    // The run across the line grows with its slope, as a pen's cross-section does.
    long long thickness = w;
    if (w == 2 && 16 * dm * dm >= 9 * dM * dM)
        thickness = 3;
    const long long majorLo = xMajor ? r.left() : r.top(), majorHi = xMajor ? r.right() : r.bottom();
    // Across the line, a two-unit pen reaches no further than a square pen moved
    // along it would: the grown cross-section is cut at the ends' box.
    const long long minorLo = std::max<long long>(xMajor ? r.top() : r.left(), std::min(am, bm) - w / 2);
    const long long minorHi = std::min<long long>(xMajor ? r.bottom() : r.right(), std::max(am, bm) + (w - 1) / 2);

    const long long first = std::max(a - w / 2, majorLo);
    const long long last = std::min(b + (w - 1) / 2, majorHi);
    if (first > last || std::max(am, bm) + thickness < minorLo || std::min(am, bm) - thickness > minorHi)
        return;
    const long long below = thickness / 2;

    if (!clip.hasSpans()) {
        // No clip polygon, the most common case: `thickness` pixels across
        // the line from `below` before it, cut to the clip's rows or columns.
        const qsizetype stride = target.stride;
        const qsizetype across = xMajor ? stride : 1;
        walkLine(a, am, b, dm, first, last, [&](long long i, long long minor) {
            const long long from = std::max(minor - below, minorLo);
            const long long to = std::min(minor - below + thickness - 1, minorHi);
            if (from > to)
                return;
            std::uint32_t* q = target.bits + (xMajor ? from * stride + i : i * stride + from);
            for (long long m = from; m <= to; ++m, q += across)
                *q = colour;
        });
        return;
    }
    walkLine(a, am, b, dm, first, last, [&](long long i, long long minor) {
        const long long lo = std::max(minor - below, minorLo);
        const long long hi = std::min(minor - below + thickness - 1, minorHi);
        if (lo > hi)
            return;
        if (xMajor) {
            const int x = static_cast<int>(i);
            for (long long y = lo; y <= hi; ++y)
                if (clip.contains(x, static_cast<int>(y)))
                    target.row(static_cast<int>(y))[x] = colour;
        } else {
            fillRun(target, clip, static_cast<int>(i), static_cast<int>(lo), static_cast<int>(hi) + 1, colour);
        }
    });
}

void drawPixelOutline(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points, int width,
                      std::uint32_t colour)
{
    const std::size_t n = points.size();
    if (n == 0 || clip.empty())
        return;
    QPoint from = points[0];
    QPoint to = from;
    bool any = false;
    for (std::size_t i = 1; i <= n; ++i) {
        const QPoint p = points[i < n ? i : 0];
        if (p == to)
            continue;
        if (to != from && !sameWay<false>(from, to, p)) {
            drawPixelLine(target, clip, from, to, width, colour);
            any = true;
            from = to;
        }
        to = p;
    }
    if (to != from || !any)
        drawPixelLine(target, clip, from, to, width, colour);
}

void fillPixelPolygon(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points,
                      std::uint32_t colour)
{
    const QRect& r = clip.rect();
    if (r.isEmpty() || points.size() < 3)
        return;
    int top = points[0].y(), bottom = top;
    for (QPoint p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    top = std::max(top, r.top());
    bottom = std::min(bottom, r.bottom());
    if (top > bottom)
        return;
    forEachRun<false>(
        points, top, bottom, [](int) {},
        [&](int y, int from, int to) { fillRun(target, clip, y, from, to, colour); });
}

void fillPixelRect(const PixelTarget& target, const PixelClip& clip, const QRect& area, std::uint32_t colour)
{
    const QRect a = area & clip.rect();
    if (a.isEmpty())
        return;
    for (int y = a.top(); y <= a.bottom(); ++y)
        fillRun(target, clip, y, a.left(), a.right() + 1, colour);
}

} // namespace reference
