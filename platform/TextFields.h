#pragma once

#include "platform/HeldText.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

class QCoreApplication;
class QLineEdit;

namespace platform {

class MessageBoxes;

// The rules of every line edit of the program: a field, an editable combo
// box's edit, a spin box's and a date field's text, a table's cell editor.
// Installed once on the application (WindowRules.h).
//
// A paste with no text changes nothing: Qt's line edit puts the clipboard's
// text in place of the selection even when there is none (an image, HTML
// only, nothing copied), and so erased what was selected. Ctrl+V, Shift+Insert
// and the middle button give nothing then; the context menu's Paste is off.
//
// A text field takes only what its record holds. A text field is a line edit
// that is not read-only, has no validator of its own (judgesByItsOwnRule) or
// input mask, is not a spin box's
// (a number or a date field of those kinds takes none of these characters
// anyway), and holds a record (holdsRecord): any other line edit (a file
// name, a field of a dialog Qt makes) takes any text its use takes. A key,
// a paste (the keys, the context menu, the middle button), a drop or an
// input method that would put in a character the record cannot
// hold is refused with one message naming it, and the field keeps its text
// as it was, with the keyboard (a table's cell editor stays open with its
// typing): a field never shows a text other than the one stored. A paste
// longer than the field's maximum length (its record's width) is refused the
// same way rather than cut; typing stops at that length. A paste that ends in
// its only line end (a copied line, a spreadsheet's cell) goes in without it.
void installTextFieldRules(QCoreApplication& app);

// What a record holds, said where the records are known (model/'s 8-bit text
// reading), and the message boxes that tell the planner. The message for a
// text inserted into a field that keeps `kept` characters of its own and holds
// at most `maxLength` (-1: a line edit's own limit, which Qt would cut at
// without a word; none for several lines), empty when it is taken. Its length
// is judged before its characters. `severalLines` for a text of several
// lines. Without a rule every text is taken.
struct StoredTextRule {
    std::function<QString(const QString& inserted, int kept, int maxLength, bool severalLines)> refusal;
    MessageBoxes* messages = nullptr;
};
void setStoredTextRule(StoredTextRule rule);

// The rule's message, empty when the text is taken or no rule is set.
QString storedTextRefusal(const QString& inserted, int kept, int maxLength, bool severalLines);

// Tells the planner a refusal through the rule's message boxes.
void tellStoredTextRefusal(const QString& message);

// The rule's message for a text that was `before` and is `now`: what the
// change put in, judged with the characters it kept around it (a field
// holding at most `maxLength`; a text no longer than before is not judged
// by its length). A text a record held already is not judged again. Empty
// when the change is taken.
QString storedTextChangeRefusal(const QString& before, const QString& now, int maxLength);

// A text put into `edit` refused: the message once, then the keyboard back
// in the edit. A table's cell editor stays open with its typing, so that
// Escape still gives it up.
void refuseInto(QLineEdit* edit, const QString& message);

// A line edit whose text a rule of its own judges (a number's validator,
// an edit mask): the text fields' rule leaves it alone.
bool judgesByItsOwnRule(const QLineEdit& field);

// Whether a line edit holds a record's text or value, as its window
// declares: a width (holdsText, or a maximum length of its own), keepsNoText,
// or a table's cell (holdsRecordValue).
bool holdsRecord(const QLineEdit& field);

// A table's cell editor: it holds a value of its record, a text held to its
// column's width or another value its column reads.
void holdsRecordValue(QLineEdit& cell);

// A text field holds what its record's field of `width` bytes holds, its
// terminator included: typing stops at width - 1 characters, and a longer
// paste is refused (installTextFieldRules). A field with no validator of its
// own is given a guard that every change of its text passes, whatever way it
// came: a change that puts in what the record cannot hold is undone before it
// lands, with the rule's message. Given the record's field itself,
// so the width is the one the file keeps, and what the text is to its record
// (HeldText.h): a name or a free text, declared here once for the field.
void holdsText(QLineEdit& field, HeldText held);
inline void holdsText(QLineEdit& field, std::size_t width, TextRole role)
{
    holdsText(field, HeldText{width, role});
}
template <std::size_t N>
void holdsText(QLineEdit& field, const char (&)[N], TextRole role)
{
    holdsText(field, HeldText{N, role});
}
// What the field was declared to hold by holdsText (a table's cell editor:
// its column's declaration); none for a field that holds no record's text.
std::optional<HeldText> heldText(const QLineEdit& field);
// Its role: a free text when none was declared.
TextRole textRole(const QLineEdit& field);

// A command that stores meets a text field whose role takes no blank (a
// name) left blank: its message once, then the keyboard back in the field
// (refusedAt). Judged when the planner typed there since the window filled
// it, or when the field names a record the command makes: a record's name
// that was blank already and was not typed in stays as it is. True when it
// was refused: the command must not go on.
enum class NameOf { TheRecord, ARecordMade };
bool refusedBlank(QLineEdit& field, MessageBoxes& messages, NameOf of = NameOf::TheRecord);

// A field whose text no record keeps as text: a number, read by its kind's
// reading, or a pick typed by its item's name (a text that names no item is
// refused by its store). Its length is not judged. Said for each such field, so that a text field given neither
// this nor a width is a fault.
void keepsNoText(QLineEdit& field);
// Whether a text field's length is judged: by its record's width, or said
// to keep no text.
bool lengthJudged(const QLineEdit& field);

// A command that stores meets a field whose text its reading refuses (a
// blank name): the message once, then the keyboard back in the field with
// its text selected. True when it was refused: the command must not go on.
bool refusedAt(QLineEdit& field, MessageBoxes& messages, const QString& refusal);

} // namespace platform
