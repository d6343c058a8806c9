#include "model/Scheduler.h"

#include "model/ActivityDates.h"
#include "model/Calendar.h"
#include "model/PlannedInput.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"
#include "model/WorkingDays.h"
#include "model/planned.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace model {

namespace {

constexpr int kListedInWarning = 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("Scheduler", text);
}

QString refList(std::span<const planned> tasks, const std::vector<int>& positions)
{
    QStringList refs;
    for (std::size_t i = 0; i < positions.size() && i < kListedInWarning; ++i)
        refs << QString::number(tasks[static_cast<std::size_t>(positions[i] - 1)].Ref);
    QString text = refs.join(QStringLiteral(", "));
    if (positions.size() > kListedInWarning)
        text += tr(" and %1 more").arg(positions.size() - kListedInWarning);
    return text;
}

// A constraint date of 0 or below is no date, whatever the type.
bool hasConstraintDate(const planned& t)
{
    return t.ConstraintDate > 0.0;
}

double wholeDuration(const planned& t)
{
    return t.WorkDuration + t.PointDuration;
}

// Builds the successor lists over the links that count: entries
// 1..PredecessorCount naming a task that takes part (`left out` marks those
// that do not).
SuccessorLists buildSuccessors(std::span<planned> tasks, const std::vector<char>& leftOut)
{
    const int n = static_cast<int>(tasks.size());
    const auto counts = [&](int from, int ref) {
        return ref >= 1 && ref <= n && !leftOut[static_cast<std::size_t>(from)]
               && !leftOut[static_cast<std::size_t>(ref)];
    };
    SuccessorLists lists;
    lists.offsets.assign(static_cast<std::size_t>(n) + 1, 0);
    std::vector<int> lastListed(static_cast<std::size_t>(n) + 1, 0);
    // Count, then fill: a successor naming the same predecessor twice is listed once.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::size_t> fill;
        if (pass == 1) {
            for (int p = 1; p <= n; ++p)
                lists.offsets[static_cast<std::size_t>(p)] += lists.offsets[static_cast<std::size_t>(p) - 1];
            lists.items.resize(lists.offsets.back());
            fill.assign(lists.offsets.begin(), lists.offsets.end() - 1);
            std::fill(lastListed.begin(), lastListed.end(), 0);
        }
        for (int i = 1; i <= n; ++i) {
            const planned& t = tasks[static_cast<std::size_t>(i - 1)];
            const int entries = std::clamp(t.PredecessorCount, 0, kMaxLinks);
            for (int j = 1; j <= entries; ++j) {
                const int p = t.PredecessorRefs[j];
                if (!counts(i, p) || lastListed[static_cast<std::size_t>(p)] == i)
                    continue;
                lastListed[static_cast<std::size_t>(p)] = i;
                if (pass == 0)
                    ++lists.offsets[static_cast<std::size_t>(p)];
                else
                    lists.items[fill[static_cast<std::size_t>(p) - 1]++] = i;
            }
        }
    }
    // The record keeps what its successor page shows: the first 49.
    for (int p = 1; p <= n; ++p) {
        if (leftOut[static_cast<std::size_t>(p)])
            continue;
        planned& t = tasks[static_cast<std::size_t>(p - 1)];
        const std::span<const int> all = lists.successorsOf(p);
        const int kept = static_cast<int>(std::min<std::size_t>(all.size(), kMaxRecordSuccessors));
        t.SuccessorCount = kept;
        for (int j = 1; j <= kMaxRecordSuccessors; ++j)
            t.Successors[j] = j <= kept ? all[static_cast<std::size_t>(j - 1)] : 0;
    }
    return lists;
}

class Run {
public:
    Run(std::span<planned> tasks, ProjectHeader& project, std::span<const Calendar> calendars)
        : m_tasks(tasks)
        , m_project(project)
        , m_calendars(calendars)
        , m_n(static_cast<int>(tasks.size()))
        , m_ps(project.StartDate)
    {
    }

    ScheduleResult schedule();

private:
    planned& task(int k) { return m_tasks[static_cast<std::size_t>(k - 1)]; }
    const WorkingDayTable& cal(int k) const { return m_tables[static_cast<std::size_t>(m_calendarOf[static_cast<std::size_t>(k)])]; }
    bool leftOut(int k) const { return m_leftOut[static_cast<std::size_t>(k)] != 0; }
    bool linkCounts(int ref) const { return ref >= 1 && ref <= m_n && !leftOut(ref); }

    bool prepare(ScheduleResult& result);
    bool forwardPass(ScheduleResult& result);
    void datePlain(int k);
    void dateLinked(int k);
    bool backwardPass(ScheduleResult& result);
    void dateEnd(int k, double g);
    void dateMiddle(int k, double g, const SuccessorLists& successors);

    std::span<planned> m_tasks;
    ProjectHeader& m_project;
    std::span<const Calendar> m_calendars;
    int m_n;
    double m_ps;
    std::vector<WorkingDayTable> m_tables;
    std::vector<int> m_calendarOf;    // by position: index into m_tables
    std::vector<char> m_leftOut;      // by position: duration not a finite number
};

bool Run::prepare(ScheduleResult& result)
{
    if (m_calendars.empty())
        m_tables.emplace_back();
    for (const Calendar& calendar : m_calendars)
        m_tables.emplace_back(calendar);

    m_calendarOf.assign(static_cast<std::size_t>(m_n) + 1, 0);
    m_leftOut.assign(static_cast<std::size_t>(m_n) + 1, 0);
    std::vector<int> badDuration, badCalendar, badLink;
    std::vector<char> inUse(m_tables.size(), 0);
    for (int k = 1; k <= m_n; ++k) {
        const planned& t = task(k);
        if (!std::isfinite(t.WorkDuration) || !std::isfinite(t.PointDuration)
            || !std::isfinite(wholeDuration(t))) {
            m_leftOut[static_cast<std::size_t>(k)] = 1;
            badDuration.push_back(k);
            continue;
        }
        const int number = t.CalendarNumber;
        if (number >= 1 && number <= static_cast<int>(m_tables.size())) {
            m_calendarOf[static_cast<std::size_t>(k)] = number - 1;
        } else {
            badCalendar.push_back(k);
        }
        inUse[static_cast<std::size_t>(m_calendarOf[static_cast<std::size_t>(k)])] = 1;
    }
    for (int k = 1; k <= m_n; ++k) {
        if (leftOut(k))
            continue;
        for (int j = 1; j <= kMaxLinks; ++j) {
            if (task(k).PredecessorRefs[j] > m_n) {
                badLink.push_back(k);
                break;
            }
        }
    }

    for (std::size_t c = 0; c < m_tables.size(); ++c) {
        if (inUse[c] && m_tables[c].longestNonWorkingRun() >= kWorkingDaySearchLimit) {
            const QString name = c < m_calendars.size() ? readField(m_calendars[c].Name) : QString();
            result.outcome = ScheduleResult::Outcome::CalendarRefused;
            result.error = tr("Calendar %1 \"%2\" has no working day for 100 years or more. "
                              "Give it working days and schedule again.")
                               .arg(c + 1)
                               .arg(name);
            return false;
        }
    }

    if (!badLink.empty())
        result.warnings << tr("Links to activities that do not exist were ignored. Activities: %1")
                               .arg(refList(m_tasks, badLink));
    if (!badCalendar.empty())
        result.warnings << tr("Calendar numbers that name no calendar were read as calendar 1. Activities: %1")
                               .arg(refList(m_tasks, badCalendar));
    if (!badDuration.empty())
        result.warnings << tr("Activities whose duration is not a finite number were not scheduled: %1")
                               .arg(refList(m_tasks, badDuration));
    return true;
}

// A task without predecessor entries: from the project start and its constraint.
void Run::datePlain(int k)
{
    planned& t = task(k);
    if (hasConstraintDate(t) && t.ConstraintDate > m_ps) {
        const double d = wholeDuration(t);
        if (t.ConstraintType == 2 || t.ConstraintType == 3)
            t.Start = t.ConstraintDate;
        else if (t.ConstraintType == 5 || t.ConstraintType == 6)
            t.Start = d > 0.0 ? SubtractWorkingDays(cal(k), t.ConstraintDate, d) : t.ConstraintDate;
    }
    DateEarlySet(t, cal(k));
    t.ForwardScheduled = 1;
}

// A task whose predecessors are all dated: the latest link date, the lag
// counted on the task's own calendar.
void Run::dateLinked(int k)
{
    planned& t = task(k);
    const WorkingDayTable& calendar = cal(k);
    double start = m_ps;
    for (int j = 1; j <= kMaxLinks; ++j) {
        const int ref = t.PredecessorRefs[j];
        if (!linkCounts(ref))
            continue;
        const planned& p = task(ref);
        double linkDate;
        switch (t.PredecessorRelations[j]) {
        case 0: linkDate = p.Start; break;
        case 1: linkDate = p.LineFinish; break;
        case 2: linkDate = p.Finish; break;
        default: continue;
        }
        const double v = AddWorkingDays(calendar, linkDate, t.PredecessorLags[j]);
        if (v > start)
            start = v;
    }
    if (m_project.NonFullDayRule == 1)
        start = std::ceil(start);
    t.Start = start;
    if (hasConstraintDate(t)) {
        const double d = wholeDuration(t);
        if (t.ConstraintDate > start && (t.ConstraintType == 2 || t.ConstraintType == 3))
            t.Start = t.ConstraintDate;
        if (t.ConstraintType == 5 || t.ConstraintType == 6) {
            const double s = SubtractWorkingDays(calendar, t.ConstraintDate, d);
            if (s > start)
                t.Start = d > 0.0 ? s : t.ConstraintDate;
        }
    }
    DateEarlySet(t, calendar);
    t.ForwardScheduled = 1;
}

// Dates each task once all the tasks its entries 1..10 name are dated: the
// order of the links, so every task gets the dates its predecessors' final
// dates give it, however the tasks are numbered.
bool Run::forwardPass(ScheduleResult& result)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    const auto isPlain = [&](int k) { return task(k).PredecessorCount == 0; };

    // Dependents of p at dependents[first[p] .. first[p + 1]), one per entry.
    std::vector<int> waitingFor(at(m_n) + 1, 0);
    std::vector<std::size_t> first(at(m_n) + 2, 0);
    const auto eachLink = [&](auto&& visit) {
        for (int k = 1; k <= m_n; ++k) {
            if (leftOut(k) || isPlain(k))
                continue;
            for (int j = 1; j <= kMaxLinks; ++j) {
                const int ref = task(k).PredecessorRefs[j];
                if (linkCounts(ref))
                    visit(ref, k);
            }
        }
    };
    eachLink([&](int p, int k) {
        ++first[at(p) + 1];
        ++waitingFor[at(k)];
    });
    for (int p = 1; p <= m_n + 1; ++p)
        first[at(p)] += first[at(p) - 1];
    std::vector<int> dependents(first[at(m_n) + 1]);
    std::vector<std::size_t> cursor(first.begin(), first.end() - 1);
    eachLink([&](int p, int k) { dependents[cursor[at(p)]++] = k; });

    for (int k = 1; k <= m_n; ++k) {
        if (leftOut(k))
            continue;
        task(k).ForwardScheduled = 0;
        task(k).Start = m_ps;
    }
    std::vector<int> dated;
    dated.reserve(at(m_n));
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k) && isPlain(k)) {
            datePlain(k);
            dated.push_back(k);
        }
    }
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k) && !isPlain(k) && waitingFor[at(k)] == 0) {
            dateLinked(k);
            dated.push_back(k);
        }
    }
    for (std::size_t i = 0; i < dated.size(); ++i) {
        const int p = dated[i];
        for (std::size_t e = first[at(p)]; e < first[at(p) + 1]; ++e) {
            const int k = dependents[e];
            if (--waitingFor[at(k)] == 0) {
                dateLinked(k);
                dated.push_back(k);
            }
        }
    }

    // What is left waits on a loop: its tasks and everything after them.
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k) && task(k).ForwardScheduled == 0)
            result.loopTasks.push_back(k);
    }
    return result.loopTasks.empty();
}

// A task without successors: late finish at the project finish g or its constraint.
void Run::dateEnd(int k, double g)
{
    planned& t = task(k);
    const WorkingDayTable& calendar = cal(k);
    const int type = t.ConstraintType;
    t.LateFinish = g;
    if (hasConstraintDate(t) && t.ConstraintDate < g) {
        if (type == 1 || type == 2) {
            t.LateStart = t.ConstraintDate;
            DateLateSet(t, calendar);
        } else if (type == 4 || type == 5) {
            t.LateFinish = t.ConstraintDate;
        }
    }
    t.LateStart = SubtractWorkingDays(calendar, t.LateFinish, wholeDuration(t));
    DateLateSet(t, calendar);

    if (type == 0 || type == 3 || type == 6) {
        t.TotalFloat = t.FreeFloat = CountWorkingDays(calendar, t.Finish, g);
    } else if (type >= 1 && type <= 5) {
        if (t.Finish <= t.LateFinish) {
            t.TotalFloat = t.FreeFloat = CountWorkingDays(calendar, t.Finish, t.LateFinish);
        } else {
            t.FreeFloat = 0.0;
            t.TotalFloat = -CountWorkingDays(calendar, t.LateFinish, t.Finish);
        }
    } else {
        t.TotalFloat = t.FreeFloat = 0.0;
    }
    t.BackwardScheduled = 1;
}

// A task whose successors all have their late dates.
void Run::dateMiddle(int k, double g, const SuccessorLists& successors)
{
    planned& t = task(k);
    const WorkingDayTable& calendar = cal(k);
    const double d = wholeDuration(t);
    // A finish-to-start link was dated from the line finish: W after the
    // start in two stages, the whole duration in the single form.
    const double lineDuration = IsLineAndBox(t) ? t.WorkDuration : d;
    double x = g, xss = g, xfs = g, xbs = g;
    const auto keepSmaller = [](double& held, double v) {
        if (v < held)
            held = v;
    };
    for (const int s : successors.successorsOf(k)) {
        const planned& successor = task(s);
        const std::int32_t lag = LagOf(successor, k);
        switch (RelationOf(successor, k)) {
        case 0:
            keepSmaller(x, SubtractWorkingDays(cal(s), successor.LateStart, lag));
            keepSmaller(xss, SubtractWorkingDays(calendar, successor.Start, lag));
            break;
        case 1:
            keepSmaller(x, SubtractWorkingDays(calendar, SubtractWorkingDays(cal(s), successor.LateStart, lag),
                                               lineDuration));
            keepSmaller(xfs, SubtractWorkingDays(calendar, successor.Start, lag));
            break;
        case 2:
            keepSmaller(x, SubtractWorkingDays(calendar, SubtractWorkingDays(cal(s), successor.LateStart, lag), d));
            keepSmaller(xbs, SubtractWorkingDays(calendar, successor.Start, lag));
            break;
        default:
            break;
        }
    }

    const int type = t.ConstraintType;
    const bool dated = hasConstraintDate(t);
    if (dated && t.ConstraintDate > m_ps && t.ConstraintDate < x && (type == 1 || type == 2))
        t.LateStart = t.ConstraintDate;
    else
        t.LateStart = x;
    if (dated && (type == 4 || type == 5)) {
        const double s = SubtractWorkingDays(calendar, t.ConstraintDate, d);
        if (s > m_ps && s < x)
            t.LateStart = s;
    }
    DateLateSet(t, calendar);
    if (t.LateFinish > g) {
        t.LateStart = SubtractWorkingDays(calendar, g, d);
        DateLateSet(t, calendar);
    }
    t.BackwardScheduled = 1;

    t.TotalFloat = t.Finish < t.LateFinish ? CountWorkingDays(calendar, t.Finish, t.LateFinish)
                                           : -CountWorkingDays(calendar, t.LateFinish, t.Finish);
    const double f1 = t.Start < xss ? CountWorkingDays(calendar, t.Start, xss) : 0.0;
    const double f2 = t.LineFinish < xfs ? CountWorkingDays(calendar, t.LineFinish, xfs) : 0.0;
    const double f3 = t.Finish < xbs ? CountWorkingDays(calendar, t.Finish, xbs) : 0.0;
    const double free = std::min({f1, f2, f3});
    t.FreeFloat = free < 0.0 ? 0.0 : free;
}

// Late dates from the project finish back, each task once all its successors
// have theirs.
bool Run::backwardPass(ScheduleResult& result)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    const SuccessorLists successors = buildSuccessors(m_tasks, m_leftOut);

    double g = m_ps;
    for (int k = 1; k <= m_n; ++k) {
        if (leftOut(k))
            continue;
        planned& t = task(k);
        if (t.Finish > g)
            g = t.Finish;
        if (hasConstraintDate(t) && t.ConstraintDate > g && t.ConstraintType >= 4 && t.ConstraintType <= 6)
            g = t.ConstraintDate;
        if (t.ConstraintType == 1) {
            if (hasConstraintDate(t) && t.LateStart < t.ConstraintDate) {
                t.LateStart = t.ConstraintDate;
                DateLateSet(t, cal(k));
            }
            if (t.LateFinish > g)
                g = t.LateFinish;
        }
    }
    m_project.ScheduledFinish = g;
    m_project.EndDate = g > m_project.LatestActualDate ? g : m_project.LatestActualDate;

    std::vector<std::size_t> waitingFor(at(m_n) + 1, 0);
    for (int k = 1; k <= m_n; ++k) {
        if (leftOut(k))
            continue;
        task(k).BackwardScheduled = 0;
        waitingFor[at(k)] = successors.successorsOf(k).size();
    }
    std::vector<int> dated;
    dated.reserve(at(m_n));
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k) && waitingFor[at(k)] == 0) {
            dateEnd(k, g);
            dated.push_back(k);
        }
    }
    for (std::size_t i = 0; i < dated.size(); ++i) {
        // The distinct tasks that list dated[i] as a successor: its counted
        // predecessor entries, each once.
        const planned& s = task(dated[i]);
        const int entries = std::clamp(s.PredecessorCount, 0, kMaxLinks);
        for (int j = 1; j <= entries; ++j) {
            const int p = s.PredecessorRefs[j];
            if (!linkCounts(p) || std::find(s.PredecessorRefs + 1, s.PredecessorRefs + j, p) != s.PredecessorRefs + j)
                continue;
            if (--waitingFor[at(p)] == 0) {
                dateMiddle(p, g, successors);
                dated.push_back(p);
            }
        }
    }

    const std::size_t taking = static_cast<std::size_t>(std::count(m_leftOut.begin() + 1, m_leftOut.end(), 0));
    if (dated.size() < taking) {
        result.outcome = ScheduleResult::Outcome::BackwardPassProblem;
        result.error = tr(kBackwardPassProblem);
        return false;
    }
    return true;
}

ScheduleResult Run::schedule()
{
    ScheduleResult result;
    if (m_n == 0)
        return result;
    if (!prepare(result))
        return result;
    if (!forwardPass(result)) {
        result.outcome = ScheduleResult::Outcome::Loop;
        return result;
    }
    if (backwardPass(result))
        result.outcome = ScheduleResult::Outcome::Scheduled;
    return result;
}

} // namespace

SuccessorLists BuildSuccessorLists(std::span<planned> tasks)
{
    return buildSuccessors(tasks, std::vector<char>(tasks.size() + 1, 0));
}

ScheduleResult CpaSchedule(std::span<planned> tasks, ProjectHeader& project, std::span<const Calendar> calendars)
{
    return Run(tasks, project, calendars).schedule();
}

QStringList LoopWarningLines(std::span<const planned> tasks, const std::vector<int>& loopTasks)
{
    QStringList lines;
    for (const int k : loopTasks) {
        if (k < 1 || k > static_cast<int>(tasks.size()))
            continue;
        const planned& t = tasks[static_cast<std::size_t>(k - 1)];
        lines << QString::number(t.Ref) + QStringLiteral("     ") + readField(t.Description);
    }
    return lines;
}

} // namespace model
