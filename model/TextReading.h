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

// The one message of the kind, naming the characters not taken.
QString unstorableMessage(QStringView characters, TextLines lines = TextLines::One);

// The message for a typed text that a field of `width` bytes (its terminator
// included) would store as another text: a character it cannot hold, or more
// than width - 1 characters. Empty when the text reads back as typed.
QString textRefusal(QStringView text, std::size_t width, TextLines lines = TextLines::One);

// The same for a text put into a field of `width` bytes that keeps `kept`
// characters of its own around it: a paste, a drop, a key.
QString insertionRefusal(QStringView inserted, std::size_t kept, std::size_t width,
                         TextLines lines = TextLines::One);

template <std::size_t N>
QString textRefusal(QStringView text, const char (&)[N], TextLines lines = TextLines::One)
{
    return textRefusal(text, N, lines);
}

} // namespace model
