#include "platform/TableKeyboard.h"

#include "platform/Clipboard.h"
#include "platform/ModifierKeys.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>
#include <QKeySequence>

namespace platform {

bool keyDoesNothing(int key, Qt::KeyboardModifiers modifiers, const Clipboard& clipboard)
{
    if (modifierKey(key))
        return true;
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
