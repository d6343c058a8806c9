// Grids and axes: period stepping, time and chainage grids, the value grid,
// the chainage and time axes and the numeric axis of report graphs.
#include "chart/ChartFormat.h"
#include "chart/LVChart.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <limits>
#include <utility>

namespace chart {

using platform::deviceUnit;
using platform::HAlign;
using platform::VAlign;

namespace {

// Marks a next period that cannot be named. NextPeriod returns it, and a caller's loop then ends
// because infinity never satisfies d <= DateMax for a finite DateMax.
constexpr double Never = std::numeric_limits<double>::infinity();

// Dates the chart can name: years 1 to 9999.
bool nameable(const QDate& d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

// Converts a day number to a date. Dates outside years 1 to 9999 come back invalid, so callers
// need only test isValid.
QDate dateAt(double day)
{
    const QDate d = model::dateOf(day);
    return nameable(d) ? d : QDate();
}

double firstOfMonth(const QDate& d)
{
    return model::dayNumber(QDate(d.year(), d.month(), 1));
}

// Truncates toward zero and clamps to ±240000 months (20000 years), so the int cast cannot
// overflow; for example, 2.7 gives 2 and -1.5 gives -1. A clamped jump lands outside the nameable
// years, and NextPeriod then returns Never.
int clampMonths(double months)
{
    return static_cast<int>(std::clamp(std::trunc(months), -240000.0, 240000.0));
}

} // namespace

// Every grid, tick and label position is worked out from these six values, so drawing methods skip
// that work when any of them is infinite or NaN.
bool LVChart::rangesUsable() const
{
    return std::isfinite(ChainageMin) && std::isfinite(ChainageMax) && std::isfinite(DateMin) && std::isfinite(DateMax)
        && std::isfinite(ScaleX) && std::isfinite(ScaleY);
}

// Any code below Day or above MonthAfterDays gives nullopt.
std::optional<PeriodKind> periodKind(int code)
{
    if (code < static_cast<int>(PeriodKind::Day) || code > static_cast<int>(PeriodKind::MonthAfterDays))
        return std::nullopt;
    return static_cast<PeriodKind>(code);
}

std::optional<DateAxisKind> dateAxisKind(int code)
{
    if (code < static_cast<int>(DateAxisKind::Date) || code > static_cast<int>(DateAxisKind::MonthYear))
        return std::nullopt;
    return static_cast<DateAxisKind>(code);
}

// An unknown code leaves the date unchanged.
double LVChart::PeriodStart(double date, int kind)
{
    const std::optional<PeriodKind> period = periodKind(kind);
    return period ? PeriodStart(date, *period) : date;
}

double LVChart::PeriodStart(double date, PeriodKind kind)
{
    if (!std::isfinite(date))
        return date;
    switch (kind) {
    case PeriodKind::Week: {
        const QDate d = dateAt(date);
        if (!d.isValid())
            return date;
        // Qt numbers the week's days from Monday = 1, so this is the Monday on or before the date.
        // A date after that Monday moves to the next Monday; for example, Wednesday day 100 gives
        // monday 98 and returns 105. Weeks therefore round up, while months and years round down.
        const double monday = date - (d.dayOfWeek() - 1);
        return date > monday ? monday + 7.0 : monday;
    }
    case PeriodKind::Month:
    case PeriodKind::MonthAfterDays: {
        const QDate d = dateAt(date);
        return d.isValid() ? firstOfMonth(d) : date;
    }
    case PeriodKind::Year: {
        const QDate d = dateAt(date);
        return d.isValid() ? model::dayNumber(d.year(), 1, 1) : date;
    }
    // Quarters are not aligned here; NextPeriod snaps each step to a quarter's first month
    // instead.
    case PeriodKind::Day:
    case PeriodKind::Quarter:
        return date;
    }
    return date;
}

// Unlike the enum overload, an unknown code still steps, by plain days.
double LVChart::NextPeriod(double date, double step, int kind)
{
    const std::optional<PeriodKind> period = periodKind(kind);
    if (period)
        return NextPeriod(date, step, *period);
    if (!std::isfinite(date) || !std::isfinite(step))
        return Never;
    return date + step;
}

// Returns Never whenever the next date falls outside the nameable years, so a stepping loop stops
// rather than stalls.
double LVChart::NextPeriod(double date, double step, PeriodKind kind)
{
    if (!std::isfinite(date) || !std::isfinite(step))
        return Never;
    switch (kind) {
    case PeriodKind::Day:
        return date + step;
    case PeriodKind::Week:
        return date + 7.0 * step;
    case PeriodKind::Month: {
        const QDate d = dateAt(date);
        if (!d.isValid())
            return Never;
        // The result is snapped to the first of the month, so a month-end start cannot drift; a
        // fractional step such as 1.5 moves one month.
        const QDate n = d.addMonths(clampMonths(step));
        return nameable(n) ? firstOfMonth(n) : Never;
    }
    case PeriodKind::Quarter: {
        const QDate d = dateAt(date);
        if (!d.isValid())
            return Never;
        // Steps 3 × step months, then snaps to the quarter's first month. For example, May gives
        // (5 - 1) / 3 × 3 + 1 = 4, which is April.
        const QDate n = d.addMonths(clampMonths(3.0 * step));
        return nameable(n) ? model::dayNumber(n.year(), (n.month() - 1) / 3 * 3 + 1, 1) : Never;
    }
    case PeriodKind::Year: {
        const QDate d = dateAt(date);
        if (!d.isValid())
            return Never;
        // A fractional step is truncated with the year; for example, 2020 + 1.5 gives 2021.
        const double year = std::trunc(d.year() + step);
        if (year < 1 || year > 9999)
            return Never;
        return model::dayNumber(static_cast<int>(year), 1, 1);
    }
    case PeriodKind::MonthAfterDays: {
        // Moves step days first, then to the first of the following month; for example, 10 March
        // with step 25 gives 4 April, and then 1 May.
        const QDate d = dateAt(date + step);
        if (!d.isValid())
            return Never;
        const QDate n = d.addMonths(1);
        return nameable(n) ? firstOfMonth(n) : Never;
    }
    }
    // Reached only by a value outside the named enumerators.
    return Never;
}

// An unknown code draws no grid.
void LVChart::DrawTimeGrid(double interval, Colour colour, int width, int kind)
{
    if (const std::optional<PeriodKind> period = periodKind(kind))
        DrawTimeGrid(interval, colour, width, *period);
}

void LVChart::DrawTimeGrid(double interval, Colour colour, int width, PeriodKind kind)
{
    // An interval that does not advance the date would never end: no grid.
    if (!Canvas || !rangesUsable() || !std::isfinite(interval) || interval <= 0.0)
        return;
    // A month or year start can lie before DateMin. With a positive ScaleY it maps above PlotTop,
    // and the test below skips its line.
    double d = std::floor(PeriodStart(DateMin, kind));
    // The mapping set here is undone by ResetMapping once the lines are drawn.
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPen({colour, width, platform::PenStyle::Solid});
    const int right = deviceUnit(PlotLeft + (ChainageMax - ChainageMin) * ScaleX);
    // The count caps the lines at MaxGridLines even when each step advances only a tiny amount,
    // such as a day kind with a very small interval.
    for (long long n = 0; d <= DateMax && n < MaxGridLines; ++n) {
        const int y = deviceUnit(PlotTop + (d - DateMin) * ScaleY);
        if (y >= PlotTop)
            Canvas->line(PlotLeft, y, right, y);
        const double next = NextPeriod(d, interval, kind);
        // This also stops on NaN, and when the step is too small to change a large date.
        if (!(next > d))
            break;
        d = next;
    }
    ResetMapping();
}

// Counts the multiples of spacing from the first one at or above from up to to, or returns
// infinity when that count cannot be drawn. For example, with from 130, to 470 and spacing 100, c0
// is 200 and trunc(2.7) gives 2, so there are 3 lines: 200, 300 and 400.
double chainageLineCount(double from, double to, double spacing)
{
    constexpr double Undrawable = std::numeric_limits<double>::infinity();
    if (!std::isfinite(spacing) || spacing <= 0.0 || !std::isfinite(from) || !std::isfinite(to))
        return Undrawable;
    const double c0 = spacing * std::trunc(std::ceil(from / spacing));
    const double n = std::fabs(std::trunc((to - c0) / spacing));
    // c0 overflows when from / spacing is huge.
    if (!std::isfinite(c0) || !std::isfinite(n))
        return Undrawable;
    return n + 1.0;
}

void LVChart::DrawChainageGrid(double spacing, Colour colour, int width)
{
    if (!Canvas || !rangesUsable())
        return;
    const double lines = chainageLineCount(ChainageMin, ChainageMax, spacing);
    // This also rejects the infinite count of an undrawable spacing.
    if (!(lines <= MaxGridLines))
        return;
    // Must match the c0 that chainageLineCount counted from, or lines would shift.
    const double c0 = spacing * std::trunc(std::ceil(ChainageMin / spacing));
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPen({colour, width, platform::PenStyle::Solid});
    const int bottom = deviceUnit(PlotTop + (DateMax - DateMin) * ScaleY);
    for (long long i = 0; i < static_cast<long long>(lines); ++i) {
        const int x = deviceUnit((c0 + spacing * i - ChainageMin) * ScaleX + PlotLeft);
        Canvas->line(x, PlotTop, x, bottom);
    }
    ResetMapping();
}

// Takes its value range from DateMin and DateMax and draws lines upward from the bottom edge,
// PlotTop + PlotHeight. For example, a span of 50 with step 10 gives n = 5 and 6 lines, aligned
// with DrawNumericAxis for the same step.
void LVChart::DrawValueGrid(double step)
{
    if (!Canvas || !rangesUsable() || !std::isfinite(step) || step <= 0.0)
        return;
    // fabs makes the count independent of which bound is larger.
    const double n = std::fabs(std::trunc((DateMin - DateMax) / step));
    if (!(n <= MaxGridLines))
        return;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPen({0x808080, ValueGridWidth, platform::PenStyle::Solid});
    const int right = deviceUnit(PlotLeft + (ChainageMax - ChainageMin) * ScaleX);
    for (long long i = 0; i <= static_cast<long long>(n); ++i) {
        const int y = deviceUnit(PlotTop + PlotHeight - step * i * ScaleY);
        Canvas->line(PlotLeft, y, right, y);
    }
    ResetMapping();
}

// The axis line is drawn even when the ranges are unusable, and only ticks and labels need them.
// Slot 5 holds the top axis's font and slot 6 the bottom's.
void LVChart::drawChainageAxis(bool top, double spacing, int labelPosition)
{
    if (!Canvas)
        return;
    if (!ChainageLeftToRight)
        MirrorChainageAxis();
    const int slot = top ? 5 : 6;
    Canvas->clearFontStyle();
    ApplySlotFont(slot);
    Canvas->setBrushColour(PageColour);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->setPen({AxisColour, AxisWidth, platform::PenStyle::Solid});
    // Bottom alignment puts top-axis labels above their anchor, and Top alignment puts bottom-axis
    // labels below theirs.
    Canvas->setTextAlign({HAlign::Centre, top ? VAlign::Bottom : VAlign::Top});
    const int axisY = top ? PlotTop : PlotBottom;
    Canvas->line(PlotLeft, axisY, PlotRight, axisY);
    if (rangesUsable()) {
        const double lines = chainageLineCount(ChainageMin, ChainageMax, spacing);
        const double c0 = spacing * std::trunc(std::ceil(ChainageMin / spacing));
        if (lines <= MaxGridLines) {
            for (long long i = 0; i < static_cast<long long>(lines); ++i) {
                const double c = spacing * i + c0;
                const int x = deviceUnit((c - ChainageMin) * ScaleX + PlotLeft);
                // With labelPosition 1, the label sits half a spacing left of its tick, between
                // two ticks; for example, spacing 100 and ScaleX 2 move it 100 units. Any other
                // value labels the tick itself.
                const int labelX = labelPosition == 1 ? deviceUnit(x - spacing / 2 * ScaleX) : x;
                if (top)
                    Canvas->line(x, PlotTop - ChainageTick, x, PlotTop);
                else
                    Canvas->line(x, PlotBottom, x, PlotBottom + ChainageTick);
                // Ticks are always drawn, but labels more than 10 units beyond the plot's edges
                // are skipped.
                if (labelX >= PlotLeft - 10 && labelX <= PlotRight + 10)
                    Canvas->textOut(labelX, top ? PlotTop - 2 * ChainageTick : PlotBottom + 2 * ChainageTick,
                                    generalNumber(c));
            }
        }
    }
    ResetMapping();
}

void LVChart::DrawTopChainageAxis(double spacing, int labelPosition)
{
    drawChainageAxis(true, spacing, labelPosition);
}

void LVChart::DrawBottomChainageAxis(double spacing, int labelPosition)
{
    drawChainageAxis(false, spacing, labelPosition);
}

// The same kind code is read as a period kind by PeriodStart and as an axis kind below; a code
// that is no PeriodKind leaves first at dateMin.
DateTicks dateTicks(double dateMin, double dateMax, double dayOneDate, double interval, int kind)
{
    DateTicks result;
    const double first = LVChart::PeriodStart(dateMin, kind);
    // Computed before interval is checked; an interval of zero makes steps infinite or NaN, and
    // the test below rejects it.
    const double steps = std::fabs(std::trunc((dateMax - first) / interval + 1.0));
    const std::optional<DateAxisKind> axisKind = dateAxisKind(kind);
    if (!std::isfinite(interval) || interval <= 0.0 || !axisKind || !(steps <= 1.0e7))
        return result;
    const DateAxisKind axis = *axisKind;
    const long long daySteps = static_cast<long long>(steps);
    long long stepCount = daySteps;
    // Loop indices start below zero, so day and week ticks begin four intervals or seven weeks
    // before first.
    long long firstStep = -4;
    // halfPeriod is half an interval in days, using 7, 30, 90 and 365.25 days for the longer
    // kinds; DrawDateAxis places between-tick labels with it.
    result.halfPeriod = interval / 2.0;
    bool monthly = false;
    switch (axis) {
    case DateAxisKind::Date:
    case DateAxisKind::DayOfWeek:
    case DateAxisKind::DayCount:
        break;
    case DateAxisKind::WeekCount:
        stepCount = daySteps / 7; firstStep = -7; result.halfPeriod = 7.0 * interval / 2.0;
        break;
    case DateAxisKind::Month:
    case DateAxisKind::MonthCount:
    case DateAxisKind::MonthYear:
        stepCount = daySteps / 30; firstStep = -31; result.halfPeriod = 30.0 * interval / 2.0; monthly = true;
        break;
    case DateAxisKind::QuarterYear:
        stepCount = daySteps / 90; firstStep = -93; result.halfPeriod = 45.0 * interval; monthly = true;
        break;
    case DateAxisKind::Year:
        stepCount = daySteps / 364; firstStep = -365; result.halfPeriod = 365.25 * interval / 2.0; monthly = true;
        break;
    }
    // Below one whole month, clampMonths gives 0 and the date would not advance, so only stepCount
    // may end the loop.
    const bool stepsMonths = monthly && std::trunc(interval) >= 1.0;   // whole months or years a step
    const QDate dayOne = dateAt(dayOneDate);
    const QLocale locale;           // the program's locale (the system's unless set otherwise)
    // Truncates toward zero.
    auto wholeDays = [dateMin](double day) { return std::trunc(day - dateMin); };
    double monthDay = first;        // where the stepping by months has reached
    // Kinds that step by months run until their date passes the range, so
    // that long charts are labelled to their end.
    for (long long i = firstStep, passes = 0;
         passes < MaxGridLines && (i < stepCount || (stepsMonths && monthDay <= dateMax)); ++i, ++passes) {
        // passes caps the ticks at MaxGridLines even while month stepping would keep the loop
        // going.
        DateTick tick;
        if (axis == DateAxisKind::Date || axis == DateAxisKind::DayOfWeek || axis == DateAxisKind::DayCount) {
            const double day = first + interval * i;
            tick.daysFromMin = day - dateMin;
            if (axis == DateAxisKind::Date) {
                tick.label = model::formatShortDate(day);
            } else if (axis == DateAxisKind::DayOfWeek) {
                const QDate d = dateAt(day);
                tick.label = d.isValid() ? locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) : QString();
            } else {
                // Day one is labelled 1 and earlier days are negative, with no day 0; for example,
                // dayOneDate + 2 gives 3 and dayOneDate - 1 gives -1.
                const double count = std::trunc(day - dayOneDate);
                tick.label = generalNumber(count >= 0 ? count + 1 : count);
            }
        } else if (axis == DateAxisKind::WeekCount) {
            const double day = first + 7.0 * interval * i;
            tick.daysFromMin = day - dateMin;
            const double weeks = (7.0 * interval * i + first - dayOneDate) / 7.0;
            // Skips week 0: weeks 0 gives 1, weeks 0.5 gives 2, and weeks -2 stays -2.
            const double week = weeks > -1.0 ? std::trunc(std::ceil(weeks + 1.0)) : std::trunc(weeks);
            tick.label = QStringLiteral("wk ") + generalNumber(week);
        } else {
            // Month kinds step from monthDay rather than from i, so the first tick lies one
            // interval after first.
            const QDate current = dateAt(monthDay);
            if (!current.isValid())
                break;
            const bool yearly = axis == DateAxisKind::Year;
            // Years keep the date's month and day, while the others are snapped to the first of
            // the month below.
            const QDate next = yearly
                ? current.addYears(static_cast<int>(std::clamp(std::trunc(interval), -10000.0, 10000.0)))
                : current.addMonths(clampMonths(interval));
            if (!nameable(next))
                break;
            const QDate d = yearly ? next : QDate(next.year(), next.month(), 1);
            monthDay = model::dayNumber(d);
            switch (axis) {
            case DateAxisKind::Month:
                tick.label = locale.monthName(d.month(), QLocale::LongFormat);
                tick.daysFromMin = wholeDays(monthDay);
                break;
            case DateAxisKind::MonthCount: {
                // Counts months since day one's month, with that month as 1; for example, day one
                // in March and d in May of the same year gives 3. Without a valid day one, the raw
                // count year × 12 + month is shown plus one.
                long long months = (d.month() + 12LL * d.year());
                if (dayOne.isValid())
                    months -= 12LL * dayOne.year() + dayOne.month();
                tick.label = QString::number(months >= 0 ? months + 1 : months);
                tick.daysFromMin = wholeDays(monthDay);
                break;
            }
            case DateAxisKind::QuarterYear: {
                // Gives 0 to 3; for example, May 2021 is labelled "Q2 2021" and placed at 1 April.
                const int quarter = (d.month() - 1) / 3;
                tick.label = QStringLiteral("Q%1 %2").arg(quarter + 1).arg(d.year());
                tick.daysFromMin = wholeDays(model::dayNumber(d.year(), quarter * 3 + 1, 1));
                break;
            }
            case DateAxisKind::Year:
                tick.label = QString::number(d.year());
                // Placed at 1 January whatever day the stepping carries.
                tick.daysFromMin = wholeDays(model::dayNumber(d.year(), 1, 1));
                break;
            case DateAxisKind::MonthYear:
            // The day and week axes take the branches above, so only MonthYear reaches this case.
            case DateAxisKind::Date:
            case DateAxisKind::DayOfWeek:
            case DateAxisKind::DayCount:
            case DateAxisKind::WeekCount:
                tick.label = locale.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ')
                    + QString::number(d.year());
                tick.daysFromMin = wholeDays(monthDay);
                break;
            }
        }
        result.ticks.push_back(std::move(tick));
    }
    return result;
}

// Side 1 puts the axis at PlotRight, with left-aligned labels to its right and the slot 4 font;
// any other side uses PlotLeft and slot 3. labelPosition 0 labels ticks, 1 labels halfway between
// them, and other values draw ticks only.
void LVChart::DrawDateAxis(int side, int labelPosition, double interval, int kind)
{
    if (!Canvas)
        return;
    Canvas->clearFontStyle();
    Canvas->setBrushColour(PageColour);
    ApplySlotFont(side == 1 ? 4 : 3);
    int textHeight = Canvas->fontPointSize();
    Canvas->setPen({AxisColour, AxisWidth, platform::PenStyle::Solid});
    if (!TimeRunsDown) {
        MirrorTimeAxis();
        // Once the time axis is mirrored, the half-height offset must point the other way for
        // labels to stay centred.
        textHeight = -textHeight;
    }
    int axisX = PlotLeft;
    int tickLength = TimeTick;      // toward the labels: left of the left axis, right of the right one
    if (side == 1) {
        Canvas->setTextAlign({HAlign::Left, VAlign::Baseline});
        axisX = PlotRight;
        tickLength = -TimeTick;
    } else {
        Canvas->setTextAlign({HAlign::Right, VAlign::Baseline});
    }
    Canvas->line(axisX, PlotTop, axisX, PlotBottom);
    // The axis line is kept, and the mapping must still be reset before leaving.
    if (!rangesUsable()) {
        ResetMapping();
        return;
    }
    const DateTicks axis = dateTicks(DateMin, DateMax, DayOneDate, interval, kind);
    const int labelX = axisX - 2 * tickLength;
    for (const DateTick& tick : axis.ticks) {
        const int tickY = deviceUnit(PlotTop + tick.daysFromMin * ScaleY);
        // A tick outside the plot is not drawn, yet its between-tick label below can still land
        // inside, as ticks started before the range can.
        if (PlotTop <= tickY && tickY <= PlotBottom) {
            Canvas->line(axisX - tickLength, tickY, axisX, tickY);
            if (labelPosition == 0)
                Canvas->textOut(labelX, tickY + textHeight / 2, tick.label);
        }
        if (labelPosition == 1) {
            // Moves halfPeriod days past the tick; for example, a one-month interval gives 15
            // days, which is 30 units at ScaleY 2.
            const int betweenY = deviceUnit(tickY + axis.halfPeriod * ScaleY + textHeight / 2);
            if (PlotTop <= betweenY && betweenY <= PlotBottom)
                Canvas->textOut(labelX, betweenY, tick.label);
        }
    }
    ResetMapping();
}

// Uses no orientation mapping, so no reset is needed. Values run from DateMin in steps from the
// plot's bottom edge; for example, DateMin 0, DateMax 100 and step 25 give labels 0, 25, 50, 75
// and 100.
void LVChart::DrawNumericAxis(double step)
{
    if (!Canvas)
        return;
    Canvas->clearFontStyle();
    Canvas->setBrushColour(PageColour);
    Canvas->setFontName(QStringLiteral("Arial"));
    Canvas->setFontPointSize(SlotSize[4]);
    Canvas->setFontColour(0);
    Canvas->setPen({ValueAxisColour, ValueAxisWidth, platform::PenStyle::Solid});
    Canvas->setTextAlign({HAlign::Right, VAlign::Baseline});
    // The axis line is drawn before the step is checked, so it appears even without ticks.
    Canvas->line(PlotLeft, PlotTop, PlotLeft, deviceUnit(PlotTop + double(PlotHeight)));
    if (!rangesUsable() || !std::isfinite(step) || step <= 0.0)
        return;
    const double n = std::fabs(std::trunc((DateMax - DateMin) / step));
    if (!(n <= MaxGridLines))
        return;
    for (long long i = 0; i <= static_cast<long long>(n); ++i) {
        const int y = deviceUnit(PlotTop + PlotHeight - step * i * ScaleY);
        Canvas->line(PlotLeft - TimeTick, y, PlotLeft, y);
        Canvas->textOut(PlotLeft - 2 * TimeTick, y, fixedNumber(DateMin + step * i));
    }
}

} // namespace chart
