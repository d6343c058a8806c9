#include "tests/fakes/ScriptedFontDialogs.h"

#include <utility>

namespace platform {

std::optional<FontChoice> ScriptedFontDialogs::askFont(const FontChoice& initial)
{
    m_shown.push_back(initial);
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(initial);
        return std::nullopt;
    }
    // The choice is taken out of the optional, not the optional moved: GCC
    // then sees no unset string.
    if (!m_answers.front()) {
        m_answers.pop_front();
        return std::nullopt;
    }
    FontChoice choice = std::move(*m_answers.front());
    m_answers.pop_front();
    return choice;
}

} // namespace platform
