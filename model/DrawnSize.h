#pragma once

#include <algorithm>
#include <cstdint>

namespace model {

// Widths and font sizes a record keeps, in pixels or points. They feed 32-bit
// pixel arithmetic: far beyond any drawing they would overflow it, or ask for
// pens and fonts larger than the page. A reader brings a value outside its
// field's range to the nearest end of it; an editor refuses it, so that
// whatever it stores reads back as it was.
inline constexpr std::int32_t LargestDrawnSize = 10000;
// Axis and grid spacings in whole units, larger by nature, have a limit of
// their own.
inline constexpr std::int32_t LargestSpacing = 1000000;

// The values one kind of whole-number field takes: every editor of the field
// and every reader of it hold it to the same range.
struct DrawnRange {
    std::int32_t lowest;
    std::int32_t highest;

    constexpr bool holds(std::int64_t value) const { return value >= lowest && value <= highest; }
    constexpr std::int32_t nearest(std::int32_t value) const { return std::clamp(value, lowest, highest); }
};

// Widths and font sizes: none is below 0.
inline constexpr DrawnRange DrawnSize{0, LargestDrawnSize};
// The widths whose fields have always taken negative values too (baseline
// widths, the version box's columns), and sizes no field sets, kept as
// stored within the drawing limit.
inline constexpr DrawnRange SignedDrawnSize{-LargestDrawnSize, LargestDrawnSize};
// Axis and grid spacings in whole units.
inline constexpr DrawnRange Spacing{0, LargestSpacing};

// Within the drawing limit, whatever the field.
constexpr bool isDrawnSize(std::int64_t value)
{
    return SignedDrawnSize.holds(value);
}

} // namespace model
