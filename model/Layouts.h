#pragma once

#include <QString>

namespace model {

class ProjectStore;
struct LayoutEnvironment;

// The saved layouts of a project and the working layout (slot 0). Layouts are
// numbered 1..LayoutCount(); every copy is of the whole record. Each command
// that changes what the file holds marks the project modified.

// Makes layout n the working layout and the one "Save" writes to; the
// working layout's list index names it. false (nothing changed) when n is
// outside 1..count.
bool applyLayout(ProjectStore& project, int n);

// Copies the working layout into the current layout. false (nothing copied)
// when the current layout names none.
bool saveLayout(ProjectStore& project);

// Appends a layout holding the defaults under `name`; returns its number, or 0
// when the list is full.
int newLayout(ProjectStore& project, const QString& name, const LayoutEnvironment& environment);

// Appends a copy of the working layout under `name`; returns its number, or 0
// when the list is full.
int addLayoutFromWorking(ProjectStore& project, const QString& name);

// Deletes layout k; later layouts move down one place. The current layout
// follows: deleting it leaves none (0), deleting one before it lowers it by
// one. false when k is outside 1..count.
bool deleteLayout(ProjectStore& project, int k);

} // namespace model
