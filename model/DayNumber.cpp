#include "model/DayNumber.h"

#include <QLocale>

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

    static void number(QString& out, int value, int width)
    {
        if (width >= 2 && value < 10)
            out += QLatin1Char('0');
        if (width >= 4 && value < 1000)
            out += QLatin1String(value < 100 ? "00" : "0");
        out += QString::number(value);
    }

    QString format(const QDate& date) const
    {
        int y = 0, m = 0, d = 0;
        date.getDate(&y, &m, &d);
        QString out;
        out.reserve(12);
        for (const Part& p : parts) {
            switch (p.field) {
            case u'd': number(out, d, p.width); break;
            case u'M': number(out, m, p.width); break;
            case u'y': number(out, p.width == 2 ? y % 100 : y, p.width); break;
            default: out += p.text; break;
            }
        }
        return out;
    }
};

} // namespace

QString formatShortDate(double day)
{
    const QString format = shortDateFormat();
    const QDate date = dateOf(day);
    // Years outside 1000..9999 (and invalid dates) take the general path, which
    // pads and signs them its own way.
    if (date.isValid() && date.year() >= 1000 && date.year() <= 9999) {
        thread_local std::optional<NumericDateFormat> numeric;
        if (!numeric || numeric->source != format)
            numeric.emplace(format);
        if (numeric->usable)
            return numeric->format(date);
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
