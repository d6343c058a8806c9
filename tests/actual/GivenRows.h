#pragma once

#include "actual/ActualTable.h"
#include "model/DayNumber.h"
#include "tests/support/WholeRows.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace actualtest {

// Spreadsheet lines holding whole actual rows: each line's cells padded to
// the table's columns, and its empty dates, chainages and kind given the
// values a new record takes (a day's work from today, 0 to 1, a line): a
// paste refuses such a cell emptied in a record's row. Blank lines stay.
inline QString givenRows(const QString& text)
{
    using namespace actuals;
    const QString today = model::formatShortDate(model::StartupDate());
    const std::pair<int, QString> given[] = {{DateFromCol, today},
                                             {DateToCol, model::formatShortDate(model::StartupDate() + 1.0)},
                                             {ChgFromCol, QStringLiteral("0")},
                                             {ChgToCol, QStringLiteral("1")},
                                             {KindCol, QStringLiteral("L")}};
    QStringList lines = testsupport::wholeRows(text, ColCount).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        QStringList cells = (cr ? line.chopped(1) : line).split(QLatin1Char('\t'));
        if (cells.size() != ColCount || cells.join(QString()).trimmed().isEmpty())
            continue;
        for (const auto& [col, value] : given)
            if (cells[col].isEmpty())
                cells[col] = value;
        line = cells.join(QLatin1Char('\t')) + (cr ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace actualtest
