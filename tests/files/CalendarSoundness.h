#pragma once

#include <QString>

#include <cstring>
#include <span>

#include "model/Calendar.h"

namespace fixtures {

// Empty when every calendar is safe to use: a terminated name, a range count
// in 0..99 (dates that are no number are read as holding no day); else what
// is wrong.
inline QString calendarsProblem(std::span<const model::Calendar> calendars)
{
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const model::Calendar& c = calendars[i];
        const QString which = QStringLiteral("calendar %1: ").arg(i + 1);
        if (std::memchr(c.Name, '\0', sizeof c.Name) == nullptr)
            return which + QStringLiteral("name not terminated");
        if (c.RangeCount < 0 || c.RangeCount > model::Calendar::MaxRanges)
            return which + QStringLiteral("range count %1").arg(c.RangeCount);
    }
    return {};
}

} // namespace fixtures
