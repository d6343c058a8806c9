#pragma once

#include "model/DrawingCopies.h"
#include "platform/FontDialogs.h"

#include <cstddef>
#include <cstdint>

namespace chart {

// The four fields a layout or a record keeps one font in, seen together: the
// face name in its fixed-width field, the size in points, the colour and the
// style bits. Every font button goes from these to the font dialog and back
// through fontChoiceOf and apply, so the conversion is written once.
struct LayoutFont {
    template <std::size_t N>
    LayoutFont(char (&nameField)[N], std::int32_t& sizeField, model::Colour& colourField, std::uint8_t& styleField)
        : name(nameField), nameWidth(N), size(sizeField), colour(colourField), style(styleField)
    {}

    char* name;
    std::size_t nameWidth;
    std::int32_t& size;
    model::Colour& colour;
    std::uint8_t& style;
};

platform::FontChoice fontChoiceOf(const LayoutFont& font);
// From the drawing copy a font button starts with when the chart draws with it.
platform::FontChoice fontChoiceOf(const model::FontSetting& font);

// Stores the choice in the four fields (the name cut to its field) and returns
// the drawing copy they now make.
model::FontSetting apply(const platform::FontChoice& choice, const LayoutFont& font);

} // namespace chart
