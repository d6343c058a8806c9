#include "platform/KeyStaysInItsWindow.h"

#include "platform/AppFilter.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The window a key typed into a widget belongs to; a popup's is the window
// it opened from.
const QWidget* keyWindow(const QWidget* widget)
{
    const QWidget* w = widget->window();
    while (w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

class KeyStaysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QWidget* window = keyWindow(static_cast<QWidget*>(watched));
        const auto held = std::find_if(m_held.begin(), m_held.end(), [key](const Held& h) { return h.sameKey(*key); });
        // A fresh press starts the key anew, in the window it reaches.
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
            if (held != m_held.end())
                held->window = window;
            else
                m_held.push_back({key->nativeScanCode(), key->key(), window});
            return false;
        }
        if (type == QEvent::ShortcutOverride && !key->isAutoRepeat())
            return false;
        if (held == m_held.end())
            return false;   // pressed before the program had the keyboard
        const bool elsewhere = held->window != window;
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            m_held.erase(held);
        if (!elsewhere)
            return false;
        // Accepted, so that it neither goes on to the parent widgets nor,
        // as a shortcut override left open, runs a shortcut.
        key->accept();
        return true;
    }

private:
    struct Held {
        quint32 scanCode;     // 0 where the platform gives none
        int key;
        QPointer<const QWidget> window;
        // A key released after its modifier may report another key code
        // (Shift+1 pressed as '!', released as '1'); its scan code is the same.
        bool sameKey(const QKeyEvent& event) const
        {
            return scanCode != 0 ? event.nativeScanCode() == scanCode : event.key() == key;
        }
    };
    std::vector<Held> m_held;
};

} // namespace

void installKeyStaysInItsWindow(QCoreApplication& app)
{
    installAppFilterOnce<KeyStaysFilter>(app, "lvKeyStaysInItsWindow");
}

} // namespace platform
