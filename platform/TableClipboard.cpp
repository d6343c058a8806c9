#include "platform/TableClipboard.h"

#include "platform/MessageBoxes.h"
#include "platform/TextTable.h"
#include "support/Parallel.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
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
            appendQuotedCell(out, table.cell(c, r));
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
        length += 2 * line.size() + 4;
    for (const QString& text : texts)
        length += text.size();
    QString out;
    out.reserve(length);
    for (const QString& line : titleLines) {
        appendPlainCell(out, line);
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

// A quote inside a quoted cell that closed nothing, the cell running on past
// a TAB or a line end after it: what a planner looks for when a row reads
// with another number of cells than the table has.
struct StrayQuote {
    int line = 0;
    QChar after;        // the first character after it but blanks
    bool ranOn = false;
};

// Reads rows from a text as spreadsheets read tab-separated text; each row
// knows the line it starts on. A cell that starts with a quote runs to the
// quote that blanks (or none) and a TAB, a line end or the end of the text
// follow, across TABs and line ends; the blanks are dropped, "" in it is one
// quote, and any other quote stays in the text. One never closed so is no
// quoted cell: it is read as it stands, to the next TAB or line end.
class RowReader {
public:
    RowReader(QStringView text, int firstLine) : m_text(text), m_line(firstLine) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    qsizetype at() const { return m_at; }
    int line() const { return m_line; }
    bool endedByLineEnd() const { return m_lineEnd; }

    // The stray quote that made the last row's cells run on, if one did.
    const std::optional<StrayQuote>& stray() const { return m_stray; }

    ClipboardRow next()
    {
        ClipboardRow row;
        row.line = m_line;
        nextRow([&](qsizetype, int, QString* cell) {
            row.cells << std::move(*cell);
            return true;
        }, true);
        return row;
    }

    // The next row's cells, as next() reads them, without keeping their
    // text: each cell's length in the text (its quotes, not the blanks after
    // them) and the line it starts on, to onCell(length, line, nullptr),
    // which answers false to stop there.
    template <class OnCell>
    bool measureNext(OnCell onCell)
    {
        return nextRow([&](qsizetype length, int line, QString*) { return onCell(length, line); }, false);
    }

private:
    template <class OnCell>
    bool nextRow(OnCell onCell, bool keep)
    {
        m_lineEnd = false;
        m_stray.reset();
        QString text;
        while (true) {
            const int line = m_line;
            text.clear();
            const qsizetype length = cell(keep ? &text : nullptr);
            if (!onCell(length, line, &text))
                return false;
            if (atEnd())
                break;
            const QChar ch = m_text[m_at];
            if (ch == QLatin1Char('\t')) {
                ++m_at;   // a TAB that ends the text starts an empty last cell, as a spreadsheet's row ends
                continue;
            }
            skipLineEnd();
            m_lineEnd = true;
            break;
        }
        return true;
    }

    bool cellEnd(qsizetype at) const
    {
        return at >= m_text.size() || m_text[at] == QLatin1Char('\t') || lineEnd(m_text[at]);
    }

    // Blanks a text editor leaves after a closing quote are no text of the
    // cell: the own Copy so edited pastes back as it was.
    qsizetype pastBlanks(qsizetype at) const
    {
        while (at < m_text.size() && m_text[at] == QLatin1Char(' '))
            ++at;
        return at;
    }

    void skipLineEnd()
    {
        if (m_text[m_at] == QLatin1Char('\r') && m_at + 1 < m_text.size() && m_text[m_at + 1] == QLatin1Char('\n'))
            ++m_at;
        ++m_at;
        ++m_line;
    }

    qsizetype plainCell(QString* out)
    {
        const qsizetype start = m_at;
        while (!cellEnd(m_at))
            ++m_at;
        if (out)
            *out = m_text.mid(start, m_at - start).toString();
        return m_at - start;
    }

    // The cell at m_at into out, where given; its length in the text.
    qsizetype cell(QString* out)
    {
        // Blanks before an opening quote are no text of the cell, as a
        // spreadsheet reads them (a hand-typed ` "Civil"`).
        const qsizetype quote = pastBlanks(m_at);
        if (quote >= m_text.size() || m_text[quote] != QLatin1Char('"'))
            return plainCell(out);
        // Past a quote whose cell was never closed, no later one can close
        // but by the quotes it opens with (""): a text of many such cells is
        // read once, not once a cell.
        if (m_unclosedFrom >= 0 && quote > m_unclosedFrom)
            return closedByItsOwnQuotes(quote, out);
        qsizetype at = quote + 1;
        int lines = 0;
        // The first quote inside that closed nothing, for a row read wrong
        // because of it: its line and what stood after it.
        std::optional<StrayQuote> stray;
        while (at < m_text.size()) {
            const QChar ch = m_text[at];
            if (ch == QLatin1Char('"')) {
                if (at + 1 < m_text.size() && m_text[at + 1] == QLatin1Char('"')) {
                    if (out)
                        *out += ch;
                    at += 2;
                    continue;
                }
                if (const qsizetype end = pastBlanks(at + 1); cellEnd(end)) {
                    const qsizetype length = at + 1 - m_at;
                    m_at = end;
                    m_line += lines;
                    if (stray && stray->ranOn && !m_stray)
                        m_stray = stray;
                    return length;
                }
                if (!stray)
                    stray = StrayQuote{m_line + lines, m_text[pastBlanks(at + 1)], false};
            } else if (ch == QLatin1Char('\n')
                       || (ch == QLatin1Char('\r') && !(at + 1 < m_text.size() && m_text[at + 1] == QLatin1Char('\n')))) {
                ++lines;
            }
            if (stray && (ch == QLatin1Char('\t') || lineEnd(ch)))
                stray->ranOn = true;
            if (out)
                *out += ch;
            ++at;
        }
        m_unclosedFrom = quote;
        return plainCell(out);
    }

    // A cell that starts with an even run of quotes ended by blanks and a
    // TAB, a line end or the end is a quoted cell of half as many quotes less
    // one ("", """"); any other is read as it stands.
    qsizetype closedByItsOwnQuotes(qsizetype quote, QString* out)
    {
        qsizetype run = 0;
        while (quote + run < m_text.size() && m_text[quote + run] == QLatin1Char('"'))
            ++run;
        const qsizetype end = pastBlanks(quote + run);
        if (run % 2 != 0 || !cellEnd(end))
            return plainCell(out);
        m_at = end;
        if (out)
            *out = QString((run - 2) / 2, QLatin1Char('"'));
        return run;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    bool m_lineEnd = false;
    qsizetype m_unclosedFrom = -1;   // a quoted cell from here ran to the end unclosed
    std::optional<StrayQuote> m_stray;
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

// A title line as a row: the line in its first cell, any further cells empty
// (a spreadsheet's copy of the title row keeps the table's width).
bool titleRow(const ClipboardRow& row, const QString& title)
{
    return !row.cells.isEmpty() && row.cells[0] == title && blank(row.cells.mid(1));
}

// A row of the headings, empty cells after them or none (a spreadsheet's
// trailing TAB).
bool headingRow(const QStringList& cells, const QStringList& headings)
{
    return blank(cells.mid(headings.size())) && repeatsHeadings(cells.mid(0, headings.size()), headings);
}

// The next row that is not blank, into row; false at the end.
bool nextFilled(RowReader& reader, ClipboardRow& row)
{
    while (!reader.atEnd()) {
        row = reader.next();
        if (!blank(row.cells))
            return true;
    }
    return false;
}

// Where the rows start after the title lines: their text and first line. The
// title is this table's, or any one line before a row of every heading (the
// Copy of a code renamed since), ended by CR LF, LF or CR; blank lines
// before and between them are passed over.
std::optional<std::pair<qsizetype, int>> afterTitle(QStringView text, const QStringList& titleLines,
                                                    const QStringList& headings)
{
    ClipboardRow row;
    if (!titleLines.isEmpty()) {
        RowReader reader(text, 1);
        bool matched = true;
        for (const QString& title : titleLines)
            if (!nextFilled(reader, row) || !titleRow(row, title) || !reader.endedByLineEnd()) {
                matched = false;
                break;
            }
        if (matched)
            return std::pair{reader.at(), reader.line()};
    }
    RowReader reader(text, 1);
    if (!nextFilled(reader, row) || !titleRow(row, row.cells[0]) || !reader.endedByLineEnd())
        return std::nullopt;
    const std::pair<qsizetype, int> after{reader.at(), reader.line()};
    if (!nextFilled(reader, row) || row.cells.size() < headings.size() || !headingRow(row.cells, headings))
        return std::nullopt;
    return after;
}

QString cellCount(qsizetype cells)
{
    return cells == 1 ? QCoreApplication::translate("TableClipboard", "1 cell")
                      : QCoreApplication::translate("TableClipboard", "%1 cells").arg(cells);
}

// A character as a planner can find it: the ones no text shows by name.
QString characterName(QChar ch)
{
    switch (ch.unicode()) {
    case 0x00A0: return QCoreApplication::translate("TableClipboard", "a no-break space (U+00A0)");
    case 0x202F: return QCoreApplication::translate("TableClipboard", "a narrow no-break space (U+202F)");
    case 0x200B: return QCoreApplication::translate("TableClipboard", "a zero-width space (U+200B)");
    case 0xFEFF: return QCoreApplication::translate("TableClipboard", "a zero-width no-break space (U+FEFF)");
    default: break;
    }
    const QString code = QStringLiteral("U+%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    if (ch.isSpace() || !ch.isPrint() || ch.isSurrogate())
        return QCoreApplication::translate("TableClipboard", "the character %1").arg(code);
    return QStringLiteral("\"%1\"").arg(ch);
}

// Why a row read with another number of cells than the table has, where a
// quote that closed nothing made a cell run on: the count alone names
// nothing the planner can see.
QString strayQuoteNote(const std::optional<StrayQuote>& stray)
{
    if (!stray)
        return {};
    return QLatin1Char(' ')
           + QCoreApplication::translate("TableClipboard",
                                         "On line %1 a closing quote is followed by %2: a quote closes its cell "
                                         "only before a TAB, a line end or spaces, so that cell ran on over the "
                                         "TABs and line ends after it.")
                 .arg(stray->line)
                 .arg(characterName(stray->after));
}

// The rows as read, and for each the note of a stray quote in it.
ClipboardTable readRows(QStringView text, const QStringList& titleLines, const QStringList& headings, int maxRows,
                        std::vector<QString>& notes)
{
    ClipboardTable out;
    const std::optional<std::pair<qsizetype, int>> body = afterTitle(text, titleLines, headings);
    const int firstLine = body ? body->second : 1;
    if (body)
        text = text.mid(body->first);
    RowReader reader(text, firstLine);
    bool first = true;
    while (!reader.atEnd()) {
        ClipboardRow row = reader.next();
        if (blank(row.cells))
            continue;
        if (std::exchange(first, false) && headingRow(row.cells, headings))
            continue;
        for (qsizetype c = headings.size(); c < row.cells.size(); ++c)
            if (!row.cells[c].trimmed().isEmpty()) {
                out.refusal = pasteRefusal(QCoreApplication::translate("TableClipboard",
                                                                      "Line %1 of the clipboard holds %2; the table has %3 columns.")
                                               .arg(row.line).arg(cellCount(row.cells.size())).arg(headings.size())
                                           + strayQuoteNote(reader.stray()));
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
        notes.push_back(strayQuoteNote(reader.stray()));
    }
    return out;
}

} // namespace

ClipboardTable readClipboardTable(QStringView text, const QStringList& titleLines, const QStringList& headings,
                                  int maxRows)
{
    std::vector<QString> notes;
    return readRows(text, titleLines, headings, maxRows, notes);
}

ClipboardTable readPastedRows(QStringView text, const QStringList& titleLines, const QStringList& headings, int maxRows)
{
    std::vector<QString> notes;
    ClipboardTable out = readRows(text, titleLines, headings, maxRows, notes);
    for (std::size_t r = 0; r < out.rows.size(); ++r)
        if (const ClipboardRow& row = out.rows[r]; row.cells.size() < headings.size()) {
            out.refusal = pasteRefusal(
                QCoreApplication::translate("TableClipboard",
                                            "Line %1 of the clipboard holds %2; the table has %3 columns. "
                                            "Paste takes whole rows of this table, as its Copy writes them.")
                    .arg(row.line)
                    .arg(cellCount(row.cells.size()))
                    .arg(headings.size())
                + notes[r]);
            out.rows.clear();
            break;
        }
    return out;
}

bool pasteMayReplace(MessageBoxes& messages, int held, int pasted, const QString& records)
{
    if (pasted >= held)
        return true;
    MessageBoxCall call;
    call.text = QCoreApplication::translate("TableClipboard", "Replace the %1 %2 with %3 from the clipboard?")
                    .arg(held)
                    .arg(records,
                         pasted == 1 ? QCoreApplication::translate("TableClipboard", "1 row")
                                     : QCoreApplication::translate("TableClipboard", "%1 rows").arg(pasted));
    call.caption = QCoreApplication::translate("TableClipboard", "Paste");
    call.buttons = Buttons::YesNo;
    call.icon = Icon::Question;
    call.yesLoses = YesLoses::Deletes;
    return messages.show(call) == Answer::Yes;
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
                         const std::function<QString(int col, const QString& text)>& judge, const TextTable* held)
{
    int r = 0;
    for (const ClipboardRow& row : pasted.rows) {
        ++r;
        for (int c = 0; c < row.cells.size(); ++c) {
            if (held && r < held->rowCount() && c < held->colCount() && held->cell(c, r) == row.cells[c])
                continue;
            if (const QString why = judge(c, row.cells[c]); !why.isEmpty())
                return pasteCellRefusal(row.line, headings.value(c), why);
        }
    }
    return {};
}

QString pasteSizeRefusal(QStringView text, const TextTable& table, int maxRows)
{
    qsizetype longestCell = kLongestPastedValue;
    qsizetype longestRow = 2;   // its line end
    for (int c = 0; c < table.colCount(); ++c) {
        const HeldText held = table.heldText(c);
        // A text's every character a quote, doubled, and its own quotes.
        const qsizetype cell =
            held.holdsText() ? 2 * static_cast<qsizetype>(held.maxLength()) + 2 : kLongestPastedValue;
        longestCell = std::max(longestCell, cell);
        longestRow += cell + 1;   // and its TAB
    }
    // The title lines and the headings' row are a few rows more; a blank
    // line anywhere is no row, and a text whose line ends were doubled on
    // its way has one after every row.
    constexpr qsizetype kLinesBeyondRows = 4;
    const qsizetype rowsRead = static_cast<qsizetype>(std::max(maxRows, 0)) + kLinesBeyondRows;
    const qsizetype mostRows = 2 * rowsRead;
    // Measured as the reader will read it, quoted cells across their TABs
    // and line ends, but nothing kept: no cell, no row, no line is longer or
    // more than the table's Copy writes, each refused as soon as it is met.
    RowReader reader(text, 1);
    qsizetype rows = 0;
    QString refusal;
    while (!reader.atEnd() && refusal.isEmpty()) {
        if (++rows > mostRows) {
            refusal = QCoreApplication::translate("TableClipboard",
                                                  "The clipboard holds more than %1 lines; the table takes at most "
                                                  "%2 rows.")
                          .arg(mostRows)
                          .arg(maxRows);
            break;
        }
        const int rowLine = reader.line();
        qsizetype rowLength = 0;
        reader.measureNext([&](qsizetype length, int line) {
            if (length > longestCell) {
                refusal = QCoreApplication::translate("TableClipboard",
                                                      "Line %1 of the clipboard holds a text of %2 characters "
                                                      "in one cell; no cell of this table holds more than %3.")
                              .arg(line)
                              .arg(length)
                              .arg(longestCell);
                return false;
            }
            rowLength += length + 1;
            if (rowLength > longestRow) {
                refusal = QCoreApplication::translate("TableClipboard",
                                                      "Line %1 of the clipboard holds a row longer than %2 "
                                                      "characters; no row of this table is longer.")
                              .arg(rowLine)
                              .arg(longestRow);
                return false;
            }
            return true;
        });
    }
    if (!refusal.isEmpty())
        return pasteRefusal(refusal);
    const qsizetype most = rowsRead * longestRow;
    if (text.size() > most)
        return pasteRefusal(QCoreApplication::translate("TableClipboard",
                                                        "The clipboard holds %1 characters; %2 rows of this table "
                                                        "hold at most %3.")
                                .arg(text.size())
                                .arg(maxRows)
                                .arg(most));
    return {};
}

ClipboardTable readPastedRows(QStringView text, const TextTable& table, const QStringList& titleLines,
                              const QStringList& headings, int maxRows)
{
    if (QString tooLarge = pasteSizeRefusal(text, table, maxRows); !tooLarge.isEmpty()) {
        ClipboardTable refused;
        refused.refusal = std::move(tooLarge);
        return refused;
    }
    return readPastedRows(text, titleLines, headings, maxRows);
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
