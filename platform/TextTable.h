#pragma once

#include "platform/Clipboard.h"
#include "platform/HeldText.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <cstdint>
#include <vector>

namespace platform {

// A block of cells, inclusive on every side, in table numbering.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The rows the row commands (delete) act on: start where a plain click or
// key move left it, end where a Shift-click or Shift move took it; end may
// lie above start.
struct RowRange {
    int start = 1;
    int end = 1;
    int first() const { return start < end ? start : end; }
    int last() const { return start < end ? end : start; }
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The text of a clean cell of a record-backed row. record is the owner's
// 0-based record index, col the table column (0 = the fixed column). Copy
// calls it from several threads at once: it may only read (no cache, no non-const look-up into the project).
using CellFormatter = std::function<QString(int record, int col)>;

// The text grid every table editor keeps as its edit buffer, numbered as the
// old string grid was: row 0 is the fixed heading row, data rows from 1;
// column 0 is the fixed "Ref" column when fixedCols() is 1 (the default).
// Row and column counts include the fixed ones.
//
// Rows 1..n are backed by records and formatted only when read; a cell that is
// written is kept as text in an overlay until the next fill, sort or clear.
// Memory is therefore one int per row at most (when the order is not the
// identity) plus the edited cells, never rows x columns strings.
class TextTable : public QObject {
    Q_OBJECT
public:
    explicit TextTable(int colCount = 2, QObject* parent = nullptr);

    int rowCount() const { return m_rowCount; }
    int colCount() const { return m_colCount; }
    int fixedCols() const { return m_fixedCols; }
    static constexpr int fixedRows() { return 1; }
    // At least one data row and one non-fixed column are kept, as the old grid
    // did. Rows cut off lose their cells and their records: rows gained later
    // start empty, apart from cells written below the last row meanwhile.
    void setRowCount(int rows);
    void setColCount(int cols);
    void setFixedCols(int cols);                     // 0 or 1

    // "" for any cell outside what was written or backed, negative numbers included.
    QString cell(int col, int row) const;
    // Any cell may be written, also below the last row: it shows once the
    // table grows to it. Row 0 holds the headings, which survive a fill.
    void setCell(int col, int row, const QString& text);
    // Whether a data cell holds text written since the fill rather than its
    // record's (a cell written back to its record's text is not).
    bool cellWritten(int col, int row) const { return row > 0 && m_overlay.contains(key(col, row)); }
    // What the data cell showed before it was first written since the fill:
    // its stored value, also for an owner whose fill shows its own copy of
    // the records that typing goes into. "" for a row no record backs.
    QString storedText(int col, int row) const;
    // Declared by an owner whose fill reads the records themselves, which
    // change only by its own store and then fill again: a written cell's
    // record text is what it showed, so no copy of it is kept (a table of
    // 200,000 rows typed whole would hold a second text for each cell).
    void setFillReadsTheRecords() { m_keepShownBefore = false; }
    // Puts a cell back as it was before an edit that was given up: its text,
    // and, when it was not written then, its record's text again. Owners
    // that count the cells edited since the fill hear that such a cell is
    // clean again through cellRestored, after its cellChanged.
    void restoreCell(int col, int row, const QString& text, bool written);
    QString heading(int col) const { return cell(col, 0); }
    void setHeading(int col, const QString& text) { setCell(col, 0, text); }
    // What the column's cells are to their records when they are a record's
    // text (HeldText.h), declared where the column is made; no text for any
    // other column. The cell editor takes it, and so do the stores.
    HeldText heldText(int col) const;
    void setHeldText(int col, HeldText held);
    // The message for the data cell's text becoming `text` by the planner's
    // edit (the text fields' rule, storedTextChangeRefusal), where the column
    // holds a record's text; empty when it is taken. The view writes no text
    // it refuses (TextTableModel::setData).
    QString editRefusal(int col, int row, const QString& text) const;
    // Whether the column's cells name an item of a list by its number (an
    // element, a calendar, a code value): a text, like a list item, is no
    // number its row's numbers are computed from. Declared where it is made.
    bool listColumn(int col) const;
    void setListColumn(int col);

    // Rows 1..records show the owner's records 0..records-1 through format, called from several threads at once
    // (Copy): it may only read. The row count becomes records + 1 (at least 2) and edited cells are dropped.
    void fill(int records, CellFormatter format);
    // No records and no edited cells; the row count becomes 2.
    void clear();
    // Reorders the backed rows by the records: row r shows the r-th record
    // after a stable sort with less (record indices, 0-based). A refill: edited
    // cells are dropped.
    void sortRecords(const std::function<bool(int recordA, int recordB)>& less);
    // The record row shows (0-based), or -1 for a row that no record backs.
    int recordOfRow(int row) const;
    // The old grid's row drag: row from moves to position to, the rows between
    // shift by one; records and edited cells move with their rows.
    void moveRow(int from, int to);

    // The current cell (table numbering, never a fixed cell). Setting it
    // collapses the selection to it; no select-cell check is made here (the
    // grid's setCurrentCell asks its owner).
    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCurrent(int col, int row);
    void setRow(int row) { setCurrent(m_col, row); }
    void setCol(int col) { setCurrent(col, m_row); }
    // The selected block; it always holds the current cell at its top left.
    CellRect selection() const { return m_selection; }
    void setSelection(const CellRect& rect);
    // Set by the grid from the mouse and the keys; a refill or a move of the
    // current cell by the program keeps it, the row commands set it afterwards.
    RowRange rowRange() const { return m_rowRange; }
    void setRowRange(const RowRange& range);
    // The first data row shown below the heading (1-based).
    int topRow() const { return m_topRow; }
    void setTopRow(int row);

    // Pixels; a width of 0 hides the column. Row 0's height is the heading's.
    int colWidth(int col) const;
    void setColWidth(int col, int px);
    void setDefaultColWidth(int px);                 // every column, as the old grid did
    int rowHeight(int row) const;
    void setRowHeight(int row, int px);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int px);
    // Data rows whose height differs from the default (row -> px).
    const QHash<int, int>& rowHeights() const { return m_rowHeights; }

    qsizetype editedCellCount() const { return m_overlay.size(); }
    // Bytes the table holds beyond its fixed size (order, overlay, sizes): the
    // measure that shows it grows with records and edits, not with cells.
    qsizetype memoryBytes() const;

signals:
    void cellChanged(int col, int row);
    void cellRestored(int col, int row);             // back to its record's text: no edit any more
    void rowsChanged(int firstRow, int lastRow);     // several rows' cells at once
    void rowCountAboutToChange(int oldCount, int newCount);
    void rowCountChanged(int oldCount, int newCount);
    void colCountAboutToChange(int oldCount, int newCount);
    void colCountChanged(int oldCount, int newCount);
    void aboutToRefill();                            // every cell, count and fixed column may change
    void refilled();
    void currentChanged(int col, int row);
    void selectionChanged();
    void topRowChanged(int row);
    void colWidthChanged(int col);
    void rowHeightChanged(int row);                  // -1: the default changed

private:
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QString backedText(int col, int row) const;
    struct Clamped { bool moved, reselected, scrolled; };
    Clamped clampCurrent();                          // signals go out once the counts are announced
    void emitClamped(Clamped c);
    void dropCellsFrom(int col, int row);            // overlay cells at or beyond either

    int m_colCount;
    int m_rowCount = 2;
    int m_fixedCols = 1;
    int m_records = 0;                               // rows 1..m_records are backed (or per m_order)
    std::vector<int> m_order;                        // row r shows m_order[r-1]; -1 none; empty = identity
    CellFormatter m_format;
    QHash<quint64, QString> m_overlay;
    QHash<quint64, QString> m_shownBefore;           // written cells' texts before their first write
    bool m_keepShownBefore = true;
    std::vector<QString> m_headings;
    std::vector<HeldText> m_heldTexts;               // by column
    std::vector<std::uint8_t> m_listColumns;         // by column
    int m_col = 1;
    int m_row = 1;
    CellRect m_selection{1, 1, 1, 1};
    RowRange m_rowRange;
    int m_topRow = 1;
    std::vector<int> m_colWidths;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_headingHeight = 24;
    QHash<int, int> m_rowHeights;
};

// The cells of rows firstRow..lastRow and columns firstCol..lastCol
// (inclusive, table numbering), ready for formatClipboardTable.
TableRows tableRows(const TextTable& table, int firstRow, int lastRow, int firstCol, int lastCol);

} // namespace platform
