/*
 * Drives the schematic creator window (TSForm) through its own widgets and checks what it leaves
 * in the ProjectStore, in the shared CreatorState and on disk. Each test fills the fixture's
 * store, calls open() to build and show the form, then clicks buttons, swatches and grid cells or
 * types into edits, and asserts on the records, the table cells and the dialogs the scripted
 * services recorded. Message, colour, font and file dialogs take their answers from queues filled
 * with expect...() before the click that shows them. The CreatorState outlives a form, so a form
 * rebuilt on another store sees the file name and view settings the last one left.
 */
#include "tests/support/FileFailure.h"
#include "tests/support/QtPrint.h"

#include "files/ProjectFile.h"
#include "files/SchematicFile.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/FileDialogs.h"
#include "platform/QPainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "schematic/SchematicPreview.h"
#include "schematic/SwatchBox.h"
#include "schematic/TSForm.h"
#include "tests/files/FileSizeLimit.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace {

using schematic::Kind;

// Holds one store, the scripted services and one CreatorState per test; the helpers find widgets
// by object name and act through QTest, so the form's own signal handling runs as it would for a
// user.
struct SchematicCreator : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore project;
    // Handed to each TSForm by reference and kept by the fixture, so the view settings and last
    // file name a form leaves are read after it closes and are seen by a form built later on
    // another store.
    schematic::CreatorState state;
    std::unique_ptr<TSForm> form;

    void SetUp() override
    {
        // Turns whatever the scripted services report as unexpected into a failure of the running
        // test instead of letting it go on silently.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void open()
    {
        // Replaces any earlier form and binds the new one to the store, the services and the
        // shared state; processEvents lets the queued show and layout events run before any click
        // is aimed at a widget's geometry.
        form = std::make_unique<TSForm>(project, scripted.services(), state);
        form->show();
        QApplication::processEvents();
    }
    template <class W>
    W& child(const char* name)
    {
        // Finds the descendant of the form with this object name and type; the names are the
        // form's widget names, such as BitBtn1 for the OK button.
        auto* w = testsupport::child<W>(*form, QString::fromLatin1(name));
        return *w;
    }
    platform::StringGrid& grid(const char* name) { return child<platform::StringGrid>(name); }
    void click(const char* name) { QTest::mouseClick(&child<QAbstractButton>(name), Qt::LeftButton); }
    void press(const char* swatch)
    {
        auto& s = child<schematic::SwatchBox>(swatch);
        // Clicks the swatch's centre; the tests queue a colour answer before each press.
        QTest::mouseClick(&s, Qt::LeftButton, {}, s.rect().center());
    }
    void showPage(int index) { child<QTabWidget>("PageControl1").setCurrentIndex(index); }
    void clickCell(platform::StringGrid& g, int col, int row)
    {
        // The table's column and row are mapped to a model index through modelCol and modelRow;
        // scrolling first keeps visualRect inside the viewport, so the click lands on that cell
        // and not beside it.
        const QModelIndex index = g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col));
        g.scrollTo(index);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
    }
    // Queues one answer for the next message box shown, Ok unless another is given.
    void expectMessage(platform::Answer answer = platform::Answer::Ok) { scripted.messages.expect(answer); }
};

// A text record at index 1 whose bold and italic style the tests follow through opening,
// exporting, importing and saving.
model::SchemText styledText()
{
    model::SchemText t;
    t.Index = 1;
    model::writeField(t.Text, QStringLiteral("Station"));
    t.Chainage = 40.0;
    t.VerticalOffset = -3.0;
    model::writeField(t.FontName, QStringLiteral("Arial"));
    t.FontSize = 12;
    t.FontStyle = model::FontBold | model::FontItalic;
    return t;
}

// Opening shows the texts without writing to them: the style bits read back unchanged and nothing
// counts as modified.
TEST_F(SchematicCreator, OpeningKeepsStylesAndLeavesTheProjectUnmodified)
{
    (void)project.SchemTexts.add(styledText());
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Schematic Creator"));
    EXPECT_EQ(child<QTabWidget>("PageControl1").currentIndex(), 2);   // "Shapes" first
    ASSERT_EQ(project.SchemTextCount(), 1);
    EXPECT_EQ(project.SchemTexts[1].FontStyle, model::FontBold | model::FontItalic);
    // reject is the close-box path; with nothing edited, changes().modified stays false.
    form->reject();
    EXPECT_FALSE(form->changes().modified);
}

TEST_F(SchematicCreator, TypingAndEnterStoreANamelessShape)
{
    open();
    platform::StringGrid& g = grid("SGrid");
    // Row 1, column 1 of SGrid is the first shape's chainage; the typed key both opens the cell
    // editor and becomes its first character.
    clickCell(g, 1, 1);
    QTest::keyClicks(&g, QStringLiteral("1"));   // opens the cell editor with it
    // The cell editor now has focus, so the rest goes to focusWidget: '1' then '50' make '150',
    // stored on Return as chainage 150.0 with shape type 1.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(project.SchemShapeCount(), 1);
    EXPECT_EQ(project.SchemShapes[1].Chainage, 150.0);
    EXPECT_EQ(project.SchemShapes[1].ShapeType, 1);
    EXPECT_EQ(child<QLineEdit>("EndChgEdit").text(), QStringLiteral("151"));   // Auto size follows
    form->reject();
    EXPECT_TRUE(form->changes().modified);   // the close box after a change
}

TEST_F(SchematicCreator, DownArrowOnTheLastRowAddsAShapeAndStores)
{
    open();
    platform::StringGrid& g = grid("SGrid");
    // rowCount is always one more than the records in these tests: 2 with none, 3 with two.
    clickCell(g, 2, 1);
    // The empty list's row is no shape yet: Down there adds none.
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(form->table(Kind::Shapes).rowCount(), 2);
    EXPECT_EQ(project.SchemShapeCount(), 0);
    // A chainage in row 1 makes it a shape; the next Down stores it, adds row 2 and moves there,
    // and the new row is stored as well, giving two records.
    form->table(Kind::Shapes).setCell(1, 1, QStringLiteral("5"));
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(form->table(Kind::Shapes).rowCount(), 3);
    EXPECT_EQ(form->table(Kind::Shapes).row(), 2);
    EXPECT_EQ(project.SchemShapeCount(), 2);   // two rows are two items, nameless or not
    // Each Tab moves one column right: from 2 to 3, then to 4.
    QTest::keyClick(&g, Qt::Key_Tab);
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_EQ(form->table(Kind::Shapes).col(), 4);
}

TEST_F(SchematicCreator, BadCellKeepsTheRecordsAndTheWindowOpen)
{
    // One stored shape whose bytes are compared after the refused store.
    model::SchemShape s;
    s.Index = 1;
    s.Chainage = 5.0;
    s.ShapeType = 2;
    s.Length = s.Height = 1.0f;
    (void)project.SchemShapes.add(s);
    open();
    const model::SchemShape before = project.SchemShapes[1];
    // Column 4 of row 1 gets text that is no number.
    form->table(Kind::Shapes).setCell(4, 1, QStringLiteral("abc"));
    expectMessage();
    // OK runs the store: it shows one message, keeps the window open and the record's bytes as
    // they were, and makes the refused column current.
    click("BitBtn1");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(project.SchemShapeCount(), 1);
    EXPECT_EQ(std::memcmp(&project.SchemShapes[1], &before, sizeof before), 0);
    EXPECT_EQ(form->table(Kind::Shapes).col(), 4);
}

TEST_F(SchematicCreator, ColourAndFontChosen)
{
    (void)project.SchemTexts.add(styledText());
    open();
    // A border colour through the swatch goes into the current shape row.
    form->table(Kind::Shapes).setCell(0, 1, QStringLiteral("Bridge"));
    scripted.colours.expect(model::Colour(0x0000FF));
    press("Shape1");
    ASSERT_EQ(project.SchemShapeCount(), 1);
    EXPECT_EQ(project.SchemShapes[1].BorderColour, 0x0000FF);

    // Page 0 is Text, where BitBtn11 opens the font dialog for the current text row.
    showPage(0);
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("Times New Roman");
    chosen.size = 14;
    chosen.colour = 0x00FF00;
    chosen.setStyleBits(model::FontUnderline);
    // The answer replaces name, size, colour and style together: underline alone takes the place
    // of bold and italic, though the dialog was offered the row's 12 and bold plus italic.
    scripted.fonts.expect(chosen);
    click("BitBtn11");
    ASSERT_EQ(scripted.fonts.shown().size(), 1u);
    EXPECT_EQ(scripted.fonts.shown()[0].styleBits(), model::FontBold | model::FontItalic);   // preset from the row
    EXPECT_EQ(scripted.fonts.shown()[0].size, 12);
    ASSERT_EQ(project.SchemTextCount(), 1);
    EXPECT_EQ(model::readField(project.SchemTexts[1].FontName), QStringLiteral("Times New Roman"));
    EXPECT_EQ(project.SchemTexts[1].FontSize, 14);
    EXPECT_EQ(project.SchemTexts[1].FontColour, 0x00FF00);
    EXPECT_EQ(project.SchemTexts[1].FontStyle, model::FontUnderline);
}

// The shape box stores the tables once its typing ends, not at each key: a
// cell refused elsewhere in them is told once for the whole typing.
TEST_F(SchematicCreator, TypingIntoTheShapeBoxIsStoredOnceItEnds)
{
    open();
    auto& box = child<QComboBox>("PointShapeBox");
    box.setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would; box index 3 stores shape type 4 and creates the shape record.
    emit box.activated(3);
    ASSERT_EQ(project.SchemShapeCount(), 1);
    // A chainage the store will refuse, so the box's store has something to report.
    form->table(Kind::Shapes).setCell(1, 1, QStringLiteral(" x"));   // a chainage refused
    box.setFocus();
    QApplication::processEvents();
    // The typed text names no shape, so the type cell reads 0 at once, yet no store runs and no
    // message appears while focus stays in the box.
    keyboard::selectAll(&box);
    keyboard::type(&box, QStringLiteral(" x"));
    EXPECT_TRUE(scripted.messages.shown().empty()) << "nothing told while typing";
    EXPECT_EQ(form->table(Kind::Shapes).cell(3, 1), QStringLiteral("0"));
    scripted.messages.expect(platform::Answer::Ok);
    // Leaving the box by Tab ends the typing: the store runs once, shows the one queued message
    // about the chainage and writes nothing, so ShapeType keeps 4.
    keyboard::tab(&box);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("' x' is not a valid floating point value"));
    EXPECT_EQ(project.SchemShapes[1].ShapeType, 4) << "the refused tables stored nothing";
}

TEST_F(SchematicCreator, ShapeBoxAndColourCells)
{
    open();
    auto& box = child<QComboBox>("PointShapeBox");
    box.setCurrentIndex(3);
    emit box.activated(3);
    // Box index 3 shows as type 4, both in column 3 and in the stored record.
    EXPECT_EQ(form->table(Kind::Shapes).cell(3, 1), QStringLiteral("4"));
    ASSERT_EQ(project.SchemShapeCount(), 1);
    EXPECT_EQ(project.SchemShapes[1].ShapeType, 4);
    // Edit text that names no listed shape sets the type cell to 0.
    box.setEditText(QStringLiteral("triangle"));
    EXPECT_EQ(form->table(Kind::Shapes).cell(3, 1), QStringLiteral("0"));
    // Entered, the text is still no shape, not a new one.
    const int shapes = box.count();
    // An editable QComboBox can insert typed text as a new item on Return; the unchanged count
    // shows the box adds no shape.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), shapes);
    EXPECT_EQ(form->table(Kind::Shapes).cell(3, 1), QStringLiteral("0"));

    // A press on a colour cell offers its colour; the cell and the swatch take the choice.
    platform::StringGrid& g = grid("SGrid");
    scripted.colours.expect(model::Colour(0x00ABCDEF));
    // Column 9 of row 1 is a colour cell: the press opens the dialog preset with the cell's
    // colour, 0, and the answer goes into the cell as a decimal number, into the FillShape swatch
    // and into FillColour.
    clickCell(g, 9, 1);
    ASSERT_EQ(scripted.colours.shown().size(), 1u);
    EXPECT_EQ(scripted.colours.shown()[0], 0);
    EXPECT_EQ(form->table(Kind::Shapes).cell(9, 1), QString::number(0x00ABCDEF));
    EXPECT_EQ(child<schematic::SwatchBox>("FillShape").colour(), 0x00ABCDEF);
    EXPECT_EQ(project.SchemShapes[1].FillColour, 0x00ABCDEF);
}

TEST_F(SchematicCreator, DeleteSchematicAsksFirst)
{
    (void)project.SchemTexts.add(styledText());
    open();
    // No keeps the texts; the question warns that Yes deletes and offers Yes, No and Cancel.
    expectMessage(platform::Answer::No);
    click("DeleteSchemBtn2");
    EXPECT_EQ(project.SchemTextCount(), 1);
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("Are you sure you wish to delete the schematic?"));
    EXPECT_EQ(scripted.messages.shown().back().yesLoses, platform::YesLoses::Deletes);
    EXPECT_EQ(scripted.messages.shown().back().buttons, platform::Buttons::YesNoCancel);
    expectMessage(platform::Answer::Yes);
    // AddSchemBtn asks the same question; Yes empties the texts and leaves the table one empty row
    // (rowCount 2), whose font cell shows Arial.
    click("AddSchemBtn");
    EXPECT_EQ(project.SchemTextCount(), 0);
    EXPECT_EQ(form->table(Kind::Texts).rowCount(), 2);
    EXPECT_EQ(form->table(Kind::Texts).cell(3, 1), QStringLiteral("Arial"));
}

TEST_F(SchematicCreator, ViewEditsWithAutoSizeOff)
{
    (void)project.SchemTexts.add(styledText());
    open();
    // With Auto size on, the end edit is disabled; clicking AutoCheck turns it off and enables the
    // edit.
    EXPECT_FALSE(child<QLineEdit>("EndChgEdit").isEnabled());
    click("AutoCheck");
    ASSERT_TRUE(child<QLineEdit>("EndChgEdit").isEnabled());
    QLineEdit& end = child<QLineEdit>("EndChgEdit");
    end.selectAll();
    // Each key reaches state.view at once, so 250 is there before any store runs.
    QTest::keyClicks(&end, QStringLiteral("250"));
    EXPECT_EQ(end.text(), QStringLiteral("250"));
    EXPECT_EQ(state.view.viewMaxChainage, 250.0);
    end.clear();   // empty keeps the view while it is typed in
    EXPECT_EQ(state.view.viewMaxChainage, 250.0);
    // The text chainage 41 is written by OK before the empty end edit is refused, so the record
    // changes while the view keeps 250 and the window stays open.
    form->table(Kind::Texts).setCell(1, 1, QStringLiteral("41"));
    expectMessage();
    click("BitBtn1");   // the store says the view edit is no number, after the records
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("'' is not a valid floating point value"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(project.SchemTexts[1].Chainage, 41.0);
    EXPECT_EQ(state.view.viewMaxChainage, 250.0);
    // With 300 typed the store passes, the window closes and the view takes 300.
    QTest::keyClicks(&end, QStringLiteral("300"));
    click("BitBtn1");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(state.view.viewMaxChainage, 300.0);
    EXPECT_TRUE(form->changes().modified);
}

TEST_F(SchematicCreator, DrawOrderStaysAfterTheCloseBox)
{
    open();
    showPage(3);
    // RadioGroup1Item1 on the Format page writes draw order 1 at once; closing by reject keeps it
    // and counts as a change.
    click("RadioGroup1Item1");
    form->reject();
    EXPECT_EQ(project.WorkingLayout.SchematicDrawOrder, 1);
    EXPECT_TRUE(form->changes().modified);
}

// The choice shown is the order the preview draws, also for a value a file
// should not hold; showing it changes nothing.
TEST_F(SchematicCreator, DrawOrderChoiceShowsWhatThePreviewDraws)
{
    struct Case {
        int order;
        bool shapesFirst;
    };
    // Any order but 0 shows Item1 checked, 5 and -1 included; each pass builds a new form, and
    // closing without a choice leaves the order and modified untouched.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{-1, true}}) {
        project.WorkingLayout.SchematicDrawOrder = c.order;
        open();
        EXPECT_EQ(child<QRadioButton>("RadioGroup1Item1").isChecked(), c.shapesFirst) << c.order;
        EXPECT_EQ(child<QRadioButton>("RadioGroup1Item0").isChecked(), !c.shapesFirst) << c.order;
        form->reject();
        EXPECT_EQ(project.WorkingLayout.SchematicDrawOrder, c.order);
        EXPECT_FALSE(form->changes().modified) << c.order;
    }
}

TEST_F(SchematicCreator, ExportAndImport)
{
    QTemporaryDir dir;
    (void)project.SchemTexts.add(styledText());
    open();
    // The path has no extension: the export writes route.LVS and records that path in
    // state.fileName.
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("route")));
    click("ExportBtn2");
    const QString path = dir.filePath(QStringLiteral("route.LVS"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(state.fileName, path);
    form->reject();

    // Into another project; a damaged file first, which changes nothing.
    model::ProjectStore other;
    model::SchemLine kept;
    kept.EndChainage = 9.0;
    (void)other.SchemLines.add(kept);
    // A second form shares the same state but works on another store, holding one line that the
    // good import must replace.
    form = std::make_unique<TSForm>(other, scripted.services(), state);
    form->show();
    const QString damaged = dir.filePath(QStringLiteral("bad.lvs"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Eleven zero bytes: the reader reports where the file ends inside an item, and the store
        // keeps its line.
        f.write(QByteArray(11, '\0'));
    }
    scripted.fileDialogs.expectPath(damaged);
    expectMessage();
    click("ImportBtn2");
    EXPECT_EQ(scripted.messages.shown().back().text,
              fileFailure(QStringLiteral("Not a valid schematic file"), damaged,
                          QStringLiteral("file ends at byte 11 inside an item that starts at byte 8")));
    EXPECT_EQ(other.SchemLineCount(), 1);

    // A path that is not .LVS is refused by its type, with a message naming the path.
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("route.txt")));
    expectMessage();
    click("ImportBtn2");
    EXPECT_EQ(scripted.messages.shown().back().text,
              fileFailure(QStringLiteral("Invalid file type"), dir.filePath(QStringLiteral("route.txt")),
                          QStringLiteral("not a schematic file (.LVS)")));

    // The good import replaces the whole schematic: the line goes, the text comes with its style,
    // and the Texts table shows it.
    scripted.fileDialogs.expectPath(path);
    click("ImportBtn2");
    EXPECT_EQ(other.SchemLineCount(), 0);
    ASSERT_EQ(other.SchemTextCount(), 1);
    EXPECT_EQ(other.SchemTexts[1].FontStyle, model::FontBold | model::FontItalic);
    EXPECT_EQ(form->table(Kind::Texts).cell(0, 1), QStringLiteral("Station"));
    form->reject();
    EXPECT_TRUE(form->changes().modified);
}

// The first export proposes the schematic's file beside the project, named
// after it (the bare name for a project never saved); later ones the file
// last exported or imported, in this project or another.
TEST_F(SchematicCreator, ExportProposesAFileBesideTheProjectThenTheLastOne)
{
    QTemporaryDir dir;
    model::writeField(project.Project.Name, QStringLiteral("Bypass"));
    open();
    // Cancels one export dialog and returns the options it opened with; the default record keeps a
    // missing dialog a failed expectation instead of an out-of-range read.
    const auto proposed = [&] {
        scripted.fileDialogs.clear();
        scripted.fileDialogs.expectCancel();
        click("ExportBtn2");
        EXPECT_EQ(scripted.fileDialogs.shown().size(), 1u);
        return scripted.fileDialogs.shown().empty() ? platform::FileDialogOptions{}
                                                    : scripted.fileDialogs.shown()[0].options;
    };
    // With no project file, the proposal is the bare name built from the project's name.
    EXPECT_EQ(proposed().fileName, QStringLiteral("Bypass schematic.LVS"));
    project.FileName = dir.filePath(QStringLiteral("project.LV8"));
    platform::FileDialogOptions options = proposed();
    // Once the project has a file, the proposal and the dialog's folder are that file's folder.
    EXPECT_EQ(options.fileName, dir.filePath(QStringLiteral("Bypass schematic.LVS")));
    EXPECT_EQ(options.directory, QDir(dir.path()).absolutePath());

    scripted.fileDialogs.clear();
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("route")));
    // After an export the proposal is that file; a form on another store in another folder still
    // proposes it, through the shared state.
    click("ExportBtn2");
    ASSERT_EQ(state.fileName, dir.filePath(QStringLiteral("route.LVS")));
    EXPECT_EQ(proposed().fileName, state.fileName);
    form->reject();
    model::ProjectStore other;
    other.FileName = dir.filePath(QStringLiteral("other/other.LV8"));
    form = std::make_unique<TSForm>(other, scripted.services(), state);
    form->show();
    EXPECT_EQ(proposed().fileName, dir.filePath(QStringLiteral("route.LVS")));
    form->reject();
}

// The export typed as the open project's name is refused with a message
// naming it, and writes nothing; a dotted name gets .LVS, and its import
// reads it back.
TEST_F(SchematicCreator, ExportNeverWritesTheOpenProjectAndNamesADottedFile)
{
    QTemporaryDir dir;
    (void)project.SchemTexts.add(styledText());
    project.FileName = dir.filePath(QStringLiteral("project.LV8"));
    {
        QFile f(project.FileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the open project");
    }
    open();
    // Picking the open project's file is refused with a message naming it in native separators;
    // the queued cancel then ends the export, and the project file keeps its bytes.
    scripted.fileDialogs.expectPath(project.FileName);
    scripted.fileDialogs.expectCancel();
    expectMessage();
    click("ExportBtn2");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QDir::toNativeSeparators(project.FileName)));
    QFile kept(project.FileName);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the open project"));

    // A dotted name still gets .LVS appended, so 'Route v2.1' is written as 'Route v2.1.LVS', and
    // importing it brings the text back with its style and no further message.
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("Route v2.1")));
    click("ExportBtn2");
    const QString written = dir.filePath(QStringLiteral("Route v2.1.LVS"));
    EXPECT_EQ(state.fileName, written);
    scripted.fileDialogs.expectPath(written);
    click("ImportBtn2");
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
    ASSERT_EQ(project.SchemTextCount(), 1);
    EXPECT_EQ(project.SchemTexts[1].FontStyle, model::FontBold | model::FontItalic);
    form->reject();
}

// Files that cannot be written or read say so through the window: an export
// onto a full disk or a folder keeps what was there, and a FIFO offered for
// import is refused at once.
TEST_F(SchematicCreator, ExportAndImportFailuresSayWhy)
{
    QTemporaryDir dir;
    (void)project.SchemTexts.add(styledText());
    open();
    const QString path = dir.filePath(QStringLiteral("route.LVS"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old schematic");
    }
    scripted.fileDialogs.expectPath(path);
    // Writing over the existing route.LVS needs Yes; that confirmation is marked as replacing.
    scripted.messages.expect(platform::Answer::Yes);   // replace it
    expectMessage();
    {
        // While the FileSizeLimit lives, the export's write fails with 'File too large'; the block
        // ends it before later steps write files, and the old bytes survive.
        const FileSizeLimit full(0);
        click("ExportBtn2");
    }
    ASSERT_EQ(scripted.messages.shown().size(), 2u);
    EXPECT_EQ(scripted.messages.shown()[0].yesLoses, platform::YesLoses::Replaces);
    EXPECT_EQ(scripted.messages.shown().back().text,
              fileFailure(QStringLiteral("The file could not be saved."), path, QStringLiteral("File too large")));
    EXPECT_EQ(scripted.messages.shown().back().caption, QStringLiteral("Error"));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old schematic"));

    // A folder named like a schematic file is refused as not a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.LVS")));
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("folder.LVS")));
    expectMessage();
    click("ExportBtn2");
    ASSERT_EQ(scripted.messages.shown().size(), 3u);
    EXPECT_EQ(scripted.messages.shown().back().text,
              fileFailure(QStringLiteral("The file could not be saved."), dir.filePath(QStringLiteral("folder.LVS")),
                          QStringLiteral("not a regular file")));

    const QString fifo = dir.filePath(QStringLiteral("pipe.LVS"));
    // A FIFO is refused as not a regular file and the click returns; opening a FIFO for reading
    // would wait for a writer, so the refusal comes before any read.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    scripted.fileDialogs.expectPath(fifo);
    expectMessage();
    click("ImportBtn2");
    ASSERT_EQ(scripted.messages.shown().size(), 4u);
    EXPECT_EQ(scripted.messages.shown().back().text,
              fileFailure(QStringLiteral("Could not open schematic file"), fifo, QStringLiteral("not a regular file")));
    EXPECT_EQ(project.SchemTextCount(), 1);
}

// An import whose values had to be made safe says so once, as the project's
// open does, over the tables that show the repaired values; the repaired
// schematic replaces the project's as a sound one does.
TEST_F(SchematicCreator, ImportSaysWhatItRepaired)
{
    // A shape whose Description is filled to its end with no terminator, with a NaN chainage and a
    // line width of 20000.
    model::SchemShape s;
    s.Index = 1;
    std::memset(s.Description, 'C', sizeof s.Description);
    s.Chainage = std::numeric_limits<double>::quiet_NaN();
    s.ShapeType = 1;
    s.Length = s.Height = 1.0f;
    s.LineWidth = 20000;
    model::SchemText t = styledText();
    // A font size of -99999, far below what the reader keeps.
    t.FontSize = -99999;
    QByteArray bytes;
    // Records are appended as their raw bytes, so the file holds each struct's in-memory layout,
    // each group led by a 32-bit count: one shape, an empty group, one text.
    auto add = [&](const auto& record) { bytes.append(reinterpret_cast<const char*>(&record), sizeof record); };
    const std::int32_t one = 1, none = 0;
    add(one);
    add(s);
    add(none);
    add(one);
    add(t);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.LVS"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    model::SchemLine kept;
    kept.EndChainage = 9.0;
    (void)project.SchemLines.add(kept);
    open();

    scripted.fileDialogs.expectPath(path);
    expectMessage();
    click("ImportBtn2");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    const platform::MessageBoxCall& said = scripted.messages.shown()[0];
    // One warning lists each kind of repair with its count and the records it touched; the two
    // size repairs are the shape's line width and the text's font size.
    EXPECT_EQ(said.text, QStringLiteral("The file needed repairs before it could be used safely:\n"
                                        "Texts without an end, cut to fit their field: 1 (schematic shape 1)\n"
                                        "Numbers that were not finite, set to 0: 1 (schematic shape 1)\n"
                                        "Sizes, widths and spacings too large to draw, reduced: 2 "
                                        "(schematic shape 1, schematic text 1)\n"
                                        "Save the project to keep the repaired values."));
    EXPECT_EQ(said.caption, QStringLiteral("Warning"));
    EXPECT_EQ(said.icon, platform::Icon::Warning);
    EXPECT_EQ(said.buttons, platform::Buttons::Ok);

    EXPECT_EQ(project.SchemLineCount(), 0);
    ASSERT_EQ(project.SchemShapeCount(), 1);
    // The Description is cut to 43 characters, NaN becomes 0, width 20000 drops to 10000 and font
    // size -99999 to -10000, and the tables show these repaired values.
    EXPECT_EQ(model::readField(project.SchemShapes[1].Description), QString(43, QLatin1Char('C')));
    EXPECT_EQ(project.SchemShapes[1].Chainage, 0.0);
    EXPECT_EQ(project.SchemShapes[1].LineWidth, 10000);
    ASSERT_EQ(project.SchemTextCount(), 1);
    EXPECT_EQ(project.SchemTexts[1].FontSize, -10000);
    EXPECT_EQ(form->table(Kind::Shapes).cell(0, 1), QString(43, QLatin1Char('C')));
    EXPECT_EQ(form->table(Kind::Shapes).cell(7, 1), QStringLiteral("10000"));
    EXPECT_EQ(form->table(Kind::Texts).cell(schematic::col::FontSize, 1), QStringLiteral("-10000"));

    // The repaired values are the window's own now: stored without a word.
    click("BitBtn1");
    // OK stores the repaired values with no second message and closes the window.
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->changes().modified);
}

// A press beside the cells runs no click: the colour cell current since an
// earlier click opens its colour dialog, whatever an earlier store said.
// A refused store that came before (OK, with an emptied view edit) does not
// answer this press.
TEST_F(SchematicCreator, APressBesideTheCellsIsNotAnsweredByAnEarlierRefusal)
{
    model::SchemShape s;
    s.Index = 1;
    s.ShapeType = 1;
    s.Length = s.Height = 1.0f;
    s.LineWidth = 1;
    s.BorderColour = 0x0000FF;
    (void)project.SchemShapes.add(s);
    open();
    // Auto size is switched off so the start edit is enabled.
    click("AutoCheck");
    platform::StringGrid& g = grid("SGrid");
    scripted.colours.expectCancel();
    // The press on row 1's border colour cell makes it current; its dialog is cancelled.
    clickCell(g, schematic::col::ShapeBorder, 1);
    ASSERT_EQ(scripted.colours.shown().size(), 1u);

    QLineEdit& start = child<QLineEdit>("StartChgEdit");
    // An empty start edit makes OK refuse with one message; typing 0 after it lets later stores
    // pass.
    start.clear();
    expectMessage();
    click("BitBtn1");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(form->isVisible());
    QTest::keyClicks(&start, QStringLiteral("0"));

    // A point 40 pixels below row 1's first cell, checked to hold no index, so the press hits no
    // cell.
    const QRect last = g.visualRect(g.tableModel().index(platform::TextTableModel::modelRow(1), 0));
    const QPoint beside(last.center().x(), last.bottom() + 40);
    ASSERT_FALSE(g.indexAt(beside).isValid());
    scripted.colours.expect(model::Colour(0x00FF00));
    // The press still opens the dialog for the current border cell; the queued green is used up
    // and stored as BorderColour.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(scripted.colours.shown().size(), 2u);
    EXPECT_EQ(scripted.colours.pendingAnswers(), 0u);
    EXPECT_EQ(project.SchemShapes[1].BorderColour, model::Colour(0x00FF00));
    form->reject();
}

// The captions and hints of the window's controls, as the window's own texts
// stand (an empty hint: the button has none).
TEST_F(SchematicCreator, ControlsCarryTheirCaptionsAndHints)
{
    open();
    struct Expected { const char* name; const char* text; const char* hint; };
    // Object names with their button captions and tooltips; an empty hint means no tooltip.
    const Expected controls[] = {
        {"AddSchemBtn", "New schematic", "Feature not implemented yet"},
        {"DeleteSchemBtn2", "Delete schematic", "Delete schematic"},
        {"ImportBtn2", "Import...", "Import schematic"},
        {"ExportBtn2", "Export...", "Export schematic"},
        {"AutoCheck", "Auto size", "Sizes schematic automatically"},
        {"BitBtn1", "OK", ""},
        {"TUpBtn", "Move up", "Move row up"},
        {"TDownBtn", "Move down", "Move row down"},
        {"BitBtn3", "Delete", "Delete row"},
        {"AddTextBtn", "Add", "Add row"},
        {"BitBtn11", "Font...", "Select text font"},
        {"BitBtn5", "Move up", ""},
        {"BitBtn6", "Move down", ""},
        {"BitBtn12", "Delete", "Delete row"},
        {"AddLineBtn", "Add", "Add row"},
        {"BitBtn7", "Move up", ""},
        {"BitBtn8", "Move down", ""},
        {"BitBtn13", "Delete", "Delete row"},
        {"AddShapeBtn", "Add", "Add row"},
    };
    for (const Expected& c : controls) {
        auto& b = child<QAbstractButton>(c.name);
        EXPECT_EQ(b.text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(b.toolTip(), QString::fromLatin1(c.hint)) << c.name;
    }
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Schematic Creator"));
    const struct { const char* name; const char* hint; } edits[] = {
        {"StartChgEdit", "Start chainage for schematic view"},
        {"EndChgEdit", "End chainage of schematic view"},
        {"HeightEdit", "Vertical offset for schematic view"},
    };
    for (const auto& e : edits)
        EXPECT_EQ(child<QLineEdit>(e.name).toolTip(), QString::fromLatin1(e.hint)) << e.name;
    auto& tabs = child<QTabWidget>("PageControl1");
    QStringList pages;
    for (int i = 0; i < tabs.count(); ++i)
        pages << tabs.tabText(i);
    // The page order gives the indices showPage uses: 0 Text, 2 Shapes, 3 Format.
    EXPECT_EQ(pages, (QStringList{"Text", "Lines", "Shapes", "Format"}));
}

// The two dialogs name the file type each in its own words, "Shematic" in
// the open dialog's included.
TEST_F(SchematicCreator, FileDialogsNameTheirFileType)
{
    open();
    scripted.fileDialogs.expectCancel();
    click("ExportBtn2");
    scripted.fileDialogs.expectCancel();
    click("ImportBtn2");
    const auto& shown = scripted.fileDialogs.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, platform::FileDialogKind::Save);
    // Each filter is a description and a pattern joined by '|'; nameFilters turns that into the Qt
    // filter list, keeping the description.
    EXPECT_EQ(shown[0].options.filter, QStringLiteral("Lumvora Schematic (*.LVS)|*.LVS"));
    EXPECT_EQ(shown[1].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(shown[1].options.filter, QStringLiteral("Lumvora Shematic (*.LVS)|*.LVS"));
    EXPECT_EQ(platform::nameFilters(shown[1].options.filter), QStringList{"Lumvora Shematic (*.LVS)"});
    for (const auto& call : shown)
        EXPECT_EQ(call.options.defaultExtension, QStringLiteral("LVS"));
}

// What OK leaves in the project is what the saved file holds, and the band's
// operations draw it as the preview does.
TEST_F(SchematicCreator, SavedProjectHoldsWhatTheWindowStored)
{
    (void)project.SchemTexts.add(styledText());
    project.WorkingLayout.SchematicDrawOrder = 1;
    open();
    // A line named Road with 80 in column 2, then a back colour through the Format page's
    // SchemFillShape swatch.
    form->table(Kind::Lines).setCell(0, 1, QStringLiteral("Road"));
    form->table(Kind::Lines).setCell(2, 1, QStringLiteral("80"));
    showPage(3);
    scripted.colours.expect(model::Colour(0x00E0F0FF));
    press("SchemFillShape");
    click("BitBtn1");
    ASSERT_TRUE(form->changes().modified);
    // A snapshot of the schematic records as OK left them in the store.
    const files::SchematicItems stored = schematic::schematicOf(project);

    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // The project is written to an in-memory buffer and read back into a fresh store cleared and
    // reset first; an empty result from either call means success.
    ASSERT_FALSE(files::writeProject(project, out).has_value());
    out.close();
    out.open(QIODevice::ReadOnly);
    auto owned = std::make_unique<model::ProjectStore>();
    model::ProjectStore& reopened = *owned;
    reopened.ClearProject();
    reopened.Project.Reset();
    ASSERT_FALSE(files::readProject(out, QStringLiteral("plan.LV8"), reopened, {}).has_value());
    const files::SchematicItems read = schematic::schematicOf(reopened);
    ASSERT_EQ(read.lines.size(), 1u);
    ASSERT_EQ(read.texts.size(), 1u);
    // Lines and texts must match byte for byte, and the layout's draw order and back colour must
    // come back as stored.
    EXPECT_EQ(std::memcmp(read.lines.data(), stored.lines.data(), sizeof(model::SchemLine)), 0);
    EXPECT_EQ(std::memcmp(read.texts.data(), stored.texts.data(), sizeof(model::SchemText)), 0);
    EXPECT_EQ(reopened.WorkingLayout.SchematicDrawOrder, 1);
    EXPECT_EQ(reopened.WorkingLayout.SchematicBackColour, 0x00E0F0FF);

    platform::RecordingCanvas a, b;
    schematic::PreviewSettings view = state.view;
    // Both stores are painted with the same view and arguments; the recorded operations must match
    // in kind and points.
    schematic::paintPreview(a, 0, 400, 200, view, 0, project);
    schematic::paintPreview(b, 0, 400, 200, view, 0, reopened);
    ASSERT_EQ(a.ops().size(), b.ops().size());
    for (std::size_t i = 0; i < a.ops().size(); ++i) {
        EXPECT_EQ(a.ops()[i].kind, b.ops()[i].kind);
        EXPECT_EQ(a.ops()[i].points, b.ops()[i].points);
    }
}

} // namespace
