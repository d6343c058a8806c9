#pragma once

// Real message boxes answered by a key as a keyboard sends it. The press goes
// to the box, which closes on it (Escape, Enter, keypad Enter) or on its
// release (Space). A release the box did not take comes later, once the
// command that asked has ended, to the widget that has the keyboard then:
// releaseKeys() sends it there, as the window system would.

#include "platform/MessageBoxes.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace keyboard {

struct AnsweringKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

inline const AnsweringKey kAnsweringKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
};

class KeyAnsweredBoxes : public platform::MessageBoxes {
public:
    explicit KeyAnsweredBoxes(const AnsweringKey& key, QWidget* owner = nullptr) : m_key(key), m_boxes(owner) {}

    platform::Answer show(const platform::MessageBoxCall& call) override
    {
        shown << call.text;
        // A box that keeps coming back is closed by a click, so the test ends.
        const bool byKey = shown.size() <= kMostByKey;
        QTimer::singleShot(0, [this, byKey] { answer(byKey); });
        // The window manager gives the window under the box its activation back.
        QPointer<QWidget> window = QApplication::activeWindow();
        const platform::Answer answer = m_boxes.show(call);
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitFor([&window] { return !window || QApplication::activeWindow() == window; });
        }
        return answer;
    }

    // The releases of the keys whose press closed a box, each to the widget
    // that has the keyboard in window now.
    void releaseKeys(QWidget* window)
    {
        for (; m_pending > 0; --m_pending)
            send(window, false, m_key.key, m_key.modifiers, QString::fromLatin1(m_key.text));
    }

    // A key that closed a box on its press is still held down.
    bool holding() const { return m_pending > 0; }

    QStringList shown;

private:
    static constexpr int kMostByKey = 4;

    void answer(bool byKey)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The window manager gives the box the keyboard. (A window counts
        // as active while the window it stands over is: wait for the box.)
        box->activateWindow();
        (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
        if (!byKey) {
            box->buttons().constFirst()->click();
            return;
        }
        const QString text = QString::fromLatin1(m_key.text);
        send(box, true, m_key.key, m_key.modifiers, text);
        if (box->isVisible())
            send(box, false, m_key.key, m_key.modifiers, text);   // closes on its release
        else
            ++m_pending;
    }

    AnsweringKey m_key;
    platform::QtMessageBoxes m_boxes;
    int m_pending = 0;
};

} // namespace keyboard
