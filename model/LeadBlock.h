#pragma once

#include <cstddef>
#include <cstdint>

namespace model {

// The 32 bytes that planned, actual and element records begin with. Only the
// project header gives them a meaning; the other records carry them unread,
// so they keep whatever a file held.
struct LeadBlock {
    std::uint8_t byte0 = 1;
    std::uint8_t byte1 = 1;
    std::uint8_t pad2[2]{};
    std::int32_t int4 = 0;
    std::int32_t int8 = 0;
    std::uint8_t pad12[4]{};
    double double16 = 0.0;
    double double24 = 0.0;
};

static_assert(sizeof(LeadBlock) == 32);
static_assert(offsetof(LeadBlock, int4) == 4);
static_assert(offsetof(LeadBlock, int8) == 8);
static_assert(offsetof(LeadBlock, double16) == 16);
static_assert(offsetof(LeadBlock, double24) == 24);

} // namespace model
