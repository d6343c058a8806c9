/*
 * Checks the in-memory project store: the defaults a fresh ProjectStore holds, how
 * RefreshDrawingCopies carries the working layout into the drawing copies with their own numeric
 * types, what ClearProject empties and what it leaves alone, and how the fixed-capacity RecordList
 * and the store's adders refuse input past capacity or out of range. Record lists are indexed from
 * 1. Adders return the new index, or 0 when refused, so many asserts compare against i or against
 * 0. Each test builds its own store, so no state passes from one test to the next.
 */
#include "tests/support/QtPrint.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using model::ProjectStore;

// A default-constructed store already holds one element and one calendar and every other list is
// empty. The baselines and activity codes are per-index arrays read here at indices 1 to 3.
TEST(ProjectStore, EmptyProjectHoldsItsDefaults)
{
    const ProjectStore store;

    EXPECT_EQ(store.FileVersion, 80);
    EXPECT_TRUE(store.FileName.isEmpty());
    EXPECT_TRUE(store.ProjectFileName().isEmpty());
    EXPECT_EQ(store.Modified, 0);
    EXPECT_EQ(store.DefaultDate, model::StartupDate());
    EXPECT_EQ(model::readField(store.Project.Name), "Project01");
    EXPECT_EQ(store.ReservedInts[0], 800);
    EXPECT_EQ(store.ReservedInts[1], 800);
    EXPECT_EQ(store.CurrentLayout, 1);
    EXPECT_EQ(store.NextTaskId, 0);
    EXPECT_EQ(store.NextActualSeq, 0);
    EXPECT_EQ(store.EditedActivityCode, 1);

    // ASSERT rather than EXPECT, because the checks that follow read slot 1, which does not exist
    // if the list is empty.
    ASSERT_EQ(store.ElementCount(), 1);
    EXPECT_EQ(store.Elements[1].Ref, 1);
    EXPECT_EQ(store.Elements[1].PlannedWidth, 10);
    EXPECT_EQ(store.Elements[1].ActualWidth, 10);
    ASSERT_EQ(store.CalendarCount(), 1);
    EXPECT_EQ(model::readField(store.Calendars[1].Name), "Default 5 day week no holidays");

    EXPECT_EQ(store.PlannedCount(), 0);
    EXPECT_EQ(store.ActualCount(), 0);
    EXPECT_EQ(store.LayoutCount(), 0);
    EXPECT_EQ(model::readField(store.WorkingLayout.Name), "default");
    EXPECT_EQ(store.BaselinesInUse, 0);
    // The expected names and colours are zero-based while the baselines run from 1 to 3, so each
    // is read at b - 1.
    const char* names[] = {"Baseline 1", "Baseline 2", "Baseline 3"};
    const model::Colour colours[] = {0x00FFFF, 0x800080, 0x00FF00};
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(store.BaselineTaskCount(b), 0);
        EXPECT_EQ(store.BaselineNames[b], names[b - 1]);
        EXPECT_TRUE(store.BaselineDescriptions[b].isEmpty());
        EXPECT_EQ(store.BaselineColours[b], colours[b - 1]);
        EXPECT_EQ(store.BaselineWidths[b], 10);
        // The default title is built from the index: b = 2 gives "Activity Code 2".
        EXPECT_EQ(store.ActivityCodeTitles[b], QStringLiteral("Activity Code %1").arg(b));
        EXPECT_EQ(store.ActivityCodeValueCount(b), 0);
    }
}

TEST(ProjectStore, DrawingCopiesStartWithTheirOwnValues)
{
    const ProjectStore store;
    const model::DrawingCopies& copies = store.DrawingSettings;

    // These differ from the layout defaults on purpose: the copies keep them
    // until the first layout is applied.
    EXPECT_EQ(copies.MajorChgGridSpacing, 500.0f);
    EXPECT_EQ(copies.MinorChgGridSpacing, 100.0f);
    EXPECT_EQ(copies.MajorTimeGridSpacing, 28);
    EXPECT_EQ(copies.MinorTimeGridColour, 0xFF0000);
    EXPECT_EQ(copies.Title1Font.size, 14);
    EXPECT_EQ(copies.BottomAxisSpacing, 500.0);
    EXPECT_EQ(copies.DataDateLineWidth, 2);
    EXPECT_EQ(copies.LogoHeight, 3.0);
    EXPECT_EQ(copies.ShadingCalendar, 1);
    EXPECT_EQ(copies.DataDate, model::StartupDate());
    EXPECT_EQ(copies.DataDateCaption, "Data date = ");
    // DataDateText is the short-date text of the same startup date that DataDate holds, so both
    // follow model::StartupDate().
    EXPECT_EQ(copies.DataDateText, model::formatShortDate(model::StartupDate()));
    EXPECT_EQ(copies.VersionBoxTexts[2], "Ref.");
    // FontSetting is compared as a whole, so all four of its fields must match.
    EXPECT_EQ(copies.PlannedLabelFont, (model::FontSetting{"Arial", 10, 0, 0}));
    EXPECT_EQ(copies.ActualLabelFont, (model::FontSetting{"Arial", 10, 0, 0}));
    EXPECT_EQ(copies.FreeTextShowGlobal, 1);
}

// The test changes one field of each kind in WorkingLayout: floats, ints, text fields and split
// font fields. It then checks the converted value in each copy.
TEST(ProjectStore, RefreshCopiesTheWorkingLayout)
{
    ProjectStore store;
    model::ChartParams& layout = store.WorkingLayout;
    layout.MajorChgGridSpacing = 0.1;           // narrowed to a float in the copy
    layout.LeftAxisSpacing = 7;                 // widened to a double
    layout.ShadingCalendar = 3;
    model::writeField(layout.Titles[1], QStringLiteral("Second line"));
    model::writeField(layout.PlannedLabelFontName, QStringLiteral("Courier"));
    layout.PlannedLabelFontSize = 9;
    layout.PlannedLabelFontStyle = model::FontBold;
    layout.ActualLabelFontColour = 0x123456;
    layout.PageMarginTop = 2.5;
    layout.FreeTextShowGlobal = 0;

    store.RefreshDrawingCopies();

    const model::DrawingCopies& copies = store.DrawingSettings;
    // 0.1 held as a double is not exactly 0.1f. The copy equals 0.1f only because it was narrowed
    // through a float conversion.
    EXPECT_EQ(copies.MajorChgGridSpacing, 0.1f);
    EXPECT_EQ(copies.MinorChgGridSpacing, static_cast<float>(layout.MinorChgGridSpacing));
    EXPECT_EQ(copies.LeftAxisSpacing, 7.0);
    EXPECT_EQ(copies.ShadingCalendar, 3);
    EXPECT_EQ(copies.Titles[1], "Second line");
    // Title2Font.size follows Title2FontSize even though the test left that field at its default.
    EXPECT_EQ(copies.Title2Font.size, layout.Title2FontSize);
    // The layout's separate font name, size and style fields are gathered into one FontSetting in
    // the copy.
    EXPECT_EQ(copies.PlannedLabelFont, (model::FontSetting{"Courier", 9, 0, model::FontBold}));
    EXPECT_EQ(copies.ActualLabelFont.colour, 0x123456);
    EXPECT_EQ(copies.DataDateText, model::readField(layout.DataDateText));
    EXPECT_EQ(copies.PageMarginTop, 2.5);
    EXPECT_EQ(copies.FreeTextShowGlobal, 0);
}

TEST(ProjectStore, ClearProjectFreesRecordsAndKeepsTheRest)
{
    ProjectStore store;
    store.FileName = QStringLiteral("/tmp/road.LV8");
    store.Modified = 1;
    store.NextTaskId = 12;
    store.NextActualSeq = 4;
    model::writeField(store.Project.Name, QStringLiteral("Road"));
    // Four added calendars make five in all, so the shading calendar 4 set next is an existing
    // calendar before the clear.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(store.Calendars.add(model::Calendar()), 0);
    store.WorkingLayout.ShadingCalendar = 4;
    store.RefreshDrawingCopies();
    // This value is set on the copy alone, after the refresh. If it reads 7 after the clear,
    // ClearProject left this copy field untouched.
    store.DrawingSettings.LegendWidth = 7.0;
    ASSERT_NE(store.Planned.add(model::planned()), 0);
    ASSERT_NE(store.BaselineTasks[2].add(model::planned()), 0);
    ASSERT_NE(store.Actuals.add(model::actual()), 0);
    ASSERT_NE(store.Layouts.add(store.WorkingLayout), 0);
    ASSERT_NE(store.GroupFilters.add(model::GroupFilter()), 0);
    ASSERT_TRUE(store.InsertActivityCodeValue(3, 1));
    ASSERT_TRUE(store.InsertWBSCode(1));
    ASSERT_NE(store.AddDateMilestone(), 0);
    store.BaselinesInUse = 2;
    store.BaselineDescriptions[1] = QStringLiteral("tender");
    store.ActivityCodeTitles[2] = QStringLiteral("Crew");
    // A copy taken before the clear; the memcmp below checks the working layout byte for byte
    // against it.
    const model::ChartParams layoutBefore = store.WorkingLayout;

    store.ClearProject();

    // The element count drops to 0 even though a fresh store starts with 1, so the clear does not
    // restore constructor defaults.
    EXPECT_EQ(store.ElementCount(), 0);
    EXPECT_EQ(store.CalendarCount(), 1);
    // Here calendars were removed and the copy's shading calendar falls back to 1, while
    // WorkingLayout keeps 4. The next test shows that 5 is kept when the store had only its one
    // calendar.
    EXPECT_EQ(store.DrawingSettings.ShadingCalendar, 1);
    EXPECT_EQ(store.WorkingLayout.ShadingCalendar, 4);
    EXPECT_EQ(store.DrawingSettings.LegendWidth, 7.0);
    EXPECT_EQ(std::memcmp(&store.WorkingLayout, &layoutBefore, sizeof layoutBefore), 0);
    EXPECT_EQ(store.LayoutCount(), 0);
    EXPECT_EQ(store.PlannedCount(), 0);
    EXPECT_EQ(store.BaselineTaskCount(2), 0);
    EXPECT_EQ(store.ActualCount(), 0);
    EXPECT_EQ(store.GroupFilterCount(), 0);
    EXPECT_EQ(store.ActivityCodeValueCount(3), 0);
    EXPECT_EQ(store.WBSCodeValueCount(), 0);
    EXPECT_EQ(store.DateMilestoneCount(), 0);
    EXPECT_EQ(store.NextTaskId, 0);
    EXPECT_EQ(store.NextActualSeq, 0);
    EXPECT_EQ(store.BaselinesInUse, 0);
    for (int b = 1; b <= 3; ++b) {
        // After the clear the names are lower case, "baseline 1", unlike the constructor's
        // "Baseline 1".
        EXPECT_EQ(store.BaselineNames[b], QStringLiteral("baseline %1").arg(b));
        EXPECT_TRUE(store.BaselineDescriptions[b].isEmpty());
        EXPECT_EQ(store.ActivityCodeTitles[b], QStringLiteral("Activity Code %1").arg(b));
    }
    // The file name, the modified flag and the project name survive the clear; only the records
    // and counters are reset.
    EXPECT_EQ(store.ProjectFileName(), "/tmp/road.LV8");
    EXPECT_EQ(store.Modified, 1);
    EXPECT_EQ(model::readField(store.Project.Name), "Road");
}

TEST(ProjectStore, ClearProjectWithOneCalendarKeepsTheShadingCopy)
{
    ProjectStore store;
    store.DrawingSettings.ShadingCalendar = 5;
    store.ClearProject();
    EXPECT_EQ(store.DrawingSettings.ShadingCalendar, 5);
}

// Capacity 3. insert(i, v) is refused at 0 and past the end. insert(1, 5) on [10] gives [5, 10].
// add(20) then returns 3, and add(30) returns 0 because the list is full. remove(2) on [5, 10, 20]
// leaves [5, 20].
TEST(RecordList, RefusesBeyondItsCapacityAndRange)
{
    model::RecordList<int, 3> list;
    EXPECT_EQ(list.add(10), 1);
    EXPECT_FALSE(list.insert(0, 5));
    EXPECT_FALSE(list.insert(3, 5));
    EXPECT_TRUE(list.insert(1, 5));
    EXPECT_EQ(list.add(20), 3);
    EXPECT_EQ(list.add(30), 0);
    EXPECT_FALSE(list.insert(1, 1));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list[1], 5);
    EXPECT_EQ(list[3], 20);
    // find returns nullptr for an index past count, rather than failing.
    EXPECT_EQ(list.find(4), nullptr);
    EXPECT_FALSE(list.remove(0));
    EXPECT_FALSE(list.remove(4));
    EXPECT_TRUE(list.remove(2));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[2], 20);
}

// A list of many records lies in one block on large pages; growing past
// it, copying and clearing keep every record, small lists or large.
TEST(RecordList, LargeListsKeepTheirRecordsOnLargeBlocks)
{
    using Big = model::RecordList<model::planned, 50'000>;
    Big list;
    // Reserving the full capacity up front is what lets the first 20000 records share one block.
    list.reserve(50'000);
    for (int i = 1; i <= 20'000; ++i) {
        model::planned t;
        t.UniqueId = i;
        ASSERT_EQ(list.add(t), i);
    }
    // The first record's address must be a multiple of 2 << 20, which is 2097152 bytes.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&list[1]) % (std::uintptr_t(2) << 20), 0u);
    Big copy = list;
    for (int i = 20'001; i <= 30'000; ++i) {   // past a block grown record by record
        model::planned t;
        t.UniqueId = i;
        ASSERT_EQ(copy.add(t), i);
    }
    ASSERT_EQ(copy.count(), 30'000);
    for (int i = 1; i <= 30'000; ++i)
        ASSERT_EQ(copy[i].UniqueId, i);
    // The source still holds 20000 records after the copy grew to 30000, so the two lists do not
    // share storage.
    EXPECT_EQ(list.count(), 20'000);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // After clear, the list takes records again starting at index 1.
    ASSERT_EQ(list.add(copy[30'000]), 1);
    EXPECT_EQ(list[1].UniqueId, 30'000);
}

TEST(ProjectStore, FullListsRefuseAnAdd)
{
    ProjectStore store;
    // Each add up to MilestoneCapacity returns its own index. The next add returns 0 and the count
    // stays at capacity.
    for (int i = 1; i <= model::MilestoneCapacity; ++i)
        ASSERT_EQ(store.AddChgMilestone(), i);
    EXPECT_EQ(store.AddChgMilestone(), 0);
    EXPECT_EQ(store.ChgMilestoneCount(), model::MilestoneCapacity);

    // Inserting at count + 1 appends. The store starts with one element, so this takes
    // ElementCapacity - 1 inserts.
    while (store.ElementCount() < model::ElementCapacity)
        ASSERT_TRUE(store.InsertElement(store.ElementCount() + 1));
    // InsertResult reads as false when refused. After the refused insert at 1, element 1 still has
    // Ref 1, so nothing was shifted.
    const model::InsertResult refused = store.InsertElement(1);
    EXPECT_FALSE(refused);
    // The count is checked against the literal 1000, so ElementCapacity is expected to be 1000.
    ASSERT_EQ(store.ElementCount(), 1000);
    EXPECT_EQ(store.Elements[1].Ref, 1);

    for (int i = 1; i <= model::CodeValueCapacity; ++i)
        ASSERT_TRUE(store.InsertWBSCode(i));
    EXPECT_FALSE(store.InsertWBSCode(1));
    // The same literal 1000 is expected for CodeValueCapacity.
    EXPECT_EQ(store.WBSCodeValueCount(), 1000);
}

} // namespace
