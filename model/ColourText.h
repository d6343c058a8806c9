#pragma once

#include "model/FontStyle.h"

#include <QString>

#include <optional>

namespace model {

// A colour cell's text as a colour value, the way the platform read colours
// from text: a colour name ("clRed", any case), else a whole number written
// in decimal ("255", "-1") or in hexadecimal after "$" or "0x" ("$00FF0000"
// is blue), taken as 32 bits. Blanks may lead, nothing may follow. The
// system colours map to fixed values: clBtnFace to the usual light grey
// 0x00F0F0F0, clWindow to white, clWindowText to black. Empty for text that
// is not a colour.
std::optional<Colour> colourFromText(const QString& text);

// The other way: the name of one of the sixteen standard colours or of
// clMoneyGreen, clSkyBlue, clCream or clMedGray when the value is one, else
// "$" and eight hexadecimal digits. colourFromText reads it back to the
// same value.
QString colourToText(Colour colour);

} // namespace model
