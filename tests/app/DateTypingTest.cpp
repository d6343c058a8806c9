// A date field as the program makes it (made outside any form, it has the
// program's reading of dates all the same), typed into as planners of each
// locale type a date.
#include "model/DayNumber.h"
#include "platform/DateEdit.h"

#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/chart/ProgramDateReading.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::DateEdit;

// The default locale's short date format with the year in four digits, as
// the program shows dates.
QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// A date field between two others, as in the dialogs.
struct LocaleForm {
    explicit LocaleForm(platform::MessageBoxes& messages)
    {
        before = new QLineEdit(&window);
        model::setShortDateFormat(QLocale().dateFormat(QLocale::ShortFormat));
        edit = new DateEdit(&window);   // the program's reading, as every field gets it
        edit->move(0, 30);
        edit->setMessages(messages);
        after = new QLineEdit(&window);
        after->move(0, 60);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        line = edit->findChild<QLineEdit*>();
    }
    // The point of the line edit where a click puts the cursor before `at`.
    QPoint pointAt(int at) const
    {
        const int old = line->cursorPosition();
        line->setCursorPosition(at);
        const QPoint where = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        line->setCursorPosition(old);
        return where;
    }

    QWidget window;
    QLineEdit* before = nullptr;
    DateEdit* edit = nullptr;
    QLineEdit* after = nullptr;
    QLineEdit* line = nullptr;
};

// Switches the default locale for one test.
struct InLocale {
    explicit InLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~InLocale()
    {
        QLocale::setDefault(previous);
        model::setShortDateFormat(QString());
    }
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;

    const QLocale previous;
};

using FormStep = std::function<void(LocaleForm&)>;

// The ways a planner reaches a date field before typing a whole date.
const std::pair<const char*, FormStep> kEntries[] = {
    {"Tab", [](LocaleForm& f) { f.before->setFocus(); keyboard::tab(f.before); }},
    {"Shift+Tab", [](LocaleForm& f) { f.after->setFocus(); keyboard::backtab(f.after); }},
    {"click at the start of the day",
     [](LocaleForm& f) {
         f.before->setFocus();
         QTest::mouseClick(f.line, Qt::LeftButton, {}, f.pointAt(0));
     }},
    {"double click",
     [](LocaleForm& f) {
         f.before->setFocus();
         QTest::mouseDClick(f.line, Qt::LeftButton, {}, f.line->rect().center());
     }},
    {"Ctrl+A", [](LocaleForm& f) { f.edit->setFocus(); keyboard::selectAll(f.edit); }},
};

// And the ways the typing ends.
const std::pair<const char*, FormStep> kEndings[] = {
    {"Tab", [](LocaleForm& f) { keyboard::tab(f.edit); }},
    {"Enter", [](LocaleForm& f) { keyboard::returnKey(f.edit); }},
    {"click elsewhere", [](LocaleForm& f) { QTest::mouseClick(f.after, Qt::LeftButton); }},
    {"a command", [](LocaleForm& f) { f.edit->finishTyping(); }},
};

// A whole date typed as a planner of each locale writes it, one-digit day
// and month, leading zeros or a two-digit year where the locale writes one,
// ends as the date typed, however the field was reached and the typing
// ended. A text that is no date gives the message and keeps the old date;
// the typing stays for its correction, unless a click went elsewhere.
TEST(DateEditTyping, AWholeDateTypedEndsAsTheDateTyped)
{
    struct Case {
        const char* locale;
        QDate old;
        const char* typed;
        QDate expected;   // invalid: "Date entry error", the old date kept
    };
    const Case cases[] = {
        {"en_GB", QDate(2027, 12, 1), "3/5/2026", QDate(2026, 5, 3)},
        {"en_GB", QDate(2027, 12, 1), "01/02/2027", QDate(2027, 2, 1)},
        {"en_GB", QDate(2027, 2, 12), "05/03/2027", QDate(2027, 3, 5)},
        {"en_GB", QDate(2027, 2, 12), "5/03/2027", QDate(2027, 3, 5)},
        {"en_GB", QDate(2062, 7, 20), "12/05/2026", QDate(2026, 5, 12)},
        {"en_GB", QDate(2027, 2, 12), "3/5/26", {}},   // the locale writes four digits
        {"en_GB", QDate(2027, 2, 12), "31/02/2027", {}},
        {"en_GB", QDate(2027, 2, 12), "34/5/2027", {}},
        {"de_DE", QDate(2027, 12, 1), "3.5.2026", QDate(2026, 5, 3)},
        {"de_DE", QDate(2027, 12, 1), "03.05.2026", QDate(2026, 5, 3)},
        {"de_DE", QDate(2027, 12, 1), "3.5.26", QDate(2026, 5, 3)},
        {"de_DE", QDate(2027, 12, 1), "3/5/2026", {}},
        {"en_US", QDate(2027, 12, 1), "4/3/2026", QDate(2026, 4, 3)},
        {"en_US", QDate(2027, 12, 1), "04/03/2026", QDate(2026, 4, 3)},
        {"en_US", QDate(2027, 12, 1), "4/3/26", QDate(2026, 4, 3)},
        {"en_US", QDate(2027, 12, 1), "13/3/2026", {}},
        {"C", QDate(2026, 2, 13), "11 May 2026", QDate(2026, 5, 11)},
        {"C", QDate(2026, 2, 13), "1 May 2026", QDate(2026, 5, 1)},
    };
    platform::ScriptedMessageBoxes messages;
    messages.onUnexpected = boxes::unexpectedFails;
    for (const Case& c : cases) {
        const InLocale locale(c.locale);
        LocaleForm form(messages);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
        for (const auto& [entry, enter] : kEntries) {
            for (const auto& [ending, end] : kEndings) {
                const std::string what =
                    std::string(c.locale) + " " + c.typed + ", entered by " + entry + ", ended by " + ending;
                form.edit->setDate(c.old);
                form.after->setFocus();
                messages.clear();
                if (!c.expected.isValid())
                    messages.expect(platform::Answer::Ok);
                enter(form);
                ASSERT_TRUE(form.edit->hasFocus()) << what;
                keyboard::type(form.edit, QString::fromLatin1(c.typed));
                end(form);
                const QDate expected = c.expected.isValid() ? c.expected : c.old;
                EXPECT_EQ(form.edit->date(), expected) << what;
                ASSERT_EQ(messages.shown().size(), c.expected.isValid() ? 0u : 1u) << what;
                if (!c.expected.isValid() && std::string(ending) != "click elsewhere") {
                    EXPECT_EQ(form.edit->text(), QString::fromLatin1(c.typed)) << what;
                    EXPECT_TRUE(form.edit->typingWhole()) << what;
                    EXPECT_TRUE(form.edit->hasFocus()) << what;
                    keyboard::escape(form.edit);
                }
                EXPECT_EQ(form.edit->text(), QLocale().toString(expected, shortDateFormat())) << what;
                EXPECT_FALSE(form.edit->typingWhole()) << what;
                if (c.expected.isValid() && std::string(ending) == "Tab") {
                    EXPECT_TRUE(form.after->hasFocus()) << what;   // Tab leaves the field
                }
            }
        }
    }
}

// While a whole date is typed, the arrows, Home and End move the cursor in
// the typed text, with Shift they select, and the keys then edit at the
// cursor: a typo is corrected before the date is read. Up and Down end
// nothing either.
TEST(DateEditTyping, KeysMoveTheCursorInsideATypedDate)
{
    const InLocale locale("en_GB");
    platform::ScriptedMessageBoxes messages;
    messages.onUnexpected = boxes::unexpectedFails;
    LocaleForm form(messages);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    const auto keys = [](std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> pressed) {
        return [list = std::vector(pressed)](LocaleForm& f) {
            for (const auto& [key, modifiers] : list)
                keyboard::chord(f.edit, key, modifiers);
        };
    };
    const auto text = [](const char* typed) {
        return [typed](LocaleForm& f) { keyboard::type(f.edit, QString::fromLatin1(typed)); };
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    struct Case {
        const char* name;
        const char* typed;
        std::vector<FormStep> then;
        QDate expected;
    };
    const Case cases[] = {
        {"Left twice, Delete twice", "12/05/2062",
         {keys({{Qt::Key_Left, none}, {Qt::Key_Left, none}, {Qt::Key_Delete, none}, {Qt::Key_Delete, none}}),
          text("26")},
         QDate(2026, 5, 12)},
        {"Left, Backspace", "12/05/20266", {keys({{Qt::Key_Left, none}, {Qt::Key_Backspace, none}})},
         QDate(2026, 5, 12)},
        {"Home", "2/05/2026", {keys({{Qt::Key_Home, none}}), text("1")}, QDate(2026, 5, 12)},
        {"Home, then End", "2/05/2026",
         {keys({{Qt::Key_Home, none}}), text("1"), keys({{Qt::Key_End, none}, {Qt::Key_Backspace, none}}), text("7")},
         QDate(2027, 5, 12)},
        {"Shift+Left", "12/05/2062", {keys({{Qt::Key_Left, shift}, {Qt::Key_Left, shift}}), text("26")},
         QDate(2026, 5, 12)},
        {"Right, Shift+End", "12/05/2062",
         {keys({{Qt::Key_Home, none}}), keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none},
                                             {Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}),
          keys({{Qt::Key_End, shift}}), text("2026")},
         QDate(2026, 5, 12)},
        {"Up and Down", "12/05/2026", {keys({{Qt::Key_Up, none}, {Qt::Key_Down, none}})}, QDate(2026, 5, 12)},
    };
    for (const Case& c : cases) {
        for (const auto& [ending, end] : kEndings) {
            const std::string what = std::string(c.name) + ", ended by " + ending;
            form.edit->setDate(QDate(2027, 2, 13));
            form.edit->setFocus();
            keyboard::typeOver(form.edit, QString::fromLatin1(c.typed));
            for (const FormStep& step : c.then)
                step(form);
            EXPECT_TRUE(form.edit->typingWhole()) << what;
            EXPECT_EQ(form.edit->date(), QDate(2027, 2, 13)) << what;   // nothing read yet
            end(form);
            EXPECT_EQ(form.edit->date(), c.expected) << what;
            EXPECT_TRUE(messages.shown().empty()) << what;
            messages.clear();
        }
    }
}

// Digits typed into one section after Tab, Shift+Tab or a click edit that
// section; a key the section cannot take is no date typed, and gives the
// message rather than a date made of what the section kept.
TEST(DateEditTyping, DigitsTypedIntoOneSectionEditItOrGiveTheMessage)
{
    const InLocale locale("en_GB");
    platform::ScriptedMessageBoxes messages;
    messages.onUnexpected = boxes::unexpectedFails;
    LocaleForm form(messages);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    const FormStep tab = kEntries[0].second;
    const FormStep backtab = kEntries[1].second;
    const auto clickAt = [](int at) {
        return [at](LocaleForm& f) {
            f.before->setFocus();
            QTest::mouseClick(f.line, Qt::LeftButton, {}, f.pointAt(at));
        };
    };
    struct Case {
        const char* name;
        FormStep enter;
        const char* typed;
        QDate expected;   // invalid: the message, the old date kept
    };
    const Case cases[] = {   // over 01/12/2027
        {"Tab, a day", tab, "5", QDate(2027, 12, 5)},
        {"Tab, a day with its zero", tab, "05", QDate(2027, 12, 5)},
        {"Tab, no day", tab, "34", {}},
        {"Shift+Tab, a year", backtab, "2030", QDate(2030, 12, 1)},
        {"a click in the month", clickAt(4), "3", QDate(2027, 3, 1)},
        {"a click in the month, no month", clickAt(4), "13", {}},
    };
    for (const Case& c : cases) {
        for (const auto& [ending, end] : kEndings) {
            if (std::string(ending) == "Tab")
                continue;   // in a section, Tab moves on to the next one
            const std::string what = std::string(c.name) + ", ended by " + ending;
            form.edit->setDate(QDate(2027, 12, 1));
            form.after->setFocus();
            messages.clear();
            if (!c.expected.isValid())
                messages.expect(platform::Answer::Ok);
            c.enter(form);
            keyboard::type(form.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(form.edit->typingWhole(), !c.expected.isValid()) << what;
            end(form);
            EXPECT_EQ(form.edit->date(), c.expected.isValid() ? c.expected : QDate(2027, 12, 1)) << what;
            EXPECT_EQ(messages.shown().size(), c.expected.isValid() ? 0u : 1u) << what;
        }
    }
}

// A double click anywhere in the date selects all of it, not the section
// under the pointer.
TEST(DateEditTyping, ADoubleClickSelectsTheWholeDate)
{
    const InLocale locale("en_GB");
    platform::ScriptedMessageBoxes messages;
    LocaleForm form(messages);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    form.edit->setDate(QDate(2062, 7, 20));
    for (const int at : {1, 4, 8}) {
        form.before->setFocus();
        QTest::mouseDClick(form.line, Qt::LeftButton, {}, form.pointAt(at));
        EXPECT_EQ(form.line->selectedText(), QStringLiteral("20/07/2062")) << at;
    }
}

} // namespace
