// Every table the main window's commands open with a Copy and a Paste button:
// its own Copy pasted back, and the window left by its storing way out, gives
// the whole store back as it was, with no message, in each locale.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "model/NumberFormat.h"
#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The window's own Copy and Paste buttons, named by their hints.
std::pair<QAbstractButton*, QAbstractButton*> clipboardButtons(QWidget& window)
{
    QAbstractButton* copy = nullptr;
    QAbstractButton* paste = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString hint = b->toolTip();
        if (b->window() != &window || !b->isVisible() || !b->isEnabled()
            || !hint.contains(QLatin1String("clipboard"), Qt::CaseInsensitive))
            continue;
        if (hint.startsWith(QLatin1String("Copy")))
            copy = b;
        else if (hint.startsWith(QLatin1String("Paste")))
            paste = b;
    }
    return {copy, paste};
}

class ClipboardWalk : public WindowWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        model::setNumberLocale(QString::fromLatin1(GetParam()));
        WindowWalk::SetUp();
        // Two of every record, saved and opened as a planner's project, and
        // opened again after a command that began another (File > New).
        fillTwoOfEveryRecord(form->store());
        (void)walkASavedProject(QStringLiteral("clipboard.LV8"));
    }
    void TearDown() override
    {
        WindowWalk::TearDown();
        model::setNumberLocale(QString());
    }

    // OK, else the window's close.
    void leave(QWidget& window)
    {
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
    }

    void ownCopyPastedBack();
};

void ClipboardWalk::ownCopyPastedBack()
{
    // Each window is met twice: the first time it is only left, so that
    // what its close always does (a schedule, a roll-up) is in the store the
    // second time, when its Copy is pasted back before it is left.
    std::map<std::string, StoreLists> leftAlone;
    std::set<std::string> pasted;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtons(window);
        if (!copy || !paste)
            return false;
        const std::string name = command.toStdString() + " " + window.objectName().toStdString();
        SCOPED_TRACE(name);
        const QPointer<QWidget> alive(&window);
        if (!leftAlone.contains(name)) {
            leave(window);
            leftAlone[name] = listsOf(form->store());
            return true;
        }
        if (pasted.contains(name))
            return false;
        pasted.insert(name);
        const std::size_t shown = messages->shown().size();
        QTest::mouseClick(copy, Qt::LeftButton);
        // The title, the heading and the two rows of the project.
        EXPECT_GE(scripted.clipboard.text().count(QStringLiteral("\r\n")), 3) << scripted.clipboard.text().toStdString();
        QTest::mouseClick(paste, Qt::LeftButton);
        if (alive)
            leave(*alive);
        EXPECT_EQ(messages->shown().size(), shown)
            << (messages->shown().size() > shown ? messages->shown().back().text.toStdString() : std::string());
        EXPECT_EQ(listChanges(leftAlone[name], listsOf(form->store()), false), std::string());
        return false;
    });
    for (const std::string& name : pasted)
        std::printf("pasted back: %s\n", name.c_str());
    // Planned, Actual Progress, WBS and the code values at the least.
    EXPECT_GE(pasted.size(), 3u);
}

TEST_P(ClipboardWalk, OwnCopyPastedBackChangesNothing)
{
    ownCopyPastedBack();
}

INSTANTIATE_TEST_SUITE_P(Locales, ClipboardWalk, ::testing::Values("C", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

// Texts a project file may hold that a spreadsheet misreads unless they are
// quoted as it quotes them: a quote at the end, one inside, one at the start,
// a TAB, line ends; in the records of every table and in the code titles a
// Copy writes as its title line.
void giveEdgeTexts(model::ProjectStore& p)
{
    const QString texts[] = {QStringLiteral("Civil, \"wet\""), QStringLiteral("a\tB\""), QStringLiteral("\"Kerb\" 2"),
                             QStringLiteral("two\r\nlines \""), QStringLiteral("x\ny"), QStringLiteral("5\" pipe")};
    const auto text = [&](int k) { return texts[static_cast<std::size_t>(k) % std::size(texts)]; };
    for (int i = 1; i <= p.PlannedCount(); ++i) {
        model::writeField(p.Planned[i].Description, text(i - 1));
        model::writeField(p.Planned[i].UserField1, text(i + 1));
        model::writeField(p.Planned[i].UserField2, text(i + 2));
    }
    for (int i = 1; i <= p.ActualCount(); ++i)
        model::writeField(p.Actuals[i].Description, text(i + 2));
    for (int i = 1; i <= p.ElementCount(); ++i)
        model::writeField(p.Elements[i].Description, text(i + 3));
    for (int i = 1; i <= p.WBSCodeValueCount(); ++i)
        model::writeField(p.WBSCodeValues[i].Description, text(i));
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        for (int i = 1; i <= p.ActivityCodeValueCount(code); ++i)
            model::writeField(p.ActivityCodeValues[code][i].Description, text(code + i));
    p.ActivityCodeTitles[1] = QStringLiteral("Zone \"A\"");
    p.ActivityCodeTitles[2] = QStringLiteral("\"Crew\" code");
    p.ActivityCodeTitles[3] = QStringLiteral("Tab\there");
}

// Tab-separated text read by the rules spreadsheets follow, strictly: a cell
// that starts with a quote runs to the closing quote, which a TAB, a line end
// or the end follows, and "" in it is one quote; any other cell is taken as
// it stands up to the next TAB or line end. Rows end at CR LF, LF or CR.
// `fault` says where the text breaks the rules.
std::vector<QStringList> spreadsheetRows(const QString& text, std::string& fault)
{
    std::vector<QStringList> rows;
    QStringList row;
    qsizetype at = 0;
    const qsizetype n = text.size();
    while (true) {
        QString cell;
        if (at < n && text[at] == u'"') {
            for (++at;; ++at) {
                if (at >= n) {
                    fault = "a quoted cell is never closed";
                    return rows;
                }
                if (text[at] == u'"') {
                    if (at + 1 < n && text[at + 1] == u'"') {
                        cell += u'"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                cell += text[at];
            }
            if (at < n && text[at] != u'\t' && text[at] != u'\r' && text[at] != u'\n') {
                fault = "text after a closing quote: " + text.mid(at, 20).toStdString();
                return rows;
            }
        } else {
            while (at < n && text[at] != u'\t' && text[at] != u'\r' && text[at] != u'\n')
                cell += text[at++];
        }
        row << cell;
        if (at >= n)
            break;
        if (text[at] == u'\t') {
            ++at;
            continue;
        }
        at += text[at] == u'\r' && at + 1 < n && text[at + 1] == u'\n' ? 2 : 1;
        rows.push_back(row);
        row.clear();
    }
    rows.push_back(row);
    return rows;
}

// The tables a window shows, each row its cells: every column of a table's
// grid, only its shown columns, and a view's columns in the order shown.
std::vector<std::vector<QStringList>> shownTables(QWidget& window)
{
    std::vector<std::vector<QStringList>> tables;
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
        const platform::TextTable& t = grid->table();
        for (bool shownOnly : {false, true}) {
            std::vector<QStringList> rows;
            for (int r = 0; r < t.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < t.colCount(); ++c)
                    if (!shownOnly || t.colWidth(c) > 0)
                        cells << t.cell(c, r);
                rows.push_back(cells);
            }
            tables.push_back(rows);
        }
    }
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (qobject_cast<platform::StringGrid*>(view) || !view->model())
            continue;
        const QAbstractItemModel& m = *view->model();
        const QHeaderView& header = *view->horizontalHeader();
        std::vector<QStringList> rows(1);
        for (int v = 0; v < m.columnCount(); ++v)
            rows[0] << m.headerData(header.logicalIndex(v), Qt::Horizontal).toString();
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int v = 0; v < m.columnCount(); ++v)
                cells << m.data(m.index(r, header.logicalIndex(v))).toString();
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

// Whether the rows are one or two title lines (a cell each), then a table
// of the window row for row and cell for cell, from its heading row on (a
// table's empty last row, its place for a new record, may be left out).
bool showsTable(const std::vector<QStringList>& rows, QWidget& window)
{
    for (const std::vector<QStringList>& table : shownTables(window)) {
        if (table.empty())
            continue;
        for (std::size_t titles = 1; titles <= 2 && titles < rows.size(); ++titles) {
            const bool titled = std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(titles),
                                            [](const QStringList& row) { return row.size() == 1; });
            const std::size_t body = rows.size() - titles;
            if (!titled || (body != table.size() && body + 1 != table.size()))
                continue;
            if (std::equal(rows.begin() + static_cast<std::ptrdiff_t>(titles), rows.end(), table.begin()))
                return true;
        }
    }
    return false;
}

// The buttons that put a table on the clipboard: their text or hint names
// the clipboard, and they do not paste.
std::vector<QAbstractButton*> copyButtons(QWidget& window)
{
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString words = b->toolTip() + QLatin1Char(' ') + b->text();
        if (b->window() == &window && b->isVisible() && b->isEnabled()
            && words.contains(QLatin1String("clipboard"), Qt::CaseInsensitive)
            && !words.contains(QLatin1String("paste"), Qt::CaseInsensitive))
            out.push_back(b);
    }
    return out;
}

// The walk over a project whose texts hold quotes, TABs and line ends.
class EdgeTextsWalk : public ClipboardWalk {
protected:
    void SetUp() override
    {
        model::setNumberLocale(QString::fromLatin1(GetParam()));
        WindowWalk::SetUp();
        fillTwoOfEveryRecord(form->store());
        giveEdgeTexts(form->store());
        (void)walkASavedProject(QStringLiteral("edges.LV8"));
    }
};

TEST_P(EdgeTextsWalk, OwnCopyPastedBackChangesNothing)
{
    ownCopyPastedBack();
}

// Every Copy of every window (tables, reports, baseline details), read by a
// spreadsheet's rules, is the window's table cell for cell.
TEST_P(EdgeTextsWalk, EveryCopyReadsAsASpreadsheetReadsIt)
{
    std::set<std::string> read;
    walkEveryWindow([&](QWidget& window, int) {
        for (QAbstractButton* copy : copyButtons(window)) {
            const std::string name = command.toStdString() + " " + window.objectName().toStdString() + " "
                                     + copy->objectName().toStdString();
            SCOPED_TRACE(name);
            scripted.clipboard.setText(QString());
            QTest::mouseClick(copy, Qt::LeftButton);
            const QString text = scripted.clipboard.text();
            if (text.isEmpty())
                continue;
            std::string fault;
            const std::vector<QStringList> rows = spreadsheetRows(text, fault);
            EXPECT_EQ(fault, std::string());
            EXPECT_TRUE(showsTable(rows, window)) << text.toStdString();
            read.insert(name);
        }
        return false;
    });
    for (const std::string& name : read)
        std::printf("read as a spreadsheet: %s\n", name.c_str());
    // Planned, Actual Progress, WBS, the WBS code and the three activity codes at the least.
    EXPECT_GE(read.size(), 7u);
}

// A Paste of what is no rows of the table (one cell copied, a row too short,
// another table's Copy) changes nothing and says so once; a Paste that would
// leave fewer records asks, and No keeps them.
TEST_P(EdgeTextsWalk, AnotherTablesCopyOrOneCellChangesNothing)
{
    // Each table's Copy, with the kind of window it came from.
    std::vector<std::pair<std::string, QString>> copies;
    std::set<std::string> copied;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtons(window);
        const std::string name = command.toStdString() + " " + window.objectName().toStdString();
        if (!copy || !paste || copied.contains(name))
            return false;
        copied.insert(name);
        QTest::mouseClick(copy, Qt::LeftButton);
        copies.emplace_back(window.objectName().toStdString(), scripted.clipboard.text());
        leave(window);
        return false;
    });
    ASSERT_GE(copies.size(), 3u);

    std::map<std::string, StoreLists> leftAlone;
    std::set<std::string> pasted;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtons(window);
        if (!copy || !paste)
            return false;
        const std::string name = command.toStdString() + " " + window.objectName().toStdString();
        SCOPED_TRACE(name);
        if (!leftAlone.contains(name)) {
            leave(window);
            leftAlone[name] = listsOf(form->store());
            return true;
        }
        if (pasted.contains(name))
            return false;
        pasted.insert(name);
        std::vector<QString> clipboards{QStringLiteral("1"), QStringLiteral("1\r\n2\r\n")};
        for (const auto& [kind, text] : copies)
            if (kind != window.objectName().toStdString())   // a code's values pasted into another code's are its rows
                clipboards.push_back(text);
        const std::optional<platform::Answer> outer = messages->answerQuestions;
        messages->answerQuestions = platform::Answer::No;
        for (const QString& text : clipboards) {
            SCOPED_TRACE(text.left(60).toStdString());
            const std::size_t shown = messages->shown().size();
            scripted.clipboard.setText(text);
            QTest::mouseClick(paste, Qt::LeftButton);
            EXPECT_EQ(messages->shown().size(), shown + 1);
            EXPECT_EQ(listChanges(leftAlone[name], listsOf(form->store()), false), std::string());
        }
        messages->answerQuestions = outer;
        leave(window);
        EXPECT_EQ(listChanges(leftAlone[name], listsOf(form->store()), false), std::string());
        return false;
    });
    for (const std::string& name : pasted)
        std::printf("refused or asked: %s\n", name.c_str());
    EXPECT_EQ(pasted.size(), copied.size());
}

INSTANTIATE_TEST_SUITE_P(Locales, EdgeTextsWalk, ::testing::Values("C", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
