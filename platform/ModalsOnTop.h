#pragma once

class QCoreApplication;
class QWidget;

namespace platform {

// A window of the program kept above the others (the actual editor, the
// label details) would cover a modal window opened below it, and the modal
// window then blocks a program that shows nothing to answer. Installed once
// on the application, this keeps every modal window (a form run by exec or
// open, a file, colour, font or print dialog, a message box) above them for
// as long as it is up: while such a window shows, it gets the stay-on-top
// hint before it is mapped, and a transient parent by which the window
// manager keeps it above the program's windows when one of them is raised
// (ModalsOnTop.cpp); it gives both back when it hides.
void installModalsOnTop(QCoreApplication& app);

// A visible window of the program other than `except` that stays on top.
bool anyWindowStaysOnTop(const QWidget* except = nullptr);

} // namespace platform
