#include "model/ActivityDates.h"

#include "model/Calendar.h"
#include "model/WorkingDays.h"
#include "model/planned.h"

namespace model {

namespace {

double workingStart(const WorkingDayTable& calendar, double start)
{
    const std::int64_t day = dayIndex(start);
    return start + static_cast<double>(calendar.nextWorkingDay(day) - day);
}

BandDates singleForm(const WorkingDayTable& calendar, double start, double w, double p)
{
    const double s = workingStart(calendar, start);
    const double d = w + p;
    if (d == 0.0)
        return {s, s, s, s};
    const double finish = WorkingFinish(calendar, s, d);
    return {s, finish, s, finish};
}

BandDates twoStages(const WorkingDayTable& calendar, double start, double w, double p)
{
    const double s = workingStart(calendar, start);
    return {s,
            w > 0.0 ? WorkingFinish(calendar, s, w) : s,
            p > 0.0 ? WorkingFinish(calendar, s, p) : s,
            (w > 0.0 || p > 0.0) ? WorkingFinish(calendar, s, w + p) : s};
}

void storeEarly(planned& task, const BandDates& set)
{
    task.Start = set.start;
    task.LineFinish = set.lineFinish;
    task.TrailingStart = set.trailingStart;
    task.Finish = set.finish;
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

bool IsLineAndBox(const planned& task)
{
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
