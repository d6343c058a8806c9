/*
 * Draws the two rate graphs onto a canvas through an LVChart. DrawRateGraphFrame lays out the
 * page, title block, grids and axes, and sets the chart's chainage and value ranges. The two draw
 * functions then add value lines on that mapping. drawRateGraph draws one flat line per planned
 * row and per actual row that has a rate. drawAverageGraph draws each list's running-average
 * curve, either one segment per row or the detailed step-by-step walk, skipping segments already
 * drawn at the same device pixels.
 */
#include "reports/RateGraphs.h"

#include "chart/LVChart.h"
#include "platform/Canvas.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace reports {

namespace {

constexpr chart::Colour kButtonFace = static_cast<chart::Colour>(0xFF00000F);
constexpr chart::Colour kBlue = 0xFF0000;
constexpr chart::Colour kRed = 0x0000FF;

// A curve segment's end points in device units.
struct DeviceSegment {
    int x1, y1, x2, y2;
    bool operator==(const DeviceSegment&) const = default;
};
// Packs each end point's two coordinates into one 64-bit word and mixes the two words, so segments
// equal in all four coordinates hash alike, as operator== requires.
struct DeviceSegmentHash {
    std::size_t operator()(const DeviceSegment& s) const
    {
        const auto a = (std::uint64_t(std::uint32_t(s.x1)) << 32) | std::uint32_t(s.y1);
        const auto b = (std::uint64_t(std::uint32_t(s.x2)) << 32) | std::uint32_t(s.y2);
        return std::hash<std::uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
    }
};
// At most this many segments (1,048,576) are kept per curve; a segment met again after the set is
// emptied is simply drawn again.
constexpr std::size_t kMostRemembered = 1 << 20;

} // namespace

void DrawRateGraphFrame(chart::LVChart& chart, platform::Canvas& canvas, QSize page, const QString& title,
                        double minChainage, double maxChainage, double maxRate)
{
    chart.Init(&canvas, {.left = 2,
                         .top = 2,
                         .width = page.width() - 4,
                         .height = page.height() - 4,
                         .hatchStepX = 20,
                         .hatchStepY = 20,
                         .valueAxisColour = 0,
                         .axisColour = 0,
                         .milestoneSize = 1.0f});
    chart.SetMargins(70, 0, 30, 0);
    chart.LayoutPage({.titleShown = true, .titleLines = 2});
    chart.SetBlockColours(kButtonFace, 0xFFFFFF, 0xFFFF, 0xFFFFFF, kButtonFace, 0xFFFFFF);
    chart.SetLineWidths(1, 1, 1, 1, 3, 1);
    chart.SetAxisStyle(1, 0x808080, 5, 1, 0);
    chart.FillPage(kButtonFace);
    chart.FillTitleBlock();
    chart.DrawTitleBlock(false, title, QString(), QString(), 2, QString(), QString(), QString());
    chart.FillPlotArea(0xFFFFFF);
    // The chainage axis is padded out to whole tick steps: chainages 130 to 870 give a step of 100
    // and a range of 100 to 900.
    const double step = ChainageTickStep(std::fabs(maxChainage - minChainage));
    const ChainageRange range = chainageRange(minChainage, maxChainage, step);
    // The value axis leaves a tenth of headroom above the largest rate, taken before a zero rate
    // is replaced below.
    chart.SetRanges(range.lo, range.hi, 0.0, 1.1 * maxRate, 0.0);
    // With a zero largest rate ValueTickStep would return a step of 0; with 1 it returns 0.05, so
    // the grid has a usable step.
    if (maxRate == 0.0)
        maxRate = 1.0;
    const double valueStep = ValueTickStep(maxRate);
    chart.DrawValueGrid(valueStep);
    chart.DrawNumericAxis(valueStep);
    chart.DrawChainageGrid(step, 0, 1);
    chart.SetTickLengths(5, 5);
    chart.DrawTopChainageAxis(step, 0);   // labels on the ticks
}

void drawRateGraph(platform::Canvas& canvas, QSize page, const RateReport& report)
{
    chart::LVChart chart;
    DrawRateGraphFrame(chart, canvas, page, QStringLiteral("Progress Rate v Chainage"), report.minChainage,
                       report.maxChainage, report.maxRate);
    for (const RateRow& row : report.planned)
        chart.DrawValueLine(kBlue, 3, 0, row.from, row.to, row.rate, row.rate);
    for (const RateRow& row : report.actual) {
        // Actual rows with no positive duration carry a NaN rate and are left off the graph, just
        // as their table cell shows a dash.
        if (!std::isnan(row.rate))
            chart.DrawValueLine(kRed, 3, 0, row.from, row.to, row.rate, row.rate);
    }
}

void drawAverageGraph(platform::Canvas& canvas, QSize page, const AverageReport& report, bool simple)
{
    chart::LVChart chart;
    DrawRateGraphFrame(chart, canvas, page, QStringLiteral("O/A Average Progress Rate v Chainage"),
                       report.minChainage, report.maxChainage, report.maxRate);
    // Whole units about a pixel wide: the curve never draws more segments
    // than the plot has pixels across a row.
    const ChainageRange range = chainageRange(
        report.minChainage, report.maxChainage, ChainageTickStep(std::fabs(report.maxChainage - report.minChainage)));
    // Pixels per chainage unit across the padded range: a 500-pixel plot over 0 to 10000 gives
    // 0.05, so unitsPerStep gives 20 units per step.
    const double pixelsPerUnit =
        std::fabs(double(chart.XOf(range.hi)) - double(chart.XOf(range.lo))) / (range.hi - range.lo);
    const double step = unitsPerStep(pixelsPerUnit);
    const auto draw = [&](const std::vector<AverageRow>& rows, chart::Colour colour, bool actualRows) {
        // The simple curve has one segment per row, so it needs no set of drawn segments.
        if (simple) {
            for (const CurveSegment& s : simpleCurve(rows))
                chart.DrawValueLine(colour, 3, 0, s.chainage1, s.chainage2, s.value1, s.value2);
            return;
        }
        // Overlapping rows walk the same pixels again and again: a segment
        // on pixels already drawn in this colour adds nothing. The set of
        // drawn segments is bounded; when full it starts again.
        std::unordered_set<DeviceSegment, DeviceSegmentHash> drawn;
        forEachDetailedSegment(rows, actualRows, step, [&](const CurveSegment& s) {
            const DeviceSegment device{chart.XOf(s.chainage1), chart.ValueYOf(s.value1), chart.XOf(s.chainage2),
                                       chart.ValueYOf(s.value2)};
            if (drawn.size() >= kMostRemembered)
                drawn.clear();
            // Segments are compared in device coordinates, so steps that map to the same pixels
            // count as one and only the first is drawn.
            if (!drawn.insert(device).second)
                return;
            chart.DrawValueLine(colour, 3, 0, s.chainage1, s.chainage2, s.value1, s.value2);
        });
    };
    // Planned is drawn first, so the actual curve lies over it where the two cross.
    draw(report.planned, kBlue, false);
    draw(report.actual, kRed, true);
}

} // namespace reports
