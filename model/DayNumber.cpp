#include "model/DayNumber.h"

#include <QLocale>

#include <cmath>

namespace model {
namespace {

constexpr qint64 kJulianDayOfZero = 2415019;   // 1899-12-30

QString& formatOverride()
{
    static QString format;
    return format;
}

QString withFourDigitYear(QString format)
{
    if (format.contains(QLatin1String("yyyy")))
        return format;
    if (format.contains(QLatin1String("yy")))
        return format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format.replace(QLatin1Char('y'), QLatin1String("yyyy"));
}

} // namespace

double dayNumber(const QDate& date)
{
    return static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
}

double dayNumber(int year, int month, int day)
{
    return dayNumber(QDate(year, month, day));
}

double wholeDay(double day)
{
    return std::isfinite(day) ? std::trunc(day) : 0.0;
}

QDate dateOf(double day)
{
    // Outside QDate's range nothing sensible can be shown; keep it invalid.
    if (!std::isfinite(day) || std::fabs(day) > 1.0e9)
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(day)) + kJulianDayOfZero);
}

int isoWeekday(double day)
{
    const QDate date = dateOf(day);
    return date.isValid() ? date.dayOfWeek() : 1;
}

QString shortDateFormat()
{
    if (!formatOverride().isEmpty())
        return formatOverride();
    // Taken from the system once, at the first date formatted: tables
    // format a date per cell, and the lookup cost more than the formatting.
    static const QString system = withFourDigitYear(QLocale::system().dateFormat(QLocale::ShortFormat));
    return system;
}

void setShortDateFormat(const QString& format)
{
    formatOverride() = format.isEmpty() ? QString() : withFourDigitYear(format);
}

QString formatShortDate(double day)
{
    return dateOf(day).toString(shortDateFormat());
}

std::optional<double> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, shortDateFormat());
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return dayNumber(date);
}

double StartupDate()
{
    static const double today = dayNumber(QDate::currentDate());
    return today;
}

} // namespace model
