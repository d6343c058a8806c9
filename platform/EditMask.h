#pragma once

#include <QChar>
#include <QString>

class QValidator;
class QObject;

namespace platform {

// An edit mask of the old platform, "mask;save literals;blank", e.g.
// "9990;0;*". In its mask "0" is a REQUIRED digit and "9" an OPTIONAL one -
// the reverse of Qt's input masks - "#" an optional digit or sign, "L"/"l" a
// required/optional letter, "A"/"a" letter or digit, "C"/"c" any character,
// "\" makes the next character a literal, "!", ">", "<" change only how the
// old editor showed the text. Every other character is a literal.
//
// The cell editor checks the text against a pattern rather than a Qt input
// mask: the cell holds the text as typed, without blanks, and is written at
// every keystroke, so optional positions may simply be absent. Literals that
// are not saved may be absent too.
struct EditMask {
    QString pattern;                                 // regular expression for a complete text; empty = no mask
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');
};

EditMask translateEditMask(const QString& mask);

// Acceptable when the text matches, Intermediate while typing can still make
// it match, Invalid (the keystroke is refused) otherwise. Owned by parent;
// null for no mask.
QValidator* editMaskValidator(const QString& mask, QObject* parent);

} // namespace platform
