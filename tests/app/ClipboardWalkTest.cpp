// Every table the main window's commands open with a Copy and a Paste button:
// its own Copy pasted back, as copied and as a text editor or a spreadsheet
// leaves it, and the window left by its storing way out, gives the whole
// store back as it was, with no message, in each locale; and the Paste key on
// the table does what its Paste button does.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "model/NumberFormat.h"
#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The lines of a Copy as spreadsheets split it: a line end inside a quoted
// cell belongs to its line. Joined by CR LF they are the Copy again.
QStringList copiedLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype at = 0;
    while (true) {
        if (at < n && text[at] == u'"') {
            for (++at; at < n; ++at) {
                if (text[at] != u'"')
                    continue;
                if (at + 1 < n && text[at + 1] == u'"') {
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
        }
        while (at < n && text[at] != u'\t' && text[at] != u'\r' && text[at] != u'\n')
            ++at;
        if (at < n && text[at] == u'\t') {
            ++at;
            continue;
        }
        lines << text.mid(start, at - start);
        if (at >= n)
            break;
        at += text[at] == u'\r' && at + 1 < n && text[at + 1] == u'\n' ? 2 : 1;
        start = at;
    }
    return lines;
}

// What a planner's text editor or a spreadsheet does to a Copy before it is
// pasted back: an empty cell or blanks after a row, blank lines, LF line
// ends, the title line left out. Every text inside stays as it was.
struct CopyEdit {
    const char* name;
    std::function<QString(const QStringList& lines)> edit;
};

QString joinedLines(const QStringList& lines, const std::function<QString(qsizetype)>& after, const QString& before = {})
{
    QString out = before;
    for (qsizetype i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() ? after(i) : QString());
    return out;
}

const CopyEdit kCopyEdits[] = {
    {"as copied", [](const QStringList& l) { return l.join(QStringLiteral("\r\n")); }},
    {"an empty cell after a middle row",
     [](const QStringList& l) {
         return joinedLines(l, [&](qsizetype i) { return QString(i == l.size() / 2 ? "\t\r\n" : "\r\n"); });
     }},
    {"an empty cell after every row",
     [](const QStringList& l) { return joinedLines(l, [](qsizetype) { return QStringLiteral("\t\r\n"); }) + u'\t'; }},
    {"blank lines before, between and after the rows",
     [](const QStringList& l) {
         return joinedLines(l, [](qsizetype) { return QStringLiteral("\r\n\r\n"); }, QStringLiteral("\r\n"))
                + QStringLiteral("\r\n\r\n");
     }},
    {"CR LF and LF mixed", [](const QStringList& l) { return joinedLines(l, [](qsizetype i) { return QString(i % 2 ? "\n" : "\r\n"); }); }},
    {"the title left out", [](const QStringList& l) { return l.mid(1).join(QStringLiteral("\r\n")); }},
    {"blanks after the last row", [](const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("   "); }},
    {"blanks after a middle row",
     [](const QStringList& l) {
         return joinedLines(l, [&](qsizetype i) { return QString(i == l.size() / 2 ? "   \r\n" : "\r\n"); });
     }},
    {"all at once",
     [](const QStringList& l) {
         const QStringList rows = l.mid(1);
         return joinedLines(rows, [&](qsizetype i) { return QString(i == rows.size() / 2 ? "\t" : "") + (i % 2 ? "\n\n" : "\r\n\n"); })
                + u'\t';
     }},
};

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
    // Each window is met once for each edit of its Copy and once before: the
    // first time it is only left, so that what its close always does (a
    // schedule, a roll-up) is in the store the next times, when its Copy is
    // edited and pasted back before it is left.
    std::map<std::string, StoreLists> leftAlone;
    std::map<std::string, std::size_t> edited;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtonsOf(window);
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
        std::size_t& done = edited[name];
        if (done >= std::size(kCopyEdits))
            return false;
        const CopyEdit& edit = kCopyEdits[done++];
        SCOPED_TRACE(edit.name);
        const std::size_t shown = messages->shown().size();
        QTest::mouseClick(copy, Qt::LeftButton);
        const QString copied = scripted.clipboard.text();
        // The title, the heading and the two rows of the project.
        const QStringList lines = copiedLines(copied);
        EXPECT_GE(lines.size(), 4) << copied.toStdString();
        EXPECT_EQ(lines.join(QStringLiteral("\r\n")), copied);
        scripted.clipboard.setText(edit.edit(lines));
        QTest::mouseClick(paste, Qt::LeftButton);
        if (alive)
            leave(*alive);
        EXPECT_EQ(messages->shown().size(), shown)
            << (messages->shown().size() > shown ? messages->shown().back().text.toStdString() : std::string());
        EXPECT_EQ(listChanges(leftAlone[name], listsOf(form->store()), false), std::string())
            << scripted.clipboard.text().toStdString();
        return done < std::size(kCopyEdits);
    });
    for (const auto& [name, done] : edited)
        std::printf("pasted back %zu ways: %s\n", done, name.c_str());
    // Planned, Actual Progress, WBS and the code values at the least.
    EXPECT_GE(edited.size(), 3u);
    for (const auto& [name, done] : edited)
        EXPECT_EQ(done, std::size(kCopyEdits)) << name;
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
const QString kEdgeTexts[] = {QStringLiteral("Civil, \"wet\""), QStringLiteral("a\tB\""), QStringLiteral("\"Kerb\" 2"),
                              QStringLiteral("two\r\nlines \""), QStringLiteral("x\ny"), QStringLiteral("5\" pipe")};
const QString kEdgeTitles[] = {QStringLiteral("Zone \"A\""), QStringLiteral("\"Crew\" code"), QStringLiteral("Tab\there")};
// Quotes alone, no TAB or line end: a Copy of these is every cell in quotes
// with quotes inside doubled, and nothing else a reader could tell it by.
const QString kQuotedTexts[] = {QStringLiteral("Kerb \"type 2\", north"), QStringLiteral("u,\"1\""),
                                QStringLiteral("Civil, \"wet\""), QStringLiteral("\"Kerb\" 2"), QStringLiteral("5\" pipe"),
                                QStringLiteral("a\"\"b")};
const QString kQuotedTitles[] = {QStringLiteral("Zone \"A\""), QStringLiteral("\"Crew\" code"), QStringLiteral("5\" pipe")};

template <std::size_t N, std::size_t M>
void giveTexts(model::ProjectStore& p, const QString (&texts)[N], const QString (&titles)[M])
{
    const auto text = [&](int k) { return texts[static_cast<std::size_t>(k) % N]; };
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
    for (int code = 1; code <= model::ActivityCodeCount && code <= static_cast<int>(M); ++code)
        p.ActivityCodeTitles[code] = titles[code - 1];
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

// The walk over a project whose records hold the texts given, saved and
// opened again as `file`.
template <const auto& Texts, const auto& Titles>
class GivenTextsWalk : public ClipboardWalk {
protected:
    explicit GivenTextsWalk(QString file) : file(std::move(file)) {}

    void SetUp() override
    {
        model::setNumberLocale(QString::fromLatin1(GetParam()));
        WindowWalk::SetUp();
        fillTwoOfEveryRecord(form->store());
        giveTexts(form->store(), Texts, Titles);
        (void)walkASavedProject(file);
    }

private:
    QString file;
};

// The walk over a project whose texts hold quotes, TABs and line ends.
class EdgeTextsWalk : public GivenTextsWalk<kEdgeTexts, kEdgeTitles> {
protected:
    EdgeTextsWalk() : GivenTextsWalk(QStringLiteral("edges.LV8")) {}
};

// The walk over a project whose texts hold quotes and nothing else a
// spreadsheet reads apart.
class QuotedTextsWalk : public GivenTextsWalk<kQuotedTexts, kQuotedTitles> {
protected:
    QuotedTextsWalk() : GivenTextsWalk(QStringLiteral("quotes.LV8")) {}
};

TEST_P(QuotedTextsWalk, OwnCopyPastedBackChangesNothing)
{
    ownCopyPastedBack();
}

INSTANTIATE_TEST_SUITE_P(Locales, QuotedTextsWalk, ::testing::Values("C", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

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

// The table's own Copy with a row more whose second cell holds 10 MB: no
// cell holds it.
QString withAHugeCell(const QString& copied)
{
    std::string fault;
    const std::vector<QStringList> rows = spreadsheetRows(copied, fault);
    if (!fault.empty() || rows.empty() || rows.back().size() < 2)
        return {};
    QStringList cells;
    for (QString cell : rows.back())
        cells << QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    cells[1] = QString(10 * 1024 * 1024, QLatin1Char('x'));
    return copied + QStringLiteral("\r\n") + cells.join(QLatin1Char('\t'));
}

// A Paste of what is no rows of the table (one cell copied, a row too short,
// another table's Copy, its own Copy with a cell of 10 MB) changes nothing
// and says so once; a Paste that would leave fewer records asks, and No
// keeps them.
TEST_P(EdgeTextsWalk, AnotherTablesCopyOrOneCellChangesNothing)
{
    // Each table's Copy, with the kind of window it came from.
    std::vector<std::pair<std::string, QString>> copies;
    std::set<std::string> copied;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtonsOf(window);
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
        const auto [copy, paste] = clipboardButtonsOf(window);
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
            else if (const QString huge = withAHugeCell(text); !huge.isEmpty())
                clipboards.push_back(huge);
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

// The grid whose table a Copy wrote, every column, after its title line
// (its empty last row, a new record's place, may be left out); null when
// none.
platform::StringGrid* gridOfCopy(QWidget& window, const QString& copied)
{
    std::string fault;
    std::vector<QStringList> rows = spreadsheetRows(copied, fault);
    if (!fault.empty() || rows.empty())
        return nullptr;
    rows.erase(rows.begin());
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
        const platform::TextTable& t = grid->table();
        std::vector<QStringList> table;
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t.colCount(); ++c)
                cells << t.cell(c, r);
            table.push_back(cells);
        }
        if ((rows.size() == table.size() || rows.size() + 1 == table.size())
            && std::equal(rows.begin(), rows.end(), table.begin()))
            return grid;
    }
    return nullptr;
}

// What a Paste told: each box's words and buttons.
std::vector<std::string> toldSince(const platform::ScriptedMessageBoxes& messages, std::size_t from)
{
    std::vector<std::string> told;
    for (std::size_t i = from; i < messages.shown().size(); ++i) {
        const platform::MessageBoxCall& call = messages.shown()[i];
        told.push_back((call.caption + QLatin1String(": ") + call.text).toStdString() + " buttons "
                       + std::to_string(static_cast<int>(call.buttons)) + " enter "
                       + std::to_string(static_cast<int>(platform::enterAnswer(call).value_or(platform::Answer::Ok))));
    }
    return told;
}

// Ctrl+V on the table a window's Paste fills, no cell editor open, does what
// a click on that Paste does, case for case: nothing on the clipboard, one
// cell (refused, one message), one row fewer (the question, answered No),
// one row more (pasted). Each is met by the key first and then by the
// button, each in the window opened afresh: the same words, the same store
// (the row more pasted by the key, the button's paste of it changes nothing).
TEST_P(ClipboardWalk, PasteKeyOnTheTableDoesWhatPasteDoes)
{
    struct PasteCase {
        const char* name;
        std::function<QString(const QStringList& lines)> text;
    };
    const PasteCase cases[] = {
        {"nothing to paste", [](const QStringList&) { return QString(); }},
        {"one cell", [](const QStringList&) { return QStringLiteral("1"); }},
        {"one row fewer", [](const QStringList& l) { return l.mid(0, l.size() - 1).join(QStringLiteral("\r\n")); }},
        {"one row more", [](const QStringList& l) { return (l + l.mid(l.size() - 1)).join(QStringLiteral("\r\n")); }},
    };
    struct Met {
        QStringList copied;
        std::size_t step = 0;   // case * 2 + (0: key, 1: button)
        std::vector<std::string> toldByKey;
        StoreLists byKey;
    };
    std::map<std::string, Met> met;
    const std::optional<platform::Answer> outer = messages->answerQuestions;
    messages->answerQuestions = platform::Answer::No;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtonsOf(window);
        if (!copy || !paste)
            return false;
        const std::string name = command.toStdString() + " " + window.objectName().toStdString();
        SCOPED_TRACE(name);
        const QPointer<QWidget> alive(&window);
        if (!met.contains(name)) {
            QTest::mouseClick(copy, Qt::LeftButton);
            met[name].copied = copiedLines(scripted.clipboard.text());
            leave(window);
            return true;
        }
        Met& m = met[name];
        if (m.step >= 2 * std::size(cases))
            return false;
        const PasteCase& c = cases[m.step / 2];
        const bool byKey = m.step % 2 == 0;
        ++m.step;
        SCOPED_TRACE(std::string(c.name) + (byKey ? ", by the key" : ", by the button"));

        QTest::mouseClick(copy, Qt::LeftButton);
        platform::StringGrid* grid = gridOfCopy(window, scripted.clipboard.text());
        EXPECT_NE(grid, nullptr) << scripted.clipboard.text().toStdString();
        if (!grid) {
            leave(window);
            return false;
        }
        scripted.clipboard.setText(c.text(m.copied));
        const std::size_t shown = messages->shown().size();
        // Both ways start from the grid with the keyboard, Ctrl pressed and
        // released on it (what a key's release does in a table, the Ctrl of
        // Ctrl+V does too); then V, or a click on Paste.
        QApplication::setActiveWindow(&window);
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(cellEditorOf(*grid), nullptr);
        if (byKey) {
            keyboard::chord(grid, Qt::Key_V, Qt::ControlModifier);
        } else {
            keyboard::send(grid, true, Qt::Key_Control, Qt::ControlModifier);
            keyboard::send(grid, false, Qt::Key_Control, Qt::NoModifier);
            QTest::mouseClick(paste, Qt::LeftButton);
        }
        QApplication::processEvents();
        const std::vector<std::string> told = toldSince(*messages, shown);
        if (alive)
            leave(*alive);
        const StoreLists after = listsOf(form->store());
        // The key goes first: a key that did not paste leaves the button's
        // paste to change the store.
        if (byKey) {
            m.toldByKey = told;
            m.byKey = after;
        } else {
            EXPECT_EQ(told, m.toldByKey);
            EXPECT_EQ(listChanges(m.byKey, after, false), std::string());
        }
        return m.step < 2 * std::size(cases);
    });
    messages->answerQuestions = outer;
    for (const auto& [name, m] : met) {
        std::printf("Ctrl+V as Paste: %s\n", name.c_str());
        EXPECT_EQ(m.step, 2 * std::size(cases)) << name;
    }
    EXPECT_GE(met.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Locales, EdgeTextsWalk, ::testing::Values("C", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
