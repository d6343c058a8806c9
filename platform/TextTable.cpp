/*
 * Keeps a table editor's text grid without storing a string for every cell. Each row maps to a
 * record through m_order, where an empty order means the identity. A cell is read from the overlay
 * of written texts, or else formatted on demand from its record by m_format. Count changes, fills
 * and sorts send an announcement before and after the change. clampCurrent then pulls the current
 * cell, selection and top row back inside the grid, and emitClamped signals those changes only
 * after the count signals. Overlay and shown-before keys pack the row into the high 32 bits and
 * the column into the low 32; moveRow and dropCellsFrom unpack them.
 */
#include "platform/TextTable.h"

#include "platform/TextFields.h"

#include <algorithm>
#include <numeric>

namespace platform {

// At least two columns, so one non-fixed column stays next to the default fixed one; every
// per-column vector is sized to the count here and kept so by setColCount.
TextTable::TextTable(int colCount, QObject* parent)
    : QObject(parent), m_colCount(std::max(colCount, 2))
{
    m_colWidths.assign(static_cast<size_t>(m_colCount), m_defaultColWidth);
    m_headings.resize(static_cast<size_t>(m_colCount));
    m_heldTexts.resize(static_cast<size_t>(m_colCount));
    m_listColumns.resize(static_cast<size_t>(m_colCount));
}

void TextTable::setRowCount(int rows)
{
    // At least the heading row and one data row. Shrinking from 10 rows to 4 keeps rows 1..3 with
    // their records and drops overlay cells and height overrides from row 4 on, so growing again
    // shows those rows empty.
    rows = std::max(rows, fixedRows() + 1);
    if (rows == m_rowCount)
        return;
    const int old = m_rowCount;
    emit rowCountAboutToChange(old, rows);
    m_rowCount = rows;
    if (rows < old) {
        // The old grid forgot the rows it cut: a row gained again starts empty.
        m_records = std::min(m_records, rows - 1);
        // With an order, its entries past the last data row go too, so recordOfRow maps no cut row
        // to a record.
        if (m_order.size() > static_cast<size_t>(rows - 1))
            m_order.resize(static_cast<size_t>(rows - 1));
        dropCellsFrom(-1, rows);
        for (auto it = m_rowHeights.begin(); it != m_rowHeights.end();)
            it = it.key() >= rows ? m_rowHeights.erase(it) : std::next(it);
    }
    // Clamped before rowCountChanged but signalled after it, so listeners learn the new count
    // before the current cell or selection it moved.
    const Clamped c = clampCurrent();
    emit rowCountChanged(old, rows);
    emitClamped(c);
}

void TextTable::setColCount(int cols)
{
    cols = std::max(cols, m_fixedCols + 1);
    if (cols == m_colCount)
        return;
    const int old = m_colCount;
    emit colCountAboutToChange(old, cols);
    m_colCount = cols;
    // New columns take the default width, an empty heading, no held text and no list flag; a
    // shrink drops overlay cells from column cols on.
    m_colWidths.resize(static_cast<size_t>(cols), m_defaultColWidth);
    m_headings.resize(static_cast<size_t>(cols));
    m_heldTexts.resize(static_cast<size_t>(cols));
    m_listColumns.resize(static_cast<size_t>(cols));
    if (cols < old)
        dropCellsFrom(cols, -1);
    const Clamped c = clampCurrent();
    emit colCountChanged(old, cols);
    emitClamped(c);
}

void TextTable::setFixedCols(int cols)
{
    // Only 0 or 1 fixed columns; the change is sent as a refill, and the current cell is clamped
    // off a column that became fixed.
    cols = std::clamp(cols, 0, 1);
    if (cols == m_fixedCols)
        return;
    emit aboutToRefill();
    m_fixedCols = cols;
    const Clamped c = clampCurrent();
    emit refilled();
    emitClamped(c);
}

QString TextTable::backedText(int col, int row) const
{
    // Empty without a formatter, for a column past the count, and for a row no record backs,
    // including rows below rowCount where written cells wait.
    if (!m_format || col >= m_colCount)
        return {};
    const int record = recordOfRow(row);
    return record < 0 ? QString() : m_format(record, col);
}

QString TextTable::cell(int col, int row) const
{
    if (col < 0 || row < 0)
        return {};
    if (row == 0)
        return col < static_cast<int>(m_headings.size()) ? m_headings[static_cast<size_t>(col)] : QString();
    // An overlay text wins over the record's even on a row past rowCount, so a cell written below
    // the last row shows once the table grows to it.
    const auto it = m_overlay.constFind(key(col, row));
    if (it != m_overlay.cend())
        return *it;
    return backedText(col, row);
}

void TextTable::setCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        return;
    if (row == 0) {
        if (col >= static_cast<int>(m_headings.size()))
            m_headings.resize(static_cast<size_t>(col) + 1);
        if (m_headings[static_cast<size_t>(col)] == text)
            return;
        m_headings[static_cast<size_t>(col)] = text;
    } else {
        const QString backed = backedText(col, row);
        const auto it = m_overlay.find(key(col, row));
        const QString& now = it != m_overlay.end() ? *it : backed;
        // Writing the shown text again sends no cellChanged. Past this point, when the text equals
        // the backed text an overlay entry must exist, since otherwise now would already equal it,
        // so the erase below never gets end().
        if (now == text)
            return;
        // A cell back at its record's text (or an empty unbacked cell) costs nothing.
        if (text == backed)
            m_overlay.erase(it);
        else if (it != m_overlay.end())
            *it = text;
        else {
            m_overlay.insert(key(col, row), text);
            // The text shown before the first write is kept once and survives a later write back,
            // so storedText gives the value from before all edits since the fill.
            if (m_keepShownBefore && !m_shownBefore.contains(key(col, row)))
                m_shownBefore.insert(key(col, row), backed);
        }
    }
    emit cellChanged(col, row);
}

QString TextTable::storedText(int col, int row) const
{
    if (col < 0 || row < 1)
        return {};
    // A cell written since the fill reports its first shown text; any other reports its record's
    // current text.
    const auto it = m_shownBefore.constFind(key(col, row));
    return it != m_shownBefore.cend() ? *it : backedText(col, row);
}

HeldText TextTable::heldText(int col) const
{
    return col >= 0 && col < static_cast<int>(m_heldTexts.size()) ? m_heldTexts[static_cast<size_t>(col)] : HeldText{};
}

QString TextTable::editRefusal(int col, int row, const QString& text) const
{
    const HeldText held = heldText(col);
    // Only columns declared to hold a record's text, and only data rows, are judged, as a change
    // from what the cell shows now.
    if (!held.holdsText() || row < 1)
        return {};
    return storedTextChangeRefusal(cell(col, row), text, held.maxLength());
}

void TextTable::setHeldText(int col, HeldText held)
{
    if (col >= 0 && col < static_cast<int>(m_heldTexts.size()))
        m_heldTexts[static_cast<size_t>(col)] = held;
}

bool TextTable::listColumn(int col) const
{
    // A column out of range is never a list column; the flag is a byte, set here and never
    // cleared.
    return col >= 0 && col < static_cast<int>(m_listColumns.size()) && m_listColumns[static_cast<size_t>(col)] != 0;
}

void TextTable::setListColumn(int col)
{
    if (col >= 0 && col < static_cast<int>(m_listColumns.size()))
        m_listColumns[static_cast<size_t>(col)] = 1;
}

void TextTable::restoreCell(int col, int row, const QString& text, bool written)
{
    setCell(col, row, text);
    // Sent only when the cell was clean before the given-up edit, its row is backed and setCell
    // left no overlay entry; it follows any cellChanged that setCell sent.
    if (!written && row > 0 && recordOfRow(row) >= 0 && !cellWritten(col, row))
        emit cellRestored(col, row);
}

void TextTable::fill(int records, CellFormatter format)
{
    emit aboutToRefill();
    // A negative count becomes 0. Headings, widths and column declarations stay. fill(3, f) gives
    // rows 0..3 showing records 0..2; fill(0, f) still gives 2 rows, with row 1 unbacked.
    m_records = std::max(records, 0);
    m_format = std::move(format);
    m_order.clear();
    m_overlay.clear();
    m_shownBefore.clear();
    m_rowCount = std::max(m_records + 1, fixedRows() + 1);
    // Height overrides for rows that no longer exist are dropped.
    for (auto it = m_rowHeights.begin(); it != m_rowHeights.end();)
        it = it.key() >= m_rowCount ? m_rowHeights.erase(it) : std::next(it);
    const Clamped c = clampCurrent();
    emit refilled();
    emitClamped(c);
}

void TextTable::clear()
{
    fill(0, {});
}

void TextTable::sortRecords(const std::function<bool(int, int)>& less)
{
    emit aboutToRefill();
    // An identity order is made first so the sort has indices to move.
    if (m_order.empty()) {
        m_order.resize(static_cast<size_t>(m_records));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    // Unbacked rows (from a drag) keep to the end.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        // True only for a backed a against an unbacked b, so two -1 entries compare equal and keep
        // their places.
        if (a < 0 || b < 0)
            return a >= 0 && b < 0;
        return less(a, b);
    });
    // Written cells are keyed by row, which now shows another record, so they are dropped rather
    // than moved.
    m_overlay.clear();
    m_shownBefore.clear();
    emit refilled();
}

int TextTable::recordOfRow(int row) const
{
    if (row < 1 || row >= m_rowCount)
        return -1;
    // With the identity, row r shows record r-1 up to m_records; with an order, rows past its end
    // are unbacked.
    if (m_order.empty())
        return row <= m_records ? row - 1 : -1;
    return static_cast<size_t>(row - 1) < m_order.size() ? m_order[static_cast<size_t>(row - 1)] : -1;
}

void TextTable::moveRow(int from, int to)
{
    if (from < 1 || to < 1 || from >= m_rowCount || to >= m_rowCount || from == to)
        return;
    // Only rows from..to change. The order is made explicit, then padded with -1 up to last, so a
    // drag among unbacked rows below the records has entries to rotate.
    const int last = std::max(from, to);
    if (m_order.empty()) {
        m_order.resize(static_cast<size_t>(m_records));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    if (m_order.size() < static_cast<size_t>(last))
        m_order.resize(static_cast<size_t>(last), -1);
    auto first = m_order.begin() + (std::min(from, to) - 1);
    auto end = m_order.begin() + last;
    // From 2 to 4, the entries [a,b,c] of rows 2..4 become [b,c,a]; from 4 to 2 they become
    // [c,a,b].
    if (from < to)
        std::rotate(first, first + 1, end);
    else
        std::rotate(first, end - 1, end);

    // Written cells and shown-before texts follow their rows: from 2 to 4 sends row 2 to 4, 3 to 2
    // and 4 to 3. They gather in a separate hash and go back afterwards, so no target key is
    // overwritten while its source is still unread.
    for (QHash<quint64, QString>* cells : {&m_overlay, &m_shownBefore}) {
        QHash<quint64, QString> moved;
        for (auto it = cells->begin(); it != cells->end();) {
            const int row = static_cast<int>(it.key() >> 32);
            if (row < std::min(from, to) || row > last) {
                ++it;
                continue;
            }
            const int col = static_cast<int>(it.key() & 0xffffffffu);
            const int target = row == from ? to : (from < to ? row - 1 : row + 1);
            moved.insert(key(col, target), *it);
            it = cells->erase(it);
        }
        cells->insert(moved);
    }
    emit rowsChanged(std::min(from, to), last);
}

TextTable::Clamped TextTable::clampCurrent()
{
    // Each value is pulled inside the non-fixed columns and data rows; the flags say what changed,
    // for emitClamped.
    const int col = std::clamp(m_col, m_fixedCols, m_colCount - 1);
    const int row = std::clamp(m_row, 1, m_rowCount - 1);
    const CellRect sel{std::clamp(m_selection.left, m_fixedCols, m_colCount - 1),
                       std::clamp(m_selection.top, 1, m_rowCount - 1),
                       std::clamp(m_selection.right, m_fixedCols, m_colCount - 1),
                       std::clamp(m_selection.bottom, 1, m_rowCount - 1)};
    const int top = std::clamp(m_topRow, 1, m_rowCount - 1);
    const Clamped out{col != m_col || row != m_row, !(sel == m_selection), top != m_topRow};
    m_col = col;
    m_row = row;
    m_selection = sel;
    m_topRow = top;
    return out;
}

void TextTable::emitClamped(Clamped c)
{
    if (c.moved)
        emit currentChanged(m_col, m_row);
    if (c.reselected)
        emit selectionChanged();
    if (c.scrolled)
        emit topRowChanged(m_topRow);
}

void TextTable::setCurrent(int col, int row)
{
    // Collapses the selection to this one cell; rowRange is left as it was.
    col = std::clamp(col, m_fixedCols, m_colCount - 1);
    row = std::clamp(row, 1, m_rowCount - 1);
    const CellRect one{col, row, col, row};
    const bool moved = col != m_col || row != m_row;
    const bool reselected = !(m_selection == one);
    m_col = col;
    m_row = row;
    m_selection = one;
    if (moved)
        emit currentChanged(col, row);
    if (reselected)
        emit selectionChanged();
}

void TextTable::setRowRange(const RowRange& range)
{
    if (range == m_rowRange)
        return;
    m_rowRange = range;
    emit selectionChanged();
}

void TextTable::setSelection(const CellRect& rect)
{
    // Corners are ordered and clamped, and the current cell becomes the top left: {5,9,2,3} gives
    // {2,3,5,9} with current cell (2,3).
    const CellRect r{std::clamp(std::min(rect.left, rect.right), m_fixedCols, m_colCount - 1),
                     std::clamp(std::min(rect.top, rect.bottom), 1, m_rowCount - 1),
                     std::clamp(std::max(rect.left, rect.right), m_fixedCols, m_colCount - 1),
                     std::clamp(std::max(rect.top, rect.bottom), 1, m_rowCount - 1)};
    const bool moved = r.left != m_col || r.top != m_row;
    m_col = r.left;
    m_row = r.top;
    const bool reselected = !(m_selection == r);
    m_selection = r;
    if (moved)
        emit currentChanged(m_col, m_row);
    if (reselected)
        emit selectionChanged();
}

void TextTable::setTopRow(int row)
{
    row = std::clamp(row, 1, m_rowCount - 1);
    if (row == m_topRow)
        return;
    m_topRow = row;
    emit topRowChanged(row);
}

int TextTable::colWidth(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[static_cast<size_t>(col)] : 0;
}

void TextTable::setColWidth(int col, int px)
{
    // Out-of-range columns and negative or unchanged widths are ignored without a signal.
    if (col < 0 || col >= m_colCount || px < 0 || m_colWidths[static_cast<size_t>(col)] == px)
        return;
    m_colWidths[static_cast<size_t>(col)] = px;
    emit colWidthChanged(col);
}

void TextTable::setDefaultColWidth(int px)
{
    // The default also sizes columns added later by setColCount; only columns whose width changes
    // send colWidthChanged.
    m_defaultColWidth = std::max(px, 0);
    for (int c = 0; c < m_colCount; ++c)
        setColWidth(c, m_defaultColWidth);
}

int TextTable::rowHeight(int row) const
{
    if (row == 0)
        return m_headingHeight;
    // Heights are sparse: only rows that differ from the default are in the hash.
    return m_rowHeights.value(row, m_defaultRowHeight);
}

void TextTable::setRowHeight(int row, int px)
{
    if (row < 0 || px < 0 || rowHeight(row) == px)
        return;
    // A data row set back to the default loses its entry instead of storing it; the row number is
    // not checked against the row count.
    if (row == 0)
        m_headingHeight = px;
    else if (px == m_defaultRowHeight)
        m_rowHeights.remove(row);
    else
        m_rowHeights.insert(row, px);
    emit rowHeightChanged(row);
}

void TextTable::setDefaultRowHeight(int px)
{
    if (px <= 0 || px == m_defaultRowHeight)
        return;
    m_defaultRowHeight = px;
    // Entries already in the hash keep their heights; -1 tells listeners that every other row
    // changed.
    emit rowHeightChanged(-1);
}

qsizetype TextTable::memoryBytes() const
{
    // An estimate: vector capacities plus, for each hash entry, its key, string header, two
    // pointers and characters.
    qsizetype bytes = static_cast<qsizetype>(m_order.capacity() * sizeof(int)
                                             + m_colWidths.capacity() * sizeof(int)
                                             + m_headings.capacity() * sizeof(QString));
    // A hash node holds the key, the string header and about two pointers of bookkeeping.
    for (const QHash<quint64, QString>* cells : {&m_overlay, &m_shownBefore})
        for (const QString& text : *cells)
            bytes += static_cast<qsizetype>(sizeof(quint64) + sizeof(QString) + 2 * sizeof(void*))
                     + text.capacity() * static_cast<qsizetype>(sizeof(QChar));
    bytes += m_rowHeights.size() * static_cast<qsizetype>(2 * sizeof(int) + 2 * sizeof(void*));
    return bytes;
}

void TextTable::dropCellsFrom(int col, int row)
{
    for (QHash<quint64, QString>* cells : {&m_overlay, &m_shownBefore})
        for (auto it = cells->begin(); it != cells->end();) {
            const int r = static_cast<int>(it.key() >> 32);
            const int c = static_cast<int>(it.key() & 0xffffffffu);
            // A negative bound does not apply: (-1, 4) drops rows 4 and up in every column, and
            // (3, -1) drops columns 3 and up in every row.
            it = (col >= 0 && c >= col) || (row >= 0 && r >= row) ? cells->erase(it) : std::next(it);
        }
}

TableRows tableRows(const TextTable& table, int firstRow, int lastRow, int firstCol, int lastCol)
{
    TableRows rows;
    // Cells come through cell(), so written texts win, row 0 gives headings and cells out of range
    // give empty strings; firstRow > lastRow gives no rows.
    for (int r = firstRow; r <= lastRow; ++r) {
        QStringList cells;
        for (int c = firstCol; c <= lastCol; ++c)
            cells << table.cell(c, r);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace platform
