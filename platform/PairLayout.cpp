/*
 * Measures and places plain Latin text by lookups in tables filled lazily from Qt. Each character
 * maps to one of 218 slots. A text's width sums, for each neighbouring pair, the advance Qt gave
 * the first character when the pair was shaped alone, then adds the last character's own advance.
 * A character or pair that fails a check is stored as NotPlain and is never shaped again.
 */
#include "platform/PairLayout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Code page 1252's printable characters above 0x7F other than Latin-1 ones, sorted.
constexpr std::array<char16_t, 27> Extras = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                             0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                             0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
constexpr int LatinSlots = 0x7F - 0x20 + 0x100 - 0xA0;
constexpr int Slots = LatinSlots + static_cast<int>(Extras.size());

// The slot of a plain character, or −1. The soft hyphen is not plain: it shows only at a line break.
int slotOf(char16_t c)
{
    // 0x41 takes slot 33, 0xE9 takes 0xE9 − 0xA0 + 95 = 168, and 0x20AC, at index 25 of Extras,
    // takes 191 + 25 = 216.
    if (c >= 0x20 && c < 0x7F)
        return c - 0x20;
    if (c >= 0xA0 && c <= 0xFF)
        return c == 0xAD ? -1 : c - 0xA0 + (0x7F - 0x20);
    if (c < 0x152)
        return -1;
    const auto* hit = std::lower_bound(Extras.begin(), Extras.end(), c);
    return hit != Extras.end() && *hit == c ? LatinSlots + static_cast<int>(hit - Extras.begin()) : -1;
}

struct Shaped {
    QList<quint32> glyphs;
    QList<QPointF> positions;           // from the line's top left
    double ascent = 0.0;
    QRawFont font;
};

// False unless Qt laid the text out in one line and one glyph run, so in one font, with a position
// for each glyph.
bool shape(const QString& text, const QFont& font, Shaped& out)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return false;
    line.setPosition(QPointF(0.0, 0.0));
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return false;
    out.glyphs = runs.front().glyphIndexes();
    out.positions = runs.front().positions();
    out.ascent = line.ascent();
    out.font = runs.front().rawFont();
    return out.glyphs.size() == out.positions.size();
}

// Qt lays text out in 1/64 pixel; these positions are exact in it.
std::int32_t sixtyFourths(double pixels)
{
    return static_cast<std::int32_t>(std::lround(pixels * 64.0));
}

} // namespace

PairLayout::PairLayout(const QFont& font)
    : m_font(font), m_raw(QRawFont::fromFont(font)), m_glyph(Slots, 0), m_advance(Slots, Unknown),
      m_pairAdvance(std::size_t(Slots) * Slots, Unknown)
{
}

bool PairLayout::learnCharacter(int slot, QChar c)
{
    if (m_advance[slot] == NotPlain)
        return false;
    Shaped s;
    const QString text(c);
    // Marked NotPlain for good when the raw font is invalid, or the character does not come out as
    // exactly one glyph, or the glyph is 0, comes from another font, or does not start at the
    // baseline's origin.
    if (!m_raw.isValid() || !shape(text, m_font, s) || s.glyphs.size() != 1 || s.glyphs.front() == 0
        || s.font != m_raw || s.positions.front() != QPointF(0.0, s.ascent)) {
        m_advance[slot] = NotPlain;
        return false;
    }
    m_glyph[slot] = s.glyphs.front();
    // The width Qt gives the text alone, as the font metrics measure it.
    m_advance[slot] = sixtyFourths(QFontMetricsF(m_font).horizontalAdvance(text));
    return true;
}

bool PairLayout::learnPair(int first, int second, QChar a, QChar b)
{
    std::int32_t& advance = m_pairAdvance[std::size_t(first) * Slots + second];
    Shaped s;
    const QString text = QString(a) + b;
    // Plain only if Qt kept the two glyphs each character has alone, in the same font and on the
    // baseline: a ligature or a substituted glyph fails.
    if (!shape(text, m_font, s) || s.glyphs.size() != 2 || s.font != m_raw || s.glyphs[0] != m_glyph[first]
        || s.glyphs[1] != m_glyph[second] || s.positions[0] != QPointF(0.0, s.ascent)
        || s.positions[1].y() != s.ascent) {
        advance = NotPlain;
        return false;
    }
    // The second glyph's x includes the pair's kerning: 10.25 px is stored as 656.
    advance = sixtyFourths(s.positions[1].x());
    return true;
}

bool PairLayout::layout(QStringView text, std::int64_t& width, std::vector<Glyph>* glyphs)
{
    width = 0;
    if (glyphs)
        glyphs->resize(static_cast<std::size_t>(text.size()));
    int previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int slot = slotOf(text[i].unicode());
        if (slot < 0)
            return false;
        // Unknown + 2 catches Unknown and NotPlain alike. Each character is learnt before its
        // pair, since learnPair compares the pair's glyphs with the ones learnt alone.
        if (m_advance[slot] < Unknown + 2 && !learnCharacter(slot, text[i]))
            return false;
        if (previous >= 0) {
            const std::int32_t pair = m_pairAdvance[std::size_t(previous) * Slots + slot];
            if (pair == NotPlain || (pair == Unknown && !learnPair(previous, slot, text[i - 1], text[i])))
                return false;
            width += m_pairAdvance[std::size_t(previous) * Slots + slot];
        }
        if (glyphs)
            (*glyphs)[static_cast<std::size_t>(i)] = {m_glyph[slot], width};
        previous = slot;
    }
    // For "AV" with a pair advance of 416 and an advance of 448 for V alone: A sits at 0, V at
    // 416, and the width is 864. An empty text gives width 0 and true.
    if (previous >= 0)
        width += m_advance[previous];
    return true;
}

} // namespace platform
