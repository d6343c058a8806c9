#include "tests/app/AppFixture.h"

#include "app/ChartRange.h"
#include "app/TZoomForm.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "tests/support/Keyboard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <string>

namespace {

class ChartRange : public AppFixture {
protected:
    template <class W>
    W* child(const char* name) const { return form->findChild<W*>(QString::fromLatin1(name)); }
    model::ChartParams& layout() { return form->store().WorkingLayout; }
    // The keyboard goes to the control clicked, as on a desktop.
    void clickInto(QWidget* w)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
    void untickAuto()
    {
        auto* autobox = child<QCheckBox>("Autobox");
        QTest::mouseClick(autobox, Qt::LeftButton, {}, QPoint(5, autobox->height() / 2));
        ASSERT_EQ(layout().AutoRange, 0);
    }
};

TEST_F(ChartRange, ToolBarRangeAsANewUserSetsIt)
{
    auto* autobox = child<QCheckBox>("Autobox");
    auto* start = child<QLineEdit>("StartChgEdit");
    auto* endPicker = child<QDateEdit>("EndDatePicker");
    ASSERT_TRUE(autobox->isChecked());
    EXPECT_FALSE(start->isEnabled());

    QTest::mouseClick(autobox, Qt::LeftButton, {}, QPoint(5, autobox->height() / 2));
    ASSERT_FALSE(autobox->isChecked());
    EXPECT_EQ(layout().AutoRange, 0);
    for (const char* name : {"StartChgEdit", "EndChgEdit", "StartDatePicker", "EndDatePicker"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;

    auto* end = child<QLineEdit>("EndChgEdit");
    clickInto(end);
    keyboard::typeOver(end, QStringLiteral("100"));
    EXPECT_EQ(layout().RangeChainageTo, 1.0);        // not before the editing ends
    keyboard::returnKey(end);
    EXPECT_EQ(layout().RangeChainageTo, 100.0);
    form->chartView().flushChartDrawing();
    const int draws = form->chartView().chartDrawCount();
    clickInto(start);
    keyboard::typeOver(start, QStringLiteral("12"));
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    // Typing draws nothing, however long it pauses.
    QTest::qWait(400);
    form->chartView().flushChartDrawing();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws);
    keyboard::tab(start);
    EXPECT_EQ(layout().RangeChainageFrom, 12.0);
    form->chartView().flushChartDrawing();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);
    // Texts that are no number store nothing and raise no box.
    for (const char* partial : {".", "-", "1.2."}) {
        clickInto(start);
        keyboard::typeOver(start, QString::fromLatin1(partial));
        keyboard::tab(start);
        EXPECT_EQ(layout().RangeChainageFrom, 12.0) << partial;
    }
    EXPECT_TRUE(messages->shown().empty());

    // A stored time of day survives a pick of the same day.
    const double tenth = model::dayNumber(2026, 3, 10);
    child<QDateEdit>("StartDatePicker")->setDate(QDate(2026, 3, 1));
    endPicker->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(layout().RangeDateTo, tenth + 1);
    EXPECT_EQ(endPicker->date(), QDate(2026, 3, 10));

    QTest::mouseClick(autobox, Qt::LeftButton, {}, QPoint(5, autobox->height() / 2));
    EXPECT_TRUE(autobox->isChecked());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(endPicker->isEnabled());
    EXPECT_EQ(layout().RangeChainageFrom, 0.0);   // the empty project's range again
    EXPECT_EQ(start->text(), QStringLiteral("0"));
}

TEST_F(ChartRange, RangeDialogStoresAllOrNothing)
{
    action("Range1")->trigger();
    TZoomForm* zoom = form->zoomForm();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->objectName(), QStringLiteral("TZoomForm"));
    auto* autoBox = zoom->findChild<QCheckBox*>(QStringLiteral("AutoCheckBox"));
    auto* from = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit1"));
    auto* to = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit2"));
    auto* apply = zoom->findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    EXPECT_FALSE(from->isEnabled());
    autoBox->click();
    EXPECT_TRUE(from->isEnabled());
    from->setText(QStringLiteral("5"));
    to->setText(QStringLiteral("50"));
    zoom->findChild<QDateEdit*>(QStringLiteral("DPicker1"))->setDate(QDate(2026, 3, 1));
    zoom->findChild<QDateEdit*>(QStringLiteral("DPicker2"))->setDate(QDate(2026, 3, 10));
    apply->click();
    EXPECT_EQ(layout().AutoRange, 0);
    EXPECT_EQ(layout().RangeChainageFrom, 5.0);
    EXPECT_EQ(layout().RangeChainageTo, 50.0);
    EXPECT_EQ(layout().RangeDateFrom, model::dayNumber(2026, 3, 1));
    EXPECT_EQ(layout().RangeDateTo, model::dayNumber(2026, 3, 11));
    EXPECT_EQ(form->store().Modified, 1);
    EXPECT_EQ(child<QLineEdit>("EndChgEdit")->text(), QStringLiteral("50"));
    EXPECT_TRUE(child<QLineEdit>("EndChgEdit")->isEnabled());

    const model::ChartParams once = layout();
    apply->click();
    EXPECT_EQ(std::memcmp(&once, &layout(), sizeof once), 0);

    struct Bad {
        const char* from;
        const char* to;
    };
    for (const Bad& bad : {Bad{"5", ""}, Bad{"-", "9"}, Bad{"50", "50"}, Bad{"60", "50"}}) {
        messages->clear();
        messages->expect(platform::Answer::Ok);
        from->setText(QString::fromLatin1(bad.from));
        to->setText(QString::fromLatin1(bad.to));
        zoom->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(messages->shown().size(), 1u) << bad.from << " " << bad.to;
        EXPECT_TRUE(zoom->isVisible());
        EXPECT_EQ(std::memcmp(&once, &layout(), sizeof once), 0) << bad.from << " " << bad.to;
    }
    zoom->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    EXPECT_FALSE(zoom->isVisible());
}

// The range window beside the chart follows each value the tool bar stores,
// while it is open.
TEST_F(ChartRange, RangeWindowFollowsTheToolBar)
{
    untickAuto();
    action("Range1")->trigger();
    TZoomForm* zoom = form->zoomForm();
    ASSERT_NE(zoom, nullptr);
    auto* from = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit1"));
    auto* to = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit2"));
    EXPECT_TRUE(from->isEnabled());

    auto* end = child<QLineEdit>("EndChgEdit");
    clickInto(end);
    keyboard::typeOver(end, QStringLiteral("400"));
    keyboard::tab(end);
    EXPECT_EQ(to->text(), QStringLiteral("400"));

    auto* start = child<QLineEdit>("StartChgEdit");
    clickInto(start);
    keyboard::typeOver(start, QStringLiteral("25."));
    EXPECT_EQ(from->text(), QStringLiteral("0"));      // still being typed
    keyboard::type(start, QStringLiteral("5"));
    keyboard::keypadEnter(start);
    EXPECT_EQ(from->text(), QStringLiteral("25.5"));
    EXPECT_EQ(to->text(), QStringLiteral("400"));

    child<QDateEdit>("StartDatePicker")->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(zoom->findChild<QDateEdit*>(QStringLiteral("DPicker1"))->date(), QDate(2026, 4, 1));
    child<QDateEdit>("EndDatePicker")->setDate(QDate(2026, 5, 20));
    EXPECT_EQ(zoom->findChild<QDateEdit*>(QStringLiteral("DPicker2"))->date(), QDate(2026, 5, 20));

    // What the window shows is what Apply stores: the layout is unchanged by it.
    const model::ChartParams typed = layout();
    zoom->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(std::memcmp(&typed, &layout(), sizeof typed), 0);
}

// A chainage of the tool bar is read when its editing ends, never at a key:
// the range stored is always a pair the planner finished typing. Each row
// starts from 0..600 with "Auto range" unticked.
struct TypedRangeCase {
    const char* name;
    const char* start;          // typed over the start chainage; nullptr: left alone
    const char* end;            // then over the end chainage
    bool keypadEnter;           // ends each edit with keypad Enter, else with Tab
    double from;                // the range stored at the end
    double to;
    bool redStart;              // the edits end marked as refused
    bool redEnd;
};

class ToolBarTyping : public ChartRange, public ::testing::WithParamInterface<TypedRangeCase> {};

TEST_P(ToolBarTyping, StoresOnlyACompletedPair)
{
    const TypedRangeCase& c = GetParam();
    untickAuto();
    auto* start = child<QLineEdit>("StartChgEdit");
    auto* end = child<QLineEdit>("EndChgEdit");
    clickInto(end);
    keyboard::typeOver(end, QStringLiteral("600"));
    keyboard::returnKey(end);
    clickInto(start);
    keyboard::typeOver(start, QStringLiteral("0"));
    keyboard::returnKey(start);
    ASSERT_EQ(layout().RangeChainageFrom, 0.0);
    ASSERT_EQ(layout().RangeChainageTo, 600.0);

    // Every range stored on the way, key by key.
    std::vector<std::pair<double, double>> stored;
    auto watch = [&] {
        const std::pair<double, double> now{layout().RangeChainageFrom, layout().RangeChainageTo};
        if (now != std::pair<double, double>{0.0, 600.0} && (stored.empty() || stored.back() != now))
            stored.push_back(now);
    };
    auto typeInto = [&](QLineEdit* edit, const char* text) {
        if (!text)
            return;
        clickInto(edit);
        keyboard::selectAll(edit);
        if (!*text)
            keyboard::chord(edit, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        for (const QChar ch : QString::fromLatin1(text)) {
            keyboard::type(edit, QString(ch));
            watch();
        }
        if (c.keypadEnter)
            keyboard::keypadEnter(edit);
        else
            keyboard::tab(edit);
        watch();
    };
    typeInto(start, c.start);
    typeInto(end, c.end);
    EXPECT_EQ(layout().RangeChainageFrom, c.from);
    EXPECT_EQ(layout().RangeChainageTo, c.to);
    // Nothing but the finished pair was ever stored.
    for (const auto& [from, to] : stored)
        EXPECT_TRUE(from == c.from && to == c.to) << from << ".." << to;
    auto red = [](QWidget* w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); };
    EXPECT_EQ(red(start), c.redStart);
    EXPECT_EQ(red(end), c.redEnd);
    EXPECT_TRUE(messages->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ChartRange, ToolBarTyping,
    ::testing::Values(TypedRangeCase{"ReversedThenReversed", "5000", "3000", false, 0.0, 600.0, true, true},
                      TypedRangeCase{"ReversedThenPutRight", "5000", "7000", false, 5000.0, 7000.0, false, false},
                      TypedRangeCase{"ValidByKeypadEnter", "250", nullptr, true, 250.0, 600.0, false, false},
                      TypedRangeCase{"ValidEndByKeypadEnter", nullptr, "6000", true, 0.0, 6000.0, false, false},
                      TypedRangeCase{"Reversed", "700", nullptr, false, 0.0, 600.0, true, true},
                      TypedRangeCase{"EqualEnds", nullptr, "0", true, 0.0, 600.0, true, true},
                      TypedRangeCase{"Emptied", "", nullptr, false, 0.0, 600.0, true, false},
                      TypedRangeCase{"EmptiedByKeypadEnter", nullptr, "", true, 0.0, 600.0, false, true},
                      // Below zero, and the general format the edits show large and small values in.
                      TypedRangeCase{"NegativeStart", "-100", nullptr, false, -100.0, 600.0, false, false},
                      TypedRangeCase{"ExponentTyped", nullptr, "1e9", true, 0.0, 1e9, false, false},
                      TypedRangeCase{"ShownFormTypedBack", nullptr, "1E15", false, 0.0, 1e15, false, false},
                      TypedRangeCase{"SmallNegativeStart", "-2.5E-7", nullptr, true, -2.5e-7, 600.0, false, false},
                      TypedRangeCase{"HalfTypedExponent", "1E", nullptr, false, 0.0, 600.0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool bar never stores a reversed range: the typed edits turn red with
// the range dialog's reason, the chart keeps the last valid range, and no box
// pops up while typing.
TEST_F(ChartRange, ToolBarRefusesAReversedRange)
{
    untickAuto();
    auto* start = child<QLineEdit>("StartChgEdit");
    auto* end = child<QLineEdit>("EndChgEdit");
    auto red = [](QWidget* w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); };
    const QString reversed = QStringLiteral("Chainage to must be greater than chainage from");

    clickInto(end);
    keyboard::typeOver(end, QStringLiteral("3000"));
    keyboard::tab(end);
    clickInto(start);
    keyboard::typeOver(start, QStringLiteral("5000"));
    // The mark shows while typing; the store waits for the editing to end.
    EXPECT_TRUE(red(start));
    EXPECT_EQ(start->toolTip(), reversed);
    keyboard::tab(start);
    EXPECT_EQ(layout().RangeChainageFrom, 0.0);       // the last valid range
    EXPECT_EQ(layout().RangeChainageTo, 3000.0);
    EXPECT_EQ(start->text(), QStringLiteral("5000"));
    EXPECT_TRUE(red(start));
    EXPECT_TRUE(red(end));
    EXPECT_EQ(start->toolTip(), reversed);
    EXPECT_TRUE(messages->shown().empty());
    // Equal ends are an empty range, refused the same way.
    clickInto(end);
    keyboard::typeOver(end, QStringLiteral("5000"));
    keyboard::tab(end);
    EXPECT_EQ(layout().RangeChainageTo, 3000.0);
    EXPECT_TRUE(red(end));
    clickInto(end);
    end->end(false);
    keyboard::type(end, QStringLiteral("0"));
    keyboard::keypadEnter(end);
    EXPECT_EQ(layout().RangeChainageFrom, 5000.0);
    EXPECT_EQ(layout().RangeChainageTo, 50000.0);
    EXPECT_FALSE(red(start));
    EXPECT_FALSE(red(end));
    EXPECT_TRUE(start->toolTip().isEmpty());

    // Dates: an end before the start is refused and marked; putting it right stores both.
    auto* startDate = child<QDateEdit>("StartDatePicker");
    auto* endDate = child<QDateEdit>("EndDatePicker");
    startDate->setDate(QDate(2026, 3, 1));
    endDate->setDate(QDate(2026, 3, 31));
    const double from = model::dayNumber(2026, 3, 1);
    const double to = model::dayNumber(2026, 4, 1);
    ASSERT_EQ(layout().RangeDateFrom, from);
    ASSERT_EQ(layout().RangeDateTo, to);
    startDate->setDate(QDate(2026, 5, 1));
    EXPECT_EQ(layout().RangeDateFrom, from);
    EXPECT_TRUE(red(startDate));
    EXPECT_EQ(endDate->toolTip(), QStringLiteral("Date to must not be before date from"));
    endDate->setDate(QDate(2026, 5, 1));        // one day
    EXPECT_EQ(layout().RangeDateFrom, model::dayNumber(2026, 5, 1));
    EXPECT_EQ(layout().RangeDateTo, model::dayNumber(2026, 5, 2));
    EXPECT_FALSE(red(startDate));
    EXPECT_TRUE(messages->shown().empty());

    // The chart drawn meanwhile is the stored, upright range.
    form->chartView().flushChartDrawing();
    EXPECT_EQ(layout().RangeChainageFrom, 5000.0);
    EXPECT_EQ(start->text(), QStringLiteral("5000"));
}

// An automatic range follows the project, and the tool bar follows it on
// every redraw, not only after the commands that ask for it.
TEST_F(ChartRange, ToolBarFollowsAnAutomaticRange)
{
    ASSERT_EQ(layout().AutoRange, 1);
    auto* end = child<QLineEdit>("EndChgEdit");
    auto* endDate = child<QDateEdit>("EndDatePicker");
    const double first = model::dayNumber(2040, 2, 2);
    auto addTask = [&](double chainageTo, double finish) {
        model::planned t;
        t.Ref = t.UniqueId = form->store().PlannedCount() + 1;
        t.ChainageFrom = 100.0;
        t.ChainageTo = chainageTo;
        t.Length = chainageTo - 100.0;
        t.WorkDuration = finish - first;
        t.Start = t.LateStart = t.TrailingStart = t.LateTrailingStart = first;
        t.LineFinish = t.LateLineFinish = t.Finish = t.LateFinish = finish;
        (void)form->store().Planned.add(t);
    };
    addTask(900.0, model::dayNumber(2040, 3, 20));
    addTask(2400.0, model::dayNumber(2040, 6, 30));
    form->RedrawChart();
    form->chartView().flushChartDrawing();
    EXPECT_EQ(end->text(), model::generalNumber(layout().RangeChainageTo));
    EXPECT_GE(layout().RangeChainageTo, 2400.0);
    EXPECT_EQ(endDate->date(), model::dateOf(layout().RangeDateTo));
    const QDate longEnd = endDate->date();

    // The long task goes (as an editor closing would leave it): the range shrinks.
    form->store().Planned.truncate(1);
    form->RedrawChart();
    form->chartView().flushChartDrawing();
    EXPECT_LT(layout().RangeChainageTo, 2400.0);
    EXPECT_EQ(end->text(), model::generalNumber(layout().RangeChainageTo));
    EXPECT_EQ(endDate->date(), model::dateOf(layout().RangeDateTo));
    EXPECT_LT(endDate->date(), longEnd);
}

// An automatic range follows what the store holds after every command, not
// only after those that ask for it: the tasks the Learning Curve Creator adds
// to an empty project are inside the range, the tool bar shows it and the
// chart is drawn again.
TEST_F(ChartRange, AnAutomaticRangeFollowsTheTasksACommandAdds)
{
    ASSERT_EQ(layout().AutoRange, 1);
    ASSERT_EQ(form->store().PlannedCount(), 0);
    const double emptyTo = layout().RangeChainageTo;
    form->chartView().flushChartDrawing();
    const int drawn = form->chartView().chartDrawCount();
    onModal = [&](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("TLearningCurveForm")) {
            messages->expect(platform::Answer::Yes);
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();   // Create
        }
        return static_cast<int>(QDialog::Accepted);
    };
    action("LearningCurveCreator1")->trigger();
    ASSERT_GT(form->store().PlannedCount(), 0);
    EXPECT_LT(emptyTo, 100.0);
    EXPECT_GE(layout().RangeChainageTo, 100.0) << "the curve runs from 0 to 100";
    EXPECT_EQ(child<QLineEdit>("EndChgEdit")->text(), model::generalNumber(layout().RangeChainageTo));
    form->chartView().flushChartDrawing();
    EXPECT_GT(form->chartView().chartDrawCount(), drawn);
}

TEST(ChartRangeRules, PickedDayKeepsTheStoredTimeOfDay)
{
    const double noon = model::dayNumber(2026, 3, 10) + 0.5;
    EXPECT_EQ(pickedDayNumber(noon, QDate(2026, 3, 10)), noon);
    EXPECT_EQ(pickedDayNumber(noon, QDate(2026, 3, 11)), model::dayNumber(2026, 3, 11));
}

} // namespace
