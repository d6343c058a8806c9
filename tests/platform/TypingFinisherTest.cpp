#include "platform/TypingFinisher.h"

#include "platform/CheckedLineEdit.h"
#include "platform/DateEdit.h"
#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
        // An editor's close stores what it holds.
        platform::setCloseStores(window, messages);
        window.date->setMessages(messages);
        window.resize(300, 150);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.onUnexpected = boxes::unexpectedFails;
    }

    // A close answered "go back" leaves the typing; the window going away
    // at the end is no planner's action.
    void TearDown() override { platform::dropTyping(window); }

    // The messages outlive the window: its field may still end its typing as it goes.
    platform::ScriptedMessageBoxes messages;
    EditorWindow window;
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

// A window with the widgets a press may land on beside a date field.
class PressWindow : public QWidget {
public:
    PressWindow()
    {
        auto* layout = new QVBoxLayout(this);
        date = new DateEdit(this);
        date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        date->setDate(QDate(2026, 2, 13));
        label = new QLabel(QStringLiteral("Label"), this);
        tabs = new QTabBar(this);
        tabs->addTab(QStringLiteral("One"));
        tabs->addTab(QStringLiteral("Two"));
        tabs->setFocusPolicy(Qt::NoFocus);
        splitter = new QSplitter(this);
        splitter->addWidget(new QWidget(splitter));
        splitter->addWidget(new QWidget(splitter));
        button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, this, [this] { ++commands; });
        disabled = new QToolButton(this);
        disabled->setEnabled(false);
        model.setColumnCount(2);
        model.setRowCount(3);
        table = new QTableView(this);
        table->setModel(&model);
        table->setFocusPolicy(Qt::NoFocus);
        table->horizontalHeader()->setFocusPolicy(Qt::NoFocus);
        for (QWidget* w : std::initializer_list<QWidget*>{date, label, tabs, splitter, button, disabled, table})
            layout->addWidget(w);
    }

    DateEdit* date;
    QLabel* label;
    QTabBar* tabs;
    QSplitter* splitter;
    QToolButton* button;
    QToolButton* disabled;
    QTableView* table;
    QStandardItemModel model;
    int commands = 0;
};

struct Presses : ::testing::Test {
    void SetUp() override
    {
        window.date->setMessages(messages);
        window.resize(300, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void typeRefused()
    {
        window.date->setDate(QDate(2026, 2, 13));
        window.date->setFocus();
        keyboard::typeOver(window.date, QStringLiteral("31 Feb 2026"));
        ASSERT_TRUE(window.date->typingWhole());
    }

    platform::ScriptedMessageBoxes messages;
    PressWindow window;
};

// Only a press that runs a command ends the typing: a refused date then
// gives its message once and stops the press, the typing kept for its
// correction. Every other press leaves the typing as it is, and is not eaten.
TEST_F(Presses, OnlyAPressThatRunsACommandEndsTheTyping)
{
    struct Case {
        const char* name;
        std::function<void(PressWindow&)> press;
        bool ends;
    };
    const auto header = [](PressWindow& w) { return w.table->horizontalHeader()->viewport(); };
    const auto headerPress = [header](PressWindow& w) {
        QTest::mouseClick(header(w), Qt::LeftButton, {}, QPoint(10, header(w)->height() / 2));
    };
    const Case cases[] = {
        {"an enabled button", [](PressWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, true},
        {"a header that sorts",
         [headerPress](PressWindow& w) {
             w.table->setSortingEnabled(true);
             headerPress(w);
         },
         true},
        {"a header that moves its sections",
         [headerPress](PressWindow& w) {
             w.table->horizontalHeader()->setSectionsMovable(true);
             headerPress(w);
         },
         true},
        {"a header that runs nothing", headerPress, false},
        {"a label", [](PressWindow& w) { QTest::mouseClick(w.label, Qt::LeftButton); }, false},
        {"a tab bar",
         [](PressWindow& w) {
             QTest::mouseClick(w.tabs, Qt::LeftButton, {}, w.tabs->tabRect(1).center());
             EXPECT_EQ(w.tabs->currentIndex(), 1);
         },
         false},
        {"a splitter handle", [](PressWindow& w) { QTest::mouseClick(w.splitter->handle(1), Qt::LeftButton); }, false},
        {"the window's background", [](PressWindow& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(1, 1)); },
         false},
        {"a disabled button", [](PressWindow& w) { QTest::mouseClick(w.disabled, Qt::LeftButton); }, false},
        {"a right click on a button", [](PressWindow& w) { QTest::mouseClick(w.button, Qt::RightButton); }, false},
        {"a middle click on a button", [](PressWindow& w) { QTest::mouseClick(w.button, Qt::MiddleButton); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.table->setSortingEnabled(false);
        window.table->horizontalHeader()->setSectionsMovable(false);
        window.tabs->setCurrentIndex(0);
        window.commands = 0;
        messages.clear();
        typeRefused();
        if (c.ends)
            messages.expect(platform::Answer::Ok);
        c.press(window);
        EXPECT_EQ(messages.shown().size(), c.ends ? 1u : 0u);
        EXPECT_EQ(window.commands, 0);
        // The press left the keyboard where it was: the typing goes on.
        EXPECT_TRUE(window.date->typingWhole());
        EXPECT_EQ(window.date->text(), QStringLiteral("31 Feb 2026"));
        EXPECT_EQ(QApplication::focusWidget(), window.date);
        messages.expect(platform::Answer::Ok);
        keyboard::tab(window.date);
        EXPECT_EQ(messages.shown().size(), c.ends ? 2u : 1u);
        keyboard::escape(window.date);
        EXPECT_EQ(window.date->date(), QDate(2026, 2, 13));
    }
}

// A tab page's date typed wrong, then a click on another tab: the tab
// switches; the date, read as its field is hidden, is refused once.
TEST_F(Presses, ARefusedDateNeverEatsATabClick)
{
    QTabWidget tabs;
    auto* page = new QWidget;
    auto* date = new DateEdit(page);
    date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    date->setDate(QDate(2026, 2, 13));
    date->setMessages(messages);
    new QVBoxLayout(page);
    page->layout()->addWidget(date);
    tabs.addTab(page, QStringLiteral("Dates"));
    tabs.addTab(new QLineEdit, QStringLiteral("Details"));
    tabs.resize(300, 200);
    tabs.show();
    QApplication::setActiveWindow(&tabs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    date->setFocus();
    keyboard::typeOver(date, QStringLiteral("31 Feb 2026"));
    messages.expect(platform::Answer::Ok);
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(date->date(), QDate(2026, 2, 13));
}

// Opening the field's own calendar ends nothing: the date typed is read
// when the field is left.
TEST_F(Presses, TheFieldsOwnCalendarKeepsTheTyping)
{
    window.date->setCalendarPopup(true);
    window.date->setFocus();
    keyboard::typeOver(window.date, QStringLiteral("02 Mar 2026"));
    QStyleOptionSpinBox option;
    option.initFrom(window.date);
    option.subControls = QStyle::SC_SpinBoxDown;
    const QRect arrow = window.date->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown,
                                                              window.date);
    QTest::mouseClick(window.date, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget* calendar = window.date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(window.date->typingWhole());
    EXPECT_EQ(window.date->date(), QDate(2026, 2, 13));
    calendar->window()->close();
    window.date->setFocus();
    keyboard::tab(window.date);
    EXPECT_EQ(window.date->date(), QDate(2026, 3, 2));
}

// A message box that throws inside the finisher leaves it working.
TEST_F(Presses, TheFinisherOutlivesAnException)
{
    struct Throwing : platform::MessageBoxes {
        platform::Answer show(const platform::MessageBoxCall&) override { throw std::runtime_error("box"); }
    } throwing;
    window.date->setMessages(throwing);
    typeRefused();
    EXPECT_THROW(QTest::mouseClick(window.button, Qt::LeftButton), std::runtime_error);
    window.date->setMessages(messages);
    window.date->setFocus();
    keyboard::typeOver(window.date, QStringLiteral("02 Mar 2026"));
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_FALSE(window.date->typingWhole());
    EXPECT_EQ(window.date->date(), QDate(2026, 3, 2));
    EXPECT_EQ(window.commands, 1);
}

// A dialog with a date field, a number field that refuses what does not
// convert, OK and Cancel, as the program's dialogs have them.
class Dialog : public QDialog {
public:
    explicit Dialog(platform::MessageBoxes& messages)
    {
        auto* layout = new QVBoxLayout(this);
        date = new DateEdit(this);
        date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        date->setDate(QDate(2026, 2, 13));
        date->setMessages(messages);
        width = new QLineEdit(QStringLiteral("2"), this);
        widthCheck = platform::CheckedLineEdit::attach(
            *width, messages,
            {.refusalOf =
                 [](const QString& text) {
                     bool ok = false;
                     text.toInt(&ok);
                     return ok ? QString() : QStringLiteral("'%1' is not a valid integer value").arg(text);
                 },
             .stored = [this] { return QString::number(storedWidth); },
             .store = [this](const QString& text) { storedWidth = text.toInt(); }});
        command = new QPushButton(QStringLiteral("New..."), this);
        QObject::connect(command, &QPushButton::clicked, this, [this] {
            commandDate = date->date();
            commandWidth = storedWidth;
        });
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        closer = new QToolButton(this);
        QObject::connect(ok, &QPushButton::clicked, this, [this] {
            storedDate = date->date();
            accept();
        });
        platform::connectCancel(*cancel, *this);
        platform::connectClose(*closer, *this);
        layout->addWidget(date);
        layout->addWidget(width);
        layout->addWidget(command);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        layout->addWidget(closer);
    }

    DateEdit* date;
    QLineEdit* width;
    std::unique_ptr<platform::CheckedLineEdit> widthCheck;
    QPushButton* command;
    QDate commandDate;
    int commandWidth = 0;
    QPushButton* ok;
    QPushButton* cancel;
    QToolButton* closer;   // closes as the frame does
    QDate storedDate;
    int storedWidth = 2;
};

struct Leaving : ::testing::Test {
    void SetUp() override
    {
        messages.onUnexpected = boxes::unexpectedFails;
    }

    void open(Dialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    platform::ScriptedMessageBoxes messages;
};

struct Way {
    const char* name;
    std::function<void(Dialog&)> act;
};

const Way waysOut[] = {
    {"Cancel", [](Dialog& d) { QTest::mouseClick(d.cancel, Qt::LeftButton); }},
    {"Escape", [](Dialog&) {
         // The first gives back the stored value, the second closes.
         keyboard::escape(QApplication::focusWidget());
         keyboard::escape(QApplication::focusWidget());
     }},
    {"the frame's close", [](Dialog& d) { d.close(); }},
};

// A command that discards never reads what it throws away: no message, the
// dialog closes, nothing stored; a valid date typed is thrown away too.
TEST_F(Leaving, WhatDiscardsReadsNothing)
{
    const char* const typed[] = {"31 Feb 2026", "02 Mar 2026"};
    for (const Way& way : waysOut) {
        for (const char* text : typed) {
            SCOPED_TRACE(std::string(way.name) + ", " + text);
            Dialog dialog(messages);
            open(dialog);
            dialog.date->setFocus();
            keyboard::typeOver(dialog.date, QString::fromLatin1(text));
            way.act(dialog);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            EXPECT_EQ(dialog.date->date(), QDate(2026, 2, 13));
            EXPECT_FALSE(dialog.storedDate.isValid());
            EXPECT_TRUE(messages.shown().empty());
        }
    }
    // A number field's refused text is thrown away by Cancel without a word, too.
    Dialog dialog(messages);
    open(dialog);
    dialog.width->setFocus();
    keyboard::typeOver(dialog.width, QStringLiteral("1.5"));
    QTest::mouseClick(dialog.cancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.storedWidth, 2);
    EXPECT_TRUE(messages.shown().empty());
}

// Enter and keypad Enter on a refused date: the message once, the dialog
// stays on the field, nothing stored; a date taken is stored by OK.
TEST_F(Leaving, EnterOnARefusedDateKeepsTheDialog)
{
    const Way enters[] = {
        {"Enter", [](Dialog& d) { keyboard::returnKey(d.date); }},
        {"keypad Enter", [](Dialog& d) { keyboard::keypadEnter(d.date); }},
    };
    for (const Way& way : enters) {
        SCOPED_TRACE(way.name);
        Dialog dialog(messages);
        open(dialog);
        dialog.date->setFocus();
        keyboard::typeOver(dialog.date, QStringLiteral("31 Feb 2026"));
        messages.clear();
        messages.expect(platform::Answer::Ok);
        way.act(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), dialog.date);
        EXPECT_FALSE(dialog.storedDate.isValid());
        // Corrected, the same key stores it.
        keyboard::typeOver(dialog.date, QStringLiteral("02 Mar 2026"));
        way.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.storedDate, QDate(2026, 3, 2));
        EXPECT_EQ(messages.shown().size(), 1u);
    }
}

// A push button takes no keyboard by its click: a refused value stops its
// command with one message, and the typing stays in the field, with the
// keyboard, so that a correction typed at once is what the same button then
// stores. The date field and the number field promise the same.
TEST_F(Leaving, ARefusedValueStopsAPushButtonAndKeepsTheTyping)
{
    struct Field {
        const char* name;
        std::function<QWidget*(Dialog&)> widget;
        std::function<QString(Dialog&)> shown;
        const char* refused;
        const char* good;
        std::function<bool(Dialog&)> stored;
    };
    const Field fields[] = {
        {"date", [](Dialog& d) -> QWidget* { return d.date; }, [](Dialog& d) { return d.date->text(); },
         "31 Feb 2026", "02 Mar 2026",
         [](Dialog& d) { return d.storedDate == QDate(2026, 3, 2) || d.commandDate == QDate(2026, 3, 2); }},
        {"width", [](Dialog& d) -> QWidget* { return d.width; }, [](Dialog& d) { return d.width->text(); }, "1.5",
         "3", [](Dialog& d) { return d.storedWidth == 3 && (d.commandWidth == 3 || !d.isVisible()); }},
    };
    for (const Field& f : fields) {
        for (const char* button : {"command", "OK"}) {
            SCOPED_TRACE(std::string(f.name) + ", " + button);
            Dialog dialog(messages);
            open(dialog);
            QPushButton* pressed = std::string(button) == "OK" ? dialog.ok : dialog.command;
            f.widget(dialog)->setFocus();
            keyboard::typeOver(f.widget(dialog), QString::fromLatin1(f.refused));
            messages.clear();
            messages.expect(platform::Answer::Ok);
            QTest::mouseClick(pressed, Qt::LeftButton);
            EXPECT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(dialog.storedDate.isValid());
            EXPECT_FALSE(dialog.commandDate.isValid());
            EXPECT_EQ(dialog.storedWidth, 2);
            EXPECT_EQ(QApplication::focusWidget(), f.widget(dialog));
            EXPECT_EQ(f.shown(dialog), QString::fromLatin1(f.refused));

            keyboard::typeOver(QApplication::focusWidget(), QString::fromLatin1(f.good));
            QTest::mouseClick(pressed, Qt::LeftButton);
            EXPECT_TRUE(f.stored(dialog));
            EXPECT_EQ(messages.shown().size(), 1u);
        }
    }
}

// A close that stores reads the typing; a refused value is met by one
// question: Yes drops it and closes, No goes back to the field with the
// typing kept. The date field and the number field promise the same, and the
// window's Close button asks as its frame does, never with a command's
// message first.
TEST_F(Leaving, AStoringCloseAsksOnceAboutARefusedValue)
{
    struct Field {
        const char* name;
        std::function<QWidget*(Dialog&)> widget;
        const char* refused;
        const char* good;
        const char* message;
        std::function<QString(Dialog&)> stored;
        QString before;
        QString after;
    };
    const Field fields[] = {
        {"date", [](Dialog& d) -> QWidget* { return d.date; }, "31 Feb 2026", "02 Mar 2026", "Date entry error",
         [](Dialog& d) { return d.date->date().toString(Qt::ISODate); }, QStringLiteral("2026-02-13"),
         QStringLiteral("2026-03-02")},
        {"width", [](Dialog& d) -> QWidget* { return d.width; }, "1.5", "3", "'1.5' is not a valid integer value",
         [](Dialog& d) { return QString::number(d.storedWidth); }, QStringLiteral("2"), QStringLiteral("3")},
    };
    const Way closes[] = {
        {"the frame", [](Dialog& d) { d.close(); }},
        {"the Close button", [](Dialog& d) { QTest::mouseClick(d.closer, Qt::LeftButton); }},
    };
    for (const Way& way : closes) {
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(f.name) + ", " + way.name);
            Dialog dialog(messages);
            platform::setCloseStores(dialog, messages);
            open(dialog);
            f.widget(dialog)->setFocus();
            messages.clear();
            keyboard::typeOver(f.widget(dialog), QString::fromLatin1(f.refused));
            // No: back to the field, the typing kept for its correction.
            messages.expect(platform::Answer::No);
            way.act(dialog);
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(messages.shown()[0].text.startsWith(QString::fromLatin1(f.message)));
            EXPECT_EQ(messages.shown()[0].buttons, platform::Buttons::YesNo);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), f.widget(dialog));
            EXPECT_EQ(f.stored(dialog), f.before);
            // Yes: the value dropped, the window closes, no second word.
            messages.expect(platform::Answer::Yes);
            way.act(dialog);
            EXPECT_EQ(messages.shown().size(), 2u);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(f.stored(dialog), f.before);
            // A good value is read by the close.
            open(dialog);
            f.widget(dialog)->setFocus();
            keyboard::typeOver(f.widget(dialog), QString::fromLatin1(f.good));
            way.act(dialog);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(f.stored(dialog), f.after);
            EXPECT_EQ(messages.shown().size(), 2u);
        }
    }
}

} // namespace
