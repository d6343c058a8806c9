#pragma once

#include <QString>

#include <optional>

namespace model {

// A day number as the program writes dates with a time of day: the short
// date, followed by the time (HH:mm:ss) when the value has a time of day; a
// value between 0 and 1 shows only the time. A value that is not a date (not
// finite, far outside the calendar) gives an empty text.
QString formatDateTime(double dayNumber);

// Reads what formatDateTime writes, and typed dates (parseDate): a date, a
// date and a time (HH:mm:ss or HH:mm), or a time alone (a day number below
// 1). Empty when the text is none of these.
std::optional<double> parseDateTime(const QString& text);

} // namespace model
