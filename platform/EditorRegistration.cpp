/*
 * Keeps a modeless editor registered with the services' editors for the registration's lifetime.
 * The editor starts among the hidden ones and moves to the open ones when its window shows, and
 * back when the program hides it. An event filter on the window drives those moves and, for
 * windows whose close stores, swallows Escape. A window with no buffer of its own is registered
 * only as a hidden editor.
 */
#include "platform/EditorRegistration.h"

#include "platform/Services.h"
#include "platform/StoreEditors.h"
#include "platform/TypingFinisher.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

EditorRegistration::EditorRegistration(Services& services, StoreEditor& editor, QWidget& window, EditorWindow kind)
    : m_editors(services.editors)
    , m_editor(editor)
    , m_window(window)
    , m_kind(kind)
{
    // Always registered hidden first. m_open starts false, so setOpen below moves it to the open
    // ones only if the window is already visible.
    m_editors.addHidden(m_editor);
    m_editors.setWindow(m_editor, window, services.messages);
    if (kind.staysOnTop)
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (kind.closeStores)
        setCloseStores(window, services.messages);
    window.installEventFilter(this);
    setOpen(window.isVisible());
}

EditorRegistration::~EditorRegistration()
{
    m_editors.remove(m_editor);
}

bool EditorRegistration::eventFilter(QObject* watched, QEvent* event)
{
    // Key events come here as they reach the window itself: none of its
    // widgets took the key.
    if (m_kind.closeStores && watched == &m_window && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        return true;
    }
    // Any show opens it, but only a hide the program asks for closes it. A spontaneous hide from
    // the window system leaves it open.
    if (event->type() == QEvent::Show)
        setOpen(true);
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        setOpen(false);
    return QObject::eventFilter(watched, event);
}

void EditorRegistration::setOpen(bool open)
{
    // A repeated show or hide in the same state does nothing, so add and addHidden never run twice
    // in a row for the same state.
    if (open == m_open)
        return;
    if (open)
        m_editors.add(m_editor);
    else
        m_editors.addHidden(m_editor);
    m_open = open;
}

TypingWindow::TypingWindow(Services& services, QWidget& window)
    : m_editors(services.editors)
{
    // Among the editors that exist, not the open ones: only a project's close visits it.
    m_editors.addHidden(*this);
    m_editors.setWindow(*this, window, services.messages);
}

TypingWindow::~TypingWindow()
{
    m_editors.remove(*this);
}

} // namespace platform
