#pragma once

#include <QDialog>

namespace platform {

// Runs a modal dialog and returns its result, so tests can answer dialogs.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

class ExecDialogRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

} // namespace platform
