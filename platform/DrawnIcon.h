#pragma once

#include <QIcon>

#include <functional>

class QPainter;

namespace platform {

// A button picture drawn in code on a 16-unit grid, at 16 and 32 pixels
// (antialiased), so no image files ship with the program.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw);

} // namespace platform
