#include "calendars/CalendarRangeTable.h"

#include "model/Calendar.h"
#include "model/DateTimeText.h"
#include "model/Reading.h"
#include "platform/TextTable.h"

#include <utility>
#include <vector>

namespace calendars {
namespace {

// A date cell that does not convert, refused with the date's one message.
platform::CellRefusal refusedDate(int col, int row)
{
    return platform::CellRefusal{row, col, model::dateRefusal()};
}

} // namespace

platform::CellRefusal CalendarRangeTable::refusedEmpty(int col, int row) const
{
    return platform::CellRefusal{
        row, col,
        QStringLiteral("The non-working range %1 has no \"%2\". Type it, or remove the range with Delete.")
            .arg(m_table.cell(RefCol, row), m_table.heading(col))};
}

CalendarRangeTable::CalendarRangeTable(platform::TextTable& table) : m_table(table) {}

int CalendarRangeTable::dataRows() const
{
    return m_table.rowCount() - 1;
}

void CalendarRangeTable::renumber()
{
    for (int row = 1; row <= dataRows(); ++row)
        m_table.setCell(RefCol, row, QString::number(row));
}

void CalendarRangeTable::fill(const model::Calendar& calendar)
{
    const int ranges = calendar.NonWorkRangeCount();
    m_written.clear();
    std::map<QString, double> ambiguous;
    std::vector<std::pair<QString, QString>> texts;
    texts.reserve(static_cast<std::size_t>(ranges));
    for (int j = 1; j <= ranges; ++j) {
        for (const double value : {calendar.Ranges[j].From, calendar.Ranges[j].To}) {
            const QString text = model::formatDateTime(value);
            // Two values of one text: the text stands for neither.
            if (const auto [at, added] = m_written.emplace(text, value); !added && at->second != value)
                ambiguous.emplace(text, value);
        }
        texts.emplace_back(model::formatDateTime(calendar.Ranges[j].From), model::formatDateTime(calendar.Ranges[j].To));
    }
    for (const auto& entry : ambiguous)
        m_written.erase(entry.first);
    // Each row of a range is backed by it, and keeps it through the moves
    // (a drag, Add, Delete, the sort): a row that held a range is known.
    m_table.fill(ranges, [texts = std::move(texts)](int record, int col) {
        const auto& range = texts[static_cast<std::size_t>(record)];
        return col == FromCol ? range.first : col == ToCol ? range.second : QString();
    });
    m_table.setHeading(RefCol, QStringLiteral("Ref"));
    m_table.setHeading(FromCol, QStringLiteral("Date from"));
    m_table.setHeading(ToCol, QStringLiteral("Date to"));
    renumber();
}

bool CalendarRangeTable::heldRange(int row) const
{
    return m_table.recordOfRow(row) >= 0;
}

std::optional<double> CalendarRangeTable::cellDate(const QString& text) const
{
    if (const auto written = m_written.find(text); written != m_written.end())
        return written->second;
    return model::parseDateTime(text);
}

std::optional<double> CalendarRangeTable::date(int col, int row) const
{
    const QString text = m_table.cell(col, row);
    return text.isEmpty() ? std::nullopt : cellDate(text);
}

int CalendarRangeTable::addRow(int row)
{
    const int last = dataRows();
    if (row < 1 || row > last)
        return row;
    m_table.setRowCount(last + 2);
    if (row < last) {
        // The new empty row moves up to row; the ranges below move down with their rows.
        m_table.moveRow(last + 1, row);
        renumber();
        return row;
    }
    m_table.setCell(RefCol, last + 1, QString::number(last + 1));
    return last + 1;
}

bool CalendarRangeTable::deleteRow(int row)
{
    const int last = dataRows();
    if (row < 1 || row > last)
        return false;
    if (last == 1) {
        // The heading must stay a heading: the only row is emptied, and
        // holds no range any more.
        const QString ref = m_table.cell(RefCol, 1);
        m_table.fill(0, [](int, int) { return QString(); });
        m_table.setCell(RefCol, 1, ref);
        return true;
    }
    m_table.moveRow(row, last);
    m_table.setRowCount(last);
    renumber();
    return true;
}

std::optional<platform::CellRefusal> CalendarRangeTable::sortRanges()
{
    const int n = dataRows();
    for (int pass = 1; pass < n; ++pass) {
        for (int j = 1; j < n; ++j) {
            const std::optional<double> a = cellDate(m_table.cell(FromCol, j));
            if (!a)
                return refusedDate(FromCol, j);
            const std::optional<double> b = cellDate(m_table.cell(FromCol, j + 1));
            if (!b)
                return refusedDate(FromCol, j + 1);
            if (*a > *b) {
                // The rows change places with their ranges; the numbers stay.
                m_table.moveRow(j + 1, j);
                m_table.setCell(RefCol, j, QString::number(j));
                m_table.setCell(RefCol, j + 1, QString::number(j + 1));
            }
        }
    }
    return std::nullopt;
}

CalendarRangeTable::Ranges CalendarRangeTable::readRanges()
{
    Ranges result;
    std::vector<int> swapped;
    for (int row = 1; row <= dataRows(); ++row) {
        const QString fromText = m_table.cell(FromCol, row);
        const QString toText = m_table.cell(ToCol, row);
        if (fromText.isEmpty() || toText.isEmpty()) {
            // A range's row emptied is refused: only Delete removes a range.
            // A row typed new and not complete yet is left out without a message.
            if (heldRange(row))
                return {{}, refusedEmpty(fromText.isEmpty() ? FromCol : ToCol, row)};
            continue;
        }
        const std::optional<double> from = cellDate(fromText);
        if (!from)
            return {{}, refusedDate(FromCol, row)};
        const std::optional<double> to = cellDate(toText);
        if (!to)
            return {{}, refusedDate(ToCol, row)};
        if (*from > *to) {
            swapped.push_back(row);
            result.ranges.emplace_back(*to, *from);
        } else {
            result.ranges.emplace_back(*from, *to);
        }
    }
    for (int row : swapped) {
        const QString kept = m_table.cell(FromCol, row);
        m_table.setCell(FromCol, row, m_table.cell(ToCol, row));
        m_table.setCell(ToCol, row, kept);
    }
    return result;
}

} // namespace calendars
