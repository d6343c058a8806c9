/*
 * Checks the main window built by AppFixture. It covers the menus, tool bars, status panels and
 * chart box geometry, the dialogs each command opens, and how commands change the project store
 * and the chart draw count. Tests trigger QActions looked up by object name and answer modal
 * dialogs through the fixture's onModal hook. They then read modalShown, the scripted message and
 * file dialogs, and the store. Draw counts are compared after flushChartDrawing, because redraws
 * requested in one event loop turn are drawn once. Commands that could ask to save first are run
 * from Modified 0.
 */
#include "tests/app/AppFixture.h"
#include "tests/calendars/CalendarTestSupport.h"
#include "calendars/TCalendarDetailForm.h"
#include "app/ChartWidgets.h"
#include "app/CommandHandler.h"
#include "app/Forms.h"
#include "app/MainMenus.h"
#include "app/TAboutBox.h"
#include "app/TSortOrderForm.h"
#include "actual/TActualAnnotDetailForm.h"
#include "actual/TActualForm.h"
#include "app/TGraphForm.h"
#include "platform/FileDialogs.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"
#include "platform/StringGrid.h"

#include "tests/support/QtPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// No members of its own; the name groups the window tests.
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
    // The top-level menus are the menu bar's actions, in the order shown.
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
    // These view items start ticked: the three tool bars shown, planned and actual drawn; Critical
    // starts unticked.
    for (const char* name : {"Data2", "View2", "Layout2", "Planned3", "Actual2"})
        EXPECT_TRUE(action(name)->isChecked()) << name;
    EXPECT_FALSE(action("Critical1")->isChecked());
    // Commands have no keyboard shortcuts; submenu actions, separators and unnamed actions are
    // skipped.
    for (QAction* a : form->findChildren<QAction*>()) {
        if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
}

TEST_F(MainWindow, StartsAsTheOneMainWindow)
{
    // GraphForm is a global pointer to the main window and names the fixture's form.
    EXPECT_EQ(GraphForm, form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumvora v8.4"));
    EXPECT_EQ(form->minimumSize(), QSize(600, 400));
    EXPECT_TRUE(form->isVisible());
    // The empty project: named "Project01" (only at start-up), untitled, not
    // modified, one element, one calendar.
    EXPECT_EQ(model::readField(form->store().Project.Name), QStringLiteral("Project01"));
    EXPECT_TRUE(form->store().FileName.isEmpty());
    EXPECT_EQ(form->store().Modified, 0);
    EXPECT_EQ(form->store().ElementCount(), 1);
    EXPECT_EQ(form->store().CalendarCount(), 1);
    // Destroying the forms clears the global pointer, so nothing holds on to a deleted window.
    forms.reset();
    EXPECT_EQ(GraphForm, nullptr);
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
        // Each bar is found by object name, and its hint is its tool tip.
        auto* bar = form->findChild<QToolBar*>(QString::fromLatin1(b.name));
        ASSERT_NE(bar, nullptr) << b.name;
        EXPECT_EQ(bar->toolTip(), QString::fromLatin1(b.hint));
        EXPECT_TRUE(bar->isVisible());
        // findChild searches nested children too, so controls inside the bar's own widgets are
        // found.
        for (const char* child : b.children)
            EXPECT_NE(bar->findChild<QWidget*>(QString::fromLatin1(child)), nullptr) << child;
    }
    // The data bar's buttons are actions, so their hints are read from the action tool tips.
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
    // Panels are indexed 0 to 3 from the left.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->statusPanelText(i), QString::fromLatin1(texts[i]));
}

TEST_F(MainWindow, StatusPanelsKeepTheirWidthsAtAnyWindowWidth)
{
    // Slot width of each panel. Each label is 2 pixels narrower than its slot and starts at the
    // running sum, so at every window width the panels start at 0, 300, 700 and 1000.
    const int widths[] = {300, 400, 300, 300};
    for (const int windowWidth : {600, 1250, 1600}) {
        form->resize(windowWidth, 724);
        // The resize and the relayout it causes are carried out in the event loop.
        QApplication::processEvents();
        int left = 0;
        for (int i = 0; i < 4; ++i) {
            const auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->x(), left) << windowWidth << " panel " << i;
            EXPECT_EQ(panel->width(), widths[i] - 2) << windowWidth << " panel " << i;
            left += widths[i];
        }
    }
}

TEST_F(MainWindow, ToolBarTogglesMoveTheChartBox)
{
    // The chart box's top-left corner in window coordinates.
    const QPoint before = form->chartView().chartBox()->mapTo(form, QPoint(0, 0));
    const int heightBefore = form->chartView().chartBox()->height();
    for (const char* item : {"Data2", "View2", "Layout2"}) {
        // Each View item, triggered, unticks itself and hides its tool bar.
        action(item)->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(action(item)->isChecked()) << item;
    }
    for (const char* bar : {"DataToolBar", "ViewToolBar", "LToolBar"})
        EXPECT_TRUE(form->findChild<QToolBar*>(QString::fromLatin1(bar))->isHidden()) << bar;
    const QPoint after = form->chartView().chartBox()->mapTo(form, QPoint(0, 0));
    const int moved = before.y() - after.y();
    EXPECT_GT(moved, 0);
    // The box moves up and grows by the same amount, so its bottom edge stays where it was.
    EXPECT_EQ(form->chartView().chartBox()->height(), heightBefore + moved);
    // With all three bars hidden, the box sits 25 pixels below the menu bar, the same 25 it keeps
    // from the top of the central widget.
    EXPECT_EQ(after.y(), form->menuBar()->height() + 25);

    for (const char* item : {"Data2", "View2", "Layout2"})
        action(item)->trigger();
    QApplication::processEvents();
    // Shown again, the bars return the box to its first position.
    EXPECT_EQ(form->chartView().chartBox()->mapTo(form, QPoint(0, 0)), before);
}

TEST_F(MainWindow, AboutOpensTheAboutBox)
{
    // Cleared so that only this command's dialog is counted.
    modalShown.clear();
    action("About1")->trigger();
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(modalShown[0], QStringLiteral("AboutBox"));
    // AboutBox is the global pointer to the dialog that was shown.
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("About Lumvora"));
}

// The page and chart settings commands open their dialogs; cancelled, the
// project stays as it was.
TEST_F(MainWindow, PageAndChartSettingsOpenTheirDialogs)
{
    // Each pair is a command and the object name of the dialog it must show.
    for (const auto& [item, dialog] : {std::pair{"PageSetup1", "TPSetupForm"}, std::pair{"Headers1", "THeaderForm"},
                                        std::pair{"ChartSetup1", "TSetupForm"}}) {
        modalShown.clear();
        ASSERT_TRUE(action(item)->isEnabled()) << item;
        action(item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << item;
        EXPECT_EQ(modalShown[0], QString::fromLatin1(dialog));
    }
    // None of the three dialogs, left to the fixture's default handling, marks the project
    // modified.
    EXPECT_EQ(form->store().Modified, 0);
}

// OK in "Chart Setup" with the other datum: the "Global" box follows without
// its own handler, and the chart is drawn once.
TEST_F(MainWindow, ChartSetupOkDrawsOnceAndSetsTheGlobalBox)
{
    auto* global = form->findChild<QCheckBox*>(QStringLiteral("GlobalCheck"));
    // Global starts ticked, so its unticking shows the dialog's choice reached it.
    ASSERT_TRUE(global->isChecked());
    onModal = [](QDialog& dialog) {
        // GlobalRadio_0 chooses GlobalChainages 0, as the store checks below confirm.
        dialog.findChild<QAbstractButton*>(QStringLiteral("GlobalRadio_0"))->setChecked(true);
        dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    };
    form->chartView().flushChartDrawing();
    const int before = form->chartView().chartDrawCount();
    action("ChartSetup1")->trigger();
    // The redraw is queued; processing events lets it run before counting.
    QApplication::processEvents();
    EXPECT_EQ(form->chartView().chartDrawCount(), before + 1);
    EXPECT_FALSE(global->isChecked());
    EXPECT_EQ(form->store().WorkingLayout.GlobalChainages, 0);
    EXPECT_EQ(form->store().Modified, 1);
}

// Each calendar command opens its dialog; a calendar added in the list
// reaches the project, which is then modified.
TEST_F(MainWindow, ReportCommandsOpenTheirDialogs)
{
    struct Case {
        const char* item;
        const char* dialog;
    };
    // Each case is a report command and its dialog's object name.
    for (const Case& c : {Case{"ProgressvTime1", "TReport3a"}, Case{"ProgressvChg1", "TFormG2"}, Case{"AvProgressvChg1", "TFormG3"},
                          Case{"Statistics", "TStatisticsDialog"}}) {
        modalShown.clear();
        ASSERT_TRUE(action(c.item)->isEnabled()) << c.item;
        action(c.item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << c.item;
        EXPECT_EQ(modalShown[0], QString::fromLatin1(c.dialog));
    }
    EXPECT_EQ(form->store().Modified, 0);
}

TEST_F(MainWindow, CalendarCommandsOpenTheirDialogs)
{
    struct Case {
        const char* item;
        const char* dialog;
    };
    // The menu item and the tool bar button both open the calendar list.
    for (const Case& c : {Case{"Calendars1", "TCalendarForm"}, Case{"CalendarTB", "TCalendarForm"},
                          Case{"Calendars2", "TCalendarReport"}, Case{"EasterCalculator1", "TEasterForm"}}) {
        modalShown.clear();
        ASSERT_TRUE(action(c.item)->isEnabled()) << c.item;
        action(c.item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << c.item;
        EXPECT_EQ(modalShown[0], QString::fromLatin1(c.dialog));
    }
    EXPECT_EQ(form->store().Modified, 0);

    // Second pass: New in the calendar list opens the detail dialog, which is named Site and OK'd;
    // the list is then closed with Rejected.
    onModal = [](QDialog& dialog) {
        if (auto* detail = qobject_cast<TCalendarDetailForm*>(&dialog)) {
            detail->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Site"));
            calendartest::click(*detail, "BitBtn1");
            return detail->result();
        }
        calendartest::click(dialog, "NewBtn");
        return static_cast<int>(QDialog::Rejected);
    };
    action("Calendars1")->trigger();
    // The start-up calendar plus the new one.
    ASSERT_EQ(form->store().CalendarCount(), 2);
    EXPECT_EQ(model::readField(form->store().Calendars[2].Name), QStringLiteral("Site"));
    EXPECT_EQ(form->store().Modified, 1);
}

TEST_F(MainWindow, BaselineCommandsOpenTheirDialogs)
{
    // Every modal dialog is answered Accepted; the baseline manager also has its OK button clicked
    // first.
    onModal = [](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("TBaselineForm"))
            calendartest::click(dialog, "BitBtn1");
        return static_cast<int>(QDialog::Accepted);
    };
    modalShown.clear();
    ASSERT_TRUE(action("ManageBaselines1")->isEnabled());
    action("ManageBaselines1")->trigger();
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(modalShown[0], QStringLiteral("TBaselineForm"));
    // OK in the baseline manager marks the project modified.
    EXPECT_EQ(form->store().Modified, 1);

    modalShown.clear();
    action("ViewBaselineData1")->trigger();
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(modalShown[0], QStringLiteral("TBaselineViewForm"));

    // Both milestone commands show one modal each; only the last one's name is checked after the
    // loop.
    for (const char* item : {"DateMilestones1", "ChgMilestones1"}) {
        modalShown.clear();
        action(item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << item;
    }
    EXPECT_EQ(modalShown[0], QStringLiteral("TMilestoneChgForm"));

    // Free text and planned labels open modeless: they are found as child dialogs rather than in
    // modalShown, and closed afterwards.
    action("FreeText1")->trigger();
    auto* freeText = form->findChild<QDialog*>(QStringLiteral("TAnnotateForm"));
    ASSERT_NE(freeText, nullptr);
    EXPECT_TRUE(freeText->isVisible());
    freeText->close();

    action("PlannedText1")->trigger();
    auto* labels = form->findChild<QDialog*>(QStringLiteral("TPAnnotateDetailForm"));
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->isVisible());
    labels->close();

    modalShown.clear();
    action("LearningCurveCreator1")->trigger();
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(modalShown[0], QStringLiteral("TLearningCurveForm"));
}

TEST_F(MainWindow, SortOrderDialogIsCreatedAndOnlyRemembersItsChoice)
{
    // SortOrderForm exists from start-up and stays hidden until asked for.
    ASSERT_NE(SortOrderForm, nullptr);
    EXPECT_FALSE(SortOrderForm->isVisible());
    EXPECT_EQ(SortOrderForm->windowTitle(), QStringLiteral("Sort Order"));
    QStringList items;
    for (QAbstractButton* b : SortOrderForm->SortGroup->buttons())
        items << b->text();
    EXPECT_EQ(items, (QStringList{"WBS then Start Chainage", "WBS then Start Date", "Start Chainage only",
                                  "Start Date only", "Activity Code 1 then Start Chainage",
                                  "Activity Code 1 then Start Date", "Activity Code 2 then Start Chainage",
                                  "Activity Code 2 then Start Date"}));
    EXPECT_EQ(SortOrderForm->SortGroup->checkedId(), 0);
    // Button 5 is checked and the OK handler called directly; chosenOrder then reports 5.
    SortOrderForm->SortGroup->button(5)->setChecked(true);
    SortOrderForm->BitBtn1Click();
    EXPECT_EQ(SortOrderForm->chosenOrder(), 5);
}

TEST_F(MainWindow, ChartBoxLeavesRoomForTheRulers)
{
    QWidget* panel = form->centralWidget();
    const QRect box = form->chartView().chartBox()->geometry();
    // Inside the central widget the box keeps 100 pixels on each side and 25 above and below for
    // the rulers.
    EXPECT_EQ(box, QRect(100, 25, panel->width() - 200, panel->height() - 50));
}

TEST_F(MainWindow, RedrawsInOneTurnDrawOnce)
{
    form->chartView().flushChartDrawing();
    const int before = form->chartView().chartDrawCount();
    // Five requests within one event loop turn.
    for (int i = 0; i < 5; ++i)
        form->RedrawChart();
    QApplication::processEvents();
    EXPECT_EQ(form->chartView().chartDrawCount(), before + 1);
}

// The editors are modeless: opening one, from the menu or the tool bar,
// changes nothing, so the chart is not drawn again and the range controls and
// layout list stay as they are.
TEST_F(MainWindow, OpeningAnEditorDrawsNothing)
{
    for (const char* name : {"Planned1", "PlannedTB", "Actuals1", "ActualTB"}) {
        // Modified is cleared and drawing flushed for each command, so each is judged alone.
        form->store().Modified = 0;
        form->chartView().flushChartDrawing();
        const int draws = form->chartView().chartDrawCount();
        QAction* item = action(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        QApplication::processEvents();
        form->chartView().flushChartDrawing();
        EXPECT_EQ(form->chartView().chartDrawCount(), draws) << name;
        EXPECT_EQ(form->store().Modified, 0) << name;
    }
    auto* actuals = form->findChild<TActualForm*>();
    ASSERT_NE(actuals, nullptr);
    EXPECT_TRUE(actuals->isVisible());
    // Editors left open are closed so later tests start without them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form && w->isVisible())
            w->close();
}

} // namespace

namespace {

// Every enabled command of the menus and the data tool bar reaches its
// handler and the steps after it.
TEST_F(MainWindow, EveryEnabledCommandRunsItsHandler)
{
    // A command, the modal dialog it must show, whether it adds one chart draw, and an optional
    // check run on the window afterwards.
    struct Command {
        const char* action;
        const char* modal;          // the dialog it shows modally, or nullptr
        bool redraws;
        std::function<void(TGraphForm&)> check;
    };
    // Builds a check that the named tool bar is hidden.
    auto bar = [](const char* name) {
        return [name](TGraphForm& f) { EXPECT_TRUE(f.findChild<QToolBar*>(QString::fromLatin1(name))->isHidden()); };
    };
    const Command commands[] = {
        {"Project1", "ProjectForm", true, {}},
        {"ProjectTB", "ProjectForm", true, {}},
        {"About1", "AboutBox", false, {}},
        {"NewProject1", "ProjectForm", true, [](TGraphForm& f) {
             EXPECT_EQ(f.statusPanelText(0), QString());
             EXPECT_EQ(f.statusPanelText(3), QStringLiteral("Filters: "));
         }},
        {"CloseProject1", nullptr, true, [](TGraphForm& f) {
             EXPECT_EQ(f.statusPanelText(2), QStringLiteral("default"));
         }},
        {"Data2", nullptr, true, bar("DataToolBar")},
        {"View2", nullptr, true, bar("ViewToolBar")},
        {"Layout2", nullptr, true, bar("LToolBar")},
        {"Planned3", nullptr, true, [](TGraphForm& f) {
             EXPECT_EQ(f.store().WorkingLayout.ShowPlanned, 0);
             EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("PlannedCheck"))->isChecked());
         }},
        {"Actual2", nullptr, true, [](TGraphForm& f) {
             EXPECT_EQ(f.store().WorkingLayout.ShowActual, 0);
             EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("ActualCheck"))->isChecked());
         }},
        {"Critical1", nullptr, true, [](TGraphForm& f) {
             EXPECT_EQ(f.store().WorkingLayout.CriticalOnly, 1);
             EXPECT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("CriticalCheck"))->isChecked());
         }},
        {"Open1", nullptr, false, {}},
        {"Save1", nullptr, false, {}},
        {"SaveAs1", nullptr, false, {}},
    };
    for (const Command& c : commands) {
        modalShown.clear();
        // Forgets the file dialogs of the previous command.
        files->clear();
        // New and Close leave a project that counts as modified; each command
        // here starts from a saved one, so none asks to save first.
        form->store().Modified = 0;
        form->chartView().flushChartDrawing();
        const int draws = form->chartView().chartDrawCount();
        QAction* item = action(c.action);
        ASSERT_NE(item, nullptr) << c.action;
        EXPECT_TRUE(item->isEnabled()) << c.action;
        item->trigger();
        QApplication::processEvents();
        // Flushed again so a redraw the command queued is counted.
        form->chartView().flushChartDrawing();
        if (c.modal) {
            ASSERT_EQ(modalShown.size(), 1u) << c.action;
            EXPECT_EQ(modalShown[0], QString::fromLatin1(c.modal)) << c.action;
        } else {
            EXPECT_TRUE(modalShown.empty()) << c.action;
        }
        EXPECT_EQ(form->chartView().chartDrawCount(), draws + (c.redraws ? 1 : 0)) << c.action;
        if (c.check)
            c.check(*form);
    }
    // The file dialogs the last three asked for, each cancelled.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(MainWindow, FileDialogsOfferTheProjectTypes)
{
    form->store().FileName = path(QStringLiteral("road.LV8"));
    // The Save As dialog will be answered Cancel.
    files->expectCancel();
    action("SaveAs1")->trigger();
    ASSERT_EQ(files->shown().size(), 1u);
    const platform::FileDialogOptions& save = files->shown()[0].options;
    EXPECT_EQ(files->shown()[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(save.filter, QStringLiteral("Lumvora 8 (*.LV8)|*.LV8"));
    EXPECT_EQ(save.defaultExtension, QStringLiteral("LV8"));
    // The dialog is offered the project's current file name.
    EXPECT_EQ(save.fileName, path(QStringLiteral("road.LV8")));
    EXPECT_TRUE(save.confirmOverwrite);
    // nameFilters turns each description and pattern pair separated by '|' into one entry, the
    // description with its pattern in brackets.
    EXPECT_EQ(platform::nameFilters(save.filter), QStringList{QStringLiteral("Lumvora 8 (*.LV8)")});
    // A name with no extension gets LV8 appended.
    EXPECT_EQ(platform::withDefaultExtension(QStringLiteral("/p/plan"), save.defaultExtension),
              QStringLiteral("/p/plan.LV8"));
    // A name that already has an extension keeps it; the dot in the directory name is not taken
    // for one.
    EXPECT_EQ(platform::withDefaultExtension(QStringLiteral("/p.d/plan.lv7"), save.defaultExtension),
              QStringLiteral("/p.d/plan.lv7"));
}

TEST_F(MainWindow, ActualCommandsOpenTheirWindowsAndNewClosesThem)
{
    ASSERT_TRUE(action("ActualTB")->isEnabled());
    action("ActualTB")->trigger();
    auto* editor = form->findChild<TActualForm*>(QStringLiteral("TActualForm"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // scripted.editors tracks the editors that are open.
    EXPECT_FALSE(scripted.editors.empty());
    action("ActualText1")->trigger();
    auto* labels = form->findChild<TActualAnnotDetailForm*>(QStringLiteral("TActualAnnotDetailForm"));
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->isVisible());
    EXPECT_TRUE(modalShown.empty());

    // A row of this project, edited and not stored, never reaches the next one.
    editor->logic().click();
    ASSERT_EQ(form->store().ActualCount(), 1);
    editor->logic().table().setCell(actuals::DescriptionCol, 1, QStringLiteral("first project"));
    // No declines saving when New asks, so the edit is thrown away.
    scripted.messages.expect(platform::Answer::No);
    action("NewProject1")->trigger();
    EXPECT_EQ(form->store().ActualCount(), 0);
    EXPECT_EQ(form->findChild<TActualForm*>(QStringLiteral("TActualForm")), nullptr);
    EXPECT_EQ(form->findChild<TActualAnnotDetailForm*>(QStringLiteral("TActualAnnotDetailForm")), nullptr);
    // New closes the actual editor and its labels window and leaves no tracked editor.
    EXPECT_TRUE(scripted.editors.empty());
    action("ActualTB")->trigger();
    editor = form->findChild<TActualForm*>(QStringLiteral("TActualForm"));
    ASSERT_NE(editor, nullptr);
    // The reopened editor's first row is empty; the unstored edit did not carry over.
    EXPECT_EQ(editor->logic().table().cell(actuals::RefCol, 1), QString());
    editor->close();
}

TEST_F(MainWindow, SchematicCommandsOpenTheCreator)
{
    // The menu item and the tool bar button open the same creator.
    for (const char* item : {"SchematicCreator1", "SchematicTB"}) {
        modalShown.clear();
        ASSERT_TRUE(action(item)->isEnabled()) << item;
        action(item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << item;
        EXPECT_EQ(modalShown[0], QStringLiteral("TSForm"));
    }
    EXPECT_EQ(form->store().Modified, 0);
}

TEST_F(MainWindow, DialogCommandsOpenTheirDialogs)
{
    struct Case {
        const char* item;
        const char* dialog;
        int code;           // the code the value editor edits (0: none)
    };
    for (const Case& c : {Case{"Filters1", "TFilterListForm", 0}, Case{"ActivityCode1", "TActivityCodeValueForm", 1},
                          Case{"ActivityCode2", "TActivityCodeValueForm", 2},
                          Case{"ActivityCode3", "TActivityCodeValueForm", 3}, Case{"WBS1", "TElementForm", 0},
                          Case{"TaskGroupTB", "TElementForm", 0}, Case{"WBSCode1", "TWBSCodeForm", 0}}) {
        modalShown.clear();
        ASSERT_TRUE(action(c.item)->isEnabled()) << c.item;
        action(c.item)->trigger();
        ASSERT_EQ(modalShown.size(), 1u) << c.item;
        EXPECT_EQ(modalShown[0], QString::fromLatin1(c.dialog));
        // The three activity code commands share one value editor; the store's EditedActivityCode
        // tells it which code to edit.
        if (c.code != 0) {
            EXPECT_EQ(form->store().EditedActivityCode, c.code);
        }
    }
}

// The WBS Code window keeps one last row, whether the menu or the element
// window's CodeBtn opens it.
TEST_F(MainWindow, WbsCodeRowIsSharedByTheMenuAndTheElementWindow)
{
    // Three WBS codes give the grid rows for the current cell to move to.
    for (int k = 1; k <= 3; ++k)
        (void)form->store().InsertWBSCode(k);
    std::vector<int> openedOn;
    onModal = [&](QDialog& dialog) {
        dialog.show();
        // The element window's CodeBtn opens the WBS Code window modally, which this same hook
        // then answers.
        if (dialog.objectName() == QStringLiteral("TElementForm")) {
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("CodeBtn")), Qt::LeftButton);
            return dialog.result();
        }
        auto* grid = dialog.findChild<platform::StringGrid*>(QStringLiteral("IGrid"));
        // Records the row the grid opens on, then sets a new current cell and closes with
        // ToolButton10.
        openedOn.push_back(grid->table().row());
        EXPECT_TRUE(grid->setCurrentCell(1, 3));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("ToolButton10")), Qt::LeftButton);
        return dialog.result();
    };
    action("WBSCode1")->trigger();
    action("TaskGroupTB")->trigger();
    action("WBSCode1")->trigger();
    // The first opening starts at row 1; the later ones, from the element window and then the
    // menu, both start at 3.
    EXPECT_EQ(openedOn, (std::vector<int>{1, 3, 3}));
}

// "Show only critical tasks" and OK reach the main window's box and item.
TEST_F(MainWindow, FiltersOkSetsCriticalOnTheMainWindow)
{
    onModal = [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("CriticalCheck"))->setChecked(true);
        calendartest::click(dialog, "BitBtn1");
        return dialog.result();
    };
    action("Filters1")->trigger();
    EXPECT_EQ(form->store().WorkingLayout.CriticalOnly, 1);
    // The Filters dialog's OK also ticks the Critical menu item and the tool bar box.
    EXPECT_TRUE(action("Critical1")->isChecked());
    auto* box = form->findChild<QCheckBox*>(QStringLiteral("CriticalCheck"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(form->store().Modified, 1);
}

// Every menu item and button names its handler; it runs its command once the
// command is built and stays disabled until then (the recent files are
// shown and hidden instead).
TEST_F(MainWindow, ItemsAreEnabledExactlyWhenTheirCommandIsBuilt)
{
    int items = 0;
    for (QAction* item : form->findChildren<QAction*>()) {
        // Items with no handler name, and recent-file items, which are shown and hidden instead,
        // are skipped.
        const QString handler = handlerOf(item);
        if (handler.isEmpty() || handler.startsWith(QStringLiteral("MRU")))
            continue;
        ++items;
        // Enabled exactly when a command is registered under the handler's name.
        EXPECT_EQ(item->isEnabled(), findCommand(handler.toStdString()) != nullptr) << handler.toStdString();
    }
    // Keeps the loop from passing on an empty or nearly empty list.
    EXPECT_GT(items, 50);
}

TEST_F(MainWindow, MenuItemAndToolBarBoxKeepTheSameTick)
{
    auto* box = form->findChild<QCheckBox*>(QStringLiteral("PlannedCheck"));
    action("Planned3")->trigger();
    EXPECT_FALSE(action("Planned3")->isChecked());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form->store().WorkingLayout.ShowPlanned, 0);
    // Clicking the box ticks both it and the menu item again and sets ShowPlanned back to 1.
    box->click();
    EXPECT_TRUE(action("Planned3")->isChecked());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(form->store().WorkingLayout.ShowPlanned, 1);

    auto* global = form->findChild<QCheckBox*>(QStringLiteral("GlobalCheck"));
    // Global and Autobox both start ticked, so one click each sets GlobalChainages and AutoRange
    // to 0.
    global->click();
    EXPECT_EQ(form->store().WorkingLayout.GlobalChainages, 0);
    auto* autoRange = form->findChild<QCheckBox*>(QStringLiteral("Autobox"));
    autoRange->click();
    EXPECT_EQ(form->store().WorkingLayout.AutoRange, 0);
}

} // namespace

namespace {

// A system whose short date format has a two-digit year.
class ShortDateFormat : public AppFixture {
protected:
    void SetUp() override
    {
        // The format is set before the base set-up builds the window, so the date pickers are
        // created with it.
        model::setShortDateFormat(QStringLiteral("M/d/yy"));
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        // Restored after the window is gone, so later tests don't see the two-digit year format.
        model::setShortDateFormat(QString());
    }
};

TEST_F(ShortDateFormat, EveryDatePickerShowsTheYearInFourDigits)
{
    // The stored format widens the year: M/d/yy becomes M/d/yyyy.
    ASSERT_EQ(model::shortDateFormat(), QStringLiteral("M/d/yyyy"));
    for (const char* name : {"StartDatePicker", "EndDatePicker", "SDPicker"}) {
        const QDateEdit* picker = nullptr;
        // SDPicker may sit in another top-level window, so each top-level widget is searched until
        // the picker is found.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!picker)
                picker = top->findChild<QDateEdit*>(QString::fromLatin1(name));
        ASSERT_NE(picker, nullptr) << name;
        EXPECT_EQ(picker->displayFormat(), model::shortDateFormat()) << name;
    }
}

} // namespace
