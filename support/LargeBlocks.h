#pragma once

#include <cstddef>
#include <new>

namespace support {

// Blocks of a few megabytes and more, on the largest pages the system
// gives. A drawing reads the project's record lists through from end to
// end several times, a record or two to a small page: at capacity the
// lists span some 60,000 pages of 4 KB and nearly every record read cost a
// walk of the page tables. On 2 MB pages they take about 130.
void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes) noexcept;

// The allocator of the record lists.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeLarge(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace support
