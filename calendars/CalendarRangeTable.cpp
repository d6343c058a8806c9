#include "calendars/CalendarRangeTable.h"

#include "model/Calendar.h"
#include "model/DateTimeText.h"
#include "model/Reading.h"
#include "platform/TextTable.h"

namespace calendars {
namespace {

// A date cell that does not convert, refused with the date's one message.
platform::CellRefusal refusedDate(int col, int row)
{
    return platform::CellRefusal{row, col, model::dateRefusal()};
}

} // namespace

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
    m_table.clear();
    m_table.setHeading(RefCol, QStringLiteral("Ref"));
    m_table.setHeading(FromCol, QStringLiteral("Date from"));
    m_table.setHeading(ToCol, QStringLiteral("Date to"));
    const int ranges = calendar.NonWorkRangeCount();
    m_table.setRowCount(std::max(ranges, 1) + 1);
    m_written.clear();
    std::map<QString, double> ambiguous;
    for (int j = 1; j <= ranges; ++j) {
        for (const double value : {calendar.Ranges[j].From, calendar.Ranges[j].To}) {
            const QString text = model::formatDateTime(value);
            // Two values of one text: the text stands for neither.
            if (const auto [at, added] = m_written.emplace(text, value); !added && at->second != value)
                ambiguous.emplace(text, value);
        }
        m_table.setCell(FromCol, j, model::formatDateTime(calendar.Ranges[j].From));
        m_table.setCell(ToCol, j, model::formatDateTime(calendar.Ranges[j].To));
    }
    for (const auto& entry : ambiguous)
        m_written.erase(entry.first);
    renumber();
}

std::optional<double> CalendarRangeTable::cellDate(const QString& text) const
{
    if (const auto written = m_written.find(text); written != m_written.end())
        return written->second;
    return model::parseDateTime(text);
}

int CalendarRangeTable::addRow(int row)
{
    const int last = dataRows();
    if (row < 1 || row > last)
        return row;
    m_table.setRowCount(last + 2);
    if (row < last) {
        for (int k = last; k >= row; --k) {
            m_table.setCell(FromCol, k + 1, m_table.cell(FromCol, k));
            m_table.setCell(ToCol, k + 1, m_table.cell(ToCol, k));
        }
        m_table.setCell(FromCol, row, QString());
        m_table.setCell(ToCol, row, QString());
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
    for (int k = row; k < last; ++k) {
        m_table.setCell(FromCol, k, m_table.cell(FromCol, k + 1));
        m_table.setCell(ToCol, k, m_table.cell(ToCol, k + 1));
    }
    if (last == 1) {
        // The heading must stay a heading: the only row is emptied.
        m_table.setCell(FromCol, 1, QString());
        m_table.setCell(ToCol, 1, QString());
        return true;
    }
    m_table.setRowCount(last);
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
                for (int col : {FromCol, ToCol}) {
                    const QString kept = m_table.cell(col, j);
                    m_table.setCell(col, j, m_table.cell(col, j + 1));
                    m_table.setCell(col, j + 1, kept);
                }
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
        if (fromText.isEmpty() || toText.isEmpty())
            continue;   // an incomplete row is left out without a message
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
