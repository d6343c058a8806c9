#pragma once

#include <cstddef>

namespace support {

// Asks for every cache line of [at, at + bytes) ahead of its use. For reads
// the processor cannot foresee: large records read through in runs longer
// than the caches hold, small ones taken in an order of their own. A hint
// only: nothing is read, and an address past the data does no harm.
inline void prefetch(const void* at, std::size_t bytes = 1)
{
    constexpr std::size_t CacheLine = 64;
    // Stepped from at, not from the start of its line: for a size known when
    // compiled (a record's) the steps are known too and the loop is unrolled,
    // which the walks over the records at capacity need.
    const char* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += CacheLine)
        __builtin_prefetch(first + offset);
    // The last line, which the steps miss when at does not start a line.
    if (bytes > 1)
        __builtin_prefetch(first + bytes - 1);
}

} // namespace support
