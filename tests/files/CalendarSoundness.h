#pragma once

#include <QString>

#include <cmath>
#include <cstring>
#include <span>

#include "model/Calendar.h"
#include "model/DayNumber.h"

namespace fixtures {

// Empty when every calendar is safe to use: a terminated name, a range count
// in 0..99, the dates of the ranges in use within the dates a field takes,
// weekday flags 0 or 1 and 0..7 working days a week; else what is wrong.
inline QString calendarsProblem(std::span<const model::Calendar> calendars)
{
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const model::Calendar& c = calendars[i];
        const QString which = QStringLiteral("calendar %1: ").arg(i + 1);
        if (std::memchr(c.Name, '\0', sizeof c.Name) == nullptr)
            return which + QStringLiteral("name not terminated");
        if (c.RangeCount < 0 || c.RangeCount > model::Calendar::MaxRanges)
            return which + QStringLiteral("range count %1").arg(c.RangeCount);
        for (int r = 1; r <= c.RangeCount; ++r)
            for (const double date : {c.Ranges[r].From, c.Ranges[r].To})
                if (!(date >= model::FirstDayNumber && date < model::LastDayNumber + 1.0))
                    return which + QStringLiteral("range %1 date %2").arg(r).arg(date);
        // The entries not in use are never read, but a file holds them: none
        // is a value no number field holds.
        for (int r = 0; r <= model::Calendar::MaxRanges; ++r)
            if (r < 1 || r > c.RangeCount)
                for (const double date : {c.Ranges[r].From, c.Ranges[r].To})
                    if (!std::isfinite(date))
                        return which + QStringLiteral("unused range %1 holds %2").arg(r).arg(date);
        const model::WorkingWeek& w = c.Week;
        for (const std::int32_t flag : {w.Monday, w.Tuesday, w.Wednesday, w.Thursday, w.Friday, w.Saturday, w.Sunday})
            if (flag != 0 && flag != 1)
                return which + QStringLiteral("weekday flag %1").arg(flag);
        if (c.WorkingDaysPerWeek < 0 || c.WorkingDaysPerWeek > 7 || w.Count < 0 || w.Count > 7)
            return which + QStringLiteral("days per week %1, %2").arg(c.WorkingDaysPerWeek).arg(w.Count);
    }
    return {};
}

} // namespace fixtures
