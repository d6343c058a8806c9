// The planned editor left by Alt+F4 after a refused constraint date, the
// close's question answered "drop it" (Yes): the task keeps every byte,
// though it holds what an older file may (a chainage duration its rate does
// not give), whether the date was typed in its cell or in the picker, on a
// row with a constraint or without, and a close that schedules leaves the
// dates as they were: nothing was stored.
#include "tests/planned/PlannedTestSupport.h"

#include "model/SameImage.h"
#include "model/Scheduler.h"
#include "planned/TPlannedForm.h"
#include "platform/DateEdit.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

struct DroppedAtClose : ::testing::Test {
    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override
    {
        editor.reset();
        model::setShortDateFormat(QString());
    }
    void open(bool constrained)
    {
        store = model::ProjectStore();
        plannedtest::makeProject(store, 3);
        model::planned& t = store.Planned[2];
        t.ProductionRate = 2.0;   // 5 / 2 gives 2.5
        t.WorkDuration = 9.0;
        t.ConstraintType = constrained ? 3 : 0;
        t.ConstraintDate = model::dayNumber(2024, 4, 20);
        editor = std::make_unique<TPlannedForm>(store, scripted.services());
        editor->show();
        QApplication::setActiveWindow(editor.get());
        QApplication::processEvents();
    }
    platform::StringGrid& grid() { return *editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid")); }
    void clickCell(int col, int row)
    {
        platform::StringGrid& g = grid();
        const QModelIndex at = g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col));
        g.scrollTo(at);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(at).center());
    }
    void typeInPicker(const QString& text)
    {
        auto* field = editor->findChild<platform::DateEdit*>(QStringLiteral("ConstraintPicker"));
        ASSERT_NE(field, nullptr);
        for (QWidget* w = field; w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
        auto* line = field->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        keyboard::typeOver(field, text);
    }

    model::ProjectStore store;
    platform::ScriptedServices scripted;
    std::unique_ptr<TPlannedForm> editor;
};

TEST_F(DroppedAtClose, ARefusedConstraintDateLeavesTheTaskAsItWas)
{
    struct Case {
        const char* name;
        bool constrained;
        std::function<void(DroppedAtClose&)> typeRefused;
    };
    const auto inCell = [](DroppedAtClose& t) {
        t.clickCell(plannedit::ConstraintCol, 2);
        keyboard::type(&t.grid(), QStringLiteral("31/13/2024"));
    };
    const auto inPicker = [](DroppedAtClose& t) {
        t.clickCell(plannedit::DescriptionCol, 2);
        t.typeInPicker(QStringLiteral("31/02/2024"));
    };
    const Case cases[] = {
        {"in its cell, a row without a constraint", false, inCell},
        {"in its cell, a constrained row", true, inCell},
        {"in the picker, a row without a constraint", false, inPicker},
        {"in the picker, a constrained row", true, inPicker},
    };
    for (const bool autoSchedule : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (autoSchedule ? ", scheduled at the close" : ""));
            open(c.constrained);
            store.Project.AutoSchedulePlanned = autoSchedule ? 1 : 0;
            const model::ProjectStore before = store;
            c.typeRefused(*this);
            scripted.messages.expect(platform::Answer::Yes);   // drop it
            editor->close();
            QApplication::processEvents();
            ASSERT_EQ(scripted.messages.shown().size(), 1u);
            EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("Date entry error")));
            EXPECT_FALSE(editor->isVisible());
            // Nothing was stored: a close that schedules leaves the tasks'
            // dates as the project holds them, though the scheduler would
            // give them others.
            model::ProjectStore scheduled = before;
            (void)model::CpaSchedule(scheduled.Planned.records(), scheduled.Project,
                                     std::as_const(scheduled.Calendars).records());
            bool otherDates = false;
            for (int i = 1; i <= store.PlannedCount(); ++i) {
                otherDates = otherDates || !model::sameImage(scheduled.Planned[i], before.Planned[i]);
                EXPECT_TRUE(model::sameImage(before.Planned[i], store.Planned[i]))
                    << "task " << i << ", work duration " << store.Planned[i].WorkDuration;
            }
            EXPECT_TRUE(otherDates);
            scripted.messages.clear();
            editor.reset();
        }
    }
}

} // namespace
