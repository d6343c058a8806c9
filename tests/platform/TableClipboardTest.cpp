#include "platform/MessageBoxes.h"
#include "platform/TableClipboard.h"
#include "platform/TextTable.h"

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
