// Page layout and the page blocks.
#include "tests/chart/ChartFixture.h"

#include "tests/support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>

namespace chart::test {
namespace {

using platform::RecordingCanvas;

// Arguments of LayoutPage, everything off by default.
struct Layout {
    // Each flag shows one block of the page; with all of them false, the plot takes the whole
    // page.
    bool band = false, title = false, revision = false, legend = false, logo = false;
    double bandCm = 0;
    bool legendInHeader = true;
    double legendCm = 0;
    int legendRows = 0;
    double rev1Cm = 0, rev2Cm = 0, logoWCm = 0, logoHCm = 0;
    int revisionRows = 0, titleLines = 1;
    bool footer = false;
    double footerHeight = 0;
};

// A page of 2000 × 1500 at the given device units per centimetre, with
// point sizes becoming heights one to one (72 pixels per inch for fonts).
LVChart laidOut(RecordingCanvas& canvas, int ppcm, const Layout& l, int minBlock = 0, int border = 1)
{
    LVChart c(&canvas, 0, 0, 2000, 1500);
    c.PixelsPerCmX = c.PixelsPerCmY = ppcm;
    // The border width feeds into the layout, as the logo test shows with a border of 2.
    c.SetBorderPen(border, 0);
    c.SetMinBlockHeight(minBlock);
    c.LayoutPage({.bandShown = l.band,
                  .titleShown = l.title,
                  .revisionShown = l.revision,
                  .legendShown = l.legend,
                  .logoShown = l.logo,
                  .bandHeightCm = l.bandCm,
                  .legendInHeaderRow = l.legendInHeader,
                  .legendWidthCm = l.legendCm,
                  .legendRows = l.legendRows,
                  .revisionColumn1Cm = l.rev1Cm,
                  .revisionColumn2Cm = l.rev2Cm,
                  .logoWidthCm = l.logoWCm,
                  .logoHeightCm = l.logoHCm,
                  .revisionRows = l.revisionRows,
                  .titleLines = l.titleLines,
                  .footerShown = l.footer,
                  .footerHeight = l.footerHeight});
    return c;
}

TEST(LayoutPage, EverythingOffGivesThePage)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    const LVChart c = laidOut(canvas, 100, {});
    EXPECT_EQ(c.PlotLeft, 0);
    EXPECT_EQ(c.PlotTop, 0);
    EXPECT_EQ(c.PlotRight, 2000);
    EXPECT_EQ(c.PlotBottom, 1500);
    EXPECT_EQ(c.BandTop, 0);
    EXPECT_EQ(c.BandHeight, 0);
}

TEST(LayoutPage, BlockHeights)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout rev;
    rev.revision = true;
    // RevisionHeight is the larger of the minimum block height and 0.5 cm: 50 here, 0.5 × 100 = 50
    // with no minimum, and 0.5 × 40 = 20 at 40 units a centimetre.
    EXPECT_EQ(laidOut(canvas, 100, rev, 50).RevisionHeight, 50);
    EXPECT_EQ(laidOut(canvas, 100, rev, 0).RevisionHeight, 50);     // 0.5 cm
    EXPECT_EQ(laidOut(canvas, 40, rev, 0).RevisionHeight, 20);

    Layout legend;
    legend.legend = true;
    legend.legendRows = 4;
    legend.legendCm = 5;
    const LVChart l = laidOut(canvas, 118, legend);
    EXPECT_EQ(l.LegendHeight, 383);
    // The 5 cm legend at 118 units a centimetre is 590 wide and sits against the page's right
    // edge.
    EXPECT_EQ(l.LegendLeft, 2000 - 590);

    Layout title;
    title.title = true;
    title.titleLines = 2;
    LVChart t(&canvas, 0, 0, 2000, 1500);
    t.PixelsPerCmX = t.PixelsPerCmY = 100;
    // The two slot sizes are the inputs the title height is computed from in the comment below.
    t.SlotSize[0] = 20;
    t.SlotSize[1] = 14;
    t.LayoutPage({.titleShown = true, .legendInHeaderRow = true, .titleLines = 2});
    EXPECT_EQ(t.TitleHeight, 104);      // trunc(60 + 34 × 1.3)
}

TEST(LayoutPage, LogoCentredInItsBlockAndDrawnInsideTheBorder)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.logo = true;
    l.logoWCm = 3;
    l.logoHCm = 2;
    LVChart c = laidOut(canvas, 100, l, 0, 2);
    // The 3 cm by 2 cm logo is 300 by 200 plus the 2-unit border, and centring 202 units in a
    // 200-unit block puts it from −1 to 201.
    EXPECT_EQ(c.LogoWidth, 302);
    EXPECT_EQ(c.LogoHeight, 202);
    EXPECT_EQ(c.LogoBlockHeight, 200);
    EXPECT_EQ(c.LogoTop, -1);
    EXPECT_EQ(c.LogoBottom, 201);
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    c.DrawLogo(logo);
    const auto drawn = canvas.ofKind(Kind::Stretch);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.width(), 300);
    // The picture is drawn inside the border, so it comes out smaller than the laid-out logo.
    EXPECT_EQ(drawn[0].rect.height(), 198);
}

TEST(LayoutPage, FooterAndLegendColumn)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.footer = true;
    LVChart c(&canvas, 0, 0, 2000, 1500);
    c.PixelsPerCmX = c.PixelsPerCmY = 100;
    c.FontScale = 1.2;
    // Margins are left 10, right 20, top 30 and bottom 40, as the plot edges below show.
    c.SetMargins(10, 20, 30, 40);
    c.LayoutPage({.legendShown = true, .legendWidthCm = 4, .legendRows = 3, .footerShown = true});
    EXPECT_EQ(c.PlotBottom, 1500 - 40 - 50);        // the footer takes 0.5 cm
    EXPECT_EQ(c.PlotRight, 1600 - 20);              // the legend is a column beside the plot
    EXPECT_EQ(c.PlotTop, 30);
    // 1580 − 10 = 1570: the width runs from the left margin to the plot's right edge.
    EXPECT_EQ(c.PlotWidth, 1570);
    EXPECT_EQ(c.BandLeft, 10);
}

// The footer strip is never thinner than the 0.5 cm its text hangs in, so
// the text stays on the page: a 600 dpi printer (font scale about 1) with
// the page's allowance of 25 units, and an allowance wider than 0.5 cm.
TEST(LayoutPage, FooterTextStaysOnThePage)
{
    struct Case {
        int ppcm;
        double fontScale, allowance;
        int strip;
    };
    // The footer strip is the larger of the allowance and 0.5 cm: 236 × 0.5 = 118 over 25, an
    // allowance of 100 over 50, and 50 over an allowance of 20 or 0.
    for (const Case& k : {Case{236, 236 * 72.0 * 0.9 / (600 * 25.4), 25.0, 118}, Case{100, 1.0, 100.0, 100},
                          Case{100, 1.0, 20.0, 50}, Case{100, 1.2, 0.0, 50}}) {
        RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
        LVChart c(&canvas, 0, 0, 2000, 1500);
        c.PixelsPerCmX = c.PixelsPerCmY = k.ppcm;
        c.FontScale = k.fontScale;
        c.SetMargins(0, 0, 0, 40);
        c.LayoutPage({.legendInHeaderRow = true, .footerShown = true, .footerHeight = k.allowance});
        EXPECT_EQ(c.PlotBottom, 1500 - 40 - k.strip) << k.ppcm << " " << k.allowance;
        c.DrawFooter(QStringLiteral("linear metres"));
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_LE(texts[0].from().y(), 1500) << k.ppcm << " " << k.allowance;
    }
}

TEST(LayoutPage, HeaderRowAndBand)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.band = true;
    l.bandCm = 2;
    l.title = true;
    l.revision = true;
    l.rev1Cm = 1;
    l.rev2Cm = 3;
    l.revisionRows = 5;
    l.legend = true;
    l.legendCm = 4;
    l.legendRows = 10;
    l.legendInHeader = true;
    const LVChart c = laidOut(canvas, 100, l);
    // Revision column 1 is 1 cm, giving the split at 100, and the two columns together reach 400,
    // where the title begins.
    EXPECT_EQ(c.RevisionSplit, 100);
    EXPECT_EQ(c.RevisionRight, 400);
    EXPECT_EQ(c.TitleLeft, 400);
    // The 4 cm legend at the right ends the title at 2000 − 400 = 1600.
    EXPECT_EQ(c.TitleRight, 1600);
    EXPECT_EQ(c.LegendHeight, 625);                 // the tallest block of the header row
    EXPECT_EQ(c.BandTop, 635);
    // The 2 cm band runs 200 units down from its top, and the plot starts where it ends.
    EXPECT_EQ(c.BandBottom, 835);
    EXPECT_EQ(c.PlotTop, 835);
}

TEST(PageBlocks, TitleBlockTexts)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.title = true;
    l.titleLines = 3;
    LVChart c = laidOut(canvas, 100, l);
    c.FillTitleBlock();
    // Only two title lines are asked for, so T3 is not drawn even though the block has room for
    // three.
    c.DrawTitleBlock(true, "T1", "T2", "T3", 2, "L", "C", "R");
    // The left, centre and right texts are drawn before the title lines.
    EXPECT_EQ(canvas.texts(), (QStringList{"L", "C", "R", "T1", "T2"}));
    const auto texts = canvas.ofKind(Kind::Text);
    // The left text sits 0.2 cm in, and the right text 0.2 cm before the page edge at 2000.
    EXPECT_EQ(texts[0].from(), QPoint(20, 50));
    EXPECT_EQ(texts[2].from(), QPoint(1980, 50));
    EXPECT_EQ(texts[3].from(), QPoint(1000, int(50 + 1.3 * 12)));
    EXPECT_EQ(texts[3].align.horizontal, platform::HAlign::Centre);
    // On a 72 pixels per inch canvas, 10 points is 10 units of height.
    EXPECT_EQ(texts[0].font.height, -10);
}

TEST(PageBlocks, LegendEntryRowsAndSamples)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.legend = true;
    l.legendCm = 5;
    l.legendRows = 3;
    LVChart c = laidOut(canvas, 100, l);
    c.DrawLegend(true);
    c.DrawLegendEntry(2, {.text = "Drainage",
                          .planned = {.colour = 0xFF, .style = 1, .width = 3},
                          .actual = {.colour = 0xFF00, .style = 3, .width = 2},
                          .actualShown = true});
    EXPECT_EQ(canvas.texts(), (QStringList{"Legend", "Planned", "Actual", "Drainage"}));
    const auto texts = canvas.ofKind(Kind::Text);
    // The legend starts at 2000 − 500 = 1500, and the entry text 3.5 cm further in.
    EXPECT_EQ(texts[3].from(), QPoint(1500 + 350, 200));
    const auto lines = canvas.ofKind(Kind::Line);
    // The planned sample is one solid line at 0.1 cm above the text's baseline.
    bool solidFound = false;
    for (const auto& op : lines)
        if (op.pen.colour == 0xFF && op.from() == QPoint(1510, 190) && op.to() == QPoint(1650, 190))
            solidFound = true;
    EXPECT_TRUE(solidFound);
    int dashes = 0;
    for (const auto& op : lines)
        if (op.pen.colour == 0xFF00)
            ++dashes;
    EXPECT_EQ(dashes, 10);      // 140 units of 8-unit dashes and 6-unit gaps
}

TEST(PageBlocks, RevisionTableRows)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    Layout l;
    l.revision = true;
    l.rev1Cm = 1;
    l.rev2Cm = 4;
    l.revisionRows = 5;
    LVChart c = laidOut(canvas, 100, l);
    c.SetRevisionFont("Arial", 10, 0, 0);
    const std::array<QString, 10> t{"1a", "1b", "2a", "2b", "3a", "3b", "4a", "4b", "5a", "5b"};
    for (int rows : {1, 4, 5}) {
        canvas.clearOps();
        c.DrawRevisionTable(t, rows);
        // Each table draw gives one text plus two per row, so the row count limits how much of the
        // ten-text array is used.
        EXPECT_EQ(canvas.texts().size(), 1 + 2 * rows) << rows;
    }
    EXPECT_EQ(canvas.ofKind(Kind::Text)[1].from(), QPoint(20, 50 + 13));
}

TEST(PageBlocks, FooterAndPlotBorder)
{
    RecordingCanvas canvas(QSize(2000, 1500), 72, 72);
    LVChart c = laidOut(canvas, 100, {});
    c.SetMargins(0, 0, 0, 0);
    // With no margins and a 100-unit allowance, the footer strip is 100 units at the page's
    // bottom.
    c.LayoutPage({.legendInHeaderRow = true, .footerShown = true, .footerHeight = 100});
    c.DrawFooter("page 1");
    const auto texts = canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The footer text is anchored right-bottom at the page's right edge, 0.5 cm above the page
    // bottom.
    EXPECT_EQ(texts[0].from(), QPoint(2000, 1450));
    EXPECT_EQ(texts[0].align, (platform::TextAlign{platform::HAlign::Right, platform::VAlign::Bottom}));
    c.DrawPlotBorder();
    ASSERT_EQ(canvas.ofKind(Kind::Line).size(), 4u);
    EXPECT_EQ(canvas.ofKind(Kind::Line)[0].pen.width, c.AxisWidth);
}

} // namespace
} // namespace chart::test
