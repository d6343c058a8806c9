#pragma once

#include "platform/Services.h"
#include "platform/StoreEditors.h"
#include "tests/fakes/FakePrinter.h"
#include "tests/fakes/MemoryClipboard.h"
#include "tests/fakes/ScriptedColourDialogs.h"
#include "tests/fakes/ScriptedDialogRunner.h"
#include "tests/fakes/ScriptedFileDialogs.h"
#include "tests/fakes/ScriptedFontDialogs.h"
#include "tests/fakes/ScriptedMessageBoxes.h"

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
