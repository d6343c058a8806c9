#pragma once

#include "platform/GlyphMasks.h"
#include "platform/PairLayout.h"
#include "platform/PixelRaster.h"
#include "platform/PixelTarget.h"
#include "platform/QPainterCanvas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QImage;
class QPainter;

namespace platform {

// The canvas on a 32-bit image (RGB32 or premultiplied ARGB32): the screen
// chart and the print preview. Solid lines of any width, polygons,
// rectangles, fills and label texts are written straight into the image's
// pixels; everything else (styled pens one unit wide, ellipses, pictures,
// texts on a background, texts under a polygon clip, rectangles outlined
// wider than one unit, images of another format) goes to a painter on the
// image.
//
// Why the pixels are written directly: a full-capacity project (50,000
// planned tasks, 3 × 50,000 baseline tasks, 200,000 actuals) drawn into a
// 1920 × 1080 image took 5.1–5.8 s through QPainter and about 0.8 s
// directly; its labels alone cost about 3.5 s through the painter and
// 0.3 s as glyph masks. The chart body itself costs about 0.26 s, so the
// painter's cost per call, not the chart, was the time.
//
// The pixels follow the platform's integer rules (PixelRaster), glyphs stand
// on whole pixels; print and PDF go through QPainterCanvas and rasterise as
// Qt does, so screen and paper may differ by a pixel at the edges.
class ImageCanvas : public QPainterCanvas {
public:
    // Draws on the whole image with a painter of its own. Labels are blended
    // by the kernel given (tests compare them).
    explicit ImageCanvas(QImage* image, BlendKernel kernel = fastestBlendKernel());
    // Draws with the caller's active, untransformed painter on an image,
    // never outside the painter's clip (a band of a larger drawing).
    // Device point `origin` falls on the image's top left pixel: the image
    // holds the part of a larger page that starts there.
    explicit ImageCanvas(QPainter* painter, QPoint origin = {}, BlendKernel kernel = fastestBlendKernel());
    ~ImageCanvas() override;

    // False when the image cannot be written directly: the painter draws it all.
    bool writesDirectly() const { return static_cast<bool>(m_pixels); }

protected:
    void deviceLine(QPoint from, QPoint to) override;
    void devicePolygon(std::span<const QPoint> points) override;
    void deviceRectangle(const Rect& r) override;
    void deviceFillRect(const Rect& r) override;
    void deviceText(QPoint at, const QString& text) override;
    void clipChanged() override;
    bool placeText(const TextPlace& text) override;
    void drawWaitingTexts(std::vector<PendingText>& texts) override;
    double textWidth(const CachedFont& cached, const QString& text) override;

private:
    // Solid pens, and all pens wider than one unit, are drawn directly when the image allows it.
    bool directPen() const;
    // The canvas's clip on the image's pixels, built when first needed after a change.
    const PixelClip& directClip();
    QPoint local(QPoint device) const { return device - m_origin; }
    std::span<const QPoint> local(std::span<const QPoint> points);
    PairLayout& layoutOf(int fontId, const QFont& font);
    // Places a text's glyphs, laid out here unless given; false when the
    // painter must draw it.
    bool drawTextDirectly(const TextPlace& t, const std::vector<PairLayout::Glyph>* laidOut);

    PixelTarget m_pixels;
    QPoint m_origin;
    PixelClip m_directClip;
    bool m_directClipValid = false;
    SmallPolygons m_smallPolygons;
    std::vector<QPoint> m_localPoints;  // kept to save allocations
    // A text's layout by font id, most recently used first.
    std::vector<std::pair<int, std::unique_ptr<PairLayout>>> m_layouts;
    GlyphMasks m_masks;
    bool m_placing = false;             // glyphs placed wait to be blended
    std::vector<PairLayout::Glyph> m_glyphs;    // of the text being drawn
    // The last text measured: a label is measured to judge its reach and
    // again for its alignment, then drawn with the glyphs laid out then.
    struct Measured {
        int fontId = 0;
        QString text;
        double width = 0.0;
        bool plain = false;             // glyphs hold its layout
        std::vector<PairLayout::Glyph> glyphs;
    };
    std::optional<Measured> m_measured;
};

} // namespace platform
