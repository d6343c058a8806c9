#pragma once

class QCoreApplication;
class QWidget;

namespace platform {

// A control that a space or Enter acts on: a button of any kind (push,
// tool, check, radio, the colour swatch), a tab bar. The keyboard sits on
// one only where Tab put it.
bool actsOnKeys(const QWidget& widget);

// Where a window's keyboard goes: the first widget of its Tab order that
// takes typing and is no control acting on keys, a table or another view
// (the main window's chart) before a field. Null for a window of controls
// alone (a message box keeps its default button).
QWidget* dataOf(QWidget& window);

// Whether the window's controls that Tab reaches are push buttons alone (a
// message box): it keeps its default button. Any other window keeps the
// keyboard off its controls that act on keys.
bool buttonsAlone(const QWidget& window);

// Where the keyboard sits, decided once for every window: a window opens
// with it in its data, and after any command (a click, a shortcut, a dialog
// that closes) it is where it was before. Whenever a control acting on keys
// would get it by any way but Tab, it goes back to the field it came from in
// that window, else to the window's data, else (no field shows: another page,
// all disabled; a window of choices alone) to no widget, where a space does
// nothing; a space typed next is never a press. The text of the field the
// keyboard arrives in as its window opens is selected: what it proposes is
// typed over. A modal window that closes gives the keyboard back to the
// window it was opened from. Installed once on the application.
void installKeyboardInData(QCoreApplication& app);

} // namespace platform
