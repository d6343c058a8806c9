/*
 * Implements the header's defaults and turns its stored setting codes into usable values: a
 * part-day rule kept within the named codes, and decimal counts for lengths, rates and durations.
 * Those counts feed decimalsFormat for "0.00…" patterns and formatNumber for texts. Each format
 * function recomputes its count from the header on every call, so a changed setting shows at once.
 */
#include "model/ProjectHeader.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"

#include <algorithm>
#include <iterator>

namespace model {

NonFullDay nonFullDay(std::int32_t code)
{
    // The range is checked before the cast, so every result is a named rule; for example code 7 or
    // -1 gives TrueDurationAsSoonAsPossible.
    if (code < static_cast<std::int32_t>(NonFullDay::TrueDurationAsSoonAsPossible)
        || code > static_cast<std::int32_t>(NonFullDay::RoundUp))
        return NonFullDay::TrueDurationAsSoonAsPossible;
    return static_cast<NonFullDay>(code);
}

ProjectHeader::ProjectHeader()
    : StartDate(StartupDate())
    , EndDate(StartupDate())
    , ScheduledFinish(StartupDate())
    , LatestActualDate(StartupDate())
    , reserved848(StartupDate())
{
}

void ProjectHeader::Reset()
{
    *this = ProjectHeader();
    // The assignment puts the default "Project01" back into Name, so all 200 bytes are zeroed
    // afterwards to leave the name empty.
    std::fill(std::begin(Name), std::end(Name), '\0');
}

namespace {

// Rates and durations share one rule: 1..6 that many decimals, 0 a default
// of their own, 9 and anything else none.
int settingDecimals(std::int32_t setting, int zeroMeans)
{
    // For example RateDecimals 0 gives 2, 4 gives 4, and 9, 7 or -1 give 0.
    if (setting == 0)
        return zeroMeans;
    if (setting >= 1 && setting <= 6)
        return setting;
    return 0;
}

} // namespace

int lengthDecimals(const ProjectHeader& header)
{
    const std::int32_t d = header.LengthDecimals;
    // Unlike rates and durations, 0 here means no decimals, and any value outside 0..6 (9, -1)
    // gives 3.
    return d >= 0 && d <= 6 ? d : 3;
}

int rateDecimals(const ProjectHeader& header)
{
    return settingDecimals(header.RateDecimals, 2);
}

int durationDecimals(const ProjectHeader& header)
{
    return settingDecimals(header.DurationDecimals, 1);
}

QString lengthFormat(const ProjectHeader& header) { return decimalsFormat(lengthDecimals(header)); }
QString rateFormat(const ProjectHeader& header) { return decimalsFormat(rateDecimals(header)); }
QString durationFormat(const ProjectHeader& header) { return decimalsFormat(durationDecimals(header)); }

QString formatLength(double value, const ProjectHeader& header)
{
    return formatNumber(value, lengthDecimals(header));
}

QString formatRate(double value, const ProjectHeader& header)
{
    return formatNumber(value, rateDecimals(header));
}

QString formatDuration(double value, const ProjectHeader& header)
{
    return formatNumber(value, durationDecimals(header));
}

} // namespace model
