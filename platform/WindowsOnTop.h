#pragma once

class QCoreApplication;
class QWidget;

namespace platform {

// Some windows of the program are kept above the others (the actual editor,
// the label details). A window opened or raised by a command must still come
// up above every other window of the program, or the planner types into a
// window they cannot see, and a modal one blocks a program that shows
// nothing to answer. Installed once on the application, while a window that
// stays on top is visible:
// - a modal window (a form run by exec or open, a file, colour, font or
//   print dialog, a message box) gets the stay-on-top hint before it is
//   mapped, and a transient parent by which the window manager keeps it
//   above the program's windows when one of them is raised (WindowsOnTop.cpp);
// - any other window of the program but the main one (the window at the top
//   of the chain of parents, which the others float over) gets the hint as
//   it shows, and as it becomes the active window (raised by a command, or
//   clicked) it gets it and is raised: it is in the same layer as the windows
//   that stay on top, and above them.
// A window gives back what it was lent when it hides; the modeless ones give
// back the hint, too, once no window stays on top by its own hint.
void installWindowsOnTop(QCoreApplication& app);

// A visible window of the program other than `except` that stays on top.
bool anyWindowStaysOnTop(const QWidget* except = nullptr);

} // namespace platform
