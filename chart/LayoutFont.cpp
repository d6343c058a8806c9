/*
 * Converts one font between the fields a layout keeps it in, the dialog's FontChoice and the
 * model's FontSetting drawing copy.
 */
#include "chart/LayoutFont.h"

#include "model/Text.h"

namespace chart {

platform::FontChoice fontChoiceOf(const LayoutFont& font)
{
    platform::FontChoice choice;
    // The name is read within its nameWidth-byte field.
    choice.name = model::readField(font.name, font.nameWidth);
    choice.size = font.size;
    choice.colour = font.colour;
    choice.setStyleBits(font.style);
    return choice;
}

platform::FontChoice fontChoiceOf(const model::FontSetting& font)
{
    platform::FontChoice choice;
    choice.name = font.name;
    choice.size = font.size;
    choice.colour = font.colour;
    choice.setStyleBits(font.style);
    return choice;
}

model::FontSetting apply(const platform::FontChoice& choice, const LayoutFont& font)
{
    model::writeField(font.name, font.nameWidth, choice.name);
    font.size = choice.size;
    font.colour = choice.colour;
    // Only the low eight style bits fit the field. The returned copy reads the name back from the
    // field, so it holds the cut name.
    font.style = static_cast<std::uint8_t>(choice.styleBits());
    return {model::readField(font.name, font.nameWidth), font.size, font.colour, font.style};
}

} // namespace chart
