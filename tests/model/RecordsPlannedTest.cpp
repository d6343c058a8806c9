/*
 * Checks the 944-byte planned-task record. It covers the defaults at each offset, with dates of
 * today and today + 1. It also covers the three derived-value steps: ComputeLength, then
 * ComputeDuration under each non-full-day rule, then ComputeRates, including zero and negative
 * inputs. Finally it checks where SetLabelSettings writes and that the description is cut inside
 * its field.
 */
#include "model/planned.h"

#include "model/DayNumber.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace recordbytes;

TEST(PlannedRecord, NewRecordImage)
{
    const double today = model::StartupDate();
    const QByteArray image = imageOf(carried(model::planned()));
    ASSERT_EQ(image.size(), 944);
    expectImage(image, {
        {0, u8(1)}, {1, u8(1)}, {2, zeros(2)}, {4, i32(0)}, {8, i32(0)}, {12, zeros(4)},
        {16, f64(0.0)}, {24, f64(0.0)},
        {32, i32(0)}, {36, i32(0)},                     // Ref, SavedSequence
        {40, zeros(44)}, {84, zeros(44)}, {128, zeros(44)}, // predecessor refs, lags, relations
        {172, i32(0)}, {176, zeros(200)},               // successors
        {376, i32(1)}, {380, i32(1)},                   // element, calendar
        {384, zeros(100)}, {484, zeros(100)}, {584, zeros(100)}, {684, zeros(4)},
        {688, f64(0.0)}, {696, f64(1.0)}, {704, f64(1.0)}, // chainages, length
        {712, f64(today)}, {720, f64(today + 1)}, {728, f64(1.0)},
        {736, f64(today)}, {744, f64(today + 1)},
        {752, f64(0.0)}, {760, f64(1.0)}, {768, f64(100.0)}, {776, f64(0.0)},
        {784, f64(1.0)}, {792, f64(1.0)}, {800, f64(0.0)},
        {808, i32(0)}, {812, i32(0)}, {816, i32(0)},
        {820, u8(0)}, {821, u8(0)}, {822, u8(0)}, {823, u8(0)}, {824, u8(0)},
        {825, u8(0)}, {826, u8(0)}, {827, u8(0)},
        {828, i32(0)}, {832, f64(0.0)}, {840, f64(0.0)},
        {848, f64(today)}, {856, f64(today)}, {864, f64(today + 1)}, {872, f64(today + 1)},
        {880, i32(0)}, {884, i32(0)}, {888, i32(0)}, {892, zeros(8)},
        {900, i32(0)}, {904, f64(0.0)}, {912, f64(0.0)}, {920, i32(0)},
        {924, i32(2)}, {928, f64(0.0)}, {936, f64(0.0)}, // end label right-aligned
    });
}

// From 250 to 100 gives 150, so length is the distance whichever way the chainages run.
TEST(PlannedRecord, LengthIsTheDistanceBetweenTheChainages)
{
    model::planned task;
    task.ChainageFrom = 250.0;
    task.ChainageTo = 100.0;
    model::ComputeLength(task);
    EXPECT_DOUBLE_EQ(task.Length, 150.0);
}

struct DurationCase {
    const char* name;
    // percent scales the production rate, allowance is added to the days worked, and rule is the
    // header's non-full-day rule.
    double length, rate, percent, allowance;
    int rule;
    double expected;
};

class WorkDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(WorkDuration, FollowsTheNonFullDayRule)
{
    const DurationCase& c = GetParam();
    model::planned task;
    task.Length = c.length;
    task.ProductionRate = c.rate;
    task.RatePercent = c.percent;
    task.TimeRiskAllowance = c.allowance;
    model::ComputeDuration(task, c.rule);
    EXPECT_DOUBLE_EQ(task.WorkDuration, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Planned, WorkDuration, ::testing::Values(
    DurationCase{"AllowanceAdded", 150, 50, 100, 2, 0, 5.0},
    DurationCase{"HalfRate", 150, 50, 50, 2, 0, 8.0},
    DurationCase{"TrueDuration", 100, 30, 100, 0, 0, 100.0 / 30.0},
    DurationCase{"TrueDurationNextDay", 100, 30, 100, 0, 1, 100.0 / 30.0},
    DurationCase{"RoundNearestDown", 100, 30, 100, 0, 2, 3.0},
    DurationCase{"RoundUp", 100, 30, 100, 0, 3, 4.0},
    DurationCase{"HalfRoundsUp", 5, 2, 100, 0, 2, 3.0},
    DurationCase{"JustBelowHalf", 0, 0, 100, 2.4999, 2, 2.0},
    DurationCase{"WholeStaysUnderRoundUp", 150, 50, 100, 0, 3, 3.0},
    DurationCase{"NoLengthTakesAllowance", 0, 50, 100, 4, 0, 4.0},
    DurationCase{"NoLengthNoAllowance", 0, 50, 100, 0, 0, 0.0},
    DurationCase{"NoRateDropsAllowance", 10, 0, 100, 3, 0, 0.0},
    // A zero or negative rate percent can only come from a damaged file; it
    // must not give an endless duration.
    DurationCase{"ZeroPercentLikeNoRate", 10, 5, 0, 3, 0, 0.0},
    DurationCase{"NegativePercentLikeNoRate", 10, 5, -50, 3, 2, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RatesCase {
    const char* name;
    // point is the point duration, which ComputeRates adds to the work duration for the average
    // rate.
    double length, work, point;
    double workRate, averageRate;
};

class PlannedRates : public ::testing::TestWithParam<RatesCase> {};

TEST_P(PlannedRates, DivideLengthByDurations)
{
    const RatesCase& c = GetParam();
    model::planned task;
    task.Length = c.length;
    task.WorkDuration = c.work;
    task.PointDuration = c.point;
    model::ComputeRates(task);
    EXPECT_DOUBLE_EQ(task.WorkRate, c.workRate);
    EXPECT_DOUBLE_EQ(task.AverageRate, c.averageRate);
}

// Work rate is length / work duration and average rate is length / (work + point). For example,
// 100 / 4 = 25 and 100 / 5 = 20. With no work duration the work rate matches the average. With no
// length, or nothing to divide by, the rates are 0.
INSTANTIATE_TEST_SUITE_P(Planned, PlannedRates, ::testing::Values(
    RatesCase{"WorkAndPoint", 100, 4, 1, 25, 20},
    RatesCase{"PointOnly", 100, 0, 5, 20, 20},
    RatesCase{"NoLength", 0, 4, 0, 0, 0},
    RatesCase{"NoDurations", 100, 0, 0, 0, 0},
    // A negative point duration cancelling the work duration gives no average.
    RatesCase{"OverallZero", 100, 4, -4, 25, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero chainages give zero length. The duration is then the 4-day allowance alone, and both rates
// stay 0 rather than dividing by the duration.
TEST(PlannedRecord, DerivedValuesInOrderForAChainageBackwards)
{
    model::planned task;
    task.ChainageFrom = 0.0;
    task.ChainageTo = 0.0;
    task.TimeRiskAllowance = 4.0;
    model::ComputeLength(task);
    model::ComputeDuration(task, 0);
    model::ComputeRates(task);
    EXPECT_DOUBLE_EQ(task.WorkDuration, 4.0);
    EXPECT_DOUBLE_EQ(task.WorkRate, 0.0);
    EXPECT_DOUBLE_EQ(task.AverageRate, 0.0);
}

TEST(PlannedRecord, LabelSettingsLandInTheirFields)
{
    model::planned task;
    // Arguments land in order at 825, 826, 828, 832, 840, 924, 928 and 936. Passing 0 for the
    // third int replaces its default of 2 at 924.
    task.SetLabelSettings(1, 0, 2, 1.5, -2.5, 0, 3.5, 4.5);
    const QByteArray image = imageOf(task);
    EXPECT_EQ(image.mid(825, 1), u8(1));
    EXPECT_EQ(image.mid(826, 1), u8(0));
    EXPECT_EQ(image.mid(828, 4), i32(2));
    EXPECT_EQ(image.mid(832, 8), f64(1.5));
    EXPECT_EQ(image.mid(840, 8), f64(-2.5));
    EXPECT_EQ(image.mid(924, 4), i32(0));
    EXPECT_EQ(image.mid(928, 8), f64(3.5));
    EXPECT_EQ(image.mid(936, 8), f64(4.5));
}

TEST(PlannedRecord, LongTextIsCutInsideItsField)
{
    model::planned task;
    model::writeField(task.Description, QString(150, QLatin1Char('d')));
    EXPECT_EQ(model::readField(task.Description), QString(99, QLatin1Char('d')));
    // The cut leaves the next text field, UserField1, empty.
    EXPECT_EQ(task.UserField1[0], '\0');
}

} // namespace
