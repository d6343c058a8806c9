/*
 * Checks that five windows show a stored number in the tables' general format. Each parameter
 * pairs an expected text with a function that puts the value into a fresh store, opens the window
 * through the scripted services, and reads back what one grid cell or line edit shows. The single
 * test compares that text with the expected one. The DayMonthYear fixture supplies the scripted
 * services, and each instantiated case is named after its parameter's name.
 */
#include "tests/calendars/CalendarTestSupport.h"
#include "tests/support/QtPrint.h"

#include "calendars/LearningCurve.h"
#include "calendars/TAnnotateForm.h"
#include "calendars/TLearningCurveForm.h"
#include "calendars/TMilestoneForms.h"
#include "calendars/TPAnnotateDetailForm.h"
#include "model/ProjectStore.h"

#include <QLineEdit>

#include <functional>
#include <string>

namespace {

// Each window shows a stored number in the general format of the editors'
// tables: "1E-6", "1E15", "0.00005", never "1e-06", "1e+15" or "5e-05".
struct ShownNumber {
    const char* name;
    double value;
    const char* text;
    // Stores the value, opens the window and gives back what it shows.
    std::function<QString(model::ProjectStore&, platform::ScriptedServices&, double)> shown;
};

class GeneralNumberFields : public calendartest::DayMonthYear, public ::testing::WithParamInterface<ShownNumber> {};

QString milestoneCell(model::ProjectStore& store, platform::ScriptedServices& scripted, double value)
{
    // AddChgMilestone gives the index of the new milestone; it is the only one, so it appears in
    // grid row 1.
    store.ChgMilestones[store.AddChgMilestone()].Position = value;
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    return form.findChild<platform::StringGrid*>(QStringLiteral("Grid"))->table().cell(
        calendars::MilestoneTable::PositionCol, 1);
}

QString milestoneEdit(model::ProjectStore& store, platform::ScriptedServices& scripted, double value)
{
    store.ChgMilestones[store.AddChgMilestone()].Position = value;
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    // Clicking the description cell of row 1 selects that milestone, and the chainage edit is read
    // after the click.
    calendartest::clickCell(*form.findChild<platform::StringGrid*>(QStringLiteral("Grid")),
                            calendars::MilestoneTable::DescriptionCol, 1);
    return form.findChild<QLineEdit*>(QStringLiteral("LChgEdit"))->text();
}

QString freeTextCell(model::ProjectStore& store, platform::ScriptedServices& scripted, double value)
{
    model::Annotate a;
    a.Ref = 1;
    a.Chainage = value;
    a.Date = model::dayNumber(2024, 3, 4);
    (void)store.Annotations.add(a);
    TAnnotateForm form(store, scripted.services());
    // FormShow fills the grid from the store before the window is shown; the chainage is then read
    // from row 1.
    form.FormShow();
    form.show();
    return form.findChild<platform::StringGrid*>(QStringLiteral("TextGrid"))->table().cell(
        calendars::FreeTextTable::ChainageCol, 1);
}

QString plannedLabelCell(model::ProjectStore& store, platform::ScriptedServices& scripted, double value)
{
    model::planned t;
    t.UniqueId = 1;
    t.EndLabelTimeOffset = value;
    (void)store.Planned.add(t);
    TPAnnotateDetailForm form(store, scripted.services());
    // As with the free texts, FormShow fills the grid first, and the only task lands in row 1.
    form.FormShow();
    form.show();
    return form.findChild<platform::StringGrid*>(QStringLiteral("TGrid"))->table().cell(
        calendars::PlannedLabelTable::EndTimeCol, 1);
}

// The curve holds single-precision numbers: a power of two shows the fewest
// digits that read back as that float.
QString learningCurveStart(model::ProjectStore& store, platform::ScriptedServices& scripted, double value)
{
    calendars::LearningCurve curve;
    curve.StartChainage = value;
    curve.EndChainage = 100;
    LearningCurveOptions options;
    TLearningCurveForm form(store, scripted.services(), curve, options);
    form.show();
    // 0x1p-20 is 2^-20, exactly 9.5367431640625E-7; as a float, the shortest text that reads back
    // to it is 9.536743E-7, which the start edit is expected to show.
    return form.findChild<QLineEdit*>(QStringLiteral("StartChgEdit"))->text();
}

TEST_P(GeneralNumberFields, ShowTheGeneralFormat)
{
    model::ProjectStore store;
    // Cleared so that the task plannedLabelCell adds is the only one and lands in row 1.
    store.Planned.clear();
    EXPECT_EQ(GetParam().shown(store, scripted, GetParam().value), QString::fromLatin1(GetParam().text));
}

// Each parameter name becomes the test's suffix, so names must stay letters and digits.
INSTANTIATE_TEST_SUITE_P(Windows, GeneralNumberFields, ::testing::Values(
    ShownNumber{"MilestoneCell", 1e-6, "1E-6", milestoneCell},
    ShownNumber{"MilestoneChainageEdit", -1.5e15, "-1.5E15", milestoneEdit},
    ShownNumber{"FreeTextChainage", 1e15, "1E15", freeTextCell},
    ShownNumber{"PlannedLabelTimeOffset", 5e-5, "0.00005", plannedLabelCell},
    ShownNumber{"LearningCurveStart", 0x1p-20, "9.536743E-7", learningCurveStart}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
