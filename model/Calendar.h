#pragma once

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// The whole day of a date (rounded down), held in range so that hostile dates
// (huge, infinite, not a number) never overflow: NaN gives day 0, anything
// beyond +-2^40 days is pinned there.
std::int64_t dayIndexFar(double date);
inline std::int64_t dayIndex(double date)
{
    // Inline for the dates of any project: the scheduler asks for it millions of times.
    constexpr double kNear = 1099511627776.0;   // 2^40 days
    if (date > -kNear && date < kNear) {
        const auto whole = static_cast<std::int64_t>(date);
        return date < static_cast<double>(whole) ? whole - 1 : whole;
    }
    return dayIndexFar(date);
}

// A non-working date range, both ends inclusive day numbers. 24 bytes.
struct NonWorkRange {
    double From = 0.0;
    double To = 0.0;
    std::int32_t Reserved16 = 0;   // written as 0, read by nothing
    std::int32_t Reserved20 = 0;

    double GetFrom() const { return From; }
    double GetTo() const { return To; }
};

static_assert(ImageRecord<NonWorkRange>);
static_assert(sizeof(NonWorkRange) == 24);
static_assert(offsetof(NonWorkRange, To) == 8);
static_assert(offsetof(NonWorkRange, Reserved16) == 16);
static_assert(offsetof(NonWorkRange, Reserved20) == 20);

// The working weekdays: nonzero = working. 32 bytes.
struct WorkingWeek {
    std::int32_t Monday = 1;
    std::int32_t Tuesday = 1;
    std::int32_t Wednesday = 1;
    std::int32_t Thursday = 1;
    std::int32_t Friday = 1;
    std::int32_t Saturday = 0;
    std::int32_t Sunday = 0;
    std::int32_t Count = 5;        // sum of the seven flags

    // Stores the flags, Monday first; Count := their sum, which is returned.
    std::int32_t Set(std::int32_t monday, std::int32_t tuesday, std::int32_t wednesday,
                     std::int32_t thursday, std::int32_t friday, std::int32_t saturday,
                     std::int32_t sunday);
};

static_assert(ImageRecord<WorkingWeek>);
static_assert(sizeof(WorkingWeek) == 32);
static_assert(offsetof(WorkingWeek, Sunday) == 24);
static_assert(offsetof(WorkingWeek, Count) == 28);

// Eight entries numbered 1 to 8 that travel with the calendar; only 7 and 8
// are read (as the factors of the week totals).
struct WorkTimeBlock {
    std::int32_t Entries[8] = {1, 0, 0, 10, 0, 0, 1, 10};

    std::int32_t Entry7() const { return Entries[6]; }
    std::int32_t Entry8() const { return Entries[7]; }
};

static_assert(ImageRecord<WorkTimeBlock>);
static_assert(sizeof(WorkTimeBlock) == 32);

// A working calendar; its memory is its 2520-byte file image. A day is a
// working day when its weekday is a working weekday and it lies in none of
// the non-working ranges 1..RangeCount (entry 0 is never used).
struct Calendar {
    static constexpr std::int32_t MaxRanges = 99;

    char Name[40] = "Default 5 day week no holidays";
    std::int32_t RangeCount = 0;
    std::int32_t WorkingDaysPerWeek = 5;   // as last set by RecomputeWeekTotals
    std::int32_t WeekTotal1 = 5;
    std::int32_t WeekTotal2 = 50;
    NonWorkRange Ranges[100] = {};
    WorkingWeek Week;
    WorkTimeBlock TimeBlock;

    // Flags Monday first; follow with RecomputeWeekTotals.
    void SetWorkingWeek(std::int32_t monday, std::int32_t tuesday, std::int32_t wednesday,
                        std::int32_t thursday, std::int32_t friday, std::int32_t saturday,
                        std::int32_t sunday);
    void RecomputeWeekTotals();

    // Appends a range (day numbers, both inclusive). The record holds 99; a
    // range beyond that is refused (false) rather than written past the array.
    bool AddNonWorkRange(double from, double to);

    // Ranges in use, held to 0..99 whatever a file says.
    std::int32_t NonWorkRangeCount() const;

    bool IsWorkingWeekday(double date) const;
    bool IsOutsideNonWorkRanges(double date) const;
    // Both tests: evaluated afresh, for single look-ups. Loops over many days
    // use WorkingDayTable (model/WorkingDays.h).
    bool IsWorkingDay(double date) const { return IsWorkingWeekday(date) && IsOutsideNonWorkRanges(date); }

    // The weekday flag of a day: 0 Saturday, 1 Sunday, 2 Monday .. 6 Friday
    // (day 0, 30 December 1899, was a Saturday).
    std::int32_t weekdayFlag(std::int64_t day) const;
};

static_assert(ImageRecord<Calendar>);
static_assert(sizeof(Calendar) == 2520);
static_assert(offsetof(Calendar, RangeCount) == 40);
static_assert(offsetof(Calendar, WorkingDaysPerWeek) == 44);
static_assert(offsetof(Calendar, WeekTotal1) == 48);
static_assert(offsetof(Calendar, WeekTotal2) == 52);
static_assert(offsetof(Calendar, Ranges) == 56);
static_assert(offsetof(Calendar, Week) == 2456);
static_assert(offsetof(Calendar, TimeBlock) == 2488);

} // namespace model
