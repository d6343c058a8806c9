/*
 * Opens the platform colour dialog at a record colour and converts the pick back; cancelling gives
 * an empty optional.
 */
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

} // namespace platform
