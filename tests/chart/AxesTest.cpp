// Grids, axes and period stepping.
#include "tests/chart/ChartFixture.h"

#include "chart/ChartFormat.h"
#include "model/DayNumber.h"

#include "tests/support/QtPrint.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace chart::test {
namespace {

using platform::RecordingCanvas;

// Turns a calendar date into the model's day number; callers add fractions such as 0.5 for a time
// of day.
double day(int y, int m, int d)
{
    return model::dayNumber(y, m, d);
}

// One row for PeriodStart and NextPeriod: the date both are given, the expected period start, the
// step passed to NextPeriod and the date it should return.
struct PeriodCase {
    const char* name;
    double date;
    PeriodKind kind;
    double start;
    double step;
    double next;
};

class Periods : public ::testing::TestWithParam<PeriodCase> {};

// Both calls start from the same date, so NextPeriod is checked from p.date itself and not from
// PeriodStart's result: for Wednesday 6 March the week start is Monday 11 March, yet one week on
// is Wednesday 13 March.
TEST_P(Periods, StartAndNext)
{
    const PeriodCase& p = GetParam();
    EXPECT_DOUBLE_EQ(LVChart::PeriodStart(p.date, p.kind), p.start);
    EXPECT_DOUBLE_EQ(LVChart::NextPeriod(p.date, p.step, p.kind), p.next);
}

// A Monday keeps its time of day as its own week start, and two weeks on is 14 days later. A month
// step of 2.9 counts as 2, so 15 March goes to 1 May. A quarter's start is the date itself.
// MonthAfterDays with step 10 still gives only 1 August from 9 July. A day step of 1.5 takes 06:00
// on 9 July to 18:00 on 10 July.
INSTANTIATE_TEST_SUITE_P(Chart, Periods, ::testing::Values(
    PeriodCase{"WeekFromMondayAtNoon", day(2024, 3, 4) + 0.5, PeriodKind::Week, day(2024, 3, 4) + 0.5, 2, day(2024, 3, 18) + 0.5},
    PeriodCase{"WeekFromMondayMidnight", day(2024, 3, 4), PeriodKind::Week, day(2024, 3, 4), 1, day(2024, 3, 11)},
    PeriodCase{"WeekFromWednesday", day(2024, 3, 6), PeriodKind::Week, day(2024, 3, 11), 1, day(2024, 3, 13)},
    PeriodCase{"Month", day(2024, 1, 31), PeriodKind::Month, day(2024, 1, 1), 1, day(2024, 2, 1)},
    PeriodCase{"MonthStepTruncated", day(2024, 3, 15), PeriodKind::Month, day(2024, 3, 1), 2.9, day(2024, 5, 1)},
    PeriodCase{"QuarterStartIsTheDate", day(2024, 2, 15), PeriodKind::Quarter, day(2024, 2, 15), 1, day(2024, 4, 1)},
    PeriodCase{"Year", day(2024, 7, 9), PeriodKind::Year, day(2024, 1, 1), 2, day(2026, 1, 1)},
    PeriodCase{"YearLabelKind8", day(2024, 7, 9), PeriodKind::MonthAfterDays, day(2024, 7, 1), 10, day(2024, 8, 1)},
    PeriodCase{"Day", day(2024, 7, 9) + 0.25, PeriodKind::Day, day(2024, 7, 9) + 0.25, 1.5, day(2024, 7, 10) + 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the y of every line whose two ends share a y, in drawn order; vertical and slanted lines
// are left out.
std::vector<int> horizontalLineYs(const RecordingCanvas& canvas)
{
    std::vector<int> ys;
    for (const auto& op : canvas.ofKind(Kind::Line))
        if (op.from().y() == op.to().y())
            ys.push_back(op.from().y());
    return ys;
}

TEST(TimeGrid, WeeksStartOnTheFollowingMonday)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.SetRanges(0, 1000, day(2024, 3, 6), day(2024, 3, 6) + 20, 0);     // a Wednesday, 25 units a day
    c.DrawTimeGrid(1, 0xC0C0C0, 1, PeriodKind::Week);
    // The plot starts at y 100, so Monday 11 March, 5 days in, lies at 100 + 5 × 25 = 225; later
    // Mondays follow every 175 units, and 1 April, 26 days in, would fall past the plot's end at
    // 600.
    EXPECT_EQ(horizontalLineYs(canvas), (std::vector<int>{225, 400, 575}));
}

TEST(TimeGrid, MonthsFromMidMonthSkipTheLineAboveThePlot)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.SetRanges(0, 1000, day(2024, 3, 15), day(2024, 3, 15) + 100, 0);
    c.DrawTimeGrid(1, 0xC0C0C0, 1, PeriodKind::Month);
    // The month start for 15 March is 1 March, above the plot, so the first line is the next month
    // start, 17 days in at 5 units a day.
    const std::vector<int> ys = horizontalLineYs(canvas);
    ASSERT_FALSE(ys.empty());
    EXPECT_EQ(ys.front(), 100 + 5 * 17);      // 1 April
    EXPECT_EQ(ys.size(), 3u);                 // April, May, June
}

// Kinds 3 to 7 are passed as plain ints; a zero, negative, NaN or infinite interval must draw
// nothing for any of them, and each call must return.
TEST(TimeGrid, IntervalsThatDoNotAdvanceDrawNothingOrStop)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    for (int kind : {3, 4, 5, 6, 7})
        for (double interval : {0.0, -1.0, double(NAN), double(INFINITY)})
            c.DrawTimeGrid(interval, 0, 1, kind);
    EXPECT_EQ(canvas.count(Kind::Line), 0);
    c.DrawTimeGrid(0.5, 0, 1, PeriodKind::Month);     // whole months only: no advance after the first line
    EXPECT_LE(canvas.count(Kind::Line), 1);
    canvas.clearOps();
    // Ten million days at a thousandth of a day would ask for ten billion lines; the grid must
    // stop at no more than 20000.
    c.SetRanges(0, 1000, 0, 1.0e7, 0);
    c.DrawTimeGrid(1e-3, 0, 1, PeriodKind::Day);      // millions of lines: capped
    EXPECT_LE(canvas.count(Kind::Line), 20000);
}

TEST(ChainageGrid, MultiplesOfTheSpacing)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.SetRanges(30, 250, Day0, Day0 + 100, Day0);
    c.DrawChainageGrid(100, 0, 1);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Lines stand at multiples of 100 inside 30..250, so at 100 and 200; the first maps to x = 100
    // + (100 − 30) × 1000 / 220 on a plot 1000 wide starting at x 100.
    EXPECT_EQ(lines[0].from().x(), 100 + int((100 - 30) * (1000.0 / 220)));
    canvas.clearOps();
    c.DrawChainageGrid(0, 0, 1);
    c.DrawChainageGrid(-5, 0, 1);
    // A spacing of 1e-12 over 220 units would need about 2.2e14 lines, far over the cap, so like
    // zero and negative spacings it draws none.
    c.DrawChainageGrid(1e-12, 0, 1);
    EXPECT_EQ(canvas.count(Kind::Line), 0);
}

// The count the set-up dialog checks is the count the grid draws, up to the
// cap; one line more than the cap draws none.
TEST(ChainageGrid, LineCountIsWhatTheGridDrawsUpToTheCap)
{
    // Both ends of the range count, so 0..MaxGridLines − 1 at spacing 1 gives exactly MaxGridLines
    // lines, and a reversed or negative range counts the same as its mirror image.
    const struct {
        double from, to, spacing, lines;
    } cases[] = {
        {0, 1000, 100, 11}, {30, 250, 100, 2}, {1000, 0, 100, 11}, {-250, -30, 100, 2}, {0, 1, 100, 1},
        {0, MaxGridLines - 1, 1, double(MaxGridLines)}, {0, MaxGridLines, 1, double(MaxGridLines + 1)},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(chainageLineCount(k.from, k.to, k.spacing), k.lines) << k.from << ".." << k.to << " / " << k.spacing;
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas);
        c.SetRanges(k.from, k.to, Day0, Day0 + 100, Day0);
        c.DrawChainageGrid(k.spacing, 0, 1);
        EXPECT_EQ(canvas.count(Kind::Line), k.lines <= MaxGridLines ? int(k.lines) : 0) << k.from << ".." << k.to;
    }
    for (double spacing : {0.0, -5.0, double(NAN), double(INFINITY)})
        EXPECT_FALSE(chainageLineCount(0, 1000, spacing) <= MaxGridLines) << spacing;
    // A millimetre grid along a 100 km route.
    EXPECT_GT(chainageLineCount(0, 100000, 0.001), 1e7);
}

// One axis drawing: top or bottom, label position 0 for labels on the ticks and 1 for labels
// between them, and the expected tick x's, label texts and label x's as measured on a
// left-to-right chart.
struct AxisCase {
    const char* name;
    bool top;
    int labelPosition;
    std::vector<int> tickXs;
    QStringList labels;
    std::vector<int> labelXs;
};

class ChainageAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ChainageAxis, TicksAndLabels)
{
    const AxisCase& a = GetParam();
    // The right-to-left chart is mirrored about the plot's centre, x 600, so 1200 − x maps its x's
    // back and one table serves both directions; labels stand at y 90, just above the plot top at
    // 100, or at 610, just below its bottom at 600.
    for (bool leftToRight : {true, false}) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, true, leftToRight);
        c.ChainageTick = 5;
        c.SetRanges(0, 1000, Day0, Day0 + 100, Day0);
        if (a.top)
            c.DrawTopChainageAxis(250, a.labelPosition);
        else
            c.DrawBottomChainageAxis(250, a.labelPosition);
        std::vector<int> ticks, labelXs;
        for (const auto& op : canvas.ofKind(Kind::Line))
            if (op.from().x() == op.to().x())
                ticks.push_back(leftToRight ? op.from().x() : 1200 - op.from().x());
        QStringList labels;
        for (const auto& op : canvas.ofKind(Kind::Text)) {
            labels << op.text;
            labelXs.push_back(leftToRight ? op.from().x() : 1200 - op.from().x());
            EXPECT_EQ(op.from().y(), a.top ? 90 : 610);
            EXPECT_EQ(op.align.horizontal, platform::HAlign::Centre);
            EXPECT_EQ(op.backgroundMode, platform::BackgroundMode::Transparent);
        }
        EXPECT_EQ(ticks, a.tickXs) << leftToRight;
        EXPECT_EQ(labels, a.labels) << leftToRight;
        EXPECT_EQ(labelXs, a.labelXs) << leftToRight;
    }
}

// With 1000 chainage units over 1000 pixels, each tick at 250 × k stands at x 100 + 250 × k, with
// its label on it.
INSTANTIATE_TEST_SUITE_P(Chart, ChainageAxis, ::testing::Values(
    AxisCase{"TopOnTick", true, 0, {100, 350, 600, 850, 1100}, {"0", "250", "500", "750", "1000"},
             {100, 350, 600, 850, 1100}},
    // Between ticks the label of c stands half a spacing before c; "0" would stand 125 left of the plot.
    AxisCase{"BottomBetween", false, 1, {100, 350, 600, 850, 1100}, {"250", "500", "750", "1000"},
             {225, 475, 725, 975}}),
    [](const auto& info) { return std::string(info.param.name); });

// The between-ticks label of 20 is kept though it falls exactly on the plot's left edge, so the
// edge counts as inside.
TEST(ChainageAxis, LabelJustOutsideThePlotIsKept)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.SetRanges(10, 1010, Day0, Day0 + 100, Day0);
    c.DrawTopChainageAxis(20, 1);       // the label of 20 stands at chainage 10: on the plot edge
    ASSERT_FALSE(canvas.texts().isEmpty());
    EXPECT_EQ(canvas.texts().front(), QStringLiteral("20"));
}

// Each test here runs in the C locale with the dd/MM/yyyy short date format, so month names and
// dates come out as the tables expect; TearDown clears the date format, while the default locale
// stays at C.
class DateAxisLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    }
    void TearDown() override { model::setShortDateFormat({}); }

    // Clears the shared canvas, draws a date axis of the given kind over chainage 0..1000 and days
    // from..to, and returns its texts in drawn order; the tests below use kind 1 for dates, 3 day
    // count, 4 week count, 5 month names, 6 month count, 7 quarters, 8 years and 9 month and year.
    QStringList labels(int kind, double interval, double from, double to, double dayOne, int side = 0,
                       bool down = true, int labelPosition = 0)
    {
        canvas.clearOps();
        LVChart c = plotChart(canvas, down, true);
        c.SetRanges(0, 1000, from, to, dayOne);
        c.DrawDateAxis(side, labelPosition, interval, kind);
        return canvas.texts();
    }
    RecordingCanvas canvas;
};

TEST_F(DateAxisLabels, DayCountHasNoDayZero)
{
    const QStringList l = labels(3, 1, Day0, Day0 + 4, Day0 + 2);
    // Day one is two days after the range start: the days before it count −2 and −1, and the count
    // jumps from −1 straight to 1.
    EXPECT_EQ(l, (QStringList{"-2", "-1", "1", "2", "3"}));
    EXPECT_EQ(labels(3, 1, Day0 + 1.5, Day0 + 2, Day0 + 2), (QStringList{"1"}));   // half a day before day one
}

TEST_F(DateAxisLabels, WeekCountFromAWednesday)
{
    // Day one on Wednesday 6 March 2024; the ticks stand on Mondays.
    const QStringList l = labels(4, 1, day(2024, 3, 6), day(2024, 3, 6) + 20, day(2024, 3, 6));
    ASSERT_FALSE(l.isEmpty());
    // The first tick is Monday 11 March; counting weeks from Monday 4 March, the Monday before day
    // one, that is week 2.
    EXPECT_EQ(l.front(), QStringLiteral("wk 2"));
}

TEST_F(DateAxisLabels, MonthCountAndMonthNames)
{
    QStringList l = labels(6, 1, day(2020, 4, 15), day(2020, 7, 10), day(2020, 3, 10));
    // May 2020 is month 3 when March, the month of day one on 10 March, counts as 1; 0 is passed
    // as day one for the name kinds.
    EXPECT_EQ(l, (QStringList{"3", "4", "5"}));     // May, June, July 2020
    l = labels(5, 1, day(2020, 4, 15), day(2020, 7, 10), 0);
    EXPECT_EQ(l, (QStringList{"May", "June", "July"}));
    l = labels(9, 1, day(2020, 4, 15), day(2020, 7, 10), 0);
    EXPECT_EQ(l, (QStringList{"May 2020", "Jun 2020", "Jul 2020"}));
}

TEST_F(DateAxisLabels, YearsAndQuartersAtTheirFirstDays)
{
    const QStringList years = labels(8, 1, day(2020, 1, 1), day(2023, 6, 1), 0);
    // The year that begins on the range's first day gets no label, so the labels start at 2021;
    // quarters are checked only by containment, since each is written once per month.
    EXPECT_EQ(years, (QStringList{"2021", "2022", "2023"}));
    const QStringList quarters = labels(7, 1, day(2020, 1, 1), day(2020, 12, 31), 0);
    EXPECT_TRUE(quarters.contains(QStringLiteral("Q2 2020")));
    EXPECT_TRUE(quarters.contains(QStringLiteral("Q4 2020")));
}

TEST_F(DateAxisLabels, QuartersReachTheEndOfALongChart)
{
    // Sixteen years of months, about 192 steps, still reach the last quarter.
    const QStringList quarters = labels(7, 1, day(2000, 1, 1), day(2015, 12, 31), 0);
    EXPECT_TRUE(quarters.contains(QStringLiteral("Q4 2015")));
}

TEST_F(DateAxisLabels, DatesAndTheirPlaceBesideTheTick)
{
    for (bool down : {true, false}) {
        labels(1, 7, Day0, Day0 + 100, Day0, 0, down);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_FALSE(texts.empty());
        // Day0 is Monday 4 March 2024, so the first weekly date label is that day.
        EXPECT_EQ(texts.front().text, QStringLiteral("04/03/2024"));
        // Font of slot 3: 10 points, 13 high at 96 pixels per inch; s = 10, so the baseline is 5 below the tick.
        EXPECT_EQ(texts.front().from(), QPoint(90, down ? 105 : 605)) << down;
        EXPECT_EQ(texts.front().align, (platform::TextAlign{platform::HAlign::Right, platform::VAlign::Baseline}));
        EXPECT_EQ(texts.front().backgroundMode, platform::BackgroundMode::Opaque);
    }
    // Side 1 puts the label 10 right of the plot's right edge at 1100, so at x 1110; side 0 puts
    // it 10 left of the plot's left edge, at 90.
    labels(1, 7, Day0, Day0 + 100, Day0, 1);
    EXPECT_EQ(canvas.ofKind(Kind::Text).front().from(), QPoint(1110, 105));
}

TEST_F(DateAxisLabels, BetweenTicksHalfAPeriodOnByKind)
{
    // Plot 100..600 over 100 days (5 units a day) unless said; the baseline
    // stands half a period below the tick plus s / 2 = 5 (10-point slot font).
    struct Case {
        const char* name;
        int kind;
        double interval, from, to, dayOne;
        bool down;
        QStringList labels;
        std::vector<int> ys;        // on the device
    };
    // Months: 1 April is 28 days after 4 March, so its tick is at 100 + 28 × 5 = 240 and its label
    // at 240 + 15 × 5 + 5 = 320; with time running up the tick is at 460 and the label at 460 − 75
    // + 5 = 390. Years: 100 + 92 + 182.625 + 5 = 379.625 ends up as 379.
    const Case cases[] = {
        {"DatesHalfOfL", 1, 10, Day0, Day0 + 100, Day0, true,
         {"04/03/2024", "14/03/2024", "24/03/2024", "03/04/2024", "13/04/2024", "23/04/2024", "03/05/2024",
          "13/05/2024", "23/05/2024", "02/06/2024"},
         {130, 180, 230, 280, 330, 380, 430, 480, 530, 580}},
        // From a Wednesday: the week that began on the Monday above the plot is labelled inside it.
        {"WeeksThreeAndAHalfDays", 4, 1, Day0 + 2, Day0 + 102, Day0 + 2, true,
         {"wk 1", "wk 2", "wk 3", "wk 4", "wk 5", "wk 6", "wk 7", "wk 8", "wk 9", "wk 10", "wk 11", "wk 12",
          "wk 13", "wk 14"},
         {112, 147, 182, 217, 252, 287, 322, 357, 392, 427, 462, 497, 532, 567}},
        {"MonthsFifteenDays", 5, 1, Day0, Day0 + 100, 0, true, {"April", "May"}, {320, 470}},
        {"MonthsWithTimeRunningUp", 5, 1, Day0, Day0 + 100, 0, false, {"April", "May"}, {390, 240}},
        // p steps a month at a time: the quarter's label is written once for each of its months.
        {"QuartersFortyFiveDays", 7, 1, Day0, Day0 + 100, 0, true, {"Q2 2024", "Q2 2024", "Q2 2024"},
         {470, 470, 470}},
        // 1 unit a day; 1 January 2021 is 92 days after the range start.
        {"YearsHalfOf365Point25", 8, 1, day(2020, 10, 1), day(2020, 10, 1) + 500, 0, true, {"2021"}, {379}},
    };
    for (const Case& k : cases) {
        // Label position 1 puts each label between ticks, and side 0 keeps every one at x 90.
        labels(k.kind, k.interval, k.from, k.to, k.dayOne, 0, k.down, 1);
        QStringList texts;
        std::vector<int> ys;
        for (const auto& op : canvas.ofKind(Kind::Text)) {
            texts << op.text;
            ys.push_back(op.from().y());
            EXPECT_EQ(op.from().x(), 90) << k.name;
        }
        EXPECT_EQ(texts, k.labels) << k.name;
        EXPECT_EQ(ys, k.ys) << k.name;
    }
}

// These calls must end without a fatal failure for years up to 9999 and for a 1e9-month interval;
// a zero or 1e-9 day interval for dates yields no labels at all.
TEST_F(DateAxisLabels, YearLabelsStopAtTheLastNameableYear)
{
    EXPECT_NO_FATAL_FAILURE(labels(8, 30, day(9000, 1, 1), day(9999, 12, 31), 0));
    EXPECT_NO_FATAL_FAILURE(labels(5, 1e9, Day0, Day0 + 100, 0));
    EXPECT_TRUE(labels(1, 0, Day0, Day0 + 100, 0).isEmpty());
    EXPECT_TRUE(labels(1, 1e-9, Day0, Day0 + 100, 0).isEmpty());
}

// The ticks of a time axis without a canvas: on the plot (0 to the range's
// days down from its start) each stands where its kind puts it, with its label.
struct TickCase {
    const char* name;
    int kind;
    double interval, from, to, dayOne;
    std::vector<std::pair<double, QString>> onPlot;   // days from the range's start, label
    // Half of one period in days: 3.5 for 7 days, 15 per month so 30 for two months, 45 per
    // quarter and 182.625 per year; 0 when no ticks are made.
    double halfPeriod;
};

class DateTickTable : public ::testing::TestWithParam<TickCase> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    }
    void TearDown() override { model::setShortDateFormat({}); }
};

TEST_P(DateTickTable, PositionsAndLabels)
{
    const TickCase& c = GetParam();
    const DateTicks axis = dateTicks(c.from, c.to, c.dayOne, c.interval, c.kind);
    std::vector<std::pair<double, QString>> onPlot;
    // Ticks off the plot may be in the list; only those from 0 to to − from days are compared, but
    // the cap applies to the whole list.
    for (const DateTick& tick : axis.ticks)
        if (tick.daysFromMin >= 0.0 && tick.daysFromMin <= c.to - c.from)
            onPlot.emplace_back(tick.daysFromMin, tick.label);
    EXPECT_EQ(onPlot, c.onPlot);
    EXPECT_DOUBLE_EQ(axis.halfPeriod, c.halfPeriod);
    EXPECT_LE(axis.ticks.size(), static_cast<std::size_t>(MaxGridLines));
}

// Years: 1 January 2021 is 92 days after 1 October 2020, and 1 January 2022 is 365 days later, at
// 457. Every other month from 1 January 2020 puts March at 31 + 29 = 60 days, the leap February
// included, and May at 121.
INSTANTIATE_TEST_SUITE_P(Axes, DateTickTable, ::testing::Values(
    TickCase{"Dates", 1, 7, Day0, Day0 + 20, Day0, {{0, "04/03/2024"}, {7, "11/03/2024"}, {14, "18/03/2024"}}, 3.5},
    TickCase{"DayCountSkipsDayZero", 3, 1, Day0, Day0 + 4, Day0 + 2,
             {{0, "-2"}, {1, "-1"}, {2, "1"}, {3, "2"}, {4, "3"}}, 0.5},
    // The weeks are counted from the Monday before day one.
    TickCase{"WeekCountFromAWednesday", 4, 1, Day0 + 2, Day0 + 20, Day0 + 2, {{5, "wk 2"}, {12, "wk 3"}}, 3.5},
    // Month ticks stand whole days from the range start: 15.5 days to 1 May is 15.
    TickCase{"MonthsOnWholeDaysFromMidDay", 5, 1, day(2020, 4, 15) + 0.5, day(2020, 7, 10), 0,
             {{15, "May"}, {46, "June"}, {76, "July"}}, 15},
    TickCase{"MonthCountFromDayOnesMonth", 6, 1, day(2020, 4, 15), day(2020, 7, 10), day(2020, 3, 10),
             {{16, "3"}, {47, "4"}, {77, "5"}}, 15},
    // A month at a time: a quarter is labelled once for each of its months.
    TickCase{"QuartersAtTheirFirstDay", 7, 1, day(2020, 1, 1), day(2020, 12, 31), 0,
             {{0, "Q1 2020"}, {0, "Q1 2020"}, {91, "Q2 2020"}, {91, "Q2 2020"}, {91, "Q2 2020"}, {182, "Q3 2020"},
              {182, "Q3 2020"}, {182, "Q3 2020"}, {274, "Q4 2020"}, {274, "Q4 2020"}, {274, "Q4 2020"}},
             45},
    TickCase{"YearsAtTheFirstOfJanuary", 8, 1, day(2020, 10, 1), day(2022, 10, 1), 0, {{92, "2021"}, {457, "2022"}},
             182.625},
    TickCase{"MonthYearEveryOtherMonth", 9, 2, day(2020, 1, 1), day(2020, 6, 1), 0,
             {{60, "Mar 2020"}, {121, "May 2020"}}, 30},
    TickCase{"NoIntervalNoTicks", 1, 0, Day0, Day0 + 100, 0, {}, 0},
    TickCase{"NaNIntervalNoTicks", 3, std::numeric_limits<double>::quiet_NaN(), Day0, Day0 + 100, 0, {}, 0},
    TickCase{"UnknownKindNoTicks", 10, 1, Day0, Day0 + 100, 0, {}, 0},
    TickCase{"TooManyStepsNoTicks", 5, 1e-9, Day0, Day0 + 100, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTicks, MonthsOverTheWholeCalendarStopAtTheCap)
{
    // Nearly 120000 months from year 1 to 9999: the list stops at exactly MaxGridLines ticks,
    // whereas the chainage grid draws none past its cap.
    const DateTicks axis = dateTicks(day(1, 1, 1), day(9999, 12, 31), 0, 1, 5);
    EXPECT_EQ(axis.ticks.size(), static_cast<std::size_t>(MaxGridLines));
}

TEST(NumericAxis, ThreeDecimalsAtEachStep)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.SetRanges(0, 10, 0, 2, 0);
    // Labels step by 0.5 over 0..2, each written with three decimals.
    c.DrawNumericAxis(0.5);
    EXPECT_EQ(canvas.texts(), (QStringList{"0.000", "0.500", "1.000", "1.500", "2.000"}));
    canvas.clearOps();
    c.DrawValueGrid(0.5);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 5u);
    // Five lines for 0..2 at 0.5; the first is drawn at the plot's bottom edge, 600, the last at
    // its top, 100, and the first is 0x808080 though no colour is passed.
    EXPECT_EQ(lines[0].from().y(), 600);
    EXPECT_EQ(lines[4].from().y(), 100);
    EXPECT_EQ(lines[0].pen.colour, 0x808080);
}

TEST(NumberFormats, GeneralAndFixed)
{
    // generalNumber drops the binary noise of 0.1 + 0.2, writes negative zero as 0, keeps a
    // seven-digit integer whole and switches to a capital E exponent for 1e15 and 1e-6;
    // fixedNumber rounds to three decimals, and −0.0001 rounds to 0.000 with no sign.
    EXPECT_EQ(generalNumber(0.30000000000000004), QStringLiteral("0.3"));
    EXPECT_EQ(generalNumber(-0.0), QStringLiteral("0"));
    EXPECT_EQ(generalNumber(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(generalNumber(1e15), QStringLiteral("1E15"));
    EXPECT_EQ(generalNumber(0.000001), QStringLiteral("1E-6"));
    EXPECT_EQ(fixedNumber(12345.6789), QStringLiteral("12345.700"));
    EXPECT_EQ(fixedNumber(-0.0001), QStringLiteral("0.000"));
}

} // namespace
} // namespace chart::test
