/*
 * Checks the baseline slots kept in a ProjectStore. createBaseline copies the current planned
 * tasks into the next free slot of three and returns that slot's number, or 0 once all three are
 * in use. deleteBaseline closes the gap by moving later slots down, then resets the freed last
 * slot. Names and descriptions are cut to a fixed length, and a slot's colour and width stay with
 * the slot rather than with the copy. Slots and task positions are numbered from 1.
 */
#include "calendars/Baselines.h"

#include "model/ProjectStore.h"

#include <gtest/gtest.h>

namespace {

// Builds a store whose planned list holds count tasks with ids firstId, firstId+1 and so on, each
// with a ChainageFrom equal to its zero-based index, so the task at position 5 has ChainageFrom 4.
// If add returned 0, the task would not have been stored.
model::ProjectStore withPlanned(int count, int firstId = 100)
{
    model::ProjectStore store;
    for (int i = 0; i < count; ++i) {
        model::planned task;
        task.UniqueId = firstId + i;
        task.ChainageFrom = i;
        EXPECT_NE(store.Planned.add(task), 0);
    }
    return store;
}

TEST(Baselines, CreateCopiesEveryTaskWithItsIdIntoTheNextSlot)
{
    model::ProjectStore store = withPlanned(5);
    EXPECT_EQ(calendars::createBaseline(store, QStringLiteral("First"), QStringLiteral("one")), 1);
    store.Planned[2].UniqueId = 900;        // later edits of the plan leave the copy alone
    EXPECT_EQ(calendars::createBaseline(store, QStringLiteral("Second"), QString()), 2);

    EXPECT_EQ(store.BaselinesInUse, 2);
    ASSERT_EQ(store.BaselineTaskCount(1), 5);
    ASSERT_EQ(store.BaselineTaskCount(2), 5);
    // Position 2 of slot 1 holds the second task as it was copied before the edit, id 101; slot 2
    // was taken after the edit and so holds 900.
    EXPECT_EQ(store.BaselineTasks[1][2].UniqueId, 101);
    EXPECT_EQ(store.BaselineTasks[2][2].UniqueId, 900);
    EXPECT_DOUBLE_EQ(store.BaselineTasks[2][5].ChainageFrom, 4.0);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("First"));
    EXPECT_EQ(store.BaselineDescriptions[1], QStringLiteral("one"));
    EXPECT_EQ(calendars::layoutBaselineName(store, 2), QStringLiteral("Second"));
    // Colour and width keep what the slot held.
    EXPECT_EQ(store.BaselineColours[2], 0x800080);
    EXPECT_EQ(store.BaselineWidths[2], 10);
}

TEST(Baselines, CreateWithoutPlannedTasksKeepsTheTextsAndAFourthIsRefused)
{
    model::ProjectStore store;
    store.Planned.clear();
    // 150 and 250 characters go in; the slot keeps 99 and 199, and the layout name is the same cut
    // name.
    const QString longName(150, QLatin1Char('n'));
    const QString longDescription(250, QLatin1Char('d'));
    EXPECT_EQ(calendars::createBaseline(store, longName, longDescription), 1);
    EXPECT_EQ(store.BaselineTaskCount(1), 0);
    EXPECT_EQ(store.BaselineNames[1].size(), 99);
    EXPECT_EQ(store.BaselineDescriptions[1].size(), 199);
    EXPECT_EQ(calendars::layoutBaselineName(store, 1).size(), 99);

    EXPECT_EQ(calendars::createBaseline(store, QStringLiteral("b"), {}), 2);
    EXPECT_EQ(calendars::createBaseline(store, QStringLiteral("c"), {}), 3);
    // A fourth baseline is refused with 0, and neither the count nor slot 3 changes.
    EXPECT_EQ(calendars::createBaseline(store, QStringLiteral("d"), {}), 0);
    EXPECT_EQ(store.BaselinesInUse, 3);
    EXPECT_EQ(store.BaselineNames[3], QStringLiteral("c"));
}

TEST(Baselines, DeletingTheFirstOfThreeMovesTheOthersDown)
{
    model::ProjectStore store = withPlanned(2);
    // Slot 1 gets two tasks, slot 2 none and slot 3 the single default task, so the task counts
    // show which copy moved where.
    calendars::createBaseline(store, QStringLiteral("A"), QStringLiteral("a"));
    store.Planned.clear();
    calendars::createBaseline(store, QStringLiteral("B"), QStringLiteral("b"));   // no tasks
    (void)store.Planned.add(model::planned());
    calendars::createBaseline(store, QStringLiteral("C"), QStringLiteral("c"));
    store.BaselineColours[2] = 0x123456;
    store.BaselineWidths[3] = 33;

    // Removing slot 1 moves slot 2 to 1 and slot 3 to 2, each with its name, description, colour,
    // width and tasks. Slot 3 is then reset to its default name, an empty description, its reset
    // colour, width 10 and no tasks.
    ASSERT_TRUE(calendars::deleteBaseline(store, 1));
    EXPECT_EQ(store.BaselinesInUse, 2);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("B"));
    EXPECT_EQ(store.BaselineDescriptions[1], QStringLiteral("b"));
    EXPECT_EQ(store.BaselineColours[1], 0x123456);
    EXPECT_EQ(store.BaselineTaskCount(1), 0);
    EXPECT_EQ(calendars::layoutBaselineName(store, 1), QStringLiteral("B"));
    EXPECT_EQ(store.BaselineNames[2], QStringLiteral("C"));
    EXPECT_EQ(store.BaselineWidths[2], 33);
    EXPECT_EQ(store.BaselineTaskCount(2), 1);
    EXPECT_EQ(store.BaselineNames[3], QStringLiteral("Baseline 3"));
    EXPECT_EQ(calendars::layoutBaselineName(store, 3), QStringLiteral("Baseline 3"));
    EXPECT_TRUE(store.BaselineDescriptions[3].isEmpty());
    EXPECT_EQ(store.BaselineColours[3], 0x00FF00);
    EXPECT_EQ(store.BaselineWidths[3], 10);
    EXPECT_EQ(store.BaselineTaskCount(3), 0);
}

TEST(Baselines, DeletingTheLastResetsItsSlotAndNoneInUseDoesNothing)
{
    model::ProjectStore store = withPlanned(3);
    calendars::createBaseline(store, QStringLiteral("A"), {});
    calendars::createBaseline(store, QStringLiteral("B"), {});
    store.BaselineColours[2] = 0x111111;
    store.BaselineWidths[2] = 4;

    // Only two slots are in use, so slot 3 is refused without change.
    EXPECT_FALSE(calendars::deleteBaseline(store, 3));
    ASSERT_TRUE(calendars::deleteBaseline(store, 2));
    EXPECT_EQ(store.BaselinesInUse, 1);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("A"));
    EXPECT_EQ(store.BaselineTaskCount(1), 3);
    // The freed slot 2 takes back the same colour and width a new store gave it in the first test.
    EXPECT_EQ(store.BaselineColours[2], 0x800080);
    EXPECT_EQ(store.BaselineWidths[2], 10);

    ASSERT_TRUE(calendars::deleteBaseline(store, 1));
    EXPECT_EQ(store.BaselinesInUse, 0);
    EXPECT_EQ(store.BaselineColours[1], 0x00FFFF);
    // With no slot in use every request fails, as do slot numbers below 1.
    for (int slot : {0, 1, -1})
        EXPECT_FALSE(calendars::deleteBaseline(store, slot)) << slot;
    EXPECT_EQ(store.BaselinesInUse, 0);
}

} // namespace
