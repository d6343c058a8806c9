// Labels along a line: a text at a chart point, turned to the gradient the
// labelled line has on the drawing.
#include "chart/LVChart.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

namespace chart {

using platform::deviceUnit;
using platform::HAlign;
using platform::VAlign;

namespace {

platform::TextAlign placementAlign(int placement)
{
    switch (placement) {
    case 0: return {HAlign::Left, VAlign::Bottom};
    case 1: return {HAlign::Right, VAlign::Top};
    case 3: return {HAlign::Left, VAlign::Top};
    default: return {HAlign::Right, VAlign::Bottom};
    }
}

// Labels of one drawing lean to few gradients, and the arc tangent is the
// dearest part of a label: angles by gradient are kept in a table.
double angleOfRun(double f)
{
    struct Entry {
        double f = std::numeric_limits<double>::quiet_NaN();   // equal to nothing
        double angle = 0.0;
    };
    thread_local std::array<Entry, 4096> table;
    const auto bits = std::bit_cast<std::uint64_t>(f);
    Entry& e = table[(bits * 0x9E3779B97F4A7C15ULL) >> 52];
    if (e.f != f) {
        e.f = f;
        e.angle = -std::atan(1.0 / f) * 180.0 / 3.142;
    }
    return e.angle;
}

} // namespace

double LVChart::labelAngle(double slope, int placement, int mode) const
{
    if (mode == 2 || mode == 3)
        return 0.0;
    if (placement == 4)
        slope = -slope;
    // Horizontal run per unit of vertical run on the drawing.
    double f = slope * PlotWidth / PlotHeight * (DateMax - DateMin) / (ChainageMax - ChainageMin);
    if (!std::isfinite(f))
        f = slope * ScaleX / ScaleY;    // the same run with the guarded spans of the scales
    if (!std::isfinite(f) || f == 0.0)
        return 0.0;
    double angle = angleOfRun(f);
    // The angle is measured on the device; with exactly one axis mirrored the
    // line leans the other way there, and the label must lean with it.
    if (TimeRunsDown != ChainageLeftToRight)
        angle = -angle;
    return std::isfinite(angle) ? angle : 0.0;
}

double LVChart::labelEm(const LabelPlacing& at) const
{
    // No glyph is wider or taller than two em, an em no more than three widths.
    return std::max({at.fontHeight == 0 ? 12.0 : std::abs(static_cast<double>(at.fontHeight)),
                     3.0 * std::abs(static_cast<double>(at.fontWidth))});
}

LVChart::Turn LVChart::turnOf(int escapement)
{
    // Turns come in tenths of a degree: their sines and cosines are worked out once.
    static const std::array<Turn, 3600> turns = [] {
        std::array<Turn, 3600> t;
        for (int k = 0; k < 3600; ++k) {
            const double a = k / 10.0 * std::numbers::pi / 180.0;
            t[static_cast<std::size_t>(k)] = k % 1800 == 0 ? Turn{0.0, 1.0}
                                                           : Turn{std::abs(std::sin(a)), std::abs(std::cos(a))};
        }
        return t;
    }();
    return turns[static_cast<std::size_t>((escapement % 3600 + 3600) % 3600)];
}

platform::MarkSpan LVChart::labelSpan(const LabelPlacing& at, int escapement, double along) const
{
    const bool inside =
        at.chainage >= ChainageMin && at.chainage <= ChainageMax && at.date >= DateMin && at.date <= DateMax;
    if (!inside)
        return platform::MarkSpan::none();
    // Whatever its alignment, a text lies within `along` of its anchor along
    // its baseline and two character heights across it; turned, it reaches
    // the one times the sine and the other times the cosine up or down (and
    // the other way round to either side), plus the whole pixels glyphs are
    // placed on.
    const Turn turn = turnOf(escapement);
    const double across = at.fontHeight == 0 ? labelEm(at) : std::abs(static_cast<double>(at.fontHeight));
    const double length = std::max(along, 0.0);
    const platform::MarkSpan rows =
        turn.sine != 0.0 && along < 0.0
            ? platform::MarkSpan::every()
            : DatesRows(at.date, at.date, turn.sine * length + turn.cosine * 2.0 * across + 2.0);
    if (turn.cosine != 0.0 && along < 0.0)
        return rows;
    return ChainageColumns(rows, at.chainage, at.chainage, turn.cosine * length + turn.sine * 2.0 * across + 2.0);
}

platform::MarkSpan LVChart::placeSpan(const LabelPlacing& at) const
{
    // A label along a sloping line is turned: before its text is built only
    // its place can rule it out.
    if (at.mode != 2 && at.mode != 3 && at.slope != 0.0)
        return labelSpan(at, 900, -1.0);
    return labelSpan(at, static_cast<int>(labelAngle(at.slope, at.placement, at.mode) * 10.0), -1.0);
}

LVChart::LabelPlacing LVChart::placingAlongLine(double chainage, double date, int placement, const PointFont& font,
                                                double slope, int mode) const
{
    const double ppi = font.pixelsPerInch > 0 ? font.pixelsPerInch : 96;
    const double height = -(font.size * 1.4 * 0.9 * (PixelsPerCmY * 72.0) / (ppi * 25.4));
    const double width = font.size * 1.4 * 0.5 * 0.9 * (PixelsPerCmX * 72.0) / (ppi * 25.4);
    return {.chainage = chainage,
            .date = date,
            .placement = placement,
            .slope = slope,
            .mode = mode,
            .fontHeight = deviceUnit(height),
            .fontWidth = deviceUnit(width)};
}

LVChart::LabelPlacing LVChart::placingAtHeight(double chainage, double date, int placement, int height, double slope,
                                               int mode) const
{
    height = std::clamp(height, -platform::DeviceLimit, platform::DeviceLimit);
    return {.chainage = chainage,
            .date = date,
            .placement = placement,
            .slope = slope,
            .mode = mode,
            .fontHeight = -height,
            .fontWidth = height / 2,
            .atHeight = true};
}

void LVChart::setLabelFont(const PointFont& font, const LabelPlacing& at, int escapement)
{
    Canvas->setFontColour(font.colour);
    // Every property is set here, so the font starts afresh rather than
    // from a copy of the canvas's one.
    platform::Font f;
    f.colour = font.colour;
    f.height = at.fontHeight;
    f.width = at.fontWidth;
    const platform::FontStyle style = fontStyleOf(font.style);
    f.weight = style.bold ? 700 : 400;
    f.italic = style.italic;
    f.underline = style.underline;
    f.strikeOut = style.strikeOut;
    f.charSet = font.charSet;
    f.face = font.name;
    f.escapement = f.orientation = escapement;
    Canvas->setFont(std::move(f));
    Canvas->setTextAlign(placementAlign(at.placement));
}

int LVChart::beginLabel(const LabelPlacing& at)
{
    SetOrientation(TimeRunsDown, ChainageLeftToRight);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    if (at.atHeight)
        Canvas->clearFontStyle();
    return static_cast<int>(labelAngle(at.slope, at.placement, at.mode) * 10.0);
}

void LVChart::endLabel()
{
    Canvas->setBrushStyle(platform::BrushStyle::Solid);
    ResetMapping();
}

platform::MarkSpan LVChart::textSpan(const QString& text, const PointFont& font, const LabelPlacing& at,
                                     int escapement, bool anyRow)
{
    // First by its length, then, when only its turn could bring it there,
    // by its advance. The spans share their middle row and column, so the
    // pixels of both tests are where the lesser reaches.
    const double em = labelEm(at);
    platform::MarkSpan rows = labelSpan(at, escapement, 2.0 * em * (static_cast<double>(text.size()) + 1.0));
    if (anyRow ? rows.empty() : !SpanDrawn(rows))
        return platform::MarkSpan::none();
    setLabelFont(font, at, escapement);
    platform::MarkSpan written = labelSpan(at, 0, 0.0);
    written.join(labelSpan(at, escapement, static_cast<double>(Canvas->textAdvance(text)) + 2.0 * em));
    rows.meet(written);
    return rows;
}

void LVChart::drawLabel(const QString& text, const PointFont& font, const LabelPlacing& at,
                        const platform::MarkSpan* rows)
{
    const int escapement = beginLabel(at);
    if (rows) {
        if (SpanDrawn(*rows)) {
            setLabelFont(font, at, escapement);
            Canvas->textOut(XOf(at.chainage), YOf(at.date), text);
        }
    } else if (SpanDrawn(textSpan(text, font, at, escapement, false))) {
        // A band leaves out a label that cannot reach its rows.
        Canvas->textOut(XOf(at.chainage), YOf(at.date), text);
    }
    endLabel();
}

platform::MarkSpan LVChart::labelTextSpan(const QString& text, const PointFont& font, const LabelPlacing& at)
{
    // The canvas goes through the same states as for writing the label.
    const int escapement = beginLabel(at);
    const platform::MarkSpan rows = textSpan(text, font, at, escapement, true);
    endLabel();
    return rows;
}

void LVChart::DrawLabelAlongLine(const QString& text, double chainage, double date, int placement,
                                 const PointFont& font, double slope, int mode, const platform::MarkSpan* rows)
{
    if (!Canvas)
        return;
    drawLabel(text, font, placingAlongLine(chainage, date, placement, font, slope, mode), rows);
}

void LVChart::DrawLabelAlongLineAtHeight(const QString& text, double chainage, double date, int placement,
                                         const PointFont& font, int height, double slope, int mode,
                                         const platform::MarkSpan* rows)
{
    if (!Canvas)
        return;
    drawLabel(text, font, placingAtHeight(chainage, date, placement, height, slope, mode), rows);
}

platform::MarkSpan LVChart::LabelAlongLineTextSpan(const QString& text, double chainage, double date, int placement,
                                                   const PointFont& font, double slope, int mode)
{
    if (!Canvas)
        return platform::MarkSpan::none();
    return labelTextSpan(text, font, placingAlongLine(chainage, date, placement, font, slope, mode));
}

platform::MarkSpan LVChart::LabelAlongLineAtHeightTextSpan(const QString& text, double chainage, double date,
                                                           int placement, const PointFont& font, int height,
                                                          double slope, int mode)
{
    if (!Canvas)
        return platform::MarkSpan::none();
    return labelTextSpan(text, font, placingAtHeight(chainage, date, placement, height, slope, mode));
}

platform::MarkSpan LVChart::LabelAlongLineSpan(double chainage, double date, int placement, const PointFont& font,
                                               double slope, int mode) const
{
    if (!Canvas)
        return platform::MarkSpan::none();
    return placeSpan(placingAlongLine(chainage, date, placement, font, slope, mode));
}

platform::MarkSpan LVChart::LabelAlongLineAtHeightSpan(double chainage, double date, int placement, int height,
                                                       double slope, int mode) const
{
    if (!Canvas)
        return platform::MarkSpan::none();
    return placeSpan(placingAtHeight(chainage, date, placement, height, slope, mode));
}

} // namespace chart
