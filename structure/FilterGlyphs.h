#pragma once

#include <QIcon>

namespace structure {

// The small pictures on the filter list's New, Edit and Delete buttons, drawn
// here so the program ships no image files of its own.
enum class FilterGlyph { New, Edit, Delete };

QIcon filterGlyph(FilterGlyph glyph);

} // namespace structure
