#pragma once

#include "platform/TypingFinisher.h"

#include <QDate>
#include <QDateEdit>

namespace platform {

class MessageBoxes;

// The date text a field shows, how a typed text is read (an invalid date
// when it is none) and the message of a refused one; the first and last
// dates it takes. The format is asked again each time a field shows, so
// that it shows dates as they are read.
struct DateReading {
    QString (*format)() = nullptr;
    QDate (*read)(const QString& text) = nullptr;
    QString refusal;
    QDate first;
    QDate last;
};

// The program's one reading of dates, which this layer cannot see, set once
// by the program before its first window, as the window rules are: every
// date field made after it shows, reads and refuses dates by it, and no form
// gives a field a reading of its own. Without it a field reads its display
// format alone (the tests of this layer).
void setDateReading(const DateReading& reading);
// The same from the program's one description of a date field
// (model::dateFieldReading()), which this layer cannot name.
template <class Reading>
void setDateReading(const Reading& reading)
{
    setDateReading(DateReading{reading.format, reading.read, reading.refusal, reading.first, reading.last});
}

// The date picker of every dialog. The arrow keys and typed digits edit the
// date section by section, as in any date edit. A whole date is typed as
// text: over the whole text (Ctrl+A, or a double click), or when a date
// typed after Tab or a click goes on past its first section (a separator,
// or a key the section cannot take), or pasted (Ctrl+V, Shift+Insert: a
// text of more than one line is refused at the paste with "Date entry
// error", and a paste with no text changes nothing). Then the field is a
// text field (the arrows, Home and End move the cursor) until Enter, Tab or
// focus leaving read the text with the program's one reading of dates
// (setDateReading). A text that is no date gives its message and the date
// stays as it was.
// Read by Enter, Tab or a command (finishTyping), the text stays typed, with
// the keyboard, for its correction; a click into another field drops it.
// Escape gives the date back. dateChanged fires only for a finished date,
// never for a half-typed one.
class DateEdit : public QDateEdit, public RefusingField {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Where "Date entry error" goes; without one a bad text is only dropped.
    void setMessages(MessageBoxes& messages) { m_messages = &messages; }
    // Set from the program's reading of dates when the field is made
    // (setDateReading): the field never shows or reads dates its own way.
    bool hasReading() const { return m_reading.read != nullptr; }
    // True while typed text replaces the whole date.
    bool typingWhole() const { return m_typingWhole; }
    // Reads what is typed now: a button or a close takes no focus, so no
    // focus out would read it. False when the text was no date ("Date entry
    // error" given, the date and the typed text kept).
    bool finishTyping() override;
    // The date a typed text stands for; invalid when it is none.
    QDate readTyped(const QString& text) const;

    // "Date entry error" while the text typed whole is no date in range.
    QString refusal() const override;
    void dropTyping() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void setReading(const DateReading& reading);
    // The line edit holds the typed text; the spin box no longer sees it.
    void startTypingWhole(const QString& text);
    void stopTypingWhole();
    // "Date entry error" for a date read from typing that is none or out of range.
    QString refusalOf(const QDate& typed) const;
    // What becomes of a refused text: kept for its correction, or dropped
    // when the keyboard has gone to another field.
    enum class Refused { Kept, Dropped };
    // Ends the whole-text typing: true with the date read; false with the
    // message given and the old date kept.
    bool endTyping(Refused refused);
    bool endTypingWhole(Refused refused);
    // True when a key typed while the whole text is typed edits it; false
    // for one that ends the typing (Enter, Tab).
    bool editsTypedText(QKeyEvent* event);
    // True when a character the section cannot take starts typing the whole
    // date instead; false when the section editing takes it.
    bool startsWholeTyping(QKeyEvent* event);
    void showText(const QString& text);
    // Ctrl+V or Shift+Insert while the text is typed whole: one line of text
    // is inserted; more lines are refused with the date's message.
    void paste();

    MessageBoxes* m_messages = nullptr;
    DateReading m_reading;
    bool m_typingWhole = false;
    // The characters typed section by section since the last other key,
    // click or focus.
    QString m_run;
};

} // namespace platform
