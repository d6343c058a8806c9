#include "tests/app/AppFixture.h"

#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/SameImage.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "actual/TActualForm.h"
#include "planned/PlannedTable.h"
#include "planned/TPlannedForm.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class PlannedEditor : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        messages->onUnexpected = boxes::unexpectedFails;
    }
    void TearDown() override
    {
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    void addTasks(int n)
    {
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= n; ++i) {
            model::planned t;
            model::PlannedRow row;
            row.ref = i;
            row.description = QStringLiteral("Task %1").arg(i);
            (void)model::SetAll(t, row, 0);
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            (void)p.Planned.add(t);
        }
    }

    TPlannedForm* openEditor()
    {
        action("Planned1")->trigger();
        QApplication::processEvents();
        return form->plannedForm();
    }

    // Types text into a cell as the user does: select it, type, no Enter.
    static void typeInto(TPlannedForm& editor, int col, int row, const QString& text)
    {
        auto* grid = editor.findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        ASSERT_TRUE(grid->setCurrentCell(col, row));
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_NE(cellEditor, nullptr);
        QTest::keyClick(cellEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cellEditor, text);
        QApplication::processEvents();
    }

    QString writeOther()
    {
        const QString other = path(QStringLiteral("other.LV8"));
        model::ProjectStore project;
        model::writeField(project.Project.Name, QStringLiteral("Other"));
        QFile file(other);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_FALSE(files::writeProject(project, file));
        return other;
    }
};

TEST_F(PlannedEditor, MenuItemAndToolButtonOpenTheOneEditor)
{
    ASSERT_TRUE(action("Planned1")->isEnabled());
    ASSERT_TRUE(action("PlannedTB")->isEnabled());
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("TPlannedForm"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Planned"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    action("PlannedTB")->trigger();
    EXPECT_EQ(form->plannedForm(), editor);
    EXPECT_TRUE(modalShown.empty());
}

TEST_F(PlannedEditor, TypingThenEnterStoresTheCell)
{
    addTasks(2);
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(*editor, 2, 2, QStringLiteral("Culvert"));
    EXPECT_EQ(model::readField(form->store().Planned[2].Description), QStringLiteral("Task 2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(model::readField(form->store().Planned[2].Description), QStringLiteral("Culvert"));
    EXPECT_EQ(form->store().Modified, 1);
}

TEST_F(PlannedEditor, AnUnstoredEditIsSavedWhenOpenIsAnsweredYes)
{
    addTasks(2);
    const QString file = path(QStringLiteral("edited.LV8"));
    form->store().FileName = file;
    const QString other = writeOther();
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(*editor, 2, 1, QStringLiteral("Typed, not entered"));

    messages->expect(platform::Answer::Yes);   // "Do you want to save the changes you made"
    files->expectPath(other);
    action("Open1")->trigger();
    QApplication::processEvents();

    EXPECT_EQ(model::readField(form->store().Project.Name), QStringLiteral("Other"));
    auto saved = std::make_unique<model::ProjectStore>();
    saved->ClearProject();
    ASSERT_FALSE(files::readProjectFile(file, *saved, model::LayoutEnvironment{}));
    ASSERT_EQ(saved->PlannedCount(), 2);
    EXPECT_EQ(model::readField(saved->Planned[1].Description), QStringLiteral("Typed, not entered"));
    EXPECT_EQ(form->plannedForm(), nullptr);   // the editor closed with its project

    // The editor closed with the project it showed; the project now shown
    // holds nothing to save, so Exit asks nothing.
    EXPECT_EQ(form->store().Modified, 0);
    const std::size_t asked = messages->shown().size();
    action("Exit1")->trigger();
    EXPECT_EQ(messages->shown().size(), asked);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PlannedEditor, ABadCellStopsTheCommandThatAskedForTheStore)
{
    addTasks(2);
    const QString other = writeOther();
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(*editor, 3, 1, QStringLiteral("1.2.3"));
    messages->expect(platform::Answer::No);    // the bad cell: go back to it; no save question follows
    action("Open1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->plannedForm(), editor);
    EXPECT_NE(model::readField(form->store().Project.Name), QStringLiteral("Other"));
    EXPECT_EQ(files->pendingAnswers(), 0u);
}

// A text of 10 MB pasted into an open cell editor is refused at once for its
// length, whatever it holds: a Description ending in a character no record
// holds, a number of 10 MB digits (no 32,767 of them kept without a word).
// The editor keeps its typing; given up by Escape, nothing is stored.
TEST_F(PlannedEditor, ATenMegabytePasteIntoACellIsRefusedForItsLength)
{
    addTasks(2);
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const model::ProjectStore before = form->store();
    constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
    struct Case {
        const char* name;
        int col;
        QString pasted;
        QString message;
    };
    const Case cases[] = {
        {"Description", plannedit::DescriptionCol, QString(kTenMegabytes, u'x') + QString::fromUtf8("\xc5\x81"),
         QStringLiteral("The text is longer than the 99 characters it can hold.")},
        {"Chainage from", plannedit::ChainageFromCol, QString(kTenMegabytes, u'7'),
         QStringLiteral("The text is longer than the 32767 characters it can hold.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(*editor, c.col, 1, QStringLiteral("5"));
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        QGuiApplication::clipboard()->setText(c.pasted);
        messages->expect(platform::Answer::Ok);
        keyboard::chord(cell, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown().back().text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), cell);
        EXPECT_EQ(cell->text(), QStringLiteral("5"));
        keyboard::escape(cell);
        QApplication::processEvents();
        messages->clear();
    }
    QGuiApplication::clipboard()->clear();
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown().empty());
    for (int i = 1; i <= before.PlannedCount(); ++i)
        EXPECT_TRUE(model::sameImage(before.Planned[i], form->store().Planned[i])) << "task " << i;
}

} // namespace

namespace {

// A value the editor refuses (once at its Tab, the planner kept in the
// cell), met by a command of the main window. File >
// Save saves nothing, says which cell (the store's message) and puts the
// planner in it. Exit and Close Project ask once: drop the value and go on,
// everything else stored, or go back to the cell with the project kept.
struct RefusedWay {
    const char* name;
    const char* command;
    std::vector<platform::Answer> answers;
    bool goesOn;   // the refused value dropped and the command done
};

class RefusedValue : public PlannedEditor, public ::testing::WithParamInterface<RefusedWay> {};

TEST_P(RefusedValue, MetByAFileCommandLeavesAWayOut)
{
    const RefusedWay& way = GetParam();
    const QString refusal =
        QStringLiteral("Ref 2, column \"Chainage from\": '12.3.4' is not a valid floating point value");
    addTasks(3);
    const QString file = path(QStringLiteral("edited.LV8"));
    form->store().FileName = file;
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    ASSERT_NE(grid, nullptr);
    const auto typeInCell = [&](int col, int row, const QString& text) {
        const platform::TextTableModel& m = grid->tableModel();
        const QModelIndex at = m.index(platform::TextTableModel::modelRow(row), m.modelCol(col));
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        keyboard::type(editor, text);
        QApplication::processEvents();
    };
    typeInCell(2, 1, QStringLiteral("Road Base"));
    messages->expect(platform::Answer::Ok);   // refused at its Tab: the planner stays in the cell
    typeInCell(3, 2, QStringLiteral("12.3.4\t"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, refusal);
    messages->clear();
    for (const platform::Answer a : way.answers)
        messages->expect(a);
    action(way.command)->trigger();
    QApplication::processEvents();

    ASSERT_EQ(messages->shown().size(), way.answers.size());
    if (way.command == std::string_view("Save1"))
        EXPECT_EQ(messages->shown()[0].text, refusal);
    else
        EXPECT_TRUE(messages->shown()[0].text.startsWith(refusal)) << messages->shown()[0].text.toStdString();
    if (way.goesOn) {
        // Dropped, and the rest saved when the save question was answered Yes.
        ASSERT_TRUE(QFile::exists(file));
        model::ProjectStore saved;
        saved.ClearProject();
        ASSERT_FALSE(files::readProjectFile(file, saved, model::LayoutEnvironment{}));
        ASSERT_EQ(saved.PlannedCount(), 3);
        EXPECT_EQ(model::readField(saved.Planned[1].Description), QStringLiteral("Road Base"));
        EXPECT_EQ(saved.Planned[2].ChainageFrom, 0.0);
        if (way.command == std::string_view("Exit1"))
            EXPECT_FALSE(form->isVisible());
        else
            EXPECT_EQ(form->plannedForm(), nullptr);   // closed with its project
        return;
    }
    EXPECT_FALSE(QFile::exists(file)) << "saved with a refused value";
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(form->plannedForm(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(model::readField(form->store().Planned[1].Description), QStringLiteral("Task 1"));
    EXPECT_EQ(editor->logic().table().col(), 3);
    EXPECT_EQ(editor->logic().table().row(), 2);
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr) << "no cell editor has the keyboard";
    EXPECT_TRUE(grid->isAncestorOf(cellEditor));
    EXPECT_EQ(cellEditor->text(), QStringLiteral("12.3.4"));
}

using platform::Answer;
INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedValue,
    ::testing::Values(RefusedWay{"Save", "Save1", {Answer::Ok}, false},
                      RefusedWay{"ExitGoBack", "Exit1", {Answer::No}, false},
                      // Drop, then "Do you want to save the changes you made": Yes.
                      RefusedWay{"ExitDrop", "Exit1", {Answer::Yes, Answer::Yes}, true},
                      RefusedWay{"CloseProjectGoBack", "CloseProject1", {Answer::No}, false},
                      RefusedWay{"CloseProjectDrop", "CloseProject1", {Answer::Yes, Answer::Yes}, true}),
    [](const ::testing::TestParamInfo<RefusedWay>& info) { return std::string(info.param.name); });

TEST_F(PlannedEditor, RowAndSortDirectionsOutliveTheEditor)
{
    addTasks(4);
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->logic().sortByColumn(2));     // ascending; the next is descending
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    ASSERT_TRUE(grid->setCurrentCell(2, 3));
    editor->close();
    QApplication::processEvents();
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->logic().nextSortAscending(2));
    EXPECT_EQ(editor->logic().table().row(), 3);
}

} // namespace

namespace {

TEST_F(PlannedEditor, ScheduleButtonSchedulesAndKeepsTheRow)
{
    addTasks(3);
    model::ProjectStore& p = form->store();
    p.Project.StartDate = 45355.0;                // a Monday
    model::planned& third = p.Planned[3];
    third.PredecessorRefs[1] = 1;
    third.PredecessorRelations[1] = 1;
    third.PredecessorCount = third.LagCount = third.RelationCount = 1;
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    ASSERT_TRUE(grid->setCurrentCell(2, 2));
    editor->findChild<QAbstractButton*>(QStringLiteral("ScheduleBtn"))->click();
    EXPECT_EQ(p.Planned[1].Start, 45355.0);
    EXPECT_EQ(p.Planned[3].Start, p.Planned[1].LineFinish);
    EXPECT_EQ(editor->logic().table().row(), 2);
    EXPECT_FALSE(editor->logic().schedulePending());
    EXPECT_EQ(p.Modified, 1);
}

// The close schedules what a command changed, by its button as by its key: a
// task added by the Add row button, then Close, leaves the tasks as the
// scheduler gives them.
TEST_F(PlannedEditor, TheCloseSchedulesWhatAButtonChanged)
{
    addTasks(3);
    model::ProjectStore& p = form->store();
    p.Project.StartDate = 45355.0;                // a Monday
    p.Project.AutoSchedulePlanned = 1;
    model::planned& third = p.Planned[3];
    third.PredecessorRefs[1] = 1;
    third.PredecessorRelations[1] = 1;
    third.PredecessorCount = third.LagCount = third.RelationCount = 1;
    const auto scheduled = [&p] {
        model::ProjectStore copy = p;
        (void)model::CpaSchedule(copy.Planned.records(), copy.Project, std::as_const(copy.Calendars).records());
        for (int i = 1; i <= p.PlannedCount(); ++i)
            if (!model::sameImage(copy.Planned[i], p.Planned[i]))
                return false;
        return true;
    };
    ASSERT_FALSE(scheduled());
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    ASSERT_TRUE(grid->setCurrentCell(2, 3));
    editor->findChild<QAbstractButton*>(QStringLiteral("AddRowBtn"))->click();
    QApplication::processEvents();
    ASSERT_EQ(p.PlannedCount(), 4);
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(scheduled());
}

} // namespace

namespace {

// New, Open and Close Project close the planned editor with its project, open
// or not; that close leaves the project now shown unmodified, so the next
// prompting command asks nothing. A command that stops before the project is
// replaced changes neither.
TEST_F(PlannedEditor, ReplacingTheProjectLeavesItUnmodifiedWithOrWithoutTheEditor)
{
    const QString other = writeOther();
    struct Case {
        const char* item;
        bool editorOpen;
    };
    for (const Case& c : {Case{"NewProject1", false}, Case{"NewProject1", true}, Case{"Open1", false},
                          Case{"Open1", true}, Case{"CloseProject1", false}, Case{"CloseProject1", true}}) {
        const std::string name = std::string(c.item) + (c.editorOpen ? " with the editor" : " without it");
        if (c.editorOpen) {
            ASSERT_NE(openEditor(), nullptr) << name;
        }
        form->store().Modified = 0;
        if (std::string(c.item) == "Open1")
            files->expectPath(other);
        action(c.item)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(files->pendingAnswers(), 0u) << name;
        EXPECT_EQ(form->store().Modified, 0) << name;
        EXPECT_EQ(form->plannedForm(), nullptr) << name;
    }

    // Cancelled in the open dialog: the project shown stays as it was.
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    form->store().Modified = 0;
    files->expectCancel();
    action("Open1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->store().Modified, 0);
    EXPECT_EQ(form->plannedForm(), editor);
}

// Closed because another project replaced this one, the editor keeps its
// column widths as any close does.
TEST_F(PlannedEditor, ColumnWidthsOutliveAnEditorClosedByAnotherProject)
{
    addTasks(2);
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    grid->horizontalHeader()->resizeSection(4, 137);    // table column 5
    messages->expect(platform::Answer::No);    // "Do you want to save the changes you made"
    action("NewProject1")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(form->plannedForm(), nullptr);

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    grid = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
    // A number column is drawn wider by the face's digit width than its
    // stored width; a dragged width comes back within a pixel.
    EXPECT_NEAR(grid->horizontalHeader()->sectionSize(4), 137, 1);
}

// The five filter choices outlive the editor's window, as its other settings
// do, and start again from all values with another project.
TEST_F(PlannedEditor, FilterChoicesOutliveTheEditorUntilAnotherProject)
{
    addTasks(3);
    model::ProjectStore& p = form->store();
    model::element second;
    second.Ref = 2;
    model::writeField(second.Description, QStringLiteral("Bridge"));
    (void)p.Elements.add(second);
    p.Planned[2].ElementRef = 2;

    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    auto* filter = editor->findChild<QComboBox*>(QStringLiteral("FilterBox"));
    filter->setCurrentIndex(2);
    emit filter->activated(2);
    ASSERT_EQ(editor->logic().dataRows(), 1);
    editor->close();
    QApplication::processEvents();

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    filter = editor->findChild<QComboBox*>(QStringLiteral("FilterBox"));
    EXPECT_EQ(filter->currentIndex(), 2);
    EXPECT_EQ(filter->currentText(), QStringLiteral("Bridge"));
    EXPECT_EQ(editor->logic().filters().element, 2);
    EXPECT_EQ(editor->logic().dataRows(), 1);
    EXPECT_EQ(editor->logic().refOfRow(1), 2);
    editor->close();
    QApplication::processEvents();

    // The editor is closed when the project goes: the choice is reset all the same.
    p.Modified = 0;
    action("CloseProject1")->trigger();
    QApplication::processEvents();
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("FilterBox"))->currentIndex(), 0);
    EXPECT_EQ(editor->logic().filters(), plannedit::PlannedFilters{});
}

} // namespace

namespace {

// A command of another editor stores the planned editor's edits first but
// leaves the schedule to the planned editor, even with auto-scheduling on;
// closing the project still stores and schedules as the close button does.
TEST_F(PlannedEditor, AnotherEditorsCommandStoresThePlannedEditsWithoutScheduling)
{
    addTasks(2);
    model::ProjectStore& p = form->store();
    p.Project.StartDate = 45355.0;
    p.Project.AutoSchedulePlanned = 1;
    for (int i = 1; i <= 2; ++i) {
        p.Planned[i].Start = 45400.0;
        p.Planned[i].Finish = p.Planned[i].LineFinish = 45401.0;
    }
    TPlannedForm* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(*editor, 2, 1, QStringLiteral("Culvert"));
    ASSERT_TRUE(editor->logic().schedulePending());

    action("Actuals1")->trigger();
    QApplication::processEvents();
    TActualForm* actual = form->findChild<TActualForm*>();
    ASSERT_NE(actual, nullptr);
    QTest::mouseClick(actual->findChild<QAbstractButton*>(QStringLiteral("AddRow")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(model::readField(p.Planned[1].Description), QStringLiteral("Culvert"));
    EXPECT_EQ(p.Planned[1].Start, 45400.0);
    EXPECT_EQ(p.Planned[2].Start, 45400.0);
    EXPECT_TRUE(editor->logic().schedulePending());

    // Save As on the way out of New: the file holds the scheduled tasks.
    const QString file = path(QStringLiteral("scheduled.LV8"));
    p.FileName = file;
    messages->expect(platform::Answer::Yes);
    action("NewProject1")->trigger();
    QApplication::processEvents();
    auto saved = std::make_unique<model::ProjectStore>();
    saved->ClearProject();
    ASSERT_FALSE(files::readProjectFile(file, *saved, model::LayoutEnvironment{}));
    ASSERT_EQ(saved->PlannedCount(), 2);
    EXPECT_EQ(saved->Planned[1].Start, 45355.0);
}

} // namespace
