#include "platform/PixelRaster.h"
#include "tests/platform/PixelRasterReference.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace {

// The quick raster routines write exactly the pixels the plain ones they
// replaced write, for every kind of clip and shape the canvas can hand on:
// tiny stepped outlines, hatch lines under a clip polygon, short links, pens
// of every width, and points from degenerate to as far as ints reach.

using platform::PixelTarget;

constexpr int Far = 1 << 24;

std::string describe(const std::vector<QPoint>& points)
{
    std::string s;
    for (QPoint p : points)
        s += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return s;
}

class Shapes {
public:
    explicit Shapes(unsigned seed) : m_random(seed) {}

    int below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

    QPoint point()
    {
        switch (below(12)) {
        case 0: return {between(-Far, Far), between(-Far, Far)};
        case 1: return {between(-Far, Far), between(-20, 70)};
        case 2: return {between(-20, 80), between(-Far, Far)};
        default: return {between(-12, 76), between(-12, 60)};
        }
    }

    // Steps of a pixel or two, as a task drawn a day to a pixel makes; with
    // repeats and runs straight through several points.
    std::vector<QPoint> stepped()
    {
        QPoint p(between(-6, 70), between(-6, 54));
        std::vector<QPoint> out{p};
        const int steps = between(1, 30);
        for (int i = 0; i < steps; ++i) {
            const int kind = below(8);
            if (kind == 0)
                out.push_back(p);   // a repeat
            else if (kind < 4)
                out.push_back(p += QPoint(between(-1, 2), 0));
            else
                out.push_back(p += QPoint(0, between(-1, 3)));
        }
        for (int i = static_cast<int>(out.size()) - 1; i >= 0 && below(4) != 0; --i)
            out.push_back(out[static_cast<std::size_t>(i)] + QPoint(between(0, 2), 0));
        return out;
    }

    // Clip polygons may hold any int; drawn shapes stay within ±2^24.
    std::vector<QPoint> polygon(bool anyInt = false)
    {
        switch (below(anyInt ? 6 : 5)) {
        case 0: return stepped();
        case 1: {                   // a box, corners in either turn
            const QPoint a = point(), b = point();
            std::vector<QPoint> box{a, {b.x(), a.y()}, b, {a.x(), b.y()}};
            if (below(2))
                std::swap(box[1], box[3]);
            return box;
        }
        case 5: {                   // points as far as ints reach
            constexpr int Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
            std::vector<QPoint> out(static_cast<std::size_t>(between(1, 6)));
            for (QPoint& p : out)
                p = below(2) ? QPoint(below(2) ? Low : High, below(2) ? Low : High) : point();
            return out;
        }
        default: {
            std::vector<QPoint> out(static_cast<std::size_t>(between(0, 9)));
            for (QPoint& p : out)
                p = point();
            if (!out.empty() && below(3) == 0)
                out.push_back(out.front());
            return out;
        }
        }
    }

    int width()
    {
        const int k = below(16);
        return k < 5 ? 1 : k < 8 ? 2 : k < 9 ? 0 : k < 10 ? -1 : k < 11 ? 3 : k < 12 ? 4 : between(5, 17);
    }

    std::uint32_t colour() { return 0xFF000000u | (m_random() & 0xFFFFFFu); }

private:
    std::mt19937 m_random;
};

// Both clips built from the same rectangle and polygon.
struct Clips {
    platform::PixelClip quick;
    reference::PixelClip plain;
};

// An image wider and taller than the target the primitives are given, so a
// pixel written outside it shows as a difference too.
struct Sheet {
    QImage image{72, 60, QImage::Format_RGB32};
    Sheet() { image.fill(0xFFFFFFFFu); }
    PixelTarget target(const QRect& bounds)
    {
        PixelTarget t;
        t.stride = image.bytesPerLine() / 4;
        t.bits = reinterpret_cast<std::uint32_t*>(image.bits()) + 5 * t.stride + 4;
        t.bounds = bounds;
        return t;
    }
};

int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(PixelRasterSame, EveryPrimitiveWritesWhatThePlainOneWrites)
{
    Shapes shapes(2024);
    const QRect bounds(0, 0, 64, 50);
    for (int round = 0; round < 40000; ++round) {
        Sheet quick, plain;
        const PixelTarget qt = quick.target(bounds), pt = plain.target(bounds);
        QRect rect = bounds;
        if (round % 3 == 1)
            rect = QRect(shapes.point(), shapes.point()).normalized() & bounds;
        std::vector<QPoint> clipPolygon;
        Clips clips;
        if (round % 2 == 0) {
            clips.quick.assign(rect);
            clips.plain.assign(rect);
        } else {
            clipPolygon = shapes.polygon(true);
            clips.quick.assign(rect, clipPolygon);
            clips.plain.assign(rect, clipPolygon);
        }
        // Several primitives over each other, as a chart draws them.
        std::string drawn;
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t colour = shapes.colour();
            const int width = shapes.width();
            const int kind = shapes.below(6);
            std::vector<QPoint> shape = kind == 1 || kind == 3 ? shapes.stepped() : shapes.polygon();
            drawn += " kind " + std::to_string(kind) + " width " + std::to_string(width) + " " + describe(shape);
            switch (kind) {
            case 0: {
                const QPoint a = shapes.point();
                const QPoint b = shapes.below(8) == 0 ? a
                                 : shapes.below(2)    ? a + QPoint(shapes.between(-30, 30), shapes.between(-30, 30))
                                                      : shapes.point();
                drawn += " line " + describe({a, b});
                platform::drawPixelLine(qt, clips.quick, a, b, width, colour);
                reference::drawPixelLine(pt, clips.plain, a, b, width, colour);
                break;
            }
            case 1:
            case 2:
                platform::drawPixelOutline(qt, clips.quick, shape, width, colour);
                reference::drawPixelOutline(pt, clips.plain, shape, width, colour);
                break;
            case 3:
            case 4:
                platform::fillPixelPolygon(qt, clips.quick, shape, colour);
                reference::fillPixelPolygon(pt, clips.plain, shape, colour);
                break;
            default: {
                const QRect area = QRect(shapes.point(), shapes.point()).normalized();
                platform::fillPixelRect(qt, clips.quick, area, colour);
                reference::fillPixelRect(pt, clips.plain, area, colour);
                break;
            }
            }
        }
        ASSERT_EQ(differing(quick.image, plain.image), 0)
            << "round " << round << " clip " << describe(clipPolygon) << drawn;
    }
}

TEST(PixelRasterSame, ClipsHoldThePixelsThePlainOnesHold)
{
    Shapes shapes(77);
    const QRect bounds(-4, -3, 70, 56);
    for (int round = 0; round < 6000; ++round) {
        const QRect rect = round % 2 ? bounds : QRect(shapes.point(), shapes.point()).normalized() & bounds;
        const std::vector<QPoint> polygon = shapes.polygon(true);
        // Assigned over an earlier clip: kept storage must not leak into the new one.
        platform::PixelClip quick(bounds, shapes.polygon(true));
        quick.assign(rect, polygon);
        const reference::PixelClip plain(rect, polygon);
        ASSERT_EQ(quick.rect(), plain.rect()) << "round " << round << " " << describe(polygon);
        for (int y = bounds.top() - 1; y <= bounds.bottom() + 1; ++y)
            for (int x = bounds.left() - 1; x <= bounds.right() + 1; ++x)
                ASSERT_EQ(quick.contains(x, y), plain.contains(x, y))
                    << "round " << round << " at " << x << "," << y << " " << describe(polygon);
    }
}

TEST(PixelRasterSame, PolygonRunsAreThePlainOnes)
{
    Shapes shapes(5);
    std::vector<int> quickStart, quickRuns, plainStart, plainRuns;
    for (int round = 0; round < 20000; ++round) {
        const std::vector<QPoint> polygon = shapes.polygon(true);
        // Now and then rows enough to take the way for large outlines.
        const bool tall = round % 200 == 0;
        const int top = tall ? shapes.between(-40000, 0) : shapes.between(-20, 60);
        const int bottom = top + (tall ? shapes.between(60000, 80000) : shapes.between(-2, 60));
        platform::polygonRuns(polygon, top, bottom, quickStart, quickRuns);
        reference::polygonRuns(polygon, top, bottom, plainStart, plainRuns);
        ASSERT_EQ(quickStart, plainStart) << "round " << round << " " << describe(polygon);
        ASSERT_EQ(quickRuns, plainRuns) << "round " << round << " " << describe(polygon);
    }
}

} // namespace
