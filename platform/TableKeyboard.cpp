#include "platform/TableKeyboard.h"

#include "platform/StringGrid.h"

#include <QAbstractItemView>

namespace platform {

void bringUpTable(QAbstractItemView& table)
{
    QWidget* window = table.window();
    if (!window->isVisible())
        return;
    window->raise();
    window->activateWindow();
    table.setFocus(Qt::OtherFocusReason);
}

void editCellAgain(QAbstractItemView& table)
{
    bringUpTable(table);
    if (table.isVisible() && table.currentIndex().isValid())
        table.edit(table.currentIndex());
}

void goToCell(StringGrid& grid, int col, int row)
{
    grid.setCurrentCell(col, row);
    editCellAgain(grid);
}

} // namespace platform
