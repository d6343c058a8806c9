#include "tests/app/AppFixture.h"

#include "app/ChartRange.h"
#include "app/TZoomForm.h"
#include "model/DayNumber.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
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

    form->chartView().flushChartDrawing();
    const int draws = form->chartView().chartDrawCount();
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("1a2"));
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    EXPECT_EQ(layout().RangeChainageFrom, 12.0);
    // Part-way texts store nothing and raise no box.
    for (const char* partial : {".", "-", "1.2."}) {
        start->clear();
        QTest::keyClicks(start, QString::fromLatin1(partial));
        EXPECT_EQ(layout().RangeChainageFrom, partial == std::string("1.2.") ? 1.2 : 12.0) << partial;
    }
    EXPECT_TRUE(messages->shown().empty());
    // The chart waits for the typing to pause.
    form->chartView().flushChartDrawing();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        form->chartView().flushChartDrawing();
        return form->chartView().chartDrawCount() > draws;
    }));
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);

    // A stored time of day survives a pick of the same day.
    const double tenth = model::dayNumber(2026, 3, 10);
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

// The range window beside the chart follows what is typed into the tool bar,
// key by key, while it is open.
TEST_F(ChartRange, RangeWindowFollowsTheToolBarAsItIsTyped)
{
    auto* autobox = child<QCheckBox>("Autobox");
    QTest::mouseClick(autobox, Qt::LeftButton, {}, QPoint(5, autobox->height() / 2));
    ASSERT_EQ(layout().AutoRange, 0);
    action("Range1")->trigger();
    TZoomForm* zoom = form->zoomForm();
    ASSERT_NE(zoom, nullptr);
    auto* from = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit1"));
    auto* to = zoom->findChild<QLineEdit*>(QStringLiteral("CEdit2"));
    EXPECT_TRUE(from->isEnabled());

    auto* start = child<QLineEdit>("StartChgEdit");
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("2"));
    EXPECT_EQ(from->text(), QStringLiteral("2"));
    QTest::keyClicks(start, QStringLiteral("5"));
    EXPECT_EQ(from->text(), QStringLiteral("25"));
    QTest::keyClicks(start, QStringLiteral("."));      // part-way: nothing stored, nothing shown
    EXPECT_EQ(from->text(), QStringLiteral("25"));
    QTest::keyClicks(start, QStringLiteral("5"));
    EXPECT_EQ(from->text(), QStringLiteral("25.5"));

    auto* end = child<QLineEdit>("EndChgEdit");
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("400"));
    EXPECT_EQ(to->text(), QStringLiteral("400"));
    EXPECT_EQ(from->text(), QStringLiteral("25.5"));

    child<QDateEdit>("EndDatePicker")->setDate(QDate(2026, 5, 20));
    EXPECT_EQ(zoom->findChild<QDateEdit*>(QStringLiteral("DPicker2"))->date(), QDate(2026, 5, 20));
    child<QDateEdit>("StartDatePicker")->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(zoom->findChild<QDateEdit*>(QStringLiteral("DPicker1"))->date(), QDate(2026, 4, 1));

    // What the window shows is what Apply stores: the layout is unchanged by it.
    const model::ChartParams typed = layout();
    zoom->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(std::memcmp(&typed, &layout(), sizeof typed), 0);
}

TEST(ChartRangeRules, PickedDayKeepsTheStoredTimeOfDay)
{
    const double noon = model::dayNumber(2026, 3, 10) + 0.5;
    EXPECT_EQ(pickedDayNumber(noon, QDate(2026, 3, 10)), noon);
    EXPECT_EQ(pickedDayNumber(noon, QDate(2026, 3, 11)), model::dayNumber(2026, 3, 11));
}

} // namespace
