#pragma once

#include "platform/CellRefusal.h"
#include "platform/ExceptionGuard.h"
#include "platform/StoreEditors.h"

#include <qnamespace.h>

class QAbstractItemView;

namespace platform {

class Clipboard;
class StringGrid;

// A key that does nothing by itself: a modifier pressed alone (the first key
// of a chord), or a paste with no text to paste. A table that acts on any
// key (the empty actual table makes its first record) does not act on these.
bool keyDoesNothing(int key, Qt::KeyboardModifiers modifiers, const Clipboard& clipboard);

// The table's window comes up with the current cell (a refused one) open
// for typing, as a typed key would open it.
void editCellAgain(QAbstractItemView& table);

// The planner is put in the grid's cell: current, its editor open on what it holds.
void goToCell(StringGrid& grid, int col, int row);

// What a window with Apply and OK gives another window's command: before the
// project closes each refused cell is dropped, or the planner goes back to it
// in the grid and the command stops (false); then store() runs as Apply does,
// an exception shown as its message.
template <class Table, class Store>
bool storeForCommand(MessageBoxes& messages, Table& table, StringGrid& grid, StoreBracket bracket, Store store)
{
    bool stored = false;
    guarded(messages, [&] {
        stored = (bracket != StoreBracket::ProjectCloses
                  || dropRefusedOrGoBack(messages, table, [&grid](int col, int row) { goToCell(grid, col, row); }))
                 && store();
    });
    return stored;
}

} // namespace platform
