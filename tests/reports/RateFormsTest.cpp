#include "reports/TFormG2.h"
#include "reports/TFormG3.h"

#include "ReportFixtures.h"

#include "model/ProjectStore.h"
#include "platform/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "reports/GraphView.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace reportstest;

struct RateForms : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;

    void SetUp() override
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        model::element second;
        model::writeField(second.Description, QStringLiteral("North"));
        (void)store.Elements.add(second);
        model::planned t = task(100, 110, 10, 100);
        t.ChainageTo = 100;
        (void)store.Planned.add(t);
        t.ElementRef = 2;
        (void)store.Planned.add(t);
        (void)store.Actuals.add(progress(100, 104, 0, 12));
    }

    template <class T>
    T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(RateForms, RateReportOpensOnTheFirstElementAndFollowsItsSelectors)
{
    reports::RateReportOptions options;   // element 1, as the window starts
    TFormG2 form(store, scripted.services(), options);
    form.resize(984, 661);
    form.show();
    auto& planned = child<platform::StringGrid>(form, "PGrid")->table();
    EXPECT_EQ(planned.rowCount(), 3);   // heading, one row, one empty row
    EXPECT_EQ(planned.cell(5, 1), QStringLiteral("10.00"));
    EXPECT_FALSE(child<reports::GraphView>(form, "Graph")->recording().ops().empty());

    QComboBox* wbs = child<QComboBox>(form, "DriveBox");
    ASSERT_EQ(wbs->count(), 3);
    EXPECT_EQ(wbs->itemText(2), QStringLiteral("North"));
    wbs->setCurrentIndex(0);
    emit wbs->activated(0);
    EXPECT_EQ(options.selection.wbs, 0);
    EXPECT_EQ(planned.rowCount(), 4);

    // A remembered element beyond the refilled list stays: no item shows and
    // nothing matches until the user picks again.
    options.selection.wbs = 9;
    TFormG2 again(store, scripted.services(), options);
    again.show();
    EXPECT_EQ(options.selection.wbs, 9);
    EXPECT_EQ(child<QComboBox>(again, "DriveBox")->currentIndex(), -1);
    EXPECT_TRUE(again.report().planned.empty());
}

TEST_F(RateForms, AverageReportSumsInTableOrderAndSwitchesItsCurve)
{
    reports::AverageReportOptions options;
    options.base.selection.wbs = 0;
    bool simple = true;
    TFormG3 form(store, scripted.services(), options, simple);
    form.resize(984, 731);
    form.show();
    auto& planned = child<platform::StringGrid>(form, "PGrid")->table();
    EXPECT_EQ(planned.rowCount(), 3);   // two rows, no empty row below
    EXPECT_EQ(planned.cell(5, 2), QStringLiteral("200.000"));
    EXPECT_EQ(planned.cell(7, 2), QStringLiteral("10.00"));
    const std::size_t simpleOps = child<reports::GraphView>(form, "Graph")->recording().ops().size();

    child<QRadioButton>(form, "DetailedDetail")->click();
    EXPECT_FALSE(simple);
    EXPECT_GT(child<reports::GraphView>(form, "Graph")->recording().ops().size(), simpleOps);
    EXPECT_EQ(store.Modified, 0);
}

} // namespace
