/*
 * Checks when pixelTargetOf gives direct access to an image's rows, and that ImageCanvas drawing
 * gives the same pixels whether it writes those rows itself or goes through the painter. The first
 * two tests set up painters in different ways. They compare the bounds and row pointer returned
 * against the image. The other tests draw through ImageCanvas on a clipped painter, in bands over
 * shared pixel memory, or on a directly written format beside one that is not, and compare pixel
 * by pixel. Each pair of drawings replays the same fixed or seeded steps, so any difference comes
 * from the drawing path alone.
 */
#include "platform/PixelTarget.h"
#include "platform/ImageCanvas.h"

#include "tests/support/QtPrint.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

TEST(PixelTarget, OnlyImagesThePainterMapsOneToOne)
{
    // setUp runs on the painter after it opens on a fresh 40x30 image of the given format, so its
    // clip, transform, opacity or composition is already in place when pixelTargetOf looks.
    struct Case {
        const char* what;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        QRect bounds;                   // empty: no direct target
    };
    // Only RGB32 and premultiplied ARGB32 with an untouched painter or a single-rectangle clip
    // expect a target. The clip case shows bounds as the clip cut to the image: (5,6,100,10)
    // against a 40-wide image ends at x 39, so the width is 35.
    const Case cases[] = {
        {"plain RGB32", QImage::Format_RGB32, [](QPainter&) {}, QRect(0, 0, 40, 30)},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, QRect(0, 0, 40, 30)},
        {"rectangle clip", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(5, 6, 100, 10)); },
         QRect(5, 6, 35, 10)},
        {"unpremultiplied", QImage::Format_ARGB32, [](QPainter&) {}, QRect()},
        {"16 bits", QImage::Format_RGB16, [](QPainter&) {}, QRect()},
        {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(1, 0); }, QRect()},
        {"half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, QRect()},
        {"other composition", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, QRect()},
        {"two-rectangle clip", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 5, 5) + QRegion(20, 20, 5, 5)); }, QRect()},
    };
    for (const Case& c : cases) {
        QImage image(40, 30, c.format);
        QPainter painter(&image);
        c.setUp(painter);
        const platform::PixelTarget target = platform::pixelTargetOf(painter);
        // The target's bool must agree with whether bounds are expected, so a target handed out
        // for an unsupported painter fails as well.
        EXPECT_EQ(static_cast<bool>(target), !c.bounds.isEmpty()) << c.what;
        if (target) {
            EXPECT_EQ(target.bounds, c.bounds) << c.what;
            EXPECT_EQ(target.row(3), reinterpret_cast<const std::uint32_t*>(image.constScanLine(3))) << c.what;
        }
    }
}

TEST(PixelTarget, NoneForPictures)
{
    // A QPicture records commands and has no pixel rows, so no target is expected.
    QPicture picture;
    QPainter painter(&picture);
    EXPECT_FALSE(platform::pixelTargetOf(painter));
}

TEST(PixelTarget, ACanvasOnAClippedPainterStaysInsideItsClip)
{
    // Bands of one chart are drawn at once on one image, each through a
    // painter clipped to its rows: whatever the canvas clips to, it may not
    // reach outside them, directly or through the painter.
    QImage image(60, 40, QImage::Format_RGB32);
    // The white fill is the reference that every pixel outside the band is checked against
    // afterwards.
    image.fill(Qt::white);
    const QRect band(0, 15, 60, 10);
    {
        QPainter painter(&image);
        painter.setClipRect(band);
        // The canvas is built on a painter that is already clipped, so each clip the canvas sets
        // must combine with the band rather than replace it.
        platform::ImageCanvas canvas(&painter);
        canvas.setPenWidth(2);
        canvas.line(0, 0, 59, 39);
        canvas.setPenStyle(platform::PenStyle::Dash);
        canvas.setPenWidth(1);
        canvas.line(59, 0, 0, 39);
        canvas.setPenStyle(platform::PenStyle::Solid);
        // This clip covers the whole image, which is wider than the band. The check below passes
        // only if the canvas keeps it inside the painter's band.
        canvas.setClipRect({0, 0, 60, 40});
        canvas.fillRect({5, 0, 15, 40});
        canvas.ellipse({20, 0, 40, 40});
        const QPoint wide[] = {{0, 0}, {59, 0}, {30, 39}};
        canvas.setClipPolygon(wide, {0, 0, 60, 40});
        canvas.fillRect({0, 0, 60, 40});
        // Clearing the canvas clip must fall back to the band, not to the whole image.
        canvas.clearClip();
        // With an opaque background, textOut may also paint behind the text, which is another mark
        // that must stay in the band.
        canvas.setBackgroundMode(platform::BackgroundMode::Opaque);
        canvas.textOut(0, 20, QStringLiteral("Clipped"));
        canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
        canvas.textOut(30, 2, QStringLiteral("Clipped"));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!band.contains(x, y)) {
                // ASSERT stops at the first stray pixel, so a failure reports one coordinate.
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            }
}

// Random marks, far-off points, clips and pens drawn whole and drawn in
// bands (a painter clipped to its rows each, on images sharing the pixels,
// rows padded past the width) give the same pixels, and nothing lands on
// the padding; down to images of a few pixels.
TEST(PixelTarget, MarksDrawnInBandsMatchTheWholeDrawing)
{
    using platform::QPainterCanvas;
    // The 1x1 and 5x3 sizes give bands of a single row. The 33x200 size gives tall bands.
    const QSize sizes[] = {{97, 61}, {5, 3}, {1, 1}, {33, 200}};
    for (const QSize size : sizes) {
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (unsigned seed = 1; seed <= 20; ++seed) {
                // The generator is rebuilt from seed on every call, so the whole drawing and each
                // band replay identical operations, colours and points.
                auto draw = [&](QPainterCanvas& canvas) {
                    std::mt19937 random(seed);
                    const int w = size.width(), h = size.height();
                    // For w=97, xs spans -51 to 148, so marks straddle every edge. far reaches
                    // about 67 million either way. widths includes -1 and 0.
                    std::uniform_int_distribution<int> xs(-w / 2 - 3, w + w / 2 + 3), ys(-h / 2 - 3, h + h / 2 + 3),
                        far(-(1 << 26), 1 << 26), pick(0, 9), colours(0, 0xFFFFFF), widths(-1, 4);
                    // pick returns 0 to 9, so about one point in ten is far off.
                    auto point = [&] { return pick(random) == 0 ? QPoint(far(random), far(random)) : QPoint(xs(random), ys(random)); };
                    for (int op = 0; op < 60; ++op) {
                        canvas.setPenColour(static_cast<platform::Colour>(colours(random)));
                        canvas.setPenWidth(widths(random));
                        canvas.setPenStyle(pick(random) < 2 ? platform::PenStyle::Dot : platform::PenStyle::Solid);
                        canvas.setBrushColour(static_cast<platform::Colour>(colours(random)));
                        // Nothing sets the brush back to solid, so once it is cleared it stays
                        // clear for the rest of that drawing.
                        if (pick(random) < 3)
                            canvas.setBrushStyle(platform::BrushStyle::Clear);
                        // Values 3 to 9 leave the clip alone, so a clip carries over into later
                        // marks.
                        switch (pick(random)) {
                        case 0: canvas.clearClip(); break;
                        case 1: {
                            const QPoint a = point(), b = point();
                            // The two points are independent, so the values can come in any order
                            // and may describe an empty or inverted rectangle.
                            canvas.setClipRect({a.x(), a.y(), b.x(), b.y()});
                            break;
                        }
                        case 2: {
                            // Clip polygons have 0 to 9 points, including the empty, one-point and
                            // two-point cases.
                            std::vector<QPoint> polygon(static_cast<std::size_t>(pick(random)));
                            for (QPoint& p : polygon)
                                p = point();
                            canvas.setClipPolygon(polygon, {0, 0, w, h});
                            break;
                        }
                        default: break;
                        }
                        const QPoint a = point(), b = point();
                        std::vector<QPoint> shape(static_cast<std::size_t>(pick(random)));
                        for (QPoint& p : shape)
                            p = point();
                        // Lines and polygons each get two of the ten values. Text gets the two
                        // left over, 8 and 9.
                        switch (pick(random)) {
                        case 0:
                        case 1: canvas.line(a.x(), a.y(), b.x(), b.y()); break;
                        case 2: canvas.polyline(shape); break;
                        case 3:
                        case 4: canvas.polygon(shape); break;
                        case 5: canvas.rectangle({a.x(), a.y(), b.x(), b.y()}); break;
                        case 6: canvas.fillRect({a.x(), a.y(), b.x(), b.y()}); break;
                        case 7: canvas.ellipse({a.x(), a.y(), b.x(), b.y()}); break;
                        default: {
                            platform::Font f;
                            // Heights run from -6 to -15.
                            f.height = -(6 + pick(random));
                            // The painter fills a turned text's box a pixel apart with and
                            // without a clip of its own; the chart turns only transparent texts.
                            if (canvas.backgroundMode() == platform::BackgroundMode::Transparent)
                                f.escapement = f.orientation = 450 * pick(random);
                            f.colour = static_cast<platform::Colour>(colours(random));
                            canvas.setFont(f);
                            canvas.textOut(a.x(), a.y(), QStringLiteral("Ab 12/3"));
                            break;
                        }
                        }
                    }
                };
                QImage whole(size, format);
                whole.fill(Qt::white);
                {
                    platform::ImageCanvas canvas(&whole);
                    draw(canvas);
                }
                const int padding = 5;
                const qsizetype stride = size.width() + padding;
                // Rows are 5 pixels wider than the image. Every word starts as the value
                // 0x5A5A5A5A, so any write into the padding is detected below.
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * size.height()), 0x5A5A5A5Au);
                // Bytes per line is stride times 4 because each pixel is one 32-bit word.
                QImage banded(reinterpret_cast<uchar*>(pixels.data()), size.width(), size.height(), stride * 4, format);
                banded.fill(Qt::white);
                // There are never more bands than rows, so each band has at least one row.
                const int bands = std::min(3, size.height());
                for (int k = 0; k < bands; ++k) {
                    // For height 61 with 3 bands, this gives rows 0-20, 20-40 and 40-61.
                    const int top = size.height() * k / bands, bottom = size.height() * (k + 1) / bands;
                    // Each band gets its own QImage and painter over the same memory, so no
                    // painter state leaks between bands and every band writes into pixels.
                    QImage shared(reinterpret_cast<uchar*>(pixels.data()), size.width(), size.height(), stride * 4, format);
                    QPainter painter(&shared);
                    painter.setClipRect(QRect(0, top, size.width(), bottom - top));
                    platform::ImageCanvas canvas(&painter);
                    draw(canvas);
                }
                // Counting instead of asserting reports how many pixels differ for each size,
                // format and seed.
                int differing = 0, padded = 0;
                for (int y = 0; y < size.height(); ++y) {
                    for (int x = 0; x < size.width(); ++x)
                        differing += banded.pixel(x, y) != whole.pixel(x, y);
                    // Columns width through stride-1 are padding and must still hold the initial
                    // value.
                    for (int x = size.width(); x < stride; ++x)
                        padded += pixels[static_cast<std::size_t>(y * stride + x)] != 0x5A5A5A5Au;
                }
                EXPECT_EQ(differing, 0) << size.width() << "x" << size.height() << " format " << format << " seed " << seed;
                EXPECT_EQ(padded, 0) << size.width() << "x" << size.height() << " format " << format << " seed " << seed;
            }
        }
    }
}

// Where whole pixels leave no choice, direct drawing (RGB32) covers exactly
// what the painter (plain ARGB32, never written directly) covers: boxes,
// their outlines, level and upright lines one and two units wide, clipped.
TEST(PixelTarget, DirectMarksOnWholePixelsMatchThePainter)
{
    // The same fixed marks are drawn into the given format, then converted to RGB32 so that
    // pixel() values compare directly.
    auto draw = [](QImage::Format format) {
        QImage image(80, 60, format);
        image.fill(Qt::white);
        {
            platform::ImageCanvas canvas(&image);
            canvas.setPenColour(0x0000FF);
            canvas.setBrushColour(0x00C000);
            canvas.rectangle({5, 5, 30, 20});
            canvas.rectangle({40, 30, 42, 32});
            canvas.fillRect({10, 30, 35, 55});
            canvas.setBrushStyle(platform::BrushStyle::Clear);
            canvas.rectangle({50, 5, 75, 25});
            // Whichever way the rectangle is read, the x=70 line and the y=57 line lie wholly
            // outside it, so neither path may draw them. The other lines are cut at its edge.
            canvas.setClipRect({0, 0, 60, 45});
            canvas.line(2, 40, 78, 40);
            canvas.line(70, 2, 70, 58);
            // This line is drawn bottom to top, so direction must not change which pixels are
            // covered.
            canvas.line(45, 50, 45, 10);
            canvas.setPenWidth(2);
            canvas.line(3, 57, 77, 57);
            canvas.line(57, 3, 57, 44);
            canvas.clearClip();
            canvas.setPenWidth(1);
            canvas.setBrushStyle(platform::BrushStyle::Solid);
            // This rectangle hangs off the top-left corner, so only its part inside the image may
            // be filled.
            canvas.fillRect({-10, -10, 3, 3});
        }
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage direct = draw(QImage::Format_RGB32), painted = draw(QImage::Format_ARGB32);
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            EXPECT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << x << "," << y;
}

} // namespace
