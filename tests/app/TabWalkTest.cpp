#include "tests/app/WindowWalk.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/support/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Where Tab puts the keyboard, as a stop of the walk: a cell editor counts
// as its table, the line edit of a spin box or a combo box as that field.
QWidget* stopOf(QWidget* focus, const QWidget& window)
{
    // Tab reaches the checked one of radio buttons that exclude each other,
    // the arrow keys the others: the group is one stop.
    if (const auto* radio = qobject_cast<const QRadioButton*>(focus); radio && radio->autoExclusive())
        return focus->parentWidget();
    QWidget* stop = focus;
    for (QWidget* w = focus; w && w != &window; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            stop = w;
    return stop;
}

// Every control of the window that Tab should reach: shown, enabled, taking
// the keyboard by Tab (the pages of a tab widget not shown are not shown).
std::set<QWidget*> stopsOf(QWidget& window)
{
    std::set<QWidget*> stops;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || !w->isEnabled() || w->focusProxy()
            || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        stops.insert(stopOf(w, window));
    }
    return stops;
}

std::string nameOf(const QWidget& window, const QWidget* w)
{
    if (!w)
        return "nothing";
    return QStringLiteral("\"%1\": %2 (%3)")
        .arg(window.windowTitle(), w->objectName(), QString::fromLatin1(w->metaObject()->className()))
        .toStdString();
}

int cellsOf(const QWidget* stop)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(stop);
    return view && view->model() ? view->model()->rowCount() * view->model()->columnCount() : 0;
}

class TabWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // Tab from where the window put the keyboard until every control was
    // reached. Tab leaves each table after its cells; one that keeps it is a
    // fault, and Ctrl+Tab goes on from there. No Tab opens a dialog (an
    // unexpected one is reported as it opens) or takes the keyboard out of
    // the window.
    void walk(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return;
        const std::set<QWidget*> expected = stopsOf(window);
        if (expected.empty())
            return;
        int limit = 10;
        for (QWidget* s : expected)
            limit += 2 + cellsOf(s);
        std::set<QWidget*> reached;
        QWidget* stop = nullptr;
        int stayed = 0;
        walking = true;
        for (int tabs = 0; tabs < limit && !std::includes(reached.begin(), reached.end(), expected.begin(),
                                                           expected.end());
             ++tabs) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != &window) {
                faults.push_back(nameOf(window, focus) + " has the keyboard after a Tab");
                break;
            }
            keyboard::tab(focus);
            QWidget* now = stopOf(QApplication::focusWidget(), window);
            reached.insert(now);
            stayed = now == stop ? stayed + 1 : 0;
            stop = now;
            if (qobject_cast<QAbstractItemView*>(now) && stayed > cellsOf(now) + 1) {
                faults.push_back(nameOf(window, now) + ": Tab never leaves the table");
                keyboard::chord(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                stayed = 0;
            }
        }
        walking = false;
        ++walked;
        for (QWidget* s : expected)
            if (!reached.count(s))
                faults.push_back(nameOf(window, s) + " is never reached by Tab");
    }

    bool walking = false;
    int walked = 0;
    std::vector<std::string> faults;
};

// The windows the command opens, each Tabbed through from where it opens
// with the keyboard, over a project with records everywhere.
TEST_P(TabWalk, TabReachesEveryControlLeavesEveryTableAndOpensNothing)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    fillTwoOfEveryRecord(form->store());

    scripted.reportUnexpected([&](const QString& what) {
        if (walking)
            faults.push_back(command.toStdString() + ": a Tab opened the " + what.toStdString());
    });
    // The dialogs a window's buttons open are walked too.
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        if (walking) {
            faults.push_back(command.toStdString() + ": a Tab opened \"" + window.windowTitle().toStdString() + "\"");
            return false;
        }
        walk(window);
        if (depth == 1)
            clickEachButton(window);
        return false;
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%d windows walked\n", walked);
    model::setShortDateFormat(QString());
}

INSTANTIATE_TEST_SUITE_P(EachCommand, TabWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
