#include "platform/DateEdit.h"

#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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
        messages.onUnexpected = [](const platform::MessageBoxCall& call) {
            ADD_FAILURE() << "unexpected box: " << call.text.toStdString();
        };
    }
    void typeOver(const QString& text)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    QWidget window;
    DateEdit* edit = nullptr;
    QLineEdit* after = nullptr;
    platform::ScriptedMessageBoxes messages;
};

// Select-all and typing reads the whole text when the editing ends, by any
// of the ways it ends; a text that is no date keeps the old date.
TEST_F(DateEditTest, TypingOverTheWholeTextReadsItWhole)
{
    struct Case {
        const char* typed;
        std::function<void(DateEditTest&)> end;
        QDate expected;
        bool error;
    };
    const auto tab = [](DateEditTest& t) { QTest::keyClick(t.edit, Qt::Key_Tab); };
    const auto enter = [](DateEditTest& t) { QTest::keyClick(t.edit, Qt::Key_Enter, Qt::KeypadModifier); };
    const auto click = [](DateEditTest& t) { QTest::mouseClick(t.after, Qt::LeftButton); };
    const Case cases[] = {
        {"02 Mar 2026", tab, QDate(2026, 3, 2), false},
        {"02 Mar 2026", enter, QDate(2026, 3, 2), false},
        {"2 Mar 2026", click, QDate(2026, 2, 13), true},     // not the display format's two-digit day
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
        EXPECT_EQ(edit->text(), c.expected.toString(QStringLiteral("dd MMM yyyy"))) << c.typed;
        ASSERT_EQ(messages.shown().size(), c.error ? 1u : 0u) << c.typed;
        if (c.error) {
            EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Date entry error"));
        }
        messages.clear();
    }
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
    QTest::keyClicks(edit, QStringLiteral("05"));
    EXPECT_FALSE(edit->typingWhole());
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->date(), QDate(2025, 2, 5));

    // Escape while typing over the whole text puts the date back.
    edit->setFocus();
    typeOver(QStringLiteral("01 Jan"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->typingWhole());
    EXPECT_EQ(edit->text(), QStringLiteral("05 Feb 2025"));
    EXPECT_EQ(edit->date(), QDate(2025, 2, 5));
}

} // namespace
