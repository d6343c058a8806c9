/*
 * A small scheduling project for tests. Project holds the task records, a header and a calendar
 * list. add appends tasks numbered from one, link and constrain edit those records in place, and
 * schedule passes all three to CpaSchedule. The tests then read the results back from tasks and
 * header.
 */
#pragma once

// A small project for scheduler tests: tasks on calendar 1 (Monday to Friday)
// with a project start on Monday 2024-03-04 00:00.

#include "model/Calendar.h"
#include "model/ProjectHeader.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "model/planned.h"

#include <vector>

namespace schedtest {

// Consecutive day numbers, one per whole day, so one day of time is 1.0 and NextMon is Mon + 7.
constexpr double Mon = 45355, Tue = 45356, Wed = 45357, Thu = 45358, Fri = 45359, Sat = 45360, Sun = 45361;
constexpr double NextMon = 45362;
// Turns hours into a fraction of a day; for example hours(12) is 0.5, half of Wednesday past its
// start.
constexpr double hours(double h) { return h / 24.0; }

// Relation codes that link stores unchanged; the tests also pass other values, such as 5, straight
// through.
enum Relation { SS = 0, FS = 1, BS = 2 };

struct Project {
    std::vector<model::planned> tasks;
    model::ProjectHeader header;
    // Starts with one default calendar, so CalendarNumber 1 names it; tests add more with
    // emplace_back for number 2.
    std::vector<model::Calendar> calendars{model::Calendar()};

    Project()
    {
        header.StartDate = Mon;
        header.LatestActualDate = 0.0;
    }

    // A task of length 1: single form unless it has a point duration.
    model::planned& add(double w, double p = 0.0, double length = 1.0, const char* description = "")
    {
        model::planned t;
        // Ref is the one-based position, matching task(k), which reads tasks[k - 1].
        t.Ref = static_cast<int>(tasks.size()) + 1;
        t.WorkDuration = w;
        t.PointDuration = p;
        t.Length = length;
        model::writeField(t.Description, QString::fromLatin1(description));
        tasks.push_back(t);
        // The reference points into the vector, so a later add may invalidate it.
        return tasks.back();
    }

    model::planned& task(int k) { return tasks[static_cast<std::size_t>(k - 1)]; }

    void link(int successor, int predecessor, int relation, int lag = 0)
    {
        model::planned& t = task(successor);
        // Pre-increment fills predecessor slots from 1; LagCount and RelationCount are kept equal
        // to PredecessorCount.
        const int i = ++t.PredecessorCount;
        t.PredecessorRefs[i] = predecessor;
        t.PredecessorLags[i] = lag;
        t.PredecessorRelations[i] = relation;
        t.LagCount = t.RelationCount = i;
    }

    void constrain(int k, int type, double date)
    {
        task(k).ConstraintType = type;
        task(k).ConstraintDate = date;
    }

    model::ScheduleResult schedule() { return model::CpaSchedule(tasks, header, calendars); }
};

} // namespace schedtest
