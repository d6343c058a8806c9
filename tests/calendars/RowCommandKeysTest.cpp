/*
 * Checks four table windows, each opened with five rows. Clicking Delete on row 3 and then typing
 * at once must put the text into the new current cell, with every key press staying in the grid.
 * Each Window entry opens its window over a fresh store through a factory, names its grid and the
 * column used, and lists what that column should hold afterwards. The holiday window asks before
 * deleting and is answered Yes through the scripted messages.
 */
#include "tests/calendars/CalendarTestSupport.h"
#include "tests/support/Keyboard.h"

#include "calendars/CalendarRangeTable.h"
#include "calendars/FreeTextTable.h"
#include "calendars/MilestoneTable.h"
#include "calendars/TAnnotateForm.h"
#include "calendars/TCalendarDetailForm.h"
#include "calendars/TMilestoneForms.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QApplication>
#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using calendars::CalendarRangeTable;
using calendars::FreeTextTable;
using calendars::MilestoneTable;
using model::dayNumber;

// A table window with five rows: the first cell column and the names it shows.
struct Window {
    const char* name;
    const char* grid;
    int col;                       // the column clicked, then typed into
    std::function<std::unique_ptr<QDialog>(model::ProjectStore&, platform::Services&)> open;
    const char* typed;             // with spaces: each would press a button that kept the keyboard
    std::vector<std::string> after; // column `col` once row 3 is deleted and the text typed
    bool asks = false;             // Delete asks first
};

// Milestone and free text rows use these names in this order.
const char* const kNames[] = {"Handover", "Mile 1", "Mile 2", "Mile 3", "Mile 4"};

// Adds five date or chainage milestones named from kNames, dated 1 to 5 June 2026 or placed at
// chainages 0 to 400 in steps of 100. Both kinds are written through their shared MilestoneFields
// base.
void milestones(model::ProjectStore& p, bool dates)
{
    for (int i = 0; i < 5; ++i) {
        const int at = dates ? p.AddDateMilestone() : p.AddChgMilestone();
        model::MilestoneFields& m = dates ? static_cast<model::MilestoneFields&>(p.DateMilestones[at])
                                          : static_cast<model::MilestoneFields&>(p.ChgMilestones[at]);
        model::writeField(m.Text, QString::fromLatin1(kNames[i]));
        m.Position = dates ? dayNumber(2026, 6, 1 + i) : 100.0 * i;
    }
}

// Row 3 is deleted, the old fourth row moves up into it, and the typed text overwrites that row.
// So four rows remain: for example, Handover, Mile 1, the typed text, and Mile 4.
const Window kWindows[] = {
    {"DateMilestones", "Grid", MilestoneTable::DescriptionCol,
     [](model::ProjectStore& p, platform::Services& s) -> std::unique_ptr<QDialog> {
         milestones(p, true);
         return std::make_unique<TMilestoneDateForm>(p, s);
     },
     "Mobilise site", {"Handover", "Mile 1", "Mobilise site", "Mile 4"}},
    {"ChgMilestones", "Grid", MilestoneTable::DescriptionCol,
     [](model::ProjectStore& p, platform::Services& s) -> std::unique_ptr<QDialog> {
         milestones(p, false);
         return std::make_unique<TMilestoneChgForm>(p, s);
     },
     "Mobilise site", {"Handover", "Mile 1", "Mobilise site", "Mile 4"}},
    {"FreeTexts", "TextGrid", FreeTextTable::TextCol,
     [](model::ProjectStore& p, platform::Services& s) -> std::unique_ptr<QDialog> {
         // Five free texts with refs 1 to 5, the same names, chainages 0 to 40, and dates from 1
         // May 2026.
         for (int i = 0; i < 5; ++i)
             (void)p.Annotations.add(model::Annotate(i + 1, QString::fromLatin1(kNames[i]), 10.0 * i,
                                                     dayNumber(2026, 5, 1 + i), 0, QStringLiteral("Arial"), 10, 0, 0));
         auto form = std::make_unique<TAnnotateForm>(p, s);
         form->FormShow();
         return form;
     },
     "Mobilise site", {"Handover", "Mile 1", "Mobilise site", "Mile 4"}},
    {"CalendarHolidays", "HGrid", CalendarRangeTable::FromCol,
     [](model::ProjectStore& p, platform::Services& s) -> std::unique_ptr<QDialog> {
         model::Calendar c;
         model::writeField(c.Name, QStringLiteral("Site"));
         for (int month = 1; month <= 5; ++month)
             c.AddNonWorkRange(dayNumber(2026, month, 10), dayNumber(2026, month, 11));
         // The new calendar is expected at index 2, which the form is then pointed at. Its five
         // non-work ranges fall on the 10th and 11th of January to May, and the From column shows
         // their first days.
         EXPECT_EQ(p.AddCalendar(c), 2);
         auto form = std::make_unique<TCalendarDetailForm>(p, s);
         form->setCalendarIndex(2);
         return form;
     },
     "13 Aug 2026", {"10 Jan 2026", "10 Feb 2026", "13 Aug 2026", "10 May 2026"}, true},
};

class RowCommandKeys : public calendartest::DayMonthYear, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        DayMonthYear::SetUp();
        // Holiday dates are typed and shown as "dd MMM yyyy"; the base TearDown still clears the
        // format afterwards.
        model::setShortDateFormat(QStringLiteral("dd MMM yyyy"));
    }
};

// Delete, clicked, and at once a text with spaces typed: the text goes into
// the current cell, and no space presses Delete again (nor answers its
// question).
TEST_P(RowCommandKeys, TypingAfterDeleteGoesIntoTheCurrentCell)
{
    const Window& w = GetParam();
    model::ProjectStore project;
    std::unique_ptr<QDialog> form = w.open(project, scripted.services());
    form->show();
    // The window is made active so the typed keys reach it.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* grid = form->findChild<platform::StringGrid*>(QString::fromLatin1(w.grid));
    ASSERT_NE(grid, nullptr);
    calendartest::clickCell(*grid, w.col, 3);
    // The Yes answer is scripted before the click, because the question comes during Delete.
    if (w.asks)
        scripted.messages.expect(platform::Answer::Yes);
    calendartest::click(*form, "DeleteBtn");
    // Lets the deletion finish before the first key is sent.
    QApplication::processEvents();
    keyboard::type(form.get(), QString::fromLatin1(w.typed));
    QApplication::processEvents();

    EXPECT_EQ(calendartest::rows(grid->table(), w.col, w.col), w.after);
    // The current row stays 3 after both the deletion and the typing.
    EXPECT_EQ(grid->table().row(), 3);
    // Only the window that asks shows a message, and exactly once.
    EXPECT_EQ(scripted.messages.shown().size(), w.asks ? 1u : 0u);
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, RowCommandKeys, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
