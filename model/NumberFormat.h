#pragma once

#include <QString>

#include <optional>

namespace model {

// "0", "0.0" … "0.000000": the format for a number of decimals (clamped to 0..6).
QString decimalsFormat(int decimals);

// The format of a task label's duration or rate shown with `decimals`
// decimals: "0" for none and for counts outside 1..6.
QString labelNumberFormat(int decimals);

// Formats with '.' as the decimal separator whatever the locale, since the
// numeric key filters only let '.' through. A value that rounds to zero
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

// Parses numeric text with '.' as the decimal separator; surrounding spaces
// are allowed. Empty for anything else, and for infinities and NaN.
std::optional<double> parseNumber(const QString& text);
std::optional<int> parseInteger(const QString& text);

} // namespace model
