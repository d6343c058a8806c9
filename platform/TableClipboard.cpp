#include "platform/TableClipboard.h"

#include "platform/MessageBoxes.h"
#include "platform/TextTable.h"
#include "support/Parallel.h"

#include <algorithm>
#include <vector>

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

// The length of rows [first, last) judged from up to 64 rows spread over
// them, a little over, so a buffer is taken once and rarely grows.
qsizetype estimatedLength(const TextTable& table, int first, int last)
{
    const int rows = last - first;
    if (rows <= 0)
        return 0;
    const int step = std::max(1, rows / 64);
    QString sample;
    appendRows(sample, table, std::max(first, 1), last, step);
    const int sampled = std::max((last - 1 - std::max(first, 1)) / step + 1, 1);
    const double perRow = static_cast<double>(sample.size()) / sampled;
    return static_cast<qsizetype>(perRow * 1.05 * rows) + 256;
}

// Rows [first, last) into a buffer of their own.
QString rowsText(const TextTable& table, int first, int last)
{
    QString out;
    out.reserve(estimatedLength(table, first, last));
    appendRows(out, table, first, last);
    return out;
}

} // namespace

// One pass into one buffer: nothing is held per cell, so a table of millions
// of cells costs the text and little more. A long table is written in parts
// side by side, one per thread (the cell formatters only read), then joined.
QString copyTableText(const TextTable& table, const QStringList& titleLines)
{
    const int rows = table.rowCount();
    // A part under a few thousand rows would cost more than it saves.
    const int parts = std::clamp(rows / 5000, 1, support::partThreads());
    const auto bound = [&](int k) { return static_cast<int>(support::partBound(rows, k, parts)); };

    std::vector<QString> texts(static_cast<std::size_t>(parts));
    support::runInParts(parts, [&](int k) { texts[static_cast<std::size_t>(k)] = rowsText(table, bound(k), bound(k + 1)); });

    qsizetype length = 0;
    for (const QString& line : titleLines)
        length += line.size() + 2;
    for (const QString& text : texts)
        length += text.size();
    QString out;
    out.reserve(length);
    for (const QString& line : titleLines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    for (QString& text : texts) {
        out += text;
        text = QString();               // each part goes as soon as it is copied
    }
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
