#include "platform/EditedCells.h"

#include "platform/TextTable.h"

#include <algorithm>

namespace platform {

namespace {

std::uint32_t bitOf(int col)
{
    return col >= 0 && col < 32 ? std::uint32_t{1} << col : 0;
}

} // namespace

EditedCells::EditedCells(TextTable& table)
{
    connect(&table, &TextTable::cellChanged, this, [this, &table](int col, int row) {
        // A record's cell back at its record's text holds nothing typed (a
        // value typed back, or put back by code): it is read no more, and a
        // row left with no such cell is not written again.
        if (table.recordOfRow(row) >= 0 && !table.cellWritten(col, row))
            clean(row, bitOf(col));
        else
            mark(row, bitOf(col));
    });
    connect(&table, &TextTable::cellRestored, this, [this](int col, int row) { clean(row, bitOf(col)); });
    connect(&table, &TextTable::rowsChanged, this, [this, &table](int first, int last) {
        const std::uint32_t all = table.colCount() >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << table.colCount()) - 1;
        for (int row = first; row <= last; ++row)
            mark(row, all);
    });
    connect(&table, &TextTable::refilled, this, [this] { clear(); });
}

std::uint32_t EditedCells::of(int row) const
{
    const auto it = m_rows.find(row);
    return it == m_rows.end() ? 0 : it->second;
}

std::vector<std::pair<int, std::uint32_t>> EditedCells::rows() const
{
    std::vector<std::pair<int, std::uint32_t>> rows(m_rows.begin(), m_rows.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void EditedCells::mark(int row, std::uint32_t cols)
{
    // Row 0 holds the headings: no record's cell.
    if (row >= 1 && cols != 0)
        m_rows[row] |= cols;
}

void EditedCells::clean(int row, std::uint32_t cols)
{
    const auto it = m_rows.find(row);
    if (it != m_rows.end() && (it->second &= ~cols) == 0)
        m_rows.erase(it);
}

} // namespace platform
