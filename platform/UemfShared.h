#pragma once

// What the EMF and WMF writers build alike from libUEMF's types; included
// by those two writers only (libUEMF's headers are private to platform/).

#include "platform/Canvas.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" {
#include <uemf.h>
}

namespace platform::uemf {

inline U_COLORREF colourRef(Colour c)
{
    return colorref3_set(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                         static_cast<uint8_t>((c >> 16) & 0xFF));
}

// GDI draws styles with thin pens only.
inline std::uint32_t penStyle(const Pen& pen)
{
    if (pen.width > 1)
        return U_PS_SOLID;
    switch (pen.style) {
    case PenStyle::Dash: return U_PS_DASH;
    case PenStyle::Dot: return U_PS_DOT;
    case PenStyle::DashDot: return U_PS_DASHDOT;
    case PenStyle::DashDotDot: return U_PS_DASHDOTDOT;
    case PenStyle::Solid: break;
    }
    return U_PS_SOLID;
}

// A picture as a bottom-up 32-bit bitmap (rows of blue, green, red and a
// spare byte) with its header, as both formats' stretch records take it.
struct Dib {
    int width = 0;
    int height = 0;
    std::uint32_t bytes = 0;
    QByteArray pixels;
    std::unique_ptr<U_BITMAPINFO, decltype(&std::free)> info{nullptr, &std::free};
};

inline Dib dibOf(const QImage& picture)
{
    const QImage rows = picture.convertToFormat(QImage::Format_RGB32).mirrored(false, true);
    Dib dib;
    dib.width = rows.width();
    dib.height = rows.height();
    const auto w = static_cast<std::uint32_t>(dib.width);
    dib.bytes = w * static_cast<std::uint32_t>(dib.height) * 4u;
    dib.pixels = QByteArray(static_cast<qsizetype>(dib.bytes), Qt::Uninitialized);
    for (int y = 0; y < dib.height; ++y)
        std::memcpy(dib.pixels.data() + static_cast<qsizetype>(y) * dib.width * 4, rows.constScanLine(y),
                    static_cast<std::size_t>(w) * 4);
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(dib.width, dib.height, 1, 32, U_BI_RGB, dib.bytes, 0, 0, 0, 0);
    dib.info.reset(bitmapinfo_set(header, nullptr));
    return dib;
}

} // namespace platform::uemf
