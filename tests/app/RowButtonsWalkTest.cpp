// A command or a button that stores first reads what is being typed: every
// button of every window a command opens (its push buttons and the tool
// buttons that run a command), pressed with a text cell of a table being
// typed in (clicked, End, a letter), then the window left by its storing way,
// leaves the whole store as the same press with nothing typed leaves it, but
// for the record typed in, which holds the typing. So a row moved, added,
// sorted or copied keeps its typing, and a refill from the store drops none.
#include "tests/app/WindowWalk.h"

#include "model/RollUps.h"
#include "model/Scheduler.h"

#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "platform/TypingFinisher.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The buttons of the window that run a command, as the walks press them.
std::vector<QAbstractButton*> commandButtons(QWidget& window)
{
    std::vector<QAbstractButton*> buttons;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window && b->isVisible() && b->isEnabled())
            buttons.push_back(b);
    for (QToolButton* b : window.findChildren<QToolButton*>())
        if (b->window() == &window && !b->isCheckable() && !b->menu() && b->isVisible() && b->isEnabled())
            buttons.push_back(b);
    return buttons;
}

std::string nameOf(const QAbstractButton& button)
{
    const QString hint = button.toolTip().isEmpty() ? button.text() : button.toolTip();
    return button.objectName().toStdString() + " (" + hint.toStdString() + ")";
}

// The cell typed in: the first text column of the window's first table that
// has one, on the second record where there are two.
struct TypedCell {
    platform::StringGrid* grid = nullptr;
    int col = -1;
    int row = -1;
};

TypedCell textCellOf(QWidget& window)
{
    for (platform::StringGrid* grid : typingGrids(window)) {
        const platform::TextTable& table = grid->table();
        for (int row = std::min(2, table.rowCount() - 1); row >= 1; --row) {
            for (int col = table.fixedCols(); col < table.colCount(); ++col) {
                const platform::ColumnLook look = grid->columnLook(col);
                if (look.readOnly || grid->isColumnHidden(grid->tableModel().modelCol(col))
                    || !table.heldText(col).holdsText() || table.cell(col, row).isEmpty())
                    continue;
                return {grid, col, row};
            }
        }
    }
    return {};
}

class RowButtonsWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // One run of the command: the button `item / 2` pressed, typed into first
    // when the item is odd.
    bool visitItem(QWidget& window, std::size_t item)
    {
        const std::vector<QAbstractButton*> buttons = commandButtons(window);
        const TypedCell cell = textCellOf(window);
        if (!cell.grid || item / 2 >= buttons.size())
            return false;
        QAbstractButton& button = *buttons[item / 2];
        const bool typing = item % 2 == 1;
        holdTheCopyAbove(window, cell);
        const std::string name = command.toStdString() + " \"" + window.windowTitle().toStdString() + "\" "
                                 + nameOf(button);
        const QString typed = cell.grid->table().cell(cell.col, cell.row) + QStringLiteral("x");
        const QPointer<QWidget> alive(&window);
        if (!clickInto(cell)) {
            faults.push_back(name + ": no editor opened on a click into the cell");
            return true;
        }
        if (typing) {
            QLineEdit* editor = cellEditorOf(*cell.grid);
            keyboard::chord(editor, Qt::Key_End);
            keyboard::type(editor, QStringLiteral("x"));
        }
        messages->clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        QApplication::processEvents();
        const std::size_t told = messages->shown().size();
        if (!alive || !window.isVisible())
            return true;   // the way out of a window is the close walks'
        leave(window);
        const StoreLists after = listsOf(form->store());
        if (!typing) {
            untyped[name] = {after, told};
            return true;
        }
        const auto was = untyped.find(name);
        if (was == untyped.end())
            return true;
        ++pressed;
        if (told > was->second.told) {
            ++refused;   // a refusal of the typing stopped the command: the typing walks judge it
            return true;
        }
        judge(name, was->second.lists, after, typed);
        return true;
    }

    // The clipboard holds the window's own Copy of the rows above the typed
    // one alone, else nothing: a Paste that writes over rows names none typed in.
    void holdTheCopyAbove(QWidget& window, const TypedCell& cell)
    {
        scripted.clipboard.setText(QString());
        const auto [copy, paste] = clipboardButtonsOf(window);
        if (!copy || cell.row < 2)
            return;
        QTest::mouseClick(copy, Qt::LeftButton);
        QApplication::processEvents();
        QStringList lines = scripted.clipboard.text().split(QStringLiteral("\r\n"));
        while (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        const qsizetype headings = lines.size() - (cell.grid->table().rowCount() - 1);
        scripted.clipboard.setText(
            headings > 0 ? lines.mid(0, headings + cell.row - 1).join(QStringLiteral("\r\n")) : QString());
    }

    // Clicked as a planner clicks: a click makes the cell current, one more
    // on the current cell opens its editor.
    static bool clickInto(const TypedCell& cell)
    {
        platform::StringGrid& grid = *cell.grid;
        const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(cell.row),
                                                       grid.tableModel().modelCol(cell.col));
        grid.scrollTo(at);
        for (int click = 0; click < 2 && !cellEditorOf(grid); ++click) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
            QApplication::processEvents();
        }
        return cellEditorOf(grid) != nullptr;
    }

    // Left by OK, else by its close; a question the close asks is answered
    // "go back", and a window still open then is closed with its typing dropped.
    void leave(QWidget& window)
    {
        const QPointer<QWidget> alive(&window);
        messages->answerQuestions = platform::Answer::No;
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
        messages->answerQuestions.reset();
        if (alive && window.isVisible()) {
            platform::dropTyping(window);
            window.close();
            QApplication::processEvents();
        }
        messages->clear();
    }

    // The typed press left the store as the untyped one, but for one record
    // that now holds the typing; or, where the press deleted records, the
    // typed one among them.
    void judge(const std::string& name, const StoreLists& untypedAfter, const StoreLists& typedAfter,
               const QString& typed)
    {
        const QByteArray bytes = typed.toLatin1();
        int changed = 0;
        bool holdsTyping = false;
        std::string other;
        for (std::size_t l = 0; l < untypedAfter.lists.size() && l < typedAfter.lists.size(); ++l) {
            const StoreLists::List& a = untypedAfter.lists[l];
            const StoreLists::List& b = typedAfter.lists[l];
            if (a.records.size() != b.records.size()) {
                other += " " + a.name + " holds " + std::to_string(b.records.size()) + " records, not "
                         + std::to_string(a.records.size()) + ";";
                continue;
            }
            for (std::size_t i = 0; i < a.records.size(); ++i) {
                if (a.records[i] == b.records[i])
                    continue;
                if (b.records[i].contains(bytes) && !a.records[i].contains(bytes)) {
                    ++changed;
                    holdsTyping = true;
                } else if (!b.records[i].contains(bytes.mid(1))) {
                    ++changed;
                    other += " " + a.name + " " + std::to_string(i + 1) + " changes;";
                }
                // else a record made in the typed one's place (Add) keeps
                // its bytes past the terminator, as the store makes a new one.
            }
        }
        if (changed == 0 && other.empty()) {
            if (deletedRecords(untypedAfter))
                ++deletedWithTyping;
            else
                faults.push_back(name + ": the typing \"" + typed.toStdString() + "\" was not stored");
            return;
        }
        if (!holdsTyping || changed != 1 || !other.empty())
            faults.push_back(name + ": typed \"" + typed.toStdString() + "\", and beside the press:" + other
                             + (holdsTyping ? "" : " the typing is in no record;"));
        else
            ++kept;
    }

    // Whether the press alone left fewer records in a list than the project held.
    bool deletedRecords(const StoreLists& after) const
    {
        for (std::size_t l = 0; l < start.lists.size() && l < after.lists.size(); ++l)
            if (after.lists[l].records.size() < start.lists[l].records.size())
                return true;
        return false;
    }

    // What a press with nothing typed left: the store, and the boxes it told.
    struct Untyped {
        StoreLists lists;
        std::size_t told = 0;
    };

    StoreLists start;
    std::map<std::string, Untyped> untyped;
    std::vector<std::string> faults;
    int pressed = 0;
    int kept = 0;
    int refused = 0;
    int deletedWithTyping = 0;
};

TEST_P(RowButtonsWalk, APressKeepsTheTypingWithItsRecord)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    fillTwoOfEveryRecord(form->store());
    // Every element named, so that its description is typed in.
    model::ProjectStore& p = form->store();
    for (int e = 1; e <= p.ElementCount(); ++e)
        if (model::readField(p.Elements[e].Description).isEmpty())
            model::writeField(p.Elements[e].Description, QStringLiteral("Element %1").arg(e));
    // Scheduled as the Planned window leaves it: a press that stores typing
    // schedules at the close, where one with nothing typed may not.
    (void)model::CpaSchedule(p.Planned.records(), p.Project, std::as_const(p.Calendars).records());
    model::RollUpPlanned(p.Elements.records(), std::as_const(p.Planned).records());
    const QString file = walkASavedProject(QStringLiteral("rowbuttons.LV8"));
    start = listsOf(form->store());
    // Each run meets the project as saved.
    afterCommand = [this, file] {
        messages->expect(platform::Answer::No);
        files->expectPath(file);
        action("Open1")->trigger();
        QApplication::processEvents();
        messages->clear();
        files->clear();
    };
    std::size_t item = 0;
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        if (depth != 1)
            return false;
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window, 300))
            return false;
        return visitItem(window, item++);
    });
    model::setShortDateFormat(QString());
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%d presses with typing: %d kept it with its record, %d deleted its record, %d refused it\n", pressed,
                kept, deletedWithTyping, refused);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, RowButtonsWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
