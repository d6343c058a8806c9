#include "reports/PeriodTable.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "model/WorkingDays.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace reports {

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
// 1 January 0001 and 31 December 9999: dates are held inside these years
// before they become whole days, so a hostile date never overflows.
constexpr std::int32_t kFirstAllowedDay = -693593;
constexpr std::int32_t kLastAllowedDay = 2958465;

std::int32_t clampedDay(double date)
{
    if (std::isnan(date))
        return 0;
    const double day = std::floor(std::clamp(date, double(kFirstAllowedDay), double(kLastAllowedDay)));
    return static_cast<std::int32_t>(day);
}

int seriesIndex(Series s) { return static_cast<int>(s); }

const model::PlannedList* activityList(const model::ProjectStore& store, Series s)
{
    switch (s) {
    case Series::Baseline1: return &store.BaselineTasks[1];
    case Series::Baseline2: return &store.BaselineTasks[2];
    case Series::Baseline3: return &store.BaselineTasks[3];
    case Series::Actual: return nullptr;
    default: return &store.Planned;
    }
}

// Working days of the calendars over the table's days, built when a calendar
// is first asked for.
class WorkingMasks {
public:
    WorkingMasks(const model::ProjectStore& store, std::int32_t first, std::int64_t days)
        : m_store(store), m_first(first), m_days(days), m_masks(static_cast<std::size_t>(store.Calendars.count()) + 1)
    {}

    const std::vector<char>& mask(std::int32_t calendarRef)
    {
        const int c = calendarIndex(m_store, calendarRef);
        std::vector<char>& m = m_masks[static_cast<std::size_t>(c)];
        if (m.empty() && m_days > 0) {
            const model::WorkingDayTable table(m_store.Calendars[c]);
            m.resize(static_cast<std::size_t>(m_days));
            for (std::int64_t i = 0; i < m_days; ++i)
                m[static_cast<std::size_t>(i)] = table.isWorking(m_first + i) ? 1 : 0;
        }
        return m;
    }

private:
    const model::ProjectStore& m_store;
    std::int32_t m_first;
    std::int64_t m_days;
    std::vector<std::vector<char>> m_masks;
};

// Adds rate times the part of each day of [from, to) inside the table's days
// (day i is day number first + i). The part days at either end are added at
// once; the whole days are kept as runs and summed by finish() through a
// difference array of rates, so a record costs the same however many days it
// covers. Runs are summed one calendar at a time (each masked by its
// working days; calendar 0 counts every day) and one band of magnitudes at a
// time, in compensated sums: a huge rate that ends leaves nothing behind on
// the days after it.
class DaySpreader {
public:
    DaySpreader(std::int32_t first, std::int64_t days) : m_first(first), m_days(days) {}

    void add(std::vector<double>& days, double from, double to, double rate, int calendar,
             const std::vector<char>* mask)
    {
        if (!(from < to) || m_days <= 0)
            return;
        const double spanFirst = m_first;
        const double spanEnd = spanFirst + static_cast<double>(m_days);   // exclusive
        const auto part = [&](double day, double overlap) {
            if (!(day >= spanFirst && day < spanEnd) || !(overlap > 0.0))
                return;
            const auto i = static_cast<std::size_t>(day - spanFirst);
            if (!mask || (*mask)[i])
                days[i] += rate * overlap;
        };
        const double fromDay = std::floor(from);
        const double toDay = std::floor(to);
        double wholeFirst = from;   // days [wholeFirst, toDay) are covered whole
        if (fromDay != from) {
            part(fromDay, std::min(fromDay + 1.0, to) - from);
            wholeFirst = fromDay + 1.0;
        }
        if (toDay != to && toDay >= wholeFirst)
            part(toDay, to - toDay);
        const double a = std::max(wholeFirst, spanFirst);
        const double b = std::min(toDay, spanEnd);
        if (!(a < b))
            return;
        // Magnitudes within a band differ by less than 2^48, so the
        // compensated sums stay exact far below the smallest of them.
        const int band = std::isfinite(rate) ? (rate == 0.0 ? 0 : (std::ilogb(rate) + 1100) / 48) : kNonFinite;
        m_runs.push_back({calendar, band, static_cast<std::int32_t>(a - spanFirst),
                          static_cast<std::int32_t>(b - spanFirst), rate});
    }

    // Adds the whole days of every run added since the last call to days;
    // maskOf gives a calendar's working days.
    template <class MaskOf>
    void finish(std::vector<double>& days, MaskOf&& maskOf)
    {
        std::stable_sort(m_runs.begin(), m_runs.end(), [](const Run& x, const Run& y) {
            return x.calendar != y.calendar ? x.calendar < y.calendar : x.band < y.band;
        });
        for (std::size_t g = 0; g < m_runs.size();) {
            std::size_t end = g;
            while (end < m_runs.size() && m_runs[end].calendar == m_runs[g].calendar
                   && m_runs[end].band == m_runs[g].band)
                ++end;
            const std::vector<char>* mask = maskOf(m_runs[g].calendar);
            if (m_runs[g].band == kNonFinite)
                sumNonFinite(days, g, end, mask);
            else
                sumFinite(days, g, end, mask);
            g = end;
        }
        m_runs.clear();
    }

private:
    static constexpr int kNonFinite = 1000;

    struct Run {
        int calendar;
        int band;
        std::int32_t first;   // days [first, end) of the table
        std::int32_t end;
        double rate;
    };

    void sumFinite(std::vector<double>& days, std::size_t g, std::size_t end, const std::vector<char>* mask)
    {
        // Each change of rate is held as a sum and its rounding error.
        if (m_high.empty()) {
            m_high.assign(static_cast<std::size_t>(m_days) + 1, 0.0);
            m_low.assign(static_cast<std::size_t>(m_days) + 1, 0.0);
        }
        const auto change = [&](std::int32_t day, double x) {
            double& h = m_high[static_cast<std::size_t>(day)];
            const double sum = h + x;
            const double back = sum - h;
            m_low[static_cast<std::size_t>(day)] += (h - (sum - back)) + (x - back);
            h = sum;
        };
        std::int32_t lo = m_runs[g].first;
        std::int32_t hi = m_runs[g].end;
        for (std::size_t r = g; r < end; ++r) {
            change(m_runs[r].first, m_runs[r].rate);
            change(m_runs[r].end, -m_runs[r].rate);
            lo = std::min(lo, m_runs[r].first);
            hi = std::max(hi, m_runs[r].end);
        }
        double sum = 0.0;
        double compensation = 0.0;
        const auto accumulate = [&](double x) {
            const double t = sum + x;
            compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
            sum = t;
        };
        for (std::int32_t d = lo; d < hi; ++d) {
            const auto i = static_cast<std::size_t>(d);
            accumulate(m_high[i]);
            accumulate(m_low[i]);
            if (!mask || (*mask)[i])
                days[i] += sum + compensation;
        }
        // Cleared where it was written, for the next group.
        std::fill(m_high.begin() + lo, m_high.begin() + hi + 1, 0.0);
        std::fill(m_low.begin() + lo, m_low.begin() + hi + 1, 0.0);
    }

    // Infinite and NaN rates are counted, not summed: inf - inf would spoil
    // every later day.
    void sumNonFinite(std::vector<double>& days, std::size_t g, std::size_t end, const std::vector<char>* mask)
    {
        std::vector<std::array<std::int32_t, 3>> counts(static_cast<std::size_t>(m_days) + 1);   // NaN, +inf, -inf
        for (std::size_t r = g; r < end; ++r) {
            const double rate = m_runs[r].rate;
            const std::size_t k = std::isnan(rate) ? 0 : rate > 0.0 ? 1 : 2;
            ++counts[static_cast<std::size_t>(m_runs[r].first)][k];
            --counts[static_cast<std::size_t>(m_runs[r].end)][k];
        }
        constexpr double inf = std::numeric_limits<double>::infinity();
        std::int64_t nan = 0, plus = 0, minus = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            nan += counts[i][0];
            plus += counts[i][1];
            minus += counts[i][2];
            if (mask && !(*mask)[i])
                continue;
            if (nan > 0 || (plus > 0 && minus > 0))
                days[i] += kEmpty;
            else if (plus > 0)
                days[i] += inf;
            else if (minus > 0)
                days[i] -= inf;
        }
    }

    std::int32_t m_first;
    std::int64_t m_days;
    std::vector<Run> m_runs;
    std::vector<double> m_high, m_low;
};

} // namespace

int periodColumn(Series s)
{
    static constexpr int columns[kSeriesCount] = {1, 2, 4, 5, 6, 12, 14};
    return columns[seriesIndex(s)];
}

int cumulativeColumn(Series s)
{
    static constexpr int columns[kSeriesCount] = {7, 8, 9, 10, 11, 13, 15};
    return columns[seriesIndex(s)];
}

QString columnHeading(int column)
{
    static const char* const headings[kColumnCount] = {
        "Date", "Planned period", "Actual period", "Trend period", "BL1 period", "BL2 period",
        "BL3 period", "Planned cumulative", "Actual cumulative", "BL1 cumulative", "BL2 cumulative",
        "BL3 cumulative", "User defined 1 period", "User defined 1 cumulative", "User defined 2 period",
        "User defined 2 cumulative"};
    if (column < 0 || column >= kColumnCount)
        return {};
    return QString::fromLatin1(headings[column]);
}

QString periodHeading(Frequency f)
{
    switch (f) {
    case Frequency::Weekly: return QStringLiteral("Week commencing");
    case Frequency::Monthly: return QStringLiteral("Month/Year");
    default: return QStringLiteral("Date");
    }
}

int tableDecimals(std::int32_t lengthDecimals)
{
    return lengthDecimals >= 0 && lengthDecimals <= 6 ? lengthDecimals : 3;
}

double shownValue(double value, int decimals)
{
    if (std::isnan(value))
        return kEmpty;
    if (!std::isfinite(value))
        return 0.0;   // shown as 0, as formatNumber shows it
    // The digits formatNumber shows (Qt rounds halves away from zero, unlike
    // printf), read back by from_chars: the locale-aware QString::toDouble
    // took two thirds of a report build on 250,000 rows.
    const QByteArray digits = QByteArray::number(value, 'f', std::clamp(decimals, 0, 6));
    double shown = 0.0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), shown);
    return shown;
}

std::vector<double> ComputeTrend(const std::vector<double>& shownActual, std::int32_t n)
{
    const std::size_t rows = shownActual.size();
    std::vector<double> trend(rows, 0.0);
    if (n <= 0)
        return trend;   // every row lies beyond a period of 0 or less
    const auto value = [&](std::size_t i) { return std::isnan(shownActual[i]) ? 0.0 : shownActual[i]; };
    // Shown values are whole multiples of 10^-6 at most, so the window is
    // summed exactly in those units while they fit: a window that holds
    // nothing must give 0, not a rounding residue of a running sum.
    constexpr double kUnitsPerOne = 1e6;
    const double limit = 4.0e18 / (static_cast<double>(rows) + 1.0);
    std::vector<std::int64_t> units(rows, 0);
    bool exact = true;
    for (std::size_t i = 0; i < rows && exact; ++i) {
        const double v = value(i) * kUnitsPerOne;
        exact = std::fabs(v) < limit;
        if (exact)
            units[i] = std::llround(v);
    }
    const auto window = static_cast<std::size_t>(n);
    std::int64_t windowUnits = 0;
    double windowSum = 0.0;
    for (std::size_t u = 0; u < rows; ++u) {
        if (exact)
            windowUnits += units[u];
        else
            windowSum += value(u);
        if (u >= window) {
            if (exact)
                windowUnits -= units[u - window];
            else
                windowSum -= value(u - window);
        }
        const double sum = exact ? static_cast<double>(windowUnits) / kUnitsPerOne : windowSum;
        if (sum > 0.0)
            trend[u] = sum / static_cast<double>(std::min(u + 1, window));
    }
    return trend;
}

QString PeriodTable::label(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    const double day = rows[static_cast<std::size_t>(row)].day;
    if (frequency == Frequency::Monthly)
        return QLocale::system().toString(model::dateOf(day), QStringLiteral("MMM yy"));
    return model::formatShortDate(day);
}

QString PeriodTable::cellText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 1 || column >= kColumnCount)
        return {};
    const double v = rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    if (std::isnan(v))
        return {};
    return model::formatNumber(v, decimals);
}

DateRange ComputeDateRange(const model::ProjectStore& store, const PeriodOptions& options)
{
    const auto shown = [&](Series s) { return options.shown[static_cast<std::size_t>(seriesIndex(s))]; };
    DateRange range;
    std::array<SeriesWindow, kSeriesCount>& windows = range.windows;
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    double& first = range.first;
    double& last = range.last;
    if (options.autoRange) {
        rangeStart = store.Project.StartDate;
        rangeEnd = store.Project.EndDate;
        for (int s = 0; s < kSeriesCount; ++s) {
            SeriesWindow w{rangeEnd, rangeStart};
            const Series series = static_cast<Series>(s);
            if (shown(series)) {
                if (series == Series::Actual) {
                    for (int i = 1; i <= store.Actuals.count(); ++i) {
                        const model::actual& a = store.Actuals[i];
                        if (!PassesReportSelectors(store, options.selection, a))
                            continue;
                        w.earliest = std::min(w.earliest, a.DateFrom);
                        w.latest = std::max(w.latest, a.DateTo - 1.0);
                    }
                } else {
                    const model::PlannedList& list = *activityList(store, series);
                    for (int i = 1; i <= list.count(); ++i) {
                        const model::planned& t = list[i];
                        if (!PassesReportSelectors(store, options.selection, t))
                            continue;
                        w.earliest = std::min(w.earliest, t.Start);
                        w.latest = std::max(w.latest, t.Finish);
                    }
                }
            }
            if (w.earliest < rangeStart)
                w.earliest = rangeStart;
            if (w.latest > rangeEnd)
                w.latest = rangeEnd;
            windows[static_cast<std::size_t>(s)] = w;
        }
        first = windows[0].earliest;
        last = windows[0].latest;
        for (const SeriesWindow& w : windows) {
            first = std::min(first, w.earliest);
            last = std::max(last, w.latest);
        }
        if (first < rangeStart)
            first = rangeStart;
        if (last > rangeEnd)
            last = rangeEnd;
    } else {
        rangeStart = std::floor(options.manualStart);
        rangeEnd = std::floor(options.manualEnd);
        first = rangeStart;
        last = rangeEnd;
        windows.fill(SeriesWindow{rangeStart, rangeEnd});
    }
    return range;
}

namespace {

using UserNumbers = std::array<std::vector<double>, 2>;   // by task position - 1; User1, User2

bool isShown(const PeriodOptions& options, Series s)
{
    return options.shown[static_cast<std::size_t>(seriesIndex(s))];
}

// The user numbers of the shown user series are read once. A text that is
// no number (a field used for notes) leaves only that task out of that
// series, as an empty field does; the message names every one left out.
QString readUserNumbers(const model::ProjectStore& store, const PeriodOptions& options, UserNumbers& numbers)
{
    constexpr int kNamed = 10;   // a message names at most these, then counts the rest
    QStringList lines;
    for (int k = 0; k < 2; ++k) {
        if (!isShown(options, k == 0 ? Series::User1 : Series::User2))
            continue;
        numbers[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(store.Planned.count()), 0.0);
        QStringList named;
        int more = 0;
        for (int i = 1; i <= store.Planned.count(); ++i) {
            const model::planned& t = store.Planned[i];
            if (!PassesReportSelectors(store, options.selection, t))
                continue;
            if (options.ignoreZeroDuration && t.WorkDuration + t.PointDuration == 0.0)
                continue;
            const QString text = model::readField(k == 0 ? t.UserField1 : t.UserField2);
            if (text.isEmpty())
                continue;
            const model::Reading<double> number = model::readNumber(text);
            if (!number.taken()) {
                if (named.size() < kNamed)
                    named << QCoreApplication::translate("reports", "task %1 (%2)").arg(i).arg(model::quoted(text));
                else
                    ++more;
                continue;
            }
            numbers[static_cast<std::size_t>(k)][static_cast<std::size_t>(i - 1)] = *number.value;
        }
        if (named.isEmpty())
            continue;
        QString line = QCoreApplication::translate("reports", "Number %1 leaves out what is not a number: %2")
                           .arg(k + 1)
                           .arg(named.join(QStringLiteral(", ")));
        if (more > 0)
            line += QCoreApplication::translate("reports", " and %1 more").arg(more);
        lines << line + QLatin1Char('.');
    }
    if (lines.isEmpty())
        return {};
    lines << QCoreApplication::translate("reports", "The other tasks are shown.");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

PeriodSpan periodSpan(std::int32_t firstDay, std::int32_t lastDay, Frequency frequency)
{
    PeriodSpan span{firstDay, 0};
    if (frequency == Frequency::Monthly) {
        const QDate d = model::dateOf(firstDay);
        span.firstDay = static_cast<std::int32_t>(model::dayNumber(QDate(d.year(), d.month(), 1)));
        const QDate e = model::dateOf(lastDay);
        if (span.firstDay <= lastDay)
            span.count = (std::int64_t(e.year()) * 12 + e.month()) - (std::int64_t(d.year()) * 12 + d.month()) + 1;
    } else if (frequency == Frequency::Weekly) {
        span.firstDay -= static_cast<std::int32_t>(((std::int64_t(firstDay) + 5) % 7 + 7) % 7);
        if (span.firstDay <= lastDay)
            span.count = (std::int64_t(lastDay) - span.firstDay) / 7 + 1;
    } else if (firstDay <= lastDay) {
        span.count = std::int64_t(lastDay) - firstDay + 1;
    }
    return span;
}

namespace {

// The first day of each period, then the day after the last one.
std::vector<std::int32_t> periodStarts(const PeriodSpan& span, Frequency frequency)
{
    std::vector<std::int32_t> starts;
    starts.reserve(static_cast<std::size_t>(span.count) + 1);
    if (frequency == Frequency::Monthly) {
        QDate month = model::dateOf(span.firstDay);
        for (std::int64_t p = 0; p <= span.count; ++p) {
            starts.push_back(static_cast<std::int32_t>(model::dayNumber(month)));
            month = month.addMonths(1);
        }
    } else {
        const std::int32_t step = frequency == Frequency::Weekly ? 7 : 1;
        for (std::int64_t p = 0; p <= span.count; ++p)
            starts.push_back(static_cast<std::int32_t>(span.firstDay + p * step));
    }
    return starts;
}

// Day values of one series over every day the periods cover (day i is day
// number spanFirst + i), each record adding to the days it covers only.
class SeriesDays {
public:
    SeriesDays(const model::ProjectStore& store, const PeriodOptions& options, const UserNumbers& userNumbers,
               std::int32_t spanFirst, std::int64_t spanDays)
        : m_store(store), m_options(options), m_userNumbers(userNumbers), m_spanFirst(spanFirst),
          m_spanDays(spanDays), m_masks(store, spanFirst, spanDays), m_spreader(spanFirst, spanDays),
          m_days(static_cast<std::size_t>(spanDays), 0.0)
    {}

    // All zero for a series not shown.
    const std::vector<double>& spread(Series series)
    {
        std::fill(m_days.begin(), m_days.end(), 0.0);
        if (!isShown(m_options, series))
            return m_days;
        if (series == Series::Actual)
            spreadActuals();
        else
            spreadTasks(series);
        return m_days;
    }

private:
    void spreadActuals()
    {
        for (int i = 1; i <= m_store.Actuals.count(); ++i) {
            const model::actual& a = m_store.Actuals[i];
            if (!PassesReportSelectors(m_store, m_options.selection, a))
                continue;
            const double rate = a.Duration > 0.0 ? a.Span / a.Duration : a.Span;
            m_spreader.add(m_days, a.DateFrom, a.DateTo, rate, 0, nullptr);
        }
        m_spreader.finish(m_days, [](int) -> const std::vector<char>* { return nullptr; });
    }

    // Planned, baseline and user series: over the working days of each task's
    // calendar; a task of no duration puts its whole quantity on its start day.
    void spreadTasks(Series series)
    {
        const model::PlannedList& list = *activityList(m_store, series);
        const int user = series == Series::User1 ? 0 : series == Series::User2 ? 1 : -1;
        for (int i = 1; i <= list.count(); ++i) {
            const model::planned& t = list[i];
            if (!PassesReportSelectors(m_store, m_options.selection, t))
                continue;
            const double duration = t.WorkDuration + t.PointDuration;
            if (m_options.ignoreZeroDuration && duration == 0.0)
                continue;
            const double quantity =
                user < 0 ? t.Length : m_userNumbers[static_cast<std::size_t>(user)][static_cast<std::size_t>(i - 1)];
            const int calendar = calendarIndex(m_store, t.CalendarNumber);
            const std::vector<char>& mask = m_masks.mask(calendar);
            if (duration > 0.0) {
                const double rate = user < 0 ? t.AverageRate : quantity / duration;
                m_spreader.add(m_days, t.Start, t.Finish, rate, calendar, &mask);
            } else if (duration == 0.0) {
                const double day = std::floor(t.Start);
                if (day >= m_spanFirst && day < m_spanFirst + static_cast<double>(m_spanDays)) {
                    const auto k = static_cast<std::size_t>(day - m_spanFirst);
                    if (mask[k])
                        m_days[k] += quantity;
                }
            }
        }
        m_spreader.finish(m_days, [&](int calendar) { return &m_masks.mask(calendar); });
    }

    const model::ProjectStore& m_store;
    const PeriodOptions& m_options;
    const UserNumbers& m_userNumbers;
    std::int32_t m_spanFirst;
    std::int64_t m_spanDays;
    WorkingMasks m_masks;
    DaySpreader m_spreader;
    std::vector<double> m_days;
};

// The period and running sums of one series from its day values; Daily fills
// only the days of the series' window, the other rows stay empty.
void fillSeriesColumns(PeriodTable& table, Series series, const SeriesWindow& window,
                       const std::vector<std::int32_t>& starts, const std::vector<double>& days)
{
    const std::size_t rowCount = table.rows.size();
    std::size_t rowFirst = 0;
    std::size_t rowEnd = rowCount;
    if (table.frequency == Frequency::Daily) {
        const std::int64_t a = std::int64_t(clampedDay(window.earliest)) - table.firstDay;
        const std::int64_t b = std::int64_t(clampedDay(window.latest)) - table.firstDay + 1;
        rowFirst = static_cast<std::size_t>(std::clamp<std::int64_t>(a, 0, std::int64_t(rowCount)));
        rowEnd = static_cast<std::size_t>(std::clamp<std::int64_t>(b, 0, std::int64_t(rowCount)));
    }
    const std::int32_t spanFirst = starts.front();
    double running = 0.0;
    const auto pc = static_cast<std::size_t>(periodColumn(series));
    const auto cc = static_cast<std::size_t>(cumulativeColumn(series));
    for (std::size_t r = rowFirst; r < rowEnd; ++r) {
        double sum = 0.0;
        for (std::int32_t d = starts[r]; d < starts[r + 1]; ++d)
            sum += days[static_cast<std::size_t>(d - spanFirst)];
        running += sum;
        table.rows[r].cells[pc] = sum;
        table.rows[r].cells[cc] = running;
    }
}

// The trend column: the rolling average of the actual period values as shown.
void fillTrend(PeriodTable& table, std::int32_t trendPeriods)
{
    const std::size_t rowCount = table.rows.size();
    std::vector<double> actualShown(rowCount);
    const auto ac = static_cast<std::size_t>(periodColumn(Series::Actual));
    for (std::size_t r = 0; r < rowCount; ++r)
        actualShown[r] = shownValue(table.rows[r].cells[ac], table.decimals);
    const std::vector<double> trend = ComputeTrend(actualShown, trendPeriods);
    for (std::size_t r = 0; r < rowCount; ++r)
        table.rows[r].cells[kTrendColumn] = trend[r];
}

} // namespace

PeriodTable BuildPeriodTable(const model::ProjectStore& store, const PeriodOptions& options)
{
    PeriodTable table;
    table.frequency = options.frequency;
    table.decimals = tableDecimals(options.lengthDecimals);

    const model::Reading<std::int32_t> trendPeriods = model::readWholeNumber(options.trendPeriodText);
    if (!trendPeriods.taken()) {
        table.error = trendPeriods.refusal;
        return table;
    }
    UserNumbers userNumbers;
    table.leftOut = readUserNumbers(store, options, userNumbers);

    const DateRange range = ComputeDateRange(store, options);
    const std::int32_t lastDay = clampedDay(range.last);
    const PeriodSpan span = periodSpan(clampedDay(range.first), lastDay, options.frequency);
    table.rangeComputed = true;
    table.firstDay = span.firstDay;
    table.lastDay = lastDay;
    if (span.count > kMaxPeriods) {
        table.error = QCoreApplication::translate(
            "reports", "The date range gives too many rows; choose a shorter range or a longer period.");
        return table;
    }
    const std::vector<std::int32_t> starts = periodStarts(span, options.frequency);
    table.rows.resize(static_cast<std::size_t>(span.count));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        table.rows[r].day = starts[r];
        table.rows[r].cells.fill(kEmpty);
    }
    if (table.rows.empty())
        return table;

    SeriesDays seriesDays(store, options, userNumbers, starts.front(), std::int64_t(starts.back()) - starts.front());
    for (int s = 0; s < kSeriesCount; ++s) {
        const auto series = static_cast<Series>(s);
        const bool isBaseline =
            series == Series::Baseline1 || series == Series::Baseline2 || series == Series::Baseline3;
        if (isBaseline && !isShown(options, series))
            continue;   // its cells stay empty
        fillSeriesColumns(table, series, range.windows[static_cast<std::size_t>(s)], starts,
                          seriesDays.spread(series));
    }
    if (options.trend)
        fillTrend(table, *trendPeriods.value);
    return table;
}

} // namespace reports
