#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// A spreadsheet's lines as a table's Paste takes them, each with a cell for
// every one of `columns` (the empty ones a spreadsheet writes too); a line
// that starts with `kept` (a heading line) stays as it is.
inline QString wholeRows(const QString& text, int columns, const QString& kept = {})
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        if (cr)
            line.chop(1);
        const qsizetype cells = line.count(QLatin1Char('\t')) + 1;
        if (!line.isEmpty() && (kept.isEmpty() || !line.startsWith(kept)) && cells < columns)
            line += QString(columns - cells, QLatin1Char('\t'));
        if (cr)
            line += QLatin1Char('\r');
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace testsupport
