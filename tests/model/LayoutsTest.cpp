/*
 * These tests drive the layout operations on `ProjectStore`: applying a saved layout into
 * WorkingLayout, saving WorkingLayout back over CurrentLayout, deleting with CurrentLayout kept in
 * step, and adding from the working layout or from defaults. Each operation is run with a valid
 * 1-based index and with indexes outside the list. Out-of-list calls must return false or 0 and
 * leave the layouts, CurrentLayout and Modified untouched. The helpers `patterned` and
 * `threeLayouts` build the inputs.
 */
#include "model/Layouts.h"

#include "model/ChartParams.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A layout whose every byte differs from its neighbours' and from other seeds.
model::ChartParams patterned(int seed)
{
    // Every byte is overwritten with (i * 7 + seed * 13) % 251, so `memcmp` catches any byte left
    // uncopied; byte 1 of seed 2 is 7 + 26 = 33.
    model::ChartParams layout{};
    auto* bytes = reinterpret_cast<unsigned char*>(&layout);
    for (std::size_t i = 0; i < sizeof layout; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + static_cast<std::size_t>(seed) * 13) % 251);
    return layout;
}

QString name(const model::ChartParams& layout)
{
    return model::readField(layout.Name);
}

model::ProjectStore threeLayouts()
{
    model::ProjectStore p;
    for (const char* n : {"one", "two", "three"}) {
        model::ChartParams layout{};
        model::writeField(layout.Name, QString::fromLatin1(n));
        EXPECT_GT(p.Layouts.add(layout), 0);
    }
    // Cleared so that later checks of Modified see only what the operation under test did.
    p.Modified = 0;
    return p;
}

TEST(Layouts, ApplyCopiesEveryByteAndNamesTheLayout)
{
    model::ProjectStore p;
    ASSERT_EQ(p.Layouts.add(patterned(1)), 1);
    ASSERT_EQ(p.Layouts.add(patterned(2)), 2);
    p.WorkingLayout = patterned(3);
    ASSERT_TRUE(model::applyLayout(p, 2));

    model::ChartParams expected = patterned(2);
    // Applying sets the list index to the 0-based position, 2 - 1 = 1; setting it here lets
    // `memcmp` compare every other byte unchanged.
    expected.LayoutListIndex = 1;   // the list shows the layout applied
    EXPECT_EQ(std::memcmp(&p.WorkingLayout, &expected, sizeof expected), 0);
    // CurrentLayout holds the 1-based index applied, which is where a later `saveLayout` writes.
    EXPECT_EQ(p.CurrentLayout, 2);
    EXPECT_EQ(p.Modified, 1);
    // The saved layout itself keeps its own index.
    const model::ChartParams saved = patterned(2);
    EXPECT_EQ(std::memcmp(&p.Layouts[2], &saved, sizeof saved), 0);
}

TEST(Layouts, ApplyOutsideTheListChangesNothing)
{
    for (const int n : {0, -1, 4}) {
        model::ProjectStore p = threeLayouts();
        p.CurrentLayout = 2;
        model::writeField(p.WorkingLayout.Name, QStringLiteral("working"));
        EXPECT_FALSE(model::applyLayout(p, n)) << n;
        EXPECT_EQ(name(p.WorkingLayout), QStringLiteral("working"));
        EXPECT_EQ(p.CurrentLayout, 2);
        EXPECT_EQ(p.Modified, 0);
    }
}

TEST(Layouts, SaveWritesTheCurrentLayoutOnly)
{
    model::ProjectStore p = threeLayouts();
    ASSERT_TRUE(model::applyLayout(p, 2));
    p.Modified = 0;
    // This change is made after applying layout 2, so saving must copy it into layout 2 and leave
    // layout 1 as it was.
    p.WorkingLayout.RangeChainageTo = 1234.5;
    ASSERT_TRUE(model::saveLayout(p));
    EXPECT_EQ(p.Layouts[2].RangeChainageTo, 1234.5);
    EXPECT_NE(p.Layouts[1].RangeChainageTo, 1234.5);
    EXPECT_EQ(p.Modified, 1);

    // 0 means no layout is current, and 4 and -3 lie outside the three layouts; `saveLayout` must
    // refuse each and write nothing.
    for (const int current : {0, 4, -3}) {
        model::ProjectStore q = threeLayouts();
        q.CurrentLayout = current;
        q.WorkingLayout.RangeChainageTo = 99;
        EXPECT_FALSE(model::saveLayout(q)) << current;
        for (int k = 1; k <= 3; ++k)
            EXPECT_NE(q.Layouts[k].RangeChainageTo, 99.0);
        EXPECT_EQ(q.Modified, 0);
    }
}

// `current` and `deleted` are 1-based indexes into the three layouts from `threeLayouts`; an
// `expectedCurrent` of 0 means no layout stays current.
struct DeleteCase {
    const char* name;
    int current;
    int deleted;
    int expectedCurrent;
    const char* savedInto;  // the layout a later Save writes, or nullptr for none
};

class DeleteLayout : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteLayout, CurrentLayoutFollows)
{
    const DeleteCase& c = GetParam();
    model::ProjectStore p = threeLayouts();
    p.CurrentLayout = c.current;
    ASSERT_TRUE(model::deleteLayout(p, c.deleted));
    ASSERT_EQ(p.LayoutCount(), 2);
    EXPECT_EQ(p.CurrentLayout, c.expectedCurrent);
    // The working layout's list index tracks CurrentLayout minus one, so it becomes -1 when none
    // is current.
    EXPECT_EQ(p.WorkingLayout.LayoutListIndex, c.expectedCurrent - 1);
    EXPECT_EQ(p.Modified, 1);
    model::writeField(p.WorkingLayout.Name, QStringLiteral("saved"));
    // After a deletion, Save succeeds only when the current layout survived, whatever its new
    // index.
    EXPECT_EQ(model::saveLayout(p), c.savedInto != nullptr);
    if (c.savedInto) {
        // Save overwrote the layout the user had applied, not its neighbour.
        QStringList names{name(p.Layouts[1]), name(p.Layouts[2])};
        EXPECT_FALSE(names.contains(QString::fromLatin1(c.savedInto)));
        EXPECT_TRUE(names.contains(QStringLiteral("saved")));
    }
}

// Deleting before the current layout shifts it down by one, deleting after it leaves it, and
// deleting the current one, whether first, middle or last, leaves none current.
INSTANTIATE_TEST_SUITE_P(Layouts, DeleteLayout, ::testing::Values(
    DeleteCase{"BeforeCurrent", 2, 1, 1, "two"},
    DeleteCase{"AtCurrent", 2, 2, 0, nullptr},
    DeleteCase{"AfterCurrent", 2, 3, 2, "two"},
    DeleteCase{"LastIsCurrent", 3, 3, 0, nullptr},
    DeleteCase{"FirstIsCurrent", 1, 1, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layouts, DeleteOutsideTheListChangesNothing)
{
    model::ProjectStore p = threeLayouts();
    for (const int k : {0, 4}) {
        EXPECT_FALSE(model::deleteLayout(p, k));
        EXPECT_EQ(p.LayoutCount(), 3);
        EXPECT_EQ(p.Modified, 0);
    }
}

TEST(Layouts, AddStopsAtOneHundred)
{
    model::ProjectStore p;
    for (int k = 1; k <= 99; ++k)
        ASSERT_EQ(p.Layouts.add(model::ChartParams{}), k);
    p.WorkingLayout.RangeChainageTo = 77;
    // The working layout is copied under the given name into the new entry, whose 1-based index,
    // 100, is returned.
    EXPECT_EQ(model::addLayoutFromWorking(p, QStringLiteral("New layout")), 100);
    EXPECT_EQ(name(p.Layouts[100]), QStringLiteral("New layout"));
    EXPECT_EQ(p.Layouts[100].RangeChainageTo, 77.0);
    EXPECT_EQ(p.Modified, 1);
    p.Modified = 0;
    // At 100 layouts both adding routes return 0, add nothing and leave Modified clear.
    EXPECT_EQ(model::addLayoutFromWorking(p, QStringLiteral("New layout")), 0);
    EXPECT_EQ(model::newLayout(p, QStringLiteral("x"), model::LayoutEnvironment{}), 0);
    EXPECT_EQ(p.LayoutCount(), 100);
    EXPECT_EQ(p.Modified, 0);
}

TEST(Layouts, NewLayoutHoldsTheDefaults)
{
    model::ProjectStore p;
    p.WorkingLayout.RangeChainageTo = 77;
    // WorkingLayout was changed to 77 above, yet `newLayout` stores only the defaults for the
    // environment plus the name, compared over the whole struct.
    ASSERT_EQ(model::newLayout(p, QStringLiteral("Fresh"), model::LayoutEnvironment{}), 1);
    model::ChartParams expected{};
    model::SetLayoutDefaults(expected, model::LayoutEnvironment{});
    model::writeField(expected.Name, QStringLiteral("Fresh"));
    EXPECT_EQ(std::memcmp(&p.Layouts[1], &expected, sizeof expected), 0);
}

} // namespace
