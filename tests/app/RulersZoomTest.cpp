#include "chart/Rulers.h"
#include "chart/Zoom.h"
#include "model/DayNumber.h"

#include "tests/support/QtPrint.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using chart::RulerGeometry;
using chart::RulerRange;
using chart::ZoomBox;
using chart::ZoomOutResult;
using chart::ZoomStep;

// A chart of 1000 x 500 pixels shown whole at (100, 25).
RulerGeometry unzoomed()
{
    RulerGeometry g;
    g.plotLeft = 100;
    g.plotTop = 25;
    g.chartWidth = g.stripWidth = 1000;
    g.chartHeight = g.stripHeight = 500;
    return g;
}

QStringList texts(const chart::RulerMarks& marks)
{
    QStringList result;
    for (const chart::RulerText& t : marks.labels)
        result << t.text;
    return result;
}

std::vector<int> tickXs(const chart::RulerMarks& marks)
{
    std::vector<int> xs;
    for (const QLine& l : marks.ticks)
        xs.push_back(l.x1());
    return xs;
}

struct ZoomInCase {
    const char* name;
    QPoint start, release;
    QSize chart;
    std::optional<QSize> expected;
    QPoint scroll;
};

class ZoomIn : public ::testing::TestWithParam<ZoomInCase> {};

TEST_P(ZoomIn, ScalesEachDirectionToTheBox)
{
    const ZoomInCase& c = GetParam();
    const ZoomBox box{QSize(1000, 500), QSize(1000, 500)};
    const std::optional<ZoomStep> step = chart::zoomIn(c.start, c.release, box, c.chart);
    ASSERT_EQ(step.has_value(), c.expected.has_value());
    if (!step)
        return;
    EXPECT_EQ(step->chart, *c.expected);
    EXPECT_EQ(step->scroll, c.scroll);
}

INSTANTIATE_TEST_SUITE_P(Chart, ZoomIn, ::testing::Values(
    ZoomInCase{"ClickWithoutMoving", {300, 200}, {300, 200}, {1000, 500}, std::nullopt, {}},
    ZoomInCase{"RectangleLargerThanTheBox", {0, 0}, {1500, 600}, {2000, 1000}, std::nullopt, {}},
    // Both factors 10; the rectangle's centre (450, 225) comes to the box's middle.
    ZoomInCase{"TenTimesBothWays", {400, 200}, {500, 250}, {1000, 500}, QSize(10000, 5000), {4000, 2000}},
    ZoomInCase{"DraggedBackwards", {500, 250}, {400, 200}, {1000, 500}, QSize(10000, 5000), {4000, 2000}},
    // fx = 0.5 and fy = 10: half as wide, ten times as high.
    ZoomInCase{"OwnFactorPerDirection", {0, 100}, {2000, 150}, {4000, 2000}, QSize(2000, 20000), {0, 1000}},
    // A one-pixel drag would make the chart 1000 times larger: it stops at the cap.
    ZoomInCase{"CappedSize", {10, 10}, {11, 11}, {1000, 500}, QSize(chart::kMaxChartSide, chart::kMaxChartSide),
               {500, 1750}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomOut, StepsByRootTwoThenEndsAtTheBox)
{
    const ZoomBox box{QSize(1000, 500), QSize(1000, 500)};
    ZoomStep step;
    ASSERT_EQ(chart::zoomOut(QPoint(1000, 500), box, QSize(2000, 1000), step), ZoomOutResult::Step);
    EXPECT_EQ(step.chart, QSize(1414, 707));
    EXPECT_EQ(step.scroll, QPoint(707 - 500, 353 - 250));
    // 1414 / 1.4142 is 999, not more than the box's 1000.
    EXPECT_EQ(chart::zoomOut(QPoint(0, 0), box, step.chart, step), ZoomOutResult::End);
    // A chart no wider than the box is not zoomed out at all.
    EXPECT_EQ(chart::zoomOut(QPoint(0, 0), box, QSize(1000, 500), step), ZoomOutResult::Nothing);
}

TEST(ZoomRepeated, NeverOverflows)
{
    const ZoomBox box{QSize(1000, 500), QSize(1000, 500)};
    QSize size(1000, 500);
    for (int i = 0; i < 10; ++i) {
        const std::optional<ZoomStep> step = chart::zoomIn({5, 5}, {6, 6}, box, size);
        ASSERT_TRUE(step);
        size = step->chart;
        EXPECT_LE(size.width(), chart::kMaxChartSide);
        EXPECT_GT(size.width(), 0);
    }
}

TEST(ChainageRuler, TicksAtWholeSpacings)
{
    struct Case { double from; double to; QStringList labels; double spacing = 500; };
    const Case cases[] = {
        {250, 2000, {"500", "1000", "1500", "2000"}},
        {0, 2000, {"0", "500", "1000", "1500", "2000"}},
        {-750, 200, {"-500", "0"}},
        {0, 3e15, {"0", "1E15", "2E15", "3E15"}, 1e15},   // the tables' general format
    };
    for (const Case& c : cases) {
        const RulerRange range{c.from, c.to, 0, 1, 0};
        const chart::RulerMarks marks = chart::chainageRuler(true, unzoomed(), range, c.spacing, false, true);
        EXPECT_EQ(texts(marks), c.labels) << c.from;
        EXPECT_EQ(marks.ticks.size(), static_cast<std::size_t>(c.labels.size())) << c.from;
    }
}

TEST(ChainageRuler, PlacesTicksAndLabelsOutsideTheStrip)
{
    const RulerRange range{0, 2000, 0, 1, 0};   // 0.5 pixels per chainage unit
    const chart::RulerMarks top = chart::chainageRuler(true, unzoomed(), range, 500, false, true);
    EXPECT_EQ(tickXs(top), (std::vector<int>{100, 350, 600, 850, 1100}));
    EXPECT_EQ(top.ticks[0], QLine(100, 20, 100, 25));
    EXPECT_EQ(top.labels[0].at, QPoint(100, 15));
    EXPECT_EQ(top.labels[0].anchor, chart::TextAnchor::BottomCentre);

    const chart::RulerMarks bottom = chart::chainageRuler(false, unzoomed(), range, 500, false, true);
    EXPECT_EQ(bottom.ticks[1], QLine(350, 530, 350, 525));
    EXPECT_EQ(bottom.labels[1].at, QPoint(350, 535));
    EXPECT_EQ(bottom.labels[1].anchor, chart::TextAnchor::TopCentre);

    // Between ticks: "1000" stands half a spacing before its tick; the first
    // label lies more than 10 pixels left of the strip and is left out.
    const chart::RulerMarks between = chart::chainageRuler(true, unzoomed(), range, 500, true, true);
    EXPECT_EQ(texts(between), (QStringList{"500", "1000", "1500", "2000"}));
    EXPECT_EQ(between.labels[1].at.x(), 600 - 125);
}

TEST(ChainageRuler, FollowsTheScrolledPicture)
{
    RulerGeometry g = unzoomed();
    g.chartWidth = 4000;                     // zoomed four times
    g.scrollX = 300;
    const RulerRange range{0, 2000, 0, 1, 0}; // 2 pixels per chainage unit
    const chart::RulerMarks marks = chart::chainageRuler(true, g, range, 500, false, true);
    // The tick of 500 (at 1100 unscrolled) moves 300 left; 0 leaves the strip.
    EXPECT_EQ(tickXs(marks), (std::vector<int>{800}));

    // Chainage right to left: the picture is mirrored, and its chainage 0 is
    // at the picture's right edge; the ruler stays with it when scrolled.
    g.scrollX = 3000;
    const chart::RulerMarks mirrored = chart::chainageRuler(true, g, range, 500, false, false);
    // Chainage 0 at the strip's right edge, 500 a thousand pixels left of it
    // on the strip's left edge.
    const int pictureRight = g.plotLeft + g.chartWidth - g.scrollX;   // 1100
    EXPECT_EQ(tickXs(mirrored), (std::vector<int>{pictureRight, pictureRight - 1000}));
    g.scrollX = 2500;
    EXPECT_EQ(tickXs(chart::chainageRuler(true, g, range, 500, false, false)),
              (std::vector<int>{1600 - 1000}));
}

TEST(DateRuler, MonthsLabelTheMonthsThatStartInTheRange)
{
    RulerRange range{0, 1, model::dayNumber(2025, 3, 1), model::dayNumber(2025, 6, 30), model::dayNumber(2025, 3, 1)};
    const chart::RulerMarks marks = chart::dateRuler(true, unzoomed(), range, 1, 5, false, true);
    const QLocale locale = QLocale::system();
    EXPECT_EQ(texts(marks), (QStringList{locale.monthName(4), locale.monthName(5), locale.monthName(6)}));
    ASSERT_EQ(marks.ticks.size(), 3u);
    // 31 whole days of 121 over 500 pixels below the top edge at 25.
    const int y = 25 + static_cast<int>(31 * (500.0 / 121.0));
    EXPECT_EQ(marks.ticks[0], QLine(95, y, 100, y));
    EXPECT_EQ(marks.labels[0].at, QPoint(90, y + 4));
    EXPECT_EQ(marks.labels[0].anchor, chart::TextAnchor::BaselineRight);
}

TEST(DateRuler, QuartersAreLabelledOncePerMonth)
{
    const RulerRange range{0, 1, model::dayNumber(2025, 1, 1), model::dayNumber(2025, 12, 31), 0};
    const chart::RulerMarks marks = chart::dateRuler(false, unzoomed(), range, 1, 7, false, true);
    QStringList labels = texts(marks);
    EXPECT_EQ(labels.count(QStringLiteral("Q2 2025")), 3);
    EXPECT_EQ(labels.count(QStringLiteral("Q3 2025")), 3);
    EXPECT_EQ(marks.labels[0].anchor, chart::TextAnchor::BaselineLeft);
    EXPECT_EQ(marks.ticks[0].x1(), 1100 + 5);
}

TEST(DateRuler, CountLabels)
{
    const double one = model::dayNumber(2025, 3, 3);   // a Monday
    struct Case { double date; int kind; const char* label; };
    const Case cases[] = {
        {one, 3, "1"}, {one - 1, 3, "-1"}, {one + 9, 3, "10"},
        {one, 4, "wk 1"}, {one + 3, 4, "wk 2"}, {one - 7, 4, "wk -1"},
        {model::dayNumber(2025, 5, 1), 6, "3"}, {model::dayNumber(2025, 1, 1), 6, "-2"},
        {model::dayNumber(2025, 11, 1), 7, "Q4 2025"}, {model::dayNumber(2026, 2, 1), 8, "2026"},
        {one + 2.5, 0, "2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart::timeRulerLabel(c.date, c.kind, one), QString::fromLatin1(c.label)) << c.kind << " " << c.label;
}

TEST(DateRuler, TimeRunningUpKeepsLabelsBelowTheirTicks)
{
    const RulerRange range{0, 1, 100, 110, 100};
    const chart::RulerMarks marks = chart::dateRuler(true, unzoomed(), range, 1, 3, false, false);
    ASSERT_FALSE(marks.ticks.empty());
    for (std::size_t i = 0; i < marks.ticks.size(); ++i)
        EXPECT_EQ(marks.labels[i].at.y(), marks.ticks[i].y1() + 4);
    // The first day is at the bottom edge.
    EXPECT_EQ(marks.labels[0].text, QStringLiteral("1"));
    EXPECT_EQ(marks.ticks[0].y1(), 25 + 500);
}

TEST(Rulers, DegenerateSettingsDrawLittleAndNeverHang)
{
    const RulerRange range{0, 1e9, 0, 3000000, 0};
    EXPECT_TRUE(chart::chainageRuler(true, unzoomed(), range, 0, false, true).ticks.empty());
    EXPECT_TRUE(chart::chainageRuler(true, unzoomed(), range, -5, false, true).ticks.empty());
    EXPECT_TRUE(chart::dateRuler(true, unzoomed(), range, 0, 1, false, true).ticks.empty());
    // Ticks less than a pixel apart are not drawn; only the visible strip is walked.
    EXPECT_TRUE(chart::chainageRuler(true, unzoomed(), range, 1e-6, false, true).ticks.empty());
    EXPECT_TRUE(chart::dateRuler(true, unzoomed(), range, 1e-6, 1, true, true).labels.empty());
    const RulerRange small{0, 1000, 0, 1000, 0};
    EXPECT_EQ(chart::chainageRuler(true, unzoomed(), small, 1, false, true).ticks.size(), 1001u);
    chart::dateRuler(true, unzoomed(), range, 50, 8, true, true);   // years past 9999: stops
}

} // namespace
