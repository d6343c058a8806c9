/*
 * Hands out a painter's image for writing pixels directly, but only when every check shows writes
 * land one to one; any failed check returns an empty target, which tests false.
 */
#include "platform/PixelTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace platform {

PixelTarget pixelTargetOf(QPainter& painter)
{
    if (!painter.isActive() || !painter.device() || painter.device()->devType() != QInternal::Image)
        return {};
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster)
        return {};
    auto* image = static_cast<QImage*>(painter.device());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (image->devicePixelRatio() != 1.0 || !painter.deviceTransform().isIdentity() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    QRect bounds = image->rect();
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        // A clip of several rectangles cannot be held in one bounds rectangle, so the painter must
        // draw instead.
        if (clip.rectCount() > 1)
            return {};
        bounds &= clip.boundingRect();
    }
    PixelTarget target;
    target.bits = reinterpret_cast<std::uint32_t*>(image->bits());
    // Each pixel is four bytes, so the stride is counted in pixels.
    target.stride = image->bytesPerLine() / 4;
    target.bounds = bounds;
    return target;
}

} // namespace platform
