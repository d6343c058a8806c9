#pragma once

#include "platform/CellRefusal.h"
#include "platform/TextTable.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace model {
class ProjectStore;
}

namespace structure {

inline constexpr const char* CodeInUseMessage = "Code in use - cannot delete";
inline constexpr const char* NoMoreValuesMessage = "No more values allowed";
inline constexpr const char* NothingToPasteMessage = "Nothing in Clipboard to Paste";

// A message the window shows for a command: text and caption. A store's
// refusal names its cell besides (text its message, no caption): the window
// tells it there.
struct TableMessage {
    QString text;
    QString caption;
    std::optional<platform::CellRefusal> refused;
};

// The detail panel's view of the current row.
struct ValueDetails {
    QString ref;
    QString description;
    std::int32_t plannedColour = 0xFF0000;
    QString plannedWidth;
    int plannedLineStyle = -1;     // list position; -1 selects nothing
    int plannedHatch = -1;
    std::int32_t actualColour = 255;
    QString actualWidth;
    int actualLineStyle = -1;
    int actualHatch = -1;
};

// The value table of one activity code and its commands, without widgets.
// Columns: 0 "Ref" (fixed), 1 "Description", 2 "Planned colour", 3 "Planned
// line width", 4 "Planned line style", 5 "Planned hatch style", 6 "Actual
// colour", 7 .. 9 the same for actual work. Row r is value r. Every command
// that adds a value refuses at 1,000 values before anything changes.
class ActivityCodeTable {
public:
    static constexpr int Columns = 10;

    ActivityCodeTable(model::ProjectStore& store, int code);

    int code() const { return m_code; }
    int valueCount() const;
    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }

    // The records into the table; a code without values shows one row "1"
    // with the default colours.
    void fill();
    // Converts every row first; on a bad cell nothing is stored and its
    // refusal is returned. What was typed on an empty code's row becomes its
    // value 1.
    std::optional<TableMessage> store();

    ValueDetails details() const;                  // of the current row
    // The message of one cell's value that store() would refuse, empty when
    // it reads: the grid judges a cell as its typing ends.
    QString cellRefusal(int col, int row) const;
    // The first cell store() would refuse, row by row; nothing is stored.
    std::optional<platform::CellRefusal> refusal() const;
    // The cell shows its value's stored text again.
    void dropRefused(const platform::CellRefusal& refused);
    // The colour a colour cell shows; nullopt when its text is not a colour.
    std::optional<std::int32_t> cellColour(int col, int row) const;

    // A click: on an empty code, value 1 is created with the store's
    // defaults and what was typed on the code's row; a typed cell it would
    // refuse leaves the code empty (store() then says why).
    void click();
    // Down key on the last row: stores, then appends a value with the store's
    // defaults and moves onto it.
    std::optional<TableMessage> downOnLastRow();
    // Add: stores, then inserts a value with the store's defaults at the
    // current row.
    std::optional<TableMessage> add();
    // Delete: the current value, unless an activity (planned or actual) uses it.
    std::optional<TableMessage> deleteCurrent();
    // Moves by row position; the current row follows the value. Stores
    // first, so what is typed moves with its value; a refused cell stops it.
    std::optional<TableMessage> moveUp();
    std::optional<TableMessage> moveDown();

    // Copy: the title line, the headings, then a row per value (none for a
    // code without values), ten quoted cells a line, no line break after the last.
    QString copyText(const QString& title) const;
    // Paste (this table's Copy under the title, or a spreadsheet's rows):
    // rows past the list are appended as new values after the last (no
    // reference or filter entry moves), written into rows 1 onwards and
    // stored. A cell that does not read refuses the paste with one message.
    std::optional<TableMessage> paste(const QString& text, const QString& title, bool hasText);

private:
    std::optional<TableMessage> refuseWhenFull(int adding) const;
    // Value 1 of a code without values, keeping what was typed on its row;
    // a typed cell refused, or no name, makes nothing.
    std::optional<TableMessage> makeFirstValue();
    // A code without values whose row holds something typed.
    bool placeholderTyped() const;
    // The placeholder row holds a name: what a first value is made with.
    bool placeholderNamed() const;
    bool valueInUse(int v) const;

    model::ProjectStore& m_store;
    int m_code;
    platform::TextTable m_table;
};

} // namespace structure
