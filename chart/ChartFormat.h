#pragma once

#include <QString>

namespace chart {

// The general number format of axis labels: as many digits as needed (up to
// 15 significant), no thousands separator, an exponent only for very large
// or very small values ("1E15", "1E-6"); never "-0".
QString generalNumber(double value);

// Fixed notation with 3 decimals after rounding to 6 significant digits, as
// the numeric axis of report graphs shows its values.
QString fixedNumber(double value);

} // namespace chart
