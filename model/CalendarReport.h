#pragma once

#include <QString>

#include <vector>

namespace model {

class ProjectStore;

struct ReportLine {
    QString text;
    bool bold = false;

    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

// The project calendars report, line by line: the bold title, then for each
// calendar an empty line, its name in bold, the heading and one line per
// non-working range in the order the calendar holds them ("N/A" under both
// headings when it has none). Dates are short dates, with the time of day
// when they have one; the spacing is part of the text.
std::vector<ReportLine> calendarReportLines(const ProjectStore& project);

} // namespace model
