#pragma once

#include "platform/Canvas.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

// A system colour (0xFF0000nn, nn the old platform's colour index, such as
// 0xFF00000F for button face) in the running palette, or in the old
// platform's defaults for an index the palette has no role for.
inline QColor systemColour(int index)
{
    static constexpr QRgb defaults[25] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
        0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
        0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        switch (index) {
        case 4: case 15: return palette.color(QPalette::Button);
        case 5: return palette.color(QPalette::Base);
        case 7: case 8: return palette.color(QPalette::WindowText);
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 16: return palette.color(QPalette::Mid);
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);
        default: break;
        }
    }
    return QColor(index >= 0 && index < 25 ? defaults[index] : 0x000000);
}

inline bool isSystemColour(Colour colour)
{
    return (static_cast<std::uint32_t>(colour) & 0xFFFFFF00u) == 0xFF000000u;
}

// Records keep colours as 32-bit Windows colour values (0x00BBGGRR, red in
// the low byte); the top byte is not a colour and is dropped, except that
// 0xFF0000nn names a system colour.
inline QColor toQColor(Colour colour)
{
    if (isSystemColour(colour))
        return systemColour(colour & 0xFF);
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline Colour fromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<Colour>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace platform
