// A Paste into Planned or Actual Progress reads a row a record already holds
// as typing reads it: an emptied cell is refused as typed, and a cell that
// reads as the value its record holds, however a spreadsheet wrote it, is no
// typing. Each is judged on the whole store.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "actual/ActualTable.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "planned/PlannedTable.h"
#include "platform/CellRefusal.h"
#include "platform/TextTable.h"
#include "tests/fakes/ScriptedMessageBoxes.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// One of the two tables whose Paste replaces its records, driven without its window.
class Editor {
public:
    virtual ~Editor() = default;
    virtual platform::TextTable& table() = 0;
    // The table's own declaration: a column its Paste reads.
    virtual bool pasted(int col) const = 0;
    virtual QString copy() = 0;
    virtual bool paste(const QString& text) = 0;
    // A cell typed and the typing ended, then the table stored: false when refused.
    virtual bool typed(int col, int row, const QString& text) = 0;
};

class PlannedEditor : public Editor {
public:
    PlannedEditor(model::ProjectStore& store, platform::ScriptedMessageBoxes& messages)
        : m_messages(messages)
        , m_logic(store, messages, [this](const platform::CellRefusal& refused) {
            m_messages.show(platform::refusalBox(refused.message, platform::RefusalBox::Error));
        })
    {
        m_logic.fill();
    }
    platform::TextTable& table() override { return m_logic.table(); }
    bool pasted(int col) const override { return plannedit::pastedColumn(col); }
    QString copy() override { return m_logic.copyText(); }
    bool paste(const QString& text) override { return m_logic.paste(text) > 0; }
    bool typed(int col, int row, const QString& text) override
    {
        m_logic.table().setCell(col, row, text);
        const bool refused = !m_logic.cellRefusal(col, row).isEmpty();
        return m_logic.store() && !refused;
    }

private:
    platform::ScriptedMessageBoxes& m_messages;
    plannedit::PlannedTable m_logic;
};

class ActualEditor : public Editor {
public:
    ActualEditor(model::ProjectStore& store, platform::ScriptedMessageBoxes& messages) : m_logic(store, messages)
    {
        m_logic.updateFormats();
        m_logic.FillGrid();
    }
    platform::TextTable& table() override { return m_logic.table(); }
    bool pasted(int col) const override { return actuals::ActualTable::pastedColumn(col); }
    QString copy() override { return m_logic.copyText(); }
    bool paste(const QString& text) override { return m_logic.paste(text); }
    bool typed(int col, int row, const QString& text) override
    {
        m_logic.table().setCell(col, row, text);
        const bool refused = !m_logic.cellRefusal(col, row).isEmpty();
        return m_logic.StoreGrid() && !refused;
    }

private:
    actuals::ActualTable m_logic;
};

struct Kind {
    const char* name;
    std::function<std::unique_ptr<Editor>(model::ProjectStore&, platform::ScriptedMessageBoxes&)> open;
};

const Kind kKinds[] = {
    {"Planned", [](model::ProjectStore& s, platform::ScriptedMessageBoxes& m) { return std::make_unique<PlannedEditor>(s, m); }},
    {"Actual Progress",
     [](model::ProjectStore& s, platform::ScriptedMessageBoxes& m) { return std::make_unique<ActualEditor>(s, m); }},
};

// Two of every record, as an older file holds them where it may (a task's
// length and duration its numbers do not give, an actual's times of day and
// lengths), a box among the actuals, and numbers a spreadsheet writes in its
// own way (1E-6): what a row written again would change.
model::ProjectStore projectOfOlderRecords()
{
    model::ProjectStore store;
    fillTwoOfEveryRecord(store);
    model::planned& first = store.Planned[1];
    first.ChainageFrom = 1e-6;
    first.ChainageTo = 1000.000001;
    first.ProductionRate = 20.0;
    store.Actuals[2].Type = model::actual::Box;
    store.Actuals[2].ChainageFrom2 = 3.0;
    store.Actuals[2].ChainageTo2 = 7.5;
    store.Actuals[1].ChainageTo = 0.000002;
    settleAsStored(store);
    first.Length = 1000.0;
    store.Actuals[1].DateFrom += 0.5;
    store.Actuals[2].DateTo += 0.25;
    store.Actuals[2].Length = 60.0;
    return store;
}

// The store as the table leaves it when nothing was typed: the table's own
// store run once (the actuals' latest date and the end).
model::ProjectStore settled(const Kind& kind)
{
    model::ProjectStore store = projectOfOlderRecords();
    platform::ScriptedMessageBoxes messages;
    std::unique_ptr<Editor> editor = kind.open(store, messages);
    EXPECT_TRUE(editor->typed(1, 1, editor->table().cell(1, 1)));
    EXPECT_TRUE(messages.shown().empty());
    return store;
}

// The two stores alike, told by the records that differ.
::testing::AssertionResult sameStore(const model::ProjectStore& expected, const model::ProjectStore& actual)
{
    if (storeBytes(expected) == storeBytes(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the store changed:" << listChanges(listsOf(expected), listsOf(actual), false);
}

QStringList cellsOf(const QString& line)
{
    return line.split(QLatin1Char('\t'));
}

// Every cell of a row that a record holds, emptied in the table's own Copy,
// pasted back, against the same cell emptied by typing: both refused once
// with nothing changed, or both stored alike. The columns are the table's
// own: every one but its texts (whose emptied rule is their declaration's);
// one its Paste does not read (a computed one) changes nothing.
TEST(PastedRows, AnEmptiedCellOfARecordsRowReadsAsTypedThere)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const model::ProjectStore start = settled(kind);
        int refused = 0;
        int taken = 0;
        for (int row = 1; row <= 2; ++row) {
            model::ProjectStore probe = start;
            platform::ScriptedMessageBoxes probeMessages;
            std::unique_ptr<Editor> shown = kind.open(probe, probeMessages);
            const QStringList lines = shown->copy().split(QStringLiteral("\r\n"));
            const int line = row + 2;   // the title and the headings come first
            ASSERT_GE(lines.size(), line);
            for (int col = 1; col < shown->table().colCount(); ++col) {
                const QString heading = shown->table().heading(col);
                SCOPED_TRACE("row " + std::to_string(row) + ", " + heading.toStdString());
                if (shown->table().heldText(col).holdsText())
                    continue;
                QStringList cells = cellsOf(lines[line - 1]);
                ASSERT_GT(cells.size(), col);
                if (shown->table().cell(col, row).isEmpty())
                    continue;   // nothing here to empty
                cells[col].clear();
                QStringList edited = lines;
                edited[line - 1] = cells.join(QLatin1Char('\t'));

                model::ProjectStore pastedStore = start;
                platform::ScriptedMessageBoxes pastedMessages;
                const bool pasted = kind.open(pastedStore, pastedMessages)->paste(edited.join(QStringLiteral("\r\n")));
                if (!shown->pasted(col)) {
                    EXPECT_TRUE(pasted);
                    EXPECT_EQ(pastedMessages.shown().size(), 0u);
                    EXPECT_TRUE(sameStore(start, pastedStore)) << "a cell the paste does not read emptied";
                    continue;
                }
                model::ProjectStore typedStore = start;
                platform::ScriptedMessageBoxes typedMessages;
                const bool typed = kind.open(typedStore, typedMessages)->typed(col, row, QString());

                EXPECT_EQ(pasted, typed) << (pasted ? "pasted, where typing refuses it" : "refused, where typing takes it");
                if (!pasted) {
                    ++refused;
                    ASSERT_EQ(pastedMessages.shown().size(), 1u);
                    const QString named = QStringLiteral("Line %1 of the clipboard, column \"%2\"").arg(line).arg(heading);
                    EXPECT_TRUE(pastedMessages.shown()[0].text.contains(named)) << pastedMessages.shown()[0].text.toStdString();
                    EXPECT_TRUE(sameStore(start, pastedStore)) << "refused";
                } else {
                    ++taken;
                    EXPECT_EQ(pastedMessages.shown().size(), typedMessages.shown().size());
                }
                if (!typed) {
                    EXPECT_TRUE(sameStore(start, typedStore)) << "typing refused";
                }
                EXPECT_TRUE(sameStore(typedStore, pastedStore)) << "the paste stored another value than typing";
            }
        }
        std::printf("%s: %d emptied cells refused, %d taken as typed\n", kind.name, refused, taken);
        // Planned: both chainages, the rate, the allowance, the point
        // duration and the calendar, in two rows;
        // Actual Progress: both dates, both chainages and the kind, and a
        // box's second chainages.
        EXPECT_GE(refused, 12);
    }
    model::setShortDateFormat(QString());
}

// What a spreadsheet does to the cells of a Copy it reads and writes back.
struct SheetWriting {
    const char* name;
    // The cell as the spreadsheet writes it in the locale, from the cell's text.
    std::function<QString(const QString& cell, const QLocale& locale)> write;
};

// A date the table writes (four-digit year) as the spreadsheet's short format writes it.
QString twoDigitYear(const QString& cell, const QLocale& locale)
{
    const std::optional<double> day = model::parseDate(cell);
    if (!day || model::formatShortDate(*day) != cell)
        return cell;
    const QString format = locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("dd.MM.yy") : QStringLiteral("MM/dd/yy");
    return model::dateOf(*day).toString(format);
}

// A number as the spreadsheet's General format writes it back: decimals that
// are all zeros dropped ("20" for "20.00"), and one in scientific notation
// with two decimals and a two-digit exponent ("1.00E-06" for "1E-6").
QString sheetNumber(const QString& cell, const QLocale& locale)
{
    static const QRegularExpression zeros(QStringLiteral("^(-?[0-9]+)[.,]0+$"));
    static const QRegularExpression scientific(QStringLiteral("^(-?[0-9]+)([.,][0-9]+)?E(-?)([0-9]+)$"));
    if (const QRegularExpressionMatch m = scientific.match(cell); m.hasMatch()) {
        const QString decimals = m.captured(2).isEmpty() ? QString() : m.captured(2).mid(1);
        if (decimals.size() > 2)
            return cell;
        return m.captured(1) + locale.decimalPoint() + decimals.leftJustified(2, QLatin1Char('0')) + QStringLiteral("E")
               + (m.captured(3).isEmpty() ? QStringLiteral("+") : QStringLiteral("-"))
               + m.captured(4).rightJustified(2, QLatin1Char('0'));
    }
    if (const QRegularExpressionMatch m = zeros.match(cell); m.hasMatch())
        return m.captured(1);
    return cell;
}

const SheetWriting kSheetWritings[] = {
    {"cells unquoted", [](const QString& cell, const QLocale&) { return cell; }},
    {"dates with two-digit years", twoDigitYear},
    {"numbers in the sheet's general format", sheetNumber},
    {"all at once", [](const QString& cell, const QLocale& locale) { return sheetNumber(twoDigitYear(cell, locale), locale); }},
};

// The own Copy taken through a spreadsheet and back: every cell reads as the
// value its record holds, so nothing is written again and no message comes,
// whatever the spreadsheet made of the text (times of day, digits beyond
// those shown and what an older file holds stay).
TEST(PastedRows, TheOwnCopyThroughASpreadsheetChangesNothing)
{
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        const QLocale sheet{QString::fromLatin1(locale)};
        model::setNumberLocale(QString::fromLatin1(locale));
        model::setShortDateFormat(sheet.dateFormat(QLocale::ShortFormat));
        ASSERT_TRUE(model::readsTwoDigitYears());
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(kind.name);
            const model::ProjectStore start = settled(kind);
            for (const SheetWriting& writing : kSheetWritings) {
                SCOPED_TRACE(writing.name);
                model::ProjectStore store = start;
                platform::ScriptedMessageBoxes messages;
                std::unique_ptr<Editor> editor = kind.open(store, messages);
                QStringList lines = editor->copy().split(QStringLiteral("\r\n"));
                int rewritten = 0;
                for (QString& line : lines) {
                    QStringList cells = cellsOf(line);
                    for (QString& cell : cells) {
                        if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
                            cell = cell.mid(1, cell.size() - 2);
                        const QString written = writing.write(cell, sheet);
                        rewritten += written != cell ? 1 : 0;
                        cell = written;
                    }
                    line = cells.join(QLatin1Char('\t'));
                }
                if (std::string(writing.name) != "cells unquoted") {
                    EXPECT_GT(rewritten, 0) << "the writing found nothing to write otherwise";
                }
                const QString text = lines.join(QStringLiteral("\r\n"));
                EXPECT_TRUE(editor->paste(text)) << text.toStdString();
                EXPECT_TRUE(messages.shown().empty())
                    << (messages.shown().empty() ? std::string() : messages.shown()[0].text.toStdString());
                EXPECT_TRUE(sameStore(start, store)) << text.toStdString();
                // The same cells typed change nothing either.
                model::ProjectStore typedStore = start;
                platform::ScriptedMessageBoxes typedMessages;
                std::unique_ptr<Editor> typing = kind.open(typedStore, typedMessages);
                for (int row = 1; row <= 2; ++row) {
                    const QStringList cells = cellsOf(lines[row + 1]);
                    for (int col = 1; col < typing->table().colCount() && col < cells.size(); ++col)
                        if (typing->pasted(col))
                            typing->table().setCell(col, row, cells[col]);
                }
                EXPECT_TRUE(typing->typed(1, 1, typing->table().cell(1, 1)));
                EXPECT_TRUE(typedMessages.shown().empty())
                    << (typedMessages.shown().empty() ? std::string() : typedMessages.shown()[0].text.toStdString());
                EXPECT_TRUE(sameStore(start, typedStore)) << "typed";
            }
        }
        model::setShortDateFormat(QString());
        model::setNumberLocale(QString());
    }
}

} // namespace
