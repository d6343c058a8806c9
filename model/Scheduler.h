#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

namespace model {

struct Calendar;
struct ProjectHeader;
struct planned;

// The message of a backward pass that can date no further task.
inline constexpr const char* kBackwardPassProblem = "A problem occured in the CPA backward pass";

// What a schedule run did. The caller shows the warnings (caption "Warning"),
// then the loop warning (TLoopForm) or the error (caption "Error").
struct ScheduleResult {
    enum class Outcome {
        NoTasks,             // nothing to schedule, nothing changed
        Scheduled,           // both passes complete
        Loop,                // a logic loop left loopTasks undated; no backward pass,
                             // floats, successor lists and the header unchanged
        BackwardPassProblem, // a pass that could date no further task: error is
                             // kBackwardPassProblem (cannot happen after a complete forward pass)
        CalendarRefused,     // error names the calendar; nothing changed
    };
    Outcome outcome = Outcome::NoTasks;
    std::vector<int> loopTasks;   // positions 1..n left undated, in order
    QString error;
    QStringList warnings;         // each kind of problem once, naming its activities
};

// Every task's successors, all of them (the record keeps only the first 49):
// successorsOf(p) lists the positions whose predecessor lists name p, each
// once, in position order.
struct SuccessorLists {
    std::span<const int> successorsOf(int position) const   // 1-based
    {
        const auto p = static_cast<std::size_t>(position);
        return std::span<const int>(items).subspan(offsets[p - 1], offsets[p] - offsets[p - 1]);
    }

    std::vector<std::size_t> offsets;   // successors of p at [offsets[p - 1], offsets[p])
    std::vector<int> items;
};

// Derives the successor lists from predecessor entries 1..PredecessorCount
// that name a task (tasks[k - 1] is task k) and writes the first 49 of each
// into the records (SuccessorCount, Successors 1..49, the rest zeroed).
SuccessorLists BuildSuccessorLists(std::span<planned> tasks);

// Dates every planned task by the critical-path method on working days:
// early dates from the project start, links and constraints, then late dates,
// total and free float, and ProjectHeader::ScheduledFinish and EndDate.
// tasks[k - 1] is task k; calendars[c - 1] is calendar c (calendar 1 first).
// Tasks are dated in the order of their links, so any acyclic network is
// scheduled; a logic loop leaves its tasks and everything after them undated.
// A link naming no task counts as no link, a calendar number naming no
// calendar as calendar 1, a task whose duration is not a finite number is
// left out; each is warned about once. A calendar in use without a working
// day for 100 years refuses the run.
// From 25,000 tasks on, threads of its own read and write parts of tasks at
// once, each part only its own records: nothing else may touch tasks, project
// or calendars until it returns.
ScheduleResult CpaSchedule(std::span<planned> tasks, ProjectHeader& project, std::span<const Calendar> calendars);

// The loop warning's lines: each listed task's Ref, five blanks, its description.
QStringList LoopWarningLines(std::span<const planned> tasks, const std::vector<int>& loopTasks);

} // namespace model
