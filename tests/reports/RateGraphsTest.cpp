/*
 * Draws the rate graph and both average curves for one small project and checks them four ways.
 * The checks are recorded line counts, counts of pure red and blue pixels in a real raster, stored
 * reference PNGs, and a pixel-exact comparison showing the detailed curve, which leaves out
 * segments already drawn, looks the same as drawing every segment. graphProject builds the shared
 * project. render runs a draw callback on a white image through QPainterCanvas, and differingShare
 * measures how much two images differ, with some tolerance per pixel.
 */
#include "reports/RateGraphs.h"

#include "ReportFixtures.h"

#include "chart/LVChart.h"
#include "model/ProjectStore.h"
#include "platform/QPainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

using namespace reportstest;

// Two planned rows and two actuals, one of each moved to the right-to-left element 2, so the graph
// holds bars running both ways along the chainage axis.
model::ProjectStore graphProject()
{
    model::ProjectStore store;
    model::element rtl;
    rtl.ChainageBase = 1000;
    rtl.Direction = 0;
    (void)store.Elements.add(rtl);
    model::planned a = task(100, 110, 10, 200);
    a.ChainageFrom = 0;
    a.ChainageTo = 200;
    (void)store.Planned.add(a);
    model::planned b = task(110, 140, 30, 300);
    b.ElementRef = 2;   // right to left: 1000 down to 700
    b.ChainageFrom = 0;
    b.ChainageTo = 300;
    (void)store.Planned.add(b);
    (void)store.Actuals.add(progress(100, 120, 50, 250));
    model::actual r = progress(120, 125, 100, 160);
    r.ElementRef = 2;
    (void)store.Actuals.add(r);
    return store;
}

int countLines(const platform::RecordingCanvas& canvas)
{
    return static_cast<int>(canvas.ofKind(platform::RecordingCanvas::Kind::Line).size());
}

TEST(RateGraphs, DrawOnTheRecordingCanvasAndAnImage)
{
    const model::ProjectStore store = graphProject();
    reports::RateReportOptions o;
    o.selection.wbs = 0;
    const reports::RateReport rates = buildRateReport(store, o);
    reports::AverageReportOptions ao;
    ao.base = o;
    const reports::AverageReport averages = buildAverageReport(store, ao);

    platform::RecordingCanvas frameOnly;
    // An empty report draws only the frame, the baseline for the line count below.
    reports::drawRateGraph(frameOnly, QSize(984, 486), reports::RateReport{});
    platform::RecordingCanvas withBars;
    reports::drawRateGraph(withBars, QSize(984, 486), rates);
    EXPECT_GE(countLines(withBars), countLines(frameOnly) + 4);   // two planned, two actual bars

    platform::RecordingCanvas simple, detailed;
    reports::drawAverageGraph(simple, QSize(984, 556), averages, true);
    reports::drawAverageGraph(detailed, QSize(984, 556), averages, false);
    // The detailed curve draws in steps along each row, so it needs more lines than the simple
    // curve.
    EXPECT_GT(countLines(detailed), countLines(simple));

    QImage image(984, 486, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::QPainterCanvas canvas(&painter);
        reports::drawRateGraph(canvas, image.size(), rates);
    }
    // Only exact pure colours are counted; more than 100 of each shows both colours reach a real
    // image and not just the recording.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += p == qRgb(255, 0, 0) ? 1 : 0;
            blue += p == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

QImage render(const std::function<void(platform::Canvas&, QSize)>& draw, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        platform::QPainterCanvas canvas(&painter);   // flushes its batched lines when it goes
        draw(canvas, size);
    }
    // The painter ends only after the canvas scope, so the canvas flushes into an active painter.
    painter.end();
    return image;
}

// Pixels that differ by more than a little, as a share of the image: fonts
// may render a shade differently from one machine to another.
double differingShare(const QImage& a, const QImage& b)
{
    // Images of different sizes count as wholly different.
    if (a.size() != b.size())
        return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel differs when its channel differences sum past 60 out of 765; 255 against 235
            // in each channel sums to exactly 60 and still matches.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60)
                ++differing;
        }
    }
    return double(differing) / (double(a.width()) * a.height());
}

// Set LV_UPDATE_REFERENCE_IMAGES to write the references afresh (then look at them).
TEST(RateGraphs, MatchTheReferenceImages)
{
    const model::ProjectStore store = graphProject();
    reports::RateReportOptions o;
    o.selection.wbs = 0;
    const reports::RateReport rates = buildRateReport(store, o);
    reports::AverageReportOptions ao;
    ao.base = o;
    const reports::AverageReport averages = buildAverageReport(store, ao);
    struct Graph {
        const char* file;
        QImage image;
    };
    const Graph graphs[] = {
        {"rate_v_chainage.png",
         render([&](platform::Canvas& c, QSize s) { reports::drawRateGraph(c, s, rates); }, QSize(840, 486))},
        {"average_simple.png",
         render([&](platform::Canvas& c, QSize s) { reports::drawAverageGraph(c, s, averages, true); }, QSize(840, 556))},
        {"average_detailed.png",
         render([&](platform::Canvas& c, QSize s) { reports::drawAverageGraph(c, s, averages, false); }, QSize(840, 556))},
    };
    // LV_TEST_DATA_DIR comes from the build as a string literal naming the reference folder.
    const QString dir = QStringLiteral(LV_TEST_DATA_DIR);
    for (const Graph& g : graphs) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(g.file);
        // With the variable set, each image is written and its comparison skipped, so such a run
        // passes without checking anything.
        if (std::getenv("LV_UPDATE_REFERENCE_IMAGES")) {
            QDir().mkpath(dir);
            ASSERT_TRUE(g.image.save(path));
            continue;
        }
        const QImage reference(path);
        ASSERT_FALSE(reference.isNull()) << g.file;
        // The reference is converted to RGB32 to match the rendered images, and under 1% of
        // differing pixels passes.
        EXPECT_LT(differingShare(g.image, reference.convertToFormat(QImage::Format_RGB32)), 0.01) << g.file;
    }
}

// Rows over the same stretch walk the same pixels: the detailed curve leaves
// out what is already drawn, and the picture is the one every segment gives.
TEST(RateGraphs, DetailedCurveOverOverlappingRowsDrawsEachPixelRunOnce)
{
    model::ProjectStore store;
    // Two hundred rows all over 0 to 400, with starts and durations varying in short cycles, so
    // many cover the same pixels.
    for (int i = 0; i < 200; ++i) {
        model::planned t = task(100 + i % 9, 112 + i % 9, 12 + i % 5, 400);
        t.ChainageFrom = 0;
        t.ChainageTo = 400;
        (void)store.Planned.add(t);
    }
    reports::AverageReportOptions o;
    o.base.selection.wbs = 0;
    const reports::AverageReport averages = buildAverageReport(store, o);
    const QSize size(840, 556);

    // Every segment drawn, as the curve gives them.
    const auto everySegment = [&](platform::Canvas& canvas, QSize page) {
        chart::LVChart chart;
        reports::DrawRateGraphFrame(chart, canvas, page, QStringLiteral("O/A Average Progress Rate v Chainage"),
                                    averages.minChainage, averages.maxChainage, averages.maxRate);
        const reports::ChainageRange range = reports::chainageRange(
            averages.minChainage, averages.maxChainage,
            reports::ChainageTickStep(std::fabs(averages.maxChainage - averages.minChainage)));
        // Pixels per chainage unit over the rounded axis range; unitsPerStep turns it into the
        // step size the graph uses.
        const double pixelsPerUnit =
            std::fabs(double(chart.XOf(range.hi)) - double(chart.XOf(range.lo))) / (range.hi - range.lo);
        for (const reports::CurveSegment& s :
             reports::detailedCurve(averages.planned, false, reports::unitsPerStep(pixelsPerUnit)))
            chart.DrawValueLine(0xFF0000, 3, 0, s.chainage1, s.chainage2, s.value1, s.value2);
    };
    platform::RecordingCanvas all, drawn;
    everySegment(all, size);
    reports::drawAverageGraph(drawn, size, averages, false);
    // The drawing that leaves segments out must use under a tenth of the lines.
    EXPECT_LT(countLines(drawn) * 10, countLines(all));

    const QImage want = render(everySegment, size);
    const QImage got = render([&](platform::Canvas& c, QSize s) { reports::drawAverageGraph(c, s, averages, false); },
                              size);
    // The images are identical, so no left-out segment would have changed a pixel.
    EXPECT_EQ(got, want);
}

} // namespace
