#include "platform/EditorRegistration.h"

#include "platform/Services.h"
#include "platform/StoreEditors.h"

#include <QEvent>
#include <QWidget>

namespace platform {

EditorRegistration::EditorRegistration(Services& services, StoreEditor& editor, QWidget& window)
    : m_editors(services.editors)
    , m_editor(editor)
{
    m_editors.addHidden(m_editor);
    m_editors.setWindow(m_editor, window, services.messages);
    window.installEventFilter(this);
    setOpen(window.isVisible());
}

EditorRegistration::~EditorRegistration()
{
    m_editors.remove(m_editor);
}

bool EditorRegistration::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        setOpen(true);
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        setOpen(false);
    return QObject::eventFilter(watched, event);
}

void EditorRegistration::setOpen(bool open)
{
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
