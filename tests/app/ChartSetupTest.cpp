/*
 * Tests the chart setup dialog, TSetupForm, and the pure helpers beside it that map time-grid
 * kinds and check a layout before it is stored. Each fixture test builds the dialog on a fresh
 * ProjectStore, with scripted services that answer its colour, font, file and message requests;
 * ok() opens the dialog, runs the test's actions and presses OK. Table-driven tests pair each
 * edit, check box, radio item and swatch with its ChartParams field, checking what the control
 * shows and what OK stores. Other tests use memcmp to confirm that a refused OK leaves the working
 * layout byte-identical. The remaining tests cover actions that apply at once (fonts, the chart
 * colour, image import and reset) and the checks done without a dialog.
 */
#include "app/ChartSetup.h"
#include "app/Pictures.h"
#include "app/TSetupForm.h"

#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Layout = model::ChartParams;

// Each test gets its own project, services, pictures and ratios, so no stored value carries over
// between tests.
class ChartSetupForm : public ::testing::Test {
protected:
    ChartSetupForm()
    {
        // Any request that the test did not queue with expect() becomes a test failure instead of
        // a dialog waiting for an answer.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // The default type is QLineEdit because most lookups here are edits.
    template <class W = QLineEdit> static W* child(QWidget& f, const QString& name)
    {
        W* w = testsupport::child<W>(f, name);
        return w;
    }
    // Replaces an edit's text with real key events rather than setText. The image tests show that
    // only typed text drives the width and height coupling, so this path is needed.
    static void type(QWidget& f, const QString& edit, const QString& text)
    {
        QLineEdit* e = child(f, edit);
        // The focus has to be on the edit, or the key clicks go to another widget.
        e->setFocus();
        e->selectAll();
        // Backspace removes the selected text, so the edit is empty before the new text is typed.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Near the left edge, where a check box or radio button has its mark.
    static void click(QWidget& f, const QString& name)
    {
        // The x offset of 6 lands on the mark; a click in the middle of a wide box might miss it.
        QAbstractButton* b = child<QAbstractButton>(f, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Opens the dialog on the layout, checks what a control shows, acts, presses OK.
    void ok(const std::function<void(TSetupForm&)>& act)
    {
        // The form lives only in this call, so only what OK writes into the project remains for
        // the caller to check.
        TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
        act(form);
        // BitBtn1 is OK in every test here; BitBtn2 is used as Cancel.
        click(form, QStringLiteral("BitBtn1"));
        // The dialog is accepted only when every check passes; a refused OK leaves the result
        // unchanged.
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }

    // Queues the answers to the dialog's requests and records the messages it shows.
    platform::ScriptedServices scripted;
    model::ProjectStore project;
    Pictures pictures;
    ChartImageRatios ratios;
};

// One edit row. shown is written into the layout before the dialog opens, and shownText is what
// the edit must show for it. typed replaces that text, and stored is the value expected after OK,
// which can differ from typed.
struct EditCase {
    const char* edit;
    double (*get)(const Layout&);
    void (*set)(Layout&, double);
    double shown;
    const char* shownText;
    const char* typed;
    double stored;
};

// Expands to a getter and a setter lambda that go through double and back to the field's own type
// via decltype, so int and float fields fit one table.
#define FIELD(f) [](const Layout& l) { return double(l.f); }, [](Layout& l, double v) { l.f = decltype(l.f)(v); }

TEST_F(ChartSetupForm, EveryEditShowsAndStoresItsField)
{
    // LinkThEdit shows why stored can differ from typed: a typed 0 is stored as 1.
    const EditCase cases[] = {
        {"C1SpaceEdit", FIELD(TopAxisSpacing), 250, "250", "12.5", 12.5},
        {"C2SpaceEdit", FIELD(BottomAxisSpacing), 0.5, "0.5", "1000", 1000},
        {"CG1SpaceEdit", FIELD(MajorChgGridSpacing), 100, "100", "50", 50},
        {"CG2SpaceEdit", FIELD(MinorChgGridSpacing), 10, "10", "2.5", 2.5},
        {"T1SpaceEdit", FIELD(LeftAxisSpacing), 2, "2", "7", 7},
        {"T2SpaceEdit", FIELD(RightAxisSpacing), 3, "3", "1", 1},
        {"SpaceLEdit", FIELD(MajorTimeGridSpacing), 4, "4", "28", 28},
        {"SpaceREdit", FIELD(MinorTimeGridSpacing), 5, "5", "7", 7},
        {"ThickLEdit", FIELD(MajorTimeGridWidth), 1, "1", "3", 3},
        {"ThickREdit", FIELD(MinorTimeGridWidth), 2, "2", "0", 0},
        {"CG1ThickEdit", FIELD(MajorChgGridWidth), 1, "1", "4", 4},
        {"CG2ThickEdit", FIELD(MinorChgGridWidth), 1, "1", "2", 2},
        {"CBTEdit", FIELD(ChartBorderWidth), 4, "4", "6", 6},
        {"LinkThEdit", FIELD(LinkWidth), 2, "2", "0", 1},          // 0 draws nothing: 1
        {"CWidthEdit", FIELD(CriticalWidth), 15, "15", "9", 9},
        {"MaxEdit", FIELD(MaxLineWidth), 2, "2", "5", 5},
    };
    // All rows share one project, so the checks after the loop see the values that the earlier
    // rows stored.
    for (const EditCase& c : cases) {
        c.set(project.WorkingLayout, c.shown);
        // A cap flag of 0 keeps MaxEdit enabled; TheLineWidthCapIsInverted shows the edit disabled
        // when the flag is 1.
        project.WorkingLayout.LineWidthUnconstrained = 0;
        ok([&](TSetupForm& form) {
            EXPECT_EQ(child(form, QString::fromLatin1(c.edit))->text(), QString::fromLatin1(c.shownText)) << c.edit;
            type(form, QString::fromLatin1(c.edit), QString::fromLatin1(c.typed));
        });
        // A failing row is named by its edit, since the loop would otherwise hide which row
        // failed.
        EXPECT_EQ(c.get(project.WorkingLayout), c.stored) << c.edit;
    }
    // The plot frame's width and colour set the axis lines too.
    EXPECT_EQ(project.WorkingLayout.AxisLineWidth, 6);
    // OK also copies the layout into DrawingSettings, so the table's typed 2.5 and 7 appear there.
    EXPECT_EQ(project.DrawingSettings.MinorChgGridSpacing, 2.5f);
    EXPECT_EQ(project.DrawingSettings.LeftAxisSpacing, 7.0);
}

// A pointer to a one-byte member, so each row can read and write its flag through the same code.
struct CheckCase {
    const char* box;
    std::uint8_t Layout::*field;
};

TEST_F(ChartSetupForm, EveryBoxShowsAndStoresItsFlag)
{
    const CheckCase cases[] = {
        {"CA1ShowCheck", &Layout::TopAxisShown},     {"CA2ShowCheck", &Layout::BottomAxisShown},
        {"CG1Check", &Layout::MajorChgGridShown},    {"CG2Check", &Layout::MinorChgGridShown},
        {"HolidayCheck", &Layout::ShowHolidays},     {"NonWorkCheck", &Layout::ShowNonWorkDays},
        {"MilestoneBox", &Layout::HideChgMilestonesLocal}, {"TextBox", &Layout::HideFreeTextLocal},
        {"EarlyDatesCheck", &Layout::ShowEarlyDates}, {"LateDatesCheck", &Layout::ShowLateDates},
        {"ShowLinkCheck", &Layout::ShowLinks},       {"CriticalBox", &Layout::ShowCritical},
    };
    // Each box is run from 1 and then from 0. The box must show the stored flag, and one click
    // must store its inverse.
    for (const CheckCase& c : cases)
        for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0}}) {
            project.WorkingLayout.*c.field = value;
            ok([&](TSetupForm& form) {
                EXPECT_EQ(child<QCheckBox>(form, QString::fromLatin1(c.box))->isChecked(), value == 1) << c.box;
                click(form, QString::fromLatin1(c.box));
            });
            EXPECT_EQ(project.WorkingLayout.*c.field, value == 1 ? 0 : 1) << c.box;
        }
    // The last HolidayCheck run starts at 0 and stores 1, and DrawingSettings follows the value
    // stored at OK.
    EXPECT_EQ(project.DrawingSettings.ShowHolidays, 1);
}

// Radio groups: the item shown for a stored value and the value stored for
// the item clicked.
struct RadioCase {
    // Buttons are named group_N. shownItem is the N that must be checked for the stored value, and
    // storedAfter is the value OK writes after clickedItem is clicked.
    const char* group;
    int (*get)(const Layout&);
    void (*set)(Layout&, int);
    int stored;
    int shownItem;
    int clickedItem;
    int storedAfter;
};

// Works like FIELD, but goes through int for radio groups.
#define RFIELD(f) [](const Layout& l) { return int(l.f); }, [](Layout& l, int v) { l.f = decltype(l.f)(v); }

TEST_F(ChartSetupForm, RadioGroupsMapTheirItems)
{
    // The time-grid groups do not map one to one. A stored major kind 1 or 2 shows as item 1 or 2,
    // while clicking item 5 stores 7 and clicking item 1 stores 3. The four rows marked by
    // HolidayGroup store the inverse of the item index.
    const RadioCase cases[] = {
        {"TopChgGroup", RFIELD(TopAxisPosition), 1, 1, 0, 0},
        {"BottomChgGroup", RFIELD(BottomAxisPosition), 0, 0, 1, 1},
        {"T1PosGroup", RFIELD(LeftAxisPosition), 1, 1, 0, 0},
        {"T1TypeGroup", RFIELD(LeftAxisType), 9, 9, 4, 4},
        {"T2PosGroup", RFIELD(RightAxisPosition), 0, 0, 1, 1},
        {"T2TypeGroup", RFIELD(RightAxisType), 0, 0, 7, 7},
        {"TypeLGroup", RFIELD(MajorTimeGridType), 1, 1, 5, 7},       // kind 1 shows as "Day"
        {"TypeLGroup", RFIELD(MajorTimeGridType), 2, 2, 1, 3},       // kind 2 shows as "Week"; "Day" is 3
        {"TypeRGroup", RFIELD(MinorTimeGridType), 6, 4, 2, 4},
        {"TypeRGroup", RFIELD(MinorTimeGridType), 0, 0, 3, 5},
        {"GlobalRadio", RFIELD(GlobalChainages), 1, 1, 0, 0},
        {"FormatRadio", RFIELD(LineFormat), 3, 3, 1, 1},
        {"HolidayGroup", RFIELD(HolidaysBehind), 1, 0, 1, 0},        // inverted bytes
        {"LinkGroup", RFIELD(LinksStraight), 0, 1, 0, 1},
        {"ConventionGroup", RFIELD(TimeRunsDown), 1, 0, 1, 0},
        {"CDCGroup", RFIELD(ChainageLeftToRight), 0, 1, 0, 1},
        {"HatchGroup", RFIELD(HatchWidthSpecified), 0, 0, 1, 1},
    };
    // As in the edit table, the rows run on one project, and two rows touch each time-grid field.
    for (const RadioCase& c : cases) {
        c.set(project.WorkingLayout, c.stored);
        ok([&](TSetupForm& form) {
            const QString group = QString::fromLatin1(c.group);
            EXPECT_TRUE(child<QRadioButton>(form, group + QStringLiteral("_%1").arg(c.shownItem))->isChecked())
                << c.group << " " << c.stored;
            // The click goes to a different item than the one shown, so a stored change proves the
            // click was read.
            click(form, group + QStringLiteral("_%1").arg(c.clickedItem));
        });
        EXPECT_EQ(c.get(project.WorkingLayout), c.storedAfter) << c.group << " " << c.stored;
    }
}

// Ten swatches are clicked in order, and each is answered with the next colour, counting up from
// 0x010203. The expected values below follow that order.
TEST_F(ChartSetupForm, SwatchesStoreAtOkAndTheBorderColourSetsTheAxes)
{
    const char* const swatches[] = {"ShapeLC", "ShapeRC", "CG1ColourShape", "CG2ColourShape", "Shape1",
                                    "Shape2", "Shape3", "HolColShape", "LinkColShape", "CriticalColShape"};
    ok([&](TSetupForm& form) {
        platform::Colour colour = 0x010203;
        // colour++ gives each swatch its own value, so a swatch writing the wrong field shows up
        // as a wrong number.
        for (const char* s : swatches) {
            scripted.colours.expect(colour++);
            QTest::mouseClick(child<platform::ColourSwatch>(form, QString::fromLatin1(s)), Qt::LeftButton);
        }
    });
    const Layout& l = project.WorkingLayout;
    EXPECT_EQ(l.MajorTimeGridColour, 0x010203u);
    EXPECT_EQ(l.MinorTimeGridColour, 0x010204u);
    EXPECT_EQ(l.MajorChgGridColour, 0x010205u);
    EXPECT_EQ(l.MinorChgGridColour, 0x010206u);
    EXPECT_EQ(l.AxisColour, 0x010207u);
    EXPECT_EQ(l.ChartColour, 0x010208u);
    // Shape3, the seventh swatch, gets 0x010209. OK stores it as both the chart border colour and
    // the axis line colour.
    EXPECT_EQ(l.ChartBorderColour, 0x010209u);
    EXPECT_EQ(l.AxisLineColour, 0x010209u);
    EXPECT_EQ(l.HolidayColour, 0x01020Au);
    EXPECT_EQ(l.LinkColour, 0x01020Bu);
    EXPECT_EQ(l.CriticalColour, 0x01020Cu);
    // Shape1's colour also reaches the drawing settings' axis colour.
    EXPECT_EQ(project.DrawingSettings.AxisColour, 0x010207u);
}

// The chart colour swatch updates the drawing settings as soon as it is picked. Cancel (BitBtn2)
// then leaves every byte of the working layout as it was.
TEST_F(ChartSetupForm, TheChartColourReachesTheDrawingAtOnce)
{
    const Layout before = project.WorkingLayout;
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    scripted.colours.expect(0x123456);
    QTest::mouseClick(child<platform::ColourSwatch>(form, QStringLiteral("Shape2")), Qt::LeftButton);
    click(form, QStringLiteral("BitBtn2"));
    EXPECT_EQ(project.DrawingSettings.ChartColour, 0x123456u);
    EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0);
}

// Stored values beyond a list. With one calendar, calendar 5 shows no selection and OK stores 0.
// Milestone size 20 also shows no selection, but OK keeps 20. Fill style 3 is within its list and
// shows as index 3.
TEST_F(ChartSetupForm, ListsShowNoneOutOfRangeAndKeepOrClearAsTheyShould)
{
    Layout& l = project.WorkingLayout;
    l.ShadingCalendar = 5;                 // one calendar only
    l.MilestoneSize = 20;
    l.HolidayFillStyle = 3;
    ok([&](TSetupForm& form) {
        EXPECT_EQ(child<QComboBox>(form, QStringLiteral("HolidayBox"))->count(), project.CalendarCount());
        EXPECT_EQ(child<QComboBox>(form, QStringLiteral("HolidayBox"))->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(form, QStringLiteral("MSizeSelector"))->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(form, QStringLiteral("HolidayHatchBox"))->currentIndex(), 3);
    });
    EXPECT_EQ(l.ShadingCalendar, 0);
    EXPECT_EQ(l.MilestoneSize, 20);        // never -1
    EXPECT_EQ(l.HolidayFillStyle, 3);
    ok([&](TSetupForm& form) {
        // Choosing index 2 stores size 2. Choosing calendar index 0 stores calendar 1, so the
        // calendar list is offset by one from the stored number.
        child<QComboBox>(form, QStringLiteral("MSizeSelector"))->setCurrentIndex(2);
        child<QComboBox>(form, QStringLiteral("HolidayBox"))->setCurrentIndex(0);
    });
    EXPECT_EQ(l.MilestoneSize, 2);
    EXPECT_EQ(l.ShadingCalendar, 1);
    EXPECT_EQ(project.DrawingSettings.ShadingCalendar, 1);
}

// With one baseline in use, BaselineNames[1] names baseline 1 in a read-only edit. OK stores 0 for
// the shown, labels and format fields of baselines 2 and 3, even though they were 1 before.
TEST_F(ChartSetupForm, BaselinesNotInUseAreStoredCleared)
{
    project.BaselinesInUse = 1;
    project.BaselineNames[1] = QStringLiteral("Tender");
    Layout& l = project.WorkingLayout;
    l.Baseline1Shown = l.Baseline2Shown = l.Baseline3Shown = 1;
    l.Baseline1LabelsShown = l.Baseline2LabelsShown = 1;
    l.Baseline1Format = l.Baseline2Format = l.Baseline3Format = 1;
    ok([&](TSetupForm& form) {
        EXPECT_EQ(child(form, QStringLiteral("BL1Edit"))->text(), QStringLiteral("Tender"));
        EXPECT_TRUE(child(form, QStringLiteral("BL1Edit"))->isReadOnly());
        EXPECT_EQ(child(form, QStringLiteral("BL2Edit"))->text(), QString());
        EXPECT_FALSE(child<QCheckBox>(form, QStringLiteral("BL2Show"))->isChecked());
    });
    EXPECT_EQ(l.Baseline1Shown, 1);
    EXPECT_EQ(l.Baseline1LabelsShown, 1);
    EXPECT_EQ(l.Baseline1Format, 1);
    EXPECT_EQ(l.Baseline2Shown, 0);
    EXPECT_EQ(l.Baseline2LabelsShown, 0);
    EXPECT_EQ(l.Baseline2Format, 0);
    EXPECT_EQ(l.Baseline3Shown, 0);
    EXPECT_EQ(l.Baseline3Format, 0);
}

// The width typed as 8 is not stored once the Specified item is turned off, so OK keeps 3 and
// stores the flag as 0.
TEST_F(ChartSetupForm, HatchWidthIsStoredOnlyAsSpecified)
{
    Layout& l = project.WorkingLayout;
    l.HatchWidthSpecified = 1;
    l.HatchLineWidth = 3;
    ok([&](TSetupForm& form) {
        EXPECT_EQ(child(form, QStringLiteral("HatchEdit"))->text(), QStringLiteral("3"));
        type(form, QStringLiteral("HatchEdit"), QStringLiteral("8"));
        click(form, QStringLiteral("HatchGroup_0"));
        EXPECT_FALSE(child(form, QStringLiteral("HatchEdit"))->isEnabled());
    });
    EXPECT_EQ(l.HatchWidthSpecified, 0);
    EXPECT_EQ(l.HatchLineWidth, 3);
    // Turning Specified back on shows the stored width 3 again, not the discarded 8, and a newly
    // typed 5 is stored.
    ok([&](TSetupForm& form) {
        click(form, QStringLiteral("HatchGroup_1"));
        EXPECT_EQ(child(form, QStringLiteral("HatchEdit"))->text(), QStringLiteral("3"));
        type(form, QStringLiteral("HatchEdit"), QStringLiteral("5"));
    });
    EXPECT_EQ(l.HatchLineWidth, 5);
}

// MaxCheck shows the inverse of LineWidthUnconstrained. Ticking it enables MaxEdit, and OK stores
// the flag as 0.
TEST_F(ChartSetupForm, TheLineWidthCapIsInverted)
{
    Layout& l = project.WorkingLayout;
    l.LineWidthUnconstrained = 1;
    l.BoxBorder = 1;
    ok([&](TSetupForm& form) {
        EXPECT_FALSE(child<QCheckBox>(form, QStringLiteral("MaxCheck"))->isChecked());
        EXPECT_FALSE(child(form, QStringLiteral("MaxEdit"))->isEnabled());
        EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("BoxBorderCheck"))->isChecked());
        click(form, QStringLiteral("MaxCheck"));
        EXPECT_TRUE(child(form, QStringLiteral("MaxEdit"))->isEnabled());
        click(form, QStringLiteral("BoxBorderCheck"));
    });
    EXPECT_EQ(l.LineWidthUnconstrained, 0);
    EXPECT_EQ(l.BoxBorder, 0);
}

// A bad value in each kind of edit: named, the dialog stays open, the layout
// keeps every byte.
TEST_F(ChartSetupForm, ABadEditKeepsTheDialogOpenAndTheLayoutUntouched)
{
    struct Bad {
        const char* edit;
        const char* text;
    };
    // The cases are an empty text, two malformed numbers, a lone minus sign and zero spacings.
    // Each case must be refused.
    for (const Bad& b : {Bad{"ThickLEdit", ""}, Bad{"C1SpaceEdit", "1.2.3"}, Bad{"Height3Edit", "-"}, Bad{"CG2SpaceEdit", "0"},
                         Bad{"SpaceLEdit", "0"}, Bad{"T2SpaceEdit", "0"}, Bad{"CG1SpaceEdit", "."}}) {
        const Layout before = project.WorkingLayout;
        TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
        // A valid change is made first, so a refusal that stored part of the dialog would change
        // the layout and fail the memcmp below.
        click(form, QStringLiteral("CA1ShowCheck"));       // a good change first
        child(form, QString::fromLatin1(b.edit))->setText(QString::fromLatin1(b.text));
        scripted.messages.expect(platform::Answer::Ok);
        // Seeding the result with -1 separates "still open" from Rejected, which is 0.
        form.setResult(-1);
        click(form, QStringLiteral("BitBtn1"));
        EXPECT_EQ(form.result(), -1) << b.edit;
        EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0) << b.edit;
        EXPECT_FALSE(form.changes().modified) << b.edit;
        // No queued answer is left over, so the refused OK showed its message box.
        EXPECT_EQ(scripted.messages.pendingAnswers(), 0u) << b.edit;
        // The focus is checked only while the dialog is visible; it must return to the refused
        // edit.
        EXPECT_TRUE(child(form, QString::fromLatin1(b.edit))->hasFocus() || !form.isVisible()) << b.edit;
    }
}

// A 100 km route: a one-metre major grid would be 100,001 lines, which the
// chart does not draw; OK says so and keeps the dialog open on that edit.
TEST_F(ChartSetupForm, AChainageGridOfTooManyLinesIsRefused)
{
    // A 1 m spacing over 0..100000 gives 100000/1 + 1 = 100,001 lines. The logic test below puts
    // the cap at 20,000 lines, and the message names that figure.
    project.WorkingLayout.RangeChainageFrom = 0;
    project.WorkingLayout.RangeChainageTo = 100000;
    project.WorkingLayout.MajorChgGridShown = 1;
    const Layout before = project.WorkingLayout;
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    type(form, QStringLiteral("CG1SpaceEdit"), QStringLiteral("1"));
    scripted.messages.expect(platform::Answer::Ok);
    form.setResult(-1);
    click(form, QStringLiteral("BitBtn1"));
    EXPECT_EQ(form.result(), -1);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown().back().text.contains(QStringLiteral("20000")));
    EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0);
    // 100000/10 + 1 = 10,001 lines is under the cap, so this OK passes without a message.
    type(form, QStringLiteral("CG1SpaceEdit"), QStringLiteral("10"));
    click(form, QStringLiteral("BitBtn1"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(project.WorkingLayout.MajorChgGridSpacing, 10.0);
}

// The check reads the show boxes as the dialog has them: a dense grid
// ticked in the dialog is refused, one unticked there passes.
TEST_F(ChartSetupForm, TheGridCheckReadsTheDialogsShowBox)
{
    // In the first run, the dialog ticks a 1 m grid that was hidden, so OK is refused and the
    // stored flag stays 0. In the second run, the dialog unticks the grid, so the dense spacing
    // passes and OK stores 0.
    for (const bool shownBefore : {false, true}) {
        project.WorkingLayout.RangeChainageFrom = 0;
        project.WorkingLayout.RangeChainageTo = 100000;
        project.WorkingLayout.MajorChgGridShown = shownBefore ? 1 : 0;
        project.WorkingLayout.MajorChgGridSpacing = shownBefore ? 1.0 : 100.0;
        TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
        type(form, QStringLiteral("CG1SpaceEdit"), QStringLiteral("1"));
        click(form, QStringLiteral("CG1Check"));                 // shown becomes !shownBefore
        if (!shownBefore)
            scripted.messages.expect(platform::Answer::Ok);
        form.setResult(-1);
        click(form, QStringLiteral("BitBtn1"));
        EXPECT_EQ(form.result(), shownBefore ? QDialog::Accepted : -1) << shownBefore;
        EXPECT_EQ(project.WorkingLayout.MajorChgGridShown, 0) << shownBefore;
    }
}

// A whole-number edit takes every key: "1.5" and a German "1,5" show as
// typed, never as 15, and OK refuses them on that edit with the message that
// names the range taken (a width the reader would reduce included), storing
// nothing. A decimal edit keeps a comma too.
TEST_F(ChartSetupForm, WholeNumberEditsShowWhatIsTypedAndOkRefusesIt)
{
    struct Edit { const char* name; int highest; };
    // Spacing edits accept up to 1,000,000, and width edits accept up to 10,000.
    const Edit wholeEdits[] = {{"T1SpaceEdit", 1000000}, {"T2SpaceEdit", 1000000}, {"SpaceLEdit", 1000000},
                               {"ThickLEdit", 10000},    {"SpaceREdit", 1000000},  {"ThickREdit", 10000},
                               {"CG1ThickEdit", 10000},  {"CG2ThickEdit", 10000},  {"CBTEdit", 10000},
                               {"LinkThEdit", 10000},    {"CWidthEdit", 10000},    {"MaxEdit", 10000},
                               {"HatchEdit", 10000}};
    project.WorkingLayout.LineWidthUnconstrained = 0;    // the cap's edit is on
    project.WorkingLayout.HatchWidthSpecified = 1;       // so is the hatching width's
    for (const Edit& e : wholeEdits) {
        // The inputs are a dot decimal, a comma decimal, two dots, one above the largest spacing,
        // and a negative value.
        for (const QString& typed : {QStringLiteral("1.5"), QStringLiteral("1,5"), QStringLiteral("1.2.3"),
                                     QStringLiteral("1000001"), QStringLiteral("-10001")}) {
            SCOPED_TRACE(std::string(e.name) + " " + typed.toStdString());
            const Layout before = project.WorkingLayout;
            TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
            QLineEdit* edit = child(form, QString::fromLatin1(e.name));
            ASSERT_TRUE(edit->isEnabled());
            edit->setFocus();
            keyboard::typeOver(edit, typed);
            EXPECT_EQ(edit->text(), typed);
            // Counting before the click proves that exactly one more message was shown.
            const size_t shown = scripted.messages.shown().size();
            scripted.messages.expect(platform::Answer::Ok);
            form.setResult(-1);
            click(form, QStringLiteral("BitBtn1"));
            EXPECT_EQ(form.result(), -1);
            ASSERT_EQ(scripted.messages.shown().size(), shown + 1);
            // The message quotes the text exactly as typed and names the edit's own upper limit.
            EXPECT_EQ(scripted.messages.shown().back().text,
                      QStringLiteral("'%1' is not a valid integer value. Enter a whole number from 0 to %2.")
                          .arg(typed)
                          .arg(e.highest));
            EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0);
            EXPECT_FALSE(form.changes().modified);
            EXPECT_TRUE(edit->hasFocus() || !form.isVisible());
        }
    }
    // A decimal edit also shows a comma and a trailing letter unchanged while they are typed.
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    type(form, QStringLiteral("C1SpaceEdit"), QStringLiteral("12,5x"));
    EXPECT_EQ(child(form, QStringLiteral("C1SpaceEdit"))->text(), QStringLiteral("12,5x"));
}

TEST_F(ChartSetupForm, AxisFontsActAtOnce)
{
    platform::FontChoice chosen;
    // A 20-character name: the layout keeps only its first 19 characters, both in the field and in
    // the drawing settings.
    chosen.name = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    chosen.size = 9;
    chosen.colour = 0x00FF00;
    chosen.italic = true;
    chosen.strikeOut = true;
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    scripted.fonts.expect(chosen);
    click(form, QStringLiteral("CTBtn"));
    // The font is applied when it is chosen, so Cancel does not undo it, and the changes record
    // marks the project as modified.
    click(form, QStringLiteral("BitBtn2"));
    const Layout& l = project.WorkingLayout;
    EXPECT_EQ(model::readField(l.TopAxisFontName), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(l.TopAxisFontSize, 9);
    EXPECT_EQ(l.TopAxisFontColour, 0x00FF00u);
    // Italic and strike-out together are stored as style bits 2 | 8.
    EXPECT_EQ(l.TopAxisFontStyle, 2 | 8);
    EXPECT_EQ(project.DrawingSettings.TopAxisFont.name, QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_TRUE(form.changes().modified);
}

// Adds a temporary directory. picture() writes a solid green BMP of the given pixel size there and
// returns its path.
class ChartImages : public ChartSetupForm {
protected:
    QString picture(const char* fileName, int width, int height)
    {
        const QString path = dir.filePath(QString::fromLatin1(fileName));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    QTemporaryDir dir;
};

// A 500 by 250 image fills the edits with 2.00 and 1.00 and records a ratio of 500/250 = 2. Its
// path and loaded picture apply at once, while the size waits for OK.
TEST_F(ChartImages, ImportSizesAnImageAtTheScreensPixelsPerCm)
{
    const QString path = picture("site.bmp", 500, 250);
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    scripted.fileDialogs.expectPath(path, 2);
    click(form, QStringLiteral("Import1Btn"));
    EXPECT_EQ(child(form, QStringLiteral("Width1Edit"))->text(), QStringLiteral("2.00"));
    EXPECT_EQ(child(form, QStringLiteral("Height1Edit"))->text(), QStringLiteral("1.00"));
    EXPECT_TRUE(pictures.loaded(PictureSlot::Image1));
    EXPECT_EQ(model::readField(project.WorkingLayout.Image1Path), path);
    EXPECT_EQ(project.WorkingLayout.Image1None, 0);
    EXPECT_DOUBLE_EQ(ratios.ratio[0], 2.0);
    // The size reaches the layout at OK; the import stays on Cancel.
    EXPECT_NE(project.WorkingLayout.Image1Width, 2.0);
    // Cancel keeps the path that the import already stored.
    click(form, QStringLiteral("BitBtn2"));
    EXPECT_EQ(model::readField(project.WorkingLayout.Image1Path), path);
}

// Before any import the ratio is 1, so a width of 8 sets the height to 8.00. OK stores both values
// along with the aspect flag.
TEST_F(ChartImages, TypedSizesFollowTheRatioOfTheLastImport)
{
    // No import yet: ratio 1.
    ok([&](TSetupForm& form) {
        child<QCheckBox>(form, QStringLiteral("AspectRatio2Check"))->setChecked(true);
        type(form, QStringLiteral("Width2Edit"), QStringLiteral("8"));
        EXPECT_EQ(child(form, QStringLiteral("Height2Edit"))->text(), QStringLiteral("8.00"));
    });
    EXPECT_EQ(project.WorkingLayout.Image2Width, 8.0);
    EXPECT_EQ(project.WorkingLayout.Image2Height, 8.0);
    EXPECT_EQ(project.WorkingLayout.Image2KeepAspect, 1);

    const QString path = picture("plan.bmp", 300, 200);
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    scripted.fileDialogs.expectPath(path, 2);
    click(form, QStringLiteral("Import2Btn"));
    type(form, QStringLiteral("Width2Edit"), QStringLiteral("6"));
    // After a 300 by 200 import the ratio is 1.5, so width 6 gives height 6/1.5 = 4.00, and height
    // 5 gives width 5 × 1.5 = 7.50.
    EXPECT_EQ(child(form, QStringLiteral("Height2Edit"))->text(), QStringLiteral("4.00"));
    type(form, QStringLiteral("Height2Edit"), QStringLiteral("5"));
    EXPECT_EQ(child(form, QStringLiteral("Width2Edit"))->text(), QStringLiteral("7.50"));
    // Half typed: nothing changes, no box; text set by the program does not couple.
    type(form, QStringLiteral("Height2Edit"), QStringLiteral("-"));
    EXPECT_EQ(child(form, QStringLiteral("Width2Edit"))->text(), QStringLiteral("7.50"));
    child(form, QStringLiteral("Width2Edit"))->setText(QStringLiteral("9"));
    EXPECT_EQ(child(form, QStringLiteral("Height2Edit"))->text(), QStringLiteral("-"));
}

// Reset unloads the picture and sets its None flag before OK, while Show3Check keeps its tick.
TEST_F(ChartImages, ResetUnlinksAtOnceAndKeepsTheShowBox)
{
    const QString path = picture("back.bmp", 40, 20);
    project.WorkingLayout.Image3Shown = 1;
    TSetupForm form(project, scripted.services(), pictures, ratios, 1.0, 1.0);
    scripted.fileDialogs.expectPath(path, 2);
    click(form, QStringLiteral("ChartImportBtn"));
    EXPECT_TRUE(pictures.loaded(PictureSlot::ChartBackground));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("ChartLabel"))->text(), path);
    click(form, QStringLiteral("ChartResetBtn"));
    EXPECT_FALSE(pictures.loaded(PictureSlot::ChartBackground));
    EXPECT_EQ(project.WorkingLayout.ChartPictureNone, 1);
    click(form, QStringLiteral("Reset3Btn"));
    EXPECT_EQ(project.WorkingLayout.Image3None, 1);
    EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("Show3Check"))->isChecked());
}

TEST_F(ChartImages, ImageFieldsShowAndStore)
{
    Layout& l = project.WorkingLayout;
    l.Image1Chainage = 1250.5;
    // The stored date carries a quarter-day fraction that the picker cannot show.
    l.Image1Date = model::dayNumber(2024, 3, 4) + 0.25;
    l.Image1Width = 2.5;
    l.ChartPictureShown = 1;
    ok([&](TSetupForm& form) {
        EXPECT_EQ(child(form, QStringLiteral("Chg1Edit"))->text(), QStringLiteral("1250.5"));
        EXPECT_EQ(child<QDateEdit>(form, QStringLiteral("DatePicker1"))->date(), QDate(2024, 3, 4));
        EXPECT_EQ(child(form, QStringLiteral("Width1Edit"))->text(), QStringLiteral("2.50"));
        EXPECT_TRUE(child<QRadioButton>(form, QStringLiteral("ChartPictureGroup_0"))->isChecked());
        click(form, QStringLiteral("ChartPictureGroup_1"));
        click(form, QStringLiteral("Show1Check"));
    });
    // Because the day was left unchanged, OK keeps the quarter-day fraction. The later pick of a
    // new day stores that day's whole number.
    EXPECT_EQ(l.Image1Date, model::dayNumber(2024, 3, 4) + 0.25);   // unchanged day kept as it was
    EXPECT_EQ(l.Image1Chainage, 1250.5);
    EXPECT_EQ(l.Image1Shown, 1);
    // Radio item 1 of ChartPictureGroup stores 0; item 0 is shown while the stored value is 1.
    EXPECT_EQ(l.ChartPictureShown, 0);
    EXPECT_EQ(project.DrawingSettings.ChartPictureShown, 0);
    ok([&](TSetupForm& form) {
        child<QDateEdit>(form, QStringLiteral("DatePicker1"))->setDate(QDate(2024, 5, 1));
        type(form, QStringLiteral("Chg1Edit"), QStringLiteral("-20"));
    });
    EXPECT_EQ(l.Image1Date, model::dayNumber(2024, 5, 1));
    EXPECT_EQ(l.Image1Chainage, -20.0);
}

TEST(ChartSetupLogic, TimeGridKindsAndSpacings)
{
    // Kinds 1 and 3 both show as item 1, and kind 7 shows as item 5.
    for (const auto& [kind, item] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1},
                                     std::pair{7, 5}})
        EXPECT_EQ(timeGridItem(kind), item) << kind;
    // Item -1, meaning nothing checked, maps back to kind 0.
    for (const auto& [item, kind] : {std::pair{-1, 0}, std::pair{0, 0}, std::pair{1, 3}, std::pair{5, 7}})
        EXPECT_EQ(timeGridKind(item), kind) << item;
    model::ChartParams l;
    // A default layout passes the check. A negative minor spacing fails it, and the error names
    // CG2SpaceEdit, which the dialog uses to focus that edit.
    EXPECT_FALSE(checkChartSetup(l).has_value());
    l.MinorChgGridSpacing = -1;
    ASSERT_TRUE(checkChartSetup(l).has_value());
    EXPECT_STREQ(checkChartSetup(l)->control, "CG2SpaceEdit");
}

// Lines across the chart's chainages, 0 to 100 km: only a shown grid or axis
// is held to the chart's cap.
TEST(ChartSetupLogic, ShownChainageGridsAndAxesStayWithinTheCap)
{
    // refused names the edit that the error must point to; nullptr means the layout is accepted.
    struct Case {
        const char* name;
        void (*set)(model::ChartParams&);
        const char* refused;   // nullptr: accepted
    };
    const Case cases[] = {
        {"MajorGridOf20000Lines",
         [](model::ChartParams& l) {
             l.MajorChgGridShown = 1;
             l.MajorChgGridSpacing = 5.0;
             // 99995/5 + 1 = 20,000 lines, which is exactly the cap, so this layout is accepted.
             l.RangeChainageTo = 99995;
         },
         nullptr},
        {"MajorGridOf20001Lines",
         [](model::ChartParams& l) {
             l.MajorChgGridShown = 1;
             // Over the full 100000 the same spacing gives 100000/5 + 1 = 20,001 lines, one over
             // the cap.
             l.MajorChgGridSpacing = 5.0;
         },
         "CG1SpaceEdit"},
        {"HiddenMillimetreGrid",
         [](model::ChartParams& l) {
             l.MinorChgGridShown = 0;
             // A hidden grid is not counted, however fine its spacing.
             l.MinorChgGridSpacing = 0.001;
         },
         nullptr},
        {"ShownMillimetreGrid",
         [](model::ChartParams& l) {
             l.MinorChgGridShown = 1;
             l.MinorChgGridSpacing = 0.001;
         },
         "CG2SpaceEdit"},
        {"TopAxisTicks",
         [](model::ChartParams& l) {
             l.TopAxisShown = 1;
             // Shown axis ticks count against the cap too: 1 m over 100 km gives 100,001 ticks.
             l.TopAxisSpacing = 1.0;
         },
         "C1SpaceEdit"},
        {"BottomAxisTicks",
         [](model::ChartParams& l) {
             l.BottomAxisShown = 1;
             l.BottomAxisSpacing = 0.5;
         },
         "C2SpaceEdit"},
    };
    // Each case starts from a default layout over 0..100000 and changes only its own fields.
    for (const Case& c : cases) {
        model::ChartParams l;
        l.RangeChainageFrom = 0;
        l.RangeChainageTo = 100000;
        c.set(l);
        const std::optional<ChartSetupError> error = checkChartSetup(l);
        if (!c.refused) {
            EXPECT_FALSE(error.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_STREQ(error->control, c.refused) << c.name;
    }
}

} // namespace
