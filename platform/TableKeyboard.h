#pragma once

#include <functional>

class QAbstractItemView;

namespace platform {

class MessageBoxes;

// A store asked for by another window's command was refused: the table's
// window comes up with the keyboard on its current cell (the refused one),
// so the planner corrects it there.
void bringUpTable(QAbstractItemView& table);

// The table's window comes up with the current cell (a refused one) open
// for typing, as a typed key would open it.
void editCellAgain(QAbstractItemView& table);

// A store asked for by another window's command: what is being typed in
// the table's window is read first, then store() runs, its exception shown
// as a message. False, with the table brought up, when either refused.
bool storeTyping(MessageBoxes& messages, QAbstractItemView& table, const std::function<bool()>& store);

} // namespace platform
