/*
 * Tests small platform helpers: clipboard table text in both directions, the memory and Qt
 * clipboards, scripted message boxes, the exception guard and the busy status message. Each test
 * drives one helper through its public calls and checks the values returned or the boxes recorded.
 */
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/TableClipboard.h"
#include "platform/ExceptionGuard.h"

#include "tests/fakes/MemoryClipboard.h"
#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/support/QtPrint.h"

#include <QStatusBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::TableRows;

TEST(ClipboardTable, QuotesCellsAndSeparatesRowsWithCrLf)
{
    const TableRows rows = {{"No.", "Name"}, {"1", "Earthworks"}};
    // The title line stays unquoted. Each cell is quoted, cells are joined by tabs and rows by
    // CRLF, and there is no trailing line break.
    EXPECT_EQ(platform::formatClipboardTable({QStringLiteral("Planned activities")}, rows),
              QStringLiteral("Planned activities\r\n\"No.\"\t\"Name\"\r\n\"1\"\t\"Earthworks\""));
}

TEST(ClipboardTable, PasteSplitsAtEveryLineBreakForm)
{
    struct Case { const char* text; TableRows rows; };
    const Case cases[] = {
        {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\rc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\r\n\r\nb", {{"a"}, {"b"}}},             // a blank line is no row
        {"\"q\"\t", {{"q", ""}}},                    // a spreadsheet's quotes
        {"", {}},
    };
    for (const Case& c : cases) {
        TableRows rows;
        // Only each row's cells are kept for the comparison with the expected rows.
        for (const platform::ClipboardRow& row : platform::readClipboardTable(QString::fromLatin1(c.text), {}, {"A", "B"}, 10).rows)
            rows.push_back(row.cells);
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

TEST(Clipboard, MemoryAndQtClipboardsHoldText)
{
    platform::MemoryClipboard memory;
    EXPECT_FALSE(memory.hasText());
    memory.setText(QStringLiteral("x"));
    EXPECT_EQ(memory.text(), QStringLiteral("x"));

    platform::QtClipboard qt;
    qt.setText(QStringLiteral("chainage"));
    EXPECT_EQ(qt.text(), QStringLiteral("chainage"));
}

TEST(ScriptedMessageBoxes, AnswersFromQueueAndFlagsUnexpected)
{
    platform::ScriptedMessageBoxes boxes;
    int unexpected = 0;
    boxes.onUnexpected = [&](const platform::MessageBoxCall&) { ++unexpected; };
    boxes.expect(platform::Answer::No);
    EXPECT_EQ(boxes.ask(QStringLiteral("Save?"), QStringLiteral("Warning"), platform::Buttons::YesNoCancel),
              platform::Answer::No);
    EXPECT_EQ(unexpected, 0);
    // With the queue empty, ask returns Cancel and reports the call to onUnexpected. The call is
    // still recorded in shown.
    EXPECT_EQ(boxes.ask(QStringLiteral("Again?"), {}, platform::Buttons::YesNo), platform::Answer::Cancel);
    EXPECT_EQ(unexpected, 1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Warning"));
}

TEST(ExceptionGuard, EscapingExceptionBecomesMessage)
{
    platform::ScriptedMessageBoxes boxes;
    boxes.expect(platform::Answer::Ok);
    // guarded returns false after showing the exception's message. The queued Ok means that box
    // was expected.
    EXPECT_FALSE(platform::guarded(boxes, [] { throw std::runtime_error("disk on fire"); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("disk on fire"));
    // A body that does not throw returns true.
    EXPECT_TRUE(platform::guarded(boxes, [] {}));
}

} // namespace

// A long command says what it does while it runs and leaves the status bar as
// it found it, unless something said more meanwhile.
TEST(BusyStatus, SaysWhatRunsAndLeavesALaterMessage)
{
    QStatusBar bar;
    {
        const platform::BusyStatus saying(&bar, QStringLiteral("Printing the chart…"));
        EXPECT_EQ(bar.currentMessage(), QStringLiteral("Printing the chart…"));
    }
    // Leaving the scope restores the empty message found at the start.
    EXPECT_TRUE(bar.currentMessage().isEmpty());
    {
        const platform::BusyStatus saying(&bar, QStringLiteral("Printing the chart…"));
        bar.showMessage(QStringLiteral("Chart printed"));
    }
    // A message shown while busy survives the end of the busy status.
    EXPECT_EQ(bar.currentMessage(), QStringLiteral("Chart printed"));
    // A null status bar must be accepted.
    const platform::BusyStatus noBar(nullptr, QStringLiteral("nothing to say it in"));
}
