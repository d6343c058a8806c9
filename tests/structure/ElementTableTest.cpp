/*
 * Tests the logic that fills a platform::TextTable from a model::ProjectStore and stores typed
 * cells back, for the element table and the WBS code value table. Each fixture builds a small
 * project and calls setUp, then FillGrid (and chooseChainageFormat for elements) before any test
 * runs. The tests then type with setCell and call StoreGrid, cellRefusal, the row commands, paste
 * or clipboardText. They check both the table's cells and the project's records: what is stored,
 * what is refused with which message, and that a refusal leaves every record unchanged. Row 0 is
 * the heading row, and data rows are numbered from 1 to match record positions.
 */
#include "tests/support/QtPrint.h"

#include "model/ProjectStore.h"
#include "model/SameImage.h"
#include "model/Text.h"
#include "platform/TextTable.h"
#include "structure/ElementTable.h"
#include "structure/WBSCodeTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using structure::ElementTable;

// Builds three elements named E1 to E3 with planned and actual records pointing at them, so the
// count columns and reference renumbering have data to check.
struct ElementFixture : ::testing::Test {
    // The two inserts are expected to give three elements, because the fill tests count four table
    // rows: the heading plus rows 1 to 3.
    ElementFixture()
    {
        (void)project.InsertElement(2);
        (void)project.InsertElement(3);
        for (int k = 1; k <= 3; ++k)
            model::writeField(project.Elements[k].Description, QStringLiteral("E%1").arg(k));
        // Element 1 gets one planned record, element 3 gets two, and element 2 gets none; the
        // counts 1 and 2 are checked in FillShowsRecordsAndCounts and MoveToFirst, and the shifts
        // in the add and move tests.
        for (int e : {1, 3, 3}) {
            model::planned t;
            t.ElementRef = e;
            (void)project.Planned.add(t);
        }
        // The single actual record points at element 2, so each of the three elements differs in
        // which counts are non-zero.
        model::actual a;
        a.ElementRef = 2;
        (void)project.Actuals.add(a);
        // setUp runs before chooseChainageFormat and FillGrid, so the columns exist when the
        // chainage format is chosen and the grid is filled.
        logic.setUp();
        logic.chooseChainageFormat();
        logic.FillGrid();
    }
    // A refusal of element 2's cell as the table gives it: the element and
    // the column, then the reason; none for no reason.
    QString named(int col, const char* reason) const
    {
        // An empty reason gives an empty string, which is what cellRefusal returns for an accepted
        // cell, so one Case table can hold both accepted and refused entries.
        return *reason ? QStringLiteral("WBS element 2, \"%1\": %2").arg(table.heading(col), QString::fromLatin1(reason))
                       : QString();
    }
    // project and table are declared before logic, so both are constructed before logic is given
    // references to them.
    model::ProjectStore project;
    // The table has ElementTable::Columns columns; the clipboard tests expect this to be 16.
    platform::TextTable table{ElementTable::Columns};
    ElementTable logic{project, table};
};

// Checks how FillGrid shows stored values it cannot show as they are: a calendar number past the
// calendars, a direction of -1 and a code value of 0.
TEST_F(ElementFixture, FillShowsRecordsAndCounts)
{
    // With this calendar number out of range, the cell is expected to show "1" instead of 7.
    project.Elements[2].DefaultCalendar = 7;       // past the calendars
    project.Elements[2].Direction = -1;
    project.Elements[2].WBSCodeValue = 0;
    project.Elements[2].ChainageBase = 12.5;
    // Even with nine length decimals set, the chainage cell below is expected to show three,
    // "12.500".
    project.Project.LengthDecimals = 9;
    // chooseChainageFormat is called again because LengthDecimals changed after the fixture chose
    // the format; FillGrid alone would keep the old one.
    logic.chooseChainageFormat();
    logic.FillGrid();
    // Four rows: the heading row plus one row for each of the three elements.
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(ElementTable::CalendarCol, 2), "1");
    EXPECT_EQ(table.cell(ElementTable::DirectionCol, 2), "0");
    EXPECT_EQ(table.cell(ElementTable::CodeCol, 2), "");
    EXPECT_EQ(table.cell(ElementTable::ChainageCol, 2), "12.500");
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 1), "1");
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 3), "2");
    EXPECT_EQ(table.cell(ElementTable::ActualCountCol, 2), "1");
    // This is the colour newRowColour(1) gives in the Palette test.
    EXPECT_EQ(table.cell(ElementTable::PlannedColourCol, 1), "16711680");
}

// Headings such as "Actual line width" take three lines of 13 px (8 pt)
// in their columns: the heading row is 40 px, not 35, so none is cut.
TEST_F(ElementFixture, HeadingRowHoldsThreeLines)
{
    // The height of row 0, the heading row.
    EXPECT_EQ(table.rowHeight(0), 40);
}

// Typed edits on rows 1 and 2 must not reach the project while any cell (row 3 here) is refused.
// Once that cell is corrected, everything is stored at once.
TEST_F(ElementFixture, StoreIsAllOrNothingAndNumbersAreRows)
{
    table.setCell(ElementTable::RefCol, 1, QStringLiteral("7"));
    table.setCell(ElementTable::DescriptionCol, 1, QString(120, QChar('x')));
    table.setCell(ElementTable::PlannedColourCol, 1, QStringLiteral("clRed"));
    table.setCell(ElementTable::PlannedWidthCol, 2, QStringLiteral("4"));
    table.setCell(ElementTable::ActualWidthCol, 3, QString());     // bad: empty number
    // StoreGrid returns an empty optional on success, or the first refused cell with its column,
    // row and message.
    const auto bad = logic.StoreGrid();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->col, ElementTable::ActualWidthCol);
    EXPECT_EQ(bad->row, 3);
    EXPECT_EQ(bad->message, "WBS element 3, \"Actual line width\": '' is not a valid integer value. Enter a whole number "
                            "from 0 to 10000.");
    // Row 1's edits are checked unstored even though row 1 comes before the refused row 3, so
    // storing is not done row by row.
    EXPECT_EQ(model::readField(project.Elements[1].Description), "E1");   // nothing stored
    // 10 is the width the element already held, so the "4" typed on row 2 was not stored.
    EXPECT_EQ(project.Elements[2].PlannedWidth, 10);

    table.setCell(ElementTable::ActualWidthCol, 3, QStringLiteral("3"));
    ASSERT_FALSE(logic.StoreGrid());
    EXPECT_EQ(project.Elements[1].Ref, 1);
    EXPECT_EQ(model::readField(project.Elements[1].Description).size(), 99);
    EXPECT_EQ(project.Elements[1].PlannedColour, 255u);
    EXPECT_EQ(project.Elements[2].PlannedWidth, 4);
    EXPECT_EQ(project.Elements[3].ActualWidth, 3);
}

// The style, hatch, direction and code columns hold an item of their box's
// list: a number outside it is refused with the range taken and the cell
// stays as typed, never put back to the first item.
TEST_F(ElementFixture, ListColumnsTakeOnlyTheirItems)
{
    (void)project.WBSCodeValues.add(model::WBSCodeValue{});
    // stored is the value expected in the record when the typed text is accepted; for a refused
    // text the record must keep its earlier value instead.
    struct Case { int col; const char* typed; const char* refusal; int stored; };
    const auto field = [](int col) -> std::int32_t model::element::* {
        switch (col) {
        case ElementTable::PlannedStyleCol: return &model::element::PlannedLineStyle;
        case ElementTable::ActualStyleCol: return &model::element::ActualLineStyle;
        case ElementTable::PlannedHatchCol: return &model::element::PlannedHatchStyle;
        case ElementTable::ActualHatchCol: return &model::element::ActualHatchStyle;
        case ElementTable::DirectionCol: return &model::element::Direction;
        default: return &model::element::WBSCodeValue;
        }
    };
    // With the one code value added above, the code column's range is 0 to 1. An empty code cell
    // is accepted and stored as 0, matching how FillGrid shows code 0 as "".
    const Case cases[] = {
        {ElementTable::PlannedHatchCol, "9", "'9' is outside the list. Enter a number of the list, from 1 to 8.", 0},
        {ElementTable::ActualHatchCol, "0", "'0' is outside the list. Enter a number of the list, from 1 to 8.", 0},
        {ElementTable::ActualHatchCol, "8", "", 8},
        {ElementTable::PlannedStyleCol, "5", "'5' is outside the list. Enter a number of the list, from 1 to 4.", 0},
        {ElementTable::ActualStyleCol, "4", "", 4},
        {ElementTable::DirectionCol, "2", "'2' is outside the list. Enter a number of the list, from 0 to 1.", 0},
        {ElementTable::DirectionCol, "-1", "'-1' is outside the list. Enter a number of the list, from 0 to 1.", 0},
        {ElementTable::DirectionCol, "0", "", 0},
        {ElementTable::CodeCol, "2", "'2' is outside the list. Enter a number of the list, from 0 to 1.", 0},
        {ElementTable::CodeCol, "1", "", 1},
        {ElementTable::CodeCol, "", "", 0},
    };
    // Each case starts from a fresh FillGrid, so a refused cell from the case before is wiped from
    // the table and cannot be stored or refused again.
    for (const Case& c : cases) {
        logic.FillGrid();
        // The record is copied before typing, so a refused case can be checked against the field's
        // earlier value.
        const model::element before = project.Elements[2];
        table.setCell(c.col, 2, QString::fromLatin1(c.typed));
        const QString refusal = named(c.col, c.refusal);
        EXPECT_EQ(logic.cellRefusal(c.col, 2), refusal) << c.typed;
        const auto bad = logic.StoreGrid();
        EXPECT_EQ(bad.has_value(), !refusal.isEmpty()) << c.typed;
        // Whether the text is accepted or refused, the cell keeps exactly what was typed; a
        // refusal does not rewrite it.
        EXPECT_EQ(table.cell(c.col, 2), QString::fromLatin1(c.typed));
        // The .* operator reads the field chosen for this column from both the live record and the
        // saved copy.
        EXPECT_EQ(project.Elements[2].*field(c.col), refusal.isEmpty() ? c.stored : before.*field(c.col)) << c.typed;
    }
}

// Each number column reads its kind: a text it cannot store as typed is
// refused with that kind's message and nothing is stored, never a third
// value (1.5 as 15, a calendar the reader would put back to the first).
TEST_F(ElementFixture, EachColumnStoresWhatItShowsOrRefusesIt)
{
    // Unlike the list-column test, every case here is refused; only the last two cells after the
    // loop are accepted.
    struct Case { int col; const char* typed; const char* refusal; };
    // No code values are added in this test, so the code column's range is 0 to 0. The single
    // calendar gives the calendar column a range of 1 to 1.
    const Case cases[] = {
        {ElementTable::PlannedWidthCol, "1.5", "'1.5' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {ElementTable::ActualWidthCol, "99999", "'99999' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {ElementTable::PlannedWidthCol, "-1", "'-1' is not a valid integer value. Enter a whole number from 0 to 10000."},
        {ElementTable::CalendarCol, "zzz", "'zzz' is not a valid integer value. Enter a number of the list, from 1 to 1."},
        {ElementTable::CalendarCol, "0", "'0' is outside the list. Enter a number of the list, from 1 to 1."},
        {ElementTable::ChainageCol, "1,5", "'1,5' is not a valid floating point value"},
        {ElementTable::PlannedStyleCol, "1.2.3", "'1.2.3' is not a valid integer value. Enter a number of the list, from 1 to 4."},
        {ElementTable::CodeCol, "abc", "'abc' is not a valid integer value. Enter a number of the list, from 0 to 0."},
    };
    // Each case refills the grid and snapshots all element records, then checks that the refusal
    // left every byte of each one unchanged.
    for (const Case& c : cases) {
        logic.FillGrid();
        const std::vector<model::element> before(project.Elements.records().begin(), project.Elements.records().end());
        table.setCell(c.col, 2, QString::fromLatin1(c.typed));
        EXPECT_EQ(logic.cellRefusal(c.col, 2), named(c.col, c.refusal)) << c.typed;
        const auto bad = logic.StoreGrid();
        ASSERT_TRUE(bad) << c.typed;
        EXPECT_EQ(bad->message, named(c.col, c.refusal));
        EXPECT_EQ(bad->col, c.col);
        EXPECT_EQ(bad->row, 2);
        // memcmp compares raw bytes, so it catches any write to any element, not just to the field
        // the column names.
        for (int r = 1; r <= project.ElementCount(); ++r)
            EXPECT_EQ(std::memcmp(&before[static_cast<std::size_t>(r - 1)], &project.Elements[r], sizeof(model::element)), 0)
                << c.typed;
    }
    // 10000 is the top of the width range given in the messages, and "1.5" uses a point where
    // "1,5" was refused, so both are expected to be stored.
    logic.FillGrid();
    table.setCell(ElementTable::PlannedWidthCol, 2, QStringLiteral("10000"));
    table.setCell(ElementTable::ChainageCol, 2, QStringLiteral("1.5"));
    ASSERT_FALSE(logic.StoreGrid());
    EXPECT_EQ(project.Elements[2].PlannedWidth, 10000);
    EXPECT_EQ(project.Elements[2].ChainageBase, 1.5);
}

// swatchColour gives no colour for a colour cell whose text does not read, and gives the colour
// for one that does.
TEST_F(ElementFixture, BadColourHasNoSwatch)
{
    table.setCell(ElementTable::PlannedColourCol, 1, QStringLiteral("nonsense"));
    EXPECT_FALSE(logic.swatchColour(ElementTable::PlannedColourCol, 1));
    // The untouched actual colour cell of row 1 reads as 255.
    EXPECT_EQ(logic.swatchColour(ElementTable::ActualColourCol, 1), std::optional<model::Colour>(255));
}

// The description is the element's name, declared so where its column is
// made: typed blank it is refused by the store with nothing stored, a blank
// one an element already holds stays, and a paste that would blank one is
// refused whole.
TEST_F(ElementFixture, ADescriptionTypedBlankIsRefusedAndOneHeldBlankStays)
{
    // The description column declares its capacity as the size of the record's Description field
    // and its role as a name; that role is what gives the "A name cannot be empty." refusal.
    EXPECT_EQ(table.heldText(ElementTable::DescriptionCol),
              (platform::HeldText{sizeof(model::element::Description), platform::TextRole::Name}));
    table.setCell(ElementTable::PlannedWidthCol, 1, QStringLiteral("4"));
    // Spaces alone count as blank.
    table.setCell(ElementTable::DescriptionCol, 2, QStringLiteral("  "));
    const auto bad = logic.StoreGrid();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->row, 2);
    EXPECT_EQ(bad->col, ElementTable::DescriptionCol);
    EXPECT_EQ(bad->message, named(ElementTable::DescriptionCol, "A name cannot be empty."));
    // cellRefusal gives the same message for the cell as StoreGrid did.
    EXPECT_EQ(logic.cellRefusal(ElementTable::DescriptionCol, 2), bad->message);
    EXPECT_EQ(model::readField(project.Elements[2].Description), "E2");
    EXPECT_EQ(project.Elements[1].PlannedWidth, 10);
    // dropRefused puts the refused cell back to the stored text "E2", after which the store goes
    // through.
    logic.dropRefused(*bad);
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 2), "E2");
    EXPECT_FALSE(logic.StoreGrid());
    EXPECT_EQ(project.Elements[1].PlannedWidth, 4);

    // An element already holding a blank description is refilled. Storing an edit on another
    // column of that row must succeed and keep the blank, because only a name typed blank is
    // refused.
    model::writeField(project.Elements[3].Description, QString());
    logic.FillGrid();
    table.setCell(ElementTable::PlannedWidthCol, 3, QStringLiteral("6"));
    EXPECT_FALSE(logic.StoreGrid());
    EXPECT_EQ(project.Elements[3].PlannedWidth, 6);
    EXPECT_EQ(model::readField(project.Elements[3].Description), QString());

    // The clipboard quotes every cell, so replacing the quoted "E2" with "" blanks exactly element
    // 2's description in the text to paste.
    QString copied = logic.clipboardText();
    copied.replace(QStringLiteral("\"E2\""), QStringLiteral("\"\""));
    const structure::RowOutcome pasted = logic.paste(copied);
    EXPECT_TRUE(pasted.refusal.contains(QStringLiteral("A name cannot be empty."))) << pasted.refusal.toStdString();
    // The refused paste changes neither the table nor the record.
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 2), "E2");
    EXPECT_EQ(model::readField(project.Elements[2].Description), "E2");
}

TEST(NewRowColour, Palette)
{
    // Rows 1 and 19 get the same colour, as do rows 18 and 54, while rows 55 and 60 both get
    // 65535.
    struct Case { int row; model::Colour colour; };
    for (const Case c : {Case{1, 16711680}, Case{18, 11653}, Case{19, 16711680}, Case{54, 11653},
                         Case{55, 65535}, Case{60, 65535}})
        EXPECT_EQ(structure::newRowColour(c.row), c.colour) << c.row;
}

// AddRow stores what is typed, then inserts an empty element at the given row and shifts later
// elements and their references down by one.
TEST_F(ElementFixture, AddRowInsertsAtTheCurrentRow)
{
    table.setCell(ElementTable::DescriptionCol, 1, QStringLiteral("edited"));
    const auto out = logic.AddRow(2);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(out.row, 2);
    // The typed description of row 1 was stored before the insert.
    EXPECT_EQ(model::readField(project.Elements[1].Description), "edited");   // stored first
    EXPECT_EQ(table.rowCount(), 5);
    // The new row 2 gets newRowColour(2)'s colour and no planned records.
    EXPECT_EQ(table.cell(ElementTable::PlannedColourCol, 2), "16711680");
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 2), "0");
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 3), "E2");
    // Element 3 is now at row 4 and keeps its two planned records.
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 4), "2");
    // Planned[2] pointed at element 3; it now points at 4, following its element.
    EXPECT_EQ(project.Planned[2].ElementRef, 4);
    ASSERT_FALSE(logic.StoreGrid());
    // The new element's blank description was never typed, so it is not refused and is stored as
    // empty.
    EXPECT_EQ(model::readField(project.Elements[2].Description), "");
}

// DownKeyOnLastRow appends only when the row given is the last one. It neither stores nor refills
// the existing rows, and it is refused when the project already holds ElementCapacity elements.
TEST_F(ElementFixture, DownKeyAppendsWithPaletteAndRefusesWhenFull)
{
    table.setCell(ElementTable::DescriptionCol, 1, QStringLiteral("kept"));
    // Row 2 is not the last row, so nothing is appended.
    EXPECT_FALSE(logic.DownKeyOnLastRow(2).changed);
    ASSERT_TRUE(logic.DownKeyOnLastRow(3).changed);
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 1), "kept");    // not stored, not refilled
    // The appended row 4 shows colour 128.
    EXPECT_EQ(table.cell(ElementTable::PlannedColourCol, 4), "128");
    // Fills the project up to ElementCapacity; the grid is refilled so its last row matches the
    // new count.
    while (project.ElementCount() < model::ElementCapacity)
        (void)project.InsertElement(project.ElementCount() + 1);
    logic.FillGrid();
    const auto out = logic.DownKeyOnLastRow(model::ElementCapacity);
    EXPECT_FALSE(out.changed);
    EXPECT_FALSE(out.refusal.isEmpty());
    // AddRow is refused at capacity as well, and the count is checked unchanged.
    EXPECT_FALSE(logic.AddRow(1).refusal.isEmpty());
    EXPECT_EQ(project.ElementCount(), model::ElementCapacity);
}

// Moves act on table positions and ignore what is typed in the Ref column. A move past either end
// does nothing.
TEST_F(ElementFixture, MovesUsePositionsNotRefText)
{
    table.setCell(ElementTable::RefCol, 3, QStringLiteral("7"));
    EXPECT_FALSE(logic.MoveRowUp(1).changed);
    EXPECT_FALSE(logic.MoveRowDown(3).changed);
    const auto out = logic.MoveRowUp(3);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(out.row, 2);
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 2), "E3");
    EXPECT_EQ(table.cell(ElementTable::RefCol, 3), "3");
    // Element 3's first planned record follows its element up to position 2.
    EXPECT_EQ(project.Planned[2].ElementRef, 2);
}

// A move stores what is typed first, so the typing moves with its element; a
// cell the store refuses (a name emptied) stops it, nothing stored or moved.
TEST_F(ElementFixture, AMoveStoresWhatIsTypedFirstAndARefusedCellStopsIt)
{
    // The typed name on row 3 is stored before the move, so it ends up in element 2 along with the
    // row.
    table.setCell(ElementTable::DescriptionCol, 3, QStringLiteral("E3x"));
    ASSERT_TRUE(logic.MoveRowUp(3).changed);
    EXPECT_EQ(model::readField(project.Elements[2].Description), "E3x");
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 2), "E3x");
    // The same holds for a move down: the name typed on row 2 lands in element 3.
    table.setCell(ElementTable::DescriptionCol, 2, QStringLiteral("E3xy"));
    ASSERT_TRUE(logic.MoveRowDown(2).changed);
    EXPECT_EQ(model::readField(project.Elements[3].Description), "E3xy");

    // A name emptied on row 1 stops MoveRowDown: no change, the bad cell is reported and neither
    // element swaps.
    table.setCell(ElementTable::DescriptionCol, 1, QStringLiteral(" "));
    const auto out = logic.MoveRowDown(1);
    EXPECT_FALSE(out.changed);
    ASSERT_TRUE(out.badCell);
    EXPECT_EQ(out.badCell->row, 1);
    EXPECT_EQ(model::readField(project.Elements[1].Description), "E1");
    EXPECT_EQ(model::readField(project.Elements[2].Description), "E2");
}

// inUse is true for element 3 (it has planned records) and false for 4, which does not exist.
// DeleteRow with None changes nothing. With MoveToFirst, element 3 is deleted and its activities
// join element 1.
TEST_F(ElementFixture, DeleteAnswers)
{
    EXPECT_TRUE(logic.inUse(3));
    EXPECT_FALSE(logic.inUse(4));
    table.setCell(ElementTable::DescriptionCol, 1, QStringLiteral("stored"));
    ASSERT_FALSE(logic.StoreGrid());
    // None is the answer for Cancel, so the grid is not refilled either, and the stored edit on
    // row 1 stays in the table.
    EXPECT_FALSE(logic.DeleteRow(3, ElementTable::Activities::None).changed);    // Cancel
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 1), "stored");
    ASSERT_TRUE(logic.DeleteRow(3, ElementTable::Activities::MoveToFirst).changed);
    EXPECT_EQ(project.ElementCount(), 2);
    // Element 1's own planned record plus the two moved from element 3 give 3.
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 1), "3");
}

// A whole row of the table as a spreadsheet holds it: the cells of table
// row r (its last row beyond the table), with the cells given in place.
QString wholeRow(const platform::TextTable& table, int r, const std::map<int, QString>& cells)
{
    // Builds the tab-separated line that pastes one table row, with some cells replaced by the
    // given texts. r is clamped to the last row, so asking for a row past the table repeats the
    // last row's cells.
    QStringList out;
    for (int c = 0; c < ElementTable::Columns; ++c)
        out << (cells.contains(c) ? cells.at(c) : table.cell(c, std::min(r, table.rowCount() - 1)));
    return out.join(QLatin1Char('\t'));
}

// clipboardText and paste are checked as a pair: the copied layout, and a paste that overwrites
// rows, skips blank lines, drops trailing empty cells and appends elements.
TEST_F(ElementFixture, ClipboardCopyAndPaste)
{
    const QString text = logic.clipboardText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Five lines: a title, the heading row and the three elements. There is no trailing break, so
    // splitting gives no empty last line.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Work Breakdown Structure");
    EXPECT_EQ(lines[1].split('\t').size(), 16);
    // Each cell is written in double quotes.
    EXPECT_TRUE(lines[2].startsWith("\"1\"\t\"E1\""));
    EXPECT_FALSE(text.endsWith('\n'));

    // Empty cells beyond the 16 columns are dropped, blank lines skipped;
    // rows past the table add elements.
    (void)project.WBSCodeValues.add(model::WBSCodeValue{});   // the code the last line names
    // The first line's Ref "a" is ignored. The three empty lines in between are skipped, and the
    // next two lines overwrite rows 2 and 3.
    QString paste = wholeRow(table, 1, {{0, "a"}, {1, "b"}}) + QStringLiteral("\r\n\r\n\r\n") + wholeRow(table, 2, {{0, "9"}, {1, "c"}})
                    + QStringLiteral("\r\n") + wholeRow(table, 3, {{0, "9"}, {1, "d"}}) + QStringLiteral("\r\n");
    // An 18-cell line whose last two cells are empty; it is expected to be read as 16 cells and
    // become element 4, with description "0" and every other cell "1", including the code value.
    QStringList wide;
    for (int c = 0; c < 18; ++c)
        wide << (c >= 16 ? QString() : QString::number(c == 1 ? 0 : 1));
    paste += wide.join('\t');
    const auto out = logic.paste(paste);
    EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    ASSERT_TRUE(out.changed);
    ASSERT_EQ(project.ElementCount(), 4);
    // Ref cells show row numbers regardless of the pasted text.
    EXPECT_EQ(table.cell(0, 1), "1");   // the pasted Ref text is not read: numbers are rows
    EXPECT_EQ(table.cell(1, 1), "b");
    EXPECT_EQ(table.colCount(), 16);
    EXPECT_EQ(table.cell(ElementTable::CodeCol, 4), "1");
    // Paste fills the table. The records only change with the StoreGrid that follows, which stores
    // the pasted "b" and code 1.
    ASSERT_FALSE(logic.StoreGrid());
    EXPECT_EQ(project.Elements[1].Ref, 1);
    EXPECT_EQ(model::readField(project.Elements[1].Description), "b");
    EXPECT_EQ(project.Elements[4].WBSCodeValue, 1);
}

// A Paste of fewer rows than the table holds writes over its first rows and
// keeps the others, with every task and actual in its element.
TEST_F(ElementFixture, APasteOfFewerRowsWritesOverTheFirstAndKeepsTheRest)
{
    // A one-line paste overwrites row 1 only. The rest of the rows and all planned and actual
    // references are checked unchanged.
    const auto out = logic.paste(wholeRow(table, 1, {{1, "Pasted"}}));
    ASSERT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    ASSERT_FALSE(logic.StoreGrid());
    ASSERT_EQ(project.ElementCount(), 3);
    EXPECT_EQ(model::readField(project.Elements[1].Description), "Pasted");
    EXPECT_EQ(model::readField(project.Elements[2].Description), "E2");
    EXPECT_EQ(model::readField(project.Elements[3].Description), "E3");
    ASSERT_EQ(project.PlannedCount(), 3);
    EXPECT_EQ(project.Planned[3].ElementRef, 3);
    ASSERT_EQ(project.ActualCount(), 1);
    EXPECT_EQ(project.Actuals[1].ElementRef, 2);
}

// The table's own Copy pasted back leaves every cell and record as it was;
// a cell that does not read refuses the whole paste once.
TEST_F(ElementFixture, PasteReadsItsOwnCopyBackAndRefusesWhatDoesNotRead)
{
    // A description with a comma and double quotes checks that the copy quotes the cell so that
    // the paste reads it back as one cell.
    model::writeField(project.Elements[2].Description, QStringLiteral("Kerb, \"type\" 2"));
    logic.FillGrid();
    const QString copied = logic.clipboardText();
    // Lists every cell of every row, heading included, so a whole-table comparison shows whether a
    // paste changed anything.
    const auto cells = [&] {
        QStringList all;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.colCount(); ++c)
                all << table.cell(c, r);
        return all;
    };
    const QStringList before = cells();
    // A copy of the whole store, compared record by record with sameImage after the paste and a
    // store.
    const model::ProjectStore kept = project;
    const auto out = logic.paste(copied);
    EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    // Pasting the table's own copy changes no cell, so the paste reports no change.
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(cells(), before);
    ASSERT_FALSE(logic.StoreGrid());
    for (int e = 1; e <= project.ElementCount(); ++e)
        EXPECT_TRUE(model::sameImage(project.Elements[e], kept.Elements[e])) << e;

    struct Case { const char* name; QString text; const char* named; };
    const Case cases[] = {
        {"Calendar", wholeRow(table, 1, {{1, "A"}}) + QStringLiteral("\r\n") + wholeRow(table, 2, {{1, "B"}, {2, "abc"}}),
         "Line 2 of the clipboard, column \"Default Calendar\""},
        {"Width", wholeRow(table, 1, {{1, "A"}, {5, "-1"}}), "column \"Plan line width\""},
        {"Chainage", wholeRow(table, 1, {{1, "A"}, {11, "inf"}}), "column \"Global chainage\""},
        {"Description", wholeRow(table, 1, {{1, QString(150, QLatin1Char('d'))}}), "column \"Description\""},
        {"OneCell", QStringLiteral("1"), "Line 1 of the clipboard holds 1 cell; the table has 16 columns"},
        {"ExtraCell", QStringLiteral("1\tA\t1\t255\t255\t1\t1\t1\t1\t1\t1\t0\t1\t\t0\t0\tnote"), "holds 17 cells"},
    };
    // Each case is checked to leave every cell as it was and report no change.
    for (const Case& c : cases) {
        const auto refused = logic.paste(c.text);
        EXPECT_TRUE(refused.refusal.contains(QString::fromLatin1(c.named))) << c.name << refused.refusal.toStdString();
        EXPECT_FALSE(refused.changed) << c.name;
        EXPECT_EQ(cells(), before) << c.name;
    }
}

// A paste of ElementCapacity + 1 lines is refused outright. The element count and the first
// description stay as they were, so nothing was applied before the refusal.
TEST_F(ElementFixture, PasteRefusesPastCapacityBeforeChanging)
{
    QString text;
    for (int i = 0; i < model::ElementCapacity + 1; ++i)
        text += QStringLiteral("x\r\n");
    const auto out = logic.paste(text);
    EXPECT_FALSE(out.refusal.isEmpty());
    EXPECT_EQ(project.ElementCount(), 3);
    EXPECT_EQ(table.cell(1, 1), "E1");
}

TEST_F(ElementFixture, CopyRefusalAndCopy)
{
    // Copying element 3 as "C" appends it at row 4, and its planned count of 2 comes with it.
    const auto out = logic.CopyElement(QStringLiteral("C"), true, true, 3);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(out.row, 4);
    EXPECT_EQ(table.cell(ElementTable::PlannedCountCol, 4), "2");
    EXPECT_EQ(table.cell(ElementTable::DescriptionCol, 4), "C");
}

// ---- WBS code values ----

struct CodeFixture : ::testing::Test {
    // setUp runs before FillGrid; the table has two columns, Ref and Description.
    CodeFixture() { logic.setUp(); logic.FillGrid(); }
    model::ProjectStore project;
    platform::TextTable table{2};
    structure::WBSCodeTable logic{project, table};
    // Inserts n values named V1 to Vn at positions 1 to n, then refills the grid so the table
    // shows them.
    void values(int n)
    {
        for (int k = 1; k <= n; ++k) {
            (void)project.InsertWBSCode(k);
            model::writeField(project.WBSCodeValues[k].Description, QStringLiteral("V%1").arg(k));
        }
        logic.FillGrid();
    }
};

// A code value is made with its name: a click or Down on the empty list's
// placeholder with none typed (or a blank one) makes nothing; with one,
// value 1, and only then does Down on the last row append.
TEST_F(CodeFixture, EmptyListPlaceholderAndClick)
{
    // With no values, the table shows one placeholder row numbered 1 under the heading. A click
    // makes value 1 only when a non-blank name is typed there, and a second click makes nothing
    // more.
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(0, 1), "1");
    EXPECT_FALSE(logic.MoveDown(1).changed);
    EXPECT_FALSE(logic.click(1).changed);
    table.setCell(1, 1, QStringLiteral(" "));
    EXPECT_FALSE(logic.click(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
    table.setCell(1, 1, QStringLiteral("Zone A"));
    ASSERT_TRUE(logic.click(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 1);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), QStringLiteral("Zone A"));
    EXPECT_FALSE(logic.click(1).changed);
}

TEST_F(CodeFixture, DownKeyOnPlaceholderMakesValueOneOnlyWithItsName)
{
    // Down on the placeholder with no name makes nothing. With a name it makes value 1, without
    // adding a row. Only then does Down on the last row append value 2 and a third row.
    EXPECT_FALSE(logic.DownKeyOnLastRow(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
    table.setCell(1, 1, QStringLiteral("Zone A"));
    ASSERT_TRUE(logic.DownKeyOnLastRow(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 1);
    EXPECT_EQ(table.rowCount(), 2);
    ASSERT_TRUE(logic.DownKeyOnLastRow(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 2);
    EXPECT_EQ(table.rowCount(), 3);
}

// Enter on a placeholder holding a blank name refuses it: no value is made.
TEST_F(CodeFixture, ABlankNameOnThePlaceholderIsRefusedAtEnter)
{
    // storeTyping is the Enter path: a blank placeholder name comes back as a bad cell in column
    // 1, and no value is made.
    table.setCell(1, 1, QStringLiteral("   "));
    const structure::RowOutcome out = logic.storeTyping();
    ASSERT_TRUE(out.badCell.has_value());
    EXPECT_EQ(out.badCell->col, 1);
    EXPECT_EQ(project.WBSCodeValueCount(), 0);
}

// Add on the empty list makes value 1 and leaves two rows, the heading and that value, with no
// placeholder. MoveDown(1) then has nothing to move past.
TEST_F(CodeFixture, AddOnEmptyListLeavesNoPhantomRow)
{
    ASSERT_TRUE(logic.Add(1).changed);
    EXPECT_EQ(project.WBSCodeValueCount(), 1);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_FALSE(logic.MoveDown(1).changed);
}

// A move stores what is typed first, so the typing moves with its value; a
// name emptied stops it, nothing stored or moved.
TEST_F(CodeFixture, AMoveStoresWhatIsTypedFirstAndARefusedCellStopsIt)
{
    // The typed name moves with its value: V2x is stored before moving up into position 1, and
    // V2xy before moving back down into 2.
    values(3);
    table.setCell(1, 2, QStringLiteral("V2x"));
    ASSERT_TRUE(logic.MoveUp(2).changed);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "V2x");
    table.setCell(1, 1, QStringLiteral("V2xy"));
    ASSERT_TRUE(logic.MoveDown(1).changed);
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2xy");

    // Row 3 is emptied while moving row 2; the bad cell reported is row 3, so the move checks
    // every row's typing, not just the rows it swaps.
    table.setCell(1, 3, QString());
    const auto out = logic.MoveUp(2);
    EXPECT_FALSE(out.changed);
    ASSERT_TRUE(out.badCell);
    EXPECT_EQ(out.badCell->row, 3);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "V1");
    EXPECT_EQ(model::readField(project.WBSCodeValues[3].Description), "V3");
}

// A value referenced by an element is refused with a message. Deleting another value renumbers
// references past it. The last remaining value cannot be deleted, and there is no message for
// that.
TEST_F(CodeFixture, DeleteRules)
{
    values(3);
    project.Elements[1].WBSCodeValue = 3;
    EXPECT_EQ(logic.Delete(3).refusal, "Code in use - cannot delete");
    ASSERT_TRUE(logic.Delete(2).changed);
    // The element pointed at value 3; after value 2 is deleted it points at 2, still meaning "V3".
    EXPECT_EQ(project.Elements[1].WBSCodeValue, 2);
    EXPECT_EQ(table.cell(1, 2), "V3");
    project.Elements[1].WBSCodeValue = 0;
    ASSERT_TRUE(logic.Delete(1).changed);
    EXPECT_FALSE(logic.Delete(1).changed);        // the last value stays, silently
    EXPECT_TRUE(logic.Delete(1).refusal.isEmpty());
}

// A value's description is its name: typed blank it stops every store (a
// row command, Enter, a close) with nothing stored until it is dropped or
// typed again; one a value already holds blank stays; a paste that would
// blank one is refused whole.
TEST_F(CodeFixture, ADescriptionTypedBlankIsRefusedAndOneHeldBlankStays)
{
    // Each command in the list must stop at the blank name on row 2: a bad cell is reported and no
    // value is added, removed or renamed. After dropRefused, the stored name returns and no
    // refusal is pending.
    values(3);
    EXPECT_EQ(table.heldText(1).role, platform::TextRole::Name);
    table.setCell(1, 2, QString());
    EXPECT_EQ(logic.cellRefusal(1, 2), QStringLiteral("A name cannot be empty."));
    for (const auto& [name, command] : std::vector<std::pair<const char*, std::function<structure::RowOutcome()>>>{
             {"Add", [&] { return logic.Add(1); }},
             {"Down", [&] { return logic.DownKeyOnLastRow(3); }},
             {"Delete", [&] { return logic.Delete(1); }},
             {"Enter or close", [&] { return logic.storeTyping(); }}}) {
        SCOPED_TRACE(name);
        const structure::RowOutcome out = command();
        ASSERT_TRUE(out.badCell);
        EXPECT_EQ(out.badCell->row, 2);
        EXPECT_FALSE(out.changed);
        ASSERT_EQ(project.WBSCodeValueCount(), 3);
        EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");
    }
    // refusal() gives the pending refused cell, which dropRefused puts back to its stored text.
    logic.dropRefused(*logic.refusal());
    EXPECT_EQ(table.cell(1, 2), "V2");
    EXPECT_FALSE(logic.refusal());

    // A blank name already held by value 3 stays blank while another row's edit is stored through
    // Enter.
    model::writeField(project.WBSCodeValues[3].Description, QString());
    logic.FillGrid();
    table.setCell(1, 1, QStringLiteral("North"));
    EXPECT_FALSE(logic.storeTyping().badCell);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "North");
    EXPECT_EQ(model::readField(project.WBSCodeValues[3].Description), QString());

    // The second line pastes an empty name for value 2, so the whole paste is refused and value 1
    // keeps "North".
    const structure::RowOutcome pasted = logic.paste(QStringLiteral("1\tA\r\n2\t\r\n"), QStringLiteral("WBS Code"));
    EXPECT_TRUE(pasted.refusal.contains(QStringLiteral("A name cannot be empty."))) << pasted.refusal.toStdString();
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "North");
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");
}

TEST_F(CodeFixture, PasteFillsFromRowOneAndAppends)
{
    values(2);
    project.Elements[1].WBSCodeValue = 2;
    // Ref texts 9, 7 and 5 are ignored. Lines overwrite values 1 and 2 in order and append value
    // 3; both "\r\n" and "\n" line ends are read.
    ASSERT_TRUE(logic.paste(QStringLiteral("9\tFirst\r\n7\tSecond\n5\tThird"), QStringLiteral("Code")).changed);
    ASSERT_EQ(project.WBSCodeValueCount(), 3);
    // Element 1 still holds 2, which now means the value named "Second", because a paste renames
    // values and does not move references.
    EXPECT_EQ(project.Elements[1].WBSCodeValue, 2);        // references do not move
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "Second");
    EXPECT_EQ(model::readField(project.WBSCodeValues[3].Description), "Third");
    EXPECT_EQ(project.WBSCodeValues[3].Ref, 3);
    EXPECT_EQ(table.cell(0, 1), "1");
}

TEST_F(CodeFixture, APasteOfFewerRowsWritesOverTheFirstAndKeepsTheRest)
{
    values(3);
    project.Elements[1].WBSCodeValue = 3;
    // A one-line paste overwrites value 1 only. Values 2 and 3 keep their names, and the element's
    // reference to 3 stays.
    const auto out = logic.paste(QStringLiteral("1\tPasted"), QStringLiteral("Code"));
    ASSERT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    ASSERT_EQ(project.WBSCodeValueCount(), 3);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "Pasted");
    EXPECT_EQ(model::readField(project.WBSCodeValues[2].Description), "V2");
    EXPECT_EQ(model::readField(project.WBSCodeValues[3].Description), "V3");
    EXPECT_EQ(project.Elements[1].WBSCodeValue, 3);
}

TEST_F(CodeFixture, PasteOneLineWithoutBreak)
{
    values(1);
    ASSERT_TRUE(logic.paste(QStringLiteral("1\tDesc"), QStringLiteral("Code")).changed);
    EXPECT_EQ(model::readField(project.WBSCodeValues[1].Description), "Desc");
}

TEST_F(CodeFixture, CopyText)
{
    values(2);
    const QString text = logic.clipboardText(QStringLiteral("Code"));
    // A title line, a quoted heading line, then one quoted line for each value, with no trailing
    // line break.
    EXPECT_EQ(text, "Code\r\n\"Ref\"\t\"Description\"\r\n\"1\"\t\"V1\"\r\n\"2\"\t\"V2\"");
}

// Moving value 1 down swaps it with value 2. Element references follow the swap, and so do the
// filter's per-value entries: the ShowPlanned flag set on entry 1 is found on entry 2.
TEST_F(CodeFixture, MovesSwapReferencesAndFilterEntries)
{
    model::WBSCFilter f;
    (void)project.WBSCFilters.add(f);
    values(2);
    project.WBSCFilters[1].entry(1)->ShowPlanned = 0;
    project.Elements[1].WBSCodeValue = 1;
    ASSERT_TRUE(logic.MoveDown(1).changed);
    EXPECT_EQ(project.Elements[1].WBSCodeValue, 2);
    EXPECT_EQ(project.WBSCFilters[1].entry(2)->ShowPlanned, 0);
    EXPECT_EQ(table.cell(1, 1), "V2");
}

} // namespace
