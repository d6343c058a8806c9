/*
 * Builds the label texts of planned tasks and actuals from a numeric content code, along with the
 * number patterns, letter heights and date-time texts that labels use. The append functions write
 * into a caller's string; plannedLabelText and actualLabelText wrap them with a fresh one.
 * LabelFormats carries the duration and rate patterns taken from the project header, plus a cache
 * of short-date texts filled as dates are written. Text fields take a Latin-1 shortcut where their
 * bytes allow it.
 */
#include "chart/ChartLabelTexts.h"

#include "chart/ChartFormat.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chart {

// Two decimals give "0.00"; 0 or 7 give "0", with no decimals.
QString labelNumberPattern(int decimals)
{
    if (decimals < 1 || decimals > 6)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

LabelFormats labelFormatsOf(const model::ProjectHeader& header)
{
    return {labelNumberPattern(header.DurationDecimals), labelNumberPattern(header.RateDecimals), {}};
}

int screenLetterHeight(double screenFontSize)
{
    static constexpr int heights[] = {8, 11, 15, 20, 26};
    if (!(screenFontSize > -1.0 && screenFontSize < 5.0))
        return 15;
    const int size = static_cast<int>(screenFontSize);   // truncated toward zero
    return size >= 0 && size <= 4 ? heights[size] : 15;
}

QString dateTimeText(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return QString();
    const double day = std::floor(dayNumber);
    const double fraction = dayNumber - day;
    const int seconds = static_cast<int>(std::lround(fraction * 86400.0)) % 86400;
    const QString time = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    if (dayNumber >= 0.0 && dayNumber < 1.0)
        return time;
    const QString date = model::formatShortDate(dayNumber);
    return fraction == 0.0 ? date : date + QLatin1Char(' ') + time;
}

namespace {

// Appends a record's text field. Outside bytes 0x80..0x9F Windows-1252 is
// Latin-1, which Qt copies far quicker than a decode byte by byte.
template <std::size_t N>
void appendField(QString& out, const char (&field)[N])
{
    // A single byte in 0x80..0x9F sends the whole field through the decode.
    const std::size_t n = model::fieldLength(field, N);
    const bool latin1 = std::none_of(field, field + n, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9F;
    });
    if (latin1)
        out.append(QLatin1StringView(field, static_cast<qsizetype>(n)));
    else
        out.append(model::fromWin1252(field, n));
}

void appendNumber(QString& out, int v)
{
    // Sixteen characters hold any int, sign included.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(QLatin1StringView(digits, end - digits));
}

// Value v of activity code `code`, or nullptr when v is not a value of it.
const model::ActivityCodeValue* codeValue(const model::ProjectStore& store, int code, int v)
{
    if (code < 1 || code > model::ActivityCodeCount)
        return nullptr;
    return store.ActivityCodeValues[code].find(v);
}

// Day numbers past 1e9, and non-finite ones, skip the cache. The cache has 1024 slots keyed by the
// low bits of the whole day: day 45000.7 uses slot 968, and day 46024 later replaces it there.
void appendShortDate(QString& out, const LabelFormats& formats, double day)
{
    if (!std::isfinite(day) || std::fabs(day) > 1.0e9) {
        model::appendShortDate(out, day);
        return;
    }
    // The text depends on the whole day only.
    constexpr std::size_t Slots = 1024;
    // The slots are allocated on the first cached date.
    if (formats.dates.empty())
        formats.dates.resize(Slots);
    const auto whole = static_cast<long long>(std::floor(day));
    LabelFormats::DateText& slot = formats.dates[static_cast<std::size_t>(whole) & (Slots - 1)];
    if (slot.day != whole) {
        slot.text.resize(0);
        model::appendShortDate(slot.text, day);
        slot.day = whole;
    }
    out.append(slot.text);
}

// Appends the text of a content code; false, appending nothing, where the
// code gives no text.
bool appendPlannedContent(QString& out, const model::ProjectStore& store, const model::planned& t, int content,
                          LabelEnd end, const LabelFormats& formats)
{
    const bool start = end == LabelEnd::Start;
    auto codeValueText = [&](int code, int v) {
        const model::ActivityCodeValue* value = codeValue(store, code, v);
        if (value)
            appendField(out, value->Description);
        return value != nullptr;
    };
    switch (content) {
    case 0:
        return true;
    case 1:
        appendField(out, t.Description);
        return true;
    case 2:
        appendNumber(out, t.Ref);
        return true;
    case 3:
        appendNumber(out, t.Ref);
        out.append(QLatin1Char(' '));
        appendField(out, t.Description);
        return true;
    case 4:
        if (const model::element* e = store.Elements.find(t.ElementRef))
            appendField(out, e->Description);
        return true;
    case 5:
        out.append(generalNumber(start ? t.ChainageFrom : t.ChainageTo));
        return true;
    case 6:
        appendShortDate(out, formats, start ? t.Start : t.LineFinish);
        return true;
    case 7:
        return codeValueText(1, t.ActivityCode1);
    case 8:
        return codeValueText(2, t.ActivityCode2);
    case 9:
        return codeValueText(3, t.ActivityCode3);
    case 10:
        appendField(out, t.UserField1);
        return true;
    case 11:
        appendField(out, t.UserField2);
        return true;
    case 12:
        out.append(generalNumber(t.Length));
        return true;
    case 13:
        // The duration shown is work duration plus point duration.
        out.append(model::formatByPattern(t.WorkDuration + t.PointDuration, formats.duration));
        return true;
    case 14:
        out.append(model::formatByPattern(t.WorkRate, formats.rate));
        return true;
    case 15:
        out.append(model::formatByPattern(t.FreeFloat, formats.duration));
        out.append(QLatin1String(", "));
        out.append(model::formatByPattern(t.TotalFloat, formats.duration));
        return true;
    default:
        return false;
    }
}

} // namespace

// An unknown content code, or a missing code value, falls back to the description at the start end
// only; at the finish end nothing is added.
void appendPlannedLabelText(QString& out, const model::ProjectStore& store, const model::planned& task, int content,
                            LabelEnd end, const LabelFormats& formats)
{
    if (!appendPlannedContent(out, store, task, content, end, formats) && end == LabelEnd::Start)
        appendField(out, task.Description);
}

QString plannedLabelText(const model::ProjectStore& store, const model::planned& task, int content, LabelEnd end,
                         const LabelFormats& formats)
{
    QString text;
    appendPlannedLabelText(text, store, task, content, end, formats);
    return text;
}

// Unlike planned labels, an unknown code or a missing value appends nothing and has no fallback.
// Dates include the time wherever the day number has a fraction.
void appendActualLabelText(QString& out, const model::ProjectStore& store, const model::actual& a, int content,
                           const LabelFormats& formats)
{
    const QLatin1String dash(" - ");
    auto codeValueText = [&](int code, int v) {
        if (const model::ActivityCodeValue* value = codeValue(store, code, v))
            appendField(out, value->Description);
    };
    switch (content) {
    case 1:
        appendNumber(out, a.Ref);
        break;
    case 2:
        appendField(out, a.Description);
        break;
    case 3:
        if (const model::element* e = store.Elements.find(a.ElementRef))
            appendField(out, e->Description);
        break;
    case 4:
        codeValueText(1, a.ActivityCode1);
        break;
    case 5:
        codeValueText(2, a.ActivityCode2);
        break;
    case 6:
        codeValueText(3, a.ActivityCode3);
        break;
    case 7:
        out.append(generalNumber(a.ChainageFrom));
        out.append(dash);
        out.append(generalNumber(a.ChainageTo));
        break;
    case 8:
        out.append(dateTimeText(a.DateFrom));
        out.append(dash);
        out.append(dateTimeText(a.DateTo));
        break;
    case 9:
        out.append(generalNumber(a.ChainageFrom));
        out.append(dash);
        out.append(dateTimeText(a.DateFrom));
        break;
    case 10:
        // Length always uses three fixed decimals, whatever the header sets.
        out.append(model::formatByPattern(a.Length, QStringLiteral("0.000")));
        break;
    case 11:
        out.append(model::formatByPattern(a.Duration, formats.duration));
        break;
    case 12:
        out.append(model::formatByPattern(a.AverageRate, formats.rate));
        break;
    default:
        break;
    }
}

QString actualLabelText(const model::ProjectStore& store, const model::actual& a, int content,
                        const LabelFormats& formats)
{
    QString text;
    appendActualLabelText(text, store, a, content, formats);
    return text;
}

} // namespace chart
