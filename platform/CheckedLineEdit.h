#pragma once

#include "platform/TypingFinisher.h"

#include <QObject>

#include <functional>
#include <memory>

class QLineEdit;

namespace platform {

class MessageBoxes;

// A line edit whose value is stored when it is left and can be refused (a
// number that does not convert). Attached to the edit, it reads and stores
// the value itself, so that every way of leaving meets one rule, the same as
// a date field's: Enter, Tab and a command (through the finisher) read the
// text; a refused one gives its message once and stays typed, with the
// keyboard, for its correction; Escape gives the stored value back. A click
// into another field drops a refused text after its message, but for a name
// (TextFields.h: TextRole::Name), which keeps its text and takes the keyboard
// back for its correction, as every refused name does. The window
// losing the keyboard (a message box, the window manager's close) reads
// nothing refused: the close asks about it.
class CheckedLineEdit : public QObject, public RefusingField {
public:
    struct Rules {
        // The message for a text, empty when it is taken.
        std::function<QString(const QString&)> refusalOf;
        // The text of the value stored now.
        std::function<QString()> stored;
        // Stores a text refusalOf took.
        std::function<void(const QString&)> store;
    };
    // Attached to the edit, where the finisher finds it. The owner keeps it
    // and lets it go before whatever its rules use: a field left while its
    // window is destroyed must not call into a form half gone.
    [[nodiscard]] static std::unique_ptr<CheckedLineEdit> attach(QLineEdit& edit, MessageBoxes& messages,
                                                                 Rules rules);

    QString refusal() const override;
    bool finishTyping() override;
    void dropTyping() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CheckedLineEdit(QLineEdit& edit, MessageBoxes& messages, Rules rules);

    QLineEdit& m_edit;
    MessageBoxes& m_messages;
    Rules m_rules;
};

} // namespace platform
