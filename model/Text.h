#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace model {

// Record texts are 8-bit Windows-1252, NUL-terminated inside fixed-width fields.
QByteArray toWin1252(const QString& text);             // unmappable characters become '?'
QString fromWin1252(const char* bytes, std::size_t length);

// Reads a fixed-width field up to its terminator, never past `width` bytes.
QString readField(const char* field, std::size_t width);

// Copies into a fixed-width field: a longer text is cut to width - 1 bytes and
// the terminator always follows. The rest of the field is left as it was.
void writeField(char* field, std::size_t width, const QString& text);
void writeFieldBytes(char* field, std::size_t width, const char* bytes, std::size_t length);

template <std::size_t N>
QString readField(const char (&field)[N]) { return readField(field, N); }

template <std::size_t N>
void writeField(char (&field)[N], const QString& text) { writeField(field, N, text); }

// Length of the text in a field, stopping at the terminator or the width.
std::size_t fieldLength(const char* field, std::size_t width);

// Makes sure a field read from outside holds a terminator inside its width.
void terminateField(char* field, std::size_t width);

// The old platform's text order for sort keys: the letters a to z compare as
// A to Z, every other character by its code, whatever the locale. Below 0,
// 0 or above 0 as a is before, equal to or after b.
int CompareText(QStringView a, QStringView b);

} // namespace model
