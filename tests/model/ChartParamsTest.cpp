/*
 * Checks the chart layout record byte by byte against the field table of ChartParamsFields.h,
 * which gives each field's offset, bytes, kind and name for a given startup date and page. imageOf
 * turns a layout into its stored bytes, and expectFields compares each field's slice so that a
 * failure names the field. The tests cover the table itself, new and defaulted layouts with and
 * without a printer, what SetLayoutDefaults leaves alone, page sizes in whole centimetres and the
 * shortening of long file names.
 */
#include "model/ChartParams.h"

#include "model/DayNumber.h"
#include "model/RecordImage.h"
#include "model/Text.h"
#include "tests/model/ChartParamsFields.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using chartparamstest::Field;
using chartparamstest::Kind;
using chartparamstest::PageExpectation;

// The buffer is exactly sizeof(ChartParams) bytes and starts zeroed; writeImage fills it, and the
// tests read fields from it by offset.
QByteArray imageOf(const model::ChartParams& layout)
{
    QByteArray out(sizeof(model::ChartParams), '\0');
    model::writeImage(layout, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// No printer and no window: an A4 landscape sheet at 600 dpi, no chart box.
const PageExpectation kNoPrinter{7016, 4961, 29.0, 21.0, 0, 0};

TEST(ChartParamsFieldTable, CoversEveryByteInOrder)
{
    // Only offsets and byte lengths are checked here, so the date passed (0.0) makes no
    // difference.
    const std::vector<Field> fields = chartparamstest::newLayoutFields(0.0, kNoPrinter);
    int next = 0;
    for (const Field& f : fields) {
        // Each field must start where the one before ended: no gap, no overlap.
        EXPECT_EQ(f.offset, next) << f.name;
        next = f.offset + static_cast<int>(f.bytes.size());
    }
    // 9480 bytes in all; the file name field at 9328 with 152 bytes ends exactly there, so it is
    // the last field.
    EXPECT_EQ(next, 9480);
}

void expectFields(const QByteArray& image, const std::vector<Field>& fields)
{
    for (const Field& f : fields)
        EXPECT_EQ(image.mid(f.offset, f.bytes.size()), f.bytes) << f.name << " at " << f.offset;
}

TEST(ChartParamsDefaults, NewLayoutHoldsEveryDefault)
{
    const model::ChartParams layout;
    // A new layout must already hold the startup date and the no-printer A4 page without any call
    // to SetLayoutDefaults.
    expectFields(imageOf(layout), chartparamstest::newLayoutFields(model::StartupDate(), kNoPrinter));
}

TEST(ChartParamsDefaults, PrinterAndChartBoxGiveThePageAndChartSize)
{
    model::LayoutEnvironment environment;
    environment.printerDpiX = 300;
    environment.printerDpiY = 300;
    environment.printerPageWidth = 2400;     // printable A4 portrait at 300 dpi
    environment.printerPageHeight = 3360;
    environment.chartBoxWidth = 812;
    environment.chartBoxHeight = 530;
    model::ChartParams layout;
    // At 300 dpi a centimetre is 118 pixels (118.1 rounded), so 2400 / 118 = 20.3 gives 20 cm and
    // 3360 / 118 = 28.47 gives 28; the chart box passes through as 812 by 530.
    model::SetLayoutDefaults(layout, environment);
    expectFields(imageOf(layout), chartparamstest::newLayoutFields(model::StartupDate(),
                                                                   {2400, 3360, 20.0, 28.0, 812, 530}));
}

// Every byte starts as 0xA5: a field the defaults forget keeps it and fails.
TEST(ChartParamsDefaults, WritesEveryFieldButKeepsStylesAndPads)
{
    model::ChartParams layout;
    std::vector<unsigned char> garbage(sizeof layout, 0xA5);
    model::readImage(layout, garbage.data());
    model::SetLayoutDefaults(layout);
    const QByteArray image = imageOf(layout);
    for (const Field& f : chartparamstest::newLayoutFields(model::StartupDate(), kNoPrinter)) {
        // Style and pad fields must be left as they were; every other field must now hold its
        // default.
        const QByteArray expected = (f.kind == Kind::Style || f.kind == Kind::Pad)
                                        ? QByteArray(f.bytes.size(), char(0xA5))
                                        : f.bytes;
        EXPECT_EQ(image.mid(f.offset, f.bytes.size()), expected) << f.name << " at " << f.offset;
    }
}

TEST(ChartParamsDefaults, TwiceGivesTheSameBytes)
{
    model::ChartParams layout;
    layout.TopAxisFontStyle = model::FontBold | model::FontItalic;
    model::writeField(layout.Name, QStringLiteral("Site works"));
    layout.ElementListCount = 2;
    model::SetLayoutDefaults(layout);
    const QByteArray once = imageOf(layout);
    model::SetLayoutDefaults(layout);
    EXPECT_EQ(imageOf(layout), once);
    EXPECT_EQ(layout.TopAxisFontStyle, model::FontBold | model::FontItalic);
    EXPECT_EQ(model::readField(layout.Name), QStringLiteral("default"));
}

struct PrinterCase {
    const char* name;
    int dpiX, dpiY, pageWidth, pageHeight;
    int expectWidthPixels, expectHeightPixels;
    double expectWidthCm, expectHeightCm;
};

class PrinterPage : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterPage, GivesWholeCentimetres)
{
    const PrinterCase& c = GetParam();
    model::LayoutEnvironment environment;
    environment.printerDpiX = c.dpiX;
    environment.printerDpiY = c.dpiY;
    environment.printerPageWidth = c.pageWidth;
    environment.printerPageHeight = c.pageHeight;
    model::ChartParams layout;
    model::SetLayoutDefaults(layout, environment);
    EXPECT_EQ(layout.PrinterPageWidth, c.expectWidthPixels);
    EXPECT_EQ(layout.PrinterPageHeight, c.expectHeightPixels);
    EXPECT_EQ(layout.CustomWidth, c.expectWidthCm);
    EXPECT_EQ(layout.CustomHeight, c.expectHeightCm);
}

// Each axis uses its own resolution: 600 dpi gives 236 per cm and 6600 / 236 = 27.97 gives 27,
// while 300 dpi gives 118 and 2000 / 118 = 16.9 gives 16. Zero, one dpi (0.39 per cm) and a
// negative page fall back to the no-printer sheet.
INSTANTIATE_TEST_SUITE_P(ChartParamsDefaults, PrinterPage, ::testing::Values(
    // 600 dpi is 236 pixels per cm (236.2 rounded): 7016 / 236 = 29.7 gives 29.
    PrinterCase{"A4Landscape600", 600, 600, 7016, 4961, 7016, 4961, 29.0, 21.0},
    // 96 dpi rounds up to 38 per cm: 816 / 38 = 21.5, 1056 / 38 = 27.8.
    PrinterCase{"Letter96", 96, 96, 816, 1056, 816, 1056, 21.0, 27.0},
    PrinterCase{"UnequalResolutions", 600, 300, 6600, 2000, 6600, 2000, 27.0, 16.0},
    // No usable printer: the A4 landscape sheet at 600 dpi.
    PrinterCase{"NoPrinter", 0, 0, 0, 0, 7016, 4961, 29.0, 21.0},
    PrinterCase{"ResolutionBelowOnePixelPerCm", 1, 1, 100, 100, 7016, 4961, 29.0, 21.0},
    PrinterCase{"NegativePage", 600, 600, -5, 4961, 7016, 4961, 29.0, 21.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartParamsFileName, LongNamesKeepTheirLastHundredCharacters)
{
    struct Case { QString name; QByteArray stored; };
    // Exactly 100 characters ending in Z, so the kept tail is easy to see: one character more and
    // the stored name becomes "..." followed by these 100.
    const QString hundred = QString(99, QLatin1Char('a')) + QLatin1Char('Z');
    const Case cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("C:/plans/route.LV8"), "C:/plans/route.LV8"},
        {hundred, hundred.toLatin1()},
        {QLatin1Char('x') + hundred, "..." + hundred.toLatin1()},
        {QString(50, QLatin1Char('y')) + hundred, "..." + hundred.toLatin1()},
        {QString(300, QLatin1Char('y')) + hundred, "..." + hundred.toLatin1()},
        {QStringLiteral("\u00e9t\u00e9.LV8"), "\xe9t\xe9.LV8"},
    };
    for (const Case& c : cases) {
        model::ChartParams layout;
        // Filling the field with 'q' first makes the comparison of all 152 bytes also catch any
        // byte past the name that is left unwritten.
        std::memset(layout.FileName, 'q', sizeof layout.FileName);
        model::setLayoutFileName(layout, c.name);
        EXPECT_EQ(imageOf(layout).mid(9328, 152), chartparamstest::text(c.stored, 152)) << c.name.size();
    }
}

} // namespace
