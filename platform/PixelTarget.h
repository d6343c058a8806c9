#pragma once

#include <QRect>

#include <cstdint>

class QPainter;

namespace platform {

// The pixels of a 32-bit image under a painter that maps them one to one.
// The chart draws hundreds of thousands of small primitives; written here
// directly they skip the painter's cost per call. Only opaque colours are
// written, so RGB32 and premultiplied ARGB32 take the same arithmetic.
struct PixelTarget {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0;               // pixels from one row to the next
    QRect bounds;                       // the image within the painter's own clip

    explicit operator bool() const { return bits != nullptr && !bounds.isEmpty(); }
    std::uint32_t* row(int y) const { return bits + y * stride; }
};

// The painter's image when it can be written directly: a raster-painted
// RGB32 or premultiplied ARGB32 image at ratio 1, with no transform, full
// opacity, source-over and at most a rectangular clip. Otherwise an empty target.
PixelTarget pixelTargetOf(QPainter& painter);

} // namespace platform
