/*
 * Tests the planned-label form against a store seeded with three planned items. It drives the
 * form's Show all button, offset edit, end combo box and grid cells, then checks that pressing the
 * confirming button hides the form, writes the settings into the store and reports exactly one
 * change with modified and redraw set. The fixture turns unexpected scripted-service calls into
 * test failures and finds the form's grid by object name.
 */
#include "tests/calendars/CalendarTestSupport.h"

#include "calendars/TPAnnotateDetailForm.h"
#include "model/ProjectStore.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using calendars::PlannedLabelTable;

struct PlannedLabelForm : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;
    std::vector<platform::Changes> reported;

    void SetUp() override
    {
        // Any call the scripted services did not expect fails the test.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        store.Planned.clear();
        for (int i = 1; i <= 3; ++i) {
            model::planned t;
            t.UniqueId = i;
            // A zero result from add counts as failure and stops SetUp.
            ASSERT_NE(store.Planned.add(t), 0);
        }
    }
    static platform::StringGrid& grid(QWidget& form)
    {
        // The lookup relies on the form naming its grid TGrid.
        return *form.findChild<platform::StringGrid*>(QStringLiteral("TGrid"));
    }
};

TEST_F(PlannedLabelForm, ShowAllOffsetsAndDurationThenOk)
{
    TPAnnotateDetailForm form(store, scripted.services());
    form.onChanged = [this](const platform::Changes& c) { reported.push_back(c); };
    form.FormShow();
    form.show();
    EXPECT_EQ(grid(form).table().rowCount(), 4);

    calendartest::click(form, "ShowAllBtn");
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("ChgEdit")), QStringLiteral("2.5"));
    EXPECT_EQ(grid(form).table().cell(PlannedLabelTable::StartChgCol, 3), QStringLiteral("2.5"));
    auto* end = form.findChild<QComboBox*>(QStringLiteral("EndBox"));
    end->setCurrentIndex(end->findText(QStringLiteral("Duration")));

    calendartest::clickCell(grid(form), PlannedLabelTable::EndShowCol, 2);     // "no" turns "yes"
    EXPECT_EQ(grid(form).table().cell(PlannedLabelTable::EndShowCol, 2), QStringLiteral("yes"));
    calendartest::clickCell(grid(form), PlannedLabelTable::EndShowCol, 2);     // the same cell again: no change
    EXPECT_EQ(grid(form).table().cell(PlannedLabelTable::EndShowCol, 2), QStringLiteral("yes"));

    // Pressing BitBtn1 must hide the form, apply every setting and report once.
    calendartest::click(form, "BitBtn1");
    EXPECT_FALSE(form.isVisible());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(store.Planned[i].StartLabelShown, 1) << i;
        EXPECT_DOUBLE_EQ(store.Planned[i].StartLabelChainageOffset, 2.5) << i;
    }
    EXPECT_EQ(store.Planned[2].EndLabelShown, 1);
    EXPECT_EQ(store.WorkingLayout.PlannedEndLabelContent, 13);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].modified && reported[0].redraw);
}

} // namespace
