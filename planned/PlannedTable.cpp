/*
 * Shows the project's planned tasks in a text grid, reads the planner's typed cells back into task
 * records, and runs the table's row commands: add, delete, move, sort, save sequence and paste.
 * fill() picks the tasks that pass the filters into m_rows (Ref plus UniqueId) and has the grid
 * ask cellText for each cell. m_edited holds a bit per typed column for each row. store() reads
 * every edited row through readRow and stops at the first refused cell with nothing written; only
 * when all rows pass are the records written through applyRow and writtenTask. Every command that
 * changes records calls store() first so typing is not lost, and then refills the grid. fillFor
 * and followCell keep a table of companion cells written for a typed lead cell, so they can be put
 * back when the lead returns to its task's value.
 */
#include "planned/PlannedTable.h"

#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/PlannedInput.h"
#include "model/PlannedOrder.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RollUps.h"
#include "model/SameImage.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "platform/MessageBoxes.h"
#include "planned/RowCells.h"
#include "platform/TableClipboard.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

namespace plannedit {

namespace {

// Looks texts up under the "PlannedTable" context, so every message this file shows shares one
// translation context.
QString tr(const char* text)
{
    return QCoreApplication::translate("PlannedTable", text);
}

// One heading per column, indexed by column number. headingOf replaces the two user-field
// headings, and paste matches these texts against the headings of pasted text.
const char* const kHeadings[kColumnCount] = {
    "Ref", "WBS", "Description", "Chainage from", "Chainage to", "Production rate", "Time Risk Allowance",
    "Point duration", "Predecessor", "Relationship", "Lag", "Constraint", "Type", "Calendar", "Length",
    "Chainage duration", "Overall duration", "Average rate", "Start date", "Finish date", "Activity Code 1",
    "Activity Code 2", "Activity Code 3", "Free float", "Total float", "Text", "Text",
};

// A zero code shows as an empty cell. For example, activity code 0 gives "" and 3 gives "3". The
// constraint type column uses the same rule.
QString codeText(std::int32_t value)
{
    return value == 0 ? QString() : QString::number(value);
}

// withTexts false leaves the three texts empty: the caller puts the record's
// bytes back after SetAll, so texts nobody typed never pass through Unicode.
model::PlannedRow rowOf(const model::planned& t, bool withLinks = true, bool withTexts = true)
{
    // Copies the record field by field into the editable row form. Leaving the links out lets
    // readRow put in the link lists its check kept instead of the record's own.
    model::PlannedRow row;
    row.ref = t.Ref;
    row.elementRef = t.ElementRef;
    if (withTexts)
        row.description = model::readField(t.Description);
    row.chainageFrom = t.ChainageFrom;
    row.chainageTo = t.ChainageTo;
    row.productionRate = t.ProductionRate;
    row.ratePercent = t.RatePercent;
    row.timeRiskAllowance = t.TimeRiskAllowance;
    if (withLinks) {
        // The three link cells come from the record's link arrays as comma lists, the same texts
        // taskCellText shows.
        row.predecessors = model::PredecessorText(t);
        row.lags = model::LagText(t);
        row.relations = model::RelationText(t);
    }
    row.constraintDate = t.ConstraintDate;
    row.pointDuration = t.PointDuration;
    row.calendarNumber = t.CalendarNumber;
    row.startLabelShown = t.StartLabelShown;
    row.endLabelShown = t.EndLabelShown;
    row.startLabelAlignment = t.StartLabelAlignment;
    row.startLabelChainageOffset = t.StartLabelChainageOffset;
    row.startLabelTimeOffset = t.StartLabelTimeOffset;
    row.endLabelAlignment = t.EndLabelAlignment;
    row.endLabelChainageOffset = t.EndLabelChainageOffset;
    row.endLabelTimeOffset = t.EndLabelTimeOffset;
    row.activityCode1 = t.ActivityCode1;
    row.activityCode2 = t.ActivityCode2;
    row.activityCode3 = t.ActivityCode3;
    row.constraintType = t.ConstraintType;
    if (withTexts) {
        row.userField1 = model::readField(t.UserField1);
        row.userField2 = model::readField(t.UserField2);
    }
    return row;
}

// The values of a task a row command or a paste creates.
model::PlannedRow newTaskRow(const model::ProjectStore& store, int ref)
{
    // Only the label fields are set; every other value keeps PlannedRow's defaults. With no
    // elements, or when element 1 has Direction 1, the start label aligns 0 and the end label 2;
    // otherwise the two are swapped.
    model::PlannedRow row;
    row.ref = ref;
    row.startLabelShown = 1;
    row.endLabelShown = 0;
    const bool leftToRight = store.Elements.empty() || store.Elements[1].Direction == 1;
    row.startLabelAlignment = leftToRight ? 0 : 2;
    row.endLabelAlignment = leftToRight ? 2 : 0;
    return row;
}

// Label alignments after a typed change to an element of the other direction.
std::pair<std::int32_t, std::int32_t> alignmentsFor(std::int32_t direction, double from, double to)
{
    // "Forward" is true when the element runs in direction 1 and the chainage rises, or when it
    // runs the other way and the chainage falls. For example, direction 1 from 10 to 5 gives
    // {2,0}, and direction 2 from 10 to 5 gives {0,2}.
    const bool forward = (direction == 1) == (from <= to);
    return forward ? std::pair{0, 2} : std::pair{2, 0};
}

} // namespace

// The format string for durations from the project's decimals. 0 and 1 both give "0.0", 2..6 come
// from decimalsFormat, and anything else gives "0".
QString durationPattern(int decimals)
{
    if (decimals == 0 || decimals == 1)
        return QStringLiteral("0.0");
    if (decimals >= 2 && decimals <= 6)
        return model::decimalsFormat(decimals);
    return QStringLiteral("0");
}

// Rate format: 0 decimals still shows two places ("0.00"), 1..6 use decimalsFormat, and any other
// value gives "0".
QString ratePattern(int decimals)
{
    if (decimals == 0)
        return QStringLiteral("0.00");
    if (decimals >= 1 && decimals <= 6)
        return model::decimalsFormat(decimals);
    return QStringLiteral("0");
}

// Length format: 0..6 decimals use decimalsFormat; a value outside that range falls back to three
// places.
QString lengthPattern(int decimals)
{
    if (decimals >= 0 && decimals <= 6)
        return model::decimalsFormat(decimals);
    return QStringLiteral("0.000");
}

// Builds the grid with one column per heading and hooks the grid's signals to the fill
// bookkeeping.
PlannedTable::PlannedTable(model::ProjectStore& store, platform::MessageBoxes& messages, RefusalTeller tellRefusal)
    : m_store(store)
    , m_messages(messages)
    , m_tellRefusal(std::move(tellRefusal))
    , m_table(kColumnCount)
{
    // A 1 means the next sort of that column is ascending, so the first press on any column sorts
    // upward.
    m_sortUpNext.fill(1);
    // A typed change and a restored cell are both treated as the lead cell changing, so fills made
    // for it can be undone either way.
    QObject::connect(&m_table, &platform::TextTable::cellChanged, &m_table, [this](int col, int row) { followCell(col, row); });
    QObject::connect(&m_table, &platform::TextTable::cellRestored, &m_table, [this](int col, int row) { followCell(col, row); });
    // After a refill every cell holds its task's value again, so no fill is left to track.
    QObject::connect(&m_table, &platform::TextTable::refilled, &m_table, [this] { m_fills.clear(); });
    // A task is told by its number: its description and user fields are
    // free texts, stored blank when emptied.
    m_table.setHeldText(DescriptionCol, {sizeof(model::planned::Description), platform::TextRole::Free});
    // The held width is the record's byte field size, which the paste checks typed texts against.
    m_table.setHeldText(User1Col, {sizeof(model::planned::UserField1), platform::TextRole::Free});
    m_table.setHeldText(User2Col, {sizeof(model::planned::UserField2), platform::TextRole::Free});
    // These columns show numbers chosen from lists: elements, calendars and activity code values.
    for (const int col : {WbsCol, CalendarCol, Code1Col, Code2Col, Code3Col})
        m_table.setListColumn(col);
}

PlannedTable::~PlannedTable() = default;

// The user fields are titled by the project's flags: "Text" when the flag is 1, "Number"
// otherwise.
QString PlannedTable::headingOf(int col) const
{
    if (col == User1Col)
        return m_store.Project.UserField1IsText == 1 ? QStringLiteral("Text") : QStringLiteral("Number");
    if (col == User2Col)
        return m_store.Project.UserField2IsText == 1 ? QStringLiteral("Text") : QStringLiteral("Number");
    return QString::fromLatin1(kHeadings[col]);
}

// A filter value of 0 or less lets every task through on that field. The WBS filter compares the
// task's element's WBSCodeValue, and a task whose element is not found fails it.
bool PlannedTable::passes(const model::planned& task) const
{
    if (m_filters.element > 0 && task.ElementRef != m_filters.element)
        return false;
    if (m_filters.code1 > 0 && task.ActivityCode1 != m_filters.code1)
        return false;
    if (m_filters.code2 > 0 && task.ActivityCode2 != m_filters.code2)
        return false;
    if (m_filters.code3 > 0 && task.ActivityCode3 != m_filters.code3)
        return false;
    if (m_filters.wbsCode > 0) {
        const model::element* e = m_store.Elements.find(task.ElementRef);
        if (!e || e->WBSCodeValue != m_filters.wbsCode)
            return false;
    }
    return true;
}

// Rebuilds m_rows from scratch, so row r of the grid shows m_rows[r-1]. The UniqueId is kept so
// taskOfRow can tell when a Ref now names another task.
void PlannedTable::fill()
{
    for (int c = 0; c < kColumnCount; ++c)
        m_table.setHeading(c, headingOf(c));
    m_rows.clear();
    const auto& tasks = std::as_const(m_store.Planned);
    // Task Refs run 1..count, which is why the loop starts at 1.
    for (int t = 1; t <= tasks.count(); ++t)
        if (passes(tasks[t]))
            m_rows.push_back({t, tasks[t].UniqueId});
    // The grid passes a 0-based record number, which cellText maps back through m_rows.
    m_table.fill(static_cast<int>(m_rows.size()), [this](int record, int col) { return cellText(record, col); });
}

// Typing is stored before the filter changes. If the store refuses a cell, the old filters and the
// shown rows stay, so the typed text is not thrown away by a refill.
bool PlannedTable::setFilters(const PlannedFilters& filters)
{
    if (!store())
        return false;
    m_filters = filters;
    fill();
    return true;
}

// Returns 0 for the heading row and for any row past the tasks shown; callers treat 0 as no task.
int PlannedTable::refOfRow(int row) const
{
    if (row < 1 || row > dataRows())
        return 0;
    return m_rows[static_cast<std::size_t>(row - 1)].ref;
}

// record is 0-based here, unlike the 1-based table rows. A Ref that no longer finds a task gives
// an empty cell.
QString PlannedTable::cellText(int record, int col) const
{
    if (record < 0 || record >= dataRows())
        return {};
    const model::planned* found = m_store.Planned.find(m_rows[static_cast<std::size_t>(record)].ref);
    return found ? taskCellText(*found, col) : QString();
}

// The texts a task shows, one per column; paste also compares pasted cells against these to find
// what changed.
QString PlannedTable::taskCellText(const model::planned& t, int col) const
{
    // The overall duration is the chainage duration plus the point duration.
    const double duration = t.WorkDuration + t.PointDuration;
    switch (col) {
    case RefCol: return QString::number(t.Ref);
    case WbsCol: return QString::number(t.ElementRef);
    case DescriptionCol: return model::readField(t.Description);
    case ChainageFromCol: return model::generalNumber(t.ChainageFrom);
    case ChainageToCol: return model::generalNumber(t.ChainageTo);
    case RateCol: return model::generalNumber(t.ProductionRate);
    case TraCol: return model::generalNumber(t.TimeRiskAllowance);
    case PointDurationCol: return model::generalNumber(t.PointDuration);
    case PredecessorCol: return model::PredecessorText(t);
    case RelationCol: return model::RelationText(t);
    case LagCol: return model::LagText(t);
    case ConstraintCol: {
        const std::optional<model::ConstraintType> type = model::constraintType(t.ConstraintType);
        if (!type || *type == model::ConstraintType::None)
            return {};
        // A finish constraint shows the stored day less one whole day. For example, a stored day
        // of 101 shows as day 100.
        return model::formatShortDate(model::isFinishConstraint(*type) ? t.ConstraintDate - 1.0 : t.ConstraintDate);
    }
    case TypeCol: return codeText(t.ConstraintType);
    case CalendarCol: return QString::number(t.CalendarNumber);
    case LengthCol: return model::generalNumber(t.Length);
    case ChainageDurationCol: return model::generalNumber(t.WorkDuration);
    case OverallDurationCol: return model::generalNumber(duration);
    case AverageRateCol: return model::generalNumber(t.AverageRate);
    // A zero-length task with a finish constraint shows its start moved back by kFinishEpsilon,
    // matching how its finish is shown below.
    case StartCol:
        return model::formatShortDate(duration == 0.0 && model::isFinishConstraint(t.ConstraintType) ? t.Start - kFinishEpsilon
                                                                                              : t.Start);
    // Shows the later of the line finish and the finish. The kFinishEpsilon is taken off except
    // for a zero-duration task without a finish constraint, so that task's start and finish show
    // the same day.
    case FinishCol: {
        const double e = duration == 0.0 && !model::isFinishConstraint(t.ConstraintType) ? 0.0 : kFinishEpsilon;
        return model::formatShortDate(std::max(t.LineFinish, t.Finish) - e);
    }
    case Code1Col: return codeText(t.ActivityCode1);
    case Code2Col: return codeText(t.ActivityCode2);
    case Code3Col: return codeText(t.ActivityCode3);
    case FreeFloatCol: return model::generalNumber(t.FreeFloat);
    case TotalFloatCol: return model::generalNumber(t.TotalFloat);
    case User1Col: return model::readField(t.UserField1);
    case User2Col: return model::readField(t.UserField2);
    default: return {};
    }
}

// Arms the one-time label realignment in readRow for this row; store() sets m_wbsEditDone once
// that row has been realigned.
void PlannedTable::markWbsEdit(int row)
{
    m_wbsEditDone = false;
    m_wbsEditRow = row;
}

// Writes text into col on the planner's behalf because of what was typed in lead, and records the
// pair so followCell can undo it. Writing a cell over itself, a row out of range, or a lead that
// holds no typing does nothing.
void PlannedTable::fillFor(int row, int lead, int col, const QString& text)
{
    if (row < 1 || row >= m_table.rowCount() || lead == col)
        return;
    if (m_table.recordOfRow(row) >= 0 && !m_table.cellWritten(lead, row))
        return;   // the lead holds its task's value: nothing typed to fill in for
    // No fill is recorded here, so a value the planner typed is never later put back as if the
    // table had written it.
    if (m_table.cell(col, row) == text)
        return;   // already so, maybe typed: the planner's own stays his
    {
        // m_filling makes followCell ignore the change this write may raise, so the fill is not
        // mistaken for typing.
        const QScopedValueRollback filling(m_filling, true);
        m_table.setCell(col, row, text);
    }
    // The map key is (row, column) and the value is the lead column the fill depends on.
    m_fills[{row, col}] = lead;
}

// Runs on each cell change or restore. The changed cell stops being a fill itself. If the row
// holds a task and the cell no longer reads as written, every cell filled for it in that row is
// put back to the task's text. For example, a Predecessor typed in row 3 fills Relation; putting
// Predecessor back also restores that Relation.
void PlannedTable::followCell(int col, int row)
{
    if (m_filling)
        return;
    m_fills.erase({row, col});   // typed in, or put back: no longer a fill
    // A row without a record (recordOfRow below 0), or a lead that still holds typing, keeps its
    // fills.
    if (m_table.recordOfRow(row) < 0 || m_table.cellWritten(col, row))
        return;
    std::vector<int> filled;
    // The map is ordered by (row, column), so lower_bound at column 0 reaches the row's first
    // entry. The loop ends where the row changes, and erase hands back the next entry.
    for (auto it = m_fills.lower_bound({row, 0}); it != m_fills.end() && it->first.first == row;)
        if (it->second == col) {
            filled.push_back(it->first.second);
            it = m_fills.erase(it);
        } else {
            ++it;
        }
    const int record = m_table.recordOfRow(row);
    for (const int c : filled)
        m_table.restoreCell(c, row, cellText(record, c), false);
}

// A checked row waits here until every row is checked; the record itself
// is written only then, so no copy of the edited records is held.
struct PlannedTable::RowEdit {
    // Ref of the task the row edits.
    int ref = 0;
    int row = 0;
    // Typed columns left after readsAsTask removed those reading as the task's own values; 0 means
    // nothing to write.
    std::uint32_t bits = 0;
    // Set by the link check when the row named its own task; applyRow then warns.
    bool selfLink = false;
    // Set when the link check left out links naming no other task; store() and paste report these
    // rows.
    bool droppedLinks = false;
    // Set when the label alignments were changed for a WBS change across directions.
    bool wbsRealigned = false;
    int badCol = -1;   // -1: the row is fine
    QString bad;
    // The whole row as it will be written; fields not typed hold the task's values.
    model::PlannedRow values;
};

// Rows past the task rows shown hold no task and are dropped, so callers only see rows refOfRow
// can map.
std::vector<std::pair<int, std::uint32_t>> PlannedTable::editedRows() const
{
    std::vector<std::pair<int, std::uint32_t>> rows = m_edited.rows();
    std::erase_if(rows, [this](const auto& edited) { return edited.first > dataRows(); });
    return rows;
}

// Returns the typed bits whose cells read as exactly what the task holds, so those cells count as
// untyped and the task keeps its full-precision value. Numbers go through readsAsStoredNumber, and
// list cells through readListItem over the whole int32 range.
std::uint32_t PlannedTable::readsAsTask(const CellTexts& cells, std::uint32_t bits, const model::planned& task) const
{
    const auto text = [&](int col) -> const QString& { return cells[static_cast<std::size_t>(col)]; };
    const auto bit = [](int col) { return std::uint32_t{1} << col; };
    std::uint32_t same = 0;
    const std::pair<int, double> numbers[] = {
        {ChainageFromCol, task.ChainageFrom}, {ChainageToCol, task.ChainageTo}, {RateCol, task.ProductionRate},
        {TraCol, task.TimeRiskAllowance},     {PointDurationCol, task.PointDuration},
        {ChainageDurationCol, task.WorkDuration}};
    for (const auto& [col, stored] : numbers)
        if ((bits & bit(col)) && model::readsAsStoredNumber(text(col), stored))
            same |= bit(col);
    const std::pair<int, std::int32_t> lists[] = {{WbsCol, task.ElementRef},        {CalendarCol, task.CalendarNumber},
                                                  {Code1Col, task.ActivityCode1}, {Code2Col, task.ActivityCode2},
                                                  {Code3Col, task.ActivityCode3}};
    for (const auto& [col, stored] : lists) {
        if (!(bits & bit(col)))
            continue;
        // What an empty list cell reads as: WBS 1, an activity code 0, and a calendar nothing at
        // all, so an empty calendar never matches.
        const std::optional<std::int32_t> blank =
            col == CalendarCol ? std::nullopt : std::optional<std::int32_t>(col == WbsCol ? 1 : 0);
        if (const model::Reading<std::int32_t> v = model::readListItem(text(col), std::numeric_limits<std::int32_t>::min(),
                                                                        std::numeric_limits<std::int32_t>::max(), blank);
            v.taken() && *v.value == stored)
            same |= bit(col);
    }
    // The constraint's two cells are one value: its kind and its day.
    const std::uint32_t constraintBits = bit(ConstraintCol) | bit(TypeCol);
    // Kind and day count as one value: both bits are cleared together only when the typed type
    // reads as the stored type, the date is good, and the type and whole day both match the task.
    // A stored type of 0 never matches.
    if (bits & constraintBits) {
        // An older file's kind beyond the list reads as itself here: the own Copy pastes back.
        const bool sameKind = task.ConstraintType != 0 && model::readsAsStoredNumber(text(TypeCol), task.ConstraintType);
        const TypedConstraint typed = constraintOfCells(text(ConstraintCol), text(TypeCol), false, task.ConstraintType);
        if (sameKind && !typed.dateBad && typed.typeRefusal.isEmpty() && typed.type == task.ConstraintType
            && typed.storedDate == model::wholeDay(task.ConstraintDate))
            same |= bits & constraintBits;
    }
    return same;
}

// Turns one row's typed cells into a RowEdit without touching the store, so store(), refusal(),
// cellRefusal(), restoreRefused() and paste all share it. cells is a caller's buffer; a pasted row
// arrives with its cells already in it.
PlannedTable::RowEdit PlannedTable::readRow(int r, std::uint32_t typed, int ref, const model::planned& task,
                                            CellTexts& cells, const PastedRow* pasted) const
{
    // Returns whether any link cell and whether any constraint cell is among the given bits.
    const auto linkOrConstraint = [](std::uint32_t bits) {
        const auto on = [bits](int col) { return ((bits >> col) & 1u) != 0; };
        return std::pair{on(PredecessorCol) || on(RelationCol) || on(LagCol), on(ConstraintCol) || on(TypeCol)};
    };
    {
        const auto [links, constraint] = linkOrConstraint(typed);
        // Each cell the row needs is read once; untouched cells come from the
        // record. Only the cells read here are used. A pasted row brings its own.
        for (int col = 0; col < kColumnCount && !pasted; ++col)
            if (((typed >> col) & 1u) || (links && (col == RefCol || col == PredecessorCol || col == RelationCol || col == LagCol))
                || (constraint && (col == ConstraintCol || col == TypeCol)))
                cells[static_cast<std::size_t>(col)] = m_table.cell(col, r);
    }
    // A cell that reads as the value its task holds, however written, is no
    // typing: the task keeps that value with all its digits.
    const std::uint32_t bits = typed & ~readsAsTask(cells, typed, task);
    auto edited = [bits](int col) { return (bits >> col) & 1u; };
    const auto [linksEdited, constraintEdited] = linkOrConstraint(bits);
    auto text = [&](int col) -> const QString& { return cells[static_cast<std::size_t>(col)]; };

    RowEdit edit;
    edit.ref = ref;
    edit.row = r;
    edit.bits = bits;
    // Only the first refusal is kept. The checks run in this order: WBS, numbers, chainage
    // duration, links, constraint, calendar, codes, and last the trial SetAll.
    auto fail = [&](int col, const QString& why) {
        if (edit.badCol < 0) {
            edit.badCol = col;
            edit.bad = why;
        }
    };

    model::PlannedRow& row = edit.values;
    // The record's links are copied only when none were typed; the three texts are never copied,
    // and writtenTask puts the record's bytes back for those not typed.
    row = rowOf(task, !linksEdited, false);
    row.ref = ref;
    // A number outside its list is refused, naming the list's range: put
    // back to the first item it would be stored as another value.
    const auto listItem = [&](int col, std::int32_t lowest, std::int32_t highest, std::optional<std::int32_t> blank,
                              std::int32_t& target) {
        if (const model::Reading<std::int32_t> v = model::readListItem(text(col), lowest, highest, blank); v.taken())
            target = *v.value;
        else
            fail(col, v.refusal);
    };
    // WBS takes an element number from 1 to ElementCount, and an empty cell reads as element 1.
    if (edited(WbsCol))
        listItem(WbsCol, 1, m_store.ElementCount(), 1, row.elementRef);
    if (edited(DescriptionCol))
        row.description = text(DescriptionCol);
    const std::pair<int, double*> numbers[] = {
        {ChainageFromCol, &row.chainageFrom}, {ChainageToCol, &row.chainageTo},
        {RateCol, &row.productionRate}, {TraCol, &row.timeRiskAllowance},
        {PointDurationCol, &row.pointDuration}};
    bool numberEdited = false;
    for (const auto& [col, target] : numbers) {
        if (!edited(col))
            continue;
        numberEdited = true;
        if (const model::Reading<double> v = model::readNumber(text(col)); v.taken())
            *target = *v.value;
        else
            fail(col, v.refusal);
    }
    // Any typed number sets the rate percent back to 100.
    if (numberEdited)
        row.ratePercent = 100.0;
    // The chainage duration is kept as the rate it gives (set as it is
    // typed); a duration that is no number, or that no rate gives (a task of
    // no length, or no longer than its allowance), would leave that rate, and
    // the duration it shows, silently, as would one emptied. The duration
    // the task has is taken back as it is.
    if (edited(ChainageDurationCol)) {
        const model::Reading<double> v = model::readNumber(text(ChainageDurationCol));
        if (!v.taken())
            fail(ChainageDurationCol, v.refusal);
        else if (*v.value != task.WorkDuration
                 && !(std::abs(row.chainageTo - row.chainageFrom) > 0.0 && *v.value - row.timeRiskAllowance > 0.0))
            fail(ChainageDurationCol,
                 QStringLiteral("%1 gives no production rate: the chainage duration of a task with a length "
                                "must be longer than its time risk allowance (%2).")
                     .arg(model::quoted(text(ChainageDurationCol).trimmed()), model::generalNumber(row.timeRiskAllowance)));
    }

    // The three link lists are checked together against the Ref cell, the task's own Ref, and the
    // task count: the paste's row count when pasting, the project's count otherwise.
    if (linksEdited) {
        // The link cells are not read again: they move into the check.
        auto take = [&](int col) { return std::move(cells[static_cast<std::size_t>(col)]); };
        CheckedLinks links = checkLinks({take(PredecessorCol), take(LagCol), take(RelationCol)}, text(RefCol), ref,
                                        pasted ? pasted->taskCount : m_store.PlannedCount());
        if (links.badColumn >= 0)
            fail(links.badColumn, links.error);
        edit.selfLink = links.selfLink;
        edit.droppedLinks = links.dropped;
        row.predecessors = std::move(links.kept.predecessors);
        row.lags = std::move(links.kept.lags);
        row.relations = std::move(links.kept.relations);
    }
    // The two constraint cells give one kind and one stored day; a bad date or a refused type
    // fails that cell.
    if (constraintEdited) {
        const TypedConstraint constraint =
            constraintOfCells(text(ConstraintCol), text(TypeCol), edited(TypeCol), task.ConstraintType);
        // Refused as any other cell: read as no date or no type it would
        // take the task's constraint away.
        if (constraint.dateBad)
            fail(ConstraintCol, model::dateRefusal());
        if (!constraint.typeRefusal.isEmpty())
            fail(TypeCol, constraint.typeRefusal);
        row.constraintType = constraint.type;
        row.constraintDate = constraint.storedDate;
    }
    // A calendar must name 1..CalendarCount, and with no blank value an empty cell is refused.
    if (edited(CalendarCol))
        listItem(CalendarCol, 1, m_store.CalendarCount(), std::nullopt, row.calendarNumber);
    std::int32_t* const codes[] = {&row.activityCode1, &row.activityCode2, &row.activityCode3};
    // Activity code k takes 0..its value count, and an empty cell reads as 0 (none).
    for (int k = 0; k < 3; ++k)
        if (edited(Code1Col + k))
            listItem(Code1Col + k, 0, m_store.ActivityCodeValueCount(k + 1), 0, *codes[k]);
    if (edited(User1Col))
        row.userField1 = text(User1Col);
    if (edited(User2Col))
        row.userField2 = text(User2Col);

    // Only for the row markWbsEdit named, only until it is done, and never during a paste. If the
    // old and new elements run in different directions, the labels are realigned from the row's
    // chainages. For example, moving a task of chainage 0 to 100 onto a direction-2 element gives
    // start 2 and end 0.
    if (!pasted && !m_wbsEditDone && r == m_wbsEditRow) {
        const model::element* before = m_store.Elements.find(task.ElementRef);
        const model::element* after = m_store.Elements.find(row.elementRef);
        if (before && after && before->Direction != after->Direction) {
            const auto [start, end] = alignmentsFor(after->Direction, row.chainageFrom, row.chainageTo);
            row.startLabelAlignment = start;
            row.endLabelAlignment = end;
            edit.wbsRealigned = true;
        }
    }

    // A trial SetAll on a copy checks the numbers together; the store is not touched.
    if (edit.badCol < 0) {
        model::planned trial = task;
        if (auto error = model::SetAll(trial, row, m_store.Project.NonFullDayRule)) {
            // The numbers together give what no record keeps: the last of
            // them typed is named, so the keyboard goes back to a typed cell;
            // a chainage duration typed before the rate it set.
            int named = ChainageFromCol;
            // Blames the last typed column in the numbers order. For example, with Rate and TRA
            // typed, TRA is named; a typed chainage duration is named before either.
            for (const auto& [col, target] : numbers)
                if (edited(col))
                    named = col;
            if (edited(ChainageDurationCol))
                named = ChainageDurationCol;
            fail(named, *error);
        }
    }
    return edit;
}

// Builds the record to write: base with the row applied, which readRow has already checked. The
// text fields not typed keep base's bytes.
model::planned PlannedTable::writtenTask(const model::planned& base, const RowEdit& edit) const
{
    model::planned task = base;
    (void)model::SetAll(task, edit.values, m_store.Project.NonFullDayRule);   // checked by readRow
    const auto typed = [&](int col) { return ((edit.bits >> col) & 1u) != 0; };
    if (!typed(DescriptionCol))
        std::memcpy(task.Description, base.Description, sizeof task.Description);
    if (!typed(User1Col))
        std::memcpy(task.UserField1, base.UserField1, sizeof task.UserField1);
    if (!typed(User2Col))
        std::memcpy(task.UserField2, base.UserField2, sizeof task.UserField2);
    // When no typed column is one numberSourceColumn accepts, the derived values are taken back
    // from base through KeepDerived.
    bool numberTyped = false;
    for (int col = 0; col < kColumnCount; ++col)
        numberTyped = numberTyped || (typed(col) && numberSourceColumn(col));
    if (!numberTyped)
        model::KeepDerived(task, base);
    return task;
}

// Warns once for a row that linked to itself, then replaces the stored record for the edit's Ref.
void PlannedTable::applyRow(const RowEdit& edit)
{
    if (edit.selfLink)
        m_messages.warning(tr("Cannot have self as Predecessor"));
    model::planned& target = m_store.Planned[edit.ref];
    target = writtenTask(target, edit);
}

// Returns true when nothing is shown or nothing was typed. All edited rows are read first; the
// first refused cell is passed to m_tellRefusal and false comes back with no record written. Only
// after every row passes are the records written.
bool PlannedTable::store()
{
    if (m_rows.empty() || m_edited.empty())
        return true;
    const std::vector<std::pair<int, std::uint32_t>> edited = editedRows();
    std::vector<RowEdit> pending;
    pending.reserve(edited.size());
    CellTexts cells;   // one buffer for every row
    for (const auto& [r, bits] : edited) {
        // A row whose task was renumbered or deleted is skipped, not refused.
        const model::planned* found = taskOfRow(r);
        if (!found)
            continue;
        RowEdit edit = readRow(r, bits, refOfRow(r), *found, cells);
        if (edit.badCol >= 0) {
            m_tellRefusal(platform::CellRefusal{r, edit.badCol, refusalText(edit)});
            return false;
        }
        if (edit.bits != 0)   // a row whose every typed cell reads as its task's value keeps the task
            pending.push_back(std::move(edit));
    }

    // Collects the Refs of rows whose links were cut, for a single warning.
    QStringList droppedRows;
    for (const RowEdit& edit : pending) {
        applyRow(edit);
        if (edit.droppedLinks)
            droppedRows << QString::number(edit.ref);
        // The realignment happens once per markWbsEdit.
        if (edit.wbsRealigned)
            m_wbsEditDone = true;
    }
    if (!droppedRows.isEmpty())
        m_messages.warning(tr("Predecessors naming no other task were left out in the rows of Ref %1")
                               .arg(droppedRows.join(QStringLiteral(", "))));
    // changedTasks runs only when a record was written.
    if (!pending.empty())
        changedTasks();
    return true;
}

// Returns the row's task only while its Ref still finds the record with the same UniqueId; rows
// outside 1..dataRows give null.
const model::planned* PlannedTable::taskOfRow(int r) const
{
    if (r < 1 || r > dataRows())
        return nullptr;
    const RowTask& rt = m_rows[static_cast<std::size_t>(r - 1)];
    const model::planned* found = m_store.Planned.find(rt.ref);
    // A row whose task was renumbered or deleted under the table is not
    // written; the store-changed notification refills before that happens.
    return found && found->UniqueId == rt.uniqueId ? found : nullptr;
}

// For example: Ref 4, column "Lag": followed by the reason.
QString PlannedTable::refusalText(const RowEdit& edit) const
{
    return tr("Ref %1, column \"%2\": %3").arg(edit.ref).arg(headingOf(edit.badCol), edit.bad);
}

// Reads like store() but writes nothing, giving the first refused cell over all edited rows, or
// nullopt.
std::optional<platform::CellRefusal> PlannedTable::refusal() const
{
    CellTexts cells;
    for (const auto& [r, bits] : editedRows()) {
        const model::planned* found = taskOfRow(r);
        if (!found)
            continue;
        const RowEdit edit = readRow(r, bits, refOfRow(r), *found, cells);
        if (edit.badCol >= 0)
            return platform::CellRefusal{r, edit.badCol, refusalText(edit)};
    }
    return std::nullopt;
}

// Returns text only when this cell was typed and is the first refusal of its row. A later bad cell
// in a row whose earlier cell is refused gets an empty string until that one is dealt with.
QString PlannedTable::cellRefusal(int col, int row) const
{
    const std::uint32_t bits = m_edited.of(row);
    const model::planned* found = taskOfRow(row);
    if (!found || !((bits >> col) & 1u))
        return {};
    CellTexts cells;
    const RowEdit edit = readRow(row, bits, refOfRow(row), *found, cells);
    return edit.badCol == col ? refusalText(edit) : QString();
}

// Puts the listed columns back to the task's text. The loop starts at column 1, so the Ref cell is
// never touched.
void PlannedTable::restoreCells(int row, std::uint32_t cols)
{
    const int record = m_table.recordOfRow(row);
    for (int col = 1; col < kColumnCount; ++col)
        if ((cols >> col) & 1u)
            m_table.restoreCell(col, row, cellText(record, col), false);
}

// Takes typing back after a refusal so a store can be tried again.
void PlannedTable::dropRefused(const platform::CellRefusal& refused)
{
    const std::uint32_t typed = m_edited.of(refused.row);
    if (typed == 0 || refused.col < 0 || refused.col >= kColumnCount)
        return;
    const auto bit = [](int col) { return std::uint32_t{1} << col; };
    // The cells read together with it: the links, the constraint, and the
    // numbers (a row whose numbers give no duration a record keeps names the
    // last of them typed, else "Chainage from").
    const std::uint32_t groups[] = {
        bit(PredecessorCol) | bit(RelationCol) | bit(LagCol),
        bit(ConstraintCol) | bit(TypeCol),
        bit(ChainageFromCol) | bit(ChainageToCol) | bit(RateCol) | bit(TraCol) | bit(PointDurationCol),
    };
    // The refused column, or the whole group it is read with.
    std::uint32_t readWith = bit(refused.col);
    for (const std::uint32_t group : groups)
        if (group & bit(refused.col))
            readWith = group;
    // Each drop takes at least one typed cell, so repeated refusals end.
    if (typed & bit(refused.col))
        restoreCells(refused.row, bit(refused.col));
    else
        restoreCells(refused.row, (typed & readWith) != 0 ? typed & readWith : typed);
}

// Reads one typed cell against the task's other values and puts it back when it is refused.
// Returns true only when a cell was restored.
bool PlannedTable::restoreRefused(int row, int col)
{
    const model::planned* found = taskOfRow(row);
    if (!found || col < 1 || col >= kColumnCount)
        return false;
    const std::uint32_t bit = std::uint32_t{1} << col;
    if ((m_edited.of(row) & bit) == 0)
        return false;
    // The cell alone, against the task's other values; a duration with the
    // rate it set as it was typed, which goes with it.
    const std::uint32_t rateBit = std::uint32_t{1} << RateCol;
    // A chainage duration is read with the Rate cell when Rate was typed, since the duration set
    // the rate as it was typed.
    const std::uint32_t readWith = col == ChainageDurationCol ? bit | (m_edited.of(row) & rateBit) : bit;
    CellTexts cells;
    const RowEdit edit = readRow(row, readWith, refOfRow(row), *found, cells);
    if (edit.badCol < 0)
        return false;
    // The Rate cell goes back with a refused duration.
    restoreCells(row, col == ChainageDurationCol ? bit | rateBit : bit);
    return true;
}

// A set onScheduled handler takes the whole result and no message is shown here. Otherwise the
// warnings come first, then either the loop's lines joined by newlines or the error.
void PlannedTable::reportSchedule(const model::ScheduleResult& result)
{
    if (onScheduled) {
        onScheduled(result);
        return;
    }
    for (const QString& warning : result.warnings)
        m_messages.warning(warning);
    if (result.outcome == model::ScheduleResult::Outcome::Loop)
        m_messages.warning(model::LoopWarningLines(m_store.Planned.records(), result.loopTasks).join(QLatin1Char('\n')));
    else if (!result.error.isEmpty())
        m_messages.error(result.error);
}

// Schedules every task. Unless there were no tasks, the project is marked modified and for redraw.
// m_tasksChanged is cleared whatever the outcome, and the function always returns true.
bool PlannedTable::runSchedule()
{
    const model::ScheduleResult result =
        model::CpaSchedule(m_store.Planned.records(), m_store.Project, std::as_const(m_store.Calendars).records());
    if (result.outcome != model::ScheduleResult::Outcome::NoTasks) {
        m_changes.modified = true;
        m_changes.redraw = true;
    }
    m_tasksChanged = false;
    reportSchedule(result);
    return true;
}

// A plain commit schedules only when schedule() asked for it.
bool PlannedTable::commit()
{
    return commitRows(false);
}

// On closing, the schedule runs when tasks changed since the last schedule.
bool PlannedTable::commitAsClosing()
{
    return commitRows(true);
}

// Stores the typing, schedules if asked, rolls the tasks up into the elements and refills the
// grid. A refused store returns false before any of that, and a table showing no rows returns true
// at once.
bool PlannedTable::commitRows(bool onlyChangedTasks)
{
    if (m_rows.empty())
        return true;
    if (!store())
        return false;
    if (onlyChangedTasks ? m_tasksChanged : m_schedulePending) {
        runSchedule();
        m_schedulePending = false;
    }
    model::RollUpPlanned(m_store.Elements.records(), std::as_const(m_store.Planned).records());
    fill();
    m_changes.redraw = true;
    m_changes.syncRange = true;
    return true;
}

// When the commit fails the pending flag stays set, so the next successful commit still schedules.
bool PlannedTable::schedule()
{
    m_schedulePending = true;
    const bool ok = commit();
    if (ok)
        m_schedulePending = false;
    return ok;
}

// Totals over the tasks shown, in the project's formats. Calendar duration is the last finish less
// the first start: starts 10 and 12 with finishes 15 and 20 give 10. Average rate is length over
// work: lengths 100 and 50 with work 5 and 5 give 15.
QStringList PlannedTable::statistics() const
{
    const model::ProjectHeader& h = m_store.Project;
    const QString lengthFormat = lengthPattern(h.LengthDecimals);
    const QString durationFormat = durationPattern(h.DurationDecimals);
    const QString rateFormat = ratePattern(h.RateDecimals);
    double length = 0.0, work = 0.0, tra = 0.0, calendar = 0.0, rate = 0.0;
    int n = 0;
    if (!m_rows.empty()) {
        double first = std::numeric_limits<double>::infinity();
        double last = -std::numeric_limits<double>::infinity();
        for (const RowTask& rt : m_rows) {
            const model::planned* t = m_store.Planned.find(rt.ref);
            if (!t)
                continue;
            ++n;
            length += t->Length;
            work += t->WorkDuration + t->PointDuration;
            tra += t->TimeRiskAllowance;
            first = std::min(first, t->Start);
            last = std::max(last, t->Finish);
        }
        if (n > 0)
            calendar = last - first;
        rate = work > 0.0 ? length / work : 0.0;
    }
    return {QStringLiteral("Nr of tasks=") + QString::number(n),
            QStringLiteral("Length: ") + model::formatByPattern(length, lengthFormat),
            QStringLiteral("Work dur: ") + model::formatByPattern(work, durationFormat),
            QStringLiteral("Cal dur: ") + model::formatByPattern(calendar, durationFormat),
            QStringLiteral("TRA: ") + model::formatByPattern(tra, durationFormat),
            QStringLiteral("Av rate: ") + model::formatByPattern(rate, rateFormat)};
}

// Inserts a new task and returns the row to edit it in, or 0 when the store refuses, the project
// is full, or the insert fails.
int PlannedTable::addRow(int currentRow)
{
    if (!store())
        return 0;
    // Checked against the project, not the rows shown: under a filter the
    // table may show few rows of a full project.
    if (m_store.Planned.full())
        return 0;
    // The current row is clamped onto the shown rows; with none shown it is 1.
    const int y = std::clamp(currentRow, 1, std::max(1, dataRows()));
    int k = 0;
    int element = 0;
    std::int32_t codes[3] = {0, 0, 0};
    // With no rows shown the task goes after all tasks. At row 1 it becomes Ref 1. Otherwise it
    // goes after the current task and takes its element and codes: current Ref 7 gives new Ref 8
    // with 7's element and codes.
    if (m_rows.empty()) {
        k = m_store.PlannedCount() + 1;
    } else if (y == 1) {
        k = 1;
    } else {
        k = refOfRow(y) + 1;
        const model::planned& source = m_store.Planned[refOfRow(y)];
        element = source.ElementRef;
        codes[0] = source.ActivityCode1;
        codes[1] = source.ActivityCode2;
        codes[2] = source.ActivityCode3;
    }
    // At the top or in an empty table, the element and codes come from the filters, so the new
    // task passes them.
    if (m_rows.empty() || y == 1) {
        element = m_filters.element > 0 ? m_filters.element : 1;
        codes[0] = m_filters.code1;
        codes[1] = m_filters.code2;
        codes[2] = m_filters.code3;
    }
    // An element number that names no element, such as 0 from the codes case, becomes element 1.
    if (!m_store.Elements.contains(element))
        element = 1;

    model::planned task;
    model::PlannedRow row = newTaskRow(m_store, k);
    row.elementRef = element;
    const model::element* e = m_store.Elements.find(element);
    // The element's default calendar is used only when it names a calendar 1..CalendarCount;
    // otherwise calendar 1.
    const int calendar = e ? e->DefaultCalendar : 1;
    row.calendarNumber = calendar >= 1 && calendar <= m_store.CalendarCount() ? calendar : 1;
    row.activityCode1 = codes[0];
    row.activityCode2 = codes[1];
    row.activityCode3 = codes[2];
    (void)model::SetAll(task, row, m_store.Project.NonFullDayRule);
    // Ids come from the project's counter, and the saved sequence starts equal to the id, so
    // sortBySavedSequence puts new tasks after older saved ones.
    task.UniqueId = ++m_store.NextTaskId;
    task.SavedSequence = task.UniqueId;
    if (!model::InsertPlannedTask(m_store.Planned, k, task))
        return 0;
    changedTasks();
    fill();
    // The typing that follows goes into the new task: its row, wherever the
    // insert put it (row 1 puts it above the current task).
    for (int r = 1; r <= dataRows(); ++r)
        if (refOfRow(r) == k)
            return r;
    // A filter hides it: the current task keeps its row.
    return std::clamp(y, 1, std::max(1, dataRows()));
}

// Deletes the tasks of the rows first..last (either order, clamped to the rows shown), schedules
// at once, and returns the row to make current. Returns 0 when the store refuses or the current
// row shows no task.
int PlannedTable::deleteRows(int firstRow, int lastRow, int currentRow)
{
    if (!store())
        return 0;
    if (m_rows.empty() || m_store.PlannedCount() == 0 || refOfRow(currentRow) == 0)
        return 0;
    if (lastRow < firstRow)
        std::swap(firstRow, lastRow);
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, dataRows());
    if (firstRow > lastRow)
        return 0;
    std::vector<int> refs;
    refs.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int r = firstRow; r <= lastRow; ++r)
        refs.push_back(refOfRow(r));
    model::DeletePlannedTasks(m_store.Planned, refs);
    changedTasks();
    runSchedule();
    fill();
    // Deleting from the top leaves row 1. Otherwise the first deleted row, held to the last row
    // left: deleting rows 9..10 of 10 gives 8.
    const int row = firstRow == 1 ? 1 : std::min(firstRow, m_table.rowCount() - 1);
    return row;
}

// Exchanges the tasks shown in the two rows, which under a filter need not have neighbouring Refs.
// Returns the row the task moved to, or 0.
int PlannedTable::moveRowUp(int currentRow)
{
    if (currentRow < 2 || currentRow > dataRows())
        return 0;
    if (!store())
        return 0;
    // The roll-up runs on the stored typing before the two tasks trade places.
    model::RollUpPlanned(m_store.Elements.records(), std::as_const(m_store.Planned).records());
    model::ExchangePlannedTasks(m_store.Planned, refOfRow(currentRow - 1), refOfRow(currentRow));
    changedTasks();
    fill();
    return currentRow - 1;
}

int PlannedTable::moveRowDown(int currentRow)
{
    if (currentRow < 1 || currentRow >= dataRows())
        return 0;
    if (!store())
        return 0;
    model::RollUpPlanned(m_store.Elements.records(), std::as_const(m_store.Planned).records());
    model::ExchangePlannedTasks(m_store.Planned, refOfRow(currentRow), refOfRow(currentRow + 1));
    changedTasks();
    fill();
    return currentRow + 1;
}

// order lists old Refs in their new order; the store's reorder renumbers the tasks.
void PlannedTable::reorderBy(const std::vector<int>& order)
{
    model::ReorderPlannedTasks(m_store.Planned, order);
    changedTasks();
}

namespace {

// Keys read once per task; a stable sort on them gives the order the old
// exchange passes gave.
template <class Key, class Less>
std::vector<int> sortedOrder(const std::vector<Key>& keys, bool ascending, Less less)
{
    // Returns the Refs 1..n ordered by their keys. The sort is stable and descending only swaps
    // the arguments, so ties keep their order in both directions: keys {5,3,5} give {2,1,3}
    // ascending and {1,3,2} descending.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key& ka = keys[static_cast<std::size_t>(a - 1)];
        const Key& kb = keys[static_cast<std::size_t>(b - 1)];
        return ascending ? less(ka, kb) : less(kb, ka);
    });
    return order;
}

double numberKey(double value)
{
    // NaN has no order with other numbers, so it sorts as the lowest value.
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

} // namespace

// Sorts every task in the project, not only the rows shown, by the column's stored value, and
// flips that column's direction for the next press. The Ref column and an empty project return
// false.
bool PlannedTable::sortByColumn(int col)
{
    if (col < 1 || col >= kColumnCount || m_store.PlannedCount() == 0)
        return false;
    if (!store())
        return false;
    const bool ascending = m_sortUpNext[static_cast<std::size_t>(col)] != 0;
    const auto& tasks = std::as_const(m_store.Planned).records();
    std::vector<int> order;
    auto byText = [&](auto key) {
        std::vector<QString> keys;
        keys.reserve(tasks.size());
        for (const model::planned& t : tasks)
            keys.push_back(key(t));
        return sortedOrder(keys, ascending,
                           [](const QString& a, const QString& b) { return model::CompareText(a, b) < 0; });
    };
    auto byNumber = [&](auto key) {
        std::vector<double> keys;
        keys.reserve(tasks.size());
        for (const model::planned& t : tasks)
            keys.push_back(numberKey(key(t)));
        return sortedOrder(keys, ascending, std::less<double>());
    };
    auto byWhole = [&](auto key) {
        std::vector<long long> keys;
        keys.reserve(tasks.size());
        for (const model::planned& t : tasks)
            keys.push_back(key(t));
        return sortedOrder(keys, ascending, std::less<long long>());
    };
    using P = const model::planned&;
    switch (col) {
    case WbsCol: order = byWhole([](P t) { return t.ElementRef; }); break;
    case DescriptionCol: order = byText([](P t) { return model::readField(t.Description); }); break;
    case ChainageFromCol: order = byNumber([](P t) { return t.ChainageFrom; }); break;
    case ChainageToCol: order = byNumber([](P t) { return t.ChainageTo; }); break;
    case RateCol: order = byNumber([](P t) { return t.ProductionRate; }); break;
    case TraCol: order = byNumber([](P t) { return t.TimeRiskAllowance; }); break;
    case PointDurationCol: order = byNumber([](P t) { return t.PointDuration; }); break;
    case PredecessorCol: order = byText([](P t) { return model::PredecessorText(t); }); break;
    case RelationCol: order = byText([](P t) { return model::RelationText(t); }); break;
    case LagCol: order = byText([](P t) { return model::LagText(t); }); break;
    case ConstraintCol: order = byNumber([](P t) { return t.ConstraintDate; }); break;
    case TypeCol: order = byWhole([](P t) { return t.ConstraintType; }); break;
    case CalendarCol: order = byWhole([](P t) { return t.CalendarNumber; }); break;
    case LengthCol: order = byNumber([](P t) { return t.Length; }); break;
    case ChainageDurationCol: order = byNumber([](P t) { return t.WorkDuration; }); break;
    case OverallDurationCol:
        order = byWhole([](P t) {
            // Sorts by the whole days of the overall duration, so 3.7 and 3.2 tie and keep their
            // order. The clamp keeps the cast within long long, and a non-finite value sorts as 0.
            const double d = std::trunc(t.WorkDuration + t.PointDuration);
            return std::isfinite(d) ? static_cast<long long>(std::clamp(d, -9e18, 9e18)) : 0LL;
        });
        break;
    // The column shows the overall rate but sorts by the rate over the chainage duration.
    case AverageRateCol: order = byNumber([](P t) { return t.WorkRate; }); break;
    case StartCol: order = byNumber([](P t) { return t.Start; }); break;
    case FinishCol: order = byNumber([](P t) { return t.Finish; }); break;
    case Code1Col: order = byWhole([](P t) { return t.ActivityCode1; }); break;
    case Code2Col: order = byWhole([](P t) { return t.ActivityCode2; }); break;
    case Code3Col: order = byWhole([](P t) { return t.ActivityCode3; }); break;
    case FreeFloatCol: order = byNumber([](P t) { return t.FreeFloat; }); break;
    case TotalFloatCol: order = byNumber([](P t) { return t.TotalFloat; }); break;
    case User1Col: order = byText([](P t) { return model::readField(t.UserField1); }); break;
    case User2Col: order = byText([](P t) { return model::readField(t.UserField2); }); break;
    default: return false;
    }
    reorderBy(order);
    m_sortUpNext[static_cast<std::size_t>(col)] = ascending ? 0 : 1;
    fill();
    return true;
}

// Records the current order as each task's saved sequence, for sortBySavedSequence to return to.
bool PlannedTable::saveSequence()
{
    if (!store())
        return false;
    for (model::planned& t : m_store.Planned)
        t.SavedSequence = t.Ref;
    if (m_store.PlannedCount() > 0)
        changedTasks();
    return true;
}

// Puts the tasks back in saved-sequence order; ties keep their current order.
bool PlannedTable::sortBySavedSequence()
{
    if (!store())
        return false;
    std::vector<long long> keys;
    keys.reserve(static_cast<std::size_t>(m_store.PlannedCount()));
    for (const model::planned& t : std::as_const(m_store.Planned))
        keys.push_back(t.SavedSequence);
    reorderBy(sortedOrder(keys, true, std::less<long long>()));
    fill();
    return true;
}

// The grid's text under the table's title, which paste looks for.
QString PlannedTable::copyText() const
{
    return platform::copyTableText(m_table, {QString::fromLatin1(kTitle)});
}

// Replaces the project's tasks with the pasted rows and returns their count, or 0 when nothing is
// pasted. Every row is read and checked into a list of records before anything in the store
// changes; a refused cell shows its message and leaves the project as it was.
int PlannedTable::paste(const QString& text)
{
    QStringList headings;
    for (int c = 0; c < kColumnCount; ++c)   // the user fields' headings depend on the project copied
        headings << (c == User1Col || c == User2Col ? QString() : headingOf(c));
    const platform::ClipboardTable pasted =
        platform::readPastedRows(text, m_table, {QString::fromLatin1(kTitle)}, headings, model::PlannedCapacity);
    if (!pasted.refusal.isEmpty()) {
        m_messages.error(pasted.refusal);
        return 0;
    }
    if (pasted.rows.empty())   // blank lines, a heading alone (the Copy of an empty table): nothing changes
        return 0;
    const int r = static_cast<int>(pasted.rows.size());
    const int oldCount = m_store.PlannedCount();

    // A copy of some tasks (a filter was set) names them by their Refs: the
    // links follow them to their new places, and a link to a task not pasted goes.
    std::vector<std::pair<int, int>> places;   // old Ref -> row
    bool renumbered = false;
    // Maps each pasted Ref to its line. A row without an integer Ref, or two rows with the same
    // Ref, leave no map, so the links are not renumbered. For example, Refs 4 and 9 map to rows 1
    // and 2.
    for (int i = 1; i <= r; ++i) {
        const QStringList& cells = pasted.rows[static_cast<std::size_t>(i - 1)].cells;
        const std::optional<int> ref = cells.isEmpty() ? std::nullopt : model::parseInteger(cells[0]);
        if (!ref) {
            places.clear();
            break;
        }
        places.emplace_back(*ref, i);
        renumbered = renumbered || *ref != i;
    }
    std::sort(places.begin(), places.end());
    if (std::adjacent_find(places.begin(), places.end(), [](auto a, auto b) { return a.first == b.first; })
        != places.end())
        places.clear();
    // A Ref in the map gives its new row and any other number gives "0". A text that is not a
    // number is left for the link check to refuse.
    const auto placeOf = [&](const QString& item) -> QString {
        const std::optional<int> ref = model::parseInteger(item);
        if (!ref)
            return item;   // refused by the link check
        const auto at = std::lower_bound(places.begin(), places.end(), std::pair{*ref, 0});
        return QString::number(at != places.end() && at->first == *ref ? at->second : 0);
    };

    // Empty cells of a number column hold the new task's value in a row that
    // makes one; in a task's own row they are read as typed, and refused.
    const std::pair<int, const char*> defaults[] = {{ChainageFromCol, "0"}, {ChainageToCol, "1"}, {RateCol, "1"},
                                                    {TraCol, "0"},          {PointDurationCol, "0"}, {CalendarCol, "1"}};
    const auto bit = [](int col) { return std::uint32_t{1} << col; };
    const std::uint32_t linkBits = bit(PredecessorCol) | bit(RelationCol) | bit(LagCol);

    std::vector<model::planned> records;
    records.reserve(static_cast<std::size_t>(r));
    QStringList repairs;
    // Ids are counted on a copy; the project's counter is set only once the paste goes through.
    int nextId = m_store.NextTaskId;
    CellTexts cells;
    const PastedRow context{r};
    for (int i = 1; i <= r; ++i) {
        const platform::ClipboardRow& line = pasted.rows[static_cast<std::size_t>(i - 1)];
        const auto refuse = [&](int col, const QString& why) {
            m_messages.error(platform::pasteCellRefusal(line.line, headingOf(col), why));
            return 0;
        };
        model::planned base;
        // A line within the old count edits that task; a line past it starts from a new task's
        // values with the next id.
        if (i <= oldCount) {
            base = m_store.Planned[i];
        } else {
            (void)model::SetAll(base, newTaskRow(m_store, i), m_store.Project.NonFullDayRule);
            base.UniqueId = ++nextId;
            base.SavedSequence = base.UniqueId;
        }

        std::uint32_t bits = 0;
        for (int col = 0; col < kColumnCount; ++col) {
            QString& cell = cells[static_cast<std::size_t>(col)];
            cell = col < line.cells.size() ? line.cells[col] : QString();
            if (i > oldCount)
                for (const auto& [number, value] : defaults)
                    if (col == number && cell.trimmed().isEmpty())
                        cell = QString::fromLatin1(value);
            // In the example above, a predecessor "4" becomes "1", and "5" becomes "0".
            if (col == PredecessorCol && renumbered && !places.empty()) {
                QStringList items = listItems(cell);
                for (QString& item : items)
                    item = placeOf(item);
                cell = items.join(QLatin1Char(','));
            }
            // A pasted column whose text differs from what the base task shows counts as typed.
            if (pastedColumn(col) && cell != taskCellText(base, col))
                bits |= bit(col);
        }
        // The Ref cell is replaced by the line number, so the self-link check uses the task's new
        // place.
        cells[RefCol] = QString::number(i);
        // A task keeps no link to a task the paste removes.
        for (int e = 1; e <= std::min<int>(base.PredecessorCount, model::kMaxLinks); ++e)
            if (base.PredecessorRefs[e] > r)
                bits |= linkBits;
        if (bits == 0) {   // the row reads as its task: the record stays as it is
            records.push_back(base);
            continue;
        }

        // A description or user field is refused when blank for its role or too long for its byte
        // field.
        for (int col : {DescriptionCol, User1Col, User2Col}) {
            if (!(bits & bit(col)))
                continue;
            const QString& cell = cells[static_cast<std::size_t>(col)];
            const platform::HeldText held = m_table.heldText(col);
            QString why = platform::blankRefusal(cell, held.role);
            if (why.isEmpty())
                why = model::textRefusal(cell, held.width);
            if (!why.isEmpty())
                return refuse(col, why);
        }
        // A number outside its list is put back to the list's first item.
        const std::tuple<int, int, const char*> lists[] = {
            {WbsCol, m_store.ElementCount(), "1"},
            {CalendarCol, m_store.CalendarCount(), "1"},
            {Code1Col, m_store.ActivityCodeValueCount(1), ""},
            {Code2Col, m_store.ActivityCodeValueCount(2), ""},
            {Code3Col, m_store.ActivityCodeValueCount(3), ""}};
        for (const auto& [col, count, first] : lists) {
            QString& cell = cells[static_cast<std::size_t>(col)];
            const int lowest = col == WbsCol || col == CalendarCol ? 1 : 0;
            const model::Reading<std::int32_t> v = model::readWholeNumber(cell);
            if ((bits & bit(col)) && v.taken() && (*v.value < lowest || *v.value > count)) {
                repairs << tr("line %1, \"%2\" %3 put back to %4")
                               .arg(line.line)
                               .arg(headingOf(col), cell.trimmed(), *first ? QString::fromLatin1(first) : tr("none"));
                cell = QString::fromLatin1(first);
            }
        }

        // The row is read with the paste's task count, so links may name any pasted line.
        RowEdit edit = readRow(i, bits, i, base, cells, &context);
        if (edit.badCol >= 0)
            return refuse(edit.badCol, edit.bad);
        if (edit.bits == 0) {   // every cell read as its task's value
            records.push_back(base);
            continue;
        }
        // Cut links are reported by line rather than by Ref.
        if (edit.selfLink || edit.droppedLinks)
            repairs << tr("line %1, \"%2\": links naming no other pasted task left out")
                           .arg(line.line)
                           .arg(headingOf(PredecessorCol));

        records.push_back(writtenTask(base, edit));
    }

    // Successor entries naming tasks that are gone are dropped; the next
    // schedule rebuilds the lists.
    std::vector<std::int32_t> survive(static_cast<std::size_t>(std::max(oldCount, r)) + 1, 0);
    // Old Refs 1..r keep their number; any Ref past r maps to 0.
    for (int p = 1; p <= r; ++p)
        survive[static_cast<std::size_t>(p)] = p;
    for (model::planned& t : records) {
        // The predecessor count is hidden from the remap and put back afterwards, since the pasted
        // predecessors were already checked.
        const std::int32_t predecessors = t.PredecessorCount;
        t.PredecessorCount = 0;   // the pasted links are already checked
        model::RemapPlannedLinks(std::span<model::planned>(&t, 1), survive);
        t.PredecessorCount = predecessors;
    }

    // If the planner declines here, nothing in the store has changed yet.
    if (!platform::pasteMayReplace(m_messages, oldCount, r, tr("planned tasks")))
        return 0;
    // The own Copy pasted back changes no task: nothing for a close to schedule.
    bool sameTasks = r == m_store.PlannedCount() && nextId == m_store.NextTaskId;
    for (int p = 1; sameTasks && p <= r; ++p)
        sameTasks = model::sameImage(m_store.Planned[p], records[static_cast<std::size_t>(p - 1)]);
    // Tasks past r go; the rest are overwritten in place or added.
    m_store.Planned.truncate(r);
    for (int p = 1; p <= r; ++p) {
        if (p <= m_store.PlannedCount())
            m_store.Planned[p] = records[static_cast<std::size_t>(p - 1)];
        else
            (void)m_store.Planned.add(records[static_cast<std::size_t>(p - 1)]);
    }
    m_store.NextTaskId = nextId;
    m_changes.modified = true;
    if (!sameTasks)
        changedTasks();
    // The element filter is cleared so the pasted tasks show. The WBS realignment is closed, since
    // the rows now hold other tasks.
    m_filters.element = 0;
    m_wbsEditDone = true;
    fill();
    if (!repairs.isEmpty())
        m_messages.warning(platform::pasteRepairs(r, repairs));
    return r;
}

// Hands over the change flags gathered since the last call and clears them.
platform::Changes PlannedTable::takeChanges()
{
    return std::exchange(m_changes, {});
}

} // namespace plannedit
