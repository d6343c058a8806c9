#include "platform/KeyboardInData.h"

#include "platform/AppFilter.h"
#include "platform/ColourSwatch.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>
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
            if (m_tabbing && watched->isWidgetType())
                oneStopPerRadioGroup(*static_cast<QWidget*>(watched)->window());
            break;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress: m_tabbing = false; break;
        case QEvent::Show:
            if (auto* area = qobject_cast<QScrollArea*>(watched))
                keepOffFrame(*area);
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
        else if (hasFields(window))
            window.setFocus(Qt::OtherFocusReason);   // none shows now (another page, all disabled): on the
                                                     // window, where a space acts on nothing and Tab goes on
    }

    // A window of buttons alone (a message box) keeps its default button.
    static bool hasFields(const QWidget& window)
    {
        const auto all = window.findChildren<QWidget*>();
        return std::any_of(all.begin(), all.end(), [&window](const QWidget* w) {
            return w->window() == &window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !actsOnKeys(*w);
        });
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
    std::vector<Field> m_fields;
    QPointer<QWidget> m_moving;
    bool m_tabbing = false;
};

} // namespace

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
