#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace model {

// Dates are day numbers: days since 30 December 1899, the fraction being the
// time of day (1899-12-30 = 0, 2000-01-01 = 36526).
double dayNumber(const QDate& date);
double dayNumber(int year, int month, int day);
QDate dateOf(double dayNumber);                 // the calendar date, time of day dropped
double wholeDay(double dayNumber);              // the day without its time of day
int isoWeekday(double dayNumber);               // 1 Monday .. 7 Sunday

// The dates a date field takes and shows: 1 January of the year 1 to
// 31 December 9999.
inline constexpr double FirstDayNumber = -693593.0;
inline constexpr double LastDayNumber = 2958465.0;

// The system's short date format with the year always in four digits (the
// system's is read once per run; the override holds until set again).
QString shortDateFormat();
void setShortDateFormat(const QString& format); // empty restores the system's
QString formatShortDate(double dayNumber);
void appendShortDate(QString& out, double dayNumber);

// Typed dates: the short date format, or ISO yyyy-MM-dd. Empty on failure;
// callers report "Date entry error".
std::optional<double> parseDate(const QString& text);

// A date in the short date format when that format is numeric day, month
// and four-digit year between one-character separators, read without the
// general parser (one or two digits for day and month). Empty when the
// format is another or the text does not match it: parseDate then decides.
std::optional<double> readShortDate(QStringView text);

// Today's date without time of day, taken once at start-up.
double StartupDate();

} // namespace model
