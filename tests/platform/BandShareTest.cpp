#include "platform/BandShare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using platform::BandShare;
using platform::MarkSpan;

// Spans any band would work out alike: item i's k-th span.
MarkSpan spanOf(int item, int k) { return {item * 10 + k, item * 10 + k + 5}; }

TEST(BandShare, ATableServesOneListOfOneKindOnly)
{
    BandShare share;
    const int list = 0;
    const int other = 0;
    BandShare::Table* table = share.table(&list, 0, 100, 2, 7);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(share.table(&list, 0, 100, 2, 7), table);
    EXPECT_NE(share.table(&list, 1, 100, 2, 7), table);   // another kind of marks
    EXPECT_NE(share.table(&other, 0, 100, 2, 7), table);
    // Asked for otherwise the list is not shared: the band works alone.
    EXPECT_EQ(share.table(&list, 0, 101, 2, 7), nullptr);
    EXPECT_EQ(share.table(&list, 0, 100, 1, 7), nullptr);
    EXPECT_EQ(share.table(&list, 0, 100, 2, 8), nullptr);
}

// Bands at once each walk every block; each block is worked out into the
// table once, and every band reads every item's spans.
TEST(BandShare, BandsAtOnceWorkEachBlockOutOnce)
{
    constexpr int Items = 10 * BandShare::BlockItems + 7;
    constexpr int Width = 3;
    constexpr int Blocks = 11;
    BandShare share;
    const int list = 0;
    std::vector<std::atomic<int>> intoTable(Blocks);
    std::atomic<int> wrong = 0;
    auto band = [&] {
        BandShare::Table* table = share.table(&list, 0, Items, Width, 0);
        std::vector<MarkSpan> own;
        for (int b = 0; b < Blocks; ++b) {
            const MarkSpan* spans = table->block(
                b,
                [&](int first, int last, MarkSpan* out) {
                    if (out != own.data())
                        ++intoTable[static_cast<std::size_t>(first - 1) / BandShare::BlockItems];
                    for (int i = first; i <= last; ++i)
                        for (int k = 0; k < Width; ++k)
                            out[(i - first) * Width + k] = spanOf(i, k);
                },
                own);
            const int first = b * BandShare::BlockItems + 1;
            const int last = std::min(Items, first + BandShare::BlockItems - 1);
            for (int i = first; i <= last; ++i)
                for (int k = 0; k < Width; ++k) {
                    const MarkSpan s = spans[(i - first) * Width + k];
                    wrong += s.top != spanOf(i, k).top || s.bottom != spanOf(i, k).bottom;
                }
        }
    };
    std::vector<std::thread> bands;
    for (int k = 0; k < 4; ++k)
        bands.emplace_back(band);
    for (std::thread& t : bands)
        t.join();
    EXPECT_EQ(wrong, 0);
    for (int b = 0; b < Blocks; ++b)
        EXPECT_EQ(intoTable[static_cast<std::size_t>(b)], 1) << "block " << b;
}

TEST(BandShare, ABlockWhoseWorkFailsIsLeftToTheNextBand)
{
    BandShare share;
    const int list = 0;
    BandShare::Table* table = share.table(&list, 0, 5, 1, 0);
    std::vector<MarkSpan> own;
    EXPECT_THROW(table->block(0, [](int, int, MarkSpan*) { throw std::runtime_error("no memory"); }, own),
                 std::runtime_error);
    const MarkSpan* spans = table->block(
        0,
        [](int first, int last, MarkSpan* out) {
            for (int i = first; i <= last; ++i)
                out[i - first] = spanOf(i, 0);
        },
        own);
    EXPECT_EQ(spans[4].top, spanOf(5, 0).top);
}

// A band finding its block under way works out the blocks further on, then
// its own block alone: it never waits for the band at work on it.
TEST(BandShare, ABandNeverWaitsForABlockUnderWay)
{
    BandShare share;
    const int list = 0;
    BandShare::Table* table = share.table(&list, 0, 2 * BandShare::BlockItems, 1, 0);
    auto fill = [](int first, int last, MarkSpan* out) {
        for (int i = first; i <= last; ++i)
            out[i - first] = spanOf(i, 0);
    };
    std::promise<void> started;
    std::promise<void> release;
    std::thread slow([&] {
        std::vector<MarkSpan> own;
        table->block(
            0,
            [&](int first, int last, MarkSpan* out) {
                started.set_value();
                release.get_future().wait();
                fill(first, last, out);
            },
            own);
    });
    started.get_future().wait();
    std::vector<MarkSpan> own;
    int worked = 0;
    const MarkSpan* spans = table->block(
        0,
        [&](int first, int last, MarkSpan* out) {
            ++worked;
            fill(first, last, out);
        },
        own);
    EXPECT_EQ(worked, 2);   // the next block into the table, its own alone
    EXPECT_EQ(spans, own.data());
    EXPECT_EQ(spans[9].bottom, spanOf(10, 0).bottom);
    release.set_value();
    slow.join();
    // The next block was worked out into the table for every band.
    EXPECT_NE(table->block(1, [](int, int, MarkSpan*) { FAIL() << "worked out twice"; }, own), own.data());
}

TEST(BandShare, SpansJoinAndMeet)
{
    MarkSpan s = MarkSpan::none();
    s.join(MarkSpan::none());
    EXPECT_TRUE(s.empty());
    s.join({5, 9});
    s.join({-3, 0});
    EXPECT_EQ(s.top, -3);
    EXPECT_EQ(s.bottom, 9);
    s.meet({0, 20});
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.bottom, 9);
    s.meet({12, 20});
    EXPECT_TRUE(s.empty());
    MarkSpan every = MarkSpan::every();
    every.meet({2, 4});
    EXPECT_EQ(every.top, 2);
    EXPECT_EQ(every.bottom, 4);
}

// Ends past the int range stay at its limits, on the side they lie: a span
// wholly beyond them still reaches no row a drawing has.
TEST(BandShare, SpanEndsBeyondTheIntRangeStayAtItsLimits)
{
    constexpr int Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
    const struct {
        long long end;
        int bound;
    } cases[] = {{0, 0}, {-7, -7}, {Low, Low}, {Low - 1LL, Low}, {-5'000'000'000LL, Low}, {High + 1LL, High},
                 {std::numeric_limits<long long>::max(), High}};
    for (const auto& c : cases)
        EXPECT_EQ(MarkSpan::bound(c.end), c.bound) << c.end;
}

} // namespace
