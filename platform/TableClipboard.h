#pragma once

#include "platform/Clipboard.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace platform {

class MessageBoxes;
class TextTable;

// The clipboard rules the table editors share: what Copy writes and how a
// paste is read, whatever the table.

// Copy: the title lines, then every row of the table from the heading row on,
// every column (hidden ones included), as the clipboard table format has it.
// A long table's cells are formatted on several threads at once.
QString copyTableText(const TextTable& table, const QStringList& titleLines);

// A paste split into rows and cells: at TAB, and at CR, LF or CR LF; cells
// verbatim; a final line end adds no row. Reading stops after maxRows rows
// (the rest of the text is never split) and cells beyond maxCols are dropped,
// so a huge clipboard costs no more than the rows a table can take.
struct PastedRows {
    TableRows rows;
    bool cut = false;          // the text held more than maxRows rows
};
PastedRows splitPastedText(QStringView text, int maxRows, int maxCols);

inline constexpr const char* kNothingToPaste = "Nothing in Clipboard to Paste";

// The clipboard's text for a Paste command; without text it shows "Nothing in
// Clipboard to Paste" (caption "Warning") and gives nothing.
std::optional<QString> textToPaste(const Clipboard& clipboard, MessageBoxes& messages);

} // namespace platform
