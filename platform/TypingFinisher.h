#pragma once

#include <QString>

class QAbstractButton;
class QCoreApplication;
class QWidget;

namespace platform {

class MessageBoxes;

// A value being typed is read when its field loses the focus. A tool button,
// a menu of another window, a shortcut and the window's own close (Alt+F4,
// the title bar) take no focus from it, so their command would run before
// the value reached its record, and the value would land later on whatever
// row was current by then. Installed once on the application, the finisher
// ends the typing first, as leaving the field would:
// - a left press on a widget that runs a command: an enabled button, a
//   header that sorts or moves rows, any widget of another window (its menu
//   bar and menus included). A value the field refuses (its message shown)
//   stops the press. Presses that run nothing (a label, a tab bar, a
//   splitter, a disabled button, the window's background, a right or middle
//   click) and the window's own menu bar leave the typing alone: the
//   window's menu commands read it themselves.
// - a shortcut: as a press that runs a command.
// - a button that discards (a Cancel button, see discards()): the typing is
//   thrown away without a word, even when the focus goes to the button.
// - the window's close: by default a close means Cancel and throws the typing
//   away without a word. A window whose close stores says so with
//   setCloseStores(); its close reads the typing, and a value the field
//   refuses is met by one question (askDropRefused): drop it and close, or
//   go back to the field.
// Opening the field's own popup (a date field's calendar) ends nothing.
void installTypingFinisher(QCoreApplication& app);

// A field that can refuse what is typed into it promises the finisher this.
// Every such field implements it: DateEdit ("Date entry error") and
// CheckedLineEdit (a number field's conversion message, such as Manage
// Baselines' Width). The field reads what is typed itself, when it is left.
class RefusingField {
public:
    virtual ~RefusingField() = default;
    // What the field would say about the text typed now; empty when it takes
    // it, or when nothing is being typed. Nothing is shown or stored.
    virtual QString refusal() const = 0;
    // Throws the typing away: the field shows its stored value again.
    virtual void dropTyping() = 0;
};

// The refusing field of a widget: the widget itself or an object attached
// to it (CheckedLineEdit); null when it refuses nothing.
RefusingField* refusingField(QWidget* widget);

// The window's close stores what it holds (a modeless editor, a window whose
// frame closes as OK does); `messages` asks the question of a refused value.
// Without this a close means Cancel.
void setCloseStores(QWidget& window, MessageBoxes& messages);
bool closeStores(const QWidget& window);

// True for a button that throws away what the window holds: one whose text
// is "Cancel", or one marked by setDiscards().
void setDiscards(QAbstractButton& button);
bool discards(const QWidget* widget);

// Ends the typing in the window's focus field as leaving it would. False when
// the field refused what was typed; the command must not go on.
bool finishTyping(QWidget& window);

// Throws the typing in the window's focus field away without a word.
void dropTyping(QWidget& window);

} // namespace platform
