#pragma once

#include "platform/ColourDialogs.h"
#include "tests/fakes/Recorded.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Records the colour each dialog opened with and answers from a queue. A
// dialog with no queued answer is unexpected: it is reported through
// onUnexpected and cancelled.
class ScriptedColourDialogs : public ColourDialogs {
public:
    std::optional<Colour> askColour(Colour initial) override;

    void expect(std::optional<Colour> answer) { m_answers.push_back(answer); }
    void expectCancel() { m_answers.push_back(std::nullopt); }
    const Recorded<Colour>& shown() const { return m_shown; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }

    std::function<void(Colour initial)> onUnexpected;

private:
    std::deque<std::optional<Colour>> m_answers;
    Recorded<Colour> m_shown;
};

} // namespace platform
