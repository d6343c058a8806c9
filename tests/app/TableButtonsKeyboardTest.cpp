/*
 * Checks, for each table window listed below, that clicking its push buttons leaves keyboard focus
 * in the window's table. Each entry names the window, gives the object name of its grid and a
 * factory that builds the dialog over a store and the scripted services. The test fills a fresh
 * project with two of every record and builds the window. For each button it puts focus on the
 * table's first row, clicks the button and, if the window stays open, checks where focus landed.
 */
#include "actual/TActualAnnotDetailForm.h"
#include "calendars/TAnnotateForm.h"
#include "calendars/TCalendarDetailForm.h"
#include "calendars/TCalendarForm.h"
#include "calendars/TMilestoneForms.h"
#include "calendars/TPAnnotateDetailForm.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "planned/TAssignForm.h"
#include "structure/TFilterForm.h"
#include "tests/fakes/ScriptedServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// The program's table windows whose commands are push buttons.
struct TableWindow {
    // Used as the test case name by the instantiation at the end.
    const char* name;
    // Object name that findChild looks up; the test fails at once if no item view has it.
    const char* grid;
    std::function<std::unique_ptr<QDialog>(model::ProjectStore&, platform::Services&)> open;
};

// Points the detail window at calendar index 2 before it is shown.
std::unique_ptr<QDialog> calendarDetail(model::ProjectStore& p, platform::Services& s)
{
    auto form = std::make_unique<TCalendarDetailForm>(p, s);
    form->setCalendarIndex(2);
    return form;
}

// FormShow runs before the test shows the window, so the table is loaded the way the window loads
// it when it opens.
template <class Form>
std::unique_ptr<QDialog> filled(model::ProjectStore& p, platform::Services& s)
{
    auto form = std::make_unique<Form>(p, s);
    form->FormShow();
    return form;
}

template <class Form>
std::unique_ptr<QDialog> plain(model::ProjectStore& p, platform::Services& s)
{
    return std::make_unique<Form>(p, s);
}

const TableWindow kWindows[] = {
    {"DateMilestones", "Grid", plain<TMilestoneDateForm>},
    {"ChgMilestones", "Grid", plain<TMilestoneChgForm>},
    {"FreeTexts", "TextGrid", filled<TAnnotateForm>},
    {"CalendarDetails", "HGrid", calendarDetail},
    {"Calendars", "CGrid", plain<TCalendarForm>},
    {"PlannedLabels", "TGrid", filled<TPAnnotateDetailForm>},
    {"ActualLabels", "TGrid", plain<TActualAnnotDetailForm>},
    {"WbsFilter", "FGrid",
     [](model::ProjectStore& p, platform::Services& s) -> std::unique_ptr<QDialog> {
         return std::make_unique<TFilterForm>(p, s, 1);
     }},
    {"CodeFilter", "VGrid", plain<TActCodeFilterForm>},
    {"AssignTasks", "AGrid",
     [](model::ProjectStore& p, platform::Services&) -> std::unique_ptr<QDialog> {
         return std::make_unique<TAssignForm>(p);
     }},
};

class TableButtons : public ::testing::TestWithParam<TableWindow> {
protected:
    void SetUp() override { model::setShortDateFormat(QStringLiteral("dd/MM/yyyy")); }
    void TearDown() override { model::setShortDateFormat(QString()); }
};

// Every push button of a table window that leaves the window open gives the
// keyboard back to the table: none keeps it for the next space to press it
// again. The questions and dialogs the commands open are answered No or
// Cancel; a button that closes the window is left out.
TEST_P(TableButtons, EveryCommandGivesTheKeyboardBackToTheTable)
{
    const TableWindow& w = GetParam();
    model::ProjectStore project;
    fillTwoOfEveryRecord(project);
    platform::ScriptedServices scripted;
    std::unique_ptr<QDialog> window = w.open(project, scripted.services());
    auto* grid = window->findChild<QAbstractItemView*>(QString::fromLatin1(w.grid));
    ASSERT_NE(grid, nullptr);
    int checked = 0;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Buttons that belong to a nested window under this dialog are skipped.
        if (button->window() != window.get())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        // The window is shown and activated again for each button, so each button starts from an
        // active window whatever the previous one left.
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Checked after show, since no button counts as visible while its window is hidden.
        if (!button->isVisible() || !button->isEnabled())
            continue;
        // The keyboard in the table, on the first row.
        const QModelIndex cell = grid->model()->index(0, std::min(1, grid->model()->columnCount() - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        // A button that closed the window is not judged.
        if (!window->isVisible())
            continue;
        QWidget* focus = window->focusWidget();
        EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus))
            << "the keyboard stays on " << (focus ? focus->objectName().toStdString() : "nothing");
        ++checked;
    }
    // At least two buttons must be judged, so a window whose buttons all close it or are disabled
    // fails.
    EXPECT_GE(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, TableButtons, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
