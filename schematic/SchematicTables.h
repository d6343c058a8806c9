#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "files/SchematicFile.h"
#include "model/DrawnSize.h"
#include "model/FontStyle.h"
#include "platform/CellRefusal.h"
#include "platform/HeldText.h"

namespace model {
class ProjectStore;
}
namespace platform {
class TextTable;
}

namespace schematic {

// The three tables of the schematic creator: one row per record, row 0 the
// headings, no fixed column. Cells hold text; the records take it at a store.
enum class Kind { Shapes, Lines, Texts };

inline constexpr int MaxItems = files::MaxSchematicItems;   // of each kind

// What a column holds and how its cell converts.
enum class CellKind {
    Text,            // 8-bit record text
    Number,          // double, drawn with the number format
    NegatedNumber,   // double stored times -1, drawn with the number format
    Float,           // 32-bit float, drawn with the number format
    PlainFloat,      // 32-bit float, drawn as it stands
    Integer,
    Colour,          // drawn as a swatch
    Style,           // hidden: the text's font style bits
};

// Which typed characters a column takes.
enum class Keys { Any, Decimal, Integer };

struct Column {
    const char* heading;
    int width;              // pixels; 0 hides the column
    const char* newRow;     // what an added row holds
    CellKind kind;
    Keys keys;
    Qt::Alignment align;
    // Text columns: the record field (its width, terminator included) and
    // what the text is to its item.
    platform::HeldText text = {};
};

std::span<const Column> columns(Kind kind);

// Column numbers the window reads.
namespace col {
inline constexpr int ShapeType = 3, ShapeBorder = 8, ShapeFill = 9;
inline constexpr int LineColour = 6;
inline constexpr int FontName = 3, FontSize = 4, FontColour = 5, FontStyle = 6;
} // namespace col

// Headings, widths, column count and the new-row values of an empty table.
void setUpTable(platform::TextTable& table, Kind kind);

// Records into the table: row r holds record r; an empty list is one row of
// new-row values with column 0 empty.
void fillTable(platform::TextTable& table, Kind kind, const model::ProjectStore& project);

// A table stands for an empty list when its one item row shows no item, has
// column 0 empty and every other cell empty or at its new-row value, so a
// nameless item that holds values is kept, and so is an item shown there.
bool standsForEmptyList(const platform::TextTable& table, Kind kind);

// A cell that does not convert, and the table it is in.
struct TableRefusal {
    Kind kind;
    platform::CellRefusal cell;
};

// The three tables as records, each row's Index its row. Nothing is stored:
// a cell that does not convert gives its refusal and no records.
std::variant<files::SchematicItems, TableRefusal> convertTables(const platform::TextTable& shapes,
                                                                const platform::TextTable& lines,
                                                                const platform::TextTable& texts);

// The message of the one cell (column, row) that does not convert, as
// convertTables gives it; empty when it converts.
QString cellRefusal(const platform::TextTable& table, Kind kind, int column, int row);

// The project's schematic lists replaced by `items` (at most 1000 of each).
void replaceSchematic(model::ProjectStore& project, const files::SchematicItems& items);
files::SchematicItems schematicOf(const model::ProjectStore& project);

// Row commands on the current row. Each answers the message to show, or
// nothing when it did its work.
std::optional<QString> addRow(platform::TextTable& table, Kind kind);
void deleteRow(platform::TextTable& table, Kind kind);
std::optional<QString> moveRowUp(platform::TextTable& table);
std::optional<QString> moveRowDown(platform::TextTable& table);
// The down arrow on the last row appends a row (column 0 empty) while the
// table has fewer than 1000 rows, heading included, and its one row is no
// empty list's (standsForEmptyList). True when it appended.
bool appendOnDownArrow(platform::TextTable& table, Kind kind);

// A width or font size cell as its record keeps it: an integer within its
// field's range (model::sizeRange), which is what every reader keeps as it is.
std::optional<std::int32_t> parseSize(const QString& text, model::DrawnRange range);
// The message of a width or font size cell that does not read: the size
// reading's, with the field's range.
QString sizeRefusal(const QString& text, model::DrawnRange range);

// Whether a typed character goes into the column.
bool takesKey(Kind kind, int column, QChar c);

// What a cell shows: a formatted column's number in `numberFormat` when its
// text converts, else the text as it stands; never an error.
QString displayText(Kind kind, int column, const QString& text, const QString& numberFormat);
// The colour a colour cell shows as a swatch; empty for another column, an
// empty cell or text that names no colour.
std::optional<model::Colour> swatchColour(Kind kind, int column, const QString& text);

// The format tables draw chainages and offsets in, by the project's length
// decimals: 0 to 6 give "0" to "0.000000", anything else "0.000".
QString tableNumberFormat(int lengthDecimals);

// The view range "Auto size" gives: the least and greatest chainage over both
// ends of every line and over every shape and text; equal ends (an empty
// schematic included) give max = min + 1.
struct Extents {
    double min = 0.0;
    double max = 1.0;
};
Extents computeExtents(std::span<const model::SchemShape> shapes, std::span<const model::SchemLine> lines,
                       std::span<const model::SchemText> texts);

} // namespace schematic
