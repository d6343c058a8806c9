#include "model/DateTimeText.h"

#include "model/DayNumber.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace model {

QString formatDateTime(double day)
{
    const QDate date = dateOf(day);
    if (!date.isValid())
        return {};
    // The day is rounded down, before day 0 too, so the time of day is the
    // part of the day gone by: -1.25 is 28 December 1899 at 18:00.
    const double whole = wholeDay(day);
    const int seconds = std::min(static_cast<int>(std::lround((day - whole) * 86400.0)), 86399);
    const QString dateText = date.toString(shortDateFormat());
    if (seconds == 0)
        return dateText;
    // Day 0 is written with its date too: a time alone reads as no date.
    return dateText + QLatin1Char(' ') + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

namespace {

std::optional<double> parseTime(const QString& text)
{
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 86400000.0;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> parseDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<double> date = parseDate(trimmed))
        return date;
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;   // "12:30" is a time of no day, "1.5" no date
    const std::optional<double> date = parseDate(trimmed.left(space));
    const std::optional<double> time = parseTime(trimmed.mid(space + 1));
    if (!date || !time)
        return std::nullopt;
    return *date + *time;
}

} // namespace model
