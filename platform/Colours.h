#pragma once

#include "platform/Canvas.h"

#include <QColor>

namespace platform {

// Records keep colours as 32-bit Windows colour values (0x00BBGGRR, red in
// the low byte); the top byte is not a colour and is dropped.
inline QColor toQColor(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline Colour fromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<Colour>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace platform
