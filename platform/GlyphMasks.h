#pragma once

#include "platform/PixelTarget.h"

#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The ways of blending a glyph's pixels. They write the same pixels; the
// fastest the processor has is used, and tests choose each to compare them.
enum class BlendKernel { Portable, Sse2, Avx2 };
// False when this build or the processor lacks the kernel.
bool blendKernelAvailable(BlendKernel kernel);
BlendKernel fastestBlendKernel();

// Glyphs blended straight into an image's pixels from coverage masks that
// Qt itself rendered once per glyph and turn: a chart writes hundreds of
// thousands of labels from a few dozen glyphs and turns. Glyphs stand on
// whole pixels, so one mask serves a glyph wherever it is placed.
class GlyphMasks {
public:
    // One glyph's 8-bit coverage, trimmed to its ink.
    struct Mask {
        QPoint offset;                  // of its top left pixel from the glyph's origin pixel
        int width = 0;                  // 0: no ink
        int height = 0;
        std::size_t coverage = 0;       // where its rows (width bytes each) start in the store
        std::size_t groups = 0;         // where its groups start
        int groupCount = 0;
    };
    // Four pixels of a mask's row with ink, from its top left; the first
    // pixel's coverage in the lowest byte. The last group of a row may reach
    // past the ink by up to three pixels with no coverage.
    struct Group {
        std::int16_t x;
        std::int16_t y;
        std::uint32_t coverage;
    };

    // A mask placed on the image, its top left pixel at x, y.
    struct Placed {
        std::int32_t x;
        std::int32_t y;
        std::int32_t mask;
    };

    // The masks of one font turned by one escapement.
    class Turn {
    public:
        const QTransform& rotation() const { return m_rotation; }

    private:
        friend class GlyphMasks;
        QRawFont m_font;
        QTransform m_rotation;
        std::vector<std::int32_t> m_byGlyph;    // 1 + index into the masks; 0 while not rendered
    };

    // A kernel that is not available blends as the portable one. The kernel
    // is fixed for the masks' life: bands drawn on threads each have their own.
    explicit GlyphMasks(BlendKernel kernel = fastestBlendKernel());

    // Glyphs placed from here on are blended in colour (opaque, 0xAARRGGBB)
    // into the target's pixels inside clip, by finish() at the latest: per
    // channel d + (c − d)·a/255 for coverage a, rounded, so full coverage
    // writes the colour itself and none leaves the pixel as it was.
    void begin(const PixelTarget& target, const QRect& clip, std::uint32_t colour);
    // The masks of the font turned by escapement (tenths of a degree,
    // counter-clockwise). Masks past their memory budget are all dropped
    // here (once what was placed is blended), so a turn is not used after
    // the next call.
    Turn& turn(const QRawFont& font, int escapement);
    // Places a glyph with its origin on the given pixel.
    void place(Turn& turn, quint32 glyph, QPoint origin)
    {
        const std::int32_t index = glyph < turn.m_byGlyph.size() && turn.m_byGlyph[glyph] != 0
                                       ? turn.m_byGlyph[glyph] - 1
                                       : render(turn, glyph);
        const Mask& m = m_masks[static_cast<std::size_t>(index)];
        const int x = origin.x() + m.offset.x();
        const int y = origin.y() + m.offset.y();
        if (m.width == 0 || x > m_clip.right() || y > m_clip.bottom() || x + m.width <= m_clip.left()
            || y + m.height <= m_clip.top())
            return;
        m_placed.push_back({x, y, index});
    }
    // Blends what was placed.
    void finish() { blendPlaced(); }

private:
    static constexpr std::size_t Budget = 32u << 20;

    std::int32_t render(Turn& turn, quint32 glyph);
    void blendPlaced();
    void clear();

    // Labels lie all over an image and nearly every row of a glyph would
    // start a new cache line; blended band of rows by band, placed glyphs
    // find their rows in the processor's cache. Bands count from the
    // image's top and keep the order of placing within, so glyphs meet in
    // the same order whatever the clip: rounding makes blending depend on it
    // a little, and an image drawn in clipped parts must not show it.
    static constexpr int BandShift = 4;

    std::vector<QRawFont> m_fonts;      // a font's position is its part of a turn's key
    // A font's turns by escapement: labels turn each its own way, and a
    // hashed look-up per label cost more than the glyphs it placed.
    std::vector<std::vector<std::unique_ptr<Turn>>> m_turns;
    Turn* m_lastTurn = nullptr;
    std::uint64_t m_lastKey = 0;
    std::vector<Mask> m_masks;
    std::vector<std::uint8_t> m_store;
    std::vector<Group> m_groups;
    std::size_t m_bytes = 0;

    BlendKernel m_kernel;
    PixelTarget m_target;
    QRect m_clip;
    std::uint32_t m_colour = 0;
    std::vector<Placed> m_placed;
    std::vector<Placed> m_sorted;
    std::vector<std::uint32_t> m_bandStart;
};

} // namespace platform
