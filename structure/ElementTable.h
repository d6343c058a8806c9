#pragma once

#include "model/FontStyle.h"
#include "model/Reading.h"
#include "platform/CellRefusal.h"
#include "platform/EditedCells.h"

#include <QString>

#include <optional>
#include <vector>

namespace model {
class ProjectStore;
struct element;
}
namespace platform {
class TextTable;
}

namespace structure {

// What a row command did. When badCell or refusal is set nothing changed.
struct RowOutcome {
    bool changed = false;                 // the project changed
    std::optional<platform::CellRefusal> badCell;   // the store before the command failed
    QString refusal;                      // a list is full: the message to show
    int filterMismatches = 0;             // one "Error with filter numbers" each
    int row = 0;                          // the row to make current (0: keep)
};

// The row a command added (add, insert, copy), where the grid then takes the
// keyboard; 0 when the command added none.
inline int addedRow(const RowOutcome& outcome)
{
    return outcome.changed && !outcome.badCell && outcome.refusal.isEmpty() ? outcome.row : 0;
}

// The planned colour of a row added with the Down key: an 18-colour cycle
// for rows 1..54, yellow beyond.
model::Colour newRowColour(int row);

// The logic of the "Work Breakdown Structure" table: one row per element in
// 16 text columns, stored into the records all or nothing, and the row
// commands that work on the records. Rows are positions: a record's number is
// its row, whatever column 0 holds.
class ElementTable {
public:
    static constexpr int Columns = 16;
    static constexpr int LastCol = Columns - 1;
    static constexpr const char* kTitle = "Work Breakdown Structure";
    enum Col {
        RefCol, DescriptionCol, CalendarCol, PlannedColourCol, ActualColourCol, PlannedWidthCol,
        PlannedStyleCol, ActualWidthCol, ActualStyleCol, PlannedHatchCol, ActualHatchCol,
        ChainageCol, DirectionCol, CodeCol, PlannedCountCol, ActualCountCol
    };

    ElementTable(model::ProjectStore& project, platform::TextTable& table);

    // Headings and widths of a new table.
    void setUp();
    // The decimals of the "Global chainage" column, from the project header;
    // chosen on every show.
    void chooseChainageFormat();

    // Fills every row from the records, counting planned and actual records
    // per element in one pass.
    void FillGrid();
    QString cellText(int record, int col) const;   // record 0-based

    // Converts every row, then writes every record (Ref := row). Nothing is
    // written when a cell does not convert: that cell is answered.
    std::optional<platform::CellRefusal> StoreGrid();
    // The message of the cell's value that StoreGrid would refuse, empty
    // when it reads (the reading of the column's kind).
    QString cellRefusal(int col, int row) const;
    // The same for a text of the column.
    QString refusalOf(int col, const QString& text) const;
    // A column naming an item of a list by its number (a calendar, a style,
    // a hatch, the direction, a code value): the cell's one reading; none
    // for any other column.
    std::optional<model::Reading<std::int32_t>> listReading(int col, const QString& text) const;
    // The first cell StoreGrid would refuse; nothing is stored.
    std::optional<platform::CellRefusal> refusal() const;
    // The cell shows its element's stored value again.
    void dropRefused(const platform::CellRefusal& refused);

    // The swatch of a colour cell; empty when the text is not a colour.
    std::optional<model::Colour> swatchColour(int col, int row) const;

    // Row commands. Row numbers are table rows (1..element count).
    RowOutcome AddRow(int row);                   // insert before row
    RowOutcome DownKeyOnLastRow(int row);         // append, the table not stored first
    bool isLastRow(int row) const;
    // Delete: first StoreGrid; then the caller asks when inUse(n).
    bool canDelete() const;
    bool inUse(int n) const;
    enum class Activities { None, Delete, MoveToFirst };
    RowOutcome DeleteRow(int n, Activities activities);
    // A move stores the table first; a refused cell stops it.
    RowOutcome MoveRowUp(int row);
    RowOutcome MoveRowDown(int row);
    RowOutcome CopyElement(const QString& description, bool copyPlanned, bool copyActuals, int source);

    QString clipboardText() const;
    // Pasted rows (this table's Copy, or a spreadsheet's rows) from row 1;
    // elements are appended for rows past the table. Every cell is read first:
    // one that does not read, or more rows than the list takes, refuses the
    // paste with one message and nothing changes.
    RowOutcome paste(const QString& text);

    int plannedCount(int element) const;
    int actualCount(int element) const;

private:
    // Every row as StoreGrid stores it, into converted: the cells typed in
    // read, the others keep their element's values (a chainage shown with
    // fewer decimals than it holds is not rounded). The first typed cell
    // that does not convert.
    std::optional<platform::CellRefusal> convert(std::vector<model::element>& converted) const;
    void writeNewRow(int row, model::Colour plannedColour);
    void countUse();

    model::ProjectStore& m_project;
    platform::TextTable& m_table;
    platform::EditedCells m_edited{m_table};   // the cells a store reads
    int m_chainageDecimals = 3;
    std::vector<int> m_plannedCounts;     // index = element number
    std::vector<int> m_actualCounts;
};

} // namespace structure
