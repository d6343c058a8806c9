/*
 * Builds the empty project and clears a loaded one, working directly on ProjectStore's lists and
 * scalars. The constructor seeds calendar 1, element 1, the activity-code titles, the working
 * layout's defaults, and the baseline names, colours and widths. ClearProject empties the record
 * lists, filters and code values but keeps calendar 1 and the settings. Both paths call
 * setDefaultTitles, so they produce the same code titles.
 */
#include "model/ProjectStore.h"

#include "model/DayNumber.h"

namespace model {

namespace {

void setDefaultTitles(ProjectStore& store)
{
    // Codes run 1..ActivityCodeCount because ActivityCodeTitles is indexed from 1; code 2 becomes
    // "Activity Code 2".
    for (int code = 1; code <= ActivityCodeCount; ++code)
        store.ActivityCodeTitles[code] = QStringLiteral("Activity Code %1").arg(code);
}

} // namespace

ProjectStore::ProjectStore()
    : DefaultDate(StartupDate())
{
    (void)Calendars.add(Calendar());

    element first;
    first.Ref = 1;
    // All members are initialised before the body runs, so Project already holds its default line
    // width of 10 here.
    first.PlannedWidth = Project.DefaultLineWidth;
    first.ActualWidth = Project.DefaultLineWidth;
    (void)Elements.add(first);

    setDefaultTitles(*this);
    SetLayoutDefaults(WorkingLayout);

    // This array is indexed from 0 while BaselineColours is indexed 1..3, hence b - 1 below.
    constexpr Colour colours[BaselineCount] = {0x00FFFF, 0x800080, 0x00FF00};
    for (int b = 1; b <= BaselineCount; ++b) {
        BaselineNames[b] = QStringLiteral("Baseline %1").arg(b);
        BaselineColours[b] = colours[b - 1];
        BaselineWidths[b] = 10;
    }
}

void ProjectStore::ClearProject()
{
    NextTaskId = 0;
    NextActualSeq = 0;

    Elements.clear();

    Planned.clear();
    for (int b = 1; b <= BaselineCount; ++b) {
        BaselineTasks[b].clear();
        BaselineNames[b] = QStringLiteral("baseline %1").arg(b);
        BaselineDescriptions[b].clear();
    }
    BaselinesInUse = 0;

    Actuals.clear();
    SchemShapes.clear();
    SchemLines.clear();
    SchemTexts.clear();

    // Truncating to 1 keeps calendar 1, and the shading calendar is reset because it may name one
    // of the calendars just removed.
    if (Calendars.count() > 1) {
        DrawingSettings.ShadingCalendar = 1;
        Calendars.truncate(1);
    }

    Annotations.clear();
    ChgMilestones.clear();
    DateMilestones.clear();
    Layouts.clear();

    GroupFilters.clear();
    AC1Filters.clear();
    AC2Filters.clear();
    AC3Filters.clear();
    WBSCFilters.clear();

    for (ActivityCodeValueList& values : ActivityCodeValues)
        values.clear();
    setDefaultTitles(*this);

    WBSCodeValues.clear();
    Resources.clear();
    RAllocations.clear();
}

} // namespace model
