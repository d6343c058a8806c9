#pragma once

namespace model {

struct planned;
class WorkingDayTable;

// The four dates of a planned task's band from its start and its two
// durations, in working days of its calendar (the table of the calendar the
// task names). A start on a non-working day moves on to the next working day,
// keeping its time of day.

// The four dates of a band: the start (moved to a working day), the end of
// the leading edge, the start of the trailing edge and the finish.
struct BandDates {
    double start;
    double lineFinish;
    double trailingStart;
    double finish;
};

// The band from start with work duration w and point duration p, in two
// stages or in the single form.
BandDates DatedBand(const WorkingDayTable& calendar, double start, double w, double p, bool lineAndBox);
// The same with the trailing start left at the start, for passes that read
// only the other three; TrailingStartOf gives it later from the band's start.
BandDates DatedBandWithoutTrailingStart(const WorkingDayTable& calendar, double start, double w, double p,
                                        bool lineAndBox);
double TrailingStartOf(const WorkingDayTable& calendar, double start, double p, bool lineAndBox);
// Only the start and the finish right (the others left at the start in two
// stages); LineFinishOf gives the end of the leading edge later.
BandDates DatedStartAndFinish(const WorkingDayTable& calendar, double start, double w, double p, bool lineAndBox);
double LineFinishOf(const WorkingDayTable& calendar, double start, double w, bool lineAndBox, double finish);

// True when the task is dated in two stages (leading edge W, each point
// occupied P): P > 0 and a length above 0. Otherwise the single form runs
// the whole duration W + P as one stretch.
bool IsLineAndBox(const planned& task);

// Early set from Start; the late set becomes a copy of it.
void ScheduleDates(planned& task, const WorkingDayTable& calendar);
void ScheduleLineAndBoxDates(planned& task, const WorkingDayTable& calendar);
// Late set alone from LateStart; the early set is left as it is.
void ScheduleSecondDates(planned& task, const WorkingDayTable& calendar);
void ScheduleSecondLineAndBoxDates(planned& task, const WorkingDayTable& calendar);

// The form IsLineAndBox chooses: "date the task" and "date the late set".
void DateEarlySet(planned& task, const WorkingDayTable& calendar);
void DateLateSet(planned& task, const WorkingDayTable& calendar);

} // namespace model
