#pragma once

#include "model/FontStyle.h"
#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// The route schematic's records, each its own image in the project and the
// schematic file. Offsets across the band are stored negated (the value shown,
// upward positive, times -1). Index is the position when last stored; nothing
// relies on it when reading. Whoever makes a record sets its fields; a new
// one is all zeros.

// 96 bytes.
struct SchemShape {
    std::int32_t Index = 0;
    char Description[44]{};
    double Chainage = 0.0;
    double VerticalOffset = 0.0;
    std::int32_t ShapeType = 0;   // 1 ellipse, 2 rectangle, 3 rounded rectangle, 4 right-angle triangle, 5 isosceles triangle
    float Length = 0.0f;          // chainage units
    float Height = 0.0f;          // chainage units
    float Rotation = 0.0f;        // degrees
    std::int32_t LineWidth = 0;
    Colour BorderColour = 0;
    Colour FillColour = 0;
    std::uint8_t pad92[4]{};
};

static_assert(ImageRecord<SchemShape>);
static_assert(sizeof(SchemShape) == 96);
static_assert(offsetof(SchemShape, Description) == 4);
static_assert(offsetof(SchemShape, Chainage) == 48);
static_assert(offsetof(SchemShape, VerticalOffset) == 56);
static_assert(offsetof(SchemShape, ShapeType) == 64);
static_assert(offsetof(SchemShape, Length) == 68);
static_assert(offsetof(SchemShape, Height) == 72);
static_assert(offsetof(SchemShape, Rotation) == 76);
static_assert(offsetof(SchemShape, LineWidth) == 80);
static_assert(offsetof(SchemShape, BorderColour) == 84);
static_assert(offsetof(SchemShape, FillColour) == 88);
static_assert(offsetof(SchemShape, pad92) == 92);

// 88 bytes.
struct SchemLine {
    std::int32_t Index = 0;
    char Description[44]{};
    double StartChainage = 0.0;
    double EndChainage = 0.0;
    double StartVerticalOffset = 0.0;
    double EndVerticalOffset = 0.0;
    std::int32_t LineWidth = 0;
    Colour LineColour = 0;
};

static_assert(ImageRecord<SchemLine>);
static_assert(sizeof(SchemLine) == 88);
static_assert(offsetof(SchemLine, Description) == 4);
static_assert(offsetof(SchemLine, StartChainage) == 48);
static_assert(offsetof(SchemLine, EndChainage) == 56);
static_assert(offsetof(SchemLine, StartVerticalOffset) == 64);
static_assert(offsetof(SchemLine, EndVerticalOffset) == 72);
static_assert(offsetof(SchemLine, LineWidth) == 80);
static_assert(offsetof(SchemLine, LineColour) == 84);

// 104 bytes.
struct SchemText {
    std::int32_t Index = 0;
    char Text[52]{};
    double Chainage = 0.0;        // of the text's left end
    double VerticalOffset = 0.0;  // of the text's bottom
    char FontName[20]{};
    std::int32_t FontSize = 0;
    Colour FontColour = 0;
    std::uint8_t FontStyle = 0;   // FontStyleBit set
    std::uint8_t pad101[3]{};
};

static_assert(ImageRecord<SchemText>);
static_assert(sizeof(SchemText) == 104);
static_assert(offsetof(SchemText, Text) == 4);
static_assert(offsetof(SchemText, Chainage) == 56);
static_assert(offsetof(SchemText, VerticalOffset) == 64);
static_assert(offsetof(SchemText, FontName) == 72);
static_assert(offsetof(SchemText, FontSize) == 92);
static_assert(offsetof(SchemText, FontColour) == 96);
static_assert(offsetof(SchemText, FontStyle) == 100);
static_assert(offsetof(SchemText, pad101) == 101);

} // namespace model
