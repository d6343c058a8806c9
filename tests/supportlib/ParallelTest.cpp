#include "support/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// Every part runs once whatever another part throws, and the first part's
// failure (by number) comes back to the caller once all have ended.
TEST(RunInParts, RunsEveryPartAndRethrowsTheFirstFailure)
{
    std::vector<std::atomic<int>> runs(4);
    support::runInParts(4, [&](int k) { ++runs[static_cast<std::size_t>(k)]; });
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);

    std::vector<std::atomic<int>> again(4);
    try {
        support::runInParts(4, [&](int k) {
            ++again[static_cast<std::size_t>(k)];
            if (k >= 2)
                throw std::runtime_error("part " + std::to_string(k));
        });
        ADD_FAILURE() << "no failure came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 2");
    }
    for (const auto& r : again)
        EXPECT_EQ(r.load(), 1);
    support::runInParts(0, [](int) { ADD_FAILURE() << "no part to run"; });
}

// The cores counted are those the thread may run on, not the machine's: on
// one CPU of its own, one.
TEST(UsableCores, FollowTheThreadsAffinity)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(support::countUsableCores(), CPU_COUNT(&all));

    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int onOne = support::countUsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(onOne, 1);

    EXPECT_GE(support::usableCores(), 1);
    EXPECT_LE(support::usableCores(), static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)));
    EXPECT_EQ(support::partThreads(), std::min(support::usableCores(), 4));
}

} // namespace
