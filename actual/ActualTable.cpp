/*
 * Edits the project's actual records through a filtered text grid and writes typed cells back to
 * the store. FillGrid maps each grid row to a record position through m_rows (only the records
 * that pass m_filters) and remembers the full record count in m_filledCount. StoreGrid, refusal,
 * cellRefusal and typed treat a count that has changed since then as a stale grid: they refill or
 * report nothing rather than write. Typed cells are tracked per row as column bits in m_edited,
 * and readRow reads them against a copy of the row's record, so a whole store is checked before
 * any record changes. The Add button and the delete, move and sort commands call StoreGrid first
 * and stop when it refuses; afterwards they rewrite the store, roll element summaries up, set
 * m_changes and refill.
 */
#include "actual/ActualTable.h"

#include "platform/TableClipboard.h"

#include "model/DayNumber.h"
#include "model/GlobalChainage.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RollUps.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "platform/Clipboard.h"
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

namespace actuals {

namespace {

using Record = model::actual;

// One bit per column, bit c for column c. This is the same layout as the masks in m_edited and the
// ones readRow uses.
constexpr std::uint32_t kAllCols = (1u << ColCount) - 1;

struct Column {
    const char* heading;
    int width;
};

// Indexed by column number, so the order must follow the Col enumeration. columnName and the
// constructor read headings and widths from here.
const Column kColumns[ColCount] = {
    {"Ref", 40}, {"WBS", 55}, {"Date from", 80}, {"Date to", 80}, {"Chainage from", 70},
    {"Chainage to", 70}, {"Description", 200}, {"Duration", 55}, {"Length", 70},
    {"Average Rate", 55}, {"Line or Box", 55}, {"2nd chainage from", 70}, {"2nd chainage to", 70},
    {"2nd length", 60}, {"2nd av. rate", 60}, {"Activity Code 1", 50}, {"Activity Code 2", 50},
    {"Activity Code 3", 50},
};

// Zero decimals takes its own pattern, 1 to 6 the model's decimal pattern, and any other count the
// fallback. For rates, RateDecimals 0 gives "0.00", 3 gives the three-decimal pattern, and 9 gives
// "0".
QString patternOf(int decimals, const QString& zero, const QString& otherwise)
{
    if (decimals == 0)
        return zero;
    if (decimals >= 1 && decimals <= 6)
        return model::decimalsFormat(decimals);
    return otherwise;
}

// Any type code other than the three gives empty text, and readsAsRecord then never treats the
// Kind cell as matching the record.
QString kindText(int kind)
{
    switch (kind) {
    case Record::Line: return QStringLiteral("L");
    case Record::Box: return QStringLiteral("B");
    case Record::Milestone: return QStringLiteral("M");
    default: return {};
    }
}

// The last day of work a row shows: the day before DateTo, a milestone's own day.
double shownEnd(const Record& rec)
{
    // DateTo is held one day past the last working day. DateFrom 10 with DateTo 13 shows 12 in the
    // grid. A milestone keeps DateTo equal to DateFrom (see normalise) and shows it unchanged.
    return rec.Type == Record::Milestone ? rec.DateTo : rec.DateTo - 1.0;
}

QString codeText(int value)
{
    // Codes below 1 show as an empty cell. readRow reads a blank code cell with 0 as its blank
    // value, so it reads back as 0.
    return value < 1 ? QString() : QString::number(value);
}

QString columnName(int col)
{
    return QString::fromLatin1(kColumns[col].heading);
}

QString kindRefusal(const QString& kind)
{
    return QStringLiteral("%1 is not L, B or M").arg(model::quoted(kind));
}

// A date that is not a whole day would not survive the table: cut as the store does.
double dayOf(double value)
{
    // Rounds down, not to nearest: 12.75 gives 12 and -0.5 gives -1.
    return std::floor(value);
}

} // namespace

std::optional<double> readDate(const QString& text)
{
    // Only the value is kept; the refusal text is dropped, and callers test whether a value is
    // present.
    return model::readDate(text, model::DayNumbers::Taken).value;
}

NumberFormats NumberFormats::of(const model::ProjectHeader& header)
{
    NumberFormats f;
    // A duration with zero decimals gets "0.0", and one out of range gets "0". A length takes the
    // decimal pattern for 0 to 6 decimals, otherwise "0.000".
    f.duration = patternOf(header.DurationDecimals, QStringLiteral("0.0"), QStringLiteral("0"));
    f.rate = patternOf(header.RateDecimals, QStringLiteral("0.00"), QStringLiteral("0"));
    f.length = header.LengthDecimals >= 0 && header.LengthDecimals <= 6
                   ? model::decimalsFormat(header.LengthDecimals)
                   : QStringLiteral("0.000");
    return f;
}

ActualTable::ActualTable(model::ProjectStore& store, platform::MessageBoxes& messages)
    : m_store(store), m_messages(messages)
{
    // Every column's first sort is ascending, and SortByColumn flips the flag after each sort of
    // that column.
    m_sortAscending.fill(1);
    for (int c = 0; c < ColCount; ++c) {
        m_table.setHeading(c, columnName(c));
        m_table.setColWidth(c, kColumns[c].width);
    }
    // An actual is told by its number and dates: its description is a free text.
    m_table.setHeldText(DescriptionCol, {sizeof(model::actual::Description), platform::TextRole::Free});
    for (const int col : {WbsCol, Code1Col, Code2Col, Code3Col})
        m_table.setListColumn(col);
    // The cells show the store's records, which typing reaches only by a
    // store that fills the table again.
    m_table.setFillReadsTheRecords();
    m_table.setDefaultRowHeight(20);
    // Row 0 is the heading row and is taller than the data rows.
    m_table.setRowHeight(0, 35);
}

void ActualTable::updateFormats()
{
    // The patterns are cached. recordText, computeStatistics, drawText and details keep using the
    // old ones until this is called again.
    m_formats = NumberFormats::of(m_store.Project);
}

platform::Changes ActualTable::takeChanges()
{
    return std::exchange(m_changes, {});
}

// ---- Fill ----

bool ActualTable::passes(const Record& rec) const
{
    // Each filter that is set must match: wbs when above 0, codes and wbsCode when non-zero. With
    // none set, every record passes.
    if (m_filters.wbs > 0 && rec.ElementRef != m_filters.wbs)
        return false;
    if (m_filters.code1 != 0 && rec.ActivityCode1 != m_filters.code1)
        return false;
    if (m_filters.code2 != 0 && rec.ActivityCode2 != m_filters.code2)
        return false;
    if (m_filters.code3 != 0 && rec.ActivityCode3 != m_filters.code3)
        return false;
    if (m_filters.wbsCode != 0) {
        // A record whose element cannot be found fails a set WBS-code filter.
        const model::element* owner = m_store.Elements.find(rec.ElementRef);
        if (!owner || owner->WBSCodeValue != m_filters.wbsCode)
            return false;
    }
    return true;
}

QString ActualTable::cellText(int position, int col) const
{
    // position is the 1-based record position. A position with no record gives an empty cell.
    const Record* found = m_store.Actuals.find(position);
    return found ? recordText(*found, position, col) : QString();
}

QString ActualTable::recordText(const model::actual& rec, int position, int col) const
{
    const bool box = rec.Type == Record::Box;
    switch (col) {
    // The Ref cell shows the position, not the record's stored Ref field.
    case RefCol: return QString::number(position);
    case WbsCol: return QString::number(rec.ElementRef);
    case DateFromCol: return model::formatShortDate(rec.DateFrom);
    case DateToCol: return model::formatShortDate(shownEnd(rec));
    case ChgFromCol: return model::generalNumber(rec.ChainageFrom);
    case ChgToCol: return model::generalNumber(rec.ChainageTo);
    case DescriptionCol: return model::readField(rec.Description);
    // The duration is always shown as whole days, whatever the header's duration decimals. The
    // second-pair columns are empty for any record that is not a box.
    case DurationCol: return model::formatByPattern(rec.Duration, QStringLiteral("0"));
    case LengthCol: return model::generalNumber(rec.Length);
    case RateCol: return model::formatByPattern(rec.AverageRate, m_formats.rate);
    case KindCol: return kindText(rec.Type);
    case ChgFrom2Col: return box ? model::generalNumber(rec.ChainageFrom2) : QString();
    case ChgTo2Col: return box ? model::generalNumber(rec.ChainageTo2) : QString();
    case Length2Col: return box ? model::generalNumber(rec.Length2) : QString();
    case Rate2Col: return box ? model::formatByPattern(rec.AverageRate2, m_formats.rate) : QString();
    case Code1Col: return codeText(rec.ActivityCode1);
    case Code2Col: return codeText(rec.ActivityCode2);
    case Code3Col: return codeText(rec.ActivityCode3);
    default: return {};
    }
}

void ActualTable::FillGrid()
{
    // m_rows[i] is the record position shown by the table's record i. Filtered-out records get no
    // row.
    m_rows.clear();
    const int count = m_store.ActualCount();
    for (int p = 1; p <= count; ++p)
        if (passes(m_store.Actuals[p]))
            m_rows.push_back(p);
    m_table.fill(static_cast<int>(m_rows.size()), [this](int record, int col) {
        return cellText(m_rows[static_cast<size_t>(record)], col);
    });
    // The full store count is kept, not the number shown, because staleness is judged against
    // ActualCount.
    m_filledCount = count;
    computeStatistics();
}

void ActualTable::clearTable()
{
    m_rows.clear();
    m_table.clear();
    // -1 matches no record count, so the next StoreGrid refills instead of writing, and refusal,
    // cellRefusal and typed report nothing.
    m_filledCount = -1;
    m_statistics = {QStringLiteral("Nr of tasks=0"), {}, {}, {}};
}

int ActualTable::recordOfRow(int row) const
{
    const int record = m_table.recordOfRow(row);
    // Returns 0, which is never a record position, for rows past m_rows, such as the heading, the
    // blank row of an empty list, or a row appended and not yet refilled.
    return record < 0 || record >= static_cast<int>(m_rows.size()) ? 0 : m_rows[static_cast<size_t>(record)];
}

int ActualTable::refOfRow(int row) const
{
    // Unlike recordOfRow, this reads the Ref text. It returns 0 when the text is no integer or
    // names no stored position.
    const auto ref = model::parseInteger(m_table.cell(RefCol, row));
    return ref && m_store.Actuals.contains(*ref) ? *ref : 0;
}

bool ActualTable::emptyTable() const
{
    // Two rows means the heading plus a single row, which is empty when there are no records or
    // its Ref cell is blank.
    return m_table.rowCount() == 2 && (m_store.ActualCount() == 0 || m_table.cell(RefCol, 1).isEmpty());
}

void ActualTable::computeStatistics()
{
    // Right after a fill every row shows its record, so the sums come from
    // the records: the same numbers the cells show, without parsing them.
    const int rows = m_table.rowCount() - 1;
    // A lone row with an empty Ref is the blank row of an empty list, so it counts as 0 tasks.
    const int n = (rows == 1 && m_table.cell(RefCol, 1).isEmpty()) ? 0 : rows;
    m_statistics = {QStringLiteral("Nr of tasks=%1").arg(n), {}, {}, {}};
    if (m_store.ActualCount() == 0 || m_rows.empty())
        return;
    double length = 0.0;
    double duration = 0.0;
    for (const int p : m_rows) {
        const Record& rec = m_store.Actuals[p];
        const double a = rec.ChainageFrom, b = rec.ChainageTo;
        const bool box = rec.Type == Record::Box;
        const double c = box ? rec.ChainageFrom2 : a;
        const double d = box ? rec.ChainageTo2 : b;
        // Each record adds the spread of its four chainages. A line from 100 to 40 adds 60. A box
        // with 0 to 10 and 5 to 20 adds 20.
        length += std::fabs(std::max({a, b, c, d}) - std::min({a, b, c, d}));
        duration += std::round(rec.Duration);    // the whole days the cell shows
    }
    // For example, a length of 60 over 4 days gives a rate of 15. A total duration of 0 gives a
    // rate of 0 instead of dividing.
    const double rate = duration > 0.0 ? length / duration : 0.0;
    m_statistics[1] = QStringLiteral("Length: ") + model::formatByPattern(length, m_formats.length);
    m_statistics[2] = QStringLiteral("Tasks dur: ") + model::formatByPattern(duration, QStringLiteral("0"));
    m_statistics[3] = QStringLiteral("Av rate: ") + model::formatByPattern(rate, m_formats.rate);
}

// ---- Store ----

bool ActualTable::holdsNothing(int col, int row) const
{
    if (col != ChgFrom2Col && col != ChgTo2Col)
        return false;
    // The second-chainage cells of a data row whose Kind cell is not "B" hold no value.
    return row >= 1 && row < m_table.rowCount() && m_table.cell(KindCol, row).trimmed() != QLatin1String("B");
}

bool ActualTable::rowComplete(int row) const
{
    // A row that shows a record is always one: a cell of it emptied is read,
    // and refused, like any other typing, never dropped as an unfinished row.
    if (recordOfRow(row) > 0)
        return true;
    // A row with no record needs both dates and both chainages before it counts. Until then a
    // partly typed new row is skipped by StoreGrid, refusal and typed.
    for (const int c : {DateFromCol, DateToCol, ChgFromCol, ChgToCol})
        if (m_table.cell(c, row).isEmpty())
            return false;
    return true;
}

void ActualTable::normalise(Record& rec) const
{
    // The rules a store applies to every row, on the record's own values.
    if (rec.ElementRef < 1 || rec.ElementRef > m_store.ElementCount())
        rec.ElementRef = 1;
    std::int32_t* codes[3] = {&rec.ActivityCode1, &rec.ActivityCode2, &rec.ActivityCode3};
    for (int k = 0; k < 3; ++k)
        if (*codes[k] < 0 || *codes[k] > m_store.ActivityCodeValueCount(k + 1))
            *codes[k] = 0;
    // A line's second pair copies its first. A milestone collapses to one chainage and one day,
    // with DateTo equal to DateFrom.
    if (rec.Type == Record::Line) {
        rec.ChainageFrom2 = rec.ChainageFrom;
        rec.ChainageTo2 = rec.ChainageTo;
    } else if (rec.Type == Record::Milestone) {
        rec.ChainageTo = rec.ChainageFrom2 = rec.ChainageTo2 = rec.ChainageFrom;
        rec.DateTo = rec.DateFrom;
    }
    model::terminateField(rec.Description, sizeof rec.Description);
    // The derived values are computed only after the type, chainages and dates have been made
    // consistent.
    model::ComputeDuration(rec);
    model::ComputeLengths(rec);
    model::ComputeSpan(rec);
    model::ComputeRates(rec);
}

template <class CellText>
std::uint32_t ActualTable::readsAsRecord(const CellText& cell, std::uint32_t edited, const model::actual& rec) const
{
    const auto bit = [](int col) { return std::uint32_t{1} << col; };
    std::uint32_t same = 0;
    const bool box = rec.Type == Record::Box;
    const std::pair<int, double> numbers[] = {{ChgFromCol, rec.ChainageFrom},
                                              {ChgToCol, rec.ChainageTo},
                                              {ChgFrom2Col, box ? rec.ChainageFrom2 : std::numeric_limits<double>::quiet_NaN()},
                                              {ChgTo2Col, box ? rec.ChainageTo2 : std::numeric_limits<double>::quiet_NaN()}};
    // Only edited columns are tested; a set bit means the cell reads as exactly the stored value.
    for (const auto& [col, stored] : numbers)
        if ((edited & bit(col)) && model::readsAsStoredNumber(cell(col), stored))
            same |= bit(col);
    const std::pair<int, double> dates[] = {{DateFromCol, rec.DateFrom}, {DateToCol, shownEnd(rec)}};
    for (const auto& [col, stored] : dates)
        if ((edited & bit(col)) && model::readsAsStoredDay(cell(col), stored, model::DayNumbers::Taken))
            same |= bit(col);
    const std::pair<int, std::int32_t> lists[] = {{WbsCol, rec.ElementRef},
                                                  {Code1Col, rec.ActivityCode1},
                                                  {Code2Col, rec.ActivityCode2},
                                                  {Code3Col, rec.ActivityCode3}};
    // WBS is compared as stored. A code is compared with its stored value clamped at 0, so a
    // stored -3 shows "" (codeText), reads as 0 and is kept.
    for (const auto& [col, stored] : lists) {
        if (!(edited & bit(col)))
            continue;
        const model::Reading<std::int32_t> v =
            model::readListItem(cell(col), std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), col == WbsCol ? 1 : 0);
        if (v.taken() && *v.value == (col == WbsCol ? stored : std::max(stored, 0)))
            same |= bit(col);
    }
    // A Kind cell matches only the record's own non-empty kind letter.
    if ((edited & bit(KindCol)) && cell(KindCol).trimmed() == kindText(rec.Type) && !kindText(rec.Type).isEmpty())
        same |= bit(KindCol);
    return same;
}

template <class CellText>
std::optional<int> ActualTable::readRow(const CellText& cell, std::uint32_t typed, Record& rec,
                                        RowIssues& issues) const
{
    // A cell that reads as the value its record holds, however written, is
    // no typing: the record keeps that value, its time of day included.
    issues.kept = typed & readsAsRecord(cell, typed, rec);
    const std::uint32_t edited = typed & ~issues.kept;
    const auto isEdited = [&](int col) { return ((edited >> col) & 1u) != 0; };
    // An untyped column yields the record's own value. A typed one yields its reading, which is
    // empty when the text does not read and so refuses the row.
    const auto number = [&](int col, double own) -> std::optional<double> {
        return isEdited(col) ? model::readNumber(cell(col)).value : std::optional<double>(own);
    };
    // A number outside its list is refused, naming the list's range: put
    // back to the first item it would be stored as another value.
    const auto listItem = [&](int col, int lowest, int highest, int blank, int own) -> std::optional<int> {
        // An untyped column gives the record's value. Otherwise the reading's value is returned,
        // and a reading that is not taken leaves its message in issues.why.
        if (!isEdited(col))
            return own;
        const model::Reading<std::int32_t> v = model::readListItem(cell(col), lowest, highest, blank);
        if (!v.taken())
            issues.why = v.refusal;
        return v.value;
    };

    // The refusing cells are read in a fixed order: chainages, WBS, the codes, Kind, then the
    // second pair. The first failure returns its column before anything has been written to rec.
    const auto from = number(ChgFromCol, rec.ChainageFrom);
    if (!from)
        return ChgFromCol;
    const auto to = number(ChgToCol, rec.ChainageTo);
    if (!to)
        return ChgToCol;
    const auto wbs = listItem(WbsCol, 1, m_store.ElementCount(), 1, rec.ElementRef);
    if (!wbs)
        return WbsCol;
    std::array<int, 3> codes{};
    const int own[3] = {rec.ActivityCode1, rec.ActivityCode2, rec.ActivityCode3};
    for (int k = 0; k < 3; ++k) {
        const auto code = listItem(Code1Col + k, 0, m_store.ActivityCodeValueCount(k + 1), 0, own[k]);
        if (!code)
            return Code1Col + k;
        codes[static_cast<size_t>(k)] = *code;
    }
    const QString kind = isEdited(KindCol) ? cell(KindCol).trimmed() : kindText(rec.Type);
    // Emptied, it is no kind: refused as any emptied choice, never read as the kind the row had.
    if (isEdited(KindCol) && kind.isEmpty()) {
        issues.why = kindRefusal(kind);
        return KindCol;
    }
    std::optional<double> from2, to2;
    if (kind == QLatin1String("B")) {
        // A second pair the row did not show (a line turned into a box) is read from its cells.
        const bool shown = rec.Type == Record::Box;
        // A record that is no box holds a copy of its first pair as its second (see normalise), so
        // a row turning into a box reads both second cells even if they were not typed.
        from2 = shown ? number(ChgFrom2Col, rec.ChainageFrom2) : model::readNumber(cell(ChgFrom2Col)).value;
        if (!from2)
            return ChgFrom2Col;
        to2 = shown ? number(ChgTo2Col, rec.ChainageTo2) : model::readNumber(cell(ChgTo2Col)).value;
        if (!to2)
            return ChgTo2Col;
    }

    // Every cell that can refuse the row has been read: now write.
    // An unreadable date keeps the record's own.
    double end = shownEnd(rec);
    // An unreadable date sets dateError and its unread bit and leaves the record's date as it was.
    // It never refuses the row.
    if (isEdited(DateFromCol)) {
        if (const auto start = readDate(cell(DateFromCol))) {
            rec.DateFrom = dayOf(*start);
        } else {
            issues.dateError = true;
            issues.unread |= 1u << DateFromCol;
        }
    }
    if (isEdited(DateToCol)) {
        if (const auto typed = readDate(cell(DateToCol))) {
            end = dayOf(*typed);
        } else {
            issues.dateError = true;
            issues.unread |= 1u << DateToCol;
        }
    }
    // A date that does not read is no number taken: the record keeps its own.
    bool numberTyped = false;
    // When no readable column that numberSourceColumn accepts was typed, only the description, WBS
    // and codes are written. normalise is then skipped, so the derived values stay as they were.
    for (int col = 0; col < ColCount; ++col)
        numberTyped = numberTyped || (isEdited(col) && !((issues.unread >> col) & 1u) && numberSourceColumn(col));
    if (!numberTyped) {
        if (isEdited(DescriptionCol))
            model::writeField(rec.Description, cell(DescriptionCol));
        rec.ElementRef = *wbs;
        rec.ActivityCode1 = codes[0];
        rec.ActivityCode2 = codes[1];
        rec.ActivityCode3 = codes[2];
        return std::nullopt;
    }
    // For example, a start of 12 with a typed end of 10 stores an end of 12 and sets
    // endBeforeStart. endCol names the typed date unless the row is a milestone.
    if (end < rec.DateFrom) {
        end = rec.DateFrom;
        issues.endBeforeStart = true;
        // A milestone has no end of its own: its dates are one.
        if (kind != QLatin1String("M") && (isEdited(DateFromCol) || isEdited(DateToCol)))
            issues.endCol = isEdited(DateToCol) ? DateToCol : DateFromCol;
    }
    // The stored DateTo is exclusive: a shown end of 12 is stored as 13.
    rec.DateTo = end + 1.0;
    rec.ChainageFrom = *from;
    rec.ChainageTo = *to;
    if (isEdited(DescriptionCol))
        model::writeField(rec.Description, cell(DescriptionCol));
    if (kind == QLatin1String("B")) {
        rec.Type = Record::Box;
        rec.ChainageFrom2 = *from2;
        rec.ChainageTo2 = *to2;
    } else if (kind == QLatin1String("L")) {
        rec.Type = Record::Line;
    } else if (kind == QLatin1String("M")) {
        rec.Type = Record::Milestone;
    }
    rec.ElementRef = *wbs;
    rec.ActivityCode1 = codes[0];
    rec.ActivityCode2 = codes[1];
    rec.ActivityCode3 = codes[2];
    // normalise runs last, so the list bounds, the shape rules and the derived values apply to
    // everything written above.
    normalise(rec);
    return std::nullopt;
}

QString ActualTable::refusalText(const QString& ref, int col, bool endBeforeStart, const QString& why)
{
    // A row with an empty Ref cell is named "without Ref" in the message.
    const QString task = ref.isEmpty() ? QStringLiteral("without Ref") : ref;
    if (endBeforeStart)
        return QStringLiteral("Task %1 - End date cannot be earlier than start date (the \"%2\" cell). "
                              "Nothing was stored.")
            .arg(task, columnName(col));
    if (!why.isEmpty())
        return QStringLiteral("Task %1: the \"%2\" cell is not valid. %3 Nothing was stored.")
            .arg(task, columnName(col), why);
    return QStringLiteral("Task %1: the \"%2\" cell is not valid. Nothing was stored.").arg(task, columnName(col));
}

void ActualTable::refuse(const QString& ref, int col, bool endBeforeStart, const QString& why)
{
    m_messages.error(refusalText(ref, col, endBeforeStart, why), QStringLiteral("Error"));
}

std::optional<ActualTable::Refused> ActualTable::refusedCol(int row, std::uint32_t edited) const
{
    // As StoreGrid reads the row.
    const int ref = (edited & 1u) || recordOfRow(row) == 0 ? refOfRow(row) : recordOfRow(row);
    if (ref == 0)
        return Refused{RefCol, false, {}};
    // The check runs on a copy, so judging a row never changes the store.
    Record rec = std::as_const(m_store.Actuals)[ref];
    RowIssues issues;
    if (const std::optional<int> col = readRow([&](int c) { return m_table.cell(c, row); }, edited, rec, issues))
        return Refused{*col, false, issues.why};
    if (issues.endCol >= 0)
        return Refused{issues.endCol, true, {}};
    return std::nullopt;
}

std::optional<platform::CellRefusal> ActualTable::refusal() const
{
    if (m_filledCount != m_store.ActualCount())
        return std::nullopt;   // StoreGrid fills again and refuses nothing
    // Rows are checked in m_edited order, and the first refusing row gives the result. Rows out of
    // range or incomplete are skipped, as StoreGrid skips them.
    for (const auto& [row, edited] : m_edited.rows()) {
        if (row >= m_table.rowCount() || !rowComplete(row))
            continue;
        if (const std::optional<Refused> bad = refusedCol(row, edited))
            return platform::CellRefusal{row, bad->col,
                                         refusalText(m_table.cell(RefCol, row), bad->col, bad->endBeforeStart,
                                                     bad->why)};
    }
    // A date that does not read stops no store (the record keeps its own,
    // and the store says so), but the close would lose it without a choice.
    return platform::firstRefusal(1, m_table.rowCount() - 1, {DateFromCol, DateToCol}, [this](int col, int row) {
        // A date cell counts only when it was typed, its row is complete and its text does not
        // read.
        const bool refused = ((m_edited.of(row) >> col) & 1u) && rowComplete(row) && !readDate(m_table.cell(col, row));
        return refused ? refusalText(m_table.cell(RefCol, row), col) : QString();
    });
}

QString ActualTable::cellRefusal(int col, int row) const
{
    if (m_filledCount != m_store.ActualCount() || row < 1 || row >= m_table.rowCount())
        return {};
    // Only a typed cell of a complete row is judged; anything else has nothing to refuse.
    const std::uint32_t edited = m_edited.of(row);
    if (!((edited >> col) & 1u) || !rowComplete(row))
        return {};
    // A date is judged alone as its typing ends: the other date of the row
    // may be typed next (a line moved later), and the store judges the two.
    const std::optional<Refused> bad = refusedCol(row, edited);
    // A date is refused only when its own text does not read. Any other column is refused when the
    // row check stops at that column, so an error in another cell of the row leaves this one
    // unrefused.
    const bool refused = (col == DateFromCol || col == DateToCol) ? !readDate(m_table.cell(col, row))
                                                                  : bad && bad->col == col;
    return refused ? refusalText(m_table.cell(RefCol, row), col, false, bad ? bad->why : QString()) : QString();
}

bool ActualTable::typed() const
{
    if (m_filledCount != m_store.ActualCount())
        return false;   // StoreGrid fills again and reads nothing
    for (const auto& [row, edited] : m_edited.rows())
        if (row < m_table.rowCount() && rowComplete(row))
            return true;
    return false;
}

void ActualTable::restoreCellOf(int row, int col)
{
    const int position = recordOfRow(row);
    // A row with a record gets its record's text back; a row without one gets an empty cell.
    m_table.restoreCell(col, row, position > 0 ? cellText(position, col) : QString(), false);
    // A row no record backs has no clean text to go back to: its cell is cleaned here.
    m_edited.clean(row, 1u << col);
}

void ActualTable::dropRefused(const platform::CellRefusal& refused)
{
    const std::uint32_t typed = m_edited.of(refused.row);
    if (typed == 0 || refused.col < 0 || refused.col >= ColCount)
        return;
    // Each drop takes at least one typed cell, so repeated refusals end.
    const std::uint32_t bit = 1u << refused.col;
    // If the refused column was typed, only it is restored. Otherwise, as for a Ref refusal on a
    // row with no record, every typed cell of the row is restored.
    const std::uint32_t cols = (typed & bit) != 0 ? bit : typed;
    for (int col = 0; col < ColCount; ++col)
        if ((cols >> col) & 1u)
            restoreCellOf(refused.row, col);
}

bool ActualTable::restoreRefused(int row, int col)
{
    // Only rows backed by a record that is still current can go back to the record's value.
    if (col < 0 || col >= ColCount || recordOfRow(row) == 0 || m_filledCount != m_store.ActualCount())
        return false;
    const std::uint32_t bit = 1u << col;
    // The cell alone, against its record's other values.
    if ((m_edited.of(row) & bit) == 0 || !refusedCol(row, bit))
        return false;
    restoreCellOf(row, col);
    return true;
}

namespace {

QString rowList(const std::vector<int>& refs)
{
    QStringList parts;
    // At most 20 refs are listed. With 25 refs, the first 20 are followed by "… (25 in all)".
    const size_t shown = std::min<size_t>(refs.size(), 20);
    for (size_t i = 0; i < shown; ++i)
        parts << QString::number(refs[i]);
    if (refs.size() > shown)
        parts << QStringLiteral("… (%1 in all)").arg(refs.size());
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool ActualTable::StoreGrid()
{
    const int count = m_store.ActualCount();
    // The count check comes first: refilling a stale grid reports success and writes nothing.
    if (m_filledCount != count) {
        // The records changed shape since the fill: the rows name other
        // records now, so none is written.
        FillGrid();
        return true;
    }

    struct Pending {
        int position;
        Record rec;
    };
    std::vector<Pending> pending;
    std::vector<int> dateErrors, endErrors;
    // First pass: every typed, complete row is read into a copy. Any refusal returns false before
    // a single record has changed.
    for (const auto& [row, edited] : m_edited.rows()) {
        if (row >= m_table.rowCount() || !rowComplete(row))
            continue;
        const QString refText = m_table.cell(RefCol, row);
        // The position is chosen the same way as in refusedCol, so the two judge the same record.
        const int ref = (edited & 1u) || recordOfRow(row) == 0 ? refOfRow(row) : recordOfRow(row);
        if (ref == 0) {
            refuse(refText, RefCol);
            return false;
        }
        Pending p{ref, m_store.Actuals[ref]};
        RowIssues issues;
        const auto cell = [&](int col) { return m_table.cell(col, row); };
        if (const auto bad = readRow(cell, edited, p.rec, issues)) {
            refuse(refText, *bad, false, issues.why);
            return false;
        }
        if (issues.endCol >= 0) {
            refuse(refText, issues.endCol, true);
            return false;
        }
        p.rec.Ref = ref;
        if (issues.dateError)
            dateErrors.push_back(ref);
        // Nothing typed was taken: the record keeps all it holds.
        if ((edited & ~(issues.unread | issues.kept)) == 0)
            continue;
        if (issues.endBeforeStart)
            endErrors.push_back(ref);
        // Only rows where something typed was actually taken go on to be written.
        pending.push_back(p);
    }

    bool changed = false;
    for (const Pending& p : pending) {
        Record& target = m_store.Actuals[p.position];
        // Records are compared byte for byte, so typing that rebuilds identical bytes neither
        // writes nor counts as a change.
        if (std::memcmp(&target, &p.rec, sizeof(Record)) != 0) {
            target = p.rec;
            changed = true;
        }
    }
    // Rows nobody edited already hold what a store would write: their
    // records stay as they are.
    double latest = -1.0e300;
    // The latest shown end is taken over every record, not only those just written.
    for (const Record& rec : std::as_const(m_store.Actuals).records())
        latest = std::max(latest, shownEnd(rec));
    if (count > 0) {
        model::ProjectHeader& header = m_store.Project;
        // EndDate is never earlier than ScheduledFinish. The header only changes when at least one
        // record exists.
        const double end = std::max(latest, header.ScheduledFinish);
        if (header.LatestActualDate != latest || header.EndDate != end)
            changed = true;
        header.LatestActualDate = latest;
        header.EndDate = end;
    }
    // The warnings come after the writes: those records were stored with their end moved to their
    // start.
    if (!endErrors.empty())
        m_messages.warning(QStringLiteral("Task %1 - End date cannot be earlier than start date").arg(rowList(endErrors)),
                           QStringLiteral("Warning"));
    if (!dateErrors.empty())
        m_messages.message(model::dateRefusal() + QStringLiteral(" (Ref %1)").arg(rowList(dateErrors)));
    // Nothing typed and nothing to bring up to date: the grid already shows
    // the records, and a refill and a redraw of the whole chart would be waste.
    if (m_edited.empty() && !changed)
        return true;
    afterStore(changed);
    return true;
}

void ActualTable::afterStore(bool changed)
{
    // The grid is refilled even when nothing changed, so typed rows show their records again. The
    // roll-up and the flags follow only a real change.
    FillGrid();
    if (!changed)
        return;
    rollUp();
    m_changes.redraw = true;
    m_changes.modified = true;
}

// Every command that adds, removes, rewrites or reorders records sums them
// up again at once: the elements' actual summaries then always agree with
// the records, whether or not a store follows (a reorder changes the order
// the sums run in, and so their last digits).
void ActualTable::rollUp()
{
    model::RollUpActuals(m_store.Elements.records(), m_store.Actuals.records());
}

// ---- Rows ----

Record ActualTable::newRecord(bool labels)
{
    Record rec;
    // The sequence is pre-incremented, so each new record takes a number past every one handed out
    // before.
    rec.SavedSequence = ++m_store.NextActualSeq;
    // New records get label settings of content 2, shown, left, and zero offsets, in the argument
    // order apply uses.
    if (labels)
        rec.SetLabelSettings(2, 1, 0, 0.0, 0.0);
    return rec;
}

namespace {

// An element's actual summary, which a roll-up with no actual keeps as it is.
std::array<double*, 8> actualSummary(model::element& e)
{
    return {&e.ActualMinChainage, &e.ActualMaxChainage, &e.ActualLength, &e.ActualDuration,
            &e.ActualRate,        &e.ActualStart,       &e.ActualFinish, &e.ActualSpan};
}

} // namespace

void ActualTable::createFirstRecord(FirstBy by)
{
    // Only an empty table whose store has room gets a first record.
    if (!emptyTable() || m_store.Actuals.full())
        return;
    const std::int32_t seqBefore = m_store.NextActualSeq;
    std::vector<std::array<double, 8>> summaries;
    // For a record made by key, every element's actual summary and the sequence are saved, so
    // giveUpFirstRecord can undo it fully.
    if (by == FirstBy::Key)
        for (model::element& e : m_store.Elements) {
            std::array<double, 8>& kept = summaries.emplace_back();
            const std::array<double*, 8> fields = actualSummary(e);
            for (std::size_t f = 0; f < fields.size(); ++f)
                kept[f] = *fields[f];
        }
    const int n = m_store.Actuals.add(newRecord(by != FirstBy::Add));
    m_changes.modified = true;
    m_changes.redraw = true;
    // The filled count is updated so the StoreGrid below sees a current grid and writes the row's
    // cells into the new record instead of refilling.
    m_filledCount = m_store.ActualCount();
    rollUp();
    const int row = by == FirstBy::Key ? 1 : m_table.row();
    const QString today = model::formatShortDate(model::StartupDate());
    m_table.setCell(RefCol, row, QString::number(n));
    const bool byKey = by == FirstBy::Key;
    // A record made by key always gets element 1. Otherwise a set WBS filter gives the element, so
    // the new row still passes it.
    m_table.setCell(WbsCol, row, QString::number(!byKey && m_filters.wbs > 0 ? m_filters.wbs : 1));
    m_table.setCell(DateFromCol, row, today);
    m_table.setCell(DateToCol, row, today);
    m_table.setCell(ChgFromCol, row, QStringLiteral("0"));
    m_table.setCell(ChgToCol, row, QStringLiteral("1"));
    // Add fills Kind and every column up to the second rate with "0". Key and Click put "L" in
    // Kind, and Click also zeros the second-pair columns.
    if (by == FirstBy::Add) {
        for (int c = KindCol; c <= Rate2Col; ++c)
            m_table.setCell(c, row, QStringLiteral("0"));
    } else {
        m_table.setCell(KindCol, row, QStringLiteral("L"));
        if (by == FirstBy::Click)
            for (int c = ChgFrom2Col; c <= Rate2Col; ++c)
                m_table.setCell(c, row, QStringLiteral("0"));
    }
    if (!byKey) {
        const int boxes[3] = {m_filters.code1, m_filters.code2, m_filters.code3};
        for (int k = 0; k < 3; ++k)
            m_table.setCell(Code1Col + k, row, boxes[k] > 0 ? QString::number(boxes[k]) : QString());
    }
    // The record holds what its row shows from the start, whatever made it:
    // the panel and the range drawn read the record.
    StoreGrid();
    m_firstByKey.clear();
    if (byKey && m_store.ActualCount() == 1) {
        const model::actual& made = m_store.Actuals[1];
        // The byte image lets giveUpFirstRecord tell whether the record changed since it was made.
        m_firstByKey = QByteArray(reinterpret_cast<const char*>(&made), sizeof made);
        m_seqBeforeFirst = seqBefore;
        m_summariesBeforeFirst = std::move(summaries);
    }
}

bool ActualTable::giveUpFirstRecord()
{
    // The snapshot is taken on every call, whatever the outcome, so the give-up works at most once
    // for each record made.
    const QByteArray made = std::exchange(m_firstByKey, QByteArray());
    if (made.isEmpty() || m_store.ActualCount() != 1 || typed() || m_table.editedCellCount() != 0)
        return false;
    const model::actual& now = m_store.Actuals[1];
    // Any change to the record since it was made, even one already stored, keeps it.
    if (made != QByteArrayView(reinterpret_cast<const char*>(&now), sizeof now))
        return false;
    m_store.Actuals.truncate(0);
    m_store.NextActualSeq = m_seqBeforeFirst;
    // With no actual the roll-up keeps the summaries the record gave: they
    // go back to what they were before it.
    std::size_t i = 0;
    for (model::element& e : m_store.Elements) {
        // Elements added since the snapshot keep their summaries, and the loop stops at the saved
        // count.
        if (i >= m_summariesBeforeFirst.size())
            break;
        const std::array<double*, 8> fields = actualSummary(e);
        for (std::size_t f = 0; f < fields.size(); ++f)
            *fields[f] = m_summariesBeforeFirst[i][f];
        ++i;
    }
    m_summariesBeforeFirst.clear();
    m_changes.modified = true;
    m_changes.redraw = true;
    FillGrid();
    return true;
}

void ActualTable::AddBtnClick()
{
    // The current row and its Ref are read before StoreGrid, which may refill the grid.
    const int y = m_table.row();
    const int a = refOfRow(y);
    if (!StoreGrid())
        return;
    const int count = m_store.ActualCount();
    // A new record is inserted only when the list has records, the grid is under MaxRows, and the
    // current row names a record.
    if (!m_table.cell(RefCol, 1).isEmpty() && m_table.rowCount() < MaxRows && count >= 1 && a >= 1) {
        if (m_store.Actuals.full())
            return;
        const Record& before = m_store.Actuals[a];
        Record rec;
        rec.SavedSequence = ++m_store.NextActualSeq;
        rec.ElementRef = before.ElementRef;
        rec.LabelAlignment = before.LabelAlignment;
        rec.ActivityCode1 = before.ActivityCode1;
        rec.ActivityCode2 = before.ActivityCode2;
        rec.ActivityCode3 = before.ActivityCode3;
        // The new record continues the one above. For a predecessor with DateTo 13 (shown end 12)
        // and ChainageTo 40, it runs on day 13 alone from 40 to 41.
        rec.DateFrom = before.DateTo;
        rec.DateTo = rec.DateFrom + 1.0;
        rec.ChainageFrom = before.ChainageTo;
        rec.ChainageTo = rec.ChainageFrom + 1.0;
        rec.Duration = rec.Length = rec.Span = rec.AverageRate = 1.0;
        rec.ChainageFrom2 = rec.ChainageTo2 = 0.0;
        if (!m_store.Actuals.insert(a + 1, rec))
            return;
        auto records = m_store.Actuals.records();
        // Positions after the insert shift by one. With a = 5 the new record is position 6, and
        // slots 5 onward are renumbered 6, 7 and so on.
        for (size_t i = static_cast<size_t>(a); i < records.size(); ++i)
            records[i].Ref = static_cast<int>(i) + 1;
        rollUp();
        m_changes.modified = true;
        m_changes.redraw = true;
        FillGrid();
        m_table.setRow(std::min(y + 1, m_table.rowCount() - 1));
        return;
    }
    // An empty table gets its first record instead, with no label settings.
    if (emptyTable())
        createFirstRecord(FirstBy::Add);
    m_table.setRow(std::min(y + 1, m_table.rowCount() - 1));
}

bool ActualTable::canAppend() const
{
    // Appending needs the last row to be selected, a record in row 1, room in the grid, and room
    // in the store.
    return m_table.rowCount() > 1 && m_table.row() == m_table.rowCount() - 1 && m_table.rowCount() < MaxRows
           && !m_table.cell(RefCol, 1).isEmpty() && !m_store.Actuals.full();
}

bool ActualTable::firstRecordByKey() const
{
    // A heading with one row and no records: the next key makes the first record.
    return m_table.rowCount() == 2 && m_store.ActualCount() == 0;
}

bool ActualTable::keyAddsRecord(Key key) const
{
    return firstRecordByKey() || (key == Key::Down && canAppend());
}

bool ActualTable::appendRow()
{
    if (!canAppend())
        return false;
    const int last = m_table.rowCount() - 1;
    // The previous row is read before anything is made.
    const auto end = readDate(m_table.cell(DateToCol, last));
    const auto chainage = model::readNumber(m_table.cell(ChgToCol, last)).value;
    if (!end || !chainage) {
        m_messages.error(QStringLiteral("Row %1: \"%2\" cannot be read; no row was added.")
                             .arg(last)
                             .arg(columnName(end ? ChgToCol : DateToCol)),
                         QStringLiteral("Error"));
        return false;
    }
    Record rec = newRecord(true);
    const int n = m_store.Actuals.add(rec);
    m_changes.modified = true;
    m_changes.redraw = true;
    m_filledCount = m_store.ActualCount();
    rollUp();
    // The new grid row comes right after the last one. A last shown end of 12 puts 13 in both date
    // cells, and a chainage of 40 gives 40 to 41.
    const int p = last + 1;
    m_table.setRowCount(p + 1);
    const QString day = model::formatShortDate(dayOf(*end) + 1.0);
    m_table.setCell(RefCol, p, QString::number(n));
    m_table.setCell(WbsCol, p, m_table.cell(WbsCol, last));
    m_table.setCell(DateFromCol, p, day);
    m_table.setCell(DateToCol, p, day);
    m_table.setCell(ChgFromCol, p, m_table.cell(ChgToCol, last));
    m_table.setCell(ChgToCol, p, model::generalNumber(*chainage + 1.0));
    m_table.setCell(KindCol, p, QStringLiteral("L"));
    // The new row takes the codes of the row it continues, as the details pane shows them.
    for (int k = 0; k < 3; ++k) {
        // Only a code inside its list is copied; otherwise the cell is left empty.
        const auto code = model::parseInteger(m_table.cell(Code1Col + k, last));
        const bool valid = code && *code >= 1 && *code <= m_store.ActivityCodeValueCount(k + 1);
        m_table.setCell(Code1Col + k, p, valid ? QString::number(*code) : QString());
    }
    // The rows map: the new row shows the new record once stored.
    if (!StoreGrid()) {
        // The row was refused (a bad cell above it): the new record stays as made.
        return true;
    }
    return true;
}

void ActualTable::DeleteBtnClick()
{
    const platform::RowRange range = m_table.rowRange();
    // The first selected row is taken before the store and is used to put the selection back
    // afterwards.
    const int first = range.first();
    // The current row's Ref must name a stored record, or nothing is stored or deleted.
    if (refOfRow(m_table.row()) == 0) {
        m_messages.error(model::wholeNumberRefusal(m_table.cell(RefCol, m_table.row())), QStringLiteral("Error"));
        return;
    }
    if (!StoreGrid())
        return;
    const int lastRow = m_table.rowCount() - 1;
    const int lo = std::clamp(range.first(), 1, lastRow);
    const int hi = std::clamp(range.last(), 1, lastRow);
    // Positions start at 1, so the table has one slot more than the count and slot 0 stays unused.
    // marked counts each record once even when two selected rows name it.
    std::vector<char> doomed(static_cast<size_t>(m_store.ActualCount()) + 1, 0);
    int marked = 0;
    for (int r = lo; r <= hi; ++r)
        if (const int ref = refOfRow(r)) {
            marked += doomed[static_cast<size_t>(ref)] == 0;
            doomed[static_cast<size_t>(ref)] = 1;
        }
    if (marked > 0) {
        int pos = 0;
        // The predicate ignores the record it is given. pos counts its calls, taking 1 for the
        // first, and decides removal from that position's slot in doomed.
        m_store.Actuals.removeIf([&](const Record&) { return doomed[static_cast<size_t>(++pos)] != 0; });
        RenumberTasks();
        m_changes.modified = true;
        m_changes.redraw = true;
        rollUp();
    }
    FillGrid();
    // The selection ends on the first row of the old range, clamped to the rows that remain.
    const int row = first <= 1 ? 1 : std::min(first, m_table.rowCount() - 1);
    m_table.setRow(row);
    m_table.setRowRange({row, row});
}

void ActualTable::swapRecords(int a, int b)
{
    // Refs follow the positions, so each swapped record takes its new position as its Ref.
    std::swap(m_store.Actuals[a], m_store.Actuals[b]);
    m_store.Actuals[a].Ref = a;
    m_store.Actuals[b].Ref = b;
    rollUp();
    m_changes.modified = true;
}

void ActualTable::MoveRowUpBtnClick()
{
    const int r = m_table.row();
    if (r < 2)
        return;
    // Positions, not grid rows, are swapped, because a filtered grid shows records that are not
    // next to each other in the store.
    const int above = recordOfRow(r - 1);
    const int here = recordOfRow(r);
    if (!StoreGrid())
        return;
    if (m_store.ActualCount() < 2 || above == 0 || here == 0)
        return;
    swapRecords(above, here);
    FillGrid();
    m_table.setRow(r - 1);
}

void ActualTable::MoveRowDownBtnClick()
{
    const int r = m_table.row();
    if (r <= 0 || r >= m_table.rowCount() - 1)
        return;
    const int here = recordOfRow(r);
    const int below = recordOfRow(r + 1);
    if (!StoreGrid())
        return;
    if (m_store.ActualCount() < 2 || here == 0 || below == 0)
        return;
    swapRecords(here, below);
    FillGrid();
    m_table.setRow(r + 1);
}

void ActualTable::AGridRowMoved(int from, int to)
{
    if (from < 1 || to < 1)
        return;
    const int a = recordOfRow(from);
    const int b = recordOfRow(to);
    if (!StoreGrid())
        return;
    if (a == 0 || b == 0 || a == b) {
        FillGrid();
        return;
    }
    // The two records are exchanged, not shifted. Moving row 2 to row 5 swaps those two records,
    // and the records between stay where they are.
    swapRecords(a, b);
    FillGrid();
    m_table.setRow(std::min(to, m_table.rowCount() - 1));
}

void ActualTable::RenumberTasks()
{
    int pos = 0;
    for (Record& rec : m_store.Actuals.records())
        rec.Ref = ++pos;
}

// ---- Sorting ----

namespace {

template <class Key>
std::vector<int> stableOrder(const std::vector<Key>& keys, bool ascending)
{
    // Indices, not keys, are sorted. Descending uses the reversed comparison, so records with
    // equal keys keep their relative order in both directions.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });
    return order;
}

double numericKey(const Record& rec, int col)
{
    switch (col) {
    case WbsCol: return rec.ElementRef;
    case DateFromCol: return rec.DateFrom;
    // Dates sort by the stored values, so DateTo uses the exclusive day, and Kind sorts by its
    // type code.
    case DateToCol: return rec.DateTo;
    case ChgFromCol: return rec.ChainageFrom;
    case ChgToCol: return rec.ChainageTo;
    case DurationCol: return rec.Duration;
    case LengthCol: return rec.Length;
    case RateCol: return rec.AverageRate;
    case KindCol: return rec.Type;
    case ChgFrom2Col: return rec.ChainageFrom2;
    case ChgTo2Col: return rec.ChainageTo2;
    case Length2Col: return rec.Length2;
    case Rate2Col: return rec.AverageRate2;
    case Code1Col: return rec.ActivityCode1;
    case Code2Col: return rec.ActivityCode2;
    case Code3Col: return rec.ActivityCode3;
    default: return 0.0;
    }
}

// Puts the records in the given order (indices 0-based) and renumbers.
void applyOrder(model::ProjectStore& store, const std::vector<int>& order)
{
    // In place, cycle by cycle: each record moves once, and no second array
    // of every record (60 MB at capacity) is taken and filled.
    auto records = store.Actuals.records();
    // order[i] is the old index of the record that moves to slot i. For order {2,0,1}, slot 0
    // takes record 2, slot 2 takes record 1, and slot 1 takes the saved record 0, giving 2, 0, 1.
    std::vector<char> placed(order.size(), 0);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        const Record first = records[start];
        size_t at = start;
        for (;;) {
            placed[at] = 1;
            const auto from = static_cast<size_t>(order[at]);
            if (from == start) {
                records[at] = first;
                break;
            }
            records[at] = records[from];
            at = from;
        }
    }
    // Refs are renumbered after the move, so every Ref equals the record's new position.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].Ref = static_cast<int>(i) + 1;
}

// The description folded once as model::CompareText compares it (a to z as
// A to Z, everything else by its UTF-16 code), so the sort compares plain units.
std::u16string foldedKey(const QString& text)
{
    std::u16string key(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    for (char16_t& c : key)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return key;
}

} // namespace

void ActualTable::SortByColumn(int col)
{
    // Column 0, the Ref column, is not sortable, and an empty store has nothing to order.
    if (col < 1 || col >= ColCount || m_store.ActualCount() == 0)
        return;
    if (!StoreGrid())
        return;
    const bool ascending = m_sortAscending[static_cast<size_t>(col)] == 1;
    const auto records = std::as_const(m_store.Actuals).records();
    std::vector<int> order;
    if (col == DescriptionCol) {
        std::vector<std::u16string> keys;
        keys.reserve(records.size());
        for (const Record& rec : records)
            keys.push_back(foldedKey(model::readField(rec.Description)));
        order = stableOrder(keys, ascending);
    } else {
        std::vector<double> keys;
        keys.reserve(records.size());
        for (const Record& rec : records)
            keys.push_back(numericKey(rec, col));
        order = stableOrder(keys, ascending);
    }
    // The direction flips after each sort, so a second sort of the same column reverses the first.
    m_sortAscending[static_cast<size_t>(col)] = ascending ? 0 : 1;
    applyOrder(m_store, order);
    rollUp();
    m_changes.modified = true;
    const int row = m_table.row();
    FillGrid();
    m_table.setRow(std::min(row, m_table.rowCount() - 1));
}

void ActualTable::SortUpBtnClick()
{
    if (!StoreGrid())
        return;
    // The current order is recorded: each record's SavedSequence takes its position.
    for (Record& rec : m_store.Actuals.records())
        rec.SavedSequence = rec.Ref;
    if (m_store.ActualCount() > 0)
        m_changes.modified = true;
    const int row = m_table.row();
    FillGrid();
    m_table.setRow(std::min(row, m_table.rowCount() - 1));
}

void ActualTable::SortDownBtnClick()
{
    if (!StoreGrid())
        return;
    // Records are put back in ascending SavedSequence order. Equal sequences keep their present
    // order.
    std::vector<std::int32_t> keys;
    for (const Record& rec : std::as_const(m_store.Actuals).records())
        keys.push_back(rec.SavedSequence);
    applyOrder(m_store, stableOrder(keys, true));
    rollUp();
    if (m_store.ActualCount() > 0)
        m_changes.modified = true;
    const int row = m_table.row();
    FillGrid();
    m_table.setRow(std::min(row, m_table.rowCount() - 1));
}

// ---- Clipboard ----

QString ActualTable::copyText() const
{
    return platform::copyTableText(m_table, {QStringLiteral("Actual activities")});
}

bool ActualTable::paste(const QString& text)
{
    if (text.isEmpty())
        return true;
    QStringList headings;
    for (int c = 0; c < ColCount; ++c)
        headings << columnName(c);
    const platform::ClipboardTable pasted =
        platform::readPastedRows(text, m_table, {QStringLiteral("Actual activities")}, headings, model::ActualCapacity);
    if (!pasted.refusal.isEmpty()) {
        m_messages.error(pasted.refusal, QStringLiteral("Error"));
        return false;
    }
    if (pasted.rows.empty())   // blank lines, a heading alone (the Copy of an empty table): nothing changes
        return true;
    const int r = static_cast<int>(pasted.rows.size());
    const QString today = model::formatShortDate(model::StartupDate());

    // Row i becomes record i. A cell that reads as its record's shown value
    // keeps the record's; an empty cell a row needs holds the new record's.
    // Every row is read by the store's rules before the project changes.
    const int count = m_store.ActualCount();
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(r));
    // The sequence advances in a copy and is written to the store only once every row has been
    // accepted.
    std::int32_t nextSeq = m_store.NextActualSeq;
    std::vector<int> endErrors;
    QStringList repairs;
    std::array<QString, ColCount> cells;
    for (int i = 1; i <= r; ++i) {
        const platform::ClipboardRow& row = pasted.rows[static_cast<size_t>(i - 1)];
        const auto refuse = [&](int col, const QString& why) {
            m_messages.error(platform::pasteCellRefusal(row.line, columnName(col), why), QStringLiteral("Error"));
            return false;
        };
        // Pasted row i is compared with existing record i. A row past the count starts from a
        // fresh record with the next sequence and the default labels.
        Record base;
        if (i <= count) {
            base = m_store.Actuals[i];
        } else {
            base.SavedSequence = ++nextSeq;
            base.SetLabelSettings(2, 1, 0, 0.0, 0.0);
        }
        base.Ref = i;
        // Short rows are padded with empty cells, so every column has a text.
        for (int c = 0; c < ColCount; ++c)
            cells[static_cast<size_t>(c)] = c < row.cells.size() ? row.cells[c] : QString();
        const auto cell = [&](int col) -> QString& { return cells[static_cast<size_t>(col)]; };
        const auto fillEmpty = [&](int col, const QString& value) {
            if (cell(col).trimmed().isEmpty())
                cell(col) = value;
        };
        // A row that makes a record and has no dates is a day's work from
        // today, as a new record is. A record's own row is read as typed:
        // an emptied cell there is refused.
        if (i > count) {
            // For example, an empty "Date from" gives the startup day and an empty "Date to" gives
            // the following day. An unreadable "Date from" is copied into "Date to", and both are
            // then refused below.
            const std::optional<double> from = cell(DateFromCol).trimmed().isEmpty()
                                                   ? std::optional<double>(model::StartupDate())
                                                   : readDate(cell(DateFromCol));
            fillEmpty(DateFromCol, today);
            fillEmpty(DateToCol, from ? model::formatShortDate(std::floor(*from) + 1.0) : cell(DateFromCol));
            fillEmpty(ChgFromCol, QStringLiteral("0"));
            fillEmpty(ChgToCol, QStringLiteral("1"));
            fillEmpty(KindCol, QStringLiteral("L"));
        }
        cell(KindCol) = cell(KindCol).trimmed().toUpper();   // as the cell takes its keys
        std::uint32_t edited = 0;
        // A column is edited when it is one paste takes and its text differs from what the base
        // record would show.
        for (int c = 0; c < ColCount; ++c)
            if (pastedColumn(c) && cell(c) != recordText(base, i, c))
                edited |= 1u << c;
        if (edited == 0) {   // the row reads as its record: the record stays as it is
            records.push_back(base);
            continue;
        }

        // A description is judged first as blank text by its role, then by the field width.
        if (edited & (1u << DescriptionCol)) {
            const platform::HeldText held = m_table.heldText(DescriptionCol);
            QString why = platform::blankRefusal(cell(DescriptionCol), held.role);
            if (why.isEmpty())
                why = model::textRefusal(cell(DescriptionCol), held.width);
            if (!why.isEmpty())
                return refuse(DescriptionCol, why);
        }
        // Unlike StoreGrid, a paste refuses an unreadable date instead of keeping the record's
        // own.
        for (const int c : {DateFromCol, DateToCol})
            if ((edited & (1u << c)) && !readDate(cell(c)))
                return refuse(c, model::dateRefusal());
        const QString& kind = cell(KindCol);
        if (kind != QLatin1String("L") && kind != QLatin1String("B") && kind != QLatin1String("M"))
            return refuse(KindCol, kindRefusal(kind));
        // A WBS or code number outside its list goes back to the first item.
        const std::pair<int, int> lists[] = {{WbsCol, m_store.ElementCount()},
                                             {Code1Col, m_store.ActivityCodeValueCount(1)},
                                             {Code2Col, m_store.ActivityCodeValueCount(2)},
                                             {Code3Col, m_store.ActivityCodeValueCount(3)}};
        // A number outside its list is put back and noted. A WBS of 99 with 10 elements becomes 1,
        // and an out-of-range code becomes empty.
        for (const auto& [col, size] : lists) {
            const std::optional<int> v = model::parseInteger(cell(col));
            if ((edited & (1u << col)) && v && (*v < (col == WbsCol ? 1 : 0) || *v > size)) {
                repairs << QStringLiteral("line %1, \"%2\" %3 put back to %4")
                               .arg(row.line)
                               .arg(columnName(col), cell(col).trimmed(), col == WbsCol ? QStringLiteral("1") : QStringLiteral("none"));
                cell(col) = col == WbsCol ? QStringLiteral("1") : QString();
            }
        }

        Record rec = base;
        RowIssues issues;
        if (const auto bad = readRow(cell, edited, rec, issues)) {
            const QString& t = cell(*bad);
            const bool whole = *bad == WbsCol || *bad == Code1Col || *bad == Code2Col || *bad == Code3Col;
            if (!issues.why.isEmpty())
                return refuse(*bad, issues.why);
            return refuse(*bad, whole ? model::wholeNumberRefusal(t) : model::numberRefusal(t));
        }
        // Every edited cell read as the record's value, so the record is kept byte for byte.
        if ((edited & ~issues.kept) == 0) {   // every cell read as its record's value
            records.push_back(base);
            continue;
        }
        if (issues.endBeforeStart)
            endErrors.push_back(i);
        records.push_back(rec);
    }

    // Nothing has been written before this check, so declining it leaves the project unchanged.
    if (!platform::pasteMayReplace(m_messages, count, r, QStringLiteral("actuals")))
        return false;
    // Records past the pasted row count are dropped. The rest are overwritten in place or
    // appended.
    m_store.Actuals.truncate(r);
    m_store.Actuals.reserve(r);
    for (int i = 0; i < r; ++i) {
        if (i < m_store.ActualCount())
            m_store.Actuals[i + 1] = records[static_cast<size_t>(i)];
        else
            (void)m_store.Actuals.add(records[static_cast<size_t>(i)]);
    }
    m_store.NextActualSeq = nextSeq;
    if (!endErrors.empty())
        m_messages.warning(QStringLiteral("Task %1 - End date cannot be earlier than start date").arg(rowList(endErrors)),
                           QStringLiteral("Warning"));
    if (!repairs.isEmpty())
        m_messages.warning(platform::pasteRepairs(r, repairs));
    // The WBS filter is cleared and the grid refilled, so every pasted record shows. The StoreGrid
    // that follows then recomputes the header dates over every record.
    m_filters.wbs = 0;
    m_filledCount = m_store.ActualCount();
    m_edited.clear();
    // The header dates follow through the store's pass over every record.
    FillGrid();
    StoreGrid();
    rollUp();
    m_changes.modified = true;
    m_changes.redraw = true;
    return true;
}

// ---- Keys and drawing ----

QChar ActualTable::acceptKey(int col, QChar typed)
{
    // Backspace is passed in every column, including those that take no other key.
    if (typed == QChar(u'\b'))
        return typed;
    switch (col) {
    // A number cell takes every key: a text that does not read is refused
    // when the row is stored, never read as another number.
    case WbsCol:
    case Code1Col:
    case Code2Col:
    case Code3Col:
    case ChgFromCol:
    case ChgToCol:
    case ChgFrom2Col:
    case ChgTo2Col:
        return typed;
    // Only L, B and M are accepted in Kind, upper-cased whatever case was typed.
    case KindCol: {
        const QChar upper = typed.toUpper();
        return upper == u'L' || upper == u'B' || upper == u'M' ? upper : QChar();
    }
    // Duration, lengths and rates are derived from other values, so they take no typing.
    case DurationCol:
    case LengthCol:
    case RateCol:
    case Length2Col:
    case Rate2Col:
        return QChar();
    default:
        return typed;
    }
}

void ActualTable::keyDown(Key key)
{
    // Enter stores, and in an empty table then makes the first record as any key does.
    if (key == Key::Enter && !StoreGrid())
        return;
    // In an empty table any key that gets past the Enter store makes the first record, and no row
    // is appended.
    if (firstRecordByKey()) {
        createFirstRecord(FirstBy::Key);
        return;
    }
    // appendRow checks canAppend itself, so Down on any row but the last adds nothing.
    if (key == Key::Down)
        appendRow();
}

void ActualTable::click()
{
    // A click only makes a record in an empty table. Its cells then get zeroed second-pair values
    // as well as the line defaults.
    if (emptyTable())
        createFirstRecord(FirstBy::Click);
}

QString ActualTable::drawText(int col, int row) const
{
    const QString text = m_table.cell(col, row);
    // The heading row and empty cells are drawn exactly as they stand.
    if (row < 1 || text.isEmpty())
        return text;
    switch (col) {
    // Chainage and length cells that parse are drawn with the header's length pattern. The cell
    // text itself is never changed.
    case ChgFromCol:
    case ChgToCol:
    case LengthCol:
    case ChgFrom2Col:
    case ChgTo2Col:
    case Length2Col:
        // Text that is no number yet (being typed, pasted) is drawn as it stands.
        if (const auto value = model::parseNumber(text))
            return model::formatByPattern(*value, m_formats.length);
        return text;
    default:
        return text;
    }
}

Qt::Alignment ActualTable::columnAlignment(int col)
{
    switch (col) {
    // Description is left aligned, numeric columns right aligned, and all others centred.
    case DescriptionCol: return Qt::AlignLeft;
    case ChgFromCol:
    case ChgToCol:
    case DurationCol:
    case LengthCol:
    case RateCol:
    case ChgFrom2Col:
    case ChgTo2Col:
    case Length2Col:
    case Rate2Col: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

// ---- Details pane ----

int ActualTable::detailsPosition() const
{
    const QString ref = m_table.cell(RefCol, m_table.row());
    // An empty Ref shows record 1, and an unreadable one gives 0, which details treats as no
    // record.
    if (ref.isEmpty())
        return 1;
    return model::parseInteger(ref).value_or(0);
}

Details ActualTable::details(int position) const
{
    Details d;
    // Both dates default to the startup day, so an empty pane still shows valid dates.
    d.dateFrom = d.dateTo = model::StartupDate();
    if (m_store.ActualCount() == 0 || !m_store.Actuals.contains(position))
        return d;
    const Record& rec = m_store.Actuals[position];
    const QString& len = m_formats.length;
    const QString& rate = m_formats.rate;
    d.empty = false;
    d.ref = QString::number(rec.Ref);
    d.description = model::readField(rec.Description);
    // wbsIndex is 0-based, one below the element's position.
    d.wbsIndex = rec.ElementRef - 1;
    d.dateFrom = rec.DateFrom;
    d.dateTo = shownEnd(rec);
    d.chgFrom = model::formatByPattern(rec.ChainageFrom, len);
    d.chgTo = model::formatByPattern(rec.ChainageTo, len);
    d.kind = rec.Type;
    d.duration = model::formatByPattern(rec.Duration, QStringLiteral("0"));
    d.length = model::formatByPattern(rec.Length, len);
    d.rate = model::formatByPattern(rec.AverageRate, rate);
    if (rec.Type == Record::Box) {
        d.chgFrom2 = model::formatByPattern(rec.ChainageFrom2, len);
        d.chgTo2 = model::formatByPattern(rec.ChainageTo2, len);
        d.length2 = model::formatByPattern(rec.Length2, len);
        d.rate2 = model::formatByPattern(rec.AverageRate2, rate);
    }
    d.codes = {rec.ActivityCode1, rec.ActivityCode2, rec.ActivityCode3};
    d.startDate = model::formatShortDate(rec.DateFrom);
    d.endDate = model::formatShortDate(shownEnd(rec));
    // The local values repeat the shown chainages, and the global ones come from the model's
    // conversion for this position.
    d.localFrom = d.chgFrom;
    d.localTo = d.chgTo;
    d.globalFrom = model::formatByPattern(model::ActualGlobalChainageFrom(m_store, position), len);
    d.globalTo = model::formatByPattern(model::ActualGlobalChainageTo(m_store, position), len);
    d.sumDuration = d.duration;
    d.sumLength = d.length;
    d.sumRate = d.rate;
    // Boxes and milestones both fill the second local and global pair; the box block above fills
    // only the second-pair cells.
    if (rec.Type != Record::Line) {
        d.localFrom2 = model::formatByPattern(rec.ChainageFrom2, len);
        d.localTo2 = model::formatByPattern(rec.ChainageTo2, len);
        d.globalFrom2 = model::formatByPattern(model::ActualGlobalChainageFrom2(m_store, position), len);
        d.globalTo2 = model::formatByPattern(model::ActualGlobalChainageTo2(m_store, position), len);
        d.sumLength2 = model::formatByPattern(rec.Length2, len);
        d.sumRate2 = model::formatByPattern(rec.AverageRate2, rate);
    }
    return d;
}

void ActualTable::setKindOfCurrentRow(int kind)
{
    const int row = m_table.row();
    // Any kind other than box clears the second chainage, length and rate cells.
    if (kind != Record::Box)
        for (int c = ChgFrom2Col; c <= Rate2Col; ++c)
            m_table.setCell(c, row, QString());
    m_table.setCell(KindCol, row, kindText(kind));
    if (kind == Record::Box) {
        // A row that names a record gets that record's second chainages back. The second length
        // and rate cells stay empty.
        if (const int ref = refOfRow(row)) {
            // General number text, as the fill writes it: nothing is rounded away.
            const Record& rec = m_store.Actuals[ref];
            m_table.setCell(ChgFrom2Col, row, model::generalNumber(rec.ChainageFrom2));
            m_table.setCell(ChgTo2Col, row, model::generalNumber(rec.ChainageTo2));
        }
    }
}

void ActualTable::setCurrentCell(int col, const QString& text)
{
    // Writes into the selected row of the grid.
    m_table.setCell(col, m_table.row(), text);
}

} // namespace actuals
