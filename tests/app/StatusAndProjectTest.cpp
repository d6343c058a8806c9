/*
 * Tests the status bar texts and the project properties dialog, TProjectForm. statusFileName and
 * statusFilterText are called directly. The fixture tests fill form->store() and trigger the
 * Project1 or ProjectTB action, then drive the modal dialog through onModal, which reads and edits
 * controls by component name and presses OK (BitBtn1Click) or Cancel. Afterwards each test checks
 * the project header, the Modified flag, the status bar and the messages recorded by the fake
 * services. The last test runs the dialog on its own with ScriptedServices and checks the Changes
 * it returns.
 */
#include "tests/app/AppFixture.h"

#include "app/TProjectForm.h"
#include "model/DayNumber.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"
#include "model/Reading.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Child.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// A control of a form, by its component name.
template <class Control>
Control* child(const QObject& form, const char* name)
{
    auto* control = testsupport::child<Control>(form, QString::fromLatin1(name));
    return control;
}

TEST(StatusBarText, FileNameOfFiftyCharactersIsShownWhole)
{
    // "/p/" (3) plus 43 letters plus ".LV8" (4) makes exactly 50 characters, the longest name that
    // is shown whole.
    const QString fifty = QStringLiteral("/p/") + QString(43, QLatin1Char('a')) + QStringLiteral(".LV8");
    ASSERT_EQ(fifty.size(), 50);
    EXPECT_EQ(statusFileName(fifty), fifty);
    const QString fiftyOne = QLatin1Char('x') + fifty;
    // One character more, and the name becomes "..." followed by its last 50 characters.
    EXPECT_EQ(statusFileName(fiftyOne), QStringLiteral("...") + fifty);
    EXPECT_EQ(statusFileName(QString()), QString());
}

TEST(StatusBarText, FilterPanelLeavesOutKindsWithoutAChoice)
{
    using Names = std::array<std::optional<QString>, 5>;
    struct Case { Names names; const char* text; };
    // The text is "Filters: " followed by the first name, which may be empty, and then each later
    // name that is present, each with a space before it. A missing first name therefore leaves two
    // spaces, as in "Filters:  Roads"; later missing names leave nothing.
    const Case cases[] = {
        {{}, "Filters: "},
        {{std::nullopt, QStringLiteral("Roads")}, "Filters:  Roads"},
        {{QStringLiteral("North"), QStringLiteral("Roads")}, "Filters: North Roads"},
        {{QStringLiteral("North"), std::nullopt, std::nullopt, QStringLiteral("Crew B")}, "Filters: North Crew B"},
        {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Night")}, "Filters:  Night"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusFilterText(c.names), QString::fromLatin1(c.text));
}

class StatusBar : public AppFixture {};

TEST_F(StatusBar, ShowsProjectFileLayoutAndChosenFilters)
{
    model::ProjectStore& p = form->store();
    model::writeField(p.Project.Name, QStringLiteral("Bypass"));
    // "/data/" (6) plus 60 letters plus ".LV8" (4) is 70 characters, so the panel shows "..." and
    // the last 50.
    p.FileName = QStringLiteral("/data/") + QString(60, QLatin1Char('b')) + QStringLiteral(".LV8");
    model::writeField(p.WorkingLayout.Name, QStringLiteral("Print A1"));
    model::GroupFilter wbs;
    wbs.SetName(QStringLiteral("North"));
    // add returns the new filter's number, 1 for the first; the layout chooses filters by that
    // number.
    ASSERT_EQ(p.GroupFilters.add(wbs), 1);
    model::AC2Filter ac2;
    ac2.SetName(QStringLiteral("Crew B"));
    ASSERT_EQ(p.AC2Filters.add(ac2), 1);
    p.WorkingLayout.ChosenGroupFilter = 1;
    // Chosen number 1 matches no WBS-code filter, so that kind adds no name; the AC3 choice of -2
    // adds none either.
    p.WorkingLayout.ChosenWBSCFilter = 1;     // no WBS-code filter exists
    p.WorkingLayout.ChosenAC2Filter = 1;
    p.WorkingLayout.ChosenAC3Filter = -2;
    form->UpdateStatusBar();
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Bypass"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("...") + p.FileName.right(50));
    EXPECT_EQ(form->statusPanelText(2), QStringLiteral("Print A1"));
    EXPECT_EQ(form->statusPanelText(3), QStringLiteral("Filters: North Crew B"));
}

class ProjectProperties : public AppFixture {
protected:
    // ProjectForm is the global dialog instance that the fixture provides; the Project1 and
    // ProjectTB actions show it.
    TProjectForm& dialog() { return *ProjectForm; }
};

TEST_F(ProjectProperties, ShowsEveryFieldAndStoresItBack)
{
    model::ProjectHeader& h = form->store().Project;
    model::writeField(h.Name, QStringLiteral("Bypass"));
    model::writeField(h.Description, QStringLiteral("Stage 2"));
    model::writeField(h.Planner, QStringLiteral("J. Smith"));
    model::writeField(h.ChainageUnit, QStringLiteral("m"));
    h.StartDate = model::dayNumber(2025, 3, 3);
    h.EndDate = model::dayNumber(2025, 9, 30);
    h.CriticalFloat = 2.5;
    h.DefaultLineWidth = 7;
    // The rate, duration and length boxes map item 0 to a stored 9 and every other item i to i; 9
    // is shown as item 0.
    h.RateDecimals = 9;        // zero decimals
    h.DurationDecimals = 0;    // never chosen: shows 1
    h.LengthDecimals = 0;
    h.ScreenFontSize = 3.0;
    h.ArrowSize = 4;
    h.AutoSchedulePlanned = 0;
    h.AutoScheduleActual = 1;
    h.NonFullDayRule = 2;
    h.UserField1IsText = 0;
    h.UserField2IsText = 1;

    // The returned result becomes the exec result the command sees, Accepted after a successful
    // BitBtn1Click.
    onModal = [this](QDialog&) {
        TProjectForm& d = dialog();
        EXPECT_EQ(child<QLineEdit>(d, "NEdit")->text(), QStringLiteral("Bypass"));
        EXPECT_EQ(child<QLineEdit>(d, "DEdit")->text(), QStringLiteral("Stage 2"));
        EXPECT_EQ(child<QLineEdit>(d, "PlannerEdit")->text(), QStringLiteral("J. Smith"));
        EXPECT_EQ(child<QLineEdit>(d, "UnitEdit")->text(), QStringLiteral("m"));
        EXPECT_EQ(child<QDateEdit>(d, "SDPicker")->date(), QDate(2025, 3, 3));
        EXPECT_EQ(child<QLineEdit>(d, "PEDEdit")->text(), model::formatShortDate(model::dayNumber(2025, 9, 30)));
        // The end date is only shown here; it sits in a disabled edit and is never stored back
        // from it.
        EXPECT_FALSE(child<QLineEdit>(d, "PEDEdit")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "FloatEdit")->text(), QStringLiteral("2.5"));
        EXPECT_EQ(child<QLineEdit>(d, "WidthEdit")->text(), QStringLiteral("7"));
        EXPECT_EQ(child<QComboBox>(d, "RateBox")->currentIndex(), 0);
        EXPECT_EQ(child<QComboBox>(d, "DurationBox")->currentIndex(), 1);
        EXPECT_EQ(child<QComboBox>(d, "LengthBox")->currentIndex(), 0);
        EXPECT_EQ(child<QComboBox>(d, "FontBox")->currentIndex(), 3);
        EXPECT_EQ(child<QComboBox>(d, "ArrowBox")->currentIndex(), 4);
        EXPECT_FALSE(child<QCheckBox>(d, "PlannedCheck")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "ActualCheck")->isChecked());
        EXPECT_EQ(child<QComboBox>(d, "PTaskBox")->currentIndex(), 2);
        EXPECT_EQ(child<QButtonGroup>(d, "UserDefined1")->checkedId(), 0);
        EXPECT_EQ(child<QButtonGroup>(d, "UserDefined2")->checkedId(), 1);

        child<QLineEdit>(d, "NEdit")->setText(QStringLiteral("Bypass West"));
        child<QLineEdit>(d, "DEdit")->setText(QStringLiteral("Stage 3"));
        child<QLineEdit>(d, "PlannerEdit")->setText(QStringLiteral("K. Jones"));
        child<QLineEdit>(d, "UnitEdit")->setText(QStringLiteral("km"));
        child<QDateEdit>(d, "SDPicker")->setDate(QDate(2025, 4, 1));
        child<QLineEdit>(d, "FloatEdit")->setText(QStringLiteral("-1.5"));
        child<QLineEdit>(d, "WidthEdit")->setText(QStringLiteral("5"));
        child<QComboBox>(d, "RateBox")->setCurrentIndex(3);
        child<QComboBox>(d, "DurationBox")->setCurrentIndex(0);
        child<QComboBox>(d, "LengthBox")->setCurrentIndex(6);
        child<QComboBox>(d, "FontBox")->setCurrentIndex(0);
        child<QComboBox>(d, "ArrowBox")->setCurrentIndex(1);
        child<QCheckBox>(d, "PlannedCheck")->setChecked(true);
        child<QCheckBox>(d, "ActualCheck")->setChecked(false);
        child<QComboBox>(d, "PTaskBox")->setCurrentIndex(3);
        // The button group ids are the stored flags: 0 for number, 1 for text, so checking button
        // 1 stores 1.
        child<QButtonGroup>(d, "UserDefined1")->button(1)->setChecked(true);
        child<QButtonGroup>(d, "UserDefined2")->button(0)->setChecked(true);
        d.BitBtn1Click();
        return d.result();
    };
    // Cleared first, so the check after the dialog shows that OK set Modified.
    form->store().Modified = 0;
    action("Project1")->trigger();

    EXPECT_EQ(model::readField(h.Name), QStringLiteral("Bypass West"));
    EXPECT_EQ(model::readField(h.Description), QStringLiteral("Stage 3"));
    EXPECT_EQ(model::readField(h.Planner), QStringLiteral("K. Jones"));
    EXPECT_EQ(model::readField(h.ChainageUnit), QStringLiteral("km"));
    EXPECT_EQ(h.StartDate, model::dayNumber(2025, 4, 1));
    EXPECT_EQ(h.CriticalFloat, -1.5);
    EXPECT_EQ(h.DefaultLineWidth, 5);
    EXPECT_EQ(h.RateDecimals, 3);
    EXPECT_EQ(h.DurationDecimals, 9);
    EXPECT_EQ(h.LengthDecimals, 6);
    EXPECT_EQ(h.ScreenFontSize, 0.0);
    EXPECT_EQ(h.ArrowSize, 1);
    EXPECT_EQ(h.AutoSchedulePlanned, 1);
    EXPECT_EQ(h.AutoScheduleActual, 0);
    EXPECT_EQ(h.NonFullDayRule, 3);
    EXPECT_EQ(h.UserField1IsText, 1);
    EXPECT_EQ(h.UserField2IsText, 0);
    EXPECT_EQ(form->store().Modified, 1);
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Bypass West"));
    // No tasks yet: element 1 takes the default line width.
    EXPECT_EQ(form->store().Elements[1].PlannedWidth, 5);
    EXPECT_EQ(form->store().Elements[1].ActualWidth, 5);
}

TEST_F(ProjectProperties, DefaultWidthLeavesElementOneWhenTasksExist)
{
    model::ProjectStore& p = form->store();
    // One planned task is enough for OK to leave element 1's planned width alone.
    ASSERT_EQ(p.Planned.add(model::planned()), 1);
    const int plannedWidth = p.Elements[1].PlannedWidth;
    onModal = [this](QDialog&) {
        child<QLineEdit>(dialog(), "WidthEdit")->setText(QStringLiteral("3"));
        dialog().BitBtn1Click();
        return dialog().result();
    };
    action("Project1")->trigger();
    EXPECT_EQ(p.Elements[1].PlannedWidth, plannedWidth);
    EXPECT_EQ(p.Elements[1].ActualWidth, 3);
}

// The screen font's size is a whole 0 to 4 shown as an item; a size of no
// item's (2.5 from another program's file) stays while the item it shows
// stays chosen.
TEST(ProjectFontItem, TheItemShownKeepsTheSizeStored)
{
    struct Case { double stored; int item; double kept; };
    for (const Case& c : {Case{2.5, 2, 2.5}, Case{2.5, 3, 3.0}, Case{4.0, 4, 4.0}, Case{0.3, 0, 0.3},
                          Case{7.0, 1, 1.0}, Case{2.5, -1, 2.5}}) {
        model::ProjectHeader header;
        header.ScreenFontSize = c.stored;
        ::ProjectProperties chosen;
        // The :: picks the program's ProjectProperties type, not this file's fixture of the same
        // name. The cases show that the stored size is kept when the item is its whole part or is
        // -1, and that otherwise the item number becomes the size.
        chosen.fontIndex = c.item;
        chosen.applyTo(header);
        EXPECT_EQ(header.ScreenFontSize, c.kept) << c.stored << " with item " << c.item;
    }
}

TEST_F(ProjectProperties, BadNumberKeepsTheDialogOpenAndStoresNothing)
{
    struct Case { const char* floatText; const char* widthText; const char* message; };
    const Case cases[] = {
        {"", "5", "'' is not a valid floating point value"},
        {"-", "5", "'-' is not a valid floating point value"},
        {"1.2.3", "5", "'1.2.3' is not a valid floating point value"},
        {"1", "", "'' is not a valid integer value. Enter a whole number from 0 to 10000."},
    };
    model::ProjectStore& p = form->store();
    for (const Case& c : cases) {
        // A byte copy of the whole header, so any field stored by mistake (the changed name, the
        // start date) shows up in the comparison.
        const QByteArray before(reinterpret_cast<const char*>(&p.Project), sizeof p.Project);
        p.Modified = 0;
        messages->clear();
        bool stayedOpen = false;
        onModal = [&](QDialog&) {
            TProjectForm& d = dialog();
            // Set to Rejected first, so a BitBtn1Click that keeps the dialog open cannot leave it
            // reading as Accepted.
            d.setResult(QDialog::Rejected);
            child<QLineEdit>(d, "NEdit")->setText(QStringLiteral("Changed"));
            child<QDateEdit>(d, "SDPicker")->setDate(QDate(2030, 1, 1));
            child<QLineEdit>(d, "FloatEdit")->setText(QString::fromLatin1(c.floatText));
            child<QLineEdit>(d, "WidthEdit")->setText(QString::fromLatin1(c.widthText));
            d.BitBtn1Click();
            stayedOpen = d.result() != QDialog::Accepted;
            return d.result();
        };
        action("Project1")->trigger();
        EXPECT_TRUE(stayedOpen) << c.message;
        // Exactly one message per case: the first field that fails is reported, and nothing else
        // is.
        ASSERT_EQ(messages->shown().size(), 1u) << c.message;
        EXPECT_EQ(messages->shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&p.Project), sizeof p.Project), before) << c.message;
        EXPECT_EQ(p.Modified, 0) << c.message;
    }
}

// After the dialog the range tool bar shows the automatic range again, now
// widened back to the earlier project start.
TEST_F(ProjectProperties, EarlierStartDateReachesTheRangeToolBar)
{
    onModal = [this](QDialog&) {
        child<QDateEdit>(dialog(), "SDPicker")->setDate(QDate(2020, 1, 6));
        dialog().BitBtn1Click();
        return dialog().result();
    };
    // ProjectTB opens the same dialog as the Project1 menu action.
    action("ProjectTB")->trigger();
    EXPECT_EQ(form->store().WorkingLayout.RangeDateFrom, model::dayNumber(2020, 1, 6));
    // StartDatePicker is the main form's range tool bar control, not the dialog's picker.
    EXPECT_EQ(form->findChild<QDateEdit*>(QStringLiteral("StartDatePicker"))->date(), QDate(2020, 1, 6));
}

// A rule picked and then cancelled is still a change: Exit asks to save it.
TEST_F(ProjectProperties, RulePickedThenCancelledMarksTheProjectModified)
{
    struct Case {
        const char* name;
        int keyDowns;
        int rule;
    };
    // With one Down key the rule moves from 0 to 1; with none it stays 0. Cancel is pressed in
    // both cases.
    for (const Case c : {Case{"another rule", 1, 1}, Case{"the same rule", 0, 0}}) {
        model::ProjectStore& p = form->store();
        p.Project.NonFullDayRule = 0;
        p.Modified = 0;
        onModal = [&](QDialog&) {
            auto* box = child<QComboBox>(dialog(), "PTaskBox");
            // The key clicks go to the focused widget, so the combo box must have focus first.
            box->setFocus();
            for (int k = 0; k < c.keyDowns; ++k)
                QTest::keyClick(box, Qt::Key_Down);
            QTest::mouseClick(child<QPushButton>(dialog(), "BitBtn2"), Qt::LeftButton);   // Cancel
            return dialog().result();
        };
        action("ProjectTB")->trigger();
        EXPECT_EQ(p.Project.NonFullDayRule, c.rule) << c.name;
        // Modified is set only when the rule actually changed, not merely because the list was
        // touched.
        EXPECT_EQ(p.Modified, c.rule != 0 ? 1 : 0) << c.name;
        if (c.rule != 0) {
            // Queues Cancel as the answer to the save question that Exit asks, and the test then
            // checks that the question was asked.
            messages->expect(platform::Answer::Cancel);
            action("Exit1")->trigger();
            ASSERT_EQ(messages->shown().size(), 1u) << c.name;
            EXPECT_EQ(messages->shown()[0].text, QStringLiteral("Do you want to save the changes you made")) << c.name;
            messages->clear();
        }
    }
}

TEST_F(ProjectProperties, RuleIsStoredAtOnceAndCancelKeepsIt)
{
    model::ProjectStore& p = form->store();
    p.Project.NonFullDayRule = 0;
    onModal = [this](QDialog&) {
        child<QComboBox>(dialog(), "PTaskBox")->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's
        // choice would send it; the rule is stored on that signal.
        emit child<QComboBox>(dialog(), "PTaskBox")->activated(1);
        child<QLineEdit>(dialog(), "NEdit")->setText(QStringLiteral("Not kept"));
        return static_cast<int>(QDialog::Rejected);
    };
    action("Project1")->trigger();
    EXPECT_EQ(p.Project.NonFullDayRule, 1);
    // The name typed before Rejected is dropped; "Project01" is the new store's default name.
    EXPECT_EQ(model::readField(p.Project.Name), QStringLiteral("Project01"));
}

// The start date typed over the whole picker text is read whole; a text
// that is no date is refused and the start date stays; the arrow keys
// still step the section under the cursor.
TEST_F(ProjectProperties, StartDateTypedOverTheWholeTextIsReadWhole)
{
    struct Case {
        const char* name;
        std::function<void(QDateEdit&)> keys;
        QDate stored;
        bool error;
    };
    const QDate before(2026, 2, 13);
    const Case cases[] = {
        {"typed over",
         [](QDateEdit& picker) {
             // Ctrl+A selects the whole text, so the typed date replaces it rather than going into
             // a single section.
             QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
             // The date is typed in the program's short date format, so the picker can read it
             // back.
             QTest::keyClicks(&picker, QDate(2026, 3, 2).toString(model::shortDateFormat()));
             QTest::keyClick(&picker, Qt::Key_Tab);
         },
         QDate(2026, 3, 2), false},
        {"not a date",
         [](QDateEdit& picker) {
             QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(&picker, QStringLiteral("31 2 2026x"));
             QTest::keyClick(&picker, Qt::Key_Tab);
             // Kept for its correction; the planner gives it up.
             QTest::keyClick(&picker, Qt::Key_Escape);
         },
         QDate(2026, 2, 13), true},
        {"arrow keys",
         [](QDateEdit& picker) {
             // With the day section current, two Up keys move the day by two and leave the month
             // alone.
             picker.setCurrentSection(QDateTimeEdit::DaySection);
             QTest::keyClick(&picker, Qt::Key_Up);
             QTest::keyClick(&picker, Qt::Key_Up);
             QTest::keyClick(&picker, Qt::Key_Tab);
         },
         QDate(2026, 2, 15), false},
    };
    for (const Case& c : cases) {
        model::ProjectStore& p = form->store();
        p.Project.StartDate = model::dayNumber(before);
        p.Project.EndDate = model::dayNumber(2026, 12, 31);
        scripted.messages.clear();
        // The refusal message box is answered with OK before Escape is pressed.
        if (c.error)
            scripted.messages.expect(platform::Answer::Ok);
        onModal = [&](QDialog&) {
            auto* picker = child<QDateEdit>(dialog(), "SDPicker");
            picker->setFocus();
            c.keys(*picker);
            dialog().BitBtn1Click();
            return dialog().result();
        };
        action("ProjectTB")->trigger();
        EXPECT_EQ(model::dateOf(p.Project.StartDate), c.stored) << c.name;
        ASSERT_EQ(scripted.messages.shown().size(), c.error ? 1u : 0u) << c.name;
        if (c.error) {
            EXPECT_EQ(scripted.messages.shown()[0].text, model::dateRefusal()) << c.name;
        }
    }
}

TEST_F(ProjectProperties, LaterStartDateMovesTheShownEndDate)
{
    model::ProjectHeader& h = form->store().Project;
    h.StartDate = model::dayNumber(2025, 1, 6);
    h.EndDate = model::dayNumber(2025, 2, 1);
    // FormShow is called directly without running the dialog, so the controls react to edits while
    // nothing goes through OK.
    ProjectForm->FormShow(form->store(), scripted.services());
    child<QDateEdit>(*ProjectForm, "SDPicker")->setDate(QDate(2025, 1, 20));
    // A start date before the stored end date leaves the shown end date as stored; a start date
    // after it is shown as the end date instead.
    EXPECT_EQ(child<QLineEdit>(*ProjectForm, "PEDEdit")->text(), model::formatShortDate(model::dayNumber(2025, 2, 1)));
    child<QDateEdit>(*ProjectForm, "SDPicker")->setDate(QDate(2025, 3, 1));
    EXPECT_EQ(child<QLineEdit>(*ProjectForm, "PEDEdit")->text(), model::formatShortDate(model::dayNumber(2025, 3, 1)));
    // Only the shown text changes; the header's end date is not stored while the dialog is merely
    // shown.
    EXPECT_EQ(h.EndDate, model::dayNumber(2025, 2, 1));
}

} // namespace

namespace {

// Tab walks the controls in the order the dialog lays them out.
TEST_F(ProjectProperties, TabVisitsTheControlsInOrder)
{
    const char* order[] = {"NEdit", "DEdit", "PlannerEdit", "SDPicker", "PEDEdit", "RateBox", "DurationBox",
                           "LengthBox", "FloatEdit", "UnitEdit", "WidthEdit", "FontBox", "ArrowBox",
                           "PlannedCheck", "ActualCheck", "PTaskBox", "BitBtn1", "BitBtn2"};
    QStringList visited;
    QWidget* start = child<QWidget>(*ProjectForm, order[0]);
    QWidget* w = start;
    // Follows the focus chain once round from NEdit and keeps only named widgets that accept Tab
    // focus.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            visited << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QStringList want;
    for (const char* name : order)
        want << QString::fromLatin1(name);
    // The radio buttons of the two user-defined fields sit between the rule list and OK.
    visited.removeIf([](const QString& name) { return name.startsWith(QLatin1String("field")); });
    // Leaves out Qt's internal child widgets, whose object names contain "qt_".
    visited.removeIf([](const QString& name) { return name.contains(QLatin1String("qt_")); });
    EXPECT_EQ(visited, want);
}

} // namespace

namespace {

// The dialog on its own, handed a project and scripted services: OK stores
// into that project and answers what changed; marking the project modified
// is left to whoever showed it.
TEST(ProjectDialog, StoresIntoTheProjectItIsHandedAndAnswersTheChanges)
{
    model::ProjectStore project;
    platform::ScriptedServices scripted;
    TProjectForm dialog;
    struct Case { const char* floatText; bool ok; };
    for (const Case c : {Case{"x", false}, Case{"2", true}}) {
        scripted.messages.clear();
        if (!c.ok)
            scripted.messages.expect(platform::Answer::Ok);
        // The scripted dialog answer stands in for the dialog's event loop and gets the dialog to
        // edit.
        scripted.dialogs.setAnswer([&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            child<QLineEdit>(d, "NEdit")->setText(QStringLiteral("Ring road"));
            child<QLineEdit>(d, "FloatEdit")->setText(QString::fromLatin1(c.floatText));
            // Clicks the OK button through its clicked signal instead of calling the slot
            // directly.
            child<QPushButton>(d, "BitBtn1")->click();
            return d.result();
        });
        // With the invalid float "x" the dialog stays open, so run reports no changes and the name
        // stays "Project01"; with "2" it reports modified and statusBar and stores the name.
        const platform::Changes changes = dialog.run(project, scripted.services());
        EXPECT_EQ(scripted.messages.shown().size(), c.ok ? 0u : 1u) << c.floatText;
        EXPECT_EQ(changes, (c.ok ? platform::Changes{.modified = true, .statusBar = true} : platform::Changes{}))
            << c.floatText;
        EXPECT_EQ(model::readField(project.Project.Name), c.ok ? QStringLiteral("Ring road") : QStringLiteral("Project01"))
            << c.floatText;
        EXPECT_EQ(project.Modified, 0) << c.floatText;
    }
}

} // namespace
