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
    // The time of day is the fraction's size, also before day 0, where the
    // date is the day toward 0 (as the day numbers have always been read).
    const double fraction = std::fabs(day - std::trunc(day));
    const int seconds = std::min(static_cast<int>(std::lround(fraction * 86400.0)), 86399);
    const QString dateText = date.toString(shortDateFormat());
    if (seconds == 0)
        return dateText;
    const QString timeText = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    if (std::trunc(day) == 0.0)
        return timeText;
    return dateText + QLatin1Char(' ') + timeText;
}

} // namespace model
