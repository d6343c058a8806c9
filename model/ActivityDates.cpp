/*
 * Works out the four band dates of a planned task from a start and its work and point durations,
 * counted in working days of the given table. Every path first moves the start to a working day
 * with workingStart. It then either runs W + P as one stretch (singleForm) or splits the band into
 * leading and trailing edges (twoStages), whose variants can leave the middle dates at the start.
 * storeEarly writes a band into both the early and the late fields, while storeLate writes only
 * the late ones. The early set must therefore be dated before the late set, or storeEarly
 * overwrites it.
 */
#include "model/ActivityDates.h"

#include "model/Calendar.h"
#include "model/WorkingDays.h"
#include "model/planned.h"

namespace model {

namespace {

double workingStart(const WorkingDayTable& calendar, double start)
{
    // Adding only the whole-day gap keeps the time of day. If dayIndex gives 10 for a start of
    // 10.5 and nextWorkingDay gives 12, the start becomes 12.5.
    const std::int64_t day = dayIndex(start);
    return start + static_cast<double>(calendar.nextWorkingDay(day) - day);
}

BandDates singleForm(const WorkingDayTable& calendar, double start, double w, double p)
{
    const double s = workingStart(calendar, start);
    const double d = w + p;
    // A band with no duration has all four dates at the moved start, and WorkingFinish is never
    // asked for a zero duration.
    if (d == 0.0)
        return {s, s, s, s};
    const double finish = WorkingFinish(calendar, s, d);
    // In the single form, the leading edge ends at the finish and the trailing edge starts at the
    // start, so both edges span the whole band.
    return {s, finish, s, finish};
}

// The trailing start of a band in two stages that starts at s.
double trailingStartFrom(const WorkingDayTable& calendar, double s, double p)
{
    // With no point duration, the trailing edge starts at the band's start.
    return p > 0.0 ? WorkingFinish(calendar, s, p) : s;
}

// The end of the leading edge of a band in two stages that starts at s.
double lineFinishFrom(const WorkingDayTable& calendar, double s, double w)
{
    // With no work duration, the leading edge ends where it starts.
    return w > 0.0 ? WorkingFinish(calendar, s, w) : s;
}

// Which dates between the start and the finish twoStages works out.
enum class Between { Both, LineFinish, Neither };

BandDates twoStages(const WorkingDayTable& calendar, double start, double w, double p,
                    Between between = Between::Both)
{
    const double s = workingStart(calendar, start);
    // Every date is measured from the moved start s, and the finish is one stretch of w + p rather
    // than lineFinish plus p. Dates that are not worked out stay at s.
    return {s,
            between != Between::Neither ? lineFinishFrom(calendar, s, w) : s,
            between == Between::Both ? trailingStartFrom(calendar, s, p) : s,
            (w > 0.0 || p > 0.0) ? WorkingFinish(calendar, s, w + p) : s};
}

void storeEarly(planned& task, const BandDates& set)
{
    task.Start = set.start;
    task.LineFinish = set.lineFinish;
    task.TrailingStart = set.trailingStart;
    task.Finish = set.finish;
    // The late fields become a copy of the early ones, overwriting any late dates already stored.
    task.LateStart = set.start;
    task.LateTrailingStart = set.trailingStart;
    task.LateLineFinish = set.lineFinish;
    task.LateFinish = set.finish;
}

void storeLate(planned& task, const BandDates& set)
{
    task.LateStart = set.start;
    task.LateLineFinish = set.lineFinish;
    task.LateTrailingStart = set.trailingStart;
    task.LateFinish = set.finish;
}

} // namespace

BandDates DatedBand(const WorkingDayTable& calendar, double start, double w, double p, bool lineAndBox)
{
    return lineAndBox ? twoStages(calendar, start, w, p) : singleForm(calendar, start, w, p);
}

BandDates DatedBandWithoutTrailingStart(const WorkingDayTable& calendar, double start, double w, double p,
                                        bool lineAndBox)
{
    return lineAndBox ? twoStages(calendar, start, w, p, Between::LineFinish) : singleForm(calendar, start, w, p);
}

BandDates DatedStartAndFinish(const WorkingDayTable& calendar, double start, double w, double p, bool lineAndBox)
{
    return lineAndBox ? twoStages(calendar, start, w, p, Between::Neither) : singleForm(calendar, start, w, p);
}

double LineFinishOf(const WorkingDayTable& calendar, double start, double w, bool lineAndBox, double finish)
{
    // In the single form, the leading edge ends at the band's finish, which the caller passes in.
    return lineAndBox ? lineFinishFrom(calendar, start, w) : finish;
}

double TrailingStartOf(const WorkingDayTable& calendar, double start, double p, bool lineAndBox)
{
    // In the single form, the trailing edge starts with the band.
    return lineAndBox ? trailingStartFrom(calendar, start, p) : start;
}

bool IsLineAndBox(const planned& task)
{
    // A task with a positive point duration but zero length is dated in the single form.
    return task.PointDuration > 0.0 && task.Length > 0.0;
}

void ScheduleDates(planned& task, const WorkingDayTable& calendar)
{
    storeEarly(task, singleForm(calendar, task.Start, task.WorkDuration, task.PointDuration));
}

void ScheduleLineAndBoxDates(planned& task, const WorkingDayTable& calendar)
{
    storeEarly(task, twoStages(calendar, task.Start, task.WorkDuration, task.PointDuration));
}

void ScheduleSecondDates(planned& task, const WorkingDayTable& calendar)
{
    // The late band is measured from LateStart, with the same durations as the early one.
    storeLate(task, singleForm(calendar, task.LateStart, task.WorkDuration, task.PointDuration));
}

void ScheduleSecondLineAndBoxDates(planned& task, const WorkingDayTable& calendar)
{
    storeLate(task, twoStages(calendar, task.LateStart, task.WorkDuration, task.PointDuration));
}

void DateEarlySet(planned& task, const WorkingDayTable& calendar)
{
    if (IsLineAndBox(task))
        ScheduleLineAndBoxDates(task, calendar);
    else
        ScheduleDates(task, calendar);
}

void DateLateSet(planned& task, const WorkingDayTable& calendar)
{
    if (IsLineAndBox(task))
        ScheduleSecondLineAndBoxDates(task, calendar);
    else
        ScheduleSecondDates(task, calendar);
}

} // namespace model
