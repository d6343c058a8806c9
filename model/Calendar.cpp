/*
 * Turns dates into whole day numbers and decides whether a day is worked. dayIndexFar handles the
 * dates that the inline dayIndex passes on: those outside the ±2^40 band, and those that are not
 * numbers. A Calendar keeps its weekday flags in a WorkingWeek, whose Count feeds
 * RecomputeWeekTotals, so SetWorkingWeek must come first. Non-working ranges sit in slots
 * 1..RangeCount, and every reader goes through the clamped NonWorkRangeCount.
 */
#include "model/Calendar.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {
// A whole number that both double and int64 hold exactly, so the cast below is exact and cannot
// overflow.
constexpr double kDayLimit = 1099511627776.0;   // 2^40 days
}

std::int64_t dayIndexFar(double date)
{
    // Rounds down, so -3.5 becomes day -4, where a plain cast would give -3.
    const double day = std::floor(date);
    if (day >= -kDayLimit && day <= kDayLimit)
        return static_cast<std::int64_t>(day);
    // NaN fails both comparisons above and lands here; infinities do not, and are pinned below.
    if (std::isnan(date))
        return 0;
    return day < 0 ? static_cast<std::int64_t>(-kDayLimit) : static_cast<std::int64_t>(kDayLimit);
}

std::int32_t WorkingWeek::Set(std::int32_t monday, std::int32_t tuesday, std::int32_t wednesday,
                              std::int32_t thursday, std::int32_t friday, std::int32_t saturday,
                              std::int32_t sunday)
{
    Monday = monday;
    Tuesday = tuesday;
    Wednesday = wednesday;
    Thursday = thursday;
    Friday = friday;
    Saturday = saturday;
    Sunday = sunday;
    // Wrapping sum: flags from a file may be anything.
    Count = static_cast<std::int32_t>(static_cast<std::uint32_t>(monday) + static_cast<std::uint32_t>(tuesday)
                                      + static_cast<std::uint32_t>(wednesday) + static_cast<std::uint32_t>(thursday)
                                      + static_cast<std::uint32_t>(friday) + static_cast<std::uint32_t>(saturday)
                                      + static_cast<std::uint32_t>(sunday));
    return Count;
}

void Calendar::SetWorkingWeek(std::int32_t monday, std::int32_t tuesday, std::int32_t wednesday,
                              std::int32_t thursday, std::int32_t friday, std::int32_t saturday,
                              std::int32_t sunday)
{
    Week.Set(monday, tuesday, wednesday, thursday, friday, saturday, sunday);
}

void Calendar::RecomputeWeekTotals()
{
    WorkingDaysPerWeek = Week.Count;
    const auto product = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    };
    // With the default entries 1 and 10 and a five-day week this gives 5 and 50, the Calendar's
    // own starting totals. The unsigned multiplication wraps rather than overflowing.
    WeekTotal1 = product(TimeBlock.Entry7(), WorkingDaysPerWeek);
    WeekTotal2 = product(TimeBlock.Entry8(), WorkingDaysPerWeek);
}

bool Calendar::AddNonWorkRange(double from, double to)
{
    const std::int32_t count = NonWorkRangeCount();
    if (count >= MaxRanges)
        return false;
    // The count is clamped first, so the slot written is always 1..99; an empty calendar puts its
    // first range in slot 1.
    RangeCount = count + 1;
    Ranges[RangeCount].From = from;
    Ranges[RangeCount].To = to;
    return true;
}

std::int32_t Calendar::NonWorkRangeCount() const
{
    return std::clamp(RangeCount, 0, MaxRanges);
}

std::int32_t Calendar::weekdayFlag(std::int64_t day) const
{
    // Both modulo steps keep negative days in 0..6. Day -1 gives ((-1 % 7) + 7) % 7 = 6, a Friday;
    // day 2 gives Monday.
    switch (((day % 7) + 7) % 7) {
    case 0: return Week.Saturday;
    case 1: return Week.Sunday;
    case 2: return Week.Monday;
    case 3: return Week.Tuesday;
    case 4: return Week.Wednesday;
    case 5: return Week.Thursday;
    default: return Week.Friday;
    }
}

bool Calendar::IsWorkingWeekday(double date) const
{
    return weekdayFlag(dayIndex(date)) != 0;
}

bool Calendar::IsOutsideNonWorkRanges(double date) const
{
    // Only the whole day is compared, so a date of 100.75 counts as day 100 and falls inside a
    // range 100..100.
    const double day = static_cast<double>(dayIndex(date));
    const std::int32_t count = NonWorkRangeCount();
    for (std::int32_t i = 1; i <= count; ++i) {
        if (Ranges[i].From <= day && day <= Ranges[i].To)
            return false;
    }
    return true;
}

} // namespace model
