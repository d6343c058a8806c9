/*
 * Tests that drive the actual-records editor the way a planner does, through its grid, tool
 * buttons, detail pane and keyboard, and then check what landed in the project store, the form's
 * text table and the messages shown. Each test fills `project` with `addLine` before `open` builds
 * and shows the form over it. The scripted services answer message boxes from answers queued with
 * `expect`, and any box nobody queued an answer for fails the test. Between cases the form is
 * destroyed before the project is replaced. `ActualDrag` adds eight one-day records and a real
 * mouse drag on the row headings.
 */
#include "actual/TActualForm.h"
#include "tests/actual/GivenRows.h"
#include "actual/TActualAnnotDetailForm.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/RollUps.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/chart/ProgramDateReading.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/platform/WatchedClipboard.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace actuals;
using Record = model::actual;

// Shared fixture. `form` is created by `open` and destroyed in `TearDown` or before the project it
// edits is replaced, so the form never outlives the store or services it was built on.
struct ActualForm : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore project;
    std::unique_ptr<TActualForm> form;
    // Not owned; it points into `form` and is set again by every `open`, so it is stale after
    // `form.reset()` until the next `open`.
    platform::StringGrid* grid = nullptr;

    void SetUp() override
    {
        // Typed dates such as "31/02/2023" and the expected cell texts are written day first, so
        // they only read as meant under this format.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // A box the test did not queue an answer for becomes a failure of the running test and is
        // not answered silently.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override
    {
        // The form goes first, while the date format it formats with is still set and before the
        // fixture's project and services are destroyed.
        form.reset();
        // Clears the global format so no later test inherits it.
        model::setShortDateFormat(QString());
    }
    void open()
    {
        // Built on the fixture's project and scripted services, so whatever the form stores can be
        // read back from `project.Actuals`.
        form = std::make_unique<TActualForm>(project, scripted.services());
        form->show();
        // An ASSERT in a void helper only returns from the helper: if it fails, `grid` stays null
        // and the calling test keeps running.
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        ASSERT_NE(grid, nullptr);
    }
    // Adds a record whose last working day is `lastDay`. `DateTo` is stored as the day after it,
    // so `addLine(45000, 45002, 0, 10)` gives DateFrom 45000 and DateTo 45003. Each new record's
    // `Ref` is its position, so refs run 1..n in the order of the calls.
    void addLine(double from, double lastDay, double chgFrom, double chgTo)
    {
        Record r;
        r.DateFrom = from;
        r.DateTo = lastDay + 1;
        r.ChainageFrom = r.ChainageFrom2 = chgFrom;
        r.ChainageTo = r.ChainageTo2 = chgTo;
        r.Ref = project.ActualCount() + 1;
        // Duration, lengths and rates are derived from the dates and chainages set above, as they
        // would be in a stored record, so that merely opening and closing the form has nothing to
        // recompute.
        model::ComputeDuration(r);
        model::ComputeLengths(r);
        model::ComputeRates(r);
        // A zero result from `add` fails the test at once.
        ASSERT_NE(project.Actuals.add(r), 0);
    }
    // The form's text table. Record rows count from 1 below heading row 0, which is why a table of
    // n records has `rowCount()` n + 1.
    platform::TextTable& table() { return form->logic().table(); }
    void clickCell(int col, int row)
    {
        // Maps the table's column and row through the model's own mapping, scrolls the cell into
        // view and clicks its centre on the viewport, so the grid's real click handling runs:
        // current cell, pane refill, and making a first record in an empty table.
        const QModelIndex index = grid->tableModel().index(platform::TextTableModel::modelRow(row),
                                                           grid->tableModel().modelCol(col));
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    template <class W>
    W* child(const char* name)
    {
        // Looks the widget up by object name below the form.
        W* w = testsupport::child<W>(*form, QString::fromLatin1(name));
        return w;
    }
};

TEST_F(ActualForm, AClickIntoTheEmptyTableMakesTheFirstRecord)
{
    open();
    // Opening the form adds an entry to the scripted editor registry.
    EXPECT_TRUE(scripted.editors.empty() == false);
    // A click on row 1 of an empty table makes record 1, dated the startup date, shown in the
    // pane's Ref field, with the change flagged as modified.
    clickCell(DescriptionCol, 1);
    ASSERT_EQ(project.ActualCount(), 1);
    EXPECT_EQ(table().cell(RefCol, 1), QStringLiteral("1"));
    EXPECT_EQ(project.Actuals[1].DateFrom, model::StartupDate());
    EXPECT_EQ(child<QLineEdit>("RefEdit")->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->changes().modified);
}

// A key that types or moves makes the empty table's first record; one that
// neither types nor moves (a modifier pressed alone, Tab, Enter, Escape,
// Delete, Ctrl+C) makes none, nor does the Paste key, which is the Paste
// command's (one cell copied: refused).
TEST_F(ActualForm, OnlyAKeyThatActsMakesTheFirstRecord)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString copied;
        int records;
        // How many message boxes the case's key must show; each gets an Ok queued before the key
        // is pressed.
        std::size_t told = 0;   // the Paste's refusal
    };
    const Case cases[] = {
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, {}, 0},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}, 0},
        {"Ctrl+V, nothing copied", Qt::Key_V, Qt::ControlModifier, {}, 0},
        {"Shift+Insert, nothing copied", Qt::Key_Insert, Qt::ShiftModifier, {}, 0},
        {"Ctrl+V, a text copied", Qt::Key_V, Qt::ControlModifier, QStringLiteral("Trial pit"), 0, 1},
        {"a letter", Qt::Key_A, Qt::NoModifier, {}, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, {}, 1},
        {"Delete, which neither types nor moves", Qt::Key_Delete, Qt::NoModifier, {}, 0},
        {"Tab, which leaves the table", Qt::Key_Tab, Qt::NoModifier, {}, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, {}, 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, {}, 0},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {}, 0},
    };
    // Every case builds its own empty project and window on the stack, so a record one key makes
    // is never seen by the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::ProjectStore empty;
        // Set before the window exists, because the Paste key reads the clipboard.
        scripted.clipboard.setText(c.copied);
        TActualForm window(empty, scripted.services());
        window.show();
        auto* table = window.findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        ASSERT_NE(table, nullptr);
        table->setFocus();
        // Messages from earlier cases are never cleared, so the count is compared against this
        // baseline.
        const std::size_t shown = scripted.messages.shown().size();
        for (std::size_t i = 0; i < c.told; ++i)
            scripted.messages.expect(platform::Answer::Ok);
        // Sends the key with its modifiers straight to the grid, which has the focus.
        keyboard::chord(table, c.key, c.modifiers);
        EXPECT_EQ(empty.ActualCount(), c.records);
        EXPECT_EQ(scripted.messages.shown().size(), shown + c.told);
    }
}

// A record a key makes holds what its row shows from the start, as one a
// click makes: the panel shows it, and the range drawn is the record's.
TEST_F(ActualForm, ARecordAKeyMakesHoldsWhatItsRowShows)
{
    // Three keys that move in an empty table: each must make exactly one record.
    for (const auto& [name, key, modifiers] : {std::tuple{"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                                               std::tuple{"End", Qt::Key_End, Qt::NoModifier},
                                               std::tuple{"Down", Qt::Key_Down, Qt::NoModifier}}) {
        SCOPED_TRACE(name);
        model::ProjectStore empty;
        TActualForm window(empty, scripted.services());
        window.show();
        auto* table = window.findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        ASSERT_NE(table, nullptr);
        table->setFocus();
        keyboard::chord(table, key, modifiers);
        ASSERT_EQ(empty.ActualCount(), 1);
        const Record& made = empty.Actuals[1];
        EXPECT_EQ(made.Ref, 1);
        EXPECT_EQ(made.DateFrom, model::StartupDate());
        // A key-made record spans chainage up to 1, the same span a clicked record gets.
        EXPECT_EQ(made.ChainageTo, 1.0);
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("RefEdit"))->text(), QStringLiteral("1"));
        const platform::TextTable& rows = window.logic().table();
        EXPECT_EQ(rows.cell(DateFromCol, 1), model::formatShortDate(model::StartupDate()));
        // What the window stores at its close is what it showed: nothing new.
        const QByteArray before(reinterpret_cast<const char*>(&made), sizeof(Record));
        window.close();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&empty.Actuals[1]), sizeof(Record)), before);
    }
}

// Another editor keeps a value it refuses: the key that would make the
// first record is refused with it, and the keyboard goes to that editor's
// field. The key is typed nowhere, not into this table behind the planner.
TEST_F(ActualForm, AKeyAnotherEditorRefusesIsTypedNowhere)
{
    // A registered editor that always refuses to commit: each time it is asked it counts the
    // request, takes activation and focus for its own field, and returns false.
    struct Keeping : platform::StoreEditor {
        QLineEdit field;
        int asked = 0;
        bool commitOrDiscard() override
        {
            ++asked;
            field.activateWindow();
            field.setFocus();
            return false;
        }
        void refill() override {}
    } other;
    other.field.show();
    // Registered so that the form's key handling must ask it before making a record.
    scripted.editors.add(other);
    open();
    form->activateWindow();
    grid->setFocus();
    // A letter, a space and Down (which carries no text): keys that would each make the first
    // record if nothing refused.
    const std::pair<int, QString> keys[] = {{Qt::Key_X, QStringLiteral("x")},
                                            {Qt::Key_Space, QStringLiteral(" ")},
                                            {Qt::Key_Down, QString()}};
    for (const auto& [key, text] : keys) {
        SCOPED_TRACE(text.toStdString());
        // Each key is checked against its own baseline, so the test finds exactly one request per
        // key.
        const int asked = other.asked;
        grid->setFocus();
        keyboard::chord(grid, key, Qt::NoModifier, text);
        EXPECT_EQ(other.asked, asked + 1);
        EXPECT_EQ(project.ActualCount(), 0);
        // No cell editor may have opened in the grid, or the key's text could have reached this
        // table.
        for (const QLineEdit* editor : grid->findChildren<QLineEdit*>())
            EXPECT_FALSE(editor->isVisible()) << "a cell editor is open";
        // Row 0 is the heading, so only rows from 1 upward are checked for empty cells.
        for (int col = 0; col < table().colCount(); ++col)
            for (int row = 1; row < table().rowCount(); ++row)
                EXPECT_TRUE(table().cell(col, row).isEmpty()) << col << ',' << row;
    }
    // `other` is a local, so it is taken out of the registry before it is destroyed at the end of
    // the test.
    scripted.editors.remove(other);
}

TEST_F(ActualForm, DownAppendsAndEnterStores)
{
    const double may20 = model::dayNumber(2026, 5, 20);
    // One record whose days run from may20 − 3 to may20, at chainage 1000 to 1200.
    addLine(may20 - 3, may20, 1000, 1200);
    open();
    ASSERT_TRUE(grid->setCurrentCell(DescriptionCol, 1));
    grid->setFocus();
    // Down on the last row appends record 2. It starts on the day after record 1's last day (may20
    // + 1) and continues its chainage: from 1200, to 1200 + 1 = 1201.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(project.ActualCount(), 2);
    EXPECT_EQ(project.Actuals[2].DateFrom, may20 + 1);
    EXPECT_EQ(project.Actuals[2].ChainageFrom, 1200.0);
    EXPECT_EQ(project.Actuals[2].ChainageTo, 1201.0);
    EXPECT_EQ(table().row(), 2);

    // Written straight into the table with no cell editor open; Enter on the grid must still store
    // it into record 2.
    table().setCell(DescriptionCol, 2, QStringLiteral("typed"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(model::readField(project.Actuals[2].Description), QStringLiteral("typed"));
}

TEST_F(ActualForm, ThePaneFollowsBoxAndLineRows)
{
    addLine(45000, 45002, 0, 10);
    addLine(45003, 45004, 10, 20);
    // A reference into the store, changed before `open` so that the form reads the box's second
    // pair as it is filled.
    Record& box = project.Actuals[2];
    box.Type = Record::Box;
    box.ChainageFrom2 = 12.5;
    box.ChainageTo2 = 22.5;
    // The second pair changed, so lengths and rates are recomputed to keep the record consistent
    // with it.
    model::ComputeLengths(box);
    model::ComputeRates(box);
    open();
    auto* from2 = child<QLineEdit>("ChgFrom2Edit");
    // Opened on the line: its second pair would be stored nowhere.
    ASSERT_TRUE(child<QRadioButton>("LineRadio")->isChecked());
    // On a line the four fields of the second pair are disabled, so nothing can be typed there.
    for (const char* second : {"ChgFrom2Edit", "ChgTo2Edit", "Length2Edit1", "ARate2Edit1"})
        EXPECT_FALSE(child<QLineEdit>(second)->isEnabled()) << second;
    clickCell(DescriptionCol, 2);
    EXPECT_TRUE(child<QRadioButton>("BoxRadio")->isChecked());
    EXPECT_TRUE(from2->isEnabled());
    // The pane shows three decimals ("12.500") while the grid cell shows the shortest form
    // ("12.5").
    EXPECT_EQ(from2->text(), QStringLiteral("12.500"));
    EXPECT_EQ(child<QLineEdit>("LSC2Edit")->text(), QStringLiteral("12.500"));
    EXPECT_EQ(table().cell(ChgFrom2Col, 2), QStringLiteral("12.5"));
    // Showing a box row in the pane must not mark any table cell as edited.
    EXPECT_EQ(table().editedCellCount(), 0);

    clickCell(DescriptionCol, 1);
    EXPECT_TRUE(child<QRadioButton>("LineRadio")->isChecked());
    EXPECT_FALSE(from2->isEnabled());
    EXPECT_TRUE(from2->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("LSC2Edit")->text().isEmpty());

    // Choosing "Box" on the line writes its pair into the row; Enter in a chainage field stores.
    child<QRadioButton>("BoxRadio")->click();
    EXPECT_EQ(table().cell(KindCol, 1), QStringLiteral("B"));
    EXPECT_EQ(table().cell(ChgFrom2Col, 1), QStringLiteral("0"));
    auto* chgTo = child<QLineEdit>("ChgToEdit");
    chgTo->setFocus();
    // Selecting everything first makes the typed 1250 replace the field's text instead of adding
    // to it.
    chgTo->selectAll();
    QTest::keyClicks(chgTo, QStringLiteral("1250"));
    QTest::keyClick(chgTo, Qt::Key_Return);
    // Enter in the field stored both the typed chainage and the kind the radio chose.
    EXPECT_EQ(project.Actuals[1].ChainageTo, 1250.0);
    EXPECT_EQ(project.Actuals[1].Type, Record::Box);
}

// The second chainages are a box's alone: on a line their cells take no
// typing, so nothing typed there is shown and then stored nowhere.
TEST_F(ActualForm, ALinesSecondChainageCellsTakeNoTyping)
{
    addLine(45000, 45002, 0, 10);
    addLine(45003, 45004, 10, 20);
    project.Actuals[2].Type = Record::Box;
    open();
    // A cell editor is a line edit shown in the grid's viewport.
    const auto cellEditor = [&]() -> QLineEdit* {
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    // Clicks the cell and presses 7, then reports whether an editor opened holding "7". Escape
    // follows either way, sent to the editor if one opened and to the grid if not, so the next
    // attempt starts with nothing open.
    const auto typeSeven = [&](int col, int row) {
        clickCell(col, row);
        QTest::keyClick(grid, Qt::Key_7);
        QLineEdit* editor = cellEditor();
        const bool editing = editor && editor->text() == QStringLiteral("7");
        QTest::keyClick(editor ? static_cast<QWidget*>(editor) : grid, Qt::Key_Escape);
        return editing;
    };
    // Row 1 is a line and row 2 a box, so only row 2's second-chainage cells accept the 7.
    for (const int row : {1, 2})
        for (const int col : {ChgFrom2Col, ChgTo2Col})
            EXPECT_EQ(typeSeven(col, row), row == 2) << "row " << row << " column " << col;
    EXPECT_EQ(table().cell(ChgFrom2Col, 1), QString());
    // Made a box in its cell, the line's pair is asked for and takes typing.
    scripted.messages.expect(platform::Answer::Ok);
    clickCell(KindCol, 1);
    QTest::keyClick(grid, Qt::Key_B, Qt::ShiftModifier);
    QTest::keyClick(cellEditor() ? static_cast<QWidget*>(cellEditor()) : grid, Qt::Key_Return);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("2nd chainage from")));
    EXPECT_TRUE(typeSeven(ChgFrom2Col, 1));
}

TEST_F(ActualForm, DraggingARowExchangesTwoRecords)
{
    // Six one-day records with chainage i to i + 1, each with a saved sequence equal to its
    // position, so the final order reads as a permutation of 1..6.
    for (int i = 1; i <= 6; ++i)
        addLine(45000 + i, 45000 + i, i, i + 1);
    for (int p = 1; p <= 6; ++p)
        project.Actuals[p].SavedSequence = p;
    open();
    for (const auto& [from, to] : {std::pair{2, 5}, std::pair{6, 3}}) {
        // The table is moved first and the owner told afterwards, in the order the grid itself
        // uses.
        table().moveRow(from, to);         // what the grid does before it tells the owner
        grid->onRowMoved(from, to);
    }
    std::vector<int> order;
    for (const Record& r : project.Actuals.records())
        order.push_back(r.SavedSequence);
    // From 1..6, exchanging 2 and 5 gives 1,5,3,4,2,6, and exchanging 6 and 3 then gives
    // 1,5,6,4,2,3.
    EXPECT_EQ(order, (std::vector<int>{1, 5, 6, 4, 2, 3}));
    // The current row is the last drop row, 3.
    EXPECT_EQ(table().row(), 3);
    // Refs are renumbered to the new positions, not carried with the records.
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(project.Actuals[p].Ref, p);
}

// A row dragged by its heading with the mouse, as a planner does: pressed in
// the middle of row `from`'s heading, moved in steps and let go over row
// `onto` at `part` of its height (0.5: the middle).
void dragHeading(platform::StringGrid& grid, int from, int onto, double part)
{
    // The row headings. Table row r is header section r − 1.
    QHeaderView* side = grid.verticalHeader();
    const int x = side->width() / 2;
    // The viewport y of the point a fraction `at` down row `row`'s heading; 0.5 is the middle.
    const auto y = [&](int row, double at) {
        return side->sectionViewportPosition(row - 1) + static_cast<int>(side->sectionSize(row - 1) * at);
    };
    QTest::mousePress(side->viewport(), Qt::LeftButton, {}, QPoint(x, y(from, 0.5)));
    const int step = onto > from ? 1 : -1;
    // Passes over the middle of every row between the two, as a hand drag does, so the header
    // tracks the drag row by row.
    for (int row = from; row != onto; row += step)
        QTest::mouseMove(side->viewport(), QPoint(x, y(row + step, 0.5)));
    // The last move and the release both land at `part` of the drop row, to show that any point
    // inside a row selects that row.
    QTest::mouseMove(side->viewport(), QPoint(x, y(onto, part)));
    QTest::mouseRelease(side->viewport(), Qt::LeftButton, {}, QPoint(x, y(onto, part)));
    // Lets the drop and anything it queues run before the caller checks.
    QApplication::processEvents();
}

// Fixture with eight one-day records at chainage i to i + 1, each with a saved sequence equal to
// its position, opened as the active window so mouse drags reach the header.
struct ActualDrag : ActualForm {
    void SetUp() override
    {
        ActualForm::SetUp();
        for (int i = 1; i <= 8; ++i)
            addLine(45000 + i, 45000 + i, i, i + 1);
        for (int p = 1; p <= 8; ++p)
            project.Actuals[p].SavedSequence = p;
        open();
        QApplication::setActiveWindow(form.get());
    }
    // The saved sequences in current record order; 1..8 means nothing moved.
    std::vector<int> order() const
    {
        std::vector<int> seqs;
        for (const Record& r : std::as_const(project.Actuals).records())
            seqs.push_back(r.SavedSequence);
        return seqs;
    }
};

// The drop row is the one under the pointer, whichever part of it, downwards
// as upwards; the two records are exchanged, the rows between keep theirs.
TEST_F(ActualDrag, ARowDraggedOntoAnotherExchangesTheirRecords)
{
    // Only the two named rows change places. For 6 onto 2, positions 2 and 6 exchange and give
    // 1,6,3,4,5,2,7,8.
    const struct {
        int from, onto;
        std::vector<int> order;
    } cases[] = {
        {2, 5, {1, 5, 3, 4, 2, 6, 7, 8}},
        {2, 7, {1, 7, 3, 4, 5, 6, 2, 8}},
        {2, 3, {1, 3, 2, 4, 5, 6, 7, 8}},
        {6, 2, {1, 6, 3, 4, 5, 2, 7, 8}},
        {5, 4, {1, 2, 3, 5, 4, 6, 7, 8}},
    };
    for (const auto& c : cases)
        for (const double part : {0.5, 0.25, 0.8}) {
            SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto << " at " << part);
            // Puts the records back in 1..8 order by swapping each record into the position its
            // sequence names until the right one sits there. After 2 and 5 were exchanged, for
            // example, position 2 holds 5, and one swap with position 5 puts both back.
            for (int p = 1; p <= 8; ++p)   // back to 1..8
                while (project.Actuals[p].SavedSequence != p)
                    std::swap(project.Actuals[p], project.Actuals[project.Actuals[p].SavedSequence]);
            for (int p = 1; p <= 8; ++p)
                project.Actuals[p].Ref = p;
            // Refills the table from the restored records so every case starts from the same rows.
            form->logic().FillGrid();
            dragHeading(*grid, c.from, c.onto, part);
            EXPECT_EQ(order(), c.order);
            for (int p = 1; p <= 8; ++p)
                EXPECT_EQ(project.Actuals[p].Ref, p);
            EXPECT_EQ(table().row(), c.onto);
            for (int row = 1; row <= 8; ++row)   // the table shows the records as they are now
                EXPECT_EQ(table().cell(RefCol, row), QString::number(row));
            // The header's visual order must match its logical order again: the grid's own section
            // move is undone and the exchange shows only through the records.
            EXPECT_EQ(grid->verticalHeader()->visualIndex(c.from - 1), c.from - 1);   // no row left moved
            EXPECT_EQ(grid->verticalHeader()->visualIndex(c.onto - 1), c.onto - 1);
        }
}

// A drag is a command: a date typed that reads as none meets it first. One
// message, nothing moves, and the planner is back in the cell with the
// typing; corrected, the next drag stores it and runs.
TEST_F(ActualDrag, ARefusedDateStopsADragAndKeepsTheTyping)
{
    for (const bool editorOpen : {true, false}) {
        SCOPED_TRACE(editorOpen ? "the cell still being typed" : "the cell refused at its Tab");
        // A copy of every record, compared byte for byte after the refused drag.
        const std::vector<Record> before(std::as_const(project.Actuals).records().begin(),
                                         std::as_const(project.Actuals).records().end());
        scripted.messages.clear();
        clickCell(DateFromCol, 7);
        // Typed into the cell editor that the click opened.
        keyboard::type(QApplication::focusWidget(), QStringLiteral("31/02/2023"));
        ASSERT_EQ(table().cell(DateFromCol, 7), QStringLiteral("31/02/2023"));
        if (!editorOpen) {
            // The Tab judges the cell: one message, and the planner stays in it.
            scripted.messages.expect(platform::Answer::Ok);
            keyboard::tab(QApplication::focusWidget());
            ASSERT_EQ(scripted.messages.shown().size(), 1u);
            EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("the \"Date from\" cell is not valid")));
            EXPECT_EQ(table().col(), DateFromCol);
            scripted.messages.clear();
        }
        // The drag must show exactly one refusal, whether the cell was still open or had already
        // been refused at its Tab.
        scripted.messages.expect(platform::Answer::Ok);
        dragHeading(*grid, 2, 5, 0.5);
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("the \"Date from\" cell is not valid")));
        EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // No record changed in any byte, the date included.
        for (int p = 1; p <= 8; ++p)
            EXPECT_EQ(std::memcmp(&project.Actuals[p], &before[static_cast<size_t>(p - 1)], sizeof(Record)), 0) << p;
        // The typed text survives the refusal, and the planner is back in row 7's Date from cell
        // with its editor focused on that text.
        EXPECT_EQ(table().cell(DateFromCol, 7), QStringLiteral("31/02/2023"));
        EXPECT_EQ(table().row(), 7);
        EXPECT_EQ(table().col(), DateFromCol);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(grid->isAncestorOf(editor));
        EXPECT_EQ(editor->text(), QStringLiteral("31/02/2023"));
        scripted.messages.clear();

        // The correction typed at once.
        keyboard::typeOver(editor, QStringLiteral("21/03/2023"));
        dragHeading(*grid, 2, 5, 0.5);
        EXPECT_TRUE(scripted.messages.shown().empty());
        EXPECT_EQ(order(), (std::vector<int>{1, 5, 3, 4, 2, 6, 7, 8}));
        EXPECT_EQ(project.Actuals[7].DateFrom, model::dayNumber(2023, 3, 21));
        // As it was for the next round.
        dragHeading(*grid, 5, 2, 0.5);
        ASSERT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        project.Actuals[7] = before[6];
        form->logic().FillGrid();
    }
}

TEST_F(ActualForm, ClosingStoresMarksModifiedAndLeavesTheEditors)
{
    addLine(45000, 45002, 0, 10);
    open();
    // Written straight into the table; the close button must still store it.
    table().setCell(DescriptionCol, 1, QStringLiteral("closing"));
    QTest::mouseClick(child<QToolButton>("CloseForm"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(model::readField(project.Actuals[1].Description), QStringLiteral("closing"));
    EXPECT_TRUE(form->changes().modified);
    // A closed editor leaves the registry.
    EXPECT_TRUE(scripted.editors.empty());
}

// Nothing typed: Enter, "Reschedule" and a heading click neither change the
// records nor ask the window for a redraw of the whole chart; something typed does.
TEST_F(ActualForm, OnlyAStoreThatChangesSomethingAsksForARedraw)
{
    // The raw bytes of every actual record, every element and the project header together, so any
    // change a store makes to any of them shows.
    const auto bytes = [this] {
        QByteArray out;
        for (const Record& r : project.Actuals.records())
            out.append(reinterpret_cast<const char*>(&r), sizeof r);
        for (const model::element& e : project.Elements.records())
            out.append(reinterpret_cast<const char*>(&e), sizeof e);
        out.append(reinterpret_cast<const char*>(&project.Project), sizeof project.Project);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void(ActualForm&)> act;
        bool recordsKept;
        bool redraw;
    };
    // A heading click on "Chainage from" reorders the records (the first starts at 30, the second
    // at 10) yet must ask for no redraw; only typed text does.
    const Case cases[] = {
        {"Enter", [](ActualForm& t) { t.grid->setFocus(); QTest::keyClick(t.grid, Qt::Key_Return); }, true, false},
        {"keypad Enter",
         [](ActualForm& t) { t.grid->setFocus(); QTest::keyClick(t.grid, Qt::Key_Enter, Qt::KeypadModifier); }, true,
         false},
        {"Reschedule", [](ActualForm& t) { QTest::mouseClick(t.child<QToolButton>("Schedule"), Qt::LeftButton); },
         true, false},
        {"heading click",
         [](ActualForm& t) {
             QHeaderView* top = t.grid->horizontalHeader();
             // The left edge of the column's heading; the click lands 5 pixels inside it.
             const int x = top->sectionViewportPosition(ChgFromCol - 1);
             ASSERT_GE(x, 0);
             QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(x + 5, 5));
         },
         false, false},
        {"typed, then Enter",
         [](ActualForm& t) {
             t.table().setCell(DescriptionCol, 1, QStringLiteral("typed"));
             t.grid->setFocus();
             QTest::keyClick(t.grid, Qt::Key_Return);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = model::ProjectStore();
        addLine(45000, 45002, 30, 40);
        addLine(45003, 45004, 10, 20);
        // Element summaries made to match the records before the form opens.
        model::RollUpActuals(project.Elements.records(), project.Actuals.records());
        open();
        // One store first, with its changes discarded, so the baseline bytes are what a store
        // leaves and only the case's own action can differ from them.
        ASSERT_TRUE(form->logic().StoreGrid());   // the header's dates as a store leaves them
        (void)form->logic().takeChanges();
        ASSERT_TRUE(grid->setCurrentCell(DescriptionCol, 1));
        std::vector<platform::Changes> asked;
        // Every change notification the form sends during the action, so a redraw asked for by any
        // one of them is seen.
        form->onChanges = [&](const platform::Changes& changes) { asked.push_back(changes); };
        const QByteArray before = bytes();
        c.act(*this);
        EXPECT_EQ(bytes() == before, c.recordsKept);
        bool redraw = false;
        for (const platform::Changes& changes : asked)
            redraw = redraw || changes.redraw;
        EXPECT_EQ(redraw, c.redraw);
        // Destroyed here because the next case replaces the project.
        form.reset();
    }
}

// The seven actual-summary fields as one array, so a mismatch reports all of them at once.
std::array<double, 7> actualSummary(const model::element& e)
{
    return {e.ActualMinChainage, e.ActualMaxChainage, e.ActualLength, e.ActualDuration,
            e.ActualRate,        e.ActualStart,       e.ActualFinish};
}

// After every row command, and however the window closes after one, the
// elements' actual summaries are what a fresh roll-up of the records gives,
// with automatic storing of actuals on and off.
TEST_F(ActualForm, RowCommandsKeepTheSummariesInStepWithTheRecords)
{
    const auto button = [](const char* name) {
        return [name](ActualForm& t) { QTest::mouseClick(t.child<QToolButton>(name), Qt::LeftButton); };
    };
    // Makes `row` current and selects it alone before running `then`, since Delete and the Move
    // commands act on the selected rows.
    const auto onRow = [](int row, std::function<void(ActualForm&)> then) {
        return [row, then](ActualForm& t) {
            ASSERT_TRUE(t.grid->setCurrentCell(DescriptionCol, row));
            t.table().setRowRange({row, row});
            then(t);
        };
    };
    struct Case {
        const char* name;
        std::function<void(ActualForm&)> act;
        bool emptyProject = false;
    };
    const Case cases[] = {
        {"add to an empty table", button("AddRow"), true},
        {"add after row 2", onRow(2, button("AddRow"))},
        {"add, then the close button",
         [&](ActualForm& t) {
             onRow(4, button("AddRow"))(t);
             button("CloseForm")(t);
         }},
        {"add, then the close box",
         [&](ActualForm& t) {
             onRow(1, button("AddRow"))(t);
             t.form->close();
         }},
        {"Down on the last row", onRow(4, [](ActualForm& t) {
             t.grid->setFocus();
             keyboard::chord(t.grid, Qt::Key_Down);
         })},
        {"delete", onRow(1, button("DeleteRow"))},
        {"move up", onRow(4, button("MoveUp"))},
        {"move down", onRow(1, button("MoveDown"))},
        {"drag", [](ActualForm& t) {
             t.table().moveRow(4, 1);
             t.grid->onRowMoved(4, 1);
         }},
        {"paste", [&](ActualForm& t) {
             t.scripted.clipboard.setText(actualtest::givenRows(QStringLiteral("\t\t\t\t\t\tone\n\t\t\t\t\t\ttwo")));
             t.scripted.messages.answerQuestions = platform::Answer::Yes;   // asked first: the rows replace the actuals
             button("Paste")(t);
             t.scripted.messages.answerQuestions.reset();
             if (t.scripted.messages.shown().size() == 1 && t.scripted.messages.shown()[0].caption == QStringLiteral("Paste"))
                 t.scripted.messages.clear();
         }},
    };
    // Both settings of the project's automatic storing of actuals.
    for (const std::uint8_t autoSchedule : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (autoSchedule ? ", storing on" : ", storing off"));
            form.reset();
            project = model::ProjectStore();
            // A second element; record 3 is given to it, so each element has records to summarise.
            ASSERT_TRUE(project.InsertElement(2));
            project.Project.AutoScheduleActual = autoSchedule;
            if (!c.emptyProject) {
                addLine(45000, 45009, 0, 600);
                addLine(45010, 45014, 600, 650);
                addLine(45020, 45021, 100, 40);
                addLine(45015, 45019, 650, 700);
                project.Actuals[3].ElementRef = 2;
                model::RollUpActuals(project.Elements.records(), project.Actuals.records());
            }
            open();
            c.act(*this);
            // A copy of the elements as the form left them, rolled up afresh from the records and
            // compared field by field with what the form keeps.
            const auto held = std::as_const(project.Elements).records();
            std::vector<model::element> fresh(held.begin(), held.end());
            model::RollUpActuals(fresh, project.Actuals.records());
            ASSERT_EQ(fresh.size(), 2u);
            for (int e = 1; e <= 2; ++e)
                EXPECT_EQ(actualSummary(project.Elements[e]), actualSummary(fresh[static_cast<size_t>(e - 1)]))
                    << "element " << e;
        }
    }
}

// Copy and Paste can take seconds on a full project: the hourglass shows
// while they run, and is gone after.
TEST_F(ActualForm, CopyAndPasteShowTheHourglass)
{
    addLine(45000, 45002, 0, 10);
    // A clipboard that records a `busy` flag each time it is used.
    testsupport::WatchedClipboard clipboard;
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, clipboard,
                                scripted.printer,  scripted.fonts,       scripted.colours, scripted.editors};
    form = std::make_unique<TActualForm>(project, services);
    form->show();
    QTest::mouseClick(child<QToolButton>("Copy"), Qt::LeftButton);
    scripted.messages.expect(platform::Answer::Ok);   // the copied heading row is no record
    QTest::mouseClick(child<QToolButton>("Paste"), Qt::LeftButton);
    // Two entries, the Copy's and the Paste's, both taken while busy; the cursor override is gone
    // once both have finished.
    EXPECT_EQ(clipboard.busy, (std::vector<bool>{true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The refused paste leaves the one record in place.
    EXPECT_EQ(project.ActualCount(), 1);
    form.reset();   // before the services it was handed
}

TEST_F(ActualForm, ABadCellStopsAnotherCommandUntilCorrected)
{
    addLine(45000, 45002, 0, 10);
    open();
    // "-" in Chainage to cannot be stored, so the form must refuse any change made through the
    // store.
    table().setCell(ChgToCol, 1, QStringLiteral("-"));
    scripted.messages.expect(platform::Answer::Ok);
    bool ran = false;
    // Asks every registered editor to commit first; the form refuses with one message, so the
    // change never runs and false is returned.
    EXPECT_FALSE(platform::changeStore(scripted.editors, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    table().setCell(ChgToCol, 1, QStringLiteral("12"));
    // With the cell corrected the change runs, clearing every actual, and the form refills from
    // the changed project, leaving row 1 empty.
    EXPECT_TRUE(platform::changeStore(scripted.editors, [&] { project.Actuals.truncate(0); }));
    EXPECT_EQ(project.Actuals.count(), 0);
    EXPECT_EQ(table().cell(RefCol, 1), QString());      // refilled from the changed project
}

// Before the project closes the table is stored, and the editor stays open:
// the command may yet be cancelled (the save question). Only the project's
// replacement closes it, empty.
TEST_F(ActualForm, ProjectClosingStoresAndOnlyTheReplacementEmptiesTheTable)
{
    addLine(45000, 45002, 0, 10);
    open();
    table().setCell(DescriptionCol, 1, QStringLiteral("kept"));
    // Closing the project stores the typed text and marks it modified, but leaves the editor open.
    ASSERT_TRUE(scripted.editors.beforeChange(nullptr, platform::StoreBracket::ProjectCloses));
    EXPECT_EQ(model::readField(project.Actuals[1].Description), QStringLiteral("kept"));
    EXPECT_TRUE(form->changes().modified);
    EXPECT_TRUE(form->isVisible());
    // A change bracket ended with no replacement, as when the close is cancelled: the editor keeps
    // its rows.
    scripted.editors.afterChange();   // cancelled
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(table().cell(DescriptionCol, 1), QStringLiteral("kept"));

    model::ProjectStore now;
    // Only a replacement project empties the table, closes the form and removes it from the
    // registry.
    scripted.editors.projectReplaced(now);
    EXPECT_EQ(table().cell(RefCol, 1), QString());
    EXPECT_TRUE(scripted.editors.empty());
    EXPECT_FALSE(form->isVisible());
}

// Opening the editor to look and closing it, or closing the project right
// after a save, marks nothing: only a store that changed a record does.
// "Do you want to save" after every save teaches a planner to distrust Save.
TEST_F(ActualForm, OnlyWhatDiffersMarksTheProjectModified)
{
    struct Case {
        const char* name;
        std::function<void(ActualForm&)> look;   // before the save
        std::function<void(ActualForm&)> then;   // after it, before the project closes
        // Expected only with storing on; with it off the close asks first and the queued No keeps
        // the records, so nothing is marked.
        bool modifiedAtClose;                    // the editor's close marked the project
        bool modifiedAtProjectClose;
    };
    const auto closeButton = [](ActualForm& t) { QTest::mouseClick(t.child<QToolButton>("CloseForm"), Qt::LeftButton); };
    const auto closeBox = [](ActualForm& t) { t.form->close(); };
    const auto nothing = [](ActualForm&) {};
    const auto typeDescription = [](ActualForm& t) {
        t.clickCell(DescriptionCol, 1);
        keyboard::type(QApplication::focusWidget(), QStringLiteral("Kerb"));
    };
    const Case cases[] = {
        {"opened and closed by its button", closeButton, nothing, false, false},
        {"opened and closed by the close box", closeBox, nothing, false, false},
        {"still open", nothing, nothing, false, false},
        {"typed and closed, then saved", [&](ActualForm& t) { typeDescription(t); closeButton(t); }, nothing, true,
         false},
        {"typed after the save, still open", nothing, typeDescription, false, true},
    };
    for (const std::uint8_t autoSchedule : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (autoSchedule ? ", storing on" : ", storing off"));
            form.reset();
            project = model::ProjectStore();
            project.Project.AutoScheduleActual = autoSchedule;
            addLine(45000, 45002, 0, 10);
            addLine(45003, 45004, 10, 20);
            model::RollUpActuals(project.Elements.records(), project.Actuals.records());
            open();
            QApplication::setActiveWindow(form.get());
            // One store with its changes discarded makes the header's dates match the saved file,
            // so only real differences count afterwards.
            ASSERT_TRUE(form->logic().StoreGrid());   // the header's dates as the saved file holds them
            (void)form->logic().takeChanges();
            bool modified = false;   // the main window's flag
            // Collects the main window's flag from every change notification.
            form->onChanges = [&](const platform::Changes& changes) { modified = modified || changes.modified; };
            // Typed with storing off: the close asks, and answered No keeps
            // the records as they were.
            if (c.modifiedAtClose && autoSchedule == 0)
                scripted.messages.expect(platform::Answer::No);
            c.look(*this);
            EXPECT_EQ(modified, c.modifiedAtClose && autoSchedule == 1);
            modified = false;   // File > Save
            c.then(*this);
            if (c.modifiedAtProjectClose && autoSchedule == 0)
                scripted.messages.expect(platform::Answer::No);
            ASSERT_TRUE(scripted.editors.beforeChange(nullptr, platform::StoreBracket::ProjectCloses));
            EXPECT_EQ(modified, c.modifiedAtProjectClose && autoSchedule == 1);
            // Every queued No must have been used: the question came exactly when storing was off
            // and something differed.
            EXPECT_EQ(scripted.messages.pendingAnswers(), 0u);
            scripted.messages.clear();
        }
    }
}

TEST_F(ActualForm, ARefusedFilterChangePutsEveryFilterBack)
{
    // A second element, a WBS code and a value for each activity code, so each filter box has at
    // least two entries.
    ASSERT_TRUE(project.InsertElement(2));
    ASSERT_TRUE(project.InsertWBSCode(1));
    for (int code = 1; code <= 3; ++code)
        ASSERT_TRUE(project.InsertActivityCodeValue(code, 1));
    addLine(45000, 45002, 0, 10);
    open();
    const char* names[] = {"FilterBox", "Act1Box", "Act2Box", "Act3Box", "WBSCodeBox"};
    // A cell that cannot be stored, so every filter change is refused.
    table().setCell(ChgToCol, 1, QStringLiteral("-"));
    for (const char* changed : names) {
        SCOPED_TRACE(changed);
        auto* box = child<QComboBox>(changed);
        ASSERT_GE(box->count(), 2);
        box->setCurrentIndex(1);
        scripted.messages.expect(platform::Answer::Ok);
        // Changed as a user would: the index first, then the activation signal. The refusal shows
        // one message and puts every box back to index 0 with the bad text still in its cell.
        emit box->activated(1);
        for (const char* name : names)
            EXPECT_EQ(child<QComboBox>(name)->currentIndex(), 0) << name;
        EXPECT_EQ(table().cell(ChgToCol, 1), QStringLiteral("-"));
    }
}

// Every command of the editor that adds, removes or reorders records makes an
// open label dialog fill again, so its Apply lands on the records it shows.
TEST_F(ActualForm, TheOpenLabelDialogFollowsTheEditorsRecordCommands)
{
    // A std::map, so the commands run in the sorted order of their names.
    const std::map<std::string, std::function<void(ActualForm&)>> commands = {
        {"heading sort", [](ActualForm& t) { t.grid->onFixedCellClick(DateFromCol, 0); }},
        {"saved sequence", [](ActualForm& t) { QTest::mouseClick(t.child<QToolButton>("SortDown"), Qt::LeftButton); }},
        {"move down", [](ActualForm& t) {
             t.table().setRow(1);
             QTest::mouseClick(t.child<QToolButton>("MoveDown"), Qt::LeftButton);
         }},
        {"drag", [](ActualForm& t) {
             t.table().moveRow(1, 3);
             t.grid->onRowMoved(1, 3);
         }},
        {"delete", [](ActualForm& t) {
             t.table().setRow(2);
             t.table().setRowRange({2, 2});
             QTest::mouseClick(t.child<QToolButton>("DeleteRow"), Qt::LeftButton);
         }},
        {"add", [](ActualForm& t) {
             t.table().setRow(1);
             QTest::mouseClick(t.child<QToolButton>("AddRow"), Qt::LeftButton);
         }},
        {"paste", [](ActualForm& t) {
             t.scripted.clipboard.setText(actualtest::givenRows(QStringLiteral("\t\t\t\t\t\tone\n\t\t\t\t\t\ttwo")));
             t.scripted.messages.answerQuestions = platform::Answer::Yes;   // asked first: the rows replace the actuals
             QTest::mouseClick(t.child<QToolButton>("Paste"), Qt::LeftButton);
             t.scripted.messages.answerQuestions.reset();
             if (t.scripted.messages.shown().size() == 1 && t.scripted.messages.shown()[0].caption == QStringLiteral("Paste"))
                 t.scripted.messages.clear();
         }},
        {"down append", [](ActualForm& t) {
             ASSERT_TRUE(t.grid->setCurrentCell(DescriptionCol, 4));
             t.grid->setFocus();
             QTest::keyClick(t.grid, Qt::Key_Down);
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        form.reset();
        project.Actuals.truncate(0);
        // Dates fall and saved sequences are out of order, so both sorts reorder.
        const int sequences[] = {3, 1, 4, 2};
        for (int p = 1; p <= 4; ++p) {
            addLine(45010 - p, 45010 - p, p, p + 1);
            project.Actuals[p].SavedSequence = sequences[p - 1];
            project.Actuals[p].LabelChainageOffset = sequences[p - 1] * 1.5;
        }
        project.NextActualSeq = 4;
        open();
        // A label dialog on the same project, open while the command runs.
        TActualAnnotDetailForm labels(project, scripted.services());
        labels.show();

        command(*this);
        const int count = project.ActualCount();
        ASSERT_NE(count, 0);
        // After the command the dialog holds a heading row plus one row for each record.
        EXPECT_EQ(labels.logic().table().rowCount(), count + 1);
        // `ShowNoneBtn`, then `BitBtn4`: every record must end with its label hidden, and each
        // record with a sequence of 4 or less must keep the offset tied to that sequence.
        QTest::mouseClick(labels.findChild<QPushButton*>(QStringLiteral("ShowNoneBtn")), Qt::LeftButton);
        QTest::mouseClick(labels.findChild<QPushButton*>(QStringLiteral("BitBtn4")), Qt::LeftButton);
        for (int p = 1; p <= count; ++p) {
            const Record& r = project.Actuals[p];
            EXPECT_EQ(r.LabelShown, 0) << "record " << p;
            if (r.SavedSequence <= 4) {
                EXPECT_EQ(r.LabelChainageOffset, r.SavedSequence * 1.5) << "record " << p;
            }
        }
        // Closed before the next command replaces the records.
        labels.close();
    }
}

} // namespace
