/*
 * Backs the planned-task editor's table and the pages beside it: key filters and cell looks for
 * the table, show and hide state for groups of its columns, the predecessor, successor and
 * variance grids, and a sortable list of tasks to pick from. PlannedPages works on the table row
 * named by `row`, shows the stored task whose Ref that row holds in `details`, PredGrid, SGrid and
 * VGrid, and copies edits made on those pages back into the row's cells. Enter runs storeAndFill,
 * which stores the table and then refills it and the pages; F9 runs commitAndSchedule. Predecessor
 * edits go back through the row's Pred, Rel and Lag cells as comma lists, while successor edits
 * change the stored tasks directly after the table is stored.
 */
#include "planned/PlannedPages.h"

#include "model/DayNumber.h"
#include "model/GlobalChainage.h"
#include "model/NumberFormat.h"
#include "model/PlannedInput.h"
#include "model/PlannedOrder.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "model/WorkingDays.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace plannedit {

namespace {

// Character code 8 is the ASCII backspace; both filters let it through first, so deleting works in
// every column, even one that refuses all other keys.
bool isBackspace(QChar c)
{
    return c == QChar(8);
}

// Linear search of a NUL-terminated list of Latin-1 characters; an empty list matches nothing.
// Example: oneOf('S', "FSB,") finds a match at the second character.
bool oneOf(QChar c, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

// Every integer read of a cell goes through here and yields an optional. Callers test it before
// use, so a text that parseInteger does not accept counts as no value, not as zero.
std::optional<int> cellInt(const QString& text)
{
    return model::parseInteger(text);
}

// When both work and point durations are zero, the finish is shown as stored; otherwise
// kFinishEpsilon is taken off. Example: durations 0 and 0 with finish 100.0 show 100.0, and work 5
// with finish 100.0 shows 100.0 minus kFinishEpsilon.
double finishShown(const model::planned& t, double finish)
{
    const bool zero = t.WorkDuration == 0.0 && t.PointDuration == 0.0;
    return zero ? finish : finish - kFinishEpsilon;
}

// A stored code that linkRelation does not recognise shows as an empty cell.
QString relationName(std::int32_t code)
{
    const std::optional<model::LinkRelation> relation = model::linkRelation(code);
    return relation ? model::relationText(*relation) : QString();
}

// The details and variance pages show every number through a pattern, so the project's decimal
// settings apply the same way on both.
QString fixedPattern(double value, const QString& pattern)
{
    return model::formatByPattern(value, pattern);
}

} // namespace

// ---- Characters ----

QChar filterTableChar(int col, QChar c, const model::ProjectHeader& header)
{
    // Returns the character to insert, a changed one, or a null QChar to refuse the key.
    if (isBackspace(c))
        return c;
    (void)header;
    // Columns fall into three kinds: free keys, relation letters only, or no typing at all.
    switch (col) {
    // A number cell (and a list of them) takes every key: a text that does
    // not read is refused when the row is stored, never read as another
    // number ("1.5" as 15).
    case WbsCol: case CalendarCol: case Code1Col: case Code2Col: case Code3Col:
    case ChainageFromCol: case ChainageToCol: case RateCol: case TraCol: case PointDurationCol:
    case ChainageDurationCol: case PredecessorCol: case LagCol: case TypeCol: case User1Col: case User2Col:
        return c;
    // The Rel cell holds comma lists of relation codes. Only F, S, B and the comma pass; f, s and
    // b are raised to capitals, and every other key is refused.
    case RelationCol:
        if (oneOf(c, "FSB,"))
            return c;
        return oneOf(c, "fsb") ? c.toUpper() : QChar();
    case DescriptionCol: case ConstraintCol:
        return c;
    default:   // calculated columns and both floats take no typing
        return QChar();
    }
}

// Same contract as filterTableChar, for the predecessor and successor grids: column 1 is the
// linked Ref, 2 the relation, 3 the lag and 4 the task description, which takes no typing.
QChar filterLinkChar(int col, QChar c, bool successors)
{
    if (isBackspace(c))
        return c;
    switch (col) {
    case 1: return c;   // numbers take every key, as in the table
    case 2:
        if (oneOf(c, "FSB"))
            return c;
        // On the successors page lower case is kept as typed, because SGridKeyUp accepts both "ss"
        // and "SS". On the predecessors page the letter is raised, since the page's text is copied
        // into the table's Rel cell.
        if (oneOf(c, "fsb"))
            return successors ? c : c.toUpper();
        return QChar();
    case 3: return c;
    case 4: return QChar();
    default: return c;
    }
}

// ---- Drawing ----

PlannedCellLook plannedCellLook(int col, int row, const QString& text, bool current,
                                const model::ProjectHeader& header)
{
    // The alignment is first chosen from the column. Row 0 then overrides it as a centred heading
    // and returns before any number is reformatted.
    PlannedCellLook look;
    look.text = text;
    // A user field that the header marks as numeric aligns right like the other numbers; a text
    // field aligns left.
    const bool user1Number = header.UserField1IsText == 0;
    const bool user2Number = header.UserField2IsText == 0;
    switch (col) {
    case RefCol: case WbsCol: case PredecessorCol: case RelationCol: case LagCol: case ConstraintCol:
    case TypeCol: case CalendarCol: case StartCol: case FinishCol: case Code1Col: case Code2Col: case Code3Col:
        look.align = Qt::AlignHCenter;
        break;
    case DescriptionCol:
        look.align = Qt::AlignLeft;
        break;
    case User1Col:
        look.align = user1Number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case User2Col:
        look.align = user2Number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    default:
        look.align = Qt::AlignRight;
    }
    if (row == 0) {
        look.colours = CellColours::Face;
        look.align = Qt::AlignHCenter;
        look.heading = true;
        return look;
    }
    // The Ref column is drawn in face colour like the heading, even on the current row, so it
    // never takes the Current colour.
    if (col == RefCol) {
        look.colours = CellColours::Face;
        look.align = Qt::AlignHCenter;
    } else if (current) {
        look.colours = CellColours::Current;
    }
    // Only the rate, duration and length columns are reformatted to the project's decimals; every
    // other column shows its text as it stands.
    QString pattern;
    switch (col) {
    case RateCol: case AverageRateCol: pattern = ratePattern(header.RateDecimals); break;
    case TraCol: case PointDurationCol: case ChainageDurationCol: case OverallDurationCol: case FreeFloatCol:
    case TotalFloatCol:
        pattern = durationPattern(header.DurationDecimals);
        break;
    case ChainageFromCol: case ChainageToCol: case LengthCol: pattern = lengthPattern(header.LengthDecimals); break;
    default: break;
    }
    // An empty cell, or a text parseNumber cannot read, is drawn unchanged, so a half-typed value
    // stays visible. Otherwise the parsed value is drawn through the column's pattern.
    if (!pattern.isEmpty() && !text.isEmpty())
        if (const auto value = model::parseNumber(text))
            look.text = model::formatByPattern(*value, pattern);
    return look;
}

// ---- Column groups ----

namespace {
// A group lists its table column indexes and, in the same order, a width to restore when a column
// has no saved width.
struct Group {
    std::vector<int> columns;
    std::vector<int> fallback;
};
// An out-of-range group number is clamped to the first or last group, so it still reads a real
// group; toggle checks the range itself before it gets here.
const Group& groupOf(int group)
{
    // Columns 0 to 2 are in no group, so they can never be hidden through a group.
    static const Group groups[ColumnGroups::kGroups] = {
        {{5, 6, 7}, {55, 55, 55}},
        {{8, 9, 10}, {65, 65, 55}},
        {{11, 12, 13}, {65, 55, 55}},
        {{14, 15, 16, 17}, {55, 55, 55, 55}},
        {{3, 4, 18, 19}, {55, 55, 65, 65}},
        {{20, 21, 22}, {55, 55, 55}},
        {{23, 24}, {55, 55}},
        {{25, 26}, {100, 100}},   // the width the two columns are created with
    };
    return groups[std::clamp(group, 0, ColumnGroups::kGroups - 1)];
}
} // namespace

ColumnGroups::ColumnGroups()
{
    // initial[c - 3] is column c's starting saved width, so the list needs one entry for each
    // column from 3 to kColumnCount - 1. Columns 0 to 2 are not set here, and apply and toggle
    // never read them.
    const int initial[] = {75, 75, 70, 60, 55, 85, 80, 45, 80, 45, 70, 55, 55, 60,
                           60, 80, 80, 50, 50, 50, 55, 55, 100, 100};
    for (int c = 3; c < kColumnCount; ++c)
        m_saved[static_cast<std::size_t>(c)] = initial[c - 3];
}

// Returns a copy of the group's column list, with the same clamping of the group number as
// groupOf.
std::vector<int> ColumnGroups::columnsOf(int group)
{
    return groupOf(group).columns;
}

// Hiding saves each member column's current width and then sets it to zero. Showing restores the
// saved width, or the group's fallback when the saved width is zero. Example: column 8 at width 65
// is hidden, saving 65; shown again, it gets 65. Hidden while at width 0, it comes back at the
// fallback, 65.
void ColumnGroups::toggle(int group, std::vector<int>& widths)
{
    if (group < 0 || group >= kGroups)
        return;
    // The width list is grown, with new entries at 55, so every column index named by a group can
    // be written.
    widths.resize(std::max<std::size_t>(widths.size(), kColumnCount), 55);
    bool& isDown = m_down[static_cast<std::size_t>(group)];
    // The state is flipped before the loop, so one call serves both directions.
    isDown = !isDown;
    const Group& g = groupOf(group);
    for (std::size_t i = 0; i < g.columns.size(); ++i) {
        const auto c = static_cast<std::size_t>(g.columns[i]);
        if (isDown) {
            m_saved[c] = widths[c];
            widths[c] = 0;
        } else {
            if (m_saved[c] == 0)
                m_saved[c] = g.fallback[i];
            widths[c] = m_saved[c];
        }
    }
}

// All widths are first rebuilt from the saved values and only then are hidden groups zeroed. A
// hidden column therefore stays hidden even though its saved width is not zero.
void ColumnGroups::apply(std::vector<int>& widths) const
{
    widths.resize(std::max<std::size_t>(widths.size(), kColumnCount), 55);
    for (int c = 3; c < kColumnCount; ++c)
        widths[static_cast<std::size_t>(c)] = m_saved[static_cast<std::size_t>(c)];
    for (int g = 0; g < kGroups; ++g)
        if (m_down[static_cast<std::size_t>(g)])
            for (int c : groupOf(g).columns)
                widths[static_cast<std::size_t>(c)] = 0;
}

// Copies columns 3 onward into the saved widths; a shorter vector leaves the later columns as they
// were. A hidden column's width is zero at this point, so a group shown again after this comes
// back at its fallback widths.
void ColumnGroups::saveOnClose(const std::vector<int>& widths)
{
    for (int c = 3; c < kColumnCount && c < static_cast<int>(widths.size()); ++c)
        m_saved[static_cast<std::size_t>(c)] = widths[static_cast<std::size_t>(c)];
}

// ---- LinkGrid ----

LinkGrid::LinkGrid(int dataRows)
{
    // Row 0 is the heading row, so a grid with dataRows data rows has rows 0 to dataRows.
    m_table.setRowCount(dataRows + 1);
}

QString LinkGrid::cell(int col, int row) const
{
    // There are seven columns, matching the headings. A row or column outside the grid reads as
    // empty instead of reaching the table.
    if (row < 0 || row > dataRows() || col < 0 || col >= 7)
        return {};
    return m_table.cell(col, row);
}

void LinkGrid::setCell(int col, int row, const QString& text)
{
    // Writes outside the grid are dropped, and so are writes of the text a cell already holds, so
    // the table only sees real changes.
    if (row < 0 || row > dataRows() || col < 0 || col >= 7 || m_table.cell(col, row) == text)
        return;
    m_table.setCell(col, row, text);
}

void LinkGrid::clearRow(int row)
{
    for (int c = 0; c < 7; ++c)
        setCell(c, row, {});
}

// Clears the data rows only; the heading row 0 is kept.
void LinkGrid::clearData()
{
    for (int r = 1; r <= dataRows(); ++r)
        clearRow(r);
}

// ---- PlannedPages ----

PlannedPages::PlannedPages(model::ProjectStore& store, PlannedTable& table)
    : m_store(store)
    , m_table(table)
{
    // Both link grids share the headings except column 1, which names the linked task Pred or
    // Succ.
    static const char* const headings[7] = {"Item", "Pred", "Rel", "Lag", "Task", "Start", "Finish"};
    for (int c = 0; c < 7; ++c) {
        PredGrid.setCell(c, 0, QString::fromLatin1(headings[c]));
        SGrid.setCell(c, 0, c == 1 ? QStringLiteral("Succ") : QString::fromLatin1(headings[c]));
    }
    // The VGrid row labels go in column 0, and row 0's column 0 stays empty. ShowVariances writes
    // the other headings of row 0.
    static const char* const labels[8] = {"", "Start date", "End date", "Start chg", "End chg",
                                          "Av rate", "Length", "Duration"};
    for (int r = 0; r < 8; ++r)
        VGrid[static_cast<std::size_t>(r)][0] = QString::fromLatin1(labels[r]);
}

// Reads the Ref cell of the current row. It returns 0 for an empty cell, for text that is not an
// integer, and for a number outside 1 to PlannedCount. Example: with 12 tasks, a Ref of "13" gives
// 0.
int PlannedPages::currentRef() const
{
    const auto ref = cellInt(rowCell(RefCol));
    return ref && *ref >= 1 && *ref <= m_store.PlannedCount() ? *ref : 0;
}

QString PlannedPages::rowCell(int col) const
{
    return m_table.table().cell(col, row);
}

// Writes to row 0, the heading, and to rows past the table are ignored.
void PlannedPages::setCell(int col, const QString& text)
{
    if (row >= 1 && row < m_table.table().rowCount())
        m_table.table().setCell(col, row, text);
}

// Passes the lead column and the current row on to the table's fillFor.
void PlannedPages::fillCell(int lead, int col, const QString& text)
{
    m_table.fillFor(row, lead, col, text);
}

// If the lead cell has been written on this row, the value goes through fillCell with that lead;
// otherwise it is only set in the current row's cell.
void PlannedPages::impliedCell(int lead, int col, const QString& text)
{
    if (m_table.table().cellWritten(lead, row))
        fillCell(lead, col, text);
    else
        setCell(col, text);
}

// The schedule is marked pending before the store, so it stays pending whatever the store does. A
// failed store refills nothing and does not call onStored. After a good store the table is
// refilled before ShowDetails runs, so the details read the refilled row.
bool PlannedPages::storeAndFill()
{
    m_table.setSchedulePending(true);
    if (!m_table.store())
        return false;
    m_table.fill();
    ShowDetails();
    if (onStored)
        onStored();
    return true;
}

// Unlike storeAndFill, the pending flag is cleared again after the commit, whether the commit
// worked or not. Only a successful commit refreshes the details and calls onStored.
bool PlannedPages::commitAndSchedule()
{
    m_table.setSchedulePending(true);
    const bool done = m_table.commit();
    m_table.setSchedulePending(false);
    if (done) {
        ShowDetails();
        if (onStored)
            onStored();
    }
    return done;
}

int PlannedPages::baselinesShown() const
{
    // VGrid has columns for at most three baselines, and a negative count shows none.
    return std::clamp(m_store.BaselinesInUse, 0, 3);
}

// Fills every details field, both link grids and the variances for the current row. There are
// three cases: no tasks at all resets everything, a Ref naming no task keeps only the WBS and
// codes, and otherwise the stored task is shown.
void PlannedPages::ShowDetails()
{
    DetailsView& d = details;
    // With no stored tasks, the pages are reset for a first row to be typed.
    if (m_store.PlannedCount() == 0) {
        d = DetailsView{};
        // The row a first task is typed on: the first element, and no code
        // value ("None"), as the task will have.
        d.DriveBox = 0;
        d.ActCodeBox = {0, 0, 0};
        PredGrid.clearData();
        SGrid.clearData();
        for (int r = 1; r < 8; ++r)
            for (int c = 1; c < 8; ++c)
                VGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].clear();
        return;
    }
    // A heading row, or a table whose first row has no Ref, leaves the pages as they are.
    if (row < 1 || m_table.table().cell(RefCol, 1).isEmpty())
        return;
    const int ref = currentRef();
    const model::ProjectHeader& h = m_store.Project;
    const QString lengthFormat = lengthPattern(h.LengthDecimals);
    const QString rateFormat = ratePattern(h.RateDecimals);
    const QString durationFormat = durationPattern(h.DurationDecimals);

    // WBS and codes come from the row, so they show what was typed there.
    const auto wbs = cellInt(rowCell(WbsCol));
    // A WBS outside 1 to ElementCount shows as -1, meaning no selection, and a cell that reads as
    // no number leaves DriveBox unchanged. Example: WBS 3 with 5 elements selects index 2.
    if (wbs)
        d.DriveBox = *wbs >= 1 && *wbs <= m_store.ElementCount() ? *wbs - 1 : -1;
    // An empty code cell selects 0 (None), and a value below zero or above that code's count
    // selects -1. Example: if code 2 has 4 values, "4" gives index 4 and "5" gives -1.
    for (int k = 0; k < 3; ++k) {
        const QString text = rowCell(Code1Col + k);
        const auto value = cellInt(text);
        d.ActCodeBox[static_cast<std::size_t>(k)] =
            text.isEmpty() ? 0
                           : (value && *value >= 0 && *value <= m_store.ActivityCodeValueCount(k + 1) ? *value : -1);
    }
    if (ref == 0) {
        // A Ref naming no task: nothing of any task is shown.
        const int drive = d.DriveBox;
        const auto codes = d.ActCodeBox;
        d = DetailsView{};
        d.DriveBox = drive;
        d.ActCodeBox = codes;
        PredGrid.clearData();
        SGrid.clearData();
        ShowVariances();
        return;
    }
    // currentRef has already checked that ref lies in 1 to PlannedCount.
    const model::planned& t = m_store.Planned[ref];
    d.IDEdit = QString::number(t.Ref);
    d.TaskEdit = model::readField(t.Description);
    // Showing a task is no edit of it: the schedule waits for one.
    d.StartChgEdit = fixedPattern(t.ChainageFrom, lengthFormat);
    d.EndChgEdit = fixedPattern(t.ChainageTo, lengthFormat);
    d.RateEdit = fixedPattern(t.ProductionRate, rateFormat);
    d.DowntimeEdit = fixedPattern(t.TimeRiskAllowance, durationFormat);
    d.PointEdit = fixedPattern(t.PointDuration, durationFormat);
    d.ChgDurEdit = fixedPattern(t.WorkDuration, durationFormat);
    d.FFEdit = fixedPattern(t.FreeFloat, durationFormat);
    d.TFEdit = fixedPattern(t.TotalFloat, durationFormat);
    // An unknown constraint code shows as -1. The picker shows the task's start when there is no
    // constraint. For a finish constraint it shows one day before the stored date, so a stored
    // 45001 shows 45000.
    const std::optional<model::ConstraintType> type = model::constraintType(t.ConstraintType);
    d.ConstraintType = type ? t.ConstraintType : -1;
    if (!type || *type == model::ConstraintType::None)
        d.ConstraintPicker = t.Start;
    else
        d.ConstraintPicker = model::isFinishConstraint(*type) ? t.ConstraintDate - 1.0 : t.ConstraintDate;
    // Calendar numbers start at 1 and the box index at 0; a number outside the list gives -1.
    d.CalendarBox = t.CalendarNumber >= 1 && t.CalendarNumber <= m_store.CalendarCount() ? t.CalendarNumber - 1 : -1;
    d.LengthEdit = fixedPattern(t.Length, lengthFormat);

    // e is the same offset finishShown takes off: zero for a task with no durations. after() takes
    // it off only from a date lying past the task's own start. Example: start 100 and trailing
    // start 100 shows 100, while trailing start 105 shows 105 - e.
    const double e = t.WorkDuration == 0.0 && t.PointDuration == 0.0 ? 0.0 : kFinishEpsilon;
    auto after = [e](double date, double from) { return date > from ? date - e : date; };
    d.LStartDateEdit = model::formatShortDate(t.Start);
    d.BStartDateEdit = model::formatShortDate(after(t.TrailingStart, t.Start));
    d.LEndDateEdit = model::formatShortDate(after(t.LineFinish, t.Start));
    d.BEndDateEdit = model::formatShortDate(t.Finish - e);
    d.LS1Edit = model::formatShortDate(t.LateStart);
    d.LS2Edit = model::formatShortDate(after(t.LateTrailingStart, t.LateStart));
    d.LF1Edit = model::formatShortDate(after(t.LateLineFinish, t.LateStart));
    d.LF2Edit = model::formatShortDate(t.LateFinish - e);
    // The details duration is work plus point duration; CalDur is simply finish minus start.
    d.DurationEdit = fixedPattern(t.WorkDuration + t.PointDuration, durationFormat);
    d.CalDurEdit = fixedPattern(t.Finish - t.Start, durationFormat);
    d.ARateEdit = fixedPattern(t.WorkRate, rateFormat);   // the rate over the work duration
    d.TextEdit = model::readField(t.UserField1);
    d.Text2Edit = model::readField(t.UserField2);
    // The local chainages repeat ChainageFrom and ChainageTo; the global ones are worked out for
    // this Ref by PlannedGlobalChainageFrom and PlannedGlobalChainageTo.
    d.LSCEdit = fixedPattern(t.ChainageFrom, lengthFormat);
    d.LECEdit = fixedPattern(t.ChainageTo, lengthFormat);
    d.GSCEdit = fixedPattern(model::PlannedGlobalChainageFrom(m_store, ref), lengthFormat);
    d.GECEdit = fixedPattern(model::PlannedGlobalChainageTo(m_store, ref), lengthFormat);

    // The link pages and variances are refilled last, after every details field is set.
    fillLinkPages(ref);
    ShowVariances();
}

void PlannedPages::fillLinkPages(int ref)
{
    // The grids are rebuilt from the stored task, not from the row's cells. The typed flag is
    // cleared because the page now matches the store.
    m_predTyped = false;
    PredGrid.clearData();
    SGrid.clearData();
    const model::planned* t = m_store.Planned.find(ref);
    if (!t)
        return;
    // Writes the linked task's description, start and shown finish. A linked Ref with no task
    // leaves those cells empty.
    auto fillTask = [this](LinkGrid& grid, int r, int linked) {
        const model::planned* p = m_store.Planned.find(linked);
        if (!p)
            return;   // a stored Ref naming no task shows only Item and Ref
        grid.setCell(4, r, model::readField(p->Description));
        grid.setCell(5, r, model::formatShortDate(p->Start));
        grid.setCell(6, r, model::formatShortDate(finishShown(*p, p->Finish)));
    };
    // Counts are clamped to the record's limits, so a bad stored count cannot index past the link
    // arrays. Refs, lags and relations each loop over their own count, so each column fills only
    // as far as its count reaches.
    const int preds = std::clamp(t->PredecessorCount, 0, model::kMaxLinks);
    for (int k = 1; k <= preds; ++k) {
        PredGrid.setCell(0, k, QString::number(k));
        PredGrid.setCell(1, k, QString::number(t->PredecessorRefs[k]));
        fillTask(PredGrid, k, t->PredecessorRefs[k]);
    }
    for (int k = 1; k <= std::clamp(t->LagCount, 0, model::kMaxLinks); ++k)
        PredGrid.setCell(3, k, QString::number(t->PredecessorLags[k]));
    for (int k = 1; k <= std::clamp(t->RelationCount, 0, model::kMaxLinks); ++k)
        PredGrid.setCell(2, k, relationName(t->PredecessorRelations[k]));

    // Successors are listed on the task itself, but the relation and lag of each link sit in the
    // successor's predecessor entries, so RelationOf and LagOf look them up there. A successor Ref
    // naming no task shows only Item and Succ.
    const int succs = std::clamp(t->SuccessorCount, 0, model::kMaxRecordSuccessors);
    for (int j = 1; j <= succs; ++j) {
        const int s = t->Successors[j];
        SGrid.setCell(0, j, QString::number(j));
        SGrid.setCell(1, j, QString::number(s));
        const model::planned* st = m_store.Planned.find(s);
        if (!st)
            continue;
        SGrid.setCell(2, j, relationName(model::RelationOf(*st, ref)));
        SGrid.setCell(3, j, QString::number(model::LagOf(*st, ref)));
        fillTask(SGrid, j, s);
    }
}

void PlannedPages::ShowVariances()
{
    // The data cells are cleared first and the headings written next: Planned in column 1, then
    // for each of three baselines its name followed by Variance. Column 2k shows baseline k's
    // values and column 2k+1 its variance.
    for (int r = 1; r < 8; ++r)
        for (int c = 1; c < 8; ++c)
            VGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].clear();
    VGrid[0][0].clear();
    VGrid[0][1] = QStringLiteral("Planned");
    for (int k = 1; k <= 3; ++k) {
        VGrid[0][static_cast<std::size_t>(2 * k)] = m_store.BaselineNames[k];
        VGrid[0][static_cast<std::size_t>(2 * k + 1)] = QStringLiteral("Variance");
    }
    // On row 0, or with a Ref naming no task, only the headings are left.
    const int ref = row >= 1 ? currentRef() : 0;
    if (ref == 0)
        return;
    const model::ProjectHeader& h = m_store.Project;
    const QString lengthFormat = lengthPattern(h.LengthDecimals);
    const QString rateFormat = ratePattern(h.RateDecimals);
    const QString durationFormat = durationPattern(h.DurationDecimals);
    const model::planned& t = m_store.Planned[ref];
    auto put = [this](int r, int c, const QString& text) {
        VGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
    };
    // Writes one column of the seven value rows: start, shown finish, both chainages, average
    // rate, length and total duration. The length pattern is passed in, so baseline 2 can use its
    // own.
    auto values = [&](int c, const model::planned& x, const QString& lengths) {
        put(1, c, model::formatShortDate(x.Start));
        put(2, c, model::formatShortDate(finishShown(x, x.Finish)));
        put(3, c, fixedPattern(x.ChainageFrom, lengths));
        put(4, c, fixedPattern(x.ChainageTo, lengths));
        put(5, c, fixedPattern(x.AverageRate, rateFormat));   // over both durations
        put(6, c, fixedPattern(x.Length, lengths));
        put(7, c, fixedPattern(x.WorkDuration + x.PointDuration, durationFormat));
    };
    values(1, t, lengthFormat);
    // A baseline is matched to the task by UniqueId, not by Ref. A task missing from a baseline
    // leaves that baseline's two columns empty.
    for (int k = 1; k <= baselinesShown(); ++k) {
        const int b = m_store.FindBaselineTaskById(k, t.UniqueId);
        if (b < 1)
            continue;
        const model::planned& bt = m_store.BaselineTasks[k][b];
        // Baseline 2's chainage and length cells have always shown three decimals.
        const QString lengths = k == 2 ? QStringLiteral("0.000") : lengthFormat;
        const int c = 2 * k;
        values(c, bt, lengths);
        // Date variances count working days on the baseline task's calendar, falling back to
        // calendar 1 when its number names no calendar.
        const model::Calendar* cal = m_store.Calendars.find(bt.CalendarNumber);
        if (!cal)
            cal = &m_store.Calendars[1];
        const model::WorkingDayTable days(*cal, false);
        put(1, c + 1, fixedPattern(model::WorkingDaysBetween(bt.Start, t.Start, days), durationFormat));
        put(2, c + 1, fixedPattern(model::WorkingDaysBetween(bt.Finish, t.Finish, days), durationFormat));
        // The chainage, length and duration variances are baseline minus plan, while the rate
        // variance is plan minus baseline. Example: a baseline length of 120 against a planned 100
        // gives 20.
        put(3, c + 1, fixedPattern(bt.ChainageFrom - t.ChainageFrom, lengths));
        put(4, c + 1, fixedPattern(bt.ChainageTo - t.ChainageTo, lengths));
        put(5, c + 1, fixedPattern(t.AverageRate - bt.AverageRate, rateFormat));
        put(6, c + 1, fixedPattern(bt.Length - t.Length, lengths));
        put(7, c + 1, fixedPattern(bt.WorkDuration + bt.PointDuration - t.WorkDuration - t.PointDuration,
                                   durationFormat));
    }
}

// ---- Details handlers ----

bool PlannedPages::TaskEditKeyUp(const QString& text, Key key)
{
    // Every key copies the whole description into the row, but only Enter stores. The result is
    // storeAndFill's on Enter, and true otherwise.
    setCell(DescriptionCol, text);
    return key == Key::Enter ? storeAndFill() : true;
}

void PlannedPages::DriveBoxChange(int index)
{
    // The box index starts at 0 and the WBS cell at 1. If that element exists, its default
    // calendar is filled into the Calendar column with WBS as the lead; otherwise only the WBS
    // cell changes.
    details.DriveBox = index;
    setCell(WbsCol, QString::number(index + 1));
    if (const model::element* e = m_store.Elements.find(index + 1))
        fillCell(WbsCol, CalendarCol, QString::number(e->DefaultCalendar));
}

bool PlannedPages::ChgEditKeyUp(int col, const QString& text, Key key)
{
    // Chainage edits reach the row only on Enter, unlike the other number edits, which copy every
    // key.
    if (key != Key::Enter)
        return true;
    setCell(col, text);
    return storeAndFill();
}

bool PlannedPages::NumberEditKeyUp(int col, const QString& text, Key key)
{
    // col picks the target cell. The text is not checked here; the store judges it.
    setCell(col, text);
    return key == Key::Enter ? storeAndFill() : true;
}

bool PlannedPages::ChgDurEditKeyUp(const QString& text, Key key)
{
    // Re-derives the rate from the row as rate = |To - From| / (duration - time risk allowance).
    // When the length is zero, or the duration does not exceed the allowance, the rate already in
    // the cell is kept.
    setCell(ChainageDurationCol, text);
    const auto d = model::readNumber(rowCell(ChainageDurationCol)).value;
    const auto r = model::readNumber(rowCell(RateCol)).value;
    const auto a = model::readNumber(rowCell(TraCol)).value;
    const auto f = model::readNumber(rowCell(ChainageFromCol)).value;
    const auto t = model::readNumber(rowCell(ChainageToCol)).value;
    // While a cell is not a number (being retyped) the rate waits.
    if (d && r && a && f && t) {
        const double length = std::abs(*t - *f);
        // Example: From 100, To 400, duration 12 and allowance 2 give 300 / 10 = 30.
        const double rate = length > 0.0 && *d - *a > 0.0 ? length / (*d - *a) : *r;
        fillCell(ChainageDurationCol, RateCol, model::generalNumber(rate));   // unrounded: the duration reads back as typed
    }
    return key == Key::Enter ? storeAndFill() : true;
}

bool PlannedPages::CalendarBoxChange(int index)
{
    // A calendar choice is stored at once, with no Enter needed.
    details.CalendarBox = index;
    setCell(CalendarCol, QString::number(index + 1));
    return storeAndFill();
}

void PlannedPages::ConstraintTypeChange(int index)
{
    details.ConstraintType = index;
    // The picker moves to the date in the row's Start or Finish cell, whichever the new type calls
    // for, before the Type and Constraint cells are set.
    const QString start = rowCell(StartCol);
    const QString finish = rowCell(FinishCol);
    // A cell that holds no date leaves the picker as it is.
    const QString& shown = model::isFinishConstraint(index) ? finish : start;
    if (!shown.isEmpty())
        if (const auto day = model::parseDate(shown))
            details.ConstraintPicker = *day;
    // The type is what was chosen; the date goes with it.
    if (index <= static_cast<int>(model::ConstraintType::None)) {
        setCell(TypeCol, {});
        impliedCell(TypeCol, ConstraintCol, {});
        details.ConstraintPickerEnabled = model::parseDate(start).has_value();
    } else {
        setCell(TypeCol, QString::number(index));
        // A real type writes the picker's day, floored to a whole day, into the Constraint cell
        // with Type as the lead.
        fillCell(TypeCol, ConstraintCol, model::formatShortDate(std::floor(details.ConstraintPicker)));
    }
    m_table.setSchedulePending(true);
}

void PlannedPages::ConstraintPickerChange(double day)
{
    details.ConstraintPicker = day;
    // The row's own type decides: the type box may show another row's by now.
    const QString type = rowCell(TypeCol).trimmed();
    // The date is what was chosen; a type goes with it.
    setCell(ConstraintCol, model::formatShortDate(std::floor(day)));
    // An empty Type cell, or a type of 0, gets StartOnOrAfter, so a date never stands without a
    // kind. Any other type is kept, even text that is not a number.
    if (type.isEmpty() || cellInt(type) == 0) {
        // Set from code: no change handler runs.
        details.ConstraintType = static_cast<int>(model::ConstraintType::StartOnOrAfter);
        fillCell(ConstraintCol, TypeCol, QString::number(details.ConstraintType));
    }
    m_table.setSchedulePending(true);
}

void PlannedPages::ActCodeBoxChange(int code, int index)
{
    // Codes outside 1 to 3 are ignored, and index 0 means no value, which clears the cell.
    if (code < 1 || code > 3)
        return;
    details.ActCodeBox[static_cast<std::size_t>(code - 1)] = index;
    setCell(Code1Col + code - 1, index >= 1 ? QString::number(index) : QString());
}

void PlannedPages::TextEditKeyUp(int field, const QString& text)
{
    // Field 2 writes User2, and any other field number writes User1.
    setCell(field == 2 ? User2Col : User1Col, text);
}

// ---- Predecessors page ----

void PlannedPages::PredGridKeyDown(int predRow)
{
    // Records that the page was typed on, so leavingRow copies it into the row before the row
    // changes, and fills in the Item number.
    m_predTyped = true;
    if (predRow >= 1)
        PredGrid.setCell(0, predRow, QString::number(predRow));
}

void PlannedPages::PredGridKeyUp(int predRow, Key key)
{
    // Looks up the typed Ref and shows that task's description, start and finish; a Ref with no
    // task clears those three cells. An empty relation is then set to BS and an empty lag to 0.
    const QString pred = PredGrid.cell(1, predRow);
    if (!pred.isEmpty()) {
        const auto n = cellInt(pred);
        const model::planned* p = n ? m_store.Planned.find(*n) : nullptr;
        PredGrid.setCell(4, predRow, p ? model::readField(p->Description) : QString());
        PredGrid.setCell(5, predRow, p ? model::formatShortDate(p->Start) : QString());
        PredGrid.setCell(6, predRow, p ? model::formatShortDate(p->Finish) : QString());
        if (PredGrid.cell(2, predRow).isEmpty())
            PredGrid.setCell(2, predRow, QStringLiteral("BS"));
        if (PredGrid.cell(3, predRow).isEmpty())
            PredGrid.setCell(3, predRow, QStringLiteral("0"));
    }
    // Enter and F9 both copy the page into the row first; then Enter stores and F9 commits.
    if (key == Key::Enter || key == Key::F9) {
        BuildPredecessorColumns();
        if (key == Key::Enter)
            storeAndFill();
        else
            commitAndSchedule();
    }
}

void PlannedPages::leavingRow()
{
    // Only a page that was typed on is copied, so moving off a row that was merely shown leaves
    // its cells alone.
    if (m_predTyped)
        BuildPredecessorColumns();
}

void PlannedPages::PredGridExit()
{
    BuildPredecessorColumns();
    m_table.setSchedulePending(true);
}

void PlannedPages::PredRemove(int predRow)
{
    // Clears the page row, rebuilds the row's lists without it and stores at once. The other page
    // rows keep their places, so a gap can remain.
    if (predRow < 1 || predRow > PredGrid.dataRows())
        return;
    PredGrid.clearRow(predRow);
    BuildPredecessorColumns();
    storeAndFill();
}

// Joins the page rows into the row's Pred, Rel and Lag cells as parallel comma lists. A row whose
// Ref is empty, unreadable, out of range or equal to this row's own Ref is skipped. An empty
// relation becomes FS and an empty lag 0. Example: rows 7/SS/2 and 9 with nothing else give "7,9",
// "SS,FS" and "2,0".
void PlannedPages::BuildPredecessorColumns()
{
    // The typed flag is cleared even when the row has no Ref and nothing is written.
    m_predTyped = false;
    const int own = currentRef();
    if (row < 1 || rowCell(RefCol).isEmpty())
        return;
    QStringList refs, relations, lags;
    for (int r = 1; r <= PredGrid.dataRows(); ++r) {
        const QString pred = PredGrid.cell(1, r);
        if (pred.isEmpty())
            continue;
        const auto n = cellInt(pred);
        if (!n || *n < 1 || *n > m_store.PlannedCount() || *n == own)
            continue;
        refs << QString::number(*n);
        const QString rel = PredGrid.cell(2, r);
        relations << (rel.isEmpty() ? QStringLiteral("FS") : rel);
        const QString lag = PredGrid.cell(3, r);
        lags << (lag.isEmpty() ? QStringLiteral("0") : lag);
    }
    // Only cells whose text differs are rewritten.
    const auto put = [this](int col, const QString& text) {
        if (rowCell(col) != text)
            setCell(col, text);
    };
    put(PredecessorCol, refs.join(QLatin1Char(',')));
    put(RelationCol, relations.join(QLatin1Char(',')));
    put(LagCol, lags.join(QLatin1Char(',')));
}

// ---- Successors page ----

void PlannedPages::SGridKeyDown(int succRow)
{
    // Fills the Item number of the successor row being typed.
    if (succRow >= 1)
        SGrid.setCell(0, succRow, QString::number(succRow));
}

bool PlannedPages::SGridKeyUp(int succRow, Key key)
{
    // The typed successor is looked up and defaulted the same way as on the predecessors page.
    const QString succ = SGrid.cell(1, succRow);
    if (!succ.isEmpty()) {
        const auto n = cellInt(succ);
        const model::planned* s = n ? m_store.Planned.find(*n) : nullptr;
        SGrid.setCell(4, succRow, s ? model::readField(s->Description) : QString());
        SGrid.setCell(5, succRow, s ? model::formatShortDate(s->Start) : QString());
        SGrid.setCell(6, succRow, s ? model::formatShortDate(s->Finish) : QString());
        if (SGrid.cell(2, succRow).isEmpty())
            SGrid.setCell(2, succRow, QStringLiteral("BS"));
        if (SGrid.cell(3, succRow).isEmpty())
            SGrid.setCell(3, succRow, QStringLiteral("0"));
    }
    // Successors are not kept in the row's cells, so Enter or F9 rewrites the stored links
    // directly. Every page row is checked first, then the table is stored, then all of this task's
    // old successor links are removed and the page's links are added.
    if (key != Key::Enter && key != Key::F9)
        return true;
    // With no current task, nothing can be linked.
    if (currentRef() == 0)
        return false;
    // Every row is read before any link changes, so a bad lag changes nothing.
    struct Wanted {
        int ref;
        model::LinkRelation relation;
        double lag;
    };
    std::vector<Wanted> wanted;
    for (int r = 1; r <= SGrid.dataRows(); ++r) {
        const QString s = SGrid.cell(1, r);
        if (s.isEmpty())
            continue;
        // A lag is kept in whole days of 32 bits, truncated through a float
        // (AddSuccessorLink): 2147483520 is the largest float below 2^31.
        const auto lag = model::readNumber(SGrid.cell(3, r)).value;
        if (!lag || std::fabs(*lag) > 2147483520.0) {
            m_table.messages().error(QCoreApplication::translate("PlannedPages", "Successor %1: %2 is not a valid lag.")
                                         .arg(r)
                                         .arg(model::quoted(SGrid.cell(3, r))));
            return false;
        }
        // Only SS and FS, in upper or lower case, are read as themselves; any other text, BS
        // included, becomes box finish-to-start.
        const QString rel = SGrid.cell(2, r);
        const model::LinkRelation relation =
            rel == QLatin1String("SS") || rel == QLatin1String("ss")   ? model::LinkRelation::StartToStart
            : rel == QLatin1String("FS") || rel == QLatin1String("fs") ? model::LinkRelation::FinishToStart
                                                                       : model::LinkRelation::BoxFinishToStart;
        // A successor Ref naming no task is dropped without a message.
        const auto n = cellInt(s);
        if (n && *n >= 1 && *n <= m_store.PlannedCount())
            wanted.push_back({*n, relation, *lag});
    }
    // Unstored table edits are kept: the table is stored before links change.
    if (!m_table.store())
        return false;
    // The current task is checked again after the store.
    const int t = currentRef();
    if (t == 0)
        return false;
    // This task is removed from every task's predecessors and its successor count is set to zero,
    // which clears its old successor links before the page's links are added.
    for (int k = 1; k <= m_store.PlannedCount(); ++k)
        model::RemovePredecessor(m_store.Planned[k], t);
    m_store.Planned[t].SuccessorCount = 0;
    m_table.noteChanges({.modified = true});
    // AddSuccessorLink turns down a self-link, a full predecessor list or a full successor list;
    // only the self-link raises a message.
    for (const Wanted& w : wanted)
        AddSuccessorLink(w.ref, static_cast<int>(w.relation), w.lag);
    m_table.fill();
    if (key == Key::Enter)
        return storeAndFill();
    return commitAndSchedule();
}

bool PlannedPages::SuccRemove(int succRow)
{
    // Removes this task from the chosen successor's predecessor entries after storing the table;
    // this task's own Successors list is not edited here.
    const auto s = cellInt(SGrid.cell(1, succRow));
    const int t = currentRef();
    if (!s || *s < 1 || *s > m_store.PlannedCount() || t == 0)
        return false;
    if (!m_table.store())
        return false;
    model::RemovePredecessor(m_store.Planned[*s], t);
    m_table.noteChanges({.modified = true});
    m_table.fill();
    return commitAndSchedule();
}

// Adds one link as a predecessor entry on the successor, and lists the successor on this task if
// it is not there already. It returns false on any refusal.
bool PlannedPages::AddSuccessorLink(int successor, int relation, double lag)
{
    const int t = currentRef();
    if (t == 0 || successor < 1 || successor > m_store.PlannedCount())
        return false;
    if (successor == t) {
        // A store writes only edited rows now, so a self-link made here would
        // stay and the next schedule would report a loop.
        m_table.messages().warning(QCoreApplication::translate("PlannedPages", "Cannot have self as Predecessor"));
        return false;
    }
    model::planned& s = m_store.Planned[successor];
    // A successor whose predecessor list is full takes no more links.
    if (s.PredecessorCount >= model::kMaxLinks)
        return false;
    model::planned& task = m_store.Planned[t];
    const int count = std::clamp(task.SuccessorCount, 0, model::kMaxRecordSuccessors);
    // A successor that is already listed is not listed twice; the link is added only if that
    // task's predecessor entries lack this task. Example: task 4 lists 9, but 9 has no entry for
    // 4, so the entry is added and the list is unchanged.
    bool listed = false;
    for (int j = 1; j <= count; ++j)
        listed = listed || task.Successors[j] == successor;
    if (listed) {
        // Already a successor: a second link would only repeat the first.
        for (int k = 1; k <= std::clamp(s.PredecessorCount, 0, model::kMaxLinks); ++k)
            if (s.PredecessorRefs[k] == t)
                return false;
    } else {
        if (count >= model::kMaxRecordSuccessors)
            return false;
        task.SuccessorCount = count + 1;
        task.Successors[count + 1] = successor;
    }
    // Ref, lag and relation are appended at the same index and all three counts set to it, so the
    // arrays stay parallel. The lag is cut toward zero: 2.7 gives 2 and -2.7 gives -2.
    const int k = s.PredecessorCount + 1;
    s.PredecessorRefs[k] = t;
    s.PredecessorLags[k] = static_cast<std::int32_t>(std::trunc(static_cast<float>(lag)));
    s.PredecessorRelations[k] = relation;
    s.PredecessorCount = k;
    s.LagCount = k;
    s.RelationCount = k;
    m_table.noteChanges({.modified = true});
    return true;
}

bool PlannedPages::assignPredecessor(int chosen)
{
    // Puts the chosen task in the first page row whose Item cell is empty, with BS and lag 0. It
    // returns false when the task does not exist or every row is taken. The table row changes only
    // when the page is built.
    const model::planned* p = m_store.Planned.find(chosen);
    if (!p)
        return false;
    for (int r = 1; r <= PredGrid.dataRows(); ++r) {
        if (!PredGrid.cell(0, r).isEmpty())
            continue;
        PredGrid.setCell(0, r, QString::number(r));
        PredGrid.setCell(1, r, QString::number(chosen));
        PredGrid.setCell(2, r, QStringLiteral("BS"));
        PredGrid.setCell(3, r, QStringLiteral("0"));
        PredGrid.setCell(4, r, model::readField(p->Description));
        PredGrid.setCell(5, r, model::formatShortDate(p->Start));
        PredGrid.setCell(6, r, model::formatShortDate(p->Finish));
        return true;
    }
    return false;
}

bool PlannedPages::prepareSuccessorAssign()
{
    // Assigning a successor needs a current task and a stored table first, because
    // AddSuccessorLink edits the stored tasks directly.
    return currentRef() != 0 && m_table.store();
}

bool PlannedPages::assignSuccessor(int chosen)
{
    // A new successor is box finish-to-start with no lag; on success both pages are refilled from
    // the store.
    if (!AddSuccessorLink(chosen, static_cast<int>(model::LinkRelation::BoxFinishToStart), 0.0))
        return false;
    fillLinkPages(currentRef());
    return true;
}

// ---- The table's keys ----

void PlannedPages::syncCombosFrom(int tableRow)
{
    // Sets the boxes from a table row's raw numbers with no range checks, unlike ShowDetails. A
    // WBS or type cell that reads as no number leaves its box as it was, while an unreadable code
    // sets 0.
    const platform::TextTable& g = m_table.table();
    if (const auto wbs = cellInt(g.cell(WbsCol, tableRow)))
        details.DriveBox = *wbs - 1;
    if (const auto type = cellInt(g.cell(TypeCol, tableRow)))
        details.ConstraintType = *type;
    for (int k = 0; k < 3; ++k) {
        const auto v = cellInt(g.cell(Code1Col + k, tableRow));
        details.ActCodeBox[static_cast<std::size_t>(k)] = v ? *v : 0;
    }
}

void PlannedPages::fillPredPageFrom(int tableRow)
{
    // Fills the predecessor page from a row's comma lists, not from the store, so it shows what
    // was typed there. Pred, Rel and Lag are split on commas and matched by position.
    m_predTyped = false;
    PredGrid.clearData();
    if (tableRow < 1)
        return;
    const platform::TextTable& g = m_table.table();
    const QStringList preds = g.cell(PredecessorCol, tableRow).split(QLatin1Char(','));
    const QStringList rels = g.cell(RelationCol, tableRow).split(QLatin1Char(','));
    const QStringList lags = g.cell(LagCol, tableRow).split(QLatin1Char(','));
    if (g.cell(PredecessorCol, tableRow).isEmpty())
        return;
    // The page has ten rows: entries past the tenth are not shown.
    for (int i = 0; i < preds.size() && i < PredGrid.dataRows(); ++i) {
        const int r = i + 1;
        PredGrid.setCell(0, r, QString::number(r));
        PredGrid.setCell(1, r, preds[i]);
        const auto n = cellInt(preds[i]);
        if (const model::planned* p = n ? m_store.Planned.find(*n) : nullptr) {
            PredGrid.setCell(4, r, model::readField(p->Description));
            PredGrid.setCell(5, r, model::formatShortDate(p->Start));
            PredGrid.setCell(6, r, model::formatShortDate(p->Finish));
        }
        // A Rel or Lag list shorter than Pred leaves the later rows' cells empty.
        if (i < rels.size() && !g.cell(RelationCol, tableRow).isEmpty())
            PredGrid.setCell(2, r, rels[i]);
        if (i < lags.size() && !g.cell(LagCol, tableRow).isEmpty())
            PredGrid.setCell(3, r, lags[i]);
    }
}

int PlannedPages::appendTask(int element, const std::array<int, 3>& codes, int position)
{
    // Builds a default task for the element and codes and inserts it at position. It returns
    // position, or 0 when the store is full or the insert fails.
    if (m_store.Planned.full())
        return 0;
    model::PlannedRow values;
    values.ref = position;
    values.startLabelShown = 1;
    // The label alignments follow the direction of element 1, not of the chosen element. Direction
    // 1, or no elements, gives start 0 and end 2; any other direction swaps them.
    const bool leftToRight = m_store.Elements.empty() || m_store.Elements[1].Direction == 1;
    values.startLabelAlignment = leftToRight ? 0 : 2;
    values.endLabelAlignment = leftToRight ? 2 : 0;
    const model::element* e = m_store.Elements.find(element);
    // An element Ref with no element falls back to 1, and so does its calendar; a default calendar
    // outside the list also becomes 1.
    values.elementRef = e ? element : 1;
    const int calendar = e ? e->DefaultCalendar : 1;
    values.calendarNumber = calendar >= 1 && calendar <= m_store.CalendarCount() ? calendar : 1;
    values.activityCode1 = codes[0];
    values.activityCode2 = codes[1];
    values.activityCode3 = codes[2];
    model::planned task;
    (void)model::SetAll(task, values, m_store.Project.NonFullDayRule);
    // UniqueId comes from the store's counter, raised before use, and SavedSequence starts equal
    // to it.
    task.UniqueId = ++m_store.NextTaskId;
    task.SavedSequence = task.UniqueId;
    if (!model::InsertPlannedTask(m_store.Planned, position, task))
        return 0;
    m_table.noteChanges({.modified = true});
    return position;
}

int PlannedPages::PGridKeyDown(Key key, bool appends)
{
    // r is read before any store or fill. The result is the row the grid should stay on, or 0.
    const int r = row;
    int result = 0;
    // F9 commits and Enter stores, and each keeps the grid on r when it works.
    if (key == Key::F9) {
        if (commitAndSchedule())
            result = r;
    }
    if (key == Key::Enter) {
        if (storeAndFill())
            result = r;
    }
    const platform::TextTable& g = m_table.table();
    // Down on the last row of a non-empty table appends a new task, but only when appends is set
    // and the store has room.
    if (key == Key::Down && appends && r == g.rowCount() - 1 && !g.cell(RefCol, 1).isEmpty()
        && !m_store.Planned.full()) {
        // The new row is stored as a task at once; what was typed is stored with it.
        std::array<int, 3> codes{};
        // Codes outside their list become 0, and an element outside 1 to ElementCount becomes 1.
        for (int k = 0; k < 3; ++k) {
            const int index = details.ActCodeBox[static_cast<std::size_t>(k)];
            codes[static_cast<std::size_t>(k)] = index >= 1 && index <= m_store.ActivityCodeValueCount(k + 1) ? index : 0;
        }
        const int element = details.DriveBox + 1;
        // The table is stored first so typed edits are kept, and the new task takes the Ref after
        // the last one.
        if (m_table.store()
            && appendTask(element >= 1 && element <= m_store.ElementCount() ? element : 1, codes,
                          m_store.PlannedCount() + 1)) {
            m_table.fill();
            // Under a filter the task may not show; the grid then stays on the last row.
            result = m_table.dataRows() > r ? r : 0;
        }
    }
    // The boxes follow the row being left. The predecessor page is then filled from the row moved
    // to: the next one for Down, the previous one for Up, and the same row otherwise. Up from row
    // 1 clears the page.
    syncCombosFrom(r);
    if (key == Key::Down)
        fillPredPageFrom(r + 1 <= g.rowCount() - 1 ? r + 1 : r);   // on the last row the grid stays
    else if (key == Key::Up)
        fillPredPageFrom(r >= 2 ? r - 1 : 0);
    else
        fillPredPageFrom(r);
    return result;
}

void PlannedPages::PGridKeyUp(int col)
{
    // A WBS, calendar or code number outside its list stays as typed, for
    // the cell's judge to refuse with the list's range.
    const auto number = [this](int c) { return cellInt(rowCell(c)); };
    // Uses the same rate rule as ChgDurEditKeyUp, but only when the key was in the
    // chainage-duration column and that cell is not empty.
    if (col == ChainageDurationCol && !rowCell(ChainageDurationCol).isEmpty()) {
        const auto d = model::readNumber(rowCell(ChainageDurationCol)).value;
        const auto p = model::readNumber(rowCell(RateCol)).value;
        const auto t = model::readNumber(rowCell(TraCol)).value;
        const auto a = model::readNumber(rowCell(ChainageFromCol)).value;
        const auto b = model::readNumber(rowCell(ChainageToCol)).value;
        if (d && p && t && a && b) {
            const double length = std::abs(*b - *a);
            const double rate = length > 0.0 && *d - *t > 0.0 ? length / (*d - *t) : *p;
            fillCell(ChainageDurationCol, RateCol, model::generalNumber(rate));   // unrounded: the duration reads back as typed
        }
    }
    // Only a whole cell of bs, fs or ss is raised to capitals; a list such as "bs,fs" stays as
    // typed.
    const QString rel = rowCell(RelationCol);
    if (rel == QLatin1String("bs") || rel == QLatin1String("fs") || rel == QLatin1String("ss"))
        setCell(RelationCol, rel.toUpper());
    // A predecessor with no relation or lag gets BS and 0 through impliedCell, so they are filled
    // with Pred as the lead when Pred was written on this row.
    if (!rowCell(PredecessorCol).isEmpty()) {
        if (rowCell(RelationCol).isEmpty())
            impliedCell(PredecessorCol, RelationCol, QStringLiteral("BS"));
        if (rowCell(LagCol).isEmpty())
            impliedCell(PredecessorCol, LagCol, QStringLiteral("0"));
    }
    m_table.setSchedulePending(true);
    // A constraint date typed with no type gets StartOnOrAfter.
    if (col == ConstraintCol && !rowCell(ConstraintCol).isEmpty() && rowCell(TypeCol).isEmpty())
        fillCell(ConstraintCol, TypeCol, QString::number(static_cast<int>(model::ConstraintType::StartOnOrAfter)));
    // A kind typed beside no date takes the row's start or finish. Any other
    // type (none, beyond the known kinds, no number) stays as it is, and the
    // cell as it shows: typed, for the table to refuse with the list's range;
    // not typed, the task's own, an older file's kind too.
    if (col == TypeCol && m_table.table().cellWritten(TypeCol, row) && number(TypeCol)) {
        const std::optional<model::ConstraintType> type = model::constraintType(*number(TypeCol));
        if (type && *type != model::ConstraintType::None && rowCell(ConstraintCol).isEmpty()) {
            // When the box holds no type, the date comes from the row's Start or Finish cell;
            // otherwise the picker's day is used, floored.
            const bool noType = details.ConstraintType <= static_cast<int>(model::ConstraintType::None);
            const QString shown = rowCell(model::isFinishConstraint(*type) ? FinishCol : StartCol);
            fillCell(TypeCol, ConstraintCol, noType ? shown : model::formatShortDate(std::floor(details.ConstraintPicker)));
        }
    }
    if (col == WbsCol)
        m_table.markWbsEdit(row);
}

bool PlannedPages::emptyTable() const
{
    // Only the heading and one row with no Ref count as an empty table.
    const platform::TextTable& g = m_table.table();
    return g.rowCount() == 2 && g.cell(RefCol, 1).isEmpty();
}

bool PlannedPages::PGridClick()
{
    // A click on an empty table creates the first task, placed where the active filters will show
    // it: the filter's element, or under a WBS filter alone the first element carrying that code.
    // It returns whether the table was refilled.
    bool refilled = false;
    if (emptyTable() && !m_store.Planned.full()) {
        const PlannedFilters& f = m_table.filters();
        int element = f.element > 0 ? f.element : 1;
        // Under a WBS filter, if the filtered element does not carry the code, or no element does,
        // element becomes 0 and no task is made.
        if (f.wbsCode > 0) {
            // The element is never recoded here: the task goes where the filter will show it.
            const model::element* chosen = m_store.Elements.find(element);
            if (f.element > 0) {
                if (!chosen || chosen->WBSCodeValue != f.wbsCode)
                    element = 0;
            } else {
                element = 0;
                for (int e = 1; e <= m_store.ElementCount() && element == 0; ++e)
                    if (m_store.Elements[e].WBSCodeValue == f.wbsCode)
                        element = e;
            }
        }
        if (element > 0 && m_store.Elements.contains(element) && m_table.store()
            && appendTask(element, {f.code1, f.code2, f.code3}, m_store.PlannedCount() + 1)) {
            m_table.fill();
            refilled = true;
        }
    }
    // The details are shown whenever tasks exist, whether or not one was just added.
    if (m_store.PlannedCount() > 0)
        ShowDetails();
    return refilled;
}

// ---- The picker's rows ----

TaskPickerRows::TaskPickerRows(const model::ProjectStore& store)
    : m_store(store)
{
    // Rows start in Ref order, so row i shows task i + 1.
    m_order.resize(static_cast<std::size_t>(store.PlannedCount()));
    for (int i = 0; i < store.PlannedCount(); ++i)
        m_order[static_cast<std::size_t>(i)] = i + 1;
}

int TaskPickerRows::refAt(int row) const
{
    // A row outside the list gives Ref 0, which names no task, so cell returns empty.
    return row >= 0 && row < rows() ? m_order[static_cast<std::size_t>(row)] : 0;
}

QString TaskPickerRows::cell(int col, int row) const
{
    const model::planned* t = m_store.Planned.find(refAt(row));
    if (!t)
        return {};
    auto codeText = [this](int code, int value) {
        const model::ActivityCodeValue* v = m_store.ActivityCodeValues[code].find(value);
        return v ? model::readField(v->Description) : QString();
    };
    // The columns are Ref, element description, task description, the three code descriptions and
    // User1.
    switch (col) {
    case 0: return QString::number(t->Ref);
    case 1: {
        const model::element* e = m_store.Elements.find(t->ElementRef);
        return e ? model::readField(e->Description) : QString();
    }
    case 2: return model::readField(t->Description);
    case 3: return codeText(1, t->ActivityCode1);
    case 4: return codeText(2, t->ActivityCode2);
    case 5: return codeText(3, t->ActivityCode3);
    case 6: return model::readField(t->UserField1);
    default: return {};
    }
}

void TaskPickerRows::SortAscending(int col)
{
    sortBy(col, true);
}

void TaskPickerRows::SortDescending(int col)
{
    sortBy(col, false);
}

void TaskPickerRows::sortBy(int col, bool ascending)
{
    if (col < 0 || col > 6 || m_order.empty())
        return;
    // Column 0 sorts by Ref number rather than by text, so 10 comes after 9.
    if (col == 0) {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return ascending ? a < b : b < a; });
        return;
    }
    // One key per row, folded as the old text comparison folded (a-z only).
    std::vector<QString> keys(static_cast<std::size_t>(m_store.PlannedCount() + 1));
    for (int r = 0; r < rows(); ++r) {
        QString key = cell(col, r);
        for (QChar& c : key)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 32);
        keys[static_cast<std::size_t>(m_order[static_cast<std::size_t>(r)])] = std::move(key);
    }
    // stable_sort keeps the current order among equal keys, so after sorting by one column and
    // then another, ties follow the earlier sort.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const QString& ka = keys[static_cast<std::size_t>(a)];
        const QString& kb = keys[static_cast<std::size_t>(b)];
        return ascending ? ka < kb : kb < ka;
    });
}

} // namespace plannedit
