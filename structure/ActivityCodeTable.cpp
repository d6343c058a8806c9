#include "structure/ActivityCodeTable.h"

#include "model/ColourText.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "platform/Clipboard.h"
#include "platform/HeldText.h"
#include "platform/TableClipboard.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>

namespace structure {

namespace {

constexpr std::array<const char*, ActivityCodeTable::Columns> kHeadings = {
    "Ref", "Description", "Planned colour", "Planned line width", "Planned line style", "Planned hatch style",
    "Actual colour", "Actual line width", "Actual line style", "Actual hatch style"};

constexpr int LineStyles = 4;
constexpr int HatchStyles = 8;

bool isColourColumn(int col)
{
    return col == 2 || col == 6;
}

// The list a style column's number is a position in: 0 for other columns.
int styleListSize(int col)
{
    switch (col) {
    case 4: case 8: return LineStyles;
    case 5: case 9: return HatchStyles;
    default: return 0;
    }
}

std::optional<int> wholeNumber(const QString& text)
{
    return model::readWholeNumber(text).value;
}

QString valueText(const model::ActivityCodeValue& v, int col)
{
    switch (col) {
    case 0: return QString::number(v.Ref);
    case 1: return model::readField(v.Description);
    case 2: return QString::number(v.PlannedColour);
    case 3: return QString::number(v.PlannedWidth);
    case 4: return QString::number(v.PlannedLineStyle);
    case 5: return QString::number(v.PlannedHatchStyle);
    case 6: return QString::number(v.ActualColour);
    case 7: return QString::number(v.ActualWidth);
    case 8: return QString::number(v.ActualLineStyle);
    case 9: return QString::number(v.ActualHatchStyle);
    default: return {};
    }
}

int listPosition(const QString& text, int size)
{
    const std::optional<int> n = wholeNumber(text);
    return n && *n >= 1 && *n <= size ? *n - 1 : -1;
}

// What a number cell would store, or why it is refused: the widths are
// drawn sizes, the styles whole numbers.
QString refusalOf(int col, const QString& text)
{
    if (isColourColumn(col))
        return model::colourFromText(text) ? QString() : model::wholeNumberRefusal(text);
    if (col == 3)
        return model::readDrawnSize(text, model::sizeRange(&model::ActivityCodeValue::PlannedWidth)).refusal;
    if (col == 7)
        return model::readDrawnSize(text, model::sizeRange(&model::ActivityCodeValue::ActualWidth)).refusal;
    // A style outside its list would be put back to the first by the reader.
    return model::readListItem(text, 1, styleListSize(col), std::nullopt).refusal;
}

// The row a code without values shows: value 1 as it would be made.
const std::array<QString, ActivityCodeTable::Columns>& placeholderRow()
{
    static const std::array<QString, ActivityCodeTable::Columns> row = {
        QStringLiteral("1"), {}, QString::number(0xFF0000), {}, QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("255"), {}, QStringLiteral("0"), QStringLiteral("0")};
    return row;
}

TableMessage refusedAt(const platform::CellRefusal& refused)
{
    return TableMessage{refused.message, {}, refused};
}

} // namespace

ActivityCodeTable::ActivityCodeTable(model::ProjectStore& store, int code)
    : m_store(store)
    , m_code(std::clamp(code, 1, model::ActivityCodeCount))
    , m_table(Columns)
{
    for (int col = 0; col < Columns; ++col)
        m_table.setHeading(col, QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)]));
    // The description is what names the value in the pickers, legends and reports.
    m_table.setHeldText(1, {sizeof(model::ActivityCodeValue::Description), platform::TextRole::Name});
}

int ActivityCodeTable::valueCount() const
{
    return m_store.ActivityCodeValueCount(m_code);
}

void ActivityCodeTable::fill()
{
    const int row = m_table.row();
    const int col = m_table.col();
    const int count = valueCount();
    if (count == 0) {
        m_table.clear();
        for (int c = 0; c < Columns; ++c)
            m_table.setCell(c, 1, placeholderRow()[static_cast<std::size_t>(c)]);
    } else {
        const model::ActivityCodeValueList& values = m_store.ActivityCodeValues[m_code];
        m_table.fill(count, [&values](int record, int c) { return valueText(values[record + 1], c); });
    }
    m_table.setCurrent(std::max(col, 1), std::clamp(row, 1, m_table.rowCount() - 1));
}

std::optional<TableMessage> ActivityCodeTable::makeFirstValue()
{
    // What was typed on the placeholder row is the new value's; it is judged
    // before the value is made, so a refusal leaves the code without values.
    if (!placeholderNamed())
        return refusedAt(platform::CellRefusal{1, 1, platform::blankRefusal(m_table.cell(1, 1), platform::TextRole::Name)});
    std::array<QString, Columns> typed;
    for (int c = 1; c < Columns; ++c) {
        const QString text = m_table.cell(c, 1);
        if (text == placeholderRow()[static_cast<std::size_t>(c)])
            continue;
        if (QString refused = c >= 2 ? refusalOf(c, text) : QString(); !refused.isEmpty())
            return refusedAt(platform::CellRefusal{1, c, std::move(refused)});
        typed[static_cast<std::size_t>(c)] = text;
    }
    (void)m_store.InsertActivityCodeValue(m_code, 1);
    fill();
    for (int c = 1; c < Columns; ++c)
        if (const QString& text = typed[static_cast<std::size_t>(c)]; !text.isNull())
            m_table.setCell(c, 1, text);
    return std::nullopt;
}

bool ActivityCodeTable::placeholderTyped() const
{
    if (valueCount() > 0)
        return false;
    for (int c = 1; c < Columns; ++c)
        if (m_table.cell(c, 1) != placeholderRow()[static_cast<std::size_t>(c)])
            return true;
    return false;
}

std::optional<TableMessage> ActivityCodeTable::store()
{
    // A code without values gains value 1 from what was typed on its row.
    if (placeholderTyped())
        if (auto error = makeFirstValue())
            return error;
    const int count = valueCount();
    // Every cell is converted before anything is stored.
    if (const std::optional<platform::CellRefusal> refused = refusal())
        return refusedAt(*refused);
    model::ActivityCodeValueList& values = m_store.ActivityCodeValues[m_code];
    for (int r = 1; r <= count; ++r) {
        model::ActivityCodeValue& v = values[r];
        v.Ref = r;
        model::writeField(v.Description, m_table.cell(1, r));
        v.PlannedColour = *model::colourFromText(m_table.cell(2, r));
        v.PlannedWidth = *wholeNumber(m_table.cell(3, r));
        v.PlannedLineStyle = *wholeNumber(m_table.cell(4, r));
        v.PlannedHatchStyle = *wholeNumber(m_table.cell(5, r));
        v.ActualColour = *model::colourFromText(m_table.cell(6, r));
        v.ActualWidth = *wholeNumber(m_table.cell(7, r));
        v.ActualLineStyle = *wholeNumber(m_table.cell(8, r));
        v.ActualHatchStyle = *wholeNumber(m_table.cell(9, r));
    }
    return std::nullopt;
}

QString ActivityCodeTable::cellRefusal(int col, int row) const
{
    if (row < 1 || row > valueCount() || col < 1 || col >= Columns)
        return {};
    // A value's name is judged where it was typed: one a file held blank stays.
    if (const platform::HeldText held = m_table.heldText(col); held.holdsText())
        return m_table.cellWritten(col, row) ? platform::blankRefusal(m_table.cell(col, row), held.role) : QString();
    return refusalOf(col, m_table.cell(col, row));
}

std::optional<platform::CellRefusal> ActivityCodeTable::refusal() const
{
    return platform::firstRefusal(1, valueCount(), std::views::iota(1, int{Columns}),
                                  [this](int col, int row) { return cellRefusal(col, row); });
}

void ActivityCodeTable::dropRefused(const platform::CellRefusal& refused)
{
    const model::ActivityCodeValueList& values = m_store.ActivityCodeValues[m_code];
    if (values.contains(refused.row))
        m_table.setCell(refused.col, refused.row, valueText(values[refused.row], refused.col));
}

std::optional<std::int32_t> ActivityCodeTable::cellColour(int col, int row) const
{
    return model::colourFromText(m_table.cell(col, row));
}

ValueDetails ActivityCodeTable::details() const
{
    const int r = m_table.row();
    ValueDetails d;
    d.ref = m_table.cell(0, r);
    d.description = m_table.cell(1, r);
    d.plannedColour = cellColour(2, r).value_or(0xFF0000);
    d.plannedWidth = m_table.cell(3, r);
    d.plannedLineStyle = listPosition(m_table.cell(4, r), LineStyles);
    d.plannedHatch = listPosition(m_table.cell(5, r), HatchStyles);
    d.actualColour = cellColour(6, r).value_or(255);
    d.actualWidth = m_table.cell(7, r);
    d.actualLineStyle = listPosition(m_table.cell(8, r), LineStyles);
    d.actualHatch = listPosition(m_table.cell(9, r), HatchStyles);
    return d;
}

std::optional<TableMessage> ActivityCodeTable::refuseWhenFull(int adding) const
{
    if (valueCount() + adding > model::CodeValueCapacity)
        return TableMessage{QString::fromLatin1(NoMoreValuesMessage), QStringLiteral("Warning"), {}};
    return std::nullopt;
}

bool ActivityCodeTable::valueInUse(int v) const
{
    const auto uses = [this, v](const auto& r) {
        const int value = m_code == 1 ? r.ActivityCode1 : m_code == 2 ? r.ActivityCode2 : r.ActivityCode3;
        return value == v;
    };
    return std::any_of(m_store.Planned.begin(), m_store.Planned.end(), uses)
        || std::any_of(m_store.Actuals.begin(), m_store.Actuals.end(), uses);
}

void ActivityCodeTable::click()
{
    // A code value is not made without its name: the placeholder with none
    // typed makes nothing.
    if (valueCount() == 0 && m_table.row() == 1 && placeholderNamed())
        (void)makeFirstValue();
}

bool ActivityCodeTable::placeholderNamed() const
{
    return platform::blankRefusal(m_table.cell(1, 1), m_table.heldText(1).role).isEmpty();
}

std::optional<TableMessage> ActivityCodeTable::downOnLastRow()
{
    // An empty list gains its first value from a name typed on the
    // placeholder, and no value after it.
    if (valueCount() == 0) {
        if (!placeholderNamed())
            return std::nullopt;
        return makeFirstValue();
    }
    if (auto refused = refuseWhenFull(1))
        return refused;
    if (auto error = store())
        return error;
    const int position = valueCount() + 1;
    (void)m_store.InsertActivityCodeValue(m_code, position);
    fill();
    m_table.setRow(position);
    return std::nullopt;
}

std::optional<TableMessage> ActivityCodeTable::add()
{
    if (auto refused = refuseWhenFull(1))
        return refused;
    if (auto error = store())
        return error;
    const int position = std::clamp(m_table.row(), 1, valueCount() + 1);
    if (!m_store.InsertActivityCodeValue(m_code, position))
        return std::nullopt;
    // The store leaves the moved value's content in the new slot; Add gives
    // the new value the store's defaults, as the Down key and the first click do.
    model::ActivityCodeValue fresh(m_code, position, m_store.Project.DefaultLineWidth);
    model::writeField(fresh.Description, QString());
    m_store.ActivityCodeValues[m_code][position] = fresh;
    fill();
    m_table.setRow(position);
    return std::nullopt;
}

std::optional<TableMessage> ActivityCodeTable::deleteCurrent()
{
    std::optional<TableMessage> result;
    if (valueCount() > 1) {
        if (auto error = store())
            return error;
        const int n = m_table.row();
        if (n >= 1 && n <= valueCount()) {
            if (valueInUse(n))
                result = TableMessage{QString::fromLatin1(CodeInUseMessage), QStringLiteral("Message"), {}};
            else
                (void)m_store.DeleteActivityCodeValue(m_code, n);
        }
    }
    fill();
    return result;
}

std::optional<TableMessage> ActivityCodeTable::moveUp()
{
    const int r = m_table.row();
    if (r < 2 || r > valueCount())
        return std::nullopt;
    if (auto error = store())
        return error;
    (void)m_store.SwapActivityCodeValues(m_code, r - 1, r);
    fill();
    m_table.setRow(r - 1);
    return std::nullopt;
}

std::optional<TableMessage> ActivityCodeTable::moveDown()
{
    const int r = m_table.row();
    if (r < 1 || r >= valueCount())
        return std::nullopt;
    if (auto error = store())
        return error;
    (void)m_store.SwapActivityCodeValues(m_code, r, r + 1);
    fill();
    m_table.setRow(r + 1);
    return std::nullopt;
}

QString ActivityCodeTable::copyText(const QString& title) const
{
    // An empty code's placeholder row is no value: pasted back it would make one.
    return platform::formatClipboardTable({title}, platform::tableRows(m_table, 0, valueCount(), 0, Columns - 1));
}

std::optional<TableMessage> ActivityCodeTable::paste(const QString& text, const QString& title, bool hasText)
{
    if (!hasText || text.isEmpty())
        return TableMessage{QString::fromLatin1(NothingToPasteMessage), QStringLiteral("Warning"), {}};
    QStringList headings;
    for (int c = 0; c < Columns; ++c)
        headings << m_table.heading(c);
    const platform::ClipboardTable pasted =
        platform::readPastedRows(text, m_table, {title}, headings, model::CodeValueCapacity);
    // Every cell is read as the store reads it before the list changes.
    QString refused = pasted.refusal;
    if (refused.isEmpty())
        refused = platform::firstRefusedCell(pasted, headings, [this](int col, const QString& cell) {
            if (const platform::HeldText held = m_table.heldText(col); held.holdsText()) {
                const QString blank = platform::blankRefusal(cell, held.role);
                return blank.isEmpty() ? model::textRefusal(cell, held.width) : blank;
            }
            return col >= 2 ? refusalOf(col, cell) : QString();
        }, valueCount() > 0 ? &m_table : nullptr);
    if (!refused.isEmpty())
        return TableMessage{refused, QStringLiteral("Error"), {}};
    // A value typed elsewhere in the table that a store refuses (a name
    // emptied) stops the paste before anything changes.
    if (const std::optional<platform::CellRefusal> typed = refusal())
        return refusedAt(*typed);
    const int lineCount = static_cast<int>(pasted.rows.size());
    if (lineCount == 0)
        return std::nullopt;
    const int oldCount = valueCount();
    const int newCount = std::max(oldCount, lineCount);
    if (auto full = refuseWhenFull(newCount - oldCount))
        return full;

    // New values go after the last, so no reference or filter entry moves;
    // their rows start from the new records.
    const model::ActivityCodeValueList& values = m_store.ActivityCodeValues[m_code];
    for (int v = oldCount + 1; v <= newCount; ++v)
        (void)m_store.InsertActivityCodeValue(m_code, v);
    m_table.setRowCount(newCount + 1);
    for (int v = oldCount + 1; v <= newCount; ++v)
        for (int c = 0; c < Columns; ++c)
            m_table.setCell(c, v, valueText(values[v], c));

    // "Ref" is the row's own.
    for (int i = 1; i <= lineCount; ++i) {
        const QStringList& cells = pasted.rows[static_cast<std::size_t>(i - 1)].cells;
        const int last = std::min<int>(static_cast<int>(cells.size()), Columns);
        for (int c = 1; c < last; ++c)
            m_table.setCell(c, i, cells[c]);
    }
    return store();
}

} // namespace structure
