/*
 * These tests check how a chainage measured along one element is placed on the route's global
 * chainage, using the element's ChainageBase and Direction. A parameter table drives
 * `globalChainage` on a bare element. Record-level tests then read planned, baseline and actual
 * records through a two-element `ProjectStore` built by `twoElements`. They cover in-range
 * records, list arguments outside the lists, and a record whose element is absent.
 */
#include "model/GlobalChainage.h"
#include "model/ProjectStore.h"

#include <gtest/gtest.h>

namespace {

// One row gives an element's ChainageBase and Direction, a local chainage and the global chainage
// expected; `name` becomes the instantiated test's suffix.
struct ElementCase {
    const char* name;
    double base;
    int direction;
    double local;
    double expected;
};

class GlobalChainage : public ::testing::TestWithParam<ElementCase> {};

TEST_P(GlobalChainage, PlacesLocalChainagesOnTheRoute)
{
    const ElementCase& c = GetParam();
    model::element e;
    e.ChainageBase = c.base;
    e.Direction = c.direction;
    EXPECT_DOUBLE_EQ(model::globalChainage(&e, c.local), c.expected);
}

// The rows fix how Direction is read: 1 adds the local value, 0 and -1 both subtract it (1000 -
// 250 = 750), and 2 adds it twice (1000 + 2 * 250 = 1500).
INSTANTIATE_TEST_SUITE_P(Elements, GlobalChainage, ::testing::Values(
    ElementCase{"LeftToRightAtZero", 1000, 1, 0, 1000},
    ElementCase{"LeftToRight", 1000, 1, 250, 1250},
    ElementCase{"RightToLeft", 1000, 0, 250, 750},
    ElementCase{"DirectionTwoDoubles", 1000, 2, 250, 1500},
    ElementCase{"DirectionMinusOneSubtracts", 1000, -1, 250, 750},
    ElementCase{"BaseZeroKeepsLocal", 0, 1, 321.5, 321.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A project with element 1 running left to right from 1000 and element 2
// running right to left from 5000.
model::ProjectStore twoElements()
{
    model::ProjectStore s;
    s.Elements[1].ChainageBase = 1000;
    s.Elements[1].Direction = 1;
    model::element second;
    second.ChainageBase = 5000;
    second.Direction = 0;
    // `add` returns the new 1-based index, so 2 shows that a fresh store already holds the entry 1
    // filled in above.
    EXPECT_EQ(s.Elements.add(second), 2);
    return s;
}

TEST(GlobalChainageOfRecords, EveryKindFollowsItsElement)
{
    model::ProjectStore s = twoElements();
    model::planned t;
    t.ElementRef = 2;
    t.ChainageFrom = 0;
    t.ChainageTo = 250;
    ASSERT_EQ(s.Planned.add(t), 1);
    // Baseline set 3 gets the same task; the baseline readers take the set number before the task
    // index.
    ASSERT_EQ(s.BaselineTasks[3].add(t), 1);
    model::actual a;
    a.ElementRef = 1;
    a.ChainageFrom = 10;
    a.ChainageTo = 20;
    a.ChainageFrom2 = 30;
    a.ChainageTo2 = 40;
    ASSERT_EQ(s.Actuals.add(a), 1);

    // A task of a right-to-left element runs globally towards smaller chainages.
    EXPECT_DOUBLE_EQ(model::PlannedGlobalChainageFrom(s, 1), 5000);
    // Element 2 runs right to left from 5000, so local 0 reads 5000 and local 250 reads 5000 - 250
    // = 4750.
    EXPECT_DOUBLE_EQ(model::PlannedGlobalChainageTo(s, 1), 4750);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageFrom(s, 3, 1), 5000);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageTo(s, 3, 1), 4750);
    // Element 1 runs left to right from 1000, so both of the actual's ranges are shifted up: 10
    // becomes 1010, 40 becomes 1040.
    EXPECT_DOUBLE_EQ(model::ActualGlobalChainageFrom(s, 1), 1010);
    EXPECT_DOUBLE_EQ(model::ActualGlobalChainageTo(s, 1), 1020);
    EXPECT_DOUBLE_EQ(model::ActualGlobalChainageFrom2(s, 1), 1030);
    EXPECT_DOUBLE_EQ(model::ActualGlobalChainageTo2(s, 1), 1040);

    // Changing the element moves planned, baseline and actual records alike.
    s.Elements[2].Direction = 1;
    // The global value is worked out from the element at each call, so flipping Direction moves
    // the stored task to 5000 + 250 without touching the record.
    EXPECT_DOUBLE_EQ(model::PlannedGlobalChainageTo(s, 1), 5250);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageTo(s, 3, 1), 5250);
}

TEST(GlobalChainageOfRecords, OutOfListArgumentsReadNothing)
{
    model::ProjectStore s = twoElements();
    model::planned t;
    t.ChainageFrom = 40;
    t.ChainageTo = 60;
    // The store holds only elements 1 and 2, so this reference finds no element.
    t.ElementRef = 3;   // left behind by the deletion of the last element
    ASSERT_EQ(s.BaselineTasks[1].add(t), 1);

    // Baseline set 0 and set 4 lie outside the sets, task 2 is not in set 1, Planned is empty, and
    // -5 is below 1; each of these reads gives 0.0.
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageFrom(s, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageTo(s, 4, 1), 0.0);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageFrom(s, 1, 2), 0.0);
    EXPECT_DOUBLE_EQ(model::PlannedGlobalChainageFrom(s, 1), 0.0);
    EXPECT_DOUBLE_EQ(model::ActualGlobalChainageTo2(s, -5), 0.0);
    // Without its element the task keeps its local chainages.
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageFrom(s, 1, 1), 40);
    EXPECT_DOUBLE_EQ(model::BaselineGlobalChainageTo(s, 1, 1), 60);
}

} // namespace
