#pragma once

// Keys sent as a keyboard sends them, one press and one release each, to the
// widget that has the keyboard focus. A capital or a shifted symbol comes
// after a Shift press of its own (a key event with no text), and Ctrl or Alt
// in a chord are pressed first as well. QTest::keyClicks alone sends "A" as
// one event with its text and no Shift: code that ends an edit on any key
// without text passed it while a real keyboard broke it.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <iterator>

namespace keyboard {

// The focus widget when it lies in the window of `widget`, as a keyboard
// would reach it; otherwise `widget`.
inline QWidget* receiver(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && widget && focus->window() == widget->window())
        return focus;
    return widget;
}

inline void send(QWidget* widget, bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QTest::sendKeyEvent(press ? QTest::Press : QTest::Release, receiver(widget), static_cast<Qt::Key>(key), text,
                        modifiers);
}

inline bool needsShift(QChar c)
{
    return c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

// The key a US keyboard sends for a character; the shifted symbols keep
// their own code, as Qt reports them.
inline int keyOf(QChar c)
{
    if (c == QLatin1Char('\t'))
        return Qt::Key_Tab;
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
        return Qt::Key_Return;
    return c.toUpper().unicode();
}

// A key with its modifiers, each modifier pressed as a key of its own before
// it and released after it. `text` is what the key types, if anything.
inline void chord(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {})
{
    struct Mod {
        Qt::KeyboardModifier flag;
        int key;
    };
    const Mod mods[] = {{Qt::ControlModifier, Qt::Key_Control},
                        {Qt::AltModifier, Qt::Key_Alt},
                        {Qt::ShiftModifier, Qt::Key_Shift}};
    Qt::KeyboardModifiers held = modifiers & Qt::KeypadModifier;
    for (const Mod& m : mods) {
        if (modifiers & m.flag) {
            held |= m.flag;
            send(widget, true, m.key, held);
        }
    }
    send(widget, true, key, held, text);
    send(widget, false, key, held, text);
    for (auto it = std::rbegin(mods); it != std::rend(mods); ++it) {
        if (modifiers & it->flag) {
            held &= ~Qt::KeyboardModifiers(it->flag);
            send(widget, false, it->key, held);
        }
    }
}

// Types `text` key by key. Tab and newline are sent as their keys.
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const bool shift = needsShift(c);
        const bool control = c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        chord(widget, keyOf(c), shift ? Qt::ShiftModifier : Qt::NoModifier,
              control ? (c == QLatin1Char('\t') ? QStringLiteral("\t") : QStringLiteral("\r")) : QString(c));
    }
}

inline void selectAll(QWidget* widget) { chord(widget, Qt::Key_A, Qt::ControlModifier); }
inline void tab(QWidget* widget) { chord(widget, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); }
inline void backtab(QWidget* widget) { chord(widget, Qt::Key_Backtab, Qt::ShiftModifier); }
inline void escape(QWidget* widget) { chord(widget, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); }
// The Enter of the main block and the one of the number pad.
inline void returnKey(QWidget* widget) { chord(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
inline void keypadEnter(QWidget* widget) { chord(widget, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")); }

// Select all, then type over it: how a planner replaces a field's value.
inline void typeOver(QWidget* widget, const QString& text)
{
    selectAll(widget);
    type(widget, text);
}

} // namespace keyboard
