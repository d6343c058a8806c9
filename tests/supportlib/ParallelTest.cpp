#include "support/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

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

} // namespace
