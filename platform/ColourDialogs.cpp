#include "platform/ColourDialogs.h"

#include "platform/Colours.h"

#include <QColorDialog>

namespace platform {

std::optional<Colour> QtColourDialogs::askColour(Colour initial)
{
    const QColor chosen = QColorDialog::getColor(toQColor(initial), m_parent);
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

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
