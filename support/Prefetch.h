#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

// Asks for every cache line of [at, at + bytes) ahead of its use. For reads
// the processor cannot foresee: large records read through in runs longer
// than the caches hold, small ones taken in an order of their own. A hint
// only: nothing is read, and an address past the data does no harm.
inline void prefetch(const void* at, std::size_t bytes = 1)
{
    constexpr std::uintptr_t CacheLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(at);
    for (std::uintptr_t line = first & ~(CacheLine - 1); line < first + bytes; line += CacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace support
