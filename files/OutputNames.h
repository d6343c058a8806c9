#pragma once

#include <QString>

namespace model {
class ProjectStore;
}

namespace files {

// The folder a project's printed and exported files are proposed in: its
// own; empty for an untitled project (a dialog's own start then).
QString outputFolder(const model::ProjectStore& project);

// The name an output of the project is proposed under (in outputFolder):
// the project's name (its file's name when it has none), then `suffix` and
// `extension`. Each output gives a suffix of its own, so that one never
// proposes another's file. Empty when the project has no name at all.
QString proposedOutputName(const model::ProjectStore& project, const QString& suffix, const QString& extension);

} // namespace files
