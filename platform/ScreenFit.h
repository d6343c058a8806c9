#pragma once

#include <QMargins>

class QCoreApplication;
class QWidget;

namespace platform {

// Makes every top-level window open inside the available geometry of its
// screen: installed once on the application, it fits each window as it is
// shown. The forms keep their design sizes wherever the screen holds them.
void installScreenFit(QCoreApplication& app);

// Fits one window to its screen: a window whose smallest layout is larger
// than the screen gets its content in a scroll area, its button rows (OK,
// Cancel, Close, ...) kept outside it, so they stay on the screen; then the
// window is shrunk to the room left and moved so its frame lies inside.
void fitToScreen(QWidget& window);

// The frame the window system adds around a window, as far as it has told,
// with room for a title bar on top at least.
QMargins expectedFrame(const QWidget& window);

} // namespace platform
