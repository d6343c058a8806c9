#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace platform {

// The hourglass for as long as the object lives: every command that can take
// more than half a second on a full project (Copy, Paste, open, save, print,
// export, the report builds) shows it.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
