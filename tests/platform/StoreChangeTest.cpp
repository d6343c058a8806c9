#include "platform/EditorRegistration.h"
#include "platform/StoreChange.h"
#include "platform/StoreEditors.h"
#include "tests/fakes/ScriptedServices.h"

#include "platform/DateEdit.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model {
class ProjectStore {};   // the editors list only passes it on; tests_platform links no model
}

namespace {

// Writes what it is asked into a shared log, so the order across editors shows.
class LoggingEditor : public platform::StoreEditor {
public:
    LoggingEditor(std::vector<std::string>& log, std::string name, bool gives = true)
        : m_log(log), m_name(std::move(name)), m_gives(gives)
    {
    }
    bool commitOrDiscard() override
    {
        m_log.push_back(m_name + " commit");
        if (onStore)
            onStore();
        return m_gives;
    }
    void refill() override { m_log.push_back(m_name + " refill"); }
    void projectReplaced(model::ProjectStore&) override
    {
        m_log.push_back(m_name + " replaced");
        if (onReplaced)
            onReplaced();
    }
    std::function<void()> onReplaced;
    std::function<void()> onStore;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_gives;
};

TEST(StoreChange, CommandRunsBetweenEveryEditorsCommitAndRefill)
{
    std::vector<std::string> log;
    LoggingEditor planned(log, "planned"), actual(log, "actual");
    platform::StoreEditors editors;
    editors.add(planned);
    editors.add(actual);
    EXPECT_TRUE(platform::changeStore(editors, [&] { log.push_back("change"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"planned commit", "actual commit", "change", "planned refill",
                                             "actual refill"}));
}

// The editor that runs a command (deleting its own rows) keeps its buffer in
// hand: it is neither asked to commit nor refilled by the bracket.
TEST(StoreChange, TheEditorRunningTheCommandIsLeftOut)
{
    std::vector<std::string> log;
    LoggingEditor wbs(log, "wbs"), planned(log, "planned");
    platform::StoreEditors editors;
    editors.add(wbs);
    editors.add(planned);
    EXPECT_TRUE(platform::changeStore(editors, [&] { log.push_back("change"); }, &wbs));
    EXPECT_EQ(log, (std::vector<std::string>{"planned commit", "change", "planned refill"}));
}

TEST(StoreChange, AnEditorKeepingItsBufferStopsTheCommand)
{
    std::vector<std::string> log;
    LoggingEditor stubborn(log, "planned", false), actual(log, "actual");
    platform::StoreEditors editors;
    editors.add(stubborn);
    editors.add(actual);
    EXPECT_FALSE(platform::changeStore(editors, [&] { log.push_back("change"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"planned commit"}));
}

// A hidden editor keeps no buffer to store for a change, but it keeps the
// project it was given: it hears when that one goes.
TEST(StoreChange, HiddenEditorsTakePartOnlyWhenTheProjectGoes)
{
    std::vector<std::string> log;
    LoggingEditor shown(log, "shown"), hidden(log, "hidden");
    platform::StoreEditors editors;
    editors.add(shown);
    editors.addHidden(hidden);
    EXPECT_FALSE(editors.empty());
    EXPECT_TRUE(platform::changeStore(editors, [&] { log.push_back("change"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"shown commit", "change", "shown refill"}));

    log.clear();
    model::ProjectStore now;
    EXPECT_TRUE(platform::changeStore(
        editors, [&] { editors.projectReplaced(now); }, nullptr, platform::StoreBracket::ProjectCloses));
    EXPECT_EQ(log, (std::vector<std::string>{"shown commit", "hidden commit", "shown replaced", "hidden replaced",
                                             "shown refill"}));
    editors.addHidden(shown);
    EXPECT_TRUE(editors.empty());
}

// Closing with its project, an editor may drop another (its owner destroys
// both): the one gone is not called after.
TEST(StoreChange, AnEditorGoneDuringTheReplacementIsNotCalled)
{
    std::vector<std::string> log;
    LoggingEditor first(log, "first");
    auto second = std::make_unique<LoggingEditor>(log, "second");
    platform::StoreEditors editors;
    editors.add(first);
    editors.add(*second);
    first.onReplaced = [&] {
        editors.remove(*second);
        second.reset();
    };
    model::ProjectStore now;
    editors.projectReplaced(now);
    EXPECT_EQ(log, (std::vector<std::string>{"first replaced"}));
}

// The registration follows the window: open while shown, kept while hidden,
// gone with the editor.
TEST(StoreChange, RegistrationFollowsTheWindowAndTheEditorsLife)
{
    std::vector<std::string> log;
    LoggingEditor editor(log, "editor");
    platform::ScriptedServices scripted;
    platform::StoreEditors& editors = scripted.editors;
    QWidget window;
    model::ProjectStore now;
    {
        platform::EditorRegistration registration(scripted.services(), editor, window);
        EXPECT_TRUE(editors.empty());
        window.show();
        EXPECT_FALSE(editors.empty());
        EXPECT_TRUE(editors.beforeChange());
        window.hide();
        EXPECT_TRUE(editors.empty());
        EXPECT_TRUE(editors.beforeChange());
        editors.projectReplaced(now);
        EXPECT_EQ(log, (std::vector<std::string>{"editor commit", "editor replaced"}));
        window.show();
    }
    log.clear();
    EXPECT_TRUE(editors.empty());
    editors.projectReplaced(now);
    EXPECT_TRUE(log.empty());
}

// Another window's command reads what is being typed in each open editor's
// window before that editor stores, the window not active (a refused date
// waits there silently for its correction): a refused date gives its message
// and stops a change; before the project closes it asks once, to drop it and
// go on or go back to it. Either way back, the window comes up with the
// typing and the keyboard in the field; nothing is stored. A date that reads
// is in the field before the editor stores.
TEST(StoreChange, TheBracketReadsWhatIsTypedInEveryEditorsWindow)
{
    using platform::Answer;
    using platform::StoreBracket;
    struct Case {
        const char* name;
        const char* typed;
        StoreBracket bracket;
        std::vector<Answer> answers;
        bool goesOn;
        QDate stored;   // the field's date as the editor stored
    };
    const Case cases[] = {
        {"a change, refused", "31 Feb 2026", StoreBracket::Change, {Answer::Ok}, false, {}},
        {"the project closes, gone back", "31 Feb 2026", StoreBracket::ProjectCloses, {Answer::No}, false, {}},
        {"the project closes, dropped", "31 Feb 2026", StoreBracket::ProjectCloses, {Answer::Yes}, true,
         QDate(2026, 2, 13)},
        {"a change, a good date", "02 Mar 2026", StoreBracket::Change, {}, true, QDate(2026, 3, 2)},
        {"the project closes, a good date", "02 Mar 2026", StoreBracket::ProjectCloses, {}, true, QDate(2026, 3, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedServices scripted;
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        QWidget main;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* date = new platform::DateEdit(&window);
        date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        date->setDate(QDate(2026, 2, 13));
        date->setMessages(scripted.messages);
        layout->addWidget(date);
        std::vector<std::string> log;
        LoggingEditor editor(log, "editor");
        std::vector<QDate> seen;
        editor.onStore = [&] { seen.push_back(date->date()); };
        platform::EditorRegistration registration(scripted.services(), editor, window);
        main.show();
        window.show();
        QApplication::setActiveWindow(&window);
        date->setFocus();
        keyboard::typeOver(date, QString::fromLatin1(c.typed));
        QApplication::setActiveWindow(&main);   // the command comes from the main window
        for (const Answer a : c.answers)
            scripted.messages.expect(a);

        EXPECT_EQ(scripted.editors.beforeChange(nullptr, c.bracket), c.goesOn);
        EXPECT_EQ(scripted.messages.shown().size(), c.answers.size());
        EXPECT_EQ(seen, c.goesOn ? std::vector<QDate>{c.stored} : std::vector<QDate>{});
        if (!c.goesOn) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(QApplication::focusWidget(), date);
            EXPECT_EQ(date->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(date->date(), QDate(2026, 2, 13));
        }
    }
}

} // namespace
