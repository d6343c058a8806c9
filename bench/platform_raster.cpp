// The pixel primitives as the whole chart at full zoom-out spends them, a
// quarter of its count on a 1920 x 1080 image: task shapes a pixel or two
// wide drawn as stepped outlines a pixel a step, filled or hatched inside
// under a clip of their own outline, short links, and short actual lines.

#include "bench/BenchMain.h"
#include "platform/PixelRaster.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace {

using platform::PixelClip;
using platform::PixelTarget;

constexpr int Width = 1920, Height = 1080;

struct Shape {
    std::vector<QPoint> outline;
    int top, bottom, left, right;
};

// A task a day to the pixel: its left side steps down and across a pixel or
// so a day, its right side one or two pixels further, back up. The chart
// works out each shape's points just before drawing it: a thousand kinds of
// shape, each copied into place as it is drawn, keep them as close at hand.
const std::vector<Shape>& kinds()
{
    static const std::vector<Shape> all = [] {
        std::mt19937 random(37);
        std::vector<Shape> out(1000);
        for (Shape& s : out) {
            const int days = 4 + static_cast<int>(random() % 37);
            const int across = static_cast<int>(random() % 3);   // pixels a day across
            const int wide = 1 + static_cast<int>(random() % 2);
            QPoint p(0, 0);
            std::vector<QPoint> side{p};
            for (int d = 0; d < days; ++d) {
                side.push_back(p += QPoint(0, 1));
                side.push_back(p += QPoint(across, 0));
            }
            s.outline = side;
            for (auto it = side.rbegin(); it != side.rend(); ++it)
                s.outline.push_back(*it + QPoint(wide, 0));
            s.left = s.right = s.top = s.bottom = 0;
            for (QPoint q : s.outline) {
                s.left = std::min(s.left, q.x());
                s.right = std::max(s.right, q.x());
                s.top = std::min(s.top, q.y());
                s.bottom = std::max(s.bottom, q.y());
            }
        }
        return out;
    }();
    return all;
}

struct Placed {
    const Shape* kind;
    QPoint at;
};

const std::vector<Placed>& shapes()
{
    static const std::vector<Placed> all = [] {
        std::mt19937 random(43);
        std::vector<Placed> out(50000);
        for (Placed& p : out)
            p = {&kinds()[random() % kinds().size()],
                 QPoint(static_cast<int>(random() % Width), static_cast<int>(random() % Height))};
        return out;
    }();
    return all;
}

// Where a shape is drawn on an image of `rows` rows: a band of the chart
// (1080 / bands rows) holds as many shapes, closer together.
QPoint placeOn(QPoint at, int rows)
{
    return {at.x(), at.y() % rows};
}

// The shape's points where it is drawn.
std::span<const QPoint> place(const Placed& p, int rows, std::vector<QPoint>& buffer)
{
    const QPoint at = placeOn(p.at, rows);
    buffer.resize(p.kind->outline.size());
    std::transform(p.kind->outline.begin(), p.kind->outline.end(), buffer.begin(),
                   [&](QPoint q) { return q + at; });
    return buffer;
}

// Links and actual lines: 10 to 30 pixels, any direction.
const std::vector<std::pair<QPoint, QPoint>>& lines()
{
    static const std::vector<std::pair<QPoint, QPoint>> all = [] {
        std::mt19937 random(41);
        std::vector<std::pair<QPoint, QPoint>> out(150000);
        for (auto& [a, b] : out) {
            a = QPoint(static_cast<int>(random() % Width), static_cast<int>(random() % Height));
            const int length = 10 + static_cast<int>(random() % 21);
            const int dx = static_cast<int>(random() % static_cast<unsigned>(2 * length + 1)) - length;
            const int dy = static_cast<int>(random() % static_cast<unsigned>(2 * length + 1)) - length;
            b = a + (random() % 4 == 0 ? QPoint(dx, 0) : QPoint(dx, dy));
        }
        return out;
    }();
    return all;
}

// The whole chart's image, or one band's of `bands` (the last argument):
// in bands, each thread's pixels mostly stay in its own cache.
struct Image {
    explicit Image(int bands) : rows(Height / bands), image(Width, rows, QImage::Format_RGB32) {}
    int rows;
    QImage image;
    PixelTarget target()
    {
        PixelTarget t;
        t.bits = reinterpret_cast<std::uint32_t*>(image.bits());
        t.stride = image.bytesPerLine() / 4;
        t.bounds = image.rect();
        return t;
    }
};

void BM_SteppedOutlines(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(1)));
    const PixelTarget t = image.target();
    const PixelClip clip(image.image.rect());
    const int width = static_cast<int>(state.range(0));
    (void)shapes();
    std::vector<QPoint> buffer;
    for (auto _ : state)
        for (const Placed& p : shapes())
            platform::drawPixelOutline(t, clip, place(p, image.rows, buffer), width, 0xFF204080u);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes().size()));
}
BENCHMARK(BM_SteppedOutlines)->ArgsProduct({{1, 2}, {1, 4}})->Unit(benchmark::kMillisecond);

void BM_SteppedFills(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(0)));
    const PixelTarget t = image.target();
    const PixelClip clip(image.image.rect());
    (void)shapes();
    std::vector<QPoint> buffer;
    for (auto _ : state)
        for (const Placed& p : shapes())
            platform::fillPixelPolygon(t, clip, place(p, image.rows, buffer), 0xFF204080u);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes().size()));
}
BENCHMARK(BM_SteppedFills)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Tasks drawn as boxes: their sides slant from one chainage to the other
// over the task's days.
void BM_SlantedBoxFills(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(0)));
    const PixelTarget t = image.target();
    const PixelClip clip(image.image.rect());
    std::mt19937 random(47);
    std::vector<std::array<QPoint, 4>> boxes(50000);
    for (auto& box : boxes) {
        const QPoint at(static_cast<int>(random() % Width), static_cast<int>(random() % image.rows));
        const int across = 2 + static_cast<int>(random() % 29), days = 10 + static_cast<int>(random() % 51);
        const int late = static_cast<int>(random() % 6);
        box = {at, at + QPoint(across, days), at + QPoint(across, days + 1 + late), at + QPoint(0, 1 + late)};
    }
    for (auto _ : state)
        for (const auto& box : boxes)
            platform::fillPixelPolygon(t, clip, box, 0xFF204080u);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(BM_SlantedBoxFills)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Each shape becomes the clip, and the hatch's diagonals a slant apart
// cross its box.
void BM_HatchUnderClipPolygon(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(0)));
    const PixelTarget t = image.target();
    PixelClip clip;
    constexpr int Apart = 11;
    (void)shapes();
    std::vector<QPoint> buffer;
    for (auto _ : state)
        for (const Placed& p : shapes()) {
            clip.assign(image.image.rect(), place(p, image.rows, buffer));
            const Shape& s = *p.kind;
            const QPoint at = placeOn(p.at, image.rows);
            const int h = s.bottom - s.top, top = s.top + at.y(), left = s.left + at.x();
            for (int x = left - (left % Apart); x <= s.right + at.x() + h; x += Apart)
                platform::drawPixelLine(t, clip, {x, top}, {x - h, top + h}, 1, 0xFF804020u);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes().size()));
}
BENCHMARK(BM_HatchUnderClipPolygon)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ShortLines(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(1)));
    const PixelTarget t = image.target();
    const PixelClip clip(image.image.rect());
    const int width = static_cast<int>(state.range(0));
    (void)lines();
    for (auto _ : state)
        for (const auto& [a, b] : lines()) {
            const QPoint shift = placeOn(a, image.rows) - a;
            platform::drawPixelLine(t, clip, a + shift, b + shift, width, 0xFF108010u);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines().size()));
}
BENCHMARK(BM_ShortLines)->ArgsProduct({{1, 2}, {1, 4}})->Unit(benchmark::kMillisecond);

// Logic links at full zoom-out: long flat lines a few rows high, drawn into
// the whole image (1) or into the second of four bands (4).
void BM_LongFlatLines(benchmark::State& state)
{
    static const std::vector<std::pair<QPoint, QPoint>> links = [] {
        std::vector<std::pair<QPoint, QPoint>> v;
        for (int i = 0; i < 20'000; ++i) {
            const int x = (i * 97) % Width, y = (i * 131) % Height;
            const int length = 200 + (i * 53) % 1600;
            const int rise = (i % 2 != 0 ? 1 : -1) * (2 + (i * 7) % 40);
            v.push_back({{x - length / 2, y}, {x + length / 2, y + rise}});
        }
        return v;
    }();
    Image image(1);
    const PixelTarget t = image.target();
    const int bands = static_cast<int>(state.range(0));
    const PixelClip clip(QRect(0, bands > 1 ? Height / bands : 0, Width, Height / bands));
    for (auto _ : state)
        for (const auto& [a, b] : links)
            platform::drawPixelLine(t, clip, a, b, 1, 0xFF108010u);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(links.size()));
}
BENCHMARK(BM_LongFlatLines)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The heads of the links: triangles a few pixels across pointing any way,
// filled and outlined in the link's colour, as a polygon with a solid brush
// (the first argument: bands, as above).
void BM_ArrowHeads(benchmark::State& state)
{
    Image image(static_cast<int>(state.range(0)));
    const PixelTarget t = image.target();
    const PixelClip clip(image.image.rect());
    std::mt19937 random(53);
    std::vector<std::array<QPoint, 3>> heads(150000);
    constexpr int Size = 3;
    for (auto& head : heads) {
        const QPoint tip(static_cast<int>(random() % Width), static_cast<int>(random() % image.rows));
        const double angle = static_cast<double>(random() % 3600) / 3600.0 * 6.283185307179586;
        const double ux = std::cos(angle), uy = std::sin(angle), back = Size * 1.414;
        const double bx = tip.x() - back * ux, by = tip.y() - back * uy;
        auto at = [](double x, double y) {
            return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        };
        head = {tip, at(bx + Size * uy, by - Size * ux), at(bx - Size * uy, by + Size * ux)};
    }
    const bool copied = state.range(1) != 0;
    platform::SmallPolygons small;
    for (auto _ : state)
        for (const auto& head : heads) {
            if (copied) {
                small.draw(t, clip, head, true, 0xFF000000u, 1, 0xFF000000u);
                continue;
            }
            platform::fillPixelPolygon(t, clip, head, 0xFF000000u);
            platform::drawPixelOutline(t, clip, head, 1, 0xFF000000u);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(heads.size()));
}
// Worked out each time (0) or copied from the shapes kept (1).
BENCHMARK(BM_ArrowHeads)->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
