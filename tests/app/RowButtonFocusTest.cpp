#include "tests/app/AppFixture.h"

#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>

namespace {

// A row button clicked with the mouse hands the keyboard to the grid, on the
// new row's first cell that takes typing: what is typed next goes into that
// row, and a space is a space, not a second press of the button.
struct RowButtonCase {
    const char* name;
    const char* action;       // the command that opens the editor
    const char* button;       // its row button
    const char* grid;
    int col;                  // the new row's first cell that takes typing
    const char* via = nullptr;   // a dialog's button that opens the editor from it
    int elements = 0;            // WBS elements, so that the typed 7 and 78 name one
};

// The widget of that name in window itself, not in a window it holds (a
// dialog keeps its detail dialog as a hidden child).
template <typename T>
T* own(QWidget& window, const char* name)
{
    for (T* w : window.findChildren<T*>(QString::fromLatin1(name)))
        if (w->window() == &window)
            return w;
    return nullptr;
}

// Clicks the tab of every page that holds w, as a user reaches a control on a
// page not shown.
void showPagesOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->currentWidget() == w)
            continue;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(w)).center());
        QApplication::processEvents();
    }
}

class RowButtonFocus : public AppFixture, public ::testing::WithParamInterface<RowButtonCase> {
protected:
    // The editor's window, active as on a desktop, with the row button clicked.
    void check(QWidget& window)
    {
        const RowButtonCase& c = GetParam();
        auto* button = own<QAbstractButton>(window, c.button);
        auto* grid = own<platform::StringGrid>(window, c.grid);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(grid, nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        showPagesOf(button);
        ASSERT_TRUE(button->isVisible());
        const platform::TextTable& table = grid->table();
        const int rowsBefore = table.rowCount();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        const int row = table.row();
        const int rows = table.rowCount();
        EXPECT_GE(rows, rowsBefore);
        keyboard::type(&window, QStringLiteral("7"));
        QApplication::processEvents();
        EXPECT_EQ(table.cell(c.col, row), QStringLiteral("7"));
        // A column may drop the space; it never presses the button again.
        keyboard::type(&window, QStringLiteral(" 8"));
        QApplication::processEvents();
        EXPECT_EQ(table.rowCount(), rows) << "a second row";
        EXPECT_TRUE(table.cell(c.col, row).startsWith(QLatin1Char('7'))) << table.cell(c.col, row).toStdString();
        EXPECT_TRUE(table.cell(c.col, row).endsWith(QLatin1Char('8'))) << table.cell(c.col, row).toStdString();
        checked = true;
    }

    bool checked = false;
};

TEST_P(RowButtonFocus, TypingGoesIntoTheNewRow)
{
    const RowButtonCase& c = GetParam();
    // A WBS cell takes only the number of an element the project has; any
    // other goes back to 1 as it is typed.
    for (int ref = 1; ref <= c.elements; ++ref) {
        model::element e;
        e.Ref = ref;
        model::writeField(e.Description, QStringLiteral("Element %1").arg(ref));
        if (ref > form->store().ElementCount()) {
            ASSERT_EQ(form->store().Elements.add(e), ref);
        }
    }
    const auto holdsEditor = [&](QWidget& w) {
        return own<QAbstractButton>(w, c.button) && own<platform::StringGrid>(w, c.grid);
    };
    onModal = [&](QDialog& dialog) {
        if (holdsEditor(dialog))
            check(dialog);
        else if (c.via)
            QTest::mouseClick(own<QAbstractButton>(dialog, c.via), Qt::LeftButton);
        return static_cast<int>(QDialog::Rejected);
    };
    ASSERT_NE(action(c.action), nullptr);
    action(c.action)->trigger();
    QApplication::processEvents();
    // A modeless editor is a window of its own.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!checked && w != form && w->isVisible() && holdsEditor(*w))
            check(*w);
    }
    onModal = nullptr;
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, RowButtonFocus,
    ::testing::Values(RowButtonCase{"Planned", "Planned1", "AddRowBtn", "PGrid", 1, nullptr, 78},
                      RowButtonCase{"Actual", "ActualTB", "AddRow", "AGrid", 1, nullptr, 78},
                      RowButtonCase{"Wbs", "TaskGroupTB", "AddRowTB", "DGrid", 1},
                      RowButtonCase{"WbsCode", "WBSCode1", "ToolButton1", "IGrid", 1},
                      RowButtonCase{"ActivityCode", "ActivityCode1", "ToolButton1", "IGrid", 1},
                      RowButtonCase{"CalendarHolidays", "CalendarTB", "AddBtn", "HGrid", 1, "NewBtn"},
                      RowButtonCase{"DateMilestones", "DateMilestones1", "AddBtn", "Grid", 1},
                      RowButtonCase{"ChgMilestones", "ChgMilestones1", "AddBtn", "Grid", 1},
                      RowButtonCase{"FreeTexts", "FreeText1", "AddBtn", "TextGrid", 1},
                      RowButtonCase{"SchematicTexts", "SchematicCreator1", "AddTextBtn", "TGrid", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
