// No zero, negative, tiny, huge or non-finite input hangs, overflows or crashes.
#include "tests/chart/ChartFixture.h"

#include "model/Annotations.h"
#include "model/Schematic.h"

#include <QImage>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace chart::test {
namespace {

// Doubles fed to every coordinate, date, span and size: zero, negatives, tiny and huge magnitudes,
// the largest double, NaN and both infinities.
const double Values[] = {0.0, -1.0, 1e-300, -1e-9, 1e9, -1e15, 1e300, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()};
// Ints fed to widths, counts, styles, font sizes and device scales, including both int limits,
// where negation and doubling overflow.
const int Ints[] = {0, -1, 1, -1000000, INT_MAX, INT_MIN};

// One plot shape for the whole sweep of values and ints.
struct PlotSetup {
    const char* name;
    int plotWidth;
    int plotHeight;
    bool rangesFromValue;   // the chart ranges themselves are the hostile value
};

// Each instance runs every value against every int on fresh canvases.
class HostileInput : public ::testing::TestWithParam<PlotSetup> {};

// Calls each drawing operation once or more with v in chart coordinates and sizes and n in widths,
// counts and font sizes. Some calls keep sane arguments so that only the chart's own hostile
// ranges and scale act on them.
void everyOperation(LVChart& c, double v, int n)
{
    // A valid date, one day into the range, paired with hostile values so that segments have one
    // good end.
    const double d = Day0 + 1;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    PointFont font;
    font.size = n;

    c.SetTickLengths(v, v);
    c.FillPlotArea(0xFFFFFF);
    c.DrawTimeGrid(v, 0, n, PeriodKind::Day);
    // With fixed arguments, each grid kind 3 to 8 meets only the hostile chart state.
    for (int kind : {3, 4, 5, 6, 7, 8})
        c.DrawTimeGrid(1.0, 0, 1, kind);
    for (int kind : {4, 5, 6, 7})
        c.DrawTimeGrid(v, 0, 1, kind);
    c.DrawChainageGrid(v, 0, n);
    c.DrawChainageGrid(100, 0, 1);
    c.DrawValueGrid(v);
    c.DrawTopChainageAxis(v, 1);
    c.DrawBottomChainageAxis(100, 0);
    // Axis kinds 0 to 10, each with a hostile value and then with fixed arguments.
    for (int kind = 0; kind <= 10; ++kind) {
        c.DrawDateAxis(0, 1, v, kind);
        c.DrawDateAxis(1, 0, 7, kind);
    }
    c.DrawNumericAxis(v);
    // The static period helpers take hostile dates; kind 8 is passed as a plain int.
    LVChart::PeriodStart(v, PeriodKind::Week);
    LVChart::NextPeriod(v, v, PeriodKind::Year);
    LVChart::NextPeriod(d, v, PeriodKind::Quarter);
    LVChart::NextPeriod(d, v, 8);

    // The returned dash phase feeds the next call, so a phase computed from hostile input is tried
    // too.
    double phase = c.DrawTaskLine(0, n, 3, v, 100, d, v, v);
    phase = c.DrawTaskLine(0, n, 2, 0, v, v, d, phase);
    c.DrawTaskLine(0, n, 10, v, v, v, v, 0);
    c.DrawValueLine(0, n, 1, v, 100, 0, v);
    c.DrawDashedLine(4, n, v, 0, 0, v, v);
    c.DrawMilestoneSymbol(float(v), v, v, 0, 0, n);
    // Two points carry a valid chainage or date and two are wholly hostile.
    const ChartPoint points[4] = {{float(v), float(d)}, {100.0f, float(v)}, {float(v), float(v)}, {0.0f, float(d)}};
    for (int style = 0; style <= 9; ++style) {
        c.DrawFilledPolygon(0, n, n, style, points, 4, 1);
        c.DrawStyledPolygon(0, n, n, 3, style, points, 4, 1);
    }
    // n is the point count here, so zero, negative and huge counts reach the polygon code; the
    // next call passes null points with a count of 4.
    c.DrawFilledPolygon(0, 1, 1, 3, points, n, 0);
    c.DrawFilledPolygon(0, 1, 1, 3, nullptr, 4, 0);
    // A device square of side n, with negative and limit sides.
    QPoint device[4] = {{0, 0}, {n, 0}, {n, n}, {0, n}};
    // The bounds' right edge is -n, except that -INT_MIN would overflow, so INT_MAX is used for
    // that case.
    c.HatchPolygon(device, {.fillStyle = 6,
                            .colour = 0,
                            .width = n,
                            .bounds = {n, n, n == INT_MIN ? INT_MAX : -n, INT_MAX}});
    c.HatchBand(6, 4, device, 0, n);
    c.HatchBand(5, 0, device, 0, 1);

    c.DrawLogicLink(n, 0, v, 100, d, v, n, 1);
    c.DrawLogicLink(n, 0, 0, v, v, d, n, 0);
    c.DrawDataDateLine(v, QStringLiteral("dd"), v, font, true, 0);
    c.DrawNonWorkBand(v, v, 0, 6);
    c.DrawNonWorkBand(d, v, 0, 5);
    c.DrawPicture(v, v, v, v, picture);
    // An empty image at a valid position.
    c.DrawPicture(0, d, 1, 1, QImage());
    // The text box has hostile position and centimetre sizes, a point size of n and a two-line
    // text.
    c.DrawTextBox({.chainage = v,
                   .date = v,
                   .widthCm = v,
                   .heightCm = v,
                   .text = QStringLiteral("a\nb"),
                   .pointSize = n,
                   .colour = 0,
                   .style = 0xFF,
                   .fontName = QStringLiteral("Arial")});
    c.DrawLabelAlongLine(QStringLiteral("l"), v, v, n, font, v, n);
    c.DrawLabelAlongLine(QStringLiteral("l"), 0, d, 4, font, v, 1);
    c.DrawLabelAlongLineAtHeight(QStringLiteral("l"), 0, d, 4, font, n, v, 1);

    // One milestone of each kind and one annotation are enough to reach their per-item drawing,
    // with hostile position, label position and sizes.
    std::vector<model::ChgMilestone> chg(1);
    chg[0].Position = v;
    chg[0].LabelPosition = n;
    chg[0].FontSize = n;
    chg[0].LineWidth = n;
    c.DrawChgMilestones(chg, true, true, n);
    std::vector<model::DateMilestone> dates(1);
    dates[0].Position = v;
    dates[0].LabelPosition = n;
    dates[0].FontSize = n;
    c.DrawDateMilestones(dates, true, true, n);
    std::vector<model::Annotate> notes(1);
    notes[0].Chainage = v;
    notes[0].Date = v;
    notes[0].FontSize = n;
    notes[0].Anchor = n;
    c.DrawAnnotations(notes);

    c.SetSchematicScale(v);
    // Seven shapes, one for each ShapeType from 0 to 6, all with hostile geometry.
    std::vector<model::SchemShape> shapes(7);
    for (int i = 0; i < 7; ++i) {
        shapes[i].ShapeType = i;
        shapes[i].Chainage = v;
        shapes[i].VerticalOffset = v;
        shapes[i].Length = float(v);
        shapes[i].Height = float(v);
        shapes[i].Rotation = float(v);
        shapes[i].LineWidth = n;
    }
    c.DrawSchematicShapes(shapes, v, n);
    std::vector<model::SchemLine> lines(1);
    lines[0].StartChainage = v;
    lines[0].EndVerticalOffset = v;
    c.DrawSchematicLines(lines, v, n);
    std::vector<model::SchemText> texts(1);
    texts[0].Chainage = v;
    texts[0].FontSize = n;
    c.DrawSchematicTexts(texts, v);
    // The picture goes first at a hostile offset, then at a hostile size.
    c.DrawSchematicPicture(picture, v, 100, true);
    c.DrawSchematicPicture(picture, 0, v, true);
}

// The chart caps what one call draws: 20,000 grid lines or axis steps,
// 50,000 hatch lines a direction, 10,000 dash cycles. The most hostile round
// of everyOperation draws 940,105 primitives; one far above that has lost
// a cap (a hatch cap ten times as high draws 3.7 million).
constexpr std::size_t MaxOpsPerRound = 2'000'000;
// The page furniture is a fixed set of boxes and texts; no size multiplies it.
constexpr std::size_t MaxOpsPerPage = 100;

// Checks each primitive as it arrives and keeps only a count and the first
// one outside the canvas limit: a round of the sweep draws up to a million,
// too many to record. Device and primitives as a RecordingCanvas has them.
class CountingCanvas : public platform::Canvas {
public:
    // Fixed 96 dpi and a 2000 by 2000 device.
    int pixelsPerInchX() const override { return 96; }
    int pixelsPerInchY() const override { return 96; }
    int fontPixelsPerInch() const override { return 96; }
    QSize deviceSize() const override { return {2000, 2000}; }

    std::size_t count() const { return m_count; }
    // Holds the first primitive found outside, formatted as its coordinates.
    const std::string& outside() const { return m_outside; }   // empty when every primitive was inside
    // Clears the count and the first outside primitive, so one canvas can serve many rounds.
    void reset()
    {
        m_count = 0;
        m_outside.clear();
    }

    // Public, so a test can plant a primitive the mapping would have clamped.
    void deviceLine(QPoint from, QPoint to) override
    {
        // Both ends go through the same check as any point list.
        const QPoint ends[2] = {from, to};
        checkPoints(ends);
    }
    void devicePolygon(std::span<const QPoint> points) override { checkPoints(points); }
    void deviceRectangle(const platform::Rect& r) override { checkRect(r); }
    void deviceFillRect(const platform::Rect& r) override { checkRect(r); }
    void deviceEllipse(const platform::Rect& box) override { checkRect(box); }
    void deviceRoundRect(const platform::Rect& box, int, int) override { checkRect(box); }
    // The text anchor is checked as a one-point span.
    void deviceText(QPoint at, const QString&) override { checkPoints({&at, 1}); }
    void deviceTextRect(const platform::Rect& r, const QString&) override { checkRect(r); }
    void deviceStretch(const platform::Rect& r, const QImage&) override { checkRect(r); }

private:
    // Not std::abs, which overflows on INT_MIN.
    static bool inside(int v) { return v >= -platform::DeviceLimit && v <= platform::DeviceLimit; }
    static bool inside(int x, int y) { return inside(x) && inside(y); }

    // Counts one per primitive, not per point.
    void checkPoints(std::span<const QPoint> points)
    {
        ++m_count;
        for (QPoint p : points) {
            // Only the first offender is kept, so later in-range primitives cannot hide it.
            if (m_outside.empty() && !inside(p.x(), p.y()))
                m_outside = std::to_string(p.x()) + ", " + std::to_string(p.y());
        }
    }
    // A rectangle is inside only when both corners are.
    void checkRect(const platform::Rect& r)
    {
        ++m_count;
        if (m_outside.empty() && !(inside(r.left, r.top) && inside(r.right, r.bottom)))
            m_outside = std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
                        + std::to_string(r.bottom);
    }

    std::size_t m_count = 0;
    std::string m_outside;
};

// What a hostile value may leave behind: device coordinates inside the
// canvas limit, no clip or mirroring left set, and no more than maxOps
// primitives.
void expectBounded(const CountingCanvas& canvas, std::size_t maxOps)
{
    // Each drawing operation must restore the clip and mirroring it sets, or later drawing would
    // be clipped or flipped.
    EXPECT_FALSE(canvas.clip().active);
    EXPECT_FALSE(canvas.mirroredX() || canvas.mirroredY());
    EXPECT_LE(canvas.count(), maxOps);
    EXPECT_EQ(canvas.outside(), "") << "a primitive outside the canvas limit";
}

// The counting canvas rejects what recording every primitive and scanning
// them afterwards rejected: one planted primitive outside the limit, a clip
// or mirror left set, one primitive too many.
TEST(CountingCanvas, RejectsWhatTheRecordedScanRejected)
{
    // Each planted primitive has one coordinate just past the limit or at an int limit; every
    // other coordinate is inside.
    constexpr int L = platform::DeviceLimit;
    const QPoint far(L + 1, 0);
    // Only the third point lies outside, at -L - 1.
    const QPoint polygon[3] = {{0, 0}, {L, -L}, {0, -L - 1}};
    struct Plant {
        const char* name;
        std::function<void(CountingCanvas&)> draw;
    };
    const Plant plants[] = {
        {"line end", [&](CountingCanvas& c) { c.deviceLine({0, 0}, far); }},
        {"polygon point", [&](CountingCanvas& c) { c.devicePolygon(polygon); }},
        {"rectangle corner", [](CountingCanvas& c) { c.deviceRectangle({-L - 1, 0, 10, 10}); }},
        {"filled rectangle corner", [](CountingCanvas& c) { c.deviceFillRect({0, 0, 10, L + 1}); }},
        {"ellipse box", [](CountingCanvas& c) { c.deviceEllipse({0, INT_MIN, 10, 10}); }},
        {"round rectangle box", [](CountingCanvas& c) { c.deviceRoundRect({0, 0, INT_MAX, 10}, 2, 2); }},
        {"text anchor", [](CountingCanvas& c) { c.deviceText({0, L + 1}, QStringLiteral("t")); }},
        {"text rectangle", [](CountingCanvas& c) { c.deviceTextRect({0, 0, 10, -L - 1}, QStringLiteral("t")); }},
        {"picture", [](CountingCanvas& c) { c.deviceStretch({L + 1, 0, 0, 10}, QImage()); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        CountingCanvas canvas;
        // Both primitives sit exactly on the limit, which must still pass.
        canvas.deviceLine({-L, -L}, {L, L});   // the limit itself is inside
        canvas.deviceFillRect({-L, -L, L, L});
        // Two primitives so far, within the bound of 3.
        expectBounded(canvas, 3);
        plant.draw(canvas);
        canvas.deviceLine({0, 0}, {1, 1});     // a later good one does not hide it
        // Four primitives now, within a bound of 4, so the only failure is the planted point.
        EXPECT_NONFATAL_FAILURE(expectBounded(canvas, 4), "outside the canvas limit");
    }

    CountingCanvas canvas;
    // A clip left set must fail even with no primitive drawn.
    canvas.setClipRect(platform::Rect{0, 0, 10, 10});
    EXPECT_NONFATAL_FAILURE(expectBounded(canvas, 1), "clip().active");
    canvas.clearClip();
    // Mirroring X alone is enough to fail.
    canvas.setMirror(true, 100, false, 0);
    EXPECT_NONFATAL_FAILURE(expectBounded(canvas, 1), "mirroredX");
    // After the mapping is reset, two primitives pass a bound of 2 and fail a bound of 1, whose
    // message names count().
    canvas.resetMapping();
    canvas.deviceLine({0, 0}, {1, 1});
    canvas.deviceLine({0, 0}, {1, 1});
    expectBounded(canvas, 2);
    EXPECT_NONFATAL_FAILURE(expectBounded(canvas, 1), "count()");
}

TEST_P(HostileInput, EveryOperationStaysBounded)
{
    const PlotSetup& s = GetParam();
    for (std::size_t i = 0; i < std::size(Values); ++i) {
        const double v = Values[i];
        for (int n : Ints) {
            CountingCanvas canvas;
            // The orientation varies with the value's index and the low bits of n; the sweep hits
            // all four time and chainage direction pairs.
            LVChart c = plotChart(canvas, i % 2 == 0, (i + static_cast<std::size_t>(n & 7)) % 3 != 0);
            c.PlotWidth = s.plotWidth;
            c.PlotHeight = s.plotHeight;
            c.PlotRight = c.PlotLeft + s.plotWidth;
            c.PlotBottom = c.PlotTop + s.plotHeight;
            // Hatch steps of zero, negative and limit size; n / 2 stays in range even for INT_MIN.
            c.HatchStepX = n;
            c.HatchStepY = n / 2;
            if (s.rangesFromValue)
                c.SetRanges(v, v * 2, v, v + 1e-12, v);
            else
                c.SetRanges(0, 1000, Day0, Day0 + 100, Day0);
            // Pixels per centimetre of zero, negative or int-limit size.
            c.DeviceScale(n, n);
            everyOperation(c, v, n);
            expectBounded(canvas, MaxOpsPerRound);
        }
    }
}

// Plot sizes normal, zero and negative, with fixed ranges or ranges taken from the hostile value.
INSTANTIATE_TEST_SUITE_P(Chart, HostileInput, ::testing::Values(
    PlotSetup{"NormalPlot", 1000, 500, false},
    PlotSetup{"ZeroPlot", 0, 0, false},
    PlotSetup{"NegativePlot", -300, -10, false},
    PlotSetup{"HostileRanges", 1000, 500, true},
    PlotSetup{"HostileRangesZeroPlot", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileLayout, HugeAndNegativeBlocks)
{
    CountingCanvas canvas;
    // One chart is reused for every round, so hostile state from one layout carries into the next;
    // only the canvas count is reset.
    LVChart c(&canvas, 0, 0, 500, 400);
    for (double v : Values) {
        for (int n : Ints) {
            c.DeviceScale(n, n);
            c.SetMinBlockHeight(n);
            c.SetMargins(n, n, n, n);
            // Every block is shown and sized from v and n, so each block's layout meets the
            // hostile sizes.
            c.LayoutPage({.bandShown = true,
                          .titleShown = true,
                          .revisionShown = true,
                          .legendShown = true,
                          .logoShown = true,
                          .bandHeightCm = v,
                          .legendWidthCm = v,
                          .legendRows = n,
                          .revisionColumn1Cm = v,
                          .revisionColumn2Cm = v,
                          .logoWidthCm = v,
                          .logoHeightCm = v,
                          .revisionRows = n,
                          .titleLines = n,
                          .footerShown = true,
                          .footerHeight = v});
            // Fixed ranges keep the test on the page furniture rather than the plot scale.
            c.SetRanges(0, 10, 0, 10, 0);
            c.FillTitleBlock();
            c.DrawTitleBlock(true, "a", "b", "c", n, "l", "c", "r");
            c.DrawLegend(true);
            c.DrawLegendEntry(n, {.text = "e",
                                  .planned = {.colour = 0, .style = n, .width = n},
                                  .actual = {.colour = 0, .style = n, .width = n},
                                  .actualShown = true});
            c.FillRevisionBox();
            c.DrawRevisionTable({}, n);
            c.DrawLogoBox();
            c.DrawLogo(QImage());
            c.DrawPlotBorder();
            c.DrawFooter("f");
            c.FillSchematicBand();
            expectBounded(canvas, MaxOpsPerPage);
            canvas.reset();
        }
    }
}

} // namespace
} // namespace chart::test
