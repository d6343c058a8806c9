/*
 * Checks, on the 1366 x 768 offscreen screen, that each window opened by the main window's actions
 * fits the available screen area with room for a title bar, and that its push buttons show whole.
 * The fixture skips unless the primary screen has that size. The test gathers the enabled actions'
 * handler names and triggers each one. Modal dialogs reach expectFits through the fixture's
 * onModal hook and are answered Rejected. Any other new visible top-level window is checked and
 * then closed. Each checked frame size is added to sizes, which is printed when LV_PRINT_SIZES is
 * set.
 */
#include "tests/app/AppFixture.h"

#include "app/CommandHandler.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <cstdio>
#include <set>

namespace {

// The test programs' offscreen screen is 1366 x 768
// (tests/support/screen-1366x768.json), the most common laptop size.
const QSize kLaptop(1366, 768);
// Height of a title bar that the offscreen platform does not draw; expectFits puts it in place of
// the thin offscreen top frame.
const int kTitleBar = 30;

// Compares the primary screen's whole geometry with kLaptop, not its available part; with no
// primary screen the answer is false.
bool onLaptopScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().size() == kLaptop;
}

// Walks up from w's parent and stops before reaching window, so only scroll areas strictly between
// the button and the window count.
bool insideScrollArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

bool isDialogButton(const QPushButton* b)
{
    // Built once on the first call. The '&' mnemonic markers are removed before the lookup, so
    // "&OK" and "OK" both match.
    static const std::set<QString> names{QStringLiteral("OK"), QStringLiteral("Cancel"),
                                         QStringLiteral("Close"), QStringLiteral("Apply")};
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    return names.count(text) > 0;
}

class ScreenFitWindows : public AppFixture {
protected:
    void SetUp() override
    {
        // Skips before the base SetUp runs, so no main form is built on a screen of another size.
        if (!onLaptopScreen())
            GTEST_SKIP() << "needs the 1366x768 screen the test programs are given";
        AppFixture::SetUp();
    }

    // The window's frame lies inside the available geometry and each push
    // button shown is on the window's visible part (or in a scroll area that
    // reaches it); the dialog buttons are never scrolled away.
    void expectFits(QWidget& window, const char* handler)
    {
        // Lets pending layout and show events finish, so the geometry read below is settled.
        QApplication::processEvents();
        const QRect avail = window.screen()->availableGeometry();
        const QString title = window.windowTitle();
        sizes.push_back(QStringLiteral("%1 %2x%3").arg(title).arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height()));
        // Offscreen frames are 2 px: a title bar of 30 px must fit as well.
        const QRect frame = window.frameGeometry();
        // A maximized window is the window manager's to fit.
        if (!window.isMaximized()) {
            // The top frame thickness (geometry top minus frame top) is replaced by kTitleBar. For
            // example, a 700 px frame with a 2 px top border needs 700 - 2 + 30 = 728 px of
            // available height.
            EXPECT_LE(frame.height() - window.geometry().top() + frame.top() + kTitleBar, avail.height())
                << handler << " \"" << title.toStdString() << "\" leaves no room for a title bar";
        }
        // The frame's position counts as well as its size, so a window that fits but is placed
        // partly off the screen still fails.
        EXPECT_TRUE(avail.contains(frame))
            << handler << " \"" << title.toStdString() << "\" frame " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height() << " at " << window.frameGeometry().x() << ","
            << window.frameGeometry().y();
        // findChildren searches recursively, so buttons inside nested widgets and scroll areas are
        // all visited.
        for (QPushButton* b : window.findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(&window) || b->size().isEmpty())
                continue;
            // If a parent clips the button or scrolls part of it away, its visible region's
            // bounding rectangle becomes smaller than rect().
            const bool whole = b->visibleRegion().boundingRect() == b->rect();
            // A button inside a scroll area may be scrolled out of sight, but a dialog button must
            // show whole wherever it is.
            if (isDialogButton(b) || !insideScrollArea(b, &window)) {
                const QRect at(b->mapTo(&window, QPoint(0, 0)), b->size());
                EXPECT_TRUE(whole) << handler << " \"" << title.toStdString() << "\": button \""
                                   << b->text().toStdString() << "\" at " << at.x() << "," << at.y() << " "
                                   << at.width() << "x" << at.height() << " is not wholly visible";
            }
        }
    }

    // One "title WxH" line for each window checked, kept across all handlers for the optional
    // printout.
    std::vector<QString> sizes;
};

// Every command of the main window that opens a window, on the laptop screen.
TEST_F(ScreenFitWindows, EveryWindowFitsAndItsButtonsShow)
{
    // These handlers are left out of the walk; every other enabled handler is triggered and
    // counted only for the windows it shows.
    const std::set<QString> notWindows{
        "Exit1Click", "Data2Click", "View2Click", "Layout2Click", "PlannedCheckClick", "ActualCheckClick",
        "CriticalCheckClick", "GlobalCheckClick", "AutoboxClick", "ModeBtnClick"};
    // A set, so a handler shared by several actions, such as a menu item and a tool button, is
    // triggered only once, in sorted order.
    std::set<QString> handlers;
    for (QAction* a : form->findChildren<QAction*>()) {
        const QString h = handlerOf(a);
        // Actions without a handler, handlers starting with "MRU", the excluded names and disabled
        // actions are all skipped.
        if (!h.isEmpty() && !h.startsWith(QLatin1String("MRU")) && !notWindows.count(h) && a->isEnabled())
            handlers.insert(h);
    }
    // Guards against a lookup that finds almost nothing, which would let the test pass without
    // checking anything.
    ASSERT_GT(handlers.size(), 30u);

    int windowsSeen = 0;
    for (const QString& handler : handlers) {
        const std::string name = handler.toStdString();
        // The hook is replaced for each handler. It shows the dialog so that its geometry is real,
        // checks it, hides it and answers Rejected, so the command carries on as if cancelled.
        onModal = [&](QDialog& dialog) {
            dialog.show();
            expectFits(dialog, name.c_str());
            ++windowsSeen;
            dialog.hide();
            return static_cast<int>(QDialog::Rejected);
        };
        // Looks the action up again by handler; when several actions share the handler, the last
        // one found is used.
        QAction* item = nullptr;
        for (QAction* a : form->findChildren<QAction*>())
            if (handlerOf(a) == handler)
                item = a;
        item->trigger();
        QApplication::processEvents();
        // Non-modal windows stay open after trigger; each visible one other than the main form,
        // popups and tooltips is checked, then closed so it is not seen again for the next
        // handler.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == form || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            expectFits(*w, name.c_str());
            ++windowsSeen;
            w->close();
        }
        // Lets the close events finish, and clears the fake message record so that one command's
        // messages do not carry over to the next.
        QApplication::processEvents();
        messages->clear();
    }
    EXPECT_GT(windowsSeen, 30);
    if (qEnvironmentVariableIsSet("LV_PRINT_SIZES"))
        for (const QString& s : sizes)
            std::printf("%s\n", qPrintable(s));
}

} // namespace
