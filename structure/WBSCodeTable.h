#pragma once

#include "structure/ElementTable.h"

#include <QString>

namespace model {
class ProjectStore;
}
namespace platform {
class TextTable;
}

namespace structure {

// The logic of the "WBS Code" table: one row per WBS code value (number and
// description). A value's number is its row; column 0 is only shown. An
// empty list shows one placeholder row "1" until a value is made.
class WBSCodeTable {
public:
    WBSCodeTable(model::ProjectStore& project, platform::TextTable& table);

    void setUp();
    void ClearGrid();
    void FillGrid();
    // Writes rows 1..count into the values (Ref := row). A description is a
    // value's name: one typed blank is refused, and then nothing is stored.
    std::optional<platform::CellRefusal> StoreGrid();
    // StoreGrid, where a description typed on an empty list's placeholder row
    // first makes value 1 of it, as a click on the row does: typing is
    // never dropped by a close or Enter. A refused cell is badCell.
    RowOutcome storeTyping();

    // The message of the cell's value that StoreGrid would refuse, empty
    // when it takes it: a description typed blank.
    QString cellRefusal(int col, int row) const;
    // The first cell StoreGrid would refuse; nothing is stored.
    std::optional<platform::CellRefusal> refusal() const;
    // The cell shows its value's stored description again.
    void dropRefused(const platform::CellRefusal& refused);

    // A click on the placeholder row of an empty list makes value 1.
    RowOutcome click(int row);
    RowOutcome DownKeyOnLastRow(int row);
    bool isLastRow(int row) const;
    RowOutcome Add(int row);
    // Delete value n; refused with "Code in use - cannot delete" while an
    // element refers to it; nothing happens with a single value. Add, the
    // Down key, Delete and a move store the table first: a refused cell
    // stops them.
    RowOutcome Delete(int n);
    RowOutcome MoveUp(int row);
    RowOutcome MoveDown(int row);

    // The title line, the headings, then a row per value (none for an empty list).
    QString clipboardText(const QString& title) const;
    // Pasted rows (this table's Copy under the title, or a spreadsheet's)
    // fill rows 1 onwards; values for rows past the list are appended after
    // the last one, then the table is stored and refilled. A description the
    // record cannot hold refuses the paste with one message.
    RowOutcome paste(const QString& text, const QString& title);

private:
    model::ProjectStore& m_project;
    platform::TextTable& m_table;
};

} // namespace structure
