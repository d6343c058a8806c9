#include "support/LargeBlocks.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace support {

namespace {

constexpr std::size_t LargePage = std::size_t(2) << 20;

// Below this a block stays on small pages: a large page would mostly hold nothing.
constexpr std::size_t LargeBlock = 2 * LargePage;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + LargePage - 1) / LargePage * LargePage;
}

} // namespace

void* allocateLarge(std::size_t bytes)
{
    if (bytes < LargeBlock)
        return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(-1) - LargePage)
        throw std::bad_alloc();
    const std::size_t pages = roundedUp(bytes);
    void* block = std::aligned_alloc(LargePage, pages);
    if (!block)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Asked for before the pages are first touched; a system without large
    // pages says no, and the block works on small ones.
    (void)madvise(block, pages, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLarge(void* block, std::size_t bytes) noexcept
{
    if (bytes < LargeBlock)
        ::operator delete(block);
    else
        std::free(block);
}

} // namespace support
