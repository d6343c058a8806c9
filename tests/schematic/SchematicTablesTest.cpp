/*
 * Drives the schematic editing tables end to end. setUpTable lays out each table, fillTable loads
 * a project's shapes, lines and texts into rows from 1 onward, and convertTables reads the cells
 * back into records or refuses at the first bad cell. Tests cover the round trip, which lone rows
 * count as items, cell checks and their messages, text truncation, row editing (add, down-arrow
 * append, delete, move), key filtering, cell display and chainage extents. Throughout, a shown
 * offset is the negation of the stored one.
 */
#include "schematic/SchematicTables.h"

#include <cmath>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/TextTable.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using schematic::Kind;

// Holds the three tables one schematic edit uses. Construct it, optionally fill it, edit cells,
// then convert.
struct Tables {
    Tables()
    {
        schematic::setUpTable(shapes, Kind::Shapes);
        schematic::setUpTable(lines, Kind::Lines);
        schematic::setUpTable(texts, Kind::Texts);
    }
    void fill(const model::ProjectStore& project)
    {
        schematic::fillTable(shapes, Kind::Shapes, project);
        schematic::fillTable(lines, Kind::Lines, project);
        schematic::fillTable(texts, Kind::Texts, project);
    }
    std::variant<files::SchematicItems, schematic::TableRefusal> convert() const
    {
        return schematic::convertTables(shapes, lines, texts);
    }
    // Records a refusal as a test failure but still returns empty items, so the calling test runs
    // on and checks its own expectations.
    files::SchematicItems items() const
    {
        auto result = convert();
        EXPECT_TRUE(std::holds_alternative<files::SchematicItems>(result));
        return std::holds_alternative<files::SchematicItems>(result) ? std::get<files::SchematicItems>(result)
                                                                       : files::SchematicItems{};
    }
    platform::TextTable shapes;
    platform::TextTable lines;
    platform::TextTable texts;
};

// Grows the table until it reaches the row, then writes cells from column 0 onward. Columns past
// the given list keep what they held.
void setRow(platform::TextTable& table, int row, const std::vector<const char*>& cells)
{
    if (table.rowCount() <= row)
        table.setRowCount(row + 1);
    int c = 0;
    for (const char* cell : cells)
        table.setCell(c++, row, QString::fromUtf8(cell));
}

QStringList rowOf(const platform::TextTable& table, int row)
{
    QStringList cells;
    for (int c = 0; c < table.colCount(); ++c)
        cells << table.cell(c, row);
    return cells;
}

// One record of each kind, with values that stress conversion: a float Length of 0.1f, a line
// whose end chainage is below its start, a non-ASCII text and a font style with two flags.
model::ProjectStore sampleProject()
{
    model::ProjectStore p;
    model::SchemShape s;
    s.Index = 1;
    model::writeField(s.Description, QStringLiteral("Bridge"));
    s.Chainage = 12.3456;
    s.VerticalOffset = -2.5;
    s.ShapeType = 2;
    s.Length = 0.1f;
    s.Height = 3.0f;
    s.Rotation = 45.0f;
    s.LineWidth = 2;
    s.BorderColour = 255;
    s.FillColour = 0x00FF00;
    (void)p.SchemShapes.add(s);
    model::SchemLine l;
    l.Index = 1;
    l.StartChainage = 100.0;
    l.EndChainage = 50.0;
    l.StartVerticalOffset = -1.0;
    l.EndVerticalOffset = 4.0;
    l.LineWidth = 3;
    l.LineColour = 0xFF0000;
    (void)p.SchemLines.add(l);
    model::SchemText t;
    t.Index = 1;
    model::writeField(t.Text, QStringLiteral("Café"));
    t.Chainage = 70.0;
    t.VerticalOffset = -10.0;
    model::writeField(t.FontName, QStringLiteral("Times New Roman"));
    t.FontSize = 14;
    t.FontColour = 0x123456;
    t.FontStyle = model::FontBold | model::FontItalic;
    (void)p.SchemTexts.add(t);
    return p;
}

TEST(SchematicTables, EmptyListsShowOneNewRowAndStoreNothing)
{
    Tables t;
    t.fill(model::ProjectStore());
    // Row 0 holds no item. The single new row at 1 holds the defaults: for shapes, type, length,
    // height and width are 1 and everything else is 0; lines get width 2; texts get Arial at size
    // 10.
    EXPECT_EQ(t.shapes.rowCount(), 2);
    EXPECT_EQ(rowOf(t.shapes, 1), QStringList({"", "0", "0", "1", "1", "1", "0", "1", "0", "0"}));
    EXPECT_EQ(rowOf(t.lines, 1), QStringList({"", "0", "0", "0", "0", "2", "0"}));
    EXPECT_EQ(rowOf(t.texts, 1), QStringList({"", "0", "0", "Arial", "10", "0", "0"}));
    EXPECT_EQ(t.shapes.heading(2), QStringLiteral("Vertical Offset"));
    // Headings and column widths come from setUpTable. Shapes column 2 is headed "Vertical
    // Offset", and the first Lines column is 250 wide.
    EXPECT_EQ(t.lines.colWidth(0), 250);
    const files::SchematicItems items = t.items();
    EXPECT_TRUE(items.shapes.empty() && items.lines.empty() && items.texts.empty());
}

// The one item a list holds stays an item whatever its row is emptied to,
// even to what an empty list's new row shows: only Delete removes it.
TEST(SchematicTables, ALoneItemEmptiedToTheNewRowIsKept)
{
    model::ProjectStore project;
    {
        Tables blank;
        blank.fill(model::ProjectStore());
        // Typing just a name into the blank row yields one shape, which becomes the project's
        // single record.
        blank.shapes.setCell(0, 1, QStringLiteral("Pier"));
        const files::SchematicItems made = blank.items();
        ASSERT_EQ(made.shapes.size(), 1u);
        (void)project.SchemShapes.add(made.shapes[0]);
    }
    Tables t;
    t.fill(project);
    // Clearing the name puts the row back to exactly the blank table's new-row values. Unlike in
    // the blank table, the record is still stored, so the outcome depends on what fill loaded, not
    // on the cells alone.
    t.shapes.setCell(0, 1, QString());
    EXPECT_EQ(rowOf(t.shapes, 1), QStringList({"", "0", "0", "1", "1", "1", "0", "1", "0", "0"}));
    EXPECT_EQ(t.items().shapes.size(), 1u);
}

// Records through the tables and back keep every byte that means something,
// the text's font style included; offsets are shown upward positive; a float
// shows the shortest text that reads back as it (0.1, not 0.100000001490116).
TEST(SchematicTables, RecordsRoundTripThroughTheTables)
{
    const model::ProjectStore project = sampleProject();
    Tables t;
    t.fill(project);
    // The shape offset -2.5 shows as 2.5, and the line offsets -1 and 4 show as 1 and -4. Colours
    // show as decimal integers: 0x00FF00 = 65280, 0xFF0000 = 16711680, 0x123456 = 1193046.
    EXPECT_EQ(rowOf(t.shapes, 1),
              QStringList({"Bridge", "12.3456", "2.5", "2", "0.1", "3", "45", "2", "255", "65280"}));
    EXPECT_EQ(rowOf(t.lines, 1), QStringList({"", "100", "50", "1", "-4", "3", "16711680"}));
    EXPECT_EQ(rowOf(t.texts, 1).mid(0, 6), QStringList({"Café", "70", "10", "Times New Roman", "14", "1193046"}));

    const files::SchematicItems items = t.items();
    ASSERT_EQ(items.shapes.size(), 1u);
    ASSERT_EQ(items.lines.size(), 1u);
    ASSERT_EQ(items.texts.size(), 1u);
    // memcmp compares whole records, so each record must come back byte for byte, not just its
    // visible fields.
    EXPECT_EQ(std::memcmp(&items.shapes[0], &project.SchemShapes[1], sizeof(model::SchemShape)), 0);
    EXPECT_EQ(std::memcmp(&items.lines[0], &project.SchemLines[1], sizeof(model::SchemLine)), 0);
    EXPECT_EQ(std::memcmp(&items.texts[0], &project.SchemTexts[1], sizeof(model::SchemText)), 0);
    // The text row check above left out column 6, so FontStyle is checked on its own here.
    EXPECT_EQ(items.texts[0].FontStyle, model::FontBold | model::FontItalic);
}

struct EmptyRuleCase {
    const char* name;
    std::vector<const char*> row;
    int rows;        // item rows in the table
    std::size_t stored;   // records the store makes
};

class SchematicEmptyRule : public ::testing::TestWithParam<EmptyRuleCase> {};

TEST_P(SchematicEmptyRule, DecidesWhatIsStored)
{
    const EmptyRuleCase& c = GetParam();
    Tables t;
    // The table is only set up, not filled, so the row's cells alone decide the result.
    setRow(t.shapes, 1, c.row);
    for (int r = 2; r <= c.rows; ++r)
        setRow(t.shapes, r, {"Second", "5", "0", "1", "1", "1", "0", "1", "0", "0"});
    EXPECT_EQ(t.items().shapes.size(), c.stored);
}

// A sole row with the new-row defaults, or with every cell empty, stores nothing. A changed value
// or a name keeps it. With two rows, even a default-valued first row is stored.
INSTANTIATE_TEST_SUITE_P(
    SchematicTables, SchematicEmptyRule,
    ::testing::Values(
        EmptyRuleCase{"NewRowValues", {"", "0", "0", "1", "1", "1", "0", "1", "0", "0"}, 1, 0},
        EmptyRuleCase{"AllCellsEmpty", {"", "", "", "", "", "", "", "", "", ""}, 1, 0},
        EmptyRuleCase{"NamelessShapeWithValuesIsKept", {"", "150", "0", "1", "1", "1", "0", "1", "0", "0"}, 1, 1},
        EmptyRuleCase{"NamedShape", {"A", "0", "0", "1", "1", "1", "0", "1", "0", "0"}, 1, 1},
        EmptyRuleCase{"NamelessFirstOfTwoRows", {"", "0", "0", "1", "1", "1", "0", "1", "0", "0"}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell that does not convert stops the conversion before any record is
// made, names its cell, and gives the platform's message.
struct BadCellCase {
    const char* name;
    Kind kind;
    int col;
    const char* text;
    const char* message;
};

class SchematicBadCell : public ::testing::TestWithParam<BadCellCase> {};

TEST_P(SchematicBadCell, ConvertsNothing)
{
    const BadCellCase& c = GetParam();
    Tables t;
    t.fill(sampleProject());
    // Row 2 starts as a copy of the valid row 1, so the one altered cell is the only reason to
    // refuse.
    platform::TextTable& table = c.kind == Kind::Shapes ? t.shapes : c.kind == Kind::Lines ? t.lines : t.texts;
    table.setRowCount(3);
    for (int col = 0; col < table.colCount(); ++col)
        table.setCell(col, 2, table.cell(col, 1));
    table.setCell(c.col, 2, QString::fromUtf8(c.text));
    const auto result = t.convert();
    const auto* error = std::get_if<schematic::TableRefusal>(&result);
    ASSERT_NE(error, nullptr);
    // The refusal names the table kind, the column and row 2.
    EXPECT_EQ(error->kind, c.kind);
    EXPECT_EQ(error->cell.col, c.col);
    EXPECT_EQ(error->cell.row, 2);
    EXPECT_EQ(error->cell.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    SchematicTables, SchematicBadCell,
    ::testing::Values(BadCellCase{"LetterInLength", Kind::Shapes, 4, "1x", "'1x' is not a valid floating point value"},
                      BadCellCase{"LoneMinus", Kind::Shapes, 1, "-", "'-' is not a valid floating point value"},
                      BadCellCase{"TwoPoints", Kind::Lines, 2, "1.2.3", "'1.2.3' is not a valid floating point value"},
                      BadCellCase{"EmptyWidth", Kind::Lines, 5, "", "'' is not a valid integer value. Enter a whole number from -10000 to 10000."},
                      BadCellCase{"FloatBeyondRange", Kind::Shapes, 5, "1e60", "'1e60' is out of range. Enter a number from -1E15 to 1E15."},
                      // Beyond the largest number a record keeps: a reader would change it.
                      BadCellCase{"ChainageBeyondLargest", Kind::Lines, 1, "1e16", "'1e16' is out of range. Enter a number from -1E15 to 1E15."},
                      BadCellCase{"OffsetBeyondLargest", Kind::Texts, 2, "-1e308", "'-1e308' is out of range. Enter a number from -1E15 to 1E15."},
                      BadCellCase{"NoColour", Kind::Texts, 5, "blue-ish", "'blue-ish' is not a valid integer value"},
                      BadCellCase{"FontSizeText", Kind::Texts, 4, "big", "'big' is not a valid integer value. Enter a whole number from -10000 to 10000."},
                      // Beyond the drawn range: a reader would reduce them.
                      BadCellCase{"ShapeWidthBeyondRange", Kind::Shapes, 7, "10001", "'10001' is not a valid integer value. Enter a whole number from -10000 to 10000."},
                      BadCellCase{"LineWidthBeyondRange", Kind::Lines, 5, "99999", "'99999' is not a valid integer value. Enter a whole number from -10000 to 10000."},
                      BadCellCase{"FontSizeBeyondRange", Kind::Texts, 4, "-20000", "'-20000' is not a valid integer value. Enter a whole number from -10000 to 10000."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchematicTables, BadCellLeavesTheProjectByteIdentical)
{
    model::ProjectStore project = sampleProject();
    // A copy of the project's records before the edit.
    const files::SchematicItems before = schematic::schematicOf(project);
    Tables t;
    t.fill(project);
    // Letters in Length make convert refuse, so replaceSchematic is not called and the project
    // must still match the copy byte for byte.
    t.shapes.setCell(4, 1, QStringLiteral("abc"));
    const auto result = t.convert();
    if (const auto* items = std::get_if<files::SchematicItems>(&result))
        schematic::replaceSchematic(project, *items);
    ASSERT_EQ(project.SchemShapeCount(), 1);
    EXPECT_EQ(std::memcmp(&project.SchemShapes[1], &before.shapes[0], sizeof(model::SchemShape)), 0);
    EXPECT_EQ(std::memcmp(&project.SchemTexts[1], &before.texts[0], sizeof(model::SchemText)), 0);
}

TEST(SchematicTables, TextsAreCutToTheirFieldsAfterEncoding)
{
    Tables t;
    // The text column gets 60 one-byte characters and comes back as 51, with byte 51 a terminator.
    // The 25-letter font name comes back as 19 letters, and the 43-letter line description is kept
    // whole with a terminator after it.
    setRow(t.texts, 1, {"", "0", "0", "", "10", "0", "0"});
    t.texts.setCell(0, 1, QString(60, QChar(0x20AC)));   // the euro sign is one byte in the code page
    t.texts.setCell(3, 1, QString(25, QLatin1Char('F')));
    setRow(t.lines, 1, {"", "0", "0", "0", "0", "2", "0"});
    t.lines.setCell(0, 1, QString(43, QLatin1Char('L')));
    const files::SchematicItems items = t.items();
    ASSERT_EQ(items.texts.size(), 1u);
    EXPECT_EQ(model::readField(items.texts[0].Text), QString(51, QChar(0x20AC)));
    EXPECT_EQ(items.texts[0].Text[51], '\0');
    EXPECT_EQ(model::readField(items.texts[0].FontName), QString(19, QLatin1Char('F')));
    ASSERT_EQ(items.lines.size(), 1u);
    EXPECT_EQ(model::readField(items.lines[0].Description), QString(43, QLatin1Char('L')));
    EXPECT_EQ(items.lines[0].Description[43], '\0');
}

TEST(SchematicTables, IndexFollowsTheRowsAndOffsetsAreNegated)
{
    Tables t;
    setRow(t.shapes, 1, {"A", "1", "2.5", "1", "1", "1", "0", "1", "0", "0"});
    setRow(t.shapes, 2, {"B", "2", "0", "1", "1", "1", "0", "1", "0", "0"});
    setRow(t.lines, 1, {"L", "0", "10", "3", "-4", "2", "0"});
    const files::SchematicItems items = t.items();
    ASSERT_EQ(items.shapes.size(), 2u);
    // Index is the row number, 1 then 2, whatever the cells say.
    EXPECT_EQ(items.shapes[0].Index, 1);
    EXPECT_EQ(items.shapes[1].Index, 2);
    // Shown 2.5 is stored as -2.5. Shown 0 is stored as +0, not the -0 that negating 0.0 gives.
    EXPECT_EQ(items.shapes[0].VerticalOffset, -2.5);
    EXPECT_FALSE(std::signbit(items.shapes[1].VerticalOffset));   // never -0
    // Line offsets are negated too: shown 3 and -4 are stored as -3 and 4.
    EXPECT_EQ(items.lines[0].StartVerticalOffset, -3.0);
    EXPECT_EQ(items.lines[0].EndVerticalOffset, 4.0);
}

TEST(SchematicTables, AddInsertsAtTheCurrentRowOrAppends)
{
    Tables t;
    for (int r = 1; r <= 5; ++r)
        setRow(t.lines, r, {std::to_string(r).c_str()});
    // The current cell is column 1, row 3. Add inserts the defaults there, pushes the old rows 3
    // to 5 down, and leaves the selection on row 3.
    t.lines.setCurrent(1, 3);
    // addRow returns no message when it succeeds.
    EXPECT_FALSE(schematic::addRow(t.lines, Kind::Lines).has_value());
    ASSERT_EQ(t.lines.rowCount(), 7);
    EXPECT_EQ(rowOf(t.lines, 3), QStringList({"", "0", "0", "0", "0", "2", "0"}));
    QStringList firsts;
    for (int r = 1; r <= 6; ++r)
        firsts << t.lines.cell(0, r);
    EXPECT_EQ(firsts, QStringList({"1", "2", "", "3", "4", "5"}));
    EXPECT_EQ(t.lines.row(), 3);

    // On the last row, Add appends after it instead of inserting before it: row 6 keeps "5" and
    // row 7 gets the default width 2.
    t.lines.setCurrent(0, 6);
    EXPECT_FALSE(schematic::addRow(t.lines, Kind::Lines).has_value());
    EXPECT_EQ(t.lines.rowCount(), 8);
    EXPECT_EQ(t.lines.cell(0, 6), QStringLiteral("5"));
    EXPECT_EQ(t.lines.cell(5, 7), QStringLiteral("2"));
}

TEST(SchematicTables, TheThousandAndFirstAddIsRefused)
{
    struct Case { Kind kind; const char* message; };
    for (const Case c : {Case{Kind::Shapes, "A schematic holds at most 1000 shapes"},
                         Case{Kind::Lines, "A schematic holds at most 1000 lines"},
                         Case{Kind::Texts, "A schematic holds at most 1000 texts"}}) {
        platform::TextTable table;
        schematic::setUpTable(table, c.kind);
        table.setCell(0, 1, QStringLiteral("first"));
        // After each Add the current cell moves to the last row, so every Add appends. 999 adds
        // plus the first row make 1000 items, which is 1001 rows counting row 0.
        for (int n = 1; n < 1000; ++n, table.setCurrent(0, table.rowCount() - 1))
            ASSERT_FALSE(schematic::addRow(table, c.kind).has_value()) << n;
        ASSERT_EQ(table.rowCount(), 1001);
        // The next Add is refused with a message and leaves the row count unchanged.
        const auto refused = schematic::addRow(table, c.kind);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(*refused, QString::fromLatin1(c.message));
        EXPECT_EQ(table.rowCount(), 1001);
    }
}

TEST(SchematicTables, DownArrowAppendsUpTo999Rows)
{
    Tables t;
    t.shapes.setCurrent(2, 1);
    // The empty list's row is no item: Down there makes no second row, which
    // would store two items for one key.
    EXPECT_FALSE(schematic::appendOnDownArrow(t.shapes, Kind::Shapes));
    EXPECT_EQ(t.shapes.rowCount(), 2);
    t.shapes.setCell(1, 1, QStringLiteral("5"));   // typed in: an item now
    EXPECT_TRUE(schematic::appendOnDownArrow(t.shapes, Kind::Shapes));
    // The appended row holds the shape defaults.
    EXPECT_EQ(rowOf(t.shapes, 2), QStringList({"", "0", "0", "1", "1", "1", "0", "1", "0", "0"}));
    t.shapes.setCurrent(2, 1);
    EXPECT_FALSE(schematic::appendOnDownArrow(t.shapes, Kind::Shapes));   // not the last row
    // With 1000 rows, row 999 is the last item row. Down is refused there, even though Add still
    // reaches 1000 items.
    t.shapes.setRowCount(1000);
    t.shapes.setCurrent(0, 999);
    EXPECT_FALSE(schematic::appendOnDownArrow(t.shapes, Kind::Shapes));
    EXPECT_EQ(t.shapes.rowCount(), 1000);
}

TEST(SchematicTables, DeleteRows)
{
    Tables t;
    setRow(t.texts, 1, {"only", "5", "0", "Arial", "10", "0", "1"});
    t.texts.setCurrent(0, 1);
    // Deleting the only row leaves one row with every cell empty, and that row stores nothing.
    schematic::deleteRow(t.texts, Kind::Texts);
    EXPECT_EQ(t.texts.rowCount(), 2);
    EXPECT_EQ(rowOf(t.texts, 1), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_TRUE(t.items().texts.empty());

    for (int r = 1; r <= 3; ++r)
        setRow(t.texts, r, {std::to_string(r).c_str(), "0", "0", "Arial", "10", "0", "0"});
    t.texts.setCurrent(0, 2);
    // Deleting row 2 of three closes the gap: row 2 now holds what was row 3.
    schematic::deleteRow(t.texts, Kind::Texts);
    ASSERT_EQ(t.texts.rowCount(), 3);
    EXPECT_EQ(t.texts.cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(t.texts.cell(0, 2), QStringLiteral("3"));
}

TEST(SchematicTables, MovesSwapRowsAndRefuseAtTheEnds)
{
    Tables t;
    for (int r = 1; r <= 3; ++r)
        setRow(t.shapes, r, {std::to_string(r).c_str(), "0", "0", "1", "1", "1", "0", "1", "0", "0"});
    t.shapes.setCurrent(0, 1);
    // A refused move returns a message; a done move returns nothing.
    EXPECT_EQ(schematic::moveRowUp(t.shapes).value_or(QString()), QStringLiteral("Cannot move top row higher"));
    t.shapes.setCurrent(0, 3);
    EXPECT_EQ(schematic::moveRowDown(t.shapes).value_or(QString()), QStringLiteral("Cannot move bottom row lower"));
    // From row 3, each move up swaps with the row above and the current row follows, so the order
    // becomes 3, 1, 2.
    EXPECT_FALSE(schematic::moveRowUp(t.shapes).has_value());
    EXPECT_EQ(t.shapes.row(), 2);
    EXPECT_FALSE(schematic::moveRowUp(t.shapes).has_value());
    EXPECT_EQ(t.shapes.row(), 1);
    const files::SchematicItems items = t.items();
    ASSERT_EQ(items.shapes.size(), 3u);
    EXPECT_EQ(model::readField(items.shapes[0].Description), QStringLiteral("3"));
    // Index follows the new row order, not the original one.
    EXPECT_EQ(items.shapes[0].Index, 1);
    EXPECT_EQ(model::readField(items.shapes[1].Description), QStringLiteral("1"));
    // Moving row 1 down swaps it back with row 2.
    EXPECT_FALSE(schematic::moveRowDown(t.shapes).has_value());
    EXPECT_EQ(t.shapes.cell(0, 2), QStringLiteral("3"));
}

TEST(SchematicTables, KeyFilters)
{
    struct Case { Kind kind; int col; const char* taken; const char* dropped; };
    // A number cell takes every key ("1,5" is refused by the store, never
    // read as 15), the shape's number too ("1.2.3" is no 123).
    for (const Case c : {Case{Kind::Shapes, 1, "0123456789-.\ba,+ ", ""},
                         Case{Kind::Shapes, 3, "123456789\b0-a.", ""},
                         Case{Kind::Shapes, 4, "a.,x1", ""},
                         Case{Kind::Shapes, 7, "09-\b.a,", ""},
                         Case{Kind::Lines, 6, "5-a.", ""},
                         Case{Kind::Texts, 4, "abc.,", ""}}) {
        // \b is backspace. Each key in the taken list must be accepted by its column.
        for (const char* k = c.taken; *k; ++k)
            EXPECT_TRUE(schematic::takesKey(c.kind, c.col, QLatin1Char(*k))) << c.col << " " << *k;
        for (const char* k = c.dropped; *k; ++k)
            EXPECT_FALSE(schematic::takesKey(c.kind, c.col, QLatin1Char(*k))) << c.col << " " << *k;
    }
}

TEST(SchematicTables, CellsDrawFormattedOnlyWhenTheyConvert)
{
    // A format with two decimal places.
    const QString format = schematic::tableNumberFormat(2);
    // Only number columns whose text converts are formatted, so chainage 12.3456 shows as 12.35.
    // An unconvertible "-" or "abc", the rotation column 6 and the text column 0 show as typed.
    EXPECT_EQ(schematic::displayText(Kind::Shapes, 1, QStringLiteral("12.3456"), format), QStringLiteral("12.35"));
    EXPECT_EQ(schematic::displayText(Kind::Shapes, 1, QStringLiteral("-"), format), QStringLiteral("-"));
    EXPECT_EQ(schematic::displayText(Kind::Shapes, 4, QStringLiteral("abc"), format), QStringLiteral("abc"));
    EXPECT_EQ(schematic::displayText(Kind::Shapes, 6, QStringLiteral("12.3456"), format), QStringLiteral("12.3456"));
    EXPECT_EQ(schematic::displayText(Kind::Shapes, 0, QStringLiteral("1.234"), format), QStringLiteral("1.234"));
    // A swatch comes only from a colour column (8) whose text reads as an integer. An empty or
    // unreadable cell, or the width column 7, gives none.
    EXPECT_EQ(schematic::swatchColour(Kind::Shapes, 8, QStringLiteral("255")), model::Colour(255));
    EXPECT_FALSE(schematic::swatchColour(Kind::Shapes, 8, QStringLiteral("nope")).has_value());
    EXPECT_FALSE(schematic::swatchColour(Kind::Shapes, 8, QString()).has_value());
    EXPECT_FALSE(schematic::swatchColour(Kind::Shapes, 7, QStringLiteral("255")).has_value());

    // Up to six places are spelled out; 9 and -1 both give three.
    EXPECT_EQ(schematic::tableNumberFormat(0), QStringLiteral("0"));
    EXPECT_EQ(schematic::tableNumberFormat(6), QStringLiteral("0.000000"));
    EXPECT_EQ(schematic::tableNumberFormat(9), QStringLiteral("0.000"));
    EXPECT_EQ(schematic::tableNumberFormat(-1), QStringLiteral("0.000"));
}

struct ExtentCase {
    const char* name;
    std::vector<std::pair<double, double>> lines;
    std::vector<double> shapes;
    std::vector<double> texts;
    double min;
    double max;
};

class SchematicExtents : public ::testing::TestWithParam<ExtentCase> {};

// Each item gets only a chainage; its other fields keep their defaults.
TEST_P(SchematicExtents, CoverEveryItem)
{
    const ExtentCase& c = GetParam();
    std::vector<model::SchemLine> lines;
    for (auto [from, to] : c.lines) {
        model::SchemLine l;
        l.StartChainage = from;
        l.EndChainage = to;
        lines.push_back(l);
    }
    std::vector<model::SchemShape> shapes;
    for (double at : c.shapes) {
        model::SchemShape s;
        s.Chainage = at;
        shapes.push_back(s);
    }
    std::vector<model::SchemText> texts;
    for (double at : c.texts) {
        model::SchemText t;
        t.Chainage = at;
        texts.push_back(t);
    }
    const schematic::Extents e = schematic::computeExtents(shapes, lines, texts);
    EXPECT_EQ(e.min, c.min);
    EXPECT_EQ(e.max, c.max);
}

// Extents span every line end, shape and text chainage, whichever way a line runs, so a 100 to 50
// line gives 50 to 100. No items give 0 to 1, and a lone shape at 25 gives 25 to 26. Texts alone
// at -30 and -10 give -30 to -10.
INSTANTIATE_TEST_SUITE_P(
    SchematicTables, SchematicExtents,
    ::testing::Values(ExtentCase{"Empty", {}, {}, {}, 0, 1},
                      ExtentCase{"LineShapeAndText", {{0, 50}}, {20}, {70}, 0, 70},
                      ExtentCase{"ReversedLine", {{100, 50}}, {}, {}, 50, 100},
                      ExtentCase{"TwoLines", {{100, 50}, {0, 10}}, {}, {}, 0, 100},
                      ExtentCase{"OneShape", {}, {25}, {}, 25, 26},
                      ExtentCase{"TextsOnlyNegative", {}, {}, {-30, -10}, -30, -10}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
