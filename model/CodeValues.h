#pragma once

#include "model/FontStyle.h"
#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// One value of activity code 1, 2 or 3 with the drawing styles of the records
// that carry it; its memory is its 140-byte file image. Line styles 1..4 and
// hatch styles 1..8 are numbered as for WBS elements, but here the hatch
// styles come first.
struct ActivityCodeValue {
    // Constructs a value of code 1 with the default line width; used by the readers.
    ActivityCodeValue() = default;
    // A new value at position ref of the given code (1..3), both line widths
    // the project's default line width.
    ActivityCodeValue(std::int32_t code, std::int32_t ref, std::int32_t defaultLineWidth);

    std::int32_t Ref = 0;
    char Description[100]{};
    Colour PlannedColour = rgbColour(0, 0, 255);
    Colour ActualColour = rgbColour(255, 0, 0);
    std::int32_t PlannedWidth = 10;
    std::int32_t ActualWidth = 10;
    std::int32_t PlannedHatchStyle = 1;
    std::int32_t ActualHatchStyle = 1;
    std::int32_t PlannedLineStyle = 1;
    std::int32_t ActualLineStyle = 1;
    // Set by the filter application before the chart reads it; starts shown.
    std::uint8_t Visible = 1;
    std::uint8_t pad137[3]{};
};

// The planned colour a new value of activity code 1, 2 or 3 gets.
Colour newValuePlannedColour(std::int32_t code);

static_assert(ImageRecord<ActivityCodeValue>);
static_assert(sizeof(ActivityCodeValue) == 140);
static_assert(offsetof(ActivityCodeValue, Description) == 4);
static_assert(offsetof(ActivityCodeValue, PlannedColour) == 104);
static_assert(offsetof(ActivityCodeValue, ActualColour) == 108);
static_assert(offsetof(ActivityCodeValue, PlannedWidth) == 112);
static_assert(offsetof(ActivityCodeValue, ActualWidth) == 116);
static_assert(offsetof(ActivityCodeValue, PlannedHatchStyle) == 120);
static_assert(offsetof(ActivityCodeValue, ActualHatchStyle) == 124);
static_assert(offsetof(ActivityCodeValue, PlannedLineStyle) == 128);
static_assert(offsetof(ActivityCodeValue, ActualLineStyle) == 132);
static_assert(offsetof(ActivityCodeValue, Visible) == 136);

// One value of the project's WBS code; 104-byte file image.
struct WBSCodeValue {
    std::int32_t Ref = 0;
    char Description[100]{};
};

static_assert(ImageRecord<WBSCodeValue>);
static_assert(sizeof(WBSCodeValue) == 104);
static_assert(offsetof(WBSCodeValue, Description) == 4);

} // namespace model
