/*
 * Builds the calendars report as text lines, each with a bold flag. Each calendar's ranges are
 * read through the clamped count, so a bad count in a file cannot reach past the 100-slot array.
 */
#include "model/CalendarReport.h"

#include "model/DateTimeText.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <algorithm>

namespace model {

std::vector<ReportLine> calendarReportLines(const ProjectStore& project)
{
    const QString heading = QStringLiteral("Start") + QString(16, QLatin1Char(' ')) + QStringLiteral("Finish");
    const QString none = QStringLiteral("N/A") + QString(19, QLatin1Char(' ')) + QStringLiteral("N/A");
    const QString gap(6, QLatin1Char(' '));

    std::vector<ReportLine> lines;
    // The reserve counts one title, then per calendar a blank line, the name and the heading, plus
    // either its ranges or the single N/A line. One calendar with 2 ranges and one with none gives
    // 1 + 5 + 4 = 10.
    std::size_t expected = 1;
    for (const Calendar& calendar : project.Calendars)
        expected += 3 + static_cast<std::size_t>(std::max(calendar.NonWorkRangeCount(), 1));
    lines.reserve(expected);

    lines.push_back({QStringLiteral("Project Calendars for ") + readField(project.Project.Name), true});
    for (const Calendar& calendar : project.Calendars) {
        lines.push_back({QString(), false});
        lines.push_back({readField(calendar.Name), true});
        lines.push_back({heading, false});
        const int ranges = calendar.NonWorkRangeCount();
        for (int j = 1; j <= ranges; ++j)
            lines.push_back({formatDateTime(calendar.Ranges[j].From) + gap + formatDateTime(calendar.Ranges[j].To), false});
        if (ranges == 0)
            lines.push_back({none, false});
    }
    return lines;
}

} // namespace model
