#include "support/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Small blocks come from the heap, large ones start on a large page; both
// hold every byte asked for.
TEST(LargeBlocks, HoldEveryByteSmallOrLarge)
{
    for (const std::size_t bytes : {std::size_t(1), std::size_t(100), std::size_t(5) << 20}) {
        auto* block = static_cast<unsigned char*>(support::allocateLarge(bytes));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, bytes);
        EXPECT_EQ(block[bytes - 1], 1);
        if (bytes >= std::size_t(4) << 20) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t(2) << 20), 0u);
        }
        support::freeLarge(block, bytes);
    }
}

} // namespace
