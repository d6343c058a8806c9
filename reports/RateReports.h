#pragma once

#include "reports/RecordSelection.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace model {
class ProjectStore;
}

namespace reports {

// The progress rate and overall average rate v chainage reports: rows of the
// listed planned activities and actual records with their chainage extents,
// and the ranges the graphs are drawn over. Chainages are global or local as
// chosen; durations in days; rates in chainage units per day.

struct RateReportOptions {
    Selection selection{1, 0, 0, 0, 0};   // the reports open on the first element
    bool globalChainages = true;
    std::int32_t lengthDecimals = 3;      // the project's; 0..6, anything else shows 3
};

// One row of the rate report. rate is NaN for an actual of no duration,
// which is listed with "-" and gets no bar.
struct RateRow {
    std::int32_t ref = 0;
    QString description;
    double from = 0.0;
    double to = 0.0;
    double duration = 0.0;
    double rate = 0.0;
};

struct RateReport {
    std::vector<RateRow> planned;
    std::vector<RateRow> actual;
    double minChainage = 1e7;             // 1e7 / -1e7 when nothing is listed
    double maxChainage = -1e7;
    double maxRate = 0.0;                 // top of the value axis
    int decimals = 3;                     // of chainages

    QString cellText(const RateRow& row, int column) const;   // columns 0..5 of the tables
};

RateReport buildRateReport(const model::ProjectStore& store, const RateReportOptions& options);

// The shown chainage: global adds the local chainage to the element's base,
// subtracting it when the element runs right to left (direction 0).
double ReportChainage(const model::ProjectStore& store, std::int32_t elementRef, double local, bool global);

// From and To of an actual record from its four shown chainages.
struct Extent {
    double from;
    double to;
};
Extent ActualExtent(std::int32_t type, double f, double t, double f2, double t2);

// Axis steps of the rate graphs.
double ChainageTickStep(double span);
float ValueTickStep(double largestRate);
// The chainage axis range for a step: lo the largest multiple of step below
// the smallest chainage (0 when it is 0), hi the smallest at or above the
// largest, in closed form.
struct ChainageRange {
    double lo;
    double hi;
};
ChainageRange chainageRange(double minChainage, double maxChainage, double step);

// ---- Overall average rates ----

struct AverageReportOptions {
    RateReportOptions base;
    bool dateOrder = true;                 // false: chainage order
    bool includeNonProductive = true;
};

// A row: From, To and Duration are the values their cells show, so the sums
// follow the table exactly; the running sums and the overall average rate
// are kept unrounded (their cells round them).
struct AverageRow {
    std::int32_t ref = 0;
    QString description;
    double from = 0.0;          // rounded to the length decimals
    double to = 0.0;
    double duration = 0.0;      // rounded to 0.01
    double cumLength = 0.0;
    double cumDuration = 0.0;
    double rate = 0.0;          // cumLength / cumDuration, 0 unless both > 0
    double startDate = 0.0;
};

struct AverageReport {
    std::vector<AverageRow> planned;
    std::vector<AverageRow> actual;
    double minChainage = 1e7;
    double maxChainage = -1e7;
    double maxRate = 0.0;
    int decimals = 3;

    QString cellText(const AverageRow& row, int column) const;   // columns 0..8
};

AverageReport buildAverageReport(const model::ProjectStore& store, const AverageReportOptions& options);

// One straight piece of a curve: from (chainage1, value1) to (chainage2, value2).
struct CurveSegment {
    double chainage1;
    double value1;
    double chainage2;
    double value2;
};

// The curves read the rates as their cells show them.
std::vector<CurveSegment> simpleCurve(const std::vector<AverageRow>& rows);
// Whole units per step of the detailed curve for a unit this many pixels wide
// (1 while a unit is at least a pixel wide); a whole number however large.
double unitsPerStep(double pixelsPerUnit);
// The rate recomputed along each row in steps of unitsPerStep whole units
// (1 while a unit is at least a pixel wide); the rate at each step's end is
// exact. actualRows: the actual table's guard of a segment's duration share.
std::vector<CurveSegment> detailedCurve(const std::vector<AverageRow>& rows, bool actualRows,
                                        double unitsPerStep = 1.0);
// The same segments handed over one at a time, in order, without holding
// them: a curve can have millions.
void forEachDetailedSegment(const std::vector<AverageRow>& rows, bool actualRows, double unitsPerStep,
                            const std::function<void(const CurveSegment&)>& segment);

} // namespace reports
