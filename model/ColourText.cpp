/*
 * Converts colours to and from text. Reading tries the named table first, ignoring case, then a
 * decimal or hexadecimal number. Writing gives the first written name with that value, or else a
 * hexadecimal number, so either result reads back to the same value.
 */
#include "model/ColourText.h"

#include <cstdint>
#include <iterator>

namespace model {

namespace {

struct NamedColour {
    const char* name;
    Colour colour;
    bool written;                   // colourToText gives this name for the value
};

// Values are 0x00BBGGRR. Aliases and system colours come after the names that
// are written, so a value finds its written name first.
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000, true},
    {"clMaroon", 0x000080, true},
    {"clGreen", 0x008000, true},
    {"clOlive", 0x008080, true},
    {"clNavy", 0x800000, true},
    {"clPurple", 0x800080, true},
    {"clTeal", 0x808000, true},
    {"clGray", 0x808080, true},
    {"clSilver", 0xC0C0C0, true},
    {"clRed", 0x0000FF, true},
    {"clLime", 0x00FF00, true},
    {"clYellow", 0x00FFFF, true},
    {"clBlue", 0xFF0000, true},
    {"clFuchsia", 0xFF00FF, true},
    {"clAqua", 0xFFFF00, true},
    {"clWhite", 0xFFFFFF, true},
    {"clMoneyGreen", 0xC0DCC0, true},
    {"clSkyBlue", 0xF0CAA6, true},
    {"clCream", 0xF0FBFF, true},
    {"clMedGray", 0xA4A0A0, true},
    {"clLtGray", 0xC0C0C0, false},
    {"clDkGray", 0x808080, false},
    // System colours stand for the usual desktop scheme; records hold plain values.
    {"clBtnFace", 0xF0F0F0, false},
    {"clWindow", 0xFFFFFF, false},
    {"clWindowText", 0x000000, false},
};

// Letters count 10..35 in either case, and the base check rejects them, so 'g' in base 16 gives 16
// and then -1.
int digitValue(QChar c, int base)
{
    int v = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        v = c.unicode() - '0';
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        v = c.unicode() - 'a' + 10;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        v = c.unicode() - 'A' + 10;
    return v < base ? v : -1;
}

// Decimal must fit a signed 32-bit value; hexadecimal may use all 32 bits
// ("$FFFFFFFF" is -1), as the platform's integer reader allowed.
std::optional<Colour> number(const QString& text)
{
    // Only leading blanks are skipped; a trailing space fails later as a non-digit.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    // The sign comes before the prefix, so "-$1" and "+0x1F" are read.
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A bare sign or prefix, or empty text, has no digits and fails.
    if (i == text.size())
        return std::nullopt;
    // A negative decimal may reach 0x80000000, so "-2147483648" fits but "2147483648" does not.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(d);
        // Checking after each digit keeps the value far inside 64 bits.
        if (value > limit)
            return std::nullopt;
    }
    // Negating in 64 bits and keeping the low 32 gives two's complement: "-1" and "-$1" both give
    // 0xFFFFFFFF.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - value) : value);
    return static_cast<Colour>(bits);
}

} // namespace

std::optional<Colour> colourFromText(const QString& text)
{
    // Names are tried before numbers, so "CLRED" gives 0x0000FF.
    for (const NamedColour& named : kNamedColours)
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.colour;
    return number(text);
}

QString colourToText(Colour colour)
{
    // Aliases are not written, so clLtGray's value comes out as "clSilver".
    for (const NamedColour& named : kNamedColours)
        if (named.written && named.colour == colour)
            return QString::fromLatin1(named.name);
    // Eight upper-case digits after '$', so 0x123456 gives "$00123456".
    return QLatin1Char('$')
        + QStringLiteral("%1").arg(static_cast<std::uint32_t>(colour), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace model
