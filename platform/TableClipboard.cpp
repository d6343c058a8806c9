#include "platform/TableClipboard.h"

#include "platform/MessageBoxes.h"
#include "platform/TextTable.h"

#include <algorithm>

namespace platform {

namespace {

// The text of rows [first, last) as Copy writes them, each row after a line end.
void appendRows(QString& out, const TextTable& table, int first, int last, int step = 1)
{
    const int cols = table.colCount();
    for (int r = first; r < last; r += step) {
        if (r > 0)
            out += QLatin1String("\r\n");
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                out += QLatin1Char('\t');
            out += QLatin1Char('"');
            out += table.cell(c, r);
            out += QLatin1Char('"');
        }
    }
}

// The text's length judged from up to 64 rows spread over the table, a little
// over, so the buffer is taken once and rarely grows.
qsizetype estimatedLength(const TextTable& table, qsizetype titles)
{
    const int rows = table.rowCount();
    const int step = std::max(1, rows / 64);
    QString sample;
    appendRows(sample, table, 1, rows, step);
    const int sampled = (rows - 2) / step + 1;
    const double perRow = static_cast<double>(sample.size()) / std::max(sampled, 1);
    return titles + static_cast<qsizetype>(perRow * 1.05 * rows) + 256;
}

} // namespace

// One pass into one buffer: nothing is held per cell, so a table of
// millions of cells costs the text and little more.
QString copyTableText(const TextTable& table, const QStringList& titleLines)
{
    qsizetype titles = 0;
    for (const QString& line : titleLines)
        titles += line.size() + 2;
    QString out;
    out.reserve(estimatedLength(table, titles));
    for (const QString& line : titleLines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    appendRows(out, table, 0, table.rowCount());
    return out;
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
