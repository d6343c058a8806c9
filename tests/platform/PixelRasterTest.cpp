#include "platform/PixelRaster.h"

#include "tests/support/QtPrint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

std::string at(QPoint a, QPoint b)
{
    return "(" + std::to_string(a.x()) + "," + std::to_string(a.y()) + ")-(" + std::to_string(b.x()) + ","
           + std::to_string(b.y()) + ")";
}

using platform::PixelClip;
using platform::PixelTarget;

constexpr std::uint32_t Ink = 0xFF102030u;
constexpr std::uint32_t Paper = 0xFFFFFFFFu;

struct Page {
    QImage image;
    explicit Page(QSize size = QSize(64, 48)) : image(size, QImage::Format_RGB32) { image.fill(Paper); }
    PixelTarget target()
    {
        PixelTarget t;
        t.bits = reinterpret_cast<std::uint32_t*>(image.bits());
        t.stride = image.bytesPerLine() / 4;
        t.bounds = image.rect();
        return t;
    }
    bool inked(int x, int y) const { return image.pixel(x, y) == Ink; }
    int count() const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += inked(x, y);
        return n;
    }
};

int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) == Ink) != (b.pixel(x, y) == Ink);
    return n;
}

// Even-odd inside test of a pixel, the rule the fills follow.
bool inside(std::span<const QPoint> polygon, int x, int y)
{
    const double px = x, py = y;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[i], b = polygon[j];
        if ((a.y() > py) != (b.y() > py) && px < a.x() + (py - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            inside = !inside;
    }
    return inside;
}

TEST(PixelRaster, FillsExactlyThePixelsInside)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-5, 68), y(-5, 52);
    std::vector<std::vector<QPoint>> polygons = {
        {{40, 20}, {25, 9}, {25, 31}},                                  // an arrow head
        {{10, 10}, {30, 10}, {30, 20}, {10, 20}},                       // a box
        {{5, 5}, {40, 5}, {5, 30}, {40, 30}},                           // crossed: even-odd
        {{10, 10}, {20, 15}, {30, 20}, {30, 30}, {30, 40}, {20, 40}, {20, 20}, {20, 45}, {10, 40}},
        {{10, 10}, {10, 10}, {50, 10}, {50, 20}, {50, 12}, {50, 30}, {10, 30}},   // repeats, runs doubling back
    };
    for (int round = 0; round < 100; ++round) {
        std::vector<QPoint> points(3 + round % 20);
        for (QPoint& p : points)
            p = QPoint(x(random), y(random));
        polygons.push_back(points);
    }
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        Page page;
        platform::fillPixelPolygon(page.target(), PixelClip(page.image.rect()), polygons[k], Ink);
        int wrong = 0;
        for (int py = 0; py < 48; ++py)
            for (int px = 0; px < 64; ++px)
                wrong += page.inked(px, py) != inside(polygons[k], px, py);
        EXPECT_EQ(wrong, 0) << "polygon " << k;
    }
}

TEST(PixelRaster, LargeOutlinesFillExactlyThePixelsInside)
{
    // Outlines of many edges over many rows keep a list of the edges a row
    // crosses instead of looking at every edge; the pixels are the same.
    std::mt19937 random(9);
    std::uniform_int_distribution<int> x(-20, 220), y(-20, 170), count(3, 60);
    for (int round = 0; round < 40; ++round) {
        std::vector<QPoint> polygon(static_cast<std::size_t>(count(random)));
        for (QPoint& p : polygon)
            p = QPoint(x(random), y(random));
        if (round % 3 == 0)   // a stepped outline: runs straight through many points
            for (std::size_t i = 1; i < polygon.size(); ++i)
                polygon[i] = i % 2 ? QPoint(polygon[i].x(), polygon[i - 1].y()) : QPoint(polygon[i - 1].x(), polygon[i].y());
        Page page(QSize(200, 150));
        QImage& image = page.image;
        const PixelTarget t = page.target();
        platform::fillPixelPolygon(t, PixelClip(image.rect()), polygon, Ink);
        const PixelClip clip(QRect(0, 0, 200, 150), polygon);
        int wrong = 0, clipWrong = 0;
        for (int py = 0; py < 150; ++py)
            for (int px = 0; px < 200; ++px) {
                wrong += (image.pixel(px, py) == Ink) != inside(polygon, px, py);
                clipWrong += clip.contains(px, py) != inside(polygon, px, py);
            }
        EXPECT_EQ(wrong, 0) << "round " << round;
        EXPECT_EQ(clipWrong, 0) << "round " << round;
    }
}

TEST(PixelRaster, OutlineAndFillMeetWithoutGaps)
{
    // Every pixel of the box around a filled and outlined triangle that lies
    // between filled pixels and the outline along a row is one of the two.
    const QPoint heads[][3] = {{{275, 468}, {283, 462}, {275, 456}}, {{40, 20}, {25, 9}, {25, 31}},
                               {{10, 10}, {50, 17}, {13, 40}}};
    for (const auto& head : heads) {
        Page page(QSize(300, 480));
        QImage& image = page.image;
        const PixelTarget t = page.target();
        platform::fillPixelPolygon(t, PixelClip(image.rect()), head, Ink);
        platform::drawPixelOutline(t, PixelClip(image.rect()), head, 1, Ink);
        for (int y = 0; y < image.height(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == Ink) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            for (int x = first; first >= 0 && x <= last; ++x)
                EXPECT_EQ(image.pixel(x, y), Ink) << x << "," << y;
        }
    }
}

TEST(PixelRaster, ThinLinesKeepBothEndsAndTheSamePixelsEitherWay)
{
    struct Case { QPoint a, b; };
    const Case cases[] = {
        {{3, 4}, {40, 4}}, {{5, 2}, {5, 30}}, {{2, 2}, {30, 30}}, {{10, 17}, {30, 10}}, {{7, 40}, {11, 3}},
        {{20, 20}, {20, 20}}, {{-100, 10}, {200, 30}},
    };
    for (const Case& c : cases) {
        Page forward, backward;
        platform::drawPixelLine(forward.target(), PixelClip(forward.image.rect()), c.a, c.b, 1, Ink);
        platform::drawPixelLine(backward.target(), PixelClip(backward.image.rect()), c.b, c.a, 1, Ink);
        EXPECT_EQ(differing(forward.image, backward.image), 0) << at(c.a, c.b);
        for (QPoint end : {c.a, c.b})
            if (forward.image.rect().contains(end)) {
                EXPECT_TRUE(forward.inked(end.x(), end.y())) << at(c.a, c.b);
            }
        // One pixel per step along the longer axis, none missing.
        const int steps = std::max(std::abs(c.b.x() - c.a.x()), std::abs(c.b.y() - c.a.y())) + 1;
        if (forward.image.rect().contains(c.a) && forward.image.rect().contains(c.b)) {
            EXPECT_EQ(forward.count(), steps) << at(c.a, c.b);
        }
    }
}

TEST(PixelRaster, LinesTakeTheNearestPixelOfEachStep)
{
    // Along the longer axis, each step takes the pixel nearest the line;
    // halfway, the one further down (or right, for steep lines).
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(0, 63), y(0, 47);
    for (int round = 0; round < 300; ++round) {
        const QPoint a(x(random), y(random)), b(x(random), y(random));
        Page page;
        platform::drawPixelLine(page.target(), PixelClip(page.image.rect()), a, b, 1, Ink);
        const bool flat = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        const int major = flat ? b.x() - a.x() : b.y() - a.y();
        const int minor = flat ? b.y() - a.y() : b.x() - a.x();
        Page expected;
        for (int k = 0; k <= std::abs(major); ++k) {
            const int step = major >= 0 ? k : -k;
            const int across = major == 0 ? 0 : static_cast<int>(std::floor(double(minor) * step / major + 0.5));
            const QPoint p = flat ? QPoint(a.x() + step, a.y() + across) : QPoint(a.x() + across, a.y() + step);
            expected.image.setPixel(p, Ink);
        }
        EXPECT_EQ(differing(page.image, expected.image), 0) << at(a, b);
    }
}

TEST(PixelRaster, FarOffLinesCutByTheClipKeepTheirPixels)
{
    // Where the walk starts must not move the pixels it draws.
    const QPoint a(-3000, -1000), b(3000, 1100);
    Page whole, cut;
    platform::drawPixelLine(whole.target(), PixelClip(whole.image.rect()), a, b, 1, Ink);
    const QRect window(20, 10, 20, 30);
    platform::drawPixelLine(cut.target(), PixelClip(window), a, b, 1, Ink);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(cut.inked(x, y), window.contains(x, y) && whole.inked(x, y)) << x << "," << y;
}

TEST(PixelRaster, FarOffPointsNeitherOverflowNorMoveWhatShows)
{
    // The canvas hands on points up to 2^24 units out; what shows of a shape
    // reaching that far is what the exact rule gives.
    constexpr int Far = 1 << 24;
    const std::vector<QPoint> shapes[] = {
        {{-Far, -Far}, {Far, 10}, {20, Far}},
        {{Far, Far}, {-Far, Far - 1}, {30, 5}},
        {{-Far, 20}, {Far, 21}, {Far, 30}, {-Far, 29}},
    };
    for (const auto& shape : shapes) {
        Page page;
        platform::fillPixelPolygon(page.target(), PixelClip(page.image.rect()), shape, Ink);
        int wrong = 0;
        for (int py = 0; py < 48; ++py)
            for (int px = 0; px < 64; ++px)
                wrong += page.inked(px, py) != inside(shape, px, py);
        EXPECT_EQ(wrong, 0);
    }
    Page line;
    platform::drawPixelLine(line.target(), PixelClip(line.image.rect()), {-Far, -Far + 7}, {Far, Far + 7}, 2, Ink);
    for (int x = 0; x < 40; ++x)
        EXPECT_TRUE(line.inked(x, x + 7)) << x;
}

TEST(PixelRaster, ClipPolygonsReachingAsFarAsIntsGo)
{
    // A canvas hands clip polygons on as they come: their points may lie
    // anywhere an int reaches.
    constexpr int Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
    const std::vector<QPoint> polygons[] = {
        {{Low, Low}, {High, 10}, {20, High}},
        {{High, High}, {Low, High - 1}, {30, 5}},
        {{Low, 20}, {High, 21}, {High, 30}, {Low, 29}},
        {{Low, Low}, {High, Low}, {High, High}, {Low, High}, {Low, Low}, {0, Low}, {High, Low}},
    };
    for (const auto& polygon : polygons) {
        const PixelClip clip(QRect(0, 0, 64, 48), polygon);
        int wrong = 0;
        for (int py = 0; py < 48; ++py)
            for (int px = 0; px < 64; ++px)
                wrong += clip.contains(px, py) != inside(polygon, px, py);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PixelRaster, WideLinesCoverTheirPenAndStayInsideTheEndsBox)
{
    struct Case { QPoint a, b; int rowsFrom, rowsTo; };
    const Case cases[] = {
        {{10, 10}, {30, 10}, 9, 10},     // flat: two rows, a square end before the start
        {{10, 10}, {20, 20}, 9, 20},     // steep: no further than a square pen would reach
        {{20, 10}, {10, 20}, 9, 20},
    };
    for (const Case& c : cases) {
        Page page;
        platform::drawPixelLine(page.target(), PixelClip(page.image.rect()), c.a, c.b, 2, Ink);
        int top = 1000, bottom = -1;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (page.inked(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(top, c.rowsFrom) << at(c.a, c.b);
        EXPECT_EQ(bottom, c.rowsTo) << at(c.a, c.b);
    }
    // Every column of a diagonal holds at least two pixels of it.
    Page diagonal;
    platform::drawPixelLine(diagonal.target(), PixelClip(diagonal.image.rect()), {10, 10}, {30, 25}, 2, Ink);
    for (int x = 10; x <= 30; ++x) {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            n += diagonal.inked(x, y);
        EXPECT_GE(n, 2) << x;
    }
}

// Pens wider than two units are round, as the painter's round pens draw
// them unsmoothed: lines of even and odd widths, flat, steep and slanted, and
// a polygon's outline with its round corners, differ from the painter's only
// at a few pixels of the curves (Qt draws its circles from Bézier pieces).
// A line without length draws nothing.
TEST(PixelRaster, RoundPensCoverWhatThePaintersRoundPensCover)
{
    struct Case { const char* name; int width; std::vector<QPoint> points; bool closed; };
    const Case cases[] = {
        {"flat even", 6, {{10, 20}, {50, 20}}, false},
        {"flat odd", 5, {{10, 20}, {50, 20}}, false},
        {"upright", 10, {{30, 5}, {30, 40}}, false},
        {"slanted", 7, {{8, 40}, {55, 9}}, false},
        {"no length", 9, {{30, 24}, {30, 24}}, false},     // nothing, as the painter draws
        {"outline", 15, {{12, 10}, {50, 14}, {40, 38}, {16, 30}}, true},
    };
    for (const Case& c : cases) {
        Page painted;
        {
            QPainter painter(&painted.image);
            QPen pen{QColor::fromRgb(Ink)};
            pen.setWidth(c.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            if (c.closed)
                painter.drawPolygon(c.points.data(), static_cast<int>(c.points.size()));
            else
                painter.drawLine(c.points[0], c.points[1]);
        }
        Page drawn;
        if (c.closed)
            platform::drawPixelOutline(drawn.target(), PixelClip(drawn.image.rect()), c.points, c.width, Ink);
        else
            platform::drawPixelLine(drawn.target(), PixelClip(drawn.image.rect()), c.points[0], c.points[1], c.width,
                                    Ink);
        EXPECT_LE(differing(painted.image, drawn.image), painted.count() / 50) << c.name;
    }
}

TEST(PixelRaster, LinesWalkTheSamePixelsUnderAClipPolygonAsUnderItsRectangle)
{
    // A polygon holding the whole rectangle lets through what the rectangle does.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> near(-30, 90), far(-(1 << 24), 1 << 24), pick(0, 4), widths(0, 9);
    const QRect rect(3, 2, 50, 40);
    const QPoint around[] = {{-1000, -900}, {2000, -900}, {2000, 3000}, {-1000, 3000}};
    for (int round = 0; round < 3000; ++round) {
        auto point = [&] { return pick(random) == 0 ? QPoint(far(random), far(random)) : QPoint(near(random), near(random)); };
        const QPoint a = point(), b = point();
        const int width = widths(random);
        Page plain, cut;
        platform::drawPixelLine(plain.target(), PixelClip(rect), a, b, width, Ink);
        platform::drawPixelLine(cut.target(), PixelClip(rect, around), a, b, width, Ink);
        ASSERT_EQ(differing(plain.image, cut.image), 0) << at(a, b) << " width " << width;
    }
}

TEST(PixelRaster, PolygonClipLetsOnlyItsInsideThrough)
{
    const QPoint diamond[4] = {{32, 4}, {56, 24}, {32, 44}, {8, 24}};
    const PixelClip clip(QRect(0, 0, 64, 40), diamond);
    Page inside;
    platform::fillPixelPolygon(inside.target(), PixelClip(QRect(0, 0, 64, 40)), diamond, Ink);
    Page page;
    platform::fillPixelRect(page.target(), clip, QRect(0, 0, 64, 48), Ink);
    for (int y = 0; y < 48; y += 2)
        platform::drawPixelLine(page.target(), clip, {0, y}, {63, 47 - y}, 1, Ink);
    EXPECT_EQ(differing(page.image, inside.image), 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(clip.contains(x, y), inside.inked(x, y)) << x << "," << y;
}

} // namespace

namespace {

// Primitives that may reach anywhere write only inside their clip: an image
// wider than its target's rows and a target cut inside it show any pixel
// written past a row's end, above, below or outside the clip.
TEST(PixelRaster, HostileShapesWriteOnlyInsideTheClip)
{
    constexpr int Far = 1 << 24;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> near(-20, 60), far(-Far, Far), widths(-3, 6), kind(0, 5), count(0, 7);
    auto point = [&] {
        const bool distant = kind(random) == 0;
        return distant ? QPoint(far(random), far(random)) : QPoint(near(random), near(random));
    };
    QImage image(48, 40, QImage::Format_RGB32);
    for (int round = 0; round < 20000; ++round) {
        image.fill(Paper);
        PixelTarget t;
        t.bits = reinterpret_cast<std::uint32_t*>(image.bits()) + image.bytesPerLine() / 4 * 4 + 3;
        t.stride = image.bytesPerLine() / 4;
        t.bounds = QRect(0, 0, 30 + round % 7, 25 + round % 5);   // within the image's pixels from (3, 4)
        const QRect rect = round % 3 == 0 ? t.bounds : QRect(near(random), near(random), near(random), near(random)) & t.bounds;
        std::vector<QPoint> clipPolygon(static_cast<std::size_t>(count(random)));
        for (QPoint& p : clipPolygon)
            p = point();
        const PixelClip clip = round % 2 == 0 ? PixelClip(rect) : PixelClip(rect, clipPolygon);
        std::vector<QPoint> shape(static_cast<std::size_t>(count(random)));
        for (QPoint& p : shape)
            p = point();
        const int width = widths(random);
        switch (round % 4) {
        case 0:
            if (shape.size() >= 2)
                platform::drawPixelLine(t, clip, shape[0], shape[1], width, Ink);
            break;
        case 1: platform::drawPixelOutline(t, clip, shape, width, Ink); break;
        case 2: platform::fillPixelPolygon(t, clip, shape, Ink); break;
        default:
            if (shape.size() >= 2)
                platform::fillPixelRect(t, clip, QRect(shape[0], shape[1]).normalized(), Ink);
            break;
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == Ink) {
                    ASSERT_TRUE(clip.contains(x - 3, y - 4)) << "round " << round << " at " << x - 3 << "," << y - 4;
                }
    }
}

TEST(PixelRaster, SmallPolygonsDrawWhatTheRulesDrawWhereverTheyStand)
{
    // Link heads and diamonds, some with repeated or collinear points, a
    // few too large to keep, at random places under random clips, each
    // drawn twice: once worked out, once copied.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> near(-15, 15), far(-40, 40), place(-20, 100), pen(0, 3), corners(3, 5);
    platform::SmallPolygons small;
    int drawn = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<QPoint> points(static_cast<std::size_t>(corners(random)));
        const QPoint first(place(random), place(random));
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = i == 0 ? first : first + QPoint(round % 50 == 0 ? far(random) : near(random), near(random) / 3);
        if (round % 7 == 0)
            points[2] = points[1];
        const QRect clipRect = round % 3 == 0 ? QRect(0, 0, 80, 60)
                                              : QRect(QPoint(place(random), place(random)), QSize(30, 25));
        const PixelClip clip(clipRect);
        const int width = pen(random);
        const bool filled = round % 5 != 0;
        const std::uint32_t outline = round % 2 ? Ink : 0xFF405060u;   // a head is all one colour
        Page expected(QSize(80, 60)), actual(QSize(80, 60));
        const PixelClip cut(clipRect & expected.image.rect());
        if (filled)
            platform::fillPixelPolygon(expected.target(), cut, points, Ink);
        platform::drawPixelOutline(expected.target(), cut, points, width, outline);
        const bool kept = small.draw(actual.target(), cut, points, filled, Ink, width, outline);
        if (!kept) {
            EXPECT_TRUE(points.size() > 4 || width > 2 || round % 50 == 0) << "round " << round;
            continue;
        }
        ++drawn;
        EXPECT_EQ(actual.image, expected.image) << "round " << round;
    }
    EXPECT_GT(drawn, 1000);
    // A clip polygon is left to the rules.
    Page page;
    const QPoint head[] = {{10, 10}, {14, 12}, {10, 14}};
    const QPoint box[] = {{0, 0}, {40, 0}, {40, 40}};
    EXPECT_FALSE(small.draw(page.target(), PixelClip(page.image.rect(), box), head, true, Ink, 1, Ink));
    EXPECT_EQ(page.count(), 0);
}

} // namespace
