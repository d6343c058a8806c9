/*
 * Sets up LVChart's state and maps chart values to device units. The constructors and Init lay out
 * the page and plot rectangles, clamp caller lengths, then reset the ranges, scales and widths.
 * The setters store fonts, colours and widths, and SetRanges turns the plot size and value ranges
 * into the scales that the coordinate methods use. Call order matters: DeviceScale comes before
 * SetTickLengths and ApplySlotFont, and SetRanges comes after the plot size is final. MappingKey
 * condenses into one number every value the device mapping reads.
 */
#include "chart/LVChart.h"

#include "model/DayNumber.h"
#include "model/Text.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace chart {

using platform::deviceUnit;

// Every default date in resetDrawingDefaults comes from here, so its three calls agree on the same
// day.
double ChartToday()
{
    return model::StartupDate();
}

std::uint64_t LVChart::MappingKey() const
{
    // Each value is folded in by xor and then multiply, so both the values and their order change
    // the key.
    std::uint64_t key = 0xcbf29ce484222325ULL;
    auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 0x100000001b3ULL; };
    // Doubles are mixed by bit pattern, so 0.0 and -0.0 give different keys; with no canvas, 0.0
    // stands in for its pen scale.
    for (double v : {DateMin, DateMax, ChainageMin, ChainageMax, ScaleX, ScaleY,
                     static_cast<double>(MilestoneSize), Canvas ? Canvas->penScale() : 0.0})
        mix(std::bit_cast<std::uint64_t>(v));
    // Ints are sign-extended to 64 bits first, so a negative position gives its own key.
    for (int v : {PlotLeft, PlotTop, PlotWidth, PlotHeight, PlotRight, PlotBottom, PixelsPerCmX, PixelsPerCmY,
                  Canvas ? Canvas->fontPixelsPerInch() : 0})
        mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    // Both flags are packed into one word as bits 0 and 1, so each of the four orientations mixes
    // in a distinct value.
    mix((TimeRunsDown ? 1U : 0U) | (ChainageLeftToRight ? 2U : 0U));
    return key;
}

namespace {
// Lengths handed in by callers are kept within the device range, so that
// sums of a few of them never overflow.
int bounded(long long v)
{
    // The value is clamped while it is still 64-bit, so the narrowing cast always receives a value
    // that fits.
    return static_cast<int>(std::clamp<long long>(v, -platform::DeviceLimit, platform::DeviceLimit));
}
} // namespace

platform::FontStyle fontStyleOf(std::uint8_t styleBits)
{
    return {(styleBits & model::FontBold) != 0, (styleBits & model::FontItalic) != 0,
            (styleBits & model::FontUnderline) != 0, (styleBits & model::FontStrikeOut) != 0};
}

// All other fields keep their in-class defaults; with those defaults PlotRight becomes 150 and
// PlotBottom 165.
LVChart::LVChart()
{
    HatchStepX = HatchStepY = 17;
    PlotRight = PlotLeft + PlotWidth;
    PlotBottom = PlotTop + PlotHeight;
    resetDrawingDefaults();
}

// For example, left 0 and width 800 give a plot from 200 to 600 across, with its top 65 below the
// page top.
LVChart::LVChart(platform::Canvas* canvas, int left, int top, int width, int height) : Canvas(canvas)
{
    left = bounded(left);
    top = bounded(top);
    width = bounded(width);
    height = bounded(height);
    PageLeft = left;
    PageTop = top;
    PageWidth = width;
    PageHeight = height;
    PageRight = left + width;
    PageBottom = top + height;
    TitleTop = top + 5;
    TitleBottom = top + 25;
    BandLeft = left;
    BandTop = top + 30;
    BandHeight = 30;
    PlotLeft = left + width / 4;
    PlotTop = top + 65;
    PlotWidth = width / 2;
    PlotHeight = 100;
    PlotRight = PlotLeft + PlotWidth;
    PlotBottom = PlotTop + PlotHeight;
    resetDrawingDefaults();
}

// This overwrites ranges, scales, widths and ticks, so any SetRanges or SetLineWidths made before
// a constructor or Init is lost.
void LVChart::resetDrawingDefaults()
{
    DayOneDate = ChartToday();
    ChainageMin = 0.0;
    ChainageMax = 1.0;
    DateMin = ChartToday();
    DateMax = ChartToday() + 1.0;
    ScaleX = 1.0;
    ScaleY = 1.0;
    ChainageTick = TimeTick = 5;
    FrameWidth = ValueGridWidth = ValueAxisWidth = DataDateWidth = 1;
    BorderWidth = 1;
    SchematicRatio = 1.0;
    FontScale = 1.0;
    AxisWidth = 2;
}

// The plot rectangle is left as it was, and the scales return to 1 until SetRanges runs again.
void LVChart::Init(platform::Canvas* canvas, const ChartInit& init)
{
    Canvas = canvas;
    PageLeft = bounded(init.left);
    PageTop = bounded(init.top);
    PageWidth = bounded(init.width);
    PageHeight = bounded(init.height);
    PageRight = PageLeft + PageWidth;
    PageBottom = PageTop + PageHeight;
    HatchStepX = bounded(init.hatchStepX);
    HatchStepY = bounded(init.hatchStepY);
    TimeRunsDown = init.timeRunsDown;
    ChainageLeftToRight = init.chainageLeftToRight;
    ValueAxisColour = init.valueAxisColour;
    AxisColour = init.axisColour;
    MilestoneSize = init.milestoneSize;
    resetDrawingDefaults();
}

void LVChart::DeviceScale(int pixelsPerCmX, int pixelsPerCmY)
{
    PixelsPerCmX = bounded(pixelsPerCmX);
    PixelsPerCmY = bounded(pixelsPerCmY);
    const int ppi = Canvas ? std::max(1, Canvas->fontPixelsPerInch()) : 96;
    // For example, 40 pixels per cm at 96 ppi gives 40×72×0.9/(96×25.4) ≈ 1.063. The max(1, …)
    // keeps a zero or negative ppi from dividing by zero.
    FontScale = (PixelsPerCmY * 72.0) * 0.9 / (ppi * 25.4);
}

void LVChart::SetMargins(int left, int right, int top, int bottom)
{
    MarginLeft = bounded(left);
    MarginRight = bounded(right);
    MarginTop = bounded(top);
    MarginBottom = bounded(bottom);
}

void LVChart::SetBlockColours(Colour titleColour, Colour bandColour, Colour spareColour, Colour legendColour,
                              Colour backgroundColour, Colour revisionColour)
{
    TitleColour = titleColour;
    BandColour = bandColour;
    SpareColour = spareColour;
    LegendColour = legendColour;
    BackgroundColour = backgroundColour;
    RevisionColour = revisionColour;
}

// The last two arguments are accepted and ignored.
void LVChart::SetLineWidths(int frameWidth, int valueGridWidth, int valueAxisWidth, int dataDateWidth, int, int)
{
    FrameWidth = bounded(frameWidth);
    ValueGridWidth = bounded(valueGridWidth);
    ValueAxisWidth = bounded(valueAxisWidth);
    DataDateWidth = bounded(dataDateWidth);
}

// The colour is recorded even when there is no canvas to paint on.
void LVChart::FillPage(Colour colour)
{
    PageColour = colour;
    if (!Canvas)
        return;
    Canvas->setBrushColour(colour);
    Canvas->fillRect({PageLeft, PageTop, PageRight, PageBottom});
}

void LVChart::SetMinBlockHeight(int height)
{
    MinBlockHeight = bounded(height);
}

// The rectangle is filled with the brush colour and outlined with the frame pen.
void LVChart::FillPlotArea(Colour colour)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(colour);
    Canvas->setPen({FrameColour, FrameWidth, platform::PenStyle::Solid});
    Canvas->rectangle({PlotLeft, PlotTop, PlotRight, PlotBottom});
}

void LVChart::SetRanges(double chainageMin, double chainageMax, double dateMin, double dateMax, double dayOneDate)
{
    ChainageMin = chainageMin;
    ChainageMax = chainageMax;
    DateMin = dateMin;
    DateMax = dateMax;
    DayOneDate = dayOneDate;
    // Any span between -0.001 and 0.001, negative ones included, becomes +0.001. Only an exactly
    // zero date span is replaced, by 1; a reversed date range keeps its negative scale.
    double chainageSpan = chainageMax - chainageMin;
    if (chainageSpan > -0.001 && chainageSpan < 0.001)
        chainageSpan = 0.001;
    double dateSpan = dateMax - dateMin;
    if (dateSpan == 0.0)
        dateSpan = 1.0;
    // For example, a 400-unit plot width over chainages 0..2000 gives ScaleX 0.2 device units per
    // chainage unit.
    ScaleX = PlotWidth / chainageSpan;
    ScaleY = PlotHeight / dateSpan;
    // A range that is not finite leaves no usable scale: such a chart draws nothing.
    if (!std::isfinite(ScaleX))
        ScaleX = 0.0;
    if (!std::isfinite(ScaleY))
        ScaleY = 0.0;
}

void LVChart::SetTickLengths(double chainageTickCm, double timeTickCm)
{
    // Reads PixelsPerCm, so DeviceScale must run first. Chainage ticks scale with the vertical
    // resolution and time ticks with the horizontal one.
    ChainageTick = deviceUnit(PixelsPerCmY * chainageTickCm);
    TimeTick = deviceUnit(PixelsPerCmX * timeTickCm);
}

// The slot is not range-checked here; each of the public setters passes a fixed index from 0 to 7.
void LVChart::setSlot(int slot, const QString& name, int size, Colour colour, std::uint8_t style)
{
    model::writeField(SlotFont[slot].data(), FontNameSize, name);
    SlotSize[slot] = size;
    SlotColour[slot] = colour;
    SlotStyle[slot] = style;
}

void LVChart::SetTitle1Font(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(0, name, size, colour, style); }
void LVChart::SetTitle2Font(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(1, name, size, colour, style); }
void LVChart::SetTitle3Font(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(2, name, size, colour, style); }
void LVChart::SetLeftTimeAxisFont(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(3, name, size, colour, style); }
void LVChart::SetRightTimeAxisFont(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(4, name, size, colour, style); }
void LVChart::SetTopChainageAxisFont(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(5, name, size, colour, style); }
void LVChart::SetBottomChainageAxisFont(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(6, name, size, colour, style); }
void LVChart::SetRevisionFont(const QString& name, int size, Colour colour, std::uint8_t style) { setSlot(7, name, size, colour, style); }

QString LVChart::SlotFontName(int slot) const
{
    return model::readField(SlotFont[slot].data(), FontNameSize);
}

// For example, SlotSize 10 at FontScale 1.063 gives 10.63, which is truncated to point size 10.
void LVChart::ApplySlotFont(int slot)
{
    if (!Canvas || slot < 0 || slot >= SlotCount)
        return;
    Canvas->setFontName(SlotFontName(slot));
    Canvas->setFontPointSize(deviceUnit(SlotSize[slot] * FontScale));
    Canvas->setFontColour(SlotColour[slot]);
    Canvas->setFontStyle(fontStyleOf(SlotStyle[slot]));
}

// Requires a canvas: unlike most callers here, it does not check for null.
void LVChart::setFontStyleBits(std::uint8_t style)
{
    Canvas->setFontStyle(fontStyleOf(style));
}

void LVChart::SetBorderPen(int width, Colour colour)
{
    BorderWidth = bounded(width);
    BorderColour = colour;
}

void LVChart::SetAxisStyle(int frameWidth, Colour frameColour, int tickLength, int axisWidth, Colour axisColour)
{
    FrameWidth = bounded(frameWidth);
    FrameColour = frameColour;
    // A single tick length sets both the chainage ticks and the time ticks.
    ChainageTick = TimeTick = bounded(tickLength);
    AxisWidth = bounded(axisWidth);
    AxisColour = axisColour;
}

void LVChart::MirrorTimeAxis()
{
    // A row y maps to PlotTop+PlotBottom−y, so the plot's top and bottom edges swap while the plot
    // stays in place.
    if (Canvas)
        Canvas->setMirror(false, 0, true, PlotTop + PlotBottom);
}

void LVChart::MirrorChainageAxis()
{
    // A column x maps to PlotLeft+PlotRight−x, so the plot's left and right edges swap.
    if (Canvas)
        Canvas->setMirror(true, PlotLeft + PlotRight, false, 0);
}

void LVChart::NormalMapping()
{
    if (Canvas)
        Canvas->resetMapping();
}

int LVChart::ValueYOf(double value) const
{
    // Uses the date range and ScaleY, so report graphs set their value range through SetRanges'
    // date arguments. For example, PlotTop 65, height 100, DateMin 0, ScaleY 2 and value 10 give
    // 165−20 = 145.
    return deviceUnit((PlotTop + PlotHeight) - (value - DateMin) * ScaleY);
}

int LVChart::CmX(double cm) const
{
    // Truncates toward zero like every other mapping, so 0.99 cm at 10 pixels per cm gives 9.
    return deviceUnit(cm * PixelsPerCmX);
}

int LVChart::CmY(double cm) const
{
    return deviceUnit(cm * PixelsPerCmY);
}

} // namespace chart
