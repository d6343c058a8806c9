#include "tests/support/Child.h"
#include "tests/support/QtPrint.h"

#include "files/ProjectFile.h"
#include "files/RepairReport.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "schematic/TSForm.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The creator typed into as a planner types, with the program's own message
// boxes: a box takes the keyboard from the window as it does on a desktop,
// which a scripted answer does not, and every box shown is counted.

namespace {

using schematic::Kind;

// Real boxes, each answered by its OK button once it is up.
class CountedBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxCall& call) override
    {
        shown << call.text;
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        // The window manager gives the window back its activation, and
        // with it the keyboard to the widget that had it.
        QPointer<QWidget> window = QApplication::activeWindow();
        const platform::Answer answer = m_boxes.show(call);
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return answer;
    }

    QStringList shown;

private:
    platform::QtMessageBoxes m_boxes;
};

class InLocale {
public:
    explicit InLocale(const char* name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        model::setNumberLocale(QString::fromLatin1(name));
    }
    ~InLocale()
    {
        QLocale::setDefault(m_previous);
        model::setNumberLocale({});
    }
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;

private:
    QLocale m_previous;
};

struct Table {
    Kind kind;
    const char* grid;
    int page;   // of PageControl1
};
constexpr Table kShapes{Kind::Shapes, "SGrid", 2};
constexpr Table kLines{Kind::Lines, "LineGrid", 1};
constexpr Table kTexts{Kind::Texts, "TGrid", 0};

struct CreatorTyping : ::testing::Test {
    platform::ScriptedServices scripted;
    CountedBoxes boxes;
    platform::Services services{boxes,          scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                scripted.printer, scripted.fonts,     scripted.colours, scripted.editors};
    model::ProjectStore project;
    schematic::CreatorState state;
    std::unique_ptr<TSForm> form;

    void SetUp() override
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override { form.reset(); }   // before the services it was handed

    void open()
    {
        form = std::make_unique<TSForm>(project, services, state);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        boxes.shown.clear();
    }
    template <class W>
    W& child(const char* name)
    {
        auto* w = testsupport::child<W>(*form, QString::fromLatin1(name));
        return *w;
    }
    void clickCell(const Table& t, int col, int row)
    {
        child<QTabWidget>("PageControl1").setCurrentIndex(t.page);
        auto& g = child<platform::StringGrid>(t.grid);
        const QModelIndex index =
            g.tableModel().index(platform::TextTableModel::modelRow(row), g.tableModel().modelCol(col));
        g.scrollTo(index);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
    }
    // Types over a cell's text: the first key opens the cell editor with it.
    void typeInCell(const Table& t, int col, int row, const QString& text)
    {
        clickCell(t, col, row);
        keyboard::chord(form.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        keyboard::type(form.get(), text);
    }
    void click(const char* name) { QTest::mouseClick(&child<QAbstractButton>(name), Qt::LeftButton); }
    // The project written and read back, with what the reader repaired.
    std::unique_ptr<model::ProjectStore> reopened(files::RepairReport& repairs)
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(files::writeProject(project, out).has_value());
        out.close();
        out.open(QIODevice::ReadOnly);
        auto read = std::make_unique<model::ProjectStore>();
        read->ClearProject();
        read->Project.Reset();
        EXPECT_FALSE(files::readProject(out, QStringLiteral("plan.LV8"), *read, {}, &repairs).has_value());
        return read;
    }
};

} // namespace

namespace {

// One record of each kind, so that each table has an item row to type in.
files::SchematicItems oneOfEach()
{
    files::SchematicItems items;
    model::SchemShape s;
    s.Index = 1;
    s.Chainage = 10.0;
    s.ShapeType = 2;
    s.Length = s.Height = 1.0f;
    s.LineWidth = 1;
    items.shapes = {s};
    model::SchemLine l;
    l.Index = 1;
    l.EndChainage = 50.0;
    l.LineWidth = 2;
    items.lines = {l};
    model::SchemText t;
    t.Index = 1;
    t.Chainage = 20.0;
    std::memcpy(t.FontName, "Arial", 6);
    t.FontSize = 10;
    items.texts = {t};
    return items;
}

// Four records of each kind, named "one" to "four" in their first column.
files::SchematicItems fourOfEach()
{
    files::SchematicItems items;
    const char* const names[] = {"one", "two", "three", "four"};
    for (int i = 0; i < 4; ++i) {
        const files::SchematicItems one = oneOfEach();
        model::SchemShape s = one.shapes[0];
        model::SchemLine l = one.lines[0];
        model::SchemText t = one.texts[0];
        s.Index = l.Index = t.Index = i + 1;
        model::writeField(s.Description, QString::fromLatin1(names[i]));
        model::writeField(l.Description, QString::fromLatin1(names[i]));
        model::writeField(t.Text, QString::fromLatin1(names[i]));
        items.shapes.push_back(s);
        items.lines.push_back(l);
        items.texts.push_back(t);
    }
    return items;
}

// The first column of each record of a kind, in list order.
QStringList namesOf(const model::ProjectStore& project, Kind kind)
{
    QStringList names;
    const files::SchematicItems items = schematic::schematicOf(project);
    if (kind == Kind::Shapes)
        for (const model::SchemShape& s : items.shapes)
            names << model::readField(s.Description);
    else if (kind == Kind::Lines)
        for (const model::SchemLine& l : items.lines)
            names << model::readField(l.Description);
    else
        for (const model::SchemText& t : items.texts)
            names << model::readField(t.Text);
    return names;
}

template <class Record>
bool sameImages(std::span<const Record> a, const std::vector<Record>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0);
}

bool holds(const model::ProjectStore& project, const files::SchematicItems& items)
{
    return sameImages(project.SchemShapes.records(), items.shapes) && sameImages(project.SchemLines.records(), items.lines)
           && sameImages(project.SchemTexts.records(), items.texts);
}

const char* nameOf(Kind kind)
{
    return kind == Kind::Shapes ? "Shapes" : kind == Kind::Lines ? "Lines" : "Text";
}

} // namespace

// Enter stores, and a cell that does not convert is answered by one message:
// the cell keeps its text for correction, the records stay, the window stays
// open. Each table, both Enter keys, and a locale with a decimal comma.
TEST_F(CreatorTyping, EnterOnACellThatDoesNotConvertShowsOneMessage)
{
    struct Case {
        Table table;
        int col;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {kShapes, 4, "1x", "'1x' is not a valid floating point value"},   // Length takes any key
        {kLines, 1, "1.2.3", "'1.2.3' is not a valid floating point value"},
        {kTexts, 4, "12a", "'12a' is not a valid integer value. Enter a whole number from -10000 to 10000."},
    };
    const files::SchematicItems before = oneOfEach();
    for (const char* locale : {"C", "de_DE"}) {
        const InLocale in(locale);
        for (const Case& c : cases) {
            for (const bool keypad : {false, true}) {
                SCOPED_TRACE(std::string(locale) + ", " + nameOf(c.table.kind) + (keypad ? ", keypad Enter" : ", Return"));
                schematic::replaceSchematic(project, before);
                open();
                typeInCell(c.table, c.col, 1, QString::fromLatin1(c.typed));
                keypad ? keyboard::keypadEnter(form.get()) : keyboard::returnKey(form.get());
                EXPECT_EQ(boxes.shown, QStringList{QString::fromLatin1(c.message)});
                EXPECT_TRUE(form->isVisible());
                EXPECT_TRUE(holds(project, before));
                EXPECT_EQ(form->table(c.table.kind).cell(c.col, 1), QString::fromLatin1(c.typed));

                // The keyboard is still on the cell: typed over, the next
                // Enter stores without a word.
                EXPECT_EQ(form->table(c.table.kind).col(), c.col);
                EXPECT_TRUE(QApplication::focusWidget() == &child<platform::StringGrid>(c.table.grid)
                            || child<platform::StringGrid>(c.table.grid).isAncestorOf(QApplication::focusWidget()));
                keyboard::type(form.get(), QStringLiteral("7"));
                EXPECT_EQ(form->table(c.table.kind).cell(c.col, 1), QStringLiteral("7"));
                keypad ? keyboard::keypadEnter(form.get()) : keyboard::returnKey(form.get());
                EXPECT_EQ(boxes.shown.size(), 1);
                EXPECT_TRUE(form->isVisible());
                EXPECT_FALSE(holds(project, before));
                form.reset();
            }
        }
    }
}

// A width or font size the creator stores reads back as it was, with no
// repair; one the reader would reduce is refused as a value that does not
// convert, whichever way the cell is left.
TEST_F(CreatorTyping, ASizeIsStoredOnlyWhereTheReaderKeepsIt)
{
    enum class Leave { Return, Tab, Ok };
    struct Case {
        Table table;
        int col;
        const char* typed;
        Leave leave;
        bool taken;
    };
    static_assert(model::LargestDrawnSize == 10000);
    const Case cases[] = {
        {kShapes, 7, "10000", Leave::Return, true},
        {kShapes, 7, "10001", Leave::Return, false},
        {kShapes, 7, "99999", Leave::Tab, false},
        {kLines, 5, "-10000", Leave::Tab, true},
        {kLines, 5, "99999", Leave::Ok, false},
        {kLines, 5, "-10001", Leave::Return, false},
        {kTexts, 4, "-20000", Leave::Return, false},
        {kTexts, 4, "-10000", Leave::Ok, true},
        {kTexts, 4, "10001", Leave::Tab, false},
        {kTexts, 4, "99999999999", Leave::Return, false},   // beyond 32 bits
    };
    const files::SchematicItems before = oneOfEach();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.table.kind)) + " " + c.typed);
        schematic::replaceSchematic(project, before);
        open();
        typeInCell(c.table, c.col, 1, QString::fromLatin1(c.typed));
        switch (c.leave) {
        case Leave::Return: keyboard::returnKey(form.get()); break;
        case Leave::Tab: keyboard::tab(form.get()); break;
        case Leave::Ok: click("BitBtn1"); break;
        }
        if (!c.taken) {
            EXPECT_EQ(boxes.shown,
                      QStringList{QStringLiteral("'%1' is not a valid integer value. Enter a whole number from -10000 to 10000.").arg(c.typed)});
            EXPECT_TRUE(holds(project, before));
            EXPECT_TRUE(form->isVisible());
            form.reset();
            continue;
        }
        EXPECT_TRUE(boxes.shown.isEmpty());
        const int stored = c.table.kind == Kind::Shapes  ? project.SchemShapes[1].LineWidth
                           : c.table.kind == Kind::Lines ? project.SchemLines[1].LineWidth
                                                         : project.SchemTexts[1].FontSize;
        EXPECT_EQ(stored, QString::fromLatin1(c.typed).toInt());
        files::RepairReport repairs;
        const auto read = reopened(repairs);
        EXPECT_TRUE(repairs.empty()) << repairs.summary().toStdString();
        EXPECT_TRUE(holds(*read, schematic::schematicOf(project)));
        form.reset();
    }
}

// With "Auto size" off, a view edit emptied or left at a number's start
// ("-", ".", "-.") changes nothing while it is typed in; the next command
// that stores says which text is no number, once, and puts the planner in
// that edit. The records are stored all the same, and the view keeps its
// last number, the one it held before the key that made it no number.
TEST_F(CreatorTyping, AViewEditWithoutANumberIsReportedOnce)
{
    enum class Then { ClickCell, Add, Ok };
    struct Case {
        const char* edit;
        const char* typed;     // over the edit's text; "" empties it
        Then then;
        bool numberBeforeLastKey;   // the view followed it until the last key
    };
    const Case cases[] = {
        {"StartChgEdit", "", Then::ClickCell, false},
        {"EndChgEdit", "", Then::Add, false},
        {"HeightEdit", "", Then::Ok, false},
        {"StartChgEdit", "-", Then::Ok, false},
        {"EndChgEdit", "-", Then::ClickCell, false},
        {"StartChgEdit", ".", Then::Add, false},
        {"HeightEdit", "-.", Then::Ok, false},
        {"EndChgEdit", ".", Then::ClickCell, false},
        {"HeightEdit", "5-", Then::Ok, true},
        {"EndChgEdit", "1.5.", Then::ClickCell, true},
        {"StartChgEdit", "-.5.", Then::Add, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " '" + c.typed + "'");
        schematic::replaceSchematic(project, oneOfEach());
        open();
        click("AutoCheck");
        const schematic::PreviewSettings view = state.view;
        auto& edit = child<QLineEdit>(c.edit);
        QTest::mouseClick(&edit, Qt::LeftButton);
        keyboard::selectAll(form.get());
        keyboard::chord(form.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        keyboard::type(form.get(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(boxes.shown.isEmpty());
        switch (c.then) {
        case Then::ClickCell: clickCell(kShapes, 1, 1); break;
        case Then::Add: click("AddShapeBtn"); break;
        case Then::Ok: click("BitBtn1"); break;
        }
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), &edit);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(boxes.shown[0], QStringLiteral("'%1' is not a valid floating point value").arg(edit.text()));
        // The view keeps the last number the edit held.
        const QString editName = QString::fromLatin1(c.edit);
        const auto field = [&](const schematic::PreviewSettings& v) {
            return editName == QLatin1String("StartChgEdit") ? v.viewMinChainage
                   : editName == QLatin1String("EndChgEdit") ? v.viewMaxChainage
                                                          : v.viewVerticalShift;
        };
        EXPECT_EQ(field(state.view), c.numberBeforeLastKey ? QString::fromLatin1(c.typed).chopped(1).toDouble() : field(view));
        if (c.then == Then::Add) {
            EXPECT_EQ(project.SchemShapeCount(), 2);   // stored before the view was read
        }

        // Corrected, the view follows and OK closes without a word.
        keyboard::typeOver(form.get(), QStringLiteral("250"));
        click("BitBtn1");
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_FALSE(form->isVisible());
        form.reset();
        state = {};
    }
}

// "As specified on right:": emptying the width refuses at once, as every
// change of it stores; OK then refuses again and puts the planner back on the
// "Format" page in the edit. The preview keeps the width it had.
TEST_F(CreatorTyping, AnEmptiedLineWidthIsRefusedByEveryStore)
{
    open();
    child<QTabWidget>("PageControl1").setCurrentWidget(form->findChild<QWidget*>(QStringLiteral("FormatTab")));
    auto& specified = child<QRadioButton>("LineWidthRadio1");
    QTest::mouseClick(&specified, Qt::LeftButton, {}, QPoint(6, specified.height() / 2));   // on its circle
    auto& width = child<QLineEdit>("LineWidthEdit");
    QTest::mouseClick(&width, Qt::LeftButton);
    keyboard::typeOver(form.get(), QStringLiteral("3"));
    EXPECT_EQ(state.view.previewLineWidth, 3);
    keyboard::chord(form.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(boxes.shown,
              QStringList{QStringLiteral("'' is not a valid integer value. Enter a whole number from 0 to 10000.")});
    EXPECT_EQ(state.view.previewLineWidth, 3);
    EXPECT_EQ(QApplication::focusWidget(), &width);

    child<QTabWidget>("PageControl1").setCurrentIndex(2);
    click("BitBtn1");
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(child<QTabWidget>("PageControl1").currentWidget()->objectName(), QStringLiteral("FormatTab"));
    EXPECT_EQ(QApplication::focusWidget(), &width);

    keyboard::type(form.get(), QStringLiteral("4"));
    EXPECT_EQ(state.view.previewLineWidth, 4);
    click("BitBtn1");
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(state.lineWidthText, QStringLiteral("4"));
}

// A view edit takes a number typed from its point as it takes one typed from
// its minus: "." and "-." wait for a digit, ".5" and "-.5" are numbers as
// soon as the digit comes, the number pad's point included.
TEST_F(CreatorTyping, AViewEditTakesANumberTypedFromItsPoint)
{
    struct Case {
        const char* edit;
        const char* typed;
        bool keypad;
        const char* shown;
        double value;
    };
    const Case cases[] = {
        {"StartChgEdit", ".5", false, ".5", 0.5},
        {"EndChgEdit", "-.5", false, "-.5", -0.5},
        {"HeightEdit", "-.25", true, "-.25", -0.25},
        {"EndChgEdit", ".75", true, ".75", 0.75},
    };
    for (const char* locale : {"C", "de_DE"}) {
        const InLocale in(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ", " + c.edit + " '" + c.typed + (c.keypad ? "' on the number pad" : "'"));
            schematic::replaceSchematic(project, oneOfEach());
            open();
            click("AutoCheck");
            auto& edit = child<QLineEdit>(c.edit);
            QTest::mouseClick(&edit, Qt::LeftButton);
            keyboard::selectAll(form.get());
            keyboard::chord(form.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            for (const QChar ch : QString::fromLatin1(c.typed)) {
                keyboard::chord(form.get(), keyboard::keyOf(ch), c.keypad ? Qt::KeypadModifier : Qt::NoModifier, QString(ch));
                EXPECT_EQ(boxes.shown, QStringList()) << "after '" << ch.toLatin1() << "'";
            }
            EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
            const QString name = QString::fromLatin1(c.edit);
            const double view = name == QLatin1String("StartChgEdit") ? state.view.viewMinChainage
                                : name == QLatin1String("EndChgEdit") ? state.view.viewMaxChainage
                                                                      : state.view.viewVerticalShift;
            EXPECT_EQ(view, c.value);

            // OK takes it without a word, and the window keeps it for its next showing.
            click("BitBtn1");
            EXPECT_EQ(boxes.shown, QStringList());
            EXPECT_FALSE(form->isVisible());
            const QString kept = name == QLatin1String("StartChgEdit") ? state.startText
                                 : name == QLatin1String("EndChgEdit") ? state.endText
                                                                       : state.heightText;
            EXPECT_EQ(kept, QString::fromLatin1(c.shown));
            form.reset();
            state = {};
        }
    }
}

// A view edit reads the locale's decimals: a German "1,5" is 1.5 in de_DE
// and refused where the separator is '.', never read as 15; "1.500", 1500
// to a German planner, is refused there, never read as 1.5. A refused text
// shows as typed and OK refuses it with one message, in the edit.
TEST_F(CreatorTyping, AViewEditReadsTheLocalesDecimals)
{
    struct Case { const char* locale; const char* typed; std::optional<double> value; };
    for (const Case& c : {Case{"C", "1,5", std::nullopt}, Case{"de_DE", "1,5", 1.5}, Case{"de_DE", "1.500", std::nullopt},
                          Case{"de_DE", "1.5", 1.5}, Case{"fr_FR", "12,5", 12.5}}) {
        const InLocale in(c.locale);
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        schematic::replaceSchematic(project, oneOfEach());
        open();
        click("AutoCheck");
        auto& edit = child<QLineEdit>("StartChgEdit");
        QTest::mouseClick(&edit, Qt::LeftButton);
        keyboard::selectAll(form.get());
        keyboard::chord(form.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        for (const QChar ch : QString::fromLatin1(c.typed))
            keyboard::chord(form.get(), keyboard::keyOf(ch), Qt::NoModifier, QString(ch));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(boxes.shown, QStringList());
        EXPECT_NE(state.view.viewMinChainage, 15.0);   // never read as 15
        EXPECT_NE(state.view.viewMinChainage, 1500.0);
        if (c.value) {
            EXPECT_EQ(state.view.viewMinChainage, *c.value);
        }
        click("BitBtn1");
        if (c.value) {
            EXPECT_EQ(boxes.shown, QStringList());
            EXPECT_FALSE(form->isVisible());
        } else {
            EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("'%1' is not a valid floating point value")
                                                   .arg(QString::fromLatin1(c.typed))});
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), &edit);
        }
        form.reset();
        state = {};
        boxes.shown.clear();
    }
}

// Move up, Move down and Delete leave the keyboard with their table: what is
// typed at once, a space included, goes into the table's current cell (the
// moved row, or the row after the one deleted), and Enter stores it. Each
// command of each table, on four rows.
TEST_F(CreatorTyping, TypingRightAfterARowCommandGoesIntoTheTable)
{
    struct Buttons {
        Table table;
        const char* up;
        const char* down;
        const char* remove;
    };
    const Buttons tables[] = {{kShapes, "BitBtn7", "BitBtn8", "BitBtn13"},
                              {kLines, "BitBtn5", "BitBtn6", "BitBtn12"},
                              {kTexts, "TUpBtn", "TDownBtn", "BitBtn3"}};
    enum class Command { Up, Down, Delete };
    struct Case {
        Command command;
        int row;            // current when the command is clicked
        QStringList after;  // the first column of the records after the typing is stored
    };
    const Case cases[] = {
        {Command::Delete, 2, {"one", "fox six", "four"}},
        {Command::Up, 3, {"one", "fox six", "two", "four"}},
        {Command::Down, 2, {"one", "three", "fox six", "four"}},
    };
    for (const Buttons& t : tables) {
        for (const Case& c : cases) {
            const char* button = c.command == Command::Up ? t.up : c.command == Command::Down ? t.down : t.remove;
            SCOPED_TRACE(std::string(nameOf(t.table.kind)) + ", " + button + " on row " + std::to_string(c.row));
            schematic::replaceSchematic(project, fourOfEach());
            open();
            clickCell(t.table, 0, c.row);
            click(button);
            keyboard::type(form.get(), QStringLiteral("fox six"));
            keyboard::returnKey(form.get());
            EXPECT_EQ(boxes.shown, QStringList());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(namesOf(project, t.table.kind), c.after);
            EXPECT_EQ(form->table(t.table.kind).rowCount(), static_cast<int>(c.after.size()) + 1);
            // Nothing else was pressed again: OK keeps what Enter stored.
            click("BitBtn1");
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(namesOf(project, t.table.kind), c.after);
            form.reset();
        }
    }
}

// OK with a cell that does not convert gives one message and leaves the
// planner on that cell: the correction typed at once replaces its text, and
// OK then stores it and closes.
TEST_F(CreatorTyping, ACorrectionTypedRightAfterOKsRefusalGoesIntoTheCell)
{
    for (const bool keypad : {false, true}) {
        SCOPED_TRACE(keypad ? "typed on the number pad" : "typed on the main block");
        schematic::replaceSchematic(project, oneOfEach());
        open();
        typeInCell(kShapes, 4, 1, QStringLiteral("abc"));   // Length takes any key
        click("BitBtn1");
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->table(Kind::Shapes).col(), 4);
        EXPECT_EQ(form->table(Kind::Shapes).row(), 1);

        keyboard::chord(form.get(), Qt::Key_2, keypad ? Qt::KeypadModifier : Qt::NoModifier, QStringLiteral("2"));
        EXPECT_EQ(form->table(Kind::Shapes).cell(4, 1), QStringLiteral("2"));
        click("BitBtn1");
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(project.SchemShapeCount(), 1);
        EXPECT_EQ(project.SchemShapes[1].Length, 2.0f);
        form.reset();
    }
}
