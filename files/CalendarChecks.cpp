/*
 * Repairs a calendar record in place and counts each kind of change in CalendarRepairs. Order
 * matters: the range count is clamped before any pointer arithmetic on Ranges, and removing ranges
 * that hold a NaN lowers RangeCount. That count then decides which entries are checked as used
 * dates and which as unused numbers.
 */
#include "files/CalendarChecks.h"

#include "model/Calendar.h"
#include "model/DayNumber.h"
#include "model/RecordFields.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace files {
namespace {

bool holdsANaN(const model::NonWorkRange& range)
{
    return std::isnan(range.From) || std::isnan(range.To);
}

// A date the program cannot show becomes the nearest one it can.
bool bringWithinDates(double& date)
{
    // Any time of the last day is still that day: the bound of a date field.
    if (model::withinField(model::FieldKind::Date, date))
        return false;
    // NaN ranges were removed earlier, so only infinities and dates beyond the field reach this
    // line.
    date = date < model::FirstDayNumber ? model::FirstDayNumber : model::LastDayNumber;
    return true;
}

} // namespace

CalendarRepairs makeCalendarSafe(model::Calendar& calendar)
{
    CalendarRepairs repairs;
    // Without a terminator inside the field, string readers could run past it.
    if (std::memchr(calendar.Name, '\0', sizeof calendar.Name) == nullptr) {
        model::terminateField(calendar.Name, sizeof calendar.Name);
        repairs.name = true;
    }
    const std::int32_t count = std::clamp(calendar.RangeCount, 0, model::Calendar::MaxRanges);
    repairs.rangeCount = count != calendar.RangeCount;
    calendar.RangeCount = count;

    // Ranges are held at indices 1..RangeCount; entry 0 is not one of them.
    model::NonWorkRange* const first = calendar.Ranges + 1;
    model::NonWorkRange* const end = first + count;
    // remove_if keeps the surviving ranges in order and returns their new end.
    model::NonWorkRange* const kept = std::remove_if(first, end, holdsANaN);
    repairs.rangesRemoved = static_cast<int>(end - kept);
    if (repairs.rangesRemoved > 0) {
        // The places given up hold zeros, as in a calendar never edited.
        std::fill(kept, end, model::NonWorkRange{});
        calendar.RangeCount = static_cast<std::int32_t>(kept - first);
    }
    for (model::NonWorkRange* range = first; range != kept; ++range)
        repairs.datesMoved += int(bringWithinDates(range->From)) + int(bringWithinDates(range->To));

    // This pass covers entry 0, entries past RangeCount and the places just zeroed.
    for (int k = 0; k <= model::Calendar::MaxRanges; ++k) {
        if (k >= 1 && k <= calendar.RangeCount)
            continue;
        for (double* date : {&calendar.Ranges[k].From, &calendar.Ranges[k].To}) {
            if (!std::isfinite(*date)) {
                *date = 0.0;
                ++repairs.unusedNumbers;
            }
        }
    }

    model::WorkingWeek& week = calendar.Week;
    int working = 0;
    for (std::int32_t* flag : {&week.Monday, &week.Tuesday, &week.Wednesday, &week.Thursday, &week.Friday,
                               &week.Saturday, &week.Sunday}) {
        if (*flag != 0 && *flag != 1) {
            *flag = 1;
            ++repairs.weekdays;
        }
        working += *flag;
    }
    for (std::int32_t* days : {&calendar.WorkingDaysPerWeek, &week.Count}) {
        // For example, a value of 9 with Monday to Friday flagged 1 and the weekend 0 becomes 5.
        if (*days < 0 || *days > 7) {
            *days = working;
            ++repairs.weekCounts;
        }
    }
    return repairs;
}

} // namespace files
