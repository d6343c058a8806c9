#pragma once

#include "platform/Canvas.h"

namespace chart::test {

// A whole chart page with every kind of block and mark: title block with
// header, revision table, logo, legend, schematic band, both chainage axes,
// both time axes, grids, non-work bands, task lines, hatched boxes,
// milestones, links, labels, the data-date line, annotations and a text box.
// Drawn at 40 device units per centimetre on a page of the given size.
void drawDemoPage(platform::Canvas& canvas, int width, int height, bool timeRunsDown = true,
                  bool chainageLeftToRight = true);

} // namespace chart::test
