#include "platform/TableKeyboard.h"

#include "platform/ExceptionGuard.h"
#include "platform/TypingFinisher.h"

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

bool storeTyping(MessageBoxes& messages, QAbstractItemView& table, const std::function<bool()>& store)
{
    bool stored = false;
    guarded(messages, [&] { stored = finishTyping(*table.window()) && store(); });
    if (!stored)
        bringUpTable(table);
    return stored;
}

} // namespace platform
