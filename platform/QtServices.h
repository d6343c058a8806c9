#pragma once

#include "platform/Clipboard.h"
#include "platform/ColourDialogs.h"
#include "platform/DialogRunner.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/StoreEditors.h"

class QWidget;

namespace platform {

// The real services, their dialogs parented to the main window (may be null).
// Services holds references into this bundle, so it stays where it was made.
class QtServices {
public:
    explicit QtServices(QWidget* parent = nullptr);
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    Services& services() { return m_services; }

    QtMessageBoxes messages;
    QtFileDialogs fileDialogs;
    ExecDialogRunner dialogs;
    QtClipboard clipboard;
    QtPrinter printer;
    QtFontDialogs fonts;
    QtColourDialogs colours;
    StoreEditors editors;

private:
    Services m_services{messages, fileDialogs, dialogs, clipboard, printer, fonts, colours, editors};
};

} // namespace platform
