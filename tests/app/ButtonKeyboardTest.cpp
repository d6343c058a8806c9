#include "tests/app/WindowWalk.h"

#include "platform/ColourSwatch.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <set>
#include <string>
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
    void clickEach(QWidget& window)
    {
        for (QWidget* b : buttonsOf(window)) {
            if (!window.isVisible())
                return;
            auto* push = qobject_cast<QPushButton*>(b);
            if (!push || !push->isVisible() || !push->isEnabled())
                continue;
            QTest::mouseClick(push, Qt::LeftButton);
            QApplication::processEvents();
        }
    }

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

} // namespace
