#pragma once

#include "platform/StoreEditors.h"

#include <QObject>

class QEvent;
class QWidget;

namespace platform {

struct Services;

// Keeps a modeless editor among the services' editors for as long as it
// lives, with its window (whose typing is read before the editor stores for
// another window's command), and among the open ones while that window is
// shown: from its show until a hide the program asks for (close, hide). A
// window minimised stays open, buffer and all.
class EditorRegistration : public QObject {
public:
    EditorRegistration(Services& services, StoreEditor& editor, QWidget& window);
    ~EditorRegistration() override;
    EditorRegistration(const EditorRegistration&) = delete;
    EditorRegistration& operator=(const EditorRegistration&) = delete;

    bool open() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpen(bool open);

    StoreEditors& m_editors;
    StoreEditor& m_editor;
    bool m_open = false;
};

// A window that keeps no buffer of its own (the main window, whose range
// tool bar is typed in): a command that may close the project reads what is
// typed there as it reads an editor's window, and asks to drop a refused
// value or go back to it, however the command was reached. The window's own
// commands read it before they run; another window's change leaves it alone.
class TypingWindow : public StoreEditor {
public:
    TypingWindow(Services& services, QWidget& window);
    ~TypingWindow() override;
    TypingWindow(const TypingWindow&) = delete;
    TypingWindow& operator=(const TypingWindow&) = delete;
    bool commitOrDiscard() override { return true; }
    void refill() override {}

private:
    StoreEditors& m_editors;
};

} // namespace platform
