#include "app/ChartBands.h"

#include "app/PreviewImage.h"
#include "chart/ChartBody.h"
#include "model/ProjectStore.h"
#include "platform/ImageCanvas.h"
#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"

#include "tests/app/PageFixture.h"
#include "tests/chart/ChartBodyFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace chartbodyfixture;

constexpr BandCut Cuts[] = {BandCut::Rows, BandCut::Columns};

// Rows of two images that differ.
int rowsDiffering(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        differ += std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.width()) * 4) != 0;
    return differ;
}

// The rows of the chart of a project drawn in `threads` bands cut the given
// way that differ from `whole`.
int bandedRowsDiffering(model::ProjectStore store, const QImage& whole, int threads, BandCut cut)
{
    QImage banded(ChartWidth, ChartHeight, QImage::Format_RGB32);
    banded.fill(Qt::white);
    drawChartOnImage(store, {}, banded, threads, cut);
    return rowsDiffering(banded, whole);
}

TEST(ChartBands, BandsDrawnAtOnceMakeTheSameImage)
{
    model::ProjectStore one = fixture();
    const QImage whole = drawnImage(one);
    for (BandCut cut : Cuts) {
        for (int threads : {1, 3, 7}) {
            model::ProjectStore other = fixture();
            QImage banded(ChartWidth, ChartHeight, QImage::Format_RGB32);
            banded.fill(Qt::black);
            drawChartOnImage(other, {}, banded, threads, cut);
            EXPECT_TRUE(banded == whole) << threads << " threads, cut " << int(cut);
            // What a drawing writes into the project is written the same way.
            EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0);
            EXPECT_EQ(other.ElementFilterMode, one.ElementFilterMode);
        }
    }
}


// Bands drawn at once match one canvas in every orientation, with labels
// along their lines, a background picture, on premultiplied pixels and on
// rows padded past the image's width (which no band may write).
TEST(ChartBands, BandsMatchTheWholeDrawingForVariedCharts)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 200 - x - y));
    struct Case { bool down, leftToRight, along, picture; QImage::Format format; int padding; };
    const Case cases[] = {
        {true, true, false, false, QImage::Format_RGB32, 0},
        {false, true, true, false, QImage::Format_RGB32, 16},
        {true, false, true, true, QImage::Format_ARGB32_Premultiplied, 4},
        {false, false, true, false, QImage::Format_ARGB32_Premultiplied, 0},
        {false, false, false, true, QImage::Format_RGB32, 12},
    };
    for (const Case& c : cases) {
        auto project = [&] {
            model::ProjectStore s = fixture();
            s.WorkingLayout.TimeRunsDown = c.down;
            s.WorkingLayout.ChainageLeftToRight = c.leftToRight;
            s.WorkingLayout.PlannedLabelsAlongLine = c.along;
            s.WorkingLayout.ActualLabelsAlongLine = c.along;
            s.DrawingSettings.ChartPictureShown = c.picture;
            return s;
        };
        chart::ChartBodyView view;
        view.chartPicture = &picture;
        view.chartPictureLoaded = true;
        model::ProjectStore one = project();
        QImage whole(ChartWidth, ChartHeight, c.format);
        whole.fill(Qt::white);
        {
            platform::ImageCanvas canvas(&whole);
            chart::DrawChart(one, view, canvas, 0, 0, ChartWidth, ChartHeight);
        }
        const std::string at = std::to_string(c.down) + std::to_string(c.leftToRight) + std::to_string(c.along)
                               + std::to_string(c.picture) + " format " + std::to_string(c.format);
        for (BandCut cut : Cuts) {
            for (int threads : {2, 5}) {
                model::ProjectStore other = project();
                const qsizetype bytesPerLine = ChartWidth * 4 + c.padding * 4;
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bytesPerLine / 4 * ChartHeight),
                                                  0x5A5A5A5Au);
                QImage banded(reinterpret_cast<uchar*>(pixels.data()), ChartWidth, ChartHeight, bytesPerLine, c.format);
                banded.fill(Qt::white);
                drawChartOnImage(other, view, banded, threads, cut);
                int differ = 0;
                for (int y = 0; y < ChartHeight; ++y)
                    differ += std::memcmp(banded.constScanLine(y), whole.constScanLine(y), ChartWidth * 4) != 0;
                EXPECT_EQ(differ, 0) << at << ", " << threads << " threads, cut " << int(cut) << ": rows differing";
                int padding = 0;
                for (int y = 0; y < ChartHeight; ++y)
                    for (int x = ChartWidth; x < ChartWidth + c.padding; ++x)
                        padding += pixels[static_cast<std::size_t>(y * (bytesPerLine / 4) + x)] != 0x5A5A5A5Au;
                EXPECT_EQ(padding, 0) << at;
                EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0) << at;
                for (int k = 1; k <= model::BaselineCount; ++k)
                    for (int i = 1; i <= one.BaselineTaskCount(k); ++i)
                        EXPECT_EQ(std::memcmp(&other.BaselineTasks[k][i], &one.BaselineTasks[k][i],
                                              sizeof one.BaselineTasks[k][i]), 0) << at;
                for (int i = 1; i <= one.ElementCount(); ++i)
                    EXPECT_EQ(other.Elements[i].OnPage, one.Elements[i].OnPage) << at;
            }
        }
    }
}

// A band builds only the task shapes that can reach its rows. Wide pens,
// large milestones, boxes, dashed straight lines and late dates all reach
// past their dates; every band edge they cross must still get their pixels.
TEST(ChartBands, ShapesLeftOutOfABandChangeNoPixel)
{
    struct Case { bool down; int lineDetail; int width; int milestone; bool late; };
    const Case cases[] = {
        {true, 0, 6, 1, false},
        {false, 0, 14, 6, true},
        {true, 1, 9, 4, true},
        {false, 1, 3, 0, false},
    };
    for (const Case& c : cases) {
        auto project = [&] {
            model::ProjectStore s = fixture();
            model::ChartParams& l = s.WorkingLayout;
            l.TimeRunsDown = c.down;
            l.LineDetail = c.lineDetail;
            l.ShowLateDates = c.late;
            l.LineWidthUnconstrained = 1;
            l.MilestoneSize = c.milestone;
            s.Elements[1].PlannedWidth = c.width;
            s.Elements[2].PlannedWidth = c.width / 2;
            for (int k = 1; k <= model::BaselineCount; ++k)
                s.BaselineWidths[k] = c.width;
            return s;
        };
        const std::string at = std::to_string(c.down) + " detail " + std::to_string(c.lineDetail) + " width "
                               + std::to_string(c.width);
        model::ProjectStore one = project();
        const QImage whole = drawnImage(one);
        for (BandCut cut : Cuts) {
            for (int threads : {3, 7})
                EXPECT_EQ(bandedRowsDiffering(project(), whole, threads, cut), 0)
                    << at << ", " << threads << " threads, cut " << int(cut) << ": rows differing";
        }

        // A canvas told of its rows or columns builds fewer shapes than one
        // drawing them all.
        auto polygons = [&](int left, int top, int right, int bottom) {
            model::ProjectStore s = project();
            platform::RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
            canvas.setDrawnArea(left, top, right, bottom);
            chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
            return canvas.count(platform::RecordingCanvas::Kind::Polygon)
                   + canvas.count(platform::RecordingCanvas::Kind::Line);
        };
        const int all = polygons(0, 0, ChartWidth - 1, ChartHeight - 1);
        EXPECT_LT(polygons(0, 0, ChartWidth - 1, 99), all) << at;
        EXPECT_LT(polygons(0, 0, 149, ChartHeight - 1), all) << at;
    }
}

// The rows of the print preview of the project's page drawn in `threads`
// bands that differ from it drawn in one.
int previewRowsDiffering(const model::ProjectStore& store, platform::PageOrientation orientation, QSize size,
                         int threads, BandCut cut = BandCut::Rows)
{
    const pagefixture::FixturePictures pictures;
    const PageDrawing draw = [&](platform::Canvas& canvas, const PagePlacement& page) {
        drawChartPage(store, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
    };
    const platform::PrinterMetrics printer = platform::a4Metrics(600, orientation, 100);
    const PreviewGeometry geometry = previewGeometry(printer, store.WorkingLayout, size);
    EXPECT_GT(geometry.printable.height(), 400);
    QImage one(size, QImage::Format_RGB32);
    paintPreview(one, geometry, draw, 1);
    QImage banded(size, QImage::Format_RGB32);
    paintPreview(banded, geometry, draw, threads, cut);
    return rowsDiffering(banded, one);
}

// A band writes only the labels that can reach its rows, judged by their
// turn, length and advance, before their texts are built. Labels across every
// band edge, at many turns, placements, sizes and mirrors, keep their pixels:
// planned, baseline and actual labels, flat and along steep and shallow lines.
TEST(ChartBands, LabelsLeftOutOfABandChangeNoPixel)
{
    struct Case { bool down; bool leftToRight; bool along; int placement; int fontSize; bool late; };
    const Case cases[] = {
        {true, true, true, 0, 1, false},
        {true, true, true, 1, 4, true},
        {false, true, true, 2, 2, false},
        {true, false, true, 3, 3, true},
        {false, false, true, 4, 0, false},
        {true, true, false, 2, 4, false},
    };
    for (const Case& c : cases) {
        auto project = [&] {
            model::ProjectStore s = fixture();
            model::ChartParams& l = s.WorkingLayout;
            l.TimeRunsDown = c.down;
            l.ChainageLeftToRight = c.leftToRight;
            l.PlannedLabelsAlongLine = l.ActualLabelsAlongLine = c.along;
            l.ShowLateDates = c.late;
            l.Baseline1LabelsShown = l.Baseline3LabelsShown = 1;
            s.Project.ScreenFontSize = c.fontSize;
            for (model::planned& t : s.Planned) {
                t.StartLabelAlignment = c.placement;
                t.EndLabelAlignment = (c.placement + 2) % 5;
            }
            // An actual a day, some steep, some shallow, some boxes, with
            // long and short labels in every placement.
            for (int d = 0; d < 44; ++d) {
                const double from = (d * 397) % 2400;
                const double to = from + (d % 3 == 0 ? 40 : 150 * (d % 7 + 1));
                model::actual a = makeActual(d % 5 == 4 ? 1 : 0, 1 + d % 2, from, to, from + 20, to + 20, M - 4 + d,
                                             M - 3 + d + d % 4, 1 + d % 10);
                a.LabelAlignment = (c.placement + d) % 5;
                EXPECT_GE(s.Actuals.add(a), 1);
            }
            return s;
        };
        const std::string at = std::to_string(c.down) + std::to_string(c.leftToRight) + std::to_string(c.along)
                               + " placement " + std::to_string(c.placement) + " size " + std::to_string(c.fontSize);
        model::ProjectStore one = project();
        const QImage whole = drawnImage(one);
        for (BandCut cut : Cuts) {
            for (int threads : {4, 7})
                EXPECT_EQ(bandedRowsDiffering(project(), whole, threads, cut), 0)
                    << at << ", " << threads << " threads, cut " << int(cut) << ": rows differing";
        }

        // A canvas told of its rows or columns writes fewer labels than one
        // drawing them all.
        auto texts = [&](int left, int top, int right, int bottom) {
            model::ProjectStore s = project();
            platform::RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
            canvas.setDrawnArea(left, top, right, bottom);
            chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
            return canvas.count(platform::RecordingCanvas::Kind::Text);
        };
        const int all = texts(0, 0, ChartWidth - 1, ChartHeight - 1);
        EXPECT_LT(texts(0, 300, ChartWidth - 1, 399), all) << at;
        EXPECT_LT(texts(400, 0, 499, ChartHeight - 1), all) << at;
    }
}

// The print preview is drawn in bands too: any number of them gives the
// image one band gives, pens scaled to the preview included.
TEST(ChartBands, PreviewInBandsMatchesOneBand)
{
    model::ProjectStore store = pagefixture::pageProject();
    store.WorkingLayout.LineWidthUnconstrained = 1;
    store.Elements[1].PlannedWidth = 12;
    for (BandCut cut : Cuts)
        for (int threads : {2, 4})
            EXPECT_EQ(previewRowsDiffering(store, platform::PageOrientation::Landscape, QSize(1100, 800), threads, cut),
                      0)
                << threads << " threads, cut " << int(cut);
}

// A page's milestone diamonds (of planned and actual points) are sized in
// centimetres of the page: on a preview each reaches many pixels past its
// date, across the band edges.
TEST(ChartBands, PreviewMilestonesAcrossBandsMatchOneBand)
{
    model::ProjectStore store = pagefixture::pageProject();
    store.WorkingLayout.MilestoneSize = 20;   // the default: two centimetres
    for (int d = 0; d < 40; ++d) {
        const TaskSpec spec{"Hold point", 1, 1, 100.0 + 60.0 * d, 100.0 + 60.0 * d, M + d, 0, 0, 0, 0};
        const int ref = store.PlannedCount() + 1;
        EXPECT_EQ(store.Planned.add(makeTask(store, spec, ref)), ref);
        // An actual point a day too: it ends in the same diamond.
        const double at = 2500.0 - 50.0 * d;
        EXPECT_GE(store.Actuals.add(makeActual(2, 1, at, at, at, at, M + d, M + d, 1)), 1);
    }
    for (BandCut cut : Cuts)
        for (int threads : {3, 4})
            EXPECT_EQ(
                previewRowsDiffering(store, platform::PageOrientation::Portrait, QSize(800, 1100), threads, cut), 0)
                << threads << " threads, cut " << int(cut) << ": rows differing";
}

// The bands work out once, a block of items at a time, which rows every
// task, link, actual and label reaches, and each reads only its own items.
// Lists of many blocks, with links, late dates and labels turned along
// steep and shallow lines, keep the pixels of one band, on the screen and on
// the print preview.
void addManyItems(model::ProjectStore& s, int spreadDays = 44)
{
    const int first = s.PlannedCount() + 1;
    for (int i = 0; i < 700; ++i) {
        const double from = (i * 389) % 2600;
        const double to = i % 4 == 0 ? from : from + 60 + (i * 53) % 700;
        const TaskSpec spec{"Stage", 1 + i % 2, 1 + i % 2, from, to, M - 6 + (i * 7) % spreadDays,
                            static_cast<double>(2 + i % 9), i % 3 == 0 ? 2.0 : 0.0, static_cast<double>(i % 5), i % 3};
        const int ref = s.PlannedCount() + 1;
        model::planned t = makeTask(s, spec, ref);
        if (ref - 3 >= first)
            link(t, ref - 3, i % 3);
        if (ref - 250 >= first)
            link(t, ref - 250, 1);
        t.StartLabelAlignment = i % 5;
        t.EndLabelAlignment = (i + 2) % 5;
        t.StartLabelShown = 1;
        t.EndLabelShown = i % 7 != 0;
        EXPECT_EQ(s.Planned.add(t), ref);
        for (int k = 1; k <= model::BaselineCount; ++k) {
            model::planned copy = t;
            for (double* d : {&copy.Start, &copy.LineFinish, &copy.TrailingStart, &copy.Finish})
                *d += k - 2;
            EXPECT_GE(s.BaselineTasks[k].add(copy), 1);
        }
    }
    for (int d = 0; d < 900; ++d) {
        const double from = (d * 397) % 2400;
        const double to = from + (d % 3 == 0 ? 40 : 150 * (d % 7 + 1));
        model::actual a = makeActual(d % 5 == 4 ? 1 : (d % 11 == 0 ? 2 : 0), 1 + d % 2, from, to, from + 20, to + 20,
                                     M - 4 + (d * 3) % spreadDays, M - 3 + (d * 3) % spreadDays + d % 4, 1 + d % 10);
        a.LabelAlignment = d % 5;
        EXPECT_GE(s.Actuals.add(a), 1);
    }
    model::ChartParams& l = s.WorkingLayout;
    l.PlannedLabelsAlongLine = l.ActualLabelsAlongLine = 1;
    l.ShowLinks = 1;
    l.Baseline1LabelsShown = l.Baseline2LabelsShown = 1;
}

// The chart of many items, early or late dates shown, drawn in bands that
// share their work: each band's rows are the whole drawing's.
void bandsSharingTheirWorkMatchOneBand(bool late)
{
    auto project = [&] {
        model::ProjectStore s = fixture();
        addManyItems(s);
        s.WorkingLayout.ShowLateDates = late;
        // Rates that do not fit the dates walk a band's edges past
        // its far chainage, or back past its near one.
        for (int i = 1; i <= s.PlannedCount(); i += 4)
            s.Planned[i].WorkRate *= i % 3 == 0 ? -2.0 : 3.0;
        return s;
    };
    model::ProjectStore one = project();
    const QImage whole = drawnImage(one);
    for (BandCut cut : Cuts)
        for (int threads : {2, 4, 7})
            EXPECT_EQ(bandedRowsDiffering(project(), whole, threads, cut), 0)
                << "late " << late << ", " << threads << " threads, cut " << int(cut);
}

TEST(ChartBands, BandsSharingTheirWorkMatchOneBand)
{
    bandsSharingTheirWorkMatchOneBand(false);
}

TEST(ChartBands, BandsSharingTheirWorkMatchOneBandWithLateDates)
{
    bandsSharingTheirWorkMatchOneBand(true);
}

// On the preview the page's pens shrink with it: wide ones reach past
// their dates by their width as drawn, over tasks of a few days on a
// row.
TEST(ChartBands, PreviewBandsSharingTheirWorkMatchOneBandWithWidePens)
{
    model::ProjectStore store = pagefixture::pageProject();
    addManyItems(store, 3000);
    store.WorkingLayout.LineWidthUnconstrained = 1;
    store.WorkingLayout.LinkWidth = 30;
    store.WorkingLayout.HatchWidthSpecified = 1;
    store.WorkingLayout.HatchLineWidth = 25;
    for (model::element& e : store.Elements) {
        e.PlannedWidth = 40;
        e.ActualWidth = 35;
    }
    for (BandCut cut : Cuts)
        for (int threads : {3, 4})
            EXPECT_EQ(previewRowsDiffering(store, platform::PageOrientation::Landscape, QSize(1100, 800), threads, cut),
                      0)
                << "preview, " << threads << " threads, cut " << int(cut);
}

// The bands are cut across the way the tasks and actuals spread: a range
// running far past them in time crowds them into the top rows, one running
// far past them along the route into the left columns.
// The fixture with many items, and ranges running fifty times past them in
// time (late) and along the route (long), on a chart the image's size.
struct CrowdedRanges {
    model::ProjectStore s;
    chart::ChartRange range, late, long_;
    QSize size{ChartWidth, ChartHeight};
    ChartPart whole{size, QPoint()};

    CrowdedRanges() : s(fixture())
    {
        addManyItems(s);
        range = late = long_ = chart::chartRangeOf(s);
        late.dateMax = range.dateMin + 50.0 * (range.dateMax - range.dateMin);
        long_.chainageMax = range.chainageMin + 50.0 * (range.chainageMax - range.chainageMin);
    }
};

TEST(ChartBands, BandsAreCutAcrossTheWayTheMarksSpread)
{
    CrowdedRanges c;
    auto& [s, range, late, long_, size, whole] = c;
    EXPECT_EQ(chartBandCut(s, late, whole, size, 4), BandCut::Columns);
    EXPECT_EQ(chartBandCut(s, long_, whole, size, 4), BandCut::Rows);
    // Reversed axes crowd the other end, cut the same way.
    s.WorkingLayout.TimeRunsDown = 0;
    s.WorkingLayout.ChainageLeftToRight = 0;
    EXPECT_EQ(chartBandCut(s, late, whole, size, 4), BandCut::Columns);
    EXPECT_EQ(chartBandCut(s, long_, whole, size, 4), BandCut::Rows);
    // Zoomed in on the crowded rows, the part shown spreads them again.
    const ChartPart top{QSize(ChartWidth, ChartHeight * 50), QPoint()};
    EXPECT_EQ(chartBandCut(s, late, top, size, 4), chartBandCut(s, range, whole, size, 4));
    // One band, or a range of no length, is never cut by columns.
    EXPECT_EQ(chartBandCut(s, late, whole, size, 1), BandCut::Rows);
    chart::ChartRange point = range;
    point.dateMax = point.dateMin;
    EXPECT_EQ(chartBandCut(s, point, whole, size, 4), BandCut::Rows);
}

// Bands end where the tasks and actuals lie: crowded into a few columns (or
// rows) by a range running far past them, every band but the last ends
// among them, whichever way the axis runs.
TEST(ChartBands, BandsEndWhereTheMarksCrowd)
{
    CrowdedRanges crowded;
    auto& [s, range, late, long_, size, whole] = crowded;
    struct Case { const chart::ChartRange* range; BandCut cut; bool reversed; double from, to; };
    const Case cases[] = {
        {&range, BandCut::Columns, false, 0.1, 0.9},
        {&range, BandCut::Rows, false, 0.1, 0.9},
        {&long_, BandCut::Columns, false, 0.0, 0.05},
        {&long_, BandCut::Columns, true, 0.95, 1.0},
        {&late, BandCut::Rows, false, 0.0, 0.05},
        {&late, BandCut::Rows, true, 0.95, 1.0},
    };
    for (const Case& c : cases) {
        s.WorkingLayout.TimeRunsDown = s.WorkingLayout.ChainageLeftToRight = c.reversed ? 0 : 1;
        const BandEnds ends = chartBandEnds(s, *c.range, whole, size, 4, c.cut);
        const std::string at = std::string(c.range == &range ? "whole" : c.range == &late ? "late" : "long")
                               + (c.reversed ? " reversed" : "");
        ASSERT_EQ(ends.size(), 3u) << at;
        EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end())) << at;
        EXPECT_GE(ends.front(), c.from) << at;
        EXPECT_LE(ends.back(), c.to) << at;
    }
    // One band, or a range of no length, ends as it is.
    EXPECT_TRUE(chartBandEnds(s, range, whole, size, 1, BandCut::Rows).empty());
    chart::ChartRange point = range;
    point.chainageMax = point.chainageMin;
    EXPECT_TRUE(chartBandEnds(s, point, whole, size, 4, BandCut::Columns).empty());
}

// Wherever the bands cut the given way are told to end, in order or not,
// past the image or not at all, they cover every pixel once: the image is
// the one band's.
void bandsEndedAnywhereMakeTheSameImage(BandCut cut)
{
    model::ProjectStore s = fixture();
    addManyItems(s);
    const chart::ChartRange range = chart::PrepareChartDrawing(s);
    auto drawn = [&](int threads, BandCut by, const BandEnds& ends) {
        QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        drawInBands(image, image.rect(), threads, [&](QPainter& painter, platform::BandShare* share) {
            platform::ImageCanvas canvas(&painter);
            canvas.setBandShare(share);
            chart::DrawChartBody(s, range, {}, canvas, 0, 0, ChartWidth, ChartHeight);
        }, by, ends);
        return image;
    };
    const QImage one = drawn(1, BandCut::Rows, {});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BandEnds cases[] = {{0.1, 0.2, 0.9}, {0.5, 0.5, 0.5}, {0.9, 0.1, 0.5}, {nan, -1.0, 2.0},
                              {0.0, 0.0, 1.0}, {0.3}, {0.1, 0.15, 0.2, 0.3, 0.7, nan, 0.95}};
    for (const BandEnds& ends : cases) {
        std::string at = "cut " + std::to_string(int(cut)) + ", ends";
        for (double e : ends)
            at += " " + std::to_string(e);
        EXPECT_EQ(rowsDiffering(drawn(4, cut, ends), one), 0) << at;
    }
}

TEST(ChartBands, BandsEndedAnywhereMakeTheSameImage)
{
    bandsEndedAnywhereMakeTheSameImage(BandCut::Rows);
}

TEST(ChartBands, ColumnsEndedAnywhereMakeTheSameImage)
{
    bandsEndedAnywhereMakeTheSameImage(BandCut::Columns);
}

// The image a chart is drawn into holds its own pixels: copies share
// them, outlive the first, and a copy written to takes pixels of its own.
TEST(ChartBands, ImageForAChartHoldsItsPixels)
{
    EXPECT_TRUE(imageForChart(QSize(0, 10)).isNull());
    QImage copy;
    {
        QImage image = imageForChart(QSize(1920, 1080));
        ASSERT_EQ(image.size(), QSize(1920, 1080));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.bytesPerLine(), 1920 * 4);
        image.fill(Qt::red);
        copy = image;
    }
    EXPECT_EQ(copy.pixel(1919, 1079), qRgb(255, 0, 0));
    QImage written = copy;
    written.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 0, 0));
    QImage small = imageForChart(QSize(3, 2));
    small.fill(Qt::green);
    EXPECT_EQ(small.pixel(2, 1), qRgb(0, 255, 0));
}

} // namespace
