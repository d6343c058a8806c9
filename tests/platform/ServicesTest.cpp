#include "platform/ColourSwatch.h"
#include "platform/Colours.h"
#include "platform/FontDialogs.h"
#include "platform/QtServices.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/platform/KeyAnsweredBoxes.h"

#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFileDialog>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QLocale>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace {

using platform::Colour;
using platform::FontChoice;

TEST(Colours, WindowsValuesKeepRedInTheLowByte)
{
    struct Case { Colour colour; QColor qt; };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::toQColor(c.colour), c.qt) << c.colour;
        EXPECT_EQ(platform::fromQColor(c.qt), c.colour) << c.colour;
    }
    // The top byte is not a colour; other colour models come back as RGB.
    EXPECT_EQ(platform::toQColor(static_cast<Colour>(0x7F0000FF)), QColor(255, 0, 0));
    EXPECT_EQ(platform::fromQColor(QColor::fromHsv(240, 255, 255)), 0xFF0000);
    // 0xFF0000nn names a system colour: button face is the palette's button.
    EXPECT_EQ(platform::toQColor(static_cast<Colour>(0xFF00000F)), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(platform::toQColor(static_cast<Colour>(0xFF000018)), QColor(0xFF, 0xFF, 0xE1));   // info background
}

TEST(ScriptedDialogs, AnswerFromQueueAndFlagUnexpected)
{
    platform::ScriptedColourDialogs colours;
    int unexpectedColours = 0;
    colours.onUnexpected = [&](Colour) { ++unexpectedColours; };
    colours.expect(0x00FF00);
    colours.expectCancel();
    EXPECT_EQ(colours.askColour(0x0000FF), std::optional<Colour>(0x00FF00));
    EXPECT_EQ(colours.askColour(0x00FF00), std::nullopt);
    EXPECT_EQ(unexpectedColours, 0);
    EXPECT_EQ(colours.askColour(0xFFFFFF), std::nullopt);
    EXPECT_EQ(unexpectedColours, 1);
    EXPECT_EQ(colours.shown(), (std::vector<Colour>{0x0000FF, 0x00FF00, 0xFFFFFF}));

    platform::ScriptedFontDialogs fonts;
    int unexpectedFonts = 0;
    fonts.onUnexpected = [&](const FontChoice&) { ++unexpectedFonts; };
    const FontChoice arial{QStringLiteral("Arial"), 10, false, false, false, false, 0};
    const FontChoice chosen{QStringLiteral("Arial"), 14, true, false, true, false, 0x0000FF};
    fonts.expect(chosen);
    EXPECT_EQ(fonts.askFont(arial), chosen);
    EXPECT_EQ(fonts.askFont(chosen), std::nullopt);
    EXPECT_EQ(unexpectedFonts, 1);
    ASSERT_EQ(fonts.shown().size(), 2u);
    EXPECT_EQ(fonts.shown()[0], arial);
}

TEST(FontChoice, StyleBitsAsRecordsKeepThem)
{
    struct Case { int bits; bool bold, italic, underline, strikeOut; };
    const Case cases[] = {
        {0, false, false, false, false},
        {1, true, false, false, false},
        {2, false, true, false, false},
        {4, false, false, true, false},
        {8, false, false, false, true},
        {15, true, true, true, true},
        {0xF0 | 5, true, false, true, false},     // unknown bits are dropped
    };
    for (const Case& c : cases) {
        FontChoice f;
        f.setStyleBits(c.bits);
        EXPECT_EQ(f.bold, c.bold) << c.bits;
        EXPECT_EQ(f.italic, c.italic) << c.bits;
        EXPECT_EQ(f.underline, c.underline) << c.bits;
        EXPECT_EQ(f.strikeOut, c.strikeOut) << c.bits;
        EXPECT_EQ(f.styleBits(), c.bits & 0x0F) << c.bits;
    }
}

class Swatch : public ::testing::Test {
protected:
    Swatch() : swatch(colours), spy(&swatch, &platform::ColourSwatch::colourChanged)
    {
        swatch.resize(30, 20);
        swatch.setColour(0x0000FF);
        swatch.show();
    }
    platform::ScriptedColourDialogs colours;
    platform::ColourSwatch swatch;
    QSignalSpy spy;
};

TEST_F(Swatch, ClickAsksPresetAndReportsANewColour)
{
    colours.expect(0xFF0000);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    ASSERT_EQ(colours.shown().size(), 1u);
    EXPECT_EQ(colours.shown()[0], 0x0000FF);
    EXPECT_EQ(swatch.colour(), 0xFF0000);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Colour>(), 0xFF0000);
    EXPECT_EQ(swatch.grab().toImage().pixel(15, 10), qRgb(0, 0, 255));     // blue inside the border
}

TEST_F(Swatch, CancelOrTheSameColourChangeNothing)
{
    colours.expectCancel();
    colours.expect(0x0000FF);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    EXPECT_EQ(colours.shown().size(), 2u);
    EXPECT_EQ(swatch.colour(), 0x0000FF);
    EXPECT_EQ(spy.count(), 0);
    swatch.setColour(0x00FF00);       // from code: shown, not reported
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(swatch.grab().toImage().pixel(15, 10), qRgb(0, 255, 0));
}

TEST_F(Swatch, OnlyLeftClickAndSpaceAsk)
{
    int unexpected = 0;
    colours.onUnexpected = [&](Colour) { ++unexpected; };
    QTest::mouseClick(&swatch, Qt::RightButton);
    QTest::keyClick(&swatch, Qt::Key_Return);
    EXPECT_EQ(unexpected, 0);
    colours.expect(0x00FFFF);
    QTest::keyClick(&swatch, Qt::Key_Space);
    EXPECT_EQ(swatch.colour(), 0x00FFFF);
    EXPECT_EQ(spy.count(), 1);
}

TEST(FontDialog, ShowsAndReturnsTheChoiceWithItsColour)
{
    platform::ScriptedColourDialogs colours;
    platform::FontDialog dialog(colours);
    // A name the system lacks stays as written.
    const FontChoice initial{QStringLiteral("MS Sans Serif"), 8, true, false, false, true, 0x008000};
    dialog.setChoice(initial);
    EXPECT_EQ(dialog.choice(), initial);

    auto* swatch = dialog.findChild<platform::ColourSwatch*>(QStringLiteral("colour"));
    ASSERT_NE(swatch, nullptr);
    colours.expect(0x0000FF);
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(colours.shown(), (std::vector<Colour>{0x008000}));
    dialog.findChild<QCheckBox*>(QStringLiteral("italic"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("fontSize"))->setValue(12);

    FontChoice expected = initial;
    expected.colour = 0x0000FF;
    expected.italic = true;
    expected.size = 12;
    EXPECT_EQ(dialog.choice(), expected);
}

template <class Bundle>
void expectServicesReferTo(Bundle& bundle)
{
    platform::Services& s = bundle.services();
    EXPECT_EQ(&s.messages, &bundle.messages);
    EXPECT_EQ(&s.fileDialogs, &bundle.fileDialogs);
    EXPECT_EQ(&s.dialogs, &bundle.dialogs);
    EXPECT_EQ(&s.clipboard, &bundle.clipboard);
    EXPECT_EQ(&s.printer, &bundle.printer);
    EXPECT_EQ(&s.fonts, &bundle.fonts);
    EXPECT_EQ(&s.colours, &bundle.colours);
    EXPECT_EQ(&s.editors, &bundle.editors);
}

static_assert(!std::is_copy_constructible_v<platform::ScriptedServices>);
static_assert(!std::is_move_constructible_v<platform::ScriptedServices>);
static_assert(!std::is_copy_constructible_v<platform::QtServices>);
static_assert(!std::is_move_constructible_v<platform::QtServices>);

TEST(ScriptedServices, AFormReachesEachFakeThroughServices)
{
    platform::ScriptedServices bundle;
    expectServicesReferTo(bundle);

    // What a form would do with what it is handed.
    platform::Services& s = bundle.services();
    bundle.messages.expect(platform::Answer::Yes);
    bundle.colours.expect(0x00FF00);
    bundle.printer.expectPrint(true);
    EXPECT_EQ(s.messages.askToDelete(QStringLiteral("Delete?"), {}, platform::Buttons::YesNo), platform::Answer::Yes);
    EXPECT_EQ(s.colours.askColour(0), std::optional<Colour>(0x00FF00));
    EXPECT_TRUE(s.printer.askPrint());
    s.clipboard.setText(QStringLiteral("1\t2"));
    EXPECT_EQ(bundle.clipboard.text(), QStringLiteral("1\t2"));
    QDialog dialog;
    EXPECT_EQ(s.dialogs.run(dialog), QDialog::Rejected);
    EXPECT_TRUE(s.editors.empty());
}

TEST(ScriptedServices, EveryUnexpectedDialogIsReportedInOnePlace)
{
    platform::ScriptedServices bundle;
    QStringList reported;
    bundle.reportUnexpected([&](const QString& what) { reported << what; });
    platform::Services& s = bundle.services();
    s.messages.ask(QStringLiteral("Save changes?"), QStringLiteral("Warning"), platform::Buttons::YesNoCancel);
    platform::FileDialogOptions open;
    open.title = QStringLiteral("Open project");
    s.fileDialogs.askOpen(open);
    s.printer.askSetup();
    s.fonts.askFont({QStringLiteral("Arial"), 8, false, false, false, false, 0});
    s.colours.askColour(0x0000FF);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("message box \"Save changes?\" (Warning)"),
                                     QStringLiteral("open dialog \"Open project\""),
                                     QStringLiteral("printer set-up dialog"),
                                     QStringLiteral("font dialog for Arial 8 pt"),
                                     QStringLiteral("colour dialog for $000000FF")}));
}

TEST(QtServices, BundlesTheRealServices)
{
    QWidget window;
    platform::QtServices bundle(&window);
    expectServicesReferTo(bundle);
}

} // namespace

namespace {

// The real save dialog completes a typed name with the extension of the type
// chosen last, so its overwrite check sees the name that will be written.
TEST(QtFileDialogs, TheDefaultExtensionFollowsTheChosenType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save Chart as a Metafile");
    options.filter = QStringLiteral("Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    options.defaultExtension = QStringLiteral("emf");
    options.filterExtensions = {QStringLiteral("emf"), QStringLiteral("wmf")};
    options.confirmOverwrite = true;
    EXPECT_EQ(platform::defaultExtensionFor(options, 2), QStringLiteral("wmf"));
    EXPECT_EQ(platform::defaultExtensionFor(options, 3), QStringLiteral("emf"));
    platform::QtFileDialogs dialogs;
    QStringList suffixes;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        suffixes << dialog->defaultSuffix();
        // As the user picks the type: the list's own key, not selectNameFilter.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!types) {
            ADD_FAILURE() << "no file type list";
            return;
        }
        QTest::keyClick(types, Qt::Key_Down);
        suffixes << dialog->defaultSuffix();
        dialog->setDirectory(dir.path());
        dialog->selectFile(dir.filePath(QStringLiteral("page")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto choice = dialogs.askSave(options);
    EXPECT_EQ(suffixes, (QStringList{QStringLiteral("emf"), QStringLiteral("wmf")}));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->filterIndex, 2);
    EXPECT_EQ(choice->path, dir.filePath(QStringLiteral("page.wmf")));
}

// A box opens over the window it speaks for, the one the planner works in,
// though the services belong to the main window; while a window of the
// program stays on top, so does the box, or the window would cover it.
TEST(QtMessageBoxes, TheBoxOpensOverTheWindowItSpeaksFor)
{
    QWidget main;                 // owns the services
    main.show();
    QDialog editor(&main);        // a modeless editor kept above the main window
    editor.setWindowFlag(Qt::WindowStaysOnTopHint);
    QDialog other(&main);         // a window of the program like any other
    other.show();
    struct Case {
        const char* name;
        bool editorShown;
        QWidget* active;
        QWidget* parent;
        bool onTop;
    };
    const Case cases[] = {
        {"the editor asks", true, &editor, &editor, true},
        {"the main window asks, the editor open", true, &main, &main, true},
        {"another window asks", false, &other, &other, false},
        {"no window is active", false, nullptr, &main, false},
    };
    platform::QtMessageBoxes boxes(&main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setVisible(c.editorShown);
        QApplication::processEvents();   // the activation a show queues
        QApplication::setActiveWindow(c.active);
        ASSERT_EQ(QApplication::activeWindow(), c.active);
        QWidget* parent = nullptr;
        bool onTop = false;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            parent = box->parentWidget();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(boxes.show({QStringLiteral("Date entry error"), {}, platform::Buttons::Ok, platform::Icon::None}),
                  platform::Answer::Ok);
        ASSERT_TRUE(seen);
        EXPECT_EQ(parent, c.parent);
        EXPECT_EQ(onTop, c.onTop);
    }
}

// A box without a caption of its own (a plain message: "Date entry error"
// and the other refusals a store shows) carries the program's name as its
// title, never an empty one; a caption given stays.
TEST(QtMessageBoxes, APlainMessageIsTitledWithTheProgramsName)
{
    QWidget main;
    main.show();
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Lumvora"));
    struct Case {
        QString caption;
        QString title;
    };
    const Case cases[] = {{{}, QStringLiteral("Lumvora")}, {QStringLiteral("Error"), QStringLiteral("Error")}};
    platform::QtMessageBoxes boxes(&main);
    for (const Case& c : cases) {
        QString title = QStringLiteral("(no box)");
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
            }
        });
        boxes.show({QStringLiteral("Date entry error\nOne or more dates were incorrectly entered"), c.caption,
                    platform::Buttons::Ok, platform::Icon::None});
        EXPECT_EQ(title, c.title) << c.caption.toStdString();
    }
    QCoreApplication::setApplicationName(program);
}

// A question whose Yes loses what exists says so where it is asked, and has
// No for its default: a stray Enter keeps it. Any other question keeps Yes
// for it, whatever its words.
TEST(QtMessageBoxes, EnterKeepsWhatYesWouldLose)
{
    QWidget main;
    main.show();
    using platform::YesLoses;
    struct Case {
        const char* text;
        platform::Buttons buttons;
        YesLoses loses;
        platform::Answer enter;
    };
    const Case cases[] = {
        {"Are you sure you wish to delete the schematic?", platform::Buttons::YesNoCancel, YesLoses::Deletes,
         platform::Answer::No},
        {"Do you want to delete this layout?", platform::Buttons::YesNo, YesLoses::Deletes, platform::Answer::No},
        {"Clear the table?", platform::Buttons::YesNo, YesLoses::Deletes, platform::Answer::No},
        {"Start again from the file on disk?", platform::Buttons::YesNo, YesLoses::Replaces, platform::Answer::No},
        {"Store them?", platform::Buttons::YesNoCancel, YesLoses::Nothing, platform::Answer::Yes},
        {"Do you want the learning curve added to the Planned Form", platform::Buttons::YesNo, YesLoses::Nothing,
         platform::Answer::Yes},
        {"Delete the rows typed and go on?", platform::Buttons::YesNo, YesLoses::Nothing, platform::Answer::Yes},
    };
    for (const keyboard::AnsweringKey& key : {keyboard::kAnsweringKeys[1], keyboard::kAnsweringKeys[2]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key.name) + ": " + c.text);
            keyboard::KeyAnsweredBoxes boxes(key, &main);
            const platform::Answer answer =
                boxes.show({QString::fromLatin1(c.text), {}, c.buttons, platform::Icon::Question, c.loses});
            boxes.releaseKeys(&main);
            EXPECT_EQ(answer, c.enter);
        }
    }
}

// A close meeting a refused value asks whether to drop it: a stray Enter
// keeps the typing and goes back to it, as No does.
TEST(QtMessageBoxes, EnterOnDiscardThisValueGoesBack)
{
    QWidget main;
    main.show();
    for (const keyboard::AnsweringKey& key : {keyboard::kAnsweringKeys[1], keyboard::kAnsweringKeys[2]}) {
        SCOPED_TRACE(key.name);
        keyboard::KeyAnsweredBoxes boxes(key, &main);
        const platform::RefusedValue answer =
            platform::askDropRefused(boxes, QStringLiteral("'1x' is not a valid floating point value"));
        boxes.releaseKeys(&main);
        EXPECT_EQ(answer, platform::RefusedValue::GoBack);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].endsWith(QStringLiteral("Discard this value and go on?")));
    }
}

// A question whose answers are actions names its buttons so, and a
// question whose Yes writes over a file keeps the file on Enter as on Escape.
TEST(QtMessageBoxes, NamedButtonsAndTheDefaultThatKeepsTheFile)
{
    QWidget main;
    main.show();
    struct Case {
        platform::Buttons buttons;
        platform::Answer defaultAnswer;
        QStringList named;
    };
    const Case cases[] = {
        {platform::Buttons::YesNoCancel, platform::Answer::Cancel, {"Overwrite", "Save As...", "Cancel"}},
        {platform::Buttons::YesNo, platform::Answer::No, {"&Yes", "&No"}},
    };
    for (const keyboard::AnsweringKey& key : {keyboard::kAnsweringKeys[0], keyboard::kAnsweringKeys[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key.name) + ": " + c.named.join(QLatin1Char(' ')).toStdString());
            platform::MessageBoxCall call{QStringLiteral("Changed on disk"), {}, c.buttons, platform::Icon::Warning};
            if (c.buttons == platform::Buttons::YesNoCancel) {
                call.yesText = c.named[0];
                call.noText = c.named[1];
            }
            call.defaultAnswer = c.defaultAnswer;
            QStringList named;
            QTimer::singleShot(0, [&named] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                        if (QAbstractButton* button = box->button(b))
                            named << button->text();
            });
            keyboard::KeyAnsweredBoxes boxes(key, &main);
            const platform::Answer answer = boxes.show(call);
            boxes.releaseKeys(&main);
            EXPECT_EQ(answer, key.key == Qt::Key_Escape && c.buttons == platform::Buttons::YesNoCancel
                                  ? platform::Answer::Cancel
                                  : c.defaultAnswer);
            EXPECT_EQ(named, c.named);
        }
    }
}

// A text of any length is shown in a box that fits the screen, its whole
// message and its button on it: a run with no space longer than a line (a
// long paste refused, a long path) wraps inside. Only the drawing breaks it:
// the box's text, what Ctrl+C copies and what a label holds for a screen
// reader are the text as given, with no invisible character.
TEST(QtMessageBoxes, ALongTextFitsTheScreenAndCopiesAsGiven)
{
    QWidget main;
    main.show();
    const QString path = QStringLiteral("/home/planner/") + QString(40, QLatin1Char('x')) + QStringLiteral("/")
                         + QString(60, QLatin1Char('y')) + QStringLiteral("/project.LV8");
    const QString texts[] = {
        QStringLiteral("'%1' is not a valid integer value").arg(QString(300, QLatin1Char('9'))),
        QStringLiteral("Cannot write the file.  %1: Permission denied").arg(path),
        QStringLiteral("%1 already exists.\n\nDo you want to replace it?").arg(path),
        QStringLiteral("Short."),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        platform::QtMessageBoxes boxes(&main);
        bool seen = false;
        QTimer poll;   // until the box is up and laid out
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            seen = true;
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_LE(box->frameGeometry().width(), screen.width());
            EXPECT_LE(box->frameGeometry().height(), screen.height());
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
            EXPECT_EQ(box->text(), text);
            // The label that shows it holds it as given, and has the room its lines take.
            int showing = 0;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                EXPECT_FALSE(label->text().contains(QChar(0x200B)));
                if (!label->isVisible() || label->text() != text)
                    continue;
                ++showing;
                EXPECT_TRUE(box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size())));
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                if (text.size() > 200) {
                    EXPECT_GE(label->height(), 3 * label->fontMetrics().height());   // wrapped
                }
            }
            EXPECT_EQ(showing, 1);
            QApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            const QString copied = QApplication::clipboard()->text();
            EXPECT_TRUE(copied.contains(text)) << copied.toStdString();
            EXPECT_FALSE(copied.contains(QChar(0x200B)));
            ok->click();
        });
        poll.start();
        EXPECT_EQ(boxes.show({text, QStringLiteral("Error"), platform::Buttons::Ok, platform::Icon::Error}),
                  platform::Answer::Ok);
        EXPECT_TRUE(seen);
    }
}

// A question whose Yes replaces a file is one whose Yes deletes: Enter keeps
// the file, and the scripted boxes fail a test whose replacing question
// keeps Yes the default, whatever its wording.
TEST(QtMessageBoxes, EnterKeepsTheFileAQuestionWouldReplace)
{
    QWidget main;
    main.show();
    for (const keyboard::AnsweringKey& key : {keyboard::kAnsweringKeys[1], keyboard::kAnsweringKeys[2]}) {
        SCOPED_TRACE(key.name);
        keyboard::KeyAnsweredBoxes boxes(key, &main);
        EXPECT_FALSE(boxes.askToReplace(QStringLiteral("/work/Route 7.LV8"), QStringLiteral("Confirm Save As")));
        boxes.releaseKeys(&main);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], QStringLiteral("/work/Route 7.LV8 already exists.\nDo you want to replace it?"));
    }
}

// A question whose Yes loses what exists takes no letter for Yes: a planner
// still typing when it comes (y, Shift+Y, the j of a Yes named Ja, in a
// German locale) loses nothing; the box stays, and Space or Enter then
// presses its default, No. Alt with the letter is a command, and answers
// Yes; a question whose Yes loses nothing answers its letter.
TEST(QtMessageBoxes, AYesThatLosesTakesNoLetterTypedAlone)
{
    using platform::Answer;
    using platform::Buttons;
    using platform::YesLoses;
    QWidget main;
    main.show();
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Letter {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Letter y{"y", Qt::Key_Y, Qt::NoModifier, "y"};
    const Letter shiftY{"Shift+Y", Qt::Key_Y, Qt::ShiftModifier, "Y"};
    const Letter j{"j", Qt::Key_J, Qt::NoModifier, "j"};
    const Letter altY{"Alt+Y", Qt::Key_Y, Qt::AltModifier, "y"};
    struct Case {
        const char* text;
        Buttons buttons;
        YesLoses loses;
        const char* yesText;
        Letter letter;
        bool letterAnswers;   // else the box stays for the next key
    };
    const Case cases[] = {
        {"Replace the 20 planned tasks with 19 rows from the clipboard?", Buttons::YesNo, YesLoses::Deletes, "", y,
         false},
        {"Replace the 20 planned tasks with 19 rows from the clipboard?", Buttons::YesNo, YesLoses::Deletes, "",
         shiftY, false},
        {"Are you sure you wish to delete the schematic?", Buttons::YesNoCancel, YesLoses::Deletes, "&Ja", j, false},
        {"/work/Route 7.LV8 already exists.", Buttons::YesNo, YesLoses::Replaces, "", y, false},
        {"Do you want to delete this layout?", Buttons::YesNo, YesLoses::Deletes, "", altY, true},
        {"Store them?", Buttons::YesNoCancel, YesLoses::Nothing, "", y, true},
        {"Store them?", Buttons::YesNo, YesLoses::Nothing, "&Ja", j, true},
    };
    for (const keyboard::AnsweringKey& then : {keyboard::kAnsweringKeys[3], keyboard::kAnsweringKeys[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.letter.name) + " then " + then.name + ": " + c.text);
            platform::MessageBoxCall call{QString::fromLatin1(c.text), {}, c.buttons, platform::Icon::Question, c.loses};
            call.yesText = QString::fromLatin1(c.yesText);
            bool stayed = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                box->activateWindow();
                (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
                const QPointer<QMessageBox> open(box);
                keyboard::chord(box, c.letter.key, c.letter.modifiers, QString::fromLatin1(c.letter.text));
                // A button's letter presses it after the moment it shows it down.
                (void)QTest::qWaitFor([&open] { return !open || !open->isVisible(); }, 250);
                stayed = open && open->isVisible();
                if (stayed)
                    keyboard::chord(box, then.key, then.modifiers, QString::fromLatin1(then.text));
                if (open && open->isVisible())
                    open->button(QMessageBox::Cancel) ? open->button(QMessageBox::Cancel)->click()
                                                      : open->button(QMessageBox::No)->click();
            });
            platform::QtMessageBoxes boxes(&main);
            const Answer answer = boxes.show(call);
            EXPECT_EQ(stayed, !c.letterAnswers);
            EXPECT_EQ(answer, c.letterAnswers ? Answer::Yes : Answer::No);
        }
    }
    QLocale::setDefault(was);
}

// The scripted boxes judge what a question declares its Yes loses, never
// its words: a question worded without "delete" that loses is judged, one
// worded "delete" that loses nothing is not.
TEST(ScriptedMessageBoxes, FailsAQuestionWhoseYesLosesWhatExistsWithYesTheDefault)
{
    using platform::Answer;
    using platform::Buttons;
    using platform::YesLoses;
    struct Case {
        const char* text;
        Buttons buttons;
        YesLoses loses;
        std::optional<Answer> enter;
        const char* fails;   // the failure's words; none: no failure
    };
    const Case cases[] = {
        {"Start again from the file on disk?", Buttons::YesNo, YesLoses::Replaces, Answer::Yes,
         "leaves Yes the default"},
        {"Clear the table?", Buttons::YesNoCancel, YesLoses::Deletes, Answer::Yes, "leaves Yes the default"},
        {"Clear the table?", Buttons::YesNo, YesLoses::Deletes, Answer::No, "names No again"},
        {"Clear the table.", Buttons::Ok, YesLoses::Deletes, std::nullopt, "has no Yes"},
        {"Start again from the file on disk?", Buttons::YesNo, YesLoses::Replaces, std::nullopt, nullptr},
        {"Overwrite it, save under another name, or cancel?", Buttons::YesNoCancel, YesLoses::Replaces, Answer::Cancel,
         nullptr},
        {"Delete holiday?", Buttons::YesNo, YesLoses::Deletes, std::nullopt, nullptr},
        {"Delete the rows typed and go on?", Buttons::YesNo, YesLoses::Nothing, std::nullopt, nullptr},
        {"plan.LV8 already exists.\nDo you want to replace it?", Buttons::YesNo, YesLoses::Nothing, std::nullopt,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto ask = [&c] {
            platform::ScriptedMessageBoxes boxes;
            boxes.expect(Answer::No);
            platform::MessageBoxCall call{QString::fromLatin1(c.text), {}, c.buttons, platform::Icon::Question,
                                          c.loses};
            call.defaultAnswer = c.enter;
            boxes.show(call);
        };
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(ask(), c.fails);
        else
            ask();
    }
}

// A box read that was never shown (the last of none, the second of one)
// fails the test there with its message and reads empty: the program runs on
// to the cases after it instead of ending in a crash.
TEST(ScriptedMessageBoxes, ABoxNeverShownFailsWhereItIsReadAndReadsEmpty)
{
    platform::ScriptedMessageBoxes boxes;
    const auto lastText = [&boxes] { return boxes.shown().back().text; };
    QString read = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(read = lastText(), "the last record was read; 0 recorded");
    EXPECT_TRUE(read.isEmpty());
    EXPECT_NONFATAL_FAILURE(read = boxes.shown().front().text, "the first record was read; 0 recorded");
    boxes.expect(platform::Answer::Ok);
    boxes.warning(QStringLiteral("Told once"));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Told once"));
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Told once"));
    EXPECT_NONFATAL_FAILURE(read = boxes.shown()[1].text, "record 1 was read; 1 recorded");
    EXPECT_NONFATAL_FAILURE(read = boxes.history().at(-1).text, "was read; 1 recorded");
    EXPECT_TRUE(read.isEmpty());

    // The same for the dialogs the other scripted services record.
    platform::ScriptedFileDialogs files;
    EXPECT_NONFATAL_FAILURE((void)files.shown().back(), "the last record was read");
    platform::ScriptedColourDialogs colours;
    EXPECT_NONFATAL_FAILURE((void)colours.shown()[0], "record 0 was read");
}

} // namespace
