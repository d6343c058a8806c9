/*
 * Formats chart numbers in fixed notation after rounding to 6 significant digits. From a million
 * up they switch to a 5-decimal mantissa with an E exponent, and infinities and NaN take the
 * general format.
 */
#include "chart/ChartFormat.h"

#include "model/NumberFormat.h"

#include <cmath>

namespace chart {

namespace {

// "1.5e+15" → "1.5E15", "1e-06" → "1E-6".
QString platformExponent(const QString& text)
{
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    const QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    return model::withDecimalSeparator(mantissa) + QLatin1Char('E') + QString::number(exponent);
}

} // namespace

QString fixedNumber(double value)
{
    if (!std::isfinite(value))
        return generalNumber(value);
    // 1234567.8 rounds to 1234570, so it takes the exponent form.
    const double rounded = QString::number(value, 'g', 6).toDouble();
    if (std::fabs(rounded) >= 1.0e6)
        return platformExponent(QString::number(rounded, 'e', 5));
    return model::formatNumber(rounded, 3);
}

} // namespace chart
