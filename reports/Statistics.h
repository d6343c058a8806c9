#pragma once

#include "reports/RecordSelection.h"

#include <cstdint>

namespace model {
class ProjectStore;
struct ProjectHeader;
struct Calendar;
class RecomputedFields;
}

namespace reports {

// What the project statistics are computed for.
struct StatisticsRequest {
    std::int32_t series = 0;          // 0 planned, 1..3 baseline k; anything else: actuals only
    bool ignoreZeroDuration = true;
    bool ignoreZeroLength = true;
    double dataDate = 0.0;            // day number, may carry a time of day
    Selection selection;
    double startupDate = 0.0;         // the actuals' dates when none is counted
};

// One column of the statistics: the chosen series or the actual progress.
// Dates are day numbers, chainages global, durations days, percentages 0..100.
struct StatisticsColumn {
    std::int32_t count = 0;
    double earliest = 0.0;
    double latest = 0.0;
    double calendarDays = 0.0;        // latest - earliest
    double minChainage = 0.0;
    double maxChainage = 0.0;
    double lengthSum = 0.0;
    double durationSum = 0.0;
    double selectedLength = 0.0;
    double selectedDuration = 0.0;
    double lengthToDate = 0.0;
    double durationToDate = 0.0;
    double lengthComplete = 0.0;
    double durationComplete = 0.0;
};

struct StatisticsResult {
    bool hasSeries = false;           // false: series was not 0..3, only actuals computed
    std::int32_t series = 0;
    StatisticsColumn planned;         // of the chosen series
    StatisticsColumn actual;
};

// Reads the project only: derived lengths and durations are worked out on
// copies, so baseline copies stay as they were taken.
StatisticsResult ComputeStatistics(const model::ProjectStore& store, const StatisticsRequest& request);

// Writes the statistics fields of the header for the result's series and the
// actual progress; the scheduler's and the actual editor's dates stay theirs.
void writeStatistics(model::ProjectHeader& header, const StatisticsResult& result);
// The header fields writeStatistics writes for any series, and the
// variances the statistics window writes beside them.
model::RecomputedFields statisticsFields();

// Working weekdays of the calendar among the whole days [from, to); 0 when
// to <= from. The weekday flags only: non-working ranges are not looked at.
std::int64_t countWorkingWeekdays(const model::Calendar& calendar, std::int64_t from, std::int64_t to);

} // namespace reports
