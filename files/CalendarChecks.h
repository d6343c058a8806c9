#pragma once

namespace model {
struct Calendar;
}

namespace files {

// What makeCalendarSafe had to change: how many of each kind.
struct CalendarRepairs {
    bool name = false;          // the name had no terminator inside its field
    bool rangeCount = false;    // the range count lay outside 0..99
    int rangesRemoved = 0;      // ranges with a date that is no number
    int datesMoved = 0;         // dates infinite or beyond the years 1..9999
    int weekdays = 0;           // weekday flags other than 0 and 1
    int weekCounts = 0;         // days per week or the week's count outside 0..7
    int unusedNumbers = 0;      // dates of unused entries that were no number
};

// Makes a calendar record read from outside safe to use, without refusing it
// and keeping the days it marks non-working: the name gets a terminator
// inside its 40 bytes and the range count is held to 0..99. A range with a
// date that is no number holds no day, so it is removed (later ranges move up
// one place); a date that is infinite or beyond the years 1 to 9999 is
// brought to the first or last day of them, which the range then reaches as
// before for every date the program shows. A weekday flag other than 0 is
// read as working and becomes 1; a number of working days per week outside
// 0..7 is counted again from the weekdays. Entries beyond the range count
// (and entry 0) are never read and stay as stored, except a date in them that
// is no number at all (NaN, an infinity), which becomes 0 so that no file the
// program writes holds one. Every reader of calendar records
// (project file, calendar file) runs this check.
CalendarRepairs makeCalendarSafe(model::Calendar& calendar);

} // namespace files
