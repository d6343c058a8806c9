#pragma once

#include <QString>

#include <optional>

namespace model {

// A day number as the program writes dates with a time of day: the short
// date, followed by the time (HH:mm:ss) when the value has a time of day. A
// value that is not a date (not finite, far outside the calendar) gives an
// empty text.
QString formatDateTime(double dayNumber);

// Reads what formatDateTime writes, and typed dates (parseDate): a date, or
// a date and a time (HH:mm:ss or HH:mm). Empty when the text is neither: a
// time alone or a number is no date.
std::optional<double> parseDateTime(const QString& text);

} // namespace model
