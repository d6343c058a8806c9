#include "platform/TableClipboard.h"
#include "platform/TextTable.h"

#include "support/Parallel.h"
#include "tests/fakes/MemoryClipboard.h"
#include "tests/fakes/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

using platform::TableRows;

TEST(PastedText, SplitsAsAStreamByTheTableRules)
{
    struct Case { const char* name; const char* text; TableRows rows; };
    const Case cases[] = {
        {"OneLineNoEnd", "abc", {{"abc"}}},
        {"FinalCrLfAddsNoRow", "a\tb\r\n", {{"a", "b"}}},
        {"TwoLineEndsAddAnEmptyRow", "a\r\n\r\n", {{"a"}, {""}}},
        {"CrLfAndCrAndLfAlike", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"FinalTabAddsNoCell", "a\t", {{"a"}}},
        {"InnerTabsGiveEmptyCells", "a\t\tb", {{"a", "", "b"}}},
        {"LeadingTabGivesAnEmptyFirstCell", "\ta", {{"", "a"}}},
        {"QuotesAndBlanksStay", "\" 1 \"\t x", {{"\" 1 \"", " x"}}},
        {"CellsBeyondTheLastColumnDropped", "1\t2\t3\t4", {{"1", "2", "3"}}},
    };
    for (const Case& c : cases) {
        const platform::PastedRows out = platform::splitPastedText(QString::fromLatin1(c.text), 10, 3);
        EXPECT_EQ(out.rows, c.rows) << c.name;
        EXPECT_FALSE(out.cut) << c.name;
    }
}

TEST(PastedText, StopsAtTheRowLimit)
{
    QString text;
    for (int i = 0; i < 50001; ++i)
        text += QString::number(i) + QStringLiteral("\r\n");
    const platform::PastedRows out = platform::splitPastedText(text, 50000, 27);
    ASSERT_EQ(out.rows.size(), 50000u);
    EXPECT_TRUE(out.cut);
    EXPECT_EQ(out.rows.back(), QStringList{QStringLiteral("49999")});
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
              QStringLiteral("Title\r\n\"Ref\"\t\"A\"\t\"B\"\r\n\"\"\t\"x\"y\"\t\"\""));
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

} // namespace
