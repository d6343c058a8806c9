/*
 * Converts between Qt strings and the fixed-width 8-bit Windows-1252 fields of the file, and
 * compares text ignoring ASCII case. decode and encode translate single characters, using kHigh
 * only for bytes 0x80..0x9F. readField stops at the first NUL or at the width. writeField encodes,
 * truncates and always terminates.
 */
#include "model/Text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace model {
namespace {

// Bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined,
// which map to the C1 control of the same value as Windows itself does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

char encode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    // Reached only for an undefined slot: c=0x81 (slot 1 holds 0) gives byte 0x81, which decode
    // maps back to 0x81.
    if (c >= 0x80 && c <= 0x9F)   // undefined slots round-trip
        return static_cast<char>(c);
    // Any other character, such as one above 0xFF absent from the table, becomes '?' and does not
    // round-trip.
    return '?';
}

} // namespace

QByteArray toWin1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(encode(c.unicode()));
    return out;
}

QString fromWin1252(const char* bytes, std::size_t length)
{
    QString out;
    out.reserve(static_cast<qsizetype>(length));
    for (std::size_t i = 0; i < length; ++i)
        out.append(QChar(decode(static_cast<unsigned char>(bytes[i]))));
    return out;
}

std::size_t fieldLength(const char* field, std::size_t width)
{
    const void* nul = std::memchr(field, 0, width);
    // With no NUL within width, the field fills all width bytes.
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width;
}

QString readField(const char* field, std::size_t width)
{
    return fromWin1252(field, fieldLength(field, width));
}

void writeFieldBytes(char* field, std::size_t width, const char* bytes, std::size_t length)
{
    if (width == 0)
        return;
    // One byte is kept for the terminator: width 4 and length 10 copy 3 bytes and put '\0' at
    // field[3].
    const std::size_t n = std::min(length, width - 1);
    std::memcpy(field, bytes, n);
    field[n] = '\0';
}

void writeField(char* field, std::size_t width, const QString& text)
{
    const QByteArray bytes = toWin1252(text);
    writeFieldBytes(field, width, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void terminateField(char* field, std::size_t width)
{
    // Only a field with no NUL loses its last byte; shorter text is untouched.
    if (width > 0 && fieldLength(field, width) == width)
        field[width - 1] = '\0';
}

int CompareText(QStringView a, QStringView b)
{
    // Only a..z fold, so other letters compare by code unit.
    auto folded = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a[i].unicode());
        const char16_t y = folded(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // A prefix sorts first: "AB" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace model
