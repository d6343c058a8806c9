/*
 * Checks the canvas layer in two halves. The first half works with the recording canvas, which
 * keeps each drawing call as an op holding its mapped points, rect, pen, brush, alignment and
 * clip, so tests can read back what a call became after mirroring and clipping. The second half
 * works with the QPainter backend, which draws onto a QImage, QPicture or QPdfWriter, and judges
 * the result by the colour of single pixels. Each backend canvas lives in its own block and ends
 * before any pixel is read, so anything it holds back, such as grouped labels, has been drawn by
 * then.
 */
#include "platform/Canvas.h"
#include "platform/QPainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include "tests/support/QtPrint.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::BackgroundMode;
using platform::BrushStyle;
using platform::HAlign;
using platform::Rect;
using platform::RecordingCanvas;
using platform::VAlign;
using Kind = RecordingCanvas::Kind;

TEST(DeviceUnit, TruncatesTowardZeroAndSaturates)
{
    struct Case { double in; int out; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {-0.5, 0}, {1e12, platform::DeviceLimit}, {-1e12, -platform::DeviceLimit},
        {std::numeric_limits<double>::infinity(), platform::DeviceLimit},
        {-std::numeric_limits<double>::infinity(), -platform::DeviceLimit},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::deviceUnit(c.in), c.out) << c.in;
}

// A mirror on x with width 300 maps x to 300 - x, so the text anchor at x 100 lands on 200 while
// the alignment stays Left. The line's ends at 10 and 30 become 290 and 270.
TEST(CanvasMapping, MirrorMovesAnchorsButNotTextDirection)
{
    RecordingCanvas canvas;
    canvas.setMirror(true, 300, false, 0);
    canvas.setTextAlign({HAlign::Left, VAlign::Bottom});
    canvas.textOut(100, 50, QStringLiteral("x"));
    canvas.line(10, 20, 30, 40);
    // Mirroring y with height 100 maps the rectangle's 10 and 30 to 90 and 70. The recorded rect
    // is put back in order as {10, 70, 50, 90}.
    canvas.setMirror(false, 0, true, 100);
    canvas.rectangle({10, 10, 50, 30});
    canvas.resetMapping();
    canvas.line(1, 2, 3, 4);
    const auto& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].from(), QPoint(200, 50));
    EXPECT_EQ(ops[0].align, (platform::TextAlign{HAlign::Left, VAlign::Bottom}));
    EXPECT_EQ(ops[1].from(), QPoint(290, 20));
    EXPECT_EQ(ops[1].to(), QPoint(270, 40));
    EXPECT_EQ(ops[2].rect, (Rect{10, 70, 50, 90}));
    EXPECT_EQ(ops[3].from(), QPoint(1, 2));
}

TEST(CanvasMapping, PictureIsMirroredOnlyWhenItsRectangleTurnsInsideOut)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::QPainterCanvas canvas(&image);
        canvas.setMirror(true, 20, false, 0);
        canvas.stretchDraw({0, 0, 10, 10}, picture);        // mapped to 20..10: inside out
        canvas.resetMapping();
        canvas.stretchDraw({0, 0, 10, 10}, picture);
    }
    EXPECT_EQ(image.pixel(11, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(19, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(9, 5), qRgb(0, 0, 255));
}

// A brush colour makes the text background opaque in that colour. A clear brush makes it
// transparent. Setting a colour again turns the brush back to solid, while setting the background
// mode alone leaves the brush style as it is.
TEST(CanvasState, BrushDecidesTheTextBackground)
{
    RecordingCanvas canvas;
    canvas.setBrushColour(0x00FF00);
    EXPECT_EQ(canvas.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_EQ(canvas.backgroundColour(), 0x00FF00);
    canvas.setBrushStyle(BrushStyle::Clear);
    EXPECT_EQ(canvas.backgroundMode(), BackgroundMode::Transparent);
    canvas.setBrushColour(0xFF);        // a colour makes the brush solid again
    EXPECT_EQ(canvas.brush().style, BrushStyle::Solid);
    EXPECT_EQ(canvas.backgroundColour(), 0xFF);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    EXPECT_EQ(canvas.brush().style, BrushStyle::Solid);
}

// Point sizes become negative character heights at the device resolution. For example, 10 pt at 96
// dpi gives 10 * 96 / 72 = 13.3, kept as -13, and at 600 dpi gives 83.3, kept as -83. Both read
// back as 10 pt.
TEST(CanvasState, FontsBuiltLikeThePlatform)
{
    RecordingCanvas screen(QSize(100, 100), 96, 96);
    screen.setFontPointSize(10);
    EXPECT_EQ(screen.font().height, -13);
    EXPECT_EQ(screen.fontHeight(), 13);
    EXPECT_EQ(screen.fontPointSize(), 10);
    RecordingCanvas printer(QSize(100, 100), 600, 600);
    printer.setFontPointSize(10);
    EXPECT_EQ(printer.font().height, -83);
    EXPECT_EQ(printer.fontPointSize(), 10);

    platform::Font turned;
    turned.escapement = turned.orientation = 900;
    screen.setFont(turned);
    EXPECT_EQ(screen.font().escapement, 900);
    // Changing only the colour builds the font again from its properties, so an escapement set
    // through setFont is lost.
    screen.setFontColour(0xFF);         // re-created from its properties: unturned
    EXPECT_EQ(screen.font().escapement, 0);
    screen.setFontStyle({true, true, false, true});
    EXPECT_EQ(screen.font().weight, 700);
    EXPECT_TRUE(screen.fontStyle().strikeOut);
}

// Lines reaching DeviceLimit are cut to their visible part, with every recorded x within 2^24. The
// diagonal keeps x equal to y at both ends.
TEST(CanvasClip, FarOffLinesKeepTheirVisiblePart)
{
    RecordingCanvas canvas;
    canvas.line(-platform::DeviceLimit, -platform::DeviceLimit, platform::DeviceLimit, platform::DeviceLimit);
    canvas.line(0, 5, platform::DeviceLimit, 5);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines)
        for (QPoint p : l.points)
            EXPECT_LE(std::abs(p.x()), 1 << 24);
    // Still the diagonal through the origin.
    EXPECT_EQ(lines[0].from().x(), lines[0].from().y());
    EXPECT_EQ(lines[0].to().x(), lines[0].to().y());
    EXPECT_EQ(lines[1].from(), QPoint(0, 5));
    // A polygon with a far-off corner is cut, not dropped.
    const QPoint far[3] = {{0, 0}, {platform::DeviceLimit, 0}, {0, 100}};
    canvas.polygon(far);
    const auto polygon = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(polygon.size(), 1u);
    EXPECT_GE(polygon[0].points.size(), 3u);
}

// A rectangle given with its corners reversed is recorded in order, so {10, 10, 5, 5} becomes {5,
// 5, 10, 10}. A polygon clip keeps its three points, and after clearClip the next op carries no
// clip.
TEST(CanvasClip, RecordsRectangleAndPolygonClips)
{
    RecordingCanvas canvas;
    canvas.setClipRect({10, 10, 5, 5});
    canvas.line(0, 0, 1, 1);
    const QPoint poly[3] = {{0, 0}, {10, 0}, {0, 10}};
    canvas.setClipPolygon(poly, {0, 0, 8, 8});
    canvas.line(0, 0, 1, 1);
    canvas.clearClip();
    canvas.line(0, 0, 1, 1);
    const auto& ops = canvas.ops();
    ASSERT_TRUE(ops[0].clip);
    EXPECT_EQ(ops[0].clip->rect, (Rect{5, 5, 10, 10}));
    ASSERT_TRUE(ops[1].clip);
    EXPECT_EQ(ops[1].clip->polygon.size(), 3u);
    EXPECT_FALSE(ops[2].clip);
}

// Replay feeds each recorded op into another canvas. Every compared field comes out equal, but the
// clip is compared only by its presence. The replaying canvas ends with no clip active.
TEST(RecordingCanvas, ReplayDrawsTheSameRecord)
{
    RecordingCanvas first;
    first.setPen({0xFF, 3, platform::PenStyle::Solid});
    first.setBrush({0x00FF00, BrushStyle::Clear});
    first.setMirror(true, 100, true, 100);
    first.line(10, 10, 20, 30);
    first.setClipRect({0, 0, 50, 50});
    first.setTextAlign({HAlign::Right, VAlign::Top});
    first.textOut(5, 5, QStringLiteral("t"));
    first.ellipse({1, 2, 3, 4});
    first.roundRect({1, 2, 30, 40}, 6, 8);
    first.drawText({0, 0, 40, 40}, QStringLiteral("a\nb"));
    RecordingCanvas second;
    first.replay(second);
    ASSERT_EQ(second.ops().size(), first.ops().size());
    for (std::size_t i = 0; i < first.ops().size(); ++i) {
        const auto& a = first.ops()[i];
        const auto& b = second.ops()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.pen, b.pen);
        EXPECT_EQ(a.brush, b.brush);
        EXPECT_EQ(a.align, b.align);
        EXPECT_EQ(bool(a.clip), bool(b.clip));
    }
    EXPECT_FALSE(second.clip().active);
}

// The QPainter backend.

QImage blank(int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels are scanned over half-open ranges [x0, x1) by [y0, y1). The function reports true at the
// first pixel that is not pure white.
bool inked(const QImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// A dash pattern on a pen 10 wide is drawn solid. The round cap of radius 5 reaches x 45 along the
// axis (40 + 5), but the corner region at y 15 lies outside the cap's circle.
TEST(QPainterCanvas, WidePensHaveRoundCapsAndStyledPensOnlyThinOnes)
{
    QImage image = blank();
    {
        platform::QPainterCanvas canvas(&image);
        canvas.setPen({0, 10, platform::PenStyle::Dash});    // drawn solid: too wide for a pattern
        canvas.line(20, 20, 40, 20);
    }
    // A round cap reaches 5 beyond the end on the axis but not into the corner.
    EXPECT_TRUE(inked(image, 42, 19, 44, 21));
    EXPECT_FALSE(inked(image, 43, 15, 45, 16));
    EXPECT_TRUE(inked(image, 25, 20, 35, 21));
    EXPECT_EQ(image.pixel(30, 20), qRgb(0, 0, 0));
}

// Right-top alignment puts the text's right edge at x 100 and its top at y 10. Colours are stored
// as 0x00BBGGRR, so 0x0000FF is red, and the opaque background shows red at (99, 11).
TEST(QPainterCanvas, TextAlignmentAndOpaqueBackground)
{
    QImage image = blank(200, 60);
    {
        platform::QPainterCanvas canvas(&image);
        canvas.setFontPointSize(12);
        canvas.setBrushColour(0x0000FF);        // red, opaque behind the text
        canvas.setTextAlign({HAlign::Right, VAlign::Top});
        canvas.textOut(100, 10, QStringLiteral("MMM"));
    }
    EXPECT_TRUE(inked(image, 60, 10, 100, 30));
    EXPECT_FALSE(inked(image, 101, 0, 200, 60));
    EXPECT_FALSE(inked(image, 0, 0, 200, 9));
    EXPECT_EQ(image.pixel(99, 11), qRgb(255, 0, 0));
}

// An escapement of 900 turns the text a quarter turn. With a left-bottom anchor at (30, 150), the
// text runs upward from the anchor and its glyphs lie left of x 31.
TEST(QPainterCanvas, TurnedTextRunsUpward)
{
    QImage image = blank(60, 200);
    {
        platform::QPainterCanvas canvas(&image);
        platform::Font f;
        f.height = -16;
        f.escapement = f.orientation = 900;
        canvas.setFont(f);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setTextAlign({HAlign::Left, VAlign::Bottom});
        canvas.textOut(30, 150, QStringLiteral("Milestone"));
    }
    EXPECT_TRUE(inked(image, 10, 80, 31, 150));     // above the anchor, left of it
    EXPECT_FALSE(inked(image, 0, 152, 60, 200));
    EXPECT_FALSE(inked(image, 32, 0, 60, 200));
}

// Labels are held back, grouped by turn and drawn from kept glyphs when a
// text comes again: the drawing must not change, on an image or through the
// picture that holds the screen chart.
TEST(QPainterCanvas, RepeatedTurnedLabelsDrawAsOnTheirOwn)
{
    // Twelve labels are drawn at three turns: 0, 150 and 300 tenths of a degree. When the labels
    // are not drawn together, a line drawn after each label makes that text be drawn first rather
    // than grouped.
    auto draw = [](QPaintDevice* device, bool together) {
        platform::QPainterCanvas canvas(device);
        platform::Font f;
        f.height = -13;
        f.width = 5;
        f.colour = 0x0000C0;
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setTextAlign({HAlign::Right, VAlign::Bottom});
        for (int i = 0; i < 12; ++i) {
            f.escapement = f.orientation = (i % 3) * 150;
            canvas.setFont(f);
            canvas.textOut(60 + 20 * i, 40 + 12 * i, QStringLiteral("12 Mar 2024"));
            if (!together)
                canvas.line(0, 0, 0, 1);    // anything else drawn makes the text go first
        }
    };
    // The same drawing is recorded into a QPicture and played onto a blank image. This checks that
    // grouped labels survive the picture as well.
    auto throughPicture = [&draw](bool together) {
        QPicture picture;
        draw(&picture, together);
        QImage played = blank(400, 240);
        QPainter painter(&played);
        picture.play(&painter);
        return played;
    };
    QImage single = blank(400, 240), grouped = single;
    draw(&single, false);
    draw(&grouped, true);
    const QImage singlePlayed = throughPicture(false), played = throughPicture(true);
    EXPECT_TRUE(inked(single, 100, 40, 300, 200));
    const std::pair<const QImage*, const QImage*> pairs[] = {{&single, &grouped}, {&singlePlayed, &played}};
    for (const auto& [one, other] : pairs) {
        int far = 0;
        for (int y = 0; y < one->height(); ++y)
            for (int x = 1; x < one->width(); ++x) {
                const QRgb a = one->pixel(x, y), b = other->pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                    || std::abs(qBlue(a) - qBlue(b)) > 48)
                    ++far;
            }
        EXPECT_EQ(far, 0) << (other == &played ? "through a picture" : "grouped");
    }
}

// The text is broken only at its own CR LF, never by word wrap, and the first line is cut at the
// rectangle's right edge at x 60. With a canvas clip ending at y 28, the second line must not show
// at all.
TEST(QPainterCanvas, TextInARectangleBreaksOnlyAtItsOwnLineBreaksAndIsClipped)
{
    auto draw = [](bool clipFirstLineOnly) {
        QImage image = blank(200, 120);
        {
            platform::QPainterCanvas canvas(&image);
            platform::Font f;
            f.height = -16;
            canvas.setFont(f);
            canvas.setBrushStyle(BrushStyle::Clear);
            if (clipFirstLineOnly)
                canvas.setClipRect({0, 0, 200, 28});
            canvas.drawText({10, 10, 60, 100}, QStringLiteral("MMMM MMMM MMMM\r\nM"));
        }
        return image;
    };
    const QImage image = draw(false);
    EXPECT_TRUE(inked(image, 10, 10, 60, 28));          // the first line, cut at the rectangle's right edge
    EXPECT_FALSE(inked(image, 60, 0, 200, 120));
    EXPECT_FALSE(inked(image, 0, 0, 10, 120));
    EXPECT_TRUE(inked(image, 10, 28, 25, 50));          // "M" alone on the second line: no word wrap
    EXPECT_FALSE(inked(image, 30, 28, 60, 120));
    EXPECT_FALSE(inked(draw(true), 0, 29, 200, 120));    // the canvas clip holds as well
}

// The clip is the triangle intersected with {0, 0, 50, 100}. The point (60, 10) is inside the
// triangle but outside the rectangle. The point (40, 80) has x + y = 120, which is past the
// triangle's edge at 100.
TEST(QPainterCanvas, PolygonClipIsEvenOddAndIntersectedWithTheRectangle)
{
    QImage image = blank(100, 100);
    {
        platform::QPainterCanvas canvas(&image);
        const QPoint triangle[3] = {{0, 0}, {100, 0}, {0, 100}};
        canvas.setClipPolygon(triangle, {0, 0, 50, 100});
        canvas.setBrushColour(0);
        canvas.fillRect({0, 0, 100, 100});
        canvas.clearClip();
    }
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(60, 10), qRgb(255, 255, 255));    // outside the rectangle
    EXPECT_EQ(image.pixel(40, 80), qRgb(255, 255, 255));    // outside the triangle
}

// An image or QPicture gives 96 pixels per inch for fonts, and the PDF writer gives the 600 it was
// set to.
TEST(QPainterCanvas, DeviceResolutions)
{
    QImage image = blank();
    platform::QPainterCanvas screen(&image);
    EXPECT_EQ(screen.fontPixelsPerInch(), 96);
    EXPECT_EQ(screen.deviceSize(), QSize(60, 40));
    QPicture picture;
    platform::QPainterCanvas metafile(&picture);
    EXPECT_EQ(metafile.fontPixelsPerInch(), 96);
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    pdf.setResolution(600);
    platform::QPainterCanvas paged(&pdf);
    EXPECT_EQ(paged.fontPixelsPerInch(), 600);
}

// Each face name used by the program maps to an installed family with a different name. A height
// of -20 becomes a pixel size of 20.
TEST(QPainterCanvas, ProgramFacesMapToInstalledOnes)
{
    for (const char* face : {"Arial", "Tahoma", "MS Sans Serif"}) {
        platform::Font f;
        f.face = QString::fromLatin1(face);
        f.height = -20;
        const QFont q = platform::QPainterCanvas::qtFont(f);
        EXPECT_EQ(q.pixelSize(), 20);
        EXPECT_TRUE(QFontDatabase::families().contains(platform::installedFace(f.face))) << face;
        EXPECT_NE(platform::installedFace(f.face), f.face) << face;
    }
}

} // namespace

namespace {

// Returns the rightmost non-white column plus one, and 0 for an all-white image.
int inkedWidth(const QImage& image)
{
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                right = std::max(right, x);
    return right + 1;
}

// A font width sets the average character width, so twice the natural average should draw about
// twice as wide and half of it about half as wide, each within 15 percent.
TEST(QPainterCanvas, AverageCharacterWidthStretchesTheText)
{
    platform::Font f;
    f.height = -20;
    const double average = QFontMetricsF(platform::QPainterCanvas::qtFont(f)).averageCharWidth();
    auto width = [&f](int averageWidth) {
        QImage image = blank(400, 60);
        {
            platform::QPainterCanvas canvas(&image);
            platform::Font g = f;
            g.width = averageWidth;
            canvas.setFont(g);
            canvas.setBrushStyle(BrushStyle::Clear);
            canvas.setTextAlign({HAlign::Left, VAlign::Top});
            canvas.textOut(0, 0, QStringLiteral("Chainage"));
        }
        return inkedWidth(image);
    };
    const int natural = width(0);
    EXPECT_GT(natural, 40);
    EXPECT_NEAR(width(static_cast<int>(2 * average)), 2 * natural, natural * 0.15);
    EXPECT_NEAR(width(static_cast<int>(average / 2)), natural / 2, natural * 0.15);
}

} // namespace
