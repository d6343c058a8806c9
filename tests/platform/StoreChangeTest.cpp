#include "platform/EditorRegistration.h"
#include "platform/StoreChange.h"
#include "platform/StoreEditors.h"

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
    platform::StoreEditors editors;
    QWidget window;
    model::ProjectStore now;
    {
        platform::EditorRegistration registration(editors, editor, window);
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

} // namespace
