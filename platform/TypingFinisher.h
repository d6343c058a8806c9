#pragma once

class QCoreApplication;
class QWidget;

namespace platform {

// A value being typed is read when its field loses the focus. A tool button,
// a menu, a shortcut, another window and the window's own close (Alt+F4, the
// title bar) take no focus from it, so their command would run before the
// value reached its record, and the value would land later on whatever row
// was current by then. Installed once on the application, this ends the
// typing first, as leaving the field would: a value the field refuses (its
// message shown) stops the press, the shortcut or the close.
void installTypingFinisher(QCoreApplication& app);

// Ends the typing in the window's focus field as leaving it would. False when
// the field refused what was typed; the command must not go on.
bool finishTyping(QWidget& window);

} // namespace platform
