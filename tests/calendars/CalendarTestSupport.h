/*
 * Shared fixture and helpers for the calendar window tests. The fixture fixes the short date
 * format and turns any unscripted call on the scripted services into a test failure. Two helpers
 * click a named button or a grid cell as a user would, and a reader flattens a text table into one
 * string per data row for comparison.
 */
#pragma once

#include "model/DayNumber.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/chart/ProgramDateReading.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calendartest {

// Dates written and read as dd/MM/yyyy whatever the machine's locale.
struct DayMonthYear : ::testing::Test {
    platform::ScriptedServices scripted;

    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Any call the test did not script is reported through ADD_FAILURE, so the test fails
        // instead of going on unnoticed.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // Clears the format set in SetUp so the next test does not inherit it.
    void TearDown() override { model::setShortDateFormat(QString()); }
};

inline void click(QWidget& form, const char* button)
{
    auto* b = form.findChild<QPushButton*>(QString::fromLatin1(button));
    // An ASSERT inside this helper ends only the helper; the calling test keeps running unless it
    // checks for fatal failures.
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A click on cell (col, row) of a grid, table numbering.
inline void clickCell(platform::StringGrid& grid, int col, int row)
{
    // Table coordinates are mapped to the model's own row and column before the index is taken.
    // Scrolling first keeps the cell's rectangle inside the viewport, so the click at its centre
    // lands on that cell.
    const QModelIndex index = grid.tableModel().index(platform::TextTableModel::modelRow(row),
                                                      grid.tableModel().modelCol(col));
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

// Columns first..last of every data row, each row's cells joined by '|'.
inline std::vector<std::string> rows(const platform::TextTable& table, int first, int last)
{
    std::vector<std::string> out;
    // Row 0 is skipped, so only data rows from 1 up are read.
    for (int row = 1; row < table.rowCount(); ++row) {
        std::string line;
        for (int col = first; col <= last; ++col)
            line += (col > first ? "|" : "") + table.cell(col, row).toStdString();
        out.push_back(line);
    }
    return out;
}

} // namespace calendartest
