/*
 * Runs calendars::LearningCurve through Solve and Generate for a table of inputs, then compares
 * the task count, length, average rate and chosen tasks with the expected ones. Each case calls
 * Solve with its method and direction before Generate with the same method. Further tests check
 * the default curve's coefficients and how later Solve calls change them. They also check
 * AddTasksFromLearningCurve: it appends the generated tasks to a store as a finish-to-start chain
 * with fresh ids, or refuses when the planned list lacks room.
 */
#include "calendars/LearningCurve.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using calendars::LearningCurve;

// Chainages and rates are compared to four decimals, while start and finish days are compared
// exactly.
constexpr double kTol = 1e-4;
// NaN never compares equal, so the near check skips any expected value set to it.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();   // a value the case leaves open

// One generated task to check: its position, chainage span, rate, and start and finish days.
struct Seg { int index; double from; double to; double rate; double start; double finish; };

// One input set and its outcome; segments names only the tasks worth checking.
struct CurveCase {
    const char* name;
    int method;
    int direction;
    float start;
    float end;
    int duration;
    int period;
    int count;
    double length;
    double averageRate;
    std::vector<Seg> segments;     // index 0 = the last task
};

class LearningCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(LearningCurves, GenerateTheTasksOfTheCurve)
{
    const CurveCase& c = GetParam();
    LearningCurve curve;
    curve.StartChainage = c.start;
    curve.EndChainage = c.end;
    curve.Duration = c.duration;
    curve.Period = c.period;
    curve.Solve(c.method, c.direction);
    curve.Generate(c.method);
    ASSERT_EQ(curve.TaskCount(), c.count);
    EXPECT_NEAR(curve.Length, c.length, kTol);
    EXPECT_NEAR(curve.AverageRate, c.averageRate, kTol);
    for (const Seg& s : c.segments) {
        // Index 0 is turned into TaskCount(), so a case can name the last task without knowing the
        // count.
        const model::planned& t = curve.task(s.index == 0 ? curve.TaskCount() : s.index);
        const auto near = [&](double actual, double expected) {
            if (!std::isnan(expected)) {
                EXPECT_NEAR(actual, expected, kTol) << s.index;
            }
        };
        near(t.ChainageFrom, s.from);
        near(t.ChainageTo, s.to);
        near(t.ProductionRate, s.rate);
        EXPECT_DOUBLE_EQ(t.Start, s.start) << s.index;
        EXPECT_DOUBLE_EQ(t.LineFinish, s.finish) << s.index;
    }
}

// With period 3, the 20 days make 7 tasks, the last running from day 18 to 20. At 3000 days the
// count stops at 1000, and 2999 days at period 3 also give 1000 tasks, the last ending on day
// 2999. A duration or period of zero or below, or a huge period, yields no tasks; the average rate
// falls to 0 only when the duration is not positive. Method 0 comes out at length 110 over 20 days
// whatever the end chainage of 999, and direction 1 makes its chainages run negative.
INSTANTIATE_TEST_SUITE_P(
    Curve, LearningCurves,
    ::testing::Values(
        CurveCase{"ZeroToHundred", 1, 0, 0, 100, 20, 1, 20, 100, 5,
                  {{1, 0, 1.1525, 1.1525, 0, 1}, {20, 90.2975, 100, 9.7025, 19, 20}}},
        CurveCase{"PeriodThree", 1, 0, 0, 100, 20, 3, 7, 100, 5, {{7, 81.18, 100, 9.41, 18, 20}}},
        CurveCase{"TwentyOneDaysAtTen", 1, 0, 0, 100, 21, 10, 3, 100, 100.0 / 21, {{3, kAny, 100, kAny, 20, 21}}},
        CurveCase{"NineteenDaysAtTen", 1, 0, 0, 100, 19, 10, 0, 100, 100.0 / 19, {}},
        CurveCase{"HundredToZero", 1, 0, 100, 0, 20, 1, 20, 100, 5, {{1, 100, 98.8475, -1.1525, 0, 1}}},
        CurveCase{"SteadyLeftToRight", 0, 0, 0, 999, 20, 1, 20, 110, 5.5, {{1, 0, 1.225, 1.225, 0, 1}}},
        CurveCase{"SteadyRightToLeft", 0, 1, 0, 999, 20, 1, 20, 110, 5.5, {{1, 0, -1.225, -1.225, 0, 1}}},
        CurveCase{"CapAtThousand", 1, 0, 0, 100, 3000, 1, 1000, 100, 100.0 / 3000, {{0, kAny, kAny, kAny, 999, 1000}}},
        CurveCase{"CapWithRemainder", 1, 0, 0, 100, 2999, 3, 1000, 100, 100.0 / 2999, {{0, kAny, 100, kAny, 2997, 2999}}},
        CurveCase{"ZeroDuration", 1, 0, 0, 100, 0, 1, 0, 100, 0, {}},
        CurveCase{"NegativeDuration", 1, 0, 0, 100, -5, 1, 0, 100, 0, {}},
        CurveCase{"ZeroPeriod", 1, 0, 0, 100, 20, 0, 0, 100, 5, {}},
        CurveCase{"NegativePeriod", 1, 0, 0, 100, 20, -3, 0, 100, 5, {}},
        CurveCase{"HugePeriod", 1, 0, 0, 100, 20, 2147483647, 0, 100, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LearningCurve, DefaultCurveAndItsCoefficients)
{
    LearningCurve curve;
    // The default curve already holds 20 generated tasks, and its first task ends at chainage
    // 1.8775 with that same rate.
    EXPECT_EQ(curve.TaskCount(), 20);
    EXPECT_NEAR(curve.AccelerationChange, -0.135, kTol);
    EXPECT_NEAR(curve.InitialAcceleration, 1.8, kTol);
    EXPECT_NEAR(curve.task(1).ChainageTo, 1.8775, kTol);
    EXPECT_NEAR(curve.task(1).ProductionRate, 1.8775, kTol);
    EXPECT_EQ(curve.Name, QStringLiteral("LC"));

    curve.EndChainage = 100;
    curve.Solve(1, 0);
    // Solving against the end chainage 100 gives the new coefficients 0.015 and 0.3.
    EXPECT_NEAR(curve.AccelerationChange, 0.015, kTol);
    EXPECT_NEAR(curve.InitialAcceleration, 0.3, kTol);

    curve.Solve(0, 1);
    // Method 0 with direction 1 sets the end chainage itself, to -110, along with a negative
    // acceleration.
    EXPECT_NEAR(curve.EndChainage, -110, kTol);
    EXPECT_NEAR(curve.Acceleration, -0.45, kTol);

    curve.Duration = 0;                     // no division by zero: nothing is solved
    const float before = curve.Acceleration;
    curve.Solve(0, 0);
    EXPECT_EQ(curve.Acceleration, before);
    // ReleaseTasks empties the generated list.
    curve.ReleaseTasks();
    EXPECT_EQ(curve.TaskCount(), 0);
}

TEST(LearningCurve, CreateAppendsAFinishToStartChainWithFreshIds)
{
    model::ProjectStore store;
    store.Planned.clear();
    // Five tasks take ids 1 to 5 through NextTaskId, so the curve's tasks must continue from 6.
    for (int i = 1; i <= 5; ++i) {
        model::planned t;
        t.UniqueId = ++store.NextTaskId;
        ASSERT_NE(store.Planned.add(t), 0);
    }
    LearningCurve curve;
    curve.Name = QStringLiteral("Curve");
    curve.CalendarNumber = 7;              // no longer exists: calendar 1
    curve.WBS = 1;
    curve.StartChainage = 100;
    curve.EndChainage = 0;
    curve.Solve(1, 0);
    curve.Generate(1);
    // The twenty tasks land at positions 6 to 25. Each takes an id equal to its position, and each
    // after the first gets one predecessor, the task before it, with relation 1 and lag 0.
    // NextTaskId ends at the last id given.
    const calendars::CurveAppend added = calendars::AddTasksFromLearningCurve(store, curve);
    EXPECT_EQ(added.added, 20);
    ASSERT_EQ(store.PlannedCount(), 25);
    const model::planned& first = store.Planned[6];
    EXPECT_EQ(first.PredecessorCount, 0);
    EXPECT_EQ(first.UniqueId, 6);
    EXPECT_EQ(first.CalendarNumber, 1);
    EXPECT_EQ(model::readField(first.Description), QStringLiteral("Curve"));
    EXPECT_GT(first.ProductionRate, 0.0);
    // The curve runs from 100 down to 0, so each task's chainage falls, while its length of 1.1525
    // and its rate stay positive.
    EXPECT_GT(first.ChainageFrom, first.ChainageTo);
    EXPECT_NEAR(first.Length, 1.1525, kTol);
    EXPECT_GT(first.WorkDuration, 0.0);
    for (int ref = 7; ref <= 25; ++ref) {
        const model::planned& t = store.Planned[ref];
        EXPECT_EQ(t.Ref, ref);
        EXPECT_EQ(t.UniqueId, ref);
        ASSERT_EQ(t.PredecessorCount, 1) << ref;
        EXPECT_EQ(t.PredecessorRefs[1], ref - 1);
        EXPECT_EQ(t.PredecessorRelations[1], 1);
        EXPECT_EQ(t.PredecessorLags[1], 0);
        EXPECT_EQ(t.LagCount, 1);
        EXPECT_EQ(t.RelationCount, 1);
    }
    EXPECT_EQ(store.NextTaskId, 25);
}

TEST(LearningCurve, CreateIsRefusedWhenTheTasksDoNotFit)
{
    model::ProjectStore store;
    store.Planned.clear();
    // Leaves room for 19 tasks, one fewer than the default curve's 20.
    for (int i = 0; i < model::PlannedCapacity - 19; ++i)
        ASSERT_NE(store.Planned.add(model::planned()), 0);
    const LearningCurve curve;
    const calendars::CurveAppend refused = calendars::AddTasksFromLearningCurve(store, curve);
    // The refusal reports the room left, and the planned list keeps its size.
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.room, 19);
    EXPECT_EQ(store.PlannedCount(), model::PlannedCapacity - 19);
}

} // namespace
