/*
 * Parameterised tests for the fast early and late date routines on one planned activity, checked
 * against a table of expected dates. The early test also reruns the day-stepping reference on a
 * default Calendar and needs an exact match. It also confirms that the late set comes out as a
 * copy of the early set. The late test seeds the early fields with a sentinel, which shows that
 * DateLateSet writes only the late fields.
 */
#include "tests/support/QtPrint.h"

#include "model/ActivityDates.h"
#include "model/WorkingDays.h"
#include "tests/model/SchedulerReference.h"
#include "tests/model/SchedulerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace schedtest;

// One row serves both tests: the raw start, work duration w, point duration p and length go in,
// and the four dates expected after dating come out.
struct DatesCase {
    const char* name;
    double start;
    double w;
    double p;
    double length;
    double expectedStart;
    double lineFinish;
    double trailingStart;
    double finish;
};

class ActivityDates : public ::testing::TestWithParam<DatesCase> {};

TEST_P(ActivityDates, EarlySetAndItsLateCopy)
{
    const DatesCase& c = GetParam();
    model::planned t;
    t.Start = c.start;
    t.WorkDuration = c.w;
    t.PointDuration = c.p;
    t.Length = c.length;
    model::DateEarlySet(t, model::WorkingDayTable());
    EXPECT_DOUBLE_EQ(t.Start, c.expectedStart);
    EXPECT_DOUBLE_EQ(t.LineFinish, c.lineFinish);
    EXPECT_DOUBLE_EQ(t.TrailingStart, c.trailingStart);
    EXPECT_DOUBLE_EQ(t.Finish, c.finish);
    EXPECT_EQ(t.LateStart, t.Start);
    EXPECT_EQ(t.LateLineFinish, t.LineFinish);
    EXPECT_EQ(t.LateTrailingStart, t.TrailingStart);
    EXPECT_EQ(t.LateFinish, t.Finish);

    // The copy keeps the durations, and Start is reset to the raw input so the reference must redo
    // the move off non-working time itself.
    model::planned slow = t;
    slow.Start = c.start;
    // EXPECT_EQ rather than EXPECT_DOUBLE_EQ here, so the fast and reference results must agree
    // exactly, not just within rounding.
    reference::dateEarly(model::Calendar(), slow);
    EXPECT_EQ(slow.Start, t.Start);
    EXPECT_EQ(slow.LineFinish, t.LineFinish);
    EXPECT_EQ(slow.TrailingStart, t.TrailingStart);
    EXPECT_EQ(slow.Finish, t.Finish);
}

TEST_P(ActivityDates, LateSetAloneFromLateStart)
{
    const DatesCase& c = GetParam();
    model::planned t;
    // 1000.0 is a sentinel that the checks at the end expect to find unchanged.
    t.Start = t.LineFinish = t.TrailingStart = t.Finish = 1000.0;
    t.LateStart = c.start;
    t.WorkDuration = c.w;
    t.PointDuration = c.p;
    t.Length = c.length;
    model::DateLateSet(t, model::WorkingDayTable());
    EXPECT_DOUBLE_EQ(t.LateStart, c.expectedStart);
    EXPECT_DOUBLE_EQ(t.LateLineFinish, c.lineFinish);
    EXPECT_DOUBLE_EQ(t.LateTrailingStart, c.trailingStart);
    EXPECT_DOUBLE_EQ(t.LateFinish, c.finish);
    EXPECT_EQ(t.Start, 1000.0);
    EXPECT_EQ(t.LineFinish, 1000.0);
    EXPECT_EQ(t.TrailingStart, 1000.0);
    EXPECT_EQ(t.Finish, 1000.0);
}

// TwoStages has p = 2 and length = 5, so the two-stage form applies: LineFinish is Mon+3 = Thu,
// TrailingStart is Mon+2 = Wed and Finish is Mon+5 = Sat. ZeroLengthIsSingle uses the same
// durations, but length 0 forces the single form with 5 days.
INSTANTIATE_TEST_SUITE_P(Planned, ActivityDates, ::testing::Values(
    DatesCase{"SingleTwoDays", Mon, 2, 0, 1, Mon, Wed, Mon, Wed},
    DatesCase{"StartOnSaturdayMovesOn", Sat + hours(10), 1, 0, 1, NextMon + hours(10), NextMon + 1 + hours(10),
              NextMon + hours(10), NextMon + 1 + hours(10)},
    DatesCase{"FinishInsideWeekendMovesOn", Fri + hours(12), 1, 0, 1, Fri + hours(12), NextMon + hours(12),
              Fri + hours(12), NextMon + hours(12)},
    DatesCase{"FinishAtSaturdayMidnightKept", Mon, 5, 0, 1, Mon, Sat, Mon, Sat},
    DatesCase{"FractionalDuration", Mon, 2.5, 0, 1, Mon, Wed + hours(12), Mon, Wed + hours(12)},
    DatesCase{"NoDuration", Sun + hours(3), 0, 0, 1, NextMon + hours(3), NextMon + hours(3), NextMon + hours(3),
              NextMon + hours(3)},
    DatesCase{"TwoStages", Mon, 3, 2, 5, Mon, Thu, Wed, Sat},
    DatesCase{"ZeroLengthIsSingle", Mon, 3, 2, 0, Mon, Sat, Mon, Sat},
    DatesCase{"NegativePointDuration", Wed, 1, -3, 1, Wed, Mon, Wed, Mon},
    // Two calendar days back lands on Saturday 10:00, moved on to Monday 10:00.
    DatesCase{"NegativeEndsInWeekend", Mon + hours(10), 1, -3, 1, Mon + hours(10), Mon + hours(10), Mon + hours(10),
              Mon + hours(10)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
