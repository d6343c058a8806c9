#pragma once

#include "reports/PeriodTable.h"
#include "reports/RateReports.h"

#include <array>

#include <cstdint>

// What the report windows keep for the whole run, also across projects: the
// main window holds one and hands it to each report it opens.

namespace reports {

// The statistics dialog's choices.
struct StatisticsChoices {
    double DataDate = 0.0;               // day number, with the picker's time of day once picked
    Selection selection;                 // item indexes of the five lists
    std::int32_t Series = 0;             // 0 planned, 1..3 baseline
    bool ignoreZeroDuration = true;      // "Ignore tasks with zero duration"
    bool ignoreZeroLength = true;        // "Ignore tasks with zero length"
};

// The progress against time window's choices.
struct ProgressChoices {
    PeriodOptions options;
    bool period = true;                   // "Period" shown
    bool cumulative = false;              // "Cumulative" shown
    bool StartSetByUser = false;          // the pickers keep their dates at the next showing
    bool EndSetByUser = false;
    std::array<int, kColumnCount> ColumnWidths = [] {
        std::array<int, kColumnCount> w{};
        w.fill(75);
        return w;
    }();
};

struct ReportChoices {
    ProgressChoices progress;
    StatisticsChoices statistics;
    RateReportOptions rates;              // the rate v chainage report
    AverageReportOptions averages;        // the overall average rates report
    bool simpleChart = true;
};

} // namespace reports
