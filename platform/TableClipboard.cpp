#include "platform/TableClipboard.h"

#include "platform/MessageBoxes.h"
#include "platform/TextTable.h"
#include "support/Parallel.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>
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

namespace {

bool lineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

// Reads rows from a text; at() is the next character, and each row knows the
// line it starts on.
class RowReader {
public:
    RowReader(QStringView text, bool ownCopy, int firstLine) : m_text(text), m_own(ownCopy), m_line(firstLine) {}

    bool atEnd() const { return m_at >= m_text.size(); }

    ClipboardRow next()
    {
        ClipboardRow row;
        row.line = m_line;
        while (true) {
            row.cells << (m_own ? ownCell() : spreadsheetCell());
            if (atEnd())
                break;
            const QChar ch = m_text[m_at];
            if (ch == QLatin1Char('\t')) {
                ++m_at;
                if (atEnd())
                    break;   // a TAB that ends the text starts no further cell
                continue;
            }
            skipLineEnd();
            break;
        }
        return row;
    }

private:
    void skipLineEnd()
    {
        if (m_text[m_at] == QLatin1Char('\r') && m_at + 1 < m_text.size() && m_text[m_at + 1] == QLatin1Char('\n'))
            ++m_at;
        ++m_at;
        ++m_line;
    }

    QString plainCell()
    {
        const qsizetype start = m_at;
        while (!atEnd() && m_text[m_at] != QLatin1Char('\t') && !lineEnd(m_text[m_at]))
            ++m_at;
        return m_text.mid(start, m_at - start).toString();
    }

    // Copy writes every cell in quotes and leaves quotes inside as they are.
    QString ownCell()
    {
        QString cell = plainCell();
        if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
            cell = cell.mid(1, cell.size() - 2);
        return cell;
    }

    // A quoted cell as spreadsheets write it; one never closed is read as it stands.
    QString spreadsheetCell()
    {
        if (atEnd() || m_text[m_at] != QLatin1Char('"'))
            return plainCell();
        const qsizetype start = m_at;
        const int startLine = m_line;
        QString cell;
        qsizetype at = m_at + 1;
        int lines = 0;
        while (at < m_text.size()) {
            const QChar ch = m_text[at];
            if (ch == QLatin1Char('"')) {
                if (at + 1 < m_text.size() && m_text[at + 1] == QLatin1Char('"')) {
                    cell += ch;
                    at += 2;
                    continue;
                }
                m_at = at + 1;
                m_line = startLine + lines;
                return cell + plainCell();   // anything after the closing quote, as it stands
            }
            if (ch == QLatin1Char('\n') || (ch == QLatin1Char('\r') && !(at + 1 < m_text.size() && m_text[at + 1] == QLatin1Char('\n'))))
                ++lines;
            cell += ch;
            ++at;
        }
        m_at = start;
        return plainCell();
    }

    QStringView m_text;
    bool m_own = false;
    qsizetype m_at = 0;
    int m_line = 1;
};

bool blank(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

bool repeatsHeadings(const QStringList& cells, const QStringList& headings)
{
    if (cells.size() > headings.size())
        return false;
    for (qsizetype c = 0; c < cells.size(); ++c)
        if (!headings[c].isEmpty() && cells[c] != headings[c])
            return false;
    return !cells.isEmpty() && !headings.isEmpty() && cells[0] == headings[0];
}

} // namespace

ClipboardTable readClipboardTable(QStringView text, const QStringList& titleLines, const QStringList& headings,
                                  int maxRows)
{
    ClipboardTable out;
    QString title;
    for (const QString& line : titleLines)
        title += line + QLatin1String("\r\n");
    bool own = !titleLines.isEmpty() && text.startsWith(title);
    qsizetype skipped = own ? title.size() : 0;
    int firstLine = own ? static_cast<int>(titleLines.size()) + 1 : 1;
    if (!own) {
        // The Copy of this table under another title (a code renamed since):
        // one line without a TAB, then every heading in quotes.
        const qsizetype end = text.indexOf(QLatin1String("\r\n"));
        const qsizetype next = end < 0 ? -1 : text.indexOf(QLatin1String("\r\n"), end + 2);
        const QStringView heading = end < 0 ? QStringView() : text.mid(end + 2, next < 0 ? -1 : next - end - 2);
        const QList<QStringView> cells = heading.split(QLatin1Char('\t'));
        own = end >= 0 && !text.left(end).contains(QLatin1Char('\t')) && cells.size() == headings.size()
              && std::equal(cells.begin(), cells.end(), headings.begin(), [](QStringView cell, const QString& name) {
                     return cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"'))
                            && (name.isEmpty() || cell.mid(1, cell.size() - 2) == name);
                 });
        if (own) {
            skipped = end + 2;
            firstLine = 2;
        }
    }
    text = text.mid(skipped);
    RowReader reader(text, own, firstLine);
    bool first = true;
    while (!reader.atEnd()) {
        ClipboardRow row = reader.next();
        if (std::exchange(first, false) && repeatsHeadings(row.cells, headings))
            continue;
        if (blank(row.cells))
            continue;
        for (qsizetype c = headings.size(); c < row.cells.size(); ++c)
            if (!row.cells[c].trimmed().isEmpty()) {
                out.refusal = pasteRefusal(QCoreApplication::translate("TableClipboard",
                                                                      "Line %1 of the clipboard holds %2 cells; the table has %3 columns.")
                                               .arg(row.line).arg(row.cells.size()).arg(headings.size()));
                out.rows.clear();
                return out;
            }
        if (row.cells.size() > headings.size())
            row.cells = row.cells.mid(0, headings.size());
        if (static_cast<int>(out.rows.size()) >= maxRows) {
            out.refusal = pasteRefusal(QCoreApplication::translate("TableClipboard",
                                                                  "The clipboard holds more than %1 rows; the table takes at most %1.")
                                           .arg(maxRows));
            out.rows.clear();
            return out;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

QString pasteCellRefusal(int line, const QString& heading, const QString& why)
{
    return pasteRefusal(QCoreApplication::translate("TableClipboard", "Line %1 of the clipboard, column \"%2\": %3")
                            .arg(line)
                            .arg(heading, why));
}

QString pasteRefusal(const QString& why)
{
    return why + QLatin1Char('\n') + QCoreApplication::translate("TableClipboard", "Nothing was pasted.");
}

QString pasteRepairs(int rows, const QStringList& repairs)
{
    constexpr qsizetype kListed = 20;
    QString listed = repairs.mid(0, kListed).join(QLatin1Char('\n'));
    if (repairs.size() > kListed)
        listed += QLatin1Char('\n') + QCoreApplication::translate("TableClipboard", "and %1 more").arg(repairs.size() - kListed);
    return QCoreApplication::translate("TableClipboard", "Pasted %1 rows, repaired where a value was outside its list:\n%2")
        .arg(rows)
        .arg(listed);
}

QString firstRefusedCell(const ClipboardTable& pasted, const QStringList& headings,
                         const std::function<QString(int col, const QString& text)>& judge)
{
    for (const ClipboardRow& row : pasted.rows)
        for (int c = 0; c < row.cells.size(); ++c)
            if (const QString why = judge(c, row.cells[c]); !why.isEmpty())
                return pasteCellRefusal(row.line, headings.value(c), why);
    return {};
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
