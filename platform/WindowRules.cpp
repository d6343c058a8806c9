#include "platform/WindowRules.h"

#include "platform/AppFilter.h"
#include "platform/FormFont.h"
#include "platform/KeyboardInData.h"
#include "platform/KeyStaysInItsWindow.h"
#include "platform/WindowsOnTop.h"
#include "platform/ScreenFit.h"
#include "platform/StringGrid.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTextEdit>

namespace platform {

namespace {

// The application's style, with one change: a control that a space or Enter
// acts on (a button of any kind, the colour swatch, a tab bar) keeps the
// keyboard off a click. Set as the polish of every widget, so no window
// needs to ask for it.
class ButtonsTakeNoClickFocus : public QProxyStyle {
    // Tab leaves every table and text box, so that it reaches every control
    // of the window: a list that is not a StringGrid (which moves by cell
    // and leaves past its last) is left at once, and a text of several
    // lines takes no Tab as text.
    static void leaveByTab(QWidget* widget)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !qobject_cast<StringGrid*>(widget))
            view->setTabKeyNavigation(false);
        else if (auto* text = qobject_cast<QTextEdit*>(widget))
            text->setTabChangesFocus(true);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setTabChangesFocus(true);
    }

public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        leaveByTab(widget);
        if (!actsOnKeys(*widget))
            return;
        const Qt::FocusPolicy policy = widget->focusPolicy();
        if (policy & Qt::ClickFocus)
            widget->setFocusPolicy(policy & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
    }
};

// A space on a pick-only list (a combo box that takes no typing) would open
// its list, and the rest of what is typed, and the click that follows, would
// go to the open list: the space typed after a command that left the
// keyboard there opens nothing. Alt+Down and F4 open the list.
class SpaceOpensNoPickList : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* combo = qobject_cast<QComboBox*>(watched);
        return combo && !combo->isEditable() && key->key() == Qt::Key_Space
               && !(key->modifiers() & ~Qt::KeypadModifier);
    }
};

// Enter on a push button that Tab put the keyboard on presses it, once. A
// button that is not its dialog's default button would pass Enter up, to
// nothing or to the default button; one that is presses itself.
class EnterPressesTheButtonWithTheKeyboard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || button->autoDefault() || button->isDefault()
            || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        event->accept();
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

void keepButtonsOffClickFocus()
{
    if (dynamic_cast<ButtonsTakeNoClickFocus*>(QApplication::style()))
        return;
    // The style the application would have used, by name: the proxy owns it.
    QApplication::setStyle(new ButtonsTakeNoClickFocus(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace

void applyWindowRules(QApplication& app)
{
    useFormFace();
    installScreenFit(app);
    installTypingFinisher(app);
    installWindowsOnTop(app);
    installKeyStaysInItsWindow(app);
    installTextFieldRules(app);
    installAppFilterOnce<SpaceOpensNoPickList>(app, "lvSpaceOpensNoPickList");
    installAppFilterOnce<EnterPressesTheButtonWithTheKeyboard>(app, "lvEnterPressesTheButton");
    keepButtonsOffClickFocus();
    installKeyboardInData(app);
}

} // namespace platform
