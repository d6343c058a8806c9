#include "platform/EmfCanvas.h"
#include "platform/WmfCanvas.h"
#include "tests/support/MetafileRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using metafile::contents;
using metafile::read;
using metafile::WmfRecord;
using metafile::wmfRecords;
using metafile::WmrEof;
using metafile::WmrExtTextOut;
using metafile::WmrIntersectClipRect;
using metafile::WmrPolygon;
using metafile::WmrPolyline;
using metafile::WmrRectangle;
using platform::Rect;

QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

struct EmfRecord {
    std::uint32_t type;
    qsizetype offset;
};

std::vector<EmfRecord> emfRecords(const QByteArray& data)
{
    std::vector<EmfRecord> out;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const auto type = read<std::uint32_t>(data, at);
        const auto size = read<std::uint32_t>(data, at + 4);
        out.push_back({type, at});
        if (size < 8)
            break;
        at += size;
    }
    return out;
}

int countType(const std::vector<EmfRecord>& records, std::uint32_t type)
{
    int n = 0;
    for (const EmfRecord& r : records)
        n += r.type == type;
    return n;
}

constexpr std::uint32_t EmrHeader = 1, EmrPolygon16 = 86, EmrPolyline16 = 87, EmrRectangle = 43,
                        EmrExtTextOutW = 84, EmrEof = 14, EmrStretchDiBits = 81, EmrSaveDc = 33,
                        EmrRestoreDc = 34, EmrSelectClipPath = 67;

// What every page draws: joined lines, a filled band, a box, a text.
void drawSample(platform::Canvas& c)
{
    c.setPen({0x0000FF, 1, platform::PenStyle::Solid});
    const QPoint route[] = {{10, 10}, {400, 200}, {800, 50}};
    c.polyline(route);
    c.setBrushColour(0x00FF00);
    const QPoint band[] = {{100, 100}, {300, 100}, {300, 300}};
    c.polygon(band);
    c.rectangle({50, 50, 600, 400});
    c.setFontName(QStringLiteral("Arial"));
    c.setFontPointSize(10);
    c.textOut(60, 60, QStringLiteral("Chainage"));
}

TEST(EmfCanvas, WritesHeaderAtTrueSizeAndOneRecordPerPrimitive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.emf");
    // A custom 20 × 10 cm page at 600 dpi: drawn area 4724 × 2362, plus 2.
    platform::EmfCanvas canvas(path, {4726, 2364}, 600);
    drawSample(canvas);
    ASSERT_FALSE(canvas.finish().has_value());
    const QByteArray data = contents(path);
    const auto records = emfRecords(data);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().type, EmrHeader);
    EXPECT_EQ(records.back().type, EmrEof);
    // Bounds in device units, frame in 0.01 mm, the file's size and count.
    EXPECT_EQ(read<std::int32_t>(data, 8), 0);
    EXPECT_EQ(read<std::int32_t>(data, 16), 4725);
    EXPECT_EQ(read<std::int32_t>(data, 20), 2363);
    EXPECT_NEAR(read<std::int32_t>(data, 32), 20000, 10);      // 200 mm
    EXPECT_NEAR(read<std::int32_t>(data, 36), 10000, 10);      // 100 mm
    EXPECT_EQ(read<std::uint32_t>(data, 40), 0x464D4520u);     // " EMF"
    EXPECT_EQ(read<std::uint32_t>(data, 48), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(read<std::uint32_t>(data, 52), records.size());
    // Reference device and millimetres agree with 600 dpi.
    const double device = read<std::int32_t>(data, 72), mm = read<std::int32_t>(data, 80);
    EXPECT_NEAR(device / mm, 600 / 25.4, 0.2);
    EXPECT_EQ(canvas.records(), static_cast<int>(records.size()));

    EXPECT_EQ(countType(records, EmrPolyline16), 1);           // three points, joined
    EXPECT_EQ(read<std::uint32_t>(data, records[static_cast<std::size_t>(std::find_if(records.begin(), records.end(),
        [](const EmfRecord& r) { return r.type == EmrPolyline16; }) - records.begin())].offset + 24), 3u);
    EXPECT_EQ(countType(records, EmrPolygon16), 1);
    EXPECT_EQ(countType(records, EmrRectangle), 1);
    EXPECT_EQ(countType(records, EmrExtTextOutW), 1);
}

TEST(EmfCanvas, ClipsAreSavedAndRestoredAroundTheirMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.emf");
    platform::EmfCanvas canvas(path, {1000, 1000}, 600);
    canvas.setClipRect({0, 0, 500, 500});
    canvas.line(0, 0, 600, 600);
    const QPoint tri[] = {{0, 0}, {400, 0}, {0, 400}};
    canvas.setClipPolygon(tri, {0, 0, 500, 500});
    canvas.line(0, 0, 600, 600);
    canvas.clearClip();
    canvas.line(0, 600, 600, 0);
    const QImage picture(4, 3, QImage::Format_RGB32);
    canvas.stretchDraw({10, 10, 50, 40}, picture);
    ASSERT_FALSE(canvas.finish().has_value());
    const auto records = emfRecords(contents(path));
    EXPECT_EQ(countType(records, EmrSaveDc), 2);
    EXPECT_EQ(countType(records, EmrRestoreDc), 2);
    EXPECT_EQ(countType(records, EmrSelectClipPath), 1);
    EXPECT_EQ(countType(records, EmrStretchDiBits), 1);
}

TEST(MetafileCanvas, AFailedWriteSaysWhyAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/page.emf");
    platform::EmfCanvas emf(path, {100, 100}, 600);
    drawSample(emf);
    EXPECT_TRUE(emf.finish().has_value());
    platform::WmfCanvas wmf(dir.filePath("missing/page.wmf"), {100, 100}, 600, latin1);
    drawSample(wmf);
    EXPECT_TRUE(wmf.finish().has_value());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MetafileCanvas, ReplacesTheTargetOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.wmf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        platform::WmfCanvas unfinished(path, {100, 100}, 600, latin1);
        drawSample(unfinished);
    }   // dropped without finish: the old file stays, no temporary is left
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    platform::WmfCanvas canvas(path, {100, 100}, 600, latin1);
    drawSample(canvas);
    ASSERT_FALSE(canvas.finish().has_value());
    EXPECT_EQ(read<std::uint32_t>(contents(path), 0), 0x9AC6CDD7u);
}

struct WmfSizeCase {
    const char* name;
    int width;
    int height;
    int dpi;
    int divisor;
    int unitsPerInch;
};

class WmfSize : public ::testing::TestWithParam<WmfSizeCase> {};

TEST_P(WmfSize, PlaceableHeaderGivesUnitsPerInchAndABoxWithin16Bits)
{
    const WmfSizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("page.wmf");
    platform::WmfCanvas canvas(path, {c.width, c.height}, c.dpi, latin1);
    EXPECT_EQ(canvas.divisor(), c.divisor);
    drawSample(canvas);
    ASSERT_FALSE(canvas.finish().has_value());
    const QByteArray data = contents(path);
    EXPECT_EQ(read<std::uint32_t>(data, 0), 0x9AC6CDD7u);
    EXPECT_EQ(read<std::uint16_t>(data, 14), c.unitsPerInch);
    const int right = read<std::int16_t>(data, 10), bottom = read<std::int16_t>(data, 12);
    EXPECT_NEAR(right, (c.width + c.divisor - 1) / c.divisor, 1);
    EXPECT_NEAR(bottom, (c.height + c.divisor - 1) / c.divisor, 1);
    // True size: the box over units per inch is the page in inches.
    EXPECT_NEAR(double(right) / c.unitsPerInch, double(c.width) / c.dpi, 0.02);
    const auto records = wmfRecords(data);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, WmrEof);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrPolyline; }), 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrPolygon; }), 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrRectangle; }), 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrExtTextOut; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Metafile, WmfSize, ::testing::Values(
    WmfSizeCase{"Custom20x10At600", 4726, 2364, 600, 1, 600},
    WmfSizeCase{"A3LandscapeAt600", 9921, 7016, 600, 1, 600},
    WmfSizeCase{"LongerThan16Bits", 80000, 5000, 600, 3, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WmfCanvas, LongRoutesAreCutJustOutsideThePageNotWrapped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("route.wmf");
    platform::WmfCanvas canvas(path, {2000, 1000}, 600, latin1);
    canvas.setPen({0, 1, platform::PenStyle::Solid});
    // A route far beyond 16 bits each way, crossing the page.
    const QPoint route[] = {{-200000, 500}, {200000, 500}, {200000, 100000}};
    canvas.polyline(route);
    const QPoint band[] = {{-90000, -90000}, {90000, -90000}, {90000, 90000}, {-90000, 90000}};
    canvas.setBrushColour(0xFF);
    canvas.polygon(band);
    canvas.rectangle({-70000, 10, 70000, 20});
    canvas.setClipRect({-50000, -50000, 50000, 50000});
    canvas.line(0, 0, 10, 10);
    ASSERT_FALSE(canvas.finish().has_value());
    const QByteArray data = contents(path);
    const auto records = wmfRecords(data);
    int lines = 0;
    for (const WmfRecord& r : records) {
        if (r.function == WmrPolyline || r.function == WmrPolygon) {
            const int n = read<std::int16_t>(data, r.offset + 6);
            for (int i = 0; i < n; ++i) {
                const int x = read<std::int16_t>(data, r.offset + 8 + 4 * i);
                const int y = read<std::int16_t>(data, r.offset + 10 + 4 * i);
                EXPECT_GE(x, -16);
                EXPECT_LE(x, 2016);
                EXPECT_GE(y, -16);
                EXPECT_LE(y, 1016);
            }
            if (r.function == WmrPolyline && n == 2 && read<std::int16_t>(data, r.offset + 10) == 500) {
                // The horizontal part keeps its height; its ends lie on the guard.
                EXPECT_EQ(read<std::int16_t>(data, r.offset + 8), -16);
                EXPECT_EQ(read<std::int16_t>(data, r.offset + 12), 2016);
                ++lines;
            }
        }
        if (r.function == WmrRectangle || r.function == WmrIntersectClipRect)
            for (int i = 0; i < 4; ++i) {
                const int v = read<std::int16_t>(data, r.offset + 6 + 2 * i);
                EXPECT_GE(v, -16);
                EXPECT_LE(v, 2016);
            }
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
