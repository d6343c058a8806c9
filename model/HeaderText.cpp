/*
 * Turns a header-line source number into the text printed in the title block, reading each project
 * field through readField. A source outside 1..7 gives empty text.
 */
#include "model/HeaderText.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

namespace model {

QString HeaderText(const ProjectStore& store, int source)
{
    constexpr int LongestFileName = 50;
    switch (source) {
    case 1: return readField(store.Project.Name);
    case 2: return readField(store.Project.Description);
    case 3: return readField(store.Project.Planner);
    case 4: {
        const QString name = store.ProjectFileName();
        // Example: a 62-character file name prints as "..." followed by its last 50 characters, 53
        // in all, while a 50-character name prints whole.
        return name.size() > LongestFileName ? QStringLiteral("...") + name.right(LongestFileName) : name;
    }
    case 5: return QStringLiteral("Print date: ") + formatShortDate(StartupDate());
    case 6: return readField(store.WorkingLayout.Name);
    case 7: return QStringLiteral("Lumvora by Quenwick");
    default: return {};
    }
}

} // namespace model
