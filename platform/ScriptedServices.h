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

#include <QString>

#include <functional>

namespace platform {

// The services a form is handed, all answerable by a test. Services holds
// references into this bundle, so it stays where it was made.
class ScriptedServices {
public:
    ScriptedServices() = default;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    Services& services() { return m_services; }

    // Sends every unexpected dialog or message box of any fake to one
    // function, with a line saying what was asked (tests: ADD_FAILURE there).
    void reportUnexpected(const std::function<void(const QString& what)>& report);

    ScriptedMessageBoxes messages;
    ScriptedFileDialogs fileDialogs;
    ScriptedDialogRunner dialogs;
    MemoryClipboard clipboard;
    FakePrinter printer;
    ScriptedFontDialogs fonts;
    ScriptedColourDialogs colours;
    StoreEditors editors;

private:
    Services m_services{messages, fileDialogs, dialogs, clipboard, printer, fonts, colours, editors};
};

} // namespace platform
