/*
 * Widget-level tests of the filter list window, the WBS and activity-code filter editors, and the
 * activity-code value window, driven through QTest mouse clicks and keyboard helpers. The Forms
 * fixture holds a ProjectStore with three elements and a ScriptedServices through which the forms
 * open nested dialogs, show message boxes and reach the clipboard. Answers are scripted before the
 * action that opens them, and anything unscripted fails the test. Widgets are found by object
 * name, so renaming a child breaks these tests. Each test then checks both the widgets and what
 * the store holds after OK, close, Escape or a command.
 */
#include "structure/TActivityCodeValueForm.h"
#include "structure/TFilterForm.h"
#include "structure/TFilterListForm.h"

#include "model/FilterKinds.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PlannerDialog.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <memory>

namespace {

using model::FilterKind;

// Finds a child button by object name and left-clicks it. Button defaults to QPushButton; the code
// value window's buttons need QToolButton. The ASSERT only returns from this helper, so a missing
// button fails the test while the caller carries on.
template <class Button = QPushButton>
void click(QWidget& form, const char* name)
{
    auto* b = form.findChild<Button*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

void clickCell(platform::StringGrid& grid, int col, int row)
{
    // Maps the grid's column and row through TextTableModel::modelRow and modelCol into a model
    // index. Unlike table().setCell, this goes through the grid's own click handling.
    const QModelIndex index = grid.tableModel().index(platform::TextTableModel::modelRow(row),
                                                      grid.tableModel().modelCol(col));
    // Scrolling first keeps visualRect on screen, so the click at its centre lands on the cell,
    // even for row 1000-style rows out of view.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

platform::StringGrid& gridOf(QWidget& form, const char* name)
{
    // The found grid is dereferenced without a null check, so the name must exist in the form.
    auto* grid = testsupport::child<platform::StringGrid>(form, QString::fromLatin1(name));
    return *grid;
}

struct Forms : ::testing::Test {
    model::ProjectStore project;
    platform::ScriptedServices scripted;

    void SetUp() override
    {
        // Any dialog or message the test did not script fails the current test, with its
        // description.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // Together with the element a new store holds, these give the three elements the WBS tests
        // count.
        for (int e = 2; e <= 3; ++e)
            ASSERT_TRUE(project.InsertElement(e));
    }

    // Nested dialogs are driven by fn after they are shown; fn returns the result.
    void answer(std::function<int(QDialog&)> fn)
    {
        // The dialog is shown before fn runs so clicks land on visible widgets. fn's return value
        // becomes the dialog's result for the form that opened it.
        scripted.dialogs.setAnswer([fn](QDialog& d) {
            d.show();
            return fn(d);
        });
    }
};

// ---- Filters ----

TEST_F(Forms, NewOnAnEmptyKindOpensTheWbsEditorAndSelectsTheFilter)
{
    TFilterListForm form(project, scripted.services());
    form.show();
    // On an empty project every kind is unticked with an empty box; only New is enabled.
    for (FilterKind kind : model::AllFilterKinds) {
        const auto& w = form.widgets(kind);
        EXPECT_FALSE(w.check->isChecked());
        EXPECT_EQ(w.box->count(), 0);
        EXPECT_FALSE(w.editBtn->isEnabled());
        EXPECT_FALSE(w.deleteBtn->isEnabled());
        EXPECT_TRUE(w.newBtn->isEnabled());
    }
    QString shown;
    answer([&shown](QDialog& d) {
        shown = d.windowTitle();
        // Three elements, new-values flag 1: three rows "yes" "yes".
        platform::StringGrid& grid = gridOf(d, "FGrid");
        // Rows are a heading row plus one per element: 1 + 3 = 4.
        EXPECT_EQ(grid.table().rowCount(), 4);
        EXPECT_EQ(grid.table().cell(2, 3), "yes");
        // Column 2 row 2 goes to "no"; two clicks on column 3 row 1 return it to "yes".
        clickCell(grid, 2, 2);
        clickCell(grid, 3, 1);
        clickCell(grid, 3, 1);
        // BitBtn1 is the WBS editor's OK, and the dialog's result after it is handed back.
        click(d, "BitBtn1");
        return d.result();
    });
    // New opens the editor through the scripted dialogs; when it returns, the filter is selected
    // but not ticked.
    click(form, "WBSNewBtn");

    EXPECT_EQ(shown, "WBS Filter");
    const auto& w = form.widgets(FilterKind::Wbs);
    ASSERT_EQ(w.box->count(), 1);
    EXPECT_EQ(w.box->currentText(), "Filter one");
    EXPECT_FALSE(w.check->isChecked());
    EXPECT_TRUE(w.editBtn->isEnabled());
    const model::GroupFilter& filter = project.GroupFilters[1];
    EXPECT_EQ(filter.entry(2)->ShowPlanned, 0);
    EXPECT_EQ(filter.entry(1)->ShowActual, 1) << "two clicks return to yes";

    // Picking ticks the box; OK applies it and marks the element hidden.
    w.box->activated(0);
    EXPECT_TRUE(w.check->isChecked());
    // With both flags of entry 2 cleared, OK applies filter 1 and hides element 2. It also reports
    // the project modified and in need of a redraw.
    project.GroupFilters[1].entry(2)->ShowActual = 0;
    click(form, "BitBtn1");
    EXPECT_EQ(project.WorkingLayout.ChosenGroupFilter, 1);
    EXPECT_EQ(project.Elements[2].Visible, 0);
    EXPECT_TRUE(form.changes().modified);
    EXPECT_TRUE(form.changes().redraw);
}

TEST_F(Forms, NewEditAndDeleteCarryOneGlyphEachAcrossTheKinds)
{
    TFilterListForm form(project, scripted.services());
    // Renders each button's icon at 16x16 so glyphs can be compared pixel by pixel.
    const auto image = [](QAbstractButton* b) { return b->icon().pixmap(16, 16).toImage(); };
    const auto& wbs = form.widgets(FilterKind::Wbs);
    for (FilterKind kind : model::AllFilterKinds) {
        const auto& w = form.widgets(kind);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(w.newBtn), static_cast<QAbstractButton*>(w.editBtn),
                                   static_cast<QAbstractButton*>(w.deleteBtn)})
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        // Every kind's New, Edit and Delete glyphs match the WBS kind's, while the three glyphs
        // differ from one another.
        EXPECT_EQ(image(w.newBtn), image(wbs.newBtn));
        EXPECT_EQ(image(w.editBtn), image(wbs.editBtn));
        EXPECT_EQ(image(w.deleteBtn), image(wbs.deleteBtn));
    }
    EXPECT_NE(image(wbs.newBtn), image(wbs.editBtn));
    EXPECT_NE(image(wbs.editBtn), image(wbs.deleteBtn));
    EXPECT_NE(image(wbs.newBtn), image(wbs.deleteBtn));
    // Drawn, not blank.
    EXPECT_NE(image(wbs.deleteBtn), QImage(image(wbs.deleteBtn).size(), image(wbs.deleteBtn).format()));
}

TEST_F(Forms, WbsFilterEditorHasAnEmptyStatusBarAtTheBottom)
{
    ASSERT_EQ(model::addFilter(project, FilterKind::Wbs), 1);
    TFilterForm editor(project, scripted.services(), 1);
    editor.show();
    // Waiting for exposure lets the layout settle before geometries are compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* bar = editor.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    auto* ok = editor.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    // The status bar lies wholly below the OK button.
    EXPECT_GT(bar->geometry().top(), ok->geometry().bottom());
    // After Show None and a cell click, the bar still shows no message and holds no labels.
    click(editor, "ShowNoneBtn");
    clickCell(gridOf(editor, "FGrid"), 2, 1);
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    EXPECT_TRUE(bar->findChildren<QLabel*>().isEmpty());
}

TEST_F(Forms, UntickThenCloseBoxKeepsTheZeroAndMarksModified)
{
    ASSERT_EQ(model::addFilter(project, FilterKind::Code2), 1);
    project.WorkingLayout.ChosenAC2Filter = 1;
    TFilterListForm form(project, scripted.services());
    form.show();
    const auto& w = form.widgets(FilterKind::Code2);
    ASSERT_TRUE(w.check->isChecked());
    // A real click on the box unticks it. Closing without OK keeps the 0 already written and
    // leaves no item current.
    QTest::mouseClick(w.check, Qt::LeftButton);
    form.close();
    EXPECT_EQ(project.WorkingLayout.ChosenAC2Filter, 0);
    EXPECT_EQ(w.box->currentIndex(), -1);
    EXPECT_TRUE(form.changes().modified);
}

TEST_F(Forms, DeleteTwoOfThreeAndAChoiceBeyondTheCount)
{
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(model::addFilter(project, FilterKind::Code3), k);
    project.AC3Filters[3].SetName(QStringLiteral("last"));
    // Choice 2 is box index 1, since the box counts from 0 and filters from 1.
    project.WorkingLayout.ChosenAC3Filter = 2;
    TFilterListForm form(project, scripted.services());
    form.show();
    const auto& w = form.widgets(FilterKind::Code3);
    EXPECT_EQ(w.box->currentIndex(), 1);
    // Deleting the chosen filter leaves two, selects "last", and sets the stored choice to 0.
    click(form, "AC3DeleteBtn");
    EXPECT_EQ(w.box->count(), 2);
    EXPECT_EQ(w.box->currentText(), "last");
    EXPECT_EQ(project.WorkingLayout.ChosenAC3Filter, 0) << "the deleted choice";

    // A choice of 5 with two filters: reshowing ticks the box with no current item and Edit
    // disabled, and OK then writes 0.
    project.WorkingLayout.ChosenAC3Filter = 5;
    form.hide();
    form.show();
    EXPECT_TRUE(w.check->isChecked());
    EXPECT_EQ(w.box->currentIndex(), -1);
    EXPECT_FALSE(w.editBtn->isEnabled());
    click(form, "BitBtn1");
    EXPECT_EQ(project.WorkingLayout.ChosenAC3Filter, 0);
}

TEST_F(Forms, NewAtAHundredSaysSo)
{
    for (int k = 1; k <= model::FilterCapacity; ++k)
        ASSERT_EQ(model::addFilter(project, FilterKind::WbsCode), k);
    // Queues an Ok answer for the single warning that New at capacity shows.
    scripted.messages.expect(platform::Answer::Ok);
    TFilterListForm form(project, scripted.services());
    form.show();
    click(form, "WBSCNewBtn");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, "No more filters allowed");
    EXPECT_EQ(scripted.messages.shown()[0].caption, "Warning");
}

TEST_F(Forms, CodeEditorYesStoresZeroAndCancelAfterNewKeepsTheFilter)
{
    for (int v = 1; v <= 2; ++v)
        ASSERT_TRUE(project.InsertActivityCodeValue(1, v));
    TFilterListForm form(project, scripted.services());
    form.show();
    // A cancelled code editor after New still leaves the filter, named "Filter one" with one entry
    // per code value. The dialog title and CodeEdit carry the code's title.
    answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Activity Code 1 Filter");
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("CodeEdit"))->text(), "Activity Code 1");
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    click(form, "AC1NewBtn");
    ASSERT_EQ(project.AC1FilterCount(), 1);
    EXPECT_EQ(project.AC1Filters[1].Name(), "Filter one");
    EXPECT_EQ(project.AC1Filters[1].Count(), 2);

    answer([](QDialog& d) {
        platform::StringGrid& grid = gridOf(d, "VGrid");
        // "Yes" with a capital letter is not the exact "yes", so value 1 is stored as 00 while
        // value 2 keeps 1. HideByDefault is stored as ShowNewValues 0.
        grid.table().setCell(2, 1, QStringLiteral("Yes"));
        d.findChild<QRadioButton*>(QStringLiteral("HideByDefault"))->setChecked(true);
        click(d, "OKBtn");
        return d.result();
    });
    click(form, "AC1EditBtn");
    EXPECT_EQ(project.AC1Filters[1].entry(1)->ShowPlanned, 0);
    EXPECT_EQ(project.AC1Filters[1].entry(1)->ShowActual, 0);
    EXPECT_EQ(project.AC1Filters[1].entry(2)->ShowPlanned, 1);
    EXPECT_EQ(project.AC1Filters[1].ShowNewValues(), 0);
}

// New... and Delete clicked with the mouse keep no keyboard: what is typed at
// once never presses them again (Delete deleting the next filter, New making
// a filter no one asked for, its editor taking the rest of the typing as its
// name), nor any other button or box of the window.
struct FilterTyping : Forms {
    // Built after the Forms members, because base classes are constructed first, so project and
    // scripted already exist.
    TFilterListForm form{project, scripted.services()};

    void SetUp() override
    {
        Forms::SetUp();
        form.show();
        form.activateWindow();
        // The window must be active for the typed keys to reach its focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // New... of the WBS kind, its editor given a name and OK'd.
    void newFilter(const QString& name)
    {
        scripted.dialogs.setAnswer([name](QDialog& d) {
            // planner::answer drives the nested editor: it clicks into NameEdit, types the name
            // over it and presses OK.
            return planner::answer(d, [&name](QDialog& editor) {
                auto* nameEdit = editor.findChild<QLineEdit*>(QStringLiteral("NameEdit"));
                QTest::mouseClick(nameEdit, Qt::LeftButton);
                keyboard::typeOver(nameEdit, name);
                click(editor, "BitBtn1");
            });
        });
        click(form, "WBSNewBtn");
        // After the one New, any further dialog means typing pressed New again, so it fails and is
        // rejected.
        scripted.dialogs.setAnswer([](QDialog& d) {
            ADD_FAILURE() << "a second " << d.windowTitle().toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
    }
    // Joined by " | ", as a failure shows them.
    std::string names() const
    {
        QStringList out;
        for (int k = 1; k <= project.GroupFilterCount(); ++k)
            out << project.GroupFilters[k].Name();
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    // Typed at once, then the window's OK.
    void typeAndOk()
    {
        // The text contains spaces, the key that presses a focused button or ticks a focused box.
        keyboard::type(&form, QStringLiteral("Mobilise the site"));
        EXPECT_TRUE(form.isVisible()) << "a space pressed a button that closes the window";
        for (FilterKind kind : model::AllFilterKinds)
            EXPECT_EQ(form.widgets(kind).check->isChecked(), false) << "a space ticked a box";
        click(form, "BitBtn1");
    }
};

// The window opens with the keyboard on the first list, not on OK (first
// at the top right): a space typed at once neither closes it nor ticks a box.
TEST_F(FilterTyping, ASpaceTypedAsTheWindowOpensClosesNothing)
{
    // Focus starts on the WBS list box, not on any button.
    EXPECT_EQ(QApplication::focusWidget(), form.widgets(FilterKind::Wbs).box);
    typeAndOk();
}

TEST_F(FilterTyping, DeleteThenTypingDeletesNoMore)
{
    for (const char* name : {"Flt 1", "Flt 2", "Flt 3"})
        newFilter(QString::fromLatin1(name));
    ASSERT_EQ(names(), "Flt 1 | Flt 2 | Flt 3");
    // The third New left "Flt 3" selected, so Delete removes it. The typing after must delete no
    // more.
    click(form, "WBSDeleteBtn");
    ASSERT_EQ(names(), "Flt 1 | Flt 2");
    typeAndOk();
    EXPECT_EQ(names(), "Flt 1 | Flt 2");
    // Also checks that typing made no filter of the WBS code kind.
    EXPECT_EQ(project.WBSCFilterCount(), 0);
}

TEST_F(FilterTyping, NewThenTypingMakesNoOtherFilter)
{
    newFilter(QStringLiteral("Flt 1"));
    typeAndOk();
    EXPECT_EQ(names(), "Flt 1");
}

// A show flag changes by a click on its cell only: a key that moves the
// current cell onto a show cell, or along the show column, leaves the table
// and the stored flags as they were, in the WBS editor and in the code editor
// of every kind.
TEST_F(Forms, AMoveOntoAShowCellChangesNothingAndAClickToggles)
{
    // Two WBS codes and two values for each activity code. The WBS editor, with three elements,
    // shows three rows, and each code editor shows two.
    for (int v = 1; v <= 2; ++v) {
        ASSERT_TRUE(project.InsertWBSCode(v));
        for (int code = 1; code <= 3; ++code)
            ASSERT_TRUE(project.InsertActivityCodeValue(code, v));
    }
    struct Move {
        const char* name;
        std::function<void(platform::StringGrid&)> keys;
    };
    // Each move brings the current cell onto or along a show column by keyboard alone.
    const Move moves[] = {
        {"Right from row 1", [](platform::StringGrid& g) { keyboard::chord(&g, Qt::Key_Right); }},
        {"Tab from row 1", [](platform::StringGrid& g) { keyboard::tab(&g); }},
        {"Tab from a clicked cell",
         [](platform::StringGrid& g) {
             clickCell(g, 1, 1);
             keyboard::tab(&g);
         }},
        {"Down the show column",
         [](platform::StringGrid& g) {
             g.setCurrentCell(2, 1);
             keyboard::chord(&g, Qt::Key_Down);
         }},
    };
    // Same digit pairs as entriesOf. A missing filter gives "".
    const auto flags = [this](FilterKind kind) {
        const model::Filter* f = model::findFilter(project, kind, 1);
        std::string text;
        for (int k = 1; f && k <= f->Count(); ++k)
            text += std::to_string(f->entry(k)->ShowPlanned) + std::to_string(f->entry(k)->ShowActual) + " ";
        return text;
    };
    // Every cell from row 1 (the heading row 0 skipped), row by row, joined with '|'.
    const auto texts = [](const platform::StringGrid& g) {
        QStringList out;
        for (int r = 1; r < g.table().rowCount(); ++r)
            for (int c = 0; c < g.table().colCount(); ++c)
                out << g.table().cell(c, r);
        return out.join(QLatin1Char('|')).toStdString();
    };
    const auto editor = [this](FilterKind kind) -> std::unique_ptr<QDialog> {
        if (kind == FilterKind::Wbs)
            return std::make_unique<TFilterForm>(project, scripted.services(), 1);
        auto code = std::make_unique<TActCodeFilterForm>(project, scripted.services());
        // The kind is set before the filter number is given to the code editor.
        code->SetFilterKind(static_cast<int>(kind));
        code->setFilter(1);
        return code;
    };
    const auto opened = [&editor](FilterKind kind) {
        std::unique_ptr<QDialog> d = editor(kind);
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        // The grid gets focus so the key moves reach it.
        gridOf(*d, kind == FilterKind::Wbs ? "FGrid" : "VGrid").setFocus();
        return d;
    };
    const auto ok = [](QDialog& d, FilterKind kind) { click(d, kind == FilterKind::Wbs ? "BitBtn1" : "OKBtn"); };

    for (FilterKind kind : model::AllFilterKinds) {
        ASSERT_EQ(model::addFilter(project, kind), 1);
        // OK on a new filter stores its entries: three for WBS, two for a code.
        ok(*opened(kind), kind);                     // the filter gets its entries
        const std::string stored = flags(kind);
        ASSERT_EQ(stored, kind == FilterKind::Wbs ? "11 11 11 " : "11 11 ");
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(move.name) + ", kind " + std::to_string(static_cast<int>(kind)));
            std::unique_ptr<QDialog> d = opened(kind);
            platform::StringGrid& grid = gridOf(*d, kind == FilterKind::Wbs ? "FGrid" : "VGrid");
            const std::string shown = texts(grid);
            // Applies one move, then compares the table and, after OK, the stored flags with what
            // they were before.
            move.keys(grid);
            EXPECT_EQ(texts(grid), shown);
            ok(*d, kind);
            EXPECT_EQ(flags(kind), stored);
        }
        std::unique_ptr<QDialog> d = opened(kind);
        platform::StringGrid& grid = gridOf(*d, kind == FilterKind::Wbs ? "FGrid" : "VGrid");
        // A click on column 2 row 2 does toggle. The WBS editor clears only the planned flag,
        // giving "01", while a code editor stores the equal pair "00".
        clickCell(grid, 2, 2);
        EXPECT_EQ(grid.table().cell(2, 2).toStdString(), "no");
        ok(*d, kind);
        EXPECT_EQ(flags(kind), kind == FilterKind::Wbs ? "11 01 11 " : "11 00 ");
    }
}

// ---- Activity codes ----

struct CodeForm : Forms {
    std::unique_ptr<TActivityCodeValueForm> form;
    platform::StringGrid* grid = nullptr;

    void open(int code)
    {
        // The window takes the code to edit from the store, so it is set before the window is
        // built.
        project.EditedActivityCode = code;
        form = std::make_unique<TActivityCodeValueForm>(project, scripted.services());
        // grid points into the current form and is taken again on each open, since a new form
        // replaces the old one.
        grid = &gridOf(*form, "IGrid");
        form->show();
    }
};

// A code value is made with its name: a click or Down on an empty code's
// row with none typed makes no value.
TEST_F(CodeForm, AClickOrDownOnAnEmptyCodeMakesNoNamelessValue)
{
    open(2);
    EXPECT_EQ(form->windowTitle(), "Activity Code 2");
    // The placeholder row of an empty code shows this text in column 2 both before and after the
    // click and Down.
    EXPECT_EQ(grid->table().cell(2, 1), "16711680");
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("RefEdit"))->text(), "") << "no value yet";
    // A click and Down with nothing typed leave the code with no values and the table at heading
    // plus placeholder.
    clickCell(*grid, 1, 1);
    keyboard::chord(grid, Qt::Key_Down);
    EXPECT_EQ(project.ActivityCodeValueCount(2), 0);
    EXPECT_EQ(grid->table().rowCount(), 2);
    EXPECT_EQ(grid->table().cell(2, 1), "16711680");
}

// What is typed on an empty code's row, in its cell or in the panel, is
// value 1's once the planner leaves by any way that stores: the frame's
// close, Close, Enter, or a click on the row.
TEST_F(CodeForm, TypingOnAnEmptyCodesRowMakesValueOneWithIt)
{
    enum class Into { Cell, Panel };
    struct Case {
        const char* name;
        Into into;
        std::function<void(CodeForm&)> leave;
    };
    // The four ways out: the frame's close, the Close tool button, Enter on the grid, and a click
    // on row 1.
    const auto frame = [](CodeForm& t) { t.form->close(); };
    const auto closeButton = [](CodeForm& t) { click<QToolButton>(*t.form, "ToolButton10"); };
    const auto enter = [](CodeForm& t) { keyboard::returnKey(t.grid); };
    const auto clickRow = [](CodeForm& t) { clickCell(*t.grid, 1, 1); };
    const Case cases[] = {
        {"cell, close", Into::Cell, frame},   {"cell, Close", Into::Cell, closeButton},
        {"cell, Enter", Into::Cell, enter},   {"cell, click", Into::Cell, clickRow},
        {"panel, close", Into::Panel, frame}, {"panel, Close", Into::Panel, closeButton},
        {"panel, click", Into::Panel, clickRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store and a new window.
        project = model::ProjectStore();
        open(2);
        ASSERT_EQ(project.ActivityCodeValueCount(2), 0);
        // Activating the window lets typed keys reach the focused cell or field.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (c.into == Into::Cell) {
            ASSERT_TRUE(grid->setCurrentCell(1, 1));
            grid->setFocus();
            keyboard::type(grid, QStringLiteral("Bricks"));
        } else {
            auto* field = form->findChild<QLineEdit*>(QStringLiteral("DesEdit"));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            keyboard::typeOver(field, QStringLiteral("Bricks"));
        }
        c.leave(*this);
        // Enter and a row click may leave the window open, so it is closed to end every case the
        // same way.
        if (form->isVisible())
            form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(scripted.messages.shown().empty());
        // Exactly one value is made, holding the typed description, and no message was shown on
        // the way.
        ASSERT_EQ(project.ActivityCodeValueCount(2), 1);
        EXPECT_EQ(model::readField(project.ActivityCodeValues[2][1].Description), QStringLiteral("Bricks"));
        EXPECT_EQ(project.ActivityCodeValues[2][1].PlannedLineStyle, 1) << "the store's defaults for the rest";
    }
}

TEST_F(CodeForm, DashDashWritesThreeAndClosingStoresMarksAndRedraws)
{
    ASSERT_TRUE(project.InsertActivityCodeValue(1, 1));
    open(1);
    auto* style = form->findChild<QComboBox*>(QStringLiteral("PLineStyle"));
    ASSERT_NE(style, nullptr);
    // Setting the index and emitting activated acts as the user picking the third style, which the
    // grid shows as "3" in column 4.
    style->setCurrentIndex(2);
    style->activated(2);
    EXPECT_EQ(grid->table().cell(4, 1), "3");
    form->findChild<QLineEdit*>(QStringLiteral("CodeEdit"))->setText(QStringLiteral("Trades"));
    // ToolButton10 closes the window and stores the style and the title typed into CodeEdit.
    click<QToolButton>(*form, "ToolButton10");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(project.ActivityCodeValues[1][1].PlannedLineStyle, 3);
    EXPECT_EQ(project.ActivityCodeTitles[1], "Trades");
    EXPECT_TRUE(form->changes().modified);
    EXPECT_TRUE(form->changes().redraw);
}

TEST_F(CodeForm, ABadCellKeepsTheWindowOpen)
{
    ASSERT_TRUE(project.InsertActivityCodeValue(1, 1));
    const model::ActivityCodeValue stored = project.ActivityCodeValues[1][1];
    open(1);
    // Column 3 holds the planned width; the text is not a whole number.
    grid->table().setCell(3, 1, QStringLiteral("wide"));
    // Answering No to the YesNo question keeps the window open, stores nothing and leaves "wide"
    // in LineEdit.
    scripted.messages.expect(platform::Answer::No);
    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(
        "'wide' is not a valid integer value. Enter a whole number from 0 to 10000."));
    EXPECT_EQ(scripted.messages.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_FALSE(form->changes().modified);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("LineEdit"))->text(), "wide");

    // Dropped: the width goes back to the stored one, the rest is stored.
    scripted.messages.expect(platform::Answer::Yes);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(project.ActivityCodeValues[1][1].PlannedWidth, stored.PlannedWidth);
    EXPECT_TRUE(form->changes().modified);
}

// A command that stores first (Add, Enter) meets a refused cell: its message
// once in the untitled error box, the cell current, and the keyboard where
// the window corrects it: a width in its field, its text selected; any other
// column on the table. Nothing is added or stored.
TEST_F(CodeForm, ACommandsRefusedCellIsToldOnceWhereItIsCorrected)
{
    struct Case {
        const char* name;
        int col;
        const char* field;   // null: the table
        bool byEnter;
    };
    // Columns 3 and 7 are widths with their own fields; columns 4 and 9 are corrected on the
    // table. The bad text goes in row 2 while row 1 is current.
    const Case cases[] = {{"planned width, Add", 3, "LineEdit", false},
                          {"actual width, Enter", 7, "ALineEdit", true},
                          {"line style, Add", 4, nullptr, false},
                          {"hatch style, Enter", 9, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = model::ProjectStore();
        for (int v = 1; v <= 2; ++v)
            ASSERT_TRUE(project.InsertActivityCodeValue(1, v));
        const model::ActivityCodeValue stored = project.ActivityCodeValues[1][2];
        open(1);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        grid->table().setCell(c.col, 2, QStringLiteral("x"));
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        grid->setFocus();
        scripted.messages.expect(platform::Answer::Ok);
        if (c.byEnter)
            keyboard::returnKey(grid);
        else
            click<QToolButton>(*form, "ToolButton1");
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        const platform::MessageBoxCall& box = scripted.messages.shown()[0];
        EXPECT_TRUE(box.text.startsWith("'x' is not a valid integer value.")) << box.text.toStdString();
        EXPECT_TRUE(box.caption.isEmpty());
        EXPECT_EQ(box.icon, platform::Icon::Error);
        // The current cell moves to the refused cell, at row 2 and the case's column.
        EXPECT_EQ(grid->table().col(), c.col);
        EXPECT_EQ(grid->table().row(), 2);
        QWidget* focus = QApplication::focusWidget();
        if (c.field) {
            auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(focus, field);
            EXPECT_EQ(field->text(), "x");
            EXPECT_EQ(field->selectedText(), "x");
        } else {
            EXPECT_EQ(focus, grid);
        }
        EXPECT_EQ(project.ActivityCodeValueCount(1), 2);
        // Compares the whole value byte for byte, so any field stored by the command would show.
        EXPECT_EQ(std::memcmp(&project.ActivityCodeValues[1][2], &stored, sizeof stored), 0);
        scripted.messages.clear();
        // Rejecting closes the window without storing before the next case.
        form->reject();
    }
}

// Escape is Cancel: what was typed goes without a word, a refused width
// too; the close stores it.
TEST_F(CodeForm, EscapeLeavesWhatWasTypedWhereTheCloseStoresIt)
{
    struct Case {
        const char* field;
        const char* text;
        bool escape;
    };
    // Three fields typed then Escaped, and one closed with ToolButton10 to show that the close
    // does store.
    const Case cases[] = {
        {"CodeEdit", "Trades", true},
        {"DesEdit", "Bricks", true},
        {"LineEdit", "wide", true},
        {"DesEdit", "Bricks", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.escape ? " Escape" : " close"));
        project = model::ProjectStore();
        ASSERT_TRUE(project.InsertActivityCodeValue(1, 1));
        project.ActivityCodeTitles[1] = QStringLiteral("Codes");
        const model::ActivityCodeValue stored = project.ActivityCodeValues[1][1];
        scripted.messages.clear();
        open(1);
        auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        keyboard::typeOver(field, QString::fromLatin1(c.text));
        if (c.escape)
            keyboard::escape(field);
        else
            click<QToolButton>(*form, "ToolButton10");
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(scripted.messages.shown().empty());
        // kept is true only when the value's bytes and the title are both unchanged, which only
        // Escape should give.
        const bool kept = std::memcmp(&project.ActivityCodeValues[1][1], &stored, sizeof stored) == 0
                          && project.ActivityCodeTitles[1] == QStringLiteral("Codes");
        EXPECT_EQ(kept, c.escape);
    }
}

TEST_F(CodeForm, DeleteRefusedForAPlannedUseAndMoveDown)
{
    for (int v = 1; v <= 2; ++v)
        ASSERT_TRUE(project.InsertActivityCodeValue(3, v));
    // A planned task uses value 1 of code 3, so deleting value 1 is refused.
    model::planned task;
    task.ActivityCode3 = 1;
    ASSERT_NE(project.Planned.add(task), 0);
    open(3);
    scripted.messages.expect(platform::Answer::Ok);
    // ToolButton2 is Delete; the refusal message is shown once and both values remain.
    click<QToolButton>(*form, "ToolButton2");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, "Code in use - cannot delete");
    EXPECT_EQ(project.ActivityCodeValueCount(3), 2);

    // ToolButton5 moves value 1 down to 2. The task's ActivityCode3 follows it to 2, and so does
    // the current row.
    click<QToolButton>(*form, "ToolButton5");
    EXPECT_EQ(project.Planned[1].ActivityCode3, 2);
    EXPECT_EQ(grid->table().row(), 2);
}

TEST_F(CodeForm, CopyAndPasteThroughTheClipboard)
{
    open(1);
    // One tab-separated row. Paste makes one value from it, with the last field going to
    // ActualHatchStyle and the second shown in DesEdit.
    scripted.clipboard.setText(QStringLiteral("1\tbricks\t255\t2\t3\t4\t65280\t5\t2\t8"));
    click<QToolButton>(*form, "ToolButton8");
    ASSERT_EQ(project.ActivityCodeValueCount(1), 1);
    EXPECT_EQ(project.ActivityCodeValues[1][1].ActualHatchStyle, 8);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("DesEdit"))->text(), "bricks");

    // ToolButton7 copies a title line, CRLF, then the quoted headings, starting with "Ref".
    click<QToolButton>(*form, "ToolButton7");
    EXPECT_TRUE(scripted.clipboard.text().startsWith("Activity Code 1\r\n\"Ref\"\t"));
}

// Copy then Paste gives the values back: the title line and the quoted
// headings are this window's own and are skipped.
TEST_F(CodeForm, PastingItsOwnCopyChangesNothing)
{
    for (int v = 1; v <= 2; ++v)
        ASSERT_TRUE(project.InsertActivityCodeValue(1, v));
    model::writeField(project.ActivityCodeValues[1][1].Description, QStringLiteral("bricks"));
    model::writeField(project.ActivityCodeValues[1][2].Description, QStringLiteral("blocks"));
    project.ActivityCodeValues[1][2].ActualHatchStyle = 5;
    // Snapshot of the whole list to compare after Copy and Paste.
    const model::ActivityCodeValueList before = project.ActivityCodeValues[1];
    open(1);
    click<QToolButton>(*form, "ToolButton7");
    click<QToolButton>(*form, "ToolButton8");
    ASSERT_EQ(project.ActivityCodeValueCount(1), 2);
    for (int v = 1; v <= 2; ++v) {
        EXPECT_EQ(model::readField(project.ActivityCodeValues[1][v].Description),
                  model::readField(before[v].Description)) << v;
        EXPECT_EQ(std::memcmp(&project.ActivityCodeValues[1][v], &before[v], sizeof before[v]), 0) << v;
    }
}

// Copy then Paste through each code window's buttons gives back the values
// it copied, a code without values (shown as one placeholder row) included.
TEST_F(CodeForm, CopyThenPasteGivesEachCodesListBack)
{
    for (int code = 1; code <= 3; ++code) {
        for (int values : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << values << " values");
            // Empties the code from its last value down, since numbers above a deleted one would
            // shift.
            while (project.ActivityCodeValueCount(code) > 0)
                ASSERT_TRUE(project.DeleteActivityCodeValue(code, project.ActivityCodeValueCount(code)));
            for (int v = 1; v <= values; ++v) {
                ASSERT_TRUE(project.InsertActivityCodeValue(code, v));
                model::writeField(project.ActivityCodeValues[code][v].Description, QStringLiteral("Crew %1").arg(v));
                project.ActivityCodeValues[code][v].PlannedHatchStyle = v;
            }
            const model::ActivityCodeValueList before = project.ActivityCodeValues[code];
            open(code);
            click<QToolButton>(*form, "ToolButton7");
            click<QToolButton>(*form, "ToolButton8");
            // A code with no values copies its placeholder row, yet pasting it back must make no
            // value.
            ASSERT_EQ(project.ActivityCodeValueCount(code), values);
            for (int v = 1; v <= values; ++v)
                EXPECT_EQ(std::memcmp(&project.ActivityCodeValues[code][v], &before[v], sizeof before[v]), 0) << v;
            // Closing each form before the next open keeps one window at a time.
            form->close();
        }
    }
}

} // namespace
