/*
 * Reads and writes the system clipboard through Qt and builds tab-separated text for tables. Title
 * lines come first, each ended by CRLF; then the rows follow, joined by CRLF, with tab-separated
 * cells.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace platform {

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QtClipboard::hasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void appendQuotedCell(QString& out, QStringView cell)
{
    // Quotes inside the cell are doubled, so b"c is written "b""c".
    out += QLatin1Char('"');
    if (!cell.contains(QLatin1Char('"'))) {
        out += cell;
    } else {
        for (const QChar ch : cell) {
            if (ch == QLatin1Char('"'))
                out += QLatin1Char('"');
            out += ch;
        }
    }
    out += QLatin1Char('"');
}

void appendPlainCell(QString& out, QStringView cell)
{
    // A quote further in is read as it stands by spreadsheets and by Paste;
    // one after blanks alone opens a quoted cell, as one at the start does.
    const qsizetype text = std::find_if(cell.begin(), cell.end(), [](QChar ch) { return ch != QLatin1Char(' '); })
                           - cell.begin();
    // A cell is quoted when its first non-blank character is a quote, or when it holds a tab or
    // line break, which would otherwise split it into cells or rows.
    const bool quoted = (text < cell.size() && cell[text] == QLatin1Char('"'))
                        || std::any_of(cell.begin(), cell.end(), [](QChar ch) {
                               return ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
                           });
    if (quoted)
        appendQuotedCell(out, cell);
    else
        out += cell;
}

QString formatClipboardTable(const QStringList& titleLines, const TableRows& rows)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const QString& line : titleLines) {
        appendPlainCell(out, line);
        out += crlf;
    }
    bool first = true;
    // Row cells are always quoted and title lines only when needed; no line break follows the last
    // row.
    for (const QStringList& row : rows) {
        if (!first)
            out += crlf;
        first = false;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += QLatin1Char('\t');
            appendQuotedCell(out, row[i]);
        }
    }
    return out;
}

} // namespace platform
