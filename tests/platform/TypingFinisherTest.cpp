#include "platform/TypingFinisher.h"

#include "platform/DateEdit.h"
#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::DateEdit;

// A window as the editors have it: a date picker, a text field that stores
// when it is left, and commands that take no focus (a tool button, a
// shortcut); each command and the close note what the fields held as they ran.
class EditorWindow : public QWidget {
public:
    EditorWindow()
    {
        auto* layout = new QVBoxLayout(this);
        date = new DateEdit(this);
        date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        date->setDate(QDate(2026, 2, 13));
        text = new QLineEdit(this);
        QObject::connect(text, &QLineEdit::editingFinished, this, [this] { stored = text->text(); });
        button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, this, [this] { ran(QStringLiteral("button")); });
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(Qt::Key_F9);
        addAction(shortcut);
        QObject::connect(shortcut, &QAction::triggered, this, [this] { ran(QStringLiteral("F9")); });
        layout->addWidget(date);
        layout->addWidget(text);
        layout->addWidget(button);
    }

    struct Seen {
        QString command;
        QDate date;
        QString stored;
    };
    void ran(const QString& command) { seen.push_back({command, date->date(), stored}); }

    DateEdit* date;
    QLineEdit* text;
    QToolButton* button;
    QString stored;
    std::vector<Seen> seen;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ran(QStringLiteral("close"));
        QWidget::closeEvent(event);
    }
};

struct TypingFinisher : ::testing::Test {
    void SetUp() override
    {
        window.date->setMessages(messages);
        window.resize(300, 150);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.onUnexpected = [](const platform::MessageBoxCall& call) {
            ADD_FAILURE() << "unexpected box: " << call.text.toStdString();
        };
    }

    EditorWindow window;
    platform::ScriptedMessageBoxes messages;
};

struct Ending {
    const char* name;
    std::function<void(EditorWindow&)> act;
    const char* command;
};

const Ending endings[] = {
    {"ToolButton", [](EditorWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, "button"},
    {"Shortcut", [](EditorWindow& w) { keyboard::chord(&w, Qt::Key_F9); }, "F9"},
    {"Close", [](EditorWindow& w) { w.close(); }, "close"},
};

// Each command that takes no focus runs after the date typed whole reached
// the picker, not before it.
TEST_F(TypingFinisher, CommandRunsWithTheDateJustTyped)
{
    for (const Ending& e : endings) {
        window.seen.clear();
        window.show();
        window.date->setDate(QDate(2026, 2, 13));
        window.date->setFocus();
        keyboard::typeOver(window.date, QStringLiteral("02 Mar 2026"));
        ASSERT_TRUE(window.date->typingWhole()) << e.name;
        e.act(window);
        ASSERT_EQ(window.seen.size(), 1u) << e.name;
        EXPECT_EQ(window.seen[0].command, QString::fromLatin1(e.command)) << e.name;
        EXPECT_EQ(window.seen[0].date, QDate(2026, 3, 2)) << e.name;
        EXPECT_FALSE(window.date->typingWhole()) << e.name;
    }
}

// A text that is no date is refused with its message, and the command does
// not run: the window stays open with the old date.
TEST_F(TypingFinisher, RefusedDateStopsTheCommand)
{
    for (const Ending& e : endings) {
        window.seen.clear();
        window.show();
        window.date->setDate(QDate(2026, 2, 13));
        window.date->setFocus();
        messages.clear();
        messages.expect(platform::Answer::Ok);
        keyboard::typeOver(window.date, QStringLiteral("31 Feb 2026"));
        e.act(window);
        EXPECT_TRUE(window.seen.empty()) << e.name;
        EXPECT_TRUE(window.isVisible()) << e.name;
        EXPECT_EQ(messages.shown().size(), 1u) << e.name;
        EXPECT_EQ(window.date->date(), QDate(2026, 2, 13)) << e.name;
    }
}

// A text field is left as a focus out leaves it, before the command, and
// keeps the focus for what is typed next.
TEST_F(TypingFinisher, TextFieldStoredBeforeTheCommand)
{
    window.text->setFocus();
    keyboard::type(window.text, QStringLiteral("Road Base"));
    QTest::mouseClick(window.button, Qt::LeftButton);
    ASSERT_EQ(window.seen.size(), 1u);
    EXPECT_EQ(window.seen[0].stored, QStringLiteral("Road Base"));
    EXPECT_EQ(QApplication::focusWidget(), window.text);
    // Stored once: the next real focus out finds nothing new.
    window.stored.clear();
    window.date->setFocus();
    EXPECT_TRUE(window.stored.isEmpty());
}

// A press on another window (the main window's menu bar) reads the typing
// first; clicks inside the field itself do not end it.
TEST_F(TypingFinisher, PressInAnotherWindowEndsTheTyping)
{
    QMenuBar other;
    other.show();
    window.date->setFocus();
    keyboard::typeOver(window.date, QStringLiteral("02 Mar 2026"));
    QTest::mouseClick(window.date->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(window.date->typingWhole());
    QTest::mousePress(&other, Qt::LeftButton);
    EXPECT_FALSE(window.date->typingWhole());
    EXPECT_EQ(window.date->date(), QDate(2026, 3, 2));
    QTest::mouseRelease(&other, Qt::LeftButton);
}

} // namespace
