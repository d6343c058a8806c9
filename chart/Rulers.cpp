/*
 * Works out the tick segments and labels of the chainage ruler above or below the plot and of the
 * date ruler beside it, and returns them as RulerMarks without drawing. Coordinates are device
 * coordinates, taken after mirroring and scrolling. Each ruler derives a scale from the range and
 * the chart size and walks only the tick indexes that indexWindow finds near the visible strip,
 * capped by kMaxSteps. It then keeps only the ticks and labels that fall inside the strip.
 * timeRulerLabel gives each date tick its text by axis kind.
 */
#include "chart/Rulers.h"

#include "chart/ChartFormat.h"
#include "chart/LVChart.h"
#include "model/DayNumber.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace chart {

namespace {

// No ruler draws more ticks than this, whatever its spacing: a spacing of
// millionths would otherwise loop for hours.
constexpr long long kMaxSteps = 100000;

int toDevice(double value)
{
    // Truncated toward zero and saturated, so far-away ticks cannot overflow.
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    // Non-finite values map to 0. Otherwise -3.7 gives -3, and 1e12 saturates at INT_MAX / 2.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

double chainageScale(const RulerGeometry& g, const RulerRange& r)
{
    double span = r.chainageMax - r.chainageMin;
    // Spans narrower than 0.001 either way are widened to 0.001, so the result, pixels per
    // chainage unit, stays finite.
    if (span > -0.001 && span < 0.001)
        span = 0.001;
    return g.chartWidth / span;
}

double dateScale(const RulerGeometry& g, const RulerRange& r)
{
    double span = r.dateMax - r.dateMin;
    // Only an exactly zero span is replaced.
    if (span == 0.0)
        span = 1.0;
    return g.chartHeight / span;
}

// The indexes i (from..to) for which base + perIndex * i may fall in [lo, hi],
// with a margin of two, so a ruler walks only what the strip can show.
std::pair<long long, long long> indexWindow(long long from, long long to, double base, double perIndex,
                                            double lo, double hi)
{
    // Needs perIndex > 0. With base 50, perIndex 20, lo 0 and hi 200, first = floor(-2.5) - 2 = -5
    // and last = ceil(7.5) + 2 = 10; both are then clamped into from..to. A window wholly outside
    // from..to comes back with a > b, so the caller's loop runs no times.
    const double first = std::floor((lo - base) / perIndex) - 2.0;
    const double last = std::ceil((hi - base) / perIndex) + 2.0;
    if (!std::isfinite(first) || !std::isfinite(last))
        return {from, to};
    const long long a = first < static_cast<double>(from) ? from : static_cast<long long>(first);
    const long long b = last > static_cast<double>(to) ? to : static_cast<long long>(last);
    return {a, b};
}

QDate firstOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

QString timeRulerLabel(double date, int kind, double dayOne)
{
    const QDate d = model::dateOf(date);
    const QLocale locale = QLocale::system();
    const std::optional<DateAxisKind> axis = dateAxisKind(kind);
    // Kinds that dateAxisKind does not recognise show the plain day difference from dayOne.
    if (!axis)
        return generalNumber(date - dayOne);
    switch (*axis) {
    case DateAxisKind::Date:
        return model::formatShortDate(date);
    case DateAxisKind::DayOfWeek:
        return locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
    case DateAxisKind::DayCount: {
        // Counts skip zero: dayOne itself is day 1, and the day before is -1.
        const long long n = static_cast<long long>(std::trunc(date - dayOne));
        return QString::number(n >= 0 ? n + 1 : n);
    }
    case DateAxisKind::WeekCount: {
        const double v = (date - dayOne) / 7.0;
        // From dayOne on, week numbers start at 1: v = 0 gives 1, v = 0.5 gives 2 and v = -0.5
        // gives 1. Further back, v = -1.5 gives -1.
        const long long w = v > -1.0 ? static_cast<long long>(std::ceil(v + 1.0))
                                     : static_cast<long long>(std::trunc(v));
        return QStringLiteral("wk ") + QString::number(w);
    }
    case DateAxisKind::Month:
        return locale.monthName(d.month(), QLocale::LongFormat);
    case DateAxisKind::MonthCount: {
        const QDate one = model::dateOf(dayOne);
        // Counts whole calendar months between the two dates, ignoring the day, and again skips
        // zero.
        const int m = 12 * (d.year() - one.year()) + (d.month() - one.month());
        return QString::number(m >= 0 ? m + 1 : m);
    }
    case DateAxisKind::QuarterYear:
        // Month 5 gives quarter 4 / 3 + 1 = 2.
        return QStringLiteral("Q%1 %2").arg((d.month() - 1) / 3 + 1).arg(d.year());
    case DateAxisKind::Year:
        return QString::number(d.year());
    case DateAxisKind::MonthYear:
        return locale.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(d.year());
    }
    return generalNumber(date - dayOne);
}

RulerMarks chainageRuler(bool top, const RulerGeometry& g, const RulerRange& r, double spacing,
                         bool betweenTicks, bool chainageLeftToRight)
{
    RulerMarks marks;
    // Nonpositive, NaN or infinite spacing, or an empty strip, gives no marks.
    if (!(spacing > 0.0) || !std::isfinite(spacing) || g.stripWidth <= 0)
        return marks;
    const double scale = chainageScale(g, r);
    const double y = top ? g.plotTop : g.plotTop + g.stripHeight;
    // Ticks point away from the plot, up from the top edge and down from the bottom edge, with
    // labels anchored beyond them.
    const int d = top ? -5 : 5;
    const TextAnchor anchor = top ? TextAnchor::BottomCentre : TextAnchor::TopCentre;

    // Right to left, the picture is mirrored about its own centre, and the
    // ruler with it, by the same mapping, so ticks stay on the grid lines.
    const bool mirrored = !chainageLeftToRight;
    const int plotRight = g.plotLeft + g.chartWidth;
    // Mirroring maps x to plotLeft + plotRight - x before scrollX is subtracted. With plotLeft 50
    // and chartWidth 400, x 100 becomes 400.
    auto device = [&](int x) { return (mirrored ? g.plotLeft + plotRight - x : x) - g.scrollX; };

    // Ticks less than a pixel apart show nothing but a bar.
    const double pitch = spacing * scale;
    if (!(pitch >= 1.0))
        return marks;
    // Starts at the first multiple of spacing at or above chainageMin: 123 with spacing 50 starts
    // at 150. n counts the further steps to chainageMax, capped at 1e15.
    const double start = spacing * std::ceil(r.chainageMin / spacing);
    const double count = std::fabs(std::trunc((r.chainageMax - start) / spacing));
    const long long n = count > 1e15 ? static_cast<long long>(1e15) : static_cast<long long>(count);
    const int stripRight = toDevice(g.plotLeft + static_cast<double>(g.stripWidth));
    const int tickY = toDevice(y + d);
    // Undo the scroll and the mirror to find the picture x that the strip shows.
    const double lo = g.plotLeft - 10 - pitch;
    // The strip is widened by the 10 px label slack plus one pitch, so labels of ticks just
    // outside it still come up.
    const double hi = stripRight + 10 + pitch;
    const double xLo = mirrored ? g.plotLeft + plotRight - (hi + g.scrollX) : lo + g.scrollX;
    const double xHi = mirrored ? g.plotLeft + plotRight - (lo + g.scrollX) : hi + g.scrollX;
    const double base = (start - r.chainageMin) * scale + g.plotLeft;
    const auto [iFrom, iTo] = indexWindow(0, n, base, pitch, xLo, xHi);
    for (long long i = iFrom; i <= iTo && i - iFrom <= kMaxSteps; ++i) {
        const double value = start + static_cast<double>(i) * spacing;
        const int x = toDevice((value - r.chainageMin) * scale + g.plotLeft);
        // Between ticks, the label moves half a spacing before its tick in picture x, to the
        // middle of the interval that ends there.
        const int labelX = betweenTicks ? toDevice(x - spacing / 2.0 * scale) : x;
        const int dx = device(x);
        const int dlx = device(labelX);
        // Ticks must lie inside the strip, while labels may stand up to 10 px beyond either end.
        if (dx >= g.plotLeft && dx <= stripRight)
            marks.ticks.emplace_back(dx, tickY, dx, toDevice(y));
        if (dlx >= g.plotLeft - 10 && dlx <= stripRight + 10)
            marks.labels.push_back({QPoint(dlx, tickY + d), generalNumber(value), anchor});
    }
    return marks;
}

RulerMarks dateRuler(bool left, const RulerGeometry& g, const RulerRange& r, double spacing, int kind,
                     bool betweenTicks, bool timeRunsDown)
{
    RulerMarks marks;
    if (!(spacing > 0.0) || !std::isfinite(spacing) || g.stripHeight <= 0)
        return marks;
    const double scale = dateScale(g, r);
    // When time does not run down, y is flipped about plotTop..plotBottom, and the label offset o
    // flips with it.
    const bool mirrored = !timeRunsDown;
    const int o = mirrored ? -8 : 8;
    const int s = left ? 5 : -5;
    const int x = left ? g.plotLeft : g.plotLeft + g.stripWidth;
    const TextAnchor anchor = left ? TextAnchor::BaselineRight : TextAnchor::BaselineLeft;
    const int plotBottom = g.plotTop + g.chartHeight;
    auto device = [&](int y) { return (mirrored ? g.plotTop + plotBottom - y : y) - g.scrollY; };
    const int stripBottom = g.plotTop + g.stripHeight;
    auto visible = [&](int y) { return y >= g.plotTop && y <= stripBottom; };

    // Ticks count from the value LVChart::PeriodStart gives for dateMin and kind. u is the number
    // of spacing steps from there to dateMax, capped at 1e15.
    const double first = LVChart::PeriodStart(r.dateMin, kind);
    const double periods = std::fabs(std::trunc((r.dateMax - first) / spacing + 1.0));
    const long long u = periods > 1e15 || !std::isfinite(periods) ? static_cast<long long>(1e15)
                                                                  : static_cast<long long>(periods);
    long long from = -4;
    long long to = u;
    double halfPeriod = spacing / 2.0;
    using K = DateAxisKind;
    const std::optional<K> axis = dateAxisKind(kind);
    const bool weeks = axis == K::WeekCount;
    const bool quarters = axis == K::QuarterYear;
    const bool years = axis == K::Year;
    const bool stepsMonths = axis == K::Month || axis == K::MonthCount || axis == K::MonthYear || quarters || years;
    // Week, quarter, year and month kinds start a fixed count of indexes before zero, cut u from
    // days to their own unit and set halfPeriod to about half a period. halfPeriod places labels
    // between ticks and also widens the window.
    if (weeks) {
        from = -28; to = u / 7; halfPeriod = spacing * 7.0 / 2.0;
    } else if (quarters) {
        from = -372; to = u / 90; halfPeriod = spacing * 45.0;
    } else if (years) {
        from = -365; to = u / 364; halfPeriod = spacing * 365.25 / 2.0;
    } else if (stepsMonths) {
        from = -124; to = u / 30; halfPeriod = spacing * 30.0 / 2.0;
    }
    // For month-stepping kinds, spacing, truncated and capped at 10000, is the number of months,
    // or years, added per step.
    const int stepCount = static_cast<int>(std::trunc(std::min(spacing, 1.0e4)));
    // Only fixed-length periods get a visible window, while month-stepping kinds walk every index
    // from from to to.
    if (!stepsMonths) {
        const double pitch = (weeks ? spacing * 7.0 : spacing) * scale;
        if (!(pitch >= 1.0))
            return marks;
        // Undo the scroll and the mirror to find the picture y that the strip shows.
        const double lo = g.plotTop - 10 - halfPeriod * scale;
        const double hi = stripBottom + 10;
        const double yLo = mirrored ? g.plotTop + plotBottom - (hi + g.scrollY) : lo + g.scrollY;
        const double yHi = mirrored ? g.plotTop + plotBottom - (lo + g.scrollY) : hi + g.scrollY;
        const double base = (first - r.dateMin) * scale + g.plotTop;
        std::tie(from, to) = indexWindow(from, to, base, pitch, yLo, yHi);
    }
    to = std::min(to, from + kMaxSteps);
    QDate running = model::dateOf(first);
    for (long long i = from; i <= to; ++i) {
        double date = 0.0;
        int y = 0;
        if (stepsMonths) {
            // Month-stepping kinds ignore i. running moves forward stepCount months or years on
            // every pass, so their first tick is one step after first.
            running = years ? running.addYears(stepCount) : running.addMonths(stepCount);
            // Past the last date a date can hold the ruler has nothing more to show.
            if (!running.isValid() || running.year() > 9999)
                break;
            // Labels snap to the first of the month, the quarter's first month (month 5 gives 4)
            // or the first of January. running itself is snapped to the first of the month, except
            // in years.
            QDate labelDate = firstOfMonth(running);
            if (quarters)
                labelDate = QDate(running.year(), (running.month() - 1) / 3 * 3 + 1, 1);
            else if (years)
                labelDate = QDate(running.year(), 1, 1);
            if (!years)
                running = firstOfMonth(running);
            date = model::dayNumber(labelDate);
            y = toDevice(g.plotTop + std::trunc(date - r.dateMin) * scale);
        } else {
            const double step = weeks ? spacing * 7.0 : spacing;
            date = first + step * static_cast<double>(i);
            y = toDevice((date - r.dateMin) * scale + g.plotTop);
        }
        const QString text = timeRulerLabel(date, kind, r.dayOne);
        const int dy = device(y);
        if (visible(dy)) {
            marks.ticks.emplace_back(x - s, dy, x, dy);
            // Without betweenTicks, the label sits beside its tick, half of o further along.
            if (!betweenTicks)
                marks.labels.push_back({QPoint(x - 2 * s, device(y + o / 2)), text, anchor});
        }
        if (betweenTicks) {
            // Between ticks, the label moves half a period plus half of o past the tick. It is
            // shown whenever that point is visible, even if its tick is not.
            const int b = device(toDevice(y + halfPeriod * scale + o / 2));
            if (visible(b))
                marks.labels.push_back({QPoint(x - 2 * s, b), text, anchor});
        }
    }
    return marks;
}

} // namespace chart
