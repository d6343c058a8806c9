#include "tests/support/QtPrint.h"

#include "model/WorkingDays.h"
#include "tests/model/SchedulerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace schedtest;
using Outcome = model::ScheduleResult::Outcome;

TEST(CpaSchedule, NoTasksChangesNothing)
{
    Project p;
    const model::ProjectHeader before = p.header;
    const model::ScheduleResult result = p.schedule();
    EXPECT_EQ(result.outcome, Outcome::NoTasks);
    EXPECT_EQ(std::memcmp(&before, &p.header, sizeof before), 0);
}

TEST(CpaSchedule, OneTaskSetsFinishAndEndDate)
{
    for (double latestActual : {0.0, NextMon}) {
        Project p;
        p.header.LatestActualDate = latestActual;
        p.add(2);
        ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
        const model::planned& a = p.task(1);
        EXPECT_EQ(a.Start, Mon);
        EXPECT_EQ(a.Finish, Wed);
        EXPECT_EQ(a.LateStart, Mon);
        EXPECT_EQ(a.LateFinish, Wed);
        EXPECT_EQ(a.TotalFloat, 0.0);
        EXPECT_EQ(a.FreeFloat, 0.0);
        EXPECT_EQ(a.ForwardScheduled, 1);
        EXPECT_EQ(a.BackwardScheduled, 1);
        EXPECT_EQ(p.header.ScheduledFinish, Wed);
        EXPECT_EQ(p.header.EndDate, std::max(Wed, latestActual));
    }
}

TEST(CpaSchedule, StartOnSaturdayBeginsMonday)
{
    Project p;
    p.header.StartDate = Sat;
    p.add(1);
    p.schedule();
    EXPECT_EQ(p.task(1).Start, NextMon);
}

struct LinkCase {
    const char* name;
    double aw, ap, alength;     // predecessor A
    int relation, lag;
    int rule;                   // NonFullDayRule
    double bStart;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, SuccessorStart)
{
    const LinkCase& c = GetParam();
    Project p;
    p.header.NonFullDayRule = c.rule;
    p.add(c.aw, c.ap, c.alength);
    p.add(1);
    p.link(2, 1, c.relation, c.lag);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_DOUBLE_EQ(p.task(2).Start, c.bStart);
}

INSTANTIATE_TEST_SUITE_P(CpaSchedule, Links, ::testing::Values(
    LinkCase{"FinishToStart", 2, 0, 1, FS, 0, 0, Wed},
    LinkCase{"FinishToStartLagTwo", 2, 0, 1, FS, 2, 0, Fri},
    LinkCase{"FinishToStartLead", 2, 0, 1, FS, -1, 0, Tue},
    LinkCase{"StartToStartLagOne", 3, 0, 1, SS, 1, 0, Tue},
    LinkCase{"TwoStageFinishToStart", 2, 3, 5, FS, 0, 0, Wed},
    LinkCase{"TwoStageBoxFinishToStart", 2, 3, 5, BS, 0, 0, NextMon},
    LinkCase{"HalfDayKeptUnderRuleZero", 2.5, 0, 1, FS, 0, 0, Wed + hours(12)},
    LinkCase{"HalfDayRoundedUpUnderRuleOne", 2.5, 0, 1, FS, 0, 1, Thu},
    LinkCase{"UnknownRelationGivesNoLink", 2, 0, 1, 5, 0, 0, Mon}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CpaSchedule, RuleOneLeavesTasksWithoutPredecessorsAlone)
{
    Project p;
    p.header.NonFullDayRule = 1;
    p.header.StartDate = Mon + hours(6);
    p.add(1);
    p.schedule();
    EXPECT_EQ(p.task(1).Start, Mon + hours(6));
}

struct ConstraintCase {
    const char* name;
    int type;
    double date;
    double bStart;
};

class Constraints : public ::testing::TestWithParam<ConstraintCase> {};

// A (W = 2) finish-to-start to B (W = 1) with B's constraint: B's early start.
TEST_P(Constraints, EarlyStartOfLinkedTask)
{
    const ConstraintCase& c = GetParam();
    Project p;
    p.add(2);
    p.add(1);
    p.link(2, 1, FS);
    p.constrain(2, c.type, c.date);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_EQ(p.task(2).Start, c.bStart);
}

INSTANTIATE_TEST_SUITE_P(CpaSchedule, Constraints, ::testing::Values(
    ConstraintCase{"StartOnOrAfterLater", 3, Fri, Fri},
    ConstraintCase{"StartOnOrAfterEarlier", 3, Tue, Wed},
    ConstraintCase{"StartOnLater", 2, Fri, Fri},
    ConstraintCase{"StartOnOrBeforeNeverMovesEarlyStart", 1, Fri, Wed},
    ConstraintCase{"FinishOnOrBeforeNeverMovesEarlyStart", 4, Fri, Wed},
    ConstraintCase{"FinishOnOrAfter", 6, NextMon + 1, NextMon},
    ConstraintCase{"FinishOnWithoutDate", 5, 0.0, Wed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CpaSchedule, FinishOnOrAfterWithoutPredecessorsMayStartBeforeProjectStart)
{
    Project p;
    p.add(3);
    p.constrain(1, 6, Tue);
    p.schedule();
    EXPECT_EQ(p.task(1).Start, Mon - 4);        // the Thursday before
    EXPECT_EQ(p.task(1).Finish, Tue);
}

TEST(CpaSchedule, FinishOnOrBeforeLaterThanEveryFinishSetsProjectFinish)
{
    Project p;
    p.add(2);
    p.add(2);
    p.constrain(2, 4, NextMon);
    p.schedule();
    EXPECT_EQ(p.header.ScheduledFinish, NextMon);
    EXPECT_EQ(p.task(1).TotalFloat, 3.0);
    EXPECT_EQ(p.task(1).FreeFloat, 3.0);
    EXPECT_EQ(p.task(2).TotalFloat, 3.0);
}

TEST(CpaSchedule, FloatsOfPredecessorOfConstrainedTask)
{
    Project p;
    p.add(2);
    p.add(1);
    p.link(2, 1, FS);
    p.constrain(2, 3, Fri);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    const model::planned& a = p.task(1);
    const model::planned& b = p.task(2);
    EXPECT_EQ(b.Start, Fri);
    EXPECT_EQ(b.Finish, Sat);
    EXPECT_EQ(p.header.ScheduledFinish, Sat);
    EXPECT_EQ(a.LateStart, Wed);
    EXPECT_EQ(a.LateFinish, Fri);
    EXPECT_EQ(a.TotalFloat, 2.0);
    EXPECT_EQ(a.FreeFloat, 2.0);
    EXPECT_EQ(b.TotalFloat, 0.0);
    EXPECT_EQ(b.FreeFloat, 0.0);
}

TEST(CpaSchedule, DuplicatedPredecessorListedOnceAndLaterEntryRulesBackward)
{
    Project p;
    p.add(2);
    p.add(1);
    p.link(2, 1, FS, 0);       // Wednesday
    p.link(2, 1, SS, 1);       // Tuesday: the forward pass takes the later date
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_EQ(p.task(2).Start, Wed);
    EXPECT_EQ(p.task(1).SuccessorCount, 1);
    EXPECT_EQ(p.task(1).Successors[1], 2);
    // Backward, only the start-to-start entry counts: A may start a day later.
    EXPECT_EQ(p.task(1).LateStart, Tue);
    EXPECT_EQ(p.task(1).TotalFloat, 1.0);
}

TEST(CpaSchedule, LateSetEndingAfterProjectFinishIsCapped)
{
    Project p;
    p.add(1, 2, 0);            // single form: three days
    p.add(1);
    p.link(2, 1, SS);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_EQ(p.task(1).Finish, Thu);
    EXPECT_EQ(p.header.ScheduledFinish, Thu);
    EXPECT_EQ(p.task(2).LateStart, Wed);
    EXPECT_EQ(p.task(1).LateStart, Mon);
    EXPECT_EQ(p.task(1).LateFinish, Thu);
    EXPECT_EQ(p.task(1).TotalFloat, 0.0);
}

// The finish-to-start link of a single-form task with a point duration is
// dated from its whole duration, so the backward pass gives back the same.
TEST(CpaSchedule, SingleFormFinishToStartIsCritical)
{
    Project p;
    p.add(1, 2, 0);            // Monday to Thursday
    p.add(1);
    p.link(2, 1, FS);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_EQ(p.task(2).Start, Thu);
    EXPECT_EQ(p.task(1).LateFinish, Thu);
    EXPECT_EQ(p.task(1).TotalFloat, 0.0);
    EXPECT_EQ(p.task(2).TotalFloat, 0.0);
}

TEST(CpaSchedule, ConstraintWithoutDateGivesNoFloat)
{
    for (int type = 1; type <= 6; ++type) {
        Project p;
        p.add(2);
        p.constrain(1, type, 0.0);
        p.schedule();
        EXPECT_EQ(p.task(1).Start, Mon) << type;
        EXPECT_EQ(p.task(1).TotalFloat, 0.0) << type;
        EXPECT_EQ(p.task(1).LateStart, Mon) << type;
    }
}

TEST(CpaSchedule, LoopListsItsTasksAndDependentsAndKeepsFloatsAndHeader)
{
    Project p;
    p.add(1, 0, 1, "Earthworks");
    p.add(1, 0, 1, "Drainage");
    p.add(1, 0, 1, "Paving");
    p.add(1, 0, 1, "Survey");
    p.link(1, 2, FS);
    p.link(2, 1, FS);
    p.link(3, 2, FS);
    for (model::planned& t : p.tasks)
        t.TotalFloat = t.FreeFloat = 7.5;
    p.header.ScheduledFinish = p.header.EndDate = 12345.0;

    const model::ScheduleResult result = p.schedule();
    ASSERT_EQ(result.outcome, Outcome::Loop);
    EXPECT_EQ(result.loopTasks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model::LoopWarningLines(p.tasks, result.loopTasks),
              (QStringList{"1     Earthworks", "2     Drainage", "3     Paving"}));
    for (const model::planned& t : p.tasks) {
        EXPECT_EQ(t.TotalFloat, 7.5);
        EXPECT_EQ(t.FreeFloat, 7.5);
    }
    EXPECT_EQ(p.header.ScheduledFinish, 12345.0);
    EXPECT_EQ(p.header.EndDate, 12345.0);
    EXPECT_EQ(p.task(1).ForwardScheduled, 0);
    EXPECT_EQ(p.task(4).ForwardScheduled, 1);
    EXPECT_EQ(p.task(1).Start, Mon);
}

TEST(CpaSchedule, SelfLinkIsALoop)
{
    Project p;
    p.add(1);
    p.link(1, 1, FS);
    const model::ScheduleResult result = p.schedule();
    EXPECT_EQ(result.outcome, Outcome::Loop);
    EXPECT_EQ(result.loopTasks, std::vector<int>{1});
}

TEST(CpaSchedule, ChainNumberedAgainstItsLinksIsNoLoop)
{
    constexpr int n = 5000;
    Project p;
    for (int k = 1; k <= n; ++k)
        p.add(1);
    for (int k = 1; k < n; ++k)
        p.link(k, k + 1, FS);
    const model::ScheduleResult result = p.schedule();
    ASSERT_EQ(result.outcome, Outcome::Scheduled);
    EXPECT_TRUE(result.loopTasks.empty());
    EXPECT_EQ(p.task(n).Start, Mon);
    EXPECT_EQ(p.task(1).Start, model::AddWorkingDays(model::WorkingDayTable(), Mon, n - 1));
    EXPECT_EQ(p.task(1).TotalFloat, 0.0);
    EXPECT_EQ(p.task(n).TotalFloat, 0.0);
}

TEST(CpaSchedule, SixtySuccessorsAllCountAndTheRecordStaysWhole)
{
    Project p;
    p.add(1);
    p.task(1).ElementRef = 3;
    for (int k = 2; k <= 61; ++k) {
        p.add(k == 61 ? 10 : 1);     // only the 60th successor is long
        p.link(k, 1, FS);
    }
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    const model::planned& a = p.task(1);
    EXPECT_EQ(a.ElementRef, 3);
    EXPECT_EQ(a.CalendarNumber, 1);
    EXPECT_EQ(a.SuccessorCount, 49);
    EXPECT_EQ(a.Successors[49], 50);
    // The 60th successor drives the finish: A is critical only if it counts.
    EXPECT_EQ(a.TotalFloat, 0.0);
    EXPECT_EQ(p.task(2).TotalFloat, 9.0);
}

TEST(CpaSchedule, LinksAndCalendarsNamingNothingAreWarnedAboutOnce)
{
    Project p;
    p.add(2);
    p.add(1);
    p.add(1);
    p.link(2, 99999, FS);
    p.link(2, 1, FS);
    p.link(3, 88888, SS);
    p.task(3).CalendarNumber = 7;
    const model::ScheduleResult result = p.schedule();
    ASSERT_EQ(result.outcome, Outcome::Scheduled);
    EXPECT_EQ(p.task(2).Start, Wed);
    EXPECT_EQ(p.task(3).Start, Mon);
    ASSERT_EQ(result.warnings.size(), 2);
    EXPECT_TRUE(result.warnings[0].endsWith("Activities: 2, 3")) << result.warnings[0].toStdString();
    EXPECT_TRUE(result.warnings[1].endsWith("Activities: 3")) << result.warnings[1].toStdString();
    EXPECT_EQ(p.task(3).CalendarNumber, 7);     // the record is not rewritten
}

TEST(CpaSchedule, DurationThatIsNotANumberIsLeftOut)
{
    Project p;
    p.add(2);
    p.add(std::numeric_limits<double>::infinity());
    p.add(1);
    p.link(3, 2, FS);
    p.link(3, 1, FS);
    p.task(2).Start = 1.0;
    p.task(2).SuccessorCount = 2;              // from an earlier run
    p.task(2).Successors[2] = 9;
    const model::ScheduleResult result = p.schedule();
    ASSERT_EQ(result.outcome, Outcome::Scheduled);
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_TRUE(result.warnings[0].endsWith(": 2")) << result.warnings[0].toStdString();
    EXPECT_EQ(p.task(2).Start, 1.0);
    EXPECT_EQ(p.task(3).Start, Wed);
    EXPECT_EQ(p.task(1).SuccessorCount, 1);
    // The successor pages still show the link to the task left out.
    EXPECT_EQ(p.task(2).SuccessorCount, 1);
    EXPECT_EQ(p.task(2).Successors[1], 3);
    EXPECT_EQ(p.task(2).Successors[2], 0);
}

TEST(CpaSchedule, CalendarWithoutWorkingDaysIsRefused)
{
    Project p;
    p.calendars.emplace_back();
    p.calendars[1].SetWorkingWeek(0, 0, 0, 0, 0, 0, 0);
    model::writeField(p.calendars[1].Name, QStringLiteral("Closed"));
    p.add(2);
    p.add(1);
    p.task(2).CalendarNumber = 2;
    const std::vector<model::planned> before = p.tasks;
    const model::ScheduleResult result = p.schedule();
    ASSERT_EQ(result.outcome, Outcome::CalendarRefused);
    EXPECT_TRUE(result.error.contains("Calendar 2 \"Closed\"")) << result.error.toStdString();
    EXPECT_EQ(std::memcmp(before.data(), p.tasks.data(), before.size() * sizeof(model::planned)), 0);

    // A broken calendar that no task uses does not matter.
    p.task(2).CalendarNumber = 1;
    EXPECT_EQ(p.schedule().outcome, Outcome::Scheduled);

    // Ranges of 60 years each that meet across a weekend are 120 years off.
    model::Calendar& joined = p.calendars[1];
    joined = model::Calendar();
    model::writeField(joined.Name, QStringLiteral("Closed"));
    joined.AddNonWorkRange(Mon, Mon + 7 * 3130 + 4);
    joined.AddNonWorkRange(Mon + 7 * 3131, Mon + 7 * 6260 + 4);
    p.task(2).CalendarNumber = 2;
    EXPECT_EQ(p.schedule().outcome, Outcome::CalendarRefused);
}

TEST(CpaSchedule, LagsCountOnTheSuccessorsCalendar)
{
    Project p;
    p.calendars.emplace_back();
    p.calendars[1].SetWorkingWeek(1, 1, 1, 1, 1, 1, 1);
    p.add(5);                  // Monday to Saturday 00:00
    p.add(1);
    p.link(2, 1, FS, 1);
    p.task(2).CalendarNumber = 2;
    p.schedule();
    EXPECT_EQ(p.task(2).Start, Sun);
}

} // namespace

namespace {

// Records as a damaged file might hold them: any reference, count, calendar,
// relation, lag, duration or date. The scheduler must neither crash nor hang.
TEST(CpaSchedule, DamagedRecordsNeitherCrashNorHang)
{
    std::mt19937 rng(77);
    const double odd[] = {0.0, -1.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), 45355.5, 2.5, -3.0, 1e9};
    const std::int32_t oddInt[] = {0, 1, 2, 3, -1, 7, 99999, -2147483647 - 1, 2147483647, 30};
    const auto pick = [&](const auto& values) { return values[std::uniform_int_distribution<int>(0, 9)(rng)]; };
    for (int round = 0; round < 150; ++round) {
        Project p;
        p.header.StartDate = std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? pick(odd) : Mon;
        p.header.NonFullDayRule = pick(oddInt);
        p.calendars.emplace_back();
        p.calendars[1].SetWorkingWeek(1, 0, 1, 0, 0, 0, 1);
        p.calendars[1].AddNonWorkRange(pick(odd), pick(odd));
        p.calendars[1].RangeCount = pick(oddInt);
        const int n = std::uniform_int_distribution<int>(1, 30)(rng);
        for (int k = 1; k <= n; ++k) {
            model::planned& t = p.add(pick(odd), pick(odd), pick(odd));
            t.CalendarNumber = pick(oddInt);
            t.ConstraintType = pick(oddInt);
            t.ConstraintDate = pick(odd);
            t.PredecessorCount = pick(oddInt);
            t.SuccessorCount = pick(oddInt);
            for (int j = 1; j <= 10; ++j) {
                // Mostly earlier tasks, so that many rounds get past the forward pass.
                t.PredecessorRefs[j] = std::uniform_int_distribution<int>(0, 14)(rng) == 0
                                           ? pick(oddInt)
                                           : std::uniform_int_distribution<int>(0, k - 1)(rng);
                t.PredecessorLags[j] = pick(oddInt);
                t.PredecessorRelations[j] = pick(oddInt);
            }
        }
        const model::ScheduleResult result = p.schedule();
        for (const int k : result.loopTasks)
            ASSERT_TRUE(k >= 1 && k <= n);
        if (result.outcome != Outcome::Scheduled)
            continue;
        for (const model::planned& t : p.tasks) {
            if (std::isfinite(t.WorkDuration + t.PointDuration)) {
                ASSERT_TRUE(t.SuccessorCount >= 0 && t.SuccessorCount <= 49);
            }
        }
    }
}

} // namespace

namespace {

using namespace schedtest;
using Outcome = model::ScheduleResult::Outcome;

// Backward rules worked out by hand, one link kind or constraint at a time.
// A (W = 2) finish-to-start to B (W = 2), with C (W = 8) alone setting the
// project finish on the Thursday of the second week; B's late start is then
// that Tuesday, and A's late start from the link alone is Friday 00:00
// (a Friday start ends Tuesday 00:00). A carries the constraint.
struct MiddleCase {
    const char* name;
    int type;
    double date;
    double start;
    double lateStart;
    double totalFloat;
};

class MiddleTaskConstraint : public ::testing::TestWithParam<MiddleCase> {};

TEST_P(MiddleTaskConstraint, LateStartAndFloat)
{
    const MiddleCase& c = GetParam();
    Project p;
    p.add(2);
    p.add(2);
    p.add(8);
    p.link(2, 1, FS);
    p.constrain(1, c.type, c.date);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    EXPECT_EQ(p.header.ScheduledFinish, NextMon + 3);
    EXPECT_EQ(p.task(2).LateStart, NextMon + 1);
    const model::planned& a = p.task(1);
    EXPECT_EQ(a.Start, c.start);
    EXPECT_EQ(a.LateStart, c.lateStart);
    EXPECT_EQ(a.TotalFloat, c.totalFloat);
    EXPECT_EQ(a.FreeFloat, 0.0);        // B starts as soon as A's line finishes
}

INSTANTIATE_TEST_SUITE_P(CpaSchedule, MiddleTaskConstraint, ::testing::Values(
    MiddleCase{"None", 0, 0.0, Mon, Fri, 4},
    MiddleCase{"StartOnOrBeforeHoldsLateStart", 1, Tue, Mon, Tue, 1},
    MiddleCase{"StartOnHoldsBoth", 2, Tue, Tue, Tue, 0},
    MiddleCase{"StartOnOrAfterMovesEarlyStartOnly", 3, Tue, Tue, Fri, 3},
    MiddleCase{"FinishOnOrBeforeHoldsLateFinish", 4, Thu, Mon, Tue, 1},
    MiddleCase{"FinishOnHoldsBoth", 5, Thu, Tue, Tue, 0},
    MiddleCase{"FinishOnOrAfterMovesEarlyStartOnly", 6, Thu, Tue, Fri, 3},
    MiddleCase{"OtherTypeActsAsNone", 7, Tue, Mon, Fri, 4},
    MiddleCase{"StartOnOrBeforeWithoutDate", 1, 0.0, Mon, Fri, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A two-stage task (W = 2, P = 1: Monday to Thursday) box-finish-to-start with
// lag 1 to B (W = 1): B runs Friday; C (W = 10) ends on the second Saturday.
TEST(CpaSchedule, BoxFinishToStartWithLagBackward)
{
    Project p;
    p.add(2, 1, 5);
    p.add(1);
    p.add(10);
    p.link(2, 1, BS, 1);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    const model::planned& a = p.task(1);
    const model::planned& b = p.task(2);
    EXPECT_EQ(a.Finish, Thu);
    EXPECT_EQ(b.Start, Fri);
    EXPECT_EQ(p.header.ScheduledFinish, NextMon + 5);
    EXPECT_EQ(b.LateStart, NextMon + 4);
    EXPECT_EQ(b.TotalFloat, 5.0);
    EXPECT_EQ(b.FreeFloat, 5.0);
    // B's late start less the lag is Thursday, less A's whole duration Monday.
    EXPECT_EQ(a.LateStart, NextMon);
    EXPECT_EQ(a.LateLineFinish, NextMon + 2);
    EXPECT_EQ(a.LateFinish, NextMon + 3);
    EXPECT_EQ(a.TotalFloat, 5.0);
    EXPECT_EQ(a.FreeFloat, 0.0);
}

// A (W = 3) start-to-start lag 1 to B (W = 1, "Start On or After" Thursday):
// B runs Thursday, the project ends Friday. A's late set from B would end
// Saturday, past the finish, so it is set back to end on Friday; its free
// float is one day, held by the finish-to-start and box kinds it has no
// successor of (counted to the project finish) rather than by B (two days).
TEST(CpaSchedule, StartToStartFreeFloatAndLateSetCap)
{
    Project p;
    p.add(3);
    p.add(1);
    p.link(2, 1, SS, 1);
    p.constrain(2, 3, Thu);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    const model::planned& a = p.task(1);
    EXPECT_EQ(p.task(2).Start, Thu);
    EXPECT_EQ(p.header.ScheduledFinish, Fri);
    EXPECT_EQ(a.LateStart, Tue);
    EXPECT_EQ(a.LateFinish, Fri);
    EXPECT_EQ(a.TotalFloat, 1.0);
    EXPECT_EQ(a.FreeFloat, 1.0);
}

// A on a seven-day calendar (W = 4: Monday to Friday) finish-to-start lag 1
// to B on the five-day one (W = 1): the lag moves B to the next Monday on
// B's calendar. Backward, B's late start less the lag is taken on B's
// calendar (Friday), A's duration on A's (Monday): no total float; the free
// float counts the lag back on A's calendar (Sunday): two days.
TEST(CpaSchedule, LagsBackwardOnEachTasksCalendar)
{
    Project p;
    p.calendars.emplace_back();
    p.calendars[1].SetWorkingWeek(1, 1, 1, 1, 1, 1, 1);
    p.add(4);
    p.add(1);
    p.task(1).CalendarNumber = 2;
    p.link(2, 1, FS, 1);
    ASSERT_EQ(p.schedule().outcome, Outcome::Scheduled);
    const model::planned& a = p.task(1);
    EXPECT_EQ(a.Finish, Fri);
    EXPECT_EQ(p.task(2).Start, NextMon);
    EXPECT_EQ(p.task(2).LateStart, NextMon);
    EXPECT_EQ(a.LateStart, Mon);
    EXPECT_EQ(a.TotalFloat, 0.0);
    EXPECT_EQ(a.FreeFloat, 2.0);
}

} // namespace
