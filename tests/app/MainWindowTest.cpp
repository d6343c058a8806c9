#include "tests/app/AppFixture.h"
#include "app/ChartWidgets.h"
#include "app/Forms.h"
#include "app/TAboutBox.h"
#include "app/TGraphForm.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include "tests/support/QtPrint.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class MainWindow : public AppFixture {};

TEST_F(MainWindow, MenusHoldEveryItemInOrder)
{
    struct Menu { const char* title; std::vector<const char*> items; };
    // Separators appear as "-"; hidden recent-file items as their component.
    const Menu expected[] = {
        {"&File", {"&New Project...", "&Open...", "&Close Project", "-", "&Save", "Save &As...",
                   "Save As &Graphic...", "-", "Page Setup...", "Print Preview...", "&Print...", "-",
                   "MRU1", "MRU2", "MRU3", "MRU4", "MRU5", "MRU6", "MRU7", "MRU8", "MRU9", "MRU10", "-",
                   "E&xit"}},
        {"Data", {"Project...", "WBS...", "Planned...", "Actuals...", "-", "Calendars...", "-",
                  "Activity Code 1...", "Activity Code 2...", "Activity Code 3...", "WBS Code..."}},
        {"View", {"Layout...", "-", "Tool bars", "-", "Chart Range...", "-", "Planned", "Actual", "Critical"}},
        {"Format", {"Chart Setup...", "Filters...", "Headers...", "Line Detail..."}},
        {"Baselines", {"Manage Baselines...", "View Baseline Data..."}},
        {"Tools", {"Learning Curve Creator...", "Schematic Creator...", "Easter Calculator..."}},
        {"Annotation", {"Free Text...", "Planned...", "Actual...", "Text Box...", "-", "Date Milestones...",
                        "Chg Milestones...", "-", "Data Date..."}},
        {"Reports", {"Progress v Time...", "Progress v Chg...", "Av Progress v Chg...",
                     "Project Statistics...", "Calendars..."}},
        {"About", {"About Lumvora..."}},
    };
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t m = 0; m < std::size(expected); ++m) {
        EXPECT_EQ(menus[m]->text(), QString::fromLatin1(expected[m].title));
        QStringList items;
        for (QAction* item : menus[m]->menu()->actions()) {
            if (item->isSeparator())
                items << QStringLiteral("-");
            else if (item->objectName().startsWith(QLatin1String("MRU")))
                items << item->objectName();
            else
                items << item->text();
        }
        QStringList want;
        for (const char* item : expected[m].items)
            want << QString::fromLatin1(item);
        EXPECT_EQ(items, want) << expected[m].title;
    }
    for (const char* name : {"Data2", "View2", "Layout2", "Planned3", "Actual2"})
        EXPECT_TRUE(action(name)->isChecked()) << name;
    EXPECT_FALSE(action("Critical1")->isChecked());
    for (QAction* a : form->findChildren<QAction*>()) {
        if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
}

TEST_F(MainWindow, ToolBarsHoldTheirControls)
{
    struct Bar { const char* name; const char* hint; std::vector<const char*> children; };
    const Bar bars[] = {
        {"DataToolBar", "Quick access to data forms", {}},
        {"ViewToolBar", "Chart range", {"StartChgEdit", "EndChgEdit", "StartDatePicker", "EndDatePicker",
                                        "Autobox", "PlannedCheck", "ActualCheck", "GlobalCheck",
                                        "CriticalCheck", "ModeBtn"}},
        {"LToolBar", "Save and view Layouts", {"SaveLayoutBtn", "LayoutListBox"}},
    };
    for (const Bar& b : bars) {
        auto* bar = form->findChild<QToolBar*>(QString::fromLatin1(b.name));
        ASSERT_NE(bar, nullptr) << b.name;
        EXPECT_EQ(bar->toolTip(), QString::fromLatin1(b.hint));
        EXPECT_TRUE(bar->isVisible());
        for (const char* child : b.children)
            EXPECT_NE(bar->findChild<QWidget*>(QString::fromLatin1(child)), nullptr) << child;
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"ProjectTB", "Project details"}, {"TaskGroupTB", "WBS details"},
        {"PlannedTB", "Planned activity details"}, {"ActualTB", "Actual activity details"},
        {"SchematicTB", "Schematic details"}, {"CalendarTB", "Calendar details"}};
    for (const auto& [name, hint] : buttons)
        EXPECT_EQ(action(name)->toolTip(), QString::fromLatin1(hint)) << name;
}

TEST_F(MainWindow, StatusBarStartsWithItsCaptions)
{
    const char* texts[] = {"Project", "File", "Layout", "Filter"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->statusPanelText(i), QString::fromLatin1(texts[i]));
}

TEST_F(MainWindow, ToolBarTogglesMoveTheChartBox)
{
    const QPoint before = form->chartBox()->mapTo(form, QPoint(0, 0));
    const int heightBefore = form->chartBox()->height();
    for (const char* item : {"Data2", "View2", "Layout2"}) {
        action(item)->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(action(item)->isChecked()) << item;
    }
    for (const char* bar : {"DataToolBar", "ViewToolBar", "LToolBar"})
        EXPECT_TRUE(form->findChild<QToolBar*>(QString::fromLatin1(bar))->isHidden()) << bar;
    const QPoint after = form->chartBox()->mapTo(form, QPoint(0, 0));
    const int moved = before.y() - after.y();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(form->chartBox()->height(), heightBefore + moved);
    EXPECT_EQ(after.y(), form->menuBar()->height() + 25);

    for (const char* item : {"Data2", "View2", "Layout2"})
        action(item)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->chartBox()->mapTo(form, QPoint(0, 0)), before);
}

TEST_F(MainWindow, AboutOpensTheAboutBox)
{
    modalShown.clear();
    action("About1")->trigger();
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(modalShown[0], QStringLiteral("AboutBox"));
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("About Lumvora"));
}

TEST_F(MainWindow, ChartBoxLeavesRoomForTheRulers)
{
    QWidget* panel = form->centralWidget();
    const QRect box = form->chartBox()->geometry();
    EXPECT_EQ(box, QRect(100, 25, panel->width() - 200, panel->height() - 50));
}

TEST_F(MainWindow, RedrawsInOneTurnDrawOnce)
{
    form->flushChartDrawing();
    const int before = form->chartDrawCount();
    for (int i = 0; i < 5; ++i)
        form->RedrawChart();
    QApplication::processEvents();
    EXPECT_EQ(form->chartDrawCount(), before + 1);
}

} // namespace
