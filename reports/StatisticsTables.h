#pragma once

#include "reports/Statistics.h"

#include <QString>

#include <array>
#include <vector>

namespace model {
struct ProjectHeader;
}

namespace reports {

// Number formats of the statistics: decimals of lengths, durations and rates.
struct StatisticsFormats {
    int length = 3;
    int duration = 0;
    int rate = 0;
};
StatisticsFormats statisticsFormats(const model::ProjectHeader& header);

// The cells of one statistics table: rows 1.. with columns 0..4 (name,
// series, actual, variance, unit); row 0 is the heading row.
using StatisticsTable = std::vector<std::array<QString, 5>>;

struct StatisticsTables {
    StatisticsTable totals;      // "Task Totals", 4 rows
    StatisticsTable range;       // "Project Range", 7 rows
    StatisticsTable selection;   // data selection, 9 rows
    double lengthToDateVariance = 0.0;
    double durationToDateVariance = 0.0;
};

// The tables from the header's statistics of the series (0 planned, 1..3 a
// baseline) and of the actual progress.
StatisticsTables statisticsTables(const model::ProjectHeader& header, int series);

QString seriesName(int series);   // "Planned", "Baseline 1" ..

} // namespace reports
