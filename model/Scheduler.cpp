#include "model/Scheduler.h"

#include "model/ActivityDates.h"
#include "model/Calendar.h"
#include "model/PlannedInput.h"
#include "model/ProjectHeader.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "model/WorkingDays.h"
#include "model/planned.h"
#include "support/Parallel.h"
#include "support/Prefetch.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <tuple>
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

// The predecessor entries of every task that name a task taking part, in
// entry order: task k's at [first[k - 1], first[k]). Read from the records
// once, so the passes over the links need not walk the large records.
struct LinkEntry {
    int task;                   // the position named (among dependents: the task whose entry it is)
    std::int32_t lag;
    std::int8_t relation;       // the code, -1 for one the program never stores
    bool makesSuccessor;        // an entry within 1..PredecessorCount
};

std::int8_t relationCode(std::int32_t code)
{
    return linkRelation(code) ? static_cast<std::int8_t>(code) : std::int8_t{-1};
}

struct LinkLists {
    std::vector<std::uint32_t> first;
    std::vector<LinkEntry> entries;

    std::span<const LinkEntry> of(int k) const
    {
        const auto p = static_cast<std::size_t>(k);
        return std::span<const LinkEntry>(entries).subspan(first[p - 1], first[p] - first[p - 1]);
    }
};

// Successors over entries 1..PredecessorCount: each once, in position order.
void buildSuccessors(int n, const LinkLists& links, SuccessorLists& lists)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    lists.offsets.assign(at(n) + 1, 0);
    std::vector<int> lastListed(at(n) + 1, 0);
    // Counted with mark i, filled with mark -i: no clearing in between.
    for (int i = 1; i <= n; ++i) {
        for (const LinkEntry& e : links.of(i)) {
            if (e.makesSuccessor && lastListed[at(e.task)] != i) {
                lastListed[at(e.task)] = i;
                ++lists.offsets[at(e.task)];
            }
        }
    }
    for (int p = 1; p <= n; ++p)
        lists.offsets[at(p)] += lists.offsets[at(p) - 1];
    lists.items.resize(lists.offsets.back());
    std::vector<std::size_t> fill(lists.offsets.begin(), lists.offsets.end() - 1);
    for (int i = 1; i <= n; ++i) {
        for (const LinkEntry& e : links.of(i)) {
            if (e.makesSuccessor && lastListed[at(e.task)] != -i) {
                lastListed[at(e.task)] = -i;
                lists.items[fill[at(e.task) - 1]++] = i;
            }
        }
    }
}

// Writes only what differs, so records whose results stand stay clean in the
// cache. Compared bit for bit, so the bytes end as a plain write leaves them
// (-0 replaces 0; a NaN is kept only with the very same bits).
template <class T>
void update(T& field, const T& value)
{
    if (std::memcmp(&field, &value, sizeof(T)) != 0)
        field = value;
}

template <class T>
void update(T& field, const T& held, const T& value)
{
    if (std::memcmp(&held, &value, sizeof(T)) != 0)
        field = value;
}

// What the schedule writes into a task and the project, each by the kind its
// field table gives it: a duration as long as a field takes runs past the
// calendar's years, and such a date is kept as the project reader would keep
// it, so that what is saved opens again as it was. Derived, like every date
// here: the chart shows it at the calendar's end, and a task typed so long is
// no fault to warn about at every store.
struct WrittenFields {
    FieldKind start, lineFinish, trailingStart, finish;
    FieldKind lateStart, lateLineFinish, lateTrailingStart, lateFinish;
    FieldKind freeFloat, totalFloat;
    FieldKind scheduledFinish, endDate;
};

const WrittenFields& writtenFields()
{
    static const WrittenFields fields{
        fieldKindAt<planned>(offsetof(planned, Start)),
        fieldKindAt<planned>(offsetof(planned, LineFinish)),
        fieldKindAt<planned>(offsetof(planned, TrailingStart)),
        fieldKindAt<planned>(offsetof(planned, Finish)),
        fieldKindAt<planned>(offsetof(planned, LateStart)),
        fieldKindAt<planned>(offsetof(planned, LateLineFinish)),
        fieldKindAt<planned>(offsetof(planned, LateTrailingStart)),
        fieldKindAt<planned>(offsetof(planned, LateFinish)),
        fieldKindAt<planned>(offsetof(planned, FreeFloat)),
        fieldKindAt<planned>(offsetof(planned, TotalFloat)),
        fieldKindAt<ProjectHeader>(offsetof(ProjectHeader, ScheduledFinish)),
        fieldKindAt<ProjectHeader>(offsetof(ProjectHeader, EndDate)),
    };
    return fields;
}

// The record keeps what its successor page shows: the first 49, the rest of
// its entries cleared.
void storeSuccessors(planned& t, std::span<const int> all)
{
    const int kept = static_cast<int>(std::min<std::size_t>(all.size(), kMaxRecordSuccessors));
    update(t.SuccessorCount, kept);
    std::int32_t shown[kMaxRecordSuccessors] = {};
    std::copy_n(all.begin(), kept, shown);
    if (std::memcmp(&t.Successors[1], shown, sizeof shown) != 0)
        std::memcpy(&t.Successors[1], shown, sizeof shown);
}

// The results a record holds before the run, read with its inputs, so that
// the write-back compares with these and touches only the records whose
// results change.
struct HeldResults {
    BandDates early;                   // Start, LineFinish, TrailingStart, Finish
    BandDates late;
    double totalFloat;
    double freeFloat;
    std::int32_t successorCount;
    bool successorsAsStored;           // SuccessorCount in 0..49, the entries after it 0
    std::uint8_t forward;
    std::uint8_t backward;
};

// Written in place, field by field: a copy of a record built on the stack
// would wait on its own small stores.
void readHeldResults(const planned& t, HeldResults& held)
{
    held.early = {t.Start, t.LineFinish, t.TrailingStart, t.Finish};
    held.late = {t.LateStart, t.LateLineFinish, t.LateTrailingStart, t.LateFinish};
    held.totalFloat = t.TotalFloat;
    held.freeFloat = t.FreeFloat;
    held.successorCount = t.SuccessorCount;
    held.forward = t.ForwardScheduled;
    held.backward = t.BackwardScheduled;
    const std::int32_t count = t.SuccessorCount;
    std::int32_t rest = 0;
    for (int j = 1; j <= kMaxRecordSuccessors; ++j) {   // all 49, each read: the loop runs in vector steps
        const std::int32_t entry = t.Successors[j];
        rest |= j > count ? entry : 0;
    }
    held.successorsAsStored = count >= 0 && count <= kMaxRecordSuccessors && rest == 0;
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

// What the passes need of one task's record, read once in storage order.
struct TaskInput {
    double w = 0.0;
    double p = 0.0;
    double constraintDate = 0.0;
    int calendar = 0;                  // index into the tables
    std::optional<ConstraintType> constraint = ConstraintType::None;   // empty: a code outside 0..6
    bool lineAndBox = false;
    bool leftOut = false;              // duration not a finite number
    bool plain = false;                // PredecessorCount 0: dated at once
};

// What the passes read and write of one task, kept apart from the large
// records (which are read once before and written once after), so that
// dating tasks in the order of their links stays within a small working set.
struct TaskState : TaskInput {
    BandDates early{};
    BandDates late{};
    const WorkingDayTable* table = nullptr;   // its calendar's, looked up once
    bool forward = false;
    bool backward = false;

    double d() const { return w + p; }
    // A constraint date of 0 or below is no date, whatever the type.
    bool hasDate() const { return constraintDate > 0.0; }
    bool isOneOf(ConstraintType a) const { return constraint == a; }
    template <class... More>
    bool isOneOf(ConstraintType a, More... more) const { return constraint == a || isOneOf(more...); }
};

// How orderByLinks takes a task: 0 left out, 1 without predecessor entries,
// 2 with entries that all name nothing, 3 linked.
std::uint8_t kindOf(const TaskInput& in, int links)
{
    return in.leftOut ? 0 : in.plain ? 1 : links == 0 ? 2 : 3;
}

// The date of a predecessor's early set a link runs from, by relation code
// (start to start, finish to start, box finish to start).
constexpr double BandDates::*kLinkDate[] = {&BandDates::start, &BandDates::lineFinish, &BandDates::finish};

// A link between two tasks in the order they are dated: the other task's
// slot, the lag and the relation code of the entry.
struct SlotLink {
    int slot;
    std::int32_t lag;
    std::int32_t relation;
};

// The latest dates a task with successors may reach, by the kind of link,
// for its free float: each successor's early start less the lag.
struct FreeLimits {
    double ss;
    double fs;
    double bs;
};

// What reading the records finds beyond the per-task arrays: the tasks to
// warn about, by position, and the calendars the tasks use.
struct RecordFindings {
    std::vector<int> badDuration;
    std::vector<int> badCalendar;
    std::vector<int> badLink;
    std::vector<char> inUse;
};

// One part of the records, read on whichever thread takes it: its link
// entries and held successor pages are counted from the part's own start.
struct RecordPart {
    int from = 1;
    int to = 0;
    std::vector<LinkEntry> entries;
    std::vector<int> heldSuccessors;
    RecordFindings found;
    int leftOut = 0;
};

// The working arrays of a run, kept for the next one: at capacity a run would
// otherwise spend much of its time taking fresh memory and zeroing it. Each
// run sizes them to its project and writes every part it reads.
struct Workspace {
    std::vector<TaskInput> input;      // by position, as read from the records
    std::vector<HeldResults> held;     // by position
    std::vector<std::size_t> heldSuccessorsFirst;   // of task k at [first[k - 1], first[k])
    std::vector<int> heldSuccessors;   // entries 1..SuccessorCount of pages as stored
    LinkLists links;                   // by position
    std::vector<TaskState> state;      // by slot: the order the tasks are dated in
    std::vector<int> slotOf;           // position -> slot, 0 for a task not dated
    std::vector<int> positionOf;       // slot -> position
    std::vector<std::size_t> predecessorsFirst;   // of slot i at [first[i - 1], first[i])
    std::vector<SlotLink> predecessors;
    std::vector<std::size_t> successorsFirst;
    std::vector<SlotLink> successors;
    std::vector<int> waitingFor;
    std::vector<std::uint32_t> first;  // dependents of p at [first[p], first[p + 1])
    std::vector<std::uint8_t> kind;    // see kindOf
    std::vector<FreeLimits> limits;   // by slot, for a task with successors
    std::vector<LinkEntry> dependents; // the entries naming p, each with the task it is of
    std::vector<RecordPart> parts;     // of the records, when read in parts
};

// Threads that read and write the records: one below the size where starting
// threads pays, above it one for every 8,000 tasks, as many as the cores the
// part runner may use. The reading and writing wait on memory, and each core
// has only so many fetches in flight.
int recordThreads(int n)
{
    constexpr int kFewestTasks = 25000;
    constexpr int kTasksPerThread = 8000;
    if (n < kFewestTasks)
        return 1;
    return std::clamp(n / kTasksPerThread, 1, support::partThreads());
}

// Parts the records are read and written in: several a thread, taken in turn
// (sideBySide), so that a thread that gets its core late or loses it holds up
// none of the others.
int recordParts(int n)
{
    constexpr int kPartsPerThread = 4;
    const int threads = recordThreads(n);
    return threads == 1 ? 1 : threads * kPartsPerThread;
}

// Part i of count of the positions 1..n: [first, last].
std::pair<int, int> partOf(int n, int i, int count)
{
    const auto bound = [n, count](int j) { return static_cast<int>(support::partBound(n, j, count)); };
    return {bound(i) + 1, bound(i + 1)};
}

// Runs work(i) for each part i of count of n records, each of the record
// threads taking the next part not yet taken.
template <class Work>
void sideBySide(int n, int count, Work&& work)
{
    const int threads = recordThreads(n);
    if (count == 1 || threads == 1) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<int> next{0};
    support::runInParts(threads, [&](int) {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed))
            work(i);
    });
}

// Two jobs that share nothing they write: at capacity side by side, else one
// after the other.
template <class First, class Second>
void alongside(int n, First&& first, Second&& second)
{
    if (recordThreads(n) == 1) {
        first();
        second();
        return;
    }
    support::runInParts(2, [&](int part) {
        if (part == 0)
            first();
        else
            second();
    });
}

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
        , m_held(work.held)
        , m_state(work.state)
        , m_slotOf(work.slotOf)
        , m_links(work.links)
    {
    }

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    ScheduleResult schedule();

private:
    static std::size_t at(int k) { return static_cast<std::size_t>(k); }
    planned& task(int k) { return m_tasks[at(k - 1)]; }
    TaskState& state(int k) { return m_state[at(k)]; }
    const WorkingDayTable& cal(int k) const { return *m_state[at(k)].table; }
    // The state written back to task k: its slot's, or none for a task not dated.
    const TaskState& stored(int k) const
    {
        const int slot = m_slotOf[at(k)];
        return slot != 0 ? m_state[at(slot)] : m_undated;
    }
    int taking() const { return m_n - m_leftOutCount; }
    // From the small array orderByLinks fills, not the inputs.
    bool leftOut(int k) const { return m_work.kind[at(k)] == 0; }

    template <class Visit>
    void eachSuccessor(int p, Visit&& visit) const;
    bool prepare(ScheduleResult& result);
    void sizeArrays();
    void buildDayTables(const std::vector<char>& inUse);
    bool calendarsUsable(const std::vector<char>& inUse, ScheduleResult& result) const;
    void warnAbout(const RecordFindings& found, ScheduleResult& result) const;
    RecordFindings readAllRecords();
    RecordFindings joinParts();
    void readRecords(RecordPart& part, std::uint32_t* named);
    void dropLinksToLeftOut();
    void orderByLinks();
    void copyIntoSlots();
    void copySlots(int from, int to, std::size_t made);
    void linkSuccessorsBySlot();
    bool forwardPass(ScheduleResult& result);
    void dateForward();
    void dateEarly(int k);
    void dateLate(int k);
    void datePlain(int k);
    void dateLinked(int k);
    bool backwardPass();
    int dateBackward(double g);
    void dateEnd(int k, double g);
    void dateMiddle(int k, double g);
    void limitBySuccessors(double g);
    bool hasSuccessors(int k) const
    {
        return m_work.successorsFirst[at(k)] != m_work.successorsFirst[at(k) - 1];
    }
    std::pair<double, double> floatsOf(int k) const;
    void storeDates(planned& t, const HeldResults& held, const TaskState& st) const;
    void storeSuccessorPage(planned& t, int k, std::span<const int> all) const;
    void storeForward();
    void storeAll();
    void storeRange(int from, int to);

    std::span<planned> m_tasks;
    ProjectHeader& m_project;
    std::span<const Calendar> m_calendars;
    int m_n;
    double m_ps;
    bool m_startNextDay;               // a linked start with a time of day moves to the next day
    std::vector<std::optional<WorkingDayTable>> m_tables;   // by calendar, of those in use
    Workspace& m_work;
    std::vector<TaskInput>& m_input;   // by position
    std::vector<HeldResults>& m_held;  // by position
    std::vector<TaskState>& m_state;   // by slot, after orderByLinks
    std::vector<int>& m_slotOf;
    const TaskState m_undated{};
    int m_leftOutCount = 0;
    LinkLists& m_links;
    double m_latestEarly = 0.0;        // latest early finish or finish constraint
    double m_finish = 0.0;             // the project finish the backward pass dates from
    std::vector<int> m_startOnOrBefore;
};

// Reads the records and builds what the passes need; false when a calendar
// in use is refused.
bool Run::prepare(ScheduleResult& result)
{
    sizeArrays();
    const RecordFindings found = readAllRecords();
    if (m_leftOutCount > 0)
        dropLinksToLeftOut();
    buildDayTables(found.inUse);
    if (!calendarsUsable(found.inUse, result))
        return false;
    warnAbout(found, result);
    return true;
}

// Sized only: every task's input and link range are written as the records
// are read. They are read once, in storage order, which the memory fetches
// ahead of; the passes then keep to the compact copies.
void Run::sizeArrays()
{
    m_input.resize(at(m_n) + 1);
    m_input[0] = TaskInput();
    m_held.resize(at(m_n) + 1);
    m_work.heldSuccessorsFirst.resize(at(m_n) + 1);
    m_work.heldSuccessorsFirst[0] = 0;
    m_links.first.resize(at(m_n) + 1);
    m_links.first[0] = 0;
    m_work.first.assign(at(m_n) + 2, 0);
    m_work.waitingFor.resize(at(m_n) + 1);
    m_work.kind.resize(at(m_n) + 1);
}

// Day tables from ten years before the project start to twenty years after
// it, where nearly every date of a schedule falls: late dates held back by
// constraints reach before the start by up to the network's length. Only for
// the calendars in use: each takes some 11,000 days to build.
void Run::buildDayTables(const std::vector<char>& inUse)
{
    const std::int64_t startDay = dayIndex(m_ps);
    const std::int64_t spanFrom = startDay - 3653;
    const std::int64_t spanTo = startDay + 7306;
    m_tables.resize(inUse.size());
    for (std::size_t c = 0; c < m_tables.size(); ++c) {
        if (inUse[c])
            m_tables[c].emplace(c < m_calendars.size() ? m_calendars[c] : Calendar(), spanFrom, spanTo);
    }
}

// A calendar in use without a working day for the search limit is refused.
bool Run::calendarsUsable(const std::vector<char>& inUse, ScheduleResult& result) const
{
    for (std::size_t c = 0; c < m_tables.size(); ++c) {
        if (inUse[c] && m_tables[c]->longestNonWorkingRun() >= kWorkingDaySearchLimit) {
            const QString name = c < m_calendars.size() ? readField(m_calendars[c].Name) : QString();
            result.outcome = ScheduleResult::Outcome::CalendarRefused;
            result.error = tr("Calendar %1 \"%2\" has no working day for 100 years or more. "
                              "Give it working days and schedule again.")
                               .arg(c + 1)
                               .arg(name);
            return false;
        }
    }
    return true;
}

void Run::warnAbout(const RecordFindings& found, ScheduleResult& result) const
{
    if (!found.badLink.empty())
        result.warnings << tr("Links to activities that do not exist were ignored. Activities: %1")
                               .arg(refList(m_tasks, found.badLink));
    if (!found.badCalendar.empty())
        result.warnings << tr("Calendar numbers that name no calendar were read as calendar 1. Activities: %1")
                               .arg(refList(m_tasks, found.badCalendar));
    if (!found.badDuration.empty())
        result.warnings << tr("Activities whose duration is not a finite number were not scheduled: %1")
                               .arg(refList(m_tasks, found.badDuration));
}

// At capacity the reading waits on memory: parts of the records are read
// side by side, then put together in position order.
RecordFindings Run::readAllRecords()
{
    const std::size_t calendars = std::max<std::size_t>(m_calendars.size(), 1);
    const int partCount = recordParts(m_n);
    std::vector<RecordPart>& parts = m_work.parts;
    parts.resize(static_cast<std::size_t>(partCount));
    for (int i = 0; i < partCount; ++i) {
        RecordPart& part = parts[static_cast<std::size_t>(i)];
        std::tie(part.from, part.to) = partOf(m_n, i, partCount);
        part.entries.clear();
        part.heldSuccessors.clear();
        part.found.badDuration.clear();
        part.found.badCalendar.clear();
        part.found.badLink.clear();
        part.found.inUse.assign(calendars, 0);
        part.leftOut = 0;
    }
    if (partCount == 1) {
        RecordPart& whole = parts[0];
        readRecords(whole, m_work.first.data());
        m_links.entries.swap(whole.entries);
        m_work.heldSuccessors.swap(whole.heldSuccessors);
        m_leftOutCount = whole.leftOut;
        return whole.found;
    }

    sideBySide(m_n, partCount, [&](int i) { readRecords(parts[static_cast<std::size_t>(i)], nullptr); });
    return joinParts();
}

// The parts' entries, held pages and findings one after another in position
// order, their link ranges moved to where their part now starts.
RecordFindings Run::joinParts()
{
    std::vector<LinkEntry>& entries = m_links.entries;
    std::vector<int>& heldSuccessors = m_work.heldSuccessors;
    std::vector<std::uint32_t>& named = m_work.first;
    std::vector<std::size_t>& heldFirst = m_work.heldSuccessorsFirst;
    entries.clear();
    heldSuccessors.clear();
    RecordFindings found;
    found.inUse.assign(m_work.parts.front().found.inUse.size(), 0);
    for (const RecordPart& part : m_work.parts) {
        const auto base = static_cast<std::uint32_t>(entries.size());
        entries.insert(entries.end(), part.entries.begin(), part.entries.end());
        for (const LinkEntry& e : part.entries)
            ++named[at(e.task)];
        const std::size_t heldBase = heldSuccessors.size();
        heldSuccessors.insert(heldSuccessors.end(), part.heldSuccessors.begin(), part.heldSuccessors.end());
        for (int k = part.from; k <= part.to; ++k) {
            m_links.first[at(k)] += base;
            heldFirst[at(k)] += heldBase;
        }
        m_leftOutCount += part.leftOut;
        const auto append = [](std::vector<int>& to, const std::vector<int>& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(found.badDuration, part.found.badDuration);
        append(found.badCalendar, part.found.badCalendar);
        append(found.badLink, part.found.badLink);
        for (std::size_t c = 0; c < found.inUse.size(); ++c)
            found.inUse[c] = static_cast<char>(found.inUse[c] | part.found.inUse[c]);
    }
    return found;
}

// Each task's inputs, held results and link entries of the records
// part.from..part.to, and what to warn about; named, when given, counts the
// entries naming each task for orderByLinks while they are at hand.
void Run::readRecords(RecordPart& part, std::uint32_t* named)
{
    std::vector<std::size_t>& heldFirst = m_work.heldSuccessorsFirst;
    std::vector<int>& heldSuccessors = part.heldSuccessors;
    std::vector<LinkEntry>& entries = part.entries;
    RecordFindings& found = part.found;
    constexpr int kAhead = 8;
    for (int k = part.from; k <= part.to; ++k) {
        const planned& t = task(k);
        if (k + kAhead <= part.to) {
            // Fetch the parts read here a few records ahead: the links and
            // successors, and the dates, floats and constraint.
            const char* ahead = reinterpret_cast<const char*>(&task(k + kAhead));
            const auto fetch = [ahead](std::size_t from, std::size_t to) { support::prefetch(ahead + from, to - from); };
            fetch(offsetof(planned, PredecessorRefs), offsetof(planned, Description));
            fetch(offsetof(planned, Length), offsetof(planned, EndLabelAlignment));
        }
        HeldResults& held = m_held[at(k)];
        readHeldResults(t, held);
        if (held.successorsAsStored)
            heldSuccessors.insert(heldSuccessors.end(), t.Successors + 1, t.Successors + 1 + held.successorCount);
        heldFirst[at(k)] = heldSuccessors.size();
        TaskInput& in = m_input[at(k)];   // every member written below
        if (!std::isfinite(t.WorkDuration) || !std::isfinite(t.PointDuration)
            || !std::isfinite(t.WorkDuration + t.PointDuration)) {
            in = TaskInput();
            in.leftOut = true;
            ++part.leftOut;
            found.badDuration.push_back(k);
            m_links.first[at(k)] = static_cast<std::uint32_t>(entries.size());
            m_work.waitingFor[at(k)] = 0;
            m_work.kind[at(k)] = kindOf(in, 0);
            continue;
        }
        in.w = t.WorkDuration;
        in.p = t.PointDuration;
        in.lineAndBox = IsLineAndBox(t);
        in.leftOut = false;
        in.constraintDate = t.ConstraintDate;
        in.constraint = constraintType(t.ConstraintType);
        const int number = t.CalendarNumber;
        in.calendar = 0;
        if (number >= 1 && number <= static_cast<int>(found.inUse.size()))
            in.calendar = number - 1;
        else
            found.badCalendar.push_back(k);
        found.inUse[at(in.calendar)] = 1;
        in.plain = t.PredecessorCount == 0;
        // Every entry 1..10 orders the forward pass; 1..PredecessorCount also
        // make successors. A task without predecessor entries has no links.
        const int successorEntries = std::clamp(t.PredecessorCount, 0, kMaxLinks);
        const std::size_t before = entries.size();
        bool bad = false;
        for (int j = 1; j <= kMaxLinks; ++j) {
            const int ref = t.PredecessorRefs[j];
            bad = bad || ref > m_n;
            if (!in.plain && ref >= 1 && ref <= m_n) {
                entries.push_back(
                    {ref, t.PredecessorLags[j], relationCode(t.PredecessorRelations[j]), j <= successorEntries});
                if (named)
                    ++named[at(ref)];
            }
        }
        if (bad)
            found.badLink.push_back(k);
        m_links.first[at(k)] = static_cast<std::uint32_t>(entries.size());
        const int count = static_cast<int>(entries.size() - before);
        m_work.waitingFor[at(k)] = count;
        m_work.kind[at(k)] = kindOf(in, count);
    }
}

// A task left out is no link for the passes.
void Run::dropLinksToLeftOut()
{
    std::vector<LinkEntry>& entries = m_links.entries;
    std::uint32_t kept = 0;
    std::uint32_t from = 0;
    for (int k = 1; k <= m_n; ++k) {
        const std::uint32_t to = m_links.first[at(k)];
        for (std::uint32_t e = from; e < to; ++e) {
            if (!m_input[at(entries[e].task)].leftOut)
                entries[kept++] = entries[e];
        }
        from = to;
        m_links.first[at(k)] = kept;
    }
    entries.resize(kept);

    // The counts made while reading, again without those links.
    std::vector<std::uint32_t>& named = m_work.first;
    std::fill(named.begin(), named.end(), 0);
    for (const LinkEntry& e : entries)
        ++named[at(e.task)];
    for (int k = 1; k <= m_n; ++k) {
        const int count = static_cast<int>(m_links.first[at(k)] - m_links.first[at(k) - 1]);
        m_work.waitingFor[at(k)] = count;
        m_work.kind[at(k)] = kindOf(m_input[at(k)], count);
    }
}

// Date the task: the early set from its start, the late set a copy of it.
void Run::dateEarly(int k)
{
    TaskState& st = state(k);
    st.early = DatedBandWithoutTrailingStart(cal(k), st.early.start, st.w, st.p, st.lineAndBox);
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
    st.late = DatedStartAndFinish(cal(k), st.late.start, st.w, st.p, st.lineAndBox);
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
        if (!linkRelation(link.relation))
            continue;   // a relation the program never stores: no link
        // Looked up, not branched on: the relations come in no order.
        const double linkDate = state(link.slot).early.*kLinkDate[link.relation];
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

// The successors of p, from the entries naming it (grouped by task, in entry
// order): each task whose entries 1..PredecessorCount name p, once, in
// position order, with the lag and relation of the last of its entries 1..10
// naming p.
template <class Visit>
void Run::eachSuccessor(int p, Visit&& visit) const
{
    const std::vector<LinkEntry>& dependents = m_work.dependents;
    std::uint32_t e = m_work.first[at(p)];
    const std::uint32_t end = m_work.first[at(p) + 1];
    while (e < end) {
        const int k = dependents[e].task;
        bool listed = false;
        std::uint32_t last = e;
        for (; e < end && dependents[e].task == k; ++e) {
            listed = listed || dependents[e].makesSuccessor;
            last = e;
        }
        if (listed)
            visit(k, dependents[last].lag, dependents[last].relation);
    }
}

// Numbers the tasks in the order of their links: each gets its slot once all
// the tasks its entries 1..10 name have theirs. A task on or after a logic
// loop gets none.
void Run::orderByLinks()
{
    // Dependents of p at dependents[first[p] .. first[p + 1]), one per entry,
    // in position order: counted as the records were read, then filled from
    // the back.
    const std::vector<LinkEntry>& entries = m_links.entries;
    std::vector<int>& waitingFor = m_work.waitingFor;
    std::vector<std::uint32_t>& first = m_work.first;
    const std::vector<std::uint8_t>& kind = m_work.kind;
    for (int p = 1; p <= m_n + 1; ++p)
        first[at(p)] += first[at(p) - 1];
    std::vector<LinkEntry>& dependents = m_work.dependents;
    dependents.resize(entries.size());
    for (int k = m_n; k >= 1; --k) {
        for (std::uint32_t e = m_links.first[at(k)]; e-- > m_links.first[at(k) - 1];) {
            const LinkEntry& entry = entries[e];
            dependents[--first[at(entry.task)]] = {k, entry.lag, entry.relation, entry.makesSuccessor};
        }
    }

    // Tasks without predecessor entries first, then those whose entries all
    // name nothing, then each once the last task it waits for has its slot.
    // Each dependent is written after the last task given a slot and kept
    // only when it waits for no more: no branch on what cannot be foretold.
    // A task is kept once at most, so the writes reach one place past the
    // last task's slot, and no further: that place is kept for them.
    std::vector<int>& order = m_work.positionOf;
    order.resize(at(m_n) + 2);
    order[0] = 0;
    std::size_t end = 1;
    for (int k = 1; k <= m_n; ++k) {
        order[end] = k;
        end += kind[at(k)] == 1 ? 1 : 0;
    }
    for (int k = 1; k <= m_n; ++k) {
        order[end] = k;
        end += kind[at(k)] == 2 ? 1 : 0;
    }
    for (std::size_t i = 1; i < end; ++i) {
        const int p = order[i];
        for (std::uint32_t e = first[at(p)]; e < first[at(p) + 1]; ++e) {
            const int k = dependents[e].task;
            order[end] = k;
            end += --waitingFor[at(k)] == 0 ? 1 : 0;
        }
    }
    order.resize(end);
    m_slotOf.assign(at(m_n) + 1, 0);
    for (std::size_t i = 1; i < end; ++i)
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
    first.resize(slotCount);
    first[0] = 0;
    m_work.predecessors.resize(m_links.entries.size());
    const int slotTotal = static_cast<int>(slotCount) - 1;
    const int partCount = recordParts(slotTotal);
    // Where each part's links begin, so that the parts can be copied side by side.
    std::vector<std::size_t> made(static_cast<std::size_t>(partCount), 0);
    std::size_t count = 0;
    for (int part = 1; part < partCount; ++part) {
        const auto [from, to] = partOf(slotTotal, part - 1, partCount);
        for (int i = from; i <= to; ++i) {
            const auto k = at(positionOf[at(i)]);
            count += m_links.first[k] - m_links.first[k - 1];
        }
        made[static_cast<std::size_t>(part)] = count;
    }
    sideBySide(slotTotal, partCount, [&](int i) {
        const auto [from, to] = partOf(slotTotal, i, partCount);
        copySlots(from, to, made[static_cast<std::size_t>(i)]);
    });
}

// Slots from..to, their links from made on.
void Run::copySlots(int from, int to, std::size_t made)
{
    const std::vector<int>& positionOf = m_work.positionOf;
    const std::size_t slotCount = positionOf.size();
    std::vector<std::size_t>& first = m_work.predecessorsFirst;
    std::vector<SlotLink>& links = m_work.predecessors;
    constexpr std::size_t kAhead = 8;
    for (auto i = static_cast<std::size_t>(from); i <= static_cast<std::size_t>(to); ++i) {
        const int k = positionOf[i];
        if (i + kAhead < slotCount) {
            // Taken by position, in slot order: fetched ahead.
            const int next = positionOf[i + kAhead];
            support::prefetch(&m_input[at(next)]);
            support::prefetch(m_links.entries.data() + m_links.first[at(next) - 1]);
        }
        // Member by member: a whole new state built on the stack and copied in
        // would wait on its own stores.
        TaskState& st = m_state[i];
        static_cast<TaskInput&>(st) = m_input[at(k)];
        st.early = {};
        st.late = {};
        st.table = &*m_tables[at(st.calendar)];
        st.forward = false;
        st.backward = false;
        for (const LinkEntry& e : m_links.of(k))
            links[made++] = {m_slotOf[at(e.task)], e.lag, e.relation};
        first[i] = made;
    }
}

// Dates each task in slot order, so every task gets the dates its
// predecessors' final dates give it, however the tasks are numbered.
bool Run::forwardPass(ScheduleResult& result)
{
    orderByLinks();
    copyIntoSlots();
    // Once the order is known, the backward pass's links need nothing the
    // forward pass writes.
    alongside(m_n, [this] { dateForward(); }, [this] { linkSuccessorsBySlot(); });
    if (static_cast<int>(m_state.size()) - 1 == taking())
        return true;

    // What is left waits on a loop: its tasks and everything after them.
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k) && m_slotOf[at(k)] == 0)
            result.loopTasks.push_back(k);
    }
    return false;
}

void Run::dateForward()
{
    m_latestEarly = m_ps;
    const int slotCount = static_cast<int>(m_state.size()) - 1;
    for (int i = 1; i <= slotCount; ++i) {
        if (state(i).plain)
            datePlain(i);
        else
            dateLinked(i);
    }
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
    double x = g;
    const std::vector<std::size_t>& first = m_work.successorsFirst;
    for (std::size_t item = first[at(k) - 1]; item < first[at(k)]; ++item) {
        const auto [s, lag, code] = m_work.successors[item];
        const std::optional<LinkRelation> relation = linkRelation(code);
        if (!relation)
            continue;
        const double linked = SubtractWorkingDays(cal(s), state(s).late.start, lag);
        // One branch, not one for each relation: the relations come in no order.
        if (*relation == LinkRelation::StartToStart)
            keepSmaller(x, linked);
        else
            keepSmaller(x, SubtractWorkingDays(calendar, linked,
                                               *relation == LinkRelation::FinishToStart ? lineDuration : d));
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
    // The floats follow once all late dates are in (floatsOf).
}

// The free-float limits of every task with successors, from the early dates.
void Run::limitBySuccessors(double g)
{
    const std::vector<std::size_t>& first = m_work.successorsFirst;
    const std::size_t slotCount = first.size();
    m_work.limits.resize(slotCount);
    for (std::size_t k = 1; k < slotCount; ++k) {
        if (first[k] == first[k - 1])
            continue;
        const WorkingDayTable& calendar = *m_state[k].table;
        FreeLimits limit{g, g, g};
        for (std::size_t item = first[k - 1]; item < first[k]; ++item) {
            const auto [s, lag, code] = m_work.successors[item];
            const std::optional<LinkRelation> relation = linkRelation(code);
            if (!relation)
                continue;
            const double start = SubtractWorkingDays(calendar, m_state[at(s)].early.start, lag);
            switch (*relation) {
            case LinkRelation::StartToStart: keepSmaller(limit.ss, start); break;
            case LinkRelation::FinishToStart: keepSmaller(limit.fs, start); break;
            case LinkRelation::BoxFinishToStart: keepSmaller(limit.bs, start); break;
            }
        }
        m_work.limits[k] = limit;
    }
}

// Total and free float of slot k once the late dates are in: worked out as
// the records are written.
std::pair<double, double> Run::floatsOf(int k) const
{
    const TaskState& st = m_state[at(k)];
    const WorkingDayTable& calendar = *st.table;
    const BandDates& early = st.early;
    if (!hasSuccessors(k)) {
        // From the project finish, or its finish held at the constraint.
        const double finish = early.finish;
        const double lateFinish = st.late.finish;
        if (st.isOneOf(ConstraintType::None, ConstraintType::StartOnOrAfter, ConstraintType::FinishOnOrAfter)) {
            const double total = CountWorkingDays(calendar, finish, m_finish);
            return {total, total};
        }
        if (!st.constraint)
            return {0.0, 0.0};
        if (finish <= lateFinish) {
            const double total = CountWorkingDays(calendar, finish, lateFinish);
            return {total, total};
        }
        return {-CountWorkingDays(calendar, lateFinish, finish), 0.0};
    }
    const FreeLimits& limit = m_work.limits[at(k)];
    const double total = early.finish < st.late.finish ? CountWorkingDays(calendar, early.finish, st.late.finish)
                                                       : -CountWorkingDays(calendar, st.late.finish, early.finish);
    const double f1 = early.start < limit.ss ? CountWorkingDays(calendar, early.start, limit.ss) : 0.0;
    const double f2 = early.lineFinish < limit.fs ? CountWorkingDays(calendar, early.lineFinish, limit.fs) : 0.0;
    const double f3 = early.finish < limit.bs ? CountWorkingDays(calendar, early.finish, limit.bs) : 0.0;
    const double free = std::min({f1, f2, f3});
    return {total, free < 0.0 ? 0.0 : free};
}

// Successors by slot, each list in position order as in the records.
void Run::linkSuccessorsBySlot()
{
    const std::vector<int>& positionOf = m_work.positionOf;
    const std::size_t slotCount = positionOf.size();
    std::vector<std::size_t>& first = m_work.successorsFirst;
    std::vector<SlotLink>& links = m_work.successors;
    first.resize(slotCount);
    first[0] = 0;
    links.resize(m_work.dependents.size());
    std::size_t made = 0;
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 1; i < slotCount; ++i) {
        if (i + kAhead < slotCount)
            support::prefetch(m_work.dependents.data() + m_work.first[at(positionOf[i + kAhead])]);
        eachSuccessor(positionOf[i], [&](int k, std::int32_t lag, std::int32_t relation) {
            links[made++] = {m_slotOf[at(k)], lag, relation};
        });
        first[i] = made;
    }
}

// Late dates from the project finish back, each task once all its successors
// have theirs.
bool Run::backwardPass()
{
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
    const WrittenFields& written = writtenFields();
    m_project.ScheduledFinish = heldWithinField(written.scheduledFinish, g);
    m_finish = g;
    m_project.EndDate =
        heldWithinField(written.endDate, g > m_project.LatestActualDate ? g : m_project.LatestActualDate);

    // The free-float limits read only early dates, which the late dating
    // leaves alone.
    int dated = 0;
    alongside(m_n, [&] { dated = dateBackward(g); }, [&] { limitBySuccessors(g); });
    return dated == taking();
}

// A successor always has a later slot than its predecessor: backwards
// through the slots, every task's successors have their late dates.
int Run::dateBackward(double g)
{
    const std::size_t slotCount = m_work.positionOf.size();
    const std::vector<std::size_t>& first = m_work.successorsFirst;
    int dated = 0;
    for (int i = static_cast<int>(slotCount) - 1; i >= 1; --i) {
        if (first[at(i)] == first[at(i) - 1])
            dateEnd(i, g);
        else
            dateMiddle(i, g);
        ++dated;
    }
    return dated;
}

// The dated tasks get their early and late sets; after a loop the others
// start at the project start and keep their other dates.
void Run::storeDates(planned& t, const HeldResults& held, const TaskState& st) const
{
    const WrittenFields& written = writtenFields();
    update(t.ForwardScheduled, held.forward, static_cast<std::uint8_t>(st.forward ? 1 : 0));
    if (!st.forward) {
        update(t.Start, held.early.start, heldWithinField(written.start, m_ps));
        return;
    }
    // The passes leave out what no link reads (the trailing starts, the late
    // line finish): worked out here. A late set from the early start is the
    // early set.
    const double trailing = TrailingStartOf(*st.table, st.early.start, st.p, st.lineAndBox);
    const bool lateAsEarly = std::memcmp(&st.late.start, &st.early.start, sizeof(double)) == 0;
    const double lateTrailing = lateAsEarly ? trailing : TrailingStartOf(*st.table, st.late.start, st.p, st.lineAndBox);
    const double lateLineFinish = lateAsEarly ? st.early.lineFinish
                                              : LineFinishOf(*st.table, st.late.start, st.w, st.lineAndBox, st.late.finish);
    update(t.Start, held.early.start, heldWithinField(written.start, st.early.start));
    update(t.LineFinish, held.early.lineFinish, heldWithinField(written.lineFinish, st.early.lineFinish));
    update(t.TrailingStart, held.early.trailingStart, heldWithinField(written.trailingStart, trailing));
    update(t.Finish, held.early.finish, heldWithinField(written.finish, st.early.finish));
    update(t.LateStart, held.late.start, heldWithinField(written.lateStart, st.late.start));
    update(t.LateLineFinish, held.late.lineFinish, heldWithinField(written.lateLineFinish, lateLineFinish));
    update(t.LateTrailingStart, held.late.trailingStart, heldWithinField(written.lateTrailingStart, lateTrailing));
    update(t.LateFinish, held.late.finish, heldWithinField(written.lateFinish, st.late.finish));
}

// The successor page as storeSuccessors leaves it, written only when it differs.
void Run::storeSuccessorPage(planned& t, int k, std::span<const int> all) const
{
    const HeldResults& held = m_held[at(k)];
    const std::size_t kept = std::min<std::size_t>(all.size(), kMaxRecordSuccessors);
    if (held.successorsAsStored && held.successorCount == static_cast<int>(kept)) {
        const std::vector<std::size_t>& first = m_work.heldSuccessorsFirst;
        if (std::equal(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept),
                       m_work.heldSuccessors.begin() + static_cast<std::ptrdiff_t>(first[at(k) - 1])))
            return;
    }
    storeSuccessors(t, all);
}

void Run::storeForward()
{
    for (int k = 1; k <= m_n; ++k) {
        if (!leftOut(k))
            storeDates(task(k), m_held[at(k)], stored(k));
    }
}

// One pass in storage order over what the records held writes all a task's
// results; the records are touched only where a result changes.
void Run::storeAll()
{
    // Records apart in memory: at capacity the parts are written side by side.
    const int partCount = recordParts(m_n);
    sideBySide(m_n, partCount, [&](int i) {
        const auto [from, to] = partOf(m_n, i, partCount);
        storeRange(from, to);
    });
    // A task left out is no link for the passes, but the successor pages list
    // what the predecessor lists say, the left-out tasks' own pages included.
    if (m_leftOutCount > 0)
        BuildSuccessorLists(m_tasks);
}

void Run::storeRange(int from, int to)
{
    constexpr int kAhead = 16;
    for (int k = from; k <= to; ++k) {
        if (k + kAhead <= to)
            support::prefetch(&m_state[at(m_slotOf[at(k + kAhead)])], sizeof(TaskState));
        if (leftOut(k))
            continue;
        const TaskState& st = stored(k);
        const HeldResults& held = m_held[at(k)];
        planned& t = task(k);
        storeDates(t, held, st);
        update(t.BackwardScheduled, held.backward, static_cast<std::uint8_t>(st.backward ? 1 : 0));
        if (st.backward) {
            const auto [total, free] = floatsOf(m_slotOf[at(k)]);
            const WrittenFields& written = writtenFields();
            update(t.TotalFloat, held.totalFloat, heldWithinField(written.totalFloat, total));
            update(t.FreeFloat, held.freeFloat, heldWithinField(written.freeFloat, free));
        }
        if (m_leftOutCount == 0) {
            int page[kMaxRecordSuccessors];
            std::size_t count = 0;
            eachSuccessor(k, [&](int successor, std::int32_t, std::int32_t) {
                if (count < kMaxRecordSuccessors)
                    page[count++] = successor;
            });
            storeSuccessorPage(t, k, std::span<const int>(page, count));
        }
    }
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
    LinkLists links;
    links.first.assign(tasks.size() + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const planned& t = tasks[static_cast<std::size_t>(k - 1)];
        const int entries = std::clamp(t.PredecessorCount, 0, kMaxLinks);
        for (int j = 1; j <= entries; ++j) {
            const int ref = t.PredecessorRefs[j];
            if (ref >= 1 && ref <= n)
                links.entries.push_back({ref, 0, 0, true});
        }
        links.first[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(links.entries.size());
    }
    SuccessorLists lists;
    buildSuccessors(n, links, lists);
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
