#pragma once

#include <cstdint>
#include <vector>

namespace model {

struct Calendar;

// A search for a working day gives up after this many days (100 years); only
// a calendar without any working weekday needs it. The scheduler refuses
// calendars with a non-working run this long (see CalendarProblem).
inline constexpr std::int64_t kWorkingDaySearchLimit = 36525;

// Which days of one calendar are working days, precomputed so that a test,
// a move or a count over any span costs O(1) (O(log ranges) for calendars
// whose ranges spread over centuries): the weekly pattern, the non-working
// ranges merged into sorted disjoint runs with prefix counts of the working
// weekdays they remove, and a day table with prefix counts over the span of
// the runs (and over a span the caller expects its dates in).
// Results equal stepping day by day with Calendar::IsWorkingDay. Building is
// cheap (at most 99 ranges); build one per calendar whenever it changes (or
// once per schedule or redraw) and keep it alongside.
//
// Days here are whole day numbers (day 0 = 30 December 1899).
class WorkingDayTable {
public:
    WorkingDayTable();                                // the default calendar
    // dayTable false leaves out the day table: lookups then search the runs
    // (O(log ranges)), and building costs far less, which suits a table used
    // for a single call.
    explicit WorkingDayTable(const Calendar& calendar, bool dayTable = true);
    // With the day table also over the days [spanFrom, spanTo) where the
    // dates of a run are expected (left out when the whole would pass the
    // table limit): look-ups there skip the week arithmetic.
    WorkingDayTable(const Calendar& calendar, std::int64_t spanFrom, std::int64_t spanTo);

    bool isWorking(std::int64_t day) const
    {
        // Inline for days on the day table: the scheduler asks millions of times.
        const auto offset = static_cast<std::uint64_t>(day - m_first);
        if (offset < m_tableDays)
            return m_rankFromFirst[offset + 1] != m_rankFromFirst[offset];
        return isWorkingOff(day);
    }
    bool isWorkingDate(double date) const             // the day of the date, rounded down
    {
        // Band and line shapes ask this for every day they cross: dates on
        // the day table are answered here, without rounding or range checks.
        if (date >= m_tableFrom && date < m_tableTo) {
            const auto i = static_cast<std::size_t>(static_cast<std::int64_t>(date) - m_first);
            return m_rankFromFirst[i + 1] != m_rankFromFirst[i];
        }
        return isWorkingDay(date);
    }

    // Inline, as the look-ups they make: the scheduler's date routines ask
    // these several times a task.
    // Working days in [from, to); negative when to < from.
    std::int64_t countWorking(std::int64_t from, std::int64_t to) const { return rank(to) - rank(from); }
    // First working day on or after day; last on or before day.
    std::int64_t nextWorkingDay(std::int64_t day) const
    {
        if (m_perWeek == 0)
            return day + kWorkingDaySearchLimit;
        return isWorking(day) ? day : dayOfRank(rank(day));
    }
    std::int64_t previousWorkingDay(std::int64_t day) const
    {
        if (m_perWeek == 0)
            return day - kWorkingDaySearchLimit;
        return isWorking(day) ? day : dayOfRank(rank(day + 1) - 1);
    }
    // The working day k working days after (k < 0: before) the first working
    // day on or after day; k = 0 gives nextWorkingDay(day).
    std::int64_t workingDayFrom(std::int64_t day, std::int64_t k) const
    {
        if (m_perWeek == 0)
            return day + (k < 0 ? -kWorkingDaySearchLimit : kWorkingDaySearchLimit);
        return dayOfRank(rank(day) + k);
    }

    // False when no weekday is a working weekday: then searches stop after
    // kWorkingDaySearchLimit days and nothing counts as working.
    bool hasWorkingDays() const { return m_perWeek > 0; }
    // Longest run of consecutive non-working days (at most the search limit
    // when there is no working weekday).
    std::int64_t longestNonWorkingRun() const;

private:
    struct Run {
        std::int64_t first;                            // inclusive
        std::int64_t last;                             // inclusive
    };

    std::int64_t weekRank(std::int64_t day) const;        // working weekdays before day (from day 0)
    std::int64_t weekDayOfRank(std::int64_t rank) const;  // inverse of weekRank on working weekdays
    std::int64_t rank(std::int64_t day) const             // working days before day (from day 0)
    {
        const auto offset = static_cast<std::uint64_t>(day - m_first);
        if (offset <= m_tableDays && m_tableDays > 0)
            return m_rankAtFirst + m_rankFromFirst[offset];
        return rankOff(day);
    }
    std::int64_t dayOfRank(std::int64_t rank) const       // the working day of that rank
    {
        const auto index = static_cast<std::uint64_t>(rank - m_rankAtFirst);
        if (index < m_workingDays.size())
            return m_first + m_workingDays[index];
        return dayOfRankOff(rank);
    }
    // The same away from the day table.
    bool isWorkingOff(std::int64_t day) const;
    std::int64_t rankOff(std::int64_t day) const;
    std::int64_t dayOfRankOff(std::int64_t rank) const;
    std::size_t runAtOrAfter(std::int64_t day) const;     // first run whose last day is >= day
    bool isWorkingDay(double date) const;
    void build(const Calendar& calendar, bool dayTable, std::int64_t spanFrom, std::int64_t spanTo);

    bool m_weekly[7] = {};                     // by day mod 7: 0 Saturday .. 6 Friday
    std::int64_t m_perWeek = 0;
    std::int64_t m_before[8] = {};             // working residues below r
    std::int64_t m_residue[7] = {};            // residue of the i-th working weekday
    std::vector<Run> m_runs;                   // merged ranges, sorted
    std::vector<std::int64_t> m_removedBefore; // working weekdays inside runs 0..j-1
    std::vector<std::int64_t> m_rankAtRun;     // rank of each run's first day

    // Around the runs, when that span is not too long, the same as a day
    // table: working days before each day of [m_first, m_first + size) and
    // the days of the working days in it, so look-ups there are direct.
    std::int64_t m_first = 0;
    std::int64_t m_rankAtFirst = 0;
    std::vector<std::int32_t> m_rankFromFirst; // size = days + 1
    std::vector<std::int32_t> m_workingDays;   // offsets from m_first
    std::uint64_t m_tableDays = 0;             // days in the day table (0: none)
    // The day table's span as dates, when it starts at day 0 or later (where
    // a date truncates to its day); else an empty span.
    double m_tableFrom = 0.0;
    double m_tableTo = 0.0;
};

// The working-day routines: dates are day numbers with a time of day; lags,
// durations and counts are working days with fractions.

// date moved by lag working days (forward for lag >= 0, backward below).
double AddWorkingDays(const WorkingDayTable& calendar, double date, double lag);
// duration >= 0: the start lying duration working days before date;
// duration < 0: the finish lying -duration working days after date.
double SubtractWorkingDays(const WorkingDayTable& calendar, double date, double duration);
// Working days from `from` to `to`, fractions kept; -(from - to) when from > to.
double CountWorkingDays(const WorkingDayTable& calendar, double from, double to);
// Working days from b to a: positive when a is later, negative when earlier.
double WorkingDaysBetween(double a, double b, const WorkingDayTable& calendar);
// The finish of days working days counted from start, start not moved first;
// for days <= 0 it is start + days. A finish at 00:00 stays even on a
// non-working day (it is the end of the day before).
double WorkingFinish(const WorkingDayTable& calendar, double start, double days);

// The same for a single call on a calendar record (builds a table without
// its day table each time: keep a WorkingDayTable for repeated calls).
double AddWorkingDays(const Calendar& calendar, double date, double lag);
double SubtractWorkingDays(const Calendar& calendar, double date, double duration);
double CountWorkingDays(const Calendar& calendar, double from, double to);
double WorkingDaysBetween(double a, double b, const Calendar& calendar);

} // namespace model
