#pragma once

#include "platform/CellRefusal.h"
#include "platform/ExceptionGuard.h"
#include "platform/StoreEditors.h"
#include "platform/TableAct.h"

#include <qnamespace.h>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QCloseEvent;
class QCoreApplication;
class QWidget;

namespace platform {

class StringGrid;


// A table's Paste command, declared where its window makes the button: the
// Paste key (Ctrl+V, Shift+Insert) on the table presses the button, as a
// click does, its question and refusals with it, when no cell editor is
// open, and in an editor nothing was typed in when the clipboard holds rows
// (a TAB or a line end but the last, which no cell can hold); nothing else
// sees the key (an empty table makes no first row of it). A disabled button
// takes the key for nothing. Otherwise the key pastes into the open cell's
// text, whichever of the table and its editor has the keyboard. The rule is
// installed once on the application (installPasteKey, by the window rules).
void pastesBy(StringGrid& table, QAbstractButton& paste);
void installPasteKey(QCoreApplication& app);
// The button pastesBy declared for the table; null when none.
QAbstractButton* pasteButtonOf(const StringGrid& table);
// Whether a clipboard's text is rows of a table rather than a cell's text:
// it holds a TAB or a line end, its last line end left aside.
bool holdsRows(const QString& text);

// The table's window comes up with the current cell (a refused one) open
// for typing, as a typed key would open it.
void editCellAgain(QAbstractItemView& table);

// The planner goes back to a refused value of cell (col, row), made current:
// in the panel field it was typed in (PanelFields), its text selected for
// the correction; else in the cell, its editor open on what it holds.
// showRow, when given, fills the window's panel for the row made current
// (going back to the cell).
void goBackTo(StringGrid& grid, int col, int row, const std::function<void()>& showRow = {});

// Where a refusal leaves the keyboard when the cell was typed in the table:
// in its editor, open on what it holds; or on the table, the cell current,
// so a click or a key opens it and Escape still leaves the window.
enum class RefusedCell { Open, Current };

// A store's refusal told once, and the keyboard put on the refused cell: the
// cell made current, its message shown, then the planner back at it as
// goBackTo puts him (the panel field it was typed in, else the cell as
// `after` says). correctIn, when given, is the field beside the table where
// the window corrects this column: the row shown, the keyboard goes there.
void tellRefusal(MessageBoxes& messages, StringGrid& grid, const CellRefusal& refused,
                 RefusalBox box = RefusalBox::Error, const std::function<void()>& showRow = {},
                 RefusedCell after = RefusedCell::Open, QWidget* correctIn = nullptr);

// The keyboard in a field again, its text selected: what is typed next replaces it.
void selectForCorrection(QWidget& field);

// A window's close that stores: store() runs, an exception shown as its
// message; false ignores the event, and the window stays.
bool closeStoring(QCloseEvent& event, MessageBoxes& messages, const std::function<bool()>& store);

// The same, the table's refused values met first: each one is dropped, or
// the planner goes back to it (goBack(col, row)) and the window stays.
template <class Table, class GoBack>
bool closeStoring(QCloseEvent& event, MessageBoxes& messages, Table& table, GoBack goBack,
                  const std::function<bool()>& store)
{
    return closeStoring(event, messages, [&] { return dropRefusedOrGoBack(messages, table, goBack) && store(); });
}

// What a window with Apply and OK gives another window's command: before the
// project closes each refused cell is dropped, or the planner goes back to it
// (goBackTo) and the command stops (false); then store() runs as Apply does,
// an exception shown as its message.
template <class Table, class Store>
bool storeForCommand(MessageBoxes& messages, Table& table, StringGrid& grid, StoreBracket bracket, Store store)
{
    bool stored = false;
    guarded(messages, [&] {
        stored = (bracket != StoreBracket::ProjectCloses
                  || dropRefusedOrGoBack(messages, table, [&grid](int col, int row) { goBackTo(grid, col, row); }))
                 && store();
    });
    return stored;
}

} // namespace platform
