#pragma once

#include "tests/support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QShowEvent>

#include <memory>
#include <vector>

// Every way a planner's text reaches a line edit, each as the display sends
// it: typed key by key, the Paste keys, the edit's own context menu (a
// right click, then its Paste), the middle button (the selection's text,
// where the display keeps one), a drop, and an input method's commit.
namespace arrivals {

enum class Way { Keys, PasteKeys, ContextMenu, MiddleButton, Drop, InputMethod };

inline const char* nameOf(Way way)
{
    switch (way) {
    case Way::Keys: return "typed";
    case Way::PasteKeys: return "the Paste keys";
    case Way::ContextMenu: return "the context menu's Paste";
    case Way::MiddleButton: return "the middle button";
    case Way::Drop: return "a drop";
    case Way::InputMethod: return "an input method";
    }
    return "";
}

// The ways this display offers: the middle button only where it keeps a
// selection (X11; not the offscreen platform).
inline std::vector<Way> waysOfThisDisplay()
{
    std::vector<Way> ways{Way::Keys, Way::PasteKeys, Way::ContextMenu, Way::Drop, Way::InputMethod};
    if (QGuiApplication::clipboard()->supportsSelection())
        ways.push_back(Way::MiddleButton);
    return ways;
}

// Whether `text` can come by `way`: a key types no control character (TAB
// and Enter move or end instead).
inline bool comesBy(Way way, const QString& text)
{
    // Each key is judged alone: a key types one character.
    return way != Way::Keys || (text.size() == 1 && text.front().isPrint());
}

// The line edit's own context menu, the one Qt makes for a right click or
// the Menu key (createStandardContextMenu), shown, and its Paste chosen;
// false when it had no Paste enabled. Shown to the program's rules as the
// display shows it, not as a window of its own: the offscreen platform
// would move the window activation to it and back, which a display does
// not do for a popup menu (the desktop rows open it for real).
inline bool pasteByContextMenu(QLineEdit& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    if (!menu)
        return false;
    QShowEvent shown;
    QCoreApplication::sendEvent(menu.get(), &shown);
    for (QAction* action : menu->actions()) {
        if (!action->text().contains(QLatin1String("Paste")))
            continue;
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    return false;
}

// Puts `text` into the edit at its cursor by `way`. The clipboard (and the
// selection) hold it afterwards.
inline void put(QLineEdit& edit, const QString& text, Way way)
{
    const QPoint cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // Keys go to the window's focus widget, as a keyboard sends them: an
    // edit a key closed takes no more.
    QWidget* keys = edit.window();
    switch (way) {
    case Way::Keys: keyboard::type(keys, text); break;
    case Way::PasteKeys:
        QGuiApplication::clipboard()->setText(text);
        keyboard::chord(keys, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ContextMenu:
        QGuiApplication::clipboard()->setText(text);
        (void)pasteByContextMenu(edit);
        break;
    case Way::MiddleButton:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(&edit, Qt::MiddleButton, {}, cursor);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(cursor, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &enter);
        QDragMoveEvent move(cursor, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &move);
        QDropEvent drop(QPointF(cursor), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &drop);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(&edit, &commit);
        break;
    }
    }
    // A message the way leaves for later (a drop's) comes now.
    QApplication::processEvents();
}

} // namespace arrivals
