#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace platform {

// A cell a table's store refuses: where it is (1-based row, column), and the
// message that says why. Every table's check of its cells answers this.
struct CellRefusal {
    int row = 0;
    int col = 0;
    QString message;
};

// The box a refusal is told in: the error box; the plain box without a
// caption (a date's own message, the schematic tables); or the error box
// without a caption (a value's conversion failing, the code values).
enum class RefusalBox { Error, Plain, UntitledError };

inline MessageBoxCall refusalBox(const QString& message, RefusalBox box)
{
    switch (box) {
    case RefusalBox::Plain: return {message, {}, Buttons::Ok, Icon::None};
    case RefusalBox::UntitledError: return {message, {}, Buttons::Ok, Icon::Error};
    case RefusalBox::Error: break;
    }
    return {message, QStringLiteral("Error"), Buttons::Ok, Icon::Error};
}

// The first refused cell, as a store reads the table: rows firstRow..lastRow
// in order, in each row the columns cols in their order (a list, or a span
// such as std::views::iota(first, end)). judge(col, row) is the cell's
// message, empty when it reads (or is not read at all).
template <class Columns, class Judge>
std::optional<CellRefusal> firstRefusal(int firstRow, int lastRow, const Columns& cols, Judge&& judge)
{
    for (int row = firstRow; row <= lastRow; ++row)
        for (const int col : cols)
            if (QString message = judge(col, row); !message.isEmpty())
                return CellRefusal{row, col, std::move(message)};
    return std::nullopt;
}

template <class Judge>
std::optional<CellRefusal> firstRefusal(int firstRow, int lastRow, std::initializer_list<int> cols, Judge&& judge)
{
    return firstRefusal<std::initializer_list<int>>(firstRow, lastRow, cols, std::forward<Judge>(judge));
}

// A close that stores meets the table's refused values one at a time: each is
// dropped, or the planner goes back to it (goToCell(col, row)) and false
// stops the close. Table gives refusal() and dropRefused(const CellRefusal&).
template <class Table, class GoToCell>
bool dropRefusedOrGoBack(MessageBoxes& messages, Table& table, GoToCell goToCell)
{
    while (const std::optional<CellRefusal> refused = table.refusal()) {
        if (askDropRefused(messages, refused->message) == RefusedValue::GoBack) {
            goToCell(refused->col, refused->row);
            return false;
        }
        table.dropRefused(*refused);
    }
    return true;
}

} // namespace platform
