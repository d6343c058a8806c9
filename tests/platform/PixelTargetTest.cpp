#include "platform/PixelTarget.h"
#include "platform/QPainterCanvas.h"

#include "tests/support/QtPrint.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PixelTarget, OnlyImagesThePainterMapsOneToOne)
{
    struct Case {
        const char* what;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        QRect bounds;                   // empty: no direct target
    };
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
        EXPECT_EQ(static_cast<bool>(target), !c.bounds.isEmpty()) << c.what;
        if (target) {
            EXPECT_EQ(target.bounds, c.bounds) << c.what;
            EXPECT_EQ(target.row(3), reinterpret_cast<const std::uint32_t*>(image.constScanLine(3))) << c.what;
        }
    }
}

TEST(PixelTarget, NoneForPictures)
{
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
    image.fill(Qt::white);
    const QRect band(0, 15, 60, 10);
    {
        QPainter painter(&image);
        painter.setClipRect(band);
        platform::QPainterCanvas canvas(&painter);
        canvas.setPenWidth(2);
        canvas.line(0, 0, 59, 39);
        canvas.setPenStyle(platform::PenStyle::Dash);
        canvas.setPenWidth(1);
        canvas.line(59, 0, 0, 39);
        canvas.setPenStyle(platform::PenStyle::Solid);
        canvas.setClipRect({0, 0, 60, 40});
        canvas.fillRect({5, 0, 15, 40});
        canvas.ellipse({20, 0, 40, 40});
        const QPoint wide[] = {{0, 0}, {59, 0}, {30, 39}};
        canvas.setClipPolygon(wide, {0, 0, 60, 40});
        canvas.fillRect({0, 0, 60, 40});
        canvas.clearClip();
        canvas.setBackgroundMode(platform::BackgroundMode::Opaque);
        canvas.textOut(0, 20, QStringLiteral("Clipped"));
        canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
        canvas.textOut(30, 2, QStringLiteral("Clipped"));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!band.contains(x, y))
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

} // namespace
