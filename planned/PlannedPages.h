#pragma once

#include "model/planned.h"
#include "planned/PlannedTable.h"

#include <QChar>
#include <QString>

#include <array>
#include <vector>

namespace model {
class ProjectStore;
struct ProjectHeader;
} // namespace model

namespace plannedit {

// ---- Characters typed into cells and edits ----

// The character a key press leaves in a cell of the planned table, or QChar()
// when the column takes no such character. Backspace always passes; a
// number column takes every key.
QChar filterTableChar(int col, QChar c, const model::ProjectHeader& header);
// The link pages' grids (PredGrid, SGrid): columns 1 Ref, 2 Rel, 3 Lag, 4 Task.
// The Predecessors page upper-cases relations; the Successors page keeps the
// case and truncates lags when it rebuilds.
QChar filterLinkChar(int col, QChar c, bool successors);

// ---- Drawing a table cell ----

enum class CellColours { Face, Current, Normal };
struct PlannedCellLook {
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    CellColours colours = CellColours::Normal;
    bool heading = false;   // word-wrapped from the top
};
// What a cell of the planned table shows: numbers of the formatted columns in
// the project's decimals (the cell keeps its text), other text as it stands.
PlannedCellLook plannedCellLook(int col, int row, const QString& text, bool current,
                                const model::ProjectHeader& header);

// ---- Column groups ----

// The eight show/hide buttons ProdBtn .. TextBtn and the widths they restore.
// Widths are indexed by table column; 0 is a hidden column.
class ColumnGroups {
public:
    static constexpr int kGroups = 8;
    ColumnGroups();
    bool down(int group) const { return m_down[static_cast<std::size_t>(group)]; }
    // A press: hides (down) or shows (up) the group's columns in widths.
    void toggle(int group, std::vector<int>& widths);
    // Puts the groups' state on a table opened again.
    void apply(std::vector<int>& widths) const;
    // The editor closes: the widths of columns 3..26 are kept, hidden ones as 0.
    void saveOnClose(const std::vector<int>& widths);
    int savedWidth(int col) const { return m_saved[static_cast<std::size_t>(col)]; }
    static std::vector<int> columnsOf(int group);

private:
    std::array<bool, kGroups> m_down{};
    std::array<int, kColumnCount> m_saved{};
};

// ---- The pages below the table, and the table's keys ----

// One of the link grids: 7 columns, row 0 the headings, data rows 1..n,
// column 0 the fixed "Item" column. The grid widget shows table().
class LinkGrid {
public:
    explicit LinkGrid(int dataRows);
    int dataRows() const { return m_table.rowCount() - 1; }
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void clearRow(int row);
    void clearData();
    platform::TextTable& table() { return m_table; }

private:
    platform::TextTable m_table{7};
};

// Values of the Details and Summary controls. A combo's index is -1 when it
// shows no item.
struct DetailsView {
    QString IDEdit, TaskEdit, StartChgEdit, EndChgEdit, RateEdit, DowntimeEdit, PointEdit, ChgDurEdit;
    QString FFEdit, TFEdit, TextEdit, Text2Edit;
    int DriveBox = 0;
    int CalendarBox = -1;
    int ConstraintType = -1;
    std::array<int, 3> ActCodeBox{-1, -1, -1};
    double ConstraintPicker = 0.0;      // day number
    bool ConstraintPickerEnabled = true;
    QString LSCEdit, LECEdit, GSCEdit, GECEdit;
    QString LStartDateEdit, LEndDateEdit, BStartDateEdit, BEndDateEdit;
    QString DurationEdit, CalDurEdit, LengthEdit, ARateEdit;
    QString LS1Edit, LF1Edit, LS2Edit, LF2Edit;
};

// Keys the table and the pages react to.
enum class Key { Other, Enter, F9, Up, Down };

// The planned editor's pages (Details, Predecessors, Successors, Summary,
// Variances), the task table's key, click and mouse handling and the task
// picker's assign, without widgets: control values are plain fields here and
// the form shows them. Rows are table rows (1..n); every Ref read from a cell,
// a page or a record is used only when it names a task 1..PlannedCount.
class PlannedPages {
public:
    PlannedPages(model::ProjectStore& store, PlannedTable& table);

    DetailsView details;
    LinkGrid PredGrid{model::kMaxLinks};
    LinkGrid SGrid{model::kMaxRecordSuccessors};
    // VGrid: 8 rows, up to 8 columns; vColumns() of them in use.
    std::array<std::array<QString, 8>, 8> VGrid{};
    int vColumns() const { return 2 + 2 * baselinesShown(); }

    // The current table row; the form sets it as the grid moves.
    int row = 1;

    void ShowDetails();
    void ShowVariances();
    void fillLinkPages(int ref);

    // Details page handlers. Each writes into the current row's cells; those
    // returning bool return true when Enter stored (false: the store refused).
    bool TaskEditKeyUp(const QString& text, Key key);
    void DriveBoxChange(int index);
    void StartChgEditExit(const QString& text) { setCell(ChainageFromCol, text); }
    void EndChgEditExit(const QString& text) { setCell(ChainageToCol, text); }
    bool ChgEditKeyUp(int col, const QString& text, Key key);       // StartChg/EndChg: Enter only
    bool NumberEditKeyUp(int col, const QString& text, Key key);     // Rate, Downtime, Point
    bool ChgDurEditKeyUp(const QString& text, Key key);
    bool CalendarBoxChange(int index);
    void ConstraintTypeChange(int index);
    void ConstraintPickerChange(double day);
    void ActCodeBoxChange(int code, int index);
    void TextEditKeyUp(int field, const QString& text);            // 1 or 2

    // Predecessors page.
    void PredGridKeyDown(int predRow);
    void PredGridKeyUp(int predRow, Key key);
    void PredGridExit();
    // Before the table moves to another row: links typed on the Predecessors
    // page go into the row they were typed for.
    void leavingRow();
    void PredRemove(int predRow);                  // BitBtn2Click
    void BuildPredecessorColumns();
    // Successors page.
    void SGridKeyDown(int succRow);
    // Rebuilds the current task's links on Enter or F9; false when refused
    // (a store failed or a lag is not a number: message shown, nothing changed).
    bool SGridKeyUp(int succRow, Key key);
    bool SuccRemove(int succRow);                  // BitBtn3Click
    bool AddSuccessorLink(int successor, int relation, double lag);

    // The picker's Assign: predecessor mode fills the first free PredGrid row,
    // successor mode links the chosen task (after storing the table).
    bool assignPredecessor(int chosen);
    bool assignSuccessor(int chosen);
    // Before the picker opens in successor mode: the table is stored.
    bool prepareSuccessorAssign();

    // The table's keys. keyDown runs before the grid moves (row = the row
    // left); it returns the row to make current after a store or append (0:
    // leave the grid's own move). Down on the last row appends a task when
    // `appends` (platform::appendsRecord: pressed, not held).
    int PGridKeyDown(Key key, bool appends = true);
    void PGridKeyUp(int col);
    // After the grid moved or was clicked: creates a task in an empty table,
    // shows the current row. Returns true when the table was refilled.
    bool PGridClick();
    // The table shows no task: its one row is the empty row a first task
    // comes from (by a click, or a key that acts).
    bool emptyTable() const;

    // Raised by the key-up, constraint and store handlers.
    std::function<void()> onStored;        // the table was stored and refilled

private:
    int currentRef() const;
    QString rowCell(int col) const;
    void setCell(int col, const QString& text);
    // The current row's cell col as the table fills it in for the planner's typing in `lead`.
    void fillCell(int lead, int col, const QString& text);
    // The same for a value the lead's text implies whatever it holds (a
    // link's relation, no date without a type): written as well when the
    // lead holds its task's value.
    void impliedCell(int lead, int col, const QString& text);
    bool storeAndFill();
    bool commitAndSchedule();
    int baselinesShown() const;
    void fillPredPageFrom(int tableRow);
    void syncCombosFrom(int tableRow);
    int appendTask(int element, const std::array<int, 3>& codes, int position);

    model::ProjectStore& m_store;
    PlannedTable& m_table;
    bool m_predTyped = false;
};

// The task picker's rows: one per task, 7 texts, sorted by a column.
class TaskPickerRows {
public:
    explicit TaskPickerRows(const model::ProjectStore& store);
    int rows() const { return static_cast<int>(m_order.size()); }
    QString cell(int col, int row) const;            // row 0-based
    int refAt(int row) const;
    void SortAscending(int col);
    void SortDescending(int col);

private:
    void sortBy(int col, bool ascending);
    const model::ProjectStore& m_store;
    std::vector<int> m_order;                        // row -> task Ref
};

} // namespace plannedit
