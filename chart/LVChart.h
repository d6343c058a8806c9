#pragma once

#include "model/FontStyle.h"
#include "platform/BandShare.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

namespace model {
struct Annotate;
struct ChgMilestone;
struct DateMilestone;
struct SchemShape;
struct SchemLine;
struct SchemText;
} // namespace model

namespace chart {

using model::Colour;

// One point of a polygon's point list: chainage, then date (32-bit, as the
// callers store them).
struct ChartPoint {
    float chainage = 0.0f;
    float date = 0.0f;
};

// A font as a caller holds one: name, point size, colour, style bits
// (model::FontStyleBit) and the pixels per inch it was made for.
struct PointFont {
    QString name = QStringLiteral("Arial");
    int size = 10;
    Colour colour = 0;
    std::uint8_t style = 0;
    int charSet = 1;
    int pixelsPerInch = 96;
};

// The current date without time of day, the same for the whole run (taken on
// first use rather than by a static initialiser): the default day-one date,
// date range and data date of every chart.
double ChartToday();

// Period kinds of the time grid (stored codes 3 to 7; 0 is no grid) and of
// PeriodStart / NextPeriod. Code 8 is the year axis's stepping: it starts at
// the first of a month, and a step moves on that many days, then to the first
// of the next month.
enum class PeriodKind : int { Day = 3, Week = 4, Month = 5, Quarter = 6, Year = 7, MonthAfterDays = 8 };

// The kind a stored code names; codes outside 3..8 name none.
std::optional<PeriodKind> periodKind(int code);

// Label kinds of a time axis (stored codes 1 to 9; 0 is no axis).
enum class DateAxisKind : int {
    Date = 1,          // the short date
    DayOfWeek = 2,
    DayCount = 3,      // days from day one
    WeekCount = 4,
    Month = 5,         // the month's name
    MonthCount = 6,    // months from day one's month
    QuarterYear = 7,
    Year = 8,
    MonthYear = 9,
};

// The kind a stored code names; codes outside 1..9 name none.
std::optional<DateAxisKind> dateAxisKind(int code);

// The ticks of a time axis of this kind (stored code) stepping by interval
// over dateMin..dateMax: where each stands, in days down from dateMin, and its
// label. halfPeriod is how far on a label between ticks stands. None for an
// interval or kind that cannot be drawn; at most MaxGridLines.
struct DateTick {
    double daysFromMin = 0.0;
    QString label;
};
struct DateTicks {
    std::vector<DateTick> ticks;
    double halfPeriod = 0.0;
};
DateTicks dateTicks(double dateMin, double dateMax, double dayOneDate, double interval, int kind);

// No grid or axis draws more lines than this, whatever its spacing: a tiny
// spacing over a long route would otherwise draw millions of lines.
inline constexpr long long MaxGridLines = 20000;

// The lines a chainage grid (or the ticks a chainage axis) of this spacing
// draws over the chainages from..to: one at each multiple of the spacing in
// the range. Infinite for a spacing that cannot be drawn (0, negative, not a
// number); a grid of more than MaxGridLines lines draws none.
double chainageLineCount(double from, double to, double spacing);

// What LVChart::Init sets: the page on the canvas (device units), the
// spacing of hatch lines, the orientation, the axis colours and the
// milestone symbol size. The defaults are those of a new LVChart.
struct ChartInit {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int hatchStepX = 7;
    int hatchStepY = 7;
    bool timeRunsDown = true;
    bool chainageLeftToRight = true;
    Colour valueAxisColour = 0xFF0000;
    Colour axisColour = 0xFF0000;
    float milestoneSize = 10.0f;
};

// The page blocks LVChart::LayoutPage lays out: which are shown and their
// sizes. Everything is off by default.
struct PageBlocks {
    bool bandShown = false;
    bool titleShown = false;
    bool revisionShown = false;
    bool legendShown = false;
    bool logoShown = false;
    double bandHeightCm = 0.0;
    bool legendInHeaderRow = false;    // the legend beside the title rather than beside the plot
    double legendWidthCm = 0.0;
    int legendRows = 0;
    double revisionColumn1Cm = 0.0;
    double revisionColumn2Cm = 0.0;
    double logoWidthCm = 0.0;
    double logoHeightCm = 0.0;
    int revisionRows = 0;
    int titleLines = 1;
    bool footerShown = false;
    double footerHeight = 0.0;         // device units
};

// How a line is drawn in a legend sample: colour, line style code, pen width.
struct LegendLine {
    Colour colour = 0;
    int style = 1;
    int width = 1;
};

// One row of the legend: its text, the planned line's sample and, when
// actualShown, the actual line's sample beside it. Every member has an
// initialiser, so a caller may leave any out without a warning.
struct LegendEntry {
    QString text{};
    LegendLine planned{};
    LegendLine actual{};
    bool actualShown = false;
};

// A framed text box: its top left corner at a chainage and date, its size in
// centimetres, its text and font (point size, colour, model::FontStyleBit
// bits, face name).
struct TextBox {
    double chainage = 0.0;
    double date = 0.0;
    double widthCm = 0.0;
    double heightCm = 0.0;
    QString text{};
    int pointSize = 10;
    Colour colour = 0;
    std::uint8_t style = 0;
    QString fontName = QStringLiteral("Arial");
};

// How LVChart::HatchPolygon hatches: the fill style code (3 to 8 draw
// lines, any other none), the lines' colour and pen width, and the device
// rectangle the hatching stays within.
struct Hatching {
    int fillStyle = 0;
    Colour colour = 0;
    int width = 1;
    platform::Rect bounds{};
};

// The drawing class of every chart, page, report graph and schematic. Chart
// values (chainages, dates, values) become device units in one frame where
// chainage grows to the right and time downward; the four orientations
// mirror the canvas mapping about the plot so that text stays upright. Every
// double becomes a device unit by truncation toward zero (saturating far
// outside the device). Every operation leaves no clip and the identity
// mapping behind it.
//
// A value type: a copy carries the whole state and draws on the same canvas.
class LVChart {
public:
    static constexpr int SlotCount = 8;
    static constexpr int FontNameSize = 32;
    static constexpr int MaxPolygonPoints = 50000;   // lists of this many points or more are not drawn
    static constexpr int MaxStyledPolygonPoints = 10;

    LVChart();
    LVChart(platform::Canvas* canvas, int left, int top, int width, int height);

    // Set-up.
    void Init(platform::Canvas* canvas, const ChartInit& init);
    void DeviceScale(int pixelsPerCmX, int pixelsPerCmY);
    void SetMargins(int left, int right, int top, int bottom);
    void SetBlockColours(Colour titleColour, Colour bandColour, Colour spareColour, Colour legendColour,
                         Colour backgroundColour, Colour revisionColour);
    void SetLineWidths(int frameWidth, int valueGridWidth, int valueAxisWidth, int dataDateWidth, int spare1 = 0,
                       int spare2 = 0);
    void FillPage(Colour colour);
    void SetMinBlockHeight(int height);
    void FillPlotArea(Colour colour);
    void SetRanges(double chainageMin, double chainageMax, double dateMin, double dateMax, double dayOneDate);
    void SetTickLengths(double chainageTickCm, double timeTickCm);
    void SetTitle1Font(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetTitle2Font(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetTitle3Font(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetLeftTimeAxisFont(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetRightTimeAxisFont(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetTopChainageAxisFont(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetBottomChainageAxisFont(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetRevisionFont(const QString& name, int size, Colour colour, std::uint8_t style);
    void SetBorderPen(int width, Colour colour);
    void SetAxisStyle(int frameWidth, Colour frameColour, int tickLength, int axisWidth, Colour axisColour);

    // Device mapping.
    void SetOrientation(bool timeRunsDown, bool chainageLeftToRight);
    void MirrorTimeAxis();
    void MirrorChainageAxis();
    void NormalMapping();
    void ResetMapping();

    // Chart values to device units in the default frame.
    int XOf(double chainage) const;
    int YOf(double date) const;
    // False when a mark between the two dates, reaching at most `reach`
    // device units beyond them, lies wholly outside the canvas's drawn rows.
    bool DatesReachDrawnRows(double date1, double date2, double reach) const;
    // The rows such a mark can reach, in every column: every row when the
    // dates or the reach are not finite, or there is no canvas.
    platform::MarkSpan DatesRows(double date1, double date2, double reach) const;
    // The span narrowed to the columns a mark between the two chainages,
    // reaching at most `reach` device units beyond them, can reach; as it
    // was when the chainages or the reach are not finite.
    platform::MarkSpan ChainageColumns(platform::MarkSpan span, double chainage1, double chainage2,
                                       double reach) const;
    bool SpanDrawn(const platform::MarkSpan& span) const;
    // What a band's share of work depends on: the mapping to the device.
    std::uint64_t MappingKey() const;
    // How far past its dates (or, across, its chainages) a task's or
    // actual's shape reaches on the device: its pen of `pen` units, and the
    // milestone diamond when the shape can end in one.
    double ShapeReach(double pen, bool diamond, bool across = false) const;
    int ValueYOf(double value) const;       // report graphs: measured up from the plot's bottom
    int CmX(double cm) const;
    int CmY(double cm) const;

    // Page layout and page blocks.
    void LayoutPage(const PageBlocks& blocks);
    void FillTitleBlock();
    void DrawTitleBlock(bool headerShown, const QString& title1, const QString& title2, const QString& title3,
                        int titleLines, const QString& headerLeft, const QString& headerCentre,
                        const QString& headerRight);
    void DrawLegend(bool actualShown);
    void DrawLegendEntry(int row, const LegendEntry& entry);
    void FillRevisionBox();
    void DrawRevisionTable(const std::array<QString, 10>& texts, int rows);
    void DrawLogoBox();
    void DrawLogo(const QImage& picture);
    void DrawPlotBorder();
    void DrawBackgroundPicture(const QImage& picture);
    void DrawFooter(const QString& text);

    // Axes and grids.
    // `kind` is a stored grid code: one outside 3..8 draws no grid.
    void DrawTimeGrid(double interval, Colour colour, int width, int kind);
    void DrawTimeGrid(double interval, Colour colour, int width, PeriodKind kind);
    void DrawChainageGrid(double spacing, Colour colour, int width);
    void DrawValueGrid(double step);
    void DrawTopChainageAxis(double spacing, int labelPosition);
    void DrawBottomChainageAxis(double spacing, int labelPosition);
    // `kind` is a stored axis code: one outside 1..9 draws the axis line only.
    void DrawDateAxis(int side, int labelPosition, double interval, int kind);
    void DrawNumericAxis(double step);
    // Grid and axis codes both reach these (a date axis starts at the period
    // start of its own code); a code naming no period leaves the date as it
    // is, and steps it on by `step` days.
    static double PeriodStart(double date, int kind);
    static double PeriodStart(double date, PeriodKind kind);
    static double NextPeriod(double date, double step, int kind);
    static double NextPeriod(double date, double step, PeriodKind kind);

    // Lines, dashes, polygons and hatching.
    double DrawTaskLine(Colour colour, int penWidth, int lineStyle, double chainage1, double chainage2,
                        double date1, double date2, double phase);
    void DrawValueLine(Colour colour, int penWidth, int lineStyle, double chainage1, double chainage2, double value1,
                       double value2);
    double DrawDashedLine(int lineStyle, int penWidth, double x1, double x2, double y1, double y2, double phase);
    void DrawMilestoneSymbol(float sizeCm, double x, double y, Colour fillColour, Colour penColour, int penWidth);
    void DrawFilledPolygon(Colour colour, int penWidth, int hatchWidth, int fillStyle, const ChartPoint* points,
                           int count, int blackBorder);
    void DrawStyledPolygon(Colour colour, int penWidth, int hatchWidth, int lineStyle, int fillStyle,
                           const ChartPoint* points, int count, int blackBorder);
    // Maps the points to the device in place.
    void HatchPolygon(std::span<QPoint> devicePoints, const Hatching& hatch);
    void HatchBand(int fillStyle, int count, const QPoint* devicePoints, Colour colour, int penWidth);

    // Chart marks.
    void DrawLogicLink(int penWidth, Colour colour, double chainage1, double chainage2, double date1, double date2,
                       int arrowSize, int straight);
    // The rows and columns such a link can reach.
    platform::MarkSpan LogicLinkSpan(int penWidth, double chainage1, double chainage2, double date1, double date2,
                                     int arrowSize) const;
    void DrawChgMilestones(std::span<const model::ChgMilestone> milestones, bool ownSize, bool ownWidth,
                           int defaultWidth);
    void DrawDateMilestones(std::span<const model::DateMilestone> milestones, bool ownSize, bool ownWidth,
                            int defaultWidth);
    void DrawDataDateLine(double date, const QString& label, double labelPercent, const PointFont& font,
                          bool showLabel, Colour colour, double unusedPercent = 0.0);
    void DrawNonWorkBand(double firstDate, double lastDate, Colour colour, int fillStyle);
    // The rows (top, bottom) that band lies between, in the default frame;
    // none when it lies outside the range and draws nothing.
    std::optional<std::pair<int, int>> NonWorkBandRows(double firstDate, double lastDate) const;
    void DrawAnnotations(std::span<const model::Annotate> annotations);
    void DrawPicture(double chainage, double date, double widthCm, double heightCm, const QImage& picture);
    void DrawTextBox(const TextBox& box);

    // Labels along a line.
    // With `rows` given, the label's span as the call of the same name below
    // gave it: it is written without being measured when it reaches the
    // drawn pixels.
    void DrawLabelAlongLine(const QString& text, double chainage, double date, int placement, const PointFont& font,
                            double slope, int mode, const platform::MarkSpan* rows = nullptr);
    void DrawLabelAlongLineAtHeight(const QString& text, double chainage, double date, int placement,
                                    const PointFont& font, int height, double slope, int mode,
                                    const platform::MarkSpan* rows = nullptr);
    // The rows and columns those calls would write the text on, measured
    // with the canvas's font: every band that can reach them, and no other.
    platform::MarkSpan LabelAlongLineTextSpan(const QString& text, double chainage, double date, int placement,
                                              const PointFont& font, double slope, int mode);
    platform::MarkSpan LabelAlongLineAtHeightTextSpan(const QString& text, double chainage, double date,
                                                      int placement, const PointFont& font, int height, double slope,
                                                      int mode);
    // The rows and columns the label the call of the same name would write can reach
    // whatever its text: worked out before the text is built, which only a
    // label lying flat can be ruled out by.
    platform::MarkSpan LabelAlongLineSpan(double chainage, double date, int placement, const PointFont& font,
                                          double slope, int mode) const;
    platform::MarkSpan LabelAlongLineAtHeightSpan(double chainage, double date, int placement, int height,
                                                  double slope, int mode) const;

    // Schematic band.
    void FillSchematicBand();
    void SetSchematicScale(double ratio);
    void SetSchematicView(int bandLeft, int bandTop, int plotRight, int marginRight, int bandHeight, double scaleX,
                          int plotLeft, int chainageOrigin);
    void DrawSchematicPicture(const QImage& picture, double chainageFrom, double chainageTo, bool keepAspect);
    void DrawSchematicShapes(std::span<const model::SchemShape> shapes, double shift, int widthOverride);
    void DrawSchematicLines(std::span<const model::SchemLine> lines, double shift, int widthOverride);
    void DrawSchematicTexts(std::span<const model::SchemText> texts, double shift);

    // Applies text slot 0..7 to the canvas font: name, size trunc(SlotSize × FontScale), colour, style.
    void ApplySlotFont(int slot);
    QString SlotFontName(int slot) const;

    // State. Lengths and positions are device units.
    platform::Canvas* Canvas = nullptr;
    int PixelsPerCmX = 1, PixelsPerCmY = 1;
    int HatchStepX = 7, HatchStepY = 7;
    double FontScale = 1.0;
    int FrameWidth = 1;
    int ValueGridWidth = 1;
    int ValueAxisWidth = 1;
    int DataDateWidth = 1;
    int PageLeft = 0, PageRight = 200, PageTop = 0, PageBottom = 200, PageWidth = 200, PageHeight = 200;
    int TitleLeft = 0, TitleTop = 5, TitleRight = 0, TitleBottom = 25, TitleHeight = 0;
    int BandLeft = 0, BandTop = 30, BandHeight = 30, BandRight = 0, BandBottom = 0;
    double SchematicRatio = 1.0;
    int PlotLeft = 50, PlotTop = 65, PlotWidth = 100, PlotHeight = 100, PlotRight = 0, PlotBottom = 0;
    int LegendLeft = 0, LegendTop = 0, LegendHeight = 0, LegendRight = 0, LegendBottom = 0;
    int RevisionLeft = 0, RevisionTop = 0, RevisionHeight = 100, RevisionSplit = 0, RevisionRight = 0,
        RevisionBottom = 0;
    int MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
    int LogoLeft = 0, LogoRight = 0, LogoTop = 0, LogoBottom = 0, LogoHeight = 0, LogoWidth = 0;
    int LogoBlockTop = 0, LogoBlockBottom = 0, LogoBlockHeight = 0;
    int MinBlockHeight = 0;
    Colour PageColour = 0xFFFFFF;
    Colour TitleColour = 0xFFFFFF, BandColour = 0xFFFFFF, LegendColour = 0xFFFFFF, RevisionColour = 0xFFFFFF;
    Colour SpareColour = 0;
    Colour BackgroundColour = 0xFFFFFF;
    Colour BorderColour = 0;
    Colour FrameColour = 0;
    double DayOneDate = 0.0;
    double ChainageMin = 0.0, ChainageMax = 1.0;
    double DateMin = 0.0, DateMax = 1.0;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    int ChainageTick = 5, TimeTick = 5;
    std::array<int, SlotCount> SlotSize{12, 12, 12, 10, 10, 10, 10, 0};
    std::array<std::array<char, FontNameSize>, SlotCount> SlotFont{};
    std::array<Colour, SlotCount> SlotColour{};
    std::array<std::uint8_t, SlotCount> SlotStyle{};
    int BorderWidth = 1;
    Colour AxisColour = 0xFF0000;
    Colour ValueAxisColour = 0xFF0000;
    int AxisWidth = 2;
    bool TimeRunsDown = true;
    bool ChainageLeftToRight = true;
    float MilestoneSize = 10.0f;

private:
    // The sine and cosine of a label's turn, by their size.
    struct Turn {
        double sine = 0.0;
        double cosine = 1.0;
    };

    void setSlot(int slot, const QString& name, int size, Colour colour, std::uint8_t style);
    void resetDrawingDefaults();
    void clipToPlot();
    // The width of the pen the canvas draws for one of `pen` units.
    double devicePenWidth(double pen) const;
    void beginLine(Colour colour, int penWidth);   // orientation, pen, brush and plot clip of a task or value line
    void setFontStyleBits(std::uint8_t style);
    int charHeight(int pointSize);          // canvas font sized trunc(pointSize × FontScale); its height
    void borderPen();
    void plainFont(int pointSize);          // "Arial", black, no style, trunc(FontScale × pointSize)
    // The text in the current font shortened to at most `room` device units,
    // ending in "…" when cut; empty when not even that fits.
    QString fitted(const QString& text, int room);
    // textOut of a text fitted into [from, to] across, placed there by the
    // current alignment's horizontal part at x.
    void textIn(int x, int y, int from, int to, const QString& text);
    int blockPadding() const;               // a block's texts keep this far from its sides
    void drawHeaderLine(int y, const QString& left, const QString& centre, const QString& right);
    bool rangesUsable() const;
    void assignFont(const PointFont& font, int pointSize);
    double labelAngle(double slope, int placement, int mode) const;   // degrees, counter-clockwise
    void beginSchematic();
    void endSchematic();
    int schematicY(double offset, double shift) const;
    // Where and how drawLabel puts a label: at a chart point by a placement
    // code, leaning with the slope by the mode; the font's height and width
    // in device units; atHeight starts from a font with no style bits.
    struct LabelPlacing {
        double chainage = 0.0;
        double date = 0.0;
        int placement = 0;
        double slope = 0.0;
        int mode = 0;
        int fontHeight = 0;
        int fontWidth = 0;
        bool atHeight = false;
    };
    LabelPlacing placingAlongLine(double chainage, double date, int placement, const PointFont& font, double slope,
                                  int mode) const;
    LabelPlacing placingAtHeight(double chainage, double date, int placement, int height, double slope,
                                 int mode) const;
    // The rows and columns a label turned by `escapement` can reach with a text `along`
    // device units long, or of any length when that is negative.
    platform::MarkSpan labelSpan(const LabelPlacing& at, int escapement, double along) const;
    double labelEm(const LabelPlacing& at) const;
    static Turn turnOf(int escapement);
    platform::MarkSpan placeSpan(const LabelPlacing& at) const;
    void drawLabel(const QString& text, const PointFont& font, const LabelPlacing& at, const platform::MarkSpan* rows);
    platform::MarkSpan labelTextSpan(const QString& text, const PointFont& font, const LabelPlacing& at);
    // The canvas's state around a label: its turn in tenths of a degree.
    int beginLabel(const LabelPlacing& at);
    void endLabel();
    // The rows and columns the label is written on with this text, set in
    // its font and measured only when its length can reach a drawn pixel
    // (any pixel when `anyRow`); else none.
    platform::MarkSpan textSpan(const QString& text, const PointFont& font, const LabelPlacing& at, int escapement,
                                bool anyRow);
    void setLabelFont(const PointFont& font, const LabelPlacing& at, int escapement);
    void drawChainageAxis(bool top, double spacing, int labelPosition);
    void drawPolygon(Colour colour, int penWidth, int hatchWidth, int fillStyle, const ChartPoint* points, int count,
                     int blackBorder, QPoint* device);
};

platform::FontStyle fontStyleOf(std::uint8_t styleBits);

// Every mark sets the orientation, clip and mapping again and maps its
// points: defined here so that they inline.

inline void LVChart::SetOrientation(bool timeRunsDown, bool chainageLeftToRight)
{
    if (!Canvas)
        return;
    Canvas->resetMapping();
    Canvas->setMirror(!chainageLeftToRight, PlotLeft + PlotRight, !timeRunsDown, PlotTop + PlotBottom);
}

inline void LVChart::ResetMapping()
{
    if (Canvas)
        Canvas->resetMapping();
}

inline int LVChart::XOf(double chainage) const
{
    return platform::deviceUnit(PlotLeft + (chainage - ChainageMin) * ScaleX);
}

inline int LVChart::YOf(double date) const
{
    return platform::deviceUnit(PlotTop + (date - DateMin) * ScaleY);
}

inline double LVChart::devicePenWidth(double pen) const
{
    // As the canvas scales its pens: a pen of a unit or less stays as it is,
    // a wider one is rounded at the scale, to at least a unit.
    pen = std::abs(pen);
    const double scale = Canvas ? Canvas->penScale() : 1.0;
    if (scale == 1.0 || pen <= 1.0)
        return pen;
    return std::max(std::round(pen * scale), 1.0);
}

inline double LVChart::ShapeReach(double pen, bool diamond, bool across) const
{
    const double half = diamond ? std::abs(MilestoneSize / 2.0 * (across ? PixelsPerCmX : PixelsPerCmY)) + 1.0 : 0.0;
    return half + 2.0 * devicePenWidth(pen);
}

inline platform::MarkSpan LVChart::DatesRows(double date1, double date2, double reach) const
{
    if (!Canvas || !std::isfinite(date1) || !std::isfinite(date2) || !std::isfinite(reach))
        return platform::MarkSpan::every();
    long long a = YOf(date1), b = YOf(date2);
    if (!TimeRunsDown) {   // as SetOrientation mirrors time
        a = static_cast<long long>(PlotTop) + PlotBottom - a;
        b = static_cast<long long>(PlotTop) + PlotBottom - b;
    }
    const auto margin = static_cast<long long>(std::min(reach, 1e9)) + 1;
    return {platform::MarkSpan::bound(std::min(a, b) - margin), platform::MarkSpan::bound(std::max(a, b) + margin)};
}

inline platform::MarkSpan LVChart::ChainageColumns(platform::MarkSpan span, double chainage1, double chainage2,
                                                   double reach) const
{
    if (!Canvas || !std::isfinite(chainage1) || !std::isfinite(chainage2) || !std::isfinite(reach))
        return span;
    // Shapes hold their points in floats.
    const double slack = 1e-6 * std::max(std::abs(chainage1), std::abs(chainage2));
    long long a = XOf(std::min(chainage1, chainage2) - slack), b = XOf(std::max(chainage1, chainage2) + slack);
    if (!ChainageLeftToRight) {   // as SetOrientation mirrors chainage
        a = static_cast<long long>(PlotLeft) + PlotRight - a;
        b = static_cast<long long>(PlotLeft) + PlotRight - b;
    }
    const auto margin = static_cast<long long>(std::min(std::abs(reach), 1e9)) + 1;
    span.left = platform::MarkSpan::bound(std::min(a, b) - margin);
    span.right = platform::MarkSpan::bound(std::max(a, b) + margin);
    return span;
}

inline bool LVChart::SpanDrawn(const platform::MarkSpan& span) const
{
    if (span.empty())
        return false;
    return !Canvas || Canvas->reachesDrawn(span.left, span.top, span.right, span.bottom);
}

inline bool LVChart::DatesReachDrawnRows(double date1, double date2, double reach) const
{
    return SpanDrawn(DatesRows(date1, date2, reach));
}

inline void LVChart::clipToPlot()
{
    Canvas->setClipRect({PlotLeft, PlotTop, PlotRight, PlotBottom});
}

} // namespace chart
