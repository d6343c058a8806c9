#include "platform/StoreChange.h"
#include "platform/StoreEditors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
