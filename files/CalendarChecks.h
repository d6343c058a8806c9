#pragma once

namespace model {
struct Calendar;
}

namespace files {

// Makes a calendar record read from outside safe to use, without refusing it:
// the name gets a terminator inside its 40 bytes, the range count is held to
// 0..99 and the dates of the ranges in use that are not finite numbers become
// 0. Entries beyond the range count are never read and stay as stored. Every
// reader of calendar records (project file, calendar file) runs this check.
void makeCalendarSafe(model::Calendar& calendar);

} // namespace files
