#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

#include <optional>

namespace platform {

// A cell a table's store would refuse: where it is, and the message that says why.
struct CellRefusal {
    int row = 0;
    int col = 0;
    QString text;
};

// A close that stores meets the table's refused values one at a time: each is
// dropped, or the planner goes back to it (goToCell(col, row)) and false
// stops the close. Table gives refusal() and dropRefused(const CellRefusal&).
template <class Table, class GoToCell>
bool dropRefusedOrGoBack(MessageBoxes& messages, Table& table, GoToCell goToCell)
{
    while (const std::optional<CellRefusal> refused = table.refusal()) {
        if (askDropRefused(messages, refused->text) == RefusedValue::GoBack) {
            goToCell(refused->col, refused->row);
            return false;
        }
        table.dropRefused(*refused);
    }
    return true;
}

} // namespace platform
