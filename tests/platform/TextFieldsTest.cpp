#include "platform/TextFields.h"

#include "platform/DateEdit.h"
#include "platform/StringGrid.h"
#include "platform/TextEdit.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TextArrivals.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QIntValidator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the clipboard holds when a paste meets a selection.
enum class Held { Nothing, ImageOnly, HtmlOnly };

void hold(Held held)
{
    auto* data = new QMimeData;
    if (held == Held::ImageOnly) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
    } else if (held == Held::HtmlOnly) {
        data->setHtml(QStringLiteral("<b>Kerbs</b>"));
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

void holdText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// A rule as the program's records give it, kept to what the tests need: no
// character above U+00FF and no control character; the message names them.
QString latinRule(const QString& inserted, int kept, int maxLength, bool severalLines)
{
    QString refused;
    for (const QChar c : inserted)
        if ((c.unicode() > 0xFF || (c.unicode() < 0x20 && !(severalLines && c == u'\n'))) && !refused.contains(c))
            refused.append(c);
    if (!refused.isEmpty())
        return QStringLiteral("cannot hold ") + refused;
    if (maxLength >= 0 && kept + inserted.size() > maxLength)
        return QStringLiteral("longer than %1").arg(maxLength);
    return {};
}

// A window with every kind of line edit the program has: a field, an
// editable combo box, a spin box, a date field, a number field (its own
// validator), a table's cell editor and a text document.
struct TextFields : ::testing::Test {
    void SetUp() override
    {
        platform::setStoredTextRule({latinRule, &messages});
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(QStringLiteral("Access road"), &window);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("Access road"));
        spin = new QSpinBox(&window);
        spin->setRange(0, 9999);
        spin->setValue(1234);
        date = new platform::DateEdit(&window);
        number = new QLineEdit(QStringLiteral("1234"), &window);
        number->setValidator(new QIntValidator(number));
        table.setRowCount(2);
        table.setCell(1, 1, QStringLiteral("Access road"));
        grid = new platform::StringGrid(&window);
        grid->setTable(table);
        document = new platform::TextEdit(&window);
        document->setPlainText(QStringLiteral("Access road"));
        for (QWidget* w : std::initializer_list<QWidget*>{field, combo, spin, date, number, grid, document})
            layout->addWidget(w);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        platform::setStoredTextRule({});
        QGuiApplication::clipboard()->clear();
    }

    // The cell editor of the table's text cell, open with its text selected.
    QLineEdit* cellEditor()
    {
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        static_cast<QAbstractItemView*>(grid)->edit(grid->model()->index(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor)
            editor->selectAll();
        return editor;
    }

    platform::ScriptedMessageBoxes messages;
    platform::TextTable table{2};   // outlives the grid that shows it
    QWidget window;
    QLineEdit* field = nullptr;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    platform::DateEdit* date = nullptr;
    QLineEdit* number = nullptr;
    platform::StringGrid* grid = nullptr;
    platform::TextEdit* document = nullptr;
};

struct PasteKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const PasteKey kPasteKeys[] = {{"CtrlV", Qt::Key_V, Qt::ControlModifier},
                               {"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier}};

// Each kind of line edit, its whole text selected, meets a paste of each
// clipboard with no text by each key: the text and the selection stay.
TEST_F(TextFields, APasteOfNoTextKeepsTheSelectedText)
{
    struct Edit {
        const char* name;
        QWidget* focus;
        std::function<QString()> text;
        std::function<void()> select;
    };
    const Edit edits[] = {
        {"field", field, [&] { return field->text(); }, [&] { field->selectAll(); }},
        {"combo", combo, [&] { return combo->currentText(); }, [&] { combo->lineEdit()->selectAll(); }},
        {"spin", spin, [&] { return spin->text(); }, [&] { spin->selectAll(); }},
        {"date", date, [&] { return date->text(); }, [&] { date->selectAll(); }},
    };
    for (const Edit& e : edits) {
        for (const Held held : {Held::Nothing, Held::ImageOnly, Held::HtmlOnly}) {
            for (const PasteKey& k : kPasteKeys) {
                SCOPED_TRACE(std::string(e.name) + " " + k.name + " " + std::to_string(static_cast<int>(held)));
                e.focus->setFocus();
                const QString before = e.text();
                e.select();
                hold(held);
                keyboard::chord(e.focus, k.key, k.modifiers);
                EXPECT_EQ(e.text(), before);
            }
        }
    }
    QLineEdit* cell = cellEditor();
    ASSERT_NE(cell, nullptr);
    for (const PasteKey& k : kPasteKeys) {
        hold(Held::ImageOnly);
        keyboard::chord(cell, k.key, k.modifiers);
        EXPECT_EQ(cell->text(), QStringLiteral("Access road")) << k.name;
    }
    EXPECT_TRUE(messages.shown().empty());
}

struct Typed {
    const char* name;
    QString pasted;
    QString message;   // empty: taken
    QString shows;     // what the field shows when taken
};

// A text field (a field, a combo box's edit, a cell editor) refuses a paste
// its record cannot hold with the rule's one message, and keeps its text;
// what it can hold replaces the selection.
TEST_F(TextFields, APasteTheRecordCannotHoldIsRefusedWhole)
{
    field->setMaxLength(39);
    const Typed cases[] = {
        {"Polish", QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba"), QString::fromUtf8("cannot hold \xc5\x81\xc5\xba"), {}},
        {"Nul", QStringLiteral("A") + QChar(0) + QStringLiteral("B\tC\nD"),
         QStringLiteral("cannot hold ") + QChar(0) + QStringLiteral("\t\n"), {}},
        {"LineEnd", QStringLiteral("Haul\r\nroad"), QStringLiteral("cannot hold \r\n"), {}},
        {"PastTheWidth", QString(300, u'x'), QStringLiteral("longer than 39"), {}},
        {"Taken", QStringLiteral("Haul road"), {}, QStringLiteral("Haul road")},
        {"ACopiedCell", QStringLiteral("Haul road\r\n"), {}, QStringLiteral("Haul road")},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        field->setText(QStringLiteral("Access road"));
        field->setFocus();
        field->selectAll();
        holdText(c.pasted);
        keyboard::chord(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), c.message.isEmpty() ? c.shows : QStringLiteral("Access road"));
        ASSERT_EQ(messages.shown().size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.shown().back().text, c.message);
            EXPECT_EQ(field->selectedText(), QStringLiteral("Access road"));
        }
    }

    messages.clear();
    platform::keepsNoText(*combo->lineEdit());     // a pick, typed by its item's name
    combo->setFocus();
    combo->lineEdit()->selectAll();
    holdText(cases[0].pasted);
    keyboard::chord(combo, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Access road"));
    QLineEdit* cell = cellEditor();
    ASSERT_NE(cell, nullptr);
    keyboard::chord(cell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell->text(), QStringLiteral("Access road"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("Access road"));
    EXPECT_EQ(messages.shown().size(), 2u);
}

// A line edit holds at most 32767 characters, and so does a field with no
// width of its own (a number, a table's value cell): a paste past that is
// refused for its length, never cut to it without a word.
TEST_F(TextFields, APastePastWhatALineEditHoldsIsRefusedNotCut)
{
    const QString most(32767, u'7');
    platform::keepsNoText(*field);
    field->setFocus();
    for (const QString& pasted : {most + QLatin1Char('7'), QString(10 * 1024 * 1024, u'7'), most}) {
        SCOPED_TRACE(pasted.size());
        messages.clear();
        field->setText(QStringLiteral("12"));
        field->selectAll();
        holdText(pasted);
        keyboard::chord(field, Qt::Key_V, Qt::ControlModifier);
        const bool taken = pasted.size() == most.size();
        EXPECT_EQ(field->text(), taken ? most : QStringLiteral("12"));
        ASSERT_EQ(messages.shown().size(), taken ? 0u : 1u);
        if (!taken) {
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("longer than 32767"));
        }
    }

    messages.clear();
    QLineEdit* cell = cellEditor();
    ASSERT_NE(cell, nullptr);
    holdText(most + QLatin1Char('7'));
    keyboard::chord(cell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell->text(), QStringLiteral("Access road"));
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("Access road"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("longer than 32767"));
}

// A field given its record's field holds what the record does, one
// character fewer than its bytes (the terminator's); a pick that keeps no
// text is said to, and neither is a field whose length is not judged.
TEST_F(TextFields, AFieldHoldsItsRecordsWidth)
{
    char record[12]{};
    EXPECT_FALSE(platform::lengthJudged(*field));
    platform::holdsText(*field, record, platform::TextRole::Free);
    EXPECT_TRUE(platform::lengthJudged(*field));
    field->clear();
    field->setFocus();
    keyboard::type(field, QStringLiteral("haul road 12"));
    EXPECT_EQ(field->text(), QStringLiteral("haul road 1"));
    EXPECT_TRUE(messages.shown().empty());
    field->selectAll();
    holdText(QStringLiteral("access road!"));
    keyboard::chord(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("haul road 1"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("longer than 11"));

    EXPECT_FALSE(platform::lengthJudged(*combo->lineEdit()));
    platform::keepsNoText(*combo->lineEdit());
    EXPECT_TRUE(platform::lengthJudged(*combo->lineEdit()));
}

// A key is judged as a paste is, but typing stops at the width without a
// word; a number field's own validator judges its keys alone, and a text
// document keeps its line ends.
TEST_F(TextFields, AKeyTheRecordCannotHoldIsRefused)
{
    field->setMaxLength(12);
    field->setFocus();
    field->end(false);
    keyboard::chord(field, Qt::Key_L, Qt::ShiftModifier, QString::fromUtf8("\xc5\x81"));
    EXPECT_EQ(field->text(), QStringLiteral("Access road"));
    ASSERT_EQ(messages.shown().size(), 1u);
    keyboard::type(field, QStringLiteral(" 2x"));
    EXPECT_EQ(field->text(), QStringLiteral("Access road "));
    EXPECT_EQ(messages.shown().size(), 1u);

    number->setFocus();
    keyboard::chord(number, Qt::Key_L, Qt::ShiftModifier, QString::fromUtf8("\xc5\x81"));
    EXPECT_EQ(number->text(), QStringLiteral("1234"));
    EXPECT_EQ(messages.shown().size(), 1u);

    document->setFocus();
    document->moveCursor(QTextCursor::End);
    keyboard::chord(document, Qt::Key_L, Qt::ShiftModifier, QString::fromUtf8("\xc5\x81"));
    EXPECT_EQ(messages.shown().size(), 2u);
    holdText(QStringLiteral("\nHaul road"));
    keyboard::chord(document, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Access road\nHaul road"));
    holdText(QString::fromUtf8("\nHaul \xc5\x81"));
    keyboard::chord(document, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Access road\nHaul road"));
    EXPECT_EQ(messages.shown().size(), 3u);
}

// The 8-bit rule is for the fields that hold a record, as their windows
// declare: a field that declares nothing (a file's name) and the fields of
// the dialogs Qt makes take any text.
TEST_F(TextFields, AFieldThatHoldsNoRecordTakesAnyText)
{
    const QString names[] = {QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba budowa.LV8"),
                             QString::fromUtf8("\xe6\x9d\xb1\xe4\xba\xac \xe8\xa8\x88\xe7\x94\xbb.LV8")};
    EXPECT_FALSE(platform::holdsRecord(*field));
    for (const QString& name : names) {
        field->setFocus();
        field->selectAll();
        holdText(name);
        keyboard::chord(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), name);
        field->clear();
        keyboard::chord(field, Qt::Key_L, Qt::ShiftModifier, name.left(1));
        EXPECT_EQ(field->text(), name.left(1));
    }
    EXPECT_TRUE(messages.shown().empty());

    QFileDialog files(&window, QStringLiteral("Save As"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog print(&printer, &window);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&files, &print}) {
        dialog->show();
        int fields = 0;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || edit->validator())
                continue;
            ++fields;
            SCOPED_TRACE(dialog->windowTitle().toStdString() + " " + edit->objectName().toStdString());
            EXPECT_FALSE(platform::holdsRecord(*edit));
            edit->setFocus();
            edit->selectAll();
            holdText(names[1]);
            keyboard::chord(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), names[1]);
        }
        EXPECT_GT(fields, 0) << dialog->windowTitle().toStdString();
        dialog->hide();
    }
    EXPECT_TRUE(messages.shown().empty());

    // Said to hold a record, a field takes what the record holds.
    platform::holdsText(*field, 41, platform::TextRole::Free);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->clear();
    field->setFocus();
    holdText(names[0]);
    keyboard::chord(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(messages.shown().size(), 1u);
}

// What a text is to its record is declared with its width, on a field by
// holdsText and on a table's column, whose cell editor takes it. A name left
// blank is refused at a store once, the keyboard back in the field, when the
// planner emptied it or it names a record being made; a name a record holds
// blank, not typed in, stays; a free text is never refused for being blank.
TEST_F(TextFields, ANameLeftBlankIsRefusedWhereItWasTypedOrMade)
{
    EXPECT_EQ(platform::blankRefusal(QStringLiteral(" \u00a0 "), platform::TextRole::Name),
              QStringLiteral("A name cannot be empty."));
    EXPECT_EQ(platform::blankRefusal(QStringLiteral("Base 1"), platform::TextRole::Name), QString());
    EXPECT_EQ(platform::blankRefusal(QString(), platform::TextRole::Free), QString());

    EXPECT_FALSE(platform::heldText(*field));
    char name[40]{};
    platform::holdsText(*field, name, platform::TextRole::Name);
    ASSERT_TRUE(platform::heldText(*field));
    EXPECT_EQ(*platform::heldText(*field), (platform::HeldText{40, platform::TextRole::Name}));
    EXPECT_EQ(field->maxLength(), 39);

    struct Case {
        const char* name;
        platform::TextRole role;
        bool emptied;                // by the keys, else filled blank by the window
        platform::NameOf of;
        bool refused;
    };
    const Case cases[] = {
        {"NameEmptied", platform::TextRole::Name, true, platform::NameOf::TheRecord, true},
        {"NameBlankAsFilled", platform::TextRole::Name, false, platform::NameOf::TheRecord, false},
        {"NameOfARecordMade", platform::TextRole::Name, false, platform::NameOf::ARecordMade, true},
        {"FreeTextEmptied", platform::TextRole::Free, true, platform::NameOf::TheRecord, false},
        {"FreeTextOfARecordMade", platform::TextRole::Free, false, platform::NameOf::ARecordMade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        platform::holdsText(*field, name, c.role);
        field->setText(c.emptied ? QStringLiteral("Site") : QString());
        number->setFocus();
        if (c.emptied) {
            field->setFocus();
            keyboard::selectAll(field);
            keyboard::chord(field, Qt::Key_Backspace);
            number->setFocus();
        }
        EXPECT_EQ(platform::refusedBlank(*field, messages, c.of), c.refused);
        EXPECT_EQ(messages.shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("A name cannot be empty."));
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
    }

    table.setHeldText(1, {40, platform::TextRole::Name});
    QLineEdit* cell = cellEditor();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(platform::heldText(*cell));
    EXPECT_EQ(platform::heldText(*cell)->role, platform::TextRole::Name);
    EXPECT_EQ(cell->maxLength(), 39);
}

// A text its record cannot hold is refused with one message whatever way it
// comes (each way a display offers, and an insertion no way's own judgement
// sees, which the field's guard and the cell's store meet): a field and a
// table's cell editor keep what was typed, with the keyboard, the editor
// open; Escape then gives the cell's typing up. A text it holds goes in by
// every way, and reaches the cell.
TEST_F(TextFields, ATextIsJudgedWhereItLandsWhateverWayItCame)
{
    char record[40]{};
    platform::holdsText(*field, record, platform::TextRole::Free);
    table.setHeldText(1, {40, platform::TextRole::Free});
    // The box takes the keyboard while it is up, as on a display.
    messages.answerBy = [this](const platform::MessageBoxCall&) -> std::optional<platform::Answer> {
        QDialog box(&window);
        box.setModal(true);
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        box.hide();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        return platform::Answer::Ok;
    };
    struct Case {
        const char* name;
        QString text;
    };
    const Case refused[] = {
        {"Tab", QStringLiteral("A\tB")},
        {"Lodz", QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba")},
        {"L stroke", QString::fromUtf8("\xc5\x81")},
        {"Nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"PastTheWidth", QString(300, u'W')},
    };
    // The ways, and an insertion that passes by them all.
    struct Way {
        std::string name;
        std::function<void(QLineEdit&, const QString&)> put;
    };
    std::vector<Way> ways;
    for (const arrivals::Way way : arrivals::waysOfThisDisplay())
        ways.push_back({arrivals::nameOf(way), [way](QLineEdit& edit, const QString& text) {
                            arrivals::put(edit, text, way);
                        }});
    ways.push_back({"an insertion", [](QLineEdit& edit, const QString& text) {
                        edit.insert(text);
                        QApplication::processEvents();
                    }});
    for (const Way& way : ways) {
        for (const bool inCell : {false, true}) {
            for (const Case& c : refused) {
                if (way.name == arrivals::nameOf(arrivals::Way::Keys) && !arrivals::comesBy(arrivals::Way::Keys, c.text))
                    continue;
                // A line edit cuts an insertion at its width itself, before any
                // gate: a length is judged by each way in.
                if (way.name == "an insertion" && c.text.size() > 100)
                    continue;
                SCOPED_TRACE(way.name + (inCell ? " in the cell " : " in the field ") + c.name);
                messages.clear();
                field->setText(QStringLiteral("Access road"));
                table.setCell(1, 1, QStringLiteral("Access road"));
                QLineEdit* edit = inCell ? cellEditor() : field;
                ASSERT_NE(edit, nullptr);
                edit->setFocus();
                edit->end(false);
                keyboard::type(edit, QStringLiteral("x"));
                const QPointer<QLineEdit> open(edit);
                way.put(*edit, c.text);
                ASSERT_TRUE(open) << "the refusal closed the editor";
                EXPECT_EQ(edit->text(), QStringLiteral("Access roadx"));
                EXPECT_EQ(messages.shown().size(), 1u);
                EXPECT_EQ(QApplication::focusWidget(), edit);
                if (!inCell)
                    continue;
                EXPECT_TRUE(grid->cellEditorOpen());
                EXPECT_EQ(table.cell(1, 1), QStringLiteral("Access roadx"));
                keyboard::escape(edit);
                EXPECT_FALSE(grid->cellEditorOpen());
                EXPECT_EQ(table.cell(1, 1), QStringLiteral("Access road"));
            }
            SCOPED_TRACE(way.name + (inCell ? " in the cell, taken" : " in the field, taken"));
            messages.clear();
            field->setText(QStringLiteral("Access road"));
            table.setCell(1, 1, QStringLiteral("Access road"));
            QLineEdit* edit = inCell ? cellEditor() : field;
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->end(false);
            way.put(*edit, QStringLiteral(" 2"));
            EXPECT_EQ(edit->text(), QStringLiteral("Access road 2"));
            EXPECT_TRUE(messages.shown().empty());
            if (inCell) {
                EXPECT_EQ(table.cell(1, 1), QStringLiteral("Access road 2"));
                keyboard::escape(edit);
            }
        }
    }
}

// The cell's store takes no text its column's record cannot hold, whoever
// writes it through the view; the program's own text (a file's) is not
// judged again, nor what an edit leaves of it.
TEST_F(TextFields, ACellOfARecordsTextTakesOnlyWhatTheRecordHolds)
{
    table.setHeldText(1, {12, platform::TextRole::Free});
    platform::TextTableModel& model = grid->tableModel();
    const QModelIndex at = model.index(0, 0);
    table.setCell(1, 1, QStringLiteral("Haul\troad"));
    struct Case {
        const char* name;
        QString text;
        bool taken;
    };
    const Case cases[] = {
        {"KeepsTheFilesTab", QStringLiteral("Haul\troad 2"), true},
        {"DropsIt", QStringLiteral("Haulroad 2"), true},
        {"ATabPutIn", QStringLiteral("Haul\troad\t2"), false},
        {"Lodz", QString::fromUtf8("Haul\troad \xc5\x81"), false},
        {"PastTheWidth", QStringLiteral("Haul\troad 234"), false},
        {"Shorter", QStringLiteral("Haul"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.setCell(1, 1, QStringLiteral("Haul\troad"));
        EXPECT_EQ(model.setData(at, c.text), c.taken);
        EXPECT_EQ(table.cell(1, 1), c.taken ? c.text : QStringLiteral("Haul\troad"));
    }
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
