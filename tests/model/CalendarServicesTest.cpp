/*
 * Tests the project store's calendar services: deleting a calendar, appending imported calendars
 * and copying a calendar under a new name. Deletion is checked against a fixture in which every
 * kind of calendar reference points at one of five calendars. The references are element defaults,
 * planned tasks, each baseline's tasks, chart layouts, the working layout and the drawing
 * settings, so the test can see how each is renumbered. The append and copy cases probe the
 * limits: the cases show add and copy stopping at 99 calendars, a selected import reaching 100,
 * and "all" adding nothing when the whole list would pass 99.
 */
#include "tests/support/QtPrint.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model::Calendar;
using model::ProjectStore;

// Gives each calendar one non-working range, from holiday to the next day, so its content can be
// traced after it moves to another slot.
Calendar namedCalendar(const QString& name, double holiday)
{
    Calendar c;
    model::writeField(c.Name, name);
    c.AddNonWorkRange(holiday, holiday + 1.0);
    return c;
}

// Names in store order, so a test can see both which calendars remain and where each one now sits.
std::vector<std::string> calendarNames(const ProjectStore& store)
{
    std::vector<std::string> names;
    for (const Calendar& c : store.Calendars)
        names.push_back(model::readField(c.Name).toStdString());
    return names;
}

// Five calendars and one reference of every kind to each of them, so that a
// delete shows where each reference went.
struct FiveCalendars : ::testing::Test {
    ProjectStore store;

    // Calendars 2 to 5 get holidays 45002 to 45005. For each k there is then one element, one
    // planned task, one task per baseline and one layout, all referring to calendar k.
    void SetUp() override
    {
        // AddCalendar returns the new calendar's number, which is k because calendar 1 is already
        // present.
        for (int k = 2; k <= 5; ++k)
            ASSERT_EQ(store.AddCalendar(namedCalendar(QStringLiteral("cal %1").arg(k), 45000.0 + k)), k);
        // Empties the element list first so that elementRefs sees exactly the five elements added
        // here.
        store.Elements.truncate(0);
        for (int k = 1; k <= 5; ++k) {
            model::element e;
            e.Ref = k;
            e.DefaultCalendar = k;
            // Each add is expected to give a non-zero result, so a failed add stops the setup.
            ASSERT_NE(store.Elements.add(e), 0);
            model::planned task;
            task.CalendarNumber = k;
            ASSERT_NE(store.Planned.add(task), 0);
            // Every baseline from 1 to BaselineCount gets the same tasks, so the delete test can
            // check that each baseline list is renumbered.
            for (int b = 1; b <= model::BaselineCount; ++b)
                ASSERT_NE(store.BaselineTasks[b].add(task), 0);
            model::ChartParams layout;
            layout.ShadingCalendar = k;
            ASSERT_NE(store.Layouts.add(layout), 0);
        }
        // A sixth layout refers to no calendar, to show that a shading calendar of 0 is left
        // untouched by a delete.
        model::ChartParams noShading;
        noShading.ShadingCalendar = 0;
        ASSERT_NE(store.Layouts.add(noShading), 0);
    }

    std::vector<int> elementRefs() const
    {
        std::vector<int> refs;
        for (const model::element& e : store.Elements)
            refs.push_back(e.DefaultCalendar);
        return refs;
    }
    static std::vector<int> taskRefs(const model::PlannedList& tasks)
    {
        std::vector<int> refs;
        for (const model::planned& t : tasks)
            refs.push_back(t.CalendarNumber);
        return refs;
    }
    std::vector<int> layoutRefs() const
    {
        std::vector<int> refs;
        for (const model::ChartParams& p : store.Layouts)
            refs.push_back(p.ShadingCalendar);
        return refs;
    }
};

// After deleting 3, references to 3 fall back to calendar 1 and references to 4 and 5 drop by one,
// so 1,2,3,4,5 becomes 1,2,1,3,4. The working layout goes from 3 to 1 and the drawing settings
// from 5 to 4.
TEST_F(FiveCalendars, DeletingThreeMovesLaterCalendarsDownAndRenumbersEveryReference)
{
    store.WorkingLayout.ShadingCalendar = 3;
    store.DrawingSettings.ShadingCalendar = 5;

    ASSERT_TRUE(store.DeleteCalendar(3));

    EXPECT_EQ(calendarNames(store),
              (std::vector<std::string>{"Default 5 day week no holidays", "cal 2", "cal 4", "cal 5"}));
    // Slot 3 now holds what was calendar 4, whose holiday starts at 45000 + 4.
    EXPECT_DOUBLE_EQ(store.Calendars[3].Ranges[1].From, 45004.0);   // calendar 4's whole content moved
    const std::vector<int> expected{1, 2, 1, 3, 4};
    EXPECT_EQ(elementRefs(), expected);
    EXPECT_EQ(taskRefs(store.Planned), expected);
    for (int b = 1; b <= model::BaselineCount; ++b)
        EXPECT_EQ(taskRefs(store.BaselineTasks[b]), expected) << "baseline " << b;
    EXPECT_EQ(layoutRefs(), (std::vector<int>{1, 2, 1, 3, 4, 0}));
    EXPECT_EQ(store.WorkingLayout.ShadingCalendar, 1);
    EXPECT_EQ(store.DrawingSettings.ShadingCalendar, 4);
}

// Only the reference to calendar 5 changes, and it falls back to 1; nothing below 5 moves.
TEST_F(FiveCalendars, DeletingTheLastCalendarMovesNoOther)
{
    ASSERT_TRUE(store.DeleteCalendar(5));
    ASSERT_EQ(store.CalendarCount(), 4);
    EXPECT_EQ(model::readField(store.Calendars[4].Name), QStringLiteral("cal 4"));
    EXPECT_EQ(taskRefs(store.Planned), (std::vector<int>{1, 2, 3, 4, 1}));
}

// Calendar 1 cannot be deleted, and 0, -1 and 6 lie outside the five; each refusal must leave the
// count and every reference as they were.
TEST_F(FiveCalendars, RefusesCalendarOneAndNumbersOutsideTheList)
{
    for (int n : {1, 0, -1, 6}) {
        EXPECT_FALSE(store.DeleteCalendar(n)) << n;
        EXPECT_EQ(store.CalendarCount(), 5) << n;
        EXPECT_EQ(taskRefs(store.Planned), (std::vector<int>{1, 2, 3, 4, 5})) << n;
    }
}

// A project of `calendars` calendars with `imported` calendars waiting.
ProjectStore projectWith(int calendars, int imported)
{
    // Pads the store with blank calendars up to the requested count; the imported calendar k gets
    // its holiday on 45100 + k, so a test can tell which one was appended.
    ProjectStore store;
    for (int k = 2; k <= calendars; ++k)
        (void)store.Calendars.add(Calendar());
    for (int k = 1; k <= imported; ++k)
        (void)store.ImportedCalendars.add(namedCalendar(QStringLiteral("imported %1").arg(k), 45100.0 + k));
    return store;
}

struct AppendCase {
    const char* name;
    int calendars;
    int imported;
    bool all;            // "All calendars", else "Selected" with choice
    int choice;
    int expectedCount;   // calendars afterwards
};

// Each case sets the starting calendar count, the number of imported calendars, and whether all of
// them or one selected calendar is appended.
class AppendImported : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendImported, KeepsToTheLimits)
{
    const AppendCase& c = GetParam();
    ProjectStore store = projectWith(c.calendars, c.imported);
    // AppendImportedCalendars reports success as a bool, while AppendImportedCalendar returns a
    // number that is non-zero when a calendar was added.
    const bool appended = c.all ? store.AppendImportedCalendars() : store.AppendImportedCalendar(c.choice) != 0;
    ASSERT_EQ(store.CalendarCount(), c.expectedCount);
    // Success means the count grew, except that appending all of an empty list is also expected to
    // report success while adding nothing.
    EXPECT_EQ(appended, c.expectedCount > c.calendars || (c.all && c.imported == 0));
    if (c.expectedCount > c.calendars) {
        // The first appended calendar lands right after the existing ones, at number calendars +
        // 1. With "all" this is imported calendar 1; with one selected, it is the chosen one.
        const int first = c.all ? 1 : c.choice;
        EXPECT_EQ(model::readField(store.Calendars[c.calendars + 1].Name), QStringLiteral("imported %1").arg(first));
        EXPECT_DOUBLE_EQ(store.Calendars[c.calendars + 1].Ranges[1].From, 45100.0 + first);
    }
}

// 97 + 2 fits in 99, but 98 + 2 would make 100, so nothing at all is added. One selected calendar
// can take 99 to 100 but not 100 to 101. Choice 0 with an empty list and choice 3 of two are both
// refused.
INSTANTIATE_TEST_SUITE_P(Calendars, AppendImported, ::testing::Values(
    AppendCase{"AllInto97", 97, 2, true, 0, 99},
    AppendCase{"AllInto98", 98, 2, true, 0, 98},
    AppendCase{"AllOfNone", 5, 0, true, 0, 5},
    AppendCase{"SelectedInto99", 99, 2, false, 2, 100},
    AppendCase{"SelectedInto100", 100, 2, false, 1, 100},
    AppendCase{"SelectedWithNoneListed", 5, 0, false, 0, 5},
    AppendCase{"SelectedPastTheList", 5, 2, false, 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyCalendar, CalendarOneAsSiteIsAWeekdayCalendarWithoutRanges)
{
    ProjectStore store;
    // Copying calendar 1 into a store that holds only calendar 1 yields calendar 2, with calendar
    // 1's weekday-only week and no ranges.
    ASSERT_EQ(store.CopyCalendar(1, QStringLiteral("Site")), 2);
    const Calendar& site = store.Calendars[2];
    EXPECT_EQ(model::readField(site.Name), QStringLiteral("Site"));
    EXPECT_EQ(site.RangeCount, 0);
    EXPECT_EQ(site.Week.Count, 5);
    EXPECT_EQ(site.Week.Saturday, 0);
    EXPECT_EQ(site.Week.Sunday, 0);
}

TEST(CopyCalendar, TakesTheWholeContentAndCutsALongName)
{
    ProjectStore store = projectWith(1, 0);
    ASSERT_EQ(store.AddCalendar(namedCalendar(QStringLiteral("source"), 45200.0)), 2);
    // A 50-character name is cut to 39 characters. The copy keeps the source's single range, whose
    // end is 45201.
    ASSERT_EQ(store.CopyCalendar(2, QString(50, QChar('x'))), 3);
    EXPECT_EQ(model::readField(store.Calendars[3].Name), QString(39, QChar('x')));
    EXPECT_EQ(store.Calendars[3].RangeCount, 1);
    EXPECT_DOUBLE_EQ(store.Calendars[3].Ranges[1].To, 45201.0);
    // Only three calendars exist, so copying calendar 4 fails and returns 0.
    EXPECT_EQ(store.CopyCalendar(4, QStringLiteral("none")), 0);
}

TEST(CopyCalendar, AddAndCopyStopAtNinetyNineCalendars)
{
    // Starting from 98 calendars, one copy reaches 99. Any further copy or add returns 0 and
    // leaves the count at 99.
    ProjectStore store = projectWith(98, 0);
    EXPECT_EQ(store.CopyCalendar(1, QStringLiteral("99th")), 99);
    EXPECT_EQ(store.CopyCalendar(1, QStringLiteral("100th")), 0);
    EXPECT_EQ(store.AddCalendar(Calendar()), 0);
    EXPECT_EQ(store.CalendarCount(), 99);
}

} // namespace
