#pragma once

#include <QString>

namespace model {

class ProjectStore;

// The text of a header-line source of the printed page's title block, from
// the project as it stands: 0 "Leave blank", 1 project name, 2 project
// description, 3 planner, 4 file name (a name longer than 50 characters as
// "..." and its last 50), 5 print date, 6 layout name, 7 the program's name.
// Any other source gives the empty text.
QString HeaderText(const ProjectStore& store, int source);

} // namespace model
