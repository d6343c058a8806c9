/*
 * Checks the actual record's byte layout and derived values: a new record's 304-byte image against
 * a full offset table, a read-then-write round trip, and the duration, lengths, span and rates
 * that the Compute functions derive from dates and chainages.
 */
#include "model/actual.h"

#include "model/DayNumber.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace recordbytes;

TEST(ActualRecord, NewRecordImage)
{
    // The table expects the day before this date at 48 and the date itself at 56.
    const double today = model::StartupDate();
    const QByteArray image = imageOf(model::actual());
    ASSERT_EQ(image.size(), 304);
    expectImage(image, {
        {0, u8(1)}, {1, u8(1)}, {2, zeros(2)}, {4, i32(0)}, {8, i32(0)}, {12, zeros(4)},
        {16, f64(0.0)}, {24, f64(0.0)},
        {32, i32(0)}, {36, i32(0)}, {40, i32(1)}, {44, zeros(4)},
        {48, f64(today - 1)}, {56, f64(today)},
        {64, zeros(100)}, {164, zeros(4)},
        {168, f64(0.0)}, {176, f64(0.0)}, {184, f64(0.0)}, {192, f64(0.0)},
        {200, f64(0.0)}, {208, f64(0.0)},
        {216, u8(1)}, {217, zeros(3)},                  // label shown
        {220, i32(0)}, {224, f64(0.0)}, {232, f64(0.0)},
        {240, f64(0.0)}, {248, f64(0.0)}, {256, f64(0.0)}, {264, f64(0.0)},
        {272, i32(0)}, {276, i32(0)}, {280, i32(0)}, {284, i32(0)},
        {288, zeros(8)}, {296, i32(0)}, {300, zeros(4)},
    });
}

TEST(ActualRecord, ImageBytesComeBackUnchanged)
{
    // Every byte differs from its neighbours, so a field read or written at the wrong offset
    // changes the image and fails the comparison.
    QByteArray bytes(304, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 5 + 11);
    model::actual record;
    model::readImage(record, reinterpret_cast<const unsigned char*>(bytes.constData()));
    EXPECT_EQ(imageOf(record), bytes);
}

TEST(ActualRecord, NewRecordLastsOneDay)
{
    model::actual record;
    // A new record's dates are one day apart, startup less one and then startup, which gives this
    // duration of 1.
    model::ComputeDuration(record);
    EXPECT_DOUBLE_EQ(record.Duration, 1.0);
}

struct ActualCase {
    const char* name;
    std::int32_t type;
    double days;
    double from, to, from2, to2;
    double duration, length, length2, span, rate, rate2;
};

class ActualDerived : public ::testing::TestWithParam<ActualCase> {};

TEST_P(ActualDerived, ComputedInEditorOrder)
{
    const ActualCase& c = GetParam();
    model::actual record;
    record.Type = c.type;
    record.DateFrom = 45000.0;
    record.DateTo = 45000.0 + c.days;
    record.ChainageFrom = c.from;
    record.ChainageTo = c.to;
    record.ChainageFrom2 = c.from2;
    record.ChainageTo2 = c.to2;
    // Rates come last because they divide lengths by the duration; in the Line case 60 over 4 days
    // gives 15.
    model::ComputeDuration(record);
    model::ComputeLengths(record);
    model::ComputeSpan(record);
    model::ComputeRates(record);
    EXPECT_DOUBLE_EQ(record.Duration, c.duration);
    EXPECT_DOUBLE_EQ(record.Length, c.length);
    EXPECT_DOUBLE_EQ(record.Length2, c.length2);
    EXPECT_DOUBLE_EQ(record.Span, c.span);
    EXPECT_DOUBLE_EQ(record.AverageRate, c.rate);
    EXPECT_DOUBLE_EQ(record.AverageRate2, c.rate2);
}

// For Box, the lengths 30 and 40 are the gaps between the two from chainages and between the two
// to chainages, and the span of 100 runs from the lowest, 100, to the highest, 200. Milestone
// takes duration 0 whatever its dates, and zero or reversed dates give rates of 0.
INSTANTIATE_TEST_SUITE_P(Actual, ActualDerived, ::testing::Values(
    ActualCase{"Line", model::actual::Line, 4, 100, 40, 100, 40, 4, 60, 60, 60, 15, 15},
    ActualCase{"Box", model::actual::Box, 10, 100, 160, 130, 200, 10, 30, 40, 100, 3, 4},
    ActualCase{"Milestone", model::actual::Milestone, 3, 50, 80, 10, 90, 0, 40, 10, 80, 0, 0},
    ActualCase{"EqualDates", model::actual::Line, 0, 0, 25, 0, 25, 0, 25, 25, 25, 0, 0},
    ActualCase{"DatesReversed", model::actual::Line, -2, 0, 25, 0, 25, -2, 25, 25, 25, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActualRecord, LabelSettingsLandInTheirFields)
{
    model::actual record;
    // The second argument, 0, clears the byte at 216 that a new record sets to 1.
    record.SetLabelSettings(2, 0, 2, 1.25, -3.0);
    const QByteArray image = imageOf(record);
    EXPECT_EQ(image.mid(296, 4), i32(2));
    EXPECT_EQ(image.mid(216, 1), u8(0));
    EXPECT_EQ(image.mid(220, 4), i32(2));
    EXPECT_EQ(image.mid(224, 8), f64(1.25));
    EXPECT_EQ(image.mid(232, 8), f64(-3.0));
}

} // namespace
