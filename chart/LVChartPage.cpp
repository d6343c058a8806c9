// Page layout and the page blocks: title, legend, revision table, logo, footer.
#include "chart/LVChart.h"

#include <algorithm>

namespace chart {

using platform::deviceUnit;
using platform::HAlign;
using platform::VAlign;

namespace {

constexpr platform::TextAlign BottomLeft{HAlign::Left, VAlign::Bottom};
constexpr platform::TextAlign BottomCentre{HAlign::Centre, VAlign::Bottom};
constexpr platform::TextAlign BottomRight{HAlign::Right, VAlign::Bottom};

} // namespace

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

void LVChart::plainFont(int pointSize)
{
    Canvas->setFontName(QStringLiteral("Arial"));
    Canvas->setFontPointSize(deviceUnit(FontScale * pointSize));
    Canvas->setFontColour(0);
    Canvas->clearFontStyle();
}

void LVChart::LayoutPage(bool bandShown, bool titleShown, bool revisionShown, bool legendShown, bool logoShown,
                         double bandHeightCm, bool legendInHeaderRow, double legendWidthCm, int legendRows,
                         double revisionColumn1Cm, double revisionColumn2Cm, double logoWidthCm,
                         double logoHeightCm, int revisionRows, int titleLines, bool footerShown,
                         double footerHeight)
{
    if (Canvas)
        Canvas->clearFontStyle();
    BandHeight = deviceUnit(PixelsPerCmY * bandHeightCm);

    if (revisionShown) {
        RevisionLeft = PageLeft;
        RevisionSplit = deviceUnit(PixelsPerCmX * revisionColumn1Cm + RevisionLeft);
        RevisionRight = deviceUnit(PixelsPerCmX * revisionColumn2Cm + RevisionSplit);
        RevisionTop = PageTop;
        const int fh = charHeight(SlotSize[7]);
        RevisionHeight = std::max(deviceUnit(0.5 * PixelsPerCmY + (double(revisionRows) * fh) * 1.3), MinBlockHeight);
        RevisionBottom = RevisionTop + RevisionHeight;
    } else {
        RevisionLeft = RevisionSplit = RevisionRight = PageLeft;
        RevisionTop = RevisionBottom = PageTop;
        RevisionHeight = 0;
    }

    if (legendShown) {
        LegendLeft = deviceUnit(PageRight - PixelsPerCmX * legendWidthCm);
        LegendTop = PageTop;
        LegendHeight = std::max(deviceUnit((legendRows + 2.5) * 0.5 * PixelsPerCmY), MinBlockHeight);
        LegendRight = PageRight;
        LegendBottom = LegendTop + LegendHeight;
    } else {
        LegendLeft = LegendRight = PageRight;
        LegendTop = LegendBottom = PageTop;
        LegendHeight = 0;
    }

    if (logoShown) {
        LogoRight = LegendLeft;
        LogoWidth = deviceUnit(PixelsPerCmX * logoWidthCm + BorderWidth);
        LogoLeft = LogoRight - LogoWidth;
        LogoBlockTop = PageTop;
        LogoHeight = deviceUnit(PixelsPerCmY * logoHeightCm + BorderWidth);
        LogoBlockHeight = std::max(deviceUnit(PixelsPerCmY * logoHeightCm), MinBlockHeight);
        LogoBlockBottom = LogoBlockTop + LogoBlockHeight;
        LogoTop = (LogoBlockBottom - LogoBlockTop) / 2 + LogoBlockTop - LogoHeight / 2;
        LogoBottom = LogoTop + LogoHeight;
    } else {
        LogoRight = LogoLeft = LegendLeft;
        LogoWidth = 0;
        LogoTop = LogoBottom = PageTop;
        LogoHeight = 0;
    }

    if (titleShown) {
        TitleLeft = RevisionRight;
        TitleRight = LogoLeft;
        TitleTop = PageTop;
        double s = charHeight(SlotSize[0]);
        if (titleLines >= 2)
            s += charHeight(SlotSize[1]);
        if (titleLines >= 3)
            s += charHeight(SlotSize[2]);
        TitleHeight = std::max(deviceUnit(0.6 * PixelsPerCmY + s * 1.3), MinBlockHeight);
        TitleBottom = TitleTop + TitleHeight;
    } else {
        TitleLeft = RevisionRight;
        TitleRight = LegendLeft;
        TitleTop = TitleBottom = PageTop;
        TitleHeight = 0;
    }

    int headerBottom = std::max({TitleBottom, RevisionBottom, LogoBottom});
    if (legendInHeaderRow)
        headerBottom = std::max(headerBottom, LegendBottom);

    if (bandShown) {
        BandTop = deviceUnit(0.1 * PixelsPerCmY + headerBottom);
        BandBottom = BandTop + BandHeight;
    } else {
        BandTop = BandBottom = headerBottom;
        BandHeight = 0;
    }

    PlotLeft = PageLeft + MarginLeft;
    PlotTop = BandBottom + MarginTop;
    if (footerShown) {
        // The footer text's foot sits 0.5 cm below the strip's top, so a
        // thinner strip would put it below the page: at printer resolution
        // the allowance of a few device units is far less than the text.
        double footer = footerHeight;
        if (10.0 * FontScale > footer || footer < 0.5 * PixelsPerCmY)
            footer = 0.5 * PixelsPerCmY;
        PlotBottom = deviceUnit(PageBottom - MarginBottom - footer);
    } else {
        PlotBottom = PageBottom - MarginBottom;
    }
    PlotRight = legendInHeaderRow ? PageRight - MarginRight : LegendLeft - MarginRight;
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
    if (headerShown) {
        Canvas->setTextAlign(BottomLeft);
        Canvas->textOut(TitleLeft + 20, hy, headerLeft);
        Canvas->setTextAlign(BottomCentre);
        Canvas->textOut(cx, hy, headerCentre);
        Canvas->setTextAlign(BottomRight);
        Canvas->textOut(TitleRight - 20, hy, headerRight);
    }
    Canvas->setTextAlign(BottomCentre);
    ApplySlotFont(0);
    const int y1 = deviceUnit(0.5 * PixelsPerCmY + TitleTop + 1.3 * Canvas->fontHeight());
    Canvas->textOut(cx, y1, title1);
    ApplySlotFont(1);
    const int y2 = deviceUnit(y1 + 1.3 * Canvas->fontHeight());
    if (titleLines > 1)
        Canvas->textOut(cx, y2, title2);
    ApplySlotFont(2);
    const int y3 = deviceUnit(y2 + 1.3 * Canvas->fontHeight());
    if (titleLines == 3)
        Canvas->textOut(cx, y3, title3);
    borderPen();
    Canvas->rectangle({TitleLeft, TitleTop, TitleRight, TitleBottom});
    if (headerShown)
        Canvas->line(TitleLeft, hy, TitleRight, hy);
}

void LVChart::DrawLegend(bool actualShown)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(LegendColour);
    Canvas->fillRect({LegendLeft, LegendTop, LegendRight, LegendBottom});
    plainFont(10);
    Canvas->setTextAlign(BottomCentre);
    Canvas->textOut((LegendLeft + LegendRight) / 2, deviceUnit(0.5 * PixelsPerCmY + PageTop), QStringLiteral("Legend"));
    Canvas->setTextAlign(BottomLeft);
    const int y = PageTop + PixelsPerCmY;
    Canvas->textOut(deviceUnit(0.1 * PixelsPerCmX + LegendLeft), y, QStringLiteral("Planned"));
    if (actualShown)
        Canvas->textOut(deviceUnit(1.8 * PixelsPerCmX + LegendLeft), y, QStringLiteral("Actual"));
    borderPen();
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->rectangle({LegendLeft, LegendTop, LegendRight, LegendBottom});
    const int across = deviceUnit(0.5 * PixelsPerCmY + LegendTop);
    Canvas->line(LegendLeft, across, LegendRight, across);
    Canvas->setBrushColour(LegendColour);
}

void LVChart::DrawLegendEntry(int row, const QString& text, Colour plannedColour, int plannedStyle,
                              int plannedWidth, Colour actualColour, int actualStyle, int actualWidth,
                              bool actualShown)
{
    if (!Canvas)
        return;
    Canvas->setBrushColour(LegendColour);
    plainFont(8);
    const int y = deviceUnit(row * 0.5 * PixelsPerCmY + LegendTop + PixelsPerCmY);
    const double ys = y - 0.1 * PixelsPerCmY;
    auto sample = [&](Colour colour, int style, int width, double fromCm, double toCm) {
        Canvas->setPenColour(colour);
        Canvas->setPenWidth(width);
        const double x1 = fromCm * PixelsPerCmX + LegendLeft;
        const double x2 = toCm * PixelsPerCmX + LegendLeft;
        if (style == 1)
            Canvas->line(deviceUnit(x1), deviceUnit(ys), deviceUnit(x2), deviceUnit(ys));
        else
            DrawDashedLine(style, width, x1, x2, ys, ys, 0.0);
    };
    sample(plannedColour, plannedStyle, plannedWidth, 0.1, 1.5);
    if (actualShown)
        sample(actualColour, actualStyle, actualWidth, 1.8, 3.2);
    Canvas->setTextAlign(BottomLeft);
    Canvas->textOut(deviceUnit((actualShown ? 3.5 : 1.8) * PixelsPerCmX + LegendLeft), y, text);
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
    Canvas->textOut((RevisionLeft + RevisionRight) / 2, q, QStringLiteral("Version"));
    Canvas->setFontPointSize(deviceUnit(SlotSize[7] * FontScale));
    setFontStyleBits(SlotStyle[7]);
    const int x1 = deviceUnit(0.2 * PixelsPerCmX + RevisionLeft);
    const int x2 = deviceUnit(0.2 * PixelsPerCmX + RevisionSplit);
    const int pitch = deviceUnit(1.3 * Canvas->fontHeight());
    borderPen();
    Canvas->setTextAlign(BottomLeft);
    for (int k = 1; k <= 5; ++k) {
        const bool written = k == 1 || (k <= 4 && rows > k - 1) || (k == 5 && rows == 5);
        if (!written)
            continue;
        const int y = q + k * pitch;
        Canvas->textOut(x1, y, texts[static_cast<std::size_t>(2 * (k - 1))]);
        Canvas->textOut(x2, y, texts[static_cast<std::size_t>(2 * (k - 1) + 1)]);
        if (k <= 4)
            Canvas->line(RevisionLeft, y, RevisionRight, y);
    }
    const platform::Brush brush = Canvas->brush();
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->rectangle({RevisionLeft, RevisionTop, RevisionRight, RevisionBottom});
    Canvas->setBrush(brush);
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
    Canvas->fillRect({PlotLeft, PlotBottom + MarginBottom, PlotRight, PageBottom});
    plainFont(10);
    Canvas->setBrushStyle(platform::BrushStyle::Clear);
    Canvas->setTextAlign(BottomRight);
    Canvas->textOut(PlotRight, deviceUnit(0.5 * PixelsPerCmY + PlotBottom + MarginBottom), text);
}

} // namespace chart
