#pragma once

#include "platform/Clipboard.h"

#include <QString>

namespace platform {

// A clipboard of its own, so a test neither reads nor changes the system's.
class MemoryClipboard : public Clipboard {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    bool hasText() const override { return !m_text.isEmpty(); }

private:
    QString m_text;
};

} // namespace platform
