#include "platform/TableClipboard.h"

#include "platform/MessageBoxes.h"
#include "platform/TextTable.h"

namespace platform {

QString copyTableText(const TextTable& table, const QStringList& titleLines)
{
    return formatClipboardTable(titleLines, tableRows(table, 0, table.rowCount() - 1, 0, table.colCount() - 1));
}

PastedRows splitPastedText(QStringView text, int maxRows, int maxCols)
{
    PastedRows out;
    const qsizetype n = text.size();
    qsizetype at = 0;
    while (at < n) {
        if (static_cast<int>(out.rows.size()) >= maxRows) {
            out.cut = true;
            break;
        }
        QStringList cells;
        qsizetype cellStart = at;
        while (true) {
            const bool end = at >= n;
            const QChar ch = end ? QChar() : text[at];
            if (end || ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                // A TAB that ends the whole text starts no further cell.
                const bool tabAtEnd = end && cellStart == at && at > 0 && text[at - 1] == QLatin1Char('\t');
                if (cells.size() < maxCols && !tabAtEnd)
                    cells << text.mid(cellStart, at - cellStart).toString();
                if (end || ch != QLatin1Char('\t'))
                    break;
                cellStart = ++at;
                continue;
            }
            ++at;
        }
        if (at < n && text[at] == QLatin1Char('\r') && at + 1 < n && text[at + 1] == QLatin1Char('\n'))
            ++at;
        if (at < n)
            ++at;
        out.rows.push_back(std::move(cells));
    }
    return out;
}

std::optional<QString> textToPaste(const Clipboard& clipboard, MessageBoxes& messages)
{
    if (!clipboard.hasText()) {
        messages.warning(QString::fromLatin1(kNothingToPaste));
        return std::nullopt;
    }
    return clipboard.text();
}

} // namespace platform
