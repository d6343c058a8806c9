// Every table that takes typing in the windows the main window's commands
// open, in each state a planner leaves it in (empty, a row current, a cell
// opened by a click with nothing typed, a cell typed in, just after a refused
// value), meets each key that names no change of its own (Tab, Shift+Tab,
// Escape, Enter, the arrows, Ctrl+C, Ctrl+X, Delete) and the Paste keys with
// a clipboard of one row, of many rows, one the table refuses and an empty
// one. The window is then left as the planner leaves it (OK, else its close)
// and the whole store compared: a key changes nothing but what it names (the
// typing its Escape gives up, the table's Paste as its button pastes, the
// first record an arrow makes in an empty table). Each message box takes the
// keyboard as a modal box does, so a box that ends an open editor shows.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "platform/CellDraw.h"
#include "platform/HeldText.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class State { Empty, RowCurrent, Opened, Typed, Refused };
constexpr State kStates[] = {State::Empty, State::RowCurrent, State::Opened, State::Typed, State::Refused};

const char* nameOf(State s)
{
    switch (s) {
    case State::Empty: return "the empty project";
    case State::RowCurrent: return "row 1 current";
    case State::Opened: return "a cell opened by a click, nothing typed";
    case State::Typed: return "a cell typed in";
    case State::Refused: return "just after a refused value";
    }
    return "";
}

enum class Clip { None, OneRow, ManyRows, Refused, Nothing };
constexpr Clip kClips[] = {Clip::OneRow, Clip::ManyRows, Clip::Refused, Clip::Nothing};

// How a case's key is sent: pressed once; held (its automatic repeat, as a
// keyboard sends a key held down); F2 then it; or a mouse button on the
// current cell instead of a key.
enum class Send { Once, Held, AfterF2, RightClick, MiddleClick };

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    Clip clip = Clip::None;
    Send send = Send::Once;
};

const KeyCase kKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"Up", Qt::Key_Up, Qt::NoModifier, ""},
    {"Down", Qt::Key_Down, Qt::NoModifier, ""},
    {"Left", Qt::Key_Left, Qt::NoModifier, ""},
    {"Right", Qt::Key_Right, Qt::NoModifier, ""},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03"},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {"Ctrl+V, one row", Qt::Key_V, Qt::ControlModifier, "\x16", Clip::OneRow},
    {"Ctrl+V, many rows", Qt::Key_V, Qt::ControlModifier, "\x16", Clip::ManyRows},
    {"Ctrl+V, a row refused", Qt::Key_V, Qt::ControlModifier, "\x16", Clip::Refused},
    {"Ctrl+V, nothing", Qt::Key_V, Qt::ControlModifier, "\x16", Clip::Nothing},
    {"Shift+Insert, one row", Qt::Key_Insert, Qt::ShiftModifier, "", Clip::OneRow},
    {"Shift+Insert, many rows", Qt::Key_Insert, Qt::ShiftModifier, "", Clip::ManyRows},
    {"Shift+Insert, a row refused", Qt::Key_Insert, Qt::ShiftModifier, "", Clip::Refused},
    {"Shift+Insert, nothing", Qt::Key_Insert, Qt::ShiftModifier, "", Clip::Nothing},
    {"Down held", Qt::Key_Down, Qt::NoModifier, "", Clip::None, Send::Held},
    {"F2, Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", Clip::None, Send::AfterF2},
    {"a right click", 0, Qt::NoModifier, "", Clip::None, Send::RightClick},
    {"a middle click", 0, Qt::NoModifier, "", Clip::None, Send::MiddleClick},
};

// A click is sent only where no cell editor is open: on an open editor a
// right click opens the editor's own menu, a window of its own.
bool sentIn(const KeyCase& k, State s)
{
    const bool click = k.send == Send::RightClick || k.send == Send::MiddleClick;
    return !click || s == State::Empty || s == State::RowCurrent;
}

// Keys a keyboard repeats while held: the press again and again, each after
// a release marked as the repeat's, as an X server sends them.
constexpr int kRepeats = 6;

std::size_t indexOf(Clip clip)
{
    std::size_t c = 0;
    while (c + 1 < std::size(kClips) && kClips[c] != clip)
        ++c;
    return c;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The columns typed in: shown, neither read-only nor a colour.
std::vector<int> typedColumns(platform::StringGrid& grid)
{
    std::vector<int> cols;
    const platform::TextTable& t = grid.table();
    for (int col = t.fixedCols(); col < t.colCount(); ++col) {
        const platform::ColumnLook look = grid.columnLook(col);
        if (!look.readOnly && !look.swatch && !grid.isColumnHidden(grid.tableModel().modelCol(col)))
            cols.push_back(col);
    }
    return cols;
}

bool holdsText(platform::StringGrid& grid, int col)
{
    return grid.table().heldText(col).holdsText();
}

bool shownActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 300);
}

// A modal box as the planner's display shows one: it takes the keyboard
// while it is up, and the window under it has it back once it is answered.
void takeTheKeyboardAsABox()
{
    QWidget* under = QApplication::activeWindow();
    QDialog box;
    box.setModal(true);
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    box.hide();
    if (under)
        QApplication::setActiveWindow(under);
    QApplication::processEvents();
}

void setClipboards(platform::MemoryClipboard& scripted, const QString& text)
{
    scripted.setText(text);
    if (text.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
}

// What one run met: whether the state was reached, the boxes shown by the
// key (or the button), the editor open after it and its text, and the store
// once the window was left.
struct Outcome {
    bool reached = false;
    std::vector<std::string> told;
    std::optional<QString> editorAfter;
    QString typed;   // the open cell's text before the key
    StoreLists store;
};

// A table of a window, as the runs find it again each time the window opens.
struct Table {
    std::string name;
    int opener = -1;         // the window's button that opens the dialog it is in; -1: the window's own
    std::size_t grid = 0;    // which of its window's tables
    int textCol = -1;      // the column typed in (a text column when there is one)
    int refusedCol = -1;   // a column that refuses "x" (reads a number, a date, a word or an item),
    bool emptied = false;  // or, where every column is a text, a name refused emptied
    bool pastes = false;   // the table has a Paste button
    QStringList copied;    // the window's Copy of the filled project, by line
};

class TableKeysWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        // The project as the program starts, then two of every record.
        emptyFile = saveAs(QStringLiteral("empty.LV8"));
        fillTwoOfEveryRecord(form->store());
        fullFile = saveAs(QStringLiteral("full.LV8"));
        messages->answerBy = [](const platform::MessageBoxCall&) -> std::optional<platform::Answer> {
            takeTheKeyboardAsABox();
            return std::nullopt;
        };
    }
    void TearDown() override
    {
        messages->answerBy = {};
        messages->answerQuestions.reset();
        WindowWalk::TearDown();
    }

    QString saveAs(const QString& name)
    {
        const QString file = path(name);
        form->store().FileName = file;
        action("Save1")->trigger();
        QApplication::processEvents();
        return file;
    }

    // The project opened afresh from its file, as a planner opens it.
    void openAfresh(const QString& file)
    {
        const std::optional<platform::Answer> outer = messages->answerQuestions;
        messages->answerQuestions = platform::Answer::No;   // nothing saved
        form->store().FileName.clear();
        files->expectPath(file);
        action("Open1")->trigger();
        QApplication::processEvents();
        messages->clear();
        files->clear();
        messages->answerQuestions = outer;
    }

    // The tables of the command's first window, with the columns the runs type in.
    // The tables of the command's first window, and of the dialogs its
    // buttons open, with the columns the runs type in.
    std::vector<Table> findTables()
    {
        std::vector<Table> tables;
        const auto add = [&](QWidget& window, int opener) {
            const std::vector<platform::StringGrid*> grids = typingGrids(window);
            for (std::size_t g = 0; g < grids.size(); ++g) {
                platform::StringGrid* grid = grids[g];
                Table t;
                t.name = window.windowTitle().toStdString() + " " + grid->objectName().toStdString();
                // A table met again through another button is the same table:
                // judged once, through the first (a later button may find it
                // only as an earlier one left the window).
                if (std::any_of(tables.begin(), tables.end(), [&](const Table& met) { return met.name == t.name; }))
                    continue;
                t.opener = opener;
                t.grid = g;
                const std::vector<int> cols = typedColumns(*grid);
                for (int col : cols) {
                    if (t.textCol < 0 && holdsText(*grid, col))
                        t.textCol = col;
                    if (t.refusedCol < 0 && !holdsText(*grid, col))
                        t.refusedCol = col;
                }
                if (t.textCol < 0 && !cols.empty())
                    t.textCol = cols.front();
                for (int col : cols) {
                    if (t.refusedCol >= 0)
                        break;
                    if (grid->table().heldText(col).role == platform::TextRole::Name) {
                        t.refusedCol = col;
                        t.emptied = true;
                    }
                }
                t.pastes = platform::pasteButtonOf(*grid) != nullptr;
                if (QAbstractButton* copy = t.pastes ? clipboardButtonsOf(window).first : nullptr) {
                    QTest::mouseClick(copy, Qt::LeftButton);
                    t.copied = scripted.clipboard.text().split(QStringLiteral("\r\n"));
                }
                tables.push_back(t);
            }
        };
        openAfresh(fullFile);
        messages->answerQuestions = platform::Answer::No;
        bool visited = false;
        int clicked = -1;   // the button whose dialog comes next
        walkCommand(GetParam(), [&](QWidget& window, int depth) {
            if (depth == 2 && clicked >= 0 && shownActive(window))
                add(window, clicked);
            if (depth != 1 || visited || !shownActive(window))
                return false;
            visited = true;
            add(window, -1);
            const QPointer<QWidget> alive(&window);
            const std::vector<QPointer<QPushButton>> buttons = openers(window);
            for (std::size_t b = 0; b < buttons.size() && alive && window.isVisible(); ++b) {
                if (!buttons[b] || !buttons[b]->isVisible() || !buttons[b]->isEnabled())
                    continue;
                clicked = static_cast<int>(b);
                QTest::mouseClick(buttons[b], Qt::LeftButton);
                QApplication::processEvents();
                clicked = -1;
            }
            if (alive)
                window.close();
            return false;
        });
        messages->answerQuestions.reset();
        messages->clear();
        return tables;
    }

    // The window's push buttons that may open a dialog: all but its OK.
    static std::vector<QPointer<QPushButton>> openers(QWidget& window)
    {
        std::vector<QPointer<QPushButton>> buttons;
        QPushButton* ok = okOf(window);
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->window() == &window && b != ok)
                buttons.emplace_back(b);
        return buttons;
    }

    QString clipboardText(const Table& t, Clip clip) const
    {
        const bool own = t.copied.size() >= 4;
        switch (clip) {
        case Clip::None:
        case Clip::Nothing: return {};
        case Clip::OneRow:   // the title, the heading and row 1
            return own ? t.copied.mid(0, 3).join(QStringLiteral("\r\n")) : QStringLiteral("Kerb\t2");
        case Clip::ManyRows:   // one row more than the project holds
            return own ? (t.copied + t.copied.mid(t.copied.size() - 1)).join(QStringLiteral("\r\n"))
                       : QStringLiteral("Kerb\t2\r\nWall\t3\r\n");
        case Clip::Refused: return QStringLiteral("x\ty");
        }
        return {};
    }

    // A click on the cell (col, row), as a planner clicks it.
    static void clickCell(platform::StringGrid& grid, int col, int row)
    {
        const platform::TextTableModel& model = grid.tableModel();
        const QModelIndex index = model.index(platform::TextTableModel::modelRow(row), model.modelCol(col));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        QApplication::processEvents();
    }

    // The case's key (or click) sent to the table as a planner gives it.
    static void send(platform::StringGrid& grid, const KeyCase& k)
    {
        const QString text = QString::fromLatin1(k.text);
        switch (k.send) {
        case Send::Once: keyboard::chord(&grid, k.key, k.modifiers, text); return;
        case Send::AfterF2:
            keyboard::chord(&grid, Qt::Key_F2);
            keyboard::chord(&grid, k.key, k.modifiers, text);
            return;
        case Send::Held: {
            QWidget* to = keyboard::receiver(&grid);
            for (int i = 0; i <= kRepeats && to; ++i) {
                QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, text, i > 0);
                QApplication::sendEvent(to, &press);
                QApplication::processEvents();
                to = keyboard::receiver(&grid);
                if (i < kRepeats && to) {
                    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text, true);
                    QApplication::sendEvent(to, &release);
                }
            }
            if (to) {
                QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text, false);
                QApplication::sendEvent(to, &release);
            }
            return;
        }
        case Send::RightClick:
        case Send::MiddleClick: {
            const Qt::MouseButton button = k.send == Send::RightClick ? Qt::RightButton : Qt::MiddleButton;
            const platform::TextTableModel& model = grid.tableModel();
            const platform::TextTable& t = grid.table();
            const QModelIndex at = model.index(platform::TextTableModel::modelRow(std::max(1, t.row())),
                                               model.modelCol(std::max(t.fixedCols(), t.col())));
            QTest::mouseClick(grid.viewport(), button, {}, grid.visualRect(at).center());
            return;
        }
        }
    }

    // The cell (col, 1) opened by a click (a second click opens the cell
    // the first made current); its editor, or null.
    static QLineEdit* openByClick(platform::StringGrid& grid, int col)
    {
        clickCell(grid, col, 1);
        if (!cellEditorOf(grid) && grid.table().col() == col && grid.table().row() == 1)
            clickCell(grid, col, 1);
        return grid.table().col() == col && grid.table().row() == 1 ? cellEditorOf(grid) : nullptr;
    }

    bool enterState(platform::StringGrid& grid, const Table& t, State s)
    {
        switch (s) {
        case State::Empty:
            grid.setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            return QApplication::focusWidget() == &grid;
        case State::RowCurrent:
            if (t.textCol < 0 || grid.table().rowCount() < 2 || !grid.setCurrentCell(t.textCol, 1))
                return false;
            grid.setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            return QApplication::focusWidget() == &grid;
        case State::Opened:
            if (t.textCol < 0 || !openByClick(grid, t.textCol))
                return false;
            // The cursor at the end, nothing selected: Ctrl+X and Delete then remove nothing.
            keyboard::chord(&grid, Qt::Key_End);
            return cellEditorOf(grid) != nullptr;
        case State::Typed: {
            // A text typed on: any other column may read it as no value.
            QLineEdit* editor = t.textCol >= 0 && holdsText(grid, t.textCol) ? openByClick(grid, t.textCol) : nullptr;
            if (!editor)
                return false;
            const QString before = editor->text();
            // Sent to the window's keyboard: an editor may close under a key.
            keyboard::chord(&grid, Qt::Key_End);
            keyboard::type(&grid, QStringLiteral("x"));
            editor = cellEditorOf(grid);
            return editor && editor->text() != before;
        }
        case State::Refused: {
            QLineEdit* editor = t.refusedCol >= 0 ? openByClick(grid, t.refusedCol) : nullptr;
            if (!editor)
                return false;
            if (t.emptied) {
                keyboard::selectAll(&grid);
                keyboard::chord(&grid, Qt::Key_Backspace);
            } else {
                keyboard::typeOver(&grid, QStringLiteral("x"));
            }
            const std::size_t shown = messages->shown().size();
            if (cellEditorOf(grid))
                keyboard::returnKey(&grid);
            QApplication::processEvents();
            if (messages->shown().size() != shown + 1 || !cellEditorOf(grid))
                return false;
            // The refused text no longer selected: Ctrl+X and Delete then remove nothing.
            keyboard::chord(&grid, Qt::Key_End);
            return cellEditorOf(grid) != nullptr;
        }
        }
        return false;
    }

    // The project of the state opened afresh, the command run, the table
    // put in the state; then `act` (none: the state alone), and the window
    // left by OK or its close, a refused value dropped there.
    Outcome run(const Table& t, State s, const std::function<void(platform::StringGrid&)>& act)
    {
        Outcome out;
        openAfresh(s == State::Empty ? emptyFile : fullFile);
        bool visited = false;
        bool opened = false;   // the button's dialog met
        modalsAnswerAsLeft = true;
        walkCommand(GetParam(), [&](QWidget& window, int depth) {
            if (depth == 2 && t.opener >= 0 && !opened && shownActive(window)) {
                opened = true;
                judgeIn(window, t, s, act, out);
            }
            if (depth != 1 || visited || !shownActive(window))
                return false;
            visited = true;
            messages->answerQuestions = platform::Answer::No;
            if (t.opener < 0) {
                judgeIn(window, t, s, act, out);
                return false;
            }
            // The dialog a button opens, left by its OK as accepted, then the window.
            const std::vector<QPointer<QPushButton>> buttons = openers(window);
            if (static_cast<std::size_t>(t.opener) >= buttons.size() || !buttons[static_cast<std::size_t>(t.opener)])
                return false;
            QTest::mouseClick(buttons[static_cast<std::size_t>(t.opener)], Qt::LeftButton);
            QApplication::processEvents();
            leave(window);
            return false;
        });
        modalsAnswerAsLeft = false;
        messages->answerQuestions.reset();
        out.store = listsOf(form->store());
        return out;
    }

    // The table put in the state, `act` done, the window left.
    void judgeIn(QWidget& window, const Table& t, State s, const std::function<void(platform::StringGrid&)>& act,
                 Outcome& out)
    {
        const std::vector<platform::StringGrid*> grids = typingGrids(window);
        if (t.grid >= grids.size())
            return;
        platform::StringGrid& grid = *grids[t.grid];
        if (!enterState(grid, t, s))
            return;
        out.reached = true;
        if (QLineEdit* editor = cellEditorOf(grid))
            out.typed = editor->text();
        const std::size_t shown = messages->shown().size();
        if (act)
            act(grid);
        QApplication::processEvents();
        for (std::size_t i = shown; i < messages->shown().size(); ++i)
            out.told.push_back(
                (messages->shown()[i].caption + QLatin1String(": ") + messages->shown()[i].text).toStdString());
        if (QLineEdit* editor = cellEditorOf(grid))
            out.editorAfter = editor->text();
        leave(window);
    }

    // Left as the planner leaves it, OK or the close; a refused value is dropped.
    void leave(QWidget& window)
    {
        messages->answerQuestions = platform::Answer::Yes;
        const QPointer<QWidget> alive(&window);
        if (alive && window.isVisible()) {
            if (QPushButton* ok = okOf(window))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                window.close();
            QApplication::processEvents();
        }
        messages->answerQuestions = platform::Answer::No;
    }

    QString emptyFile;
    QString fullFile;
};

// A case the walk excuses: its table (the end of its name), its state and
// its key, and the rule that decides it, a rule still to be mended or one
// that gives the key a change of its own. A case excused that passes says so,
// for its excuse to go.
struct Excuse {
    const char* table;
    State state;
    const char* key;
    const char* rule;
};
// None now; kept for a rule found wanting until it is mended.
constexpr std::array<Excuse, 0> kExcuses{};

const Excuse* excuseOf(const std::string& table, State state, const char* key)
{
    for (const Excuse& e : kExcuses)
        if (table.ends_with(e.table) && state == e.state && std::string(key) == e.key)
            return &e;
    return nullptr;
}

// The (table, state) pairs no planner reaches, each with why (the end of the
// table's name, as the walk names it). Every other pair must be reached: a
// state not reached (a refusal that no longer reopens its editor) fails.
struct Unreachable {
    const char* table;
    State state;
    const char* why;
};
constexpr Unreachable kUnreachable[] = {
    {"Filter VGrid", State::Typed, "its one text, a code value's description, takes no typing"},
    {"Filter VGrid", State::Refused, "its one typed column, Show, judges no typing: a text other than yes is stored as no"},
    {"Annotation Details TGrid", State::Typed, "its one text, a task's description, takes no typing"},
    {"Annotation Details TGrid", State::Refused, "its first column read as a value, Show, takes no typed key"},
    {"Calendar Details HGrid", State::Typed, "no column holds a text: its cells are dates"},
};

const Unreachable* unreachableOf(const std::string& table, State state)
{
    for (const Unreachable& u : kUnreachable)
        if (table.ends_with(u.table) && state == u.state)
            return &u;
    return nullptr;
}

// Whether `after` is `expected` with records added at the end of lists:
// Down on a table's last row appends one, the change it names.
bool onlyAppended(const StoreLists& expected, const StoreLists& after)
{
    for (std::size_t l = 0; l < expected.lists.size() && l < after.lists.size(); ++l) {
        const std::vector<QByteArray>& was = expected.lists[l].records;
        const std::vector<QByteArray>& now = after.lists[l].records;
        if (now.size() < was.size() || !std::equal(was.begin(), was.end(), now.begin()))
            return false;
    }
    return true;
}

// How many records the lists of `after` hold beyond those of `before`.
std::size_t recordsAdded(const StoreLists& before, const StoreLists& after)
{
    std::size_t added = 0;
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l)
        if (after.lists[l].records.size() > before.lists[l].records.size())
            added += after.lists[l].records.size() - before.lists[l].records.size();
    return added;
}

// Whether no list of the store lost a record: what an arrow in an empty
// table may do is make the first (or, on a table's last row, the next).
bool noRecordLost(const StoreLists& before, const StoreLists& after)
{
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l)
        if (after.lists[l].records.size() < before.lists[l].records.size())
            return false;
    return true;
}

TEST_P(TableKeysWalk, AKeyChangesNothingButWhatItNames)
{
    const std::vector<Table> tables = findTables();
    if (tables.empty()) {
        std::printf("no table taking typing\n");
        return;
    }
    std::size_t judged = 0;
    for (std::size_t g = 0; g < tables.size(); ++g) {
        const Table& t = tables[g];
        SCOPED_TRACE(t.name);
        for (const State s : kStates) {
            SCOPED_TRACE(nameOf(s));
            // The store the state leaves, and the one it was opened with.
            const Outcome base = run(t, s, {});
            const Unreachable* unreachable = unreachableOf(t.name, s);
            if (!base.reached) {
                if (!unreachable)
                    ADD_FAILURE() << "not reached: every table takes the planner to each state but those named unreachable";
                continue;
            }
            if (unreachable)
                std::printf("reached, its reason can go: %s, %s (\"%s\")\n", t.name.c_str(), nameOf(s), unreachable->why);
            openAfresh(s == State::Empty ? emptyFile : fullFile);
            const StoreLists opened = listsOf(form->store());
            // Typing given up, a value just refused included, leaves what the
            // window stores with nothing typed.
            const StoreLists givenUp =
                s == State::Typed || s == State::Refused ? run(t, State::RowCurrent, {}).store : base.store;
            // The table's Paste as its button pastes, from this state, each clipboard.
            std::vector<Outcome> byButton(std::size(kClips));
            const bool tableTakesRows = t.pastes && (s == State::Empty || s == State::RowCurrent || s == State::Opened);
            if (tableTakesRows)
                for (std::size_t c = 0; c < std::size(kClips); ++c)
                    byButton[c] = run(t, s, [&](platform::StringGrid& grid) {
                        setClipboards(scripted.clipboard, clipboardText(t, kClips[c]));
                        if (QAbstractButton* paste = platform::pasteButtonOf(grid))
                            QTest::mouseClick(paste, Qt::LeftButton);
                    });

            for (const KeyCase& k : kKeys) {
                SCOPED_TRACE(k.name);
                const QString clip = clipboardText(t, k.clip);
                if (!sentIn(k, s))
                    continue;
                const Outcome out = run(t, s, [&](platform::StringGrid& grid) {
                    setClipboards(scripted.clipboard, k.clip == Clip::None ? QStringLiteral("Kerb\t2\r\n") : clip);
                    send(grid, k);
                });
                ASSERT_TRUE(out.reached);
                ++judged;
                const bool typedIn = s == State::Typed || s == State::Refused;
                if (k.clip != Clip::None
                    && (s == State::Empty || s == State::RowCurrent || (s == State::Opened && t.pastes && platform::holdsRows(clip)))) {
                    // The table's Paste, or nothing in a table without one.
                    if (tableTakesRows) {
                        const Outcome& button = byButton[indexOf(k.clip)];
                        EXPECT_EQ(out.told, button.told) << "the key did not do what the Paste button does";
                        EXPECT_EQ(listChanges(button.store, out.store, false), std::string());
                    } else {
                        EXPECT_EQ(out.told, std::vector<std::string>()) << "a table without a Paste took the key";
                        if (!sameLists(out.store, base.store)) {
                            EXPECT_EQ(listChanges(opened, out.store, false), std::string());
                        }
                    }
                    continue;
                }
                if (k.clip != Clip::None && (s == State::Opened || typedIn) && platform::holdsRows(clip)) {
                    // Rows no cell can hold, in a cell typed in: refused
                    // once, the editor open with its text and the keyboard.
                    EXPECT_EQ(out.told.size(), 1u) << "the rows pasted into the cell were not refused once";
                    EXPECT_EQ(out.editorAfter, std::optional<QString>(out.typed))
                        << "the refused paste did not leave the editor open with its text";
                    EXPECT_EQ(listChanges(base.store, out.store, false), std::string());
                    continue;
                }
                if (s != State::Refused) {
                    EXPECT_EQ(out.told, std::vector<std::string>()) << "a key that names nothing told something";
                }
                if (s == State::Empty && isArrow(k.key)) {
                    // A key makes one record at most; held, no more than pressed once.
                    EXPECT_TRUE(noRecordLost(base.store, out.store)) << listChanges(base.store, out.store, false);
                    EXPECT_LE(recordsAdded(base.store, out.store), 1u) << listChanges(base.store, out.store, false);
                    continue;
                }
                const StoreLists& expected = k.key == Qt::Key_Escape ? givenUp : base.store;
                const Excuse* excuse = excuseOf(t.name, s, k.name);
                if (sameLists(out.store, expected)
                    || (k.key == Qt::Key_Down && onlyAppended(expected, out.store)
                        && recordsAdded(expected, out.store) <= 1)
                    // With nothing typed, a window left without storing (Escape
                    // as its Cancel) leaves the project as it was opened.
                    || (s != State::Typed && sameLists(out.store, opened))) {
                    if (excuse)
                        std::printf("excused, and passes: %s, %s, %s\n", t.name.c_str(), nameOf(s), k.name);
                    continue;
                }
                if (excuse) {
                    std::printf("excused until \"%s\": %s, %s, %s\n", excuse->rule, t.name.c_str(), nameOf(s), k.name);
                    continue;
                }
                ADD_FAILURE() << "the store changed:" << listChanges(expected, out.store, false)
                              << "\nfrom the project as opened:" << listChanges(opened, out.store, false);
            }
        }
    }
    std::printf("%zu tables, %zu keys judged\n", tables.size(), judged);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, TableKeysWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
