// The calendar services: appending and deleting calendars while every
// reference to a calendar number follows.

#include "model/ProjectStore.h"

#include "model/Text.h"

#include <utility>

namespace model {

bool ProjectStore::DeleteCalendar(int n)
{
    const int count = Calendars.count();
    if (n < 2 || n > count)
        return false;
    // A reference outside the calendars in use is left alone: the readers
    // have made it safe already, and renumbering it would invent a meaning.
    const auto remap = [n, count](std::int32_t ref) -> std::int32_t {
        if (ref == n)
            return 1;
        return ref > n && ref <= count ? ref - 1 : ref;
    };
    Calendars.remove(n);

    for (element& e : Elements.records())
        e.DefaultCalendar = remap(e.DefaultCalendar);
    for (planned& task : Planned.records())
        task.CalendarNumber = remap(task.CalendarNumber);
    for (PlannedList& baseline : BaselineTasks)
        for (planned& task : baseline.records())
            task.CalendarNumber = remap(task.CalendarNumber);

    // 0 (no shading calendar) is kept by the remap.
    WorkingLayout.ShadingCalendar = remap(WorkingLayout.ShadingCalendar);
    for (ChartParams& layout : Layouts.records())
        layout.ShadingCalendar = remap(layout.ShadingCalendar);
    DrawingSettings.ShadingCalendar = remap(DrawingSettings.ShadingCalendar);
    return true;
}

int ProjectStore::AddCalendar(const Calendar& calendar)
{
    if (Calendars.count() >= CalendarAddLimit)
        return 0;
    return Calendars.add(calendar);
}

int ProjectStore::CopyCalendar(int source, const QString& name)
{
    if (!Calendars.contains(source) || Calendars.count() >= CalendarAddLimit)
        return 0;
    Calendar copy = Calendars[source];
    writeField(copy.Name, name);
    return Calendars.add(copy);
}

bool ProjectStore::AppendImportedCalendars()
{
    if (Calendars.count() + ImportedCalendars.count() > CalendarAddLimit)
        return false;
    for (const Calendar& calendar : std::as_const(ImportedCalendars))
        (void)Calendars.add(calendar);
    return true;
}

int ProjectStore::AppendImportedCalendar(int choice)
{
    if (!ImportedCalendars.contains(choice))
        return 0;
    return Calendars.add(ImportedCalendars[choice]);
}

} // namespace model
