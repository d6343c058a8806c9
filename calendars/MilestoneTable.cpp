/*
 * Keeps a text table in step with one of the project's two milestone lists, by date or by
 * chainage, chosen at construction. FillGrid formats every record into rows through cellText.
 * Typing stays as text until applyRow, applyPosition or StoreGrid converts it through convertCell,
 * and only cells marked in m_edited are converted, so an untouched cell never overwrites its
 * record with the shortened value it shows. m_typing holds a copy of the record taken when typing
 * in a cell begins, so a refused key release can put the record back; fills and inserts drop that
 * copy. InsertRow and DeleteMilestone keep row n, record n's Ref and the Ref cell equal to n.
 */
#include "calendars/MilestoneTable.h"

#include "model/ColourText.h"
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"

#include <cmath>
#include <ranges>
#include <vector>

namespace calendars {

MilestoneTable::MilestoneTable(model::ProjectStore& store, MilestoneKind kind)
    : m_store(store)
    , m_kind(kind)
{
    // Headings follow Col order, one per column; only the third changes with the kind, so one
    // class serves both editors.
    const char* headings[ColCount] = {"Ref", "Description", kind == MilestoneKind::Date ? "Date" : "Chainage",
                                      "Show", "Label Position (%)", "Line colour", "Line width"};
    for (int col = 0; col < ColCount; ++col)
        m_table.setHeading(col, QString::fromLatin1(headings[col]));
    // The description is the milestone's label on the chart: a free text.
    m_table.setHeldText(DescriptionCol, {MilestoneTextLength + 1, platform::TextRole::Free});
}

int MilestoneTable::count() const
{
    return m_kind == MilestoneKind::Date ? m_store.DateMilestoneCount() : m_store.ChgMilestoneCount();
}

model::MilestoneFields* MilestoneTable::record(int n)
{
    if (m_kind == MilestoneKind::Date)
        return m_store.DateMilestones.find(n);
    return m_store.ChgMilestones.find(n);
}

bool MilestoneTable::showsTicked(const QString& text)
{
    // Only the three prefixes a user passes through on the way to "yes" give true; "no", the empty
    // text and anything else give false.
    return text == QLatin1String("y") || text == QLatin1String("ye") || text == QLatin1String("yes");
}

QString MilestoneTable::cellText(int rec, int col) const
{
    // rec counts from 0 and milestones from 1, so record rec + 1 fills table row rec + 1. The
    // const_cast only reaches record(), which has no const overload, and nothing is written
    // through it here.
    const model::MilestoneFields* m = const_cast<MilestoneTable*>(this)->record(rec + 1);
    if (!m)
        return {};
    switch (col) {
    // The Ref cell shows the row's number, not the record's Ref field; InsertRow, StoreGrid and
    // DeleteMilestone keep the two equal.
    case RefCol: return QString::number(rec + 1);
    case DescriptionCol: return model::readField(m->Text);
    case PositionCol:
        // A date shows as a short date only, so a time of day held in Position is not shown;
        // convertCell keeps that time when the day is unchanged.
        return m_kind == MilestoneKind::Date ? model::formatShortDate(m->Position) : model::generalNumber(m->Position);
    case ShowCol: return m->Shown ? QStringLiteral("yes") : QStringLiteral("no");
    case LabelCol: return QString::number(m->LabelPosition);
    case ColourCol: return QString::number(m->LineColour);
    case WidthCol: return QString::number(m->LineWidth);
    default: return {};
    }
}

void MilestoneTable::FillGrid()
{
    // The rows may show other milestones now.
    m_typing.reset();
    m_table.fill(count(), [this](int rec, int col) { return cellText(rec, col); });
    // With no milestones the table keeps one row, as the class comment says, and its Ref cell is
    // emptied so that it names no milestone.
    if (count() == 0)
        m_table.setCell(RefCol, 1, QString());
}

bool MilestoneTable::InsertRow(int a)
{
    const int n = count();
    // a = n + 1 appends, so with n = 3 the allowed rows are 1 to 4.
    if (n >= model::MilestoneCapacity || a < 1 || a > n + 1)
        return false;
    // The snapshot's row is about to hold other text, so it is dropped. The loop below then copies
    // from the bottom up so that each row is read before it is overwritten: with n = 3 and a = 2,
    // row 4 takes row 3, then row 3 takes row 2. The Ref column is left out and renumbered
    // afterwards.
    m_typing.reset();
    // Rows keep text not stored yet: move the cells down rather than refill.
    for (int row = n + 1; row > a; --row)
        for (int col = DescriptionCol; col < ColCount; ++col)
            m_table.setCell(col, row, m_table.cell(col, row - 1));
    bool inserted = false;
    // A new date milestone starts at the project's DefaultDate; a new chainage milestone takes
    // ChgMilestone's own defaults.
    if (m_kind == MilestoneKind::Date) {
        model::DateMilestone fresh;
        fresh.Position = m_store.DefaultDate;
        inserted = m_store.DateMilestones.insert(a, fresh);
    } else {
        inserted = m_store.ChgMilestones.insert(a, model::ChgMilestone());
    }
    if (!inserted)
        return false;
    // Records sit in rows 1 upward, so n + 1 records need n + 2 rows.
    m_table.setRowCount(n + 2);
    // Every record from a on moved down one place, so both the Ref cells and the records' Ref
    // fields are renumbered 1..n+1.
    for (int row = 1; row <= n + 1; ++row) {
        m_table.setCell(RefCol, row, QString::number(row));
        record(row)->Ref = row;
    }
    // Only row a takes the new record's formatted defaults; the other rows keep the text moved
    // into them.
    for (int col = DescriptionCol; col < ColCount; ++col)
        m_table.setCell(col, a, cellText(a - 1, col));
    return true;
}

// Writes only col's field into m. A refusal returns before that field is written, and the caller
// decides whether writes from earlier columns stand.
QString MilestoneTable::convertCell(int row, int col, model::MilestoneFields& m) const
{
    const QString text = m_table.cell(col, row);
    switch (col) {
    case RefCol: break;
    // The text is cut to MilestoneTextLength (39) characters, one fewer than the held-text size
    // set in the constructor.
    case DescriptionCol: model::writeField(m.Text, text.left(MilestoneTextLength)); break;
    case PositionCol:
        if (m_kind == MilestoneKind::Date) {
            const model::Reading<double> date = model::readDate(text, model::DayNumbers::Taken);
            if (!date.taken())
                return date.refusal;
            // The cell shows the day alone: a time of day the record holds
            // stays while the cell still shows its day.
            if (*date.value != model::wholeDay(m.Position))
                m.Position = *date.value;
        } else {
            const model::Reading<double> value = model::readNumber(text);
            if (!value.taken())
                return value.refusal;
            m.Position = *value.value;
        }
        break;
    case ShowCol: {
        // Its two words alone: any other text refused, never read as "no".
        const model::Reading<bool> word = model::readWord(text, QStringLiteral("yes"), QStringLiteral("no"));
        if (!word.taken())
            return word.refusal;
        m.Shown = *word.value ? 1 : 0;
        break;
    }
    case LabelCol: {
        const model::Reading<std::int32_t> value = model::readWholeNumber(text);
        if (!value.taken())
            return value.refusal;
        m.LabelPosition = *value.value;
        break;
    }
    case WidthCol: {
        // The drawn-size range comes from the LineWidth field of the list's own record type, so
        // each kind is checked against its own range.
        const model::DrawnRange range = m_kind == MilestoneKind::Date
                                            ? model::sizeRange<model::DateMilestone>(&model::DateMilestone::LineWidth)
                                            : model::sizeRange<model::ChgMilestone>(&model::ChgMilestone::LineWidth);
        const model::Reading<std::int32_t> value = model::readDrawnSize(text, range);
        if (!value.taken())
            return value.refusal;
        m.LineWidth = *value.value;
        break;
    }
    case ColourCol: {
        // A colour text that does not read is refused with the whole-number message.
        const std::optional<model::Colour> colour = model::colourFromText(text);
        if (!colour)
            return model::wholeNumberRefusal(text);
        m.LineColour = *colour;
        break;
    }
    default: break;
    }
    return {};
}

// m_edited gives each row a bit mask with bit col set once that cell was typed in. For example,
// typing only in LabelCol sets bit 4, and every other column of the row returns empty here.
QString MilestoneTable::typedCell(int row, int col, model::MilestoneFields& m) const
{
    // A cell not typed in keeps its record's value: a position shown in 15
    // digits, or a date without its time, is not cut to what is shown.
    return (m_edited.of(row) >> col & 1u) != 0 ? convertCell(row, col, m) : QString();
}

// Checks every typed cell first. It then converts into copies of the records and writes them back
// only after all rows are built, so a store changes either every row or none.
std::optional<platform::CellRefusal> MilestoneTable::StoreGrid()
{
    if (std::optional<platform::CellRefusal> refused = refusal())
        return refused;
    const int n = count();
    std::vector<model::MilestoneFields> converted;
    converted.reserve(static_cast<std::size_t>(n));
    for (int row = 1; row <= n; ++row) {
        // Starting from the record keeps every untyped field as stored. Ref is set to the row so
        // that the records stay numbered 1..n.
        model::MilestoneFields m = *record(row);
        m.Ref = row;
        // Every typed cell converts: refusal() read them all.
        for (int col = DescriptionCol; col < ColCount; ++col)
            (void)typedCell(row, col, m);
        converted.push_back(m);
    }
    for (int row = 1; row <= n; ++row)
        *record(row) = converted[static_cast<std::size_t>(row - 1)];
    return std::nullopt;
}

// Each cell is converted into a throwaway copy of its record, so judging stores nothing. The Ref
// column is never judged.
std::optional<platform::CellRefusal> MilestoneTable::refusal() const
{
    return platform::firstRefusal(1, count(), std::views::iota(int{DescriptionCol}, int{ColCount}),
                                  [this](int col, int row) {
                                      model::MilestoneFields m = *const_cast<MilestoneTable*>(this)->record(row);
                                      return typedCell(row, col, m);
                                  });
}

// Puts the record's formatted value back in the refused cell; a row without a record keeps its
// text.
void MilestoneTable::dropRefused(const platform::CellRefusal& refused)
{
    if (record(refused.row))
        m_table.restoreCell(refused.col, refused.row, cellText(refused.row - 1, refused.col), false);
}

// The record is copied only when typing moves to another cell. Repeated key releases in one cell
// keep the first copy, so a text that stops reading after several keys restores the record as it
// was before the first key in that cell.
std::optional<platform::CellRefusal> MilestoneTable::applyRow(int row, int fromCol)
{
    model::MilestoneFields* m = record(row);
    if (!m)
        return std::nullopt;
    if (!m_typing || m_typing->row != row || m_typing->col != fromCol)
        m_typing = Typing{row, fromCol, *m};
    // Column 0 is the Ref, which never converts, so the loop starts at column 1 at the earliest.
    for (int col = std::max(fromCol, 1); col < ColCount; ++col) {
        if (col == PositionCol || (m_edited.of(row) >> col & 1u) == 0)
            continue;
        // A show cell on its way to a word ("y", "ye") changes nothing yet.
        if (col == ShowCol && !cellRefusal(col, row).isEmpty())
            continue;
        // Restoring the snapshot also undoes the columns converted earlier in this pass, because
        // the snapshot was taken before them.
        if (QString refused = convertCell(row, col, *m); !refused.isEmpty()) {
            *m = m_typing->before;
            return platform::CellRefusal{row, col, std::move(refused)};
        }
    }
    return std::nullopt;
}

QString MilestoneTable::cellRefusal(int col, int row) const
{
    // Rows outside 1..count, such as the blank row of an empty list, never refuse.
    if (row < 1 || row > count())
        return {};
    // Typed, the show cell takes its two words: "y" ticks the box on the
    // way to "yes", yet it is no word of its own.
    if (col == ShowCol)
        return model::readWord(m_table.cell(col, row), QStringLiteral("yes"), QStringLiteral("no")).refusal;
    // The other columns convert into a zeroed scratch record, so judging writes nothing to the
    // project; the date's day comparison only touches the scratch copy.
    model::MilestoneFields scratch{};
    return convertCell(row, col, scratch);
}

std::optional<platform::CellRefusal> MilestoneTable::applyPosition(int row)
{
    model::MilestoneFields* m = record(row);
    if (!m)
        return std::nullopt;
    // Only a typed position cell converts. On success the record takes the value at once, with no
    // snapshot kept to restore.
    if (QString refused = typedCell(row, PositionCol, *m); !refused.isEmpty())
        return platform::CellRefusal{row, PositionCol, std::move(refused)};
    return std::nullopt;
}

std::optional<platform::CellRefusal> MilestoneTable::DeleteMilestone(int r)
{
    // Storing first moves typed text in the other rows into their records before FillGrid rebuilds
    // the table from them.
    if (auto failure = StoreGrid())
        return failure;
    if (m_kind == MilestoneKind::Date)
        (void)m_store.DateMilestones.remove(r);
    else
        (void)m_store.ChgMilestones.remove(r);
    // The records after r moved up one place, so they are renumbered to keep record n's Ref equal
    // to n.
    for (int n = 1; n <= count(); ++n)
        record(n)->Ref = n;
    FillGrid();
    return std::nullopt;
}

} // namespace calendars
