#pragma once

#include <QString>

namespace model {

// A day number as the program writes dates with a time of day: the short
// date, followed by the time (HH:mm:ss) when the value has a time of day; a
// value between -1 and 1 other than 0 shows only the time. A value that is
// not a date (not finite, far outside the calendar) gives an empty text.
QString formatDateTime(double dayNumber);

} // namespace model
