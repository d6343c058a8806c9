#include "platform/TypingFinisher.h"

#include "platform/AppFilter.h"
#include "platform/Declarations.h"
#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextEdit>
#include <QWindow>

namespace platform {

namespace {

// The declarations of the finisher's rules (Declarations.h).
class CloseStores : public QObject {
public:
    CloseStores(QObject* window, MessageBoxes& messages) : QObject(window), messages(messages) {}
    MessageBoxes& messages;
};

class KeptForTheRun : public QObject {
public:
    using QObject::QObject;
};

class Discards : public QObject {
public:
    using QObject::QObject;
};

class Closes : public QObject {
public:
    using QObject::QObject;
};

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

// The window a widget belongs to, a popup (a menu) to the window it opened from.
const QWidget* ownerWindow(const QWidget* widget)
{
    const QWidget* w = widget ? widget->window() : nullptr;
    while (w && w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

bool finishField(QWidget* focus)
{
    QWidget* field = fieldOf(focus);
    if (RefusingField* refusing = refusingField(field))
        return refusing->finishTyping();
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

void dropField(QWidget* focus)
{
    if (RefusingField* field = refusingField(fieldOf(focus)))
        field->dropTyping();
}

// A header runs a command when a click sorts by it or a drag moves its rows.
bool commandHeader(const QWidget* target)
{
    const auto* header = qobject_cast<const QHeaderView*>(target);
    if (!header && target)
        header = qobject_cast<const QHeaderView*>(target->parentWidget());   // its viewport is pressed
    return header && header->isEnabled() && (header->isSortIndicatorShown() || header->sectionsMovable());
}

// A press runs a command of its own window only on an enabled button (not a
// tab bar's scroll arrows), a list to pick from (a combo box: what is picked
// there fills the window again) or a header that sorts or moves rows.
bool runsCommand(const QWidget* target)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(target))
        return button->isEnabled() && !qobject_cast<const QTabBar*>(button->parentWidget());
    if (const auto* combo = qobject_cast<const QComboBox*>(target))
        return combo->isEnabled() && !combo->isEditable();
    return commandHeader(target);
}

bool discards(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isEnabled() && attached<Discards>(button);
}

bool closesWindow(const QWidget* target)
{
    const auto* button = qobject_cast<const QAbstractButton*>(target);
    return button && button->isEnabled() && attached<Closes>(button);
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
            if (auto* window = qobject_cast<QWindow*>(watched))
                return pressedOnWindow(*window, static_cast<QMouseEvent*>(event));
            return pressed(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        case QEvent::Shortcut:
            // A menu bar's key (Alt+F) opens a menu as a click on it does:
            // the command chosen there reads the typing.
            if (qobject_cast<QMenuBar*>(watched))
                return false;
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
        const QScopedValueRollback busy(m_busy, true);
        return !finishField(focus);
    }

    bool pressed(QWidget* target, const QMouseEvent* event)
    {
        if (!target || event->button() != Qt::LeftButton)
            return false;
        // A press not taken reaches each ancestor in turn: only the widget
        // pressed counts (a disabled button's parent is not pressed).
        if (target->childAt(event->position().toPoint()))
            return false;
        // Qt has moved the focus already to a widget that takes it by a
        // click; its focus-out ended the typing.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || within(target, fieldOf(focus)))
            return false;
        if (discards(target)) {
            const QScopedValueRollback busy(m_busy, true);
            dropField(focus);
            return false;
        }
        // The close it gives reads the typing, or asks about a refused value.
        if (closesWindow(target))
            return false;
        const QWidget* own = ownerWindow(focus);
        if (ownerWindow(target) == own) {
            // A window's own menus run commands that read the typing themselves.
            if (!runsCommand(target))
                return false;
        } else if (!target->isEnabled()) {
            return false;
        }
        return finish(focus);
    }

    // A pick list (a combo box) that takes the keyboard by a click is given
    // it before the press reaches it, and the field's focus-out would end
    // the typing as a click into another field does: a refused value would
    // go. The press is met here first, as the window's, before Qt moves the
    // keyboard, as a press on a command.
    bool pressedOnWindow(QWindow& window, const QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == &window)
                top = w;
        if (!top)
            return false;
        QWidget* target = top->childAt(top->mapFromGlobal(event->globalPosition().toPoint()));
        const QComboBox* combo = nullptr;
        for (QWidget* w = target; w && !combo && w != top; w = w->parentWidget())
            combo = qobject_cast<const QComboBox*>(w);
        QWidget* focus = QApplication::focusWidget();
        if (!combo || !runsCommand(combo) || !(combo->focusPolicy() & Qt::ClickFocus) || !focus
            || ownerWindow(focus) != top || within(focus, combo))
            return false;
        return finish(focus);
    }

    bool closing(QObject* watched, QCloseEvent* event)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !window->isVisible())
            return false;
        QWidget* focus = window->focusWidget();
        if (!focus)
            return false;
        const QScopedValueRollback busy(m_busy, true);
        const CloseStores* stores = attached<CloseStores>(window);
        if (!stores) {
            dropField(focus);
            return false;
        }
        if (finishTypingOrAsk(*window, stores->messages))
            return false;
        event->ignore();
        return true;
    }

    bool m_busy = false;
};

} // namespace

void installTypingFinisher(QCoreApplication& app)
{
    installAppFilterOnce<Finisher>(app, "lvTypingFinisher");
}

RefusingField* refusingField(QWidget* widget)
{
    return attached<RefusingField>(widget);
}

void setCloseStores(QWidget& window, MessageBoxes& messages)
{
    attach<CloseStores>(window, messages);
}

bool closeStores(const QWidget& window)
{
    return attached<CloseStores>(&window) != nullptr;
}

void keepsForTheRun(QWidget& window)
{
    attach<KeptForTheRun>(window);
}

bool isKeptForTheRun(const QWidget& window)
{
    return attached<KeptForTheRun>(&window) != nullptr;
}

void connectCancel(QAbstractButton& button, QDialog& dialog)
{
    attach<Discards>(button);
    QObject::connect(&button, &QAbstractButton::clicked, &dialog, &QDialog::reject);
}

void connectClose(QAbstractButton& button, QWidget& window)
{
    attach<Closes>(button);
    QObject::connect(&button, &QAbstractButton::clicked, &window, &QWidget::close);
}

bool finishTyping(QWidget& window)
{
    QWidget* focus = window.focusWidget();
    return !focus || finishField(focus);
}

bool finishTypingOrAsk(QWidget& window, MessageBoxes& messages)
{
    QWidget* focus = window.focusWidget();
    if (!focus)
        return true;
    if (RefusingField* field = refusingField(fieldOf(focus))) {
        const QString refusal = field->refusal();
        if (!refusal.isEmpty()) {
            if (askDropRefused(messages, refusal) == RefusedValue::GoBack) {
                bringUpField(window);
                return false;
            }
            field->dropTyping();
        }
    }
    return finishField(focus);
}

void dropTyping(QWidget& window)
{
    if (QWidget* focus = window.focusWidget())
        dropField(focus);
}

void bringUpField(QWidget& window)
{
    if (QWidget* focus = window.focusWidget())
        bringUp(*focus);
}

void bringUp(QWidget& widget)
{
    if (!widget.isVisible())
        return;
    QWidget* window = widget.window();
    window->raise();
    window->activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
}

} // namespace platform
