// Lines, software dashes, milestone diamonds, polygons and hatching.
#include "chart/LVChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace chart {

using platform::deviceUnit;

namespace {

// Upper bound on dash-and-gap cycles drawn per DrawDashedLine call, so a very long line or a very
// fine pattern still ends the loop after this many cycles.
constexpr int MaxDashCycles = 10000;
// Hatching never draws more lines than this in one call, whatever the box.
constexpr long long MaxHatchLines = 50000;

// True only when all four values are finite; DrawDashedLine checks this before any arithmetic so
// NaN or infinite ends draw nothing.
bool finite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Codes 2 to 5 pick a platform pen style; every other code, including 1 and out-of-range values,
// falls back to Solid. Only DrawStyledPolygon uses this, and it sets the pen back to Solid
// afterwards.
platform::PenStyle penStyleOf(int lineStyle)
{
    switch (lineStyle) {
    case 2: return platform::PenStyle::Dash;
    case 3: return platform::PenStyle::Dot;
    case 4: return platform::PenStyle::DashDot;
    case 5: return platform::PenStyle::DashDotDot;
    default: return platform::PenStyle::Solid;
    }
}

// Device points of a polygon, kept between calls so that drawing a band
// allocates nothing once the buffer has grown.
std::vector<QPoint>& pointBuffer()
{
    // thread_local gives each thread its own buffer. It is never shrunk, so its size is the
    // largest point count seen on that thread.
    thread_local std::vector<QPoint> buffer;
    return buffer;
}

// Expects b > 0 (callers pass spacings clamped to at least 1). Integer division truncates toward
// zero, which is already the ceiling for a negative a: ceilDiv(7, 3) = (7 + 2) / 3 = 3,
// ceilDiv(-7, 3) = -(7 / 3) = -2.
long long ceilDiv(long long a, long long b)
{
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Mirror of ceilDiv for b > 0: floorDiv(7, 3) = 2, floorDiv(-7, 3) = -((7 + 2) / 3) = -3.
long long floorDiv(long long a, long long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// Walks along the line by arc length, drawing a dash of length d at each cycle start s and
// stepping d + g. The return value lets a chain of segments continue one pattern. Example: w = 1,
// style 3 (d 4, g 3), length 10, phase 0. Dashes cover 0–4 and 7–10, the last cycle starts at 7,
// and the call returns 7 - 10 = -3. The next call starts at s = -3, so only the last unit of that
// dash is drawn before the gap.
double LVChart::DrawDashedLine(int lineStyle, int penWidth, double x1, double x2, double y1, double y2, double phase)
{
    // Returning 0 here makes the next segment start a fresh pattern.
    if (!Canvas || !finite(x1, x2, y1, y2) || !std::isfinite(phase))
        return 0.0;
    // A pen of width 0 draws one unit wide; its pattern is laid as for 1,
    // in the units of the device the page was laid out for, yet never finer
    // than a unit of the device drawn on (a finer one only costs segments).
    const double w = std::max(std::max(penWidth, 1) * Canvas->penScale(), 1.0);
    // Styles other than 2, 3 and 4 (for example 1 or 5) fall through with dash and gap both one
    // pen width. With w = 3, style 4 gives dashes of 24 and gaps of 15.
    double d = w, g = w;
    switch (lineStyle) {
    case 2: d = 0.1 * w; g = 2.0 * w; break;
    case 3: d = 4.0 * w; g = 3.0 * w; break;
    case 4: d = 8.0 * w; g = 5.0 * w; break;
    default: break;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // A zero-length line gets a zero direction. The loop then draws nothing, because either s <
    // length fails or each clipped dash has a == b.
    const double ux = length > 0.0 ? dx / length : 0.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    const bool horizontal = (y1 == y2);
    const double stepX = (x2 >= x1) ? 1.0 : -1.0;
    const double stepY = (y2 >= y1) ? 1.0 : -1.0;

    // A positive phase is treated as 0. A negative phase -p starts the first cycle p units before
    // the line's start, so only the unfinished rest of that dash shows.
    double s = std::min(phase, 0.0);
    double cycleStart = s;
    for (int cycle = 0; cycle < MaxDashCycles && s < length; ++cycle) {
        cycleStart = s;
        const double a = std::max(s, 0.0);
        const double b = std::min(s + d, length);
        // a < b only when some part of this cycle's dash lies on the line.
        if (a < b) {
            double sx = x1 + ux * a, sy = y1 + uy * a;
            double ex = x1 + ux * b, ey = y1 + uy * b;
            // On a non-horizontal line, a dash that is not the last piece and that moves less than
            // one unit along an axis has its end pushed one unit further along that axis, in the
            // line's direction. Each such dash therefore spans at least one device unit on that
            // axis after rounding.
            if (!horizontal && b < length) {
                if (std::abs(ex - sx) < 1.0)
                    ex += stepX;
                if (std::abs(ey - sy) < 1.0)
                    ey += stepY;
            }
            Canvas->line(deviceUnit(sx), deviceUnit(sy), deviceUnit(ex), deviceUnit(ey));
        }
        s += d + g;
    }
    // Only lines running down the page (y2 > y1) hand back the leftover phase; any other line
    // returns 0, and the next call restarts the pattern.
    if (y2 > y1)
        return cycleStart - length;
    return 0.0;
}

// x and y are device coordinates of the centre. The half-extents come from the size in cm, e.g.
// 0.4 cm at 40 units per cm gives hx = 8, a diamond 16 units wide. The previous brush, pen colour
// and pen width are put back afterwards.
void LVChart::DrawMilestoneSymbol(float sizeCm, double x, double y, Colour fillColour, Colour penColour, int penWidth)
{
    if (!Canvas)
        return;
    const int hx = deviceUnit(sizeCm / 2.0 * PixelsPerCmX);
    const int hy = deviceUnit(sizeCm / 2.0 * PixelsPerCmY);
    const platform::Brush brush = Canvas->brush();
    const platform::Pen pen = Canvas->pen();
    Canvas->setBrushColour(fillColour);
    Canvas->setPenColour(penColour);
    Canvas->setPenWidth(penWidth);
    const QPoint diamond[4] = {
        {deviceUnit(x), deviceUnit(y - hy)},
        {deviceUnit(x + hx), deviceUnit(y)},
        {deviceUnit(x), deviceUnit(y + hy)},
        {deviceUnit(x - hx), deviceUnit(y)},
    };
    Canvas->polygon(diamond);
    Canvas->setBrush(brush);
    Canvas->setPenColour(pen.colour);
    Canvas->setPenWidth(pen.width);
}

// Sets the chart mapping and clips to the plot rectangle. Each caller must later call clearClip
// and ResetMapping, which DrawTaskLine and DrawValueLine do.
void LVChart::beginLine(Colour colour, int penWidth)
{
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(penWidth);
    Canvas->setBrushColour(BackgroundColour);
    Canvas->setClipRect({PlotLeft, PlotTop, deviceUnit(PlotLeft + double(PlotWidth)),
                         deviceUnit(PlotTop + double(PlotHeight))});
}

// Returns the phase for the next segment of a task line. It is the value from DrawDashedLine for
// styles 2–4, and the incoming phase unchanged for solid lines or when there is no canvas.
double LVChart::DrawTaskLine(Colour colour, int penWidth, int lineStyle, double chainage1, double chainage2,
                             double date1, double date2, double phase)
{
    if (!Canvas)
        return phase;
    beginLine(colour, penWidth);
    const int x1 = XOf(chainage1), y1 = YOf(date1);
    const int x2 = XOf(chainage2), y2 = YOf(date2);
    double result = phase;
    if (lineStyle >= 2 && lineStyle <= 4) {
        result = DrawDashedLine(lineStyle, penWidth, x1, x2, y1, y2, phase);
    } else {
        Canvas->line(x1, y1, x2, y2);
    }
    // A milestone diamond, with a pen of colour 0, is added only for style 10 and only when both
    // ends coincide; the zero-length line is still drawn first.
    if (lineStyle == 10 && chainage1 == chainage2 && date1 == date2)
        DrawMilestoneSymbol(MilestoneSize, x1, y1, colour, 0, penWidth);
    Canvas->clearClip();
    ResetMapping();
    return result;
}

// Here styles 1–3 go to DrawDashedLine, so style 1 gets its fallback pattern of equal dash and
// gap. The phase always starts at 0 and the returned phase is dropped.
void LVChart::DrawValueLine(Colour colour, int penWidth, int lineStyle, double chainage1, double chainage2,
                            double value1, double value2)
{
    if (!Canvas)
        return;
    beginLine(colour, penWidth);
    const int x1 = XOf(chainage1), y1 = ValueYOf(value1);
    const int x2 = XOf(chainage2), y2 = ValueYOf(value2);
    if (lineStyle >= 1 && lineStyle <= 3) {
        DrawDashedLine(lineStyle, penWidth, x1, x2, y1, y2, 0.0);
    } else {
        Canvas->line(x1, y1, x2, y2);
    }
    Canvas->clearClip();
    ResetMapping();
}

// device must hold at least count points. HatchPolygon converts device in place to device units
// and resets the mapping; the border step below relies on that. The brush is set to the fill
// colour only for fillStyle 1. Otherwise the Clear brush set by the caller stays, and the polygon
// is outlined only.
void LVChart::drawPolygon(Colour colour, int penWidth, int hatchWidth, int fillStyle, const ChartPoint* points,
                          int count, int blackBorder, QPoint* device)
{
    for (int i = 0; i < count; ++i)
        device[i] = QPoint(XOf(points[i].chainage), YOf(points[i].date));
    const std::span<const QPoint> polygon(device, static_cast<std::size_t>(count));
    if (fillStyle == 1)
        Canvas->setBrushColour(colour);
    Canvas->polygon(polygon);
    HatchPolygon(std::span<QPoint>(device, static_cast<std::size_t>(count)),
                 {.fillStyle = fillStyle,
                  .colour = colour,
                  .width = hatchWidth,
                  .bounds = {PlotLeft, PlotTop, deviceUnit(PlotLeft + double(PlotWidth)),
                             deviceUnit(PlotTop + double(PlotHeight))}});
    if (blackBorder == 1) {
        // The points are now device points and the mapping the identity: the
        // outline is drawn again where it was, clipped to the inside, so only
        // its inner half shows.
        Canvas->setClipPolygon(polygon, {PlotLeft, PlotTop, deviceUnit(PlotLeft + double(PlotWidth)),
                                         deviceUnit(PlotTop + double(PlotHeight))});
        Canvas->setPenWidth(penWidth);
        Canvas->setPenColour(0);
        Canvas->polygon(polygon);
        Canvas->clearClip();
    }
}

// Only 1 to MaxPolygonPoints − 1 points are drawn; with no points or too many, only the pen, brush
// and clip state is set and restored. Points go into the reusable thread-local buffer, grown to
// count when needed.
void LVChart::DrawFilledPolygon(Colour colour, int penWidth, int hatchWidth, int fillStyle, const ChartPoint* points,
                                int count, int blackBorder)
{
    if (!Canvas)
        return;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(penWidth);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    clipToPlot();
    if (points && count > 0 && count < MaxPolygonPoints) {
        std::vector<QPoint>& buffer = pointBuffer();
        if (buffer.size() < static_cast<std::size_t>(count))
            buffer.resize(static_cast<std::size_t>(count));
        drawPolygon(colour, penWidth, hatchWidth, fillStyle, points, count, blackBorder, buffer.data());
    }
    Canvas->clearClip();
    Canvas->setBrushColour(BackgroundColour);
    ResetMapping();
}

// Same as DrawFilledPolygon but with a stack array, so count must stay below
// MaxStyledPolygonPoints. The pen style from lineStyle applies to the outline and is reset to
// Solid at the end.
void LVChart::DrawStyledPolygon(Colour colour, int penWidth, int hatchWidth, int lineStyle, int fillStyle,
                                const ChartPoint* points, int count, int blackBorder)
{
    if (!Canvas)
        return;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(penWidth);
    Canvas->setPenStyle(penStyleOf(lineStyle));
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    clipToPlot();
    if (points && count > 0 && count < MaxStyledPolygonPoints) {
        QPoint device[MaxStyledPolygonPoints];
        drawPolygon(colour, penWidth, hatchWidth, fillStyle, points, count, blackBorder, device);
    }
    Canvas->clearClip();
    Canvas->setBrushColour(BackgroundColour);
    Canvas->setPenStyle(platform::PenStyle::Solid);
    ResetMapping();
}

// The bounding box is measured in the mapped frame before the points are turned into device units.
// All hatch lines are then drawn in that frame, and the clip polygon and bounds keep them inside
// the shape. Horizontals and verticals are e apart. Diagonals are 45° lines whose starts are f =
// 1.414·e apart along x, which puts them about e apart measured square to the lines.
void LVChart::HatchPolygon(std::span<QPoint> points, const Hatching& hatch)
{
    if (!Canvas || points.empty())
        return;
    const int left = hatch.bounds.left, top = hatch.bounds.top;
    const int right = hatch.bounds.right, bottom = hatch.bounds.bottom;
    const int hatchWidth = hatch.width;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPenColour(hatch.colour);
    Canvas->setPenWidth(hatchWidth);
    long long xmin = points[0].x(), xmax = xmin, ymin = points[0].y(), ymax = ymin;
    for (const QPoint& p : points.subspan(1)) {
        xmin = std::min<long long>(xmin, p.x());
        xmax = std::max<long long>(xmax, p.x());
        ymin = std::min<long long>(ymin, p.y());
        ymax = std::max<long long>(ymax, p.y());
    }
    // Each diagonal runs from ymin to ymax and moves H across in x, which makes it 45°.
    const long long H = ymax - ymin;
    Canvas->toDevice(points);
    Canvas->setClipPolygon(points, hatch.bounds);

    // Spaced in the units of the device the page was laid out for: a
    // preview shows the printer's pattern, smaller.
    const double unit = Canvas->penScale();
    // Plots 2000 or more units across get spacing hatchWidth + 20. Narrower ones grow with width:
    // across 1000, hatchWidth 2 gives e = 2 + 4 = 6; with unit 1.5, f = (long long)(6 × 1.414 ×
    // 1.5) = 12 and e = 9.
    const long long across = static_cast<long long>((static_cast<long long>(right) - left) / unit);
    long long e = hatchWidth + 20LL;
    if (across < 2000)
        e = hatchWidth + across / 250;
    long long f = static_cast<long long>(e * 1.414 * unit);
    e = static_cast<long long>(e * unit);
    // A spacing of 0 or less would never advance.
    e = std::max(e, 1LL);
    f = std::max(f, 1LL);

    // Only lines that can cross the rectangle are drawn (the others would be
    // clipped away); they keep the places they have in the whole pattern.
    // The lines are laid in the default frame and the rectangle is in device
    // units: the mirror (its own inverse) brings the rectangle into that
    // frame. A wide line is kept while its stroke can reach the rectangle.
    const QPoint cornerA = Canvas->toDevice(QPoint(left, top));
    const QPoint cornerB = Canvas->toDevice(QPoint(right, bottom));
    // Half the device pen width plus one unit; the rectangle is widened by this on every side.
    const long long reach = std::abs(static_cast<long long>(Canvas->devicePen().width)) / 2 + 1;
    const long long l = std::min(cornerA.x(), cornerB.x()) - reach, r = std::max(cornerA.x(), cornerB.x()) + reach;
    const long long t = std::min(cornerA.y(), cornerB.y()) - reach, b = std::max(cornerA.y(), cornerB.y()) + reach;
    // ya..yb are the rows, counted from ymin, where the box and the widened rectangle overlap; if
    // ya > yb no diagonal can reach the rectangle.
    const long long ya = std::max(t, ymin) - ymin, yb = std::min(b, ymax) - ymin;
    auto line = [this](long long ax, long long ay, long long bx, long long by) {
        Canvas->line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by));
    };
    // At row offset y' the line's x is x − y'. It meets the rectangle only if x − ya ≥ l and x −
    // yb ≤ r, which gives k0 and k1 below.
    auto rising = [&] {         // (x, ymin) to (x − H, ymax), x = xmin + k f while x ≤ xmax + H
        if (ya > yb)
            return;
        const long long k0 = std::max(0LL, ceilDiv(l + ya - xmin, f));
        const long long k1 = std::min(floorDiv(xmax + H - xmin, f), floorDiv(r + yb - xmin, f));
        for (long long k = k0, n = 0; k <= k1 && n < MaxHatchLines; ++k, ++n) {
            const long long x = xmin + k * f;
            line(x, ymin, x - H, ymax);
        }
    };
    // At row offset y' the line's x is x + y'. It meets the rectangle only if x + yb ≥ l and x +
    // ya ≤ r.
    auto falling = [&] {        // (x, ymin) to (x + H, ymax), x = xmin − H + k f while x ≤ xmax
        if (ya > yb)
            return;
        const long long base = xmin - H;
        const long long k0 = std::max(0LL, ceilDiv(l - yb - base, f));
        const long long k1 = std::min(floorDiv(xmax - base, f), floorDiv(r - ya - base, f));
        for (long long k = k0, n = 0; k <= k1 && n < MaxHatchLines; ++k, ++n) {
            const long long x = base + k * f;
            line(x, ymin, x + H, ymax);
        }
    };
    // Keeps only rows k·e from ymin that fall between t and b.
    auto horizontals = [&] {    // y = ymin + k e while y ≤ ymax
        const long long k0 = std::max(0LL, ceilDiv(t - ymin, e));
        const long long k1 = std::min(floorDiv(ymax - ymin, e), floorDiv(b - ymin, e));
        for (long long k = k0, n = 0; k <= k1 && n < MaxHatchLines; ++k, ++n)
            line(xmin, ymin + k * e, xmax, ymin + k * e);
    };
    // Keeps only columns k·e from xmin that fall between l and r.
    auto verticals = [&] {      // x = xmin + k e while x ≤ xmax
        const long long k0 = std::max(0LL, ceilDiv(l - xmin, e));
        const long long k1 = std::min(floorDiv(xmax - xmin, e), floorDiv(r - xmin, e));
        for (long long k = k0, n = 0; k <= k1 && n < MaxHatchLines; ++k, ++n)
            line(xmin + k * e, ymin, xmin + k * e, ymax);
    };
    // 3 and 4 draw one diagonal family each, 5 a square grid, 6 both diagonals, 7 horizontals
    // only, 8 verticals only; other styles (including the solid fill 1) draw nothing but still
    // leave the points converted.
    switch (hatch.fillStyle) {
    case 3: rising(); break;
    case 4: falling(); break;
    case 5: horizontals(); verticals(); break;
    case 6: falling(); rising(); break;
    case 7: horizontals(); break;
    case 8: verticals(); break;
    default: break;
    }
    Canvas->clearClip();
    ResetMapping();
}

// devicePoints are already device units and the canvas mapping is not changed. Instead of
// clipping, the lines are confined by hand to the polygon's bounding box cut down to the plot
// rectangle. Steps come from HatchStepX and HatchStepY; diagonals advance by HatchStepX along x.
void LVChart::HatchBand(int fillStyle, int count, const QPoint* devicePoints, Colour colour, int penWidth)
{
    if (!Canvas || !devicePoints || count <= 0)
        return;
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(penWidth);
    long long xmin = 10000000, ymin = 10000000, xmax = 0, ymax = 0;
    for (int i = 0; i < count; ++i) {
        xmin = std::min<long long>(xmin, devicePoints[i].x());
        xmax = std::max<long long>(xmax, devicePoints[i].x());
        ymin = std::min<long long>(ymin, devicePoints[i].y());
        ymax = std::max<long long>(ymax, devicePoints[i].y());
    }
    xmin = std::max<long long>(xmin, PlotLeft);
    xmax = std::min<long long>(xmax, deviceUnit(PlotLeft + double(PlotWidth)));
    ymin = std::max<long long>(ymin, PlotTop);
    ymax = std::min<long long>(ymax, deviceUnit(PlotTop + double(PlotHeight)));
    // A box wholly outside the plot rectangle is skipped.
    if (xmin > xmax || ymin > ymax)
        return;
    const long long H = ymax - ymin;
    // A step of 0 or less would never advance: such a band is left unhatched.
    const long long sx = HatchStepX, sy = HatchStepY;
    auto line = [this](long long ax, long long ay, long long bx, long long by) {
        Canvas->line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by));
    };
    auto verticals = [&] {
        if (sx <= 0)
            return;
        long long n = 0;
        for (long long x = xmin; x <= xmax && n < MaxHatchLines; x += sx, ++n)
            line(x, ymin, x, ymax);
    };
    auto horizontals = [&] {
        if (sy <= 0)
            return;
        long long n = 0;
        for (long long y = ymin; y <= ymax && n < MaxHatchLines; y += sy, ++n)
            line(xmin, y, xmax, y);
    };
    // Each diagonal keeps x + y = t + ymin, with both ends cut to the box. Example: box x 0–10, y
    // 0–4 (H = 4), t = 12 gives (10, 2) to (8, 4).
    auto rising = [&] {         // x + y = t + ymin
        if (sx <= 0)
            return;
        long long n = 0;
        for (long long t = xmin; t <= xmax + H && n < MaxHatchLines; t += sx, ++n)
            line(std::min(xmax, t), ymin + std::max(0LL, t - xmax), std::max(xmin, t - H),
                 ymax - std::max(0LL, xmin - (t - H)));
    };
    // Each diagonal keeps y − ymin = x − t, with both ends cut to the box. Example: box x 0–10, y
    // 0–4, t = −2 gives (0, 2) to (2, 4).
    auto falling = [&] {        // y − ymin = x − t
        if (sx <= 0)
            return;
        long long n = 0;
        for (long long t = xmin - H; t <= xmax && n < MaxHatchLines; t += sx, ++n)
            line(std::max(xmin, t), ymin + std::max(0LL, xmin - t), std::min(xmax, t + H),
                 ymax - std::max(0LL, t + H - xmax));
    };
    // 3 and 4 pick one diagonal family each, 6 both, 5 a grid, 7 and 8 horizontals or verticals
    // alone; any other style draws nothing.
    switch (fillStyle) {
    case 8: verticals(); break;
    case 7: horizontals(); break;
    case 4: rising(); break;
    case 3: falling(); break;
    case 6: rising(); falling(); break;
    case 5: verticals(); horizontals(); break;
    default: break;
    }
}

} // namespace chart
