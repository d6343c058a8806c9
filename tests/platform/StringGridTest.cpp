#include "platform/HeldText.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"

#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrint.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::StringGrid;
using platform::TextTable;

// A grid over five records, shown offscreen, that logs its events with the
// current cell at the time each one arrives.
class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        fill();
        grid.setTable(table);
        grid.resize(500, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) { log("down " + keyName(key)); };
        grid.onKeyUp = [this](int key, Qt::KeyboardModifiers) { log("up " + keyName(key)); };
        grid.onClick = [this] { log("click"); };
        grid.onSelectCell = [this](int col, int row) {
            events.push_back("select " + std::to_string(col) + "," + std::to_string(row));
            return row != refusedRow;
        };
    }

    void fill()
    {
        table.fill(5, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
    }

    static std::string keyName(int key)
    {
        switch (key) {
        case Qt::Key_Down: return "Down";
        case Qt::Key_Up: return "Up";
        case Qt::Key_Tab: return "Tab";
        case Qt::Key_Return: return "Enter";
        default: return QKeySequence(key).toString().toStdString();
        }
    }

    void log(const std::string& what)
    {
        events.push_back(what + " @" + std::to_string(table.col()) + "," + std::to_string(table.row()));
    }

    QLineEdit* editor() const
    {
        for (QLineEdit* edit : grid.findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    TextTable table{4};
    StringGrid grid;
    std::vector<std::string> events;
    int refusedRow = -1;
};

TEST_F(GridEvents, KeyDownBeforeTheMoveClickAfterItKeyUpOnTheNewCell)
{
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"down Down @1,1", "select 1,2", "click @1,2", "up Down @1,2"}));
    EXPECT_EQ(grid.currentIndex().row(), 1);

    events.clear();
    QTest::keyClick(&grid, Qt::Key_Tab);             // Tab moves between cells
    EXPECT_EQ(events, (std::vector<std::string>{"down Tab @1,2", "select 2,2", "click @2,2", "up Tab @2,2"}));
}

TEST_F(GridEvents, DownOnTheLastRowMovesOntoTheRowItsKeyDownAdded)
{
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down && table.row() == table.rowCount() - 1) {
            table.setRowCount(table.rowCount() + 1);
            table.setCell(0, table.rowCount() - 1, QString::number(table.rowCount() - 1));
        }
    };
    table.setCurrent(2, 5);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.rowCount(), 7);
    EXPECT_EQ(table.row(), 6);
    EXPECT_EQ(grid.tableModel().headerData(5, Qt::Vertical).toString(), QStringLiteral("6"));

    QTest::keyClicks(&grid, QStringLiteral("x"));    // and with the editor open
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(table.rowCount(), 8);
    EXPECT_EQ(table.row(), 7);
    EXPECT_EQ(table.cell(2, 6), QStringLiteral("x"));
}

TEST_F(GridEvents, SelectCellMayRefuseKeyboardMouseAndCodeMoves)
{
    refusedRow = 2;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.row(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"down Down @1,1", "select 1,2", "up Down @1,1"}));

    const QRect cell = grid.visualRect(grid.tableModel().index(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(table.row(), 1);
    EXPECT_FALSE(grid.setCurrentCell(3, 2));
    EXPECT_TRUE(grid.setCurrentCell(3, 4));
    EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(3, 2));

    events.clear();
    int downCol = 0, downRow = 0;
    grid.onMouseDown = [&](int col, int row, Qt::MouseButton, Qt::KeyboardModifiers) {
        downCol = col;
        downRow = row;
        log("mouse");
    };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.tableModel().index(2, 0)).center());
    EXPECT_EQ(events, (std::vector<std::string>{"select 1,3", "click @1,3", "mouse @1,3"}));
    EXPECT_EQ(downCol, 1);
    EXPECT_EQ(downRow, 3);
}

TEST_F(GridEvents, KeyFilterAppliesWithAndWithoutAnOpenEditor)
{
    grid.onKeyPress = [](QChar ch) -> QChar {
        if (ch == QLatin1Char('f'))
            return QLatin1Char('F');
        return ch.isDigit() || ch == QLatin1Char('F') || ch == QLatin1Char('\b') ? ch : QChar();
    };
    QTest::keyClick(&grid, Qt::Key_A);               // dropped: no editor opens
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    QTest::keyClicks(&grid, QStringLiteral("f"));    // replaced, and opens the editor with it
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("x1f2"));
    EXPECT_EQ(editor()->text(), QStringLiteral("F1F2"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("F1F2"));   // live, before the editor closes
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("F1F"));
}

// The Paste key on a table that declares its window's Paste button presses
// that button, once a press, and the table's key handlers never meet it (an
// empty table would make a first row of it); a disabled button takes it for
// nothing. With the cell editor open the key pastes into the cell's text.
TEST_F(GridEvents, PasteKeyPressesTheTablesPasteButton)
{
    QToolButton paste;
    int pasted = 0;
    QObject::connect(&paste, &QToolButton::clicked, [&] { ++pasted; });
    QApplication::clipboard()->setText(QStringLiteral("copied"));

    keyboard::chord(&grid, Qt::Key_V, Qt::ControlModifier);   // no Paste button declared: a key of the table
    // The events of a key, not of its modifier.
    const auto eventsOf = [this](int key) {
        const std::string name = " " + keyName(key) + " @";
        return std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.find(name) != std::string::npos; });
    };
    EXPECT_EQ(eventsOf(Qt::Key_V), 2);

    platform::pastesBy(grid, paste);
    struct Key { const char* name; int key; Qt::KeyboardModifiers modifiers; };
    for (const Key& k : {Key{"Ctrl+V", Qt::Key_V, Qt::ControlModifier}, Key{"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}}) {
        SCOPED_TRACE(k.name);
        for (const bool enabled : {true, false}) {
            paste.setEnabled(enabled);
            events.clear();
            const int before = pasted;
            keyboard::chord(&grid, k.key, k.modifiers);
            EXPECT_EQ(pasted, before + (enabled ? 1 : 0));
            EXPECT_EQ(eventsOf(k.key), 0);   // the modifier's own press and release alone
            EXPECT_FALSE(events.empty());
            EXPECT_EQ(editor(), nullptr);
        }
    }
    paste.setEnabled(true);
    QTest::sendKeyEvent(QTest::Press, &grid, Qt::Key_V, QString(), Qt::ControlModifier);   // held: one paste
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(&grid, &repeat);
    QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(pasted, 3);

    const int before = pasted;
    QTest::keyClicks(&grid, QStringLiteral("x"));
    ASSERT_NE(editor(), nullptr);
    keyboard::chord(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted, before);
    EXPECT_EQ(editor()->text(), QStringLiteral("xcopied"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("xcopied"));
}

// The Paste key in a cell editor nothing was typed in, the clipboard holding
// rows (a TAB or a line end no cell holds), is the table's Paste: the button
// pressed once, the editor closed on the cell as it was. A one-line text, or
// rows with something typed, are the cell's paste, the button untouched:
// a text cell refuses the rows there once, keeping the editor and its typing.
TEST_F(GridEvents, PasteKeyInACellNothingWasTypedInTakesRowsAsTheTablesPaste)
{
    QToolButton paste;
    int pasted = 0;
    QObject::connect(&paste, &QToolButton::clicked, [&] { ++pasted; });
    platform::pastesBy(grid, paste);
    platform::ScriptedMessageBoxes messages;
    messages.answerBy = [](const platform::MessageBoxCall&) { return std::optional(platform::Answer::Ok); };
    platform::setStoredTextRule({[](const QString& inserted, int, int, bool) {
                                     return inserted.contains(u'\t') || inserted.contains(u'\n')
                                                ? QStringLiteral("no TAB or line end")
                                                : QString();
                                 },
                                 &messages});
    table.setHeldText(1, platform::HeldText{100, platform::TextRole::Free});
    EXPECT_EQ(platform::pasteButtonOf(grid), &paste);
    // The cell (1, 1) opened by a click on it, the current cell.
    const auto openByClick = [this] {
        const QRect cell = grid.visualRect(grid.model()->index(0, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        if (!editor())
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        return editor();
    };
    struct Case {
        const char* name;
        QString clipboard;
        const char* typed;
        int presses;
        const char* cellAfter;   // null: the editor was closed
        std::size_t told = 0;
    };
    const Case cases[] = {
        {"rows, nothing typed", QStringLiteral("a\tb\r\nc\td\r\n"), "", 1, nullptr},
        {"a row, nothing typed", QStringLiteral("a\tb"), "", 1, nullptr},
        {"two lines, nothing typed", QStringLiteral("a\nb"), "", 1, nullptr},
        {"a copied cell, its line end dropped", QStringLiteral("kerb\r\n"), "", 0, "r0c1kerb"},
        {"one line, nothing typed", QStringLiteral("kerb"), "", 0, "r0c1kerb"},
        {"one line, typed", QStringLiteral("kerb"), "x", 0, "r0c1xkerb"},
        {"rows, typed", QStringLiteral("a\tb\r\nc\td"), "x", 0, "r0c1x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        messages.clear();
        ASSERT_TRUE(grid.setCurrentCell(1, 1));
        QApplication::clipboard()->setText(c.clipboard);
        QLineEdit* open = openByClick();
        ASSERT_NE(open, nullptr);
        open->end(false);
        keyboard::type(open, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid.editorTypedIn(), *c.typed != 0);
        const int before = pasted;
        keyboard::chord(open, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pasted - before, c.presses);
        if (!c.cellAfter) {
            EXPECT_EQ(editor(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), &grid);
            EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
        } else {
            ASSERT_NE(editor(), nullptr);
            EXPECT_EQ(editor()->text(), QString::fromLatin1(c.cellAfter));
        }
        EXPECT_EQ(messages.shown().size(), c.told);
        if (QLineEdit* still = editor())
            keyboard::escape(still);
    }
    platform::setStoredTextRule({});
    table.setHeldText(1, platform::HeldText{});
}

// The Paste key that reaches the table itself while its cell editor is open
// is the editor's key: it pastes into the cell, never presses the button.
TEST_F(GridEvents, ThePasteKeyOnTheTableWithItsEditorOpenIsTheEditors)
{
    QToolButton paste;
    int pasted = 0;
    QObject::connect(&paste, &QToolButton::clicked, [&] { ++pasted; });
    platform::pastesBy(grid, paste);
    fill();
    ASSERT_TRUE(grid.setCurrentCell(1, 1));
    QApplication::clipboard()->setText(QStringLiteral("copied"));
    keyboard::type(&grid, QStringLiteral("x"));
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(grid.cellEditorOpen());
    const int before = pasted;
    QTest::sendKeyEvent(QTest::Press, &grid, Qt::Key_V, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(pasted, before);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("xcopied"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("xcopied"));
    QApplication::clipboard()->clear();
}

// A modal box that comes up while a cell is typed in (a paste its text
// cannot hold refused) leaves the editor open with the typing and the
// keyboard in it once the box is answered; Escape then gives the typing up.
TEST_F(GridEvents, ARefusedPasteLeavesTheEditorOpenWithItsTyping)
{
    platform::ScriptedMessageBoxes messages;
    // The box takes the keyboard while it is up, as on a display.
    messages.answerBy = [this](const platform::MessageBoxCall&) -> std::optional<platform::Answer> {
        QDialog box;
        box.setModal(true);
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        box.hide();
        QApplication::setActiveWindow(&grid);
        QApplication::processEvents();
        return platform::Answer::Ok;
    };
    platform::setStoredTextRule({[](const QString& inserted, int, int, bool) {
                                     return inserted.contains(u'\t') ? QStringLiteral("no TAB") : QString();
                                 },
                                 &messages});
    // The rule names the messages of this case: gone with it, however it ends.
    const std::unique_ptr<void, void (*)(void*)> ruleGone(&messages, [](void*) {
        platform::setStoredTextRule({});
        QApplication::clipboard()->clear();
    });
    table.setHeldText(1, platform::HeldText{100, platform::TextRole::Free});
    for (const bool byKeyOnTheTable : {false, true}) {
        SCOPED_TRACE(byKeyOnTheTable ? "the key sent to the table" : "the key in the editor");
        fill();
        messages.clear();
        ASSERT_TRUE(grid.setCurrentCell(1, 1));
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        keyboard::chord(&grid, Qt::Key_F2);
        ASSERT_NE(editor(), nullptr);
        editor()->end(false);
        keyboard::type(editor(), QStringLiteral("x"));
        if (byKeyOnTheTable) {
            QTest::sendKeyEvent(QTest::Press, &grid, Qt::Key_Insert, QString(), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key_Insert, QString(), Qt::ShiftModifier);
        } else {
            // To the editor as the keyboard's focus: a refusal that closed it
            // leaves its key's release to the table.
            keyboard::chord(&grid, Qt::Key_Insert, Qt::ShiftModifier);
        }
        EXPECT_EQ(messages.shown().size(), 1u);
        ASSERT_NE(editor(), nullptr) << "the refusal closed the editor";
        EXPECT_EQ(QApplication::focusWidget(), editor());
        EXPECT_EQ(editor()->text(), QStringLiteral("r0c1x"));
        keyboard::escape(editor());
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    }
}

// A table that shows no record (its one row empty, the place for the
// first) is left by Tab and Shift+Tab at once: no move, no click, no first
// record. One that shows a record moves cell by cell.
TEST(TableKeys, TabLeavesATableShowingNoRecordAtOnce)
{
    // The table outlives the grid that shows it, however the case ends.
    TextTable table{4};
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    table.setRowCount(2);
    auto* grid = new StringGrid(&window);
    grid->setTable(table);
    auto* after = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{before, grid, after})
        layout->addWidget(w);
    int clicks = 0;
    grid->onClick = [&] { ++clicks; };
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const bool shows : {false, true}) {
        SCOPED_TRACE(shows ? "a record shown" : "no record");
        table.setCell(2, 1, shows ? QStringLiteral("1") : QString());
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        clicks = 0;
        grid->setFocus();
        keyboard::tab(grid);
        EXPECT_EQ(QApplication::focusWidget() == after, !shows);
        EXPECT_EQ(clicks, shows ? 1 : 0);
        ASSERT_TRUE(grid->setCurrentCell(2, 1));
        clicks = 0;
        grid->setFocus();
        keyboard::backtab(grid);
        EXPECT_EQ(QApplication::focusWidget() == before, !shows);
        EXPECT_EQ(clicks, shows ? 1 : 0);
    }
}

// Only a key that types or moves makes an empty table's first record.
TEST(TableKeys, AKeyMakesAnEmptyTablesFirstRecordOnlyWhenItTypesOrMoves)
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool makes;
    };
    const Key keys[] = {
        {Qt::Key_A, Qt::NoModifier, true},          {Qt::Key_A, Qt::ShiftModifier, true},
        {Qt::Key_5, Qt::KeypadModifier, true},      {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true},  {Qt::Key_F2, Qt::NoModifier, true},
        {Qt::Key_Up, Qt::NoModifier, true},         {Qt::Key_Down, Qt::NoModifier, true},
        {Qt::Key_Left, Qt::NoModifier, true},       {Qt::Key_Right, Qt::ShiftModifier, true},
        {Qt::Key_Home, Qt::ControlModifier, true},  {Qt::Key_PageDown, Qt::NoModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, false},       {Qt::Key_Backtab, Qt::ShiftModifier, false},
        {Qt::Key_Escape, Qt::NoModifier, false},    {Qt::Key_Return, Qt::NoModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier, false}, {Qt::Key_Delete, Qt::NoModifier, false},
        {Qt::Key_Insert, Qt::ShiftModifier, false}, {Qt::Key_C, Qt::ControlModifier, false},
        {Qt::Key_X, Qt::ControlModifier, false},    {Qt::Key_V, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::AltModifier, false},        {Qt::Key_Control, Qt::ControlModifier, false},
        {Qt::Key_Shift, Qt::ShiftModifier, false},  {Qt::Key_F9, Qt::NoModifier, false},
    };
    for (const Key& k : keys)
        EXPECT_EQ(platform::keyMakesFirstRecord(k.key, k.modifiers), k.makes)
            << QKeySequence(QKeyCombination(k.modifiers, static_cast<Qt::Key>(k.key))).toString().toStdString();
}

// The rule of the records an act makes, beyond the key: a left click makes
// an empty table's first record and a right or middle one (a menu, a paste)
// none; a held key's automatic repeat makes none; Down appends on the last
// row only as pressed, not held, and no other key appends.
TEST(TableKeys, AnActMakesARecordOnlyPressedOrByTheLeftButton)
{
    using platform::TableAct;
    struct Act {
        const char* name;
        TableAct act;
        bool first;
        bool appends;
    };
    const Act acts[] = {
        {"left click", {0, {}, false, Qt::LeftButton}, true, false},
        {"right click", {0, {}, false, Qt::RightButton}, false, false},
        {"middle click", {0, {}, false, Qt::MiddleButton}, false, false},
        {"a move the program made", {}, true, false},
        {"Down", {Qt::Key_Down, {}, false}, true, true},
        {"Down held", {Qt::Key_Down, {}, true}, false, false},
        {"Shift+Down", {Qt::Key_Down, Qt::ShiftModifier, false}, true, true},
        {"Alt+Down", {Qt::Key_Down, Qt::AltModifier, false}, false, false},
        {"a held", {Qt::Key_A, {}, true}, false, false},
        {"F2", {Qt::Key_F2, {}, false}, true, false},
        {"Up", {Qt::Key_Up, {}, false}, true, false},
        {"Escape", {Qt::Key_Escape, {}, false}, false, false},
    };
    for (const Act& a : acts) {
        EXPECT_EQ(platform::makesFirstRecord(a.act), a.first) << a.name;
        EXPECT_EQ(platform::appendsRecord(a.act), a.appends) << a.name;
    }
}

// The grid tells its handlers the act they answer: the key and whether it
// is held (its automatic repeat), or the mouse button pressed on a cell; and
// none once the act is over.
TEST_F(GridEvents, TheHandlersKnowTheActTheyAnswer)
{
    std::vector<platform::TableAct> keyActs;
    std::vector<platform::TableAct> clickActs;
    grid.onKeyDown = [&](int, Qt::KeyboardModifiers) { keyActs.push_back(grid.act()); };
    grid.onClick = [&] { clickActs.push_back(grid.act()); };
    ASSERT_TRUE(grid.setCurrentCell(1, 1));
    for (const bool repeated : {false, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(&grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(&grid, &release);
    }
    ASSERT_EQ(clickActs.size(), 2u) << "each Down moved";
    EXPECT_EQ(clickActs[1].key, int(Qt::Key_Down)) << "the move's click answers the key";
    // A display sends a held key's repeat as a release and a press at one
    // time, which Qt may leave unmarked when the program is busy.
    for (const quint64 pressedAt : {quint64{1000}, quint64{1040}}) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        release.setTimestamp(1000);
        QApplication::sendEvent(&grid, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        press.setTimestamp(pressedAt);
        QApplication::sendEvent(&grid, &press);
    }
    ASSERT_EQ(keyActs.size(), 4u);
    EXPECT_EQ(keyActs[0].key, int(Qt::Key_Down));
    EXPECT_FALSE(keyActs[0].repeated);
    EXPECT_TRUE(keyActs[1].repeated);
    EXPECT_TRUE(keyActs[2].repeated) << "pressed as it was released";
    EXPECT_FALSE(keyActs[3].repeated) << "pressed again later";
    clickActs.clear();

    const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(1), grid.tableModel().modelCol(2));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QTest::mousePress(grid.viewport(), button, {}, grid.visualRect(at).center());
        QTest::mouseRelease(grid.viewport(), button, {}, grid.visualRect(at).center());
    }
    ASSERT_EQ(clickActs.size(), 3u);
    EXPECT_EQ(clickActs[0].button, Qt::RightButton);
    EXPECT_EQ(clickActs[1].button, Qt::MiddleButton);
    EXPECT_EQ(clickActs[2].button, Qt::LeftButton);
    EXPECT_EQ(clickActs[0].key, 0);
    EXPECT_EQ(grid.act().key, 0);
    EXPECT_EQ(grid.act().button, Qt::NoButton);
}

// A key-down handler whose command was refused drops the key: typed, it
// opens no editor and writes nothing; a move key moves nothing; with an
// editor open, its text stays as it was. The next key is a key of its own.
TEST_F(GridEvents, AKeyTheKeyDownHandlerDropsGoesNoFurther)
{
    bool drop = true;
    grid.onKeyDown = [&](int, Qt::KeyboardModifiers) {
        if (drop)
            grid.dropKey();
    };
    QTest::keyClick(&grid, Qt::Key_A);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    EXPECT_EQ(table.row(), 1);

    drop = false;
    QTest::keyClicks(&grid, QStringLiteral("b"));
    ASSERT_NE(editor(), nullptr);
    drop = true;
    QTest::keyClicks(editor(), QStringLiteral("cd"));
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("b"));
    EXPECT_EQ(table.row(), 1);
    ASSERT_NE(editor(), nullptr);

    drop = false;
    QTest::keyClicks(editor(), QStringLiteral("e"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("be"));
}

TEST_F(GridEvents, KeyUpSeesTheTypedTextAndItsRewriteReachesTheEditor)
{
    std::vector<QString> seen;
    grid.onKeyUp = [&](int, Qt::KeyboardModifiers) {
        const QString text = table.cell(table.col(), table.row());
        seen.push_back(text);
        if (text == QLatin1String("bs"))
            table.setCell(table.col(), table.row(), QStringLiteral("BS"));
    };
    QTest::keyClicks(&grid, QStringLiteral("b"));
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("s"));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("bs")}));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("BS"));
    QTest::keyClicks(editor(), QStringLiteral("x"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("BSx"));
}

TEST_F(GridEvents, KeysWithAnOpenEditorArriveOnceAndAMoveKeepsEditing)
{
    QTest::keyClicks(&grid, QStringLiteral("7"));
    ASSERT_NE(editor(), nullptr);
    events.clear();
    QTest::keyClick(editor(), Qt::Key_8);
    EXPECT_EQ(events, (std::vector<std::string>{"down 8 @1,1", "up 8 @1,1"}));
    events.clear();
    QTest::keyPress(editor(), Qt::Key_Down);
    ASSERT_NE(editor(), nullptr);                    // the old grid stayed in edit mode
    EXPECT_EQ(editor()->text(), QStringLiteral("r1c1"));
    QTest::keyRelease(editor(), Qt::Key_Down);       // released where the focus is now
    EXPECT_EQ(events, (std::vector<std::string>{"down Down @1,1", "select 1,2", "click @1,2", "up Down @1,2"}));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("78"));

    events.clear();
    QTest::keyPress(editor(), Qt::Key_Tab);
    ASSERT_NE(editor(), nullptr);
    QTest::keyRelease(editor(), Qt::Key_Tab);
    EXPECT_EQ(events, (std::vector<std::string>{"down Tab @1,2", "select 2,2", "click @2,2", "up Tab @2,2"}));
    EXPECT_EQ(editor()->text(), QStringLiteral("r1c2"));
}

// Escape in the cell editor puts the row back as the editor found it, a
// cell a key-up handler rewrote included; a cell that showed its record's
// text is clean again, and the grid keeps the focus for the next key.
TEST_F(GridEvents, EscapeGivesTheEditUp)
{
    grid.onKeyUp = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Q)
            table.setCell(2, table.row(), table.cell(1, table.row()) + QStringLiteral("!"));
    };
    std::vector<std::pair<int, int>> restored;
    QObject::connect(&table, &TextTable::cellRestored, &grid,
                     [&](int col, int row) { restored.emplace_back(col, row); });
    table.setCell(1, 3, QStringLiteral("typed before"));
    for (const int row : {2, 3}) {
        SCOPED_TRACE(row);
        restored.clear();
        ASSERT_TRUE(grid.setCurrentCell(1, row));
        const QString before = table.cell(1, row);
        keyboard::type(&grid, QStringLiteral("Qq"));
        ASSERT_NE(editor(), nullptr);
        ASSERT_EQ(table.cell(1, row), QStringLiteral("Qq"));
        ASSERT_EQ(table.cell(2, row), QStringLiteral("Qq!"));
        keyboard::escape(editor());
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(table.cell(1, row), before);
        EXPECT_EQ(table.cell(2, row), QStringLiteral("r%1c2").arg(row - 1));
        EXPECT_FALSE(table.cellWritten(2, row));
        EXPECT_EQ(table.cellWritten(1, row), row == 3);
        const std::vector<std::pair<int, int>> clean =
            row == 3 ? std::vector<std::pair<int, int>>{{2, 3}} : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}};
        EXPECT_EQ(restored, clean);
        EXPECT_EQ(QApplication::focusWidget(), &grid);
    }
}

// A cell refused as its typing ends keeps the planner in it; Escape there
// gives the typing up to what the row held before it, however the typing
// ended, never to the refused text the editor opened again on.
TEST_F(GridEvents, EscapeAfterARefusalGivesBackTheValueBeforeTheTyping)
{
    platform::ScriptedMessageBoxes messages;
    grid.setCellJudge(messages, [this](int col, int row) {
        return table.cell(col, row).contains(QLatin1Char('x')) ? QStringLiteral("refused") : QString();
    });
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Enter", [this] { keyboard::returnKey(editor()); }},
        {"Tab", [this] { keyboard::tab(editor()); }},
        {"a click on another cell",
         [this] {
             const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(3),
                                                            grid.tableModel().modelCol(2));
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
         }},
        {"a click below the last row",
         [this] {
             const QModelIndex last = grid.tableModel().index(platform::TextTableModel::modelRow(table.rowCount() - 1),
                                                              grid.tableModel().modelCol(1));
             const QPoint below = grid.visualRect(last).center() + QPoint(0, grid.visualRect(last).height() * 2);
             ASSERT_FALSE(grid.indexAt(below).isValid());
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, below);
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        fill();
        ASSERT_TRUE(grid.setCurrentCell(1, 2));
        const QString before = table.cell(1, 2);
        keyboard::type(&grid, QStringLiteral("1x"));
        ASSERT_EQ(table.cell(1, 2), QStringLiteral("1x"));
        messages.expect(platform::Answer::Ok);
        e.end();
        QApplication::processEvents();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(table.col(), 1);
        EXPECT_EQ(table.row(), 2);
        ASSERT_NE(editor(), nullptr) << "not back in the cell";
        EXPECT_EQ(editor()->text(), QStringLiteral("1x"));
        keyboard::escape(editor());
        EXPECT_EQ(table.cell(1, 2), before);
        EXPECT_FALSE(table.cellWritten(1, 2));
        messages.clear();
    }
}

// A value a store refuses (OK, a close, a command: a judgement the grid's own
// cell judge does not make) puts the planner back in its cell; Escape there
// gives the cell's typing up to its stored value, however the editor came to
// be open on it: opened by the refusal, by the close's "go back", or by a
// key on the cell the refusal left current. A cell typed and taken, not
// refused, gives back only what was typed since its editor opened.
TEST_F(GridEvents, EscapeAfterAStoresRefusalShowsTheStoredValue)
{
    platform::ScriptedMessageBoxes messages;
    const platform::CellRefusal refused{2, 1, QStringLiteral("refused")};
    const struct {
        const char* name;
        std::function<void()> refuse;
        QString shownAfterEscape;   // "" for the stored value
    } cases[] = {
        {"told, the editor open", [&] { platform::tellRefusal(messages, grid, refused); }, {}},
        {"gone back to", [&] { platform::goBackTo(grid, refused.col, refused.row); }, {}},
        {"told, the cell left current, a key typed there",
         [&] {
             platform::tellRefusal(messages, grid, refused, platform::RefusalBox::Error, {},
                                   platform::RefusedCell::Current);
             ASSERT_EQ(editor(), nullptr);
             keyboard::type(&grid, QStringLiteral("7"));
         },
         {}},
        {"not refused, opened again by F2",
         [&] {
             ASSERT_TRUE(grid.setCurrentCell(1, 2));
             keyboard::chord(&grid, Qt::Key_F2);
         },
         QStringLiteral("1x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        ASSERT_TRUE(grid.setCurrentCell(1, 2));
        grid.setFocus();
        const QString stored = table.cell(1, 2);
        keyboard::type(&grid, QStringLiteral("1x"));
        keyboard::tab(editor());
        keyboard::escape(editor());   // Tab opened the next cell: nothing typed there
        ASSERT_EQ(editor(), nullptr);
        ASSERT_EQ(table.cell(1, 2), QStringLiteral("1x"));
        ASSERT_TRUE(grid.setCurrentCell(3, 3));
        messages.expect(platform::Answer::Ok);
        c.refuse();
        messages.clear();
        EXPECT_EQ(table.col(), 1);
        EXPECT_EQ(table.row(), 2);
        ASSERT_NE(editor(), nullptr) << "not back in the cell";
        keyboard::escape(editor());
        EXPECT_EQ(editor(), nullptr);
        const QString shown = c.shownAfterEscape.isEmpty() ? stored : c.shownAfterEscape;
        EXPECT_EQ(table.cell(1, 2), shown);
        EXPECT_EQ(table.cellWritten(1, 2), shown != stored);
    }
}

TEST_F(GridEvents, EnterThatRefillsClosesTheEditorSafely)
{
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return)
            fill();                                  // store and refill, as the editors do
    };
    QTest::keyClicks(&grid, QStringLiteral("9"));
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
    EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(0, 0));
}

// The editors store on Enter and refill: the typing that follows must land
// in the same cell, not in row 1.
TEST_F(GridEvents, EnterThatRefillsKeepsTheCurrentCellAndTheScroll)
{
    table.fill(60, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return)
            table.fill(60, [](int record, int col) { return QStringLiteral("s%1c%2").arg(record).arg(col); });
    };
    table.setCurrent(2, 40);
    table.setTopRow(30);
    QApplication::processEvents();
    const int top = table.topRow();
    const int scroll = grid.verticalScrollBar()->value();
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Enter ? "keypad Enter" : "Return");
        QTest::keyClicks(&grid, QStringLiteral("9"));
        ASSERT_NE(editor(), nullptr);
        events.clear();
        QTest::keyClick(editor(), enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(table.col(), 2);
        EXPECT_EQ(table.row(), 40);
        EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(39, 1));
        EXPECT_EQ(table.topRow(), top);
        EXPECT_EQ(grid.verticalScrollBar()->value(), scroll);
        QTest::keyClicks(&grid, QStringLiteral("5"));    // the next typing goes where the planner is
        EXPECT_EQ(table.cell(2, 40), QStringLiteral("5"));
        EXPECT_EQ(table.cell(1, 1), QStringLiteral("s0c1"));
        QTest::keyClick(editor(), Qt::Key_Escape);
    }
}

// A refill from code (a store, a sort, a delete elsewhere) keeps the cell
// and the scroll where the rows allow it.
TEST_F(GridEvents, RefillKeepsTheCurrentCellAndTheScroll)
{
    table.fill(60, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
    table.setCurrent(3, 45);
    table.setTopRow(35);
    QApplication::processEvents();
    const int top = table.topRow();
    table.fill(60, [](int record, int col) { return QStringLiteral("t%1c%2").arg(record).arg(col); });
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(44, 2));
    EXPECT_EQ(table.topRow(), top);
    EXPECT_EQ(grid.verticalScrollBar()->value(), top - 1);
    EXPECT_TRUE(events.empty());                     // no click: the owner did it
}

TEST_F(GridEvents, EditMaskLimitsTheCellEditor)
{
    grid.onGetEditMask = [](int col, int) { return col == 1 ? QStringLiteral("0;0;*") : QString(); };
    QTest::keyClicks(&grid, QStringLiteral("1"));
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("2"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("1"));
}

TEST_F(GridEvents, HeadingClickAndRowDrag)
{
    std::vector<std::pair<int, int>> clicked, moved;
    grid.onFixedCellClick = [&](int col, int row) { clicked.emplace_back(col, row); };
    grid.onRowMoved = [&](int from, int to) {
        moved.emplace_back(from, to);
        EXPECT_EQ(table.cell(1, to), QStringLiteral("r0c1"));   // moved before the owner hears of it
        fill();
    };
    grid.setRowMoving(true);
    QHeaderView* top = grid.horizontalHeader();
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(top->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(table.row(), 1);                       // a heading click does not move the cell

    QHeaderView* side = grid.verticalHeader();
    const int x = side->width() / 2;
    QTest::mousePress(side->viewport(), Qt::LeftButton, {}, QPoint(x, side->sectionViewportPosition(0) + 5));
    QTest::mouseMove(side->viewport(), QPoint(x, side->sectionViewportPosition(1) + 5));
    QTest::mouseMove(side->viewport(), QPoint(x, side->sectionViewportPosition(2) + 15));
    QTest::mouseRelease(side->viewport(), Qt::LeftButton, {}, QPoint(x, side->sectionViewportPosition(2) + 15));
    QApplication::processEvents();
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(grid.verticalHeader()->visualIndex(0), 0);
    EXPECT_EQ(grid.verticalHeader()->visualIndex(2), 2);
}

// A dragged row lands on the row under the pointer when the button is let
// go, whichever part of that row, downwards and upwards; a press on a row's
// border sizes the row, and a drag the owner refuses at the press moves nothing.
TEST_F(GridEvents, ADraggedRowLandsOnTheRowUnderThePointer)
{
    std::vector<std::pair<int, int>> moved;
    grid.onRowMoved = [&](int from, int to) {
        moved.emplace_back(from, to);
        EXPECT_EQ(table.cell(1, to), QStringLiteral("r%1c1").arg(from - 1));
        fill();
    };
    grid.setRowMoving(true);
    QHeaderView* side = grid.verticalHeader();
    const int x = side->width() / 2;
    const auto y = [&](int row, double part) {
        return side->sectionViewportPosition(row - 1) + static_cast<int>(side->sectionSize(row - 1) * part);
    };
    const auto drag = [&](int fromY, int toY) {
        QTest::mousePress(side->viewport(), Qt::LeftButton, {}, QPoint(x, fromY));
        for (int at = fromY; at != toY; at += toY > fromY ? 1 : -1)
            QTest::mouseMove(side->viewport(), QPoint(x, at));
        QTest::mouseMove(side->viewport(), QPoint(x, toY));
        QTest::mouseRelease(side->viewport(), Qt::LeftButton, {}, QPoint(x, toY));
        QApplication::processEvents();
    };
    const struct {
        int from, onto;
        double part;
    } cases[] = {
        {1, 3, 0.25}, {1, 3, 0.5}, {1, 3, 0.8}, {1, 2, 0.25}, {2, 3, 0.5}, {2, 5, 0.5},
        {4, 1, 0.8},  {4, 1, 0.5}, {3, 2, 0.8}, {5, 4, 0.5},  {5, 2, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto << " at " << c.part);
        moved.clear();
        drag(y(c.from, 0.5), y(c.onto, c.part));
        EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{c.from, c.onto}}));
        for (int v = 0; v < side->count(); ++v)
            EXPECT_EQ(side->logicalIndex(v), v);     // the header's own order is put back
    }

    moved.clear();
    drag(y(2, 0.5), y(2, 0.9));                      // let go on the row pressed
    drag(y(2, 1.0) - 1, y(4, 0.5));                  // a row's lower border: the row is sized
    EXPECT_TRUE(moved.empty());
    EXPECT_GT(side->sectionSize(1), side->sectionSize(0));

    int asked = 0;
    grid.onRowDragPress = [&] {
        ++asked;
        return false;
    };
    drag(y(1, 0.5), y(3, 0.5));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("r0c1"));
}

// Presses and key moves set the row range; Shift extends it, a refill keeps
// it, and the rows in it are drawn selected.
TEST_F(GridEvents, MouseAndKeysSetTheRowRangeTheGridShows)
{
    auto press = [&](int col, int row, Qt::KeyboardModifiers mods = {}) {
        const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(row), grid.tableModel().modelCol(col));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, grid.visualRect(at).center());
    };
    // Drawn as the current cell is.
    auto selected = [&](int col, int row) {
        return grid.drawDecision(col, row).fill == grid.drawDecision(table.col(), table.row()).fill;
    };
    using R = platform::RowRange;
    press(1, 2);
    EXPECT_EQ(table.rowRange(), (R{2, 2}));
    press(2, 4, Qt::ShiftModifier);
    EXPECT_EQ(table.rowRange(), (R{2, 4}));
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(selected(3, row), row >= 2 && row <= 4) << row;
    EXPECT_FALSE(selected(0, 3));  // the fixed column stays as it is
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(table.rowRange(), (R{2, 3}));
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(table.rowRange(), (R{2, 1}));          // above its start: the commands order it
    EXPECT_EQ(table.rowRange().first(), 1);
    EXPECT_EQ(table.rowRange().last(), 2);
    fill();
    grid.setCurrentCell(1, 5);
    EXPECT_EQ(table.rowRange(), (R{2, 1}));          // a refill or a move by the program keeps it
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(table.rowRange(), (R{4, 4}));
    EXPECT_FALSE(selected(3, 2));
    press(1, 5, Qt::ShiftModifier);
    EXPECT_EQ(table.rowRange(), (R{4, 5}));
}

// A click on the current cell opens its editor at once, so no typed key is
// lost; a read-only column opens none and takes no key; a key no cell takes
// moves nothing.
TEST_F(GridEvents, ClickOnTheCurrentCellTypesAtOnceAndReadOnlyColumnsTakeNothing)
{
    auto press = [&](int col, int row) {
        const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(row), grid.tableModel().modelCol(col));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    };
    press(1, 2);
    press(1, 2);
    QTest::keyClicks(editor() ? static_cast<QWidget*>(editor()) : &grid, QStringLiteral("x"));
    EXPECT_EQ(table.cell(1, 2), QStringLiteral("x"));
    QTest::keyClick(editor(), Qt::Key_Escape);

    grid.setColumnLook(2, {Qt::AlignLeft, false, true});
    press(2, 3);
    press(2, 3);
    EXPECT_EQ(editor(), nullptr);
    for (const char* typed : {"r", "\b", "q"})
        QTest::keyClicks(&grid, QString::fromLatin1(typed));
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(table.cell(2, 3), QStringLiteral("r2c2"));
    EXPECT_EQ(table.col(), 2);                       // no search by the typed "r"
    EXPECT_EQ(table.row(), 3);
}

// Without a row heading, a row's lower border is dragged in the first
// column's cells; elsewhere a press selects as before.
TEST_F(GridEvents, RowBorderDraggedInTheFirstColumnResizesTheRow)
{
    const int before = grid.rowHeight(1);
    const int firstX = grid.columnViewportPosition(0) + 5, secondX = grid.columnViewportPosition(1) + 5;
    auto drag = [&](int x, int by) {
        const int border = grid.rowViewportPosition(1) + grid.rowHeight(1);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(x, border - 1));
        QTest::mouseMove(grid.viewport(), QPoint(x, border - 1 + by));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(x, border - 1 + by));
    };
    drag(firstX, 15);                                // not switched on: an ordinary press
    EXPECT_EQ(grid.rowHeight(1), before);

    grid.setRowSizingInCells(true);
    const int current = table.row();
    drag(firstX, 15);
    EXPECT_EQ(grid.rowHeight(1), before + 15);
    EXPECT_EQ(table.rowHeight(2), before + 15);      // view row 1 is table row 2
    EXPECT_EQ(table.row(), current);                 // the drag moved no cell
    drag(firstX, -(before + 40));                    // never below nothing
    EXPECT_EQ(grid.rowHeight(1), 0);

    grid.setRowHeight(1, before);
    drag(secondX, 15);                               // another column: a click
    EXPECT_EQ(grid.rowHeight(1), before);
}

TEST_F(GridEvents, TableChangesReachTheView)
{
    QAbstractItemModelTester tester(&grid.tableModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.setDefaultRowHeight(20);
    table.setRowHeight(0, 50);
    table.setColWidth(2, 0);
    table.setColWidth(0, 40);
    EXPECT_EQ(grid.rowHeight(0), 20);
    EXPECT_EQ(grid.horizontalHeader()->height(), 50);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.verticalHeader()->width(), 40);

    table.setRowCount(400);
    table.setCurrent(3, 300);                        // from code: shown, no click
    EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(299, 2));
    EXPECT_LE(table.topRow(), 300);
    EXPECT_GT(table.topRow(), 250);
    EXPECT_TRUE(events.empty());
    table.setTopRow(10);
    EXPECT_EQ(grid.rowAt(0), 9);
    fill();                                          // refill: the current cell is kept where it can be
    EXPECT_EQ(table.row(), 5);
    EXPECT_EQ(grid.currentIndex(), grid.tableModel().index(4, 2));

    const platform::CellDraw current = grid.drawDecision(3, 5);
    EXPECT_EQ(current.fill, QColor(0, 255, 255));
    grid.setColumnLook(1, {Qt::AlignRight, false});
    grid.onDrawCell = [](const platform::CellToDraw& cell, platform::CellDraw& draw) {
        if (cell.col == 1 && cell.row > 0)
            draw.text = QStringLiteral("<%1>").arg(cell.text);
    };
    const platform::CellDraw other = grid.drawDecision(1, 2);
    EXPECT_EQ(other.text, QStringLiteral("<r1c1>"));
    EXPECT_EQ(other.flags & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(grid.grab().isNull());              // paints headings, corner and cells

    grid.setRowSelect(true);                         // read-only lists: the whole row
    EXPECT_EQ(grid.drawDecision(1, 5).fill, QColor(0, 255, 255));
    EXPECT_NE(grid.drawDecision(1, 4).fill, QColor(0, 255, 255));
    QTest::keyClick(&grid, Qt::Key_7);
    EXPECT_EQ(editor(), nullptr);
}

// Enter is the tables' store key. When the store closed the cell editor (a
// refill, or a message box that took the focus), the key still ends in the
// grid: the dialog's default button must not store a second time.
TEST(StringGridInDialog, EnterWhoseHandlerClosedTheEditorStaysInTheGrid)
{
    for (const bool refill : {true, false}) {
        SCOPED_TRACE(refill ? "refilled" : "focus taken");
        TextTable table(2);   // outlives the grid
        table.fill(3, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* grid = new StringGrid(&dialog);
        auto* elsewhere = new QLineEdit(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(elsewhere), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        ok->setDefault(true);
        int oks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
        grid->setTable(table);
        grid->onKeyDown = [&](int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return)
                return;
            if (refill)
                table.fill(3, [](int record, int col) { return QStringLiteral("s%1c%2").arg(record).arg(col); });
            else
                elsewhere->setFocus();
        };
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        table.setCurrent(1, 2);
        grid->setFocus();
        keyboard::type(&dialog, QStringLiteral("9"));
        ASSERT_NE(grid->findChild<QLineEdit*>(), nullptr);
        keyboard::returnKey(&dialog);
        EXPECT_EQ(oks, 0);
        EXPECT_TRUE(dialog.isVisible());
    }
}

// A grid between a field and a button in a window, as the editors have it:
// a table of 3 records, column 0 fixed, columns 1 to 3 cells.
class GridInAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.fill(3, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new StringGrid(&window);
        after = new QPushButton(QStringLiteral("OK"), &window);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        grid->setTable(table);
        grid->onSelectCell = [this](int col, int row) {
            events.push_back("select " + std::to_string(col) + "," + std::to_string(row));
            return true;
        };
        grid->onClick = [this] { events.push_back("click"); };
        grid->onChooseColour = [this](int col, int row) {
            events.push_back("colour " + std::to_string(col) + "," + std::to_string(row));
        };
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    QLineEdit* cellEditor() const
    {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    TextTable table{4};                      // outlives the grid
    QDialog window;
    QLineEdit* before = nullptr;
    StringGrid* grid = nullptr;
    QPushButton* after = nullptr;
    std::vector<std::string> events;
};

// Tab moves cell by cell and leaves the table past its last cell, Shift+Tab
// past its first; Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell. Leaving
// is not a move: the current cell is asked nothing and stays, for the
// keyboard's way back.
TEST_F(GridInAWindow, TabLeavesTheTableAtItsEndAndCtrlTabAtOnce)
{
    struct Case {
        const char* name;
        int col, row;                         // the current cell
        int key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;                          // else the cell moves within the table
        bool forward;
    };
    const Case cases[] = {
        {"TabOnTheLastCell", 3, 3, Qt::Key_Tab, Qt::NoModifier, true, true},
        {"ShiftTabOnTheFirstCell", 1, 1, Qt::Key_Backtab, Qt::ShiftModifier, true, false},
        {"CtrlTabInTheMiddle", 2, 2, Qt::Key_Tab, Qt::ControlModifier, true, true},
        {"CtrlShiftTabInTheMiddle", 2, 2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true, false},
        {"TabAtTheEndOfARow", 3, 1, Qt::Key_Tab, Qt::NoModifier, false, true},
        {"ShiftTabAtTheStartOfARow", 1, 2, Qt::Key_Backtab, Qt::ShiftModifier, false, false},
    };
    for (const Case& c : cases) {
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (editing ? ", the cell editor open" : ""));
            ASSERT_TRUE(grid->setCurrentCell(c.col, c.row));
            grid->setFocus();
            if (editing) {
                keyboard::type(grid, QStringLiteral("x"));
                ASSERT_NE(cellEditor(), nullptr);
            }
            events.clear();
            keyboard::chord(QApplication::focusWidget(), c.key, c.modifiers, c.modifiers ? QString() : QStringLiteral("\t"));
            if (c.leaves) {
                EXPECT_EQ(QApplication::focusWidget(), c.forward ? static_cast<QWidget*>(after) : before);
                EXPECT_TRUE(events.empty()) << events.front();
                EXPECT_EQ(table.col(), c.col);
                EXPECT_EQ(table.row(), c.row);
                EXPECT_EQ(cellEditor(), nullptr);
            } else {
                EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
                EXPECT_NE(std::pair(table.col(), table.row()), std::pair(c.col, c.row));
            }
            if (editing) {
                EXPECT_EQ(table.cell(c.col, c.row), QStringLiteral("x")) << "the typing was lost";
            }
            table.fill(3, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
        }
    }
}

// From the field before it, Tab walks into the table, through each cell
// once and out to the button; a table that takes no typing is left at once.
// Leaving the table ends the cell's typing as a move does: a refused text
// gives one message, and the planner stays in the cell on what was typed.
TEST_F(GridInAWindow, LeavingTheTableJudgesTheTypedCell)
{
    platform::ScriptedMessageBoxes messages;
    grid->setCellJudge(messages, [this](int col, int row) {
        return table.cell(col, row).contains(QLatin1Char('x')) ? QStringLiteral("refused") : QString();
    });
    const auto key = [](int k, Qt::KeyboardModifiers modifiers) {
        return [k, modifiers] {
            keyboard::chord(QApplication::focusWidget(), k, modifiers, modifiers ? QString() : QStringLiteral("\t"));
        };
    };
    const struct {
        const char* name;
        int col, row;
        std::function<void()> leave;
    } ways[] = {
        {"Tab on the last cell", 3, 3, key(Qt::Key_Tab, Qt::NoModifier)},
        {"Shift+Tab on the first cell", 1, 1, key(Qt::Key_Backtab, Qt::ShiftModifier)},
        {"Ctrl+Tab in the middle", 2, 2, key(Qt::Key_Tab, Qt::ControlModifier)},
        {"a click on the field beside", 2, 2, [this] { QTest::mouseClick(before, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(grid->setCurrentCell(way.col, way.row));
        grid->setFocus();
        keyboard::type(grid, QStringLiteral("1x"));
        messages.expect(platform::Answer::Ok);
        way.leave();
        QApplication::processEvents();
        EXPECT_EQ(messages.shown().size(), 1u);
        ASSERT_NE(cellEditor(), nullptr) << "not back in the cell";
        EXPECT_EQ(cellEditor()->text(), QStringLiteral("1x"));
        EXPECT_TRUE(cellEditor()->hasFocus());
        EXPECT_EQ(std::pair(table.col(), table.row()), std::pair(way.col, way.row));
        // Corrected, the same way leaves.
        QTest::keyClick(cellEditor(), Qt::Key_End);
        QTest::keyClick(cellEditor(), Qt::Key_Backspace);
        way.leave();
        QApplication::processEvents();
        EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
        EXPECT_EQ(table.cell(way.col, way.row), QStringLiteral("1"));
        EXPECT_EQ(messages.shown().size(), 1u);
        messages.clear();
        table.fill(3, [](int record, int col) { return QStringLiteral("r%1c%2").arg(record).arg(col); });
    }
}

TEST_F(GridInAWindow, TabWalksThroughTheTableOnce)
{
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "cells take typing" : "a list");
        grid->setEditing(editing);
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        before->setFocus();
        int tabs = 0;
        while (QApplication::focusWidget() != after && tabs < 20) {
            keyboard::tab(QApplication::focusWidget());
            ++tabs;
        }
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(tabs, editing ? 1 + 9 : 2);
    }
}

// A colour cell asks for its colour when pressed or by Space or Enter on it,
// once each; a keyboard move onto it asks nothing, so no dialog takes the
// keys typed after the move.
TEST_F(GridInAWindow, AColourCellAsksByPressSpaceOrEnterNeverByAMove)
{
    grid->setColumnLook(2, {Qt::AlignHCenter, true});
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    events.clear();
    keyboard::tab(grid);
    keyboard::chord(grid, Qt::Key_Down);
    keyboard::chord(grid, Qt::Key_Left);
    keyboard::chord(grid, Qt::Key_Right);
    EXPECT_EQ(std::count(events.begin(), events.end(), "colour 2,2"), 0);
    events.clear();
    keyboard::type(grid, QStringLiteral(" "));
    keyboard::returnKey(grid);
    keyboard::keypadEnter(grid);
    EXPECT_EQ(events, (std::vector<std::string>{"colour 2,2", "colour 2,2", "colour 2,2"}));
    EXPECT_EQ(cellEditor(), nullptr) << "the space opened the cell for typing";
    events.clear();
    const QModelIndex cell = grid->tableModel().index(0, grid->tableModel().modelCol(2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(events, (std::vector<std::string>{"select 2,1", "click", "colour 2,1"}));
    events.clear();
    keyboard::tab(grid);
    keyboard::type(grid, QStringLiteral(" "));
    EXPECT_EQ(std::count(events.begin(), events.end(), "colour 3,1"), 0) << "not a colour column";
}

} // namespace
