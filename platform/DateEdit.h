#pragma once

#include <QDate>
#include <QDateEdit>

namespace platform {

class MessageBoxes;

// The date picker of every dialog. The arrow keys and typed digits edit the
// date section by section, as in any date edit. When the whole text is
// selected (Ctrl+A, or a double click) and the user types, the typing
// replaces it: the text is read whole, in the display format, when the
// editing ends (Enter, Tab, focus leaving). A text that is no date gives
// "Date entry error" and the date stays as it was.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Ends the whole-text typing: the date read, or the message and the old date (false).
    bool endTypingWhole();
    // Backspace, a typed character or Ctrl+A/C/V while the whole text is
    // typed; false for a key that ends the typing.
    bool editTyped(const QKeyEvent* event);
    void showText(const QString& text);

    MessageBoxes* m_messages = nullptr;
    bool m_typingWhole = false;
    QString m_typed;
};

} // namespace platform
