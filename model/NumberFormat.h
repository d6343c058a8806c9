#pragma once

#include <QString>

#include <optional>

namespace model {

// "0", "0.0" … "0.000000": the format for a number of decimals (clamped to 0..6).
QString decimalsFormat(int decimals);

// Formats with '.' as the decimal separator whatever the locale, since the
// numeric key filters only let '.' through. A value that rounds to zero
// never shows as "-0".
QString formatNumber(double value, int decimals);

// Formats by a pattern of the form "0" or "0.00…".
QString formatByPattern(double value, const QString& pattern);

// QString::number(value, 'g', 15): whole numbers and tenths below 1E13, the
// common values of a table, are written directly, at a fraction of the cost.
QString fifteenDigits(double value);

// Parses numeric text with '.' as the decimal separator; surrounding spaces
// are allowed. Empty for anything else, and for infinities and NaN.
std::optional<double> parseNumber(const QString& text);
std::optional<int> parseInteger(const QString& text);

} // namespace model
