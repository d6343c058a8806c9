/*
 * Computes a project's statistics for one planned or baseline series and for the actual records,
 * then writes them into the project header. ComputeStatistics builds one column per series with
 * seriesColumn and actualColumn. Each column keeps totals and extremes over every record that
 * passes the zero filters, selected sums over those that also pass the selectors, and the part
 * done before the data date. It ends with percentages of the to-date sums against the selected
 * sums. writeStatistics copies a result into the header fields that statisticsFields names, then
 * holds them within their field ranges.
 */
#include "reports/Statistics.h"

#include "model/RecordFields.h"

#include "model/Calendar.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// The statistics' global chainage: right to left for every direction other than 1.
double globalChainage(const model::ProjectStore& store, std::int32_t elementRef, double local)
{
    // elementOf clamps the reference into the element list. It is null only when the project has
    // no element, and then the local chainage is returned as it is.
    const model::element* e = elementOf(store, elementRef);
    if (!e)
        return local;
    // With base 1000 and local 50, direction 1 gives 1050 and any other direction gives 950.
    return e->Direction == 1 ? e->ChainageBase + local : e->ChainageBase - local;
}

// Extremes seeded by the first counted record; updates are strict.
struct Extremes {
    // When no record is counted this stays false, and the extremes keep their defaults: chainages
    // 0, and the dates the caller sets.
    bool seeded = false;
    double minChainage = 0.0;
    double maxChainage = 0.0;
    double earliest = 0.0;
    double latest = 0.0;

    void chainage(double v)
    {
        if (v < minChainage)
            minChainage = v;
        if (v > maxChainage)
            maxChainage = v;
    }
    void early(double v)
    {
        if (v < earliest)
            earliest = v;
    }
    void late(double v)
    {
        if (v > latest)
            latest = v;
    }
};

// A whole of 0 or less gives 0 rather than a division: 25 of 200 gives 12.5.
double percent(double part, double whole)
{
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

StatisticsColumn seriesColumn(const model::ProjectStore& store, const model::PlannedList& list, bool baseline,
                              const StatisticsRequest& request)
{
    StatisticsColumn c;
    const double projectStart = store.Project.StartDate;
    Extremes x;
    // When no record is counted, both dates stay at the project start and the span comes out as 0.
    x.earliest = x.latest = projectStart;
    const std::int32_t rule = store.Project.NonFullDayRule;

    // Derived values on a copy of each record: the store is never written.
    model::planned t;
    for (int i = 1; i <= list.count(); ++i) {
        t = list[i];
        model::ComputeLength(t);
        model::ComputeDuration(t, rule);
        const double duration = t.WorkDuration + t.PointDuration;
        // The zero filters skip a record before anything is counted, so it touches neither the
        // totals nor the extremes.
        if ((request.ignoreZeroLength && t.Length == 0.0) || (request.ignoreZeroDuration && duration == 0.0))
            continue;
        const double from = globalChainage(store, t.ElementRef, t.ChainageFrom);
        const double to = globalChainage(store, t.ElementRef, t.ChainageTo);
        // The first counted record seeds min with its From and max with its To. The strict updates
        // below then fix a seed whose From exceeds its To: From 80 and To 20 end as min 20 and max
        // 80.
        if (!x.seeded) {
            x.seeded = true;
            x.minChainage = from;
            x.maxChainage = to;
            x.earliest = t.Start;
            x.latest = t.LineFinish;
        }
        // Count and the two sums cover every record past the zero filters; the selectors limit
        // only the sums below.
        ++c.count;
        c.lengthSum += t.Length;
        c.durationSum += duration;
        x.chainage(from);
        x.chainage(to);
        x.early(t.Start);
        x.early(t.TrailingStart);
        x.late(t.LineFinish);
        x.late(t.Finish);

        if (!PassesReportSelectors(store, request.selection, t))
            continue;
        c.selectedLength += t.Length;
        c.selectedDuration += duration;
        // A record that starts at or after the data date adds nothing to date.
        if (!(t.Start < request.dataDate))
            continue;
        // A record finished strictly before the data date counts in full.
        if (t.Finish < request.dataDate) {
            c.durationToDate += duration;
            c.lengthToDate += t.Length;
            continue;
        }
        // Partly done: working weekdays from the start's day while before the
        // data date, the first day counting start minus its midnight.
        const model::Calendar& cal = store.Calendars[calendarIndex(store, t.CalendarNumber)];
        const std::int64_t k0 = model::dayIndex(t.Start);
        const std::int64_t end = model::dayIndex(std::ceil(request.dataDate)); // days k < dataDate
        double days = 0.0;
        if (cal.weekdayFlag(k0) != 0)
            days += t.Start - static_cast<double>(k0);
        // Take start 100.25 on a working day 100, data date 103.5 and days 101..103 all working.
        // If dayIndex gives 100 and 104, the days come to 0.25 + 3 = 3.25.
        days += static_cast<double>(countWorkingWeekdays(cal, k0 + 1, end));
        c.durationToDate += days;
        // A baseline prorates length over its work duration, a planned series over work plus point
        // duration. With length 500, divisor 10 and 3.25 days, this adds 162.5. Days past the
        // divisor add the whole length, and a zero divisor adds no length.
        const double divisor = baseline ? t.WorkDuration : duration;
        if (divisor > 0.0)
            c.lengthToDate += days <= divisor ? t.Length * days / divisor : t.Length;
    }
    c.minChainage = x.minChainage;
    c.maxChainage = x.maxChainage;
    c.earliest = x.earliest;
    c.latest = x.latest;
    c.calendarDays = c.latest - c.earliest;
    c.lengthComplete = percent(c.lengthToDate, c.selectedLength);
    c.durationComplete = percent(c.durationToDate, c.selectedDuration);
    return c;
}

StatisticsColumn actualColumn(const model::ProjectStore& store, const StatisticsRequest& request)
{
    StatisticsColumn c;
    Extremes x;
    // Actual extremes default to the startup date. Only the zero-length filter applies to actual
    // records.
    x.earliest = x.latest = request.startupDate;
    model::actual a;
    for (int i = 1; i <= store.Actuals.count(); ++i) {
        a = store.Actuals[i];
        model::ComputeSpan(a);
        model::ComputeDuration(a);
        if (request.ignoreZeroLength && a.Span == 0.0)
            continue;
        // All four chainages widen the range, but only the first pair seeds it.
        const double chainages[4] = {globalChainage(store, a.ElementRef, a.ChainageFrom),
                                     globalChainage(store, a.ElementRef, a.ChainageTo),
                                     globalChainage(store, a.ElementRef, a.ChainageFrom2),
                                     globalChainage(store, a.ElementRef, a.ChainageTo2)};
        if (!x.seeded) {
            x.seeded = true;
            x.earliest = a.DateFrom;
            x.latest = a.DateTo;
            x.minChainage = chainages[0];
            x.maxChainage = chainages[1];
        }
        ++c.count;
        c.lengthSum += a.Span;
        c.durationSum += a.Duration;
        for (double v : chainages)
            x.chainage(v);
        x.early(a.DateFrom);
        x.late(a.DateTo);

        if (!PassesReportSelectors(store, request.selection, a))
            continue;
        c.selectedLength += a.Span;
        c.selectedDuration += a.Duration;
        if (!(a.DateFrom < request.dataDate))
            continue;
        if (a.DateTo < request.dataDate) {
            c.durationToDate += a.Duration;
            c.lengthToDate += a.Span;
            continue;
        }
        // Halves to even, as the default rounding mode does; never below 0.
        const double days = std::max(0.0, std::nearbyint(request.dataDate - a.DateFrom - 1.0));
        c.durationToDate += days;
        // Length is prorated by days over duration: span 200, duration 8 and 4 days add 100.
        if (a.Duration > 0.0)
            c.lengthToDate += a.Span * days / a.Duration;
    }
    c.minChainage = x.minChainage;
    c.maxChainage = x.maxChainage;
    c.earliest = x.earliest;
    c.latest = x.latest;
    // The actual percentages are left at 0 here; ComputeStatistics sets them against the planned
    // column.
    c.calendarDays = c.latest - c.earliest;
    return c;
}

} // namespace

// Counts the days in [from, to) whose weekday flag is set. Whole weeks are counted through the
// flags of days 0..6, so the flags must repeat every 7 days. For example, from 10 to 26 with 5
// working weekdays gives 2 weeks, that is 10 days, plus whatever days 24 and 25 add.
std::int64_t countWorkingWeekdays(const model::Calendar& calendar, std::int64_t from, std::int64_t to)
{
    // An empty or reversed range counts nothing.
    if (to <= from)
        return 0;
    std::int64_t perWeek = 0;
    for (std::int64_t d = 0; d < 7; ++d)
        perWeek += calendar.weekdayFlag(d) != 0 ? 1 : 0;
    const std::int64_t span = to - from;
    std::int64_t count = span / 7 * perWeek;
    for (std::int64_t d = from + span / 7 * 7; d < to; ++d)
        count += calendar.weekdayFlag(d) != 0 ? 1 : 0;
    return count;
}

StatisticsResult ComputeStatistics(const model::ProjectStore& store, const StatisticsRequest& request)
{
    StatisticsResult r;
    r.series = request.series;
    // Series 0 is the planned list and 1..3 the baselines. Any other value leaves hasSeries false
    // and the planned column empty.
    if (request.series == 0) {
        r.hasSeries = true;
        r.planned = seriesColumn(store, store.Planned, false, request);
    } else if (request.series >= 1 && request.series <= 3) {
        r.hasSeries = true;
        r.planned = seriesColumn(store, store.BaselineTasks[request.series], true, request);
    }
    r.actual = actualColumn(store, request);
    // Actual progress is measured against the planned series' selected totals. Without a series,
    // those percentages stay 0.
    if (r.hasSeries) {
        r.actual.lengthComplete = percent(r.actual.lengthToDate, r.planned.selectedLength);
        r.actual.durationComplete = percent(r.actual.durationToDate, r.planned.selectedDuration);
    }
    return r;
}

// The planned fields are written for series 0, and baseline slot series-1 for 1..3, where
// BaselineFinish also takes the latest date. The actual fields are written whatever the series.
void writeStatistics(model::ProjectHeader& h, const StatisticsResult& r)
{
    if (r.series == 0) {
        const StatisticsColumn& p = r.planned;
        h.PlannedTaskCount = p.count;
        h.PlannedEarliestDate = p.earliest;
        h.PlannedLatestDate = p.latest;
        h.PlannedSpan = p.calendarDays;
        h.PlannedMinChainage = p.minChainage;
        h.PlannedMaxChainage = p.maxChainage;
        h.PlannedTotalLength = p.lengthSum;
        h.PlannedTotalDuration = p.durationSum;
        h.PlannedSelectedLength = p.selectedLength;
        h.PlannedSelectedDuration = p.selectedDuration;
        h.PlannedLengthToDate = p.lengthToDate;
        h.PlannedDurationToDate = p.durationToDate;
        h.PlannedLengthPercent = p.lengthComplete;
        h.PlannedDurationPercent = p.durationComplete;
    } else if (r.series >= 1 && r.series <= 3) {
        const auto k = static_cast<std::size_t>(r.series - 1);
        const StatisticsColumn& p = r.planned;
        h.BaselineTaskCount[k] = p.count;
        h.BaselineEarliestDate[k] = p.earliest;
        h.BaselineLatestDate[k] = p.latest;
        h.BaselineFinish[k] = p.latest;
        h.BaselineSpan[k] = p.calendarDays;
        h.BaselineMinChainage[k] = p.minChainage;
        h.BaselineMaxChainage[k] = p.maxChainage;
        h.BaselineTotalLength[k] = p.lengthSum;
        h.BaselineTotalDuration[k] = p.durationSum;
        h.BaselineSelectedLength[k] = p.selectedLength;
        h.BaselineSelectedDuration[k] = p.selectedDuration;
        h.BaselineLengthToDate[k] = p.lengthToDate;
        h.BaselineDurationToDate[k] = p.durationToDate;
        h.BaselineLengthPercent[k] = p.lengthComplete;
        h.BaselineDurationPercent[k] = p.durationComplete;
    }
    const StatisticsColumn& a = r.actual;
    h.ActualTaskCount = a.count;
    h.ActualEarliestDate = a.earliest;
    h.ActualLatestDate = a.latest;
    h.ActualSpan = a.calendarDays;
    h.ActualMinChainage = a.minChainage;
    h.ActualMaxChainage = a.maxChainage;
    h.ActualTotalLength = a.lengthSum;
    h.ActualTotalDuration = a.durationSum;
    h.ActualSelectedLength = a.selectedLength;
    h.ActualSelectedDuration = a.selectedDuration;
    h.ActualLengthToDate = a.lengthToDate;
    h.ActualDurationToDate = a.durationToDate;
    h.ActualLengthPercent = a.lengthComplete;
    h.ActualDurationPercent = a.durationComplete;
    // Sums over many records may pass what a field keeps: held as the
    // scheduler's results are, so a saved file opens without a repair.
    (void)model::holdWithinFields(h);
}

// Names, within the project header, every field writeStatistics sets, together with the two
// variance fields.
model::RecomputedFields statisticsFields()
{
    using H = model::ProjectHeader;
    return model::RecomputedFields().in(
        &model::ProjectStore::Project, &H::PlannedTaskCount, &H::PlannedEarliestDate, &H::PlannedLatestDate,
        &H::PlannedSpan, &H::PlannedMinChainage, &H::PlannedMaxChainage, &H::PlannedTotalLength,
        &H::PlannedTotalDuration, &H::PlannedSelectedLength, &H::PlannedSelectedDuration, &H::PlannedLengthToDate,
        &H::PlannedDurationToDate, &H::PlannedLengthPercent, &H::PlannedDurationPercent, &H::BaselineTaskCount,
        &H::BaselineEarliestDate, &H::BaselineLatestDate, &H::BaselineFinish, &H::BaselineSpan,
        &H::BaselineMinChainage, &H::BaselineMaxChainage, &H::BaselineTotalLength, &H::BaselineTotalDuration,
        &H::BaselineSelectedLength, &H::BaselineSelectedDuration, &H::BaselineLengthToDate,
        &H::BaselineDurationToDate, &H::BaselineLengthPercent, &H::BaselineDurationPercent, &H::ActualTaskCount,
        &H::ActualEarliestDate, &H::ActualLatestDate, &H::ActualSpan, &H::ActualMinChainage, &H::ActualMaxChainage,
        &H::ActualTotalLength, &H::ActualTotalDuration, &H::ActualSelectedLength, &H::ActualSelectedDuration,
        &H::ActualLengthToDate, &H::ActualDurationToDate, &H::ActualLengthPercent, &H::ActualDurationPercent,
        &H::LengthVariance, &H::DurationVariance);
}

} // namespace reports
