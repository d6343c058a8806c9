#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace platform {

class StoreEditor;
class StoreEditors;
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

} // namespace platform
