#pragma once

#include <QString>

#include <optional>

namespace model {

// "0", "0.0" … "0.000000": the format for a number of decimals (clamped to 0..6).
QString decimalsFormat(int decimals);

// The format of a task label's duration or rate shown with `decimals`
// decimals: "0" for none and for counts outside 1..6.
QString labelNumberFormat(int decimals);

// Numbers are written and read in the system locale (LC_NUMERIC, LC_ALL or
// LANG), as dates are: its decimal separator, no grouping, ASCII digits. The
// locale is read once per run; the override holds until set again.
QChar decimalSeparator();
void setNumberLocale(const QString& name);    // a locale name; empty restores the system's

// A number as the C conversions write it ('.') in the locale's separator.
QString withDecimalSeparator(QString text);

// Fixed decimals in the locale's separator. A value that rounds to zero
// never shows as "-0".
QString formatNumber(double value, int decimals);

// The general number format of both editors' tables and the chart's labels:
// 15 significant digits without trailing zeros; fixed notation unless the
// decimal exponent is below -5 or there are more than 15 digits before the
// point, else mantissa, "E" and the exponent without "+" or leading zeros
// ("1E-6", "1E15"). Never "-0"; "NAN", "INF", "-INF" for the rest.
QString generalNumber(double value);

// Formats by a pattern of the form "0" or "0.00…".
QString formatByPattern(double value, const QString& pattern);

// Reads what formatNumber and generalNumber write: the locale's decimal
// separator, and '.' too where it cannot be read as a grouping (in a locale
// whose separator is another, '.' followed by exactly three digits is
// refused: 1.500 is 1500 to a German planner). A grouping, two separators,
// letters, infinities and NaN are refused, never read as another number.
// Surrounding spaces are allowed.
std::optional<double> parseNumber(const QString& text);
// A whole number: digits and a sign, never a grouping, in every locale.
std::optional<int> parseInteger(const QString& text);

} // namespace model
