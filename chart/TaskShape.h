#pragma once

#include "chart/LVChart.h"
#include "model/FontStyle.h"
#include "model/WorkingDays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace model {
class ProjectStore;
}

namespace chart {

// One date set of a task, as the band and line routines need it. Dates are day
// numbers, chainages in chart units (global or local as the caller chose).
struct TaskShapeInput {
    double chainageFrom = 0.0;
    double chainageTo = 0.0;
    double leadingStart = 0.0;  // the leading edge leaves chainage from (start)
    double trailingStart = 0.0; // the trailing edge leaves chainage from
    double leadingEnd = 0.0;    // the leading edge reaches chainage to (line finish)
    double trailingEnd = 0.0;   // the trailing edge reaches chainage to (finish)
    double pointDuration = 0.0; // working days each point stays occupied
    double rate = 0.0;          // chainage per working day of work
};

// Pen and fill chosen by the caller for one task (line and fill style codes of LVChart).
struct TaskStyle {
    model::Colour colour = 0;
    int penWidth = 1;
    int hatchWidth = 1;
    int lineStyle = 1;
    int fillStyle = 1;
};

// The outline buffer shared by every band of a drawing: allocated once, so a
// band costs no allocation whatever its length.
class TaskShapeBuffer {
public:
    static constexpr int Capacity = 50000;
    ChartPoint* data() { return m_points.get(); }

private:
    struct Free {
        void operator()(ChartPoint* points) const { ::operator delete(points); }
    };
    // Every outline is written before it is drawn, so the points are left
    // unset: clearing 400 KB would cost each band of each drawing.
    std::unique_ptr<ChartPoint, Free> m_points{static_cast<ChartPoint*>(::operator new(sizeof(ChartPoint) * Capacity))};
};

namespace detail {

inline double directionOf(const TaskShapeInput& in) { return in.chainageTo >= in.chainageFrom ? 1.0 : -1.0; }

// One step of an edge walk from (c, t): the next point and the date the walk
// resumes from. A working day followed by a non-working one ends at midnight,
// after which the edge runs at whole days.
struct EdgeStep {
    double next;
    double u;
    double resume;
};

template <class Working>
EdgeStep edgeStep(double c, double t, double dir, double rate, Working& working)
{
    const bool workingNow = working(t);
    EdgeStep s{workingNow ? c + dir * rate : c, t + 1.0, t};
    if (workingNow && !working(s.u)) {
        s.u = std::floor(s.u);
        s.next = c + dir * rate * (s.u - s.resume);
        s.resume = s.u - 1.0;
    }
    return s;
}

} // namespace detail

// Builds the closed outline of a band (point duration > 0, length > 0) in chart
// units: leading edge, the corner at (to, trailing end), the trailing edge
// backwards, ending at (from, trailing start). Returns the number of points, or
// -1 when the outline needs `capacity` points or more; nothing is ever written
// at or beyond `capacity`.
template <class Working>
int buildBandOutline(const TaskShapeInput& in, Working&& working, ChartPoint* out, int capacity)
{
    const double x0 = in.chainageFrom, x1 = in.chainageTo;
    const double ls = in.leadingStart, le = in.leadingEnd, ts = in.trailingStart, te = in.trailingEnd;
    const double dir = detail::directionOf(in);
    auto point = [](double chainage, double date) {
        return ChartPoint{static_cast<float>(chainage), static_cast<float>(date)};
    };

    if (ls == ts) {
        if (capacity <= 4)
            return -1;
        out[0] = point(x0, ts);
        out[1] = point(x1, ls);
        out[2] = point(x1, le);
        out[3] = point(x0, te);
        return 4;
    }

    int n = 0;
    auto append = [&](double chainage, double date) {
        if (n >= capacity)
            return false;
        out[n++] = point(chainage, date);
        return true;
    };

    append(x0, ls);
    double c = x0, t = ls;
    while (t <= le + 1.0) {
        detail::EdgeStep s = detail::edgeStep(c, t, dir, in.rate, working);
        if (s.u > le) {
            s.next = x1;
            s.u = le;
        }
        if (!append(s.next, s.u))
            return -1;
        c = s.next;
        t = s.resume + 1.0;
    }
    if (!append(x1, te))
        return -1;

    // The trailing edge runs backwards in the outline: its points are stored
    // from the end of the list downwards as they are walked, which leaves
    // them in outline order, and then moved up behind the leading edge. The
    // walk stops as soon as the list could not hold them.
    int trailing = 0;
    c = x0;
    t = ts;
    while (t < te - 1.0) {
        if (n + trailing + 1 >= capacity)
            return -1;
        const detail::EdgeStep s = detail::edgeStep(c, t, dir, in.rate, working);
        out[capacity - 1 - trailing] = point(s.next, s.u);
        ++trailing;
        c = s.next;
        t = s.resume + 1.0;
    }
    std::copy(out + capacity - trailing, out + capacity, out + n);
    n += trailing;
    if (!append(x0, ts))
        return -1;
    return n;
}

// Walks the stepped line of a task without point duration whose rate is > 0 and
// whose length is > 0: emits segments (c1, d1) -> (c2, d2) in drawing order.
// The line keeps the start's time of day and never runs past chainage to.
// Returns false, emitting nothing, when the line spans `maxDays` days or more.
template <class Working, class Segment>
bool walkSteppedLine(const TaskShapeInput& in, Working&& working, Segment&& segment, int maxDays)
{
    const double x1 = in.chainageTo, ls = in.leadingStart, le = in.leadingEnd;
    if (!(le - ls < maxDays))
        return false;
    const double dir = detail::directionOf(in);
    const double f = in.rate;
    double c = in.chainageFrom, t = ls;
    for (int steps = 0; t < le && steps < maxDays; ++steps) {
        const double u = std::min(t + 1.0, le);
        const bool wt = working(t), wu = working(u);
        double next = c;
        if (wt && wu) {
            next = c + dir * f;
        } else if (wt) {
            next = c + dir * f * (std::floor(u) - t);
        } else if (wu) {
            next = c + dir * f * (u - std::floor(u));
        }
        if (dir * next > dir * x1)
            next = x1;
        if (wt && wu) {
            segment(c, t, next, u);
        } else if (wt) {
            const double m = std::floor(u);
            segment(c, t, next, m);
            segment(next, m, next, u);
        } else if (wu) {
            const double m = std::floor(u);
            segment(c, t, c, m);
            segment(c, m, next, u);
        } else {
            segment(c, t, c, u);
        }
        c = next;
        t += 1.0;
    }
    return true;
}

} // namespace chart

namespace chart {

// What the task shapes of one drawing share: the working-day tables of the
// project's calendars, built once, the outline buffer and the working layout's
// box-border flag.
class TaskShapeKit {
public:
    explicit TaskShapeKit(const model::ProjectStore& store);

    // The table of calendar `number` (1-based); a number outside the calendar
    // list gives calendar 1's.
    const model::WorkingDayTable& calendar(int number) const;
    TaskShapeBuffer& buffer() { return *m_buffer; }
    int boxBorder() const { return m_boxBorder; }

private:
    std::vector<model::WorkingDayTable> m_tables;   // index = calendar number - 1
    std::unique_ptr<TaskShapeBuffer> m_buffer;
    int m_boxBorder;
};

// Draws one date set of a planned or baseline task stepped by the working days
// of its calendar: a band between two stepped edges when the task has a point
// duration and a length, otherwise a line, straight when the rate is 0. A band
// whose outline needs TaskShapeBuffer::Capacity points or more, and a stepped
// line spanning as many days, are not drawn.
void BuildTaskShape(TaskShapeKit& kit, const TaskStyle& style, const TaskShapeInput& input, int calendar,
                    LVChart& chart);

} // namespace chart
