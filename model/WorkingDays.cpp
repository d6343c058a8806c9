#include "model/WorkingDays.h"

#include "model/Calendar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace model {

namespace {

constexpr std::int64_t kDayLimit = std::int64_t{1} << 40;
constexpr double kEpsilon = 0.0001;             // 8.64 seconds: the last instant of a day
constexpr std::int64_t kDayTableLimit = 100000; // days (274 years): at most 800 kB a calendar

// Quotient rounded down and the remainder that goes with it (0 <= r < b, b > 0).
struct DivMod {
    std::int64_t q;
    std::int64_t r;
};

DivMod divMod(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    std::int64_t r = a - q * b;
    if (r < 0) {
        --q;
        r += b;
    }
    return {q, r};
}

std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    return divMod(a, b).r;
}

// How many whole steps a loop "while x > 0: x -= 1" makes (0 for NaN).
std::int64_t stepsFor(double x)
{
    if (!(x > 0.0))
        return 0;
    return static_cast<std::int64_t>(std::min(std::ceil(x), static_cast<double>(kDayLimit)));
}

double moved(double date, std::int64_t days)
{
    return date + static_cast<double>(days);
}

} // namespace

WorkingDayTable::WorkingDayTable()
    : WorkingDayTable(Calendar())
{
}

WorkingDayTable::WorkingDayTable(const Calendar& calendar, bool dayTable)
{
    build(calendar, dayTable, 0, 0);
}

WorkingDayTable::WorkingDayTable(const Calendar& calendar, std::int64_t spanFrom, std::int64_t spanTo)
{
    build(calendar, true, spanFrom, spanTo);
}

void WorkingDayTable::build(const Calendar& calendar, bool dayTable, std::int64_t spanFrom, std::int64_t spanTo)
{
    for (int r = 0; r < 7; ++r) {
        m_weekly[r] = calendar.weekdayFlag(r) != 0;
        m_before[r + 1] = m_before[r] + (m_weekly[r] ? 1 : 0);
        if (m_weekly[r])
            m_residue[m_perWeek++] = r;
    }

    // A range holds the whole days n with From <= n <= To.
    const double limit = static_cast<double>(kDayLimit);
    const std::int32_t count = calendar.NonWorkRangeCount();
    std::vector<Run> runs;
    runs.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        const double from = std::ceil(calendar.Ranges[i].From);
        const double to = std::floor(calendar.Ranges[i].To);
        if (std::isnan(from) || std::isnan(to) || from > to)
            continue;
        runs.push_back({static_cast<std::int64_t>(std::clamp(from, -limit, limit)),
                        static_cast<std::int64_t>(std::clamp(to, -limit, limit))});
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
    for (const Run& run : runs) {
        if (!m_runs.empty() && run.first <= m_runs.back().last + 1)
            m_runs.back().last = std::max(m_runs.back().last, run.last);
        else
            m_runs.push_back(run);
    }

    m_removedBefore.assign(m_runs.size() + 1, 0);
    m_rankAtRun.assign(m_runs.size(), 0);
    for (std::size_t j = 0; j < m_runs.size(); ++j) {
        const Run& run = m_runs[j];
        m_rankAtRun[j] = weekRank(run.first) - m_removedBefore[j];
        m_removedBefore[j + 1] = m_removedBefore[j] + weekRank(run.last + 1) - weekRank(run.first);
    }

    if (!dayTable || m_perWeek == 0)
        return;
    // The runs' span with a week either side (so that no run begins before
    // the table or ends after it), widened to the span asked for if the
    // whole stays under the limit.
    std::int64_t first = 0;
    std::int64_t end = 0;
    if (!m_runs.empty()) {
        if (m_runs.back().last - m_runs.front().first > kDayTableLimit)
            return;
        first = m_runs.front().first - 7;
        end = m_runs.back().last + 8;
    }
    if (spanFrom < spanTo) {
        const std::int64_t wideFirst = m_runs.empty() ? spanFrom : std::min(first, spanFrom);
        const std::int64_t wideEnd = m_runs.empty() ? spanTo : std::max(end, spanTo);
        if (wideEnd - wideFirst <= kDayTableLimit + 15) {
            first = wideFirst;
            end = wideEnd;
        }
    }
    if (first >= end)
        return;
    m_first = first;
    const std::int64_t days = end - first;
    // Filled by one sweep over the days and the runs, then put in place: the
    // look-ups use it once it is there.
    std::vector<std::int32_t> ranks(static_cast<std::size_t>(days) + 1, 0);
    std::vector<std::int32_t> workingDays;
    workingDays.reserve(static_cast<std::size_t>(days));
    std::size_t j = runAtOrAfter(m_first);
    std::int64_t residue = floorMod(m_first, 7);
    for (std::int64_t i = 0; i < days; ++i) {
        const std::int64_t day = m_first + i;
        while (j < m_runs.size() && m_runs[j].last < day)
            ++j;
        const bool working = m_weekly[residue] && !(j < m_runs.size() && m_runs[j].first <= day);
        residue = residue == 6 ? 0 : residue + 1;
        ranks[static_cast<std::size_t>(i) + 1] = ranks[static_cast<std::size_t>(i)] + (working ? 1 : 0);
        if (working)
            workingDays.push_back(static_cast<std::int32_t>(i));
    }
    m_rankAtFirst = rank(m_first);
    m_rankFromFirst = std::move(ranks);
    m_workingDays = std::move(workingDays);
    m_tableDays = static_cast<std::uint64_t>(days);
    if (m_first >= 0) {
        m_tableFrom = static_cast<double>(m_first);
        m_tableTo = static_cast<double>(m_first + days);
    }
}

std::int64_t WorkingDayTable::weekRank(std::int64_t day) const
{
    const DivMod week = divMod(day, 7);
    return m_perWeek * week.q + m_before[week.r];
}

std::int64_t WorkingDayTable::weekDayOfRank(std::int64_t rank) const
{
    const DivMod week = divMod(rank, m_perWeek);
    return 7 * week.q + m_residue[week.r];
}

std::size_t WorkingDayTable::runAtOrAfter(std::int64_t day) const
{
    const auto it = std::lower_bound(m_runs.begin(), m_runs.end(), day,
                                     [](const Run& run, std::int64_t d) { return run.last < d; });
    return static_cast<std::size_t>(it - m_runs.begin());
}

std::int64_t WorkingDayTable::rankOff(std::int64_t day) const
{
    if (m_perWeek == 0)
        return 0;
    if (!m_rankFromFirst.empty()) {
        // Before the table no run has begun; after it every run is over.
        if (day < m_first)
            return weekRank(day);
        const std::int64_t offset = day - m_first;
        if (offset < static_cast<std::int64_t>(m_rankFromFirst.size()))
            return m_rankAtFirst + m_rankFromFirst[static_cast<std::size_t>(offset)];
        return weekRank(day) - m_removedBefore.back();
    }
    const std::size_t j = runAtOrAfter(day);
    if (j < m_runs.size() && m_runs[j].first < day)
        return m_rankAtRun[j];                 // inside run j: nothing since its first day counts
    return weekRank(day) - m_removedBefore[j];
}

std::int64_t WorkingDayTable::dayOfRankOff(std::int64_t rank) const
{
    if (!m_rankFromFirst.empty()) {
        if (rank < m_rankAtFirst)
            return weekDayOfRank(rank);
        const std::int64_t index = rank - m_rankAtFirst;
        if (index < static_cast<std::int64_t>(m_workingDays.size()))
            return m_first + m_workingDays[static_cast<std::size_t>(index)];
        return weekDayOfRank(rank + m_removedBefore.back());
    }
    // The first run whose first day already has a higher rank lies after the
    // wanted day; the day is a working weekday in the gap before that run.
    const auto it = std::upper_bound(m_rankAtRun.begin(), m_rankAtRun.end(), rank);
    const std::size_t j = static_cast<std::size_t>(it - m_rankAtRun.begin());
    return weekDayOfRank(rank + m_removedBefore[j]);
}

bool WorkingDayTable::isWorkingOff(std::int64_t day) const
{
    if (!m_weekly[floorMod(day, 7)])
        return false;
    if (m_runs.empty() || day < m_runs.front().first || day > m_runs.back().last)
        return true;
    // The day table covers every run, so here the search is all that is left.
    const std::size_t j = runAtOrAfter(day);
    return !(j < m_runs.size() && m_runs[j].first <= day);
}

bool WorkingDayTable::isWorkingDay(double date) const
{
    return isWorking(dayIndex(date));
}

std::int64_t WorkingDayTable::longestNonWorkingRun() const
{
    if (m_perWeek == 0)
        return kWorkingDaySearchLimit;
    std::int64_t longest = 0;
    for (std::int64_t r = 0; r < 7; ++r) {         // weekly runs, wrapping round the week
        std::int64_t length = 0;
        while (length < 7 && !m_weekly[(r + length) % 7])
            ++length;
        longest = std::max(longest, length);
    }
    // Each run with the non-working weekdays around it; runs that these join
    // (ranges that meet across a weekend) make one stretch.
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (std::size_t j = 0; j < m_runs.size(); ++j) {
        std::int64_t from = m_runs[j].first;
        std::int64_t to = m_runs[j].last;
        while (!m_weekly[floorMod(from - 1, 7)])
            --from;
        while (!m_weekly[floorMod(to + 1, 7)])
            ++to;
        if (j > 0 && from <= last + 1) {
            last = std::max(last, to);
        } else {
            first = from;
            last = to;
        }
        longest = std::max(longest, last - first + 1);
    }
    return longest;
}

// The routines below follow the day-by-day definitions step by step, but each
// "step until the n-th working day" is one jump through the table. Dates keep
// their time of day: a jump of k days adds k, as k single steps would.

double AddWorkingDays(const WorkingDayTable& calendar, double date, double lag)
{
    if (!calendar.hasWorkingDays())
        return moved(date, lag >= 0.0 ? kWorkingDaySearchLimit : -kWorkingDaySearchLimit);
    double d = date;
    if (lag >= 0.0) {
        std::int64_t n = dayIndex(d);
        if (!calendar.isWorking(n)) {
            // A date off a working day starts at 00:00 of the next one.
            n = calendar.nextWorkingDay(n);
            d = static_cast<double>(n);
        }
        // Each whole lag step counts one working day, the first being d's own;
        // the date then lands on the next working day after the last counted.
        return moved(d, calendar.workingDayFrom(n, stepsFor(lag)) - n);
    }

    std::int64_t n = dayIndex(d);
    if (!calendar.isWorking(n)) {
        if (calendar.isWorkingDate(d - kEpsilon)) {
            // 00:00 after a working day is that day's last instant.
            d -= kEpsilon;
        } else {
            d = moved(d, calendar.previousWorkingDay(n) - n);
            d = std::ceil(d);
            if (!calendar.isWorkingDate(d))
                d -= kEpsilon;
        }
        n = dayIndex(d);
    }
    return moved(d, calendar.workingDayFrom(n, -stepsFor(-lag)) - n);
}

double WorkingFinish(const WorkingDayTable& calendar, double start, double days)
{
    const std::int64_t steps = stepsFor(days);
    double d = start;
    if (steps > 0) {
        // Count `steps` working days from start; d ends the day after the last.
        const std::int64_t n = dayIndex(start);
        d = moved(start, calendar.workingDayFrom(n, steps - 1) + 1 - n);
    }
    double r = d - (static_cast<double>(steps) - days);
    if (!calendar.isWorkingDate(r) && r - std::floor(r) > 0.0) {
        const std::int64_t n = dayIndex(r);
        r = moved(r, calendar.nextWorkingDay(n) - n);
    }
    return r;
}

double SubtractWorkingDays(const WorkingDayTable& calendar, double date, double duration)
{
    if (!calendar.hasWorkingDays())
        return moved(date, duration >= 0.0 ? -kWorkingDaySearchLimit : kWorkingDaySearchLimit);
    double d = date;
    std::int64_t n = dayIndex(d);
    if (duration >= 0.0) {
        if (!calendar.isWorking(n)) {
            n = calendar.nextWorkingDay(n);
            d = static_cast<double>(n);
        }
        const std::int64_t steps = stepsFor(duration);
        if (steps > 0) {
            // Count back `steps` working days from d's own; d ends the day before the last.
            d = moved(d, calendar.workingDayFrom(n, -(steps - 1)) - 1 - n);
        }
        // Give back the part of the last counted day that is not needed.
        double r = d + (static_cast<double>(steps) - duration);
        const std::int64_t rDay = dayIndex(r);
        if (!calendar.isWorking(rDay))
            r = moved(r, calendar.previousWorkingDay(rDay) - rDay);
        return r;
    }

    // The finish rule.
    if (!calendar.isWorking(n))
        d = moved(d, calendar.nextWorkingDay(n) - n);
    return WorkingFinish(calendar, d, -duration);
}

double CountWorkingDays(const WorkingDayTable& calendar, double from, double to)
{
    // Steps of one day from `from` while below `to`: k of them.
    std::int64_t k = 0;
    if (from < to) {
        k = static_cast<std::int64_t>(std::min(std::ceil(to - from), static_cast<double>(kDayLimit)));
        for (int i = 0; i < 4 && from + static_cast<double>(k) < to; ++i)
            ++k;
        for (int i = 0; i < 4 && k > 1 && from + static_cast<double>(k - 1) >= to; ++i)
            --k;
    }
    const std::int64_t n = dayIndex(from);
    double c = static_cast<double>(calendar.countWorking(n, n + k));
    const double d = moved(from, k);
    if (d > to)
        c -= d - to;
    return c;
}

double WorkingDaysBetween(double a, double b, const WorkingDayTable& calendar)
{
    if (a == b)
        return 0.0;
    if (a > b)
        return CountWorkingDays(calendar, b, a);
    return -CountWorkingDays(calendar, a, b);
}

double AddWorkingDays(const Calendar& calendar, double date, double lag)
{
    return AddWorkingDays(WorkingDayTable(calendar, false), date, lag);
}

double SubtractWorkingDays(const Calendar& calendar, double date, double duration)
{
    return SubtractWorkingDays(WorkingDayTable(calendar, false), date, duration);
}

double CountWorkingDays(const Calendar& calendar, double from, double to)
{
    return CountWorkingDays(WorkingDayTable(calendar, false), from, to);
}

double WorkingDaysBetween(double a, double b, const Calendar& calendar)
{
    return WorkingDaysBetween(a, b, WorkingDayTable(calendar, false));
}

} // namespace model
