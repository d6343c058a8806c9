#pragma once

#include <QString>

#include <cstddef>

namespace platform {

// What a record's text is to its record. Declared once, with the width of
// its record's field, where the field or the table's column that types it
// is made (holdsText, TextTable::setHeldText); the cell's judge, the stores
// and a paste read it there.
// - A name identifies its record where the program lists or names it (a
//   picker, a legend, a report, a file): left blank by the planner it is
//   refused, once, as any other value a store cannot take.
// - A free text may be emptied: it is stored blank.
// A name a record holds blank already (read so from a file) stays as it is
// until the planner types there.
enum class TextRole { Free, Name };

struct HeldText {
    std::size_t width = 0;            // bytes of the record's field, terminator included; 0: no text
    TextRole role = TextRole::Free;

    bool holdsText() const { return width > 0; }
    // The most characters the field takes.
    int maxLength() const { return width > 1 ? static_cast<int>(width - 1) : 0; }
    friend bool operator==(const HeldText&, const HeldText&) = default;
};

// The message of a text left blank where its role takes no blank; empty
// when the text is taken.
inline QString blankRefusal(const QString& text, TextRole role)
{
    if (role == TextRole::Name && text.trimmed().isEmpty())
        return QStringLiteral("A name cannot be empty.");
    return {};
}

} // namespace platform
