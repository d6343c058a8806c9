#pragma once

#include "app/PrintedPage.h"

#include <functional>

class QImage;

namespace platform {
class Canvas;
}

// Draws the page on the canvas inside the placement (device units of the
// canvas). The preview runs it on several threads at once, each with a
// canvas of its own, so it only reads what it draws from.
using PageDrawing = std::function<void(platform::Canvas&, const PagePlacement&)>;

// Paints the print preview into an RGB32 image of the geometry's size: the
// grey ground, the white paper, and the page drawn straight into the
// image's pixels at the preview's own pixels per centimetre, kept inside
// the printable area, in bands of rows on up to `threads` threads (0: as
// many as the machine has cores, at most four).
void paintPreview(QImage& image, const PreviewGeometry& geometry, const PageDrawing& draw, int threads = 0);
