#pragma once

#include <cstddef>

namespace model {

// The texts the project keeps as strings (ProjectStore's baseline names and
// descriptions, the activity codes' titles) are 8-bit fields of these widths
// in the file, terminator included: what a field that edits them holds.
inline constexpr std::size_t BaselineNameWidth = 100;
inline constexpr std::size_t BaselineDescriptionWidth = 200;
inline constexpr std::size_t ActivityCodeTitleWidth = 100;

} // namespace model
