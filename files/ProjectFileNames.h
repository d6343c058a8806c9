#pragma once

#include <QString>

#include <optional>

namespace files {

// The three project file layouts the program reads; only Current is written.
enum class ProjectFormat { Version5, Version7, Current };

// The extension of a file name: from its last '.' after the last path
// delimiter, the '.' included; empty when there is none.
QString extensionOf(const QString& fileName);

// The layout an extension names: .LV5 and .LV6 version 5, .LV7 version 7,
// .LV8 current, in any letter case (the program itself writes current files
// under names such as plan.Lv7). Any other extension is not a project file.
std::optional<ProjectFormat> formatOfExtension(const QString& fileName);

// The name a save writes, and so the one the open dialog and the recent list
// find again: a current one (.LV8 in any case) is kept, an older one (.LV5,
// .LV6, .LV7 in any case) is replaced by .LV8, and any other name gets .LV8
// added, so "Bypass v2.1 final" is saved as "Bypass v2.1 final.LV8".
QString currentFormatName(const QString& fileName);

} // namespace files
