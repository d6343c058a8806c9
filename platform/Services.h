#pragma once

namespace platform {

class MessageBoxes;
class FileDialogs;
class DialogRunner;
class Clipboard;
class Printer;
class FontDialogs;
class ColourDialogs;
class StoreEditors;

// The platform services a form is handed when it is shown. The main window
// owns the real ones; tests hand in scripted ones (tests/fakes/ScriptedServices.h).
struct Services {
    MessageBoxes& messages;
    FileDialogs& fileDialogs;
    DialogRunner& dialogs;
    Clipboard& clipboard;
    Printer& printer;
    FontDialogs& fonts;
    ColourDialogs& colours;
    StoreEditors& editors;
};

} // namespace platform
