/*
 * Blends text into 32-bit pixels from cached 8-bit coverage masks. turn() finds or makes the cache
 * for one font and angle. place() looks up or renders a glyph's mask and queues it when it can
 * touch the clip. blendPlaced(), run from begin(), finish() or a budget overflow in turn(), sorts
 * the queue into bands of 16 rows and runs one kernel over four-pixel groups. Masks, coverage
 * bytes and groups live in shared vectors that only clear() empties, so queued glyphs are blended
 * before it.
 */
#include "platform/GlyphMasks.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// Glyphs this large are drawn by the painter; no mask is made of them.
constexpr int LargestSide = 4096;

// round(x / 255) for x in 0 .. 255·255 + 127.
inline std::uint32_t divide255(std::uint32_t x)
{
    // Adding 128 rounds, and adding x >> 8 turns the shift by 256 into a division by 255. Example:
    // 255·255 = 65025 → 65153, + 254 = 65407, >> 8 = 255; 0 → 128 → 0.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t blendPixel(std::uint32_t d, std::uint32_t c, std::uint32_t a)
{
    // All four bytes, alpha included, are weighted; an opaque pixel under an opaque colour keeps
    // alpha 255, since 255·keep + 255·a = 255·255.
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= divide255(((d >> shift) & 0xFF) * keep + ((c >> shift) & 0xFF) * a) << shift;
    return out;
}

// Placed glyphs with the masks they refer to.
struct Batch {
    PixelTarget target;
    QRect clip;
    const GlyphMasks::Placed* first;
    const GlyphMasks::Placed* last;
    const GlyphMasks::Mask* masks;
    const GlyphMasks::Group* groups;
    const std::uint8_t* coverage;
    std::uint32_t colour;
};

// The pixels of four from `x` on the row that lie inside the clip, for a group whose
// four reach past it: blended one by one, those outside left untouched (a
// band drawn at the same time may be writing them).
void blendPartly(const Batch& b, std::uint32_t* row, int x, std::uint32_t coverage)
{
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t a = (coverage >> (8 * i)) & 0xFF;
        // Zero coverage is skipped, and pixels outside the clip are never stored to.
        if (a != 0 && x + i >= b.clip.left() && x + i <= b.clip.right())
            row[x + i] = blendPixel(row[x + i], b.colour, a);
    }
}

// Groups of four pixels with ink, each at its place from the mask's top
// left: one loop over them all, without branches on the mask's shape. Each
// kernel below gives the blending of four pixels; inlined into the kernel,
// the loop takes on its instruction set. A mask reaching past the clip
// blends its groups wholly inside with the kernel too, and the rest pixel
// by pixel.
template <class Four>
__attribute__((always_inline)) inline void forEachGroup(const Batch& batch, Four four)
{
    // A copy the stores below cannot alias.
    const Batch b = batch;
    for (const GlyphMasks::Placed* p = b.first; p != b.last; ++p) {
        const GlyphMasks::Mask& m = b.masks[p->mask];
        const GlyphMasks::Group* g = b.groups + m.groups;
        const GlyphMasks::Group* const end = g + m.groupCount;
        // The last group of a row can reach three pixels past the ink, so the width rounded up to
        // four must fit: width 5 counts as 8.
        const int padded = (m.width + 3) & ~3;
        if (p->x >= b.clip.left() && p->x + padded <= b.clip.right() + 1 && p->y >= b.clip.top()
            && p->y + m.height <= b.clip.bottom() + 1) {
            std::uint32_t* const origin = b.target.row(p->y) + p->x;
            for (; g != end; ++g)
                four(origin + g->y * b.target.stride + g->x, g->coverage);
            continue;
        }
        for (; g != end; ++g) {
            const int x = p->x + g->x, y = p->y + g->y;
            // Groups wholly above, below or beside the clip are skipped; a group covers x to x +
            // 3.
            if (y < b.clip.top() || y > b.clip.bottom() || x + 3 < b.clip.left() || x > b.clip.right())
                continue;
            std::uint32_t* const row = b.target.row(y);
            // The kernels store all four pixels, even those with zero coverage, so they are used
            // only when all four lie in the clip.
            if (x >= b.clip.left() && x + 3 <= b.clip.right())
                four(row + x, g->coverage);
            else
                blendPartly(b, row, x, g->coverage);
        }
    }
}

void blendPortable(const Batch& batch)
{
    const std::uint32_t colour = batch.colour;
    forEachGroup(batch, [colour](std::uint32_t* d, std::uint32_t coverage) {
        for (int i = 0; i < 4; ++i)
            d[i] = blendPixel(d[i], colour, (coverage >> (8 * i)) & 0xFF);
    });
}

#if defined(__SSE2__)
void blendSse2(const Batch& batch)
{
    const __m128i zero = _mm_setzero_si128();
    // The colour repeated and widened to eight 16-bit channels, two pixels' worth, to match each
    // half of the four pixels.
    const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(batch.colour)), zero);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto blend = [&](__m128i dst16, __m128i a16) {
        // The same rounding as divide255 in 16-bit lanes; the largest sum, 65407, still fits, so
        // results equal the portable kernel's.
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(dst16, _mm_sub_epi16(full, a16)), _mm_mullo_epi16(ink, a16));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    forEachGroup(batch, [&](std::uint32_t* pixels, std::uint32_t coverage) {
        auto* d = reinterpret_cast<__m128i*>(pixels);
        const __m128i alpha16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverage)), zero);
        // Each coverage byte is doubled here and again below, so every channel of a pixel takes
        // its coverage: low half a0 four times then a1, high half a2 then a3.
        const __m128i alpha32 = _mm_unpacklo_epi16(alpha16, alpha16);
        const __m128i dst = _mm_loadu_si128(d);
        const __m128i low = blend(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(alpha32, alpha32));
        const __m128i high = blend(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(alpha32, alpha32));
        _mm_storeu_si128(d, _mm_packus_epi16(low, high));
    });
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define LV_HAVE_AVX2_KERNEL 1
// Four pixels' sixteen channels fit one 256-bit register at 16 bits each:
// half the instructions of the SSE2 kernel.
__attribute__((target("avx2"))) void blendAvx2(const Batch& batch)
{
    const __m256i ink = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(batch.colour)));
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    // Each pixel's coverage to its four channels; each 128-bit lane holds two pixels.
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1,
                                            2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1);
    forEachGroup(batch, [&](std::uint32_t* pixels, std::uint32_t coverage) __attribute__((target("avx2"))) {
        auto* d = reinterpret_cast<__m128i*>(pixels);
        // The coverage is broadcast to both lanes because the byte shuffle picks only within a
        // lane: the first lane takes bytes 0 and 1, the second bytes 2 and 3, with -1 giving the
        // zero high bytes.
        const __m256i alpha = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(coverage)), spread);
        const __m256i dst = _mm256_cvtepu8_epi16(_mm_loadu_si128(d));
        __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(dst, _mm256_sub_epi16(full, alpha)),
                                     _mm256_mullo_epi16(ink, alpha));
        x = _mm256_add_epi16(x, half);
        x = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
        // The low lane holds pixels 0 and 1, the high lane 2 and 3; packing them in that order
        // restores the pixels' layout.
        _mm_storeu_si128(d, _mm_packus_epi16(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1)));
    });
}
#endif

} // namespace

bool blendKernelAvailable(BlendKernel kernel)
{
    switch (kernel) {
    case BlendKernel::Portable: return true;
    case BlendKernel::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case BlendKernel::Avx2:
#if defined(LV_HAVE_AVX2_KERNEL)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

BlendKernel fastestBlendKernel()
{
    static const BlendKernel fastest = [] {
        // Tried widest first; the choice is made once and cached.
        for (BlendKernel k : {BlendKernel::Avx2, BlendKernel::Sse2})
            if (blendKernelAvailable(k))
                return k;
        return BlendKernel::Portable;
    }();
    return fastest;
}

GlyphMasks::GlyphMasks(BlendKernel kernel)
    : m_kernel(blendKernelAvailable(kernel) ? kernel : BlendKernel::Portable)
{
}

void GlyphMasks::begin(const PixelTarget& target, const QRect& clip, std::uint32_t colour)
{
    // Glyphs already placed are blended with the previous target, clip and colour before these
    // replace them.
    blendPlaced();
    m_target = target;
    m_clip = clip & target.bounds;
    m_colour = colour;
}

GlyphMasks::Turn& GlyphMasks::turn(const QRawFont& font, int escapement)
{
    // Placed glyphs refer to masks by index, so they are blended before the masks are dropped;
    // each Turn returned earlier is freed too.
    if (m_bytes > Budget) {
        blendPlaced();
        clear();
    }
    std::size_t slot = 0;
    // A linear search finds the font's slot, which forms the key's high half.
    while (slot < m_fonts.size() && !(m_fonts[slot] == font))
        ++slot;
    if (slot == m_fonts.size()) {
        m_fonts.push_back(font);
        m_bytes += sizeof(QRawFont);
    }
    constexpr int Turns = 3600;         // tenths of a degree in a whole turn
    // Escapement is wrapped into 0 .. 3599: -900 gives (-900 + 3600) % 3600 = 2700, and 7300 gives
    // 100.
    const int normal = escapement >= 0 && escapement < Turns ? escapement : (escapement % Turns + Turns) % Turns;
    const std::uint64_t key = (std::uint64_t(slot) << 32) | std::uint32_t(normal);
    // Repeated calls with the same font and angle return the last turn directly; clear() nulls it
    // so a dropped turn is not returned.
    if (m_lastTurn && key == m_lastKey)
        return *m_lastTurn;
    if (slot >= m_turns.size())
        m_turns.resize(slot + 1);
    std::vector<std::unique_ptr<Turn>>& turns = m_turns[slot];
    if (turns.empty())
        turns.resize(Turns);
    std::unique_ptr<Turn>& t = turns[static_cast<std::size_t>(normal)];
    if (!t) {
        t = std::make_unique<Turn>();
        t->m_font = font;
        if (normal != 0)
            t->m_rotation.rotate(-normal / 10.0);
        m_bytes += sizeof(Turn) + 64;
    }
    m_lastKey = key;
    m_lastTurn = t.get();
    return *t;
}

void GlyphMasks::clear()
{
    m_turns.clear();
    m_fonts.clear();
    m_masks.clear();
    m_store.clear();
    m_groups.clear();
    m_lastTurn = nullptr;
    m_bytes = 0;
}

std::int32_t GlyphMasks::render(Turn& turn, quint32 glyph)
{
    // Fonts have at most 65,536 glyphs; anything else draws nothing.
    if (glyph > 0xFFFF) {
        // A fresh empty mask, not cached in the turn; place() drops it because its width is 0.
        m_masks.emplace_back();
        m_bytes += sizeof(Mask);
        return static_cast<std::int32_t>(m_masks.size() - 1);
    }
    if (glyph >= turn.m_byGlyph.size()) {
        m_bytes += (glyph + 1 - turn.m_byGlyph.size()) * sizeof(std::int32_t);
        // Zero marks glyphs not yet rendered; the table grows only to the highest glyph asked for.
        turn.m_byGlyph.resize(std::size_t(glyph) + 1, 0);
    }
    Mask mask;
    QGlyphRun run;
    run.setRawFont(turn.m_font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF()});
    const QRect box = turn.m_rotation.mapRect(turn.m_font.boundingRect(glyph)).toAlignedRect();
    // The outline's box may miss a little of the rendered ink; a mask whose
    // ink reaches its edge is rendered again with more room.
    for (int pad = 2 + static_cast<int>(turn.m_font.pixelSize()) / 8;; pad *= 2) {
        const QRect area = box.adjusted(-pad, -pad, pad, pad);
        // Too large: the loop ends with the mask still empty, so the glyph draws nothing.
        if (area.width() > LargestSide || area.height() > LargestSide)
            break;
        QImage image(area.size(), QImage::Format_Alpha8);
        if (image.isNull())
            break;
        image.fill(0);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            // Rotates about the glyph origin, then moves the area's top left to the image's; in
            // Alpha8 the black pen's ink is the coverage.
            painter.setTransform(turn.m_rotation * QTransform::fromTranslate(-area.left(), -area.top()));
            painter.drawGlyphRun(QPointF(), run);
        }
        int left = area.width(), right = -1, top = area.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // No ink: an empty mask is cached, so the glyph is not rendered again.
        if (right < 0)
            break;
        // Ink on the image's edge may be cut off, so rendering is retried with twice the pad.
        if ((left == 0 || top == 0 || right == area.width() - 1 || bottom == area.height() - 1) && pad < LargestSide)
            continue;
        // Trimmed to the ink; the offset is from the glyph's origin pixel, which sits at minus the
        // area's top left.
        mask.offset = QPoint(area.left() + left, area.top() + top);
        mask.width = right - left + 1;
        mask.height = bottom - top + 1;
        mask.coverage = m_store.size();
        m_store.resize(m_store.size() + std::size_t(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y)
            std::memcpy(m_store.data() + mask.coverage + std::size_t(y) * mask.width,
                        image.constScanLine(top + y) + left, std::size_t(mask.width));
        mask.groups = m_groups.size();
        for (int y = 0; y < mask.height; ++y) {
            const uchar* row = image.constScanLine(top + y) + left;
            for (int x = 0; x < mask.width; x += 4) {
                std::uint32_t four = 0;
                for (int i = 0; i < 4 && x + i < mask.width; ++i)
                    four |= std::uint32_t(row[x + i]) << (8 * i);
                if (four != 0)
                    m_groups.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), four});
            }
        }
        mask.groupCount = static_cast<int>(m_groups.size() - mask.groups);
        m_bytes += std::size_t(mask.width) * mask.height + sizeof(Group) * std::size_t(mask.groupCount);
        break;
    }
    m_masks.push_back(mask);
    m_bytes += sizeof(Mask);
    // Stored as index plus one because zero means not rendered; empty results are cached here too.
    turn.m_byGlyph[glyph] = static_cast<std::int32_t>(m_masks.size());
    return static_cast<std::int32_t>(m_masks.size() - 1);
}

void GlyphMasks::blendPlaced()
{
    if (m_placed.empty())
        return;
    // Bands of 16 rows counted from the image's top; glyphs starting above it fall in band 0.
    auto bandOf = [](const Placed& p) { return static_cast<std::size_t>(std::max(0, p.y) >> BandShift); };
    // place() queues nothing below the clip's bottom, so counters up to the clip's last band, plus
    // one for the shift, cover every placed glyph.
    m_bandStart.assign(bandOf({0, std::max(0, m_clip.bottom()), 0}) + 2, 0);
    for (const Placed& p : m_placed)
        ++m_bandStart[bandOf(p) + 1];
    for (std::size_t b = 1; b < m_bandStart.size(); ++b)
        m_bandStart[b] += m_bandStart[b - 1];
    m_sorted.resize(m_placed.size());
    for (const Placed& p : m_placed)
        m_sorted[m_bandStart[bandOf(p)]++] = p;
    const Batch batch{m_target, m_clip, m_sorted.data(), m_sorted.data() + m_sorted.size(),
                      m_masks.data(), m_groups.data(), m_store.data(), m_colour};
    switch (m_kernel) {
    case BlendKernel::Portable: blendPortable(batch); break;
#if defined(__SSE2__)
    case BlendKernel::Sse2: blendSse2(batch); break;
#endif
#if defined(LV_HAVE_AVX2_KERNEL)
    case BlendKernel::Avx2: blendAvx2(batch); break;
#endif
    default: blendPortable(batch); break;
    }
    m_placed.clear();
}

} // namespace platform
