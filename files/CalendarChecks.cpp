#include "files/CalendarChecks.h"

#include "model/Calendar.h"
#include "model/Text.h"

#include <algorithm>
#include <cstring>

namespace files {

CalendarRepairs makeCalendarSafe(model::Calendar& calendar)
{
    CalendarRepairs repairs;
    if (std::memchr(calendar.Name, '\0', sizeof calendar.Name) == nullptr) {
        model::terminateField(calendar.Name, sizeof calendar.Name);
        repairs.name = true;
    }
    const std::int32_t count = std::clamp(calendar.RangeCount, 0, model::Calendar::MaxRanges);
    repairs.rangeCount = count != calendar.RangeCount;
    calendar.RangeCount = count;
    return repairs;
}

} // namespace files
