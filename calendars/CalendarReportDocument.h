#pragma once

#include "model/CalendarReport.h"

#include <vector>

class QTextDocument;

namespace calendars {

// Writes the report's lines into a document anew: one left-aligned paragraph
// per line with a first-line indent of 20 px, bold where the line says.
void fillCalendarReport(QTextDocument& document, const std::vector<model::ReportLine>& lines);

} // namespace calendars
