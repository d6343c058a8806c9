/*
 * Writes pages through the EMF and WMF canvases, to temporary files or buffers, and reads the
 * bytes back. EMF records are walked by emfRecords below and WMF records by wmfRecords. The header
 * checks compare sizes, frames and units per inch with the page size and resolution given. The
 * record checks count the records each primitive produced. Many tests draw the same calls twice:
 * once into a metafile, which WmfPlayer then renders, and once through ImageCanvas. The two images
 * are compared loosely, pixel by pixel, within one pixel. Drawing helpers such as drawSample,
 * drawUnderClip and wavyBand are shared so that both targets receive identical call sequences.
 */
#include "platform/EmfCanvas.h"
#include "platform/ImageCanvas.h"
#include "platform/WmfCanvas.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/MetafileRecords.h"
#include "tests/support/WmfPlayer.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using metafile::contents;
using metafile::finishTo;
using metafile::latin1;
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
using metafile::WmfPlayer;

// One EMF record as found in a file: its type, and the byte offset where it starts, from which the
// tests read fields at fixed distances.
struct EmfRecord {
    std::uint32_t type;
    qsizetype offset;
};

// Walks the file record by record, jumping by each record's own size field. A record of size 20 at
// offset 0 puts the next at 20. The walk stops when fewer than 8 bytes remain, so a trailing
// partial header is ignored.
std::vector<EmfRecord> emfRecords(const QByteArray& data)
{
    std::vector<EmfRecord> out;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const auto type = read<std::uint32_t>(data, at);
        const auto size = read<std::uint32_t>(data, at + 4);
        out.push_back({type, at});
        // A size of 0 would leave `at` where it is and loop forever. A record with a size below 8
        // is still listed, but the walk ends after it.
        if (size < 8)
            break;
        at += size;
    }
    return out;
}

// Adds the comparison as 0 or 1, so the result is how many records have the given type; it is 0
// for an empty list.
int countType(const std::vector<EmfRecord>& records, std::uint32_t type)
{
    int n = 0;
    for (const EmfRecord& r : records)
        n += r.type == type;
    return n;
}

// Record type numbers as the EMF format assigns them, limited to the ones the tests look for.
constexpr std::uint32_t EmrHeader = 1, EmrPolygon16 = 86, EmrPolyline16 = 87, EmrRectangle = 43,
                        EmrExtTextOutW = 84, EmrEof = 14, EmrStretchDiBits = 81, EmrSaveDc = 33,
                        EmrRestoreDc = 34, EmrSelectClipPath = 67;

// What every page draws: joined lines, a filled band, a box, a text.
void drawSample(platform::Canvas& c)
{
    // Colours are written with red in the low byte. Later tests look for pen 0xFF0000 as qRgb(0,
    // 0, 0xFF) and for brush 0x00C000 as qRgb(0, 0xC0, 0).
    c.setPen({0x0000FF, 1, platform::PenStyle::Solid});
    // Three points passed as one polyline are expected to come out as a single polyline record
    // with three points, not as two lines.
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
    platform::EmfCanvas canvas({4726, 2364}, 600);
    drawSample(canvas);
    // finishTo returns an error message on failure; an empty optional means the file was written.
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    const auto records = emfRecords(data);
    // At least a header, one drawing record and the end-of-file record.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().type, EmrHeader);
    EXPECT_EQ(records.back().type, EmrEof);
    // Bounds in device units, frame in 0.01 mm, the file's size and count.
    EXPECT_EQ(read<std::int32_t>(data, 8), 0);
    // Bounds are inclusive device pixels, so a page 4726 units wide has a right bound of 4725.
    EXPECT_EQ(read<std::int32_t>(data, 16), 4725);
    EXPECT_EQ(read<std::int32_t>(data, 20), 2363);
    // The frame is (extent − 1) × 2540 / dpi: 4725 × 2540 / 600 = 20002.5 across and 2363 × 2540 /
    // 600 ≈ 10003 down, both within 10 of the paper size.
    EXPECT_NEAR(read<std::int32_t>(data, 32), 20000, 10);      // 200 mm
    EXPECT_NEAR(read<std::int32_t>(data, 36), 10000, 10);      // 100 mm
    EXPECT_EQ(read<std::uint32_t>(data, 40), 0x464D4520u);     // " EMF"
    // The header's size and record-count fields must match the bytes actually written and the
    // records emfRecords walked.
    EXPECT_EQ(read<std::uint32_t>(data, 48), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(read<std::uint32_t>(data, 52), records.size());
    // Reference device and millimetres agree with 600 dpi.
    const double device = read<std::int32_t>(data, 72), mm = read<std::int32_t>(data, 80);
    EXPECT_NEAR(device / mm, 600 / 25.4, 0.2);
    // The canvas's own running count of records must match what ended up in the file.
    EXPECT_EQ(canvas.records(), static_cast<int>(records.size()));

    EXPECT_EQ(countType(records, EmrPolyline16), 1);           // three points, joined
    // Inside a polyline16 record, the point count follows the type, the size and the 16-byte
    // bounds, which puts it at byte 24.
    EXPECT_EQ(read<std::uint32_t>(data, records[static_cast<std::size_t>(std::find_if(records.begin(), records.end(),
        [](const EmfRecord& r) { return r.type == EmrPolyline16; }) - records.begin())].offset + 24), 3u);
    EXPECT_EQ(countType(records, EmrPolygon16), 1);
    EXPECT_EQ(countType(records, EmrRectangle), 1);
    EXPECT_EQ(countType(records, EmrExtTextOutW), 1);
}

struct EmfResolutionCase {
    const char* name;
    int dpiX;
    int dpiY;
};

class EmfResolution : public ::testing::TestWithParam<EmfResolutionCase> {};

// The frame and the fonts follow each direction's resolution, as a printer
// with different resolutions across and down lays the page out.
TEST_P(EmfResolution, FrameAndFontFollowEachDirection)
{
    // Extents of 2000 and 3000 after the inclusive −1. For FinerAcross, the frame is 2000 × 2540 /
    // 720 ≈ 7056 across and 3000 × 2540 / 360 ≈ 21167 down.
    const EmfResolutionCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("page.emf");
    const int w = 2001, h = 3001;
    // Separate resolutions across and down; the other constructor call passes one dpi for both.
    platform::EmfCanvas canvas({w, h}, c.dpiX, c.dpiY);
    drawSample(canvas);     // 10 points high
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    EXPECT_NEAR(read<std::int32_t>(data, 32), (w - 1) * 2540.0 / c.dpiX, 1);
    EXPECT_NEAR(read<std::int32_t>(data, 36), (h - 1) * 2540.0 / c.dpiY, 1);
    const double deviceX = read<std::int32_t>(data, 72), deviceY = read<std::int32_t>(data, 76);
    const double mmX = read<std::int32_t>(data, 80), mmY = read<std::int32_t>(data, 84);
    EXPECT_NEAR(deviceX / mmX, c.dpiX / 25.4, 0.2);
    EXPECT_NEAR(deviceY / mmY, c.dpiY / 25.4, 0.2);
    // The record that creates a font; its height shows which resolution the point size was
    // converted with.
    constexpr std::uint32_t EmrExtCreateFontIndirectW = 82;
    const auto records = emfRecords(data);
    const auto font = std::find_if(records.begin(), records.end(),
                                   [](const EmfRecord& r) { return r.type == EmrExtCreateFontIndirectW; });
    ASSERT_NE(font, records.end());
    // The font height is read 12 bytes in, after the type, the size and the object index. A
    // 10-point font at 1200 dpi down is 10 × 1200 / 72 ≈ 167 units. The sign is ignored, so only
    // the magnitude is checked.
    EXPECT_NEAR(std::abs(read<std::int32_t>(data, font->offset + 12)), 10.0 * c.dpiY / 72, 1);
}

// The name generator turns each case's name into the test name, e.g.
// Metafile/EmfResolution.FrameAndFontFollowEachDirection/FinerDown.
INSTANTIATE_TEST_SUITE_P(Metafile, EmfResolution, ::testing::Values(
    EmfResolutionCase{"Square600", 600, 600},
    EmfResolutionCase{"FinerDown", 600, 1200},
    EmfResolutionCase{"FinerAcross", 720, 360}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmfCanvas, ClipsAreSavedAndRestoredAroundTheirMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.emf");
    platform::EmfCanvas canvas({1000, 1000}, 600);
    // The rectangle clip and then the polygon clip each wrap their line. The counts below expect
    // one save/restore pair per clip set, and a clip path selected only for the polygon.
    canvas.setClipRect({0, 0, 500, 500});
    canvas.line(0, 0, 600, 600);
    const QPoint tri[] = {{0, 0}, {400, 0}, {0, 400}};
    canvas.setClipPolygon(tri, {0, 0, 500, 500});
    canvas.line(0, 0, 600, 600);
    canvas.clearClip();
    canvas.line(0, 600, 600, 0);
    // The picture's pixels are never set; only the fact that a StretchDIBits record is written is
    // checked.
    const QImage picture(4, 3, QImage::Format_RGB32);
    canvas.stretchDraw({10, 10, 50, 40}, picture);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const auto records = emfRecords(contents(path));
    EXPECT_EQ(countType(records, EmrSaveDc), 2);
    EXPECT_EQ(countType(records, EmrRestoreDc), 2);
    EXPECT_EQ(countType(records, EmrSelectClipPath), 1);
    EXPECT_EQ(countType(records, EmrStretchDiBits), 1);
}

// The whole file reaches the device in one piece, and a device that cannot
// take it is reported with its reason, never as success.
TEST(MetafileCanvas, FinishHandsOverTheWholeFileOrSaysWhy)
{
    for (const bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "EMF" : "WMF");
        // A fresh canvas is built for each device, because finishing uses a canvas up.
        auto make = [&]() -> std::unique_ptr<platform::MetafileCanvas> {
            if (enhanced)
                return std::make_unique<platform::EmfCanvas>(QSize(100, 100), 600);
            return std::make_unique<platform::WmfCanvas>(QSize(100, 100), 600, latin1);
        };
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        auto canvas = make();
        drawSample(*canvas);
        // A successful finish returns nullopt. The first four bytes then identify the format:
        // EMF's header record type is 1, and WMF starts with the key that the WMF size test also
        // checks.
        ASSERT_EQ(canvas->finish(whole), std::nullopt);
        const QByteArray file = whole.data();
        EXPECT_EQ(read<std::uint32_t>(file, 0), enhanced ? 1u : 0x9AC6CDD7u);
        // Finishing twice writes nothing more.
        EXPECT_TRUE(canvas->finish(whole).has_value());
        EXPECT_EQ(whole.data().size(), file.size());

        // This device is given one byte less than the file needs. The returned message must carry
        // the device's own reason.
        FailingDevice full(file.size() - 1);
        auto second = make();
        drawSample(*second);
        const std::optional<QString> error = second->finish(full);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QStringLiteral("No space left"))) << error->toStdString();
    }
}

TEST(MetafileCanvas, ADroppedCanvasTouchesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.wmf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file already at the path, whose contents must survive a canvas that is never finished.
        f.write("old");
    }
    {
        platform::WmfCanvas unfinished({100, 100}, 600, latin1);
        drawSample(unfinished);
    }   // dropped without finish: nothing is written anywhere
    EXPECT_EQ(contents(path), QByteArray("old"));
    // The only file in the directory is the old one, so no partial or temporary file is left
    // behind either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    platform::WmfCanvas canvas({100, 100}, 600, latin1);
    drawSample(canvas);
    // Finishing to the same path replaces the old contents.
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    EXPECT_EQ(read<std::uint32_t>(contents(path), 0), 0x9AC6CDD7u);
}

struct WmfSizeCase {
    const char* name;
    int width;
    int height;
    int dpiX;
    int dpiY;
    int unitsPerInch;
};

class WmfSize : public ::testing::TestWithParam<WmfSizeCase> {};

TEST_P(WmfSize, PlaceableHeaderGivesTheTrueSizeWithin16Bits)
{
    const WmfSizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("page.wmf");
    platform::WmfCanvas canvas({c.width, c.height}, c.dpiX, c.dpiY, latin1);
    // Units per inch are fixed when the canvas is built, from the page size and the two
    // resolutions; the cases list the values expected.
    EXPECT_EQ(canvas.unitsPerInch(), c.unitsPerInch);
    drawSample(canvas);
    // A line along the page's far edges lands on the box's.
    canvas.line(0, c.height - 1, c.width - 1, c.height - 1);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    EXPECT_EQ(read<std::uint32_t>(data, 0), 0x9AC6CDD7u);
    // The placeable header's units-per-inch field sits at offset 14, and the box's right and
    // bottom at offsets 10 and 12.
    EXPECT_EQ(read<std::uint16_t>(data, 14), c.unitsPerInch);
    const int right = read<std::int16_t>(data, 10), bottom = read<std::int16_t>(data, 12);
    // The box stays 64 below the largest 16-bit value. For LongerThan16BitsAt600, 80000 / 600 ≈
    // 133.3 inches × 245 units per inch ≈ 32667, which is under 32703.
    EXPECT_LE(right, 32767 - 64);
    EXPECT_LE(bottom, 32767 - 64);
    // True size: the box over units per inch is the page in inches, to
    // within the unit the box is rounded up to.
    const double unit = 1.0 / c.unitsPerInch;
    // Each tolerance is one file unit, because the box is rounded up to whole units.
    EXPECT_NEAR(double(right) / c.unitsPerInch, double(c.width) / c.dpiX, unit);
    EXPECT_NEAR(double(bottom) / c.unitsPerInch, double(c.height) / c.dpiY, unit);
    const auto records = wmfRecords(data);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, WmrEof);
    std::vector<WmfRecord> lines;
    std::copy_if(records.begin(), records.end(), std::back_inserter(lines),
                 [](const WmfRecord& r) { return r.function == WmrPolyline; });
    // Two polylines are expected: drawSample's route and the edge line drawn above.
    ASSERT_EQ(lines.size(), 2u);
    // A two-point polyline holds its count at offset 6, then x0, y0, x1, y1 from offset 8, so
    // offsets 12 and 14 are the end point. One device unit converted to file units, plus one, is
    // allowed for rounding.
    EXPECT_NEAR(read<std::int16_t>(data, lines[1].offset + 12), right, double(c.unitsPerInch) / c.dpiX + 1);
    EXPECT_NEAR(read<std::int16_t>(data, lines[1].offset + 14), bottom, double(c.unitsPerInch) / c.dpiY + 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrPolygon; }), 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrRectangle; }), 1);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == WmrExtTextOut; }), 1);
}

// Units per inch: the device's when the page fits, else the most that fit;
// the odd resolution and the one below the old divisor were written a few
// tenths of a percent and a hundredfold off.
INSTANTIATE_TEST_SUITE_P(Metafile, WmfSize, ::testing::Values(
    WmfSizeCase{"Custom20x10At600", 4726, 2364, 600, 600, 600},
    WmfSizeCase{"A3LandscapeAt600", 9921, 7016, 600, 600, 600},
    WmfSizeCase{"LongerThan16BitsAt600", 80000, 5000, 600, 600, 245},
    WmfSizeCase{"LongerThan16BitsAt300", 40000, 3000, 300, 300, 245},
    WmfSizeCase{"LongerThan16BitsAt1200", 100000, 9000, 1200, 1200, 392},
    WmfSizeCase{"LongerThan16BitsAt203", 40000, 2000, 203, 203, 165},
    WmfSizeCase{"HigherThan16BitsAt203", 3000, 50001, 203, 203, 132},
    WmfSizeCase{"FarLongerThanTheResolution", 3000000, 500, 96, 96, 1},
    WmfSizeCase{"FinerDown", 9921, 14032, 600, 1200, 1200},
    WmfSizeCase{"FinerDownAndLong", 40000, 20000, 600, 1200, 490}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WmfCanvas, LongRoutesAreCutJustOutsideThePageNotWrapped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("route.wmf");
    // At 600 dpi, a 2000 × 1000 page keeps 600 units per inch. The asserts below show a guard 16
    // units outside each edge: −16 to 2016 across and −16 to 1016 down.
    platform::WmfCanvas canvas({2000, 1000}, 600, latin1);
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
    // Cut by a polygon clip first, then by the guard.
    const QPoint wedge[] = {{-90000, -90000}, {90000, -90000}, {0, 90000}};
    canvas.setClipPolygon(wedge, {-100000, -100000, 100000, 100000});
    canvas.line(-200000, 600, 200000, 600);
    canvas.setPenWidth(9);
    canvas.line(-200000, 700, 200000, 700);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    const auto records = wmfRecords(data);
    int lines = 0;
    for (const WmfRecord& r : records) {
        if (r.function == WmrPolyline || r.function == WmrPolygon) {
            // Polyline and polygon records hold a 16-bit count at offset 6, then 4-byte x, y pairs
            // from offset 8.
            const int n = read<std::int16_t>(data, r.offset + 6);
            for (int i = 0; i < n; ++i) {
                const int x = read<std::int16_t>(data, r.offset + 8 + 4 * i);
                const int y = read<std::int16_t>(data, r.offset + 10 + 4 * i);
                EXPECT_GE(x, -16);
                EXPECT_LE(x, 2016);
                EXPECT_GE(y, -16);
                EXPECT_LE(y, 1016);
            }
            // The route's horizontal part, (−200000, 500) to (200000, 500), must be cut to −16 …
            // 2016 rather than wrapped into 16 bits. Its vertical part lies wholly right of the
            // guard, so nothing of it is written.
            if (r.function == WmrPolyline && n == 2 && read<std::int16_t>(data, r.offset + 10) == 500) {
                // The horizontal part keeps its height; its ends lie on the guard.
                EXPECT_EQ(read<std::int16_t>(data, r.offset + 8), -16);
                EXPECT_EQ(read<std::int16_t>(data, r.offset + 12), 2016);
                ++lines;
            }
        }
        // Rectangles and clip rectangles hold four 16-bit values from offset 6; each must also lie
        // within the guard.
        if (r.function == WmrRectangle || r.function == WmrIntersectClipRect)
            for (int i = 0; i < 4; ++i) {
                const int v = read<std::int16_t>(data, r.offset + 6 + 2 * i);
                EXPECT_GE(v, -16);
                EXPECT_LE(v, 2016);
            }
    }
    // Exactly one cut piece of the horizontal part is written.
    EXPECT_EQ(lines, 1);
}

struct JoinCase {
    const char* name;
    platform::PenStyle style;
    void (*change)(platform::Canvas&);
    int polylines;      // a route continued after the change
};

class MetafileLineJoin : public ::testing::TestWithParam<JoinCase> {};

// Lines are joined into one polyline only while what they are drawn with
// stays: the part after a change must be written with the new state.
TEST_P(MetafileLineJoin, BreaksWhereTheStateChanges)
{
    const JoinCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("join.wmf");
    platform::WmfCanvas canvas({1000, 1000}, 600, latin1);
    canvas.setPen({0x000000, 1, c.style});
    // An opaque background fills a styled pen's gaps. The DashedBackgroundColour case expects a
    // change of brush colour to count as a change of that background colour.
    canvas.setBackgroundMode(platform::BackgroundMode::Opaque);
    canvas.setBrushColour(0xFFFFFF);
    // The two lines share the point (200, 10), so they are joined into one polyline. The third
    // line continues from (400, 10) and joins too unless the change splits the polyline.
    canvas.line(10, 10, 200, 10);
    canvas.line(200, 10, 400, 10);
    c.change(canvas);
    canvas.line(400, 10, 600, 10);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    constexpr std::uint16_t WmrSetBkColor = 0x0201;
    // `at` is the index of each record. The checks compare where the last background-colour record
    // falls relative to the first and last polylines.
    int polylines = 0, lastBackground = -1, firstLine = -1, lastLine = -1, at = 0;
    for (const WmfRecord& r : wmfRecords(data)) {
        if (r.function == WmrPolyline) {
            ++polylines;
            if (firstLine < 0)
                firstLine = at;
            lastLine = at;
        }
        if (r.function == WmrSetBkColor)
            lastBackground = at;
        ++at;
    }
    EXPECT_EQ(polylines, c.polylines);
    // For styled pens, a new background colour must be written after the first polyline and before
    // the second, so the second is played with it.
    if (c.polylines == 2 && c.style != platform::PenStyle::Solid) {
        EXPECT_TRUE(lastBackground > firstLine && lastBackground < lastLine) << "the new background written between";
    }
}

// A solid pen has no gaps, so in SolidKeepsJoinAcrossBackground a brush change leaves the route as
// one polyline.
INSTANTIATE_TEST_SUITE_P(Metafile, MetafileLineJoin, ::testing::Values(
    JoinCase{"DashedBackgroundColour", platform::PenStyle::Dash,
             [](platform::Canvas& c) { c.setBrushColour(0x00FFFF); }, 2},
    JoinCase{"DottedBackgroundMode", platform::PenStyle::Dot,
             [](platform::Canvas& c) { c.setBackgroundMode(platform::BackgroundMode::Transparent); }, 2},
    JoinCase{"PenColour", platform::PenStyle::Solid, [](platform::Canvas& c) { c.setPenColour(0xFF); }, 2},
    JoinCase{"PenStyle", platform::PenStyle::Solid,
             [](platform::Canvas& c) { c.setPen({0x000000, 1, platform::PenStyle::Dash}); }, 2},
    JoinCase{"SolidKeepsJoinAcrossBackground", platform::PenStyle::Solid,
             [](platform::Canvas& c) { c.setBrushColour(0x00FFFF); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace


// A U: the clip of a band whose notch must stay empty.
const std::vector<QPoint> UShape = {{40, 40}, {360, 40}, {360, 260}, {260, 260},
                                    {260, 120}, {140, 120}, {140, 260}, {40, 260}};

// Even-odd test with a horizontal ray to the right, plus a distance test that returns true as soon
// as p lies within reach of any edge. For the U, the point (200, 200) crosses the edges at x = 260
// and 360. That is two crossings, so it is outside, and it is 60 from the nearest edge.
bool insideOrNear(QPointF p, const std::vector<QPoint>& poly, double reach)
{
    bool inside = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        // The half-open comparison skips horizontal edges, so the division never has a zero
        // denominator.
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            inside = !inside;
        const QPointF d = b - a;
        // The projection of p onto the edge is clamped to the segment, so the distance measured is
        // to the nearest point of the edge, not of its infinite line.
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        const QPointF near = a + t * d - p;
        if (std::hypot(near.x(), near.y()) <= reach)
            return true;
    }
    return inside;
}

struct ClipCase {
    const char* name;
    int penWidth;
    platform::PenStyle style;
    // Each flag adds one group of marks to drawUnderClip. FillsWidePen sets two flags, so it
    // combines an outline with fills.
    bool hatch;        // lines across the whole shape, as a hatched band draws them
    bool outline;      // the shape's own outline, clear brush: its inner half shows
    bool filled;       // a filled polygon and ellipse across the notch
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.name;
}

class WmfPolygonClip : public ::testing::TestWithParam<ClipCase> {};

// The same calls go to the WMF canvas and to ImageCanvas, so the played file and the image can be
// compared pixel for pixel.
void drawUnderClip(platform::Canvas& c, const ClipCase& k)
{
    c.setPen({0x000000, k.penWidth, k.style});
    c.setBrushStyle(platform::BrushStyle::Clear);
    // The clip polygon is given with the page's rectangle as its bounds.
    c.setClipPolygon(UShape, {0, 0, 400, 300});
    if (k.hatch) {
        // Diagonal lines every 23 units start far left, so the early ones still cross into the
        // shape. For example, x = −260 ends at (20, 300).
        for (int x = -260; x < 400; x += 23)
            c.line(x, 20, x + 280, 300);
        for (int y = 25; y < 300; y += 17)
            c.line(20, y, 380, y);
    }
    if (k.outline) {
        c.setPenColour(0x0000FF);
        // With a clear brush, only the pen's inner half inside the clip should show.
        c.polygon(UShape);
    }
    if (k.filled) {
        c.setBrushColour(0x00C000);
        const QPoint band[] = {{100, 80}, {300, 80}, {300, 200}, {100, 200}};
        c.polygon(band);
        c.setBrushColour(0xC00000);
        // The ellipse reaches below the clip, and the rectangle crosses the notch, whose part must
        // stay empty.
        c.ellipse({150, 150, 250, 290});
        c.rectangle({180, 60, 220, 280});
    }
    c.clearClip();
    // After the clip, the canvas's own pen and brush again.
    c.setPen({0x000000, 1, platform::PenStyle::Solid});
    c.setBrushColour(0x808080);
    // This rectangle is drawn after clearClip. The played-back checks at (65, 65) for the grey
    // fill and at (50, 65) for the black left edge show that pen and brush were restored.
    c.rectangle({50, 50, 80, 80});
}

// Hatch lines and outlines under a concave clip: the file holds only what
// the clip shows, and played back it looks as the image canvas draws it.
TEST_P(WmfPolygonClip, WritesOnlyWhatTheClipShows)
{
    const ClipCase& k = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.wmf");
    // At 96 dpi, device units and the 400 × 300 images below line up pixel for pixel.
    platform::WmfCanvas canvas({400, 300}, 96, latin1);
    drawUnderClip(canvas, k);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);

    // A point may lie up to half the pen width plus one pixel outside the U, so width 9 gives 5.5.
    const double reach = k.penWidth / 2.0 + 1.0;
    int shapes = 0, outside = 0;
    QPointF firstOutside;
    for (const WmfRecord& r : wmfRecords(data)) {
        if (r.function != WmrPolyline && r.function != WmrPolygon)
            continue;
        ++shapes;
        const int n = read<std::int16_t>(data, r.offset + 6);
        for (int i = 0; i < n; ++i) {
            const QPointF p(read<std::int16_t>(data, r.offset + 8 + 4 * i), read<std::int16_t>(data, r.offset + 10 + 4 * i));
            // Counts every written point that falls outside, and keeps the first one for the
            // failure message.
            if (!insideOrNear(p, UShape, reach) && outside++ == 0)
                firstOutside = p;
        }
    }
    EXPECT_GT(shapes, 0);
    EXPECT_EQ(outside, 0) << "first at " << firstOutside.x() << ", " << firstOutside.y();
    // Keeps the cut pieces from growing into an unbounded number of records.
    EXPECT_LT(wmfRecords(data).size(), 3000u);

    QImage played(400, 300, QImage::Format_RGB32), drawn(400, 300, QImage::Format_RGB32);
    played.fill(Qt::white);
    drawn.fill(Qt::white);
    {
        WmfPlayer player(&played);
        player.play(data);
    }
    {
        platform::ImageCanvas image(&drawn);
        drawUnderClip(image, k);
    }
    EXPECT_EQ(played.pixel(65, 65), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(played.pixel(50, 65), qRgb(0, 0, 0));
    if (k.style != platform::PenStyle::Solid)
        return;     // dash patterns restart on each piece: only where they lie was checked
    // Loosely alike: each image's marked pixels lie within a pixel of the other's.
    auto marked = [](const QImage& im, int x, int y) {
        return x >= 0 && y >= 0 && x < im.width() && y < im.height() && im.pixel(x, y) != qRgb(255, 255, 255);
    };
    // Counts a's marked pixels that have no marked pixel within the 3 × 3 square around the same
    // place in b, and returns a's marked total through `total`.
    auto unmatched = [&](const QImage& a, const QImage& b, int& total) {
        int missing = 0;
        total = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (!marked(a, x, y))
                    continue;
                ++total;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = marked(b, x + dx, y + dy);
                missing += !near;
            }
        return missing;
    };
    int playedTotal = 0, drawnTotal = 0;
    const int extra = unmatched(played, drawn, playedTotal);
    const int missing = unmatched(drawn, played, drawnTotal);
    // At least 500 marked pixels, so that the 1% tolerances below compare real drawing.
    EXPECT_GT(drawnTotal, 500);
    EXPECT_LE(extra, playedTotal / 100) << "marked in the file, not on the image";
    EXPECT_LE(missing, drawnTotal / 100) << "on the image, not in the file";
}

INSTANTIATE_TEST_SUITE_P(Metafile, WmfPolygonClip, ::testing::Values(
    ClipCase{"ThinHatch", 1, platform::PenStyle::Solid, true, false, false},
    ClipCase{"DashedHatchAndOutline", 1, platform::PenStyle::Dash, true, true, false},
    ClipCase{"WideHatch", 5, platform::PenStyle::Solid, true, false, false},
    ClipCase{"WideOutlineInnerHalf", 9, platform::PenStyle::Solid, false, true, false},
    ClipCase{"FillsThinPen", 1, platform::PenStyle::Solid, false, false, true},
    ClipCase{"FillsWidePen", 6, platform::PenStyle::Solid, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Pixels of a colour in one image with none of that colour within a pixel in
// the other: a loose match that still sees a seam line where there is none.
int unmatchedColour(const QImage& a, const QImage& b, QRgb colour, int& total)
{
    // Out-of-range neighbours count as not having the colour, so pixels at the image edge are
    // matched only against what is inside.
    auto has = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < b.width() && y < b.height() && b.pixel(x, y) == colour;
    };
    int missing = 0;
    total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Only pixels exactly of the colour count; anti-aliased neighbours of other colours
            // are ignored.
            if (a.pixel(x, y) != colour)
                continue;
            ++total;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = has(x + dx, y + dy);
            missing += !near;
        }
    return missing;
}

struct LargePolygonCase {
    const char* name;
    int points;
    platform::Colour pen;
    bool filled;
    int shift;          // device units the band is moved left, past the page's edge
};

void PrintTo(const LargePolygonCase& c, std::ostream* os)
{
    *os << c.name;
}

class WmfLargePolygon : public ::testing::TestWithParam<LargePolygonCase> {};

// A band with a wavy top edge of many points, as the chart draws them.
std::vector<QPoint> wavyBand(int count, int shift)
{
    std::vector<QPoint> band;
    const int top = count - 2;
    for (int i = 0; i < top; ++i) {
        const double x = 20.0 + 760.0 * i / (top - 1) + shift;
        band.emplace_back(static_cast<int>(std::lround(x)),
                          static_cast<int>(std::lround(120 + 60 * std::sin(i * 0.0031) + 3 * std::sin(i * 0.4))));
    }
    band.emplace_back(780 + shift, 320);
    band.emplace_back(20 + shift, 320);
    return band;
}

TEST_P(WmfLargePolygon, IsWrittenWholeInRecordsReadersTake)
{
    const LargePolygonCase& c = GetParam();
    // The shift is negated, so CutByTheGuard's 100 moves the band to x = −80 … 680, across the −16
    // guard.
    const std::vector<QPoint> band = wavyBand(c.points, -c.shift);
    auto draw = [&](platform::Canvas& canvas) {
        canvas.setPen({c.pen, 1, platform::PenStyle::Solid});
        canvas.setBrushColour(0x00C000);
        if (!c.filled)
            canvas.setBrushStyle(platform::BrushStyle::Clear);
        canvas.polygon(band);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("band.wmf");
    platform::WmfCanvas canvas({800, 400}, 96, latin1);
    draw(canvas);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    int shapes = 0;
    for (const WmfRecord& r : wmfRecords(data))
        if (r.function == WmrPolygon || r.function == WmrPolyline) {
            ++shapes;
            // The count is a 16-bit field. Bands of 33000 to 49999 points must therefore be split
            // over several records of at most 32000 points each.
            EXPECT_LE(read<std::int16_t>(data, r.offset + 6), 32000);
        }
    EXPECT_GT(shapes, 0) << "nothing written";

    QImage played(800, 400, QImage::Format_RGB32), drawn(800, 400, QImage::Format_RGB32);
    played.fill(Qt::white);
    drawn.fill(Qt::white);
    {
        WmfPlayer player(&played);
        player.play(data);
    }
    {
        platform::ImageCanvas image(&drawn);
        draw(image);
    }
    // Green is the fill and blue is the pen 0xFF0000. In Filled45000PenOfItsColour the pen is the
    // fill colour, so no blue is drawn and both blue totals are 0.
    for (QRgb colour : {qRgb(0, 0xC0, 0), qRgb(0, 0, 0xFF)}) {
        int playedTotal = 0, drawnTotal = 0;
        const int extra = unmatchedColour(played, drawn, colour, playedTotal);
        const int missing = unmatchedColour(drawn, played, colour, drawnTotal);
        // The tolerance is 0.1% of the pixels plus two.
        EXPECT_LE(extra, playedTotal / 1000 + 2) << "colour " << std::hex << colour << ": in the file, not on the image";
        EXPECT_LE(missing, drawnTotal / 1000 + 2) << "colour " << std::hex << colour << ": on the image, not in the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Metafile, WmfLargePolygon, ::testing::Values(
    LargePolygonCase{"Filled33000", 33000, 0xFF0000, true, 0},
    LargePolygonCase{"Filled45000PenOfItsColour", 45000, 0x00C000, true, 0},
    LargePolygonCase{"Outline45000", 45000, 0xFF0000, false, 0},
    LargePolygonCase{"Filled49999", 49999, 0xFF0000, true, 0},
    LargePolygonCase{"CutByTheGuard", 49999, 0xFF0000, true, 100}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct TextPlaceCase {
    const char* name;
    int pageWidth;      // device units at 600 dpi
    QPoint at;
    int fileX;          // where the file puts it; 0: not written
};

class WmfTextPlace : public ::testing::TestWithParam<TextPlaceCase> {};

// A text is dropped only when its reference point cannot be written: one
// starting off the page may reach onto it.
TEST_P(WmfTextPlace, IsWrittenWhenItsPointFits16Bits)
{
    const TextPlaceCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("text.wmf");
    // A 2000-unit page keeps 600 units per inch, while an 80000-unit page is scaled down to fit 16
    // bits.
    platform::WmfCanvas canvas({c.pageWidth, 1000}, 600, latin1);
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontPointSize(10);
    canvas.textOut(c.at.x(), c.at.y(), QStringLiteral("A long label reaching onto the page"));
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    std::vector<WmfRecord> texts;
    const auto records = wmfRecords(data);
    std::copy_if(records.begin(), records.end(), std::back_inserter(texts),
                 [](const WmfRecord& r) { return r.function == WmrExtTextOut; });
    if (c.fileX == 0) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1u);
    // The text record's x is read at offset 8; 0 in fileX means that no text record is expected.
    EXPECT_EQ(read<std::int16_t>(data, texts[0].offset + 8), c.fileX);    // x follows y
}

// ScaledIntoRange: an 80000-unit page at 600 dpi is written at 245 units per inch, so −60000 × 245
// / 600 = −24500. Beyond16Bits: −40000 does not fit 16 bits, so the text is dropped. An anchor off
// the page that still fits is kept.
INSTANTIATE_TEST_SUITE_P(Metafile, WmfTextPlace, ::testing::Values(
    TextPlaceCase{"OnThePage", 2000, {100, 100}, 100},
    TextPlaceCase{"StartingLeftOfThePage", 2000, {-200, 100}, -200},
    TextPlaceCase{"BelowThePage", 2000, {100, 5000}, 100},
    TextPlaceCase{"FarLeftWithin16Bits", 2000, {-32000, 100}, -32000},
    TextPlaceCase{"Beyond16Bits", 2000, {-40000, 100}, 0},
    TextPlaceCase{"ScaledIntoRange", 80000, {-60000, 100}, -24500}),
    [](const auto& info) { return std::string(info.param.name); });

struct EllipseCase {
    const char* name;
    Rect box;
    bool whole;         // written as an ellipse record
};

class WmfEllipse : public ::testing::TestWithParam<EllipseCase> {};

// An ellipse crossing the guard is cut, not squeezed into it: played back,
// the file shows the page's ellipse.
TEST_P(WmfEllipse, ShowsWhatThePageShows)
{
    const EllipseCase& c = GetParam();
    auto draw = [&](platform::Canvas& canvas) {
        canvas.setPen({0xFF0000, 1, platform::PenStyle::Solid});
        canvas.setBrushColour(0x00C000);
        canvas.ellipse(c.box);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("ellipse.wmf");
    platform::WmfCanvas canvas({800, 600}, 96, latin1);
    draw(canvas);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    const auto records = wmfRecords(data);
    // Only an ellipse wholly on the page is written as an ellipse record; the others must be drawn
    // as cut shapes.
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const WmfRecord& r) { return r.function == metafile::WmrEllipse; }),
              c.whole ? 1 : 0);
    QImage played(800, 600, QImage::Format_RGB32), drawn(800, 600, QImage::Format_RGB32);
    played.fill(Qt::white);
    drawn.fill(Qt::white);
    {
        WmfPlayer player(&played);
        player.play(data);
    }
    {
        platform::ImageCanvas image(&drawn);
        draw(image);
    }
    for (QRgb colour : {qRgb(0, 0xC0, 0), qRgb(0, 0, 0xFF)}) {
        int playedTotal = 0, drawnTotal = 0;
        const int extra = unmatchedColour(played, drawn, colour, playedTotal);
        const int missing = unmatchedColour(drawn, played, colour, drawnTotal);
        // At least 100 green pixels, so an ellipse missing from the file cannot pass as a match of
        // nothing.
        if (colour == qRgb(0, 0xC0, 0)) {
            EXPECT_GT(drawnTotal, 100);
        }
        // The tolerance is 2% plus two, looser than for the large polygons.
        EXPECT_LE(extra, playedTotal / 50 + 2) << "colour " << std::hex << colour << ": in the file, not on the image";
        EXPECT_LE(missing, drawnTotal / 50 + 2) << "colour " << std::hex << colour << ": on the image, not in the file";
    }
}

// AroundThePage is centred on the page with radii over 20000, so the whole 800 × 600 page lies
// inside and should play back as fill.
INSTANTIATE_TEST_SUITE_P(Metafile, WmfEllipse, ::testing::Values(
    EllipseCase{"OnThePage", {100, 100, 400, 350}, true},
    EllipseCase{"CrossingTheLeftEdge", {-3000, 100, 500, 500}, false},
    EllipseCase{"CrossingTopAndRight", {300, -2000, 1500, 400}, false},
    EllipseCase{"AroundThePage", {-20000, -20000, 20800, 20600}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    Rect dest;
    bool written;
};

class WmfPicture : public ::testing::TestWithParam<PictureCase> {};

// A picture reaching past the guard keeps the part inside, in its place:
// the pixels written are those the page shows there.
TEST_P(WmfPicture, KeepsThePartInsideInPlace)
{
    const PictureCase& c = GetParam();
    // Each column and row its own colour, 100 device units a pixel.
    QImage picture(80, 20, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3, y * 10, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.wmf");
    // The guard lies 16 units outside this 10000 × 3000 page: −16 … 10016 across and −16 … 3016
    // down.
    platform::WmfCanvas canvas({10000, 3000}, 600, latin1);
    canvas.stretchDraw(c.dest, picture);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    constexpr std::uint16_t WmrStretchDib = 0x0F43;
    std::vector<WmfRecord> pictures;
    const auto records = wmfRecords(data);
    std::copy_if(records.begin(), records.end(), std::back_inserter(pictures),
                 [](const WmfRecord& r) { return r.function == WmrStretchDib; });
    ASSERT_EQ(pictures.size(), c.written ? 1u : 0u);
    if (!c.written)
        return;
    const qsizetype at = pictures[0].offset;
    // The record stores the destination height, width, y and x at offsets 20 to 26. The bitmap
    // header starts at 28, with the width at +4 and the height at +8.
    const int destHeight = read<std::int16_t>(data, at + 20), destWidth = read<std::int16_t>(data, at + 22);
    const int destY = read<std::int16_t>(data, at + 24), destX = read<std::int16_t>(data, at + 26);
    const int columns = read<std::int32_t>(data, at + 28 + 4), rows = read<std::int32_t>(data, at + 28 + 8);
    ASSERT_GT(columns, 0);
    ASSERT_GT(rows, 0);
    // The file's pixels, bottom row first: the first column's and the top
    // row's colours say which of the picture's pixels came first.
    const qsizetype pixels = at + 28 + 40;
    // Pixels are 4 bytes each after a 40-byte header, and rows run bottom-up, so the last stored
    // row is the picture's top. Byte +2 (red) / 3 gives the first column, and byte +1 (green) / 10
    // gives the first row.
    const int firstColumn = read<std::uint8_t>(data, pixels + static_cast<qsizetype>(rows - 1) * columns * 4 + 2) / 3;
    const int firstRow = read<std::uint8_t>(data, pixels + static_cast<qsizetype>(rows - 1) * columns * 4 + 1) / 10;
    // Each pixel 100 units across and down, from where the page put it.
    const Rect n = c.dest.normalized();
    EXPECT_EQ(destX, n.left + firstColumn * 100);
    EXPECT_EQ(destY, n.top + firstRow * 100);
    EXPECT_EQ(destWidth, columns * 100);
    EXPECT_EQ(destHeight, rows * 100);
    // It covers the picture's part inside the guard, and little more.
    EXPECT_LE(destX, std::max(n.left, -16));
    EXPECT_GE(destX + destWidth, std::min(n.right, 10016));
    EXPECT_GT(destX, std::max(n.left, -16) - 100);
    EXPECT_LT(destX + destWidth, std::min(n.right, 10016) + 100);
    EXPECT_LE(destY, std::max(n.top, -16));
    EXPECT_GE(destY + destHeight, std::min(n.bottom, 3016));
}

// OffThePage ends at −1000, wholly left of the −16 guard, so no picture record is written.
INSTANTIATE_TEST_SUITE_P(Metafile, WmfPicture, ::testing::Values(
    PictureCase{"OnThePage", {100, 100, 8100, 2100}, true},
    PictureCase{"ReachingLeft", {-5000, 0, 3000, 2000}, true},
    PictureCase{"ReachingRightAndDown", {5000, 2000, 13000, 4000}, true},
    PictureCase{"ReachingUpAndLeft", {-3050, -550, 4950, 1450}, true},
    PictureCase{"OffThePage", {-9000, 0, -1000, 2000}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The enhanced format has room for any coordinate: the picture is written
// whole, where it was drawn.
TEST(EmfCanvas, WritesAPictureReachingOffThePageWhole)
{
    QImage picture(80, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.emf");
    platform::EmfCanvas canvas({4000, 2000}, 600);
    canvas.stretchDraw({-5000, 0, 3000, 2000}, picture);
    ASSERT_FALSE(finishTo(canvas, path).has_value());
    const QByteArray data = contents(path);
    const auto records = emfRecords(data);
    const auto it = std::find_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.type == EmrStretchDiBits; });
    ASSERT_NE(it, records.end());
    // Bounds, then the destination's origin and, after the source, its extent.
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 8), -5000);
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 16), 3000);
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 24), -5000);
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 28), 0);
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 72), 8000);
    EXPECT_EQ(read<std::int32_t>(data, it->offset + 76), 2000);
}

} // namespace
