#pragma once

#include <QString>

namespace model {

// A 32-bit float (a schematic shape's length, height and rotation, the
// learning curve's values) in the general number format (NumberFormat.h)
// with the fewest significant digits that read back as the same float:
// 100.1, never the 100.099998474121 its widening to double shows. Every
// float field and cell shows this, in the locale's separator.
QString floatNumber(float value);

} // namespace model
