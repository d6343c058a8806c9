#pragma once

#include "model/NumberFormat.h"

#include <QString>

namespace chart {

// Axis labels use the tables' general number format.
using model::generalNumber;

// Fixed notation with 3 decimals after rounding to 6 significant digits, as
// the numeric axis of report graphs shows its values.
QString fixedNumber(double value);

} // namespace chart
