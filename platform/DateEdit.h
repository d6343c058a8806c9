#pragma once

#include <QDate>
#include <QDateEdit>

namespace platform {

class MessageBoxes;

// The date picker of every dialog. The arrow keys and typed digits edit the
// date section by section, as in any date edit. A whole date is typed as
// text: over the whole text (Ctrl+A, or a double click), or when a date
// typed after Tab or a click goes on past its first section (a separator,
// or a key the section cannot take). Then the field is a text field (the
// arrows, Home and End move the cursor) until Enter, Tab or focus leaving
// read the text: in the display format, with one or two digits for a day or
// month number, and a two-digit year where the locale writes one. A text
// that is no date gives "Date entry error" and the date stays as it was.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Where "Date entry error" goes; without one a bad text is only dropped.
    void setMessages(MessageBoxes& messages) { m_messages = &messages; }
    // True while typed text replaces the whole date.
    bool typingWhole() const { return m_typingWhole; }
    // Reads what is typed now, as leaving the field would: a tool button or
    // a close takes no focus, so no focus out would read it. False when the
    // text was no date ("Date entry error" given, the date kept).
    bool finishTyping();
    // The date a typed text stands for; invalid when it is none.
    QDate readTyped(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The line edit holds the typed text; the spin box no longer sees it.
    void startTypingWhole(const QString& text);
    void stopTypingWhole();
    // Ends the whole-text typing: the date read, or the message and the old date (false).
    bool endTypingWhole();
    // A key typed while the whole text is typed; false for one that ends it.
    bool editTyped(QKeyEvent* event);
    // A character typed section by section; true when it starts whole typing instead.
    bool typedIntoSection(QKeyEvent* event);
    void showText(const QString& text);

    MessageBoxes* m_messages = nullptr;
    bool m_typingWhole = false;
    // The characters typed section by section since the last other key,
    // click or focus, and the date before them.
    QString m_run;
    QDate m_runStart;
};

} // namespace platform
