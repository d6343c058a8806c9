#include "model/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace model {

QString decimalsFormat(int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

QString formatNumber(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value))
        value = 0.0;
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size() && allZero; ++i)
            allZero = text[i] == QLatin1Char('0') || text[i] == QLatin1Char('.');
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

QString formatByPattern(double value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
    return formatNumber(value, decimals);
}

std::optional<double> parseNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInteger(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const int value = c.toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace model
