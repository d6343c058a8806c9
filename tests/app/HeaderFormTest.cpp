/*
 * Tests the header-settings dialog against a fixture project whose WorkingLayout starts from fixed
 * values. Each test builds a fresh THeaderForm over that project and drives its widgets by object
 * name with real key and mouse events. Clicking BitBtn1 accepts the dialog, and the test then
 * checks WorkingLayout and, where the form fills them, the DrawingSettings copies. Message, file,
 * font, colour and printer requests go to scripted answers queued before the click that raises
 * them. Refused input is checked with memcmp against a copy of the layout taken before the form
 * opened, so no stored field may change.
 */
#include "app/HeaderSettings.h"
#include "app/Pictures.h"
#include "app/THeaderForm.h"

#include "model/ChartParams.h"
#include "model/HeaderText.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Child.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Layout = model::ChartParams;

// Every test gets a fresh project, scripted services and picture store, so nothing a form stores
// carries into the next test.
class HeaderForm : public ::testing::Test {
protected:
    // Three title rows, five version-box rows and a 3 by 2 logo, which gives the 1.5 aspect ratio
    // the logo tests rely on. The centre source is 1 while left and right are 0.
    HeaderForm()
    {
        // Any request the scripted services get with no queued answer fails the test, instead of
        // blocking on a real dialog.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        Layout& l = project.WorkingLayout;
        l.TitleRows = 3;
        l.VersionBoxRows = 5;
        l.LogoWidth = 3.0;
        l.LogoHeight = 2.0;
        l.SchematicPictureDefaultRange = 0;
        l.HeaderLeftSource = 0;
        l.HeaderCentreSource = 1;
        l.HeaderRightSource = 0;
        l.HeaderBorderWidth = 1;
    }
    // Finds a child by object name. The default type is QLineEdit, because most lookups are number
    // or text edits.
    template <class W = QLineEdit> static W* child(QWidget& f, const char* name)
    {
        W* w = testsupport::child<W>(f, QString::fromLatin1(name));
        return w;
    }
    // Selects all, erases with Backspace and then types key by key. Handlers that react only to
    // user edits, such as the logo aspect coupling, therefore see the change, which setText would
    // not trigger.
    static void type(QWidget& f, const char* edit, const QString& text)
    {
        QLineEdit* e = child(f, edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void click(QWidget& f, const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(f, name), Qt::LeftButton);
    }

    // Shared by every form a test opens, so queued answers and shown messages build up across
    // forms within one test.
    platform::ScriptedServices scripted;
    model::ProjectStore project;
    // One picture store for all forms in a test, so a logo imported in one form is still loaded
    // when a second form opens.
    Pictures pictures;
};

// Each numeric edit: shown from its field, typed text stored back.
struct EditCase {
    const char* edit;
    std::function<void(Layout&, double)> set;
    std::function<double(const Layout&)> get;
    // The field value written before the form opens; shownText is how the edit must show it.
    double shown;
    const char* shownText;
    // The text typed over the edit; stored is the value the field must hold after OK.
    const char* typed;
    double stored;
};

TEST_F(HeaderForm, EveryEditShowsAndStoresItsField)
{
    const EditCase cases[] = {
        {"IssueW1Edit", [](Layout& l, double v) { l.VersionBoxRefWidth = int(v); },
         [](const Layout& l) { return double(l.VersionBoxRefWidth); }, 3, "3", "2", 2},
        {"IssueW2Edit", [](Layout& l, double v) { l.VersionBoxDescWidth = int(v); },
         [](const Layout& l) { return double(l.VersionBoxDescWidth); }, 8, "8", "-1", -1},
        {"LegendEdit", [](Layout& l, double v) { l.LegendWidth = v; }, [](const Layout& l) { return l.LegendWidth; },
         7.25, "7.25", "6", 6},
        {"SchemHEdit", [](Layout& l, double v) { l.SchematicHeight = v; },
         [](const Layout& l) { return l.SchematicHeight; }, 4, "4", "2.5", 2.5},
        {"VScaleEdit", [](Layout& l, double v) { l.SchematicScale = v; },
         [](const Layout& l) { return l.SchematicScale; }, 1, "1", "10", 10},
        {"SchemSCEdit", [](Layout& l, double v) { l.SchematicPictureStartChg = v; },
         [](const Layout& l) { return l.SchematicPictureStartChg; }, 100, "100", "-50", -50},
        {"SchemECEdit", [](Layout& l, double v) { l.SchematicPictureEndChg = v; },
         [](const Layout& l) { return l.SchematicPictureEndChg; }, 900.5, "900.5", "1200", 1200},
        {"VertOffsetEdit", [](Layout& l, double v) { l.SchematicVerticalOffset = v; },
         [](const Layout& l) { return l.SchematicVerticalOffset; }, 0, "0", "-2", -2},
        {"LineThEdit", [](Layout& l, double v) { l.HeaderBorderWidth = int(v); },
         [](const Layout& l) { return double(l.HeaderBorderWidth); }, 2, "2", "5", 5},
        {"HeightEdit", [](Layout& l, double v) { l.HeaderMinHeight = v; },
         [](const Layout& l) { return l.HeaderMinHeight; }, 1.5, "1.5", "3", 3},
        {"LogoWEdit", [](Layout& l, double v) { l.LogoWidth = v; }, [](const Layout& l) { return l.LogoWidth; },
         2.54, "2.5", "4", 4},
    };
    // Each case opens its own form after setting its field. The aspect box is unticked so that
    // typing a logo width leaves the height edit alone. The LogoWEdit case shows 2.54 as "2.5":
    // one decimal place is shown.
    for (const EditCase& c : cases) {
        c.set(project.WorkingLayout, c.shown);
        THeaderForm form(project, scripted.services(), pictures);
        EXPECT_EQ(child(form, c.edit)->text(), QString::fromLatin1(c.shownText)) << c.edit;
        child<QCheckBox>(form, "AspectCheck")->setChecked(false);
        type(form, c.edit, QString::fromLatin1(c.typed));
        click(form, "BitBtn1");
        // An accepted result proves the typed value passed validation before the stored value is
        // checked.
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.edit;
        EXPECT_EQ(c.get(project.WorkingLayout), c.stored) << c.edit;
    }
    // The first case's 2 and the LegendEdit case's 6 are still in the drawing copy after later
    // cases, because no later case changes those fields.
    EXPECT_EQ(project.DrawingSettings.VersionBoxRefWidth, 2);
    EXPECT_EQ(project.DrawingSettings.LegendWidth, 6.0);
}

struct CheckCase {
    const char* box;
    // A pointer to a byte-wide flag of the layout, so one loop sets and reads every flag.
    std::uint8_t Layout::*field;
};

TEST_F(HeaderForm, EveryBoxShowsAndStoresItsFlag)
{
    const CheckCase cases[] = {
        {"ShowTitlesCheck", &Layout::TitlesShown},        {"ShowLegendCheck", &Layout::LegendShown},
        {"ShowActualCheck", &Layout::LegendIncludesActuals}, {"LegendFilterCheck", &Layout::LegendFilteredOnly},
        {"ShowIssueCheck", &Layout::VersionBoxShown},     {"ShowLogoCheck", &Layout::LogoShown},
        {"SchemAspectCheck", &Layout::SchematicPictureKeepAspect}, {"SchemCheck", &Layout::SchematicShown},
        {"ShowSchemImageCheck", &Layout::SchematicPictureShown}, {"UnitsCheck", &Layout::FooterShowsUnits},
        {"ShowNameCheck", &Layout::HeadersShown},         {"LegendTopRadio", &Layout::LegendAtTop},
    };
    for (const CheckCase& c : cases) {
        // Each flag is tried as 1 and then as 0, and the dialog must store the opposite of what it
        // showed.
        for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0}}) {
            project.WorkingLayout.TitlesShown = 1;      // keeps "Show Headers" enabled
            project.WorkingLayout.*c.field = value;
            THeaderForm form(project, scripted.services(), pictures);
            auto* box = child<QAbstractButton>(form, c.box);
            EXPECT_EQ(box->isChecked(), value == 1) << c.box;
            // Qt does not uncheck an auto-exclusive radio button through setChecked(false), so a
            // checked radio is cleared by checking its partner LegendRightRadio.
            if (auto* radio = qobject_cast<QRadioButton*>(box); radio && value == 1)
                child<QRadioButton>(form, "LegendRightRadio")->setChecked(true);
            else
                box->setChecked(value != 1);
            click(form, "BitBtn1");
            // Proves that the box stored what was clicked, not what it showed. For example, 1
            // shown as checked, then unticked, must come back as 0.
            EXPECT_EQ(project.WorkingLayout.*c.field, value == 1 ? 0 : 1) << c.box;
        }
    }
}

TEST_F(HeaderForm, ListsMapTheirItemsAndShowNoneOutOfRange)
{
    // Indices outside each list leave its combo box with no current item. On OK a list with no
    // item stores -1, except VersionBoxRows, which stores 0.
    Layout& l = project.WorkingLayout;
    l.TitleRows = 2;
    l.VersionBoxRows = 9;               // out of range: no item, stored 0
    l.HeaderLeftSource = 7;
    l.HeaderCentreSource = -1;
    l.HeaderRightSource = 12;
    {
        THeaderForm form(project, scripted.services(), pictures);
        EXPECT_EQ(child<QComboBox>(form, "TitleBox")->currentIndex(), 1);
        EXPECT_EQ(child<QComboBox>(form, "IssueBox")->currentIndex(), -1);
        // Source 7 is a valid item, so it shows and is kept as 7.
        EXPECT_EQ(child<QComboBox>(form, "LeftBox")->currentText(), QStringLiteral("Lumvora"));
        EXPECT_EQ(child<QComboBox>(form, "CentreBox")->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(form, "RightBox")->currentIndex(), -1);
        click(form, "BitBtn1");
    }
    EXPECT_EQ(l.TitleRows, 2);
    EXPECT_EQ(l.VersionBoxRows, 0);
    EXPECT_EQ(l.HeaderLeftSource, 7);
    EXPECT_EQ(l.HeaderCentreSource, -1);
    // The right source, 12, showed no item and comes back as -1. The centre source, already -1,
    // stays -1.
    EXPECT_EQ(l.HeaderRightSource, -1);
    // On OK each header text is filled from its source: left source 7 gives a text, and the
    // centre's -1 gives an empty one.
    EXPECT_EQ(model::readField(l.HeaderTexts[0]), QStringLiteral("Lumvora by Quenwick"));
    EXPECT_EQ(model::readField(l.HeaderTexts[1]), QString());
}

TEST_F(HeaderForm, TextsAreStoredBoundedWithTheirCopies)
{
    project.FileName = QStringLiteral("/projects/site.lvp");
    THeaderForm form(project, scripted.services(), pictures);
    // The edits cap typing at 149 and 19 characters, so nothing typed exceeds what the stored text
    // fields are checked to hold.
    EXPECT_EQ(child(form, "TitleEdit1")->maxLength(), 149);
    EXPECT_EQ(child(form, "AEdit2")->maxLength(), 19);
    type(form, "TitleEdit2", QStringLiteral("North section"));
    type(form, "VEdit2", QStringLiteral("C"));
    click(form, "BitBtn1");
    const Layout& l = project.WorkingLayout;
    EXPECT_EQ(model::readField(l.Titles[1]), QStringLiteral("North section"));
    // The drawing copy of the titles gets the same text as the bounded layout field.
    EXPECT_EQ(project.DrawingSettings.Titles[1], QStringLiteral("North section"));
    EXPECT_EQ(model::readField(l.VersionBoxTexts[5]), QStringLiteral("C"));
    // OK also copies the project's file name into the layout.
    EXPECT_EQ(model::readField(l.FileName), QStringLiteral("/projects/site.lvp"));
    EXPECT_TRUE(form.changes().modified);
}

// A bad value in each kind of edit: the message names it, the dialog stays
// open and the layout keeps every byte.
TEST_F(HeaderForm, ABadEditKeepsTheDialogOpenAndTheLayoutUntouched)
{
    // One edit of each kind: floating point, integer, logo size, chainage, and an emptied integer.
    for (const char* edit : {"LegendEdit", "IssueW1Edit", "LogoHEdit", "SchemECEdit", "LineThEdit"}) {
        const Layout before = project.WorkingLayout;
        THeaderForm form(project, scripted.services(), pictures);
        type(form, "TitleEdit1", QStringLiteral("Changed first"));
        // Unticked so that a bad logo height is not carried into the width edit before OK.
        child<QCheckBox>(form, "AspectCheck")->setChecked(false);
        child(form, edit)->setText(edit == std::string("LineThEdit") ? QString() : QStringLiteral("1.2.3"));
        scripted.messages.expect(platform::Answer::Ok);
        // -1 is never a result accept or reject sets, so still reading -1 after the click shows
        // the dialog stayed open.
        form.setResult(-1);
        click(form, "BitBtn1");
        EXPECT_EQ(form.result(), -1) << edit;
        EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0) << edit;
        EXPECT_FALSE(form.changes().modified) << edit;
        // Exactly one message was raised and answered for each bad edit.
        EXPECT_EQ(scripted.messages.pendingAnswers(), 0u) << edit;
    }
}

// The number edits take every key, so nothing typed is read as another
// number ("1.5" as 15); OK refuses what does not read, with the message that
// names what is taken, and stores nothing.
TEST_F(HeaderForm, NumberEditsShowWhatIsTypedAndOkRefusesIt)
{
    // Each typed text must stay in the edit as typed, and OK must name it in the message. The
    // integer messages state each edit's range.
    struct Case { const char* edit; const char* typed; const char* message; };
    const Case cases[] = {
        {"LineThEdit", "1.5", "'1.5' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {"LineThEdit", "99999", "'99999' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {"LineThEdit", "1,5", "'1,5' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {"IssueW1Edit", "99999", "'99999' is not a valid integer value. Enter a whole number from -10000 to 10000."},
        {"IssueW1Edit", "2.9", "'2.9' is not a valid integer value. Enter a whole number from -10000 to 10000."},
        {"IssueW2Edit", "-1.5", "'-1.5' is not a valid integer value. Enter a whole number from -10000 to 10000."},
        {"LegendEdit", "1,5", "'1,5' is not a valid floating point value"},
        {"LegendEdit", "-1.5E3x", "'-1.5E3x' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        const Layout before = project.WorkingLayout;
        THeaderForm form(project, scripted.services(), pictures);
        child<QCheckBox>(form, "AspectCheck")->setChecked(false);
        type(form, c.edit, QString::fromLatin1(c.typed));
        // The edit took every key, so no character was dropped. Dropping the separator would read
        // "1.5" as 15.
        EXPECT_EQ(child(form, c.edit)->text(), QString::fromLatin1(c.typed));
        scripted.messages.expect(platform::Answer::Ok);
        form.setResult(-1);
        click(form, "BitBtn1");
        EXPECT_EQ(form.result(), -1);
        // Asserted first so that back() is never called on an empty list.
        ASSERT_FALSE(scripted.messages.shown().empty());
        EXPECT_EQ(scripted.messages.shown().back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0);
    }
}

// Empty logo edits keep the layout's 3 and 2 but write 0 into the drawing copy, so the two copies
// differ after OK.
TEST_F(HeaderForm, EmptyLogoSizesKeepTheLayoutsAndZeroTheCopies)
{
    project.WorkingLayout.LogoShown = 1;
    THeaderForm form(project, scripted.services(), pictures);
    child(form, "LogoWEdit")->clear();
    child(form, "LogoHEdit")->clear();
    click(form, "BitBtn1");
    EXPECT_EQ(project.WorkingLayout.LogoWidth, 3.0);
    EXPECT_EQ(project.WorkingLayout.LogoHeight, 2.0);
    EXPECT_EQ(project.DrawingSettings.LogoWidth, 0.0);
    EXPECT_EQ(project.DrawingSettings.LogoHeight, 0.0);
}

// With ratio 1.5, typing width 3 gives height 3 / 1.5 = 2.0, and typing height 2 gives width 2 ×
// 1.5 = 3.0, each shown with one decimal.
TEST_F(HeaderForm, TypedLogoSizesFollowTheAspectRatio)
{
    project.WorkingLayout.LogoWidth = 3.0;
    project.WorkingLayout.LogoHeight = 2.0;    // ratio 1.5
    THeaderForm form(project, scripted.services(), pictures);
    EXPECT_DOUBLE_EQ(form.logoAspectRatio(), 1.5);
    type(form, "LogoWEdit", QStringLiteral("3"));
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("2.0"));
    type(form, "LogoHEdit", QStringLiteral("2"));
    EXPECT_EQ(child(form, "LogoWEdit")->text(), QStringLiteral("3.0"));
    // Half typed: the other edit stays, no box shows.
    type(form, "LogoHEdit", QStringLiteral("-"));
    EXPECT_EQ(child(form, "LogoWEdit")->text(), QStringLiteral("3.0"));
    // Text set by the program does not couple.
    child(form, "LogoWEdit")->setText(QStringLiteral("9"));
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("-"));
    // Ticking the box couples at once; unticked, typing leaves the other edit.
    click(form, "AspectCheck");
    type(form, "LogoWEdit", QStringLiteral("6"));
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("-"));
    click(form, "AspectCheck");
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("4.0"));
}

// The ratio falls back to 1 when either side is zero, so nothing is divided by zero. Typing width
// 5 then gives height 5.0.
TEST_F(HeaderForm, AZeroLogoGivesRatioOne)
{
    EXPECT_EQ(logoAspect(3.0, 0.0), 1.0);
    EXPECT_EQ(logoAspect(0.0, 2.0), 1.0);
    project.WorkingLayout.LogoWidth = 0.0;
    project.WorkingLayout.LogoHeight = 2.0;
    THeaderForm form(project, scripted.services(), pictures);
    EXPECT_EQ(form.logoAspectRatio(), 1.0);
    type(form, "LogoWEdit", QStringLiteral("5"));
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("5.0"));
}

// A 600 by 300 image gives ratio 2. Its shown size, 2.5 by 1.3, comes from its pixels and the
// scripted printer metrics.
TEST_F(HeaderForm, ImportedLogoSetsSizeRatioAndPathTogether)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path, "BMP"));
    scripted.printer.setMetrics(platform::a4Metrics(600, platform::PageOrientation::Landscape));
    project.WorkingLayout.LogoNone = 1;

    THeaderForm form(project, scripted.services(), pictures);
    // The file dialog is scripted to return the temporary bitmap's path.
    scripted.fileDialogs.expectPath(path, 2);
    click(form, "ImportLogoBtn");
    EXPECT_EQ(child(form, "LogoWEdit")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(child(form, "LogoHEdit")->text(), QStringLiteral("1.3"));
    EXPECT_DOUBLE_EQ(form.logoAspectRatio(), 2.0);
    EXPECT_TRUE(pictures.loaded(PictureSlot::Logo));
    EXPECT_EQ(model::readField(project.WorkingLayout.LogoPath), path);
    EXPECT_EQ(project.WorkingLayout.LogoNone, 0);
    EXPECT_EQ(child<QLabel>(form, "LogoLabel")->text(), shortPictureName(path));
    // Cancel keeps the import; reset undoes it at once.
    click(form, "BitBtn2");
    EXPECT_EQ(model::readField(project.WorkingLayout.LogoPath), path);
    EXPECT_TRUE(form.changes().modified);
    THeaderForm again(project, scripted.services(), pictures);
    // Reset acts at once on the layout and the shared picture store, with no OK.
    click(again, "ResetLogoBtn");
    EXPECT_FALSE(pictures.loaded(PictureSlot::Logo));
    EXPECT_EQ(project.WorkingLayout.LogoNone, 1);
    EXPECT_EQ(model::readField(project.WorkingLayout.LogoPath), QString());
}

// A file with a bitmap's name but not its content must fail to load. One message is expected and
// every layout byte is kept.
TEST_F(HeaderForm, AFileThatDoesNotLoadChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a bitmap");
    file.close();
    const Layout before = project.WorkingLayout;
    THeaderForm form(project, scripted.services(), pictures);
    scripted.fileDialogs.expectPath(path, 2);
    scripted.messages.expect(platform::Answer::Ok);
    click(form, "ImportSchemBtn");
    EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0);
    EXPECT_FALSE(pictures.loaded(PictureSlot::Schematic));
    EXPECT_FALSE(form.changes().modified);
}

// A 20-character face name is stored as its first 19 characters. The form is closed with BitBtn2,
// not OK, so the values below reached the layout when each font dialog returned.
TEST_F(HeaderForm, FontsActAtOnceWithColourStyleAndABoundedFace)
{
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("ABCDEFGHIJKLMNOPQRST");     // 20 characters
    chosen.size = 16;
    chosen.colour = 0x0000FF;
    chosen.bold = true;
    chosen.underline = true;
    THeaderForm form(project, scripted.services(), pictures);
    scripted.fonts.expect(chosen);
    click(form, "BitBtn4");
    scripted.fonts.expect(chosen);
    click(form, "VersionFontBtn");
    click(form, "BitBtn2");
    const Layout& l = project.WorkingLayout;
    EXPECT_EQ(model::readField(l.Title2FontName), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(l.Title2FontSize, 16);
    EXPECT_EQ(l.Title2FontColour, 0x0000FFu);
    // Bold together with underline stores style 1 | 4, in both the layout and the drawing copy.
    EXPECT_EQ(l.Title2FontStyle, 1 | 4);
    EXPECT_EQ(project.DrawingSettings.Title2Font.name, QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(project.DrawingSettings.Title2Font.style, 1 | 4);
    EXPECT_EQ(model::readField(l.VersionBoxFontName), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(l.VersionBoxFontStyle, 1 | 4);
    ASSERT_EQ(scripted.fonts.shown().size(), 2u);
    // The first font dialog opened with the face taken from the drawing copy, not the layout's
    // name field.
    EXPECT_EQ(scripted.fonts.shown()[0].name, QStringLiteral("Arial"));   // from the drawing copy
}

// With the default range ticked, the alignment edits show the chart's manual range, 200 to 800,
// rather than the stored start of 5.
TEST_F(HeaderForm, DefaultRangeFollowsTheChartUntilTyped)
{
    Layout& l = project.WorkingLayout;
    l.AutoRange = 0;
    l.RangeChainageFrom = 200;
    l.RangeChainageTo = 800;
    l.SchematicPictureStartChg = 5;
    l.SchematicPictureDefaultRange = 1;
    THeaderForm form(project, scripted.services(), pictures);
    EXPECT_EQ(child(form, "SchemSCEdit")->text(), QStringLiteral("200"));
    EXPECT_EQ(child(form, "SchemECEdit")->text(), QStringLiteral("800"));
    EXPECT_EQ(l.SchematicPictureStartChg, 5.0);     // showing rewrites nothing
    type(form, "SchemECEdit", QStringLiteral("700"));
    // Typing a chainage unticks the default-range box.
    EXPECT_FALSE(child<QCheckBox>(form, "ChgDefaultCheck")->isChecked());
    click(form, "ChgDefaultCheck");
    EXPECT_TRUE(child<QCheckBox>(form, "ChgDefaultCheck")->isChecked());
    // Ticking the box again puts the chart's end, 800, back over the typed 700.
    EXPECT_EQ(child(form, "SchemECEdit")->text(), QStringLiteral("800"));
}

TEST_F(HeaderForm, SwatchColoursReachTheLayoutOnlyAtOk)
{
    THeaderForm form(project, scripted.services(), pictures);
    scripted.colours.expect(0x00FF00);
    // The swatch's colour dialog answers green, but the layout keeps its colour until OK.
    QTest::mouseClick(child<platform::ColourSwatch>(form, "FillColourShape"), Qt::LeftButton);
    EXPECT_NE(project.WorkingLayout.HeaderFillColour, 0x00FF00u);
    click(form, "BitBtn1");
    EXPECT_EQ(project.WorkingLayout.HeaderFillColour, 0x00FF00u);
}

TEST_F(HeaderForm, HeaderLineIsEnabledByTheTitles)
{
    // With titles hidden, "Show Headers" and the source lists start disabled.
    project.WorkingLayout.TitlesShown = 0;
    project.WorkingLayout.HeadersShown = 0;
    THeaderForm form(project, scripted.services(), pictures);
    EXPECT_FALSE(child<QCheckBox>(form, "ShowNameCheck")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(form, "LeftBox")->isEnabled());
    // Ticking titles enables "Show Headers", and ticking that enables the source lists.
    click(form, "ShowTitlesCheck");
    click(form, "ShowNameCheck");
    EXPECT_TRUE(child<QComboBox>(form, "RightBox")->isEnabled());
}

// Captions are the program's own words, kept as they have always read
// (misspelling included), so users and their instructions find them.
TEST_F(HeaderForm, LegendCaptionsReadAsTheProgramWritesThem)
{
    THeaderForm form(project, scripted.services(), pictures);
    EXPECT_EQ(child<QGroupBox>(form, "LegendRadio")->title(), QStringLiteral("Postion"));
    EXPECT_EQ(child<QRadioButton>(form, "LegendTopRadio")->text(), QStringLiteral("Top of chart"));
    EXPECT_EQ(child<QRadioButton>(form, "LegendRightRadio")->text(), QStringLiteral("Right side of chart"));
}

// The schematic page: each edit in the group the program gives it.
TEST_F(HeaderForm, SchematicEditsSitInTheirGroups)
{
    THeaderForm form(project, scripted.services(), pictures);
    // Walks up the parents to the nearest group box and returns its title, or an empty string when
    // the edit sits in no group.
    auto groupOf = [&](const char* edit) {
        for (QWidget* w = child<QWidget>(form, edit)->parentWidget(); w; w = w->parentWidget())
            if (auto* group = qobject_cast<QGroupBox*>(w))
                return group->title();
        return QString();
    };
    EXPECT_EQ(groupOf("VertOffsetEdit"), QStringLiteral("Vertical offset"));
    EXPECT_EQ(groupOf("VScaleEdit"), QStringLiteral("Relative scale"));
    EXPECT_EQ(groupOf("SchemSCEdit"), QStringLiteral("Alignment"));
    EXPECT_EQ(groupOf("ChgDefaultCheck"), QStringLiteral("Alignment"));
    EXPECT_EQ(groupOf("SchemHEdit"), QString());
    QStringList scaleTexts;
    // The labels inside the scale group, in the order findChildren returns them.
    for (QLabel* label : child<QGroupBox>(form, "group47")->findChildren<QLabel*>())
        scaleTexts << label->text();
    EXPECT_EQ(scaleTexts, (QStringList{QStringLiteral("1 vertical to"), QStringLiteral("horizontal")}));
}

} // namespace
