#pragma once

class QApplication;

namespace platform {

// The rules every window of the program follows, set once on the
// application before any window is made: the forms' face (FormFont.h),
// each window fitted to its screen (ScreenFit.h), the typing in a field
// ended before a command or a close acts (TypingFinisher.h), a window
// opened or raised above the ones that stay on top (WindowsOnTop.h), a key
// kept in the window its press went to (KeyStaysInItsWindow.h), a paste of
// no text changing nothing and a text field taking only what its record
// holds (TextFields.h), a table's Paste key pressing its window's Paste
// button (TableKeyboard.h: pastesBy), and no
// button taking the keyboard by a click (nor a check box, a tab bar, any
// control a space acts on): a button that kept it would be pressed again by
// the next space typed, and a command it runs would find the typing ended by
// the focus it took. Tab still reaches every button, and Enter on a push
// button that Tab reached presses it, once. The keyboard sits in each
// window's data, at opening and after every command (KeyboardInData.h).
// Where it stays on a pick-only list, a space opens nothing (Alt+Down and F4
// do). The program and the widget tests set this one list. Beside it the
// program gives every date field its one reading of dates (DateEdit.h:
// setDateReading), which this layer cannot see.
void applyWindowRules(QApplication& app);

} // namespace platform
