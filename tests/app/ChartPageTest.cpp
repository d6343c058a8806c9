/*
 * Tests the printed chart page. A RecordingCanvas stands in for the printer: drawChartPage writes
 * its drawing operations into it, and the tests search that op list by kind, colour, text or
 * picture size to check what was drawn and in which order. Small predicate builders (textIs,
 * fillOf, penOf, pictureOf) feed firstIndex, which can start at a given op, so marks of the chart
 * body are sought only after the plot fill. Parameterised suites change the fixture from
 * pageProject() through a lambda, then check the recorded canvas, while pageChart and pageLegend
 * are also checked directly. The last suite paints onto a real QImage and compares it with
 * reviewed PNGs, allowing a small per-channel tolerance.
 */
#include "app/ChartPage.h"

#include "chart/ChartBody.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"
#include "tests/app/PageFixture.h"
#include "tests/chart/ChartBodyFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace chartbodyfixture;
using namespace pagefixture;
using platform::RecordingCanvas;
using Op = RecordingCanvas::Op;
using Kind = RecordingCanvas::Kind;

// A4 landscape at 100 dots per inch.
constexpr int PageWidth = 1169;
constexpr int PageHeight = 827;
// Pixels per centimetre on each axis, 100 / 2.54 ≈ 39.37; the layout test below expects the chart
// to hold this truncated to 39.
constexpr PageScale Scale{100.0f / 2.54f, 100.0f / 2.54f};

// Draws the whole page from the origin onto a recording canvas of the page's size at 100 dpi and
// returns that canvas, so tests read its ops; with default pictures nothing is loaded.
RecordingCanvas drawPage(const model::ProjectStore& store, const PagePictures& pictures = {})
{
    RecordingCanvas canvas(QSize(PageWidth, PageHeight), 100, 100);
    drawChartPage(store, pictures, Scale, canvas, 0, 0, PageWidth, PageHeight);
    return canvas;
}

// Linear search for the first op from `from` on that matches, giving its index or -1. A negative
// `from` is clamped to 0, so passing the -1 of an earlier failed search scans the whole list
// rather than reading out of range.
int firstIndex(const RecordingCanvas& canvas, const std::function<bool(const Op&)>& match, int from = 0)
{
    const auto& ops = canvas.ops();
    for (auto i = static_cast<std::size_t>(std::max(from, 0)); i < ops.size(); ++i)
        if (match(ops[i]))
            return static_cast<int>(i);
    return -1;
}

// Matches texts drawn at a point and texts laid in a rectangle alike, by exact string only.
std::function<bool(const Op&)> textIs(const QString& t)
{
    return [t](const Op& op) { return (op.kind == Kind::Text || op.kind == Kind::TextRect) && op.text == t; };
}

// Matches filled shapes by brush colour alone: fill rectangles, outlined rectangles and polygons;
// the pen is not looked at.
std::function<bool(const Op&)> fillOf(model::Colour c)
{
    return [c](const Op& op) {
        return (op.kind == Kind::FillRect || op.kind == Kind::Rectangle || op.kind == Kind::Polygon)
            && op.brush.colour == c;
    };
}

// Matches any op but a text whose pen has the colour, so lines, outlines and polygon edges all
// count while a label written in that colour does not.
std::function<bool(const Op&)> penOf(model::Colour c)
{
    return [c](const Op& op) { return op.kind != Kind::Text && op.kind != Kind::TextRect && op.pen.colour == c; };
}

// Identifies a stretched picture by its source size; the fixture's pictures are told apart this
// way (the overlay cases expect the logo at 40×30, the schematic at 60×10 and the image at 20×20).
std::function<bool(const Op&)> pictureOf(QSize size)
{
    return [size](const Op& op) { return op.kind == Kind::Stretch && op.picture.size() == size; };
}

QStringList textsOf(const RecordingCanvas& canvas) { return canvas.texts(); }

// Finds the first op of each page step and requires the indices to rise strictly in the listed
// order, from page fill through header blocks, plot, body marks and overlays to the text box.
TEST(ChartPage, DrawsTheStepsInThePageOrder)
{
    const model::ProjectStore store = pageProject();
    FixturePictures pictures;
    const RecordingCanvas canvas = drawPage(store, pictures.page);

    // The page fill is the first fill in the page colour anywhere; the header steps follow it by
    // their texts and picture sizes.
    const int pageFill = firstIndex(canvas, fillOf(PageColour));
    const int logo = firstIndex(canvas, pictureOf(pictures.logo.size()));
    const int title = firstIndex(canvas, textIs(QStringLiteral("Title line 1")));
    const int schematic = firstIndex(canvas, pictureOf(pictures.schematic.size()));
    const int legend = firstIndex(canvas, textIs(QStringLiteral("Legend")));
    const int version = firstIndex(canvas, textIs(QStringLiteral("V1")));
    const int footer = firstIndex(canvas, textIs(QStringLiteral("linear metres")));
    // The plot fill's index is the start for the body's searches, since earlier legend samples use
    // the same pens and fills.
    const int plot = firstIndex(canvas, fillOf(PlotColour));
    // The legend's samples draw in the task colours too: the body's marks are
    // looked for after the plot fill.
    const int shading = firstIndex(canvas, fillOf(ShadeColour), plot);
    const int grid = firstIndex(canvas, penOf(MinorGridColour), plot);
    const int baseline = firstIndex(canvas, penOf(BaselineColours[0]), plot);
    const int planned = firstIndex(canvas, penOf(EarthColour), plot);
    const int actual = firstIndex(canvas, penOf(EarthActual), plot);
    // Searched from the start, not from the plot: no earlier step draws the data date colour, so
    // its first use is the line itself.
    const int dataDate = firstIndex(canvas, penOf(DataDateColour));
    const int milestone = firstIndex(canvas, textIs(QStringLiteral("Bridge")));
    const int freeText = firstIndex(canvas, textIs(QStringLiteral("Site office")));
    const int plannedLabel = firstIndex(canvas, textIs(QStringLiteral("1 Clear site")));
    const int image = firstIndex(canvas, pictureOf(pictures.image.size()));
    const int textBox = firstIndex(canvas, textIs(QStringLiteral("Text box")));
    const std::vector<int> order{pageFill, logo,     title,    schematic, legend,    version,  footer,
                                 plot,     shading,  grid,     baseline,  planned,   actual,   dataDate,
                                 milestone, freeText, plannedLabel, image, textBox};
    // A step not drawn gives -1 and is reported here by its position in `order`; it also fails the
    // ordering check of the pairs next to it.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_GE(order[i], 0) << "step " << i << " not drawn";
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "steps " << i - 1 << " and " << i;

    // These texts are only required to be present somewhere on the page; their order is not
    // checked.
    const QStringList texts = textsOf(canvas);
    for (const char* t : {"Title line 2", "Title line 3", "Site layout", "Lumvora by Quenwick", "V4", "Critical",
                          "Tender", "Revised", "Earthworks", "Drainage", "Planned", "Actual"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(texts.contains(QStringLiteral("V5")));   // two version rows only
}

// Sets legend filtering, a chosen group filter hiding entry 1, an element list and element page
// flags, so the drawing walks the paths that read them; afterwards the project must serialise to
// the same bytes and keep its layout, modified flag and element flags.
TEST(ChartPage, LeavesTheProjectByteForByte)
{
    model::ProjectStore store = pageProject();
    store.WorkingLayout.LegendFilteredOnly = 1;
    store.WorkingLayout.ChosenGroupFilter = 1;
    model::GroupFilter filter;
    filter.AddEntry();
    filter.entry(1)->ShowPlanned = filter.entry(1)->ShowActual = 0;
    EXPECT_EQ(store.GroupFilters.add(filter), 1);
    store.WorkingLayout.ElementListCount = 1;
    store.WorkingLayout.ElementList[1] = 2;
    store.Elements[1].OnPage = 1;
    store.Modified = 0;
    store.FileName = QStringLiteral("/tmp/a.lv8");
    // Serialises the store into an in-memory buffer; the write must return no value for the bytes
    // to be used.
    auto bytes = [](const model::ProjectStore& s) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(files::writeProject(s, buffer).has_value());
        return data;
    };
    const QByteArray before = bytes(store);
    const model::ChartParams layout = store.WorkingLayout;
    FixturePictures pictures;
    drawPage(store, pictures.page);
    EXPECT_EQ(bytes(store), before);
    // Comparing raw bytes covers every field of the layout, whether or not the file format writes
    // it.
    EXPECT_EQ(std::memcmp(&layout, &store.WorkingLayout, sizeof layout), 0);
    EXPECT_EQ(store.Modified, 0);
    // The chosen filter hides entry 1, yet element 1's Visible flag must stay 1: drawing applies
    // the filter without storing its result in the elements.
    EXPECT_EQ(store.Elements[1].Visible, 1);
    EXPECT_EQ(store.Elements[1].OnPage, 1);
}

// Lays out a page inset by 10 and 20 pixels with 20 and 40 taken off its size, and checks the
// values pageChart derives from the scale and the layout.
TEST(ChartPage, SetsUpAndLaysOutThePage)
{
    const model::ProjectStore store = pageProject();
    const PageLegend legend = pageLegend(store);
    ASSERT_EQ(legend.rowCount(), 5);   // two elements, critical, baselines 1 and 3
    RecordingCanvas canvas(QSize(PageWidth, PageHeight), 100, 100);
    const chart::LVChart c = pageChart(store, legend, Scale, canvas, 10, 20, PageWidth - 20, PageHeight - 40);

    const double x = Scale.pixelsPerCmX;
    const double y = Scale.pixelsPerCmY;
    // 39.37 pixels per cm truncates to 39. The chainage tick uses it: 39 × 0.2 = 7.8 → 7, while
    // the hatch steps use the untruncated scale: 0.2 × 39.37 ≈ 7.87 → 7.
    EXPECT_EQ(c.PixelsPerCmX, 39);   // truncated
    EXPECT_EQ(c.HatchStepX, static_cast<int>(0.2 * x));
    EXPECT_EQ(c.HatchStepY, static_cast<int>(0.2 * y));
    EXPECT_FLOAT_EQ(c.MilestoneSize, 0.2f);   // size choice 1: 0.2 cm
    EXPECT_EQ(c.ChainageTick, static_cast<int>(39 * 0.2));
    EXPECT_EQ(c.DataDateWidth, 2);
    // With 8-point axis fonts, 8 × 39.37 × 7 / 25 ≈ 88.2 → 88 pixels left and right; top and
    // bottom are 8 × 39.37 / 20 + 0.4 × 39.37 ≈ 15.75 + 15.75 = 31.5 → 31.
    EXPECT_EQ(c.MarginLeft, static_cast<int>(8 * x * 7 / 25));   // 8-point axis fonts
    EXPECT_EQ(c.MarginRight, static_cast<int>(8 * x * 7 / 25));
    EXPECT_EQ(c.MarginTop, static_cast<int>(8 * y / 20 + 0.4 * y));
    EXPECT_EQ(c.MarginBottom, static_cast<int>(8 * y / 20 + 0.4 * y));
    EXPECT_EQ(c.MinBlockHeight, static_cast<int>(1.0 * y));
    EXPECT_EQ(c.TitleColour, BlockColour);
    EXPECT_EQ(c.BandColour, BandColour);
    EXPECT_EQ(c.LegendColour, BlockColour);

    // The blocks and plot are those LayoutPage gives for the layout's inputs.
    chart::LVChart expected = c;
    expected.LayoutPage({.bandShown = true,
                         .titleShown = true,
                         .revisionShown = true,
                         .legendShown = true,
                         .logoShown = true,
                         .bandHeightCm = 1.5,
                         .legendInHeaderRow = true,
                         .legendWidthCm = 6.0,
                         .legendRows = 5,
                         .revisionColumn1Cm = 1.0,
                         .revisionColumn2Cm = 4.0,
                         .logoWidthCm = 2.0,
                         .logoHeightCm = 1.5,
                         .revisionRows = 2,
                         .titleLines = 3,
                         .footerShown = true,
                         .footerHeight = 25.0});
    EXPECT_EQ(QRect(QPoint(c.PlotLeft, c.PlotTop), QPoint(c.PlotRight, c.PlotBottom)),
              QRect(QPoint(expected.PlotLeft, expected.PlotTop), QPoint(expected.PlotRight, expected.PlotBottom)));
    EXPECT_EQ(c.LegendHeight, expected.LegendHeight);
    EXPECT_EQ(c.RevisionHeight, expected.RevisionHeight);
    // The plot starts on the band's last row or below it, never above the band.
    EXPECT_GT(c.PlotTop, c.BandBottom - 1);

    // The axes come from the project's own range, and day one is the fixture's date M.
    const chart::ChartRange range = chart::chartRangeOf(store);
    EXPECT_DOUBLE_EQ(c.ChainageMin, range.chainageMin);
    EXPECT_DOUBLE_EQ(c.DateMax, range.dateMax);
    EXPECT_DOUBLE_EQ(c.DayOneDate, M);
}

// Block texts as a planner writes them, on the printer's canvas: every text
// drawn from inside a block lies inside it (measured as the canvas measures
// it), shortened with an ellipsis where it does not fit.
struct BlockTextCase {
    const char* name;
    bool portrait;
    // Applied to the fixture project before the page is drawn.
    std::function<void(model::ProjectStore&)> change;
    QStringList shortened;      // texts that must not appear whole
};

class PageBlockTexts : public ::testing::TestWithParam<BlockTextCase> {};

// Draws on a 600 dpi A4 page with 1 cm margins and checks each text anchored in the title, legend
// or revision block: it lies inside that block as the canvas measures it, and it does not overlap
// any block text before it.
TEST_P(PageBlockTexts, StayInsideTheirBlocks)
{
    const BlockTextCase& c = GetParam();
    model::ProjectStore store = pageProject();
    c.change(store);
    // 600 dots per inch, A4, 1 cm margins.
    const int ppi = 600;
    const PageScale scale{ppi / 2.54f, ppi / 2.54f};
    // At 600 dpi A4 is about 4960 × 7016 dots (21 / 2.54 × 600 ≈ 4960.6, 29.7 / 2.54 × 600 ≈
    // 7015.7), and 1 cm is about 236 dots, so 472 removes both margins.
    const int width = c.portrait ? 4960 - 472 : 7016 - 472;
    const int height = c.portrait ? 7016 - 472 : 4960 - 472;
    // The canvas reaches from the origin to the drawing's far edge: the 236-dot margin plus the
    // drawn size.
    RecordingCanvas canvas(QSize(width + 236, height + 236), ppi, ppi);
    drawChartPage(store, {}, scale, canvas, 236, 236, width, height);
    // A second canvas at the same resolution gives pageChart the block rectangles and measures
    // text advances with each op's own font, as the printer canvas would.
    RecordingCanvas measure(QSize(width, height), ppi, ppi);
    const chart::LVChart page = pageChart(store, pageLegend(store), scale, measure, 236, 236, width, height);

    const QRect blocks[] = {
        QRect(QPoint(page.TitleLeft, page.TitleTop), QPoint(page.TitleRight, page.TitleBottom)),
        QRect(QPoint(page.LegendLeft, page.LegendTop), QPoint(page.LegendRight, page.LegendBottom)),
        QRect(QPoint(page.RevisionLeft, page.RevisionTop), QPoint(page.RevisionRight, page.RevisionBottom)),
    };
    int inBlocks = 0;
    QStringList texts;
    std::vector<QRect> boxes;
    // Each point text becomes a box one row high just above its anchor, spanning its advance. A
    // centred text moves left by half the advance and a right-aligned one by the whole: advance
    // 120 centred at x = 1000 spans 940..1059.
    for (const Op& op : canvas.ofKind(Kind::Text)) {
        texts << op.text;
        const QPoint at = op.from();
        measure.setFont(op.font);
        const int w = measure.textAdvance(op.text);
        int left = at.x();
        if (op.align.horizontal == platform::HAlign::Centre)
            left -= w / 2;
        else if (op.align.horizontal == platform::HAlign::Right)
            left -= w;
        const QRect box(left, at.y() - 1, w, 1);
        for (const QRect& block : blocks) {
            // Blocks one pixel wide or less are hidden blocks and are skipped; a text belongs to a
            // block only when its anchor lies inside it.
            if (block.width() <= 1 || !block.contains(at))
                continue;
            ++inBlocks;
            // Block texts on one line (the header's three) never run into each other.
            for (const QRect& other : boxes)
                EXPECT_FALSE(other.intersects(box)) << c.name << ": \"" << op.text.toStdString() << "\" overlaps";
            boxes.push_back(box);
            EXPECT_TRUE(block.contains(box)) << c.name << ": \"" << op.text.toStdString() << "\" " << box.left()
                                             << ".." << box.right() << " in " << block.left() << ".."
                                             << block.right();
        }
    }
    // More than 8 block texts must be found, so the checks above cannot pass with the blocks
    // missing.
    EXPECT_GT(inBlocks, 8) << c.name;
    // A shortened text must not appear whole, and some drawn text must start with its first letter
    // and end with U+2026, the ellipsis; only the first character is compared.
    for (const QString& whole : c.shortened) {
        EXPECT_FALSE(texts.contains(whole)) << c.name << ": " << whole.toStdString();
        const QString head = whole.left(1);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
            return t.startsWith(head) && t.endsWith(QChar(0x2026));
        })) << c.name << ": " << whole.toStdString();
    }
}

// Three layouts that crowd block texts: a legend at its default width, a narrow legend without
// actual columns, and a portrait title block squeezed between the logo, version box and legend.
INSTANTIATE_TEST_SUITE_P(ChartPage, PageBlockTexts, ::testing::Values(
    // The layout's default width (5 cm) leaves 1.5 cm for a name beside two samples.
    BlockTextCase{"LegendNamesAtTheDefaultWidth", false,
                  [](model::ProjectStore& s) {
                      s.WorkingLayout.LegendAtTop = 0;
                      s.WorkingLayout.LegendWidth = 5.0;
                      model::writeField(s.Elements[1].Description, QStringLiteral("Section A km 0-6"));
                      model::writeField(s.Elements[2].Description, QStringLiteral("Section B km 6-14"));
                  },
                  {QStringLiteral("Section A km 0-6"), QStringLiteral("Section B km 6-14")}},
    BlockTextCase{"NarrowLegendWithoutActuals", false,
                  [](model::ProjectStore& s) {
                      s.WorkingLayout.LegendWidth = 2.5;
                      s.WorkingLayout.LegendIncludesActuals = 0;
                      model::writeField(s.Elements[1].Description, QStringLiteral("Earthworks and drainage"));
                  },
                  {QStringLiteral("Earthworks and drainage")}},
    // Logo, version box and legend leave the title block little room on portrait paper.
    BlockTextCase{"PortraitTitleBlockBetweenWideBlocks", true,
                  [](model::ProjectStore& s) {
                      model::ChartParams& l = s.WorkingLayout;
                      l.LogoWidth = 4.0;
                      l.VersionBoxRefWidth = 1.0;
                      l.VersionBoxDescWidth = 5.0;
                      l.LegendWidth = 5.0;
                      l.Title1FontSize = 18;
                      model::writeField(l.Titles[0], QStringLiteral("Northern bypass, sections A to D: programme"));
                      model::writeField(l.VersionBoxTexts[1], QStringLiteral("Issued for tender and comment"));
                      model::writeField(s.Project.Name, QStringLiteral("Northern bypass dualling"));
                      model::writeField(l.Name, QStringLiteral("Site layout for the monthly report"));
                  },
                  {QStringLiteral("Northern bypass, sections A to D: programme"),
                   QStringLiteral("Site layout for the monthly report")}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LegendCase {
    const char* name;
    std::function<void(model::ProjectStore&)> change;
    // The element or code values the legend lists, then whether it has a critical row and which of
    // the three baseline rows it shows.
    std::vector<int> values;
    bool critical;
    std::array<bool, 3> baselines;
};

class PageLegendRows : public ::testing::TestWithParam<LegendCase> {};

// Checks pageLegend's values and rows for each case, then counts the legend names written on the
// drawn page. A name written twice would count twice, so the count equals rowCount only when each
// row's name is written once.
TEST_P(PageLegendRows, CountsTheRowsItDraws)
{
    const LegendCase& c = GetParam();
    model::ProjectStore store = pageProject();
    c.change(store);
    const PageLegend legend = pageLegend(store);
    EXPECT_EQ(legend.values, c.values);
    EXPECT_EQ(legend.criticalRow, c.critical);
    EXPECT_EQ(legend.baselineRows, c.baselines);

    // The rows drawn are the rows counted.
    const RecordingCanvas canvas = drawPage(store);
    int rows = 0;
    for (const QString& t : canvas.texts())
        for (const char* name : {"Earthworks", "Drainage", "Crew A", "Crew B", "Critical", "Tender", "Interim", "Revised"})
            rows += t == QLatin1String(name);
    EXPECT_EQ(rows, legend.rowCount());
}

// Adds a group filter of two entries that hide both planned and actual items, chooses it, and
// limits the legend to filtered items; the critical and baseline rows still remain in the expected
// results.
void hideEverything(model::ProjectStore& s)
{
    model::GroupFilter filter;
    filter.AddEntry();
    filter.AddEntry();
    filter.entry(1)->ShowPlanned = filter.entry(1)->ShowActual = 0;
    filter.entry(2)->ShowPlanned = filter.entry(2)->ShowActual = 0;
    EXPECT_EQ(s.GroupFilters.add(filter), 1);
    s.WorkingLayout.ChosenGroupFilter = 1;
    s.WorkingLayout.LegendFilteredOnly = 1;
}

INSTANTIATE_TEST_SUITE_P(
    ChartPage, PageLegendRows,
    ::testing::Values(
        LegendCase{"EveryElement", [](model::ProjectStore&) {}, {1, 2}, true, {true, false, true}},
        LegendCase{"FilterHidesEverything", hideEverything, {}, true, {true, false, true}},
        LegendCase{"FilteredDrainageOnly",
                   [](model::ProjectStore& s) {
                       hideEverything(s);
                       // Showing planned items of entry 2 again brings back the Drainage row
                       // alone.
                       s.GroupFilters[1].entry(2)->ShowPlanned = 1;
                   },
                   {2}, true, {true, false, true}},
        LegendCase{"FilteredPlannedHiddenFormatOneBaselineStillTests",
                   [](model::ProjectStore& s) {
                       s.WorkingLayout.LegendFilteredOnly = 1;
                       s.WorkingLayout.ShowPlanned = 0;
                       s.WorkingLayout.ShowActual = 0;
                   },
                   {1, 2}, true, {true, false, true}},
        LegendCase{"FilteredNothingToTest",
                   [](model::ProjectStore& s) {
                       s.WorkingLayout.LegendFilteredOnly = 1;
                       s.WorkingLayout.ShowPlanned = 0;
                       s.WorkingLayout.Baseline2Format = 0;
                       s.WorkingLayout.LegendIncludesActuals = 0;
                       s.WorkingLayout.ShowCritical = 0;
                   },
                   {}, false, {true, true, true}},
        LegendCase{"ActivityCodeValues",
                   [](model::ProjectStore& s) { s.WorkingLayout.LineFormat = 1; }, {1, 2}, true,
                   {true, false, true}},
        LegendCase{"CodeWithoutValuesGivesNoValueRows",
                   [](model::ProjectStore& s) { s.WorkingLayout.LineFormat = 2; }, {}, true, {true, false, true}},
        LegendCase{"LineFormatOutOfRangeStylesByElement",
                   [](model::ProjectStore& s) { s.WorkingLayout.LineFormat = 9; }, {1, 2}, true,
                   {true, false, true}},
        // The chosen filters alone decide: a stale hidden flag is not read.
        LegendCase{"ValueBeyondTheEntriesIsListed",
                   [](model::ProjectStore& s) {
                       hideEverything(s);
                       // With entry 2 deleted the filter no longer covers value 2, so that value
                       // is listed even though element 2's Visible flag is 0.
                       s.GroupFilters[1].DeleteEntry(2);
                       s.GroupFilters[1].entry(1)->ShowActual = 1;
                       s.Elements[2].Visible = 0;
                   },
                   {1, 2}, true, {true, false, true}},
        LegendCase{"CodeValueBeyondTheEntriesIsListed",
                   [](model::ProjectStore& s) {
                       s.WorkingLayout.LegendFilteredOnly = 1;
                       s.WorkingLayout.LineFormat = 1;
                       model::AC1Filter filter;
                       filter.AddEntry();
                       filter.entry(1)->ShowPlanned = filter.entry(1)->ShowActual = 0;
                       EXPECT_EQ(s.AC1Filters.add(filter), 1);
                       s.WorkingLayout.ChosenAC1Filter = 1;
                       // The code filter hides value 1 and has no entry for value 2, so only value
                       // 2 is listed; value 2's Visible flag of 0 is not read.
                       s.ActivityCodeValues[1][2].Visible = 0;
                   },
                   {2}, true, {true, false, true}},
        LegendCase{"StaleHiddenFlagsWithoutAFilter",
                   [](model::ProjectStore& s) {
                       s.WorkingLayout.LegendFilteredOnly = 1;
                       s.Elements[1].Visible = s.Elements[2].Visible = 0;
                   },
                   {1, 2}, true, {true, false, true}},
        LegendCase{"Hidden", [](model::ProjectStore& s) { s.WorkingLayout.LegendShown = 0; }, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartPage, CriticalAndBaselineRowsHaveNoActualColumn)
{
    for (const bool actuals : {false, true}) {
        model::ProjectStore store = pageProject();
        store.WorkingLayout.LegendIncludesActuals = actuals ? 1 : 0;
        const RecordingCanvas canvas = drawPage(store);
        // The x of the anchor of the first op writing the text, or -1 when it is not drawn; a
        // missing text also fails its own expectation.
        auto x = [&](const char* t) {
            const int i = firstIndex(canvas, textIs(QString::fromLatin1(t)));
            EXPECT_GE(i, 0) << t;
            return i < 0 ? -1 : canvas.ops()[static_cast<std::size_t>(i)].from().x();
        };
        EXPECT_EQ(x("Critical"), x("Tender"));
        EXPECT_EQ(canvas.texts().contains(QStringLiteral("Actual")), actuals);
        if (actuals)
            EXPECT_LT(x("Critical"), x("Earthworks"));   // its text stands where a row without actuals puts it
        else
            EXPECT_EQ(x("Critical"), x("Earthworks"));
    }
}

// Hostile layouts and records: one row per bound, each drawn under the sanitizers.
struct HostileCase {
    const char* name;
    std::function<void(model::ProjectStore&)> change;
    // Run on the recorded canvas after drawing; it checks what the out-of-bound value drew.
    std::function<void(const RecordingCanvas&)> check;
};

class HostilePage : public ::testing::TestWithParam<HostileCase> {};

// Each case puts one layout or record value past its bound, draws with the fixture pictures
// loaded, then runs its check; cases with `none` only require the drawing to finish.
TEST_P(HostilePage, DrawsWithoutFault)
{
    model::ProjectStore store = pageProject();
    GetParam().change(store);
    FixturePictures pictures;
    const RecordingCanvas canvas = drawPage(store, pictures.page);
    GetParam().check(canvas);
}

// A check that accepts any canvas, for cases where finishing the drawing is the whole test.
auto none = [](const RecordingCanvas&) {};

INSTANTIATE_TEST_SUITE_P(
    ChartPage, HostilePage,
    ::testing::Values(
        HostileCase{"TitleRowsAbove", [](model::ProjectStore& s) { s.WorkingLayout.TitleRows = 99; },
                    [](const RecordingCanvas& c) { EXPECT_TRUE(c.texts().contains(QStringLiteral("Title line 3"))); }},
        HostileCase{"TitleRowsBelow", [](model::ProjectStore& s) { s.WorkingLayout.TitleRows = -4; },
                    [](const RecordingCanvas& c) {
                        EXPECT_TRUE(c.texts().contains(QStringLiteral("Title line 1")));
                        EXPECT_FALSE(c.texts().contains(QStringLiteral("Title line 2")));
                    }},
        HostileCase{"VersionRowsAbove", [](model::ProjectStore& s) { s.WorkingLayout.VersionBoxRows = 1000; },
                    [](const RecordingCanvas& c) { EXPECT_TRUE(c.texts().contains(QStringLiteral("V10"))); }},
        HostileCase{"VersionRowsBelow", [](model::ProjectStore& s) { s.WorkingLayout.VersionBoxRows = -1; },
                    [](const RecordingCanvas& c) {
                        // V2 without V3 is also what VersionBoxOneRow expects below, so a row
                        // count of -1 draws as one row.
                        EXPECT_TRUE(c.texts().contains(QStringLiteral("V2")));
                        EXPECT_FALSE(c.texts().contains(QStringLiteral("V3")));
                    }},
        HostileCase{"LineFormatNegative", [](model::ProjectStore& s) { s.WorkingLayout.LineFormat = -3; }, none},
        HostileCase{"HeaderSources", [](model::ProjectStore& s) {
                        // One header source far below range and one far above; both must draw
                        // without a check on the text.
                        s.WorkingLayout.HeaderLeftSource = -7;
                        s.WorkingLayout.HeaderCentreSource = 1 << 30;
                    }, none},
        HostileCase{"LabelContents", [](model::ProjectStore& s) {
                        s.WorkingLayout.PlannedStartLabelContent = 99;
                        s.WorkingLayout.PlannedEndLabelContent = -2;
                        s.Actuals[1].LabelContent = 77;
                        s.Actuals[1].LabelShown = 1;
                    },
                    [](const RecordingCanvas& c) {
                        // Contents outside their tables write empty labels, not the description.
                        EXPECT_FALSE(c.texts().contains(QStringLiteral("Clear site")));
                    }},
        HostileCase{"ElementListNamesNoElement", [](model::ProjectStore& s) {
                        s.WorkingLayout.ElementListCount = 1;
                        s.WorkingLayout.ElementList[1] = 5000;
                    },
                    [](const RecordingCanvas& c) {
                        EXPECT_FALSE(c.texts().contains(QStringLiteral("1 Clear site")));
                    }},
        HostileCase{"PredecessorOutOfRange", [](model::ProjectStore& s) {
                        // Predecessor references naming no task, one far past the list and one
                        // negative.
                        s.Planned[2].PredecessorRefs[1] = 40000;
                        s.Planned[3].PredecessorRefs[1] = -1;
                    }, none},
        HostileCase{"CodeValueOutOfRange", [](model::ProjectStore& s) {
                        s.WorkingLayout.LineFormat = 1;
                        // Activity code 500 names no value, on a planned task and on an actual
                        // alike.
                        s.Planned[1].ActivityCode1 = 500;
                        s.Actuals[1].ActivityCode1 = 500;
                    },
                    [](const RecordingCanvas& c) {
                        // Task 1 keeps its element's colour.
                        EXPECT_GE(firstIndex(c, penOf(EarthColour)), 0);
                    }},
        HostileCase{"MilestoneSizeHuge", [](model::ProjectStore& s) { s.WorkingLayout.MilestoneSize = 1 << 30; },
                    none},
        HostileCase{"SchematicOrderUnknown", [](model::ProjectStore& s) { s.WorkingLayout.SchematicDrawOrder = 5; },
                    none},
        HostileCase{"NoData", [](model::ProjectStore& s) {
                        s.Planned.clear();
                        s.Actuals.clear();
                    }, none}),
    [](const auto& info) { return std::string(info.param.name); });

// The band draws the schematic in the order the creator's preview shows:
// 0 lines under shapes, any other value shapes under lines; texts on top.
TEST(ChartPage, SchematicBandInThePreviewsDrawOrder)
{
    // Each mark gets its own pen colour so penOf finds the shape's border and the line apart.
    constexpr model::Colour ShapeBorder = 0x010203;
    constexpr model::Colour LineColour = 0x040506;
    model::ProjectStore store = pageProject();
    model::SchemShape shape;
    shape.Chainage = 1000;
    shape.ShapeType = 1;
    shape.Length = shape.Height = 50.0f;
    shape.LineWidth = 1;
    shape.BorderColour = ShapeBorder;
    ASSERT_GE(store.SchemShapes.add(shape), 1);
    model::SchemLine line;
    line.StartChainage = 500;
    line.EndChainage = 1500;
    line.LineWidth = 1;
    line.LineColour = LineColour;
    ASSERT_GE(store.SchemLines.add(line), 1);
    model::SchemText text;
    model::writeField(text.Text, QStringLiteral("Station"));
    model::writeField(text.FontName, QStringLiteral("Arial"));
    text.FontSize = 8;
    text.Chainage = 900;
    ASSERT_GE(store.SchemTexts.add(text), 1);

    // Orders 0, 1, 5 and -1: only 0 puts the lines before the shapes; each other value, negative
    // or out of range, puts the shapes first, and the text always comes after both.
    for (const int order : {0, 1, 5, -1}) {
        store.WorkingLayout.SchematicDrawOrder = order;
        const RecordingCanvas canvas = drawPage(store);
        const int shapeAt = firstIndex(canvas, penOf(ShapeBorder));
        const int lineAt = firstIndex(canvas, penOf(LineColour));
        const int textAt = firstIndex(canvas, textIs(QStringLiteral("Station")));
        ASSERT_GE(shapeAt, 0) << order;
        ASSERT_GE(lineAt, 0) << order;
        EXPECT_EQ(shapeAt < lineAt, order != 0) << order;
        EXPECT_GT(textAt, std::max(shapeAt, lineAt)) << order;
    }
}

// With the element list naming element 2 only, task 3's start label is written and task 1's is
// not.
TEST(ChartPage, LabelsOfTheSelectedElementsOnly)
{
    model::ProjectStore store = pageProject();
    store.Planned[3].StartLabelShown = 1;   // "Culverts", element 2
    store.WorkingLayout.ElementListCount = 1;
    store.WorkingLayout.ElementList[1] = 2;
    const QStringList texts = drawPage(store).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("3 Culverts")));
    EXPECT_FALSE(texts.contains(QStringLiteral("1 Clear site")));
}

// An actual box whose duration is zero or negative keeps a flat label (escapement 0) even with
// actual labels along their lines; label content 2 writes its description.
TEST(ChartPage, BoxLabelWithoutPositiveDurationLiesFlat)
{
    for (const double duration : {0.0, -2.0}) {
        model::ProjectStore store = pageProject();
        store.WorkingLayout.ActualLabelsAlongLine = 1;
        model::actual& box = store.Actuals[2];
        box.LabelShown = 1;
        box.LabelContent = 2;
        model::writeField(box.Description, QStringLiteral("Flat box"));
        box.Duration = duration;
        const RecordingCanvas canvas = drawPage(store);
        const int label = firstIndex(canvas, textIs(QStringLiteral("Flat box")));
        ASSERT_GE(label, 0);
        EXPECT_EQ(canvas.ops()[static_cast<std::size_t>(label)].font.escapement, 0) << duration;
    }
}

struct OrientationCase {
    const char* name;
    bool timeRunsDown;
    bool chainageLeftToRight;
    bool global;
    platform::HAlign clearSite;   // element 1 works left to right
    platform::HAlign culverts;    // element 2 works right to left
};

class PageLabelOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PageLabelOrientation, AlignsAndTurnsLabels)
{
    const OrientationCase& c = GetParam();
    // Draws the fixture with planned labels along their lines and the given axis directions and
    // chainage mode; `normal` uses time down and chainage left to right with the same mode.
    auto draw = [](bool down, bool leftToRight, bool global) {
        model::ProjectStore store = pageProject();
        model::ChartParams& l = store.WorkingLayout;
        l.TimeRunsDown = down ? 1 : 0;
        l.ChainageLeftToRight = leftToRight ? 1 : 0;
        l.GlobalChainages = global ? 1 : 0;
        l.PlannedLabelsAlongLine = 1;
        return drawPage(store);
    };
    const RecordingCanvas canvas = draw(c.timeRunsDown, c.chainageLeftToRight, c.global);
    const RecordingCanvas normal = draw(true, true, c.global);
    auto label = [](const RecordingCanvas& r, const char* t) -> const Op* {
        const int i = firstIndex(r, textIs(QString::fromLatin1(t)));
        return i < 0 ? nullptr : &r.ops()[static_cast<std::size_t>(i)];
    };
    const Op* clear = label(canvas, "1 Clear site");
    const Op* culverts = label(canvas, "3 Culverts");
    const Op* clearNormal = label(normal, "1 Clear site");
    ASSERT_TRUE(clear && culverts && clearNormal);
    EXPECT_EQ(clear->align.horizontal, c.clearSite);
    EXPECT_EQ(culverts->align.horizontal, c.culverts);
    // Along its line the label leans with the line as the page shows it.
    ASSERT_NE(clearNormal->font.escapement, 0);
    // The lean flips when exactly one axis is reversed: down and left-to-right both true or both
    // false give +1, one false gives -1.
    const int sign = c.timeRunsDown == c.chainageLeftToRight ? 1 : -1;
    // Below this the font height is checked: 10 × 1.4 × 0.9 × (39 × 72) / (96 × 25.4) = 12.6 ×
    // 2808 / 2438.4 ≈ 14.5, truncated and negated to -14.
    EXPECT_EQ(clear->font.escapement, sign * clearNormal->font.escapement);
    // Letters are sized for the device: a 10-point font at 100 dpi.
    EXPECT_EQ(clear->font.height, -static_cast<int>(10 * 1.4 * 0.9 * (39 * 72.0) / (96 * 25.4)));
}

using platform::HAlign;
// With global chainages both tasks align with the chainage direction; with local ones element 2,
// working the other way, takes the opposite alignment.
INSTANTIATE_TEST_SUITE_P(
    ChartPage, PageLabelOrientation,
    ::testing::Values(OrientationCase{"DownRightGlobal", true, true, true, HAlign::Left, HAlign::Left},
                      OrientationCase{"DownLeftGlobal", true, false, true, HAlign::Right, HAlign::Right},
                      OrientationCase{"UpRightLocal", false, true, false, HAlign::Left, HAlign::Right},
                      OrientationCase{"UpLeftLocal", false, false, false, HAlign::Right, HAlign::Left}),
    [](const auto& info) { return std::string(info.param.name); });

// The overlays' edge cases, each a change to the fixture page and what it shows.
struct OverlayCase {
    const char* name;
    // May change the project and the page pictures, including their loaded flags, before drawing.
    std::function<void(model::ProjectStore&, PagePictures&)> change;
    std::function<void(const RecordingCanvas&)> check;
};

class PageOverlays : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(PageOverlays, DrawAsTheLayoutSays)
{
    model::ProjectStore store = pageProject();
    FixturePictures pictures;
    GetParam().change(store, pictures.page);
    GetParam().check(drawPage(store, pictures.page));
}

// True when some text op writes exactly this string.
bool has(const RecordingCanvas& c, const char* t) { return c.texts().contains(QString::fromLatin1(t)); }

INSTANTIATE_TEST_SUITE_P(
    ChartPage, PageOverlays,
    ::testing::Values(
        OverlayCase{"DataDateWithoutLabelParts",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.DataDateCaptionShown = 0; },
                    [](const RecordingCanvas& c) {
                        EXPECT_GE(firstIndex(c, penOf(DataDateColour)), 0);
                        // The data date line is still drawn in its colour, but without its caption
                        // text.
                        EXPECT_FALSE(has(c, "Data date = "));
                    }},
        OverlayCase{"ChgMilestonesHiddenWithLocalChainages",
                    [](model::ProjectStore& s, PagePictures&) {
                        // Chainage milestones are hidden only when local chainages are shown:
                        // Bridge goes while the milestone Review stays.
                        s.WorkingLayout.HideChgMilestonesLocal = 1;
                        s.WorkingLayout.GlobalChainages = 0;
                    },
                    [](const RecordingCanvas& c) {
                        EXPECT_FALSE(has(c, "Bridge"));
                        EXPECT_TRUE(has(c, "Review"));
                    }},
        OverlayCase{"ChgMilestonesKeptWithGlobalChainages",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.HideChgMilestonesLocal = 1; },
                    [](const RecordingCanvas& c) { EXPECT_TRUE(has(c, "Bridge")); }},
        OverlayCase{"FreeTextsOffForLocal",
                    [](model::ProjectStore& s, PagePictures&) {
                        s.WorkingLayout.GlobalChainages = 0;
                        s.WorkingLayout.FreeTextShowLocal = 0;
                        s.WorkingLayout.FreeTextShowGlobal = 1;
                    },
                    [](const RecordingCanvas& c) { EXPECT_FALSE(has(c, "Site office")); }},
        OverlayCase{"EndLabelOnlyWithContentNone",
                    [](model::ProjectStore& s, PagePictures&) {
                        s.WorkingLayout.PlannedEndLabelContent = 0;
                        s.Planned[1].StartLabelShown = 0;
                    },
                    [](const RecordingCanvas& c) {
                        EXPECT_FALSE(has(c, "1 Clear site"));
                        EXPECT_TRUE(has(c, "2 Excavate"));
                    }},
        OverlayCase{"EndLabelUserText2",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.PlannedEndLabelContent = 11; },
                    [](const RecordingCanvas& c) { EXPECT_TRUE(has(c, "U2-1")); }},
        OverlayCase{"ActualLabelCodeWithoutValue",
                    [](model::ProjectStore& s, PagePictures&) {
                        for (model::actual& a : s.Actuals) {
                            // Label content 4 writes the actual's activity code value; only actual
                            // 1 has one, value 2, so Crew B appears and Crew A does not.
                            a.LabelContent = 4;
                            a.ActivityCode1 = 0;
                        }
                        s.Actuals[1].ActivityCode1 = 2;
                    },
                    [](const RecordingCanvas& c) {
                        EXPECT_TRUE(has(c, "Crew B"));
                        EXPECT_FALSE(has(c, "Crew A"));   // the others have no value: empty labels
                    }},
        OverlayCase{"ActualLabelsNone",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.ActualLabelContent = 0; },
                    [](const RecordingCanvas& c) { EXPECT_FALSE(has(c, "1")); }},
        OverlayCase{"ImageNotLoadedIsSkipped",
                    [](model::ProjectStore&, PagePictures& p) {
                        // An image whose slot is not loaded is skipped: no 20×20 stretch is drawn.
                        p.loaded[static_cast<std::size_t>(PictureSlot::Image1)] = false;
                    },
                    [](const RecordingCanvas& c) { EXPECT_EQ(firstIndex(c, pictureOf(QSize(20, 20))), -1); }},
        OverlayCase{"SchematicPictureNotLoaded",
                    [](model::ProjectStore&, PagePictures& p) {
                        p.loaded[static_cast<std::size_t>(PictureSlot::Schematic)] = false;
                    },
                    [](const RecordingCanvas& c) {
                        // Without its picture the schematic band is still filled in the band
                        // colour.
                        EXPECT_GE(firstIndex(c, fillOf(BandColour)), 0);
                        EXPECT_EQ(firstIndex(c, pictureOf(QSize(60, 10))), -1);
                    }},
        OverlayCase{"LogoNotLoadedDrawsNoBox",
                    [](model::ProjectStore&, PagePictures& p) {
                        p.loaded[static_cast<std::size_t>(PictureSlot::Logo)] = false;
                    },
                    [](const RecordingCanvas& c) { EXPECT_EQ(firstIndex(c, pictureOf(QSize(40, 30))), -1); }},
        OverlayCase{"ShadingCalendarOutOfRange",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.ShadingCalendar = 3; },
                    [](const RecordingCanvas& c) { EXPECT_EQ(firstIndex(c, fillOf(ShadeColour)), -1); }},
        OverlayCase{"ShadingInFrontAfterTheTasks",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.HolidaysBehind = 0; },
                    [](const RecordingCanvas& c) {
                        // Holidays in front are shaded after the tasks: the first shading fill
                        // after the plot comes after the first actual mark.
                        const int plot = firstIndex(c, fillOf(PlotColour));
                        EXPECT_GT(firstIndex(c, fillOf(ShadeColour), plot), firstIndex(c, penOf(EarthActual), plot));
                    }},
        OverlayCase{"TitleBlockWithoutHeaderLine",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.HeadersShown = 0; },
                    [](const RecordingCanvas& c) {
                        EXPECT_TRUE(has(c, "Title line 1"));
                        EXPECT_FALSE(has(c, "Site layout"));
                    }},
        OverlayCase{"VersionBoxOneRow",
                    [](model::ProjectStore& s, PagePictures&) { s.WorkingLayout.VersionBoxRows = 1; },
                    [](const RecordingCanvas& c) {
                        EXPECT_TRUE(has(c, "V2"));
                        EXPECT_FALSE(has(c, "V3"));
                    }},
        OverlayCase{"BlocksHidden",
                    [](model::ProjectStore& s, PagePictures&) {
                        model::ChartParams& l = s.WorkingLayout;
                        // Every header and overlay block off; with no schematic the band fill is
                        // not drawn either.
                        l.TitlesShown = l.LegendShown = l.VersionBoxShown = l.LogoShown = l.FooterShowsUnits = 0;
                        l.SchematicShown = l.SchematicPictureShown = l.TextBoxShown = 0;
                    },
                    [](const RecordingCanvas& c) {
                        for (const char* t : {"Title line 1", "Legend", "V1", "linear metres", "Text box"})
                            EXPECT_FALSE(has(c, t)) << t;
                        EXPECT_EQ(firstIndex(c, fillOf(BandColour)), -1);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The chart filter test on the page: which planned tasks are drawn (their
// labels stand for them) under the layout's chosen filters.
struct FilterCase {
    const char* name;
    std::function<void(model::ProjectStore&)> choose;
    std::vector<int> drawn;   // tasks 1..6
};

class PageChartFilter : public ::testing::TestWithParam<FilterCase> {};

// Each drawn planned task is known by its "number description" label; end labels are turned off so
// that this label is the only one written for a task.
TEST_P(PageChartFilter, DrawsThePassingTasks)
{
    model::ProjectStore store = pageProject();
    store.WorkingLayout.PlannedEndLabelContent = 0;
    store.WorkingLayout.ShowCritical = 0;
    GetParam().choose(store);
    const QStringList texts = drawPage(store).texts();
    std::vector<int> drawn;
    for (int i = 1; i <= store.PlannedCount(); ++i)
        if (texts.contains(QStringLiteral("%1 %2").arg(i).arg(model::readField(store.Planned[i].Description))))
            drawn.push_back(i);
    EXPECT_EQ(drawn, GetParam().drawn);
}

template <class F>
F filterOf(std::vector<int> shownPlanned)
{
    // One entry per value, with entry k + 1 showing planned items as shownPlanned[k] says: {1, 0}
    // shows value 1 and hides value 2.
    F f;
    for (std::size_t k = 0; k < shownPlanned.size(); ++k) {
        f.AddEntry();
        f.entry(static_cast<int>(k) + 1)->ShowPlanned = static_cast<std::uint8_t>(shownPlanned[k]);
    }
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    ChartPage, PageChartFilter,
    ::testing::Values(
        FilterCase{"NoFilter", [](model::ProjectStore&) {}, {1, 2, 3, 4, 5, 6}},
        FilterCase{"WBSHidesElement2",
                   [](model::ProjectStore& s) {
                       EXPECT_EQ(s.GroupFilters.add(filterOf<model::GroupFilter>({1, 0})), 1);
                       s.WorkingLayout.ChosenGroupFilter = 1;
                   },
                   {1, 2, 4, 5, 6}},
        FilterCase{"WBSFilterShorterThanTheValuePasses",
                   [](model::ProjectStore& s) {
                       // The filter hides value 1 and has no entry for value 2, so task 3 of
                       // element 2 passes alone: a group filter lets values past its end through.
                       EXPECT_EQ(s.GroupFilters.add(filterOf<model::GroupFilter>({0})), 1);
                       s.WorkingLayout.ChosenGroupFilter = 1;
                   },
                   {3}},
        FilterCase{"WBSFilterThatDoesNotExistPasses",
                   [](model::ProjectStore& s) { s.WorkingLayout.ChosenGroupFilter = 4; }, {1, 2, 3, 4, 5, 6}},
        FilterCase{"CodeFilterHidesValue2AndTasksWithoutAValue",
                   [](model::ProjectStore& s) {
                       // The code filter shows value 1 and hides value 2; tasks without a code
                       // value fail it too, leaving tasks 1 and 4.
                       EXPECT_EQ(s.AC1Filters.add(filterOf<model::AC1Filter>({1, 0})), 1);
                       s.WorkingLayout.ChosenAC1Filter = 1;
                   },
                   {1, 4}},
        FilterCase{"CodeFilterShorterThanTheValueFails",
                   [](model::ProjectStore& s) {
                       // A code filter without an entry for value 2 hides it, the opposite of the
                       // group filter above; a chosen code filter that does not exist hides every
                       // task.
                       EXPECT_EQ(s.AC1Filters.add(filterOf<model::AC1Filter>({1})), 1);
                       s.WorkingLayout.ChosenAC1Filter = 1;
                   },
                   {1, 4}},
        FilterCase{"CodeFilterThatDoesNotExistFails",
                   [](model::ProjectStore& s) { s.WorkingLayout.ChosenAC2Filter = 3; }, {}},
        FilterCase{"WBSCodeFilterWithElementsWithoutCode",
                   [](model::ProjectStore& s) {
                       // Elements without a WBS code fail a chosen WBS code filter, so no task is
                       // drawn.
                       EXPECT_EQ(s.WBSCFilters.add(filterOf<model::WBSCFilter>({1})), 1);
                       s.WorkingLayout.ChosenWBSCFilter = 1;
                   },
                   {}},
        FilterCase{"CriticalOnly", [](model::ProjectStore& s) { s.WorkingLayout.CriticalOnly = 1; }, {4, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pixel differs when any channel differs by more than a little (font
// rasterisers of two machines disagree on edge shades).
double differingFraction(const QImage& a, const QImage& b)
{
    // Counts pixels where any of red, green or blue differs by more than 48; both images must be
    // the same size and RGB32, which the caller ensures before calling.
    long long differing = 0;
    for (int row = 0; row < a.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(row));
        for (int col = 0; col < a.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 48 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 48
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 48)
                ++differing;
    }
    return double(differing) / (double(a.width()) * a.height());
}

struct ReferenceCase {
    const char* name;
    const char* file;
    int width;   // device units at 100 dots per inch
    int height;
    bool timeRunsDown;
    bool chainageLeftToRight;
};

class ReferenceChartPage : public ::testing::TestWithParam<ReferenceCase> {};

// The fixture page drawn on an image without a window, against the reviewed drawing.
TEST_P(ReferenceChartPage, MatchesTheReviewedImage)
{
    // Paints the fixture page on a window-less image and compares it with the reviewed PNG for the
    // case.
    const ReferenceCase& r = GetParam();
    model::ProjectStore store = pageProject();
    store.WorkingLayout.TimeRunsDown = r.timeRunsDown ? 1 : 0;
    store.WorkingLayout.ChainageLeftToRight = r.chainageLeftToRight ? 1 : 0;
    store.WorkingLayout.PlannedLabelsAlongLine = 1;
    FixturePictures pictures;
    // A fixed short date format makes the dates drawn the same on every machine; it is set back to
    // empty once drawing is done.
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    QImage drawn(r.width, r.height, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        // The canvas is closed at the end of this scope, before the image is read or saved.
        platform::ImageCanvas canvas(&drawn);
        drawChartPage(store, pictures.page, Scale, canvas, 0, 0, r.width, r.height);
    }
    model::setShortDateFormat({});

    const QString reference = QStringLiteral(LV_TEST_DATA_DIR "/") + QString::fromLatin1(r.file);
    // With LV_UPDATE_REFERENCE set the drawing becomes the new reference and the comparison is
    // skipped.
    if (qEnvironmentVariableIsSet("LV_UPDATE_REFERENCE")) {
        ASSERT_TRUE(drawn.save(reference));
        GTEST_SKIP() << "reference image written: " << reference.toStdString();
    }
    // The loaded PNG is converted to RGB32 so both images hold 4-byte pixels read as QRgb.
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    const QString candidate = QDir::temp().filePath(QString::fromLatin1(r.name) + QStringLiteral("-new.png"));
    // A missing reference or one of another size fails the test, with the new drawing saved in the
    // temp folder for review.
    if (expected.isNull() || expected.size() != drawn.size()) {
        drawn.save(candidate);
        FAIL() << "no reference image of the right size; the new drawing is " << candidate.toStdString()
               << " (review it, then run with LV_UPDATE_REFERENCE=1)";
    }
    const double fraction = differingFraction(drawn, expected);
    // At A4, 1169 × 827 = 966,763 pixels, so up to about 1,933 pixels may differ beyond the
    // tolerance before the test fails.
    if (fraction > 0.002) {
        drawn.save(candidate);
        FAIL() << "the page differs from the reference in " << fraction * 100
               << "% of its pixels; the new drawing is " << candidate.toStdString();
    }
}

// A4 landscape as laid out, and A3 landscape with time running up and
// chainage right to left, every text still upright.
INSTANTIATE_TEST_SUITE_P(ChartPage, ReferenceChartPage, ::testing::Values(
    ReferenceCase{"A4Page", "page-a4.png", 1169, 827, true, true},
    ReferenceCase{"A3MirroredPage", "page-a3-mirrored.png", 1654, 1169, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
