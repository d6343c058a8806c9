#include "platform/CellDraw.h"
#include "platform/FormFont.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::StringGrid;
using platform::TextTable;

const QChar kEllipsis(0x2026);

// A number made for a column of the old tables, at its design width in
// Tahoma's pixels. mustShowWhole: it fits that width in Tahoma's 6 px digits
// (text rectangle: width less 3 px each side).
struct NumberCase {
    const char* name;
    int designWidth;
    const char* text;
    bool mustShowWhole;
};

class NumberCells : public ::testing::TestWithParam<NumberCase> {};

// Drawn as the grid draws it: the whole number, or its leading part and an
// ellipsis within the cell, never a number cut on the left.
TEST_P(NumberCells, ShowWholeOrElidedNeverCut)
{
    const NumberCase& c = GetParam();
    TextTable table(2);
    table.setColWidth(1, c.designWidth);
    table.fill(1, [&](int, int col) { return col == 1 ? QString::fromLatin1(c.text) : QStringLiteral("1"); });
    StringGrid grid;
    grid.setTable(table);
    grid.setColumnLook(1, {Qt::AlignRight, false});
    grid.resize(400, 200);
    grid.show();
    QApplication::processEvents();

    const int width = grid.columnWidth(grid.tableModel().modelCol(1));
    const platform::CellDraw draw = grid.drawDecision(1, 1);
    const QRect cell(0, 0, width, 20);
    const QString shown = platform::fittedCellText(draw, cell, grid.fontMetrics());
    const QString text = QString::fromLatin1(c.text);
    EXPECT_LE(grid.fontMetrics().horizontalAdvance(shown), platform::cellTextRect(cell).width()) << shown.toStdString();
    if (c.mustShowWhole) {
        EXPECT_EQ(shown, text);
    } else if (shown != text) {
        EXPECT_TRUE(shown.endsWith(kEllipsis) && text.startsWith(shown.chopped(1))) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grid, NumberCells,
    ::testing::Values(NumberCase{"RateInRateReport", 50, "1000.00", true},       // showed "000.00"
                      NumberCase{"LengthInRateReport", 50, "6000.000", false},   // showed "00.000"
                      NumberCase{"NegativeLength", 50, "-12345.678", false},
                      NumberCase{"PlannedLength", 55, "6000.000", false},        // showed "000.000"
                      NumberCase{"SmallInNarrow", 35, "12.5", true},
                      NumberCase{"RefWidthOnly", 26, "9999999999", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellText, ElidesOnlyNumbersAndCentredTextsThatDoNotFit)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 8);
    const QFontMetrics metrics(font);
    const QRect narrow(0, 0, 30, 20);
    const QString wide = QStringLiteral("123456789");
    const auto draw = [&](int flags) { return platform::CellDraw{wide, flags, {}, {}}; };
    // Texts are cut on the right as before; headings wrap.
    EXPECT_EQ(platform::fittedCellText(draw(Qt::AlignLeft | Qt::AlignVCenter), narrow, metrics), wide);
    EXPECT_EQ(platform::fittedCellText(draw(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap), narrow, metrics),
              wide);
    for (const int align : {int(Qt::AlignRight), int(Qt::AlignHCenter)}) {
        const QString shown = platform::fittedCellText(draw(align | Qt::AlignVCenter), narrow, metrics);
        EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QLatin1Char('1'))) << shown.toStdString();
    }
    const QRect roomy(0, 0, 200, 20);
    EXPECT_EQ(platform::fittedCellText(draw(Qt::AlignRight | Qt::AlignVCenter), roomy, metrics), wide);
}

// A width dragged in a number column is stored so that it is drawn again as
// dragged, and the stored width is the design width in Tahoma's digits.
TEST(NumberColumns, WidenByTheDigitScaleAndStoreBack)
{
    TextTable table(3);
    table.setColWidth(1, 50);
    table.setColWidth(2, 50);
    StringGrid grid;
    grid.setTable(table);
    grid.setColumnLook(1, {Qt::AlignRight, false});
    const double scale = platform::numberWidthScale(grid.font());
    EXPECT_EQ(grid.columnWidth(grid.tableModel().modelCol(1)), static_cast<int>(std::ceil(50 * scale - 1e-9)));
    EXPECT_EQ(grid.columnWidth(grid.tableModel().modelCol(2)), 50);      // text column as designed
    const int dragged = grid.columnWidth(grid.tableModel().modelCol(1)) + 20;
    grid.setColumnWidth(grid.tableModel().modelCol(1), dragged);
    EXPECT_LE(std::abs(static_cast<int>(std::ceil(table.colWidth(1) * scale - 1e-9)) - dragged), 1);
}

} // namespace

namespace {

// A heading row given a new height pushes the cells down with it.
TEST(GridHeading, CellsStartBelowAHeadingMadeTaller)
{
    TextTable table(3);
    table.fill(5, [](int record, int col) { return QStringLiteral("%1.%2").arg(record).arg(col); });
    StringGrid grid;
    grid.setTable(table);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    for (const int height : {40, 25, 52}) {
        table.setRowHeight(0, height);
        EXPECT_EQ(grid.horizontalHeader()->height(), height);
        EXPECT_EQ(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1) << height;
    }
}

} // namespace
