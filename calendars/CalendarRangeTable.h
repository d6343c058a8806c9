#pragma once

#include "platform/CellRefusal.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace model {
struct Calendar;
}
namespace platform {
class TextTable;
}

namespace calendars {

// The non-working ranges of the detail dialog as text in its table: column 0
// the row number, 1 "Date from", 2 "Date to"; data rows from 1. A row is
// complete when both date cells hold text. Dates are written as
// model::formatDateTime writes them and read by model::parseDateTime.
class CalendarRangeTable {
public:
    static constexpr int RefCol = 0;
    static constexpr int FromCol = 1;
    static constexpr int ToCol = 2;

    explicit CalendarRangeTable(platform::TextTable& table);

    // The headings and one row per range of the calendar; one empty row 1
    // when it has none.
    void fill(const model::Calendar& calendar);
    int dataRows() const;

    // "Add row" at row: on the last row a row is appended below it; on any
    // other the rows from row down move down one and row becomes empty.
    // Returns the row to make current.
    int addRow(int row);
    // Empties row's dates, moves the dates below it up one row and removes
    // the last row; the only data row is emptied instead. false (nothing
    // changed) when row is no data row.
    bool deleteRow(int row);

    // The date cell (col, row) holds, read as OK reads it; none for an empty
    // cell or a text that is no date.
    std::optional<double> date(int col, int row) const;
    // Whether row shows one of the calendar's ranges (filled from it, not deleted since).
    bool heldRange(int row) const;
    // Bubble sort of the rows by "Date from" (strictly greater moves down);
    // the rows' numbers stay. Stops at the first row whose "Date from" does
    // not convert, leaving the exchanges made so far: that cell is refused
    // with the date's message.
    std::optional<platform::CellRefusal> sortRanges();

    // The ranges of the complete rows in table order (a range's row with an
    // empty cell is refused); a row whose start is
    // later than its end is written back exchanged. On a date that does not
    // convert nothing is written back and that cell is refused.
    struct Ranges {
        std::vector<std::pair<double, double>> ranges;
        std::optional<platform::CellRefusal> bad;
    };
    Ranges readRanges();

private:
    // An emptied cell of a range's row, refused: only Delete removes a range.
    platform::CellRefusal refusedEmpty(int col, int row) const;
    void renumber();
    // A cell's date: the calendar's own value where the cell still holds the
    // text fill wrote for it (a time finer than a second is kept), else the
    // text read.
    std::optional<double> cellDate(const QString& text) const;

    platform::TextTable& m_table;
    std::map<QString, double> m_written;   // text fill wrote -> the value it stands for
};

} // namespace calendars
