/*
 * Checks support::floorToInt against std::floor clamped into int, first at edge values around
 * zero, at both ends of int, at huge values, infinities and NaN, then at 100000 values drawn from
 * a fixed seed.
 */
#include "support/Floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

// What std::floor gives, brought within int; NaN at INT_MIN.
int flooredToInt(double v)
{
    if (std::isnan(v))
        return INT_MIN;
    // Clamped before the cast, as converting an out-of-range double to int is undefined:
    // 2147483648.0 floors to itself and clamps to INT_MAX.
    return static_cast<int>(std::clamp(std::floor(v), double(INT_MIN), double(INT_MAX)));
}

TEST(FloorToInt, AgreesWithStdFloorAtTheEdges)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double two31 = 2147483648.0;
    const double cases[] = {
        -0.5, -0.0, 0.0, 0.5, -1.0, -1.5, 1.0 - 1e-16, -1e-300,      // around zero
        two31 - 1.0, two31 - 0.5, two31, two31 + 0.5,                 // int's top
        -two31, -two31 + 0.5, -two31 - 0.5, -two31 - 1.0,             // and its bottom
        1e15, -1e15, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double v : cases)
        EXPECT_EQ(support::floorToInt(v), flooredToInt(v)) << v;

    std::mt19937 rng(5);
    std::uniform_real_distribution<double> any(-5000.0, 5000.0);
    for (int i = 0; i < 100000; ++i) {
        const double v = any(rng);
        ASSERT_EQ(support::floorToInt(v), flooredToInt(v)) << v;
    }
}

} // namespace
