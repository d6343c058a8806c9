/*
 * Recognises a paste of this table's own Copy by its shape and strips the title row, the heading
 * row and the cell quotes.
 */
#include "structure/OwnCopy.h"

#include "platform/TextTable.h"

namespace structure {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isQuoted(const QString& cell)
{
    return cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"'));
}

} // namespace

void unwrapOwnCopy(platform::TableRows& rows, const platform::TextTable& table, int columns)
{
    // Row 0 must hold exactly one cell, and row 1 exactly columns cells, each the matching heading
    // in quotes; any mismatch leaves the rows untouched.
    if (rows.size() < 2 || rows[0].size() != 1 || rows[1].size() != columns)
        return;
    for (int c = 0; c < columns; ++c)
        if (rows[1][c] != quoted(table.heading(c)))
            return;
    rows.erase(rows.begin(), rows.begin() + 2);
    for (QStringList& row : rows)
        for (QString& cell : row)
            if (isQuoted(cell))
                cell = cell.mid(1, cell.size() - 2);
}

} // namespace structure
