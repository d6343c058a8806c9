#include "model/DayNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace model {
namespace {

constexpr qint64 kJulianDayOfZero = 2415019;   // 1899-12-30

QString& formatOverride()
{
    static QString format;
    return format;
}

// Whether the override, as given, writes the year in two digits.
bool& overrideHasTwoDigitYear()
{
    static bool two = false;
    return two;
}

bool hasTwoDigitYear(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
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
    return std::isfinite(day) ? std::floor(day) : 0.0;
}

QDate dateOf(double day)
{
    // Outside QDate's range nothing sensible can be shown; keep it invalid.
    if (!std::isfinite(day) || std::fabs(day) > 1.0e9)
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(day)) + kJulianDayOfZero);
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
    overrideHasTwoDigitYear() = hasTwoDigitYear(format);
}

bool readsTwoDigitYears()
{
    if (!formatOverride().isEmpty())
        return overrideHasTwoDigitYear();
    static const bool system = hasTwoDigitYear(QLocale::system().dateFormat(QLocale::ShortFormat));
    return system;
}

namespace {

// A short date format made only of day, month and year fields between
// separators ("dd/MM/yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd MMM yyyy"):
// written here, since a table formats a date per cell, a chart a date per
// label, and the general formatter costs far more. Day and month names are
// the general formatter's own, asked for once. Any other format (quoted
// text, other fields) goes to the general formatter. Read back quickly too
// when its three fields are numbers between one-character separators, so
// that a paste of 200,000 rows need not run the general parser 400,000 times.
struct QuickDateFormat {
    QString source;
    bool usable = false;
    bool readable = false;              // numeric day, month, four-digit year
    struct Part { char16_t field; int width; QString text; };   // field 0: text
    std::vector<Part> parts;
    QString monthNames[2][12];          // MMM, MMMM
    QString dayNames[2][7];             // ddd, dddd; Monday first

    explicit QuickDateFormat(const QString& format)
        : source(format)
    {
        bool months = false, days = false;
        for (qsizetype i = 0; i < format.size();) {
            const char16_t c = format[i].unicode();
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == format[i])
                ++run;
            if (c == u'd' || c == u'M' || c == u'y') {
                const bool fits = c == u'y' ? run == 2 || run == 4 : run <= 4;
                if (!fits)
                    return;
                months = months || (c == u'M' && run >= 3);
                days = days || (c == u'd' && run >= 3);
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
        const QString monthFields[] = {QStringLiteral("MMM"), QStringLiteral("MMMM")};
        const QString dayFields[] = {QStringLiteral("ddd"), QStringLiteral("dddd")};
        for (int k = 0; months && k < 2; ++k)
            for (int m = 1; m <= 12; ++m)
                monthNames[k][m - 1] = QDate(2001, m, 1).toString(monthFields[k]);
        // 1 January 2001 was a Monday.
        for (int k = 0; days && k < 2; ++k)
            for (int d = 1; d <= 7; ++d)
                dayNames[k][d - 1] = QDate(2001, 1, d).toString(dayFields[k]);
        usable = true;
        readable = parts.size() == 5;
        for (std::size_t k = 0; readable && k < parts.size(); ++k) {
            const Part& p = parts[k];
            readable = k % 2 == 1 ? p.field == 0 && p.text.size() == 1
                                  : p.field != 0 && (p.field == u'y' ? p.width == 4 : p.width <= 2);
        }
    }

    static void number(QString& out, int value, int width)
    {
        char16_t digits[8];
        int n = 0;
        do {
            digits[n++] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 8);
        char16_t text[12];
        int at = 0;
        for (int pad = n; pad < width; ++pad)
            text[at++] = u'0';
        while (n > 0)
            text[at++] = digits[--n];
        out.append(reinterpret_cast<const QChar*>(text), at);
    }

    // The day number of a date written in a readable format, leading and
    // trailing blanks aside; empty when the text is not such a date.
    std::optional<double> read(QStringView text) const
    {
        text = text.trimmed();
        int day = 0, month = 0, year = 0;
        qsizetype i = 0;
        for (std::size_t k = 0; k < parts.size(); k += 2) {
            const qsizetype first = i;
            int value = 0;
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - first < 4)
                value = value * 10 + (text[i++].unicode() - u'0');
            const qsizetype digits = i - first;
            const char16_t field = parts[k].field;
            if (digits == 0 || (field == u'y' ? digits != 4 : digits > 2))
                return std::nullopt;
            (field == u'd' ? day : field == u'M' ? month : year) = value;
            if (k + 1 < parts.size()) {
                if (i >= text.size() || text[i] != parts[k + 1].text[0])
                    return std::nullopt;
                ++i;
            }
        }
        if (i != text.size())
            return std::nullopt;
        const QDate date(year, month, day);
        if (!date.isValid())
            return std::nullopt;
        return dayNumber(date);
    }

    // Appends the text of a valid date of the years 1000..9999, given its parts.
    void append(QString& out, const QDate& date, int y, int m, int d) const
    {
        for (const Part& p : parts) {
            if (p.field == 0)
                out.append(p.text);
            else if (p.field == u'M' && p.width >= 3)
                out.append(monthNames[p.width - 3][m - 1]);
            else if (p.field == u'd' && p.width >= 3)
                out.append(dayNames[p.width - 3][date.dayOfWeek() - 1]);
            else
                number(out, p.field == u'd' ? d : p.field == u'M' ? m : p.width == 2 ? y % 100 : y, p.width);
        }
    }
};

// The quick writer and reader of a format, made again when the format changes.
const QuickDateFormat& quickFormat(const QString& format)
{
    thread_local std::optional<QuickDateFormat> quick;
    if (!quick || quick->source != format)
        quick.emplace(format);
    return *quick;
}

// The quick writer of the current format, if it can write a date of the year.
const QuickDateFormat* quickFormatFor(int year, const QString& format)
{
    // Years outside 1000..9999 (and invalid dates, of year 0) take the
    // general path, which pads and signs them its own way.
    if (year < 1000 || year > 9999)
        return nullptr;
    const QuickDateFormat& quick = quickFormat(format);
    return quick.usable ? &quick : nullptr;
}

} // namespace

QString formatShortDate(double day)
{
    QString text;
    text.reserve(24);
    appendShortDate(text, day);
    return text;
}

void appendShortDate(QString& out, double day)
{
    const QString format = shortDateFormat();
    const QDate date = dateOf(day);
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (const QuickDateFormat* quick = quickFormatFor(y, format))
        quick->append(out, date, y, m, d);
    else
        out.append(date.toString(format));
}

std::optional<double> readShortDate(QStringView text)
{
    const QuickDateFormat& quick = quickFormat(shortDateFormat());
    return quick.readable ? quick.read(text) : std::nullopt;
}

namespace {

// The formats a typed date is read with besides the quick reader: the
// format itself, the same with one or two digits for a day or month number
// ("d/M/yyyy" reads "3/5/2026" and "03/05/2026"), and each with a two-digit
// year when the locale's own format writes one. Made again when the format
// changes.
struct TypedFormats {
    QString source;
    bool twoDigitYears = false;
    std::vector<std::pair<QString, bool>> formats;   // format, two-digit year

    TypedFormats(const QString& display, bool twoDigits)
        : source(display)
        , twoDigitYears(twoDigits)
    {
        QString loose;
        for (qsizetype i = 0; i < display.size();) {
            const QChar c = display[i];
            qsizetype run = 1;
            if (c == QLatin1Char('\'')) {
                // Quoted text is copied as it is.
                const qsizetype end = display.indexOf(QLatin1Char('\''), i + 1);
                run = end < 0 ? display.size() - i : end - i + 1;
            } else {
                while (i + run < display.size() && display[i + run] == c)
                    ++run;
            }
            if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && run <= 2)
                loose += c;   // one digit or two when read
            else
                loose += display.mid(i, run);
            i += run;
        }
        formats = {{display, false}};
        if (loose != display)
            formats.emplace_back(loose, false);
        for (std::size_t k = 0, n = formats.size(); twoDigits && k < n; ++k) {
            QString format = formats[k].first;
            if (format.contains(QLatin1String("yyyy")))
                formats.emplace_back(format.replace(QLatin1String("yyyy"), QLatin1String("yy")), true);
        }
    }
};

const TypedFormats& typedFormats()
{
    thread_local std::optional<TypedFormats> typed;
    const QString format = shortDateFormat();
    if (!typed || typed->source != format || typed->twoDigitYears != readsTwoDigitYears())
        typed.emplace(format, readsTwoDigitYears());
    return *typed;
}

// A two-digit year is the year with those last digits from 50 years before
// this year to 49 after it: "26" is 2026, and "80" 1980, in 2026.
QDate inNearestCentury(const QDate& date)
{
    const int lowest = QDate::currentDate().year() - 50;
    const int year = lowest + ((date.year() % 100 - lowest % 100) % 100 + 100) % 100;
    return QDate(year, date.month(), date.day());
}

std::optional<double> withinTheYearsTaken(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    const double day = dayNumber(date);
    if (day < FirstDayNumber || day > LastDayNumber)
        return std::nullopt;
    return day;
}

} // namespace

std::optional<double> parseDate(const QString& text)
{
    if (const std::optional<double> quick = readShortDate(text))
        return withinTheYearsTaken(dateOf(*quick));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const auto& [format, twoDigitYear] : typedFormats().formats) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return withinTheYearsTaken(twoDigitYear ? inNearestCentury(date) : date);
    }
    return withinTheYearsTaken(QDate::fromString(trimmed, Qt::ISODate));
}

QDate typedDate(const QString& text)
{
    const std::optional<double> day = parseDate(text);
    return day ? dateOf(*day) : QDate();
}

double StartupDate()
{
    static const double today = dayNumber(QDate::currentDate());
    return today;
}

} // namespace model
