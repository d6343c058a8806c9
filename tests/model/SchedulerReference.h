#pragma once

// Plain, slow transcriptions of the working-day routines and (with the
// records) the round-robin scheduler, stepping day by day: the yardstick the
// fast versions are checked against. Not for use outside tests.

#include "model/Calendar.h"

#include <cmath>

namespace reference {

inline bool working(const model::Calendar& cal, double d)
{
    return cal.IsWorkingWeekday(d) && cal.IsOutsideNonWorkRanges(d);
}

inline double advance(const model::Calendar& cal, double d)
{
    while (!working(cal, d))
        d += 1.0;
    return d;
}

inline double retreat(const model::Calendar& cal, double d)
{
    while (!working(cal, d))
        d -= 1.0;
    return d;
}

inline double add(const model::Calendar& cal, double date, double lag)
{
    double d = date;
    if (lag >= 0) {
        if (!working(cal, d))
            d = std::floor(advance(cal, d));
        bool ok = working(cal, d);
        while (lag > 0) {
            if (ok)
                lag -= 1;
            d += 1;
            ok = working(cal, d);
        }
        if (!ok)
            d = advance(cal, d);
        return d;
    }
    bool ok = working(cal, d);
    if (!ok && working(cal, d - 0.0001)) {
        d -= 0.0001;
        ok = true;
    }
    if (!ok) {
        d = std::ceil(retreat(cal, d));
        if (!working(cal, d))
            d -= 0.0001;
        ok = true;
    }
    while (lag < 0) {
        if (ok)
            lag += 1;
        d -= 1;
        ok = working(cal, d);
    }
    if (!ok)
        d = retreat(cal, d);
    return d;
}

inline double finish(const model::Calendar& cal, double s, double n)
{
    int count = 0;
    double d = s;
    while (count < n) {
        if (working(cal, d))
            ++count;
        d += 1;
    }
    double r = d - (count - n);
    if (!working(cal, r) && r - std::floor(r) > 0)
        r = advance(cal, r);
    return r;
}

inline double sub(const model::Calendar& cal, double date, double duration)
{
    double d = date;
    if (duration >= 0) {
        if (!working(cal, d))
            d = std::floor(advance(cal, d));
        double count = 0.0;
        while (count < duration) {
            if (working(cal, d))
                count += 1;
            d -= 1;
        }
        double r = d + (count - duration);
        if (!working(cal, r))
            r = retreat(cal, r);
        return r;
    }
    if (!working(cal, d))
        d = advance(cal, d);
    return finish(cal, d, -duration);
}

inline double count(const model::Calendar& cal, double from, double to)
{
    double c = 0.0;
    double d = from;
    while (d < to) {
        if (working(cal, d))
            c += 1;
        d += 1;
    }
    if (d > to)
        c -= d - to;
    return c;
}

} // namespace reference
