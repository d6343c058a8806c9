#include "chart/ChartLabelTexts.h"

#include "chart/ChartFormat.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QDateTime>

#include <optional>

#include <cmath>

namespace chart {

QString labelNumberPattern(int decimals)
{
    if (decimals < 1 || decimals > 6)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

LabelFormats labelFormatsOf(const model::ProjectHeader& header)
{
    return {labelNumberPattern(header.DurationDecimals), labelNumberPattern(header.RateDecimals)};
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

// Description of value v of activity code `code`, or nothing when v is not a value of it.
std::optional<QString> codeValueName(const model::ProjectStore& store, int code, int v)
{
    if (code < 1 || code > model::ActivityCodeCount)
        return std::nullopt;
    const model::ActivityCodeValue* value = store.ActivityCodeValues[code].find(v);
    if (!value)
        return std::nullopt;
    return model::readField(value->Description);
}

QString shortDate(const LabelFormats& formats, double day)
{
    // The text depends on the whole day only.
    if (!std::isfinite(day) || std::fabs(day) > 1.0e9)
        return model::formatShortDate(day);
    const auto [at, fresh] = formats.dates.try_emplace(static_cast<long long>(std::trunc(day)));
    if (fresh)
        at->second = model::formatShortDate(day);
    return at->second;
}

QString elementName(const model::ProjectStore& store, int ref)
{
    const model::element* e = store.Elements.find(ref);
    return e ? model::readField(e->Description) : QString();
}

std::optional<QString> plannedContent(const model::ProjectStore& store, const model::planned& t, int content,
                                      LabelEnd end, const LabelFormats& formats)
{
    const bool start = end == LabelEnd::Start;
    switch (content) {
    case 0:
        return QString();
    case 1:
        return model::readField(t.Description);
    case 2:
        return QString::number(t.Ref);
    case 3:
        return QString::number(t.Ref) + QLatin1Char(' ') + model::readField(t.Description);
    case 4:
        return elementName(store, t.ElementRef);
    case 5:
        return generalNumber(start ? t.ChainageFrom : t.ChainageTo);
    case 6:
        return shortDate(formats, start ? t.Start : t.LineFinish);
    case 7:
        return codeValueName(store, 1, t.ActivityCode1);
    case 8:
        return codeValueName(store, 2, t.ActivityCode2);
    case 9:
        return codeValueName(store, 3, t.ActivityCode3);
    case 10:
        return model::readField(t.UserField1);
    case 11:
        return model::readField(t.UserField2);
    case 12:
        return generalNumber(t.Length);
    case 13:
        return model::formatByPattern(t.WorkDuration + t.PointDuration, formats.duration);
    case 14:
        return model::formatByPattern(t.WorkRate, formats.rate);
    case 15:
        return model::formatByPattern(t.FreeFloat, formats.duration) + QStringLiteral(", ")
            + model::formatByPattern(t.TotalFloat, formats.duration);
    default:
        return std::nullopt;
    }
}

} // namespace

QString plannedLabelText(const model::ProjectStore& store, const model::planned& task, int content, LabelEnd end,
                         const LabelFormats& formats)
{
    if (std::optional<QString> text = plannedContent(store, task, content, end, formats))
        return *text;
    return end == LabelEnd::Start ? model::readField(task.Description) : QString();
}

QString actualLabelText(const model::ProjectStore& store, const model::actual& a, int content,
                        const LabelFormats& formats)
{
    const QString dash = QStringLiteral(" - ");
    switch (content) {
    case 1:
        return QString::number(a.Ref);
    case 2:
        return model::readField(a.Description);
    case 3:
        return elementName(store, a.ElementRef);
    case 4:
        return codeValueName(store, 1, a.ActivityCode1).value_or(QString());
    case 5:
        return codeValueName(store, 2, a.ActivityCode2).value_or(QString());
    case 6:
        return codeValueName(store, 3, a.ActivityCode3).value_or(QString());
    case 7:
        return generalNumber(a.ChainageFrom) + dash + generalNumber(a.ChainageTo);
    case 8:
        return dateTimeText(a.DateFrom) + dash + dateTimeText(a.DateTo);
    case 9:
        return generalNumber(a.ChainageFrom) + dash + dateTimeText(a.DateFrom);
    case 10:
        return model::formatByPattern(a.Length, QStringLiteral("0.000"));
    case 11:
        return model::formatByPattern(a.Duration, formats.duration);
    case 12:
        return model::formatByPattern(a.AverageRate, formats.rate);
    default:
        return QString();
    }
}

} // namespace chart
