/*
 * Checks which elements chart::elementSelection picks for the drawing from the working layout's
 * element list count and entries. The result is indexed from 1, with slot 0 unused, so three
 * elements give four slots.
 */
#include "chart/ChartBodySteps.h"

#include "model/ProjectStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct SelectionCase {
    const char* name;
    int count;                     // the layout's element list count
    std::vector<int> entries;      // entries 1.. of the list
    std::vector<char> expected;    // by element 1..3
};

class ElementSelection : public ::testing::TestWithParam<SelectionCase> {};

// Three elements; the selection is the drawing's own and leaves the
// elements' stored flags alone.
TEST_P(ElementSelection, SelectsByTheListAlone)
{
    const SelectionCase& c = GetParam();
    model::ProjectStore store;
    // The store already holds element 1, so these adds return 2 and 3.
    ASSERT_EQ(store.Elements.add(model::element{}), 2);
    ASSERT_EQ(store.Elements.add(model::element{}), 3);
    // Element 1's stored flag is cleared, yet cases still select it, so the selection ignores the
    // flag; the last check shows it is not written back.
    store.Elements[1].OnPage = 0;
    store.WorkingLayout.ElementListCount = c.count;
    for (std::size_t k = 0; k < c.entries.size(); ++k)
        store.WorkingLayout.ElementList[k + 1] = c.entries[k];
    const std::vector<char> selected = chart::elementSelection(store);
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_EQ(std::vector<char>(selected.begin() + 1, selected.end()), c.expected);
    EXPECT_EQ(store.Elements[1].OnPage, 0);
}

// A count of -1, 0 or the element count selects every element, whatever the entries. Otherwise
// only entries naming an existing element select it, so 0, 7000 and -5 select none.
INSTANTIATE_TEST_SUITE_P(Chart, ElementSelection, ::testing::Values(
    SelectionCase{"Every", -1, {}, {1, 1, 1}},
    SelectionCase{"AsManyAsElements", 3, {3, 3, 3}, {1, 1, 1}},
    SelectionCase{"Empty", 0, {}, {1, 1, 1}},
    SelectionCase{"Two", 2, {3, 1}, {1, 0, 1}},
    SelectionCase{"EntriesNamingNoElementSkipped", 2, {0, 7000}, {0, 0, 0}},
    SelectionCase{"NegativeEntry", 1, {-5}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
