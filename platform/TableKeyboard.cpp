#include "platform/TableKeyboard.h"

#include "platform/ExceptionGuard.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace platform {

void keyboardBackToTable(QAbstractItemView& table)
{
    QWidget* window = table.window();
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // A window may keep another (a detail dialog) as a hidden child.
        if (button->window() != window)
            continue;
        QObject::connect(button, &QAbstractButton::clicked, &table, [&table] {
            const QWidget* focus = table.window()->focusWidget();
            if (table.isVisible() && table.isEnabled() && focus != &table && !table.isAncestorOf(focus))
                table.setFocus(Qt::OtherFocusReason);
        });
    }
}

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
