/*
 * Builds new activity code values: the constructor sets the position and both line widths, and
 * takes the planned colour from newValuePlannedColour.
 */
#include "model/CodeValues.h"

namespace model {

ActivityCodeValue::ActivityCodeValue(std::int32_t code, std::int32_t ref, std::int32_t defaultLineWidth)
    : Ref(ref)
    , PlannedColour(newValuePlannedColour(code))
    , PlannedWidth(defaultLineWidth)
    , ActualWidth(defaultLineWidth)
{
}

Colour newValuePlannedColour(std::int32_t code)
{
    // Code 2 gets green, 3 black, and any other code the blue default.
    switch (code) {
    case 2: return rgbColour(0, 128, 0);
    case 3: return rgbColour(0, 0, 0);
    default: return rgbColour(0, 0, 255);
    }
}

} // namespace model
