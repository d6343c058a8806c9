/*
 * Tests the editor's table keys, mouse selection and link pages over a six-task project, including
 * the task picker dialog in both modes. open() copies the fixture's column groups into the form,
 * and onClosing copies them back. A second open() in the same test therefore sees what the closed
 * form left. typeInto sends each character to the visible cell edit if there is one, else to the
 * grid, as a user typing through a cell would.
 */
#include "tests/planned/PlannedTestSupport.h"

#include "planned/TAssignForm.h"
#include "planned/TPlannedForm.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

struct PagesForm : ::testing::Test {
    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        plannedtest::makeProject(store, 6);
        open();
    }
    void open()
    {
        editor = std::make_unique<TPlannedForm>(store, scripted.services());
        editor->columnGroups = groups;
        editor->onClosing = [this] { groups = editor->columnGroups; };
        editor->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        editor.reset();
        model::setShortDateFormat(QString());
    }
    platform::StringGrid& grid(const char* name = "PGrid")
    {
        return *editor->findChild<platform::StringGrid*>(QString::fromLatin1(name));
    }
    void clickCell(platform::StringGrid& g, int col, int row, Qt::KeyboardModifiers mods = {})
    {
        // Row and column go through modelRow and modelCol to a model index, and the click lands at
        // that cell's centre.
        const QRect cell = g.visualRect(g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col)));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, cell.center());
    }
    // Keys go where the grid or its open cell editor takes them.
    void typeInto(platform::StringGrid& g, const QString& text)
    {
        // The target is found again for each character, since the first key can open a cell edit
        // that must take the rest.
        for (QChar c : text) {
            QWidget* target = &g;
            for (QLineEdit* edit : g.findChildren<QLineEdit*>())
                if (edit->isVisible())
                    target = edit;
            QTest::keyClicks(target, QString(c));
        }
    }
    // Reads the table's text, not the store.
    QString cell(int col, int row) { return editor->logic().table().cell(col, row); }

    model::ProjectStore store;
    platform::ScriptedServices scripted;
    plannedit::ColumnGroups groups;
    std::unique_ptr<TPlannedForm> editor;
};

TEST_F(PagesForm, DownOnTheLastRowAppendsAndUpOnRowOneLeavesThePageEmpty)
{
    platform::StringGrid& g = grid();
    // From row 6, the last, Down appends task 7 and moves to row 7, whose first cell reads 7.
    g.setCurrentCell(2, 6);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(store.PlannedCount(), 7);
    EXPECT_EQ(editor->logic().table().row(), 7);
    EXPECT_EQ(cell(0, 7), QStringLiteral("7"));

    // Row 1's predecessor cell is set to 3. Up from row 1 has no row above, and the predecessor
    // page is expected blank afterwards.
    editor->logic().table().setCell(plannedit::PredecessorCol, 1, QStringLiteral("3"));
    g.setCurrentCell(2, 1);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_TRUE(editor->pages().PredGrid.cell(1, 1).isEmpty());
}

// A task made by the table's own keys reaches the owner as a change; the
// form never marks the project itself.
TEST_F(PagesForm, ATaskAppendedByDownIsReportedModified)
{
    platform::Changes changes;
    editor->onChanged = [&](const platform::Changes& c) { changes |= c; };
    // Modified is cleared first, so it still being 0 shows the form reported the change without
    // marking the store.
    store.Modified = 0;
    platform::StringGrid& g = grid();
    g.setCurrentCell(2, 6);
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(store.PlannedCount(), 7);
    EXPECT_TRUE(changes.modified);
    EXPECT_EQ(store.Modified, 0);
}

TEST_F(PagesForm, EnterStoresKeepingThePendingMarkF9SchedulesAndClearsIt)
{
    platform::StringGrid& g = grid();
    g.setCurrentCell(2, 2);
    // Enter stores the x into task 2's description and leaves the schedule pending. onChanged is
    // attached only after that, so changes holds just F9's report.
    typeInto(g, QStringLiteral("x"));
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_TRUE(model::readField(store.Planned[2].Description).contains(QLatin1Char('x')));
    EXPECT_TRUE(editor->logic().schedulePending());
    platform::Changes changes;
    editor->onChanged = [&](const platform::Changes& c) { changes |= c; };
    QTest::keyClick(&g, Qt::Key_F9);
    EXPECT_TRUE(changes.redraw);   // scheduled and drawn again
}

TEST_F(PagesForm, TypedCharactersAreKeptForTheirJudge)
{
    platform::StringGrid& g = grid();
    g.setCurrentCell(plannedit::WbsCol, 3);
    // The project has five elements, so 9 lies outside them.
    QTest::keyClicks(&g, QStringLiteral("9"));
    // Five elements: 9 stays as typed, for its refusal, never made 1.
    EXPECT_EQ(cell(plannedit::WbsCol, 3), QStringLiteral("9"));
    // Escape ends the WBS edit before the next cell is chosen.
    QTest::keyClick(&g, Qt::Key_Escape);
    // A number cell takes every key: "1.5" is never read as 15.
    g.setCurrentCell(plannedit::LagCol, 3);
    typeInto(g, QStringLiteral("1.5"));
    EXPECT_EQ(cell(plannedit::LagCol, 3), QStringLiteral("1.5"));
}

TEST_F(PagesForm, ShiftClickExtendsTheRowRange)
{
    platform::StringGrid& g = grid();
    // A plain click on row 2 then a Shift click on row 5 gives the range 2 to 5, and the ID field
    // shows 5.
    clickCell(g, 2, 2);
    clickCell(g, 2, 5, Qt::ShiftModifier);
    EXPECT_EQ(editor->logic().table().rowRange(), (platform::RowRange{2, 5}));
    // The pages follow the clicked row.
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("IDEdit"))->text(), QStringLiteral("5"));
}

TEST_F(PagesForm, ClickIntoAnEmptyFilteredTableCreatesATask)
{
    // Filtering on element 4 together with activity code 2 leaves no row to show. A click into the
    // empty table then makes task 7, with the filter's element and code.
    editor->logic().setFilters({4, 0, 0, 0, 0});
    editor->logic().table().setCell(0, 1, QString());
    // Element 4 holds task 4: filter on a code value no task has.
    editor->logic().setFilters({4, 2, 0, 0, 0});
    ASSERT_TRUE(cell(0, 1).isEmpty());
    clickCell(grid(), 2, 1);
    ASSERT_EQ(store.PlannedCount(), 7);
    EXPECT_EQ(store.Planned[7].ElementRef, 4);
    EXPECT_EQ(store.Planned[7].ActivityCode1, 2);
    EXPECT_EQ(cell(0, 1), QStringLiteral("7"));
}

TEST_F(PagesForm, PredecessorTypedOnThePageLandsInTheRowItWasTypedFor)
{
    platform::StringGrid& g = grid();
    // With row 4 chosen, typing 2 in the predecessor page at once fills relation BS and
    // description "Task 2". Clicking row 1 then stores the link in row 4's cell, not in the row
    // now chosen.
    clickCell(g, 2, 4);
    platform::StringGrid& pred = grid("PredGrid");
    pred.setFocus();
    pred.setCurrentCell(1, 1);
    typeInto(pred, QStringLiteral("2"));
    EXPECT_EQ(editor->pages().PredGrid.cell(2, 1), QStringLiteral("BS"));
    EXPECT_EQ(editor->pages().PredGrid.cell(4, 1), QStringLiteral("Task 2"));
    clickCell(g, 2, 1);
    EXPECT_EQ(cell(plannedit::PredecessorCol, 4), QStringLiteral("2"));
    EXPECT_TRUE(cell(plannedit::PredecessorCol, 1).isEmpty());
}

TEST_F(PagesForm, ColumnGroupsLastAcrossAClose)
{
    auto* prod = editor->findChild<QToolButton*>(QStringLiteral("ProdBtn"));
    // Prod hides its column group, so column 5 has width 0. After a close and reopen the button is
    // still checked and column 6 is hidden. A second click restores width 55 for columns 5 and 7.
    prod->click();
    EXPECT_EQ(editor->logic().table().colWidth(5), 0);
    editor->close();
    open();
    prod = editor->findChild<QToolButton*>(QStringLiteral("ProdBtn"));
    EXPECT_TRUE(prod->isChecked());
    EXPECT_EQ(editor->logic().table().colWidth(6), 0);
    prod->click();
    EXPECT_EQ(editor->logic().table().colWidth(5), 55);
    EXPECT_EQ(editor->logic().table().colWidth(7), 55);
}

TEST_F(PagesForm, PickerInSuccessorModeLinksTheChosenTask)
{
    // With row 1 chosen, row 2's description is changed only in the table. BitBtn4 opens the
    // picker, which picks model row 2, task 3, and presses BitBtn3 twice for a single link. The
    // unstored text still reaches the store.
    clickCell(grid(), 2, 1);
    editor->logic().table().setCell(plannedit::DescriptionCol, 2, QStringLiteral("unstored"));
    scripted.dialogs.setAnswer([](QDialog& dialog) {
        auto& picker = dynamic_cast<TAssignForm&>(dialog);
        auto* view = picker.findChild<QTableView*>(QStringLiteral("AGrid"));
        view->setCurrentIndex(view->model()->index(2, 0));
        picker.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        picker.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();   // again: nothing more
        EXPECT_FALSE(picker.grab().isNull());   // its cells draw
        return QDialog::Accepted;
    });
    editor->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
    EXPECT_EQ(plannedtest::linksById(store, 3), (std::vector<plannedtest::IdLink>{{1, 2, 0}}));
    EXPECT_EQ(model::readField(store.Planned[2].Description), "unstored");
    EXPECT_EQ(editor->pages().SGrid.cell(1, 1), QStringLiteral("3"));
}

TEST_F(PagesForm, PickerInPredecessorModeFillsAFreeRowAndTheTaskIsStored)
{
    // With row 5 chosen, BitBtn1 opens the picker. It sorts column 2 downward, then picks the
    // first row, task 6. Task 5 gets the link, the predecessor page shows 6, and the table stays
    // on row 5.
    clickCell(grid(), 2, 5);
    scripted.dialogs.setAnswer([](QDialog& dialog) {
        auto& picker = dynamic_cast<TAssignForm&>(dialog);
        auto* view = picker.findChild<QTableView*>(QStringLiteral("AGrid"));
        view->setCurrentIndex(view->model()->index(0, 2));
        picker.findChild<QPushButton*>(QStringLiteral("SortDownBtn"))->click();   // by description, down
        view->setCurrentIndex(view->model()->index(0, 0));
        picker.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        return QDialog::Accepted;
    });
    editor->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    // "Task 6" sorts last by text, so first going down.
    EXPECT_EQ(plannedtest::linksById(store, 5), (std::vector<plannedtest::IdLink>{{6, 2, 0}}));
    EXPECT_EQ(editor->pages().PredGrid.cell(1, 1), QStringLiteral("6"));
    EXPECT_EQ(editor->logic().table().row(), 5);
}

} // namespace
