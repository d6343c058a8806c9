#include "files/CalendarChecks.h"

#include <algorithm>
#include <cmath>

#include "model/Calendar.h"
#include "model/Text.h"

namespace files {

void makeCalendarSafe(model::Calendar& calendar)
{
    if (calendar.Name[sizeof calendar.Name - 1] != '\0')
        model::terminateField(calendar.Name, sizeof calendar.Name);
    calendar.RangeCount = std::clamp(calendar.RangeCount, 0, model::Calendar::MaxRanges);
    for (std::int32_t i = 1; i <= calendar.RangeCount; ++i) {
        model::NonWorkRange& range = calendar.Ranges[i];
        if (!std::isfinite(range.From))
            range.From = 0.0;
        if (!std::isfinite(range.To))
            range.To = 0.0;
    }
}

} // namespace files
