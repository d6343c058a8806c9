// Page layout and the page blocks: title, legend, revision table, logo, footer.
#include "chart/LVChart.h"

#include <algorithm>

namespace chart {

using platform::deviceUnit;
using platform::HAlign;
using platform::VAlign;

namespace {

// Bottom-aligned anchors shared by the page blocks, so text in one row shares a baseline.
constexpr platform::TextAlign BottomLeft{HAlign::Left, VAlign::Bottom};
constexpr platform::TextAlign BottomCentre{HAlign::Centre, VAlign::Bottom};
constexpr platform::TextAlign BottomRight{HAlign::Right, VAlign::Bottom};

} // namespace

// Without a canvas this estimates the height at 96 units per inch, rounded to nearest: 10 points
// gives (960 + 36)/72 = 13. With a canvas it changes the canvas font size as a side effect and
// returns the measured height.
int LVChart::charHeight(int pointSize)
{
    const int points = deviceUnit(pointSize * FontScale);
    if (!Canvas)
        return (points * 96 + 36) / 72;
    Canvas->setFontPointSize(points);
    return Canvas->fontHeight();
}

void LVChart::borderPen()
{
    Canvas->setPen({BorderColour, BorderWidth, platform::PenStyle::Solid});
}

// Always Arial, black, with no style bits, at a size scaled by FontScale.
void LVChart::plainFont(int pointSize)
{
    Canvas->setFontName(QStringLiteral("Arial"));
    Canvas->setFontPointSize(deviceUnit(FontScale * pointSize));
    Canvas->setFontColour(0);
    Canvas->clearFontStyle();
}

// Returns the text unchanged if it fits in room, empty if even the ellipsis does not fit, and
// otherwise the longest head that fits with an ellipsis added. A head of length 0 gives the
// ellipsis alone.
QString LVChart::fitted(const QString& text, int room)
{
    if (text.isEmpty() || Canvas->textAdvance(text) <= room)
        return text;
    const QString ellipsis(QChar(0x2026));
    if (Canvas->textAdvance(ellipsis) > room)
        return {};
    // The longest head that fits with the ellipsis after it.
    qsizetype lo = 0;
    qsizetype hi = text.size() - 1;
    // Binary search in which the head of length lo always fits with the ellipsis; hi starts at
    // size − 1 because the whole text is known not to fit.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (Canvas->textAdvance(text.left(mid) + ellipsis) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Stepping back before a high surrogate keeps a surrogate pair from being split.
    if (lo > 0 && text[lo - 1].isHighSurrogate())
        --lo;
    return text.left(lo).trimmed() + ellipsis;
}

// The room depends on the current alignment. Left-aligned text may run to `to`, right-aligned text
// back to `from`, and centred text gets twice the nearer side: x = 50, from = 0, to = 80 gives 60.
// Text that cannot fit even as an ellipsis is not drawn.
void LVChart::textIn(int x, int y, int from, int to, const QString& text)
{
    int room = 0;
    switch (Canvas->textAlign().horizontal) {
    case HAlign::Left: room = to - x; break;
    case HAlign::Right: room = x - from; break;
    case HAlign::Centre: room = 2 * std::min(x - from, to - x); break;
    }
    const QString shown = fitted(text, room);
    if (!shown.isEmpty())
        Canvas->textOut(x, y, shown);
}

// Places the page's blocks from the page edges and block options. Revision goes at top-left,
// legend at top-right, logo just left of the legend, and the title between revision and logo. The
// band sits 0.1 cm below the lowest header block, and the plot fills what is left inside the
// margins. The Draw and Fill methods of this file read the fields set here, so this must run
// first. Hidden blocks get zero height at their edge, so neighbours still line up.
void LVChart::LayoutPage(const PageBlocks& blocks)
{
    if (Canvas)
        Canvas->clearFontStyle();
    BandHeight = deviceUnit(PixelsPerCmY * blocks.bandHeightCm);

    if (blocks.revisionShown) {
        RevisionLeft = PageLeft;
        RevisionSplit = deviceUnit(PixelsPerCmX * blocks.revisionColumn1Cm + RevisionLeft);
        RevisionRight = deviceUnit(PixelsPerCmX * blocks.revisionColumn2Cm + RevisionSplit);
        RevisionTop = PageTop;
        const int fh = charHeight(SlotSize[7]);
        // Half a centimetre for the heading plus 1.3 line heights per row, with MinBlockHeight as
        // the floor: 100 units per cm, 4 rows, line height 20 gives 50 + 104 = 154.
        RevisionHeight =
            std::max(deviceUnit(0.5 * PixelsPerCmY + (double(blocks.revisionRows) * fh) * 1.3), MinBlockHeight);
        RevisionBottom = RevisionTop + RevisionHeight;
    } else {
        RevisionLeft = RevisionSplit = RevisionRight = PageLeft;
        RevisionTop = RevisionBottom = PageTop;
        RevisionHeight = 0;
    }

    if (blocks.legendShown) {
        LegendLeft = deviceUnit(PageRight - PixelsPerCmX * blocks.legendWidthCm);
        LegendTop = PageTop;
        // Legend rows are half a centimetre each, with 2.5 extra rows for the heading and column
        // labels: 3 rows give 2.75 cm.
        LegendHeight = std::max(deviceUnit((blocks.legendRows + 2.5) * 0.5 * PixelsPerCmY), MinBlockHeight);
        LegendRight = PageRight;
        LegendBottom = LegendTop + LegendHeight;
    } else {
        LegendLeft = LegendRight = PageRight;
        LegendTop = LegendBottom = PageTop;
        LegendHeight = 0;
    }

    if (blocks.logoShown) {
        LogoRight = LegendLeft;
        LogoWidth = deviceUnit(PixelsPerCmX * blocks.logoWidthCm + BorderWidth);
        LogoLeft = LogoRight - LogoWidth;
        LogoBlockTop = PageTop;
        LogoHeight = deviceUnit(PixelsPerCmY * blocks.logoHeightCm + BorderWidth);
        LogoBlockHeight = std::max(deviceUnit(PixelsPerCmY * blocks.logoHeightCm), MinBlockHeight);
        LogoBlockBottom = LogoBlockTop + LogoBlockHeight;
        // The logo is centred in its block. LogoHeight includes the border width while the block's
        // height does not.
        LogoTop = (LogoBlockBottom - LogoBlockTop) / 2 + LogoBlockTop - LogoHeight / 2;
        LogoBottom = LogoTop + LogoHeight;
    } else {
        LogoRight = LogoLeft = LegendLeft;
        LogoWidth = 0;
        LogoTop = LogoBottom = PageTop;
        LogoHeight = 0;
    }

    if (blocks.titleShown) {
        TitleLeft = RevisionRight;
        TitleRight = LogoLeft;
        TitleTop = PageTop;
        double s = charHeight(SlotSize[0]);
        if (blocks.titleLines >= 2)
            s += charHeight(SlotSize[1]);
        if (blocks.titleLines >= 3)
            s += charHeight(SlotSize[2]);
        TitleHeight = std::max(deviceUnit(0.6 * PixelsPerCmY + s * 1.3), MinBlockHeight);
        TitleBottom = TitleTop + TitleHeight;
    } else {
        TitleLeft = RevisionRight;
        // A hidden title still spans from the revision block to the legend.
        TitleRight = LegendLeft;
        TitleTop = TitleBottom = PageTop;
        TitleHeight = 0;
    }

    // The legend only pushes the band and plot down when it shares the header row; otherwise the
    // plot stops short of the legend instead.
    int headerBottom = std::max({TitleBottom, RevisionBottom, LogoBottom});
    if (blocks.legendInHeaderRow)
        headerBottom = std::max(headerBottom, LegendBottom);

    if (blocks.bandShown) {
        BandTop = deviceUnit(0.1 * PixelsPerCmY + headerBottom);
        BandBottom = BandTop + BandHeight;
    } else {
        BandTop = BandBottom = headerBottom;
        BandHeight = 0;
    }

    PlotLeft = PageLeft + MarginLeft;
    PlotTop = BandBottom + MarginTop;
    if (blocks.footerShown) {
        // The footer text's foot sits 0.5 cm below the strip's top, so a
        // thinner strip would put it below the page: at printer resolution
        // the allowance of a few device units is far less than the text.
        double footer = blocks.footerHeight;
        if (10.0 * FontScale > footer || footer < 0.5 * PixelsPerCmY)
            footer = 0.5 * PixelsPerCmY;
        PlotBottom = deviceUnit(PageBottom - MarginBottom - footer);
    } else {
        PlotBottom = PageBottom - MarginBottom;
    }
    // With the legend in the header row the plot reaches the right margin; otherwise it ends one
    // margin short of the legend.
    PlotRight = blocks.legendInHeaderRow ? PageRight - MarginRight : LegendLeft - MarginRight;
    PlotWidth = PlotRight - PlotLeft;
    PlotHeight = PlotBottom - PlotTop;
    BandLeft = PlotLeft;
    BandRight = PlotRight;
}

void LVChart::FillTitleBlock()
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(TitleColour);
    borderPen();
    Canvas->rectangle({TitleLeft, TitleTop, TitleRight, TitleBottom});
}

// The header line sits 0.5 cm below the title's top. Each title line's baseline is 1.3 heights of
// its own slot font below the one before. y2 and y3 are worked out even when those lines are
// hidden, so the slot fonts are still applied in order. The outline and the header rule are drawn
// last, over the text.
void LVChart::DrawTitleBlock(bool headerShown, const QString& title1, const QString& title2, const QString& title3,
                             int titleLines, const QString& headerLeft, const QString& headerCentre,
                             const QString& headerRight)
{
    if (!Canvas)
        return;
    Canvas->clearFontStyle();
    Canvas->setBrushColour(TitleColour);
    const int cx = (TitleLeft + TitleRight) / 2;
    plainFont(10);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    const int hy = deviceUnit(0.5 * PixelsPerCmY + TitleTop);
    if (headerShown)
        drawHeaderLine(hy, headerLeft, headerCentre, headerRight);
    Canvas->setTextAlign(BottomCentre);
    const int from = TitleLeft + blockPadding();
    const int to = TitleRight - blockPadding();
    ApplySlotFont(0);
    const int y1 = deviceUnit(0.5 * PixelsPerCmY + TitleTop + 1.3 * Canvas->fontHeight());
    textIn(cx, y1, from, to, title1);
    ApplySlotFont(1);
    const int y2 = deviceUnit(y1 + 1.3 * Canvas->fontHeight());
    if (titleLines > 1)
        textIn(cx, y2, from, to, title2);
    ApplySlotFont(2);
    const int y3 = deviceUnit(y2 + 1.3 * Canvas->fontHeight());
    if (titleLines == 3)
        textIn(cx, y3, from, to, title3);
    borderPen();
    Canvas->rectangle({TitleLeft, TitleTop, TitleRight, TitleBottom});
    if (headerShown)
        Canvas->line(TitleLeft, hy, TitleRight, hy);
}

// Keeps text at least a border width, or 0.1 cm if more, from a block's edge.
int LVChart::blockPadding() const
{
    return std::max(BorderWidth, deviceUnit(0.1 * PixelsPerCmX));
}

// The three header texts share one line: the centre one keeps at least a
// third of it, and each side text ends a gap short of the centre one.
void LVChart::drawHeaderLine(int y, const QString& left, const QString& centre, const QString& right)
{
    // The inset is 20 units of the layout device, scaled by penScale to the one drawn on.
    const int inset = deviceUnit(20 * Canvas->penScale());
    const int from = TitleLeft + inset;
    const int to = TitleRight - inset;
    const int cx = (TitleLeft + TitleRight) / 2;
    const int width = to - from;
    const int gap = deviceUnit(0.2 * PixelsPerCmX);
    int side = 0;
    if (!left.isEmpty())
        side = Canvas->textAdvance(left) + gap;
    if (!right.isEmpty())
        side = std::max(side, Canvas->textAdvance(right) + gap);
    // side is the wider side text plus the gap. It is capped at a third of the line, so the centre
    // text always keeps at least a third: width 900 and side 400 leave 900 − 600 = 300.
    const QString middle = fitted(centre, width - 2 * std::min(side, width / 3));
    int leftEnd = to;
    int rightStart = from;
    // Side texts stop a gap short of the fitted centre text. With no centre text, two side texts
    // split at the middle, and a single side text may use the whole line.
    if (!middle.isEmpty()) {
        const int half = (Canvas->textAdvance(middle) + 1) / 2;
        leftEnd = cx - half - gap;
        rightStart = cx + half + gap;
    } else if (!left.isEmpty() && !right.isEmpty()) {
        leftEnd = cx - gap / 2;
        rightStart = cx + gap / 2;
    }
    Canvas->setTextAlign(BottomLeft);
    textIn(from, y, from, leftEnd, left);
    Canvas->setTextAlign(BottomCentre);
    if (!middle.isEmpty())
        Canvas->textOut(cx, y, middle);
    Canvas->setTextAlign(BottomRight);
    textIn(to, y, rightStart, to, right);
}

// The heading is centred 0.5 cm below the page top, and a rule across the legend is drawn at that
// height. The column labels sit 1 cm down, with "Actual" starting at 1.8 cm. "Planned" is cut
// short before that column when it is shown.
void LVChart::DrawLegend(bool actualShown)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(LegendColour);
    Canvas->fillRect({LegendLeft, LegendTop, LegendRight, LegendBottom});
    plainFont(10);
    const int from = LegendLeft + blockPadding();
    const int to = LegendRight - blockPadding();
    Canvas->setTextAlign(BottomCentre);
    textIn((LegendLeft + LegendRight) / 2, deviceUnit(0.5 * PixelsPerCmY + PageTop), from, to,
           QStringLiteral("Legend"));
    Canvas->setTextAlign(BottomLeft);
    const int y = PageTop + PixelsPerCmY;
    const int actualX = deviceUnit(1.8 * PixelsPerCmX + LegendLeft);
    textIn(deviceUnit(0.1 * PixelsPerCmX + LegendLeft), y, from, actualShown ? actualX - blockPadding() : to,
           QStringLiteral("Planned"));
    if (actualShown)
        textIn(actualX, y, from, to, QStringLiteral("Actual"));
    borderPen();
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->rectangle({LegendLeft, LegendTop, LegendRight, LegendBottom});
    const int across = deviceUnit(0.5 * PixelsPerCmY + LegendTop);
    Canvas->line(LegendLeft, across, LegendRight, across);
    Canvas->setBrushColour(LegendColour);
}

// Row r's baseline is 1 cm plus r half-centimetres below the legend's top. The line samples sit
// 0.1 cm above it: planned from 0.1 to 1.5 cm, actual from 1.8 to 3.2 cm. The text starts after
// the last sample.
void LVChart::DrawLegendEntry(int row, const LegendEntry& entry)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(LegendColour);
    plainFont(8);
    const int y = deviceUnit(row * 0.5 * PixelsPerCmY + LegendTop + PixelsPerCmY);
    const double ys = y - 0.1 * PixelsPerCmY;
    const int to = LegendRight - blockPadding();
    auto sample = [&](const LegendLine& look, double fromCm, double toCm) {
        Canvas->setPenColour(look.colour);
        Canvas->setPenWidth(look.width);
        const double x1 = fromCm * PixelsPerCmX + LegendLeft;
        // A narrow legend cuts its samples short at its border.
        const double x2 = std::min(toCm * PixelsPerCmX + LegendLeft, double(to));
        if (x2 <= x1)
            return;
        // Style 1 is a plain line; every other style goes through DrawDashedLine, whose returned
        // phase is not needed for a lone sample.
        if (look.style == 1)
            Canvas->line(deviceUnit(x1), deviceUnit(ys), deviceUnit(x2), deviceUnit(ys));
        else
            DrawDashedLine(look.style, look.width, x1, x2, ys, ys, 0.0);
    };
    sample(entry.planned, 0.1, 1.5);
    if (entry.actualShown)
        sample(entry.actual, 1.8, 3.2);
    Canvas->setTextAlign(BottomLeft);
    textIn(deviceUnit((entry.actualShown ? 3.5 : 1.8) * PixelsPerCmX + LegendLeft), y, LegendLeft, to, entry.text);
    Canvas->setPenWidth(1);
}

void LVChart::FillRevisionBox()
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(RevisionColour);
    borderPen();
    Canvas->rectangle({RevisionLeft, RevisionTop, RevisionRight, RevisionBottom});
}

// texts holds five rows of two cells, in pairs 2(k−1) and 2(k−1)+1. The "Version" heading is
// always 10 points, while the rows use slot 7's size and style.
void LVChart::DrawRevisionTable(const std::array<QString, 10>& texts, int rows)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(RevisionColour);
    Canvas->setFontName(SlotFontName(7));
    Canvas->setFontColour(SlotColour[7]);
    Canvas->setFontPointSize(deviceUnit(FontScale * 10));
    const int q = RevisionTop + deviceUnit(0.5 * PixelsPerCmY);
    Canvas->setTextAlign(BottomCentre);
    textIn((RevisionLeft + RevisionRight) / 2, q, RevisionLeft + blockPadding(), RevisionRight - blockPadding(),
           QStringLiteral("Version"));
    Canvas->setFontPointSize(deviceUnit(SlotSize[7] * FontScale));
    setFontStyleBits(SlotStyle[7]);
    const int x1 = deviceUnit(0.2 * PixelsPerCmX + RevisionLeft);
    const int x2 = deviceUnit(0.2 * PixelsPerCmX + RevisionSplit);
    const int pitch = deviceUnit(1.3 * Canvas->fontHeight());
    borderPen();
    Canvas->setTextAlign(BottomLeft);
    for (int k = 1; k <= 5; ++k) {
        // Row 1 is always written, rows 2–4 when rows ≥ k, and row 5 only when rows is exactly 5:
        // rows = 3 writes rows 1 to 3.
        const bool written = k == 1 || (k <= 4 && rows > k - 1) || (k == 5 && rows == 5);
        if (!written)
            continue;
        const int y = q + k * pitch;
        textIn(x1, y, x1, RevisionSplit - blockPadding(), texts[static_cast<std::size_t>(2 * (k - 1))]);
        textIn(x2, y, x2, RevisionRight - blockPadding(), texts[static_cast<std::size_t>(2 * (k - 1) + 1)]);
        // Rules go under rows 1–4 only; row 5 rests on the block's outline.
        if (k <= 4)
            Canvas->line(RevisionLeft, y, RevisionRight, y);
    }
    const platform::Brush brush = Canvas->brush();
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->rectangle({RevisionLeft, RevisionTop, RevisionRight, RevisionBottom});
    Canvas->setBrush(brush);
    // The heading rule, then the column divider from the heading down to the block's bottom.
    Canvas->line(RevisionLeft, q, RevisionRight, q);
    Canvas->line(RevisionSplit, q, RevisionSplit, RevisionBottom);
}

void LVChart::DrawLogoBox()
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(TitleColour);
    borderPen();
    Canvas->rectangle({LogoLeft, LogoBlockTop, LogoRight, LogoBlockBottom});
}

void LVChart::DrawLogo(const QImage& picture)
{
    if (!Canvas)
        return;
    // Set in by half a border at the sides and a whole border at top and bottom, so the image does
    // not cover the logo block's outline.
    Canvas->stretchDraw({LogoLeft + BorderWidth / 2, LogoTop + BorderWidth, LogoRight - BorderWidth / 2,
                         LogoBottom - BorderWidth},
                        picture);
}

void LVChart::DrawPlotBorder()
{
    if (!Canvas)
        return;
    Canvas->setPen({AxisColour, AxisWidth, platform::PenStyle::Solid});
    const QPoint outline[5] = {{PlotLeft, PlotTop}, {PlotRight, PlotTop}, {PlotRight, PlotBottom},
                               {PlotLeft, PlotBottom}, {PlotLeft, PlotTop}};
    Canvas->polyline(outline);
}

void LVChart::DrawBackgroundPicture(const QImage& picture)
{
    if (!Canvas)
        return;
    Canvas->stretchDraw({PlotLeft, PlotTop, PlotRight, PlotBottom}, picture);
}

void LVChart::DrawFooter(const QString& text)
{
    if (!Canvas)
        return;
    borderPen();
    Canvas->setBrushColour(PageColour);
    // The footer strip runs from one bottom margin below the plot to the page bottom, over the
    // plot's width. The text is right-aligned at PlotRight with its foot 0.5 cm below the strip's
    // top.
    Canvas->fillRect({PlotLeft, PlotBottom + MarginBottom, PlotRight, PageBottom});
    plainFont(10);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->setTextAlign(BottomRight);
    textIn(PlotRight, deviceUnit(0.5 * PixelsPerCmY + PlotBottom + MarginBottom), PlotLeft, PlotRight, text);
}

} // namespace chart
