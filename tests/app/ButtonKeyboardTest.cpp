#include "tests/app/WindowWalk.h"

#include "model/Filters.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/KeyboardInData.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

bool isButton(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const platform::ColourSwatch*>(w);
}

// The widgets of a window that run a command when clicked and could take the
// keyboard by it: push buttons, and the colour swatch that acts as one. Not
// those of a window it keeps as a hidden child.
std::vector<QWidget*> buttonsOf(QWidget& window)
{
    std::vector<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->window() == &window && isButton(w))
            found.push_back(w);
    return found;
}

std::string nameOf(const QWidget& window, const QWidget& button)
{
    QString text;
    if (const auto* push = qobject_cast<const QPushButton*>(&button))
        text = push->text();
    return QStringLiteral("\"%1\": %2 \"%3\"").arg(window.windowTitle(), button.objectName(), text).toStdString();
}

// Every window shown while it is installed, however it was opened, and each
// button as it shows (a button on a page not shown yet is made ready as its
// page shows): no button takes the keyboard by a click, and Tab reaches each.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    std::set<QString> windows;
    std::set<const QWidget*> buttons;
    std::vector<std::string> faults;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            windows.insert(w->windowTitle());
        if (!isButton(w) || !buttons.insert(w).second)
            return false;
        if (w->focusPolicy() & Qt::ClickFocus)
            faults.push_back(nameOf(*w->window(), *w) + " takes the keyboard by a click");
        if (!(w->focusPolicy() & Qt::TabFocus))
            faults.push_back(nameOf(*w->window(), *w) + " is not reached by Tab");
        return false;
    }
};

// What changed from `before` beyond one record typed into: a list that
// gained or lost records, a layout value, or a second record. An empty list
// whose table shows its one empty row gets that row as the record typed
// into. Empty when nothing else changed.
std::string beyondOneRecord(const StoreLists& before, const StoreLists& after)
{
    std::vector<std::string> changed;
    std::string beyond;
    for (std::size_t l = 0; l < before.lists.size(); ++l) {
        const StoreLists::List& a = before.lists[l];
        const StoreLists::List& b = after.lists[l];
        if (a.records.empty() && b.records.size() == 1 && !a.layout) {
            changed.push_back(a.name + " 1 (made from its empty row)");
            continue;
        }
        if (a.records.size() != b.records.size()) {
            beyond += " " + a.name + " goes from " + std::to_string(a.records.size()) + " to "
                      + std::to_string(b.records.size()) + " records;";
            continue;
        }
        for (std::size_t i = 0; i < a.records.size(); ++i) {
            if (a.records[i] == b.records[i])
                continue;
            const std::string record = a.name + " " + std::to_string(i + 1);
            if (a.layout)
                beyond += " the layout " + record + " changes;";
            else
                changed.push_back(record);
        }
    }
    // A record made from its empty row takes the next id from its counter
    // (the project's values 7 and 8: the next task id and actual sequence).
    const bool made = std::any_of(changed.begin(), changed.end(),
                                  [](const std::string& c) { return c.ends_with("(made from its empty row)"); });
    if (made)
        std::erase_if(changed, [](const std::string& c) { return c == "Project values 7" || c == "Project values 8"; });
    if (changed.size() > 1) {
        beyond += " records";
        for (const std::string& record : changed)
            beyond += " " + record;
        beyond += " change;";
    }
    return beyond;
}

class EveryWindow : public WindowWalk {
protected:
    // Each button of the window pressed as a mouse presses it, and let go
    // off it, so that it runs nothing: the keyboard stays where it was.
    void pressEach(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return;
        for (QWidget* b : buttonsOf(window)) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            const QPointer<QWidget> before = QApplication::focusWidget();
            QTest::mousePress(b, Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), before.data()) << nameOf(window, *b) << " took the keyboard";
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-4, -4));
            ++pressed;
        }
    }

    // The windows a button of this one opens, seen by ShownWindows; each is
    // answered Cancel. A button that closes the window ends the walk.
    void clickEach(QWidget& window) { clickEachButton(window); }

    int pressed = 0;
};

// Every window the main window's commands open, and the windows their
// buttons open in turn.
TEST_F(EveryWindow, NoButtonTakesTheKeyboardByAClickAndTabReachesEach)
{
    ASSERT_GT(windowCommands().size(), 30u);

    ShownWindows shown;
    walkEveryWindow([&](QWidget& window, int depth) {
        if (depth == 1) {
            pressEach(window);
            clickEach(window);
        }
        return false;
    });
    for (const std::string& fault : shown.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(shown.windows.size(), 35u);
    EXPECT_GT(shown.buttons.size(), 150u);
    EXPECT_GT(pressed, 100);
}

// The walks' cases, one per command, made when the cases were registered:
// the commands a walk finds in the program started for a case.
TEST_F(EveryWindow, EachCommandIsACaseOfTheWalks)
{
    std::vector<std::string> names;
    for (const QAction* action : windowCommands())
        names.push_back(action->objectName().toStdString());
    EXPECT_EQ(names, windowCommandNames());
    EXPECT_GT(names.size(), 30u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// Where the keyboard sits in every window: at opening, and after a click on
// each control a click reaches (buttons of every kind, swatches, pick lists,
// the tabs of a tab bar), what it opens answered Cancel, never on a control
// that a space or Enter acts on. " x" and Enter are typed there each time,
// and Tab is walked once per window. They may type into the data and change
// the one record typed into; a question that is not the refusal of what was
// typed, a dialog, another control changed, another record or a layout
// changed, a list grown or shrunk, a control Tab missed, each fails. A case
// for each command: its windows, and the dialogs they open.
class KeyboardWalk : public EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        EveryWindow::SetUp();
        fillProject(form->store());
        // Drawn as a project opened is, so that the automatic range covers
        // the records before any window is typed into.
        form->RedrawChart();
        form->chartView().flushChartDrawing();
    }

    // Rows in the tables the walk opens: two tasks, an actual, a schematic
    // shape, line and text, a milestone.
    static void fillProject(model::ProjectStore& p)
    {
        model::writeField(p.Project.Name, QStringLiteral("Walk"));
        for (int i = 1; i <= 2; ++i) {
            model::planned t;
            t.Ref = i;
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            model::writeField(t.Description, QStringLiteral("Task %1").arg(i));
            t.ChainageFrom = (i - 1) * 100.0;
            t.ChainageTo = i * 100.0;
            (void)p.Planned.add(t);
        }
        model::actual a;
        a.Ref = a.SavedSequence = ++p.NextActualSeq;
        model::writeField(a.Description, QStringLiteral("Trial pit"));
        a.ChainageTo = 50;
        (void)p.Actuals.add(a);
        model::SchemShape shape;
        shape.Index = 1;
        shape.ShapeType = 1;
        shape.Length = shape.Height = 1.0f;
        shape.LineWidth = 1;
        (void)p.SchemShapes.add(shape);
        model::SchemLine line;
        line.Index = 1;
        line.EndChainage = 50;
        line.LineWidth = 1;
        (void)p.SchemLines.add(line);
        model::SchemText text;
        text.Index = 1;
        model::writeField(text.Text, QStringLiteral("Gate"));
        model::writeField(text.FontName, QStringLiteral("Arial"));
        text.FontSize = 10;
        (void)p.SchemTexts.add(text);
        model::DateMilestone m;
        m.Ref = 1;
        model::writeField(m.Text, QStringLiteral("Handover"));
        (void)p.DateMilestones.add(m);
    }


    static std::string describe(const QWidget* w)
    {
        if (!w)
            return "nothing";
        QString text;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        return QStringLiteral("%1 %2 \"%3\" in \"%4\"")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text, w->window()->windowTitle())
            .toStdString();
    }

    // The control clicked: a widget, or a tab of a tab bar.
    struct Target {
        QPointer<QWidget> widget;
        int tab = -1;
    };

    static std::vector<Target> targetsOf(QWidget& window)
    {
        std::vector<Target> found;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->window() != &window)
                continue;
            if (auto* bar = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i)
                    found.push_back({w, i});
            } else if (platform::actsOnKeys(*w) || qobject_cast<QComboBox*>(w) || w->inherits("schematic::SwatchBox")) {
                found.push_back({w, -1});
            }
        }
        return found;
    }

    // What typing may not change besides the widget with the keyboard: each
    // button's check, each tab bar's page, each pick list's pick, each
    // view's rows.
    static QStringList stateOf(QWidget& window, const QWidget* focus)
    {
        QStringList state;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->window() != &window || w == focus || (focus && w->isAncestorOf(focus)))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
                state << QString::fromStdString(describe(w)) + (b->isChecked() ? QStringLiteral(" ticked") : QString());
            else if (auto* bar = qobject_cast<QTabBar*>(w))
                state << QString::fromStdString(describe(w)) + QString::number(bar->currentIndex());
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                state << QString::fromStdString(describe(w)) + QString::number(combo->currentIndex());
            else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
                state << QString::fromStdString(describe(w)) + QString::number(view->model()->rowCount());
        }
        return state;
    }

    static bool activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window, 300);
    }

    QWidget* keyboardIn(QWidget& window) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &window ? f : window.focusWidget();
    }

    // The keyboard is on no control a space or Enter acts on, unless the
    // window has push buttons alone (a message box keeps its default).
    void judgeKeyboard(QWidget& window, const std::string& when)
    {
        QWidget* f = keyboardIn(window);
        if (f && platform::actsOnKeys(*f) && !platform::buttonsAlone(window))
            faults.push_back(describe(f) + " has the keyboard " + when);
    }

    void click(const Target& target)
    {
        QWidget* w = target.widget;
        if (target.tab >= 0) {
            QTest::mouseClick(w, Qt::LeftButton, {}, static_cast<QTabBar*>(w)->tabRect(target.tab).center());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QTest::mouseClick(combo, Qt::LeftButton);
            combo->hidePopup();
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        QApplication::processEvents();
    }

    // " x" and Enter where the keyboard is. A message that refuses what was
    // just typed, quoting it, is the typing's own answer; what typing and
    // Enter change in the store is the one record typed into, nothing more.
    void typeAndJudge(QWidget& window, const std::string& when)
    {
        QWidget* f = keyboardIn(window);
        if (!f)
            return;
        const QString typing = QStringLiteral(" x");
        const StoreLists before = listsOf(form->store());
        const QByteArray fileBefore = storeBytes(form->store());
        const QStringList state = stateOf(window, f);
        const std::size_t boxes = messages->shown().size();
        const std::size_t modals = modalShown.size();
        const QPointer<QWidget> alive(&window);
        // Key by key to where the keyboard is, as a keyboard types: a key
        // refused for another window's value sends the keyboard there.
        const QPointer<QWidget> first(f);
        for (const QChar c : typing) {
            QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : first.data();
            if (!to)
                break;
            keyboard::type(to, QString(c));
            QApplication::processEvents();
        }
        const std::string typed = "\" x\" typed " + when + " into " + describe(f);
        const std::size_t asked = messages->shown().size() - boxes;
        if (asked > 1) {
            std::string texts;
            for (std::size_t i = boxes; i < messages->shown().size(); ++i)
                texts += " \"" + messages->shown()[i].text.toStdString() + "\"";
            findings.push_back(typed + " asks " + std::to_string(asked) + " times:" + texts);
        } else if (asked == 1) {
            const QString text = messages->shown().back().text;
            const bool refusesTheTyping = text.contains(QLatin1Char('\'') + typing + QLatin1Char('\''))
                                          || text.contains(QLatin1Char('\'') + typing.trimmed() + QLatin1Char('\''));
            if (!refusesTheTyping)
                findings.push_back(typed + " asks \"" + text.toStdString() + "\"");
        }
        if (modalShown.size() != modals)
            findings.push_back(typed + " opens " + modalShown.back().toStdString());
        if (const std::string beyond = beyondOneRecord(before, listsOf(form->store())); !beyond.empty())
            findings.push_back(typed + " changes the store:" + beyond);
        if (!alive || !window.isVisible())
            return;
        // The first record of an empty table, made by the typing, is shown
        // in the window's other controls: that is the record, not a setting.
        bool firstRecordMade = false;
        const StoreLists afterTyping = listsOf(form->store());
        for (std::size_t l = 0; l < before.lists.size() && l < afterTyping.lists.size(); ++l)
            firstRecordMade = firstRecordMade
                              || (before.lists[l].records.empty() && !afterTyping.lists[l].records.empty());
        if (const QStringList now = stateOf(window, f); now != state && !firstRecordMade) {
            if (now.size() != state.size())
                findings.push_back(typed + " adds or takes away controls");
            for (qsizetype i = 0; i < std::min(now.size(), state.size()); ++i)
                if (now[i] != state[i])
                    findings.push_back(typed + " changes another control: " + state[i].toStdString() + " -> "
                                       + now[i].toStdString());
        }
        keyboard::returnKey(keyboardIn(window));
        QApplication::processEvents();
        if (!alive || !window.isVisible())
            return;
        if (const std::string beyond = beyondOneRecord(before, listsOf(form->store())); !beyond.empty())
            findings.push_back(typed + ", then Enter, changes the store:" + beyond);
        // The lists named here are the whole store: what the file keeps
        // changes only where one of them does.
        if (storeBytes(form->store()) != fileBefore && sameLists(before, listsOf(form->store())))
            findings.push_back(typed + ", then Enter, changes the store outside the lists the walk names");
        ++typings;
    }

    // Tab from where the keyboard is reaches every control of the window
    // that takes it, and comes round. Tab inside a table or a text area
    // moves within it; those windows are left to the tables' own walk.
    void tabThrough(QWidget& window)
    {
        std::set<QWidget*> wanted;
        // Radio buttons of one exclusive group are one stop, as on Windows:
        // the checked one, or the first when none is; arrows move inside.
        std::map<const QObject*, std::vector<QAbstractButton*>> groups;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->window() != &window || !w->isVisible() || !w->isEnabled() || w->focusProxy())
                continue;
            if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                if (QButtonGroup* group = radio->group(); group && group->exclusive()) {
                    groups[group].push_back(radio);
                    continue;
                }
                if (radio->autoExclusive()) {
                    groups[radio->parent()].push_back(radio);
                    continue;
                }
            }
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QScrollArea*>(w))
                return;
            wanted.insert(w);
        }
        for (const auto& [group, radios] : groups) {
            const auto checked = std::find_if(radios.begin(), radios.end(),
                                              [](const QAbstractButton* b) { return b->isChecked(); });
            wanted.insert(checked != radios.end() ? *checked : radios.front());
        }
        const QPointer<QWidget> start = keyboardIn(window);
        std::set<QWidget*> reached;
        for (std::size_t i = 0; i < 2 * wanted.size() + 2; ++i) {
            QWidget* f = keyboardIn(window);
            if (!f)
                break;
            reached.insert(f);
            const QPointer<QWidget> alive(&window);
            keyboard::tab(f);
            QApplication::processEvents();
            if (!alive || !window.isVisible())
                return;
        }
        for (QWidget* w : wanted)
            if (!reached.count(w) && w->isVisible())
                findings.push_back(describe(w) + " is not reached by Tab");
        ++tabbed;
        if (start)
            start->setFocus(Qt::OtherFocusReason);
    }

    // Each control of the window clicked in turn, from where the last
    // opening left off; true when the window closed before the last one.
    bool clickEachControl(QWidget& window)
    {
        int& next = nextControl[command + QLatin1Char('/') + window.windowTitle()];
        const QPointer<QWidget> alive(&window);
        const std::vector<Target> targets = targetsOf(window);
        while (next < static_cast<int>(targets.size())) {
            const Target& target = targets[static_cast<std::size_t>(next++)];
            if (!alive || !window.isVisible())
                return true;
            if (!target.widget || !target.widget->isVisible() || !target.widget->isEnabled())
                continue;
            const std::string what = describe(target.widget)
                                     + (target.tab >= 0 ? " tab " + std::to_string(target.tab) : std::string());
            const QPointer<QWidget> before = keyboardIn(window);
            click(target);
            ++clicks;
            if (!alive || !window.isVisible())
                return next < static_cast<int>(targets.size());
            if (!activate(window))
                continue;
            judgeKeyboard(window, "after a click on " + what);
            QWidget* now = keyboardIn(window);
            // A table's corner button is part of its table, and a cell's
            // editor part of the table it edits; a click that finds the
            // keyboard on the window itself may put it in a field.
            const bool intoItsTable = target.widget->inherits("QTableCornerButton") && now
                                      && (now == target.widget->parentWidget()
                                          || target.widget->parentWidget()->isAncestorOf(now));
            const bool intoItsCell = before && now && qobject_cast<QAbstractItemView*>(before.data())
                                     && before->isAncestorOf(now);
            const bool fromTheWindow = before == &window && now && !platform::actsOnKeys(*now);
            if (before && now != before && before->window() == &window && before->isVisible() && before->isEnabled()
                && !platform::actsOnKeys(*before) && target.tab < 0 && !qobject_cast<QComboBox*>(target.widget.data())
                && !intoItsTable && !intoItsCell && !fromTheWindow)
                findings.push_back("a click on " + what + " moves the keyboard from " + describe(before) + " to "
                                 + describe(now));
            typeAndJudge(window, "after a click on " + what);
            if (!alive)
                return next < static_cast<int>(targets.size());
        }
        return false;
    }

    std::vector<std::string> faults;
    // What typing did besides typing, a click that moved the keyboard, and
    // what Tab did not reach.
    std::vector<std::string> findings;
    std::map<QString, int> nextControl;
    int clicks = 0;
    int typings = 0;
    int tabbed = 0;
};

// The windows the command opens, and the dialogs they open; the main
// window at start and after the command.
TEST_P(KeyboardWalk, TheKeyboardStaysInTheDataAndTypingRunsNoCommand)
{
    ASSERT_TRUE(activate(*form));
    judgeKeyboard(*form, "at start");
    std::set<QString> windows;
    std::set<QString> typedAtOpening;
    afterCommand = [&] {
        if (activate(*form))
            judgeKeyboard(*form, "after " + command.toStdString());
    };
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        windows.insert(window.windowTitle());
        if (!activate(window))
            return false;
        judgeKeyboard(window, "at opening");
        if (depth > 1)
            return false;
        if (typedAtOpening.insert(command + QLatin1Char('/') + window.windowTitle()).second) {
            const QPointer<QWidget> alive(&window);
            tabThrough(window);
            if (!alive || !window.isVisible())
                return true;
            typeAndJudge(window, "at opening");
            if (!alive || !window.isVisible())
                return true;
        }
        return clickEachControl(window);
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    // No finding is meant so: each one fails.
    for (const std::string& finding : findings)
        ADD_FAILURE() << finding;
    std::cout << windows.size() << " windows, " << clicks << " clicks, " << typings << " typings, " << tabbed
              << " tabbed through\n";
}

INSTANTIATE_TEST_SUITE_P(EachCommand, KeyboardWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
