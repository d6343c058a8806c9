/*
 * Tests drive the statistics dialog over a project store and scripted services, checking the
 * series list, grid cells, the ignore check boxes, number formats, grid sizing and the prompt when
 * closing over an invalid date. The fixture gives a project of 30 days from kMonday with the data
 * date on kMonday. Each test builds the dialog from the store, services and choices, shows it,
 * then finds widgets by object name. Tests then check what the dialog wrote back into choices and
 * into the store's counts.
 */
#include "reports/TStatisticsDialog.h"

#include "ReportFixtures.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace reportstest;

struct StatisticsDialog : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;
    reports::StatisticsChoices choices;

    void SetUp() override
    {
        // The picker's display format and formatShortDate both follow this setting; TearDown
        // clears it so no later test inherits it.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Any service call the test did not script fails the test instead of getting a silent
        // default answer.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        store.Project.StartDate = kMonday;
        store.Project.EndDate = kMonday + 30;   // 0:00: the day before shows
        choices.DataDate = kMonday;
        choices.selection.wbs = 0;
    }
    void TearDown() override { model::setShortDateFormat(QString()); }

    template <class T>
    T* child(QWidget& w, const char* name)
    {
        // findChild returns nullptr when no child has that object name, and the helpers
        // dereference the result directly.
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    QString cell(QWidget& w, const char* grid, int col, int row)
    {
        // The text table takes the column first, then the row.
        return child<platform::StringGrid>(w, grid)->table().cell(col, row);
    }
};

TEST_F(StatisticsDialog, ShowsTheSeriesAgainstTheActualsAndFallsBackToPlanned)
{
    model::planned t = task(kMonday, kMonday + 4, 4, 8);
    t.ProductionRate = 2.0;
    (void)store.Planned.add(t);
    (void)store.BaselineTasks[1].add(t);
    (void)store.BaselineTasks[2].add(t);
    // With two baselines in use, the list holds Planned plus two entries, so the stored Series of
    // 3 is out of range and is reset to 0.
    store.BaselinesInUse = 2;
    store.BaselineNames[1] = QStringLiteral("Tender");
    store.BaselineNames[2] = QStringLiteral("Revised");
    (void)store.Actuals.add(progress(kMonday, kMonday + 5, 0, 10));
    choices.Series = 3;   // no longer in use

    TStatisticsDialog d(store, scripted.services(), choices);
    d.show();
    QComboBox* list = child<QComboBox>(d, "ComparisonList");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), QStringLiteral("BL1 - Tender"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("BL2 - Revised"));
    EXPECT_EQ(choices.Series, 0);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(cell(d, "TGrid", 1, 0), QStringLiteral("Planned"));
    EXPECT_EQ(cell(d, "TGrid", 1, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(d, "TGrid", 2, 2), QStringLiteral("10.000"));
    EXPECT_EQ(cell(d, "TGrid", 3, 2), QStringLiteral("2.000"));
    EXPECT_EQ(child<QLineEdit>(d, "EndDateEdit")->text(), model::formatShortDate(kMonday + 29));
    EXPECT_EQ(cell(d, "RGrid", 1, 4), model::formatShortDate(kMonday + 3));   // finish at 0:00
    EXPECT_EQ(cell(d, "RGrid", 2, 4), model::formatShortDate(kMonday + 5));
    // Showing the dialog writes the counted task total into the store, yet Modified stays 0.
    EXPECT_EQ(store.Project.PlannedTaskCount, 1);
    EXPECT_EQ(store.Modified, 0);

    list->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the test
    // emits it to act as the user.
    emit list->activated(1);
    EXPECT_EQ(choices.Series, 1);
    EXPECT_EQ(cell(d, "SGrid", 1, 0), QStringLiteral("Baseline 1"));
    EXPECT_EQ(store.Project.BaselineTaskCount[0], 1);

    // A picked day carries the picker's time of day, so the day itself counts.
    QDateEdit* picker = child<QDateEdit>(d, "DatePicker");
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    picker->setDate(model::dateOf(kMonday + 3));
    // The stored data date is the picked day plus kPickerTime, not the day at midnight.
    EXPECT_DOUBLE_EQ(choices.DataDate, kMonday + 3 + TStatisticsDialog::kPickerTime);
    EXPECT_EQ(cell(d, "SGrid", 1, 5), QStringLiteral("3.0"));   // Monday adds 0, Tuesday..Thursday 1
}

TEST_F(StatisticsDialog, IgnoreBoxesKeepTheirStateForTheNextShowing)
{
    model::planned counted = task(kMonday, kMonday + 4, 4, 8);
    counted.ProductionRate = 2.0;
    model::planned zeroLength = task(kMonday, kMonday + 2, 2, 0);
    zeroLength.TimeRiskAllowance = 2.0;
    model::planned zeroDuration = task(kMonday, kMonday, 0, 8);
    zeroDuration.ProductionRate = 0.0;
    (void)store.Planned.add(counted);
    (void)store.Planned.add(zeroDuration);
    (void)store.Planned.add(zeroLength);
    {
        TStatisticsDialog d(store, scripted.services(), choices);
        d.show();
        // By default both ignore boxes are on, so only one of the three tasks counts.
        EXPECT_EQ(store.Project.PlannedTaskCount, 1);
        child<QCheckBox>(d, "ZeroDCheck")->click();
        child<QCheckBox>(d, "ZeroLCheck")->click();
        // Clicking both boxes clears them, so all three tasks count.
        EXPECT_EQ(store.Project.PlannedTaskCount, 3);
        // Accepting writes the cleared box states back into choices, and the next dialog starts
        // from them.
        d.accept();
    }
    EXPECT_FALSE(choices.ignoreZeroDuration);
    EXPECT_FALSE(choices.ignoreZeroLength);
    TStatisticsDialog again(store, scripted.services(), choices);
    again.show();
    EXPECT_FALSE(child<QCheckBox>(again, "ZeroDCheck")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, "ZeroLCheck")->isChecked());
    EXPECT_EQ(store.Project.PlannedTaskCount, 3);

    child<QCheckBox>(again, "ZeroLCheck")->click();
    EXPECT_TRUE(choices.ignoreZeroLength);
    // Ticking only the zero-length box leaves out one task, giving 2 of 3.
    EXPECT_EQ(store.Project.PlannedTaskCount, 2);
}

TEST_F(StatisticsDialog, DecimalsChooseTheFormats)
{
    (void)store.Planned.add(task(kMonday, kMonday + 4, 4, 8));
    struct Case { int decimals; const char* length; const char* duration; const char* rate; };
    // The expected strings show that each decimals setting gives a different format for length,
    // duration and rate, not simply that many digits.
    for (const Case c : {Case{0, "8", "4.0", "2.00"}, Case{9, "8.000", "4", "2"}}) {
        store.Project.LengthDecimals = store.Project.DurationDecimals = store.Project.RateDecimals = c.decimals;
        // The single task added above sits at index 1.
        model::planned& t = store.Planned[1];
        t.ProductionRate = 2.0;
        TStatisticsDialog d(store, scripted.services(), choices);
        child<QCheckBox>(d, "ZeroDCheck")->setChecked(true);
        d.show();
        EXPECT_EQ(cell(d, "SGrid", 1, 1), QString::fromLatin1(c.length)) << c.decimals;
        EXPECT_EQ(cell(d, "SGrid", 1, 2), QString::fromLatin1(c.duration)) << c.decimals;
        EXPECT_EQ(cell(d, "SGrid", 1, 3), QString::fromLatin1(c.rate)) << c.decimals;
    }
}

} // namespace

namespace {

// "Finish" and "O/A calendar duration" were behind scroll bars: every grid
// shows all its rows and columns as it opens.
TEST_F(StatisticsDialog, GridsShowAllTheirRowsWithoutScrolling)
{
    TStatisticsDialog d(store, scripted.services(), choices);
    d.show();
    // Pending events are processed so layout, scroll bar visibility and cell rectangles match the
    // shown size.
    QApplication::processEvents();
    for (const char* name : {"TGrid", "RGrid", "SGrid"}) {
        SCOPED_TRACE(name);
        auto* grid = child<platform::StringGrid>(d, name);
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        const int lastRow = grid->model()->rowCount() - 1;
        const int lastCol = grid->model()->columnCount() - 1;
        // The last cell's rectangle must lie inside the viewport, so every row and column shows
        // without scrolling.
        const QRect last = grid->visualRect(grid->model()->index(lastRow, lastCol));
        EXPECT_LE(last.bottom(), grid->viewport()->height() - 1);
        EXPECT_LE(last.right(), grid->viewport()->width() - 1);
    }
}

// A close over a date typed that is no date asks once, as every window whose
// close keeps what it holds does: go back to it, or drop it and close with
// the date picked before.
TEST_F(StatisticsDialog, ACloseOverARefusedDateAsksDropOrGoBack)
{
    TStatisticsDialog d(store, scripted.services(), choices);
    d.show();
    QDateEdit* picker = child<QDateEdit>(d, "DatePicker");
    QPushButton* close = child<QPushButton>(d, "CloseBtn");
    // Each pass closes once with the Close button and once by closing the window itself, and both
    // must ask the same question.
    for (QWidget* way : {static_cast<QWidget*>(close), static_cast<QWidget*>(&d)}) {
        // The window is shown again because the first pass ends with it closed.
        d.show();
        picker->setFocus();
        picker->findChild<QLineEdit*>()->selectAll();
        // 31/02/2027 is not a date, so the picker keeps the typed text but holds no valid date.
        QTest::keyClicks(picker, QStringLiteral("31/02/2027"));
        // Earlier messages are cleared so the counts below start from zero.
        scripted.messages.clear();

        // Answering No returns to the edit, leaving the window open and the typed text in place.
        scripted.messages.expect(platform::Answer::No);   // go back
        way == close ? QTest::mouseClick(close, Qt::LeftButton) : (void)d.close();
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_TRUE(scripted.messages.shown()[0].text.endsWith(QStringLiteral("Discard this value and go on?")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(picker->text(), QStringLiteral("31/02/2027"));

        // Answering Yes drops the text and closes, and DataDate stays at kMonday from SetUp.
        scripted.messages.expect(platform::Answer::Yes);  // drop it
        way == close ? QTest::mouseClick(close, Qt::LeftButton) : (void)d.close();
        EXPECT_EQ(scripted.messages.shown().size(), 2u);
        EXPECT_FALSE(d.isVisible());
        EXPECT_DOUBLE_EQ(choices.DataDate, kMonday);
    }
}

} // namespace
