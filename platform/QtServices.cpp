/*
 * Builds the live dialog, clipboard, printer and editor services that the application hands out
 * together.
 */
#include "platform/QtServices.h"

namespace platform {

QtServices::QtServices(QWidget* parent)
    : messages(parent), fileDialogs(parent), printer(parent), fonts(parent), colours(parent)
{
}

} // namespace platform
