/*
 * Exposes a TextTable to Qt views as a flat table model, turning model coordinates into table
 * coordinates by skipping the heading row and the fixed columns. Reads and edits go straight to
 * the table, and an edit is written only when the table's editRefusal gives no text. The table's
 * signals are turned into model notifications, so that views learn of every change through this
 * model. Row and column count changes come as begin/end pairs that must arrive in that order.
 */
#include "platform/TextTableModel.h"

#include "platform/TextTable.h"

#include <algorithm>

namespace platform {

TextTableModel::TextTableModel(TextTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // Each table signal maps to one model notification; a change that skips these signals leaves
    // the views stale.
    connect(&table, &TextTable::cellChanged, this, &TextTableModel::onCellChanged);
    connect(&table, &TextTable::rowsChanged, this, &TextTableModel::onRowsChanged);
    connect(&table, &TextTable::rowCountAboutToChange, this, &TextTableModel::onRowCountAboutToChange);
    connect(&table, &TextTable::rowCountChanged, this, &TextTableModel::onRowCountChanged);
    connect(&table, &TextTable::colCountAboutToChange, this, &TextTableModel::onColCountAboutToChange);
    connect(&table, &TextTable::colCountChanged, this, &TextTableModel::onColCountChanged);
    // A refill resets the whole model, so views drop every index they hold.
    connect(&table, &TextTable::aboutToRefill, this, &TextTableModel::beginResetModel);
    connect(&table, &TextTable::refilled, this, &TextTableModel::endResetModel);
}

int TextTableModel::tableCol(int modelCol) const
{
    return modelCol + m_table.fixedCols();
}

int TextTableModel::modelCol(int tableCol) const
{
    return tableCol - m_table.fixedCols();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // With one heading row, a table of 5 rows gives 4 model rows; a valid parent gets 0 because
    // the model has no children.
    return parent.isValid() ? 0 : m_table.rowCount() - TextTable::fixedRows();
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.colCount() - m_table.fixedCols();
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // Only the display and edit roles carry the cell text; every other role gets an empty
    // QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_table.cell(tableCol(index.column()), tableRow(index.row()));
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    // The cell of a record's text takes nothing its record cannot hold,
    // whatever way it reached the editor.
    const int col = tableCol(index.column());
    const int row = tableRow(index.row());
    // A nonempty refusal leaves the cell unwritten, and false tells the view that nothing was
    // stored.
    if (!m_table.editRefusal(col, row, value.toString()).isEmpty())
        return false;
    m_table.setCell(col, row, value.toString());
    return true;
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < columnCount() ? m_table.cell(tableCol(section), 0) : QVariant();
    // The vertical header reads table column 0, so it is empty when the table has no fixed column.
    if (section >= rowCount() || m_table.fixedCols() == 0)
        return {};
    return m_table.cell(0, tableRow(section));
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TextTableModel::onCellChanged(int col, int row)
{
    // The heading row is header data only; a fixed column's heading gives a negative section and
    // is dropped.
    if (row == 0) {
        const int section = modelCol(col);
        if (section >= 0 && section < columnCount())
            emit headerDataChanged(Qt::Horizontal, section, section);
        return;
    }
    if (row >= m_table.rowCount() || col >= m_table.colCount())
        return;                                     // kept below the grid; shows when it grows
    // A fixed-column cell is shown only in its row's vertical header.
    if (col < m_table.fixedCols()) {
        emit headerDataChanged(Qt::Vertical, modelRow(row), modelRow(row));
        return;
    }
    const QModelIndex at = index(modelRow(row), modelCol(col));
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TextTableModel::onRowsChanged(int firstRow, int lastRow)
{
    // Row 0 is clamped out and the end is cut to the last model row: table rows 0 to 10 in a 6-row
    // table give model rows 0 to 4.
    const int first = modelRow(std::max(firstRow, 1));
    const int last = std::min(modelRow(lastRow), rowCount() - 1);
    if (first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
    if (m_table.fixedCols() > 0)
        emit headerDataChanged(Qt::Vertical, first, last);
}

void TextTableModel::onRowCountAboutToChange(int oldCount, int newCount)
{
    // Going from 4 to 7 table rows inserts model rows 3 to 5; shrinking from 7 to 4 removes those
    // same rows.
    const int oldRows = oldCount - TextTable::fixedRows();
    const int newRows = newCount - TextTable::fixedRows();
    if (newRows > oldRows)
        beginInsertRows({}, oldRows, newRows - 1);
    else
        beginRemoveRows({}, newRows, oldRows - 1);
}

void TextTableModel::onRowCountChanged(int oldCount, int newCount)
{
    // The same comparison as in the begin call picks the matching end call.
    if (newCount > oldCount)
        endInsertRows();
    else
        endRemoveRows();
}

void TextTableModel::onColCountAboutToChange(int oldCount, int newCount)
{
    // With one fixed column, growing from 3 to 5 table columns inserts model columns 2 to 3.
    const int oldCols = oldCount - m_table.fixedCols();
    const int newCols = newCount - m_table.fixedCols();
    if (newCols > oldCols)
        beginInsertColumns({}, oldCols, newCols - 1);
    else
        beginRemoveColumns({}, newCols, oldCols - 1);
}

void TextTableModel::onColCountChanged(int oldCount, int newCount)
{
    if (newCount > oldCount)
        endInsertColumns();
    else
        endRemoveColumns();
}

} // namespace platform
