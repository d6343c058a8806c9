#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class Icon { None, Information, Warning, Error, Question };

// What a question's Yes takes away of what exists, made by the planner or
// on the disk: records it deletes, or a file it replaces or writes over.
enum class YesLoses { Nothing, Deletes, Replaces };

struct MessageBoxCall {
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // Said where the question is asked, never read from its words: where Yes
    // loses something, a stray Enter keeps it (No is the default button).
    YesLoses yesLoses = YesLoses::Nothing;
    // Names for Yes and No where the answers are actions ("Overwrite",
    // "Save As..."); empty keeps Yes and No.
    QString yesText{};
    QString noText{};
    // Another button for a stray Enter: Cancel where No is an action of its
    // own ("Save As..."), or No where Yes risks more than it loses.
    std::optional<Answer> defaultAnswer{};
};

// The button a stray Enter presses: the one the call names, else No where
// Yes loses something; none leaves the box's own (Yes or Ok).
std::optional<Answer> enterAnswer(const MessageBoxCall& call);

// Whether Yes answers its letter typed alone (its mnemonic, no Alt): not where
// Yes loses something, so a planner still typing when the question comes
// loses nothing by a letter. With Alt the letter is a command, and answers Yes.
bool yesTakesALetter(const MessageBoxCall& call);

// Every modal message box of the program goes through one of these, so tests
// can answer them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer show(const MessageBoxCall& call) = 0;

    // Conveniences for the common forms.
    void message(const QString& text) { show({text, {}, Buttons::Ok, Icon::None}); }
    void warning(const QString& text, const QString& caption = QStringLiteral("Warning"))
    {
        show({text, caption, Buttons::Ok, Icon::Warning});
    }
    void error(const QString& text, const QString& caption = QStringLiteral("Error"))
    {
        show({text, caption, Buttons::Ok, Icon::Error});
    }
    Answer ask(const QString& text, const QString& caption, Buttons buttons)
    {
        return show({text, caption, buttons, Icon::Question});
    }
    // A question whose Yes deletes (a layout, a calendar, a baseline...).
    Answer askToDelete(const QString& text, const QString& caption, Buttons buttons)
    {
        return show({text, caption, buttons, Icon::Question, YesLoses::Deletes});
    }
    // Whether the file at `path` may be replaced; Yes loses it, so No is the
    // default.
    bool askToReplace(const QString& path, const QString& caption);
};

// A close or an Exit that stores, meeting a value its field refuses, asks
// once: drop that value and go on (everything else kept), or go back to it.
// Escape or a closed box goes back, as No does.
enum class RefusedValue { Drop, GoBack };
RefusedValue askDropRefused(MessageBoxes& messages, const QString& refusal);

// The real boxes, parented to the window they speak for: the active modal
// dialog or the active window, else the owner's window (may be null).
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer show(const MessageBoxCall& call) override;

private:
    QWidget* m_parent;
};

} // namespace platform
