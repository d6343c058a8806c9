/*
 * Records each dialog's starting colour before answering from the queue front, so even an
 * unexpected dialog shows in shown().
 */
#include "tests/fakes/ScriptedColourDialogs.h"

namespace platform {

std::optional<Colour> ScriptedColourDialogs::askColour(Colour initial)
{
    m_shown.push_back(initial);
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(initial);
        return std::nullopt;
    }
    const std::optional<Colour> answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace platform
