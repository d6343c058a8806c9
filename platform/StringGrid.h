#pragma once

#include "platform/CellDraw.h"
#include "platform/MessageBoxes.h"
#include "platform/TableAct.h"

#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;

namespace platform {

class GridHeader;
class TextTable;
class TextTableModel;
class StringGridDelegate;

// The table widget of every editor: a QTableView over a TextTable that keeps
// the old string grid's events and look. Row 0 (headings) is the horizontal
// header, the fixed column 0 ("Ref") the vertical one, both drawn on button
// face; the cells are drawn by decideCellDraw.
//
// All rows and columns in this interface are table numbers (row 0 = heading,
// data rows from 1; column 0 = the fixed column when the table has one).
// Keys are Qt::Key codes; keypad Enter arrives as Qt::Key_Return.
//
// Event order, as the editors rely on it:
//   key pressed:   onKeyDown (current cell still the one being left) ->
//                  onKeyPress for a typed character or backspace ->
//                  the grid acts (moves, or opens the cell editor with it) ->
//                  onSelectCell before a move, onClick after it
//   key released:  onKeyUp on the cell current by then
//   mouse pressed: onSelectCell -> move -> onClick -> onMouseDown
// A press on a cell, or a key move, starts the table's row range on the row;
// with Shift held it extends it (TextTable::rowRange). A range of more than
// one row shows as selected.
// The three key events come also while a cell editor is open. The editor
// writes every keystroke into the table at once, so onKeyUp reads the text
// being typed; a handler that rewrites the cell updates the open editor.
// A keyboard move from an open editor opens the editor on the new cell.
// Escape in the editor (after onKeyDown) gives the edit up: the editor
// closes and the row's cells are put back as they were when it opened, the
// ones the handlers rewrote meanwhile included (TextTable::restoreCell); a
// cell just refused (by its judge or a store) goes back to its stored value.
// Tab and Shift+Tab move cell by cell and leave the table past its last
// (first) cell; Ctrl+Tab and Ctrl+Shift+Tab leave it at once; a table that
// takes no typing is left by Tab at once. Leaving is not a move: no
// onSelectCell, no onClick; but a typed cell is judged first, as for a
// move. A cell editor open is closed as a click elsewhere closes it. A
// table showing no record (onShowsNoRecord: its one row the place for the
// first) is left by Tab at once: Tab makes no record there.
// A modal box that comes up while keepEditorThrough runs (a paste into the
// cell refused) leaves the editor open with its text, and the keyboard back
// in it once the box is answered, so Escape still gives the edit up.
// A click on another control of the window ends the typing too: the cell
// is judged once the click is done.
// A colour cell (ColumnLook::swatch) asks for its colour (onChooseColour)
// when it is pressed, or by Space or Enter on it; a keyboard move onto it
// asks nothing, so that no dialog takes the keys that follow.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // The table shown; it must outlive the grid or be replaced first. Until
    // one is set the grid shows an empty table of its own.
    void setTable(TextTable& table);
    TextTable& table() const { return *m_table; }
    TextTableModel& tableModel() const { return *m_model; }

    // Moves the current cell as the old grid's Row/Col did: onSelectCell is
    // asked (and may refuse: false), onClick is not raised.
    bool setCurrentCell(int col, int row);
    // After a row command given by a button (add, insert, copy): the current
    // cell goes to the first cell of row that takes typing, onSelectCell
    // asked, and the grid takes the keyboard, so what is typed next goes into
    // that row rather than to the button (Space would press it again).
    void focusRow(int row);

    void setColumnLook(int col, const ColumnLook& look);
    ColumnLook columnLook(int col) const;
    void setSwatchColour(SwatchColour colour) { m_swatch = std::move(colour); }
    // Rows may be dragged by their fixed cell; see onRowMoved.
    void setRowMoving(bool on);
    // Row heights change by dragging a row's lower border in the first
    // column's cells: a grid without a fixed column has no row heading to
    // drag it on.
    void setRowSizingInCells(bool on);
    // The old grid's options: cells editable in place (on by default), and
    // the whole current row drawn as selected (read-only lists).
    void setEditing(bool on);
    void setRowSelect(bool on);
    // A cell editor is open (it may not have the keyboard).
    bool cellEditorOpen() const { return state() == EditingState; }
    // The open cell editor; null when none is open.
    QLineEdit* cellEditor() const;
    // The open editor's cell holds another text than when it opened (a
    // refused value counts as typed): something was typed in it.
    bool editorTypedIn() const;
    // Closes the open cell editor without a judgement, its cell as it
    // stands; the table takes the keyboard if the editor had it.
    void closeCellEditor();
    // Runs `action` (a key in the open editor); a modal box it brings up
    // leaves the editor open with its typing and gives it the keyboard back.
    void keepEditorThrough(const std::function<void()>& action);

    // The outer size that shows every row and column without scrolling.
    QSize wholeTableSize() const;
    // Fixes the grid's height to wholeTableSize() and makes it at least that
    // wide: a short table of totals shows all its rows.
    void fitToWholeTable();

    // The one moment every table judges a cell typed since its fill: its
    // editing ends by Enter, or the current cell moves off it (a key, a
    // click). refusal gives the message of a value the table's store would
    // refuse there, empty for one it takes; a refused cell gives its message
    // and stays current, its editor open on the text for the correction.
    // Escape still gives the edit up.
    void setCellJudge(MessageBoxes& messages, std::function<QString(int col, int row)> refusal);
    // The same, for a table whose refusal is a box of its own (a plain
    // message without a caption): a call with empty text takes the value.
    void setCellJudge(MessageBoxes& messages, std::function<MessageBoxCall(int col, int row)> refusal);
    // A store (OK, a close, a command) refused what cell (col, row) holds:
    // the editor opened on it for the correction gives the cell's typing up
    // on Escape back to its stored value, never to the refused text it
    // opened on. (A refusal of the cell judge is marked so by the grid.)
    void markRefused(int col, int row);

    // What the cell shows: decideCellDraw on the table's text, then onDrawCell.
    CellDraw drawDecision(int col, int row) const;

    // The act the grid is handling (a key pressed, auto-repeated or not; a
    // mouse button pressed on its cells), for the handlers called meanwhile
    // (onKeyDown, onClick, onSelectCell, onMouseDown) to judge by the
    // records' rule (makesFirstRecord, appendsRecord); none between acts.
    const TableAct& act() const { return m_act; }

    // Events (all optional). Handlers guard their own errors (platform::guarded).
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // Called from onKeyDown: the key goes no further, typed nowhere. For a
    // key whose command was refused, the keyboard now in the refused field.
    void dropKey() { m_keyDropped = true; }
    // The character typed ('\b' for backspace) in the current column; return
    // it, another character to put in its place, or QChar() to drop it.
    std::function<QChar(QChar ch)> onKeyPress;
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> onKeyUp;
    // A click into the cells, or the current cell moved by the user.
    std::function<void()> onClick;
    // Before the current cell moves to (col, row); false keeps it where it is.
    std::function<bool(int col, int row)> onSelectCell;
    // May change what a cell shows (a formatted number, a swatch colour).
    std::function<void(const CellToDraw& cell, CellDraw& draw)> onDrawCell;
    // The old platform's edit mask for the cell editor (see EditMask.h); "" for none.
    std::function<QString(int col, int row)> onGetEditMask;
    // A colour cell asked for its colour: pressed (after onClick), or Space
    // or Enter on it (after onKeyDown). The owner opens its colour dialog.
    std::function<void(int col, int row)> onChooseColour;
    // A cell of a column that takes typing which holds nothing in this row
    // (a line's second chainages): true takes no typing there, as a
    // read-only column takes none.
    std::function<bool(int col, int row)> onCellHoldsNothing;
    // The table shows no record: its one row is the place for the first
    // (Tab leaves it at once). Unset, a table whose one row is empty.
    std::function<bool()> onShowsNoRecord;
    // A heading cell clicked (row 0; col 0 is the corner).
    std::function<void(int col, int row)> onFixedCellClick;
    // Row from was dragged onto row to (both >= 1): the row under the pointer
    // where the button was let go. The table has moved the row already
    // (TextTable::moveRow); the owner usually refills.
    std::function<void(int fromRow, int toRow)> onRowMoved;
    // A left press on a row heading, where a drag may start. A drag is a
    // command: the owner reads what is typed first, and false (a value
    // refused; the owner has said why and put the planner back in its cell)
    // stops the press, so nothing moves.
    std::function<bool()> onRowDragPress;
    // (col, row) of the cell under the pointer, or (-1, -1) off the cells.
    std::function<void(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> onMouseDown;
    std::function<void(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> onMouseUp;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class StringGridDelegate;
    friend class GridHeader;

    // Keys from the view itself (no editor) and from the editor's filter.
    // The key-down handler and the column's key filter, for the grid and its
    // cell editor alike: null when the handler or the filter dropped the key,
    // else the event to pass on (the key itself, or `replaced` with the
    // filter's character).
    QKeyEvent* keyDownAndFilter(QKeyEvent* event, std::optional<QKeyEvent>& replaced);
    // onKeyDown; true when it dropped the key.
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    // The act a key press is: its key, and whether it is a held key's repeat.
    TableAct actOf(const QKeyEvent* event) const;
    // A key released, for the press that repeats it at the same time.
    void noteRelease(const QKeyEvent* event);
    bool viewKeyPress(QKeyEvent* event);
    bool editorKeyPress(QWidget* editor, QKeyEvent* event);
    // The cell editor opened on (col, row): the row's cells are kept to put
    // back on Escape (a refused cell's as it is stored).
    void keepRowBeforeEdit(int col, int row);
    // The editor open on the refused cell gives its stored value back on Escape.
    void giveBackStoredIfRefused(int col, int row);
    void giveUpEdit(QWidget* editor);
    void keyUp(QKeyEvent* event);
    // True for a typed character or backspace; out is then what onKeyPress
    // made of it (null: dropped).
    bool filterTyped(const QKeyEvent* event, QChar& out) const;
    bool asksSelect(const QModelIndex& target);
    // The current cell's typing ends: false when the judge refused it.
    bool judgeCurrent();
    bool takesNoTyping(int col, int row) const;
    // The user moved to row: Shift extends the table's row range, else it starts there.
    void extendRowRange(int row, Qt::KeyboardModifiers modifiers);
    void click();
    // Tab from the current cell leaves the table: it is the last cell (the
    // first, going back), or the table takes no typing.
    bool tabLeaves(bool next);
    // The table shows no record (onShowsNoRecord).
    bool showsNoRecord() const;
    // A click on another control of the window ended the cell's typing.
    void typingLeftByClick();
    void leaveTable(bool next);
    // Space or Enter on a colour cell: true when it asked for the colour.
    bool chooseColourByKey(QKeyEvent* event);
    void cellOfPoint(QPoint viewportPos, int& col, int& row) const;
    int rowBorderAt(QPoint viewportPos) const;      // view row, or -1

    void applyAll();
    void applyColWidth(int col);
    // View pixels per table pixel of a column's width.
    double widthScale(int col) const;
    void applyRowHeight(int row);
    void applyTopRow();
    void syncCurrentToView(bool scroll);
    // The header's own move of a section is put back; a row dragged from
    // visual row `from` onto `onto` moves in the table instead.
    void restoreHeaderOrder();
    void rowDragged(int from, int onto);

    TextTable* m_table = nullptr;
    TextTable* m_ownTable = nullptr;
    TextTableModel* m_model = nullptr;
    StringGridDelegate* m_delegate = nullptr;
    QAbstractButton* m_corner = nullptr;
    std::vector<ColumnLook> m_looks;
    SwatchColour m_swatch;
    int m_forwarding = 0;                            // key events the grid passes on itself
    bool m_applying = false;                         // table -> view
    bool m_fromView = false;                         // view -> table
    bool m_inMousePress = false;
    QPersistentModelIndex m_pressedCurrent;          // a plain left press on the current cell
    Qt::KeyboardModifiers m_moveModifiers;           // of the last key move
    bool m_rowSizingInCells = false;
    int m_sizingRow = -1;                            // view row whose border is dragged
    int m_sizingFrom = 0;                            // its height, and the press's y,
    int m_sizingPressY = 0;                          // when the drag began
    bool m_refilling = false;
    int m_headerMovedFrom = -1;                      // a section the header moved,
    int m_headerMovedTo = -1;                        // not yet put back
    bool m_rowSelect = false;
    struct CellBefore {
        QString text;
        bool written;
    };
    MessageBoxes* m_judgeMessages = nullptr;
    std::function<MessageBoxCall(int col, int row)> m_judge;
    bool m_keyDropped = false;                       // onKeyDown spent the key
    TableAct m_act;                                  // the act being handled
    struct Released {
        int key = 0;
        quint64 time = 0;
    };
    Released m_released;                             // the last key released, and when
    bool m_judging = false;                          // its message is up: no second judgement
    bool m_keepEditor = false;                       // a box keeps the cell editor open
    int m_editRow = -1;                              // the row the cell editor opened on,
    std::vector<CellBefore> m_editRowBefore;         // and its cells then, by column
    struct RefusedCell {
        int col = -1;
        int row = -1;
        QString text;
    };
    RefusedCell m_refused;                           // the cell last refused, until a refill
};

} // namespace platform
