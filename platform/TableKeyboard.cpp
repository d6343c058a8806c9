#include "platform/TableKeyboard.h"

#include "platform/Clipboard.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>
#include <QKeySequence>

namespace platform {

bool keyDoesNothing(int key, Qt::KeyboardModifiers modifiers, const Clipboard& clipboard)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QKeySequence pressed(QKeyCombination(held, static_cast<Qt::Key>(key)));
    return !clipboard.hasText() && QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed);
}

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
