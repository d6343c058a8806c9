/*
 * Hands out the tables that share span work between bands. table() finds or makes one for each
 * list and kind under a mutex. claim() lets a band move a block from Open to Busy, so that band
 * alone works the block out.
 */
#include "platform/BandShare.h"

#include <algorithm>

namespace platform {

// A negative count gives no blocks, and a width below 1 becomes 1. For example, 600 items make
// (600 + 255) / 256 = 3 blocks.
BandShare::Table::Table(int count, int width, std::uint64_t settings)
    : m_count(std::max(count, 0)),
      m_width(std::max(width, 1)),
      m_settings(settings),
      m_blocks((m_count + BlockItems - 1) / BlockItems),
      m_rows(static_cast<std::size_t>(m_count) * static_cast<std::size_t>(m_width)),
      m_state(std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(m_blocks)))
{
    for (int b = 0; b < m_blocks; ++b)
        m_state[static_cast<std::size_t>(b)].store(Open, std::memory_order_relaxed);
}

bool BandShare::Table::claim(int b)
{
    auto& state = m_state[static_cast<std::size_t>(b)];
    int open = Open;
    // The plain load skips the compare-exchange for blocks already taken or done.
    return state.load(std::memory_order_relaxed) == Open
        && state.compare_exchange_strong(open, Busy, std::memory_order_acq_rel);
}

BandShare::Table* BandShare::table(const void* list, int kind, int count, int width, std::uint64_t settings)
{
    const std::lock_guard lock(m_mutex);
    for (Entry& e : m_tables) {
        if (e.list == list && e.kind == kind) {
            const Table& t = *e.table;
            // Asking again with another count, width or settings gets null, not a table laid out
            // otherwise.
            return t.count() == count && t.width() == width && t.settings() == settings ? e.table.get() : nullptr;
        }
    }
    m_tables.push_back({list, kind, std::make_unique<Table>(count, width, settings)});
    return m_tables.back().table.get();
}

} // namespace platform
