// The planned editor driven as a planner drives it: clicks, Shift-clicks and
// keys on the real widgets, then the records the store holds.
#include "tests/planned/PlannedTestSupport.h"

#include "planned/TAssignForm.h"
#include "planned/TPlannedForm.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Each test opens the real planned form over a store of six tasks and drives it through QTest. The
// cases inside a test each reset the store and reopen the form, so no case sees another's edits.
struct ByHand : ::testing::Test {
    void SetUp() override
    {
        // A fixed short date format makes the typed dates, such as "32/05/2024", independent of
        // the machine's settings; TearDown resets it.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Any message or dialog the test did not expect is reported as a test failure.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // The checks below expect the six descriptions "Task 1" to "Task 6", in store order.
        plannedtest::makeProject(store, 6);
    }
    void open()
    {
        // Each call builds a new form over the current store. The loops reset editor before the
        // next case, so only one form is alive at a time.
        editor = std::make_unique<TPlannedForm>(store, scripted.services());
        editor->show();
        QApplication::setActiveWindow(editor.get());   // clicks give the focus, as on screen
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed here, before the date format is reset.
        editor.reset();
        model::setShortDateFormat(QString());
    }
    platform::StringGrid& grid(const char* name = "PGrid")
    {
        // Found by object name. PGrid is the task grid, and the link pages have their own grids,
        // such as SGrid and PredGrid.
        return *editor->findChild<platform::StringGrid*>(QString::fromLatin1(name));
    }
    void clickCell(int col, int row, Qt::KeyboardModifiers mods = {}, const char* name = "PGrid")
    {
        platform::StringGrid& g = grid(name);
        // Translates the grid's (col, row) into an index of the view's model through modelRow and
        // modelCol.
        const QModelIndex at = g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col));
        // Scrolling the cell into view first keeps the click point inside the viewport.
        g.scrollTo(at);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.visualRect(at).center());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}, const char* name = "PGrid")
    {
        platform::StringGrid& g = grid(name);
        QWidget* target = &g;
        // While a cell editor is open, keys go to it rather than to the grid, as they would on
        // screen. The last visible QLineEdit found is used.
        for (QLineEdit* edit : g.findChildren<QLineEdit*>())
            if (edit->isVisible())
                target = edit;
        QTest::keyClick(target, k, mods);
    }
    void type(const QString& text, const char* name = "PGrid")
    {
        platform::StringGrid& g = grid(name);
        // The editor is looked up again for each character, because the first key can open a cell
        // editor that the following keys must reach.
        for (QChar c : text) {
            QWidget* target = &g;
            for (QLineEdit* edit : g.findChildren<QLineEdit*>())
                if (edit->isVisible())
                    target = edit;
            QTest::keyClicks(target, QString(c));
        }
    }
    void button(const char* name)
    {
        auto* b = editor->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Brings the page holding the named widget to the front, as a click on its tab does.
    void showPage(const char* name)
    {
        QWidget* w = editor->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // Walks up from the widget. A tab page sits inside the QTabWidget's own stack, so the tab
        // widget is its grandparent; indexOf confirms the page is one of its tabs. Pages inside
        // nested tab widgets are brought forward too.
        for (QWidget* p = w; p->parentWidget(); p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
        QApplication::processEvents();
    }
    std::vector<plannedtest::IdLink> links(int id) const { return plannedtest::linksById(store, id); }
    // Descriptions in store order, compared against the tasks expected to remain after a delete.
    QStringList descriptions() const
    {
        QStringList out;
        for (int i = 1; i <= store.PlannedCount(); ++i)
            out << model::readField(store.Planned[i].Description);
        return out;
    }

    model::ProjectStore store;
    platform::ScriptedServices scripted;
    std::unique_ptr<TPlannedForm> editor;
};

// Mouse and keys set the row range; "Delete row" removes exactly its tasks.
TEST_F(ByHand, DeleteRowRemovesTheRangeTheUserSelected)
{
    struct Case {
        const char* name;
        std::function<void(ByHand&)> select;
        QStringList left;
    };
    // Rows are numbered from 1 as on screen. A click on row 2 and a Shift-click on row 4 select
    // Tasks 2 to 4, leaving 1, 5 and 6. A plain Down after the range 1 to 3 selects row 4 alone,
    // so only Task 4 goes.
    const Case cases[] = {
        {"click", [](ByHand& t) { t.clickCell(2, 3); }, {"Task 1", "Task 2", "Task 4", "Task 5", "Task 6"}},
        {"click, Shift-click below",
         [](ByHand& t) {
             t.clickCell(2, 2);
             t.clickCell(2, 4, Qt::ShiftModifier);
         },
         {"Task 1", "Task 5", "Task 6"}},
        {"click, Shift-click above",
         [](ByHand& t) {
             t.clickCell(3, 5);
             t.clickCell(2, 3, Qt::ShiftModifier);
         },
         {"Task 1", "Task 2", "Task 6"}},
        {"click, Shift+Down twice",
         [](ByHand& t) {
             t.clickCell(2, 2);
             t.key(Qt::Key_Down, Qt::ShiftModifier);
             t.key(Qt::Key_Down, Qt::ShiftModifier);
         },
         {"Task 1", "Task 5", "Task 6"}},
        {"Shift+Up from a click",
         [](ByHand& t) {
             t.clickCell(2, 6);
             t.key(Qt::Key_Up, Qt::ShiftModifier);
         },
         {"Task 1", "Task 2", "Task 3", "Task 4"}},
        {"a plain Down after the range starts it again",
         [](ByHand& t) {
             t.clickCell(2, 1);
             t.clickCell(2, 3, Qt::ShiftModifier);
             t.key(Qt::Key_Down);
         },
         {"Task 1", "Task 2", "Task 3", "Task 5", "Task 6"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh six-task store and a new form, so earlier deletes do not
        // carry over.
        store = model::ProjectStore();
        plannedtest::makeProject(store, 6);
        open();
        c.select(*this);
        // Selecting must not change the tasks; if the count were not 6 here, the delete result
        // would not show the selection.
        if (store.PlannedCount() != 6)
            ADD_FAILURE() << c.name << ": the selection changed the tasks";
        button("DeleteRowBtn");
        EXPECT_EQ(descriptions(), c.left) << c.name;
        EXPECT_TRUE(scripted.messages.shown().empty()) << c.name;
        // The range ends on the new current row.
        const platform::RowRange range = editor->logic().table().rowRange();
        EXPECT_EQ(range.start, range.end) << c.name;
        editor.reset();
    }
}

// A task linked to itself is refused where it is entered, with the warning
// for a self predecessor; the other links typed with it are stored.
TEST_F(ByHand, ASelfLinkIsRefusedWhereItIsEntered)
{
    struct Case {
        const char* name;
        std::function<void(ByHand&)> enter;
        std::vector<plannedtest::IdLink> linksOf2;
    };
    const Case cases[] = {
        {"own Ref typed on the Successors page",
         [](ByHand& t) {
             t.showPage("SGrid");
             // With task 2 current, 3 is typed into the first column of row 1 and 2 into row 2.
             // The 2 is the task itself and is refused, while the 3 is stored, so task 3 gains
             // task 2 as a predecessor.
             t.clickCell(2, 1, {}, "SGrid");
             t.key(Qt::Key_Left, {}, "SGrid");
             t.type(QStringLiteral("3"), "SGrid");
             t.key(Qt::Key_Down, {}, "SGrid");
             t.type(QStringLiteral("2"), "SGrid");
             t.key(Qt::Key_Enter, Qt::KeypadModifier, "SGrid");
         },
         {}},
        {"the task itself picked for a successor",
         [](ByHand& t) {
             // The picker dialog is answered by script. It selects grid rows 2 and 1, presses
             // BitBtn3 for each, and then accepts.
             t.scripted.dialogs.setAnswer([](QDialog& dialog) {
                 auto& picker = dynamic_cast<TAssignForm&>(dialog);
                 auto* view = picker.findChild<QTableView*>(QStringLiteral("AGrid"));
                 for (int row : {2, 1}) {   // tasks 3 and 2
                     view->setCurrentIndex(view->model()->index(row, 0));
                     picker.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
                 }
                 return QDialog::Accepted;
             });
             t.button("BitBtn4");
         },
         {}},
    };
    for (const Case& c : cases) {
        store = model::ProjectStore();
        plannedtest::makeProject(store, 6);
        open();
        // Task 2 is made current; every case enters links for it.
        clickCell(2, 2);
        // Exactly one warning is expected, and it is answered with Ok.
        scripted.messages.expect(platform::Answer::Ok);
        c.enter(*this);
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << c.name;
        EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Cannot have self as Predecessor")) << c.name;
        EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Warning")) << c.name;
        EXPECT_EQ(links(2), c.linksOf2) << c.name;
        EXPECT_EQ(links(3), (std::vector<plannedtest::IdLink>{{2, 2, 0}})) << c.name;
        // None of task 2's successors may be task 2 itself.
        for (int s = 1; s <= store.Planned[2].SuccessorCount; ++s)
            EXPECT_NE(store.Planned[2].Successors[s], 2) << c.name;
        scripted.messages.clear();
        editor.reset();
    }
}

// A link whose relation the task lacks shows an empty "Rel" on the
// Predecessors page and is stored as FS; a typed link gets "BS" as it is typed.
TEST_F(ByHand, PredecessorPageFillsAnEmptyRelationWithFS)
{
    // Task 3 gets one link from task 1 through the helper. The second predecessor is written
    // straight into the arrays, so it has no relation or lag of its own.
    plannedtest::link(store.Planned[3], 1, 0, 0);
    store.Planned[3].PredecessorRefs[2] = 2;     // a second predecessor without relation or lag
    store.Planned[3].PredecessorCount = 2;
    open();
    clickCell(2, 3);
    showPage("PredGrid");
    // Row 3 of the predecessor grid is the first empty row after the two existing links.
    clickCell(2, 3, {}, "PredGrid");
    key(Qt::Key_Left, {}, "PredGrid");
    type(QStringLiteral("4"), "PredGrid");       // a third, Rel and Lag left empty
    key(Qt::Key_Return, {}, "PredGrid");
    EXPECT_EQ(links(3), (std::vector<plannedtest::IdLink>{{1, 0, 0}, {2, 1, 0}, {4, 2, 0}}));
}

// The constraint picker: a date chosen in its calendar or typed over its
// whole text reaches the row and the store; a text that is no date is
// refused and the row keeps its constraint.
TEST_F(ByHand, ConstraintPickerDateReachesTheRow)
{
    struct Case {
        const char* name;
        std::function<void(QDateEdit&)> choose;
        QDate stored;
        bool error;
    };
    const QDate chosen(2024, 5, 20);
    const Case cases[] = {
        {"chosen in the calendar",
         [&](QDateEdit& picker) {
             QCalendarWidget* calendar = picker.calendarWidget();
             calendar->setSelectedDate(chosen);
             QTest::keyClick(calendar, Qt::Key_Return);
         },
         chosen, false},
        {"typed over the whole text",
         [&](QDateEdit& picker) {
             picker.setFocus();
             // Ctrl+A selects the whole text, so the typed date replaces it rather than going into
             // one section.
             QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(&picker, chosen.toString(model::shortDateFormat()));
             QTest::keyClick(&picker, Qt::Key_Tab);
         },
         chosen, false},
        {"typed, not a date",
         [&](QDateEdit& picker) {
             picker.setFocus();
             QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
             // Day 32 exists in no month, so this text can never be a date.
             QTest::keyClicks(&picker, QStringLiteral("32/05/2024"));
             QTest::keyClick(&picker, Qt::Key_Tab);
             // Kept for its correction; the planner gives it up.
             QTest::keyClick(&picker, Qt::Key_Escape);
         },
         QDate(), true},   // the constraint it had
    };
    for (const Case& c : cases) {
        store = model::ProjectStore();
        plannedtest::makeProject(store, 6);
        open();
        // With task 2 current, the picker's page is brought forward so the picker is visible and
        // can take input.
        clickCell(2, 2);
        showPage("ConstraintPicker");
        auto* picker = editor->findChild<QDateEdit*>(QStringLiteral("ConstraintPicker"));
        const QDate before = model::dateOf(store.Planned[2].ConstraintDate);
        ASSERT_TRUE(picker->isEnabled()) << c.name;
        if (c.error)
            scripted.messages.expect(platform::Answer::Ok);
        c.choose(*picker);
        // The row is clicked and entered with Return before the store is read.
        clickCell(2, 2);
        key(Qt::Key_Return);
        // A chosen date sets constraint type 3 with that date. A refused text leaves type 0 and
        // the date the task had before.
        EXPECT_EQ(store.Planned[2].ConstraintType, c.error ? 0 : 3) << c.name;
        EXPECT_EQ(model::dateOf(store.Planned[2].ConstraintDate), c.error ? before : c.stored) << c.name;
        EXPECT_EQ(scripted.messages.shown().size(), c.error ? 1u : 0u) << c.name;
        scripted.messages.clear();
        editor.reset();
    }
}

// The Details page names the three activity codes by the project's titles,
// also when they change while the editor is open.
TEST_F(ByHand, CodeLabelsShowTheProjectsCodeTitles)
{
    store.ActivityCodeTitles[1] = QStringLiteral("Crew");
    store.ActivityCodeTitles[2] = QStringLiteral("Area");
    store.ActivityCodeTitles[3] = QStringLiteral("Shift");
    open();
    showPage("ActCode1Label");
    auto label = [&](const char* name) { return editor->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(label("ActCode1Label"), QStringLiteral("Crew"));
    EXPECT_EQ(label("ActCode2Label"), QStringLiteral("Area"));
    EXPECT_EQ(label("ActCode3Label"), QStringLiteral("Shift"));
    // The edit is made through changeStore with the services' editor list. The open form's label
    // then reads "Zone" without being reopened.
    platform::changeStore(scripted.services().editors, [&] { store.ActivityCodeTitles[2] = QStringLiteral("Zone"); });
    EXPECT_EQ(label("ActCode2Label"), QStringLiteral("Zone"));
}

// After the rows change under the current cell, the Details and link pages
// show the task the current row now holds.
TEST_F(ByHand, PagesFollowTheCurrentRowsTaskAfterTheRowsChange)
{
    struct Case {
        const char* name;
        std::function<void(ByHand&)> act;
    };
    const Case cases[] = {
        {"heading sort",
         [](ByHand& t) {
             platform::StringGrid& g = t.grid();
             const int section = g.tableModel().modelCol(plannedit::StartCol);
             g.scrollTo(g.tableModel().index(0, section));
             QHeaderView* top = g.horizontalHeader();
             // After scrolling the Start heading into view, the click lands 5 pixels into that
             // section to sort by the column.
             QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(top->sectionViewportPosition(section) + 5, 5));
         }},
        {"delete row", [](ByHand& t) { t.button("DeleteRowBtn"); }},
        {"add row", [](ByHand& t) { t.button("AddRowBtn"); }},
        {"saved sequence after a sort",
         [](ByHand& t) {
             ASSERT_TRUE(t.editor->logic().sortByColumn(plannedit::StartCol));
             t.button("DescendBtn");
         }},
    };
    for (const Case& c : cases) {
        store = model::ProjectStore();
        plannedtest::makeProject(store, 6);
        for (int i = 1; i <= 6; ++i)
            store.Planned[i].Start = 45400.0 - i;   // the last task starts first
        // Task 6 gets a predecessor, so at least one task's link page has content to compare.
        plannedtest::link(store.Planned[6], 2, 1, 0);
        open();
        clickCell(2, 1);
        c.act(*this);
        // The form is asked which task the current row holds after the change; the pages must show
        // that task, whatever moved.
        const int row = editor->logic().table().row();
        const int ref = editor->logic().refOfRow(row);
        ASSERT_GE(ref, 1) << c.name;
        auto text = [&](const char* name) { return editor->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
        EXPECT_EQ(text("TaskEdit"), model::readField(store.Planned[ref].Description)) << c.name;
        const model::planned& t = store.Planned[ref];
        // Cell (1, 1) of PredGrid holds the first predecessor's Ref, or is empty for a task that
        // has none.
        EXPECT_EQ(editor->pages().PredGrid.cell(1, 1),
                  t.PredecessorCount > 0 ? QString::number(t.PredecessorRefs[1]) : QString())
            << c.name;
        editor.reset();
    }
}

// Enter stores and refills the table; the cell and the scroll stay, so the
// next click on the same spot lands in the same column.
TEST_F(ByHand, EnterKeepsTheCellAndTheScrollSoTypingLandsWhereItWasAimed)
{
    open();
    // The code column must have a width, otherwise the click below would land on no cell.
    ASSERT_GT(editor->logic().table().colWidth(plannedit::Code1Col), 0);
    platform::StringGrid& g = grid();
    struct Step {
        const char* typed;
        int code;
    };
    // Scrolled fully right; this position is the one each Enter must keep.
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());   // scrolled right
    const int scroll = g.horizontalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    // Two entries, so the second click aims at the spot the first one left. If the scroll were
    // lost, that click would land in another column.
    for (const Step step : {Step{"2", 2}, Step{"1", 1}}) {
        clickCell(plannedit::Code1Col, 1);
        type(QString::fromLatin1(step.typed));
        key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(store.Planned[1].ActivityCode1, step.code) << step.typed;
        EXPECT_EQ(editor->logic().table().col(), plannedit::Code1Col) << step.typed;
        EXPECT_EQ(editor->logic().table().row(), 1) << step.typed;
        EXPECT_EQ(g.horizontalScrollBar()->value(), scroll) << step.typed;
    }
}

// The computed columns take no typing: no cell editor opens on them and
// no key changes what they show.
TEST_F(ByHand, ComputedColumnsTakeNoTyping)
{
    open();
    platform::StringGrid& g = grid();
    auto editorOpen = [&] {
        for (QLineEdit* edit : g.findChildren<QLineEdit*>())
            if (edit->isVisible())
                return true;
        return false;
    };
    // For each computed column, Backspace, a typed digit, F2 and a double click must all leave it
    // without an editor and showing the same text.
    for (int col : {plannedit::LengthCol, plannedit::OverallDurationCol, plannedit::AverageRateCol, plannedit::StartCol,
                    plannedit::FinishCol, plannedit::FreeFloatCol, plannedit::TotalFloatCol}) {
        clickCell(col, 2);
        const QString before = editor->logic().table().cell(col, 2);
        key(Qt::Key_Backspace);
        type(QStringLiteral("7"));
        key(Qt::Key_F2);
        EXPECT_FALSE(editorOpen()) << col;
        const platform::TextTableModel& m = g.tableModel();
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {},
                           g.visualRect(m.index(platform::TextTableModel::modelRow(2), m.modelCol(col))).center());
        EXPECT_FALSE(editorOpen()) << col;
        // Escape drops anything a key may have started before the cell is compared.
        key(Qt::Key_Escape);
        EXPECT_EQ(editor->logic().table().cell(col, 2), before) << col;
    }
    // "Chainage duration" stays open to typing: it sets the production rate.
    clickCell(plannedit::ChainageDurationCol, 2);
    type(QStringLiteral("4"));
    EXPECT_TRUE(editorOpen());
}

} // namespace
