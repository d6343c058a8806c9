// Every cell of every table in the windows the main window's commands open,
// and in the dialogs their buttons open: a value typed there that the window
// refuses when it is left by its storing way (OK, or a close answered "go
// back") gives one message, keeps the window open with the keyboard in that
// very cell (its row and column, the refused text in its editor), and leaves
// the store as it was. So too when its typing was ended first by a command
// that reads no cell (as Add row ends it) and its row clicked: the click
// leaves the text in its cell (told once at most, by a window whose click in
// the table stores), and OK refuses it once. The value is one no column but
// a text takes, and, in a column its declaration makes a name
// (platform::HeldText), the name emptied. Escape in the editor the refusal
// opened gives the cell's typing up: the cell shows its stored value again,
// and the window's storing way then closes it with the store as it was.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "model/RecomputedFields.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "platform/CellDraw.h"
#include "platform/Declarations.h"
#include "platform/HeldText.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "platform/TypingFinisher.h"
#include "tests/support/Keyboard.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Way { Ok, Close, RowClickThenOk };

struct CellCase {
    const char* name;
    Way way;
    int least;   // cells refused at the least, in all the tables
};

// Refused by every column that reads a number, a date, a word or a list
// item; a text column takes it.
const QString kRefused = QStringLiteral("x");

struct Cell {
    platform::StringGrid* grid;
    int col;
};

// What the column's cells are to their records, as the column was made.
platform::HeldText heldTextOf(const Cell& at)
{
    return at.grid->table().heldText(at.col);
}

bool isName(const Cell& at)
{
    const platform::HeldText held = heldTextOf(at);
    return held.holdsText() && held.role == platform::TextRole::Name;
}

// The cells a planner types in: shown, of a table that takes typing, neither
// a total nor a colour (a click there asks for a colour).
std::vector<Cell> cellsOf(QWidget& window)
{
    std::vector<Cell> found;
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
        if (grid->window() != &window || !grid->isVisible() || !grid->isEnabled()
            || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        const platform::TextTable& table = grid->table();
        for (int col = table.fixedCols(); col < table.colCount(); ++col) {
            const platform::ColumnLook look = grid->columnLook(col);
            if (!look.readOnly && !look.swatch && !grid->isColumnHidden(grid->tableModel().modelCol(col)))
                found.push_back({grid, col});
        }
    }
    return found;
}

class RefusedCellBack : public WindowWalk, public ::testing::WithParamInterface<CellCase> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        fillTwoOfEveryRecord(form->store());
        // Scheduled by another program: a typing given up stores nothing,
        // and a close that schedules what was stored changes no date then.
        model::ProjectStore& store = form->store();
        (void)model::CpaSchedule(store.Planned.records(), store.Project, std::as_const(store.Calendars).records());
        scheduledElsewhere(store);
        (void)walkASavedProject(QStringLiteral("cells.LV8"));
    }

    // The last record's cell of the column (row 2: not the row a refusal
    // would fall back to), the refused text typed, the window left.
    void judge(QWidget& window, const Cell& at)
    {
        platform::StringGrid& grid = *at.grid;
        const int row = std::min(2, grid.table().rowCount() - 1);
        const std::string name = window.windowTitle().toStdString() + " " + grid.objectName().toStdString() + " "
                                 + grid.table().heading(at.col).toStdString();
        SCOPED_TRACE(name);
        // A name is refused emptied; a record's name to empty is wanted.
        const bool emptied = isName(at);
        if (row < 1 || (emptied && grid.table().cell(at.col, row).isEmpty()))
            return;
        const QString refusedText = emptied ? QString() : kRefused;
        // Read before the click: a click on a choice cell may change it.
        const QString stored = grid.table().cell(at.col, row);
        const platform::TextTableModel& model = grid.tableModel();
        const QModelIndex index = model.index(platform::TextTableModel::modelRow(row), model.modelCol(at.col));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        QApplication::processEvents();
        if (grid.table().col() != at.col || grid.table().row() != row)
            return;   // the click went elsewhere (a window that moves the keyboard on its own)
        const model::ProjectStore beforeStore = form->store();
        const StoreLists before = listsOf(beforeStore);
        std::size_t shown = messages->shown().size();
        keyboard::type(&grid, kRefused);
        QLineEdit* typed = cellEditorOf(grid);
        if (typed && emptied) {
            keyboard::selectAll(typed);
            keyboard::chord(typed, Qt::Key_Backspace);
        }
        if (!typed || typed->text() != refusedText) {
            // A cell that takes only its own letters dropped the text.
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
            return;
        }
        if (GetParam().way == Way::RowClickThenOk) {
            // Ended as a press on a command ends it, then the cell clicked: a
            // window whose click in the table stores (the schematic) refuses
            // it there, once; none writes over it.
            EXPECT_TRUE(platform::finishTyping(window));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
            QApplication::processEvents();
            EXPECT_LE(messages->shown().size() - shown, 1u) << "a click on its row told it more than once";
            EXPECT_EQ(grid.table().cell(at.col, row), refusedText) << "a click on its row changed what was typed";
            shown = messages->shown().size();
        }
        const QPointer<QWidget> alive(&window);
        if (!leaveGoingBack(window, GetParam().way != Way::Close)) {
            ++taken;   // a text column, or a close that means Cancel
            messages->clear();
            return;
        }
        ++refused;
        names += emptied ? 1 : 0;
        EXPECT_EQ(messages->shown().size() - shown, 1u);
        EXPECT_EQ(grid.table().col(), at.col) << "the keyboard is not back in the refused column";
        EXPECT_EQ(grid.table().row(), row) << "the keyboard is not back in the refused row";
        // In the cell's editor; a window that corrects a column in a field
        // beside the table (the code values' widths) in that field, which
        // shows the cell; a window that leaves the cell current for a click
        // or key to open (the milestones, the schematic) on the table, the
        // cell still holding what was typed.
        QWidget* focus = QApplication::focusWidget();
        auto* back = qobject_cast<QLineEdit*>(focus);
        if (focus == &grid)
            EXPECT_EQ(grid.table().cell(at.col, row), refusedText);
        else
            EXPECT_NE(back, nullptr) << "no editor has the keyboard";
        if (back) {
            EXPECT_TRUE(back == cellEditorOf(grid) || back->window() == &window) << back->objectName().toStdString();
            EXPECT_EQ(back->text(), refusedText);
            inFields += back != cellEditorOf(grid) ? 1 : 0;
        }
        EXPECT_EQ(listChanges(before, listsOf(form->store()), false), std::string());
        messages->clear();
        if (QLineEdit* open = cellEditorOf(grid); open && back == open)
            judgeGivenUp(window, grid, at.col, row, stored, beforeStore);
        auto* dialog = alive ? qobject_cast<QDialog*>(&window) : nullptr;
        if (dialog && dialog->isVisible())
            dialog->reject();
        messages->clear();
    }

    // Escape in the refused cell's editor gives its typing up: the editor
    // closes on the stored value, the window stays, and its storing way then
    // closes it without a word, the store as it was (less what the window
    // computes afresh at each store, and a record a dialog another window
    // opened makes by its OK). A choice the click on the cell changed is
    // given up with the typing.
    void judgeGivenUp(QWidget& window, platform::StringGrid& grid, int col, int row, const QString& stored,
                      const model::ProjectStore& before)
    {
        keyboard::escape(cellEditorOf(grid));
        QApplication::processEvents();
        ++givenUp;
        EXPECT_EQ(cellEditorOf(grid), nullptr) << "Escape left the editor open";
        EXPECT_TRUE(window.isVisible()) << "Escape in the cell editor closed the window";
        EXPECT_EQ(grid.table().cell(col, row), stored) << "Escape did not give the stored value back";
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
        if (!window.isVisible())
            return;
        std::optional<model::RecomputedFields> recomputed;
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const bool made = window.parentWidget() && window.parentWidget()->window() != form;
        const QPointer<QWidget> alive(&window);
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
        EXPECT_FALSE(alive && window.isVisible()) << "the storing way kept the window after Escape";
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
        const model::ProjectStore& now = form->store();
        model::ProjectStore expected = before;
        if (recomputed)
            recomputed->copyInto(now, expected);
        StoreLists kept = listsOf(now);
        const StoreLists was = listsOf(expected);
        if (made)
            for (std::size_t l = 0; l < kept.lists.size() && l < was.lists.size(); ++l)
                if (kept.lists[l].records.size() > was.lists[l].records.size())
                    kept.lists[l].records.resize(was.lists[l].records.size());
        EXPECT_EQ(listChanges(was, kept, false), std::string()) << "stored after the typing was given up";
    }

    int refused = 0;
    int taken = 0;
    int inFields = 0;
    int names = 0;
    int givenUp = 0;
};

TEST_P(RefusedCellBack, ARefusedCellKeepsTheKeyboardInThatCellAndTheStoreAsItWas)
{
    walkEachItem([](QWidget& window) { return cellsOf(window).size(); },
                 [&](QWidget& window, std::size_t item) { judge(window, cellsOf(window)[item]); });
    std::printf("%d refused (%d corrected in a field, %d names emptied, %d given up by Escape), %d taken\n", refused,
                inFields, names, givenUp, taken);
    // WBS, Planned, Actual Progress, the milestone, label, free-text and
    // code tables, the schematic creator, Calendar Details; the annotation
    // windows' and Calendar Details' close means Cancel.
    EXPECT_GE(refused, GetParam().least);
    // The WBS elements', the WBS code values' and the activity code values'
    // descriptions.
    EXPECT_GE(names, 3);
    // Every table but those that correct in a field or leave the cell
    // current for a click (the milestones, the schematic).
    EXPECT_GE(givenUp, GetParam().least - 25);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, RefusedCellBack,
                         ::testing::Values(CellCase{"ByOk", Way::Ok, 100}, CellCase{"ByClose", Way::Close, 75},
                                           CellCase{"ByRowClickThenOk", Way::RowClickThenOk, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every cell of a record's row: emptied, or given a value refused, then each way out ----
// A record leaves a table only by its Delete command, and a refused value
// changes nothing else: a cell of an existing row emptied, then OK or the
// close (Alt+F4, its question answered "go back"), keeps the record or is
// refused once with the window open; a value no column but a text takes,
// then OK, the close answered "drop it", or Escape, leaves every other
// value of the store as it was (the whole store compared, less what the
// window declares it computes afresh). A record's text takes its rule from
// its column's declaration: a name emptied is refused once, the store as it
// was (the close answered "drop it" closes with the name kept); a free text
// emptied is stored blank without a word, nothing else of the store changed.
// So does a cell emptied whose refusal the close drops, and one emptied and
// typed back as it was: the fixture's second records hold what an older file
// may (values a store would compute otherwise), which a row written again
// would change. Its typing ended by a command that reads no cell and its row
// clicked before OK, it is still what was typed.

enum class Out { Ok, CloseGoBack, CloseDrop, Escape };

struct OutCase {
    const char* name;
    Out out;
    bool emptied;             // the cell emptied; else the probe typed
    bool putBack = false;     // emptied, then its text typed again
    bool rowClicked = false;  // the typing ended by a command that reads no cell, then the cell clicked
    bool listItem = false;    // in a column of list items only: another item of the list typed
};

// Refused by every column but a text, which stores it: then it is in the
// project file, where no record's text holds it before.
const QString kProbe = QStringLiteral("qz");

// The numbers of the tasks and actuals that their rows' cells give or are
// computed into, as bytes. A text or a list item typed changes none of them,
// whatever an older file holds there.
QByteArray rowNumbersOf(const model::ProjectStore& p)
{
    QByteArray bytes;
    const auto add = [&bytes](std::initializer_list<double> values) {
        for (const double v : values)
            bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    for (const model::planned& t : std::as_const(p.Planned).records())
        add({t.ChainageFrom, t.ChainageTo, t.ProductionRate, t.RatePercent, t.TimeRiskAllowance, t.PointDuration,
             t.Length, t.WorkDuration, t.WorkRate, t.AverageRate, t.Start, t.Finish, t.LineFinish});
    for (const model::actual& a : std::as_const(p.Actuals).records())
        add({a.DateFrom, a.DateTo, a.ChainageFrom, a.ChainageTo, a.ChainageFrom2, a.ChainageTo2, a.Duration, a.Length,
             a.Length2, a.Span, a.AverageRate, a.AverageRate2});
    return bytes;
}

class RowsKept : public WindowWalk, public ::testing::WithParamInterface<OutCase> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        fillTwoOfEveryRecord(form->store());
        // Scheduled as the Planned window leaves it: a key pressed there
        // reschedules at its close, which then changes no date.
        model::ProjectStore& store = form->store();
        (void)model::CpaSchedule(store.Planned.records(), store.Project, std::as_const(store.Calendars).records());
        model::RollUpPlanned(store.Elements.records(), std::as_const(store.Planned).records());
        (void)walkASavedProject(QStringLiteral("rows.LV8"));
    }

    static int probes(const QByteArray& bytes) { return static_cast<int>(bytes.count(kProbe.toLatin1())); }

    // The windows' way out, answering the question of a close as the case says.
    void leave(QWidget& window, Out out)
    {
        switch (out) {
        case Out::Ok:
            messages->expect(platform::Answer::Ok);
            if (QPushButton* ok = okOf(window))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                window.close();
            break;
        case Out::CloseGoBack:
            messages->expect(platform::Answer::No);
            window.close();
            break;
        case Out::CloseDrop:
            messages->expect(platform::Answer::Yes);
            window.close();
            break;
        case Out::Escape:
            for (int i = 0; i < 3 && window.isVisible(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                keyboard::escape(focus && focus->window() == &window ? focus : &window);
                QApplication::processEvents();
            }
            break;
        }
        QApplication::processEvents();
    }

    // Whether another of the program's windows opened this one.
    bool openedByAWindow(const QWidget& window) const
    {
        const QWidget* parent = window.parentWidget();
        return parent && parent->window() != form;
    }

    void judge(QWidget& window, const Cell& at)
    {
        platform::StringGrid& grid = *at.grid;
        const int row = std::min(2, grid.table().rowCount() - 1);
        const std::string name = window.windowTitle().toStdString() + " " + grid.objectName().toStdString() + " "
                                 + grid.table().heading(at.col).toStdString();
        SCOPED_TRACE(name);
        // Read before the click: a click on a choice cell may change it.
        const QString shown = row >= 1 ? grid.table().cell(at.col, row) : QString();
        const bool listItem = GetParam().listItem;
        if (listItem && (row < 1 || !grid.table().listColumn(at.col)))
            return;
        if (shown.isEmpty() && !listItem)
            return;   // no record's value here to empty or replace
        const platform::TextTableModel& model = grid.tableModel();
        const QModelIndex index = model.index(platform::TextTableModel::modelRow(row), model.modelCol(at.col));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        QApplication::processEvents();
        if (grid.table().col() != at.col || grid.table().row() != row)
            return;
        std::optional<model::RecomputedFields> recomputed;
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const model::ProjectStore before = form->store();
        const QByteArray beforeBytes = storeBytes(before);
        const StoreLists beforeLists = listsOf(before);
        const QString typedOver = grid.table().cell(at.col, row);
        const platform::HeldText held = heldTextOf(at);
        // A close that means Cancel drops what was typed: only OK must store it.
        const bool storesByOk = GetParam().out == Out::Ok && okOf(window);
        messages->clear();
        // Another item of the list: every list the fixture fills holds 1 and 2.
        const QString probe = !listItem ? kProbe : shown == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        keyboard::type(&grid, probe);
        QLineEdit* typed = cellEditorOf(grid);
        if (!typed || typed->text() != probe) {
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
            return;   // a cell that takes only its own letters
        }
        if (GetParam().emptied) {
            keyboard::selectAll(typed);
            keyboard::chord(typed, Qt::Key_Backspace);
        }
        if (GetParam().putBack) {
            QLineEdit* open = cellEditorOf(grid);
            if (!open) {
                faults.push_back(name + ": the emptied cell's editor closed");
                return;
            }
            keyboard::type(open, shown);
            if (open->text() != shown) {
                // A cell that takes only some of its own text's letters as typed.
                keyboard::escape(open);
                messages->clear();
                return;
            }
        }
        if (GetParam().rowClicked) {
            const QString typedText = grid.table().cell(at.col, row);
            if (!platform::finishTyping(window))
                faults.push_back(name + ": ending the typing as a command does refused it");
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
            QApplication::processEvents();
            if (grid.table().cell(at.col, row) != typedText)
                faults.push_back(name + ": a click on its row changed \"" + typedText.toStdString() + "\" to \""
                                 + grid.table().cell(at.col, row).toStdString() + "\"");
            // A click in a table that stores (the schematic's) may refuse it, once.
            if (messages->shown().size() > 1)
                faults.push_back(name + ": a click on its row told it " + std::to_string(messages->shown().size())
                                 + " times");
            messages->clear();
        }
        const bool made = openedByAWindow(window);   // leaving may delete it
        const QPointer<QWidget> alive(&window);
        leave(window, GetParam().out);
        const bool stayed = alive && window.isVisible();
        const std::size_t told = messages->shown().size();
        ++judged;
        const model::ProjectStore& now = form->store();
        if (listItem) {
            judgeListItem(alive, at, name, before, stayed, told);
            return;
        }
        // A text typed back as it was is judged as any other cell put back.
        if (GetParam().emptied && !GetParam().putBack && held.holdsText()) {
            judgeEmptiedText(alive, at, held, name, before, recomputed, stayed, told, typedOver, storesByOk);
            return;
        }
        if (told > 1)
            faults.push_back(name + ": told " + std::to_string(told) + " times");
        if (GetParam().putBack && told > 0)
            faults.push_back(name + ": typed back as it was, yet told: " + messages->shown()[0].text.toStdString());
        if (stayed && told == 0 && GetParam().out != Out::Escape)
            faults.push_back(name + ": the window stayed without a word");
        if (stayed || told > 0) {
            // Refused (or gone back to): the store as it was.
            if (const std::string changes = listChanges(beforeLists, listsOf(now), false);
                !changes.empty() && stayed)
                faults.push_back(name + ": refused, yet the store changed:" + changes);
        }
        if (!stayed) {
            const StoreLists after = listsOf(now);
            for (std::size_t l = 0; l < beforeLists.lists.size() && l < after.lists.size(); ++l)
                if (after.lists[l].records.size() < beforeLists.lists[l].records.size())
                    faults.push_back(name + ": " + beforeLists.lists[l].name + " lost a record");
            // A probe that no text took, a refused empty cell dropped, or a
            // cell typed back as it was changed nothing else of the store.
            const bool nothingTaken = GetParam().putBack ? told == 0
                                      : GetParam().emptied
                                          ? GetParam().out == Out::CloseDrop && told > 0
                                          : probes(storeBytes(now)) <= probes(beforeBytes);
            if (nothingTaken) {
                model::ProjectStore expected = before;
                if (recomputed)
                    recomputed->copyInto(now, expected);
                StoreLists kept = after;
                // A window another window opens to make a record (Calendar
                // Details from New) adds it by OK; what was there stays.
                if (made)
                    for (std::size_t l = 0; l < kept.lists.size() && l < beforeLists.lists.size(); ++l)
                        if (kept.lists[l].records.size() > beforeLists.lists[l].records.size())
                            kept.lists[l].records.resize(beforeLists.lists[l].records.size());
                if (const std::string changes = listChanges(listsOf(expected), kept, false); !changes.empty())
                    faults.push_back(name + ": nothing taken, yet the store changed:" + changes);
            }
            // A text that took the probe changed no number of its row.
            if (!GetParam().emptied && held.holdsText() && rowNumbersOf(now) != rowNumbersOf(before))
                faults.push_back(name + ": a text typed changed the numbers of a task or actual");
        }
        refused += told > 0 ? 1 : 0;
        if (alive && window.isVisible()) {
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
            if (auto* dialog = qobject_cast<QDialog*>(&window))
                dialog->reject();
        }
        messages->clear();
    }

    // Another item of a list typed, the window left: taken without a word,
    // one record changed, and no number of a task or actual.
    void judgeListItem(const QPointer<QWidget>& window, const Cell& at, const std::string& name,
                       const model::ProjectStore& before, bool stayed, std::size_t told)
    {
        const model::ProjectStore& now = form->store();
        ++listItems;
        if (told > 0)
            faults.push_back(name + ": another item of its list typed, yet told: " + messages->shown()[0].text.toStdString());
        if (stayed && GetParam().out == Out::Ok)
            faults.push_back(name + ": another item of its list typed, the window stayed");
        if (rowNumbersOf(now) != rowNumbersOf(before))
            faults.push_back(name + ": another item of its list typed changed the numbers of a task or actual");
        if (!stayed && sameLists(listsOf(before), listsOf(now)))
            faults.push_back(name + ": another item of its list typed was not stored");
        if (window && window->isVisible()) {
            if (QLineEdit* open = cellEditorOf(*at.grid))
                keyboard::escape(open);
            messages->clear();
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
        }
        messages->clear();
    }

    // A record's text emptied, the window left: judged by its column's declaration.
    void judgeEmptiedText(const QPointer<QWidget>& window, const Cell& at, platform::HeldText held,
                          const std::string& name,
                          const model::ProjectStore& before, const std::optional<model::RecomputedFields>& recomputed,
                          bool stayed, std::size_t told, const QString& text, bool storesByOk)
    {
        const model::ProjectStore& now = form->store();
        model::ProjectStore expected = before;
        if (recomputed)
            recomputed->copyInto(now, expected);
        const Out out = GetParam().out;
        if (held.role == platform::TextRole::Name) {
            ++names;
            if (told != 1)
                faults.push_back(name + ": an emptied name told " + std::to_string(told) + " times");
            if (stayed != (out != Out::CloseDrop))
                faults.push_back(name + (stayed ? ": the window stayed after its close dropped the emptied name"
                                                : ": the window closed over an emptied name"));
            if (const std::string changes = listChanges(listsOf(expected), listsOf(now), false); !changes.empty())
                faults.push_back(name + ": an emptied name refused, yet the store changed:" + changes);
        } else {
            ++freeTexts;
            judgeFreeTextLeft(name, told, stayed, faults);
            if (const std::string changes = changesBeyondBlanked(listsOf(expected), listsOf(now), text, !storesByOk);
                !changes.empty())
                faults.push_back(name + ": \"" + text.toStdString() + "\" emptied:" + changes);
        }
        if (window && window->isVisible()) {
            if (QLineEdit* open = cellEditorOf(*at.grid))
                keyboard::escape(open);
            messages->clear();
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
        }
        messages->clear();
    }

    int judged = 0;
    int refused = 0;
    int names = 0;
    int freeTexts = 0;
    int listItems = 0;
    std::vector<std::string> faults;
};

TEST_P(RowsKept, NoCellOfARecordLosesItOrChangesAnotherValue)
{
    // Each cell meets the fixture as it was made: a row written again by an
    // earlier cell would hold numbers that agree, hiding what the next does.
    const model::ProjectStore start = form->store();
    afterCommand = [this, start, reopen = afterCommand] {
        reopen();
        form->store() = start;
    };
    walkEachItem([](QWidget& window) { return cellsOf(window).size(); },
                 [&](QWidget& window, std::size_t item) { judge(window, cellsOf(window)[item]); });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%d cells, %d told; %d names and %d free texts emptied, %d list items typed\n", judged, refused, names,
                freeTexts, listItems);
    if (GetParam().listItem) {
        // The WBS, calendar and three code columns of Planned, the WBS and
        // three code columns of Actual Progress.
        EXPECT_GE(listItems, 9);
        return;
    }
    EXPECT_GE(judged, 50);
    if (GetParam().emptied && !GetParam().putBack) {
        // The names of the WBS elements, WBS code values and activity code
        // values; the free texts of tasks, actuals, milestones and free texts.
        EXPECT_GE(names, 3);
        EXPECT_GE(freeTexts, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, RowsKept,
                         ::testing::Values(OutCase{"EmptiedThenOk", Out::Ok, true},
                                           OutCase{"EmptiedThenCloseGoBack", Out::CloseGoBack, true},
                                           OutCase{"EmptiedThenCloseDrop", Out::CloseDrop, true},
                                           OutCase{"EmptiedTypedBackThenOk", Out::Ok, true, true},
                                           OutCase{"EmptiedTypedBackThenCloseGoBack", Out::CloseGoBack, true, true},
                                           OutCase{"ProbeThenOk", Out::Ok, false},
                                           OutCase{"ProbeThenCloseGoBack", Out::CloseGoBack, false},
                                           OutCase{"ProbeThenCloseDrop", Out::CloseDrop, false},
                                           OutCase{"ProbeThenEscape", Out::Escape, false},
                                           OutCase{"ProbeThenRowClickThenOk", Out::Ok, false, false, true},
                                           OutCase{"ListItemThenOk", Out::Ok, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
