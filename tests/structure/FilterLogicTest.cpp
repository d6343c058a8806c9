/*
 * Tests FilterListLogic and FilterEditorLogic directly against a ProjectStore, with no widgets
 * involved. The list tests call show, then drive newFilter, pick, setApplied, deleteSelected and
 * apply. They check the logic's per-kind state (selected, applied, enabled buttons) and what lands
 * in the store: the chosen filter numbers in WorkingLayout and each element's Visible flag. The
 * editor tests fill a table from one filter, change cells with toggle, setAll or setCell, and
 * check the ShowPlanned/ShowActual pairs that store writes back. Each test builds its own store,
 * so nothing carries over between tests.
 */
#include "structure/FilterEditorLogic.h"
#include "structure/FilterListLogic.h"

#include "model/FilterKinds.h"
#include "model/ProjectStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using model::FilterKind;
using structure::FilterEditorLogic;
using structure::FilterListLogic;

// Renders entries 1..Count as the ShowPlanned digit, then the ShowActual digit, then a space, so
// three fully shown entries read "11 11 11 " and a filter with no entries gives "".
std::string entriesOf(const model::Filter& filter)
{
    std::string text;
    for (int k = 1; k <= filter.Count(); ++k) {
        const model::FilterEntry* e = filter.entry(k);
        text += std::to_string(e->ShowPlanned) + std::to_string(e->ShowActual) + " ";
    }
    return text;
}

// Inserts elements at positions 2 and 3 into a fresh store. The tests below rely on the result
// holding three elements, as valueRows() == 3 in the WBS editor test shows.
model::ProjectStore threeElements()
{
    model::ProjectStore s;
    for (int e = 2; e <= 3; ++e)
        EXPECT_TRUE(s.InsertElement(e));
    return s;
}

TEST(FilterList, ANewProjectShowsNothingAndOkMarksEverythingVisible)
{
    model::ProjectStore s = threeElements();
    // Element 2 is hidden before show so the test can check that apply, with no filter ticked,
    // makes it visible again.
    s.Elements[2].Visible = 0;
    FilterListLogic logic(s);
    logic.show();
    for (FilterKind kind : model::AllFilterKinds) {
        EXPECT_FALSE(logic.state(kind).applied);
        EXPECT_TRUE(logic.names(kind).isEmpty());
        EXPECT_FALSE(logic.editEnabled(kind));
        EXPECT_FALSE(logic.deleteEnabled(kind));
    }
    // With nothing ticked, apply writes 0 as the chosen group filter and resets element
    // visibility.
    logic.apply();
    EXPECT_EQ(s.WorkingLayout.ChosenGroupFilter, 0);
    EXPECT_EQ(s.Elements[2].Visible, 1);
}

TEST(FilterList, NewSelectsWithoutTickingAndPickTicks)
{
    model::ProjectStore s = threeElements();
    FilterListLogic logic(s);
    logic.show();
    // newFilter returns the new filter's 1-based number. The filter is selected but left unticked
    // until pick.
    EXPECT_EQ(logic.newFilter(FilterKind::Wbs), 1);
    EXPECT_EQ(logic.names(FilterKind::Wbs), QStringList{"Filter one"});
    EXPECT_EQ(logic.state(FilterKind::Wbs).selected, 1);
    EXPECT_FALSE(logic.state(FilterKind::Wbs).applied);
    EXPECT_TRUE(logic.editEnabled(FilterKind::Wbs));
    EXPECT_TRUE(logic.projectChanged());
    // The entries are fitted to the three elements, all shown, when the filter is created, not
    // when an editor stores.
    EXPECT_EQ(entriesOf(s.GroupFilters[1]), "11 11 11 ") << "lined up even if the editor is cancelled";

    // Picking ticks the kind, but the store's choice is written only by apply below.
    logic.pick(FilterKind::Wbs, 1);
    EXPECT_TRUE(logic.state(FilterKind::Wbs).applied);
    // Clearing both flags of entry 2 is what makes apply hide element 2.
    s.GroupFilters[1].entry(2)->ShowPlanned = 0;
    s.GroupFilters[1].entry(2)->ShowActual = 0;
    logic.apply();
    EXPECT_EQ(s.WorkingLayout.ChosenGroupFilter, 1);
    EXPECT_EQ(s.Elements[2].Visible, 0);

    // A second logic over the same store reads the applied choice back in show, ticked and
    // selected.
    FilterListLogic reopened(s);
    reopened.show();
    EXPECT_TRUE(reopened.state(FilterKind::Wbs).applied);
    EXPECT_EQ(reopened.state(FilterKind::Wbs).selected, 1);
}

TEST(FilterList, NewRefusesAtAHundred)
{
    model::ProjectStore s;
    FilterListLogic logic(s);
    // Filters are numbered 1..FilterCapacity. The next call returns 0 and adds nothing, so the
    // count stays at capacity.
    for (int k = 1; k <= model::FilterCapacity; ++k)
        ASSERT_EQ(logic.newFilter(FilterKind::Code3), k);
    EXPECT_EQ(logic.newFilter(FilterKind::Code3), 0);
    EXPECT_EQ(s.AC3FilterCount(), model::FilterCapacity);
}

TEST(FilterList, UntickWritesZeroAtOnce)
{
    model::ProjectStore s;
    // addFilter returns the new number; setting ChosenAC1Filter to it makes show tick Code1.
    ASSERT_EQ(model::addFilter(s, FilterKind::Code1), 1);
    s.WorkingLayout.ChosenAC1Filter = 1;
    FilterListLogic logic(s);
    logic.show();
    ASSERT_TRUE(logic.state(FilterKind::Code1).applied);

    // Unticking writes 0 to the store at once, without apply. It also clears the selection, so
    // Edit is disabled.
    logic.setApplied(FilterKind::Code1, false);

    EXPECT_EQ(s.WorkingLayout.ChosenAC1Filter, 0);
    EXPECT_EQ(logic.state(FilterKind::Code1).selected, 0);
    EXPECT_FALSE(logic.editEnabled(FilterKind::Code1));
    EXPECT_TRUE(logic.projectChanged());
}

TEST(FilterList, DeleteTwoOfThreeSelectsTheLastAndRenumbersTheChoice)
{
    model::ProjectStore s;
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(model::addFilter(s, FilterKind::WbsCode), k);
    s.WBSCFilters[3].SetName(QStringLiteral("three"));
    s.WorkingLayout.ChosenWBSCFilter = 3;
    FilterListLogic logic(s);
    logic.show();
    // Filter 2 is selected while filter 3 is the stored choice. Deleting 2 moves 3 down to number
    // 2, the choice follows it, and the selection lands on the last item.
    logic.pick(FilterKind::WbsCode, 2);

    ASSERT_TRUE(logic.deleteSelected(FilterKind::WbsCode));

    EXPECT_EQ(logic.names(FilterKind::WbsCode), (QStringList{"WBS Filter", "three"}));
    EXPECT_EQ(logic.state(FilterKind::WbsCode).selected, 2);
    EXPECT_EQ(s.WorkingLayout.ChosenWBSCFilter, 2);

    // After two more deletions the list is empty, so Delete is disabled and deleteSelected returns
    // false.
    logic.pick(FilterKind::WbsCode, 1);
    ASSERT_TRUE(logic.deleteSelected(FilterKind::WbsCode));
    ASSERT_TRUE(logic.deleteSelected(FilterKind::WbsCode));
    EXPECT_FALSE(logic.deleteEnabled(FilterKind::WbsCode));
    EXPECT_FALSE(logic.deleteSelected(FilterKind::WbsCode));
}

TEST(FilterList, AChoiceBeyondTheCountIsTickedWithoutSelectionAndOkClearsIt)
{
    model::ProjectStore s = threeElements();
    ASSERT_EQ(model::addFilter(s, FilterKind::Wbs), 1);
    // A choice of 4 with one filter is ticked but selects nothing. Apply then writes 0 and shows
    // every element, and setCritical(true) is written as CriticalOnly 1.
    s.WorkingLayout.ChosenGroupFilter = 4;
    s.Elements[1].Visible = 0;
    FilterListLogic logic(s);
    logic.show();
    EXPECT_TRUE(logic.state(FilterKind::Wbs).applied);
    EXPECT_EQ(logic.state(FilterKind::Wbs).selected, 0);
    EXPECT_FALSE(logic.editEnabled(FilterKind::Wbs));

    logic.setCritical(true);
    logic.apply();
    EXPECT_EQ(s.WorkingLayout.ChosenGroupFilter, 0);
    EXPECT_EQ(s.Elements[1].Visible, 1);
    EXPECT_EQ(s.WorkingLayout.CriticalOnly, 1);
}

// ---- Editors ----

TEST(FilterEditor, WbsRowsFollowTheNewValuesFlag)
{
    model::ProjectStore s = threeElements();
    ASSERT_EQ(model::addFilter(s, FilterKind::Wbs), 1);
    // Column 2 holds ShowPlanned and column 3 holds ShowActual, as the stored "10" for toggle(3,
    // 1) shows. Rows are 1-based, one per element.
    FilterEditorLogic editor(s, FilterKind::Wbs, 1);
    editor.fill();
    ASSERT_EQ(editor.valueRows(), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(editor.table().cell(2, r), "yes");
        EXPECT_EQ(editor.table().cell(3, r), "yes");
    }
    // Each toggle flips one cell, so two toggles return it to "yes".
    editor.toggle(2, 2);
    EXPECT_EQ(editor.table().cell(2, 2), "no");
    editor.toggle(2, 2);
    EXPECT_EQ(editor.table().cell(2, 2), "yes");
    editor.toggle(3, 1);
    // Hiding new values is stored as ShowNewValues 0, and the next fill reads it back through
    // hideNewValues.
    editor.setHideNewValues(true);
    editor.setName(QStringLiteral("Mine"));
    editor.store();
    EXPECT_EQ(s.GroupFilters[1].Name(), "Mine");
    EXPECT_EQ(entriesOf(s.GroupFilters[1]), "10 11 11 ");

    // Values added later (here behind the filter's back) appear hidden.
    ASSERT_NE(s.Elements.add(model::element{}), 0);
    // The fourth element has no entry yet. Because new values are hidden, its row shows "no" in
    // both columns.
    FilterEditorLogic again(s, FilterKind::Wbs, 1);
    again.fill();
    EXPECT_TRUE(again.hideNewValues());
    EXPECT_EQ(again.table().cell(2, 4), "no");
    EXPECT_EQ(again.table().cell(3, 4), "no");
}

TEST(FilterEditor, CodeEditorStoresEqualFlagsAndOnlyExactYes)
{
    model::ProjectStore s;
    for (int v = 1; v <= 3; ++v)
        ASSERT_TRUE(s.InsertActivityCodeValue(2, v));
    ASSERT_EQ(model::addFilter(s, FilterKind::Code2), 1);
    model::Filter& filter = s.AC2Filters[1];
    // FitToValues sizes the entries to the three code values before the editor fills.
    filter.FitToValues(3);
    // The code editor has one show column. Row 1 reads "yes" from the planned flag even though the
    // actual flag is 0.
    filter.entry(1)->ShowActual = 0;     // unequal flags: shown by the planned one
    FilterEditorLogic editor(s, FilterKind::Code2, 1);
    editor.fill();
    EXPECT_EQ(editor.codeTitle(), "Activity Code 2");
    EXPECT_EQ(editor.table().cell(2, 1), "yes");
    // "Yes" with a capital letter is not the exact "yes", so row 3, set the same way after setAll,
    // is stored as 00. Row 2 is overwritten by setAll to "yes", and store writes each row's flags
    // as an equal pair.
    editor.table().setCell(2, 2, QStringLiteral("Yes"));
    editor.setAll(2, true);
    editor.table().setCell(2, 3, QStringLiteral("Yes"));
    editor.store();
    EXPECT_EQ(entriesOf(filter), "11 11 00 ");
}

TEST(FilterEditor, CodeWithoutValuesStoresNameAndFlagOnly)
{
    model::ProjectStore s;
    ASSERT_EQ(model::addFilter(s, FilterKind::WbsCode), 1);
    FilterEditorLogic editor(s, FilterKind::WbsCode, 1);
    editor.fill();
    // With no WBS code values, the table is a heading row plus one placeholder row. Toggling that
    // row leaves it blank, and store writes only the name and flag, keeping Count at 0.
    EXPECT_EQ(editor.table().rowCount(), 2);
    EXPECT_EQ(editor.codeTitle(), "WBS Code");
    editor.toggle(2, 1);
    EXPECT_EQ(editor.table().cell(2, 1), "");
    editor.setName(QStringLiteral("n"));
    editor.setHideNewValues(true);
    editor.store();
    EXPECT_EQ(s.WBSCFilters[1].Name(), "n");
    EXPECT_EQ(s.WBSCFilters[1].ShowNewValues(), 0);
    EXPECT_EQ(s.WBSCFilters[1].Count(), 0);
}

TEST(FilterEditor, TheThousandthValueHasNoEntryAndPasses)
{
    model::ProjectStore s;
    // Fills the store to ElementCapacity elements, one more than a filter's MaxEntries.
    while (s.ElementCount() < model::ElementCapacity)
        ASSERT_NE(s.Elements.add(model::element{}), 0);
    ASSERT_EQ(model::addFilter(s, FilterKind::Wbs), 1);
    s.GroupFilters[1].SetShowNewValues(0);
    FilterEditorLogic editor(s, FilterKind::Wbs, 1);
    editor.fill();
    // fill fits the entries to at most MaxEntries. Row 1000 has no entry, so it reads "yes" and is
    // not a show cell that can be toggled.
    EXPECT_EQ(s.GroupFilters[1].Count(), model::Filter::MaxEntries);
    EXPECT_EQ(editor.table().cell(2, 999), "no");
    EXPECT_EQ(editor.table().cell(2, 1000), "yes");
    EXPECT_FALSE(editor.isShowCell(2, 1000));
    // setAll and store leave the count at MaxEntries; the extra row adds no entry.
    editor.setAll(2, true);
    editor.store();
    EXPECT_EQ(s.GroupFilters[1].Count(), model::Filter::MaxEntries);
}

} // namespace
