// Chart marks: logic links, milestones, the data-date line, non-work bands,
// annotations, pictures and the text box.
#include "chart/LVChart.h"

#include "model/Annotations.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chart {

using platform::deviceUnit;
using platform::HAlign;
using platform::VAlign;

namespace {

// Inclusive at both ends.
bool within(double v, double lo, double hi)
{
    return v >= lo && v <= hi;      // false for NaN
}

// The anchor code picks which corner of the text box sits on the point; any code other than 1–3
// gives bottom-left.
platform::TextAlign cornerAlign(int corner)
{
    switch (corner) {
    case 1: return {HAlign::Right, VAlign::Top};
    case 2: return {HAlign::Right, VAlign::Bottom};
    case 3: return {HAlign::Left, VAlign::Top};
    default: return {HAlign::Left, VAlign::Bottom};
    }
}

} // namespace

// pointSize is used as given, so callers pass a size already scaled by FontScale.
void LVChart::assignFont(const PointFont& font, int pointSize)
{
    Canvas->setFontName(font.name);
    Canvas->setFontColour(font.colour);
    setFontStyleBits(font.style);
    Canvas->setFontPointSize(pointSize);
}

namespace {

// An arrow size of 0 means the default of 20. Any other size is clamped to ±DeviceLimit, keeping
// its sign.
int linkHeadSize(int arrowSize)
{
    return arrowSize == 0 ? 20 : std::clamp(arrowSize, -platform::DeviceLimit, platform::DeviceLimit);
}

} // namespace

// Widens the date rows and chainage columns by the farthest a head or pen can reach. Example:
// arrow size 0 (head 20) and a device pen width of 4 give reach = 60 + 8 = 68.
platform::MarkSpan LVChart::LogicLinkSpan(int penWidth, double chainage1, double chainage2, double date1,
                                          double date2, int arrowSize) const
{
    if (!Canvas)
        return platform::MarkSpan::none();
    // The head reaches its size across the line and 1.414 times it along it.
    // In double: a hostile pen width may be INT_MIN.
    const double reach =
        3.0 * std::abs(linkHeadSize(arrowSize)) + 2.0 * devicePenWidth(static_cast<double>(penWidth));
    return ChainageColumns(DatesRows(date1, date2, reach), chainage1, chainage2, reach);
}

// Nothing is drawn when SpanDrawn rejects the span, when any end lies outside the axis ranges, or
// when both ends are the same. straight 1 gives a direct line and straight 0 an elbow; any other
// value draws no link.
void LVChart::DrawLogicLink(int penWidth, Colour colour, double chainage1, double chainage2, double date1,
                            double date2, int arrowSize, int straight)
{
    if (!Canvas || !SpanDrawn(LogicLinkSpan(penWidth, chainage1, chainage2, date1, date2, arrowSize)))
        return;
    const int size = linkHeadSize(arrowSize);
    // Distance from the tip back to the head's base. For size 20 this is about 28 units, with the
    // wings 20 units either side.
    const double F = size * 1.414;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(penWidth);
    Canvas->setBrushColour(colour);
    clipToPlot();
    const bool inside = within(chainage1, ChainageMin, ChainageMax) && within(chainage2, ChainageMin, ChainageMax)
        && within(date1, DateMin, DateMax) && within(date2, DateMin, DateMax);
    if (inside && (chainage1 != chainage2 || date1 != date2)) {
        const int x1 = XOf(chainage1), y1 = YOf(date1);
        const int x2 = XOf(chainage2), y2 = YOf(date2);
        if (straight == 1) {
            Canvas->line(x1, y1, x2, y2);
            const double dx = double(x2) - x1, dy = double(y2) - y1;
            const double length = std::hypot(dx, dy);
            // Ends on one device unit have no direction to point the head in.
            if (length >= 1.0) {
                // The wings sit at ±size along the perpendicular (uy, −ux) from the base point,
                // which lies F back from the tip.
                const double ux = dx / length, uy = dy / length;
                const double bx = x2 - F * ux, by = y2 - F * uy;
                const QPoint head[3] = {
                    {x2, y2},
                    {deviceUnit(bx + size * uy), deviceUnit(by - size * ux)},
                    {deviceUnit(bx - size * uy), deviceUnit(by + size * ux)},
                };
                Canvas->polygon(head);
            }
        } else if (straight == 0) {
            // The elbow runs across at the start's row to the end's column, then up or down to the
            // end. The head points along that last leg.
            Canvas->moveTo(x1, y1);
            Canvas->lineTo(x2, y1);
            Canvas->lineTo(x2, y2);
            // A flat elbow gets a head along x. If the ends round to the same device point, no
            // branch matches and no head is drawn.
            if (y1 == y2 && x1 < x2) {
                const int xb = deviceUnit(x2 - F);
                const QPoint head[3] = {{xb, y2 + size}, {deviceUnit(xb + F), y2}, {xb, y2 - size}};
                Canvas->polygon(head);
            } else if (y1 == y2 && x2 < x1) {
                const int xb = deviceUnit(x2 + F);
                const QPoint head[3] = {{xb, y2 + size}, {deviceUnit(xb - F), y2}, {xb, y2 - size}};
                Canvas->polygon(head);
            } else if (y1 < y2) {
                const int yb = deviceUnit(y2 - F);
                const QPoint head[3] = {{x2 + size, yb}, {x2, deviceUnit(F + yb)}, {x2 - size, yb}};
                Canvas->polygon(head);
            } else if (y2 < y1) {
                const int yb = deviceUnit(y2 + F);
                const QPoint head[3] = {{x2 + size, yb}, {x2, deviceUnit(yb - F)}, {x2 - size, yb}};
                Canvas->polygon(head);
            }
        }
    }
    Canvas->clearClip();
    ResetMapping();
}

// Only milestones with Shown == 1 are drawn. Each gets a label reading up the page and a line down
// the full plot height at its chainage. The mirror is applied once, before the loop, and
// ResetMapping undoes it at the end.
void LVChart::DrawChgMilestones(std::span<const model::ChgMilestone> milestones, bool ownSize, bool ownWidth,
                                int defaultWidth)
{
    if (!Canvas)
        return;
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    if (!ChainageLeftToRight)
        MirrorChainageAxis();
    for (const model::ChgMilestone& m : milestones) {
        if (m.Shown != 1)
            continue;
        Canvas->setFontColour(m.FontColour);
        Canvas->setTextAlign({HAlign::Left, VAlign::Bottom});
        const int size = ownSize ? m.FontSize : 10;
        platform::Font f = Canvas->font();
        const long long ppi = Canvas->fontPixelsPerInch();
        // Height is −size·ppi/72 with integer division truncating toward zero: size 10 at 96 ppi
        // gives −960/72 = −13, then it is scaled by FontScale.
        f.height = deviceUnit(double(ppi * -static_cast<long long>(size) / 72) * FontScale);
        f.width = 0;
        // Turned to read upward on the page; under the mirrored mapping the
        // platform turns the other way, so the escapement is negated.
        f.escapement = f.orientation = ChainageLeftToRight ? 900 : -900;
        const platform::FontStyle style = fontStyleOf(m.FontStyle);
        f.weight = style.bold ? 700 : 400;
        f.italic = style.italic;
        f.underline = style.underline;
        f.strikeOut = style.strikeOut;
        f.face = model::readField(m.FontName);
        Canvas->setFont(f);
        const int x = XOf(m.Position);
        // LabelPosition is a percentage measured up from the plot's bottom: 25 with PlotTop 100
        // and PlotHeight 800 gives y = 100 + 800 × 75/100 = 700.
        const int y = deviceUnit(PlotTop + PlotHeight * (100.0 - m.LabelPosition) / 100.0);
        clipToPlot();
        Canvas->textOut(x, y, model::readField(m.Text));
        Canvas->setPenColour(m.LineColour);
        Canvas->setPenWidth(ownWidth ? m.LineWidth : defaultWidth);
        Canvas->line(x, PlotTop, x, PlotBottom);
        Canvas->clearClip();
    }
    ResetMapping();
}

// Only milestones with Shown == 1 are drawn. Each gets an upright label and a line across the full
// plot width at its date. The label's x is LabelPosition percent of the plot width from PlotLeft.
void LVChart::DrawDateMilestones(std::span<const model::DateMilestone> milestones, bool ownSize, bool ownWidth,
                                 int defaultWidth)
{
    if (!Canvas)
        return;
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    if (!TimeRunsDown)
        MirrorTimeAxis();
    for (const model::DateMilestone& m : milestones) {
        if (m.Shown != 1)
            continue;
        const int size = ownSize ? m.FontSize : 10;
        setFontStyleBits(m.FontStyle);
        Canvas->setFontPointSize(deviceUnit(FontScale * size));
        Canvas->setFontColour(m.FontColour);
        const QString face = model::readField(m.FontName);
        Canvas->setFontName(face);
        Canvas->setTextAlign({HAlign::Left, VAlign::Bottom});
        platform::Font f = Canvas->font();
        const long long ppi = Canvas->fontPixelsPerInch();
        // The height is worked out again here from the unscaled size and then replaces the one
        // left by setFontPointSize.
        f.height = deviceUnit(double(ppi * -static_cast<long long>(size) / 72) * FontScale);
        f.escapement = f.orientation = 0;
        f.face = face;
        Canvas->setFont(f);
        const int x = deviceUnit(PlotLeft + PlotWidth * double(m.LabelPosition) / 100.0);
        const int y = YOf(m.Position);
        clipToPlot();
        Canvas->textOut(x, y, model::readField(m.Text));
        Canvas->setPenColour(m.LineColour);
        Canvas->setPenWidth(ownWidth ? m.LineWidth : defaultWidth);
        Canvas->line(PlotLeft, y, PlotRight, y);
        Canvas->clearClip();
    }
    ResetMapping();
}

void LVChart::DrawDataDateLine(double date, const QString& label, double labelPercent, const PointFont& font,
                               bool showLabel, Colour colour, double)
{
    if (!Canvas)
        return;
    if (!TimeRunsDown)
        MirrorTimeAxis();
    // The label clears the line by a twenty-fifth of a centimetre plus half the line width, e.g.
    // 118 units per cm and width 6 give 118/25 + 3 = 7. It goes on the earlier-date side of the
    // line: above when time runs down.
    const int gap = PixelsPerCmY / 25 + DataDateWidth / 2;
    const int o = TimeRunsDown ? -gap : gap;
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->setPen({colour, DataDateWidth, platform::PenStyle::Solid});
    Canvas->clearFontStyle();
    assignFont(font, deviceUnit(font.size * FontScale));
    clipToPlot();
    const int y = YOf(date);
    Canvas->line(PlotLeft, y, PlotLeft + PlotWidth, y);
    if (showLabel) {
        Canvas->setTextAlign({HAlign::Left, VAlign::Baseline});
        // The label's x is labelPercent of the chainage span from PlotLeft.
        Canvas->textOut(deviceUnit(PlotLeft + (ChainageMax - ChainageMin) * (labelPercent / 100.0) * ScaleX),
                        deviceUnit(PlotTop + (date - DateMin) * ScaleY + o), label);
    }
    Canvas->clearClip();
    Canvas->setBrushStyle(platform::BrushStyle::Solid);
    ResetMapping();
}

// The band spans the full plot width over the rows NonWorkBandRows gives; nothing is drawn for a
// band outside the date range. It is filled only for style 1, and other styles are hatched by
// HatchBand with a pen 2 wide. The pen colour from before the call is put back.
void LVChart::DrawNonWorkBand(double firstDate, double lastDate, Colour colour, int fillStyle)
{
    if (!Canvas)
        return;
    if (!TimeRunsDown)
        MirrorTimeAxis();
    const Colour penColour = Canvas->pen().colour;
    Canvas->setPenColour(colour);
    Canvas->setPenWidth(1);
    Canvas->setBrush({colour, fillStyle == 1 ? platform::BrushStyle::Solid : platform::BrushStyle::Clear});
    if (const std::optional<std::pair<int, int>> rows = NonWorkBandRows(firstDate, lastDate)) {
        const auto [top, bottom] = *rows;
        const QPoint band[5] = {{PlotLeft, top}, {PlotRight, top}, {PlotRight, bottom}, {PlotLeft, bottom},
                                {PlotLeft, top}};
        Canvas->polygon(band);
        HatchBand(fillStyle, 5, band, colour, 2);
    }
    Canvas->setBrushColour(BackgroundColour);
    Canvas->setPenColour(penColour);
    ResetMapping();
}

// The band runs from the start of firstDate to one unit past lastDate, clamped to the axis.
// Example: DateMin 0, DateMax 30, dates 28 to 35: lastDate becomes 29, so the rows cover 28 to 30.
// Non-finite dates and bands wholly before or after the axis give nullopt.
std::optional<std::pair<int, int>> LVChart::NonWorkBandRows(double firstDate, double lastDate) const
{
    const bool visible = std::isfinite(firstDate) && std::isfinite(lastDate) && !(firstDate > DateMax)
        && !(lastDate < DateMin);
    if (!visible)
        return std::nullopt;
    if (firstDate < DateMin)
        firstDate = DateMin;
    if (lastDate + 1.0 > DateMax)
        lastDate = DateMax - 1.0;
    return std::pair{deviceUnit(PlotTop + (firstDate - DateMin) * ScaleY),
                     deviceUnit(PlotTop + (lastDate + 1.0 - DateMin) * ScaleY)};
}

// Annotations outside the chainage or date range are skipped. Each sets its own font, so none
// inherits from the one before.
void LVChart::DrawAnnotations(std::span<const model::Annotate> annotations)
{
    if (!Canvas)
        return;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    for (const model::Annotate& a : annotations) {
        if (!within(a.Chainage, ChainageMin, ChainageMax) || !within(a.Date, DateMin, DateMax))
            continue;
        Canvas->setFontName(model::readField(a.FontName));
        Canvas->setFontPointSize(deviceUnit(a.FontSize * FontScale));
        Canvas->setFontColour(a.FontColour);
        setFontStyleBits(a.FontStyle);
        Canvas->setBrushStyle(platform::BrushStyle::Clear);
        Canvas->setTextAlign(cornerAlign(a.Anchor));
        Canvas->textOut(XOf(a.Chainage), YOf(a.Date), model::readField(a.Text));
    }
    Canvas->setBrushStyle(platform::BrushStyle::Solid);
    ResetMapping();
}

void LVChart::DrawPicture(double chainage, double date, double widthCm, double heightCm, const QImage& picture)
{
    if (!Canvas)
        return;
    // The picture's size comes from centimetres and is independent of the axis scales.
    const int w = deviceUnit(PixelsPerCmX * widthCm);
    const int h = deviceUnit(PixelsPerCmY * heightCm);
    const int x = XOf(chainage), y = YOf(date);
    int left = x, right = x + w, top = y, bottom = y + h;
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    // Corners swapped under a mirror, so the picture itself is never mirrored.
    if (!TimeRunsDown)
        std::swap(top, bottom);
    if (!ChainageLeftToRight)
        std::swap(left, right);
    clipToPlot();
    Canvas->stretchDraw({left, top, right, bottom}, picture);
    Canvas->clearClip();
    ResetMapping();
}

// Nothing is drawn for empty text. The box's first corner is at the chainage and date and it
// extends widthCm and heightCm from there; under a mirror the corners are swapped, as in
// DrawPicture. It is filled white, the text is drawn inside, then the border is drawn on top.
void LVChart::DrawTextBox(const TextBox& box)
{
    if (!Canvas || box.text.isEmpty())
        return;
    int x0 = XOf(box.chainage), y0 = YOf(box.date);
    int x1 = deviceUnit(PixelsPerCmX * box.widthCm + x0);
    int y1 = deviceUnit(PixelsPerCmY * box.heightCm + y0);
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    if (!TimeRunsDown)
        std::swap(y0, y1);
    if (!ChainageLeftToRight)
        std::swap(x0, x1);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->setFontName(box.fontName);
    Canvas->setFontPointSize(deviceUnit(box.pointSize * FontScale));
    Canvas->setFontColour(box.colour);
    setFontStyleBits(box.style);
    Canvas->setTextAlign({HAlign::Left, VAlign::Top});
    // The text is set in from the box's starting edge by 0.2 cm plus half the border across, and
    // by half the border down, on whichever side the mirroring puts that edge.
    const platform::Rect textRect{
        ChainageLeftToRight ? deviceUnit(x0 + 0.2 * PixelsPerCmX + BorderWidth / 2)
                            : deviceUnit(x0 - 0.2 * PixelsPerCmX - BorderWidth / 2),
        TimeRunsDown ? y0 + BorderWidth / 2 : y0 - BorderWidth / 2, x1, y1};
    clipToPlot();
    Canvas->setBrushColour(0xFFFFFF);
    Canvas->fillRect({x0, y0, x1, y1});
    Canvas->drawText(textRect, box.text);
    Canvas->setBrushStyle(platform::BrushStyle::Solid);
    Canvas->setPen({BorderColour, BorderWidth, platform::PenStyle::Solid});
    const QPoint outline[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    Canvas->polyline(outline);
    Canvas->clearClip();
    ResetMapping();
}

} // namespace chart
