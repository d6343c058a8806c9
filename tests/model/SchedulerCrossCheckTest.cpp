#include "tests/support/QtPrint.h"

#include "model/Calendar.h"
#include "model/ProjectHeader.h"
#include "model/Scheduler.h"
#include "model/planned.h"
#include "support/Parallel.h"
#include "tests/model/SchedulerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace {

model::Calendar randomCalendar(std::mt19937& rng)
{
    model::Calendar cal;
    std::uniform_int_distribution<int> coin(0, 4);
    std::int32_t f[7];
    do {
        for (auto& x : f)
            x = coin(rng) == 0 ? 0 : 1;
    } while (f[0] + f[1] + f[2] + f[3] + f[4] + f[5] + f[6] == 0);
    cal.SetWorkingWeek(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    const int ranges = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < ranges; ++i) {
        const double from = 45355 + std::uniform_int_distribution<int>(-20, 120)(rng);
        cal.AddNonWorkRange(from, from + std::uniform_int_distribution<int>(0, 9)(rng));
    }
    return cal;
}

double randomDuration(std::mt19937& rng, int most)
{
    const int whole = std::uniform_int_distribution<int>(0, most)(rng);
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: return whole + 0.5;
    case 1: return whole + std::uniform_int_distribution<int>(1, 23)(rng) / 24.0;
    default: return whole;
    }
}

// A random acyclic network: links only run from earlier to later tasks of a
// random order, so the positions are numbered every which way.
void randomNetwork(std::mt19937& rng, std::vector<model::planned>& tasks, model::ProjectHeader& header, int calendars)
{
    const int n = std::uniform_int_distribution<int>(1, 40)(rng);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    std::uniform_int_distribution<int> percent(0, 99);

    header.StartDate = 45355 + std::uniform_int_distribution<int>(-3, 3)(rng);
    if (percent(rng) < 20)
        header.StartDate += 0.25;
    header.NonFullDayRule = percent(rng) < 30 ? 1 : 0;
    header.LatestActualDate = header.StartDate + std::uniform_int_distribution<int>(0, 90)(rng);

    tasks.assign(static_cast<std::size_t>(n), model::planned());
    for (int i = 0; i < n; ++i) {
        const int k = order[static_cast<std::size_t>(i)];
        model::planned& t = tasks[static_cast<std::size_t>(k - 1)];
        t.Ref = k;
        t.CalendarNumber = std::uniform_int_distribution<int>(1, calendars)(rng);
        t.WorkDuration = randomDuration(rng, 8);
        t.PointDuration = percent(rng) < 40 ? randomDuration(rng, 4) : 0.0;
        t.Length = percent(rng) < 25 ? 0.0 : 100.0;
        t.ConstraintType = percent(rng) < 50 ? 0 : std::uniform_int_distribution<int>(1, 7)(rng);
        if (t.ConstraintType != 0 && percent(rng) < 85) {
            t.ConstraintDate = header.StartDate + std::uniform_int_distribution<int>(-5, 60)(rng);
            if (percent(rng) < 30)
                t.ConstraintDate += 0.5;
        }
        const int links = i == 0 ? 0 : std::uniform_int_distribution<int>(0, std::min(i, 4))(rng);
        for (int j = 1; j <= links; ++j) {
            const int pred = order[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, i - 1)(rng))];
            t.PredecessorRefs[j] = pred;
            t.PredecessorLags[j] = std::uniform_int_distribution<int>(-3, 5)(rng);
            t.PredecessorRelations[j] = percent(rng) < 5 ? 3 : std::uniform_int_distribution<int>(0, 2)(rng);
        }
        t.PredecessorCount = t.LagCount = t.RelationCount = links;
        // Now and then the count says less than the entries hold: the entries
        // still order the forward pass but are no successors.
        if (links > 1 && percent(rng) < 10)
            t.PredecessorCount = links - 1;
    }
}

void expectSameTask(const model::planned& fast, const model::planned& slow, int k, int network)
{
    SCOPED_TRACE(::testing::Message() << "network " << network << " task " << k);
    EXPECT_EQ(fast.Start, slow.Start);
    EXPECT_EQ(fast.LineFinish, slow.LineFinish);
    EXPECT_EQ(fast.TrailingStart, slow.TrailingStart);
    EXPECT_EQ(fast.Finish, slow.Finish);
    EXPECT_EQ(fast.LateStart, slow.LateStart);
    EXPECT_EQ(fast.LateLineFinish, slow.LateLineFinish);
    EXPECT_EQ(fast.LateTrailingStart, slow.LateTrailingStart);
    EXPECT_EQ(fast.LateFinish, slow.LateFinish);
    EXPECT_EQ(fast.TotalFloat, slow.TotalFloat);
    EXPECT_EQ(fast.FreeFloat, slow.FreeFloat);
    EXPECT_EQ(fast.ForwardScheduled, slow.ForwardScheduled);
    EXPECT_EQ(fast.BackwardScheduled, slow.BackwardScheduled);
    EXPECT_EQ(fast.SuccessorCount, slow.SuccessorCount);
    for (int j = 1; j <= 49; ++j)
        EXPECT_EQ(fast.Successors[j], slow.Successors[j]) << "successor " << j;
}

TEST(CpaScheduleCrossCheck, MatchesRoundRobinPassesOnRandomNetworks)
{
    std::mt19937 rng(9);
    for (int network = 0; network < 400; ++network) {
        std::vector<model::Calendar> calendars;
        const int count = std::uniform_int_distribution<int>(1, 3)(rng);
        calendars.emplace_back();
        while (static_cast<int>(calendars.size()) < count)
            calendars.push_back(randomCalendar(rng));
        std::vector<model::planned> tasks;
        model::ProjectHeader header;
        randomNetwork(rng, tasks, header, count);

        std::vector<model::planned> slowTasks = tasks;
        model::ProjectHeader slowHeader = header;
        ASSERT_TRUE(reference::schedule(slowTasks, slowHeader, calendars)) << "network " << network;

        const model::ScheduleResult result = model::CpaSchedule(tasks, header, calendars);
        ASSERT_EQ(result.outcome, model::ScheduleResult::Outcome::Scheduled) << "network " << network;
        EXPECT_TRUE(result.warnings.isEmpty());
        EXPECT_EQ(header.ScheduledFinish, slowHeader.ScheduledFinish) << "network " << network;
        EXPECT_EQ(header.EndDate, slowHeader.EndDate) << "network " << network;
        for (std::size_t k = 0; k < tasks.size(); ++k)
            expectSameTask(tasks[k], slowTasks[k], static_cast<int>(k) + 1, network);
        if (HasFailure())
            return;
    }
}

} // namespace

// A run keeps its working memory for the next one: what an earlier, larger
// network left there must never show in a later run's dates, links or warnings.
TEST(CpaScheduleCrossCheck, RunAfterOtherNetworksMatchesAFreshRun)
{
    std::mt19937 rng(17);
    std::vector<model::Calendar> calendars{model::Calendar(), randomCalendar(rng)};
    for (int network = 0; network < 60; ++network) {
        std::vector<model::planned> tasks;
        model::ProjectHeader header;
        randomNetwork(rng, tasks, header, 2);
        std::uniform_int_distribution<std::size_t> anyTask(0, tasks.size() - 1);
        if (network % 3 == 0)   // a task left out, its entries still there
            tasks[anyTask(rng)].WorkDuration = std::numeric_limits<double>::quiet_NaN();
        if (network % 4 == 0)   // a loop
            tasks[anyTask(rng)].PredecessorRefs[10] = static_cast<int>(anyTask(rng)) + 1;
        if (network % 5 == 0)   // a link naming no task
            tasks[anyTask(rng)].PredecessorRefs[9] = 9999;

        std::vector<model::planned> freshTasks = tasks;
        model::ProjectHeader freshHeader = header;
        model::ScheduleResult fresh;
        std::thread([&] { fresh = model::CpaSchedule(freshTasks, freshHeader, calendars); }).join();

        const model::ScheduleResult result = model::CpaSchedule(tasks, header, calendars);
        ASSERT_EQ(result.outcome, fresh.outcome) << "network " << network;
        EXPECT_EQ(result.loopTasks, fresh.loopTasks) << "network " << network;
        EXPECT_EQ(result.warnings, fresh.warnings) << "network " << network;
        EXPECT_EQ(header.ScheduledFinish, freshHeader.ScheduledFinish) << "network " << network;
        for (std::size_t k = 0; k < tasks.size(); ++k)
            expectSameTask(tasks[k], freshTasks[k], static_cast<int>(k) + 1, network);
        if (HasFailure())
            return;
    }
}

// The write-back compares with what the records held and writes only what
// differs: records carrying other results (signed zeros, NaNs, successor
// pages with stray entries or counts out of range) must end byte for byte as
// records that held nothing, whatever the outcome.
TEST(CpaScheduleCrossCheck, RecordsHoldingOtherResultsEndAsCleanOnes)
{
    std::mt19937 rng(23);
    std::vector<model::Calendar> calendars{model::Calendar(), randomCalendar(rng)};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double held[] = {0.0, -0.0, nan, 45360.5, -1.0};
    std::uniform_int_distribution<int> pick(0, 4);
    for (int network = 0; network < 120; ++network) {
        std::vector<model::planned> clean;
        model::ProjectHeader header;
        randomNetwork(rng, clean, header, 2);
        std::uniform_int_distribution<std::size_t> anyTask(0, clean.size() - 1);
        if (network % 4 == 1)   // a loop: only the forward results are written
            clean[anyTask(rng)].PredecessorRefs[10] = static_cast<int>(anyTask(rng)) + 1;
        if (network % 6 == 2)   // a task left out: the successor pages are rebuilt
            clean[anyTask(rng)].WorkDuration = nan;

        std::vector<model::planned> dirty = clean;
        for (model::planned& t : dirty) {
            for (double* date : {&t.Start, &t.LineFinish, &t.TrailingStart, &t.Finish, &t.LateStart,
                                 &t.LateLineFinish, &t.LateTrailingStart, &t.LateFinish, &t.TotalFloat,
                                 &t.FreeFloat})
                *date = held[pick(rng)];
            t.ForwardScheduled = static_cast<std::uint8_t>(pick(rng) % 3);
            t.BackwardScheduled = static_cast<std::uint8_t>(pick(rng) % 3);
            t.SuccessorCount = std::uniform_int_distribution<int>(-1, 60)(rng);
            for (int j = 1; j <= 49; ++j)
                t.Successors[j] = pick(rng) == 0 ? std::uniform_int_distribution<int>(-3, 50)(rng) : 0;
        }
        model::ProjectHeader dirtyHeader = header;
        const model::ScheduleResult fromClean = model::CpaSchedule(clean, header, calendars);
        const model::ScheduleResult fromDirty = model::CpaSchedule(dirty, dirtyHeader, calendars);
        ASSERT_EQ(fromDirty.outcome, fromClean.outcome) << "network " << network;
        for (std::size_t k = 0; k < clean.size(); ++k) {
            if (fromClean.outcome != model::ScheduleResult::Outcome::Scheduled)
                break;   // after a loop the late dates, floats and pages stay as they were
            if (std::isnan(clean[k].WorkDuration)) {   // left out: only its successor page is written
                EXPECT_EQ(dirty[k].SuccessorCount, clean[k].SuccessorCount) << "network " << network;
                EXPECT_EQ(std::memcmp(dirty[k].Successors, clean[k].Successors, sizeof clean[k].Successors), 0)
                    << "network " << network << " task " << k + 1;
                continue;
            }
            EXPECT_EQ(std::memcmp(&dirty[k], &clean[k], sizeof(model::planned)), 0)
                << "network " << network << " task " << k + 1;
        }
        // A second run over its own results changes no byte.
        const std::vector<model::planned> once = clean;
        model::CpaSchedule(clean, header, calendars);
        EXPECT_EQ(std::memcmp(once.data(), clean.data(), once.size() * sizeof(model::planned)), 0)
            << "network " << network;
        if (HasFailure())
            return;
    }
}

// At capacity (25,000 tasks and more, with two usable cores or more; here
// four, whatever the machine) the records are read and written in parts side
// by side, and the successor links are made beside the passes. Four copies of one damaged network, one after
// the other, are scheduled as one project (in parts) and each copy must end as
// the network scheduled alone (whole, on this thread only):
// the same dates, floats and successor pages (shifted by the copy's first
// position), and the warnings naming the damaged tasks of all four in order.
TEST(CpaScheduleCrossCheck, ProjectReadInPartsMatchesEachPartAlone)
{
    constexpr int kTasks = 10000;
    constexpr int kCopies = 4;
    // With tasks left out, and without them: leaving a task out recounts
    // the links the parts counted.
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "tasks left out" : "every task dated");
        const support::PartThreadsForTest fourParts(4);
        std::mt19937 rng(31);
        std::vector<model::Calendar> calendars{model::Calendar(), randomCalendar(rng)};
        std::uniform_int_distribution<int> percent(0, 99);
        std::vector<int> order(kTasks);
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<model::planned> alone(kTasks);
        for (int i = 0; i < kTasks; ++i) {
            model::planned& t = alone[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)];
            t.Ref = order[static_cast<std::size_t>(i)];
            t.CalendarNumber = percent(rng) < 2 ? 7 : 1 + percent(rng) % 2;
            const bool noDuration = percent(rng) < 1 && damaged;
            t.WorkDuration = noDuration ? std::numeric_limits<double>::quiet_NaN() : randomDuration(rng, 8);
            t.PointDuration = percent(rng) < 40 ? randomDuration(rng, 4) : 0.0;
            t.Length = percent(rng) < 25 ? 0.0 : 100.0;
            if (percent(rng) < 5) {
                t.ConstraintType = std::uniform_int_distribution<int>(1, 6)(rng);
                t.ConstraintDate = 45355 + std::uniform_int_distribution<int>(0, 400)(rng);
            }
            const int links = i == 0 ? 0 : std::uniform_int_distribution<int>(1, std::min(i, 3))(rng);
            for (int j = 1; j <= links; ++j) {
                const int back = std::uniform_int_distribution<int>(1, std::min(i, 300))(rng);
                t.PredecessorRefs[j] = percent(rng) < 1 ? 99999 : order[static_cast<std::size_t>(i - back)];
                t.PredecessorLags[j] = std::uniform_int_distribution<int>(-2, 5)(rng);
                t.PredecessorRelations[j] = std::uniform_int_distribution<int>(0, 2)(rng);
            }
            t.PredecessorCount = t.LagCount = t.RelationCount = links;
        }
        std::vector<model::planned> whole;
        for (int c = 0; c < kCopies; ++c) {
            for (model::planned t : alone) {
                t.Ref += c * kTasks;
                for (int j = 1; j <= 10; ++j) {
                    if (t.PredecessorRefs[j] >= 1 && t.PredecessorRefs[j] <= kTasks)
                        t.PredecessorRefs[j] += c * kTasks;
                }
                whole.push_back(t);
            }
        }

        model::ProjectHeader header;
        header.StartDate = 45355;
        model::ProjectHeader wholeHeader = header;
        const model::ScheduleResult one = model::CpaSchedule(alone, header, calendars);
        const model::ScheduleResult all = model::CpaSchedule(whole, wholeHeader, calendars);
        ASSERT_EQ(one.outcome, model::ScheduleResult::Outcome::Scheduled);
        ASSERT_EQ(all.outcome, one.outcome);
        EXPECT_EQ(fourParts.mostThreadsInOneRun(), 4);
        EXPECT_EQ(wholeHeader.ScheduledFinish, header.ScheduledFinish);
        // links, calendars and durations: each listing 20 of 4 times as many
        const int warnings = damaged ? 3 : 2;
        ASSERT_EQ(all.warnings.size(), warnings);
        ASSERT_EQ(one.warnings.size(), warnings);
        for (int w = 0; w < warnings; ++w) {
            const QString shown = one.warnings[w].section(QStringLiteral(" and "), 0, 0);
            EXPECT_TRUE(all.warnings[w].startsWith(shown)) << all.warnings[w].toStdString();
        }
        for (int c = 0; c < kCopies; ++c) {
            for (std::size_t k = 0; k < alone.size(); ++k) {
                model::planned shifted = alone[k];
                for (int j = 1; j <= 49; ++j) {
                    if (shifted.Successors[j] != 0)
                        shifted.Successors[j] += c * kTasks;
                }
                expectSameTask(whole[static_cast<std::size_t>(c * kTasks) + k], shifted, static_cast<int>(k) + 1, c);
            }
            if (HasFailure())
                return;
        }
    }
}

// Read in parts, each task's successor page is compared with what its record
// held at an offset joined from the parts; a wrong offset compares it with
// another task's held page, and where the two agree the needed write is left
// out. 40,000 tasks, read on four threads in parts of 2,500, each with two
// successors, whose records hold the pages of the tasks a part after or before
// them (every other task one or the other): the lists a wrong offset would
// meet. Each record must end as the one that held nothing.
TEST(CpaScheduleCrossCheck, PagesHeldByRecordsReadInPartsEndAsCleanOnes)
{
    constexpr int kTasks = 40000;
    constexpr int kApart = kTasks / 16;   // four parts a thread
    const support::PartThreadsForTest fourParts(4);
    std::mt19937 rng(37);
    std::vector<model::Calendar> calendars{model::Calendar(), randomCalendar(rng)};
    std::uniform_int_distribution<int> percent(0, 99);
    // A chain in which each task follows the two before it, so every task but
    // the last two has two successors; those two are stored last, where the
    // shorter pages shift no other task's.
    std::vector<int> order(kTasks);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end() - 2, rng);
    std::vector<model::planned> clean(kTasks);
    for (int i = 0; i < kTasks; ++i) {
        model::planned& t = clean[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)];
        t.Ref = order[static_cast<std::size_t>(i)];
        t.CalendarNumber = 1 + percent(rng) % 2;
        t.WorkDuration = randomDuration(rng, 8);
        t.Length = 100.0;
        const int links = std::min(i, 2);
        for (int j = 1; j <= links; ++j) {
            t.PredecessorRefs[j] = order[static_cast<std::size_t>(i - j)];
            t.PredecessorLags[j] = std::uniform_int_distribution<int>(-2, 5)(rng);
            t.PredecessorRelations[j] = std::uniform_int_distribution<int>(0, 2)(rng);
        }
        t.PredecessorCount = t.LagCount = t.RelationCount = links;
    }
    std::vector<model::planned> dirty = clean;

    model::ProjectHeader header;
    header.StartDate = 45355;
    model::ProjectHeader dirtyHeader = header;
    ASSERT_EQ(model::CpaSchedule(clean, header, calendars).outcome, model::ScheduleResult::Outcome::Scheduled);
    for (int k = 1; k <= kTasks - 2; ++k)
        ASSERT_EQ(clean[static_cast<std::size_t>(k - 1)].SuccessorCount, 2) << "task " << k;
    for (int k = 1; k <= kTasks; ++k) {
        const bool after = (k % 2 == 1 && k + kApart <= kTasks - 2) || k - kApart < 1;
        const int from = k > kTasks - 2 ? k : after ? k + kApart : k - kApart;
        model::planned& t = dirty[static_cast<std::size_t>(k - 1)];
        const model::planned& held = clean[static_cast<std::size_t>(from - 1)];
        t.SuccessorCount = held.SuccessorCount;
        std::copy(std::begin(held.Successors), std::end(held.Successors), std::begin(t.Successors));
    }

    ASSERT_EQ(model::CpaSchedule(dirty, dirtyHeader, calendars).outcome, model::ScheduleResult::Outcome::Scheduled);
    EXPECT_EQ(fourParts.mostThreadsInOneRun(), 4);
    int stale = 0;
    for (std::size_t k = 0; k < clean.size(); ++k) {
        if (std::memcmp(&dirty[k], &clean[k], sizeof(model::planned)) != 0 && ++stale <= 5)
            ADD_FAILURE() << "task " << k + 1 << " ends unlike a clean record";
    }
    EXPECT_EQ(stale, 0);
}
