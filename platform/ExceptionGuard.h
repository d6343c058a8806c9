#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace platform {

class MessageBoxes;

// Runs a handler; an exception that escapes it is shown in a message box and
// the program goes on. Returns false when the handler did not complete.
bool guarded(MessageBoxes& messages, const std::function<void()>& handler);

// The application object: an exception escaping any event handler is shown
// and the event loop goes on, as the slots' own guards would do. It also
// sets the program's window rules (WindowRules.h).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

QString exceptionText(const std::exception_ptr& error);

} // namespace platform
