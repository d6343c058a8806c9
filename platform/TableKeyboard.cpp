#include "platform/TableKeyboard.h"

#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>

namespace platform {

void editCellAgain(QAbstractItemView& table)
{
    bringUp(table);
    if (table.isVisible() && table.currentIndex().isValid())
        table.edit(table.currentIndex());
}

void goToCell(StringGrid& grid, int col, int row)
{
    grid.setCurrentCell(col, row);
    editCellAgain(grid);
}

} // namespace platform
