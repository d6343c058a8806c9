#pragma once

#include <QFont>
#include <QRawFont>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace platform {

// Lays out texts of one font as QTextLayout would, at a small part of its
// cost, when all their characters are plain Latin ones (printable, of code
// page 1252). Fonts shape such texts only by kerning, so a glyph's advance
// depends on it and the next glyph alone: each character and each pair met
// is shaped once by Qt and remembered, and a text's glyph positions are sums
// of those advances, exact to Qt's 1/64 pixel. A pair the font shapes
// otherwise (a ligature, a glyph of a fallback font) marks the texts holding
// it as not plain; those need the full layout.
class PairLayout {
public:
    explicit PairLayout(const QFont& font);

    struct Glyph {
        quint32 index = 0;              // in rawFont()
        std::int64_t x = 0;             // from the start of the baseline, in 1/64 pixel
    };
    // The text's advance width in 1/64 pixel and, when glyphs is given, its
    // glyphs (one per character). False when the text is not plain.
    bool layout(QStringView text, std::int64_t& width, std::vector<Glyph>* glyphs = nullptr);

    // The font the glyphs are of: the first of the font's families that has them.
    const QRawFont& rawFont() const { return m_raw; }
    const QFont& font() const { return m_font; }

private:
    bool learnCharacter(int slot, QChar c);
    bool learnPair(int first, int second, QChar a, QChar b);

    static constexpr std::int32_t Unknown = INT32_MIN;
    static constexpr std::int32_t NotPlain = INT32_MIN + 1;
    QFont m_font;
    QRawFont m_raw;
    std::vector<quint32> m_glyph;       // per character slot; 0 until learnt
    std::vector<std::int32_t> m_advance;        // per slot, alone (the last of a text)
    std::vector<std::int32_t> m_pairAdvance;    // per pair of slots, of the first
};

} // namespace platform
