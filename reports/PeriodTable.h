#pragma once

#include "reports/RecordSelection.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace model {
class ProjectStore;
}

namespace reports {

// The progress against time table: quantities of seven series per day, week
// or month, with running sums and a rolling average of the actual progress.

enum class Frequency { Daily = 0, Weekly = 1, Monthly = 2 };

// The quantity series in the order of their windows.
enum class Series { Planned = 0, Actual, Baseline1, Baseline2, Baseline3, User1, User2 };
inline constexpr int kSeriesCount = 7;

// Table columns (column 0 is the period label).
inline constexpr int kColumnCount = 16;
inline constexpr int kTrendColumn = 3;
int periodColumn(Series s);       // 1, 2, 4, 5, 6, 12, 14
int cumulativeColumn(Series s);   // 7, 8, 9, 10, 11, 13, 15
QString columnHeading(int column); // row 0 headings; column 0 "Date"
QString periodHeading(Frequency f); // "Date", "Week commencing", "Month/Year"

// More periods than this are refused: the table would not be read anyway.
inline constexpr std::int64_t kMaxPeriods = 100000;

struct PeriodOptions {
    Selection selection;
    std::array<bool, kSeriesCount> shown{true, false, false, false, false, false, false};
    bool trend = false;
    QString trendPeriodText = QStringLiteral("10");
    Frequency frequency = Frequency::Daily;
    bool ignoreZeroDuration = true;
    bool autoRange = true;
    double manualStart = 0.0;      // the pickers' dates (day numbers), used when autoRange is off
    double manualEnd = 0.0;
    std::int32_t lengthDecimals = 3;  // the project's; 0..6, anything else shows 3
};

// One period: its first day and the value of every column 1..15; NaN marks an
// empty cell.
struct PeriodRow {
    std::int32_t day = 0;
    std::array<double, kColumnCount> cells{};
};

struct PeriodTable {
    // Empty when the table was built; otherwise the message to show, and no rows.
    QString error;
    // The user field values no series could read, left out of their series
    // (the rest is shown): the one message naming them; empty when none.
    QString leftOut;
    bool rangeComputed = false;      // false when the range was never reached (bad trend period)
    std::int32_t firstDay = 0;       // moved back to the Monday / the 1st for Weekly / Monthly
    std::int32_t lastDay = 0;
    Frequency frequency = Frequency::Daily;
    int decimals = 3;                // of every number in the table
    std::vector<PeriodRow> rows;

    QString label(int row) const;                    // column 0 of a 0-based row
    QString cellText(int row, int column) const;     // column 1..15; "" for an empty cell
};

// The earliest and latest date (day numbers) of each series' counted
// records, held inside the project's range, and the table's first and last
// date over the shown series; the pickers' days when the range is not automatic.
struct SeriesWindow {
    double earliest = 0.0;
    double latest = 0.0;
};
struct DateRange {
    std::array<SeriesWindow, kSeriesCount> windows{};
    double first = 0.0;
    double last = 0.0;
};
DateRange ComputeDateRange(const model::ProjectStore& store, const PeriodOptions& options);

// Builds the whole table from the project (read only) and the options.
PeriodTable BuildPeriodTable(const model::ProjectStore& store, const PeriodOptions& options);

// The number shown for a value in the table, as the trend reads it back.
double shownValue(double value, int decimals);
int tableDecimals(std::int32_t lengthDecimals);

// The first day of the first period (the Monday on or before firstDay for
// Weekly, the 1st of its month for Monthly) and how many periods reach
// lastDay; none when lastDay comes before that first day. Exposed for tests.
struct PeriodSpan {
    std::int32_t firstDay = 0;
    std::int64_t count = 0;
};
PeriodSpan periodSpan(std::int32_t firstDay, std::int32_t lastDay, Frequency frequency);

// The trend column from the actual period values as shown (NaN = empty):
// the mean of the last n rows, fewer at the start. Exposed for tests.
std::vector<double> ComputeTrend(const std::vector<double>& shownActual, std::int32_t n);

} // namespace reports
