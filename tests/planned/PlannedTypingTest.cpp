// What a planner types in the planned editor reaches the task it was typed
// for, whatever comes next: a row command, another tool button, the Close
// button or the window's own close (Alt+F4, the title bar).
#include "tests/planned/PlannedTestSupport.h"

#include "planned/TPlannedForm.h"
#include "platform/DateEdit.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

namespace {

using plannedit::ChainageFromCol;
using plannedit::DescriptionCol;

struct Typing : ::testing::Test {
    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        plannedtest::makeProject(store, 5);
        store.Project.AutoSchedulePlanned = 0;
    }
    void TearDown() override
    {
        editor.reset();
        model::setShortDateFormat(QString());
    }
    // The editor as the main window opens it: shown and active, so a click
    // gives the focus as on a desktop.
    void open(int filterElement = 0)
    {
        editor = std::make_unique<TPlannedForm>(store, scripted.services());
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        if (filterElement > 0) {
            ASSERT_TRUE(editor->logic().setFilters({filterElement, 0, 0, 0, 0}));
        }
        editor->show();
        editor->activateWindow();
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        child<QTabWidget>("PageControl1")->setCurrentWidget(child("TabSheet1"));   // Details
    }
    // Five tasks, opened afresh; a row's Description typed over, not stored.
    void openWithADescriptionTyped()
    {
        store = model::ProjectStore();
        plannedtest::makeProject(store, 5);
        store.Project.AutoSchedulePlanned = 0;
        open();
        clickCell(DescriptionCol, 2);
        type(QStringLiteral("Road Base"));
    }
    template <typename T = QWidget>
    T* child(const char* name)
    {
        auto* w = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    platform::StringGrid& grid() { return *child<platform::StringGrid>("PGrid"); }
    void clickCell(int col, int row)
    {
        platform::StringGrid& g = grid();
        const QModelIndex at =
            g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col));
        g.scrollTo(at);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(at).center());
        QApplication::processEvents();
    }
    // A press and a release on the real button, as the mouse gives them.
    void press(const char* name)
    {
        auto* b = child<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        keyboard::type(editor.get(), text);
        QApplication::processEvents();
    }
    // The date picker of the Details page, clicked and its text typed over.
    void typeConstraintDate(const QString& text)
    {
        auto* picker = child<platform::DateEdit>("ConstraintPicker");
        ASSERT_TRUE(picker->isEnabled());
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(picker->hasFocus());
        keyboard::typeOver(picker, text);
        QApplication::processEvents();
    }
    const model::planned* taskWithId(int id) const
    {
        const int ref = store.FindPlannedById(id);
        return ref >= 1 ? &store.Planned[ref] : nullptr;
    }
    // The descriptions in task order, "Task 1|Task 2|...".
    std::string descriptions() const
    {
        QStringList out;
        for (const model::planned& t : store.Planned)
            out << model::readField(t.Description);
        return out.join(QLatin1Char('|')).toStdString();
    }

    model::ProjectStore store;
    platform::ScriptedServices scripted;
    std::unique_ptr<TPlannedForm> editor;
};

// "Add row", then the new row typed as a planner types it: the typing goes
// into the new task, never into the task that was current or the one below.
TEST_F(Typing, AddRowThenTypingFillsTheNewTask)
{
    struct Case {
        const char* name;
        int filter;          // WBS element shown, 0: all
        int row;             // the current row when Add is pressed
        QString wbs;         // typed into the new row's WBS cell
        const char* after;   // the descriptions, in task order
    };
    const Case cases[] = {
        {"row 1: before every task", 0, 1, "1", "Mobilise site|Task 1|Task 2|Task 3|Task 4|Task 5"},
        {"a middle row", 0, 3, "1", "Task 1|Task 2|Task 3|Mobilise site|Task 4|Task 5"},
        {"the last row", 0, 5, "1", "Task 1|Task 2|Task 3|Task 4|Task 5|Mobilise site"},
        {"row 1 under a filter", 3, 1, "3", "Mobilise site|Task 1|Task 2|Task 3|Task 4|Task 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = model::ProjectStore();
        plannedtest::makeProject(store, 5);
        store.Project.AutoSchedulePlanned = 0;
        open(c.filter);
        clickCell(DescriptionCol, c.row);
        press("AddRowBtn");
        type(c.wbs + QStringLiteral("\tMobilise site\n"));
        press("CloseFormBtn");
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(descriptions(), c.after);
        editor.reset();
    }
}

// A date typed whole in the constraint picker (no Tab), then any command of
// the window or its close: the date reaches the task it was typed for, once,
// and no other task. A task without a type gets "Start On or After"; a
// finish constraint is kept as the start of the next day.
TEST_F(Typing, ConstraintDateTypedThenAnyCommandReachesItsTask)
{
    struct Command {
        const char* name;
        std::function<void(Typing&)> run;
        bool keepsTask = true;   // Delete and Paste take the task away
        bool stores = false;     // the record holds the date when the command is done
    };
    const auto pressing = [](const char* button) { return [button](Typing& t) { t.press(button); }; };
    const Command commands[] = {
        {"Add row", pressing("AddRowBtn"), true, true},
        {"Delete row", pressing("DeleteRowBtn"), false},
        {"Move up", pressing("MoveRowUpBtn"), true, true},
        {"Move down", pressing("MoveRowDownBtn"), true, true},
        {"Save sequence", pressing("AscendBtn")},
        {"Sort by saved sequence", pressing("DescendBtn")},
        {"Schedule", pressing("ScheduleBtn"), true, true},
        {"Copy",
         [](Typing& t) {
             t.press("CopyBtn");
             // The row copied holds the date typed, the other rows none.
             const QStringList lines = t.scripted.clipboard.text().split(QStringLiteral("\r\n"));
             EXPECT_EQ(lines.filter(QStringLiteral("12/05/2026")).size(), 1);
             EXPECT_EQ(lines.filter(QStringLiteral("12/05/2026")).value(0).section(QLatin1Char('\t'), 0, 0),
                       QStringLiteral("\"3\""));
         }},
        {"Paste",
         [](Typing& t) {
             t.scripted.messages.expect(platform::Answer::Yes);   // one row replaces the five tasks
             t.press("PasteBtn");
         },
         false},
        {"Close", pressing("CloseFormBtn"), true, true},
        {"Alt+F4", [](Typing& t) { t.editor->close(); }, true, true},
        // File > Save, or a command of another window that changes the
        // project: the open editors store first.
        {"another window's command",
         [](Typing& t) {
             EXPECT_TRUE(t.scripted.services().editors.beforeChange());
             t.scripted.services().editors.afterChange();
         },
         true, true},
    };
    struct Start {
        const char* name;
        int type;         // the task's constraint type before
        int storedType;   // after the date
        double shift;     // stored date - typed date
    };
    const Start starts[] = {{"no type", 0, 3, 0.0}, {"Finish On", 5, 5, 1.0}};
    const double typed = model::dayNumber(QDate(2026, 5, 12));
    for (const Start& s : starts)
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + s.name);
            store = model::ProjectStore();
            plannedtest::makeProject(store, 5);
            store.Project.AutoSchedulePlanned = 0;
            store.Planned[3].ConstraintType = s.type;
            store.Planned[3].ConstraintDate = s.type ? store.Planned[3].Start + 1.0 : 0.0;
            scripted.clipboard.setText(QStringLiteral("1\t1\tpasted") + QString(24, QLatin1Char('\t')));
            open();
            clickCell(DescriptionCol, 3);
            typeConstraintDate(QStringLiteral("12/05/2026"));
            c.run(*this);
            if (c.stores) {
                const model::planned* t = taskWithId(3);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->ConstraintDate, typed + s.shift) << "not stored by the command";
            }
            if (editor->isVisible())
                press("CloseFormBtn");
            ASSERT_FALSE(editor->isVisible());
            if (c.keepsTask) {
                const model::planned* t = taskWithId(3);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->ConstraintType, s.storedType);
                EXPECT_EQ(t->ConstraintDate, typed + s.shift);
            }
            for (const model::planned& t : store.Planned)
                if (t.UniqueId != 3) {
                    EXPECT_EQ(t.ConstraintType, 0) << model::readField(t.Description).toStdString();
                    EXPECT_NE(t.ConstraintDate, typed) << model::readField(t.Description).toStdString();
                }
            editor.reset();
        }
}

// A task whose constraint kind is beyond the known ones (an older file's 7
// or 42) keeps it under every key that types nothing in its Type cell; a
// kind typed outside the list is refused naming the range, and Escape
// gives it up: the task keeps its own.
TEST_F(Typing, TheTypeCellKeepsAnOlderFilesKindAndRefusesOneTyped)
{
    using plannedit::TypeCol;
    struct Keys {
        const char* name;
        std::function<void(Typing&)> press;
        bool refused = false;
    };
    const Keys keys[] = {
        {"a click", [](Typing&) {}},
        {"Escape", [](Typing& t) { keyboard::escape(&t.grid()); }},
        {"F2, Escape",
         [](Typing& t) {
             keyboard::chord(&t.grid(), Qt::Key_F2);
             keyboard::escape(&t.grid());
         }},
        {"Enter", [](Typing& t) { keyboard::returnKey(&t.grid()); }},
        {"Down", [](Typing& t) { keyboard::chord(&t.grid(), Qt::Key_Down); }},
        {"9 typed, Enter, Escape",
         [](Typing& t) {
             keyboard::chord(&t.grid(), Qt::Key_F2);
             keyboard::typeOver(&t.grid(), QStringLiteral("9"));
             t.scripted.messages.expect(platform::Answer::Ok);
             keyboard::returnKey(&t.grid());
             keyboard::escape(&t.grid());
         },
         true},
    };
    for (const int kind : {7, 42, 3}) {
        for (const Keys& k : keys) {
            SCOPED_TRACE(std::string(k.name) + ", kind " + std::to_string(kind));
            store = model::ProjectStore();
            plannedtest::makeProject(store, 3);
            store.Project.AutoSchedulePlanned = 0;
            store.Planned[2].ConstraintType = kind;
            store.Planned[2].ConstraintDate = store.Planned[2].Start + 2.0;
            const double date = store.Planned[2].ConstraintDate;
            scripted.messages.clear();
            open();
            clickCell(TypeCol, 2);
            QApplication::processEvents();
            k.press(*this);
            QApplication::processEvents();
            if (k.refused) {
                ASSERT_EQ(scripted.messages.shown().size(), 1u);
                EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("1 to 6")))
                    << scripted.messages.shown()[0].text.toStdString();
            } else {
                EXPECT_TRUE(scripted.messages.shown().empty());
            }
            if (editor->isVisible())
                press("CloseFormBtn");
            ASSERT_FALSE(editor->isVisible());
            const model::planned* t = taskWithId(2);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->ConstraintType, kind);
            EXPECT_EQ(t->ConstraintDate, date);
            editor.reset();
        }
    }
}

struct CloseWay {
    const char* name;
    std::function<void(Typing&)> close;
};
const CloseWay closeWays[] = {
    {"Close button", [](Typing& t) { t.press("CloseFormBtn"); }},
    {"Alt+F4",
     [](Typing& t) {
         t.editor->close();   // the window manager's close sends the same event
         QApplication::processEvents();
     }},
};

// Typed without Enter, then the window closed: Alt+F4 and the title bar
// store as the Close button does, whether scheduling runs at the close or not.
TEST_F(Typing, WhatIsTypedThenClosedIsStored)
{
    struct Place {
        const char* name;
        std::function<void(Typing&)> type;
        std::function<bool(const model::planned&)> holds;
    };
    const auto detailsEdit = [](const char* name, QString text) {
        return [name, text](Typing& t) {
            auto* edit = t.child<QLineEdit>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
            keyboard::typeOver(edit, text);
            QApplication::processEvents();
        };
    };
    const Place places[] = {
        {"a table cell", [](Typing& t) { t.type(QStringLiteral("Road Base")); },
         [](const model::planned& p) { return model::readField(p.Description) == QStringLiteral("Road Base"); }},
        {"the Details description", detailsEdit("TaskEdit", QStringLiteral("Road Base")),
         [](const model::planned& p) { return model::readField(p.Description) == QStringLiteral("Road Base"); }},
        {"the Details chainage from", detailsEdit("StartChgEdit", QStringLiteral("40")),
         [](const model::planned& p) { return p.ChainageFrom == 40.0; }},
    };
    for (const bool scheduled : {false, true})
        for (const Place& p : places)
            for (const CloseWay& w : closeWays) {
                SCOPED_TRACE(std::string(p.name) + ", " + w.name + (scheduled ? ", scheduling on" : ""));
                store = model::ProjectStore();
                plannedtest::makeProject(store, 5);
                store.Project.AutoSchedulePlanned = scheduled ? 1 : 0;
                open();
                clickCell(DescriptionCol, 2);
                p.type(*this);
                w.close(*this);
                EXPECT_FALSE(editor->isVisible());
                EXPECT_TRUE(p.holds(store.Planned[2]));
                EXPECT_FALSE(p.holds(store.Planned[1]));
                EXPECT_FALSE(p.holds(store.Planned[3]));
                editor.reset();
            }
}

// A table the store refuses (its message shown) keeps the window open with
// the typing in it, however the close came; mended, the close goes through.
TEST_F(Typing, ARefusedStoreKeepsTheWindowOpen)
{
    for (const CloseWay& w : closeWays) {
        SCOPED_TRACE(w.name);
        store = model::ProjectStore();
        plannedtest::makeProject(store, 5);
        open();
        clickCell(DescriptionCol, 2);
        type(QStringLiteral("Road Base"));
        clickCell(ChainageFromCol, 4);
        type(QStringLiteral("1-2"));   // no number
        scripted.messages.expect(platform::Answer::No);   // go back to it
        w.close(*this);
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
        ASSERT_TRUE(editor->isVisible()) << "a refused store closed the window";
        EXPECT_EQ(editor->logic().table().cell(ChainageFromCol, 4), QStringLiteral("1-2"));
        EXPECT_EQ(editor->logic().table().cell(DescriptionCol, 2), QStringLiteral("Road Base"));

        // Back in the cell, its editor open on what was typed.
        keyboard::typeOver(editor.get(), QStringLiteral("125"));
        QApplication::processEvents();
        w.close(*this);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(descriptions(), "Task 1|Road Base|Task 3|Task 4|Task 5");
        EXPECT_EQ(store.Planned[4].ChainageFrom, 125.0);
        scripted.messages.clear();
        editor.reset();
    }
}

// Escape on a cell holding a value the store refuses gives the stored value
// back: the value is refused once as its typing ends (Tab, Enter), the
// planner stays in the cell, and Escape there (or after a click on the cell
// again) puts the stored value back. A value that reads stays as typed,
// however the planner came back to the cell. Escape never closes the window,
// and the other typing is kept.
TEST_F(Typing, EscapeGivesBackTheStoredValueOfARefusedCell)
{
    const QString refusal = QStringLiteral("Ref 2, column \"Chainage from\": '12.3.4' is not a valid floating point value");
    struct Case {
        const char* name;
        int col;
        QString typed;   // then `end`
        QString end;
        bool refused;
        bool byShiftTab = false;   // back into the cell's editor, else a click on the cell
    };
    const Case cases[] = {
        {"two decimal points, Tab, clicked again", ChainageFromCol, QStringLiteral("12.3.4"), QStringLiteral("\t"), true},
        {"two decimal points, Enter, clicked again", ChainageFromCol, QStringLiteral("12.3.4"), QStringLiteral("\n"),
         true},
        {"a number that reads, clicked again", ChainageFromCol, QStringLiteral("35"), QStringLiteral("\t"), false},
        {"a number that reads, Shift+Tab into its editor", ChainageFromCol, QStringLiteral("35"), QStringLiteral("\t"),
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithADescriptionTyped();
        const QString stored = editor->logic().table().cell(c.col, 2);
        clickCell(c.col, 2);
        if (c.refused)
            scripted.messages.expect(platform::Answer::Ok);
        type(c.typed + c.end);
        if (c.refused) {
            ASSERT_EQ(scripted.messages.shown().size(), 1u);
            EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(refusal))
                << scripted.messages.shown()[0].text.toStdString();
            EXPECT_EQ(editor->logic().table().col(), c.col) << "the refusal moved the planner on";
            scripted.messages.clear();
        }
        if (c.byShiftTab)
            keyboard::backtab(editor.get());
        else
            clickCell(c.col, 2);
        QApplication::processEvents();
        keyboard::escape(editor.get());
        QApplication::processEvents();

        EXPECT_TRUE(editor->isVisible()) << "Escape closed the window";
        EXPECT_EQ(editor->logic().table().cell(c.col, 2), c.refused ? stored : c.typed);
        EXPECT_TRUE(scripted.messages.shown().empty());
        press("CloseFormBtn");   // nothing refused is left: no question
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("Road Base"));
        if (!c.refused) {
            EXPECT_EQ(store.Planned[2].ChainageFrom, 35.0);
        }
        scripted.messages.clear();
        editor.reset();
    }
}

// A value refused as its typing ends (Tab) keeps the planner in its cell; a
// close that stores (the Close button, Alt+F4) and meets it there asks once,
// its message the store's own: drop the value and go on, everything else
// stored, or go back to it with nothing stored, its editor open on what was
// typed. Each refused value is met alone: its Tab holds the planner in it.
TEST_F(Typing, ACloseThatMeetsARefusedValueDropsItOrGoesBack)
{
    using platform::Answer;
    using plannedit::ChainageToCol;
    struct Refused {
        int col;
        int row;
        QString typed;
        QString message;
    };
    const Refused refused[] = {
        {ChainageFromCol, 4, QStringLiteral("1-2"),
         QStringLiteral("Ref 4, column \"Chainage from\": '1-2' is not a valid floating point value")},
        {ChainageToCol, 5, QStringLiteral("12.3.4"),
         QStringLiteral("Ref 5, column \"Chainage to\": '12.3.4' is not a valid floating point value")},
    };
    struct Case {
        const char* name;
        Answer answer;   // Yes drops, No goes back
    };
    const Case cases[] = {
        {"dropped", Answer::Yes},
        {"gone back", Answer::No},
    };
    for (const CloseWay& w : closeWays)
        for (const Refused& r : refused)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(w.name) + ", " + r.typed.toStdString() + ", " + c.name);
                openWithADescriptionTyped();
                clickCell(r.col, r.row);
                scripted.messages.expect(Answer::Ok);
                type(r.typed + QStringLiteral("\t"));
                scripted.messages.expect(c.answer);
                w.close(*this);

                const auto& shown = scripted.messages.shown();
                ASSERT_EQ(shown.size(), 2u);
                for (const auto& box : shown)
                    EXPECT_TRUE(box.text.startsWith(r.message)) << box.text.toStdString();
                EXPECT_EQ(shown[1].buttons, platform::Buttons::YesNo);
                if (c.answer == Answer::Yes) {
                    EXPECT_FALSE(editor->isVisible());
                    EXPECT_EQ(descriptions(), "Task 1|Road Base|Task 3|Task 4|Task 5");
                    EXPECT_EQ(store.Planned[4].ChainageFrom, 40.0);
                    EXPECT_EQ(store.Planned[5].ChainageTo, 55.0);
                } else {
                    ASSERT_TRUE(editor->isVisible());
                    EXPECT_EQ(descriptions(), "Task 1|Task 2|Task 3|Task 4|Task 5") << "stored on a close gone back";
                    EXPECT_EQ(editor->logic().table().col(), r.col);
                    EXPECT_EQ(editor->logic().table().row(), r.row);
                    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    ASSERT_NE(cellEditor, nullptr) << "no cell editor has the keyboard";
                    EXPECT_TRUE(grid().isAncestorOf(cellEditor));
                    EXPECT_EQ(cellEditor->text(), r.typed);
                    // What the planner types next corrects the value.
                    keyboard::typeOver(editor.get(), QStringLiteral("45"));
                    QApplication::processEvents();
                    EXPECT_EQ(editor->logic().table().cell(r.col, r.row), QStringLiteral("45"));
                }
                scripted.messages.clear();
                editor.reset();
            }
}

// Going back to a refused value in a column group the planner hid shows the
// group again: the cell is where the planner can see it and type.
TEST_F(Typing, GoingBackToAHiddenColumnShowsItAgain)
{
    using plannedit::RateCol;
    open();
    clickCell(RateCol, 2);
    scripted.messages.expect(platform::Answer::Ok);   // refused at its Tab, the planner kept in the cell
    type(QStringLiteral("1.2.3\t"));
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    press("ProdBtn");   // hides the production columns
    ASSERT_EQ(editor->logic().table().colWidth(RateCol), 0);
    scripted.messages.expect(platform::Answer::No);
    press("CloseFormBtn");

    ASSERT_TRUE(editor->isVisible());
    EXPECT_GT(editor->logic().table().colWidth(RateCol), 0);
    EXPECT_FALSE(child<QToolButton>("ProdBtn")->isChecked());
    EXPECT_EQ(editor->logic().table().col(), RateCol);
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr);
    EXPECT_TRUE(cellEditor->isVisible());
    EXPECT_EQ(cellEditor->text(), QStringLiteral("1.2.3"));
}

// A row command, a sort or Schedule that meets a refused value in a hidden
// column group tells it once, in the error box, and the planner is at it: its
// group shown again, the cell current and its editor open on what was typed.
// Nothing is stored, added or moved.
TEST_F(Typing, ACommandsRefusedCellIsToldOnceAtIt)
{
    using plannedit::RateCol;
    const char* commands[] = {"AddRowBtn", "MoveRowDownBtn", "DescendBtn", "ScheduleBtn"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        store = model::ProjectStore();
        plannedtest::makeProject(store, 5);
        store.Project.AutoSchedulePlanned = 0;
        const std::string before = descriptions();
        const double rate = store.Planned[2].ProductionRate;
        open();
        clickCell(RateCol, 2);
        scripted.messages.expect(platform::Answer::Ok);   // refused at its Tab, the planner kept in the cell
        type(QStringLiteral("1.2.3\t"));
        press("ProdBtn");   // hides the production columns
        ASSERT_EQ(editor->logic().table().colWidth(RateCol), 0);
        scripted.messages.clear();

        scripted.messages.expect(platform::Answer::Ok);
        press(command);

        const auto& shown = scripted.messages.shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Ref 2, column \"%1\": '1.2.3' is not a valid")
                                                 .arg(editor->logic().table().heading(RateCol))))
            << shown[0].text.toStdString();
        EXPECT_EQ(shown[0].caption, QStringLiteral("Error"));
        EXPECT_GT(editor->logic().table().colWidth(RateCol), 0);
        EXPECT_EQ(editor->logic().table().col(), RateCol);
        EXPECT_EQ(editor->logic().table().row(), 2);
        auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cellEditor, nullptr);
        EXPECT_TRUE(cellEditor->isVisible());
        EXPECT_EQ(cellEditor->text(), QStringLiteral("1.2.3"));
        EXPECT_EQ(descriptions(), before);
        EXPECT_EQ(store.Planned[2].ProductionRate, rate);
        keyboard::escape(cellEditor);
        scripted.messages.clear();
        editor.reset();
    }
}

// Every refill of the table refills the Details page: after Enter, F9 or
// Schedule the page shows what the row now holds.
TEST_F(Typing, DetailsShowTheStoredRowAfterEveryRefill)
{
    struct Way {
        const char* name;
        std::function<void(Typing&)> end;
    };
    const Way ways[] = {
        {"Enter", [](Typing& t) { t.type(QStringLiteral("\n")); }},
        {"keypad Enter",
         [](Typing& t) {
             keyboard::keypadEnter(t.editor.get());
             QApplication::processEvents();
         }},
        {"F9",
         [](Typing& t) {
             keyboard::chord(t.editor.get(), Qt::Key_F9);
             QApplication::processEvents();
         }},
        {"Schedule button", [](Typing& t) { t.press("ScheduleBtn"); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        store = model::ProjectStore();
        plannedtest::makeProject(store, 5);
        open();
        clickCell(DescriptionCol, 2);
        QApplication::processEvents();
        ASSERT_EQ(child<QLineEdit>("TaskEdit")->text(), QStringLiteral("Task 2"));
        type(QStringLiteral("Road Base\t40"));
        w.end(*this);
        EXPECT_EQ(model::readField(store.Planned[2].Description), QStringLiteral("Road Base"));
        EXPECT_EQ(child<QLineEdit>("TaskEdit")->text(), QStringLiteral("Road Base"));
        EXPECT_EQ(child<QLineEdit>("StartChgEdit")->text().toDouble(), 40.0);
        EXPECT_EQ(child<QLineEdit>("LSCEdit")->text().toDouble(), 40.0);
        editor.reset();
    }
}

} // namespace
