#include "platform/KeyboardInData.h"

#include "platform/AppFilter.h"
#include "platform/ColourSwatch.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool takesKeyboard(const QWidget& w, const QWidget& window)
{
    return w.window() == &window && w.isVisibleTo(&window) && w.isEnabled() && (w.focusPolicy() & Qt::TabFocus)
           && !w.focusProxy();
}

// A scroll area that holds fields (a form fitted to a small screen) is no
// view of its own: its fields are the data.
bool isView(const QWidget& w)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(&w);
    if (!area)
        return false;
    const auto* scroll = qobject_cast<const QScrollArea*>(&w);
    if (!scroll || !scroll->widget())
        return true;
    const auto inside = scroll->widget()->findChildren<QWidget*>();
    return std::none_of(inside.begin(), inside.end(),
                        [](const QWidget* c) { return c->focusPolicy() & Qt::TabFocus; });
}

class KeyboardInDataFilter : public QObject {
public:
    explicit KeyboardInDataFilter(QCoreApplication* app) : QObject(app)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { moveOff(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            m_tabbing = key == Qt::Key_Tab || key == Qt::Key_Backtab;
            if (watched->isWidgetType())
                m_opening.erase(static_cast<QWidget*>(watched)->window());
            if (m_tabbing && watched->isWidgetType())
                oneStopPerRadioGroup(*static_cast<QWidget*>(watched)->window());
            break;
        }
        case QEvent::KeyRelease: m_tabbing = false; break;
        case QEvent::MouseButtonPress:
            m_tabbing = false;
            if (watched->isWidgetType())
                m_opening.erase(static_cast<QWidget*>(watched)->window());
            break;
        case QEvent::Show:
            if (auto* area = qobject_cast<QScrollArea*>(watched))
                keepOffFrame(*area);
            if (watched->isWidgetType() && !event->spontaneous())
                opens(*static_cast<QWidget*>(watched));
            break;
        case QEvent::Hide:
            if (watched->isWidgetType() && !event->spontaneous())
                closes(*static_cast<QWidget*>(watched));
            break;
        case QEvent::FocusIn: {
            if (!watched->isWidgetType())
                break;
            auto* w = static_cast<QWidget*>(watched);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (auto* area = qobject_cast<QScrollArea*>(w); area && keepOffFrame(*area)) {
                m_moving = w;      // took it before its fields showed: it goes back
                break;
            }
            if (!actsOnKeys(*w)) {
                remember(*w);
                // QDialog hands a focus event to itself as it shows, before
                // the keyboard is in any of its fields.
                if (w != w->window() && reason != Qt::MouseFocusReason && m_opening.erase(w->window()))
                    selectProposed(*w);
                break;
            }
            const bool byTab = m_tabbing && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
            if (!byTab)
                m_moving = w;
            break;
        }
        default: break;
        }
        return false;
    }

private:
    // Radio buttons of one exclusive group are one Tab stop, as on Windows:
    // the checked one, or each while none is; arrows move inside the group.
    // Set as Tab is pressed, so that it follows every change of the check,
    // however made.
    static void oneStopPerRadioGroup(QWidget& window)
    {
        std::vector<std::pair<const QObject*, QRadioButton*>> radios;
        for (QRadioButton* r : window.findChildren<QRadioButton*>()) {
            if (r->window() != &window)
                continue;
            if (QButtonGroup* group = r->group(); group && group->exclusive())
                radios.emplace_back(group, r);
            else if (!r->group() && r->autoExclusive())
                radios.emplace_back(r->parent(), r);
        }
        for (const auto& [group, radio] : radios) {
            const bool anyChecked = std::any_of(radios.begin(), radios.end(), [group = group](const auto& other) {
                return other.first == group && other.second->isChecked();
            });
            const bool stop = radio->isChecked() || !anyChecked;
            const Qt::FocusPolicy policy = stop ? Qt::TabFocus : Qt::NoFocus;
            if (radio->focusPolicy() != policy && !radio->hasFocus())
                radio->setFocusPolicy(policy);
        }
    }

    // A scroll area that holds fields is a frame round them, no field of
    // its own: neither a click on it (or on a control in it that takes no
    // click focus, which Qt passes up to the nearest ancestor that does) nor
    // Tab leaves the keyboard on it. True when it is such a frame.
    static bool keepOffFrame(QScrollArea& area)
    {
        if (isView(area))
            return false;
        area.setFocusPolicy(Qt::NoFocus);
        return true;
    }

    // After the focus change is complete, so that the control's own focus
    // handling has run and the move is a change of its own.
    void moveOff(QWidget* now)
    {
        if (!now || now != m_moving)
            return;
        m_moving = nullptr;
        QWidget& window = *now->window();
        QWidget* back = lastField(window);
        if (!back)
            back = dataOf(window);
        if (back)
            back->setFocus(Qt::OtherFocusReason);
        else if (!buttonsAlone(window))
            window.setFocus(Qt::OtherFocusReason);   // none shows now (another page, all disabled), or a window
                                                     // of choices alone: on the window, where a space acts on
                                                     // nothing, Enter is its default button and Tab goes on
    }

    // A window shown: the text its field with the keyboard proposes is
    // selected as the keyboard arrives there; and a modal one remembers the
    // window it was opened from.
    void opens(QWidget& w)
    {
        if (!w.isWindow() || w.windowType() == Qt::Popup || w.windowType() == Qt::ToolTip)
            return;
        m_opening.insert(&w);
        if (w.windowModality() == Qt::NonModal)
            return;
        std::erase_if(m_openers, [](const Opener& o) { return !o.dialog || !o.from; });
        QWidget* from = QApplication::activeModalWidget();
        if (!from || from == &w)
            from = QApplication::activeWindow();
        if (from && from != &w && from->windowType() != Qt::Popup)
            m_openers.push_back({&w, from});
    }

    // A modal window closed: the window it was opened from has the keyboard
    // again, on the widget that had it there. The window manager would give
    // it to the dialog's parent (the services' dialogs belong to the main
    // window), whichever window opened it.
    void closes(QWidget& w)
    {
        m_opening.erase(&w);
        const auto it = std::find_if(m_openers.begin(), m_openers.end(), [&w](const Opener& o) { return o.dialog == &w; });
        if (it == m_openers.end())
            return;
        const QPointer<QWidget> from = it->from;
        m_openers.erase(it);
        if (from && from->isVisible() && QApplication::activeWindow() != from)
            from->activateWindow();
    }

    // A proposed text (a new baseline's name, a calendar's) is typed over,
    // not appended to, as the keyboard arrives in its field at opening.
    static void selectProposed(QWidget& field)
    {
        QLineEdit* edit = qobject_cast<QLineEdit*>(&field);
        if (auto* combo = qobject_cast<QComboBox*>(&field); combo && combo->isEditable())
            edit = combo->lineEdit();
        if (edit && !edit->isReadOnly())
            edit->selectAll();
    }

    void remember(QWidget& field)
    {
        QWidget* window = field.window();
        std::erase_if(m_fields, [window](const Field& f) { return !f.window || !f.field || f.window == window; });
        m_fields.push_back({window, &field});
    }

    QWidget* lastField(QWidget& window) const
    {
        for (const Field& f : m_fields)
            if (f.window == &window && f.field && takesKeyboard(*f.field, window))
                return f.field;
        return nullptr;
    }

    struct Field {
        QPointer<QWidget> window;
        QPointer<QWidget> field;
    };
    struct Opener {
        QPointer<QWidget> dialog;
        QPointer<QWidget> from;
    };

    std::vector<Field> m_fields;
    std::vector<Opener> m_openers;
    // Windows shown whose keyboard has not yet arrived in a field, nor been
    // used: a key or a click there ends the opening.
    std::set<const QWidget*> m_opening;
    QPointer<QWidget> m_moving;
    bool m_tabbing = false;
};

} // namespace

bool buttonsAlone(const QWidget& window)
{
    const auto all = window.findChildren<QWidget*>();
    return std::none_of(all.begin(), all.end(), [&window](const QWidget* w) {
        return w->window() == &window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
               && !qobject_cast<const QPushButton*>(w);
    });
}

bool actsOnKeys(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QTabBar*>(&widget)
           || qobject_cast<const ColourSwatch*>(&widget);
}

QWidget* dataOf(QWidget& window)
{
    QWidget* field = nullptr;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (!takesKeyboard(*w, window) || actsOnKeys(*w))
            continue;
        if (isView(*w))
            return w;
        if (!field)
            field = w;
    }
    return field;
}

void installKeyboardInData(QCoreApplication& app)
{
    installAppFilterOnce<KeyboardInDataFilter>(app, "lvKeyboardInData");
}

} // namespace platform
