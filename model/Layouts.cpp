/*
 * Commands on a project's list of saved layouts and its working copy. applyLayout copies a saved
 * layout into the working one and makes it current, and saveLayout writes the working one back to
 * that current layout. deleteLayout keeps CurrentLayout naming the same layout after the list
 * shifts. Every command that succeeds sets Modified; one that fails changes nothing.
 */
#include "model/Layouts.h"

#include "model/ChartParams.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

namespace model {

bool applyLayout(ProjectStore& project, int n)
{
    const ChartParams* layout = project.Layouts.find(n);
    if (!layout)
        return false;
    project.WorkingLayout = *layout;
    // Layout numbers start at 1 but the list index starts at 0, so applying layout 3 stores 2.
    project.WorkingLayout.LayoutListIndex = n - 1;
    project.CurrentLayout = n;
    project.Modified = 1;
    return true;
}

bool saveLayout(ProjectStore& project)
{
    ChartParams* layout = project.Layouts.find(project.CurrentLayout);
    if (!layout)
        return false;
    *layout = project.WorkingLayout;
    project.Modified = 1;
    return true;
}

int newLayout(ProjectStore& project, const QString& name, const LayoutEnvironment& environment)
{
    if (project.Layouts.full())
        return 0;
    ChartParams layout{};
    // The defaults are filled first and the name is written after them, so the defaults cannot
    // overwrite the given name.
    SetLayoutDefaults(layout, environment);
    writeField(layout.Name, name);
    const int n = project.Layouts.add(layout);
    project.Modified = 1;
    return n;
}

int addLayoutFromWorking(ProjectStore& project, const QString& name)
{
    if (project.Layouts.full())
        return 0;
    ChartParams layout = project.WorkingLayout;
    writeField(layout.Name, name);
    const int n = project.Layouts.add(layout);
    project.Modified = 1;
    return n;
}

bool deleteLayout(ProjectStore& project, int k)
{
    if (!project.Layouts.remove(k))
        return false;
    // Example: with current layout 4, deleting 4 leaves 0 (none), deleting 2 makes it 3, and
    // deleting 5 leaves it 4.
    if (project.CurrentLayout == k)
        project.CurrentLayout = 0;
    else if (project.CurrentLayout > k)
        --project.CurrentLayout;
    project.Modified = 1;
    return true;
}

} // namespace model
