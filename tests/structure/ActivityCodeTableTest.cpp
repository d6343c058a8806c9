/*
 * Checks ActivityCodeTable, which shows one activity code's values of a ProjectStore as text rows
 * from row 1 onward and writes them back. fill() loads the values; click, add, downOnLastRow,
 * store, the moves, deleteCurrent and paste first store what is typed, then act, and return an
 * empty result on success or a message, with the refused cell where there is one, leaving the
 * store as it was. Results are read through rowText, often from a second table filled from the
 * store so only written values show, and through the descriptions in record order. A value comes
 * into an empty code only with a non-blank name.
 */
#include "structure/ActivityCodeTable.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using structure::ActivityCodeTable;

// Joins the 10 cells of one row with '|': Ref, Description, then colour, line width, line style
// and hatch style, planned before actual, as the copied headings name them.
QString rowText(const ActivityCodeTable& t, int row)
{
    QStringList cells;
    for (int c = 0; c < ActivityCodeTable::Columns; ++c)
        cells << t.table().cell(c, row);
    return cells.join(QLatin1Char('|'));
}

// Code 2 with three values "a", "b", "c"; planned task k and actual k carry value k.
struct CodeTable : ::testing::Test {
    model::ProjectStore store;

    void SetUp() override
    {
        for (int k = 1; k <= 3; ++k) {
            // Inserts value k of code 2 at position k; the result is checked so a failed insert
            // stops the setup.
            ASSERT_TRUE(store.InsertActivityCodeValue(2, k));
            // k = 1, 2, 3 give the one-letter names a, b and c.
            model::writeField(store.ActivityCodeValues[2][k].Description, QString(QChar(u'a' + k - 1)));
        }
    }

    // Planned task k and actual k both point to value k of code 2, so every value is in use; a
    // zero from add means the record was not added.
    void addUsers()
    {
        for (int k = 1; k <= 3; ++k) {
            model::planned task;
            task.ActivityCode2 = k;
            ASSERT_NE(store.Planned.add(task), 0);
            model::actual record;
            record.ActivityCode2 = k;
            ASSERT_NE(store.Actuals.add(record), 0);
        }
    }

    // Concatenates the descriptions in record order, so 'bac' shows the first two values swapped.
    QString descriptions() const
    {
        QString text;
        for (const model::ActivityCodeValue& v : store.ActivityCodeValues[2].records())
            text += model::readField(v.Description);
        return text;
    }
};

// A code value is made with its name: a click or Down on an empty code's
// row with none typed makes nothing; with one, value 1 with the store's
// defaults, and Down then appends no second value.
TEST(ActivityCodeTableEmpty, AClickOrDownMakesValueOneOnlyWithItsName)
{
    // Each pass runs once by click and once by Down on the last row.
    for (const bool byDown : {false, true}) {
        SCOPED_TRACE(byDown ? "Down" : "a click");
        model::ProjectStore store;
        store.Project.DefaultLineWidth = 3;
        ActivityCodeTable t(store, 2);
        t.fill();
        EXPECT_EQ(t.table().rowCount(), 2);
        // The empty code's row shows blank widths and zero styles; once named, the value takes
        // DefaultLineWidth 3 and styles of 1.
        EXPECT_EQ(rowText(t, 1), "1||16711680||0|0|255||0|0");
        const auto act = [&] {
            if (byDown) {
                // Down on an unnamed row makes nothing and reports nothing.
                EXPECT_FALSE(t.downOnLastRow());
            } else {
                t.click();
            }
        };
        act();
        EXPECT_EQ(store.ActivityCodeValueCount(2), 0) << "no name, no value";
        t.table().setCell(1, 1, QStringLiteral("  "));
        act();
        EXPECT_EQ(store.ActivityCodeValueCount(2), 0) << "a blank name is none";
        t.table().setCell(1, 1, QStringLiteral("Bricks"));
        act();
        ASSERT_EQ(store.ActivityCodeValueCount(2), 1);
        EXPECT_EQ(rowText(t, 1), "1|Bricks|32768|3|1|1|255|3|1|1");   // code 2 plans in 0x8000
        // A click on a code that already holds a value adds none.
        if (!byDown) {
            t.click();
            EXPECT_EQ(store.ActivityCodeValueCount(2), 1) << "only an empty code gains a value";
        }
    }
}

// What is typed on an empty code's row becomes value 1, whichever command
// makes the value; a typed cell the table refuses makes none.
TEST(ActivityCodeTableEmpty, WhatIsTypedOnTheRowBecomesValueOne)
{
    enum class Way { Click, Store };
    struct Case {
        const char* name;
        int col;
        const char* typed;
        Way way;
        const char* row;   // value 1 after the command; null: no value made
    };
    // Columns 1, 3, 4 and 8 are the description, planned line width, planned line style and actual
    // line style; with no DefaultLineWidth set, widths come out as 10.
    const Case cases[] = {
        {"DescriptionThenClick", 1, "Bricks", Way::Click, "1|Bricks|32768|10|1|1|255|10|1|1"},
        {"DescriptionThenStore", 1, "Bricks", Way::Store, "1|Bricks|32768|10|1|1|255|10|1|1"},
        {"WidthAloneThenStore", 3, "7", Way::Store, nullptr},   // no name: refused
        {"StyleAloneThenStore", 8, "3", Way::Store, nullptr},
        {"BlankNameThenStore", 1, "  ", Way::Store, nullptr},
        {"WidthAloneThenClick", 3, "7", Way::Click, nullptr},
        {"NothingTypedThenStore", 1, "", Way::Store, nullptr},
        {"RefusedWidthThenStore", 3, "wide", Way::Store, nullptr},
        {"RefusedWidthThenClick", 3, "wide", Way::Click, nullptr},
        {"StyleOutsideItsListThenStore", 4, "5", Way::Store, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::ProjectStore store;
        ActivityCodeTable t(store, 2);
        t.fill();
        t.table().setCell(c.col, 1, QString::fromLatin1(c.typed));
        // click returns nothing, so the comma gives false; store returns a message when it
        // refuses.
        const bool refused = c.way == Way::Click ? (t.click(), false) : t.store().has_value();
        if (!c.row) {
            EXPECT_EQ(store.ActivityCodeValueCount(2), 0);
            // Only a store reports a refusal, and only when something was typed: '  ' has length 2
            // and is reported, '' is not.
            EXPECT_EQ(refused, c.way == Way::Store && QByteArray(c.typed).size() > 0);
            EXPECT_EQ(t.table().cell(c.col, 1), QString::fromLatin1(c.typed)) << "kept for its correction";
            continue;
        }
        EXPECT_FALSE(refused);
        ASSERT_EQ(store.ActivityCodeValueCount(2), 1);
        if (c.way == Way::Click) {
            EXPECT_FALSE(t.store()) << "the click kept the typing in the row; a store writes it";
        }
        // A second table filled from the store shows what was written, not what the first one
        // holds.
        ActivityCodeTable stored(store, 2);
        stored.fill();
        EXPECT_EQ(rowText(stored, 1).toStdString(), c.row);
    }
}

TEST_F(CodeTable, AddStoresThenInsertsAtTheCurrentRowWithTheStoreDefaults)
{
    store.Project.DefaultLineWidth = 4;
    ActivityCodeTable t(store, 2);
    t.fill();
    // Row 3's description is edited and row 2 made current before add.
    t.table().setCell(1, 3, QStringLiteral("edited"));
    t.table().setRow(2);

    // add stores the edit first, then inserts an empty value at the current row: a, empty, b,
    // edited read 'abedited', and four values make rowCount 5.
    ASSERT_FALSE(t.add());

    EXPECT_EQ(descriptions(), "abedited") << "the new value starts empty";
    EXPECT_EQ(store.ActivityCodeValues[2][2].PlannedLineStyle, 1) << "not style 0";
    EXPECT_EQ(rowText(t, 2), "2||32768|4|1|1|255|4|1|1");
    EXPECT_EQ(t.table().rowCount(), 5) << "the table follows the records";
    EXPECT_EQ(t.table().row(), 2);
}

TEST_F(CodeTable, ABadCellStoresNothing)
{
    ActivityCodeTable t(store, 2);
    t.fill();
    // Row 1's edit and row 2's bad width go into the same store; the refusal keeps both out.
    t.table().setCell(1, 1, QStringLiteral("changed"));
    t.table().setCell(3, 2, QStringLiteral("x"));
    t.table().setRow(1);

    const auto error = t.add();

    ASSERT_TRUE(error);
    EXPECT_EQ(error->text, "'x' is not a valid integer value. Enter a whole number from 0 to 10000.");
    EXPECT_EQ(descriptions(), "abc");
    EXPECT_EQ(store.ActivityCodeValueCount(2), 3);
    ASSERT_TRUE(error->refused.has_value());   // the window tells it at its cell
    EXPECT_EQ(error->refused->col, 3);
    EXPECT_EQ(error->refused->row, 2);
    EXPECT_EQ(error->refused->message, error->text);
    EXPECT_TRUE(error->caption.isEmpty());
}

// A value's description is its name: typed blank it is refused at its cell
// and by the store, nothing stored; a description a value holds blank is
// not judged until it is typed in; a paste that would blank one is refused.
TEST_F(CodeTable, ADescriptionTypedBlankIsRefusedAndOneHeldBlankStays)
{
    // Value 3 holds a blank description before the fill.
    model::writeField(store.ActivityCodeValues[2][3].Description, QString());
    ActivityCodeTable t(store, 2);
    t.fill();
    EXPECT_EQ(t.table().heldText(1).role, platform::TextRole::Name);
    // The held blank on row 3 is not refused; a blank typed on row 1 is.
    EXPECT_EQ(t.cellRefusal(1, 3), QString());
    t.table().setCell(1, 1, QStringLiteral(" "));
    EXPECT_EQ(t.cellRefusal(1, 1), QStringLiteral("A name cannot be empty."));
    const auto error = t.store();
    ASSERT_TRUE(error && error->refused);
    EXPECT_EQ(error->refused->row, 1);
    EXPECT_EQ(error->refused->col, 1);
    EXPECT_EQ(descriptions(), "ab");
    // Dropping the refused cell gives row 1 back its held name, so the next store with width 4 on
    // row 2 passes and the descriptions stay a, b and the blank.
    t.dropRefused(*error->refused);
    t.table().setCell(3, 2, QStringLiteral("4"));
    EXPECT_FALSE(t.store());
    EXPECT_EQ(descriptions(), "ab");
    EXPECT_EQ(store.ActivityCodeValues[2][2].PlannedWidth, 4);

    // The copy's quoted "b" is blanked to make a paste that would empty value 2's name; the whole
    // paste is refused.
    QString copied = t.copyText(QStringLiteral("Code 2"));
    copied.replace(QStringLiteral("\"b\""), QStringLiteral("\"\""));
    const auto pasted = t.paste(copied, QStringLiteral("Code 2"), true);
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->text.contains(QStringLiteral("A name cannot be empty."))) << pasted->text.toStdString();
    EXPECT_EQ(descriptions(), "ab");
}

TEST_F(CodeTable, DeleteIsRefusedForPlannedAndActualUse)
{
    addUsers();
    ActivityCodeTable t(store, 2);
    t.fill();
    t.table().setRow(2);
    // Value 2 is used by planned task 2 and actual 2: refused with caption Message.
    const auto planned = t.deleteCurrent();
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->text, "Code in use - cannot delete");
    EXPECT_EQ(planned->caption, "Message");

    store.Planned[2].ActivityCode2 = 0;     // only the actual uses value 2 now
    // Still used by actual 2, so still refused.
    EXPECT_TRUE(t.deleteCurrent());
    EXPECT_EQ(descriptions(), "abc");

    store.Actuals[2].ActivityCode2 = 0;
    // Once unused it goes; later values move down, so planned task 3's reference to value 3
    // becomes 2 and row 2 shows c.
    EXPECT_FALSE(t.deleteCurrent());
    EXPECT_EQ(descriptions(), "ac");
    EXPECT_EQ(store.Planned[3].ActivityCode2, 2);
    EXPECT_EQ(rowText(t, 2).left(3), "2|c");
}

TEST(ActivityCodeTableSingle, DeletingTheOnlyValueDoesNothing)
{
    model::ProjectStore store;
    ASSERT_TRUE(store.InsertActivityCodeValue(1, 1));
    ActivityCodeTable t(store, 1);
    t.fill();
    // The only value of a code is kept and nothing is reported.
    EXPECT_FALSE(t.deleteCurrent());
    EXPECT_EQ(store.ActivityCodeValueCount(1), 1);
}

TEST_F(CodeTable, MovesSwapByRowAndTheRowFollows)
{
    addUsers();
    // Baseline 1 copies the planned tasks so references there are checked too.
    store.BaselineTasks[1] = store.Planned;
    ActivityCodeTable t(store, 2);
    t.fill();
    t.table().setCell(0, 1, QStringLiteral("7"));   // a Ref cell's text plays no part
    t.table().setRow(1);

    // Swapping values 1 and 2 swaps the references: planned 1 and baseline 1 now point to 2,
    // actual 2 to 1, and the Ref cell is refilled as 1.
    t.moveDown();

    EXPECT_EQ(descriptions(), "bac");
    EXPECT_EQ(t.table().row(), 2);
    EXPECT_EQ(t.table().cell(0, 1), "1");
    EXPECT_EQ(store.Planned[1].ActivityCode2, 2);
    EXPECT_EQ(store.BaselineTasks[1][1].ActivityCode2, 2);
    EXPECT_EQ(store.Actuals[2].ActivityCode2, 1);

    t.table().setRow(3);
    t.moveDown();                                    // the last row stays
    EXPECT_EQ(descriptions(), "bac");
    // From row 3, moveUp swaps values 2 and 3: 'bac' becomes 'bca' and row 2 becomes current.
    t.moveUp();
    EXPECT_EQ(descriptions(), "bca");
    EXPECT_EQ(t.table().row(), 2);
}

// A move stores what is typed first, so the typing moves with its value; a
// cell the store refuses stops it, nothing stored or moved.
TEST_F(CodeTable, AMoveStoresWhatIsTypedFirstAndARefusedCellStopsIt)
{
    ActivityCodeTable t(store, 2);
    t.fill();
    t.table().setCell(1, 2, QStringLiteral("bx"));
    t.table().setRow(2);
    // The typing in row 2 is stored, then moved up: 'bx' becomes value 1 and row 1 shows it.
    EXPECT_FALSE(t.moveUp());
    EXPECT_EQ(descriptions(), "bxac");
    EXPECT_EQ(t.table().cell(1, 1), "bx");
    t.table().setCell(1, 1, QStringLiteral("by"));
    // From row 1, the typed 'by' is stored and moved down, giving 'abyc'.
    EXPECT_FALSE(t.moveDown());
    EXPECT_EQ(descriptions(), "abyc");

    t.table().setCell(3, 3, QStringLiteral("x"));
    // A bad width on row 3 makes moveUp return the refusal at that row; nothing is stored or
    // swapped and row 2 stays current.
    const auto refused = t.moveUp();
    ASSERT_TRUE(refused && refused->refused);
    EXPECT_EQ(refused->refused->row, 3);
    EXPECT_EQ(descriptions(), "abyc");
    EXPECT_EQ(t.table().row(), 2);
}

TEST(ActivityCodeTableEmpty, MovesOnTheEmptyRowDoNothing)
{
    model::ProjectStore store;
    ActivityCodeTable t(store, 1);
    t.fill();
    // With no values, both moves do nothing.
    t.moveDown();
    t.moveUp();
    EXPECT_EQ(store.ActivityCodeValueCount(1), 0);
}

TEST(ActivityCodeTableStyles, DetailsShowListPositions)
{
    model::ProjectStore store;
    ASSERT_TRUE(store.InsertActivityCodeValue(1, 1));
    ActivityCodeTable t(store, 1);
    t.fill();
    // Style cell 3 comes back as list position 2 and hatch cell 0 as -1, one less than the cell; a
    // colour cell holding no colour gives 0xFF0000, and cellColour gives none.
    t.table().setCell(4, 1, QStringLiteral("3"));    // "Dash Dash"
    t.table().setCell(5, 1, QStringLiteral("0"));
    t.table().setCell(2, 1, QStringLiteral("nonsense"));
    const structure::ValueDetails d = t.details();
    EXPECT_EQ(d.plannedLineStyle, 2);
    EXPECT_EQ(d.plannedHatch, -1);
    EXPECT_EQ(d.plannedColour, 0xFF0000) << "a cell that is no colour shows the default";
    EXPECT_FALSE(t.cellColour(2, 1));
}

TEST_F(CodeTable, ThousandValuesRefuseEveryAdd)
{
    // Fills code 2 to CodeValueCapacity, each new value at the end.
    while (store.ActivityCodeValueCount(2) < model::CodeValueCapacity)
        ASSERT_TRUE(store.InsertActivityCodeValue(2, store.ActivityCodeValueCount(2) + 1));
    ActivityCodeTable t(store, 2);
    t.fill();
    t.table().setRow(model::CodeValueCapacity);
    // Both calls run while the list is built, before either result is checked; each refuses with
    // the same text.
    for (const auto& result : {t.add(), t.downOnLastRow()}) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->text, "No more values allowed");
    }
    EXPECT_EQ(store.ActivityCodeValueCount(2), model::CodeValueCapacity);
}

TEST_F(CodeTable, DownOnTheLastRowAppendsWithTheStoreDefaults)
{
    ActivityCodeTable t(store, 2);
    t.fill();
    // Down from row 3, the last value, appends value 4 with the defaults and moves to row 4.
    t.table().setRow(3);
    ASSERT_FALSE(t.downOnLastRow());
    EXPECT_EQ(store.ActivityCodeValueCount(2), 4);
    EXPECT_EQ(t.table().row(), 4);
    EXPECT_EQ(rowText(t, 4), "4||32768|10|1|1|255|10|1|1");
}

// ---- Clipboard ----

TEST(ActivityCodeClipboard, CopyGivesTitleHeadingsAndQuotedRows)
{
    model::ProjectStore store;
    for (int k = 1; k <= 2; ++k)
        ASSERT_TRUE(store.InsertActivityCodeValue(1, k));
    // A description holding quotes, which copy doubles inside its quoted cell.
    model::writeField(store.ActivityCodeValues[1][1].Description, QStringLiteral("say \"hi\""));
    ActivityCodeTable t(store, 1);
    t.fill();

    const QString text = t.copyText(QStringLiteral("Trades"));

    // Lines are joined by CRLF with none after the last: title, headings and two rows make 4, and
    // every heading and row line has 10 tab-separated cells.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Trades");
    EXPECT_TRUE(lines[1].startsWith("\"Ref\"\t\"Description\"\t\"Planned colour\""));
    EXPECT_EQ(lines[2], "\"1\"\t\"say \"\"hi\"\"\"\t\"16711680\"\t\"10\"\t\"1\"\t\"1\"\t\"255\"\t\"10\"\t\"1\"\t\"1\"");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lines[i].split(QLatin1Char('\t')).size(), 10);
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
}

struct PasteCase {
    const char* name;
    int values;               // values of code 1 before the paste
    int currentRow;
    const char* text;
    std::vector<std::string> rows;   // the stored values afterwards, as table rows
    const char* refused = nullptr;   // what the one message says; nothing changes
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, AppendsConvertsAndStores)
{
    const PasteCase& c = GetParam();
    model::ProjectStore store;
    for (int k = 1; k <= c.values; ++k)
        ASSERT_TRUE(store.InsertActivityCodeValue(1, k));
    // A planned task points to value 1 when one exists, to show a paste never renumbers
    // references.
    model::planned user;
    user.ActivityCode1 = c.values > 0 ? 1 : 0;
    ASSERT_NE(store.Planned.add(user), 0);
    ActivityCodeTable t(store, 1);
    t.fill();
    t.table().setRow(c.currentRow);

    const auto message = t.paste(QString::fromUtf8(c.text), QStringLiteral("Code 1"), true);
    // A refused paste returns one message naming where it stopped and ending 'Nothing was
    // pasted.'; the expected rows are then the store as before.
    if (c.refused) {
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->text.contains(QString::fromUtf8(c.refused))) << message->text.toStdString();
        EXPECT_TRUE(message->text.contains(QStringLiteral("Nothing was pasted.")));
    } else {
        ASSERT_FALSE(message) << message->text.toStdString();
    }

    ASSERT_EQ(store.ActivityCodeValueCount(1), static_cast<int>(c.rows.size()));
    ActivityCodeTable stored(store, 1);
    stored.fill();
    for (int r = 1; r <= store.ActivityCodeValueCount(1); ++r)
        EXPECT_EQ(rowText(stored, r).toStdString(), c.rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
    EXPECT_EQ(store.Planned[1].ActivityCode1, c.values > 0 ? 1 : 0) << "no reference moves";
}

INSTANTIATE_TEST_SUITE_P(ActivityCodeClipboard, Paste, ::testing::Values(
    PasteCase{"LineWithoutFinalBreak", 1, 1, "9\tbricks\t255\t2\t3\t4\t65280\t5\t2\t8",
              {"1|bricks|255|2|3|4|65280|5|2|8"}},
    PasteCase{"WidthNotANumber", 1, 1, "1\td\t255\tx\t1\t1\t255\t2\t1\t1\r\n",
              {"1||16711680|10|1|1|255|10|1|1"}, "Line 1 of the clipboard, column \"Planned line width\""},
    PasteCase{"StylesOutsideTheLists", 1, 1, "1\td\t255\t2\t1\t1\t255\t2\t1\t8\r\n2\td\t255\t2\t99\t9\t255\t2\t0\t8\r\n",
              {"1||16711680|10|1|1|255|10|1|1"}, "Line 2 of the clipboard, column \"Planned line style\""},
    PasteCase{"NotInTheCodePage", 1, 1, "1\t\u0141\u00f3d\u017a\t16711680\t10\t1\t1\t255\t10\t1\t1", {"1||16711680|10|1|1|255|10|1|1"},
              "column \"Description\""},
    PasteCase{"IntoAnEmptyCode", 0, 1, "1\tfirst\t16711680\t10\t1\t1\t255\t10\t1\t1",
              {"1|first|16711680|10|1|1|255|10|1|1"}},
    // Fewer lines than values: the first are written over, the rest kept.
    PasteCase{"OneLineOverThreeValuesKeepsTheRest", 3, 2, "1\tx\t255\t2\t1\t1\t255\t2\t1\t1",
              {"1|x|255|2|1|1|255|2|1|1", "2||16711680|10|1|1|255|10|1|1", "3||16711680|10|1|1|255|10|1|1"}},
    PasteCase{"ThreeLinesIntoOneValueAppend", 1, 1, "1\tx\t16711680\t10\t1\t1\t255\t10\t1\t1\r\n2\ty\t16711680\t10\t1\t1\t255\t10\t1\t1\r\n3\tz\t16711680\t10\t1\t1\t255\t10\t1\t1",
              {"1|x|16711680|10|1|1|255|10|1|1", "2|y|16711680|10|1|1|255|10|1|1",
               "3|z|16711680|10|1|1|255|10|1|1"}},
    PasteCase{"CellsBeyondColumnNineRefused", 1, 1, "1\td\t1\t1\t1\t1\t1\t1\t1\t1\textra\tmore",
              {"1||16711680|10|1|1|255|10|1|1"}, "holds 12 cells; the table has 10 columns"},
    PasteCase{"EmptyCellsBeyondColumnNineDropped", 1, 1, "1\td\t1\t1\t1\t1\t1\t1\t1\t1\t\t",
              {"1|d|1|1|1|1|1|1|1|1"}},
    PasteCase{"ColourNamesAndHexReadAsTheStoreReadsThem", 1, 1, "1\td\tclRed\t2\t1\t1\t$00FF0000\t2\t1\t1",
              {"1|d|255|2|1|1|16711680|2|1|1"}},
    PasteCase{"SpreadsheetQuotesTakenOff", 1, 1, "\"1\"\t\"d, \"\"e\"\"\"\t\"255\"\t10\t1\t1\t255\t10\t1\t1",
              {"1|d, \"e\"|255|10|1|1|255|10|1|1"}},
    PasteCase{"OwnCopyReadBack", 1, 1,
              "Code 1\r\n\"Ref\"\t\"Description\"\t\"Planned colour\"\t\"Planned line width\"\t\"Planned line style\"\t"
              "\"Planned hatch style\"\t\"Actual colour\"\t\"Actual line width\"\t\"Actual line style\"\t\"Actual hatch style\"\r\n"
              "\"1\"\t\"say \"\"hi\"\"\"\t\"255\"\t\"2\"\t\"1\"\t\"1\"\t\"255\"\t\"2\"\t\"1\"\t\"1\"",
              {"1|say \"hi\"|255|2|1|1|255|2|1|1"}},
    PasteCase{"EarlierCopyQuotesInside", 1, 1,
              "Code 1\r\n\"1\"\t\"say \"hi\" now\"\t\"255\"\t\"2\"\t\"1\"\t\"1\"\t\"255\"\t\"2\"\t\"1\"\t\"1\"",
              {"1|say \"hi\" now|255|2|1|1|255|2|1|1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityCodeClipboard, NothingToPaste)
{
    model::ProjectStore store;
    ActivityCodeTable t(store, 1);
    t.fill();
    // Empty text returns a warning captioned Warning and adds nothing.
    const auto result = t.paste(QString(), QStringLiteral("Code 1"), false);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "Nothing in Clipboard to Paste");
    EXPECT_EQ(result->caption, "Warning");
    EXPECT_EQ(store.ActivityCodeValueCount(1), 0);
}

TEST(ActivityCodeClipboard, PasteCountsItsLinesBeforeAdding)
{
    model::ProjectStore store;
    // 998 values: 1001 lines would need 1001, past the capacity of 1000, so the paste is refused
    // before any line is written.
    for (int k = 1; k <= 998; ++k)
        ASSERT_TRUE(store.InsertActivityCodeValue(3, k));
    ActivityCodeTable t(store, 3);
    t.fill();
    QString text;
    for (int k = 1; k <= 1001; ++k)
        text += QStringLiteral("%1\tv\t16711680\t10\t1\t1\t255\t10\t1\t1\r\n").arg(k);
    EXPECT_TRUE(t.paste(text, QStringLiteral("Code 3"), true));
    EXPECT_EQ(store.ActivityCodeValueCount(3), 998);

    text.clear();
    for (int k = 1; k <= 1000; ++k)
        text += QStringLiteral("%1\tv\t16711680\t10\t1\t1\t255\t10\t1\t1\r\n").arg(k);
    // 1000 lines overwrite the 998 values and append 2, reaching 1000 exactly.
    EXPECT_FALSE(t.paste(text, QStringLiteral("Code 3"), true));
    EXPECT_EQ(store.ActivityCodeValueCount(3), 1000);
}

} // namespace
