#include "platform/ImageCanvas.h"

#include "tests/support/QtPrint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::BackgroundMode;
using platform::BrushStyle;
using platform::HAlign;
using platform::VAlign;

// A page of every kind of mark the image canvas writes itself or leaves to
// its painter: lines one, two and seven units wide and styled, outlines, filled
// polygons, rectangles, ellipses, clips of both kinds, and texts in every
// turn and alignment, long ones and ones on a background, many anchored
// well off the page.
void drawPage(platform::Canvas& canvas, QSize page)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(-page.width() / 2, page.width() * 3 / 2),
        ys(-page.height() / 2, page.height() * 3 / 2), pick(0, 9), colours(0, 0xFFFFFF);
    auto point = [&] { return QPoint(xs(random), ys(random)); };
    for (int op = 0; op < 400; ++op) {
        canvas.setPenColour(static_cast<platform::Colour>(colours(random)));
        const int width = pick(random);
        canvas.setPenWidth(width < 3 ? 2 : (width == 9 ? 7 : 1));
        canvas.setPenStyle(pick(random) == 0 ? platform::PenStyle::Dash : platform::PenStyle::Solid);
        canvas.setBrushColour(static_cast<platform::Colour>(colours(random)));
        if (pick(random) < 5)
            canvas.setBrushStyle(BrushStyle::Clear);
        switch (pick(random)) {
        case 0: canvas.clearClip(); break;
        case 1: {
            const QPoint a = point(), b = point();
            canvas.setClipRect({a.x(), a.y(), b.x(), b.y()});
            break;
        }
        case 2: {
            const QPoint triangle[] = {point(), point(), point()};
            canvas.setClipPolygon(triangle, {0, 0, page.width(), page.height()});
            break;
        }
        default: break;
        }
        const QPoint a = point(), b = point();
        const QPoint shape[] = {a, b, point(), point()};
        switch (pick(random)) {
        case 0:
        case 1: canvas.line(a.x(), a.y(), b.x(), b.y()); break;
        case 2: canvas.polyline(shape); break;
        case 3: canvas.polygon(shape); break;
        case 4: canvas.rectangle({a.x(), a.y(), b.x(), b.y()}); break;
        case 5: canvas.fillRect({a.x(), a.y(), b.x(), b.y()}); break;
        case 6: canvas.ellipse({a.x(), a.y(), b.x(), b.y()}); break;
        default: {
            platform::Font f;
            f.height = -(8 + 2 * pick(random));
            if (canvas.backgroundMode() == BackgroundMode::Transparent)
                f.escapement = f.orientation = 450 * pick(random);
            f.colour = static_cast<platform::Colour>(colours(random));
            canvas.setFont(f);
            canvas.setTextAlign({static_cast<HAlign>(pick(random) % 3), static_cast<VAlign>(pick(random) % 3)});
            const QString text = pick(random) < 3 ? QStringLiteral("A much longer label of a task, 12/03/2025")
                                                  : QStringLiteral("Ab 12/3");
            canvas.textOut(a.x(), a.y(), text);
            break;
        }
        }
    }
}

// A part of a page drawn on its own, with the page's origin moved to the
// part's top left and in bands as the screen chart draws it, has the pixels
// of the same part of the whole page: nothing is shifted, and no text
// skipped as lying off the part reaches into it.
TEST(ImageCanvas, PartOfAPageEqualsThatPartOfTheWholePage)
{
    const QSize page(600, 400);
    QImage whole(page, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&whole);
        ASSERT_TRUE(canvas.writesDirectly());
        drawPage(canvas, page);
    }
    const QRect parts[] = {{0, 0, 600, 400}, {137, 91, 211, 157}, {0, 250, 600, 150}, {590, 0, 10, 400}};
    for (const QRect& part : parts) {
        QImage drawn(part.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        const int bands = 3;
        for (int k = 0; k < bands; ++k) {
            const int top = part.height() * k / bands, bottom = part.height() * (k + 1) / bands;
            QPainter painter(&drawn);
            painter.setClipRect(QRect(0, top, part.width(), bottom - top));
            platform::ImageCanvas canvas(&painter, part.topLeft());
            drawPage(canvas, page);
        }
        const QImage expected = whole.copy(part);
        int differing = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    }
}

// Texts anchored off a part but reaching into it, in every turn and
// alignment, on a background or not, are drawn into the part.
TEST(ImageCanvas, TextsReachingIntoAPartFromOutsideAreDrawn)
{
    const QSize page(400, 300);
    const QRect part(150, 100, 100, 100);
    auto draw = [&](platform::Canvas& canvas) {
        int i = 0;
        for (int escapement : {0, 900, 1800, 2700, 450, 3150})
            for (const QPoint at : {QPoint(145, 150), QPoint(255, 150), QPoint(200, 95), QPoint(200, 205),
                                    QPoint(100, 150), QPoint(300, 150), QPoint(140, 90)}) {
                platform::Font f;
                f.height = -14;
                f.escapement = f.orientation = escapement;
                canvas.setFont(f);
                canvas.setBackgroundMode(++i % 5 == 0 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
                canvas.setTextAlign({static_cast<HAlign>(i % 3), static_cast<VAlign>(i / 3 % 3)});
                canvas.textOut(at.x(), at.y(), QStringLiteral("Label 12/03/2025"));
            }
    };
    QImage whole(page, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&whole);
        draw(canvas);
    }
    QImage drawn(part.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        platform::ImageCanvas canvas(&painter, part.topLeft());
        draw(canvas);
    }
    const QImage expected = whole.copy(part);
    ASSERT_NE(expected, QImage(part.size(), QImage::Format_RGB32)) << "no text reaches the part";
    int differing = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// A measure is of its own font and text: measuring other texts, in other
// fonts, before a text is aligned by its width moves none of it, and a text
// drawn with the glyphs of its measure is drawn as one laid out anew.
TEST(ImageCanvas, MeasuresBetweenTextsChangeNoPixel)
{
    const QSize page(300, 200);
    auto draw = [&](platform::Canvas& canvas, bool measure) {
        canvas.setBackgroundMode(BackgroundMode::Transparent);     // as labels are: texts wait to be drawn
        int i = 0;
        for (int height : {-14, -22, -14})
            for (const QString& text : {QStringLiteral("Wide label"), QStringLiteral("il"), QStringLiteral("Wide label")}) {
                platform::Font f;
                f.height = height;
                f.escapement = f.orientation = ++i % 2 == 0 ? 450 : 0;
                canvas.setFont(f);
                const HAlign align = i % 3 == 0 ? HAlign::Left : i % 2 == 0 ? HAlign::Right : HAlign::Centre;
                canvas.setTextAlign({align, VAlign::Bottom});
                if (measure) {
                    // The last text measured differs from the one drawn, in
                    // font or text, or is the one drawn left-aligned, which
                    // alone is not measured to be drawn.
                    platform::Font other = f;
                    other.height = height - 9;
                    canvas.setFont(other);
                    EXPECT_GT(canvas.textAdvance(text), 0);
                    canvas.setFont(f);
                    EXPECT_GT(canvas.textAdvance(align == HAlign::Left ? text : text + QStringLiteral("WW")), 0);
                }
                canvas.textOut(150, 20 * i, text);
            }
    };
    QImage plain(page, QImage::Format_RGB32), measured(page, QImage::Format_RGB32);
    plain.fill(Qt::white);
    measured.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&plain);
        draw(canvas, false);
    }
    {
        platform::ImageCanvas canvas(&measured);
        draw(canvas, true);
    }
    QImage blank(page, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_NE(plain, blank);
    EXPECT_EQ(plain, measured);

    platform::ImageCanvas canvas(&plain);
    platform::Font small, large;
    small.height = -14;
    large.height = -28;
    canvas.setFont(small);
    const int a = canvas.textAdvance(QStringLiteral("Wide label"));
    canvas.setFont(large);
    const int b = canvas.textAdvance(QStringLiteral("Wide label"));
    EXPECT_GT(b, a);
    canvas.setFont(small);
    EXPECT_EQ(canvas.textAdvance(QStringLiteral("Wide label")), a);
}

// Images the canvas cannot write are painted by its painter alone.
TEST(ImageCanvas, OtherImagesGoToThePainter)
{
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB16, QImage::Format_RGB888}) {
        QImage image(40, 30, format);
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image);
        EXPECT_FALSE(canvas.writesDirectly()) << format;
    }
}

} // namespace

namespace {

// A page laid out for a printer and drawn smaller (the print preview): pens
// shrink by the scale to at least a pixel, a pen wide enough to draw solid
// stays solid, and the drawing reads back the widths it set.
TEST(ImageCanvas, PenScaleShrinksPensToAtLeastAPixel)
{
    struct Case {
        const char* name;
        int width;
        platform::PenStyle style;
        int drawnWidth;         // pixels across a vertical line
        bool solid;
    };
    const Case cases[] = {
        {"WideShrinks", 12, platform::PenStyle::Solid, 2, true},
        {"ThinKeepsAPixel", 4, platform::PenStyle::Solid, 1, true},
        {"OneUnitStaysOne", 1, platform::PenStyle::Solid, 1, true},
        {"WideStyledStaysSolid", 4, platform::PenStyle::Dash, 1, true},
        {"ThinStyledStaysStyled", 1, platform::PenStyle::Dash, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::ImageCanvas canvas(&image);
            canvas.setPenScale(1.0 / 6.0);
            canvas.setPen({0, c.width, c.style});
            canvas.line(20, 10, 20, 190);
            EXPECT_EQ(canvas.pen().width, c.width);
            EXPECT_EQ(canvas.pen().style, c.style);
        }
        int across = 0;
        for (int x = 0; x < image.width(); ++x)
            across += qGray(image.pixel(x, 100)) < 128 ? 1 : 0;
        EXPECT_EQ(across, c.drawnWidth);
        int gaps = 0;
        for (int y = 12; y < 188; ++y)
            gaps += qGray(image.pixel(20, y)) >= 128 ? 1 : 0;
        EXPECT_EQ(gaps == 0, c.solid) << gaps << " gaps";
    }
}

} // namespace
