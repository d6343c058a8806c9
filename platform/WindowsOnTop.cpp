#include "platform/WindowsOnTop.h"

#include "platform/AppFilter.h"
#include "platform/Declarations.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The window at the top of a window's chain of parents and transient parents.
const QWindow* rootOf(const QWindow* window)
{
    while (const QWindow* up = window->parent() ? window->parent() : window->transientParent())
        window = up;
    return window;
}

bool isPopup(const QWidget& w)
{
    return w.windowType() == Qt::Popup || w.windowType() == Qt::ToolTip;
}

bool lentTheHint(const QWidget& w);

// A visible window of the program other than `except` that stays on top,
// or null; with `own`, by its own hint, not one lent to it. Qt's
// WindowStaysOnTopHint is read from the widget.
const QWidget* windowStayingOnTop(const QWidget* except, const QWindow* root = nullptr, bool own = false)
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == except || !w->isVisible() || isPopup(*w))
            continue;
        if (!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) || (own && lentTheHint(*w)))
            continue;
        if (!root || (w->windowHandle() && rootOf(w->windowHandle()) == root))
            return w;
    }
    return nullptr;
}

// What a window was lent for one showing, given back when it hides: the
// window's declaration (Declarations.h), so that it goes with it.
class Lent : public QObject {
public:
    using QObject::QObject;

    static Lent* of(const QWidget& window) { return attached<Lent>(&window); }

    bool hint = false;
    bool transientParentChanged = false;
    QPointer<QWindow> transientParent;
};

bool lentTheHint(const QWidget& w)
{
    const Lent* lent = Lent::of(w);
    return lent && lent->hint;
}

// The window's flags set without a new native window: QWidget::setWindowFlags
// would hide a window being shown. The native window reads its flags when it
// is mapped, which follows the show event.
void setOnTop(QWidget& window, bool onTop)
{
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle())
        handle->setFlags(flags);
}

// The hint alone keeps a modal window above the windows that stay on top
// when it opens, but a click on one of them raises it over the modal window
// again: the window manager keeps a window above another only while it is
// transient for it, and raises it with it. The transient parent the modal
// window gets for its showing:
// - opened over another modal window (a colour chosen in a form), that one,
//   whichever window Qt made its parent (the services' dialogs belong to the
//   main window): it stays above that one, which stays above the rest;
// - else, application-modal, none: on X11 a dialog without one is transient
//   for the program's group (ICCCM), above every window of the program,
//   however many stay on top;
// - else, window-modal, a window that stays on top under the top of its
//   chain of transient parents: Qt blocks the windows under that top, and
//   with no transient parent it would block none.
// On Wayland a dialog without a transient parent is a window of its own
// that the compositor places anywhere, and a window cannot stay on top:
// there it keeps its parent.
void lendTransientParent(QWidget& modal, Lent& lent)
{
    QWindow* handle = modal.windowHandle();
    if (!handle || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QWindow* wanted = nullptr;
    // The modal window shown goes on Qt's list of modal windows after its
    // show event: the active one is still the one below.
    const QWidget* below = QApplication::activeModalWidget();
    if (below && below != &modal && below->windowHandle()) {
        wanted = below->windowHandle();
    } else if (modal.windowModality() == Qt::WindowModal) {
        const QWidget* onTop = windowStayingOnTop(&modal, rootOf(handle));
        if (!onTop)
            return;
        wanted = onTop->windowHandle();
    }
    QWindow* parent = handle->transientParent();
    if (wanted == parent)
        return;
    lent.transientParentChanged = true;
    lent.transientParent = parent;
    handle->setTransientParent(wanted);
}

// The program's main window: the top of its chain of parents, which the
// windows that stay on top float over.
bool isMainWindow(const QWidget& w)
{
    return !w.parentWidget() && !(w.windowHandle() && w.windowHandle()->transientParent());
}

void giveBack(QWidget& w, Lent* lent)
{
    if (!lent)
        return;
    if (lent->hint)
        setOnTop(w, false);
    if (lent->transientParentChanged && w.windowHandle())
        w.windowHandle()->setTransientParent(lent->transientParent);
    delete lent;
}

// A modeless window shown, or made the active window, while another stays
// on top: it goes into their layer.
void lendHint(QWidget& w)
{
    if (Lent::of(w) || w.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    Lent& lent = attach<Lent>(w);
    lent.hint = true;
    setOnTop(w, true);
}

class WindowsOnTopFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || isPopup(*w))
            return false;
        Lent* lent = Lent::of(*w);
        if (type == QEvent::Hide) {
            const bool own = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !(lent && lent->hint);
            giveBack(*w, lent);
            if (own && !windowStayingOnTop(w, nullptr, true))
                takeBackModelessHints();
            return false;
        }
        if (w->windowModality() == Qt::NonModal) {
            if (isMainWindow(*w) || !anyWindowStaysOnTop(w))
                return false;
            lendHint(*w);
            // Made active by a command (or a click): above the ones that stay on top.
            if (type == QEvent::WindowActivate)
                w->raise();
            return false;
        }
        if (type != QEvent::Show || lent || !anyWindowStaysOnTop(w))
            return false;
        lent = &attach<Lent>(*w);
        if (!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            lent->hint = true;
            setOnTop(*w, true);
        }
        lendTransientParent(*w, *lent);
        return false;
    }

private:
    // No window stays on top by its own hint any more: the modeless ones
    // lent it go back to the plain layer, not kept above other programs.
    static void takeBackModelessHints()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowModality() == Qt::NonModal && lentTheHint(*w))
                giveBack(*w, Lent::of(*w));
    }
};

} // namespace

bool anyWindowStaysOnTop(const QWidget* except)
{
    return windowStayingOnTop(except) != nullptr;
}

void installWindowsOnTop(QCoreApplication& app)
{
    installAppFilterOnce<WindowsOnTopFilter>(app, "lvWindowsOnTop");
}

} // namespace platform
