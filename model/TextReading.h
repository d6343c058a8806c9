#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace model {

// The 8-bit text reading, for what a planner types or pastes into a record's
// text. Texts are one line unless the field shows several (a memo, the text box).
enum class TextLines { One, Several };

// The characters of a typed text that its record cannot hold as they read,
// each once, in the order met: those Windows-1252 has no byte for (the file
// would hold '?'), and the control characters, which no field shows as
// themselves: a NUL would end the text where it stands, and a line end or a
// tab in a one-line text would break a table copied from it. A text of
// several lines keeps its line ends and tabs. Empty when the text is stored
// as it reads.
QString unstorableCharacters(QStringView text, TextLines lines = TextLines::One);

// The one message of the kind, naming the characters not taken (the first
// few of them: a message is never a page of what it refuses).
QString unstorableMessage(QStringView characters, TextLines lines = TextLines::One);

// The message for a typed text that a field of `width` bytes (its terminator
// included) would store as another text: more than width - 1 characters, or
// a character it cannot hold. Its length is judged first, before any of its
// characters is read: a text of megabytes pasted into a field of 99 is
// refused at once, for its length, whatever it holds.
// Empty when the text reads back as typed.
QString textRefusal(QStringView text, std::size_t width, TextLines lines = TextLines::One);

// The same for a text put into a field of `width` bytes that keeps `kept`
// characters of its own around it: a paste, a drop, a key.
QString insertionRefusal(QStringView inserted, std::size_t kept, std::size_t width,
                         TextLines lines = TextLines::One);

// A text a message refuses, as every message quotes it: in single quotes,
// its first line only and at most kQuotedLength characters of that, an
// ellipsis where anything was left out. A box never holds a page of the text
// it refuses, however long the text pasted was.
inline constexpr qsizetype kQuotedLength = 40;
QString quoted(QStringView text);

template <std::size_t N>
QString textRefusal(QStringView text, const char (&)[N], TextLines lines = TextLines::One)
{
    return textRefusal(text, N, lines);
}

} // namespace model
