#pragma once

#include <cstdint>

namespace model {

// A font style inside a record is one byte holding a set of these bits.
enum FontStyleBit : std::uint8_t {
    FontBold = 1u << 0,
    FontItalic = 1u << 1,
    FontUnderline = 1u << 2,
    FontStrikeOut = 1u << 3,
};

// Colours are 32-bit Windows colour values: red in the low byte, then green, then blue.
using Colour = std::int32_t;

constexpr Colour rgbColour(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return c & 0xFF; }
constexpr int greenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Colour c) { return (c >> 16) & 0xFF; }

} // namespace model
