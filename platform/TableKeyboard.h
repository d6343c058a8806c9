#pragma once

class QAbstractItemView;

namespace platform {

// After a command given by a push button of a table's window (add, delete,
// apply, a font chosen, a question answered), the keyboard goes back to the
// table's current cell: a button that kept it would be pressed again by the
// next space typed. Covers every push button of the table's window at the
// time of the call; call it once their commands are connected, so that the
// keyboard comes back after the command. A command that closed the window,
// or left a cell of the table being typed in, leaves the keyboard alone.
void keyboardBackToTable(QAbstractItemView& table);

// A store asked for by another window's command was refused: the table's
// window comes up with the keyboard on its current cell (the refused one),
// so the planner corrects it there.
void bringUpTable(QAbstractItemView& table);

} // namespace platform
