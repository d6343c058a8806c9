#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The rows and columns a mark of a drawing can reach, in the units of
// Canvas::reachesDrawn; none when top lies below bottom or left right of
// right. A span of rows alone reaches every column. Tables of them hold one
// for each mark of a project: ends beyond the int range are kept at its
// limits (see bound()), where no drawing has pixels.
struct MarkSpan {
    int top = 1;
    int bottom = 0;
    int left = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();

    static constexpr MarkSpan none() { return {1, 0}; }
    static constexpr MarkSpan every() { return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}; }
    // An end worked out in a wider type.
    static constexpr int bound(long long end)
    {
        return static_cast<int>(
            std::clamp<long long>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    bool empty() const { return top > bottom || left > right; }
    // The least span holding both.
    void join(const MarkSpan& other)
    {
        if (other.empty())
            return;
        if (empty()) {
            *this = other;
            return;
        }
        top = std::min(top, other.top);
        bottom = std::max(bottom, other.bottom);
        left = std::min(left, other.left);
        right = std::max(right, other.right);
    }
    // The rows and columns both hold.
    void meet(const MarkSpan& other)
    {
        top = std::max(top, other.top);
        bottom = std::min(bottom, other.bottom);
        left = std::max(left, other.left);
        right = std::min(right, other.right);
    }
};

// What the bands of one drawing would each work out alike: the rows and
// columns each item of a list can reach, so that a band walks only its own items. A list
// is worked out in blocks by whichever band comes to a block first; a band
// finding its block under way works out blocks further on meanwhile, and
// the block itself when none is left, so no band ever waits for another.
class BandShare {
public:
    static constexpr int BlockItems = 256;

    class Table {
    public:
        Table(int count, int width, std::uint64_t settings);
        int count() const { return m_count; }
        int width() const { return m_width; }
        std::uint64_t settings() const { return m_settings; }

        // The spans of block b's items (b from 0, items from 1), `width` to
        // an item, worked out by work(first, last, out) unless a band has
        // done so already; `own` holds them when this band had to work the
        // block out alone.
        template <class Work>
        const MarkSpan* block(int b, Work&& work, std::vector<MarkSpan>& own);

    private:
        enum State : int { Open, Busy, Done };
        int firstOf(int b) const { return b * BlockItems + 1; }
        int lastOf(int b) const { return std::min(m_count, (b + 1) * BlockItems); }
        bool claim(int b);
        template <class Work>
        void workOut(int b, Work& work);

        int m_count;
        int m_width;
        std::uint64_t m_settings;
        int m_blocks;
        std::vector<MarkSpan> m_rows;                  // by (item - 1) * width
        std::unique_ptr<std::atomic<int>[]> m_state;  // by block
    };

    // The table of a list's marks of one kind, `width` spans to an item;
    // null when the list was asked for already otherwise.
    Table* table(const void* list, int kind, int count, int width, std::uint64_t settings);

private:
    struct Entry {
        const void* list;
        int kind;
        std::unique_ptr<Table> table;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_tables;
};

template <class Work>
void BandShare::Table::workOut(int b, Work& work)
{
    // A block whose work fails is left open for the next band to try.
    struct Reopen {
        std::atomic<int>& state;
        bool done = false;
        ~Reopen()
        {
            if (!done)
                state.store(Open, std::memory_order_release);
        }
    } reopen{m_state[static_cast<std::size_t>(b)]};
    work(firstOf(b), lastOf(b), m_rows.data() + static_cast<std::ptrdiff_t>(firstOf(b) - 1) * m_width);
    reopen.done = true;
    reopen.state.store(Done, std::memory_order_release);
}

template <class Work>
const MarkSpan* BandShare::Table::block(int b, Work&& work, std::vector<MarkSpan>& own)
{
    const MarkSpan* rows = m_rows.data() + static_cast<std::ptrdiff_t>(firstOf(b) - 1) * m_width;
    auto& state = m_state[static_cast<std::size_t>(b)];
    if (state.load(std::memory_order_acquire) == Done)
        return rows;
    if (claim(b)) {
        workOut(b, work);
        return rows;
    }
    for (int next = b + 1; next < m_blocks; ++next) {
        if (state.load(std::memory_order_acquire) == Done)
            return rows;
        if (claim(next))
            workOut(next, work);
    }
    if (state.load(std::memory_order_acquire) == Done)
        return rows;
    own.resize(static_cast<std::size_t>(lastOf(b) - firstOf(b) + 1) * static_cast<std::size_t>(m_width));
    work(firstOf(b), lastOf(b), own.data());
    return own.data();
}

} // namespace platform
