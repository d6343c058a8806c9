/*
 * Turns exceptions that escape a handler, or any event the application delivers, into an error
 * message box and lets the program go on.
 */
#include "platform/ExceptionGuard.h"

#include "platform/MessageBoxes.h"
#include "platform/WindowRules.h"

namespace platform {

QString exceptionText(const std::exception_ptr& error)
{
    try {
        // Rethrowing is the way to look inside an exception_ptr. A std::exception gives its what()
        // text read in the local 8-bit encoding; anything else gives a fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool guarded(MessageBoxes& messages, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        const QString text = exceptionText(std::current_exception());
        // An exception thrown while showing the message is swallowed too, so nothing leaves the
        // guard.
        try {
            messages.error(text, QStringLiteral("Error"));
        } catch (...) {
        }
        return false;
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    applyWindowRules(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString text = exceptionText(std::current_exception());
        try {
            // notify has no MessageBoxes given to it, so it shows the error through a
            // QtMessageBoxes titled with the application name.
            QtMessageBoxes().error(text, applicationName());
        } catch (...) {
        }
        return false;
    }
}

} // namespace platform
