/*
 * Turns the statistics fields stored in the project header into three text tables for display. A
 * series column (planned or one of three baselines) and the actual column are first read into the
 * same Column shape. Each row then pairs the two values with their variance, actual minus series,
 * and a unit. Decimals come from the header's length, duration and rate settings through
 * decimalsOr, so stored settings outside 1..6 fall back to fixed counts. The two to-date variances
 * are also returned as numbers, so a caller can use them without parsing the formatted text.
 */
#include "reports/StatisticsTables.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"

namespace reports {

namespace {

int decimalsOr(std::int32_t setting, int zero, int other)
{
    if (setting == 0)
        return zero;
    return setting >= 1 && setting <= 6 ? setting : other;
}

// One series' statistics as read from the header.
struct Column {
    std::int32_t count;
    double earliest, latest, calendarDays, minChainage, maxChainage, lengthSum, durationSum;
    double selectedLength, selectedDuration, lengthToDate, durationToDate, lengthComplete, durationComplete;
};

// Baseline k is stored at index k-1 of the header's per-baseline arrays. Any series outside 1..3,
// negative ones included, reads the planned fields, which matches seriesName naming that column
// "Planned".
Column seriesColumn(const model::ProjectHeader& h, int series)
{
    if (series >= 1 && series <= 3) {
        const auto k = static_cast<std::size_t>(series - 1);
        return {h.BaselineTaskCount[k], h.BaselineEarliestDate[k], h.BaselineLatestDate[k], h.BaselineSpan[k],
                h.BaselineMinChainage[k], h.BaselineMaxChainage[k], h.BaselineTotalLength[k],
                h.BaselineTotalDuration[k], h.BaselineSelectedLength[k], h.BaselineSelectedDuration[k],
                h.BaselineLengthToDate[k], h.BaselineDurationToDate[k], h.BaselineLengthPercent[k],
                h.BaselineDurationPercent[k]};
    }
    return {h.PlannedTaskCount, h.PlannedEarliestDate, h.PlannedLatestDate, h.PlannedSpan, h.PlannedMinChainage,
            h.PlannedMaxChainage, h.PlannedTotalLength, h.PlannedTotalDuration, h.PlannedSelectedLength,
            h.PlannedSelectedDuration, h.PlannedLengthToDate, h.PlannedDurationToDate, h.PlannedLengthPercent,
            h.PlannedDurationPercent};
}

Column actualColumn(const model::ProjectHeader& h)
{
    return {h.ActualTaskCount, h.ActualEarliestDate, h.ActualLatestDate, h.ActualSpan, h.ActualMinChainage,
            h.ActualMaxChainage, h.ActualTotalLength, h.ActualTotalDuration, h.ActualSelectedLength,
            h.ActualSelectedDuration, h.ActualLengthToDate, h.ActualDurationToDate, h.ActualLengthPercent,
            h.ActualDurationPercent};
}

// Any duration of zero or below gives a rate of 0, so an empty or zero-duration selection shows 0
// instead of dividing by zero. Example: rate(120, 40) is 3, rate(120, 0) is 0.
double rate(double length, double duration) { return duration > 0.0 ? length / duration : 0.0; }

} // namespace

StatisticsFormats statisticsFormats(const model::ProjectHeader& h)
{
    // A setting of 0 gives lengths 0 decimals, durations 1 and rates 2. Settings outside 1..6 give
    // 3, 0 and 0, the same as StatisticsFormats' defaults.
    return {decimalsOr(h.LengthDecimals, 0, 3), decimalsOr(h.DurationDecimals, 1, 0), decimalsOr(h.RateDecimals, 2, 0)};
}

QString seriesName(int series)
{
    if (series >= 1 && series <= 3)
        return QStringLiteral("Baseline %1").arg(series);
    return QStringLiteral("Planned");
}

StatisticsTables statisticsTables(const model::ProjectHeader& h, int series)
{
    const StatisticsFormats f = statisticsFormats(h);
    const Column s = seriesColumn(h, series);
    const Column a = actualColumn(h);
    QString unit = model::readField(h.ChainageUnit);
    // Without a unit in the header, the unit cells and the rate unit would read only "/day", so a
    // generic label is used instead.
    if (unit.isEmpty())
        unit = QStringLiteral("chg unit");
    const QString perDay = unit + QStringLiteral("/day");
    const QString days = QStringLiteral("days");
    const auto num = [](double v, int decimals) { return model::formatNumber(v, decimals); };
    // Fills the five cells in heading order. The variance is always actual minus series, so a
    // positive variance means the actual figure is the larger.
    const auto row = [&](const char* name, double sv, double av, int decimals, const QString& u) {
        return std::array<QString, 5>{QString::fromLatin1(name), num(sv, decimals), num(av, decimals),
                                      num(av - sv, decimals), u};
    };
    const std::array<QString, 5> heading{QString(), seriesName(series), QStringLiteral("Actual"),
                                         QStringLiteral("Variance"), QStringLiteral("Unit")};
    StatisticsTables t;
    t.totals = {heading,
                {QStringLiteral("No of tasks"), QString::number(s.count), QString::number(a.count),
                 QString::number(std::int64_t(a.count) - s.count), QStringLiteral("nr")},
                row("Sum of task lengths", s.lengthSum, a.lengthSum, f.length, unit),
                row("Sum of task durations", s.durationSum, a.durationSum, f.duration, days)};

    // The series' Finish date and its calendar duration use the latest date less 0.00001 day. The
    // Finish variance uses the unadjusted latest, and the actual column is never adjusted.
    const double seriesFinish = s.latest - 0.00001;
    t.range = {heading,
               row("Min. chainage", s.minChainage, a.minChainage, f.length, unit),
               row("Max. chainage", s.maxChainage, a.maxChainage, f.length, unit),
               {QStringLiteral("Start"), model::formatShortDate(s.earliest), model::formatShortDate(a.earliest),
                num(a.earliest - s.earliest, f.duration), days},
               {QStringLiteral("Finish"), model::formatShortDate(seriesFinish), model::formatShortDate(a.latest),
                num(a.latest - s.latest, f.duration), days},
               row("Overall length", s.maxChainage - s.minChainage, a.maxChainage - a.minChainage, f.length, unit),
               row("O/A calendar duration", seriesFinish - s.earliest, a.calendarDays, f.duration, days)};

    // Both rate rows are derived here from the length and duration sums rather than read from the
    // header. The percentage rows use the length and duration decimals.
    t.selection = {heading,
                   row("Sum of task lengths", s.selectedLength, a.selectedLength, f.length, unit),
                   row("Sum of task durations", s.selectedDuration, a.selectedDuration, f.duration, days),
                   row("O/A average rate", rate(s.selectedLength, s.selectedDuration),
                       rate(a.selectedLength, a.selectedDuration), f.rate, perDay),
                   row("Length to date", s.lengthToDate, a.lengthToDate, f.length, unit),
                   row("Duration to date", s.durationToDate, a.durationToDate, f.duration, days),
                   row("Length complete", s.lengthComplete, a.lengthComplete, f.length, QStringLiteral("% of plan")),
                   row("Duration complete", s.durationComplete, a.durationComplete, f.duration,
                       QStringLiteral("% of plan")),
                   row("Average rate to date", rate(s.lengthToDate, s.durationToDate),
                       rate(a.lengthToDate, a.durationToDate), f.rate, perDay)};
    // Same sign as the table's variance cells: actual to date minus series to date.
    t.lengthToDateVariance = a.lengthToDate - s.lengthToDate;
    t.durationToDateVariance = a.durationToDate - s.durationToDate;
    return t;
}

} // namespace reports
