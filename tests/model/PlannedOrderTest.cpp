/*
 * Checks the batch list operations InsertPlannedTask, ExchangePlannedTasks, ReorderPlannedTasks
 * and DeletePlannedTasks against a slow reference. The reference moves one task at a time on a
 * plain vector and keeps links right with RenumberLinks and RemovePredecessor. Over 60 seeds each
 * operation runs on a random project, and the resulting records must match the reference byte for
 * byte. Both sides keep each task's Ref equal to its 1-based position. Further tests check that an
 * invalid order or position changes nothing, that deleting every task empties the list, and that
 * inserting into a full list is refused.
 */
#include "model/PlannedInput.h"
#include "model/PlannedOrder.h"
#include "model/ProjectStore.h"
#include "model/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using model::planned;
using model::PlannedList;

// A small project whose tasks carry distinct ids, sequences and dates, and up
// to three links each (no repeated predecessor), with successor lists built.
PlannedList randomProject(std::mt19937& rng, int n)
{
    PlannedList list;
    for (int i = 1; i <= n; ++i) {
        planned t;
        t.Ref = i;
        t.UniqueId = 100 + i;
        t.SavedSequence = 200 + i;
        t.Start = 45000.0 + i;
        t.Finish = 45010.0 + i;
        // Chainages run 0 to 4, so the sort below meets ties.
        t.ChainageFrom = static_cast<double>(rng() % 5);
        std::vector<int> refs;
        const int links = static_cast<int>(rng() % 4);
        // Up to three tries; a self or repeated reference is skipped, so fewer links may be
        // stored, and with one task every draw would be self.
        for (int k = 0; k < links && n > 1; ++k) {
            const int ref = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
            if (ref == i || std::find(refs.begin(), refs.end(), ref) != refs.end())
                continue;
            refs.push_back(ref);
            const int e = static_cast<int>(refs.size());
            t.PredecessorRefs[e] = ref;
            // Lags run -3 to 3 and relations 0 to 2.
            t.PredecessorLags[e] = static_cast<int>(rng() % 7) - 3;
            t.PredecessorRelations[e] = static_cast<int>(rng() % 3);
        }
        t.PredecessorCount = t.LagCount = t.RelationCount = static_cast<int>(refs.size());
        (void)list.add(t);
    }
    // Built after every task is added, so each successor list names its later tasks too.
    model::BuildSuccessorLists(list.records());
    return list;
}

// The old way, one task at a time: exchange through 999999 and renumber per move.
void slowExchange(std::vector<planned>& v, int a, int b)
{
    // After the swap each record is given back the Ref of its new position before links are
    // renamed.
    std::swap(v[static_cast<std::size_t>(a - 1)], v[static_cast<std::size_t>(b - 1)]);
    v[static_cast<std::size_t>(a - 1)].Ref = a;
    v[static_cast<std::size_t>(b - 1)].Ref = b;
    // 999999 is free because projects here have at most 9 tasks.
    model::RenumberLinks(v, a, 999999);
    model::RenumberLinks(v, b, a);
    model::RenumberLinks(v, 999999, b);
}

void slowInsert(std::vector<planned>& v, int k, planned task)
{
    v.push_back(planned());
    const int n = static_cast<int>(v.size());
    // Works from the end down, so renaming j - 1 to j never meets a reference to j that is still
    // in use; position n was empty to begin with.
    for (int j = n; j > k; --j) {
        model::RenumberLinks(v, j - 1, j);
        v[static_cast<std::size_t>(j - 1)] = v[static_cast<std::size_t>(j - 2)];
        v[static_cast<std::size_t>(j - 1)].Ref = j;
    }
    task.Ref = k;
    v[static_cast<std::size_t>(k - 1)] = task;
}

// Links to the doomed task are removed first; then each later task moves down, renamed only after
// its lower number is free.
void slowDelete(std::vector<planned>& v, int n)
{
    for (planned& t : v)
        model::RemovePredecessor(t, n);
    for (int i = n + 1; i <= static_cast<int>(v.size()); ++i) {
        model::RenumberLinks(v, i, i - 1);
        v[static_cast<std::size_t>(i - 2)] = v[static_cast<std::size_t>(i - 1)];
        v[static_cast<std::size_t>(i - 2)].Ref = i - 1;
    }
    v.pop_back();
}

void expectSame(const PlannedList& list, const std::vector<planned>& v, const char* what, int seed)
{
    // ASSERT stops the comparison when the counts differ, so p never runs past the vector.
    ASSERT_EQ(list.count(), static_cast<int>(v.size())) << what << " seed " << seed;
    for (int p = 1; p <= list.count(); ++p)
        EXPECT_EQ(std::memcmp(&list[p], &v[static_cast<std::size_t>(p - 1)], sizeof(planned)), 0)
            << what << " seed " << seed << " task " << p;
}

std::vector<planned> copyOf(const PlannedList& list)
{
    return {list.begin(), list.end()};
}

TEST(PlannedOrder, MatchesRenumberingOneTaskAtATime)
{
    for (int seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        // n runs 1 to 9.
        const int n = 1 + seed % 9;

        {   // insert at every position
            // k may be n + 1, which appends.
            const int k = 1 + static_cast<int>(rng() % static_cast<unsigned>(n + 1));
            PlannedList list = randomProject(rng, n);
            std::vector<planned> slow = copyOf(list);
            planned fresh;
            fresh.UniqueId = 999;
            ASSERT_TRUE(model::InsertPlannedTask(list, k, fresh));
            slowInsert(slow, k, fresh);
            expectSame(list, slow, "insert", seed);
        }
        {   // exchange two (not only neighbours, as under a filter)
            PlannedList list = randomProject(rng, n);
            std::vector<planned> slow = copyOf(list);
            const int a = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
            const int b = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
            ASSERT_TRUE(model::ExchangePlannedTasks(list, a, b));
            // Exchanging a task with itself must change nothing.
            if (a != b)
                slowExchange(slow, a, b);
            expectSame(list, slow, "exchange", seed);
        }
        {   // bubble sort by chainage, exchanging neighbours through 999999
            PlannedList list = randomProject(rng, n);
            std::vector<planned> slow = copyOf(list);
            for (int pass = 0; pass < n; ++pass)
                for (int j = 1; j < n; ++j)
                    if (slow[static_cast<std::size_t>(j - 1)].ChainageFrom > slow[static_cast<std::size_t>(j)].ChainageFrom)
                        slowExchange(slow, j, j + 1);
            // order lists old positions in their new sequence.
            std::vector<int> order(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                order[static_cast<std::size_t>(i)] = i + 1;
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return list[a].ChainageFrom < list[b].ChainageFrom;
            });
            ASSERT_TRUE(model::ReorderPlannedTasks(list, order));
            expectSame(list, slow, "sort", seed);
        }
        {   // delete a set, bottom up one by one (successor lists are the scheduler's: left out)
            PlannedList list = randomProject(rng, n);
            for (planned& t : list) {
                t.SuccessorCount = 0;
                std::fill(std::begin(t.Successors), std::end(t.Successors), 0);
            }
            std::vector<planned> slow = copyOf(list);
            std::vector<int> doomed;
            for (int p = 1; p <= n; ++p)
                if (rng() % 3 == 0)
                    doomed.push_back(p);
            // Deleting from the highest position down keeps the remaining numbers in doomed
            // pointing at the same tasks.
            for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
                slowDelete(slow, *it);
            EXPECT_EQ(model::DeletePlannedTasks(list, doomed), static_cast<int>(doomed.size()));
            expectSame(list, slow, "delete", seed);
        }
    }
}

TEST(PlannedOrder, RefusesWhatIsNoPermutationOrPosition)
{
    std::mt19937 rng(7);
    PlannedList list = randomProject(rng, 4);
    const std::vector<planned> before = copyOf(list);
    // Each is refused: a repeated entry, an order too short, position 6 when only 1 to 5 exist,
    // position 0, and positions outside the list.
    const std::vector<int> repeated = {1, 1, 2, 3};
    const std::vector<int> shorter = {2, 1, 3};
    EXPECT_FALSE(model::ReorderPlannedTasks(list, repeated));
    EXPECT_FALSE(model::ReorderPlannedTasks(list, shorter));
    EXPECT_FALSE(model::InsertPlannedTask(list, 6, planned()));
    EXPECT_FALSE(model::ExchangePlannedTasks(list, 0, 2));
    const std::vector<int> outside = {0, 9};
    EXPECT_EQ(model::DeletePlannedTasks(list, outside), 0);
    expectSame(list, before, "refused", 7);
}

TEST(PlannedOrder, DeletingEveryTaskLeavesNone)
{
    std::mt19937 rng(3);
    PlannedList list = randomProject(rng, 5);
    // The repeated 4 counts once, so 5 tasks are deleted.
    const std::vector<int> all = {5, 3, 1, 2, 4, 4};
    EXPECT_EQ(model::DeletePlannedTasks(list, all), 5);
    EXPECT_EQ(list.count(), 0);
}

TEST(PlannedOrder, InsertIntoAFullListChangesNothing)
{
    PlannedList list;
    // Fills the list to capacity with default tasks.
    for (int i = 1; i <= model::PlannedCapacity; ++i)
        (void)list.add(planned());
    EXPECT_FALSE(model::InsertPlannedTask(list, 1, planned()));
    EXPECT_EQ(list.count(), model::PlannedCapacity);
}

} // namespace
