#pragma once

class QAbstractItemView;

namespace platform {

// A store asked for by another window's command was refused: the table's
// window comes up with the keyboard on its current cell (the refused one),
// so the planner corrects it there.
void bringUpTable(QAbstractItemView& table);

// The table's window comes up with the current cell (a refused one) open
// for typing, as a typed key would open it.
void editCellAgain(QAbstractItemView& table);

} // namespace platform
