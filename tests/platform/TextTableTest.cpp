/*
 * Exercises the platform grid pieces through their public calls. TextTable shows records produced
 * by a fill function under a heading row and beside a fixed column, and lays typed edits over that
 * text. TextTableModel presents the table to Qt views, and QAbstractItemModelTester checks each
 * change it reports. Further tests cover the clipboard text, edit-mask translation and validation,
 * and the choice of alignment and colours for drawing a cell. The mask and draw tests are
 * parameterised tables of inputs and expected results.
 */
#include "platform/CellDraw.h"
#include "platform/EditMask.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"

#include "tests/support/QtPrint.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QValidator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::CellRect;
using platform::TextTable;

// Record r shows "r<r>c<col>" in every column: the text says which record a row shows.
void fillRecords(TextTable& table, int records)
{
    // The fill callback receives a record index and a column and is asked for text on demand;
    // record 2, column 3 reads "r2c3".
    table.fill(records, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
}

TEST(TextTable, ReadsEmptyOutsideRecordsAndWrittenCells)
{
    // The constructor argument is the column count: columns 0 to 3 here, column 0 being the fixed
    // one.
    TextTable table(4);
    fillRecords(table, 3);
    table.setHeading(1, QStringLiteral("Description"));
    // Three records plus the heading row make four rows, so record r sits at row r + 1.
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(0, 1), QStringLiteral("r0c0"));
    EXPECT_EQ(table.cell(3, 3), QStringLiteral("r2c3"));
    // cell takes the column first; row 0 holds headings, so the heading set for column 1 reads
    // back at column 1, row 0.
    EXPECT_EQ(table.cell(1, 0), QStringLiteral("Description"));
    EXPECT_EQ(table.cell(1, 4), QString());          // below the last row
    EXPECT_EQ(table.cell(4, 1), QString());          // beyond the last column
    EXPECT_EQ(table.cell(-1, 1), QString());
    EXPECT_EQ(table.cell(1, -1), QString());
    // The heading row and rows past the end have no record behind them, and both report -1.
    EXPECT_EQ(table.recordOfRow(0), -1);
    EXPECT_EQ(table.recordOfRow(4), -1);
}

TEST(TextTable, CellWrittenBelowLastRowShowsWhenRowsGrow)
{
    TextTable table(3);
    fillRecords(table, 2);
    // Row 5 lies past rowCount 3, yet the text is stored and shows once setRowCount reaches that
    // row.
    table.setCell(1, 5, QStringLiteral("kept"));     // as the old grid kept it
    EXPECT_EQ(table.rowCount(), 3);
    table.setRowCount(6);
    EXPECT_EQ(table.cell(1, 5), QStringLiteral("kept"));
    EXPECT_EQ(table.cell(1, 3), QString());          // gained rows start empty
    EXPECT_EQ(table.cell(0, 4), QString());
    EXPECT_EQ(table.recordOfRow(3), -1);
}

TEST(TextTable, RowsCutOffStartEmptyWhenGainedAgain)
{
    TextTable table(3);
    fillRecords(table, 5);
    table.setCell(2, 4, QStringLiteral("edited"));
    // Shrinking to 2 rows keeps only the heading and record 0; rows 2 to 5 read empty when
    // regained even though records 1 to 4 exist, and the edit in the cut row 4 is gone.
    table.setRowCount(2);
    table.setRowCount(6);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    for (int row = 2; row < 6; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(table.cell(col, row), QString()) << col << "," << row;
    EXPECT_EQ(table.editedCellCount(), 0);
}

TEST(TextTable, RefillDropsEditedCellsAndKeepsHeadings)
{
    TextTable table(3);
    fillRecords(table, 3);
    table.setHeading(2, QStringLiteral("Rate"));
    table.setCell(2, 1, QStringLiteral("typed"));
    // An edit past the last row still counts, giving two edits.
    table.setCell(1, 9, QStringLiteral("below"));
    EXPECT_EQ(table.editedCellCount(), 2);
    // Refilling discards both edits but leaves headings in place.
    fillRecords(table, 3);
    EXPECT_EQ(table.cell(2, 1), QStringLiteral("r0c2"));
    EXPECT_EQ(table.cell(2, 0), QStringLiteral("Rate"));
    EXPECT_EQ(table.editedCellCount(), 0);
    // clear leaves the heading row plus one empty row, hence rowCount 2, and keeps headings.
    table.clear();
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(1, 1), QString());
    EXPECT_EQ(table.cell(2, 0), QStringLiteral("Rate"));
}

TEST(TextTable, CellBackAtItsRecordTextCostsNothing)
{
    TextTable table(3);
    fillRecords(table, 2);
    QSignalSpy changed(&table, &TextTable::cellChanged);
    table.setCell(1, 1, QStringLiteral("r0c1"));     // unchanged: no edit, no signal
    EXPECT_EQ(table.editedCellCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    // An empty string still differs from the record's "r0c1", so emptying a cell does not mean
    // unedited.
    table.setCell(1, 1, QString());                  // emptied: kept as an edit
    EXPECT_EQ(table.cell(1, 1), QString());
    EXPECT_EQ(table.editedCellCount(), 1);
    // Writing back the record's own text removes the edit again.
    table.setCell(1, 1, QStringLiteral("r0c1"));
    EXPECT_EQ(table.editedCellCount(), 0);
    table.setCell(1, 7, QStringLiteral("x"));
    // Row 7 has no record, so emptying it matches its unedited state and the edit disappears.
    table.setCell(1, 7, QString());
    EXPECT_EQ(table.editedCellCount(), 0);
    // Each of the four writes that changed what a cell reads emitted cellChanged, including both
    // on row 7 below the last row; the unchanged write sent none.
    EXPECT_EQ(changed.count(), 4);
}

TEST(TextTable, SortAndRowMoveCarryRecordsAndEdits)
{
    TextTable table(3);
    fillRecords(table, 4);
    // The comparator orders record indices; descending puts record 3 at row 1 and record 0 at row
    // 4.
    table.sortRecords([](int a, int b) { return a > b; });
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r3c1"));
    EXPECT_EQ(table.recordOfRow(4), 0);

    fillRecords(table, 4);
    table.setCell(2, 3, QStringLiteral("edit of row 3"));
    table.moveRow(1, 3);                             // rows 2 and 3 shift up, row 1 lands on 3
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r1c1"));
    // Row 3 held record 2 and its edit; after the move both sit on row 2, so edits follow their
    // row.
    EXPECT_EQ(table.cell(2, 2), QStringLiteral("edit of row 3"));
    EXPECT_EQ(table.cell(1, 3), QStringLiteral("r0c1"));
    EXPECT_EQ(table.cell(1, 4), QStringLiteral("r3c1"));
    // Moving row 3 back to row 1 restores record 0 there, and the edit returns to row 3.
    table.moveRow(3, 1);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    EXPECT_EQ(table.cell(2, 3), QStringLiteral("edit of row 3"));

    table.setRowCount(6);                            // an unbacked row dragged among records
    table.setCell(1, 5, QStringLiteral("typed row"));
    // Moving row 5 up to row 2 pushes records 1 to 3 down one row each.
    table.moveRow(5, 2);
    EXPECT_EQ(table.cell(1, 2), QStringLiteral("typed row"));
    EXPECT_EQ(table.recordOfRow(2), -1);
    EXPECT_EQ(table.cell(1, 3), QStringLiteral("r1c1"));
    table.sortRecords([](int a, int b) { return a < b; });
    EXPECT_EQ(table.recordOfRow(5), -1);             // still unbacked, sorted to the end
    // After the sort the unbacked row's cell reads empty.
    EXPECT_EQ(table.cell(1, 5), QString());
}

TEST(TextTable, CurrentCellSelectionAndTopRowStayOnTheCells)
{
    TextTable table(5);
    fillRecords(table, 10);
    table.setCurrent(0, 8);                          // the fixed column is never current
    EXPECT_EQ(table.col(), 1);
    EXPECT_EQ(table.row(), 8);
    // The rectangle is normalised so the lower column and row come first, and the current cell
    // follows that first corner.
    table.setSelection({3, 9, 2, 7});
    EXPECT_EQ(table.selection(), (CellRect{2, 7, 3, 9}));
    EXPECT_EQ(table.col(), 2);
    EXPECT_EQ(table.row(), 7);
    table.setTopRow(6);
    QSignalSpy moved(&table, &TextTable::currentChanged);
    QSignalSpy counted(&table, &TextTable::rowCountChanged);
    // Cutting to 4 rows pulls the current row, top row and the selection's rows down to row 3, the
    // last one left.
    table.setRowCount(4);
    EXPECT_EQ(table.row(), 3);
    EXPECT_EQ(table.topRow(), 3);
    EXPECT_EQ(table.selection(), (CellRect{2, 3, 3, 3}));
    // The count is announced before the cell moves, so views never see a current row they lack.
    ASSERT_EQ(moved.count(), 1);
    ASSERT_EQ(counted.count(), 1);
    // Setting the current cell collapses the selection onto it.
    table.setCurrent(2, 2);
    EXPECT_EQ(table.selection(), (CellRect{2, 2, 2, 2}));
    // With no fixed column, column 0 may become current.
    table.setFixedCols(0);
    table.setCurrent(0, 1);
    EXPECT_EQ(table.col(), 0);
}

TEST(TextTable, ColumnWidthsAndRowHeights)
{
    TextTable table(4);
    table.setDefaultColWidth(55);
    // Width 0 is kept as given rather than replaced by the default.
    table.setColWidth(2, 0);                         // hidden
    EXPECT_EQ(table.colWidth(1), 55);
    EXPECT_EQ(table.colWidth(2), 0);
    // Columns added later take the default width of 55.
    table.setColCount(6);
    EXPECT_EQ(table.colWidth(5), 55);
    table.setRowHeight(0, 50);
    // Changing the default after row 0 got 50 leaves that explicit height in place.
    table.setDefaultRowHeight(20);
    table.setRowCount(5);
    table.setRowHeight(3, 40);
    EXPECT_EQ(table.rowHeight(0), 50);
    EXPECT_EQ(table.rowHeight(2), 20);
    EXPECT_EQ(table.rowHeight(3), 40);
    // Row 3 is cut and regained, so its 40 is lost and it takes the default 20.
    table.setRowCount(3);
    table.setRowCount(5);
    EXPECT_EQ(table.rowHeight(3), 20);
}

TEST(TextTable, MemoryFollowsRecordsAndEditsNotCells)
{
    TextTable table(20);
    // 200000 records of 20 columns, four million cells, stay under 2000 bytes, so filled text is
    // not stored per cell.
    fillRecords(table, 200000);
    EXPECT_LT(table.memoryBytes(), 2000);
    EXPECT_EQ(table.cell(19, 200000), QStringLiteral("r199999c19"));
    table.sortRecords([](int a, int b) { return a > b; });
    EXPECT_LE(table.memoryBytes(), 200000 * 4 + 2000);  // the row order, one int per row
    for (int row = 1; row <= 100; ++row)
        table.setCell(3, row, QStringLiteral("edited"));
    EXPECT_EQ(table.editedCellCount(), 100);
}

TEST(TableClipboard, CopiesRows)
{
    TextTable table(4);
    fillRecords(table, 2);
    table.setHeading(1, QStringLiteral("A"));
    // The result covers rows 0 to 2 and columns 1 to 2, as the expected text shows: the heading
    // row, then records 0 and 1.
    const platform::TableRows rows = platform::tableRows(table, 0, 2, 1, 2);
    // The title line comes first, then each row's cells quoted and tab-separated, lines joined by
    // CR LF with no trailing break; the empty heading of column 2 gives "".
    EXPECT_EQ(platform::formatClipboardTable({QStringLiteral("Title")}, rows),
              QStringLiteral("Title\r\n\"A\"\t\"\"\r\n\"r0c1\"\t\"r0c2\"\r\n\"r1c1\"\t\"r1c2\""));

}

// The model passes Qt's own consistency checks through every kind of change.
TEST(TextTableModel, PassesModelTesterThroughFillEditGrowShrinkSortAndMove)
{
    TextTable table(5);
    platform::TextTableModel model(table);
    // Fatal mode makes any inconsistent signal or index end the test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    fillRecords(table, 50);
    // The model drops the heading row and the fixed column: 50 records give 50 rows, and 5 columns
    // give 4.
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("r0c1"));
    // The fixed column's text becomes the vertical header.
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("r0c0"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Model row 2, column 1 maps to table column 2, row 3.
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("typed")));
    EXPECT_EQ(table.cell(2, 3), QStringLiteral("typed"));
    // A direct write to table column 4, row 10 appears at model row 9, column 3.
    table.setCell(4, 10, QStringLiteral("direct"));
    EXPECT_EQ(model.index(9, 3).data().toString(), QStringLiteral("direct"));
    // Both the model's own write and the direct table write send dataChanged.
    EXPECT_EQ(changed.count(), 2);
    table.setHeading(1, QStringLiteral("Heading"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Heading"));

    table.setCell(1, 60, QStringLiteral("below"));   // no row yet: nothing to announce
    table.setRowCount(70);
    // Growing to 70 rows reveals the earlier text at model row 59.
    EXPECT_EQ(model.index(59, 0).data().toString(), QStringLiteral("below"));
    table.setRowCount(3);
    table.setColCount(8);
    table.setColCount(2);
    // Two table columns minus the fixed one leave one model column.
    EXPECT_EQ(model.columnCount(), 1);
    table.setColCount(6);
    fillRecords(table, 20);
    table.sortRecords([](int a, int b) { return a > b; });
    // After the descending sort, record 19 comes first.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("r19c1"));
    table.moveRow(2, 7);
    table.setFixedCols(0);
    EXPECT_EQ(model.columnCount(), 6);
    // With no fixed column, all 6 columns reach the model and column 0 shows the text that was
    // fixed.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("r19c0"));
    table.clear();
    // clear leaves one empty row besides the heading, hence one model row.
    EXPECT_EQ(model.rowCount(), 1);
}

// Each case gives a mask, the text typed and the validator state expected.
struct MaskCase {
    const char* mask;
    const char* text;
    QValidator::State expected;
};

class EditMaskCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskCases, OldZeroIsRequiredAndNineOptional)
{
    const MaskCase& c = GetParam();
    QObject owner;
    QValidator* validator = platform::editMaskValidator(QString::fromLatin1(c.mask), &owner);
    ASSERT_NE(validator, nullptr);
    QString text = QString::fromLatin1(c.text);
    // The cursor is placed at the end of the text, as after typing it.
    int pos = static_cast<int>(text.size());
    // On failure the message adds the pattern the mask translates to.
    EXPECT_EQ(validator->validate(text, pos), c.expected)
        << c.mask << " on \"" << c.text << "\" as " << platform::translateEditMask(QString::fromLatin1(c.mask)).pattern.toStdString();
}

// Masks have semicolon-separated fields: the mask, a flag for saving literals, and the blank
// character. "0" on empty is only Intermediate while "99999999" accepts empty; text longer than
// the mask is Invalid, and L positions refuse a digit. With a flag of 1 the slashes must be typed,
// with 0 digits alone pass, and a backslash makes the next character, even ';', a literal.
INSTANTIATE_TEST_SUITE_P(TableMasks, EditMaskCases, ::testing::Values(
    MaskCase{"0;0;*", "5", QValidator::Acceptable},
    MaskCase{"0;0;*", "", QValidator::Intermediate},      // while the cell is being retyped
    MaskCase{"0;0;*", "12", QValidator::Invalid},
    MaskCase{"0;0;*", "x", QValidator::Invalid},
    MaskCase{"99999999;0;*", "", QValidator::Acceptable},
    MaskCase{"99999999;0;*", "16711680", QValidator::Acceptable},
    MaskCase{"99999999;0;*", "123456789", QValidator::Invalid},
    MaskCase{"99999999;0;*", "-1", QValidator::Invalid},
    MaskCase{"9990;0;*", "0", QValidator::Acceptable},
    MaskCase{"9990;0;*", "1234", QValidator::Acceptable},
    MaskCase{"9990;0;*", "", QValidator::Intermediate},
    MaskCase{"9990;0;*", "12345", QValidator::Invalid},
    MaskCase{"#0", "-5", QValidator::Acceptable},
    MaskCase{"LL0", "ab1", QValidator::Acceptable},
    MaskCase{"LL0", "a11", QValidator::Invalid},
    MaskCase{"00/00/0000;1;_", "31/12/2031", QValidator::Acceptable},
    MaskCase{"00/00/0000;1;_", "31122031", QValidator::Invalid},   // saved literals must be typed
    MaskCase{"00/00/0000;0;_", "31122031", QValidator::Acceptable},
    MaskCase{"\\A0;1;_", "A7", QValidator::Acceptable},
    MaskCase{"\\;0;1;_", ";7", QValidator::Acceptable}));

TEST(EditMask, FieldsAndNoMask)
{
    const platform::EditMask m = platform::translateEditMask(QStringLiteral("9990;0;*"));
    // A second field of 0 means literals are not saved; the third field is the blank character.
    EXPECT_FALSE(m.saveLiterals);
    EXPECT_EQ(m.blank, QLatin1Char('*'));
    QObject owner;
    // An empty mask yields no validator at all.
    EXPECT_EQ(platform::editMaskValidator(QString(), &owner), nullptr);
}

// cell is the input to decideCellDraw; flags, fill and text are the alignment flags and colours
// expected from it.
struct DrawCase {
    const char* name;
    platform::CellToDraw cell;
    int flags;
    QColor fill;
    QColor text;
};

// The expectations use the first two colours for headings and fixed cells and the last two for
// ordinary cells.
const platform::GridColours kColours{Qt::lightGray, Qt::darkGray, Qt::white, Qt::black};
const QColor kAqua(0, 255, 255);
const QColor kBlue(0, 0, 255);
// Ordinary cells add vertical centring and a single line to their column's horizontal alignment.
constexpr int kOneLine = Qt::AlignVCenter | Qt::TextSingleLine;

class DrawDecision : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawDecision, FollowsTheTablesShared)
{
    const DrawCase& c = GetParam();
    const platform::CellDraw d = platform::decideCellDraw(c.cell, kColours);
    // The text passes through unchanged in every case.
    EXPECT_EQ(d.text, c.cell.text);
    EXPECT_EQ(d.flags, c.flags);
    EXPECT_EQ(d.fill, c.fill);
    EXPECT_EQ(d.textColour, c.text);
}

// Heading and fixed cells ignore the column's alignment, and headings ignore selection too. A
// selected cell gets aqua on blue. Swatch columns read the text as a colour for both fill and
// text: decimal 255 gives red and hex $FF0000 gives blue, so the lowest byte is red. Empty or
// unreadable swatch text falls back to the ordinary or selected colours.
INSTANTIATE_TEST_SUITE_P(Cells, DrawDecision, ::testing::Values(
    DrawCase{"Heading", {"Chainage from", 3, 0, 1, false, {Qt::AlignRight}},
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Qt::lightGray, Qt::darkGray},
    DrawCase{"SelectedHeadingStaysFace", {"Ref", 0, 0, 1, true, {}},
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Qt::lightGray, Qt::darkGray},
    DrawCase{"FixedColumn", {"12", 0, 5, 1, false, {Qt::AlignLeft}}, Qt::AlignCenter | Qt::TextSingleLine,
             Qt::lightGray, Qt::darkGray},
    DrawCase{"NoFixedColumn", {"Text", 0, 5, 0, false, {Qt::AlignLeft}}, Qt::AlignLeft | kOneLine, Qt::white,
             Qt::black},
    DrawCase{"Selected", {"7.5", 4, 2, 1, true, {Qt::AlignRight}}, Qt::AlignRight | kOneLine, kAqua, kBlue},
    DrawCase{"Centred", {"FS", 9, 2, 1, false, {Qt::AlignHCenter}}, Qt::AlignHCenter | kOneLine, Qt::white,
             Qt::black},
    DrawCase{"SwatchDecimal", {"255", 3, 1, 1, true, {Qt::AlignHCenter, true}}, Qt::AlignHCenter | kOneLine,
             QColor(255, 0, 0), QColor(255, 0, 0)},
    DrawCase{"SwatchHex", {"$FF0000", 3, 1, 1, false, {Qt::AlignHCenter, true}}, Qt::AlignHCenter | kOneLine,
             QColor(0, 0, 255), QColor(0, 0, 255)},
    DrawCase{"SwatchEmpty", {"", 3, 1, 1, false, {Qt::AlignHCenter, true}}, Qt::AlignHCenter | kOneLine,
             Qt::white, Qt::black},
    DrawCase{"SwatchUnreadable", {"red?", 3, 1, 1, true, {Qt::AlignHCenter, true}},
             Qt::AlignHCenter | kOneLine, kAqua, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawDecision, SwatchUsesTheOwnersColourReading)
{
    // The reader returns a colour only for text it recognises, and nothing otherwise.
    const platform::SwatchColour names = [](const QString& text) -> std::optional<QColor> {
        return text == QLatin1String("clRed") ? std::optional<QColor>(Qt::red) : std::nullopt;
    };
    // Passing a reader lets a named colour fill a swatch cell.
    const platform::CellDraw d = platform::decideCellDraw({"clRed", 2, 1, 1, false, {Qt::AlignLeft, true}}, kColours, names);
    EXPECT_EQ(d.fill, QColor(Qt::red));
    // The text rectangle is inset 3 pixels on each side horizontally, with height unchanged: 10 +
    // 3 = 13 and 50 - 6 = 44.
    EXPECT_EQ(platform::cellTextRect(QRect(10, 20, 50, 20)), QRect(13, 20, 44, 20));
}

} // namespace
