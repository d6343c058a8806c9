#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QStatusBar>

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

// What a long command is doing, said in the status bar for as long as the
// object lives. Painted at once: the command holds the event loop until it
// ends. A message that replaced it meanwhile is left alone.
class BusyStatus {
public:
    BusyStatus(QStatusBar* bar, const QString& text) : m_bar(bar), m_text(text)
    {
        if (!m_bar)
            return;
        m_bar->showMessage(m_text);
        m_bar->repaint();
    }
    ~BusyStatus()
    {
        if (m_bar && m_bar->currentMessage() == m_text)
            m_bar->clearMessage();
    }
    BusyStatus(const BusyStatus&) = delete;
    BusyStatus& operator=(const BusyStatus&) = delete;

private:
    QPointer<QStatusBar> m_bar;
    QString m_text;
};

} // namespace platform
