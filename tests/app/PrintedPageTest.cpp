#include "app/PrintedPage.h"
#include "model/ChartParams.h"

#include <gtest/gtest.h>

namespace {

using platform::PageOrientation;

struct PlacementCase {
    const char* name;
    platform::PrinterMetrics printer;
    double margin;              // cm, all four sides
    int sizeMode;               // 0 fit, 1 custom
    double customWidth;         // cm
    double customHeight;
    int left, top, width, height;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, MarginsAndSizeInDeviceUnitsTruncated)
{
    const PlacementCase& c = GetParam();
    model::ChartParams layout;
    layout.PageMarginLeft = layout.PageMarginRight = layout.PageMarginTop = layout.PageMarginBottom = c.margin;
    layout.ChartSizeMode = c.sizeMode;
    layout.CustomWidth = c.customWidth;
    layout.CustomHeight = c.customHeight;
    const PagePlacement p = printPlacement(c.printer, layout);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
}

// A4 landscape at 600 dpi: 7016 × 4961 pixels; 1 cm is 236.22 pixels.
INSTANTIATE_TEST_SUITE_P(PrintedPage, Placement, ::testing::Values(
    PlacementCase{"FitOneCentimetre", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 0, 0, 0,
                  236, 236, 6543, 4488},   // 7016 - 472.44, truncated
    PlacementCase{"FitWithUnprintableEdge", platform::a4Metrics(600, PageOrientation::Landscape, 100), 1.0, 0, 0, 0,
                  236, 236, 6343, 4288},
    PlacementCase{"Custom20By10", platform::a4Metrics(600, PageOrientation::Portrait), 1.0, 1, 20.0, 10.0,
                  236, 236, 4724, 2362},
    PlacementCase{"MarginsFillThePage", platform::a4Metrics(600, PageOrientation::Portrait), 15.0, 0, 0, 0,
                  3543, 3543, 0, 0},
    PlacementCase{"ScreenResolution", platform::a4Metrics(96, PageOrientation::Portrait), 2.0, 0, 0, 0,
                  75, 75, 642, 971}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExportCase {
    const char* name;
    platform::PrinterMetrics printer;
    double margin;              // cm, all four sides
    int sizeMode;               // 0 fit, 1 custom
    double customWidth;         // cm
    double customHeight;
    QSize extent;
    int borderWidth = 1;        // of the blocks' borders, device units
    int origin = 1;
};

class Export : public ::testing::TestWithParam<ExportCase> {};

TEST_P(Export, TheDrawnAreaAtOneOnePlusTwo)
{
    const ExportCase& c = GetParam();
    model::ChartParams layout;
    layout.PageMarginLeft = layout.PageMarginRight = layout.PageMarginTop = layout.PageMarginBottom = c.margin;
    layout.ChartSizeMode = c.sizeMode;
    layout.CustomWidth = c.customWidth;
    layout.CustomHeight = c.customHeight;
    layout.HeaderBorderWidth = c.borderWidth;
    const PagePlacement p = exportPlacement(c.printer, layout);
    EXPECT_EQ(p.left, c.origin);
    EXPECT_EQ(p.top, c.origin);
    EXPECT_EQ(exportExtent(p), c.extent);
    EXPECT_NEAR(p.scale.pixelsPerCmX, c.printer.dpiX / 2.54, 0.01);
}

// The margins are whole units before the page is fitted: 7016 - 236 - 236,
// where printing takes 472.44 off and truncates after (6543).
INSTANTIATE_TEST_SUITE_P(PrintedPage, Export, ::testing::Values(
    ExportCase{"Custom20By10", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 1, 20.0, 10.0,
               QSize(4726, 2364)},
    ExportCase{"FitOneCentimetre", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 0, 0, 0,
               QSize(6546, 4491)},
    ExportCase{"FitWithUnprintableEdge", platform::a4Metrics(600, PageOrientation::Landscape, 100), 1.0, 0, 0, 0,
               QSize(6346, 4291)},
    ExportCase{"MarginsFillThePage", platform::a4Metrics(600, PageOrientation::Portrait), 15.0, 0, 0, 0,
               QSize(2, 2)},
    // A 4-unit border (the layout's default) reaches 2 units beyond the page's edge.
    ExportCase{"WideBlockBorder", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 1, 20.0, 10.0,
               QSize(4728, 2366), 4, 2},
    ExportCase{"OddBlockBorder", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 1, 20.0, 10.0,
               QSize(4730, 2368), 5, 3},
    ExportCase{"HostileBlockBorder", platform::a4Metrics(600, PageOrientation::Landscape), 1.0, 1, 20.0, 10.0,
               QSize(4724 + 10000, 2362 + 10000), 1 << 30, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed .emf or .wmf decides the format whatever the list shows; any other
// name gets the chosen type's extension added.
TEST(PrintedPage, ExtensionFollowsTheChosenTypeUnlessTyped)
{
    struct Case {
        const char* typed;
        int filterIndex;
        const char* expected;
        MetafileType type;
    };
    for (const Case& c : {Case{"/tmp/page", 1, "/tmp/page.emf", MetafileType::Emf},
                          Case{"/tmp/page", 2, "/tmp/page.wmf", MetafileType::Wmf},
                          Case{"/tmp/page.wmf", 1, "/tmp/page.wmf", MetafileType::Wmf},
                          Case{"/tmp/page.EMF", 2, "/tmp/page.EMF", MetafileType::Emf},
                          Case{"/tmp/page.Wmf", 1, "/tmp/page.Wmf", MetafileType::Wmf},
                          Case{"/tmp/a.b/page", 2, "/tmp/a.b/page.wmf", MetafileType::Wmf},
                          Case{"/tmp/page v2.1", 1, "/tmp/page v2.1.emf", MetafileType::Emf},
                          Case{"/tmp/page.", 1, "/tmp/page.emf", MetafileType::Emf},
                          Case{"/tmp/page.LV8", 1, "/tmp/page.LV8", MetafileType::Emf},
                          Case{"/tmp/page.emf.bak", 2, "/tmp/page.emf.bak.wmf", MetafileType::Wmf}}) {
        const MetafileTarget target = metafileTarget(QString::fromLatin1(c.typed), c.filterIndex);
        EXPECT_EQ(target.path, QString::fromLatin1(c.expected)) << c.typed;
        EXPECT_EQ(target.type, c.type) << c.typed;
        EXPECT_TRUE(target.refusal.isEmpty()) << c.typed;
    }
}

// A name ending in another picture's extension is refused, never written as
// chart.png.emf nor as a metafile named .png; the refusal names the file.
TEST(PrintedPage, AnotherPicturesExtensionIsRefused)
{
    for (const char* typed : {"/tmp/chart.png", "/tmp/chart.PNG", "/tmp/chart.jpg", "/tmp/chart.pdf", "/tmp/chart.svg"})
        for (int filterIndex : {1, 2}) {
            const MetafileTarget target = metafileTarget(QString::fromLatin1(typed), filterIndex);
            EXPECT_TRUE(target.refusal.contains(QString::fromLatin1(typed))) << typed << " " << filterIndex;
        }
}

} // namespace

namespace {

struct PreviewCase {
    const char* name;
    QSize image;
    int edge;                   // unprintable edge, printer pixels
    double margin;              // cm
    QRect paper;
    QPoint origin;
    int pageLeft;
    bool emptyPage;
};

class Preview : public ::testing::TestWithParam<PreviewCase> {};

// A4 landscape at 600 dpi: 7016 × 4961 printer pixels.
TEST_P(Preview, PaperFitsTheImageAndThePageSitsInThePrintableArea)
{
    const PreviewCase& c = GetParam();
    model::ChartParams layout;
    layout.PageMarginLeft = layout.PageMarginRight = layout.PageMarginTop = layout.PageMarginBottom = c.margin;
    const PreviewGeometry g = previewGeometry(platform::a4Metrics(600, PageOrientation::Landscape, c.edge), layout, c.image);
    EXPECT_EQ(g.paper, c.paper);
    EXPECT_EQ(g.printableOrigin, c.origin);
    EXPECT_EQ(g.page.left, c.pageLeft);
    EXPECT_EQ(g.page.width == 0 || g.page.height == 0, c.emptyPage);
    // The page never reaches beyond the paper.
    EXPECT_LE(c.origin.x() + g.page.left + g.page.width, g.paper.right() + 1);
    EXPECT_LE(c.origin.y() + g.page.top + g.page.height, g.paper.bottom() + 1);
    // The clip the page is drawn under: the printable area, on the paper, holding the page.
    if (!c.emptyPage) {
        EXPECT_EQ(g.printable.topLeft(), c.origin);
        EXPECT_TRUE(g.paper.contains(g.printable));
        EXPECT_TRUE(g.printable.contains(QRect(c.origin + QPoint(g.page.left, g.page.top),
                                               QSize(g.page.width, g.page.height))));
    }
}

INSTANTIATE_TEST_SUITE_P(PrintedPage, Preview, ::testing::Values(
    // Wider than the sheet: as high as the image, centred across.
    PreviewCase{"WideWindow", {1000, 400}, 0, 1.0, QRect(217, 0, 565, 400), {217, 0}, 19, false},
    // Narrower: as wide as the image, centred down.
    PreviewCase{"NarrowWindow", {500, 800}, 0, 1.0, QRect(0, 223, 500, 353), {0, 223}, 16, false},
    // Margins count from the printable area's edge, so they lie inside it.
    PreviewCase{"MarginsInsideTheUnprintableEdge", {1000, 400}, 300, 0.5, QRect(217, 0, 565, 400), {241, 24}, 9, false},
    PreviewCase{"MarginsFillThePage", {1000, 400}, 0, 20.0, QRect(217, 0, 565, 400), {217, 0}, 380, true},
    PreviewCase{"EmptyImage", {0, 0}, 0, 1.0, QRect(), {0, 0}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
