/*
 * Checks the 1496-byte project header record. It covers every default field at its byte offset,
 * with the three date pairs taken from the startup date. It also checks that Reset restores
 * defaults but leaves the name empty, that any byte pattern survives a read and write unchanged,
 * and that text writes stop inside their fields. Finally it checks the number-format strings built
 * from the length, rate and duration decimal settings.
 */
#include "model/ProjectHeader.h"

#include "model/DayNumber.h"
#include "model/Text.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace recordbytes;

TEST(ProjectHeaderRecord, NewHeaderImage)
{
    // Taken once, so every date field defaulting to today can be compared with this single value.
    const double today = model::StartupDate();
    const model::ProjectHeader header;
    const QByteArray image = imageOf(header);
    ASSERT_EQ(image.size(), 1496);
    expectImage(image, {
        {0, u8(1)}, {1, u8(1)}, {2, zeros(2)},          // both user fields hold text
        {4, i32(3)}, {8, i32(0)}, {12, zeros(4)},       // length decimals, non-full-day rule
        {16, f64(0.0)}, {24, f64(0.0)},
        {32, text("Project01", 200)},
        {232, text("linear metres", 32)},
        {264, f64(today)}, {272, f64(today)}, {280, f64(0.0)},
        {288, zeros(200)}, {488, zeros(200)},           // description, planner
        {688, i32(0)}, {692, i32(0)},
        {696, zeros(832 - 696)},                        // statistics
        {832, f64(today)}, {840, f64(today)}, {848, f64(today)},
        {856, zeros(1000 - 856)},                       // percentages, totals, variances, reserved
        {1000, i32(0)}, {1004, zeros(4)},               // save stamp
        {1008, f64(0.0)},                               // critical float
        {1016, text("WBS Code", 100)},
        {1116, i32(2)}, {1120, i32(1)},                 // rate and duration decimals
        {1124, i32(3)}, {1128, i32(10)},                // arrow size, default line width
        {1132, zeros(4)}, {1136, f64(0.0)},
        {1144, u8(1)}, {1145, u8(1)}, {1146, zeros(2)}, // auto-schedule on both editors' close
        {1148, zeros(1496 - 1148)},                     // baseline statistics
    });
}

// Changes text, counts, a baseline array entry, a date and a pad byte. Reset must undo all of
// them; the name ends all zeros rather than returning to "Project01".
TEST(ProjectHeaderRecord, ResetEmptiesOnlyTheName)
{
    model::ProjectHeader header;
    model::writeField(header.Name, QStringLiteral("Bypass"));
    model::writeField(header.Planner, QStringLiteral("J. Smith"));
    header.LengthDecimals = 1;
    header.NonFullDayRule = 3;
    header.PlannedTaskCount = 12;
    header.BaselineSelectedDuration[2] = 7.5;
    header.StartDate = 40000.0;
    header.pad1146[0] = 0x55;
    header.Reset();

    model::ProjectHeader expected;
    // The expected record is a new header whose 200 name bytes are zeroed.
    std::fill(std::begin(expected.Name), std::end(expected.Name), '\0');
    EXPECT_EQ(imageOf(header), imageOf(expected));
    EXPECT_EQ(model::readField(header.Name), QString());
}

TEST(ProjectHeaderRecord, ImageBytesComeBackUnchanged)
{
    QByteArray bytes(1496, '\0');
    // i * 7 + 3 cut to a byte steps through every byte value, so pad bytes hold non-zero data too.
    // Any field rebuilt on read or write would change the image.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    model::ProjectHeader header;
    model::readImage(header, reinterpret_cast<const unsigned char*>(bytes.constData()));
    EXPECT_EQ(imageOf(header), bytes);
}

TEST(ProjectHeaderRecord, LongTextsStayInsideTheirFields)
{
    // after points at the field stored directly behind each text, and its first 4 bytes must not
    // change.
    struct Case { const char* name; char* field; int width; char* after; };
    model::ProjectHeader header;
    const Case cases[] = {
        {"Name", header.Name, 200, header.ChainageUnit},
        {"ChainageUnit", header.ChainageUnit, 32, reinterpret_cast<char*>(&header.StartDate)},
        {"Planner", header.Planner, 200, reinterpret_cast<char*>(&header.PlannedTaskCount)},
        {"WBSCodeName", header.WBSCodeName, 100, reinterpret_cast<char*>(&header.RateDecimals)},
    };
    for (const Case& c : cases) {
        const QByteArray before = QByteArray(c.after, 4);
        // width - 1 characters fit exactly, with the terminator in the last byte.
        const QString fits(c.width - 1, QLatin1Char('x'));
        model::writeField(c.field, static_cast<std::size_t>(c.width), fits);
        EXPECT_EQ(model::readField(c.field, static_cast<std::size_t>(c.width)), fits) << c.name;
        EXPECT_EQ(c.field[c.width - 1], '\0') << c.name;

        // Text 50 characters longer than the field keeps only width - 1 of them.
        model::writeField(c.field, static_cast<std::size_t>(c.width), QString(c.width + 50, QLatin1Char('y')));
        EXPECT_EQ(model::readField(c.field, static_cast<std::size_t>(c.width)), QString(c.width - 1, QLatin1Char('y')))
            << c.name;
        EXPECT_EQ(QByteArray(c.after, 4), before) << c.name;
    }
}

struct DecimalsCase {
    const char* name;
    // A single value applied to all three decimal settings.
    int setting;
    const char* length;
    const char* rate;
    const char* duration;
};

class NumberFormats : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(NumberFormats, FollowTheDecimalsSettings)
{
    const DecimalsCase& c = GetParam();
    model::ProjectHeader header;
    header.LengthDecimals = c.setting;
    header.RateDecimals = c.setting;
    header.DurationDecimals = c.setting;
    EXPECT_EQ(model::lengthFormat(header), QString::fromLatin1(c.length));
    EXPECT_EQ(model::rateFormat(header), QString::fromLatin1(c.rate));
    EXPECT_EQ(model::durationFormat(header), QString::fromLatin1(c.duration));
}

// Settings 0 to 6 give that many decimal places, except that 0 gives rate "0.00" and duration
// "0.0". Values outside 0 to 6, such as 7, 9 or -1, fall back to 3 places for length and none for
// rate and duration.
INSTANTIATE_TEST_SUITE_P(ProjectHeader, NumberFormats, ::testing::Values(
    DecimalsCase{"Zero", 0, "0", "0.00", "0.0"},
    DecimalsCase{"One", 1, "0.0", "0.0", "0.0"},
    DecimalsCase{"Four", 4, "0.0000", "0.0000", "0.0000"},
    DecimalsCase{"Six", 6, "0.000000", "0.000000", "0.000000"},
    DecimalsCase{"Seven", 7, "0.000", "0", "0"},
    DecimalsCase{"NineMeansNone", 9, "0.000", "0", "0"},
    DecimalsCase{"Negative", -1, "0.000", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectHeaderRecord, FormatsValuesByTheHeader)
{
    // With 2 rate decimals, 12.345678 rounds to "12.35". With the rate setting at 9 it falls back
    // to no decimals, so 12.7 shows as "13".
    model::ProjectHeader header;   // 3, 2, 1 decimals
    EXPECT_EQ(model::formatLength(1234.5, header), QStringLiteral("1234.500"));
    EXPECT_EQ(model::formatRate(12.345678, header), QStringLiteral("12.35"));
    EXPECT_EQ(model::formatDuration(3.3333, header), QStringLiteral("3.3"));
    header.RateDecimals = 9;
    EXPECT_EQ(model::formatRate(12.7, header), QStringLiteral("13"));
}

} // namespace
