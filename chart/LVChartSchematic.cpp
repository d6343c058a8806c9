// The route schematic in the band below the header row.
#include "chart/LVChart.h"

#include "model/Schematic.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

namespace chart {

using platform::deviceUnit;

// Paints the whole band in BandColour, from RevisionLeft to the right margin and from BandTop to
// BandBottom. DrawSchematicPicture may have moved BandBottom. Nothing happens without a canvas.
void LVChart::FillSchematicBand()
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(BandColour);
    Canvas->fillRect({RevisionLeft, BandTop, PlotRight + MarginRight, BandBottom});
}

void LVChart::SetSchematicScale(double ratio)
{
    // Zero, negative, infinite and NaN ratios all fall back to 1.0, so schematicY can divide by
    // the ratio.
    SchematicRatio = (ratio > 0.0 && std::isfinite(ratio)) ? ratio : 1.0;
}

void LVChart::SetSchematicView(int bandLeft, int bandTop, int plotRight, int marginRight, int bandHeight,
                               double scaleX, int plotLeft, int chainageOrigin)
{
    // Each device coordinate is clamped to ±platform::DeviceLimit. ScaleX and the chainage origin
    // are stored as given.
    auto bounded = [](int v) { return std::clamp(v, -platform::DeviceLimit, platform::DeviceLimit); };
    RevisionLeft = bounded(bandLeft);
    BandTop = bounded(bandTop);
    PlotRight = bounded(plotRight);
    MarginRight = bounded(marginRight);
    BandHeight = bounded(bandHeight);
    ScaleX = scaleX;
    PlotLeft = bounded(plotLeft);
    ChainageMin = chainageOrigin;
}

void LVChart::beginSchematic()
{
    // Only right-to-left charts are mirrored, and endSchematic's ResetMapping undoes it, so every
    // beginSchematic must be paired with endSchematic. Callers check Canvas first, since this
    // method does not.
    if (!ChainageLeftToRight)
        MirrorChainageAxis();
    Canvas->setClipRect({RevisionLeft, BandTop, PlotRight + MarginRight, BandTop + BandHeight});
}

void LVChart::endSchematic()
{
    Canvas->clearClip();
    ResetMapping();
}

int LVChart::schematicY(double offset, double shift) const
{
    // Offsets are measured from the band's middle, divided by the ratio and scaled by ScaleX.
    // BandTop 100, BandHeight 60, offset 2, shift 0, ratio 0.5 and ScaleX 3 give 100 + 30 + 12 =
    // 142.
    return deviceUnit(BandTop + BandHeight / 2 + (offset + shift) / SchematicRatio * ScaleX);
}

void LVChart::DrawSchematicPicture(const QImage& picture, double chainageFrom, double chainageTo, bool keepAspect)
{
    // An empty picture has no aspect to keep and nothing to show.
    if (!Canvas || picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    beginSchematic();
    const int x0 = XOf(chainageFrom), x1 = XOf(chainageTo);
    // Keeping the aspect moves BandBottom to the picture's height-to-width ratio times the drawn
    // width: 100/200 × 400 px puts it 200 px below BandTop. The new BandBottom stays for later
    // FillSchematicBand calls, while the clip still stops at BandTop + BandHeight.
    if (keepAspect)
        BandBottom = deviceUnit(BandTop + (double(picture.height()) / picture.width()) * std::abs(double(x1) - x0));
    Canvas->stretchDraw({x0, BandTop, x1, BandBottom}, picture);
    endSchematic();
}

void LVChart::DrawSchematicShapes(std::span<const model::SchemShape> shapes, double shift, int widthOverride)
{
    if (!Canvas)
        return;
    // Zero factors are replaced in place by 1.0, so the shape sizes below stay finite.
    if (SchematicRatio == 0.0)
        SchematicRatio = 1.0;
    if (ScaleX == 0.0)
        ScaleX = 1.0;
    beginSchematic();
    // The pen and brush are saved here and restored after the loop, because each shape sets its
    // own.
    const platform::Pen pen = Canvas->pen();
    const platform::Brush brush = Canvas->brush();
    const int ym = BandTop + BandHeight / 2;
    for (const model::SchemShape& s : shapes) {
        const int cx = XOf(s.Chainage);
        const int cy = deviceUnit(ym + (s.VerticalOffset + shift) * ScaleX / SchematicRatio);
        Canvas->setPenColour(s.BorderColour);
        // A nonzero widthOverride replaces every item's own line width.
        Canvas->setPenWidth(widthOverride != 0 ? widthOverride : s.LineWidth);
        Canvas->setBrushColour(s.FillColour);
        const int hx = deviceUnit(s.Length / 2.0 * ScaleX);
        const int hy = deviceUnit(s.Height / 2.0 / SchematicRatio * ScaleX);
        const int r = std::min(hx, hy);
        // Rotation is in degrees. A non-finite angle leaves the shape unrotated.
        const double theta = s.Rotation * 3.141592653589793 / 180.0;
        const double cs = std::isfinite(theta) ? std::cos(theta) : 1.0;
        const double sn = std::isfinite(theta) ? std::sin(theta) : 0.0;
        auto turned = [&](double a, double b) {
            return QPoint(deviceUnit(cx + (a * cs - b * sn)), deviceUnit(cy + (a * sn + b * cs)));
        };
        const platform::Rect box{cx - hx, cy - hy, cx + hx, cy + hy};
        // Only types 2, 4, 5 and 6 are turned about the centre. Type 3 and the default draw the
        // unrotated box.
        switch (s.ShapeType) {
        case 2: {
            const QPoint p[4] = {turned(-hx, -hy), turned(hx, -hy), turned(hx, hy), turned(-hx, hy)};
            Canvas->polygon(p);
            break;
        }
        case 3:
            Canvas->roundRect(box, r, r);
            break;
        case 4: {
            // Type 4 is a triangle with one corner on the centre and the other two a full length
            // and a full height away along the turned axes.
            const QPoint p[3] = {{cx, cy}, turned(-2.0 * hx, 0), turned(0, -2.0 * hy)};
            Canvas->polygon(p);
            break;
        }
        case 5: {
            const QPoint p[3] = {{cx, cy}, turned(hx / 2.0, hy), turned(-(hx / 2), hy)};
            Canvas->polygon(p);
            break;
        }
        case 6: {
            const QPoint p[3] = {{cx, cy}, turned(-2.0 * hx, hy), turned(-2.0 * hx, -hy)};
            Canvas->polygon(p);
            break;
        }
        default:
            // Any type not listed, type 1 included, draws an ellipse inscribed in the box.
            Canvas->ellipse(box);
            break;
        }
    }
    Canvas->setBrush(brush);
    Canvas->setPenColour(pen.colour);
    Canvas->setPenWidth(pen.width);
    endSchematic();
}

void LVChart::DrawSchematicLines(std::span<const model::SchemLine> lines, double shift, int widthOverride)
{
    if (!Canvas)
        return;
    beginSchematic();
    const platform::Pen pen = Canvas->pen();
    for (const model::SchemLine& l : lines) {
        Canvas->setPenColour(l.LineColour);
        Canvas->setPenWidth(widthOverride != 0 ? widthOverride : l.LineWidth);
        Canvas->setBackgroundMode(platform::BackgroundMode::Transparent);
        Canvas->line(XOf(l.StartChainage), schematicY(l.StartVerticalOffset, shift), XOf(l.EndChainage),
                     schematicY(l.EndVerticalOffset, shift));
    }
    Canvas->setPenColour(pen.colour);
    Canvas->setPenWidth(pen.width);
    endSchematic();
}

void LVChart::DrawSchematicTexts(std::span<const model::SchemText> texts, double shift)
{
    if (!Canvas)
        return;
    beginSchematic();
    for (const model::SchemText& t : texts) {
        Canvas->setFontName(model::readField(t.FontName));
        // The point size is the stored size times FontScale, passed through deviceUnit.
        Canvas->setFontPointSize(deviceUnit(t.FontSize * FontScale));
        Canvas->setFontColour(t.FontColour);
        setFontStyleBits(t.FontStyle);
        Canvas->setBackgroundMode(platform::BackgroundMode::Transparent);
        // Bottom-left alignment puts the text's lower-left corner on the chainage and offset
        // point.
        Canvas->setTextAlign({platform::HAlign::Left, platform::VAlign::Bottom});
        Canvas->textOut(XOf(t.Chainage), schematicY(t.VerticalOffset, shift), model::readField(t.Text));
    }
    endSchematic();
}

} // namespace chart
