#include "platform/ModalsOnTop.h"

#include "platform/AppFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Marks a modal window that holds the hint only while it shows.
const char* const kLent = "lvOnTopLent";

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

class ModalsOnTopFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow())
            return false;
        if (type == QEvent::Hide) {
            if (w->property(kLent).toBool()) {
                w->setProperty(kLent, false);
                setOnTop(*w, false);
            }
            return false;
        }
        if (w->windowModality() != Qt::NonModal && !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
            && anyWindowStaysOnTop(w)) {
            w->setProperty(kLent, true);
            setOnTop(*w, true);
        }
        return false;
    }
};

} // namespace

bool anyWindowStaysOnTop(const QWidget* except)
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == except || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

void installModalsOnTop(QCoreApplication& app)
{
    installAppFilterOnce<ModalsOnTopFilter>(app, "lvModalsOnTop");
}

} // namespace platform
