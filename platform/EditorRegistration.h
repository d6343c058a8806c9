#pragma once

#include "platform/StoreEditors.h"

#include <QObject>

class QEvent;
class QWidget;

namespace platform {

struct Services;

// What a modeless editor's window is, declared where it is registered; the
// registration sets the rules that follow from it.
struct EditorWindow {
    // Kept above the main window and the windows that do not stay on top
    // (a window opened over it still comes up above it: WindowsOnTop.h).
    bool staysOnTop = false;
    // Its close stores the buffer, as its Close button does
    // (setCloseStores): Escape, which would close the window without that
    // store, closes nothing. A cell or field that was being edited gives
    // its edit up on Escape before the window sees it.
    bool closeStores = false;
};

// Keeps a modeless editor among the services' editors for as long as it
// lives, with its window (whose typing is read before the editor stores for
// another window's command), and among the open ones while that window is
// shown: from its show until a hide the program asks for (close, hide). A
// window minimised stays open, buffer and all. Made before the window shows.
class EditorRegistration : public QObject {
public:
    EditorRegistration(Services& services, StoreEditor& editor, QWidget& window, EditorWindow kind = {});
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
    QWidget& m_window;
    EditorWindow m_kind;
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
