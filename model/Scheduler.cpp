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
#include <optional>
#include <utility>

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

// The predecessor entries 1..10 of every task in one compact table (entry j
// of task k at (k - 1) * 10 + j - 1), 0 where the entry names no task that
// takes part, so the passes over the links need not walk the large records.
struct LinkTable {
    std::vector<int> refs;
    std::vector<std::int32_t> lags;
    std::vector<std::int32_t> relations;
    std::vector<std::int8_t> successorEntries;   // entries 1..this make successors

    const int* entries(int k) const { return refs.data() + first(k); }
    static std::size_t first(int k) { return static_cast<std::size_t>(k - 1) * kMaxLinks; }
};

using LagAndRelation = std::pair<std::int32_t, std::int32_t>;

// Successors over entries 1..PredecessorCount: each once, in position order.
// With successorLinks, each item also gets the lag and relation of its link,
// those of the last of the task's entries 1..10 naming p, read while the
// entries are at hand rather than by a later visit to every successor. The lists and the helper arrays keep
// their memory from run to run.
void buildSuccessors(int n, const LinkTable& links, SuccessorLists& lists, std::vector<int>& lastListed,
                     std::vector<std::size_t>& fill, std::vector<LagAndRelation>* successorLinks = nullptr)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    lists.offsets.assign(at(n) + 1, 0);
    lastListed.assign(at(n) + 1, 0);
    const auto eachLink = [&](auto&& visit) {
        for (int i = 1; i <= n; ++i) {
            const int* entries = links.entries(i);
            for (int j = 0; j < links.successorEntries[at(i)]; ++j) {
                const int p = entries[j];
                if (p != 0 && lastListed[at(p)] != i) {
                    lastListed[at(p)] = i;
                    visit(p, i);
                }
            }
        }
    };
    eachLink([&](int p, int) { ++lists.offsets[at(p)]; });
    for (int p = 1; p <= n; ++p)
        lists.offsets[at(p)] += lists.offsets[at(p) - 1];
    lists.items.resize(lists.offsets.back());
    fill.assign(lists.offsets.begin(), lists.offsets.end() - 1);
    std::fill(lastListed.begin(), lastListed.end(), 0);
    if (successorLinks)
        successorLinks->resize(lists.items.size());
    for (int i = 1; i <= n; ++i) {
        const int* entries = links.entries(i);
        for (int j = 0; j < links.successorEntries[at(i)]; ++j) {
            const int p = entries[j];
            if (p != 0 && lastListed[at(p)] != i) {
                lastListed[at(p)] = i;
                lists.items[fill[at(p) - 1]++] = i;
            }
        }
        if (!successorLinks)
            continue;
        // i's item in p's list is the last one made; the last entry naming p rules.
        const std::size_t first = LinkTable::first(i);
        for (int j = 0; j < kMaxLinks; ++j) {
            const int p = entries[j];
            if (p != 0 && lastListed[at(p)] == i)
                (*successorLinks)[fill[at(p) - 1] - 1] = {links.lags[first + at(j)], links.relations[first + at(j)]};
        }
    }
}

// The record keeps what its successor page shows: the first 49, the rest of
// its entries cleared.
void storeSuccessors(planned& t, std::span<const int> all)
{
    const int kept = static_cast<int>(std::min<std::size_t>(all.size(), kMaxRecordSuccessors));
    t.SuccessorCount = kept;
    for (int j = 1; j <= kMaxRecordSuccessors; ++j)
        t.Successors[j] = j <= kept ? all[static_cast<std::size_t>(j - 1)] : 0;
}

void offer(double& latest, double date)
{
    if (date > latest)
        latest = date;
}

void keepSmaller(double& held, double date)
{
    if (date < held)
        held = date;
}

// What the passes read and write of one task, kept apart from the large
// records (which are read once before and written once after), so that
// dating tasks in the order of their links stays within a small working set.
struct alignas(64) TaskState {
    // What linked tasks read: one cache line.
    int calendar = 0;                  // index into the tables
    bool lineAndBox = false;
    bool leftOut = false;              // duration not a finite number
    bool plain = false;                // PredecessorCount 0: dated at once
    bool forward = false;
    BandDates early{};
    BandDates late{};
    bool backward = false;
    std::int8_t successorEntries = 0;  // entries 1..this make successors
    std::optional<ConstraintType> constraint = ConstraintType::None;   // empty: a code outside 0..6
    double w = 0.0;
    double p = 0.0;
    double constraintDate = 0.0;
    double totalFloat = 0.0;
    double freeFloat = 0.0;

    double d() const { return w + p; }
    // A constraint date of 0 or below is no date, whatever the type.
    bool hasDate() const { return constraintDate > 0.0; }
    bool isOneOf(ConstraintType a) const { return constraint == a; }
    template <class... More>
    bool isOneOf(ConstraintType a, More... more) const { return constraint == a || isOneOf(more...); }
};

// The working arrays of a run, kept for the next one: at capacity a run would
// otherwise spend much of its time taking fresh memory and zeroing it. Each
// run sizes them to its project and writes every part it reads.
// A link between two tasks in the order they are dated: the other task's
// slot, the lag and the relation code of the entry.
struct SlotLink {
    int slot;
    std::int32_t lag;
    std::int32_t relation;
};

struct Workspace {
    std::vector<TaskState> input;      // by position, as read from the records
    std::vector<TaskState> state;      // by slot: the order the tasks are dated in
    std::vector<int> slotOf;           // position -> slot, 0 for a task not dated
    std::vector<int> positionOf;       // slot -> position
    std::vector<std::size_t> predecessorsFirst;   // of slot i at [first[i - 1], first[i])
    std::vector<SlotLink> predecessors;
    std::vector<std::size_t> successorsFirst;
    std::vector<SlotLink> successors;
    LinkTable links;
    SuccessorLists successorLists;
    std::vector<LagAndRelation> successorLinks;
    std::vector<int> waitingFor;
    std::vector<std::size_t> first;
    std::vector<std::size_t> cursor;
    std::vector<int> dependents;
    std::vector<int> lastListed;
    std::vector<std::size_t> fill;
};

class Run {
public:
    Run(std::span<planned> tasks, ProjectHeader& project, std::span<const Calendar> calendars, Workspace& work)
        : m_tasks(tasks)
        , m_project(project)
        , m_calendars(calendars)
        , m_n(static_cast<int>(tasks.size()))
        , m_ps(project.StartDate)
        , m_startNextDay(nonFullDay(project.NonFullDayRule) == NonFullDay::TrueDurationNextWorkingDay)
        , m_work(work)
        , m_input(work.input)
        , m_state(work.state)
        , m_slotOf(work.slotOf)
        , m_links(work.links)
        , m_successors(work.successorLists)
        , m_successorLinks(work.successorLinks)
    {
    }

    ScheduleResult schedule();

private:
    static std::size_t at(int k) { return static_cast<std::size_t>(k); }
    planned& task(int k) { return m_tasks[at(k - 1)]; }
    TaskState& state(int k) { return m_state[at(k)]; }
    const WorkingDayTable& cal(int k) const { return m_tables[at(m_state[at(k)].calendar)]; }
    bool linkCounts(int ref) const { return ref >= 1 && ref <= m_n && !m_input[at(ref)].leftOut; }
    // The state written back to task k: its slot's, or as read for a task not dated.
    const TaskState& stored(int k) const
    {
        const int slot = m_slotOf[at(k)];
        return slot != 0 ? m_state[at(slot)] : m_input[at(k)];
    }
    int taking() const { return m_n - m_leftOutCount; }

    bool prepare(ScheduleResult& result);
    void orderByLinks();
    void copyIntoSlots();
    bool forwardPass(ScheduleResult& result);
    void dateEarly(int k);
    void dateLate(int k);
    void datePlain(int k);
    void dateLinked(int k);
    bool backwardPass();
    void dateEnd(int k, double g);
    void dateMiddle(int k, double g);
    void storeDates(planned& t, const TaskState& st) const;
    void storeForward();
    void storeAll();

    std::span<planned> m_tasks;
    ProjectHeader& m_project;
    std::span<const Calendar> m_calendars;
    int m_n;
    double m_ps;
    bool m_startNextDay;               // a linked start with a time of day moves to the next day
    std::vector<WorkingDayTable> m_tables;
    Workspace& m_work;
    std::vector<TaskState>& m_input;   // by position
    std::vector<TaskState>& m_state;   // by slot, after orderByLinks
    std::vector<int>& m_slotOf;
    int m_leftOutCount = 0;
    LinkTable& m_links;
    SuccessorLists& m_successors;
    std::vector<LagAndRelation>& m_successorLinks;   // lag, relation of each item
    double m_latestEarly = 0.0;        // latest early finish or finish constraint
    std::vector<int> m_startOnOrBefore;
};

bool Run::prepare(ScheduleResult& result)
{
    // Day tables from a year before the project start to twenty years after
    // it, where nearly every date of a schedule falls.
    const std::int64_t startDay = dayIndex(m_ps);
    const std::int64_t spanFrom = startDay - 366;
    const std::int64_t spanTo = startDay + 7306;
    if (m_calendars.empty())
        m_tables.emplace_back(Calendar(), spanFrom, spanTo);
    for (const Calendar& calendar : m_calendars)
        m_tables.emplace_back(calendar, spanFrom, spanTo);

    // Sized only: every task's state and link entries are written below.
    m_input.resize(at(m_n) + 1);
    m_input[0] = TaskState();
    m_links.refs.resize(at(m_n) * kMaxLinks);
    m_links.lags.resize(at(m_n) * kMaxLinks);
    m_links.relations.resize(at(m_n) * kMaxLinks);
    m_links.successorEntries.resize(at(m_n) + 1);
    m_links.successorEntries[0] = 0;
    std::vector<int> badDuration, badCalendar, badLink;
    std::vector<char> inUse(m_tables.size(), 0);
    for (int k = 1; k <= m_n; ++k) {
        const planned& t = task(k);
        TaskState& st = m_input[at(k)];
        st = TaskState();
        if (k + 4 <= m_n) {
            // The records are large: fetch the parts read here a few tasks ahead.
            const planned& ahead = task(k + 4);
            __builtin_prefetch(&ahead.PredecessorRefs[1]);
            __builtin_prefetch(&ahead.PredecessorRelations[1]);
            __builtin_prefetch(&ahead.CalendarNumber);
            __builtin_prefetch(&ahead.WorkDuration);
            __builtin_prefetch(&ahead.ConstraintDate);
            __builtin_prefetch(&ahead.ConstraintType);
        }
        if (!std::isfinite(t.WorkDuration) || !std::isfinite(t.PointDuration)
            || !std::isfinite(t.WorkDuration + t.PointDuration)) {
            st.leftOut = true;
            ++m_leftOutCount;
            badDuration.push_back(k);
            m_links.successorEntries[at(k)] = 0;
            std::fill_n(m_links.refs.begin() + static_cast<std::ptrdiff_t>(LinkTable::first(k)), kMaxLinks, 0);
            continue;
        }
        st.w = t.WorkDuration;
        st.p = t.PointDuration;
        st.lineAndBox = IsLineAndBox(t);
        st.constraintDate = t.ConstraintDate;
        st.constraint = constraintType(t.ConstraintType);
        const int number = t.CalendarNumber;
        if (number >= 1 && number <= static_cast<int>(m_tables.size()))
            st.calendar = number - 1;
        else
            badCalendar.push_back(k);
        inUse[at(st.calendar)] = 1;
        st.plain = t.PredecessorCount == 0;
        st.successorEntries = static_cast<std::int8_t>(std::clamp(t.PredecessorCount, 0, kMaxLinks));
        m_links.successorEntries[at(k)] = st.successorEntries;
        const std::size_t first = LinkTable::first(k);
        std::copy(t.PredecessorRefs + 1, t.PredecessorRefs + 1 + kMaxLinks, m_links.refs.begin() + first);
        std::copy(t.PredecessorLags + 1, t.PredecessorLags + 1 + kMaxLinks, m_links.lags.begin() + first);
        std::copy(t.PredecessorRelations + 1, t.PredecessorRelations + 1 + kMaxLinks,
                  m_links.relations.begin() + first);
    }
    for (int k = 1; k <= m_n; ++k) {
        if (m_input[at(k)].leftOut)
            continue;
        int* entries = m_links.refs.data() + LinkTable::first(k);
        bool bad = false;
        for (int j = 0; j < kMaxLinks; ++j) {
            bad = bad || entries[j] > m_n;
            if (!linkCounts(entries[j]))
                entries[j] = 0;
        }
        if (bad)
            badLink.push_back(k);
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

// Date the task: the early set from its start, the late set a copy of it.
void Run::dateEarly(int k)
{
    TaskState& st = state(k);
    st.early = DatedBand(cal(k), st.early.start, st.w, st.p, st.lineAndBox);
    st.late = st.early;
    st.forward = true;
    offer(m_latestEarly, st.early.finish);
    if (st.hasDate()
        && st.isOneOf(ConstraintType::FinishOnOrBefore, ConstraintType::FinishOn, ConstraintType::FinishOnOrAfter))
        offer(m_latestEarly, st.constraintDate);
    if (st.isOneOf(ConstraintType::StartOnOrBefore))
        m_startOnOrBefore.push_back(k);
}

// Date the late set from its late start.
void Run::dateLate(int k)
{
    TaskState& st = state(k);
    st.late = DatedBand(cal(k), st.late.start, st.w, st.p, st.lineAndBox);
}

// A task without predecessor entries: from the project start and its constraint.
void Run::datePlain(int k)
{
    TaskState& st = state(k);
    st.early.start = m_ps;
    if (st.hasDate() && st.constraintDate > m_ps) {
        if (st.isOneOf(ConstraintType::StartOn, ConstraintType::StartOnOrAfter))
            st.early.start = st.constraintDate;
        else if (st.isOneOf(ConstraintType::FinishOn, ConstraintType::FinishOnOrAfter))
            st.early.start = st.d() > 0.0 ? SubtractWorkingDays(cal(k), st.constraintDate, st.d()) : st.constraintDate;
    }
    dateEarly(k);
}

// A task whose predecessors are all dated: the latest link date, the lag
// counted on the task's own calendar.
void Run::dateLinked(int k)
{
    TaskState& st = state(k);
    const WorkingDayTable& calendar = cal(k);
    double start = m_ps;
    const std::vector<std::size_t>& first = m_work.predecessorsFirst;
    for (std::size_t e = first[at(k) - 1]; e < first[at(k)]; ++e) {
        const SlotLink& link = m_work.predecessors[e];
        const BandDates& predecessor = state(link.slot).early;
        const std::optional<LinkRelation> relation = linkRelation(link.relation);
        if (!relation)
            continue;   // a relation the program never stores: no link
        double linkDate = predecessor.start;
        switch (*relation) {
        case LinkRelation::StartToStart: linkDate = predecessor.start; break;
        case LinkRelation::FinishToStart: linkDate = predecessor.lineFinish; break;
        case LinkRelation::BoxFinishToStart: linkDate = predecessor.finish; break;
        }
        offer(start, AddWorkingDays(calendar, linkDate, link.lag));
    }
    if (m_startNextDay)
        start = std::ceil(start);
    st.early.start = start;
    if (st.hasDate()) {
        if (st.constraintDate > start && st.isOneOf(ConstraintType::StartOn, ConstraintType::StartOnOrAfter))
            st.early.start = st.constraintDate;
        if (st.isOneOf(ConstraintType::FinishOn, ConstraintType::FinishOnOrAfter)) {
            const double s = SubtractWorkingDays(calendar, st.constraintDate, st.d());
            if (s > start)
                st.early.start = st.d() > 0.0 ? s : st.constraintDate;
        }
    }
    dateEarly(k);
}

// Numbers the tasks in the order of their links: each gets its slot once all
// the tasks its entries 1..10 name have theirs. A task on or after a logic
// loop gets none.
void Run::orderByLinks()
{
    // Dependents of p at dependents[first[p] .. first[p + 1]), one per entry.
    std::vector<int>& waitingFor = m_work.waitingFor;
    std::vector<std::size_t>& first = m_work.first;
    waitingFor.assign(at(m_n) + 1, 0);
    first.assign(at(m_n) + 2, 0);
    const auto eachLink = [&](auto&& visit) {
        for (int k = 1; k <= m_n; ++k) {
            if (m_input[at(k)].leftOut || m_input[at(k)].plain)
                continue;
            const int* entries = m_links.entries(k);
            for (int j = 0; j < kMaxLinks; ++j) {
                if (entries[j] != 0)
                    visit(entries[j], k);
            }
        }
    };
    eachLink([&](int p, int k) {
        ++first[at(p) + 1];
        ++waitingFor[at(k)];
    });
    for (int p = 1; p <= m_n + 1; ++p)
        first[at(p)] += first[at(p) - 1];
    std::vector<int>& dependents = m_work.dependents;
    std::vector<std::size_t>& cursor = m_work.cursor;
    dependents.resize(first.back());
    cursor.assign(first.begin(), first.end() - 1);
    eachLink([&](int p, int k) { dependents[cursor[at(p)]++] = k; });

    std::vector<int>& order = m_work.positionOf;
    order.assign(1, 0);
    order.reserve(m_tasks.size() + 1);
    for (int k = 1; k <= m_n; ++k) {
        if (!m_input[at(k)].leftOut && m_input[at(k)].plain)
            order.push_back(k);
    }
    for (int k = 1; k <= m_n; ++k) {
        if (!m_input[at(k)].leftOut && !m_input[at(k)].plain && waitingFor[at(k)] == 0)
            order.push_back(k);
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int p = order[i];
        for (std::size_t e = first[at(p)]; e < first[at(p) + 1]; ++e) {
            const int k = dependents[e];
            if (--waitingFor[at(k)] == 0)
                order.push_back(k);
        }
    }
    m_slotOf.assign(at(m_n) + 1, 0);
    for (std::size_t i = 1; i < order.size(); ++i)
        m_slotOf[at(order[i])] = static_cast<int>(i);
}

// The passes read a task and the tasks linked to it: copied in slot order,
// with the links naming slots, they stay close together in memory.
void Run::copyIntoSlots()
{
    const std::vector<int>& positionOf = m_work.positionOf;
    const std::size_t slotCount = positionOf.size();
    m_state.resize(slotCount);
    m_state[0] = TaskState();
    std::vector<std::size_t>& first = m_work.predecessorsFirst;
    std::vector<SlotLink>& links = m_work.predecessors;
    first.resize(slotCount);
    first[0] = 0;
    links.clear();
    for (std::size_t i = 1; i < slotCount; ++i) {
        const int k = positionOf[i];
        if (i + 8 < slotCount)
            __builtin_prefetch(&m_input[at(positionOf[i + 8])]);
        m_state[i] = m_input[at(k)];
        if (!m_state[i].plain) {
            const std::size_t e = LinkTable::first(k);
            for (std::size_t j = 0; j < kMaxLinks; ++j) {
                const int p = m_links.refs[e + j];
                if (p != 0)
                    links.push_back({m_slotOf[at(p)], m_links.lags[e + j], m_links.relations[e + j]});
            }
        }
        first[i] = links.size();
    }
}

// Dates each task in slot order, so every task gets the dates its
// predecessors' final dates give it, however the tasks are numbered.
bool Run::forwardPass(ScheduleResult& result)
{
    orderByLinks();
    copyIntoSlots();
    m_latestEarly = m_ps;
    const int slotCount = static_cast<int>(m_state.size()) - 1;
    for (int i = 1; i <= slotCount; ++i) {
        if (state(i).plain)
            datePlain(i);
        else
            dateLinked(i);
    }
    if (slotCount == taking())
        return true;

    // What is left waits on a loop: its tasks and everything after them.
    for (int k = 1; k <= m_n; ++k) {
        if (!m_input[at(k)].leftOut && m_slotOf[at(k)] == 0)
            result.loopTasks.push_back(k);
    }
    return false;
}

// A task without successors: late finish at the project finish g or its constraint.
void Run::dateEnd(int k, double g)
{
    TaskState& st = state(k);
    const WorkingDayTable& calendar = cal(k);
    st.late.finish = g;
    if (st.hasDate() && st.constraintDate < g) {
        if (st.isOneOf(ConstraintType::StartOnOrBefore, ConstraintType::StartOn)) {
            st.late.start = st.constraintDate;
            dateLate(k);
        } else if (st.isOneOf(ConstraintType::FinishOnOrBefore, ConstraintType::FinishOn)) {
            st.late.finish = st.constraintDate;
        }
    }
    st.late.start = SubtractWorkingDays(calendar, st.late.finish, st.d());
    dateLate(k);

    const double finish = st.early.finish;
    const double lateFinish = st.late.finish;
    if (st.isOneOf(ConstraintType::None, ConstraintType::StartOnOrAfter, ConstraintType::FinishOnOrAfter)) {
        st.totalFloat = st.freeFloat = CountWorkingDays(calendar, finish, g);
    } else if (st.constraint) {
        if (finish <= lateFinish) {
            st.totalFloat = st.freeFloat = CountWorkingDays(calendar, finish, lateFinish);
        } else {
            st.freeFloat = 0.0;
            st.totalFloat = -CountWorkingDays(calendar, lateFinish, finish);
        }
    } else {
        st.totalFloat = st.freeFloat = 0.0;
    }
    st.backward = true;
}

// A task whose successors all have their late dates.
void Run::dateMiddle(int k, double g)
{
    TaskState& st = state(k);
    const WorkingDayTable& calendar = cal(k);
    const double d = st.d();
    // A finish-to-start link was dated from the line finish: W after the
    // start in two stages, the whole duration in the single form.
    const double lineDuration = st.lineAndBox ? st.w : d;
    double x = g, xss = g, xfs = g, xbs = g;
    const std::vector<std::size_t>& first = m_work.successorsFirst;
    for (std::size_t item = first[at(k) - 1]; item < first[at(k)]; ++item) {
        const auto [s, lag, code] = m_work.successors[item];
        const std::optional<LinkRelation> relation = linkRelation(code);
        if (!relation)
            continue;
        const TaskState& successor = state(s);
        switch (*relation) {
        case LinkRelation::StartToStart:
            keepSmaller(x, SubtractWorkingDays(cal(s), successor.late.start, lag));
            keepSmaller(xss, SubtractWorkingDays(calendar, successor.early.start, lag));
            break;
        case LinkRelation::FinishToStart:
            keepSmaller(x, SubtractWorkingDays(calendar, SubtractWorkingDays(cal(s), successor.late.start, lag),
                                               lineDuration));
            keepSmaller(xfs, SubtractWorkingDays(calendar, successor.early.start, lag));
            break;
        case LinkRelation::BoxFinishToStart:
            keepSmaller(x, SubtractWorkingDays(calendar, SubtractWorkingDays(cal(s), successor.late.start, lag), d));
            keepSmaller(xbs, SubtractWorkingDays(calendar, successor.early.start, lag));
            break;
        }
    }

    if (st.hasDate() && st.constraintDate > m_ps && st.constraintDate < x
        && st.isOneOf(ConstraintType::StartOnOrBefore, ConstraintType::StartOn))
        st.late.start = st.constraintDate;
    else
        st.late.start = x;
    if (st.hasDate() && st.isOneOf(ConstraintType::FinishOnOrBefore, ConstraintType::FinishOn)) {
        const double s = SubtractWorkingDays(calendar, st.constraintDate, d);
        if (s > m_ps && s < x)
            st.late.start = s;
    }
    dateLate(k);
    if (st.late.finish > g) {
        st.late.start = SubtractWorkingDays(calendar, g, d);
        dateLate(k);
    }
    st.backward = true;

    const BandDates& early = st.early;
    st.totalFloat = early.finish < st.late.finish ? CountWorkingDays(calendar, early.finish, st.late.finish)
                                                  : -CountWorkingDays(calendar, st.late.finish, early.finish);
    const double f1 = early.start < xss ? CountWorkingDays(calendar, early.start, xss) : 0.0;
    const double f2 = early.lineFinish < xfs ? CountWorkingDays(calendar, early.lineFinish, xfs) : 0.0;
    const double f3 = early.finish < xbs ? CountWorkingDays(calendar, early.finish, xbs) : 0.0;
    const double free = std::min({f1, f2, f3});
    st.freeFloat = free < 0.0 ? 0.0 : free;
}

// Late dates from the project finish back, each task once all its successors
// have theirs.
bool Run::backwardPass()
{
    buildSuccessors(m_n, m_links, m_successors, m_work.lastListed, m_work.fill, &m_successorLinks);

    // The project finish: the latest early finish, finish constraint, or late
    // finish of a "Start On or Before" task held at its date.
    double g = m_latestEarly;
    for (const int k : m_startOnOrBefore) {
        TaskState& st = state(k);
        if (st.hasDate() && st.late.start < st.constraintDate) {
            st.late.start = st.constraintDate;
            dateLate(k);
        }
        offer(g, st.late.finish);
    }
    m_project.ScheduledFinish = g;
    m_project.EndDate = g > m_project.LatestActualDate ? g : m_project.LatestActualDate;

    // Successors by slot, each list in position order as in the records.
    const std::vector<int>& positionOf = m_work.positionOf;
    const std::size_t slotCount = positionOf.size();
    std::vector<std::size_t>& first = m_work.successorsFirst;
    std::vector<SlotLink>& links = m_work.successors;
    first.resize(slotCount);
    first[0] = 0;
    links.resize(m_successors.items.size());
    std::size_t made = 0;
    for (std::size_t i = 1; i < slotCount; ++i) {
        const int k = positionOf[i];
        for (std::size_t item = m_successors.offsets[at(k) - 1]; item < m_successors.offsets[at(k)]; ++item) {
            const auto [lag, code] = m_successorLinks[item];
            links[made++] = {m_slotOf[at(m_successors.items[item])], lag, code};
        }
        first[i] = made;
    }

    // A successor always has a later slot than its predecessor: backwards
    // through the slotCount, every task's successors have their late dates.
    int dated = 0;
    for (int i = static_cast<int>(slotCount) - 1; i >= 1; --i) {
        if (first[at(i)] == first[at(i) - 1])
            dateEnd(i, g);
        else
            dateMiddle(i, g);
        ++dated;
    }
    return dated == taking();
}

// The dated tasks get their early and late sets; after a loop the others
// start at the project start and keep their other dates.
void Run::storeDates(planned& t, const TaskState& st) const
{
    t.ForwardScheduled = st.forward ? 1 : 0;
    if (!st.forward) {
        t.Start = m_ps;
        return;
    }
    t.Start = st.early.start;
    t.LineFinish = st.early.lineFinish;
    t.TrailingStart = st.early.trailingStart;
    t.Finish = st.early.finish;
    t.LateStart = st.late.start;
    t.LateLineFinish = st.late.lineFinish;
    t.LateTrailingStart = st.late.trailingStart;
    t.LateFinish = st.late.finish;
}

void Run::storeForward()
{
    for (int k = 1; k <= m_n; ++k) {
        if (!m_input[at(k)].leftOut)
            storeDates(task(k), stored(k));
    }
}

// One pass over the large records writes all a task's results.
void Run::storeAll()
{
    constexpr int kAhead = 8;
    for (int k = 1; k <= m_n; ++k) {
        if (m_input[at(k)].leftOut)
            continue;
        const TaskState& st = stored(k);
        planned& t = task(k);
        if (k + kAhead <= m_n) {
            // Every part of the record written here, far enough ahead to hide memory.
            planned& ahead = task(k + kAhead);
            __builtin_prefetch(&ahead.SuccessorCount, 1);
            __builtin_prefetch(&ahead.Successors[16], 1);
            __builtin_prefetch(&ahead.Successors[32], 1);
            __builtin_prefetch(&ahead.Successors[48], 1);
            __builtin_prefetch(&ahead.Start, 1);
            __builtin_prefetch(&ahead.Finish, 1);
            __builtin_prefetch(&ahead.ForwardScheduled, 1);
            __builtin_prefetch(&ahead.LateStart, 1);
            __builtin_prefetch(&ahead.FreeFloat, 1);
            __builtin_prefetch(&m_state[at(m_slotOf[at(k + kAhead)])]);
        }
        storeDates(t, st);
        t.BackwardScheduled = st.backward ? 1 : 0;
        if (st.backward) {
            t.TotalFloat = st.totalFloat;
            t.FreeFloat = st.freeFloat;
        }
        if (m_leftOutCount == 0)
            storeSuccessors(t, m_successors.successorsOf(k));
    }
    // A task left out is no link for the passes, but the successor pages list
    // what the predecessor lists say, the left-out tasks' own pages included.
    if (m_leftOutCount > 0)
        BuildSuccessorLists(m_tasks);
}

ScheduleResult Run::schedule()
{
    ScheduleResult result;
    if (m_n == 0)
        return result;
    if (!prepare(result))
        return result;
    if (!forwardPass(result)) {
        storeForward();
        result.outcome = ScheduleResult::Outcome::Loop;
        return result;
    }
    if (backwardPass()) {
        result.outcome = ScheduleResult::Outcome::Scheduled;
    } else {
        result.outcome = ScheduleResult::Outcome::BackwardPassProblem;
        result.error = tr(kBackwardPassProblem);
    }
    storeAll();
    return result;
}

} // namespace

SuccessorLists BuildSuccessorLists(std::span<planned> tasks)
{
    const int n = static_cast<int>(tasks.size());
    LinkTable links;
    links.refs.assign(tasks.size() * kMaxLinks, 0);
    links.successorEntries.assign(tasks.size() + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const planned& t = tasks[static_cast<std::size_t>(k - 1)];
        const int entries = std::clamp(t.PredecessorCount, 0, kMaxLinks);
        links.successorEntries[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(entries);
        for (int j = 1; j <= entries; ++j) {
            const int ref = t.PredecessorRefs[j];
            links.refs[static_cast<std::size_t>(k - 1) * kMaxLinks + static_cast<std::size_t>(j - 1)] =
                ref >= 1 && ref <= n ? ref : 0;
        }
    }
    SuccessorLists lists;
    std::vector<int> lastListed;
    std::vector<std::size_t> fill;
    buildSuccessors(n, links, lists, lastListed, fill);
    for (int k = 1; k <= n; ++k)
        storeSuccessors(tasks[static_cast<std::size_t>(k - 1)], lists.successorsOf(k));
    return lists;
}

ScheduleResult CpaSchedule(std::span<planned> tasks, ProjectHeader& project, std::span<const Calendar> calendars)
{
    // One workspace per thread, kept for the next run of this thread.
    thread_local Workspace work;
    return Run(tasks, project, calendars, work).schedule();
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
