#include "platform/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <type_traits>

namespace platform {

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

// Stepped outlines run straight through many points: only their corners
// make edges (the same inside under the even-odd rule). Kept in the
// thread's store until the next polygon.
template <bool Far>
std::span<const QPoint> cornersOf(std::span<const QPoint> points)
{
    thread_local std::vector<QPoint> cornerStore;
    if (cornerStore.size() < points.size())
        cornerStore.resize(points.size());
    // Written through a plain pointer: the thread's vector is looked up once.
    QPoint* const corners = cornerStore.data();
    std::size_t n = 0;
    for (QPoint p : points) {
        if (n > 0 && corners[n - 1] == p)
            continue;
        if (n >= 2 && sameWay<Far>(corners[n - 2], corners[n - 1], p))
            corners[n - 1] = p;
        else
            corners[n++] = p;
    }
    return {corners, n};
}

// The edges between the corners that rows `top` to `bottom` cross, each
// standing at its first such row.
template <bool Far>
void edgesOf(std::span<const QPoint> corners, int top, int bottom, std::vector<Edge>& edges)
{
    const std::size_t n = corners.size();
    edges.reserve(n);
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
        if (dx == 0) {
            e.first = a.x();            // upright, as every edge of a stepped outline: no division
        } else if constexpr (!Far) {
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
        if (dx != 0)
            divideFloor(dx, dy, e.stepFirst, e.stepRest);
        edges.push_back(e);
    }
}

// The crossings of rows `top` to `bottom` (`total` in all, any that fit an
// int): worked out edge by edge into their row's place, then each row
// sorted and handed on in pairs.
template <class Row, class Run>
void smallShapeRuns(const std::vector<Edge>& edges, int top, int bottom, long long total, Row& startRow, Run& run)
{
    thread_local std::vector<int> rowAtStore, cursorStore;
    thread_local std::vector<long long> crossings;
    const std::size_t height = static_cast<std::size_t>(static_cast<long long>(bottom) - top + 1);
    rowAtStore.assign(height + 1, 0);
    cursorStore.resize(height + 1);
    // The thread's vectors looked up once: plain pointers from here on.
    int* const rowAt = rowAtStore.data();
    int* const cursor = cursorStore.data();
    for (const Edge& e : edges) {
        ++rowAt[e.top - top];
        --rowAt[e.bottom - top + 1];
    }
    int meeting = 0, offset = 0;
    for (std::size_t r = 0; r < height; ++r) {
        meeting += rowAt[r];
        cursor[r] = rowAt[r] = offset;
        offset += meeting;
    }
    rowAt[height] = offset;
    if (crossings.size() < static_cast<std::size_t>(total))
        crossings.resize(static_cast<std::size_t>(total));
    long long* const cross = crossings.data();
    for (const Edge& e : edges) {
        int* const at = cursor + (e.top - top);
        const int count = e.bottom - e.top + 1;
        if (e.stepFirst == 0 && e.stepRest == 0) {      // upright: the same pixel every row
            const long long x = e.first + (e.rest > 0);
            for (int k = 0; k < count; ++k)
                cross[at[k]++] = x;
            continue;
        }
        // Edge::next in locals, the carry by mask.
        long long x = e.first, rest = e.rest;
        for (int k = 0;; ++k) {
            cross[at[k]++] = x + (rest > 0);
            if (k + 1 == count)
                break;
            x += e.stepFirst;
            rest += e.stepRest;
            const long long carry = -static_cast<long long>(rest >= e.scale);
            rest -= e.scale & carry;
            x -= carry;
        }
    }
    for (std::size_t r = 0; r < height; ++r) {
        const int y = top + static_cast<int>(r);
        startRow(y);
        long long* const row = cross + rowAt[r];
        const std::size_t count = static_cast<std::size_t>(rowAt[r + 1] - rowAt[r]);
        if (count == 2) {                               // the most rows of most shapes
            const long long a = std::min(row[0], row[1]), b = std::max(row[0], row[1]);
            if (a < b)
                run(y, static_cast<int>(a), static_cast<int>(b));
            continue;
        }
        if (count <= 16)
            insertionSort(row, row + count, std::less<long long>());
        else
            std::sort(row, row + count);
        for (std::size_t k = 0; k + 1 < count; k += 2) {
            if (row[k] < row[k + 1])
                run(y, static_cast<int>(row[k]), static_cast<int>(row[k + 1]));
        }
    }
}

// The sorted crossings of row y handed on in pairs: pixels [xa, xb).
template <class Run>
inline void rowRuns(const long long* cross, std::size_t count, int y, Run& run)
{
    for (std::size_t k = 0; k + 1 < count; k += 2) {
        if (cross[k] < cross[k + 1])
            run(y, static_cast<int>(cross[k]), static_cast<int>(cross[k + 1]));
    }
}

// Rows `top` to `bottom` of a shape crossing more rows than the small way
// takes, in memory bounded by its edges. Few edges over few rows (arrow
// heads, boxes, the outlines of thin bands) are looked at edge by edge on
// every row; large outlines keep a list of the edges a row crosses.
template <class Row, class Run>
void largeShapeRuns(std::vector<Edge>& edges, int top, int bottom, Row& startRow, Run& run)
{
    thread_local std::vector<long long> crossings;
    if (crossings.size() < edges.size())
        crossings.resize(edges.size());
    long long* const cross = crossings.data();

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
            rowRuns(cross, count, y, run);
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
        rowRuns(cross, count, y, run);
        std::erase_if(active, [y](const Edge& e) { return e.bottom <= y; });
    }
}

// Hands run(y, from, to) the pixel runs [from, to) an even-odd polygon covers
// in rows `top` to `bottom`, top to bottom. A row counts an edge when it lies
// in [y0, y1): rows y0 .. y1 − 1 of an edge.
template <bool Far, class Row, class Run>
void forEachRun(std::span<const QPoint> points, int top, int bottom, Row&& startRow, Run&& run)
{
    thread_local std::vector<Edge> edges;
    edges.clear();
    edgesOf<Far>(cornersOf<Far>(points), top, bottom, edges);
    // Most outlines are small: every crossing of every row is worked out at
    // once. Shapes crossing more rows than this go row by row.
    constexpr long long ManyCrossings = 1 << 16;
    long long total = 0;
    for (const Edge& e : edges)
        total += e.bottom - e.top + 1;
    const long long rows = static_cast<long long>(bottom) - top + 1;
    if (!edges.empty() && total <= ManyCrossings && rows <= ManyCrossings)
        smallShapeRuns(edges, top, bottom, total, startRow, run);
    else
        largeShapeRuns(edges, top, bottom, startRow, run);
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
inline void walkLine(long long a, long long am, long long b, long long dm, long long first, long long last, Plot&& plot)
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
        long long q;
        divideFloor(num, twice, q, rest);       // rest in [0, 2 dM)
        minor = am + sign * q;
    }
    // Before a, along the line, and from b on: no test per step of which.
    long long i = first;
    for (const long long end = std::min(last, a - 1); i <= end; ++i)
        plot(i, minor);
    for (const long long end = std::min(last, b - 1); i <= end; ++i) {
        plot(i, minor);
        rest += step;
        const long long carry = -static_cast<long long>(rest >= twice);
        rest -= twice & carry;
        minor += sign & carry;
    }
    for (; i <= last; ++i)
        plot(i, minor);
}

// The pixels [x0, x1] × [y0, y1], which may reach anywhere, cut to the clip.
inline void fillBox(const PixelTarget& target, const PixelClip& clip, long long x0, long long y0, long long x1,
                    long long y1, std::uint32_t colour)
{
    const QRect& r = clip.rect();
    y0 = std::max<long long>(y0, r.top());
    y1 = std::min<long long>(y1, r.bottom());
    x0 = std::max<long long>(x0, r.left());
    x1 = std::min<long long>(x1, r.right());
    if (x0 > x1)
        return;
    for (long long y = y0; y <= y1; ++y)
        fillRun(target, clip, static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1) + 1, colour);
}

// A level or upright line of width w (1 or 2), or a point: the box a square
// pen of that width covers moving from one end to the other.
inline void drawStraightLine(const PixelTarget& target, const PixelClip& clip, QPoint from, QPoint to, int w,
                             std::uint32_t colour)
{
    const long long x0 = std::min(from.x(), to.x()), x1 = std::max(from.x(), to.x());
    const long long y0 = std::min(from.y(), to.y()), y1 = std::max(from.y(), to.y());
    fillBox(target, clip, x0 - w / 2, y0 - w / 2, x1 + (w - 1) / 2, y1 + (w - 1) / 2, colour);
}

// A line in its own axes, as walkLine takes it: from (a, am) to (b, am + dm),
// a < b, walked from step `first` to `last`, `thickness` pixels across, cut
// to [minorLo, minorHi] across.
struct AxisLine {
    long long a, am, b, dm;
    long long first, last;
    long long thickness;
    long long minorLo, minorHi;
};

// The walk without a clip polygon: `thickness` pixels across the line from
// `below` before it, cut to the clip's rows or columns, written a pixel step
// along the image rather than by position.
template <bool XMajor>
void walkPlain(const PixelTarget& target, const AxisLine& line, std::uint32_t colour)
{
    const long long a = line.a, am = line.am, b = line.b, dm = line.dm;
    const long long first = line.first, last = line.last, thickness = line.thickness;
    const long long minorLo = line.minorLo, minorHi = line.minorHi;
    const qsizetype stride = target.stride;
    std::uint32_t* const bits = target.bits;
    constexpr auto at = [](long long i, long long minor, qsizetype stride) {
        return XMajor ? minor * stride + i : i * stride + minor;
    };
    if (thickness == 1) {
        // A one-pixel line lies between its ends (a <= first, last <= b):
        // the walk's steps as moves through the image, one compare a pixel.
        if (minorLo > minorHi)
            return;
        const long long dM = b - a, twice = 2 * dM, sign = dm >= 0 ? 1 : -1, step = 2 * std::abs(dm);
        const long long c = dm >= 0 ? dM : dM - 1;
        if (XMajor && step > 0 && 4 * std::abs(dm) <= dM) {
            // A flat line: its pixels lie in runs along rows, filled a run at a
            // time, and only on the rows drawn. Step i lies on row
            // am + sign q(i), q(i) = floor((step (i - a) + c) / 2dM), as the walk has it.
            auto runStart = [&](long long k) { return a - floorDiv(c - twice * k, step); };
            long long kFirst, kLast, rest;
            divideFloor(step * (first - a) + c, twice, kFirst, rest);
            divideFloor(step * (last - a) + c, twice, kLast, rest);
            if (sign > 0) {
                kFirst = std::max(kFirst, minorLo - am);
                kLast = std::min(kLast, minorHi - am);
            } else {
                kFirst = std::max(kFirst, am - minorHi);
                kLast = std::min(kLast, am - minorLo);
            }
            for (long long k = kFirst, from = std::max(first, runStart(k)); k <= kLast; ++k) {
                const long long next = runStart(k + 1);
                const long long to = std::min(last, next - 1);
                if (from <= to) {
                    std::uint32_t* const row = bits + (am + sign * k) * stride;
                    std::fill(row + from, row + to + 1, colour);
                }
                from = std::max(first, next);
            }
            return;
        }
        const long long num = step * (first - a) + c;
        long long q, rest;
        divideFloor(num, twice, q, rest);
        long long minor = am + sign * q;
        long long offset = at(first, minor, stride);
        const qsizetype along = XMajor ? 1 : stride, aside = (XMajor ? stride : 1) * sign;
        const auto height = static_cast<unsigned long long>(minorHi - minorLo);
        for (long long n = last - first;; --n) {
            if (static_cast<unsigned long long>(minor - minorLo) <= height)
                bits[offset] = colour;
            if (n == 0)
                break;
            // Masks, not branches: on a slanted line the carry comes and goes.
            rest += step;
            const long long carry = -static_cast<long long>(rest >= twice);
            rest -= twice & carry;
            minor += sign & carry;
            offset += along + (aside & carry);
        }
        return;
    }
    const long long below = thickness / 2;
    const qsizetype across = XMajor ? stride : 1;
    walkLine(a, am, b, dm, first, last, [&](long long i, long long minor) {
        const long long lo = minor - below, hi = lo + thickness - 1;
        if (lo >= minorLo && hi <= minorHi) {           // the whole cross-section, two or three pixels
            std::uint32_t* const q = bits + at(i, lo, stride);
            q[0] = colour;
            q[across] = colour;
            if (thickness == 3)
                q[2 * across] = colour;
            return;
        }
        const long long from = std::max(lo, minorLo);
        const long long to = std::min(hi, minorHi);
        if (from > to)
            return;
        std::uint32_t* q = bits + at(i, from, stride);
        for (long long m = from; m <= to; ++m, q += across)
            *q = colour;
    });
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
    const int w = std::max(width, 1);
    // Steps of stepped outlines, grid lines, points: boxes.
    if (from.x() == to.x() || from.y() == to.y())
        return drawStraightLine(target, clip, from, to, w, colour);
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

    if (!clip.hasSpans()) {
        const AxisLine line{a, am, b, dm, first, last, thickness, minorLo, minorHi};
        if (xMajor)
            walkPlain<true>(target, line, colour);
        else
            walkPlain<false>(target, line, colour);
        return;
    }
    const long long below = thickness / 2;
    if (!xMajor) {
        walkLine(a, am, b, dm, first, last, [&](long long i, long long minor) {
            const long long lo = std::max(minor - below, minorLo);
            const long long hi = std::min(minor - below + thickness - 1, minorHi);
            if (lo <= hi)
                fillRun(target, clip, static_cast<int>(i), static_cast<int>(lo), static_cast<int>(hi) + 1, colour);
        });
        return;
    }
    // A flat line under a clip polygon: the steps that share a row go to the
    // row's runs together.
    long long runFrom = first, runMinor = 0;
    auto flush = [&](long long end) {
        const long long lo = std::max(runMinor - below, minorLo);
        const long long hi = std::min(runMinor - below + thickness - 1, minorHi);
        for (long long y = lo; y <= hi; ++y)
            fillRun(target, clip, static_cast<int>(y), static_cast<int>(runFrom), static_cast<int>(end), colour);
    };
    bool started = false;
    walkLine(a, am, b, dm, first, last, [&](long long i, long long minor) {
        if (!started || minor != runMinor) {
            if (started)
                flush(i);
            started = true;
            runFrom = i;
            runMinor = minor;
        }
    });
    flush(last + 1);
}

void drawPixelOutline(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points, int width,
                      std::uint32_t colour)
{
    const std::size_t n = points.size();
    if (n == 0 || clip.empty())
        return;
    // Stepped outlines are mostly level and upright steps: boxes, drawn here
    // without the way through a slanted line's set-up.
    const int w = std::max(width, 1);
    auto line = [&](QPoint a, QPoint b) {
        if (w <= 2 && (a.x() == b.x() || a.y() == b.y()))
            drawStraightLine(target, clip, a, b, w, colour);
        else
            drawPixelLine(target, clip, a, b, width, colour);
    };
    QPoint from = points[0];
    QPoint to = from;
    bool any = false;
    for (std::size_t i = 1; i <= n; ++i) {
        const QPoint p = points[i < n ? i : 0];
        if (p == to)
            continue;
        // A level or upright step is a box; the boxes of steps running on
        // the same way cover what their joined box does, so it is drawn as
        // soon as the next point is known.
        if (to != from
            && ((w <= 2 && (from.x() == to.x() || from.y() == to.y())) || !sameWay<false>(from, to, p))) {
            line(from, to);
            any = true;
            from = to;
        }
        to = p;
    }
    if (to != from || !any)
        line(from, to);
}

void fillPixelPolygon(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points,
                      std::uint32_t colour)
{
    const QRect& r = clip.rect();
    if (r.isEmpty() || points.size() < 3)
        return;
    int top = points[0].y(), bottom = top, left = points[0].x(), right = left;
    for (QPoint p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    top = std::max(top, r.top());
    bottom = std::min(bottom, r.bottom());
    // A band of columns meets the heads of links that only pass through it.
    if (top > bottom || right < r.left() || left > r.right())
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

namespace {

// Points within this of the first, and pens up to this wide: the lines of
// wider pens are worked out in floating point, not exactly the same
// wherever they stand.
constexpr int SmallReach = 15;
constexpr int SmallPen = 2;
constexpr int ScratchSide = 2 * (SmallReach + SmallPen) + 1;

} // namespace

bool SmallPolygons::draw(const PixelTarget& target, const PixelClip& clip, std::span<const QPoint> points,
                         bool filled, std::uint32_t fillColour, int penWidth, std::uint32_t penColour)
{
    if (clip.hasSpans() || points.size() < 3 || points.size() > 4 || penWidth < 0 || penWidth > SmallPen)
        return false;
    const QPoint first = points[0];
    std::uint64_t key = static_cast<std::uint64_t>(points.size()) | static_cast<std::uint64_t>(penWidth) << 4;
    int shift = 8;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const long long dx = static_cast<long long>(points[i].x()) - first.x();
        const long long dy = static_cast<long long>(points[i].y()) - first.y();
        if (dx < -SmallReach || dx > SmallReach || dy < -SmallReach || dy > SmallReach)
            return false;
        key |= static_cast<std::uint64_t>(dx + SmallReach) << shift | static_cast<std::uint64_t>(dy + SmallReach)
                                                                         << (shift + 5);
        shift += 10;
    }
    const Shape& s = shape(key, points, penWidth);
    const QRect& r = clip.rect();
    const QRect box = s.box.translated(first);
    if (r.isEmpty() || !r.intersects(box))
        return true;
    const bool inside = r.contains(box);
    auto write = [&](const std::vector<Run>& runs, std::uint32_t colour) {
        for (const Run run : runs) {
            const int y = first.y() + run.y;
            int from = first.x() + run.from, to = first.x() + run.to;
            if (!inside) {
                if (y < r.top() || y > r.bottom())
                    continue;
                from = std::max(from, r.left());
                to = std::min(to, r.right() + 1);
            }
            std::uint32_t* const row = target.row(y);
            for (int x = from; x < to; ++x)   // a few pixels: no call
                row[x] = colour;
        }
    };
    if (filled && fillColour == penColour) {
        write(s.both, penColour);
        return true;
    }
    if (filled)
        write(s.fill, fillColour);
    write(s.outline, penColour);
    return true;
}

const SmallPolygons::Shape& SmallPolygons::shape(std::uint64_t key, std::span<const QPoint> points, int penWidth)
{
    constexpr std::size_t RecentSlots = 1024;
    if (m_recent.empty())
        m_recent.resize(RecentSlots);
    Recent& recent = m_recent[(key * 0x9E3779B97F4A7C15ULL) >> 54];
    if (recent.key == key)
        return *recent.shape;
    if (const auto hit = m_shapes.find(key); hit != m_shapes.end()) {
        recent = {key, &hit->second};
        return hit->second;
    }
    // Shapes are few; a project of hostile link settings could make more.
    if (m_shapes.size() >= 4096) {
        m_shapes.clear();
        std::fill(m_recent.begin(), m_recent.end(), Recent{});
    }
    // Drawn around the middle of a scratch image by the rules themselves:
    // bit 0 of a pixel the fill's, bit 1 the outline's.
    constexpr int Middle = ScratchSide / 2;
    m_scratch.assign(static_cast<std::size_t>(ScratchSide) * ScratchSide, 0);
    PixelTarget scratch;
    scratch.bits = m_scratch.data();
    scratch.stride = ScratchSide;
    scratch.bounds = QRect(0, 0, ScratchSide, ScratchSide);
    const PixelClip all(scratch.bounds);
    QPoint placed[4];
    const QPoint move = QPoint(Middle, Middle) - points[0];
    for (std::size_t i = 0; i < points.size(); ++i)
        placed[i] = points[i] + move;
    const std::span<const QPoint> local(placed, points.size());
    fillPixelPolygon(scratch, all, local, 1);
    std::vector<std::uint8_t> marks(m_scratch.begin(), m_scratch.end());
    std::fill(m_scratch.begin(), m_scratch.end(), 0);
    drawPixelOutline(scratch, all, local, penWidth, 2);
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] |= static_cast<std::uint8_t>(m_scratch[i]);
    Shape s;
    auto take = [&](std::vector<Run>& runs, std::uint8_t bits) {
        for (int y = 0; y < ScratchSide; ++y) {
            const std::uint8_t* row = marks.data() + static_cast<std::size_t>(y) * ScratchSide;
            for (int x = 0; x < ScratchSide;) {
                if ((row[x] & bits) == 0) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < ScratchSide && (row[x] & bits) != 0)
                    ++x;
                runs.push_back({static_cast<std::int8_t>(y - Middle), static_cast<std::int8_t>(from - Middle),
                                static_cast<std::int8_t>(x - Middle)});
                s.box |= QRect(from - Middle, y - Middle, x - from, 1);
            }
        }
    };
    take(s.fill, 1);
    take(s.outline, 2);
    take(s.both, 3);
    const Shape& kept = m_shapes.emplace(key, std::move(s)).first->second;
    recent = {key, &kept};
    return kept;
}

} // namespace platform
