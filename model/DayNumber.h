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

// The dates a date field or cell takes and shows, and the calendar reader
// keeps: 1 January of the year 1 to 31 December 9999.
inline constexpr double FirstDayNumber = -693593.0;
inline constexpr double LastDayNumber = 2958465.0;

// The system's short date format with the year always in four digits (the
// system's is read once per run; the override holds until set again).
QString shortDateFormat();
void setShortDateFormat(const QString& format); // empty restores the system's
// True when the locale's own short format writes a two-digit year (as the
// override was given, when set): a typed year may then have two digits.
bool readsTwoDigitYears();
QString formatShortDate(double dayNumber);
void appendShortDate(QString& out, double dayNumber);

// The one reading of a typed date, for every date field and cell: the short
// date format with one or two digits for the day and month, a two-digit
// year where readsTwoDigitYears() (the year within 50 years before this
// one or 49 after), or ISO yyyy-MM-dd; a whole day from FirstDayNumber to
// LastDayNumber. Empty when the text is no such date (Reading.h gives the
// message).
std::optional<double> parseDate(const QString& text);
// The same as a calendar date, for a date field; invalid when none.
QDate typedDate(const QString& text);

// A date in the short date format when that format is numeric day, month
// and four-digit year between one-character separators, read without the
// general parser (one or two digits for day and month). Empty when the
// format is another or the text does not match it: parseDate then decides.
std::optional<double> readShortDate(QStringView text);

// Today's date without time of day, taken once at start-up.
double StartupDate();

} // namespace model
