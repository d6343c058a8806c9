#include "model/Reading.h"

#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/RecordFields.h"
#include "model/TextReading.h"

#include <algorithm>
#include <cmath>

namespace model {

QString wholeNumberRefusal(const QString& text)
{
    return QStringLiteral("%1 is not a valid integer value").arg(quoted(text));
}

QString numberRefusal(const QString& text)
{
    // A number past the bound is a number: the planner is told the range.
    if (const std::optional<double> value = parseNumber(text); value && !isStorableNumber(*value))
        return QStringLiteral("%1 is out of range. Enter a number from %2 to %3.")
            .arg(quoted(text), generalNumber(-LargestNumber), generalNumber(LargestNumber));
    return QStringLiteral("%1 is not a valid floating point value").arg(quoted(text));
}

QString wholeNumberRangeRefusal(const QString& text, std::int32_t lowest, std::int32_t highest)
{
    return QStringLiteral("%1 is not a valid integer value. Enter a whole number from %2 to %3.")
        .arg(quoted(text))
        .arg(lowest)
        .arg(highest);
}

QString dateRefusal()
{
    return QStringLiteral("Date entry error\nOne or more dates were incorrectly entered");
}

Reading<std::int32_t> readWholeNumber(const QString& text)
{
    if (const std::optional<int> value = parseInteger(text))
        return {*value, {}};
    return {std::nullopt, wholeNumberRefusal(text)};
}

Reading<std::int32_t> readWholeNumber(const QString& text, std::int32_t lowest, std::int32_t highest)
{
    if (const std::optional<int> value = parseInteger(text); value && *value >= lowest && *value <= highest)
        return {*value, {}};
    return {std::nullopt, wholeNumberRangeRefusal(text, lowest, highest)};
}

// A text that names no item of a list numbered lowest..highest: a number
// outside it, or no whole number.
static QString listItemRefusal(const QString& text, std::int32_t lowest, std::int32_t highest)
{
    // A whole number is a number of no item: the list and its numbers are
    // what the planner needs to know.
    const QString items = QStringLiteral("Enter a number of the list, from %1 to %2.").arg(lowest).arg(highest);
    if (parseInteger(text))
        return QStringLiteral("'%1' is outside the list. %2").arg(text, items);
    return QStringLiteral("'%1' is not a valid integer value. %2").arg(text, items);
}

Reading<std::int32_t> readListItem(const QString& text, std::int32_t lowest, std::int32_t highest,
                                   std::optional<std::int32_t> blank)
{
    if (blank && text.trimmed().isEmpty())
        return {*blank, {}};
    if (const std::optional<int> value = parseInteger(text); value && *value >= lowest && *value <= highest)
        return {*value, {}};
    return {std::nullopt, listItemRefusal(text.trimmed(), lowest, highest)};
}

Reading<bool> readWord(const QString& text, const QString& first, const QString& second)
{
    if (text == first || text == second)
        return {text == first, {}};
    return {std::nullopt, QStringLiteral("%1 is not a valid value. Enter %2 or %3.").arg(quoted(text), first, second)};
}

Reading<double> readNumber(const QString& text)
{
    // Beyond the bound the project reader would bring it back to another value.
    if (const std::optional<double> value = parseNumber(text); value && isStorableNumber(*value))
        return {*value, {}};
    return {std::nullopt, numberRefusal(text)};
}

Reading<double> readNumber(const QString& text, double stored)
{
    return readNumber(text, stored, generalNumber(stored));
}

Reading<double> readNumber(const QString& text, double stored, const QString& shown)
{
    if (std::isfinite(stored) && text.trimmed() == shown)
        return {stored, {}};
    return readNumber(text);
}

bool readsAsStoredNumber(const QString& text, double stored)
{
    const Reading<double> value = readNumber(text);
    if (!value.taken() || !std::isfinite(stored))
        return false;
    const double v = *value.value;
    if (v == stored)
        return true;
    // Numbers this far apart never show alike in fifteen digits: the store
    // reads every typed row, so they are not written out to be compared.
    if (std::fabs(v - stored) > 1e-13 * std::max(std::fabs(v), std::fabs(stored)))
        return false;
    return generalNumber(v) == generalNumber(stored);
}

Reading<double> readDate(const QString& text, DayNumbers dayNumbers)
{
    if (const std::optional<double> date = parseDate(text))
        return {*date, {}};
    if (dayNumbers == DayNumbers::Taken) {
        // Digits alone: "1.5" is the 1st of May to a German planner, never
        // day 1 and a half.
        const QString trimmed = text.trimmed();
        const qsizetype sign = trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;
        bool digits = trimmed.size() > sign;
        for (qsizetype i = sign; digits && i < trimmed.size(); ++i)
            digits = trimmed[i] >= QLatin1Char('0') && trimmed[i] <= QLatin1Char('9');
        if (const std::optional<int> day = digits ? parseInteger(trimmed) : std::nullopt;
            day && *day >= FirstDayNumber && *day <= LastDayNumber)
            return {static_cast<double>(*day), {}};
    }
    return {std::nullopt, dateRefusal()};
}

bool readsAsStoredDay(const QString& text, double stored, DayNumbers dayNumbers)
{
    const Reading<double> day = readDate(text, dayNumbers);
    return day.taken() && std::isfinite(stored) && *day.value == wholeDay(stored);
}

DateFieldReading dateFieldReading()
{
    return {shortDateFormat, typedDate, dateRefusal(), dateOf(FirstDayNumber), dateOf(LastDayNumber)};
}

Reading<double> readDateTime(const QString& text)
{
    if (const std::optional<double> date = parseDateTime(text))
        return {*date, {}};
    return {std::nullopt, dateRefusal()};
}

Reading<std::int32_t> readDrawnSize(const QString& text, DrawnRange kind)
{
    return readWholeNumber(text, kind.lowest, kind.highest);
}

} // namespace model
