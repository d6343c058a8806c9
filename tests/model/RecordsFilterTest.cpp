/*
 * Tests the filter records of each kind. It checks the defaults of a new filter and the 4108-byte
 * image: a 100-byte name, a show-new-values byte, 3 pad bytes, a 32-bit count at 104 and a
 * 4000-byte entry table at 108. It also covers how new entries take their flags, 1-based delete
 * and swap that ignore out-of-range indices, the 999-entry ceiling, name cutting and what setImage
 * keeps. The helpers entriesOf and filterWith turn a filter into (planned, actual) pairs and back,
 * so expectations can be written as plain lists.
 */
#include "model/Filters.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace recordbytes;
using Pairs = std::vector<std::pair<int, int>>;

// Reads entries 1 to Count, because entry() is 1-based and returns nullptr for index 0 and for
// anything past the count.
Pairs entriesOf(const model::Filter& f)
{
    Pairs out;
    for (int k = 1; k <= f.Count(); ++k)
        out.emplace_back(f.entry(k)->ShowPlanned, f.entry(k)->ShowActual);
    return out;
}

// A filter holding the given entries, added the way the store adds them.
model::GroupFilter filterWith(const Pairs& pairs)
{
    model::GroupFilter f;
    for (const auto& [planned, actual] : pairs) {
        // AddEntry grows the count first, so the pair is written into the new last slot. Both
        // flags are narrowed to single bytes.
        f.AddEntry();
        *f.entry(f.Count()) = model::FilterEntry{static_cast<std::uint8_t>(planned), static_cast<std::uint8_t>(actual)};
    }
    return f;
}

TEST(FilterRecords, NewFiltersOfEachKind)
{
    // Group, AC1 and AC2 filters all default to "Filter one", while AC3 uses "Filter three" and
    // WBSC uses "WBS Filter".
    struct Case { const char* name; model::Filter filter; };
    const Case cases[] = {
        {"Filter one", model::GroupFilter()}, {"Filter one", model::AC1Filter()},
        {"Filter one", model::AC2Filter()},   {"Filter three", model::AC3Filter()},
        {"WBS Filter", model::WBSCFilter()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.filter.ShowNewValues(), 1);
        EXPECT_EQ(c.filter.Count(), 0);
        const QByteArray image = imageOf(c.filter.image());
        // 100 name bytes + 1 flag + 3 pad + 4 count + 4000 table = 4108.
        ASSERT_EQ(image.size(), 4108);
        expectImage(image, {{0, text(c.name, 100)}, {100, u8(1)}, {101, zeros(3)}, {104, i32(0)},
                            {108, zeros(4000)}});
    }
}

TEST(FilterRecords, ImageCarriesNameFlagAndCount)
{
    model::WBSCFilter f;
    f.SetName(QStringLiteral("North section"));
    f.SetShowNewValues(0);
    f.AddEntry();
    f.AddEntry();
    // Both entries were added while the flag was 0, so each is {0, 0} and the table stays all zero
    // bytes.
    expectImage(imageOf(f.image()), {{0, text("North section", 100)}, {100, u8(0)}, {101, zeros(3)},
                                     {104, i32(2)}, {108, zeros(4000)}});
}

TEST(FilterRecords, NewEntriesFollowShowNewValues)
{
    model::AC2Filter f;
    f.AddEntry();
    f.SetShowNewValues(0);
    f.AddEntry();
    // Each entry copies ShowNewValues at the moment it is added, and later changes leave it alone:
    // the first is {1, 1}, the second {0, 0}.
    EXPECT_EQ(entriesOf(f), (Pairs{{1, 1}, {0, 0}}));
}

struct EditCase {
    const char* name;
    Pairs before;
    bool isDelete;
    // a is the 1-based index to delete, or the first of the pair to swap. b is used only by a
    // swap.
    int a, b;
    Pairs after;
};

class FilterEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(FilterEdits, DeleteAndSwapEntries)
{
    const EditCase& c = GetParam();
    model::GroupFilter f = filterWith(c.before);
    if (c.isDelete)
        f.DeleteEntry(c.a);
    else
        f.SwapEntries(c.a, c.b);
    EXPECT_EQ(entriesOf(f), c.after);
}

// Three distinct entries, so any reordering or loss shows in the result.
const Pairs three = {{1, 1}, {0, 1}, {1, 0}};

// Indices of 0, negative or past the count, and a delete from an empty filter, leave the entries
// unchanged. Swapping an entry with itself changes nothing.
INSTANTIATE_TEST_SUITE_P(Filter, FilterEdits, ::testing::Values(
    EditCase{"DeleteMiddle", three, true, 2, 0, {{1, 1}, {1, 0}}},
    EditCase{"DeleteLast", three, true, 3, 0, {{1, 1}, {0, 1}}},
    EditCase{"DeleteFirst", three, true, 1, 0, {{0, 1}, {1, 0}}},
    EditCase{"DeleteBeyondCount", three, true, 5, 0, three},
    EditCase{"DeleteZero", three, true, 0, 0, three},
    EditCase{"DeleteNegative", three, true, -1, 0, three},
    EditCase{"DeleteFromEmpty", {}, true, 1, 0, {}},
    EditCase{"SwapFirstAndLast", three, false, 1, 3, {{1, 0}, {0, 1}, {1, 1}}},
    EditCase{"SwapBeyondCount", three, false, 1, 4, three},
    EditCase{"SwapWithItself", three, false, 2, 2, three},
    EditCase{"SwapZero", three, false, 0, 2, three},
    EditCase{"SwapNegative", three, false, 2, -1, three}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterRecords, FullFilterIgnoresFurtherEntries)
{
    model::GroupFilter f;
    // Adds stop at 999 entries. The extra add, made with the flag at 0, is dropped, so entry 999
    // still holds flag 1.
    for (int i = 0; i < model::Filter::MaxEntries; ++i)
        f.AddEntry();
    f.SetShowNewValues(0);
    f.AddEntry();
    EXPECT_EQ(f.Count(), 999);
    EXPECT_EQ(f.entry(1000), nullptr);
    EXPECT_EQ(f.entry(999)->ShowPlanned, 1);
    // Deleting frees a slot, and the next add fills entry 999 with the current flag of 0.
    f.DeleteEntry(999);
    f.AddEntry();
    EXPECT_EQ(f.Count(), 999);
    EXPECT_EQ(f.entry(999)->ShowPlanned, 0);
}

TEST(FilterRecords, EntriesOutsideTheCountAreNotReachable)
{
    const model::GroupFilter f = filterWith(three);
    EXPECT_EQ(f.entry(0), nullptr);
    EXPECT_EQ(f.entry(4), nullptr);
    EXPECT_NE(f.entry(3), nullptr);
}

TEST(FilterRecords, LongNameIsCut)
{
    model::AC1Filter f;
    f.SetName(QString(130, QLatin1Char('n')));
    // 130 characters are cut to 99, which leaves the last of the 100 name bytes for the
    // terminator.
    EXPECT_EQ(f.Name(), QString(99, QLatin1Char('n')));
}

TEST(FilterRecords, ReadImageKeepsNameFlagAndPaddingAndDropsEntries)
{
    model::FilterImage stored;
    // An unterminated name still reads as only its first 99 bytes.
    std::fill(std::begin(stored.Name), std::end(stored.Name), 'z');   // no terminator
    stored.ShowNewValues = 0;
    stored.pad101[1] = 0x5A;
    stored.Count = 4;
    stored.EntryTable[0] = 0x77;

    // Starts from a filter that already holds one entry, so it is visible that setImage drops
    // entries as well as ignoring the stored count.
    model::AC3Filter f = [] { model::AC3Filter g; g.AddEntry(); return g; }();
    f.setImage(stored);
    EXPECT_EQ(f.Name(), QString(99, QLatin1Char('z')));
    EXPECT_EQ(f.ShowNewValues(), 0);
    EXPECT_EQ(f.Count(), 0);
    const QByteArray image = imageOf(f.image());
    // The pad byte set to 0x5A survives the read and the next write. The stored count of 4 and the
    // entry byte do not: the count is written as 0 and the table as zeros.
    EXPECT_EQ(image.mid(101, 3), QByteArray("\0\x5A\0", 3));
    EXPECT_EQ(image.mid(104, 4), i32(0));
    EXPECT_EQ(image.mid(108), zeros(4000));
}

} // namespace
