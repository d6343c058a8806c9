/*
 * Builds annotation and date-milestone records. The dialog constructor starts from the default
 * record, so any field it is not given keeps its default, then stores each given value.
 */
#include "model/Annotations.h"

#include "model/DayNumber.h"
#include "model/Text.h"

#include <algorithm>
#include <iterator>

namespace model {

Annotate::Annotate()
    : Date(StartupDate())
{
}

Annotate::Annotate(std::int32_t ref, const QString& text, double chainage, double date, std::int32_t anchor,
                   const QString& fontName, std::int32_t fontSize, Colour fontColour, std::uint8_t fontStyle)
    : Annotate()
{
    Ref = ref;
    writeField(Text, text);
    Chainage = chainage;
    Date = date;
    Anchor = anchor;
    // Zeroed in full so that no byte of the default name is left after a shorter one.
    std::fill(std::begin(FontName), std::end(FontName), '\0');
    writeField(FontName, fontName);
    FontSize = fontSize;
    FontColour = fontColour;
    FontStyle = fontStyle;
}

DateMilestone::DateMilestone()
{
    Position = StartupDate();
}

} // namespace model
