#pragma once

class QTableView;

namespace platform {

// Gives a plain table view over any model the tables' shared look
// (decideCellDraw): headings on button face, centred and word-wrapped; the
// first fixedCols columns as fixed cells; the current cell aqua with blue
// text; other cells one line, aligned by the model's Qt::TextAlignmentRole.
// The view owns what is installed.
void useTableLook(QTableView& view, int fixedCols);

} // namespace platform
