/*
 * Writes and reads numbers as text in one decimal separator: the system locale's, unless
 * setNumberLocale has set an override. Every writer builds its text with '.' as the C conversions
 * produce it, and withDecimalSeparator swaps in the separator as the last step. formatNumber gives
 * fixed decimals. generalNumber and floatNumber give up to 15 significant digits, or the shortest
 * digits that read back as the float, switching to E notation outside exponents -5..14. Whole
 * numbers and tenths take a direct to_chars path. parseNumber accepts the same separator and also
 * '.', refusing anything that could be a digit grouping.
 */
#include "model/NumberFormat.h"

#include "model/FloatNumber.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace model {

namespace {

// A locale whose decimal point is not a single non-digit character falls back to '.'.
QChar decimalOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 && !point[0].isDigit() ? point[0] : QChar(u'.');
}

QChar& decimalOverride()
{
    // A null QChar here means there is no override, and the system separator applies.
    static QChar decimal;
    return decimal;
}

} // namespace

QChar decimalSeparator()
{
    if (!decimalOverride().isNull())
        return decimalOverride();
    // Asked once: a table writes a number per cell.
    static const QChar system = decimalOf(QLocale::system());
    return system;
}

void setNumberLocale(const QString& name)
{
    // An empty name clears the override. Any other name stores that locale's separator, which
    // holds until the next call.
    decimalOverride() = name.isEmpty() ? QChar() : decimalOf(QLocale(name));
}

QString withDecimalSeparator(QString text)
{
    const QChar decimal = decimalSeparator();
    if (decimal != u'.')
        text.replace(u'.', decimal);
    return text;
}

QString decimalsFormat(int decimals)
{
    // Counts outside 0..6 are clamped: 9 gives "0.000000" and -1 gives "0".
    decimals = std::clamp(decimals, 0, 6);
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

QString labelNumberFormat(int decimals)
{
    // Unlike decimalsFormat, a count above 6 gives "0" here, not six decimals.
    return decimals >= 1 && decimals <= 6 ? decimalsFormat(decimals) : QStringLiteral("0");
}

QString formatNumber(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    // NaN and infinities print as zero with the requested decimals, e.g. "0.00".
    if (!std::isfinite(value))
        value = 0.0;
    // Whole numbers (a table's durations, most of its lengths) written directly.
    if (value == std::trunc(value) && std::fabs(value) < 1.0e15) {
        char buffer[32];
        // |value| < 1E15 needs at most 16 characters with its sign, so the 20-byte limit holds.
        // The point and up to 6 zeros bring the total to 24 of the 32 bytes. Example: 12 with 2
        // decimals becomes "12" and then "12.00". The value -0.0 casts to 0 and shows without a
        // sign.
        char* at = std::to_chars(buffer, buffer + 20, static_cast<long long>(value)).ptr;
        if (decimals > 0) {
            *at++ = '.';
            at = std::fill_n(at, decimals, '0');
        }
        return withDecimalSeparator(QString::fromLatin1(buffer, at - buffer));
    }
    QString text = QString::number(value, 'f', decimals);
    // A negative value that rounds to zero, e.g. -0.001 at 2 decimals giving "-0.00", loses its
    // sign and becomes "0.00".
    if (text.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size() && allZero; ++i)
            allZero = text[i] == QLatin1Char('0') || text[i] == QLatin1Char('.');
        if (allZero)
            text.remove(0, 1);
    }
    return withDecimalSeparator(std::move(text));
}

namespace {

QString withoutTrailingZeros(QString digits)
{
    // Only text with a point is trimmed: "12.500" becomes "12.5" and "3.000" becomes "3", but
    // "1500" keeps its zeros.
    if (!digits.contains(QLatin1Char('.')))
        return digits;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return digits;
}

} // namespace

namespace {

// Whole numbers and tenths below 1E13, the common values of a table, written
// directly at a fraction of the cost of the general conversion. A value
// within a bit of n/10 shows as n/10 in 15 digits, so the rounding of
// value * 10 decides nothing the general conversion would not.
std::optional<QString> wholeTenths(double value)
{
    // Example: 12.5 gives tenths 125, so n is 125 and the text is "12" and ".5". A value of -0.5
    // gives n = 5 with the sign written first, so "-0.5". Below 1E13, n stays under 1E14, which
    // fits the 24-byte buffer with sign and point.
    const double tenths = value * 10.0;
    if (!(std::fabs(value) < 1.0e13 && tenths == std::trunc(tenths) && value != 0.0))
        return std::nullopt;
    const auto n = static_cast<long long>(std::fabs(tenths));
    char buffer[24];
    char* at = buffer;
    if (value < 0.0)
        *at++ = '-';
    at = std::to_chars(at, buffer + sizeof buffer, n / 10).ptr;
    if (n % 10 != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + n % 10);
    }
    return QString::fromLatin1(buffer, at - buffer);
}

} // namespace

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    if (value == 0.0)
        return QStringLiteral("0");
    if (std::optional<QString> direct = wholeTenths(value))
        return withDecimalSeparator(*std::move(direct));
    // Rounded to 15 significant digits first: the rounding may carry into the exponent.
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = QStringView(scientific).mid(e + 1).toInt();
    // Example: 0.0000012345 has exponent -6 and becomes "1.2345E-6". The mantissa loses its
    // trailing zeros, and the exponent is reparsed as an int, so it has no "+" and no leading
    // zeros.
    if (exponent < -5 || exponent >= 15)
        return withDecimalSeparator(withoutTrailingZeros(scientific.left(e)) + QLatin1Char('E')
                                    + QString::number(exponent));
    // 14 - exponent decimals keep 15 significant digits. Example: 123.456 has exponent 2, so 12
    // decimals give "123.456000000000", trimmed to "123.456".
    return withDecimalSeparator(withoutTrailingZeros(QString::number(value, 'f', 14 - exponent)));
}

QString floatNumber(float value)
{
    // Zero, NaN and infinities share generalNumber's texts ("0", "NAN", "INF", "-INF").
    if (!std::isfinite(value) || value == 0.0f)
        return generalNumber(static_cast<double>(value));
    // The shortest digits that read back as this float, as d.ddde±x.
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits.push_back(c);
    // At least one digit is kept, so a mantissa of only zeros still leaves "0".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // The exponent's '+' is skipped because from_chars does not accept a leading '+'.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    std::string out = negative ? "-" : "";
    const auto n = static_cast<int>(digits.size());
    // Examples: 1234.5f gives "1.2345e+03", so digits 12345, exponent 3 and "1234.5". 1500.0f
    // gives digits 15 and exponent 3, so padding makes "1500". 0.1f gives exponent -1, so "0." and
    // no zeros before "1", making "0.1".
    if (exponent < -5 || exponent >= 15) {
        out += digits.front();
        if (n > 1)
            out += '.' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (n <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + '.'
               + digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return withDecimalSeparator(QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size())));
}

QString formatByPattern(double value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    // The decimals count every character after the first '.': "0.00" gives 2, and "0" gives 0.
    const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
    return formatNumber(value, decimals);
}

std::optional<double> parseNumber(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    const QChar decimal = decimalSeparator();
    std::string digits;
    digits.reserve(static_cast<std::size_t>(t.size()));
    qsizetype from = 0;
    // A single leading '+' is dropped. In "+-5" or "++5" the '+' is kept, and from_chars then
    // refuses the text.
    if (t.startsWith(u'+') && !t.mid(1).startsWith(u'-') && !t.mid(1).startsWith(u'+'))
        from = 1;                                     // from_chars takes no '+'
    int points = 0;
    qsizetype dotAt = -1;                             // a '.' where the separator is another
    for (qsizetype i = from; i < t.size(); ++i) {
        const QChar c = t[i];
        // Both the locale separator and '.' go to from_chars as '.'. Counting them refuses text
        // such as "1,5.0".
        if (c == decimal || c == u'.') {
            ++points;
            if (c != decimal)
                dotAt = i;
            digits.push_back('.');
        } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E') {
            digits.push_back(static_cast<char>(c.unicode()));
        } else {
            return std::nullopt;                      // a grouping, a letter, another digit
        }
    }
    if (digits.empty() || points > 1)
        return std::nullopt;
    if (dotAt >= 0) {
        qsizetype run = 0;
        // Example: in a locale whose separator is ',', "1.500" has three digits after its '.' and
        // is refused. "1.5" reads as 1.5, and "1,500" reads as 1.5 too.
        while (dotAt + 1 + run < t.size() && t[dotAt + 1 + run].isDigit())
            ++run;
        if (run == 3)
            return std::nullopt;                      // a thousands grouping to this locale
    }
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, value);
    // at != end refuses text that from_chars stops short of, such as "1-2". An out-of-range
    // exponent such as "1e999" fails with an error.
    if (error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInteger(const QString& text)
{
    QLocale c = QLocale::c();
    // The C locale with RejectGroupSeparator makes "1,000" fail whatever the user's locale. Values
    // beyond int range, and empty text, leave ok false.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const int value = c.toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace model
