#include "model/DayNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace model {
namespace {

constexpr qint64 kJulianDayOfZero = 2415019;   // 1899-12-30

QString& formatOverride()
{
    static QString format;
    return format;
}

QString withFourDigitYear(QString format)
{
    if (format.contains(QLatin1String("yyyy")))
        return format;
    if (format.contains(QLatin1String("yy")))
        return format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format.replace(QLatin1Char('y'), QLatin1String("yyyy"));
}

} // namespace

double dayNumber(const QDate& date)
{
    return static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
}

double dayNumber(int year, int month, int day)
{
    return dayNumber(QDate(year, month, day));
}

double wholeDay(double day)
{
    return std::isfinite(day) ? std::trunc(day) : 0.0;
}

QDate dateOf(double day)
{
    // Outside QDate's range nothing sensible can be shown; keep it invalid.
    if (!std::isfinite(day) || std::fabs(day) > 1.0e9)
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(day)) + kJulianDayOfZero);
}

int isoWeekday(double day)
{
    const QDate date = dateOf(day);
    return date.isValid() ? date.dayOfWeek() : 1;
}

QString shortDateFormat()
{
    if (!formatOverride().isEmpty())
        return formatOverride();
    // Taken from the system once, at the first date formatted: tables
    // format a date per cell, and the lookup cost more than the formatting.
    static const QString system = withFourDigitYear(QLocale::system().dateFormat(QLocale::ShortFormat));
    return system;
}

void setShortDateFormat(const QString& format)
{
    formatOverride() = format.isEmpty() ? QString() : withFourDigitYear(format);
}

namespace {

// A short date format made only of day, month and year numbers between
// separators ("dd/MM/yyyy", "d.M.yyyy", "yyyy-MM-dd"): written digit by digit,
// since a table formats a date per cell and the general formatter costs far
// more. Any other format goes to the general formatter.
struct NumericDateFormat {
    QString source;
    bool usable = false;
    struct Part { char16_t field; int width; QString text; };   // field 0: text
    std::vector<Part> parts;

    explicit NumericDateFormat(const QString& format)
        : source(format)
    {
        for (qsizetype i = 0; i < format.size();) {
            const char16_t c = format[i].unicode();
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == format[i])
                ++run;
            if (c == u'd' || c == u'M' || c == u'y') {
                const bool fits = c == u'y' ? run == 2 || run == 4 : run <= 2;
                if (!fits)
                    return;
                parts.push_back({c, static_cast<int>(run), {}});
            } else if (format[i].isLetter() || c == u'\'') {
                return;
            } else {
                if (parts.empty() || parts.back().field != 0)
                    parts.push_back({0, 0, {}});
                parts.back().text += format.mid(i, run);
            }
            i += run;
        }
        usable = true;
    }

    static char16_t* number(char16_t* out, int value, int width)
    {
        char16_t digits[8];
        int n = 0;
        do {
            digits[n++] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 8);
        for (int pad = n; pad < width; ++pad)
            *out++ = u'0';
        while (n > 0)
            *out++ = digits[--n];
        return out;
    }

    // The text of a date of the years 1000..9999.
    QString format(int y, int m, int d) const
    {
        char16_t buffer[64];
        char16_t* at = buffer;
        for (const Part& p : parts) {
            if (p.field == 0) {
                if (p.text.size() > buffer + 40 - at)
                    return {};
                at = std::copy(p.text.utf16(), p.text.utf16() + p.text.size(), at);
                continue;
            }
            if (at > buffer + 56)
                return {};
            const int value = p.field == u'd' ? d : p.field == u'M' ? m : p.width == 2 ? y % 100 : y;
            at = number(at, value, p.width);
        }
        return QString(reinterpret_cast<const QChar*>(buffer), at - buffer);
    }
};

} // namespace

QString formatShortDate(double day)
{
    const QString format = shortDateFormat();
    const QDate date = dateOf(day);
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Years outside 1000..9999 (and invalid dates) take the general path, which
    // pads and signs them its own way; so does a text too long for the buffer.
    if (date.isValid() && y >= 1000 && y <= 9999) {
        thread_local std::optional<NumericDateFormat> numeric;
        if (!numeric || numeric->source != format)
            numeric.emplace(format);
        if (numeric->usable) {
            QString text = numeric->format(y, m, d);
            if (!text.isEmpty())
                return text;
        }
    }
    return date.toString(format);
}

std::optional<double> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, shortDateFormat());
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return dayNumber(date);
}

double StartupDate()
{
    static const double today = dayNumber(QDate::currentDate());
    return today;
}

} // namespace model
