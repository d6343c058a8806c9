#pragma once

#include "platform/FontDialogs.h"
#include "tests/fakes/Recorded.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// Records the font each dialog opened with and answers from a queue. A
// dialog with no queued answer is unexpected: it is reported through
// onUnexpected and cancelled.
class ScriptedFontDialogs : public FontDialogs {
public:
    std::optional<FontChoice> askFont(const FontChoice& initial) override;

    void expect(std::optional<FontChoice> answer) { m_answers.push_back(std::move(answer)); }
    void expectCancel() { m_answers.push_back(std::nullopt); }
    const Recorded<FontChoice>& shown() const { return m_shown; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }

    std::function<void(const FontChoice& initial)> onUnexpected;

private:
    std::deque<std::optional<FontChoice>> m_answers;
    Recorded<FontChoice> m_shown;
};

} // namespace platform
