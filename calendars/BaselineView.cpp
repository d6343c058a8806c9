/*
 * Shows one baseline's tasks as 34 text columns, each cell formatted when it is asked for.
 * BaselineRows reads a baseline slot of the store; for columns 23 and above it finds the planned
 * task with the same UniqueId and works out variances, using per-calendar working-day tables it
 * builds lazily and caches. baselineClipboardText lays out the same cells in a given column order
 * for the clipboard. BaselineTableModel gives a Qt view the same cells, and always shows at least
 * one row. setRows replaces the whole row source under a model reset.
 */
#include "calendars/BaselineView.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/PlannedInput.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/Clipboard.h"

#include <algorithm>

namespace calendars {

namespace {

constexpr double kFinishEpsilon = 0.00001;   // a day; a finish at midnight shows the day before

// Indexed by logical column 0..33, so this list must keep the order of cell()'s cases.
const char* const kHeadings[BaselineColumnCount] = {
    "Ref", "WBS", "Description", "Chainage from", "Chainage to", "Production rate", "Time Risk Allowance",
    "Point duration", "Predecessor", "Relationship", "Lag", "Constraint", "Constraint Type", "Calendar", "Length",
    "Chainage duration", "Overall duration", "Average rate", "Start", "Finish", "Activity Code 1",
    "Acttivity Code 2", "Activity Code 3", "Planned Ref", "Variance start date", "Variance end date",
    "Variance start chg", "Variance end chg", "Variance av. rate", "Variance duration", "Free Float",
    "Total Float", "Text 1", "Text 2"};

// Indexed by ConstraintType - 1, so constraint codes 1..6 map to these six names in order.
const char* const kConstraintNames[] = {"Start on or earlier", "Start on", "Start on or later",
                                        "Finish on or earlier", "Finish on", "Finish on or later"};

// Code values below 1 show as an empty cell.
QString codeText(std::int32_t value)
{
    return value < 1 ? QString() : QString::number(value);
}

// Decimals 0 uses the `zero` pattern, 1..6 uses decimalsFormat, and any other value (negative or
// above 6) uses `other`. For durations that gives 0 → "0.0" and 9 → "0"; for lengths 0 → "0" and 9
// → "0.000".
QString patternFor(int decimals, const char* zero, const char* other)
{
    if (decimals == 0)
        return QString::fromLatin1(zero);
    if (decimals >= 1 && decimals <= 6)
        return model::decimalsFormat(decimals);
    return QString::fromLatin1(other);
}

} // namespace

BaselineFormats baselineFormats(const model::ProjectHeader& header)
{
    return {patternFor(header.DurationDecimals, "0.0", "0"), patternFor(header.RateDecimals, "0.00", "0"),
            patternFor(header.LengthDecimals, "0", "0.000")};
}

// A baseline number outside 1..BaselineCount, or beyond BaselinesInUse, leaves m_baseline and
// m_count at 0, so every cell comes back empty.
BaselineRows::BaselineRows(const model::ProjectStore& store, int baseline, BaselineFormats formats)
    : m_store(store)
    , m_formats(std::move(formats))
{
    if (baseline >= 1 && baseline <= model::BaselineCount && baseline <= store.BaselinesInUse) {
        m_baseline = baseline;
        m_count = store.BaselineTaskCount(baseline);
    }
    // One cache slot per calendar the store held at construction; a calendar added later is beyond
    // the slots and gets no table.
    m_calendars.resize(static_cast<std::size_t>(store.CalendarCount()));
}

BaselineRows::~BaselineRows() = default;

QString BaselineRows::heading(int col)
{
    return col >= 0 && col < BaselineColumnCount ? QString::fromLatin1(kHeadings[col]) : QString();
}

// Text columns (WBS, description, constraint type, texts 1 and 2) are left-aligned, numeric
// columns right-aligned, and all others centred.
Qt::Alignment BaselineRows::alignment(int col)
{
    switch (col) {
    case 1: case 2: case 12: case 32: case 33:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: case 4: case 5: case 6: case 7: case 14: case 15: case 16: case 17:
    case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignCenter;
    }
}

// Returns null when the calendar is missing or its number is beyond the cache. Otherwise the table
// is built on first use and reused, which is why the cache is mutable behind a const method.
const model::WorkingDayTable* BaselineRows::calendarTable(int number) const
{
    const model::Calendar* calendar = m_store.Calendars.find(number);
    if (!calendar || number > static_cast<int>(m_calendars.size()))
        return nullptr;
    auto& slot = m_calendars[static_cast<std::size_t>(number - 1)];
    if (!slot)
        slot = std::make_unique<model::WorkingDayTable>(*calendar);
    return slot.get();
}

QString BaselineRows::cell(int record, int col) const
{
    if (record < 0 || record >= m_count)
        return {};
    // Records are 0-based here, but baseline tasks are numbered from 1.
    const model::planned& t = m_store.BaselineTasks[m_baseline][record + 1];
    const double duration = t.WorkDuration + t.PointDuration;
    const auto d = [&](double v) { return model::formatByPattern(v, m_formats.duration); };
    const auto r = [&](double v) { return model::formatByPattern(v, m_formats.rate); };
    const auto l = [&](double v) { return model::formatByPattern(v, m_formats.length); };

    // Every column from 23 up needs the matching planned task. When no planned task has this
    // UniqueId, all of these cells are empty, including the floats and the two text fields.
    if (col >= 23) {
        const int ref = m_store.FindPlannedById(t.UniqueId);
        const model::planned* now = m_store.Planned.find(ref);
        if (!now)
            return {};
        const double nowDuration = now->WorkDuration + now->PointDuration;
        switch (col) {
        case 23: return QString::number(ref);
        case 24:
        case 25: {
            const model::WorkingDayTable* table = calendarTable(t.CalendarNumber);
            if (!table)
                return {};
            // Working days from the baseline date to the current planned date, counted on the
            // baseline task's calendar.
            return col == 24 ? d(model::WorkingDaysBetween(t.Start, now->Start, *table))
                             : d(model::WorkingDaysBetween(t.Finish, now->Finish, *table));
        }
        // The chainage and duration variances are baseline minus plan, but the rate variance (col
        // 28) is plan minus baseline.
        case 26: return l(t.ChainageFrom - now->ChainageFrom);
        case 27: return l(t.ChainageTo - now->ChainageTo);
        case 28: return r(now->AverageRate - t.AverageRate);
        case 29: return d(duration - nowDuration);
        case 30: return d(t.FreeFloat);
        case 31: return d(t.TotalFloat);
        case 32: return model::readField(t.UserField1);
        case 33: return model::readField(t.UserField2);
        default: return {};
        }
    }

    switch (col) {
    // The row number is shown, not the task's Ref.
    case 0: return QString::number(record + 1);
    case 1: {
        const model::element* e = m_store.Elements.find(t.ElementRef);
        return e ? model::readField(e->Description) : QString();
    }
    case 2: return model::readField(t.Description);
    case 3: return l(t.ChainageFrom);
    case 4: return l(t.ChainageTo);
    case 5: return r(t.ProductionRate);
    case 6: return d(t.TimeRiskAllowance);
    case 7: return d(t.PointDuration);
    case 8: return model::PredecessorText(t);
    case 9: return model::RelationText(t);
    case 10: return model::LagText(t);
    case 11: {
        const std::optional<model::ConstraintType> type = model::constraintType(t.ConstraintType);
        // No constraint, or a negative code, shows no date.
        if (type == model::ConstraintType::None || t.ConstraintType < 0)
            return {};
        // A code beyond the known kinds shows its date as a finish does.
        const bool finish = type ? model::isFinishConstraint(*type) : true;
        // A finish constraint's date is shown one day earlier.
        return model::formatShortDate(finish ? t.ConstraintDate - 1.0 : t.ConstraintDate);
    }
    case 12: {
        const std::optional<model::ConstraintType> type = model::constraintType(t.ConstraintType);
        // Only a known type other than None gets a name, which keeps the index ConstraintType - 1
        // inside the six names.
        return type && *type != model::ConstraintType::None
                   ? QString::fromLatin1(kConstraintNames[t.ConstraintType - 1])
                   : QString();
    }
    case 13: return QString::number(t.CalendarNumber);
    case 14: return l(t.Length);
    case 15: return d(t.WorkDuration);
    case 16: return d(duration);
    case 17: return r(t.AverageRate);
    case 18:
        // A zero-duration task with a finish constraint shows its start just before the stored
        // time, so a start at midnight shows the day before.
        return model::formatShortDate(duration == 0.0 && model::isFinishConstraint(t.ConstraintType) ? t.Start - kFinishEpsilon
                                                                                              : t.Start);
    case 19: {
        // The later of LineFinish and Finish is used. The epsilon is dropped only for a
        // zero-duration task without a finish constraint; otherwise a finish of 45000.0 becomes
        // 44999.99999 and shows the previous day.
        const double e = duration == 0.0 && !model::isFinishConstraint(t.ConstraintType) ? 0.0 : kFinishEpsilon;
        return model::formatShortDate(std::max(t.LineFinish, t.Finish) - e);
    }
    case 20: return codeText(t.ActivityCode1);
    case 21: return codeText(t.ActivityCode2);
    case 22: return codeText(t.ActivityCode3);
    default: return {};
    }
}

QString baselineClipboardText(const BaselineRows& rows, const std::vector<int>& order, const QString& title,
                              const QString& description)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    // A rough size: about 12 characters per cell plus room for the title lines.
    out.reserve(64 + rows.taskCount() * static_cast<int>(order.size()) * 12);
    // The title and description are written as plain cells, while the heading row and the data
    // rows are quoted.
    platform::appendPlainCell(out, title);
    out += crlf;
    platform::appendPlainCell(out, description);
    out += crlf;
    // A generic lambda, so the heading row and the data rows share one way of writing a line.
    const auto line = [&](auto&& text) {
        bool first = true;
        for (int col : order) {
            if (!first)
                out += QLatin1Char('\t');
            first = false;
            platform::appendQuotedCell(out, text(col));
        }
    };
    line([](int col) { return BaselineRows::heading(col); });
    // At least one row: with no tasks, record 0 is written and every cell() call for it returns
    // empty.
    const int count = std::max(1, rows.taskCount());
    for (int record = 0; record < count; ++record) {
        // The break goes before each row, so the text ends without one.
        out += crlf;
        line([&](int col) { return rows.cell(record, col); });
    }
    return out;
}

BaselineTableModel::BaselineTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

BaselineTableModel::~BaselineTableModel() = default;

void BaselineTableModel::setRows(std::unique_ptr<BaselineRows> rows)
{
    // A reset rather than row signals, because the row count and every cell may change.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int BaselineTableModel::rowCount(const QModelIndex& parent) const
{
    // Never fewer than one row, which matches the single empty row on the clipboard.
    return parent.isValid() ? 0 : std::max(1, m_rows ? m_rows->taskCount() : 0);
}

int BaselineTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : BaselineColumnCount;
}

QVariant BaselineTableModel::data(const QModelIndex& index, int role) const
{
    // Checking against rowCount() lets the single empty row of an empty baseline pass through to
    // cell(), which returns empty.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= BaselineColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_rows ? m_rows->cell(index.row(), index.column()) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(BaselineRows::alignment(index.column()));
    return {};
}

QVariant BaselineTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= BaselineColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return BaselineRows::heading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace calendars
