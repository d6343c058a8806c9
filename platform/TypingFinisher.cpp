#include "platform/TypingFinisher.h"

#include "platform/DateEdit.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace platform {

namespace {

// The field the focus widget belongs to: a spin box or combo box holds the
// line edit that has the focus.
QWidget* fieldOf(QWidget* focus)
{
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            return w;
    return focus;
}

bool takesTyping(const QWidget* field)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(field) || qobject_cast<const QAbstractSpinBox*>(field)
           || qobject_cast<const QTextEdit*>(field) || qobject_cast<const QPlainTextEdit*>(field);
}

// Inside the field, its popups (a calendar, a list) included: popups are
// windows of their own, so QWidget::isAncestorOf does not reach them.
bool within(const QWidget* widget, const QWidget* field)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == field)
            return true;
    return false;
}

bool finishField(QWidget* focus)
{
    QWidget* field = fieldOf(focus);
    if (auto* date = qobject_cast<DateEdit*>(field))
        return date->finishTyping();
    if (!takesTyping(field))
        return true;
    // The field's own focus-out ends the typing as every form expects it
    // (a cell editor writes its cell and closes). The focus comes back:
    // a press that runs no command leaves the planner where they were.
    QPointer<QWidget> back = field;
    for (QWidget* w = field->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            back = view;   // the cell editor is gone after its focus-out
    field->clearFocus();
    if (back && back->isVisible() && back->isEnabled() && back->window()->isActiveWindow())
        back->setFocus(Qt::OtherFocusReason);
    return true;
}

class Finisher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_busy)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return pressed(watched);
        case QEvent::Shortcut:
            return finish(QApplication::focusWidget());
        case QEvent::Close:
            return closing(watched, static_cast<QCloseEvent*>(event));
        default:
            return false;
        }
    }

private:
    // True stops the event: the field refused what was typed.
    bool finish(QWidget* focus)
    {
        if (!focus)
            return false;
        m_busy = true;
        const bool finished = finishField(focus);
        m_busy = false;
        return !finished;
    }

    bool pressed(QObject* watched)
    {
        // Qt has moved the focus already to a widget that takes it by a
        // click; its focus-out ended the typing.
        auto* target = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (!target || !focus || within(target, fieldOf(focus)))
            return false;
        // Scrolling the table keeps a cell being typed open.
        if (qobject_cast<QAbstractSlider*>(target))
            return false;
        return finish(focus);
    }

    bool closing(QObject* watched, QCloseEvent* event)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !window->isVisible())
            return false;
        QWidget* focus = window->focusWidget();
        if (!focus || !finish(focus))
            return false;
        event->ignore();
        return true;
    }

    bool m_busy = false;
};

} // namespace

void installTypingFinisher(QCoreApplication& app)
{
    // Finisher has no meta-object of its own: findChild<Finisher*> would
    // take any child for one (and UBSan stops the program at it).
    for (const QObject* child : app.children())
        if (dynamic_cast<const Finisher*>(child))
            return;
    app.installEventFilter(new Finisher(&app));
}

bool finishTyping(QWidget& window)
{
    QWidget* focus = window.focusWidget();
    return !focus || finishField(focus);
}

} // namespace platform
