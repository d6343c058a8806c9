#pragma once

#include <Qt>

namespace platform {

// What the planner does to a table, as its handlers meet it: a key pressed
// (held down, its automatic repeat) or a mouse button pressed on its cells.
// Neither (key 0, no button): a move the program made.
struct TableAct {
    int key = 0;                                 // Qt::Key; 0 for a mouse press
    Qt::KeyboardModifiers modifiers;
    bool repeated = false;                       // QKeyEvent::isAutoRepeat: the key held
    Qt::MouseButton button = Qt::NoButton;
};

// The records a planner's act makes in a table, the one rule of every table
// that makes records from its keys and clicks. An empty table's first record
// comes from a left click into it or a key that types into its cell or moves
// its current cell (keyMakesFirstRecord); a right or a middle click looks
// for a menu or a paste and makes none. Down on a table's last row appends
// the next record. A key's automatic repeat makes none: one press makes at
// most one record.
bool makesFirstRecord(const TableAct& act);
bool appendsRecord(const TableAct& act);
// A key that makes an empty table's first record: one that types into its
// cell (a character or Backspace, no Ctrl or Alt), opens the cell (F2) or
// moves its current cell (the arrows, Home, End, Page Up, Page Down), as a
// click into the table makes it. Tab (which leaves an empty table), Enter,
// Escape, Delete, Insert, a chord with Ctrl or Alt (Copy, Cut, Paste) and a
// modifier alone neither type nor move: they make none.
bool keyMakesFirstRecord(int key, Qt::KeyboardModifiers modifiers);

} // namespace platform
