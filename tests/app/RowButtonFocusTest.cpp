#include "tests/app/AppFixture.h"

#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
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
};

class RowButtonFocus : public AppFixture, public ::testing::WithParamInterface<RowButtonCase> {
protected:
    // The editor's window, active as on a desktop, with the row button clicked.
    void check(QWidget& window)
    {
        const RowButtonCase& c = GetParam();
        auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        auto* grid = window.findChild<platform::StringGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(grid, nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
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
    onModal = [&](QDialog& dialog) {
        if (dialog.findChild<QAbstractButton*>(QString::fromLatin1(c.button))
            && dialog.findChild<platform::StringGrid*>(QString::fromLatin1(c.grid)))
            check(dialog);
        else if (c.via)
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(QString::fromLatin1(c.via)), Qt::LeftButton);
        return static_cast<int>(QDialog::Rejected);
    };
    ASSERT_NE(action(c.action), nullptr);
    action(c.action)->trigger();
    QApplication::processEvents();
    // A modeless editor is a window of its own.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!checked && w != form && w->isVisible() && w->findChild<QAbstractButton*>(QString::fromLatin1(c.button))
            && w->findChild<platform::StringGrid*>(QString::fromLatin1(c.grid)))
            check(*w);
    }
    onModal = nullptr;
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, RowButtonFocus,
    ::testing::Values(RowButtonCase{"Planned", "Planned1", "AddRowBtn", "PGrid", 1},
                      RowButtonCase{"Actual", "ActualTB", "AddRow", "AGrid", 1},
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
