/*
 * Day-stepping helpers built on one working-day test: advance and retreat, lag addition, forward
 * finish, backward subtraction and working-day counting. dateSet combines them to date one early
 * or late set of an activity. schedule runs a cyclic forward pass until every task is dated, then
 * rebuilds successor lists and the project finish. It ends with a sweeping backward pass that
 * fills late dates and both floats.
 */
#pragma once

// Plain, slow transcriptions of the working-day routines and (with the
// records) the round-robin scheduler, stepping day by day: the yardstick the
// fast versions are checked against. Not for use outside tests.

#include "model/Calendar.h"
#include "model/ProjectHeader.h"
#include "model/planned.h"

#include <vector>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace reference {

// A date counts as working only when it passes both the weekday test and the non-work range test
// of the calendar.
inline bool working(const model::Calendar& cal, double d)
{
    return cal.IsWorkingWeekday(d) && cal.IsOutsideNonWorkRanges(d);
}

// Steps in whole days, so the time of day is kept: Sat+10h becomes Mon+10h when weekends are
// non-working.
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

// A non-negative lag first snaps a non-working date to midnight of the next working day. It then
// counts one lag unit for each working day passed. A landing on a non-working day is moved
// forward.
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
    // A date sitting exactly at the start of a non-working day that follows a working day is
    // pulled 0.0001 back, so it counts as the last instant of that working day.
    if (!ok && working(cal, d - 0.0001)) {
        d -= 0.0001;
        ok = true;
    }
    if (!ok) {
        // The ceiling of the retreated date is the midnight closing that working day; when that
        // midnight is itself non-working, the date steps 0.0001 back inside the day.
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

// Counts working days from s until n are reached, then backs off the overshoot. With s = Mon and n
// = 2.5, Mon, Tue and Wed count, so the loop stops at Thu with count 3 and r = Thu - 0.5 =
// Wed+12h. A negative n skips the loop, so r = s + n.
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
    // A whole-day result on a non-working day is kept, as with Mon+5 = Sat midnight. A mid-day
    // result is moved on: Fri+12h plus 1 gives Sat+12h, which moves to Mon+12h.
    if (!working(cal, r) && r - std::floor(r) > 0)
        r = advance(cal, r);
    return r;
}

// The start day itself is counted before each step back. With Mon–Fri working, sub(Thu, 3) counts
// Thu, Wed and Tue, stops at Mon with count 3, and returns Mon.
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
    // A negative duration becomes a forward finish of -duration from the next working date.
    if (!working(cal, d))
        d = advance(cal, d);
    return finish(cal, d, -duration);
}

// Adds one for each working day in [from, to), then takes away the part of the last step that
// passes to, so fractional spans count partly.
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

// Date calculation of one set (early or late) in the single or two-stage form.
inline void dateSet(const model::Calendar& cal, const model::planned& t, double& start, double& lineFinish,
                    double& trailingStart, double& finishDate)
{
    const double w = t.WorkDuration, p = t.PointDuration;
    if (!working(cal, start))
        start = advance(cal, start);
    // The two-stage form needs both a positive point duration and a positive length. In that form
    // the line finish, trailing start and finish are measured as w, p and w + p days, all from the
    // same start.
    if (p > 0 && t.Length > 0) {
        lineFinish = w > 0 ? finish(cal, start, w) : start;
        trailingStart = p > 0 ? finish(cal, start, p) : start;
        finishDate = (w > 0 || p > 0) ? finish(cal, start, w + p) : start;
    } else {
        const double d = w + p;
        // The single form uses w + p, which may be negative. For Wed with w = 1 and p = -3, d = -2
        // and finish returns Wed - 2 = Mon.
        lineFinish = d == 0 ? start : finish(cal, start, d);
        finishDate = lineFinish;
        trailingStart = start;
    }
}

// The late set starts out equal to the early set; the backward pass in schedule overwrites it
// later.
inline void dateEarly(const model::Calendar& cal, model::planned& t)
{
    dateSet(cal, t, t.Start, t.LineFinish, t.TrailingStart, t.Finish);
    t.LateStart = t.Start;
    t.LateTrailingStart = t.TrailingStart;
    t.LateLineFinish = t.LineFinish;
    t.LateFinish = t.Finish;
}

// Only the late fields change, and the move off non-working time starts from LateStart.
inline void dateLate(const model::Calendar& cal, model::planned& t)
{
    dateSet(cal, t, t.LateStart, t.LateLineFinish, t.LateTrailingStart, t.LateFinish);
}

// Slots run from 1 to 10, and the value from the last slot whose ref matches wins; without a match
// the result is 0.
inline int lastMatch(const model::planned& t, int ref, const std::int32_t* list)
{
    int v = 0;
    for (int j = 1; j <= 10; ++j)
        if (t.PredecessorRefs[j] == ref)
            v = list[j];
    return v;
}

// The round-robin scheduler as the passes are written, on tasks 1..n
// (tasks[k - 1]) whose links all name tasks and whose calendars all exist.
// Two mends are made here as in the real one: a finish-to-start link gives
// back W in two stages and W + P in the single form, and a constraint date
// of 0 or below is no date. Returns false when the visit limit is reached.
inline bool schedule(std::vector<model::planned>& tasks, model::ProjectHeader& header,
                     const std::vector<model::Calendar>& cals, long visitLimit = 10000000)
{
    const int n = static_cast<int>(tasks.size());
    if (n == 0)
        return true;
    const double ps = header.StartDate;
    // Task numbers and calendar numbers are both 1-based, and D is the total duration w + p used
    // for all back-offs.
    auto T = [&](int k) -> model::planned& { return tasks[static_cast<std::size_t>(k - 1)]; };
    auto C = [&](int k) -> const model::Calendar& { return cals[static_cast<std::size_t>(T(k).CalendarNumber - 1)]; };
    auto D = [&](int k) { return T(k).WorkDuration + T(k).PointDuration; };
    auto dated = [&](int k) { return T(k).ConstraintDate > 0; };

    // Every task starts at the project start. A task with no predecessors is dated at once: types
    // 2 and 3 move its start to a later constraint date, and types 5 and 6 start D days before
    // that date.
    for (int k = 1; k <= n; ++k) {
        model::planned& t = T(k);
        t.ForwardScheduled = 0;
        t.Start = ps;
        if (t.PredecessorCount == 0) {
            if (dated(k) && t.ConstraintDate > ps) {
                if (t.ConstraintType == 2 || t.ConstraintType == 3)
                    t.Start = t.ConstraintDate;
                if (t.ConstraintType == 5 || t.ConstraintType == 6)
                    t.Start = D(k) > 0 ? sub(C(k), t.ConstraintDate, D(k)) : t.ConstraintDate;
            }
            dateEarly(C(k), t);
            t.ForwardScheduled = 1;
        }
    }
    long steps = 0;
    int pos = 1;
    // Positions are visited in a cycle. A task is dated once each positive predecessor ref is
    // dated, and it starts at the latest add of lag to the linked date. Relations 0, 1 and 2 link
    // to start, line finish and finish; other relations are ignored.
    for (;;) {
        model::planned& t = T(pos);
        bool ready = t.ForwardScheduled == 0;
        for (int j = 1; j <= 10 && ready; ++j)
            if (t.PredecessorRefs[j] > 0 && T(t.PredecessorRefs[j]).ForwardScheduled == 0)
                ready = false;
        if (ready) {
            double k = ps;
            for (int j = 1; j <= 10; ++j) {
                const int ref = t.PredecessorRefs[j];
                if (ref <= 0)
                    continue;
                const model::planned& p = T(ref);
                double linkDate;
                switch (t.PredecessorRelations[j]) {
                case 0: linkDate = p.Start; break;
                case 1: linkDate = p.LineFinish; break;
                case 2: linkDate = p.Finish; break;
                default: continue;
                }
                const double v = add(C(pos), linkDate, t.PredecessorLags[j]);
                if (v > k)
                    k = v;
            }
            // NonFullDayRule 1 rounds the start up to a whole day before any constraint is
            // applied.
            if (header.NonFullDayRule == 1)
                k = std::ceil(k);
            t.Start = k;
            if (dated(pos)) {
                if (t.ConstraintDate > k && (t.ConstraintType == 2 || t.ConstraintType == 3))
                    t.Start = t.ConstraintDate;
                // For types 5 and 6, the start moves later only when backing D off the constraint
                // date falls after the link-driven start.
                const double s = sub(C(pos), t.ConstraintDate, D(pos));
                if (s > k && (t.ConstraintType == 5 || t.ConstraintType == 6))
                    t.Start = D(pos) > 0 ? s : t.ConstraintDate;
            }
            dateEarly(C(pos), t);
            t.ForwardScheduled = 1;
        }
        pos = pos == n ? 1 : pos + 1;
        bool complete = true;
        for (int i = 1; i <= n; ++i)
            complete = complete && T(i).ForwardScheduled == 1;
        // The visit count is checked before completion. Links that never become ready therefore
        // end the pass with false, leaving the dates partly set.
        if (++steps > visitLimit)
            return false;
        if (complete)
            break;
    }

    // B1
    for (int k = 1; k <= n; ++k) {
        // The successor lists are rebuilt from the predecessor refs, skipping refs outside 1..n
        // and duplicate entries.
        T(k).SuccessorCount = 0;
        for (int j = 1; j <= 49; ++j)
            T(k).Successors[j] = 0;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= T(i).PredecessorCount; ++j) {
            const int ref = T(i).PredecessorRefs[j];
            if (ref <= 0 || ref > n)
                continue;
            model::planned& p = T(ref);
            bool listed = false;
            for (int s = 1; s <= p.SuccessorCount; ++s)
                listed = listed || p.Successors[s] == i;
            if (!listed)
                p.Successors[++p.SuccessorCount] = i;
        }
    }
    // B2, B3
    double g = ps;
    // The project finish g is the largest of the project start, every early finish, and any later
    // constraint date of types 4 to 6. It also takes the late finish of type-1 tasks after their
    // late start is pushed up to the constraint.
    for (int k = 1; k <= n; ++k) {
        model::planned& t = T(k);
        if (t.Finish > g)
            g = t.Finish;
        if (dated(k) && t.ConstraintDate > g && t.ConstraintType >= 4 && t.ConstraintType <= 6)
            g = t.ConstraintDate;
        if (t.ConstraintType == 1) {
            if (dated(k) && t.LateStart < t.ConstraintDate) {
                t.LateStart = t.ConstraintDate;
                dateLate(C(k), t);
            }
            if (t.LateFinish > g)
                g = t.LateFinish;
        }
    }
    header.ScheduledFinish = g;
    // EndDate never falls before LatestActualDate, while ScheduledFinish keeps the computed g.
    header.EndDate = g > header.LatestActualDate ? g : header.LatestActualDate;
    // B4
    for (int k = 1; k <= n; ++k) {
        // Tasks without successors are late-dated first, from g or from an earlier type 4 or 5
        // constraint. Types 1 and 2 first build late dates from the constraint, and the LateFinish
        // this yields feeds the back-off by D below.
        model::planned& t = T(k);
        t.BackwardScheduled = 0;
        if (t.SuccessorCount != 0)
            continue;
        const model::Calendar& cal = C(k);
        t.LateFinish = g;
        if (dated(k) && t.ConstraintDate < g) {
            if (t.ConstraintType == 1 || t.ConstraintType == 2) {
                t.LateStart = t.ConstraintDate;
                dateLate(cal, t);
            }
            if (t.ConstraintType == 4 || t.ConstraintType == 5)
                t.LateFinish = t.ConstraintDate;
        }
        t.LateStart = sub(cal, t.LateFinish, D(k));
        dateLate(cal, t);
        const int type = t.ConstraintType;
        // Types 0, 3 and 6 measure float to g. Types 1 to 5 measure it to their own late finish,
        // and a finish past it gives negative total float with zero free float.
        if (type == 0 || type == 3 || type == 6) {
            t.TotalFloat = t.FreeFloat = count(cal, t.Finish, g);
        } else if (type >= 1 && type <= 5) {
            if (t.Finish <= t.LateFinish) {
                t.TotalFloat = t.FreeFloat = count(cal, t.Finish, t.LateFinish);
            } else {
                t.FreeFloat = 0;
                t.TotalFloat = -count(cal, t.LateFinish, t.Finish);
            }
        } else {
            t.TotalFloat = t.FreeFloat = 0;
        }
        t.BackwardScheduled = 1;
    }
    // B5, B6
    for (long sweeps = 1;; ++sweeps) {
        // Each sweep dates every task whose successors are all backward-scheduled. The latest
        // start x comes from the successors' late starts less lag: relation 0 needs nothing more,
        // relation 2 also backs off D, and relation 1 backs off W in two-stage form or else D.
        // xss, xfs and xbs do the same from the successors' early starts.
        for (int k = 1; k <= n; ++k) {
            model::planned& t = T(k);
            if (t.BackwardScheduled)
                continue;
            bool ready = true;
            for (int s = 1; s <= t.SuccessorCount; ++s)
                ready = ready && T(t.Successors[s]).BackwardScheduled;
            if (!ready)
                continue;
            const model::Calendar& cal = C(k);
            const bool lineAndBox = t.PointDuration > 0 && t.Length > 0;
            double x = g, xss = g, xfs = g, xbs = g;
            for (int i = 1; i <= t.SuccessorCount; ++i) {
                const int s = t.Successors[i];
                const model::planned& su = T(s);
                const int rel = lastMatch(su, t.Ref, su.PredecessorRelations);
                const int lag = lastMatch(su, t.Ref, su.PredecessorLags);
                if (rel == 0) {
                    x = std::min(x, sub(C(s), su.LateStart, lag));
                    xss = std::min(xss, sub(cal, su.Start, lag));
                } else if (rel == 1) {
                    x = std::min(x, sub(cal, sub(C(s), su.LateStart, lag), lineAndBox ? t.WorkDuration : D(k)));
                    xfs = std::min(xfs, sub(cal, su.Start, lag));
                } else if (rel == 2) {
                    x = std::min(x, sub(cal, sub(C(s), su.LateStart, lag), D(k)));
                    xbs = std::min(xbs, sub(cal, su.Start, lag));
                }
            }
            const int type = t.ConstraintType;
            // A type 1 or 2 constraint date strictly between the project start and x replaces x.
            // Types 4 and 5 instead use the constraint date less D when that falls in the same
            // range.
            t.LateStart = (dated(k) && t.ConstraintDate > ps && t.ConstraintDate < x && (type == 1 || type == 2))
                              ? t.ConstraintDate : x;
            if (dated(k)) {
                const double s = sub(cal, t.ConstraintDate, D(k));
                if (s > ps && s < x && (type == 4 || type == 5))
                    t.LateStart = s;
            }
            dateLate(cal, t);
            // A late finish beyond the project finish is pulled back so that it ends at g.
            if (t.LateFinish > g) {
                t.LateStart = sub(cal, g, D(k));
                dateLate(cal, t);
            }
            t.BackwardScheduled = 1;
            // Total float is the signed number of working days from the early finish to the late
            // finish.
            t.TotalFloat = t.Finish < t.LateFinish ? count(cal, t.Finish, t.LateFinish)
                                                   : -count(cal, t.LateFinish, t.Finish);
            // Free float is the smallest gap over the three link kinds, clamped at zero. A kind
            // with no successors keeps its bound at g.
            const double f1 = t.Start < xss ? count(cal, t.Start, xss) : 0;
            const double f2 = t.LineFinish < xfs ? count(cal, t.LineFinish, xfs) : 0;
            const double f3 = t.Finish < xbs ? count(cal, t.Finish, xbs) : 0;
            const double f = std::min(f1, std::min(f2, f3));
            t.FreeFloat = f < 0 ? 0 : f;
        }
        bool complete = true;
        for (int k = 1; k <= n; ++k)
            complete = complete && T(k).BackwardScheduled;
        // The sweep limit is tested before completion, so a pass that needs more than n + 1 sweeps
        // returns false.
        if (sweeps > n + 1)
            return false;
        if (complete)
            return true;
    }
}

} // namespace reference
