#include "platform/TableClipboard.h"
#include "platform/TextTable.h"

#include "support/Parallel.h"
#include "tests/fakes/MemoryClipboard.h"
#include "tests/fakes/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::TableRows;

// The splitting rules every table's Paste keeps.
TEST(PastedText, SplitsAsAStreamByTheTableRules)
{
    struct Case { const char* name; const char* text; TableRows rows; };
    const Case cases[] = {
        {"OneLineNoEnd", "abc", {{"abc"}}},
        {"FinalCrLfAddsNoRow", "a\tb\r\n", {{"a", "b"}}},
        {"TwoLineEndsAddNoRow", "a\r\n\r\n", {{"a"}}},
        {"CrLfAndCrAndLfAlike", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"FinalTabEndsAnEmptyCell", "a\t", {{"a", ""}}},
        {"InnerTabsGiveEmptyCells", "a\t\tb", {{"a", "", "b"}}},
        {"LeadingTabGivesAnEmptyFirstCell", "\ta", {{"", "a"}}},
        {"BlanksStay", "\" 1 \"\t x", {{" 1 ", " x"}}},
        {"EmptyCellsBeyondTheLastColumnDropped", "1\t2\t3\t\t", {{"1", "2", "3"}}},
    };
    for (const Case& c : cases) {
        const platform::ClipboardTable out =
            platform::readClipboardTable(QString::fromLatin1(c.text), {}, {"A", "B", "C"}, 10);
        TableRows rows;
        for (const platform::ClipboardRow& row : out.rows)
            rows.push_back(row.cells);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_TRUE(out.refusal.isEmpty()) << c.name;
    }
}

// The rows a Paste reads, with the line each starts on: its own table's
// Copy (title, heading, every cell quoted), an earlier version's (inner
// quotes as they stand) and a spreadsheet's rows ("" for a quote, quoted
// TABs and line ends).
TEST(ClipboardTable, ReadsItsOwnCopyAndASpreadsheetsRows)
{
    struct Row { int line; QStringList cells; };
    struct Case { const char* name; QString text; std::vector<Row> rows; };
    const QStringList headings{QStringLiteral("Ref"), QStringLiteral("Name"), QStringLiteral("Size")};
    const Case cases[] = {
        {"EarlierCopy", QStringLiteral("Title\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"Kerb \"A\" 2\"\t\"1.5\"\r\n\"2\"\t\"\"\t\"\""),
         {{3, {"1", "Kerb \"A\" 2", "1.5"}}, {4, {"2", "", ""}}}},
        {"OwnCopyUnderAnotherTitle", QStringLiteral("Renamed\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"a \"\"b\"\"\"\t\"2\""),
         {{3, {"1", "a \"b\"", "2"}}}},
        {"OwnCopyOfAnEmptyTable", QStringLiteral("Title\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"\"\t\"\"\t\"\""), {}},
        {"OwnCopyWithAQuoteAloneInACell", QStringLiteral("Title\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"\"\"\"\t\"\"\r\n\"2\""),
         {{3, {"1", "\"", ""}}, {4, {"2"}}}},
        {"SpreadsheetQuotes", QStringLiteral("1\t\"Kerb, \"\"type\"\" 2\"\t3"), {{1, {"1", "Kerb, \"type\" 2", "3"}}}},
        {"SpreadsheetQuotedLineEndAndTab", QStringLiteral("1\t\"two\r\nlines\"\t3\r\n2\t\"a\tb\"\n3"),
         {{1, {"1", "two\r\nlines", "3"}}, {3, {"2", "a\tb"}}, {4, {"3"}}}},
        {"QuoteNeverClosedIsText", QStringLiteral("1\t\"open\t3\r\n2"), {{1, {"1", "\"open", "3"}}, {2, {"2"}}}},
        {"QuoteInsideAPlainCellStays", QStringLiteral("1\t5\" pipe\t3"), {{1, {"1", "5\" pipe", "3"}}}},
        {"HeadingRowSkippedOnlyFirst", QStringLiteral("Ref\tName\r\n1\tA\r\nRef\tName"), {{2, {"1", "A"}}, {3, {"Ref", "Name"}}}},
        {"BlankLinesSkipped", QStringLiteral("\r\n1\r\n\r\n\t\t\r\n \r\n2\n\n"), {{2, {"1"}}, {6, {"2"}}}},
        {"EmptyFirstCellIsARow", QStringLiteral("\tA"), {{1, {"", "A"}}}},
        {"CrLfCrLfAlike", QStringLiteral("1\r2\n3\r\n4"), {{1, {"1"}}, {2, {"2"}}, {3, {"3"}}, {4, {"4"}}}},
        {"EmptyCellsBeyondTheColumnsDropped", QStringLiteral("1\t2\t3\t\t"), {{1, {"1", "2", "3"}}}},
        {"TitleNotFollowedByCrLfIsData", QStringLiteral("Title"), {{1, {"Title"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ClipboardTable out =
            platform::readClipboardTable(c.text, {QStringLiteral("Title")}, headings, 10);
        EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
        ASSERT_EQ(out.rows.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(out.rows[r].line, c.rows[r].line) << r;
            EXPECT_EQ(out.rows[r].cells, c.rows[r].cells) << r;
        }
    }
}

TEST(ClipboardTable, RefusesWhatItWouldCut)
{
    const QStringList headings{QStringLiteral("A"), QStringLiteral("B")};
    const platform::ClipboardTable wide = platform::readClipboardTable(QStringLiteral("1\t2\r\n1\t2\tnote"), {}, headings, 10);
    EXPECT_TRUE(wide.rows.empty());
    EXPECT_EQ(wide.refusal, QStringLiteral("Line 2 of the clipboard holds 3 cells; the table has 2 columns.\nNothing was pasted."));

    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QString::number(i) + QStringLiteral("\r\n");
    const platform::ClipboardTable tall = platform::readClipboardTable(text, {}, headings, 50000);
    EXPECT_TRUE(tall.rows.empty());
    EXPECT_TRUE(tall.refusal.startsWith(QStringLiteral("The clipboard holds more than 50000 rows")));
    EXPECT_EQ(platform::readClipboardTable(text, {}, headings, 60000).rows.size(), 60000u);
}

// A clipboard is judged by its size before it is read: no cell longer than
// the table's widest Copy cell (299 quotes, quoted and doubled: 600), quoted
// or not, no row longer than one of such cells (1061), no more lines than
// twice the row limit's rows and 4 lines more (12), no more characters than
// the row limit's rows of such cells (2 rows and 4 lines more: 6366).
TEST(ClipboardTable, AClipboardTooLargeForTheTableIsRefusedByItsSize)
{
    platform::TextTable table(3);
    table.setHeldText(1, {100, platform::TextRole::Name});
    table.setHeldText(2, {300, platform::TextRole::Free});
    const QString widest = QLatin1Char('"') + QString(598, QLatin1Char('"')) + QLatin1Char('"');
    ASSERT_EQ(widest.size(), 600);
    // A row of 1060 characters with its line end: the widest cell and 458 more.
    const QString widestRow = widest + QLatin1Char('\t') + QString(458, QLatin1Char('y')) + QLatin1Char('\n');
    ASSERT_EQ(widestRow.size(), 1060);
    constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
    const auto quotedCell = [](const QString& part) {
        return QLatin1Char('"') + part.repeated(kTenMegabytes / part.size()) + QLatin1Char('"');
    };
    struct Case {
        const char* name;
        QString text;
        const char* refusal;   // the start of its message; empty when taken
    };
    const Case cases[] = {
        {"the widest cell", QStringLiteral("1\t\t") + widest, ""},
        {"the widest cell, blanks after its quote", QStringLiteral("1\t\t") + widest + QStringLiteral("   "), ""},
        {"one character more", QStringLiteral("1\t\tx") + widest,
         "Line 1 of the clipboard holds a text of 601 characters in one cell; no cell of this table holds more "
         "than 600."},
        {"after CR LF, LF and CR", QStringLiteral("a\r\nb\nc\r") + QString(700, QLatin1Char('y')),
         "Line 4 of the clipboard holds a text of 700 characters"},
        {"after a line end in a quoted cell",
         QStringLiteral("\"x\r\ny\"\t") + QString(700, QLatin1Char('y')) + QStringLiteral("\tz"),
         "Line 2 of the clipboard holds a text of 700 characters"},
        {"a quoted cell across its line ends", QStringLiteral("1\t") + quotedCell(QStringLiteral("ab\r\n")),
         "Line 1 of the clipboard holds a text of 10485762 characters"},
        {"a quoted cell across its TABs", QStringLiteral("1\r\n2\t") + quotedCell(QStringLiteral("a\t")),
         "Line 2 of the clipboard holds a text of 10485762 characters"},
        {"10 MB in one cell", QStringLiteral("1\t") + QString(kTenMegabytes, QLatin1Char('x')),
         "Line 1 of the clipboard holds a text of 10485760 characters"},
        {"TABs alone", QString(kTenMegabytes, QLatin1Char('\t')),
         "Line 1 of the clipboard holds a row longer than 1061 characters"},
        {"a row of the widest cells and one TAB more", QStringLiteral("1\t") + widest + QLatin1Char('\t') + widest,
         "Line 1 of the clipboard holds a row longer than 1061 characters"},
        {"LFs alone", QString(kTenMegabytes, QLatin1Char('\n')), "The clipboard holds more than 12 lines"},
        {"CR LFs alone", QStringLiteral("\r\n").repeated(kTenMegabytes / 2), "The clipboard holds more than 12 lines"},
        {"as many lines as are read", QStringLiteral("x\r\r\n").repeated(6), ""},
        {"one more", QStringLiteral("x\r\r\n").repeated(6) + QLatin1Char('x'), "The clipboard holds more than 12 lines"},
        {"as many characters as the rows hold", widestRow.repeated(6) + QString(6, QLatin1Char('z')), ""},
        {"one more character", widestRow.repeated(6) + QString(7, QLatin1Char('z')),
         "The clipboard holds 6367 characters; 2 rows of this table hold at most 6366."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal = platform::pasteSizeRefusal(c.text, table, 2);
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, QString());
            continue;
        }
        EXPECT_TRUE(refusal.startsWith(QString::fromLatin1(c.refusal))) << refusal.left(300).toStdString();
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("\nNothing was pasted."))) << refusal.left(300).toStdString();
    }
}

// A table's Paste judges the clipboard's size before it reads a cell: what
// is too large is refused for its size, whatever its reading would say of it
// (a row of one cell, or no row at all, which would be said nothing of).
TEST(ClipboardTable, APasteJudgesTheSizeBeforeTheRows)
{
    platform::TextTable table(3);
    const QStringList headings{QStringLiteral("Ref"), QStringLiteral("Name"), QStringLiteral("Size")};
    for (int c = 0; c < 3; ++c)
        table.setHeading(c, headings[c]);
    const struct {
        const char* name;
        QString text;
        const char* refusal;
    } cases[] = {
        {"a row of one long cell", QString(300, QLatin1Char('x')), "Line 1 of the clipboard holds a text of 300"},
        {"no row, many lines", QString(100, QLatin1Char('\n')), "The clipboard holds more than 28 lines"},
        {"a quote and TABs alone", QLatin1Char('"') + QString(1000, QLatin1Char('\t')),
         "Line 1 of the clipboard holds a row longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ClipboardTable read = platform::readPastedRows(c.text, table, {QStringLiteral("T")}, headings, 10);
        EXPECT_TRUE(read.rows.empty());
        EXPECT_TRUE(read.refusal.startsWith(QString::fromLatin1(c.refusal))) << read.refusal.toStdString();
    }
    // Taken by its size, the same text is read as a table's Paste reads it.
    const platform::ClipboardTable small = platform::readPastedRows(QStringLiteral("xyz"), table, {}, headings, 10);
    EXPECT_TRUE(small.refusal.startsWith(QStringLiteral("Line 1 of the clipboard holds 1 cell"))) << small.refusal.toStdString();
}

// What Copy writes, a Paste reads back cell for cell.
TEST(ClipboardTable, ReadsBackWhatCopyWrote)
{
    platform::TextTable table(3);
    const QStringList headings{QStringLiteral("Ref"), QStringLiteral("Name"), QStringLiteral("Size")};
    for (int c = 0; c < 3; ++c)
        table.setHeading(c, headings[c]);
    const std::vector<QStringList> rows{{"1", "\"quoted\"", "1,5"}, {"2", "a \"b", ""}, {"3", "", "x\"\""}};
    table.fill(3, [&](int record, int col) { return rows[static_cast<std::size_t>(record)][col]; });
    const platform::ClipboardTable out =
        platform::readClipboardTable(platform::copyTableText(table, {QStringLiteral("T")}), {QStringLiteral("T")}, headings, 10);
    ASSERT_EQ(out.rows.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r)
        EXPECT_EQ(out.rows[r].cells, rows[r]) << r;
}

TEST(TableCopy, WritesEveryRowAndColumnWithoutAFinalLineEnd)
{
    platform::TextTable table(3);
    table.setHeading(0, QStringLiteral("Ref"));
    table.setHeading(1, QStringLiteral("A"));
    table.setHeading(2, QStringLiteral("B"));
    table.setColWidth(2, 0);   // hidden columns are copied too
    table.setCell(1, 1, QStringLiteral("x\"y"));
    EXPECT_EQ(platform::copyTableText(table, {QStringLiteral("Title")}),
              QStringLiteral("Title\r\n\"Ref\"\t\"A\"\t\"B\"\r\n\"\"\t\"x\"\"y\"\t\"\""));
}

// Copy writes the table in one pass (a long one in parts side by side, on
// four threads whatever the machine); its text must stay what the
// cell-by-cell clipboard table gave: backed, edited, heading and empty cells,
// a sorted order, rows much longer than the ones the buffer was sized from.
TEST(TableCopy, OnePassGivesTheCellByCellText)
{
    const support::PartThreadsForTest fourParts(4);
    struct Case { const char* name; int records; int cols; bool sorted; bool edits; int fixedCols; };
    const Case cases[] = {
        {"NoRecords", 0, 2, false, false, 1},
        {"OneRecord", 1, 5, false, true, 1},
        {"ManyRecordsGrowingText", 3000, 7, false, false, 1},
        {"SortedWithEdits", 700, 4, true, true, 1},
        {"NoFixedColumn", 90, 3, false, true, 0},
        {"WrittenInParts", 23001, 3, true, true, 1},
    };
    for (const Case& c : cases) {
        platform::TextTable table(c.cols);
        table.setFixedCols(c.fixedCols);
        for (int col = 0; col < c.cols; ++col)
            table.setHeading(col, col % 2 ? QStringLiteral("H\u00e9ading %1").arg(col) : QString());
        table.fill(c.records, [](int record, int col) {
            switch (col % 4) {
            case 0: return QString::number(record + 1);
            case 1: return QString(record / 10 + col, QLatin1Char('x'));   // longer further down
            case 2: return record % 3 ? QString() : QStringLiteral("\"q\"\t%1").arg(record * 0.25);
            default: return QStringLiteral("\u20ac %1").arg(col);
            }
        });
        if (c.sorted)
            table.sortRecords([](int a, int b) { return a % 7 < b % 7; });
        if (c.edits) {
            table.setCell(1, 1, QStringLiteral("typed"));
            table.setCell(c.cols - 1, table.rowCount() - 1, QString());
            table.setColWidth(1, 0);
        }
        const QStringList titles{QStringLiteral("Title"), QString()};
        const QString expected = platform::formatClipboardTable(
            titles, platform::tableRows(table, 0, table.rowCount() - 1, 0, table.colCount() - 1));
        const QString text = platform::copyTableText(table, titles);
        EXPECT_EQ(text, expected) << c.name;
        EXPECT_LE(text.capacity(), 2 * text.size() + 1024) << c.name;
    }
    EXPECT_EQ(fourParts.mostThreadsInOneRun(), 4);   // the long table's parts ran apart
}

TEST(TableCopy, NothingToPasteIsSaidOnce)
{
    platform::MemoryClipboard clipboard;
    platform::ScriptedMessageBoxes messages;
    messages.expect(platform::Answer::Ok);
    EXPECT_FALSE(platform::textToPaste(clipboard, messages));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Nothing in Clipboard to Paste"));
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Warning"));
    clipboard.setText(QStringLiteral("a"));
    EXPECT_EQ(platform::textToPaste(clipboard, messages), QStringLiteral("a"));
}

// Copy writes each cell as spreadsheets write it (quotes doubled, a TAB or a
// line end kept in the quotes); Paste reads that, and the Copy of earlier
// versions (quotes inside left single) by the same rule; the title line is
// found before CR LF, LF or CR, with a spreadsheet's empty cells after it.
TEST(ClipboardTable, ReadsTheCopyOfNowAndOfEarlierVersions)
{
    const QStringList headings{QStringLiteral("Ref"), QStringLiteral("Name"), QStringLiteral("Size")};
    struct Case { const char* name; QString text; std::vector<QStringList> rows; };
    const Case cases[] = {
        {"NowQuoteAtTheEnd", QStringLiteral("T\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"Civil, \"\"wet\"\"\"\t\"2\""),
         {{"1", "Civil, \"wet\"", "2"}}},
        {"NowTabAndLineEnd", QStringLiteral("T\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"a\tB\"\"\"\t\"x\r\ny\"\r\n\"2\"\t\"\"\t\"\""),
         {{"1", "a\tB\"", "x\r\ny"}, {"2", "", ""}}},
        {"EarlierQuoteInside", QStringLiteral("T\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"5\" pipe\"\t\"2\""), {{"1", "5\" pipe", "2"}}},
        {"EarlierQuotesInsideAndAtTheStart",
         QStringLiteral("T\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"Kerb \"type 2\", north\"\t\"\"A\" zone\""),
         {{"1", "Kerb \"type 2\", north", "\"A\" zone"}}},
        {"SpreadsheetTitleLf", QStringLiteral("T\nRef\tName\tSize\n1\t\"Civil, \"\"wet\"\"\"\t2\n"), {{"1", "Civil, \"wet\"", "2"}}},
        {"SpreadsheetTitleRowAsWideAsTheTable", QStringLiteral("T\t\t\nRef\tName\tSize\n1\tA\t2\n"), {{"1", "A", "2"}}},
        {"SpreadsheetTitleCr", QStringLiteral("T\rRef\tName\tSize\r1\tA\t2"), {{"1", "A", "2"}}},
        {"RenamedTitleLf", QStringLiteral("Old name\nRef\tName\tSize\n1\tA\t2\n"), {{"1", "A", "2"}}},
        {"QuotedTitle", QStringLiteral("\"T\"\r\n1\tA\t2"), {{"1", "A", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ClipboardTable out = platform::readPastedRows(c.text, {QStringLiteral("T")}, headings, 10);
        EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
        TableRows rows;
        for (const platform::ClipboardRow& row : out.rows)
            rows.push_back(row.cells);
        EXPECT_EQ(rows, c.rows);
    }

    // Written and read back, titles with a TAB or a leading quote included.
    platform::TextTable table(3);
    for (int c = 0; c < 3; ++c)
        table.setHeading(c, headings[c]);
    const std::vector<QStringList> rows{{"1", "Civil, \"wet\"", "a\tB\""}, {"2", "\"", "two\nlines \""}, {"3", "\"\"", ""}};
    table.fill(3, [&](int record, int col) { return rows[static_cast<std::size_t>(record)][col]; });
    for (const QString& title : {QStringLiteral("Zone \"A\""), QStringLiteral("\"Crew\" code"), QStringLiteral("Tab\there")}) {
        SCOPED_TRACE(title.toStdString());
        const QString text = platform::copyTableText(table, {title});
        EXPECT_EQ(text.section(QStringLiteral("\r\n"), 2, 2), QStringLiteral("\"1\"\t\"Civil, \"\"wet\"\"\"\t\"a\tB\"\"\""));
        const platform::ClipboardTable out = platform::readPastedRows(text, {title}, headings, 10);
        ASSERT_EQ(out.rows.size(), 3u) << out.refusal.toStdString();
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(out.rows[r].cells, rows[r]) << r;
    }
}

// A clipboard is read by one rule, the one spreadsheets keep (each case as
// LibreOffice Calc reads it, TAB-separated, quote as the text delimiter):
// where an earlier version's Copy would read otherwise ("a""b", a quote at
// a text's end before a TAB) the spreadsheet's reading stands, and a row
// it leaves short refuses the paste with its one message.
TEST(ClipboardTable, ReadsQuotesAsASpreadsheetDoes)
{
    struct Case { const char* name; QString text; TableRows rows; };
    const Case cases[] = {
        {"DoubledQuoteIsOne", QStringLiteral("\"a\"\"b\"\tx"), {{"a\"b", "x"}}},
        {"QuoteBeforeOtherTextStays", QStringLiteral("\"Kerb \"type 2\", north\"\tx"), {{"Kerb \"type 2\", north", "x"}}},
        {"PairsFirstThenALoneQuote", QStringLiteral("\"a\"\"\"b\"\tz"), {{"a\"\"b", "z"}}},
        {"ClosedOnlyBeforeATab", QStringLiteral("\"a\"b\"c\"\tz"), {{"a\"b\"c", "z"}}},
        {"QuoteAtTheEndBeforeATabRunsOn", QStringLiteral("\"Civil, \"wet\"\"\t\"2\"\r\nEND\tEND"),
         {{"Civil, \"wet\"\t\"2"}, {"END", "END"}}},
        {"QuoteAtTheEndBeforeALineEndRunsOn", QStringLiteral("\"a\"\"\r\n\"b\"\tEND"), {{"a\"\r\n\"b", "END"}}},
        {"RunsOverTabsToItsClose", QStringLiteral("\"x\"y\tz\t\"w\"\r\nEND"), {{"x\"y\tz\t\"w"}, {"END"}}},
        {"NeverClosedIsAsItStands", QStringLiteral("\"x\"y\tz\r\nEND\tEND"), {{"\"x\"y", "z"}, {"END", "END"}}},
        {"PlainCellsKeepTheirQuotes", QStringLiteral("a\"b\t\"c\"d"), {{"a\"b", "\"c\"d"}}},
        {"EmptyQuotedCell", QStringLiteral("\"\"\tz"), {{"", "z"}}},
        {"QuotedQuotesAlone", QStringLiteral("\"\"\"\"\t\"\"\"\"\"\"\tz"), {{"\"", "\"\"", "z"}}},
        // Blanks after a closing quote, up to a TAB, a line end or the end,
        // close the cell and are no text of it.
        {"BlanksBeforeTheEnd", QStringLiteral("\"Civil\" "), {{"Civil"}}},
        {"BlanksBeforeATab", QStringLiteral("\"Civil\"   \t\"x\"  \tz"), {{"Civil", "x", "z"}}},
        {"BlanksBeforeALineEnd", QStringLiteral("\"a\"  \r\n\"b\" \n\"c\"\t\"\"  \rEND"), {{"a"}, {"b"}, {"c", ""}, {"END"}}},
        {"BlanksAfterQuotesAlone", QStringLiteral("\"\"\"Track\"   \t\"\"\"\"  \t\"\"   "), {{"\"Track", "\"", ""}}},
        {"BlanksInsideTheQuotesStay", QStringLiteral("\" a \"  \t\"b  \""), {{" a ", "b  "}}},
        {"BlanksThenTextRunOn", QStringLiteral("\"a\" b\"  \tz"), {{"a\" b", "z"}}},
        {"ADoubledQuoteBeforeBlanksIsOne", QStringLiteral("\"a\"\"  b\"\tz"), {{"a\"  b", "z"}}},
        {"PlainCellsKeepTheirBlanks", QStringLiteral("a  \tb \"c\"  \tz"), {{"a  ", "b \"c\"  ", "z"}}},
        {"ADoubledQuoteThenBlanksCloses", QStringLiteral("\"\"b\"  \tz"), {{"\"b", "z"}}},
        {"OtherWhiteSpaceIsText", QStringLiteral("\"a\"\u00a0\t\"b\"\tz"), {{"a\"\u00a0\t\"b", "z"}}},
        // Blanks before an opening quote are no text of the cell either;
        // before a quote that never closes they stay with it.
        {"BlanksBeforeAnOpeningQuote", QStringLiteral(" \"Civil\"\t  \"a\tb\" \t\"\"\"\"z\""), {{"Civil", "a\tb", "\"\"z"}}},
        {"BlanksBeforeQuotesAlone", QStringLiteral("  \"\"\t \"\"\"\"\tz"), {{"", "\"", "z"}}},
        {"BlanksBeforeAQuoteNeverClosedStay", QStringLiteral("  \"x\ty\r\n \"\"\"\"\tEND"), {{"  \"x", "y"}, {"\"", "END"}}},
        {"OtherWhiteSpaceBeforeAQuoteIsText", QStringLiteral("\u00a0\"a\"\tz"), {{"\u00a0\"a\"", "z"}}},
    };
    const QStringList headings{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ClipboardTable out = platform::readClipboardTable(c.text, {}, headings, 10);
        EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
        TableRows rows;
        for (const platform::ClipboardRow& row : out.rows)
            rows.push_back(row.cells);
        EXPECT_EQ(rows, c.rows);
    }

    // An earlier Copy's text that ends in a quote, before more cells: the row
    // reads short, and nothing is pasted.
    const platform::ClipboardTable earlier = platform::readPastedRows(
        QStringLiteral("T\r\n\"Ref\"\t\"Name\"\t\"Size\"\r\n\"1\"\t\"Civil, \"wet\"\"\t\"2\""), {QStringLiteral("T")}, headings, 10);
    EXPECT_TRUE(earlier.rows.empty());
    EXPECT_TRUE(earlier.refusal.startsWith(QStringLiteral("Line 3 of the clipboard holds 2 cells; the table has 3 columns.")))
        << earlier.refusal.toStdString();

    // Many cells that open a quote never closed are read at once, not each
    // to the end of the text; the rows stay those of the text.
    QString many;
    for (int i = 0; i < 100000; ++i)
        many += QStringLiteral("\"Kerb\" %1\t\"\"\t\"\"\"\"\r\n").arg(i);
    const platform::ClipboardTable long_ = platform::readClipboardTable(many, {}, headings, 100000);
    ASSERT_EQ(long_.rows.size(), 100000u) << long_.refusal.toStdString();
    EXPECT_EQ(long_.rows[99999].cells, (QStringList{"\"Kerb\" 99999", "", "\""}));
    EXPECT_EQ(long_.rows[99999].line, 100000);
    // So too with blanks after their closing quotes, as a text editor leaves them.
    const platform::ClipboardTable blanks =
        platform::readClipboardTable(QStringLiteral("\"open\tx\r\n\"\"  \t\"\"\"\" \r\n\"\"\"\"\"\"   "), {}, headings, 10);
    TableRows blankRows;
    for (const platform::ClipboardRow& row : blanks.rows)
        blankRows.push_back(row.cells);
    EXPECT_EQ(blankRows, (TableRows{{"\"open", "x"}, {"", "\""}, {"\"\""}})) << blanks.refusal.toStdString();
}

// A row read with another number of cells than the table has because a
// quote closed nothing (a character other than a blank after it) is refused
// naming that line and character: the count alone names nothing the planner
// can find.
TEST(ClipboardTable, ARowThatRanOnPastAQuoteNamesWhatFollowsIt)
{
    const QStringList headings{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    struct Case { const char* name; QString text; QString said; };
    const Case cases[] = {
        {"RowsJoined", QStringLiteral("\"1\"\t\"a\"\t\"b\"\r\n\"2\"\t\"c\"\t\"d\"\u00a0\r\n\"3\"\t\"e\"\t\"f\""),
         QStringLiteral("Line 2 of the clipboard holds 5 cells; the table has 3 columns. On line 2 a closing quote "
                        "is followed by a no-break space (U+00A0)")},
        {"CellsJoined", QStringLiteral("\"1\"\t\"a\"x\t\"b\""),
         QStringLiteral("Line 1 of the clipboard holds 2 cells; the table has 3 columns. Paste takes whole rows of "
                        "this table, as its Copy writes them. On line 1 a closing quote is followed by \"x\"")},
        {"AnInvisibleCharacter", QStringLiteral("\"1\"\t\"a\"\u2060\t\"b\""),
         QStringLiteral("On line 1 a closing quote is followed by the character U+2060")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ClipboardTable out = platform::readPastedRows(c.text, {}, headings, 10);
        EXPECT_TRUE(out.rows.empty());
        EXPECT_TRUE(out.refusal.contains(c.said)) << out.refusal.toStdString();
        EXPECT_TRUE(out.refusal.endsWith(QStringLiteral("Nothing was pasted."))) << out.refusal.toStdString();
    }
    // A quote inside a cell that ran on over nothing is no reason to name.
    const platform::ClipboardTable fits =
        platform::readPastedRows(QStringLiteral("\"a\"b\"\t\"c\""), {}, headings, 10);
    EXPECT_TRUE(fits.refusal.startsWith(QStringLiteral("Line 1 of the clipboard holds 2 cells")));
    EXPECT_FALSE(fits.refusal.contains(QStringLiteral("closing quote"))) << fits.refusal.toStdString();
}

// The own Copy, edited as a planner's text editor or spreadsheet leaves it
// (an empty cell or blanks after any row, blank lines anywhere, CR LF and LF
// mixed, the title dropped), reads back every text as it was.
TEST(ClipboardTable, TheOwnCopyEditedReadsBack)
{
    const QStringList headings{QStringLiteral("Ref"), QStringLiteral("Name"), QStringLiteral("Size")};
    platform::TextTable table(3);
    for (int c = 0; c < 3; ++c)
        table.setHeading(c, headings[c]);
    const std::vector<QStringList> rows{{"1", "Kerb \"type 2\", north", "u,\"1\""},
                                        {"2", "\"", "two\r\nlines \""},
                                        {"3", "a\tB\"", "\"\""},
                                        {"4", "", "x\ny"}};
    table.fill(4, [&](int record, int col) { return rows[static_cast<std::size_t>(record)][col]; });
    const QString title = QStringLiteral("Zone \"A\"");
    const QString copy = platform::copyTableText(table, {title});
    // The Copy's lines: the title, the heading, a line for each row.
    QStringList lines{title};
    for (int r = 0; r <= 4; ++r) {
        QString line;
        for (int c = 0; c < 3; ++c) {
            if (c > 0)
                line += QLatin1Char('\t');
            platform::appendQuotedCell(line, table.cell(c, r));
        }
        lines << line;
    }
    ASSERT_EQ(lines.join(QStringLiteral("\r\n")), copy);

    // A title that starts with blanks and a quote is quoted, and reads back.
    for (const QString& quotedTitle : {QStringLiteral(" \"Zone\" A"), QStringLiteral("  \"\"")}) {
        const QString titled = platform::copyTableText(table, {quotedTitle});
        const platform::ClipboardTable back = platform::readPastedRows(titled, {quotedTitle}, headings, 10);
        ASSERT_EQ(back.rows.size(), rows.size()) << back.refusal.toStdString();
        EXPECT_EQ(back.rows[0].cells, rows[0]);
    }

    struct Edit { const char* name; std::function<QString(const QStringList&)> join; };
    const auto joined = [](const QStringList& l, const std::function<QString(int)>& after, const QString& before = {}) {
        QString out = before;
        for (int i = 0; i < l.size(); ++i)
            out += l[i] + after(i);
        return out;
    };
    const auto last = [&](int i) { return i + 1 == lines.size(); };
    const Edit edits[] = {
        {"TabAfterAMiddleRow", [&](const QStringList& l) { return joined(l, [&](int i) { return QString(i == 3 ? "\t" : "") + (last(i) ? "" : "\r\n"); }); }},
        {"TabAfterEveryRow", [&](const QStringList& l) { return joined(l, [&](int i) { return QString("\t") + (last(i) ? "" : "\r\n"); }); }},
        {"BlankLinesAnywhere", [&](const QStringList& l) { return joined(l, [&](int) { return QStringLiteral("\r\n\r\n"); }, QStringLiteral("\r\n")); }},
        {"CrLfAndLfMixed", [&](const QStringList& l) { return joined(l, [&](int i) { return QString(last(i) ? "" : i % 2 ? "\n" : "\r\n"); }); }},
        {"LfEnds", [&](const QStringList& l) { return joined(l, [&](int) { return QStringLiteral("\n"); }); }},
        {"TitleDropped", [&](const QStringList& l) { return joined(l.mid(1), [&](int i) { return QString(i + 2 == l.size() ? "" : "\r\n"); }); }},
        {"BlanksAfterTheLastRow", [&](const QStringList& l) { return joined(l, [&](int i) { return QString(last(i) ? "   " : "\r\n"); }); }},
        {"BlanksAfterAMiddleRow", [&](const QStringList& l) { return joined(l, [&](int i) { return QString(i == 3 ? "   " : "") + (last(i) ? "" : "\r\n"); }); }},
        {"BlanksAfterEveryRowAndLf", [&](const QStringList& l) { return joined(l, [&](int i) { return QString(i == 0 ? "" : " ") + (last(i) ? "" : "\n"); }); }},
        {"AllAtOnce", [&](const QStringList& l) {
             return joined(l.mid(1), [&](int i) { return QString(i == 2 ? "\t" : "") + (i % 2 ? "\n\n" : "\r\n\r\n"); });
         }},
    };
    for (const Edit& edit : edits) {
        const QString text = edit.join(lines);
        SCOPED_TRACE(edit.name);
        const platform::ClipboardTable out = platform::readPastedRows(text, {title}, headings, 10);
        ASSERT_EQ(out.rows.size(), rows.size())
            << out.refusal.toStdString() << (out.rows.empty() ? QString() : out.rows[0].cells.join(u'|')).toStdString();
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(out.rows[r].cells, rows[r]) << r;
    }
}

// A Paste takes whole rows: a row with fewer cells than the table's columns
// (one cell copied, a short line anywhere) refuses the paste with one message.
TEST(ClipboardTable, RefusesARowWithFewerCellsThanColumns)
{
    const QStringList headings{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    struct Case { const char* text; const char* said; };
    const Case cases[] = {
        {"1", "Line 1 of the clipboard holds 1 cell; the table has 3 columns."},
        {"1\t2\t3\r\n4\t5", "Line 2 of the clipboard holds 2 cells; the table has 3 columns."},
        {"T\r\n\"A\"\t\"B\"\t\"C\"\r\n\"1\"\t\"2\"", "Line 3 of the clipboard holds 2 cells; the table has 3 columns."},
        {"Actual activities\r\n\"A\"\t\"B\"", "Line 1 of the clipboard holds 1 cell; the table has 3 columns."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const platform::ClipboardTable out = platform::readPastedRows(QString::fromLatin1(c.text), {QStringLiteral("T")}, headings, 10);
        EXPECT_TRUE(out.rows.empty());
        EXPECT_TRUE(out.refusal.startsWith(QString::fromLatin1(c.said))) << out.refusal.toStdString();
        EXPECT_TRUE(out.refusal.endsWith(QStringLiteral("Nothing was pasted."))) << out.refusal.toStdString();
    }
    EXPECT_EQ(platform::readPastedRows(QStringLiteral("1\t2\t\r\n"), {}, headings, 10).rows.size(), 1u);
}

// A Paste that leaves fewer records than the table holds asks, No the default.
TEST(ClipboardTable, AReplaceThatLeavesFewerRecordsAsks)
{
    platform::ScriptedMessageBoxes messages;
    EXPECT_TRUE(platform::pasteMayReplace(messages, 30, 30, QStringLiteral("actuals")));
    EXPECT_TRUE(platform::pasteMayReplace(messages, 0, 1, QStringLiteral("actuals")));
    EXPECT_TRUE(messages.shown().empty());
    messages.expect(platform::Answer::No);
    EXPECT_FALSE(platform::pasteMayReplace(messages, 30, 1, QStringLiteral("actuals")));
    messages.expect(platform::Answer::Yes);
    EXPECT_TRUE(platform::pasteMayReplace(messages, 20, 2, QStringLiteral("planned tasks")));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Replace the 30 actuals with 1 row from the clipboard?"));
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("Replace the 20 planned tasks with 2 rows from the clipboard?"));
    EXPECT_EQ(messages.shown()[0].yesLoses, platform::YesLoses::Deletes);
}

} // namespace
