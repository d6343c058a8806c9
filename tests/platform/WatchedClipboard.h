#pragma once

#include "tests/fakes/MemoryClipboard.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace testsupport {

// A clipboard that notes whether the hourglass showed each time it was read or written.
struct WatchedClipboard : platform::MemoryClipboard {
    mutable std::vector<bool> busy;
    QString text() const override
    {
        note();
        return MemoryClipboard::text();
    }
    void setText(const QString& text) override
    {
        note();
        MemoryClipboard::setText(text);
    }
    void note() const
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }
};

} // namespace testsupport
