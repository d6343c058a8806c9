#pragma once

#include "platform/Clipboard.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class MessageBoxes;
class TextTable;

// The clipboard rules the table editors share: what Copy writes and how a
// paste is read, whatever the table.

// Copy: the title lines, then every row of the table from the heading row on,
// every column (hidden ones included), as the clipboard table format has it.
// A long table's cells are formatted on several threads at once.
QString copyTableText(const TextTable& table, const QStringList& titleLines);

// A Paste's rows, read by one rule, as spreadsheets read tab-separated text
// (what Copy writes): a cell that starts with a quote (blanks before it are
// none of its text) runs to the quote that blanks (or none) and a TAB, a line
// end or the end follow, across TABs and line ends, and the blanks are no text of the cell (a text
// editor's, after the own Copy); "" in it is one quote, and any other quote
// stays in the text, so the Copy of earlier versions (quotes inside left
// single) reads as it was written but where a quote ends a text or stands
// before another. A cell whose quote is never closed so, and any other cell,
// is read as it stands to the next TAB or line end. Rows end at CR LF, LF or
// CR, mixed as they come; empty cells after a row's last column are no
// cells, and a blank line anywhere is no row. The table's title lines (or one line before a row of
// every heading: the Copy of a code renamed since) are skipped, with or
// without them. The first row, where it repeats the headings, is no data
// (an empty heading matches any cell).
struct ClipboardRow {
    int line = 0;              // where the row starts in the text, from 1
    QStringList cells;
};
struct ClipboardTable {
    std::vector<ClipboardRow> rows;
    QString refusal;           // not empty: nothing may be pasted, this says why
};
// More than maxRows rows, or a row with a filled cell beyond the headings, is
// refused, so nothing is cut without a word.
ClipboardTable readClipboardTable(QStringView text, const QStringList& titleLines, const QStringList& headings,
                                  int maxRows);

// The rows a Paste stores: as read above, and every row holds a cell for each
// column. A row with fewer (a single cell copied) is no row of this table,
// and refuses the whole paste rather than fill it with new records' values.
ClipboardTable readPastedRows(QStringView text, const QStringList& titleLines, const QStringList& headings,
                              int maxRows);

// A clipboard too large for the table, judged by its size alone before any
// cell is read: a cell longer than any the table's Copy writes (a text
// column's width with every quote doubled, kLongestPastedValue for any other
// column; a quoted cell across its TABs and line ends), a row longer than
// one of such cells, more lines than twice maxRows and the title lines (a
// blank line is no row, but each is a line read), or more characters than
// maxRows such rows and their title lines. Each is refused where it is met,
// without reading on: read cell by cell, a text of megabytes (one cell, or
// TABs or line ends alone) would hold the program for many seconds, and
// then perhaps say nothing. The message, empty when the size is no reason.
inline constexpr int kLongestPastedValue = 256;
QString pasteSizeRefusal(QStringView text, const TextTable& table, int maxRows);

// What a Paste into `table` stores: a clipboard too large for it refused by
// its size before it is read (pasteSizeRefusal), then the rows as above.
ClipboardTable readPastedRows(QStringView text, const TextTable& table, const QStringList& titleLines,
                              const QStringList& headings, int maxRows);

// A Paste that replaces a table and would leave fewer records than it holds
// asks first, No the default ("Replace the 30 actuals with 1 row from the
// clipboard?"); `records` names them. True where the paste may go on.
bool pasteMayReplace(MessageBoxes& messages, int held, int pasted, const QString& records);

// The one message of a refused Paste: where the clipboard holds what the
// table cannot, and that nothing was pasted.
QString pasteCellRefusal(int line, const QString& heading, const QString& why);
QString pasteRefusal(const QString& why);

// The one message of a Paste that repaired what it stored (a number outside
// its list put back to the first item): the rows pasted and each repair.
QString pasteRepairs(int rows, const QStringList& repairs);

// A table that reads its pasted cells one by one: judge(col, text) is the
// column's reading (empty when the text reads). The one message for the first
// cell refused, empty when every cell reads. With `held`, the table pasted
// into (row i of the clipboard going to its row i), a cell that reads as the
// table's already is not judged: its Copy of a text from a file pastes back.
QString firstRefusedCell(const ClipboardTable& pasted, const QStringList& headings,
                         const std::function<QString(int col, const QString& text)>& judge,
                         const TextTable* held = nullptr);

inline constexpr const char* kNothingToPaste = "Nothing in Clipboard to Paste";

// The clipboard's text for a Paste command; without text it shows "Nothing in
// Clipboard to Paste" (caption "Warning") and gives nothing.
std::optional<QString> textToPaste(const Clipboard& clipboard, MessageBoxes& messages);

} // namespace platform
