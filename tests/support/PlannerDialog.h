#pragma once

// A modal dialog a command opens, answered as a planner answers it: shown
// and active over the window that opened it, driven by the test, and once
// it has closed the window under it active again, as the window manager
// makes it. What is typed next then reaches that window's keyboard focus.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <functional>

namespace planner {

inline int answer(QDialog& dialog, const std::function<void(QDialog&)>& drive)
{
    QPointer<QWidget> under = QApplication::activeWindow();
    dialog.show();
    // (A window counts as active while the window it stands over is: wait
    // for the dialog itself.)
    dialog.activateWindow();
    (void)QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
    drive(dialog);
    if (dialog.isVisible())
        dialog.reject();
    if (under) {
        under->activateWindow();
        (void)QTest::qWaitFor([&under] { return !under || QApplication::activeWindow() == under; });
    }
    return dialog.result();
}

} // namespace planner
