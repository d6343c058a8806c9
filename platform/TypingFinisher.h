#pragma once

#include <QString>

class QAbstractButton;
class QCoreApplication;
class QDialog;
class QWidget;

namespace platform {

class MessageBoxes;

// A value being typed is read when its field loses the focus. A button, a
// menu of another window, a shortcut and the window's own close (Alt+F4,
// the title bar) take no focus from it (no button takes the keyboard by a
// click: WindowRules.h), so their command would run before the value
// reached its record, and the value would land later on whatever row was
// current by then. Installed once on the application, the finisher ends the
// typing first, as leaving the field would:
// - a left press on a widget that runs a command: an enabled button, a list
//   to pick from (a combo box), a header that sorts or moves rows, any widget
//   of another window (its menu bar and menus included). A value the field refuses (its message shown,
//   the typing kept in the field) stops the press. Presses that run nothing
//   (a label, a tab bar, a splitter, a disabled button, the window's
//   background, a right or middle click) and the window's own menu bar leave
//   the typing alone: the window's menu commands read it themselves.
// - a shortcut: as a press that runs a command; a menu bar's key (Alt+F)
//   as a press on the menu bar.
// - a button that discards (connectCancel): the typing is thrown away
//   without a word.
// - a button that closes the window (connectClose): nothing at the press;
//   the close it gives reads the typing as the window's close does.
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
// Baselines' Width).
class RefusingField {
public:
    virtual ~RefusingField() = default;
    // What the field would say about the text typed now; empty when it takes
    // it, or when nothing is being typed. Nothing is shown or stored.
    virtual QString refusal() const = 0;
    // Reads what is typed now, as leaving the field would. A refused text
    // gives the field's message once and stays typed, with the keyboard in
    // the field, for its correction: false, and the command must not go on.
    virtual bool finishTyping() = 0;
    // Throws the typing away: the field shows its stored value again.
    virtual void dropTyping() = 0;
};

// The refusing field of a widget: the widget itself or an object attached
// to it (CheckedLineEdit); null when it refuses nothing.
RefusingField* refusingField(QWidget* widget);

// Declares that the window's close stores what it holds (a modeless editor,
// a window whose frame closes as OK does); `messages` asks the question of a
// refused value. Without this a close means Cancel.
void setCloseStores(QWidget& window, MessageBoxes& messages);
// Whether the window's close stores (setCloseStores).
bool closeStores(const QWidget& window);

// Declares that the window keeps what is typed into it for the program's run,
// not in the project (a report's choices, a calculator's year): a value it
// takes is there again at its next opening, though nothing is stored.
void keepsForTheRun(QWidget& window);
bool isKeptForTheRun(const QWidget& window);

// Declares the button that throws away what the dialog holds, and makes its
// click reject the dialog: what is being typed is dropped, never read.
void connectCancel(QAbstractButton& button, QDialog& dialog);

// Declares the button that closes the window as its frame does (Alt+F4, the
// title bar), and makes its click close it: a refused value being typed meets
// the close's question, the same from the button as from the frame, never a
// command's message first.
void connectClose(QAbstractButton& button, QWidget& window);

// Ends the typing in the window's focus field as leaving it would. False when
// the field refused what was typed; the command must not go on.
bool finishTyping(QWidget& window);

// As a close that stores: a refused value in the window's focus field is met
// by one question; dropped, the close goes on; "go back" brings the window
// up with the keyboard and the typing in the field, and gives false.
bool finishTypingOrAsk(QWidget& window, MessageBoxes& messages);

// Throws the typing in the window's focus field away without a word.
void dropTyping(QWidget& window);

// The window comes up with the keyboard in its focus field, where a value
// refused was left typed for its correction.
void bringUpField(QWidget& window);
// The widget's window comes up, with the keyboard on the widget.
void bringUp(QWidget& widget);

} // namespace platform
