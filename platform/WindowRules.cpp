#include "platform/WindowRules.h"

#include "platform/AppFilter.h"
#include "platform/FormFont.h"
#include "platform/KeyboardInData.h"
#include "platform/KeyStaysInItsWindow.h"
#include "platform/WindowsOnTop.h"
#include "platform/ScreenFit.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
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

// A key with Alt is a command (a menu, a button's letter, Alt+Down) or
// nothing: a shortcut that matched never comes here, so Alt+F in a modal
// dialog, whose window's menu bar cannot take it, types no 'f' into the field.
// Ctrl+Alt is left alone: some keyboards give characters with it.
class AltTypesNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
            return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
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

// Application filters see an event in the reverse order of their installing,
// so this order decides who sees a key first: the keyboard-in-data rule,
// then Alt typing nothing, Enter on a button, the space on a pick list, a
// table's Paste key (rows pasted in a cell editor are the table's, not text
// the 8-bit rule refuses), the text fields' 8-bit rule, a key kept in its
// window (which must see a press before a box it opens takes the keyboard),
// the windows on top, the typing finisher, and the screen fit last. A filter
// that eats an event hides it from all after it.
void applyWindowRules(QApplication& app)
{
    useFormFace();
    installScreenFit(app);
    installTypingFinisher(app);
    installWindowsOnTop(app);
    installKeyStaysInItsWindow(app);
    installTextFieldRules(app);
    installPasteKey(app);
    installAppFilterOnce<SpaceOpensNoPickList>(app, "lvSpaceOpensNoPickList");
    installAppFilterOnce<EnterPressesTheButtonWithTheKeyboard>(app, "lvEnterPressesTheButton");
    installAppFilterOnce<AltTypesNothing>(app, "lvAltTypesNothing");
    keepButtonsOffClickFocus();
    installKeyboardInData(app);
}

} // namespace platform
