/*
 * Paints a complete demonstration page through LVChart using hard-coded content. It sets up fonts,
 * line widths, colours and margins, lays out the page, and sets the chainage and date ranges. It
 * then fills and draws the title block, legend, revision table, logo and schematic band. Next it
 * draws the plot contents: non-work bands, grids, task lines, boxes, links, labels, milestones,
 * the data date, annotations and a text box. The border and axes are drawn last, on top. The
 * legend's three rows, the title block's three lines and the revision table's three rows each
 * match the counts passed to LayoutPage.
 */
#include "tests/chart/DemoPage.h"

#include "chart/LVChart.h"

#include "model/Annotations.h"
#include "model/DayNumber.h"
#include "model/Schematic.h"
#include "model/Text.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <vector>

namespace chart::test {

namespace {

// A 120 × 80 logo: a blue background with a yellow circle and a white rectangle, drawn with no pen
// so the shapes have no outline.
QImage demoLogo()
{
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 140));
    QPainter p(&logo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRect(10, 10, 60, 60));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRect(75, 20, 35, 40));
    return logo;
}

} // namespace

// The two flags go straight to Init, so one page can be drawn in all four orientations.
void drawDemoPage(platform::Canvas& canvas, int width, int height, bool timeRunsDown, bool chainageLeftToRight)
{
    // Colours are packed values from rgbColour, with black written as 0.
    const Colour black = 0;
    const Colour blue = model::rgbColour(0, 0, 200);
    const Colour red = model::rgbColour(200, 0, 0);
    const Colour green = model::rgbColour(0, 140, 0);
    const Colour orange = model::rgbColour(230, 120, 0);
    const Colour grey = model::rgbColour(200, 200, 200);

    LVChart c(&canvas, 0, 0, width, height);
    c.Init(&canvas, {.width = width,
                     .height = height,
                     .timeRunsDown = timeRunsDown,
                     .chainageLeftToRight = chainageLeftToRight,
                     .valueAxisColour = red,
                     .axisColour = blue,
                     .milestoneSize = 0.4f});
    c.DeviceScale(40, 40);
    c.SetTitle1Font(QStringLiteral("Arial"), 16, black, model::FontBold);
    c.SetTitle2Font(QStringLiteral("Arial"), 12, black, 0);
    c.SetTitle3Font(QStringLiteral("Arial"), 10, blue, model::FontItalic);
    c.SetLeftTimeAxisFont(QStringLiteral("Arial"), 7, black, 0);
    c.SetRightTimeAxisFont(QStringLiteral("Arial"), 7, black, 0);
    c.SetTopChainageAxisFont(QStringLiteral("Arial"), 7, black, 0);
    c.SetBottomChainageAxisFont(QStringLiteral("Arial"), 7, black, 0);
    c.SetRevisionFont(QStringLiteral("Arial"), 7, black, 0);
    c.SetLineWidths(1, 1, 1, 2);
    c.SetBlockColours(model::rgbColour(255, 255, 220), model::rgbColour(225, 245, 255), 0, 0xFFFFFF, 0xFFFFFF,
                      0xFFFFFF);
    c.SetBorderPen(2, black);
    c.SetAxisStyle(1, black, 5, 2, blue);
    c.SetMargins(110, 110, 45, 45);
    c.SetMinBlockHeight(0);
    // The row and line counts here must match what is drawn later: three legend entries, a
    // three-row revision table and three title lines.
    c.LayoutPage({.bandShown = true,
                  .titleShown = true,
                  .revisionShown = true,
                  .legendShown = true,
                  .logoShown = true,
                  .bandHeightCm = 1.6,
                  .legendInHeaderRow = true,
                  .legendWidthCm = 6.0,
                  .legendRows = 3,
                  .revisionColumn1Cm = 2.0,
                  .revisionColumn2Cm = 5.0,
                  .logoWidthCm = 3.0,
                  .logoHeightCm = 2.0,
                  .revisionRows = 3,
                  .titleLines = 3,
                  .footerShown = true,
                  .footerHeight = 20.0});

    // The chart spans chainage 0..5000 and 120 days from this day number.
    const double start = model::dayNumber(2024, 3, 4);
    c.SetRanges(0.0, 5000.0, start, start + 120.0, start);

    c.FillPage(0xFFFFFF);
    c.FillTitleBlock();
    c.DrawTitleBlock(true, QStringLiteral("North Road Upgrade"), QStringLiteral("Time-chainage programme"),
                     QStringLiteral("Stage 2: earthworks and pavement"), 3, QStringLiteral("Lumvora"),
                     QStringLiteral("Contract 17/2024"), QStringLiteral("Sheet 1 of 1"));
    c.DrawLegend(true);
    c.DrawLegendEntry(1, {.text = QStringLiteral("Earthworks"),
                          .planned = {.colour = orange, .style = 1, .width = 3},
                          .actual = {.colour = orange, .style = 3, .width = 2},
                          .actualShown = true});
    c.DrawLegendEntry(2, {.text = QStringLiteral("Drainage"),
                          .planned = {.colour = green, .style = 3, .width = 2},
                          .actual = {.colour = green, .style = 2, .width = 2},
                          .actualShown = true});
    c.DrawLegendEntry(3, {.text = QStringLiteral("Pavement"),
                          .planned = {.colour = blue, .style = 4, .width = 2},
                          .actual = {.colour = blue, .style = 1, .width = 2},
                          .actualShown = true});
    c.FillRevisionBox();
    // The strings alternate between revision code and description, with the last four empty; only
    // the first three rows are filled.
    c.DrawRevisionTable({QStringLiteral("A"), QStringLiteral("First issue"), QStringLiteral("B"),
                         QStringLiteral("Drainage added"), QStringLiteral("C"), QStringLiteral("Pavement resequenced"),
                         QString(), QString(), QString(), QString()},
                        3);
    c.DrawLogoBox();
    c.DrawLogo(demoLogo());

    // Schematic band: a road with a bridge, a culvert and a junction.
    c.FillSchematicBand();
    c.SetSchematicScale(0.25);
    // One line runs the full 5000; the second runs from 3000 to 3600 and ends offset by -30.
    std::vector<model::SchemLine> lines(2);
    lines[0].StartChainage = 0; lines[0].EndChainage = 5000; lines[0].LineWidth = 3; lines[0].LineColour = black;
    lines[1].StartChainage = 3000; lines[1].EndChainage = 3600; lines[1].EndVerticalOffset = -30;
    lines[1].LineWidth = 2; lines[1].LineColour = black;
    std::vector<model::SchemShape> shapes(4);
    shapes[0].Chainage = 1200; shapes[0].ShapeType = 2; shapes[0].Length = 300; shapes[0].Height = 40;
    shapes[0].LineWidth = 1; shapes[0].FillColour = grey;
    shapes[1].Chainage = 2200; shapes[1].ShapeType = 1; shapes[1].Length = 120; shapes[1].Height = 60;
    shapes[1].LineWidth = 1; shapes[1].FillColour = model::rgbColour(120, 180, 255);
    shapes[2].Chainage = 4200; shapes[2].ShapeType = 5; shapes[2].Length = 200; shapes[2].Height = 60;
    shapes[2].VerticalOffset = -30; shapes[2].LineWidth = 1; shapes[2].FillColour = green;
    shapes[3].Chainage = 600; shapes[3].ShapeType = 3; shapes[3].Length = 250; shapes[3].Height = 50;
    shapes[3].LineWidth = 1; shapes[3].FillColour = orange;
    std::vector<model::SchemText> texts(2);
    model::writeField(texts[0].Text, QStringLiteral("Bridge B1"));
    texts[0].Chainage = 1050; texts[0].VerticalOffset = -30;
    model::writeField(texts[0].FontName, QStringLiteral("Arial"));
    texts[0].FontSize = 7;
    model::writeField(texts[1].Text, QStringLiteral("Junction"));
    texts[1].Chainage = 3650; texts[1].VerticalOffset = -8;
    model::writeField(texts[1].FontName, QStringLiteral("Arial"));
    texts[1].FontSize = 7;
    c.DrawSchematicLines(lines, 0.0, 0);
    c.DrawSchematicShapes(shapes, 0.0, 0);
    c.DrawSchematicTexts(texts, 0.0);

    c.FillPlotArea(0xFFFFFF);
    // Weekends shaded, a holiday hatched.
    for (double d = start + 5; d < start + 120; d += 7)
        c.DrawNonWorkBand(d, d + 1, model::rgbColour(235, 235, 235), 1);
    // This band covers four days and uses style 6, unlike the weekly bands' style 1.
    c.DrawNonWorkBand(start + 28, start + 32, model::rgbColour(255, 170, 170), 6);
    c.DrawTimeGrid(1.0, grey, 1, PeriodKind::Month);
    c.DrawChainageGrid(500.0, grey, 1);

    // Earthworks: a sloped solid line, a stepped dashed line, dots.
    c.DrawTaskLine(orange, 3, 1, 0, 2000, start + 3, start + 40, 0);
    // Each call returns a phase that is fed into the next. The dashed pattern therefore continues
    // across the three segments instead of restarting at each joint.
    double phase = 0.0;
    const double steps[][4] = {{2000, 2600, start + 42, start + 52}, {2600, 2600, start + 52, start + 55},
                               {2600, 3400, start + 55, start + 70}};
    for (const auto& s : steps)
        phase = c.DrawTaskLine(green, 2, 3, s[0], s[1], s[2], s[3], phase);
    c.DrawTaskLine(blue, 2, 2, 3500, 5000, start + 60, start + 95, 0);
    c.DrawTaskLine(blue, 2, 4, 500, 2500, start + 75, start + 110, 0);
    // These two calls use the same chainage and date at both ends, so each draws at a single
    // point.
    c.DrawTaskLine(red, 2, 10, 4500, 4500, start + 100, start + 100, 0);
    c.DrawTaskLine(red, 2, 10, 1000, 1000, start + 20, start + 20, 0);

    // Boxes: hatched in every style, one solid with a black border, one actual.
    const struct { double c0, c1, d0, d1; int style; Colour colour; } boxes[] = {
        {300, 800, start + 45, start + 60, 3, green},
        {900, 1400, start + 45, start + 60, 4, green},
        {3600, 4400, start + 10, start + 25, 6, red},
        {4500, 4900, start + 10, start + 25, 5, blue},
        {3600, 4100, start + 30, start + 40, 7, orange},
        {4200, 4900, start + 30, start + 40, 8, orange},
        {1600, 1900, start + 90, start + 110, 1, model::rgbColour(150, 200, 255)},
    };
    // The corners go round the rectangle in order. The last argument is 1 only for the style-1
    // box.
    for (const auto& b : boxes) {
        const ChartPoint p[4] = {{float(b.c0), float(b.d0)}, {float(b.c1), float(b.d0)},
                                 {float(b.c1), float(b.d1)}, {float(b.c0), float(b.d1)}};
        c.DrawFilledPolygon(b.colour, 2, 1, b.style, p, 4, b.style == 1 ? 1 : 0);
    }
    // The actual box is drawn with DrawStyledPolygon, not DrawFilledPolygon.
    const ChartPoint actual[4] = {{2800.0f, float(start + 85)}, {3300.0f, float(start + 85)},
                                  {3300.0f, float(start + 100)}, {2800.0f, float(start + 100)}};
    c.DrawStyledPolygon(black, 1, 1, 2, 2, actual, 4, 0);

    // Links: an elbow down onto a successor, a straight one, a same-date one.
    c.DrawLogicLink(1, black, 2000, 2200, start + 40, start + 47, 6, 0);
    c.DrawLogicLink(1, black, 1400, 2800, start + 60, start + 85, 6, 1);
    c.DrawLogicLink(1, black, 800, 900, start + 52, start + 52, 6, 0);

    // Labels along the lines.
    PointFont labelFont;
    labelFont.size = 8;
    labelFont.colour = orange;
    // The label sits on the earthworks line (0..2000 over days +3..+40). At chainage 600 the date
    // is +3 + 37 × 600 / 2000 = +14.1, and the slope passed is 2000 / 37 chainage per day.
    c.DrawLabelAlongLine(QStringLiteral("Bulk earthworks"), 600, start + 3 + 37.0 * 600 / 2000, 0, labelFont,
                         2000.0 / 37.0, 1);
    labelFont.colour = blue;
    c.DrawLabelAlongLine(QStringLiteral("Base course"), 4200, start + 60 + 35.0 * 700 / 1500, 2, labelFont,
                         1500.0 / 35.0, 1);
    labelFont.colour = green;
    // The label starts the first stepped segment (2000..2600 over 10 days), so the slope is 600 /
    // 10 = 60.
    c.DrawLabelAlongLine(QStringLiteral("Culverts"), 2000, start + 42, 3, labelFont, 60.0, 2);

    // The milestone text is written into a fixed-size field with writeField, as for the schematic
    // texts.
    std::vector<model::ChgMilestone> chg(1);
    model::writeField(chg[0].Text, QStringLiteral("Rail crossing"));
    chg[0].Position = 3000;
    chg[0].LabelPosition = 80;
    chg[0].FontSize = 8;
    c.DrawChgMilestones(chg, true, true, 1);
    std::vector<model::DateMilestone> dates(1);
    model::writeField(dates[0].Text, QStringLiteral("Road closure"));
    dates[0].Position = start + 65;
    dates[0].LabelPosition = 70;
    dates[0].FontSize = 8;
    c.DrawDateMilestones(dates, true, true, 1);

    PointFont dataFont;
    dataFont.size = 8;
    dataFont.colour = red;
    c.DrawDataDateLine(start + 50, QStringLiteral("Data date"), 2, dataFont, true, red);

    std::vector<model::Annotate> notes;
    // The arguments are an index, the text, a chainage, a date, an option, then font name, size,
    // colour and style.
    notes.emplace_back(1, QStringLiteral("Topsoil stockpile"), 200, start + 100, 0, QStringLiteral("Arial"), 8,
                       black, model::FontItalic);
    notes.emplace_back(2, QStringLiteral("Haul road"), 4900, start + 115, 1, QStringLiteral("Arial"), 8, black, 0);
    c.DrawAnnotations(notes);

    // The lines of the text are separated by \r\n.
    c.DrawTextBox({.chainage = 3700,
                   .date = start + 100,
                   .widthCm = 4.5,
                   .heightCm = 1.2,
                   .text = QStringLiteral("Notes:\r\nWork restricted to day shifts\r\nnear the school"),
                   .pointSize = 7,
                   .colour = black,
                   .style = 0,
                   .fontName = QStringLiteral("Arial")});

    // The border and axes come after every plot mark so that nothing is drawn over them.
    c.DrawPlotBorder();
    c.DrawTopChainageAxis(1000.0, 0);
    c.DrawBottomChainageAxis(1000.0, 1);
    c.DrawDateAxis(0, 0, 14.0, 1);
    c.DrawDateAxis(1, 1, 1.0, 9);
    c.DrawFooter(QStringLiteral("Printed 12/12/2026"));
}

} // namespace chart::test
