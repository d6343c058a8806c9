#pragma once

namespace model {
struct Calendar;
}

namespace files {

// What makeCalendarSafe had to change.
struct CalendarRepairs {
    bool name = false;          // the name had no terminator inside its field
    bool rangeCount = false;    // the range count lay outside 0..99
};

// Makes a calendar record read from outside safe to use, without refusing it:
// the name gets a terminator inside its 40 bytes and the range count is held
// to 0..99. Dates are kept as stored: the working-day tables read a range
// whose end is not a number as holding no day and an infinite end as reaching
// that far, while a date set to 0 would turn such a range into a holiday of
// a century. Entries beyond the range count are never read and stay as
// stored. Every reader of calendar records (project file, calendar file)
// runs this check.
CalendarRepairs makeCalendarSafe(model::Calendar& calendar);

} // namespace files
