// The drawing object: scales, orientations, lines, dashes, polygons, hatching.
#include "tests/chart/ChartFixture.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace chart::test {
namespace {

using platform::RecordingCanvas;

// A zero chainage span and the reversed span of -0.0005 both give 400 / 0.001, so a span below
// 0.001 is floored there. A zero date span gives a scale of 300, the plot height over one day,
// while a 10-day span gives 30. NaN and infinite ends still leave finite scales.
TEST(LVChartSetRanges, GuardsTinySpans)
{
    LVChart c;
    c.PlotWidth = 400;
    c.PlotHeight = 300;
    c.SetRanges(5, 5, 100, 100, 100);
    EXPECT_DOUBLE_EQ(c.ScaleX, 400 / 0.001);
    EXPECT_DOUBLE_EQ(c.ScaleY, 300.0);
    c.SetRanges(5, 4.9995, 100, 110, 100);
    EXPECT_DOUBLE_EQ(c.ScaleX, 400 / 0.001);
    EXPECT_DOUBLE_EQ(c.ScaleY, 30.0);
    c.SetRanges(0, NAN, 100, INFINITY, 100);
    EXPECT_TRUE(std::isfinite(c.ScaleX));
    EXPECT_TRUE(std::isfinite(c.ScaleY));
}

TEST(LVChartSetUp, InitKeepsDeviceScaleButResetsFontScale)
{
    RecordingCanvas canvas(QSize(3000, 2000), 600, 96);
    LVChart c(&canvas, 0, 0, 3000, 2000);
    c.DeviceScale(236, 236);
    EXPECT_NEAR(c.FontScale, 236 * 72 * 0.9 / (96 * 25.4), 1e-12);
    c.Init(&canvas, {.width = 3000, .height = 2000, .valueAxisColour = 0, .axisColour = 0});
    EXPECT_EQ(c.PixelsPerCmX, 236);
    EXPECT_EQ(c.PixelsPerCmY, 236);
    EXPECT_DOUBLE_EQ(c.FontScale, 1.0);
    EXPECT_EQ(c.DateMin, ChartToday());
    EXPECT_EQ(c.DayOneDate, ChartToday());
}

// At the default scale a 0.2 cm tick truncates to 0. After DeviceScale(100, 50) the chainage tick
// takes the second scale, 0.2 × 50 = 10, and the time tick takes the first, 0.2 × 100 = 20.
TEST(LVChartSetUp, ScreenTickOfATenthOfACentimetreIsZero)
{
    LVChart c;
    c.SetTickLengths(0.2, 0.2);
    EXPECT_EQ(c.ChainageTick, 0);
    EXPECT_EQ(c.TimeTick, 0);
    c.DeviceScale(100, 50);
    c.SetTickLengths(0.2, 0.2);
    EXPECT_EQ(c.ChainageTick, 10);
    EXPECT_EQ(c.TimeTick, 20);
}

// Pins the defaults of both constructors, so a change to either shows up here.
TEST(LVChartSetUp, DefaultConstructorAndCanvasConstructorDefaults)
{
    const LVChart d;
    EXPECT_EQ(d.HatchStepX, 17);
    EXPECT_EQ(d.PageRight, 200);
    EXPECT_EQ(d.PlotLeft, 50);
    RecordingCanvas canvas;
    const LVChart c(&canvas, 10, 20, 400, 300);
    EXPECT_EQ(c.HatchStepX, 7);
    EXPECT_EQ(c.PlotLeft, 110);
    EXPECT_EQ(c.PlotTop, 85);
    EXPECT_EQ(c.PlotWidth, 200);
    EXPECT_EQ(c.BandTop, 50);
    EXPECT_EQ(c.SlotSize[3], 10);
    EXPECT_EQ(c.AxisWidth, 2);
}

// A copy keeps the slot font names and points at the same canvas.
TEST(LVChartSetUp, CopyCarriesTheFontNames)
{
    RecordingCanvas canvas;
    LVChart c(&canvas, 0, 0, 100, 100);
    c.SetTitle1Font(QStringLiteral("Tahoma"), 14, 0x123456, model::FontBold);
    const LVChart copy = c;
    EXPECT_EQ(copy.SlotFontName(0), QStringLiteral("Tahoma"));
    EXPECT_EQ(copy.Canvas, &canvas);
}

class Orientations4 : public ::testing::TestWithParam<Orientation> {};

TEST_P(Orientations4, RangeCornersLandOnThePlotCorners)
{
    const Orientation o = GetParam();
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
    c.DrawTaskLine(0, 1, 1, 0.0, 1000.0, Day0, Day0 + 100.0, 0.0);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The plot runs from (100, 100) to (1100, 600). Chainage 0 lands on the left edge only when
    // chainage runs left to right, and Day0 lands on the top edge only when time runs down.
    EXPECT_EQ(lines[0].from(), QPoint(o.chainageLeftToRight ? 100 : 1100, o.timeRunsDown ? 100 : 600));
    EXPECT_EQ(lines[0].to(), QPoint(o.chainageLeftToRight ? 1100 : 100, o.timeRunsDown ? 600 : 100));
    // Clipped to the plot, which every mirror maps onto itself.
    ASSERT_TRUE(lines[0].clip);
    EXPECT_EQ(lines[0].clip->rect, (platform::Rect{100, 100, 1100, 600}));
    // No clip and the identity mapping are left behind.
    EXPECT_FALSE(canvas.clip().active);
    EXPECT_FALSE(canvas.mirroredX());
    EXPECT_FALSE(canvas.mirroredY());
}

TEST_P(Orientations4, StyledPolygonHatchFollowsTheMirror)
{
    // Hatch style 3 rises to the right in the default frame and is mirrored with the chart.
    const Orientation o = GetParam();
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
    const ChartPoint box[4] = {{200, float(Day0 + 20)}, {400, float(Day0 + 20)}, {400, float(Day0 + 40)},
                               {200, float(Day0 + 40)}};
    c.DrawFilledPolygon(0xFF, 1, 1, 3, box, 4, 0);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_FALSE(lines.empty());
    // Flipping one axis reverses the hatch slope; flipping both restores it.
    const bool mirroredOnce = o.timeRunsDown != o.chainageLeftToRight;
    for (const Op& l : lines) {
        const QPoint d = l.to() - l.from();
        // In the default frame each line runs down and to the left (rising to the right).
        EXPECT_EQ(d.x() * d.y() < 0, !mirroredOnce) << d.x() << "," << d.y();
        // Each hatch line is clipped to the four-point polygon rather than to the plot.
        ASSERT_TRUE(l.clip);
        EXPECT_EQ(l.clip->polygon.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, Orientations4, ::testing::ValuesIn(Orientations), orientationName);

// Software dashes.

std::vector<Op> strokes(RecordingCanvas& canvas)
{
    return canvas.ofKind(Kind::Line);
}

TEST(DashedLine, PhaseCarriesAcrossDownwardSegments)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Style 3, width 2: dashes of 8, gaps of 6; a cycle of 14.
    const double p1 = c.DrawDashedLine(3, 2, 100, 100, 100, 120, 0.0);   // 20 down: one full cycle and 6 of the next
    EXPECT_DOUBLE_EQ(p1, -6.0);
    canvas.clearOps();
    // With 10 more units, the open dash needs 2 more units, to y 122, then a gap of 6 to 128. A
    // new dash then starts and lays 2, which gives -2.
    const double p2 = c.DrawDashedLine(3, 2, 100, 100, 120, 130, p1);
    // The dash begun 6 before continues for 2 more units, a gap follows.
    const auto s = strokes(canvas);
    ASSERT_GE(s.size(), 1u);
    EXPECT_EQ(s[0].from(), QPoint(100, 120));
    EXPECT_EQ(s[0].to().y(), 122);
    EXPECT_DOUBLE_EQ(p2, -2.0);   // the next dash starts at 8 of the 10 units
}

TEST(DashedLine, RisingAndHorizontalSegmentsRestartThePattern)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // A rising segment returns phase 0 whatever phase it is given, and draws as many strokes as
    // the same length laid downward.
    const double rising = c.DrawDashedLine(3, 1, 10, 10, 100, 20, -2.0);
    EXPECT_DOUBLE_EQ(rising, 0.0);
    const auto up = strokes(canvas);
    canvas.clearOps();
    c.DrawDashedLine(3, 1, 10, 10, 20, 100, -2.0);
    const auto down = strokes(canvas);
    ASSERT_EQ(up.size(), down.size());      // dashed alike, laid from its own point 1
    // A horizontal segment also returns 0.
    EXPECT_DOUBLE_EQ(c.DrawDashedLine(3, 1, 10, 90, 50, 50, -2.0), 0.0);
}

TEST(DashedLine, DotsOnSlopesAreAtLeastOneUnitLong)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Style 2 at width 5 gives dots 0.5 long with gaps of 10; on a slope each dot but the last
    // spans at least one unit in x and in y.
    c.DrawDashedLine(2, 5, 0, 300, 0, 400, 0.0);    // dots 0.5 long, gaps 10
    const auto sloped = strokes(canvas);
    ASSERT_GT(sloped.size(), 10u);
    for (std::size_t i = 0; i + 1 < sloped.size(); ++i) {
        EXPECT_GE(std::abs(sloped[i].to().x() - sloped[i].from().x()), 1);
        EXPECT_GE(std::abs(sloped[i].to().y() - sloped[i].from().y()), 1);
    }
    canvas.clearOps();
    c.DrawDashedLine(2, 5, 0.0, 300.0, 50.0, 50.0, 0.0);
    const auto flat = strokes(canvas);
    ASSERT_GT(flat.size(), 10u);
    EXPECT_EQ(flat[0].from(), QPoint(0, 50));
    // When horizontal, the half-unit dot truncates to a single point.
    EXPECT_EQ(flat[0].to(), QPoint(0, 50));     // 0.5 long, truncated: no minimum when horizontal
}

TEST(DashedLine, LaysAtMostTenThousandCycles)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Ten million units would need far more cycles than the cap of 10,000 strokes allows.
    c.DrawDashedLine(3, 1, 0, 1.0e7, 0, 0, 0.0);
    EXPECT_EQ(canvas.count(Kind::Line), 10000);
    canvas.clearOps();
    c.DrawDashedLine(3, 0, 0, 1.0e7, 0, 0, 0.0);    // width 0 laid as width 1, never as zero-length cycles
    EXPECT_EQ(canvas.count(Kind::Line), 10000);
    // At width 1 a style 3 cycle is 7 units, so 10,000 cycles reach past 69,990. Zero-length
    // cycles would have kept every stroke at 0.
    EXPECT_GT(canvas.ops().back().from().x(), 60000);
}

TEST(TaskLine, MilestoneDiamondOnlyForStyle10)
{
    RecordingCanvas canvas(QSize(2000, 2000), 96, 96);
    LVChart c = plotChart(canvas);
    // At 40 per centimetre a milestone size of 0.5 cm gives a diamond 20 units across. It is
    // centred on chainage 500 at x 600 and Day0 + 10 at y 150, five units per day.
    c.DeviceScale(40, 40);
    c.MilestoneSize = 0.5f;
    c.DrawTaskLine(0x00FF00, 3, 10, 500, 500, Day0 + 10, Day0 + 10, 0);
    const auto diamonds = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(diamonds.size(), 1u);
    EXPECT_EQ(diamonds[0].points,
              (std::vector<QPoint>{{600, 140}, {610, 150}, {600, 160}, {590, 150}}));
    // The fill takes the task colour; the outline is black at the task width.
    EXPECT_EQ(diamonds[0].brush.colour, 0x00FF00);
    EXPECT_EQ(diamonds[0].pen.colour, 0);
    EXPECT_EQ(diamonds[0].pen.width, 3);
    canvas.clearOps();
    c.DrawTaskLine(0x00FF00, 3, 1, 500, 500, Day0 + 10, Day0 + 10, 0);
    EXPECT_EQ(canvas.count(Kind::Polygon), 0);
}

TEST(TaskLine, ReturnsThePhaseOnlyForDashedStyles)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // A solid style hands the phase back unchanged. Style 3 at width 1 (dash 4, gap 3) over one
    // day of 5 units returns -5.
    EXPECT_DOUBLE_EQ(c.DrawTaskLine(0, 1, 1, 0, 0, Day0, Day0 + 1, -3.0), -3.0);
    EXPECT_DOUBLE_EQ(c.DrawTaskLine(0, 1, 3, 0, 0, Day0, Day0 + 1, 0.0), -5.0);   // 5 units: a dash of 4, 1 of gap
}

// Polygons.

TEST(Polygon, PointLimits)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    std::vector<ChartPoint> points(50000, ChartPoint{100.0f, float(Day0 + 5)});
    // 49,999 points draw, and 50,000 draw nothing.
    c.DrawFilledPolygon(0, 1, 1, 2, points.data(), 49999, 0);
    EXPECT_EQ(canvas.count(Kind::Polygon), 1);
    canvas.clearOps();
    c.DrawFilledPolygon(0, 1, 1, 2, points.data(), 50000, 0);
    EXPECT_EQ(canvas.count(Kind::Polygon), 0);
    // A styled polygon draws only with fewer than 10 points. Style 2 draws with a dash pen, and
    // the solid pen is restored afterwards.
    c.DrawStyledPolygon(0, 1, 1, 2, 2, points.data(), 10, 0);
    EXPECT_EQ(canvas.count(Kind::Polygon), 0);
    c.DrawStyledPolygon(0, 1, 1, 2, 2, points.data(), 9, 0);
    ASSERT_EQ(canvas.count(Kind::Polygon), 1);
    EXPECT_EQ(canvas.ops().back().pen.style, platform::PenStyle::Dash);
    EXPECT_EQ(canvas.pen().style, platform::PenStyle::Solid);
}

TEST(Polygon, BlackBorderIsClippedToTheInside)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas, false, false);
    const ChartPoint box[4] = {{200, float(Day0 + 20)}, {400, float(Day0 + 20)}, {400, float(Day0 + 40)},
                               {200, float(Day0 + 40)}};
    // The fill is drawn first, then a black outline of width 6 on the same points, clipped to the
    // polygon so the thick pen stays inside it. The brush goes back to the background colour and
    // the clip is cleared.
    c.DrawFilledPolygon(0x00FF00, 6, 1, 1, box, 4, 1);
    const auto polygons = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].brush.colour, 0x00FF00);
    EXPECT_EQ(polygons[1].pen.colour, 0);
    EXPECT_EQ(polygons[1].pen.width, 6);
    EXPECT_EQ(polygons[0].points, polygons[1].points);      // at the same device position
    ASSERT_TRUE(polygons[1].clip);
    EXPECT_EQ(polygons[1].clip->polygon, polygons[0].points);
    EXPECT_EQ(canvas.brush().colour, c.BackgroundColour);
    EXPECT_FALSE(canvas.clip().active);
}

struct HatchCase {
    const char* name;
    int plotWidth;
    int hatchWidth;
    int style;
    int expectedStep;       // between neighbouring lines, along x (diagonals) or across (straight lines)
};

class HatchSpacing : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchSpacing, FollowsThePlotWidth)
{
    const HatchCase& h = GetParam();
    RecordingCanvas canvas(QSize(5000, 2000));
    LVChart c = plotChart(canvas);
    QPoint box[4] = {{200, 200}, {500, 200}, {500, 400}, {200, 400}};
    c.HatchPolygon(box, {.fillStyle = h.style,
                         .colour = 0xFF,
                         .width = h.hatchWidth,
                         .bounds = {100, 100, 100 + h.plotWidth, 600}});
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_GE(lines.size(), 2u);
    // Horizontal hatching (style 7) is measured down the y axis; every other style is measured
    // along x.
    const int step = (h.style == 7) ? lines[1].from().y() - lines[0].from().y() : lines[1].from().x() - lines[0].from().x();
    EXPECT_EQ(step, h.expectedStep);
    for (const Op& l : lines)
        EXPECT_EQ(l.pen.width, h.hatchWidth);
}

// A plot wider than 2000 gives the wider spacing. A zero or negative width still steps by 1.
INSTANTIATE_TEST_SUITE_P(Chart, HatchSpacing, ::testing::Values(
    HatchCase{"Narrow_Diagonal", 1500, 2, 3, 11},       // e = 2 + 6 = 8, f = 11
    HatchCase{"Wide_Diagonal", 2500, 2, 4, 31},         // e = 22, f = 31
    HatchCase{"Narrow_Horizontal", 1500, 2, 7, 8},
    HatchCase{"Wide_Vertical", 2500, 2, 8, 22},
    HatchCase{"ZeroWidthSmallPlot", 200, 0, 3, 1},      // spacing 0 would never advance
    HatchCase{"NegativeWidth", 1500, -30, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HatchPolygon, RectangleKeepsItsDeviceMeaningInEveryOrientation)
{
    // The rectangle covers the left half of the box on the page in every
    // orientation: the same hatch lines are drawn, wherever the mirror puts them.
    std::vector<int> expected;
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        QPoint box[4] = {{200, 200}, {500, 200}, {500, 400}, {200, 400}};
        // The page rectangle from x 150 to 349 is mapped to device corners for each orientation.
        // Mapping the hatch lines back must give the same sorted x positions every time.
        const QPoint a = onDevice({150, 100}, o.timeRunsDown, o.chainageLeftToRight);
        const QPoint b = onDevice({349, 600}, o.timeRunsDown, o.chainageLeftToRight);
        c.HatchPolygon(box, {.fillStyle = 8,
                             .colour = 0xFF,
                             .width = 2,
                             .bounds = {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                        std::max(a.y(), b.y())}});
        std::vector<int> xs;
        for (const Op& l : canvas.ofKind(Kind::Line))
            xs.push_back(onDevice(l.from(), o.timeRunsDown, o.chainageLeftToRight).x());
        std::sort(xs.begin(), xs.end());
        if (expected.empty()) {
            expected = xs;
            // Style 8 at width 2 gives vertical lines every 2 units, from the box's left edge at
            // 200 to just past the rectangle's edge at 349.
            ASSERT_GE(xs.size(), 75u);      // every 2 units from 200 to 348
            EXPECT_EQ(xs.front(), 200);
            EXPECT_LE(xs.back(), 352);
        }
        EXPECT_EQ(xs, expected) << o.name;
    }
}

TEST(HatchBand, DiagonalsStayInsideTheBox)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    const QPoint band[5] = {{100, 200}, {1100, 200}, {1100, 230}, {100, 230}, {100, 200}};
    for (int style : {3, 4, 5, 6, 7, 8}) {
        canvas.clearOps();
        // Band hatching computes lines that already lie within the band box, so no clip is set.
        c.HatchBand(style, 5, band, 0xFF, 2);
        ASSERT_GT(canvas.count(Kind::Line), 0) << style;
        for (const Op& l : canvas.ops()) {
            for (QPoint p : l.points) {
                EXPECT_GE(p.x(), 100);
                EXPECT_LE(p.x(), 1100);
                EXPECT_GE(p.y(), 200);
                EXPECT_LE(p.y(), 230);
            }
            EXPECT_FALSE(l.clip);
        }
    }
    canvas.clearOps();
    // A zero or negative hatch step draws nothing for any style.
    c.HatchStepX = 0;
    c.HatchStepY = -5;
    for (int style : {3, 4, 5, 6, 7, 8})
        c.HatchBand(style, 5, band, 0xFF, 2);
    EXPECT_EQ(canvas.count(Kind::Line), 0);
}

} // namespace
} // namespace chart::test
