#include "platform/DateEdit.h"

#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using platform::DateEdit;

// A date edit between two other fields of a window, as in the dialogs.
struct DateEditTest : ::testing::Test {
    void SetUp() override
    {
        edit = new DateEdit(&window);
        edit->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        edit->setDate(QDate(2026, 2, 13));
        edit->setMessages(messages);
        after = new QLineEdit(&window);
        after->move(0, 40);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.onUnexpected = boxes::unexpectedFails;
    }
    void typeOver(const QString& text) { keyboard::typeOver(edit, text); }

    QWidget window;
    DateEdit* edit = nullptr;
    QLineEdit* after = nullptr;
    platform::ScriptedMessageBoxes messages;
};

// Select-all and typing reads the whole text when the editing ends, by any
// of the ways it ends; a text that is no date keeps the old date, and stays
// typed for its correction until Escape gives the date back.
TEST_F(DateEditTest, TypingOverTheWholeTextReadsItWhole)
{
    struct Case {
        const char* typed;
        std::function<void(DateEditTest&)> end;
        QDate expected;
        bool error;
    };
    const auto tab = [](DateEditTest& t) { keyboard::tab(t.edit); };
    const auto enter = [](DateEditTest& t) { keyboard::keypadEnter(t.edit); };
    const auto click = [](DateEditTest& t) { QTest::mouseClick(t.after, Qt::LeftButton); };
    const Case cases[] = {
        {"02 Mar 2026", tab, QDate(2026, 3, 2), false},
        {"02 Mar 2026", enter, QDate(2026, 3, 2), false},
        // One digit for the format's two is the program's reading
        // (tests/app/DateTypingTest.cpp); a bare field reads its format.
        {"02 Mar 2026", click, QDate(2026, 3, 2), false},
        {"31 Feb 2026", tab, QDate(2026, 2, 13), true},
        {"tomorrow", enter, QDate(2026, 2, 13), true},
        {"13 Feb 2026", tab, QDate(2026, 2, 13), false},
    };
    for (const Case& c : cases) {
        edit->setDate(QDate(2026, 2, 13));
        edit->setFocus();
        QSignalSpy changed(edit, &QDateEdit::dateChanged);
        if (c.error)
            messages.expect(platform::Answer::Ok);
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_TRUE(edit->typingWhole()) << c.typed;
        c.end(*this);
        EXPECT_EQ(edit->date(), c.expected) << c.typed;
        EXPECT_EQ(changed.count(), c.expected != QDate(2026, 2, 13) ? 1 : 0) << c.typed;
        if (c.error) {
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(edit->hasFocus()) << c.typed;
            keyboard::escape(edit);
        }
        EXPECT_EQ(edit->text(), c.expected.toString(QStringLiteral("dd MMM yyyy"))) << c.typed;
        ASSERT_EQ(messages.shown().size(), c.error ? 1u : 0u) << c.typed;
        if (c.error) {
            EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Date entry error"));
        }
        messages.clear();
    }
}

// Keys a keyboard sends in the middle of a date: a modifier pressed on its
// own changes nothing of the typing, and Ctrl+A, Ctrl+C and Ctrl+V keep
// their meaning.
TEST_F(DateEditTest, ModifierKeysAloneNeverEndTheTyping)
{
    const auto alone = [](int key) {
        return [key](DateEditTest& t) {
            t.typeOver(QStringLiteral("02 "));
            keyboard::chord(t.edit, key);
            keyboard::type(t.edit, QStringLiteral("Mar 2026"));
        };
    };
    struct Case {
        const char* name;
        std::function<void(DateEditTest&)> keys;
        const char* clipboard;   // after the keys, when not null
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    const Case cases[] = {
        {"Shift before the capital", [](DateEditTest& t) { t.typeOver(QStringLiteral("02 Mar 2026")); }, nullptr},
        {"Caps Lock", alone(Qt::Key_CapsLock), nullptr},
        {"Num Lock", alone(Qt::Key_NumLock), nullptr},
        {"AltGr", alone(Qt::Key_AltGr), nullptr},
        {"Ctrl", alone(Qt::Key_Control), nullptr},
        {"Alt", alone(Qt::Key_Alt), nullptr},
        {"Meta", alone(Qt::Key_Meta), nullptr},
        {"Ctrl+A starts again",
         [](DateEditTest& t) {
             t.typeOver(QStringLiteral("01 Jan"));
             keyboard::typeOver(t.edit, QStringLiteral("02 Mar 2026"));
         },
         nullptr},
        {"Ctrl+C copies the typed text",
         [](DateEditTest& t) {
             t.typeOver(QStringLiteral("02 Mar 2026"));
             keyboard::selectAll(t.edit);
             keyboard::chord(t.edit, Qt::Key_C, Qt::ControlModifier);
         },
         "02 Mar 2026"},
        {"Ctrl+V adds to the typed text",
         [clipboard](DateEditTest& t) {
             clipboard->setText(QStringLiteral("Mar 2026"));
             t.typeOver(QStringLiteral("02 "));
             keyboard::chord(t.edit, Qt::Key_V, Qt::ControlModifier);
         },
         "Mar 2026"},
        {"Ctrl+V over the selected date",
         [clipboard](DateEditTest& t) {
             clipboard->setText(QStringLiteral("02 Mar 2026"));
             keyboard::selectAll(t.edit);
             keyboard::chord(t.edit, Qt::Key_V, Qt::ControlModifier);
         },
         "02 Mar 2026"},
    };
    for (const Case& c : cases) {
        edit->setDate(QDate(2026, 2, 13));
        edit->setFocus();
        c.keys(*this);
        if (c.clipboard) {
            EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.clipboard)) << c.name;
        }
        keyboard::tab(edit);
        EXPECT_EQ(edit->date(), QDate(2026, 3, 2)) << c.name;
        EXPECT_EQ(edit->text(), QStringLiteral("02 Mar 2026")) << c.name;
        EXPECT_TRUE(messages.shown().empty()) << c.name;
        messages.clear();
    }
}

// A paste is read as the whole text, over the selected date or into a
// section: a copied cell's line end is no part of it, a text of more lines
// is refused at the paste with the date's one message (never cut to its
// first line), and a paste with no text changes nothing.
TEST_F(DateEditTest, APasteIsTakenWholeOrRefusedAtThePaste)
{
    enum class Where { OverAll, IntoSection };
    struct Case {
        const char* name;
        const char* pasted;   // null: an image and no text
        Where where;
        QDate expected;       // after Tab
        bool refused;         // at the paste, the text left as it was
    };
    const QDate kept(2026, 2, 13);
    const Case cases[] = {
        {"OneDate", "02 Mar 2026", Where::OverAll, QDate(2026, 3, 2), false},
        {"CopiedCellWithItsLineEnd", "02 Mar 2026\r\n", Where::OverAll, QDate(2026, 3, 2), false},
        {"TwoLines", "02 Mar 2026\r\n03 Mar 2026", Where::OverAll, kept, true},
        {"TwoWords", "Haul\r\nroad", Where::OverAll, kept, true},
        {"TwoLinesIntoASection", "Mar\nApr", Where::IntoSection, kept, true},
        {"LineFeedOnly", "\n", Where::OverAll, kept, false},
        {"NoText", nullptr, Where::OverAll, kept, false},
        {"NoTextIntoASection", nullptr, Where::IntoSection, kept, false},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setDate(kept);
        edit->setFocus();
        if (c.pasted) {
            clipboard->setText(QString::fromLatin1(c.pasted));
        } else {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            clipboard->setImage(image);
        }
        if (c.where == Where::OverAll) {
            keyboard::selectAll(edit);
        } else {
            after->setFocus();             // back in by Shift+Tab: a section selected
            keyboard::backtab(after);
            ASSERT_TRUE(edit->hasFocus());
        }
        if (c.refused)
            messages.expect(platform::Answer::Ok);
        const QString before = edit->text();
        keyboard::chord(edit, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(messages.shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Date entry error"));
        }
        if (c.refused || !c.pasted) {
            EXPECT_EQ(edit->text(), before);
        }
        keyboard::tab(edit);
        EXPECT_EQ(edit->date(), c.expected);
        EXPECT_EQ(messages.shown().size(), c.refused ? 1u : 0u) << "the text left is the date it was";
        messages.clear();
    }
}

// A click leaves the cursor inside a section with nothing selected; digits
// typed then replace that section, as after a double click.
TEST_F(DateEditTest, DigitsTypedAfterAClickReplaceTheSection)
{
    struct Case {
        int at;   // the character clicked
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {1, "12", QDate(2026, 2, 12)},   // inside the day
        {0, "7", QDate(2026, 2, 7)},
        {9, "2027", QDate(2027, 2, 13)},   // inside the year
    };
    auto* line = edit->findChild<QLineEdit*>();
    for (const Case& c : cases) {
        edit->setDate(QDate(2026, 2, 13));
        edit->setFocus();
        line->setCursorPosition(c.at);
        const QPoint where = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        line->deselect();
        QTest::mouseClick(line, Qt::LeftButton, {}, where);
        ASSERT_FALSE(line->hasSelectedText()) << c.typed;
        keyboard::type(edit, QString::fromLatin1(c.typed));
        EXPECT_FALSE(edit->typingWhole()) << c.typed;
        after->setFocus();
        EXPECT_EQ(edit->date(), c.expected) << c.typed;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Without select-all, keys edit the section under the cursor as before.
TEST_F(DateEditTest, ArrowKeysAndDigitsStillEditBySection)
{
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->date(), QDate(2026, 2, 14));
    edit->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->date(), QDate(2025, 2, 14));
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    keyboard::type(edit, QStringLiteral("05"));
    EXPECT_FALSE(edit->typingWhole());
    keyboard::tab(edit);
    EXPECT_EQ(edit->date(), QDate(2025, 2, 5));

    // Escape while typing over the whole text puts the date back.
    edit->setFocus();
    typeOver(QStringLiteral("01 Jan"));
    keyboard::escape(edit);
    EXPECT_FALSE(edit->typingWhole());
    EXPECT_EQ(edit->text(), QStringLiteral("05 Feb 2025"));
    EXPECT_EQ(edit->date(), QDate(2025, 2, 5));
}

// The program's reading of dates reaches every date field made after it is
// set, a bare one in a window of no form too: the field shows the reading's
// format, asked again at each showing, keeps to its days from the first date
// set, reads typing by it and refuses with its message. A field made before
// keeps its own display format.
TEST_F(DateEditTest, TheProgramsReadingReachesAFieldOfNoForm)
{
    static QString format;
    format = QStringLiteral("yyyy-MM-dd");
    const auto iso = [] { return format; };
    // Reads a day and a month with or without their leading zeros, which
    // the format alone would refuse.
    const auto read = [](const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy")); };
    const QString refusal = QStringLiteral("No such day");
    struct Restore {
        ~Restore() { platform::setDateReading(platform::DateReading{}); }
    } restore;
    platform::setDateReading({iso, read, refusal, QDate(2000, 1, 1), QDate(2099, 12, 31)});

    QWidget bare;
    auto* field = new DateEdit(&bare);
    field->setDate(QDate(1990, 6, 1));   // before the first day: the first day
    field->setMessages(messages);
    auto* next = new QLineEdit(&bare);
    next->move(0, 40);
    EXPECT_FALSE(edit->hasReading());
    EXPECT_EQ(edit->displayFormat(), QStringLiteral("dd MMM yyyy"));
    ASSERT_TRUE(field->hasReading());
    EXPECT_EQ(field->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(field->date(), QDate(2000, 1, 1));
    EXPECT_EQ(field->maximumDate(), QDate(2099, 12, 31));
    format = QStringLiteral("dd/MM/yyyy");   // the locale's format changed before the window shows
    bare.show();
    QApplication::setActiveWindow(&bare);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare));
    EXPECT_EQ(field->text(), QStringLiteral("01/01/2000"));

    struct Case {
        const char* typed;
        QDate expected;   // invalid: refused, the date kept
    };
    const Case cases[] = {
        {"5.3.2026", QDate(2026, 3, 5)},
        {"31.12.2099", QDate(2099, 12, 31)},
        {"31.12.1999", QDate()},   // a day before the reading's first
        {"2026-03-05", QDate()},   // the format shown, which this reading does not take
        {"31.2.2026", QDate()},
    };
    for (const Case& c : cases) {
        field->setDate(QDate(2026, 1, 2));
        field->setFocus();
        messages.clear();
        if (!c.expected.isValid())
            messages.expect(platform::Answer::Ok);
        keyboard::typeOver(field, QString::fromLatin1(c.typed));
        keyboard::tab(field);
        EXPECT_EQ(field->date(), c.expected.isValid() ? c.expected : QDate(2026, 1, 2)) << c.typed;
        ASSERT_EQ(messages.shown().size(), c.expected.isValid() ? 0u : 1u) << c.typed;
        if (!c.expected.isValid()) {
            EXPECT_EQ(messages.shown()[0].text, refusal) << c.typed;
            keyboard::escape(field);
        }
    }
}

} // namespace
