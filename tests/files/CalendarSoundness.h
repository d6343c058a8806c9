#pragma once

#include <QString>

#include <cmath>
#include <cstring>
#include <span>

#include "model/Calendar.h"

namespace fixtures {

// Empty when every calendar is safe to use: a terminated name, a range count
// in 0..99 and finite dates in the ranges in use; else what is wrong.
inline QString calendarsProblem(std::span<const model::Calendar> calendars)
{
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const model::Calendar& c = calendars[i];
        const QString which = QStringLiteral("calendar %1: ").arg(i + 1);
        if (std::memchr(c.Name, '\0', sizeof c.Name) == nullptr)
            return which + QStringLiteral("name not terminated");
        if (c.RangeCount < 0 || c.RangeCount > model::Calendar::MaxRanges)
            return which + QStringLiteral("range count %1").arg(c.RangeCount);
        for (int j = 1; j <= c.RangeCount; ++j)
            if (!std::isfinite(c.Ranges[j].From) || !std::isfinite(c.Ranges[j].To))
                return which + QStringLiteral("range %1 not finite").arg(j);
    }
    return {};
}

} // namespace fixtures
