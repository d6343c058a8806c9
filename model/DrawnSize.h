#pragma once

#include <cstdint>

namespace model {

// Widths and font sizes a record keeps, in pixels or points. They feed 32-bit
// pixel arithmetic: far beyond any drawing they would overflow it, or ask for
// pens and fonts larger than the page. Ordinary values, small negative ones
// included, are kept. A reader reduces a larger one; an editor refuses it, so
// that whatever it stores reads back as it was.
inline constexpr std::int32_t LargestDrawnSize = 10000;
// Axis and grid spacings in whole units, larger by nature, have a limit of
// their own.
inline constexpr std::int32_t LargestSpacing = 1000000;

constexpr bool isDrawnSize(std::int64_t value)
{
    return value >= -LargestDrawnSize && value <= LargestDrawnSize;
}

} // namespace model
