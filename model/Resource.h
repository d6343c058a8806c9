/*
 * Defines the fixed file images of resources (200 bytes) and resource allocations (56 bytes), with
 * every byte, padding included, held in a named member so that writeImage and readImage carry each
 * record to and from the file byte for byte. The static_asserts pin each size and each field
 * offset, so changing a member's type or order fails to compile instead of shifting the file
 * layout. The member initialisers are what a new record holds.
 */
#pragma once

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// Resources and their allocations: the project file keeps them and nothing
// else reads them, so their fields stay unnamed and pass through unchanged.

// 200-byte file image.
struct Resource {
    std::int32_t Ref = 0;
    char Name[100] = "resource 1";
    char Unit[52] = "hrs";
    std::int32_t reserved156 = 1;
    float reserved160 = 1.0f;
    // Explicit padding puts reserved168 on its 8-byte boundary and, being zeroed, keeps those
    // bytes defined in the image.
    std::uint8_t pad164[4]{};
    double reserved168 = 0.0;
    float reserved176 = 1.0f;
    std::uint8_t pad180[4]{};
    double reserved184 = 0.0;
    std::uint8_t reserved192 = 1;
    std::uint8_t reserved193 = 1;
    // Fills the record to 200 bytes, a multiple of its 8-byte alignment, so no trailing padding is
    // left unnamed.
    std::uint8_t pad194[6]{};
};

static_assert(ImageRecord<Resource>);
static_assert(sizeof(Resource) == 200);
static_assert(offsetof(Resource, Name) == 4);
static_assert(offsetof(Resource, Unit) == 104);
static_assert(offsetof(Resource, reserved156) == 156);
static_assert(offsetof(Resource, reserved160) == 160);
static_assert(offsetof(Resource, reserved168) == 168);
static_assert(offsetof(Resource, reserved176) == 176);
static_assert(offsetof(Resource, reserved184) == 184);
static_assert(offsetof(Resource, reserved192) == 192);
static_assert(offsetof(Resource, reserved193) == 193);
static_assert(offsetof(Resource, pad194) == 194);

// 56-byte file image.
struct RAllocation {
    std::int32_t reserved0 = 0;
    std::int32_t reserved4 = 0;
    float reserved8 = 1.0f;
    std::uint8_t pad12[4]{};
    double reserved16 = 0.0;
    float reserved24 = 1.0f;
    std::uint8_t pad28[4]{};
    double reserved32 = 0.0;
    std::uint8_t reserved40 = 1;
    // Brings reserved44 to its 4-byte offset of 44.
    std::uint8_t pad41[3]{};
    std::int32_t reserved44 = 0;
    std::int32_t reserved48 = 0;
    // Trailing bytes take the size to 56, a multiple of 8.
    std::uint8_t pad52[4]{};
};

static_assert(ImageRecord<RAllocation>);
static_assert(sizeof(RAllocation) == 56);
static_assert(offsetof(RAllocation, reserved8) == 8);
static_assert(offsetof(RAllocation, reserved16) == 16);
static_assert(offsetof(RAllocation, reserved24) == 24);
static_assert(offsetof(RAllocation, reserved32) == 32);
static_assert(offsetof(RAllocation, reserved40) == 40);
static_assert(offsetof(RAllocation, reserved44) == 44);
static_assert(offsetof(RAllocation, reserved48) == 48);
static_assert(offsetof(RAllocation, pad52) == 52);

} // namespace model
