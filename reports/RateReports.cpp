/*
 * Builds the two chainage rate reports from the project's planned and actual records, along with
 * the scale and curve helpers the graphs use. buildRateReport keeps one row per productive,
 * selected record, each with its own rate. buildAverageReport keeps rows rounded as shown;
 * orderAndSum then orders each list by start day or by From and fills in the running length,
 * duration and average rate. Both builders widen the report's chainage bounds and largest rate as
 * rows come in, and ChainageTickStep, chainageRange and ValueTickStep turn those into the graph's
 * scales.
 */
#include "reports/RateReports.h"

#include "reports/PeriodTable.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace reports {

namespace {

constexpr double kNoRate = std::numeric_limits<double>::quiet_NaN();

// A planned record is productive only when its total of work and point duration is non-zero and
// its length is non-zero.
bool plannedProductive(const model::planned& t)
{
    return !(t.WorkDuration + t.PointDuration == 0.0 || t.Length == 0.0);
}

// An actual record is dropped only when its length and its span are both zero; either one alone
// keeps it.
bool actualProductive(const model::actual& a)
{
    return !(a.Length == 0.0 && a.Span == 0.0);
}

struct Shown {
    double f, t, f2, t2;
};

Shown shownChainages(const model::ProjectStore& store, const model::actual& a, bool global)
{
    return {ReportChainage(store, a.ElementRef, a.ChainageFrom, global),
            ReportChainage(store, a.ElementRef, a.ChainageTo, global),
            ReportChainage(store, a.ElementRef, a.ChainageFrom2, global),
            ReportChainage(store, a.ElementRef, a.ChainageTo2, global)};
}

// Widens the report's chainage bounds to take in this chainage, so the graph's axis covers every
// row passed through here.
template <class Report>
void takeIn(Report& r, double chainage)
{
    r.minChainage = std::min(r.minChainage, chainage);
    r.maxChainage = std::max(r.maxChainage, chainage);
}

// Rounds a quotient that lies within rounding of a whole number onto it, so
// decimal steps (0.05, 0.5) give the multiples exact arithmetic gives.
double nearWhole(double q)
{
    // Example: a quotient of 2.9999999999999996 lies within the tolerance of 3 and becomes 3, so a
    // following floor gives 3 rather than 2. The tolerance grows with the size of the quotient
    // above 1.
    const double r = std::nearbyint(q);
    return std::fabs(q - r) <= 1e-9 * std::max(1.0, std::fabs(q)) ? r : q;
}

// The smallest multiple of step at or above x.
double multipleAtOrAbove(double x, double step)
{
    // Example: x 130 with step 100 gives 200, and x 200 gives 200 itself.
    return std::ceil(nearWhole(x / step)) * step;
}

// A rate as the table shows it, at two decimals, so the curves meet the printed numbers.
double rateCell(double rate) { return shownValue(rate, 2); }

// A chainage as the curve's single-precision points hold it. Converting a
// double beyond float's range is undefined: such a value becomes the
// infinity the conversion rounds to, so its row stays out of the curve.
double toFloat(double v)
{
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (v > kFloatMax)
        return std::numeric_limits<double>::infinity();
    if (v < -kFloatMax)
        return -std::numeric_limits<double>::infinity();
    return static_cast<float>(v);
}

} // namespace

double ReportChainage(const model::ProjectStore& store, std::int32_t elementRef, double local, bool global)
{
    // A local chainage is returned unchanged, and so is one whose element is not found.
    if (!global)
        return local;
    const model::element* e = elementOf(store, elementRef);
    if (!e)
        return local;
    // Direction 0 counts back from the element's base: base 1000 and local 20 give 980, while any
    // other direction gives 1020.
    return e->ChainageBase + (e->Direction == 0 ? -local : local);
}

Extent ActualExtent(std::int32_t type, double f, double t, double f2, double t2)
{
    // Only Box records use the second pair. If either second chainage lies beyond its first, the
    // extent runs up from the smaller first to the larger second, so 10, 12, 30, 32 give 10 to 32.
    // Otherwise it runs down from the larger first to the smaller second.
    if (type != model::actual::Box)
        return {f, t};
    if (f2 > f || t2 > t)
        return {std::min(f, t), std::max(f2, t2)};
    return {std::max(f, t), std::min(f2, t2)};
}

double ChainageTickStep(double span)
{
    static constexpr std::array<double, 11> decades{0.001, 0.01, 0.1, 1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7};
    // d becomes the smallest listed decade above span, or 1e7 when none is; a NaN span matches
    // none and ends with a step of 1e6.
    double d = 1e7;
    for (const double candidate : decades) {
        if (span < candidate) {
            d = candidate;
            break;
        }
    }
    const double tenth = d / 10.0;
    const double steps = span / tenth;
    // Fewer than two tenths of the decade step by hundredths, and fewer than five by twentieths:
    // span 150 gives 10, 350 gives 50 and 800 gives 100.
    if (steps < 2.0)
        return d / 100.0;
    if (steps < 5.0)
        return d / 20.0;
    return tenth;
}

float ValueTickStep(double largestRate)
{
    // Held inside float's range first: converting a larger double is undefined.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const float r = static_cast<float>(std::isnan(largestRate) ? largestRate
                                                                : std::clamp(largestRate, -kFloatMax, kFloatMax));
    // From 1250 up the step is a tenth of the rate, so 2000 gives 200. Below that a fixed ladder
    // applies: 600 gives 50 and 3 gives 0.2. Rates of 0.2 or less, and NaN, fall through to a
    // tenth of the rate.
    if (r >= 1250.0f)
        return r / 10.0f;
    if (r > 250.0f)
        return 50.0f;
    if (r > 125.0f)
        return 10.0f;
    if (r > 25.0f)
        return 5.0f;
    if (r > 5.0f)
        return 1.0f;
    if (r > 1.0f)
        return 0.2f;
    if (r > 0.2f)
        return 0.05f;
    return r / 10.0f;
}

ChainageRange chainageRange(double minChainage, double maxChainage, double step)
{
    // A non-positive or non-finite step, or a non-finite bound, gives a fixed range of 0 to 1e7.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(minChainage) || !std::isfinite(maxChainage))
        return {0.0, 1e7};
    // The walk first steps below a negative smallest chainage (one step
    // beyond), then raises lo while it lies more than a step below the
    // smallest and hi while more than a step below the largest, then adds a
    // step to hi. With nothing listed the two swap roles.
    double low = minChainage;
    double high = maxChainage;
    if (!(minChainage < maxChainage))
        std::swap(low, high);
    // A negative smallest chainage: the largest multiple at or below it, less a step.
    const double start = minChainage < 0.0 ? (std::floor(nearWhole(minChainage / step)) - 1.0) * step : 0.0;
    // Trace for 130 to 870 with step 100: start is 0, lo is max(0, 200 - 100) = 100, and hi is
    // max(0, 900 - 100) + 100 = 900. For a smallest chainage of -130, start is (-2 - 1) * 100 =
    // -300 and lo is -200.
    const double lo = std::max(start, multipleAtOrAbove(low, step) - step);
    const double hi = std::max(start, multipleAtOrAbove(high, step) - step) + step;
    return {lo, hi};
}

QString RateReport::cellText(const RateRow& row, int column) const
{
    switch (column) {
    case 0: return QString::number(row.ref);
    case 1: return row.description;
    case 2: return model::formatNumber(row.from, decimals);
    case 3: return model::formatNumber(row.to, decimals);
    case 4: return model::formatNumber(row.duration, 2);
    case 5: return std::isnan(row.rate) ? QStringLiteral("-") : model::formatNumber(row.rate, 2);
    default: return {};
    }
}

RateReport buildRateReport(const model::ProjectStore& store, const RateReportOptions& options)
{
    RateReport r;
    r.decimals = tableDecimals(options.lengthDecimals);
    const bool global = options.globalChainages;
    // Records are numbered from 1, and ref keeps that number.
    for (int i = 1; i <= store.Planned.count(); ++i) {
        const model::planned& t = store.Planned[i];
        if (!plannedProductive(t) || !PassesReportSelectors(store, options.selection, t))
            continue;
        RateRow row;
        row.ref = i;
        row.description = model::readField(t.Description);
        row.from = ReportChainage(store, t.ElementRef, t.ChainageFrom, global);
        row.to = ReportChainage(store, t.ElementRef, t.ChainageTo, global);
        row.duration = t.WorkDuration + t.PointDuration;
        row.rate = t.AverageRate;
        takeIn(r, row.from);
        takeIn(r, row.to);
        // The graph's scale takes the planned WorkRate, while the row shows AverageRate.
        r.maxRate = std::max(r.maxRate, t.WorkRate);
        r.planned.push_back(std::move(row));
    }
    for (int i = 1; i <= store.Actuals.count(); ++i) {
        const model::actual& a = store.Actuals[i];
        if (!actualProductive(a) || !PassesReportSelectors(store, options.selection, a))
            continue;
        const Shown c = shownChainages(store, a, global);
        const Extent x = ActualExtent(a.Type, c.f, c.t, c.f2, c.t2);
        model::actual fresh = a;   // the span as it is now, without writing the record
        model::ComputeSpan(fresh);
        RateRow row;
        row.ref = i;
        row.description = model::readField(a.Description);
        row.from = x.from;
        row.to = x.to;
        row.duration = a.Duration;
        // A duration of 0 or less gives a NaN rate; the table shows it as a dash, the graph skips
        // it, and it does not raise maxRate.
        row.rate = a.Duration > 0.0 ? fresh.Span / a.Duration : kNoRate;
        // All four chainages widen the bounds, including second-pair values the extent may not
        // use.
        for (const double v : {c.f, c.t, c.f2, c.t2})
            takeIn(r, v);
        if (!std::isnan(row.rate))
            r.maxRate = std::max(r.maxRate, row.rate);
        r.actual.push_back(std::move(row));
    }
    return r;
}

QString AverageReport::cellText(const AverageRow& row, int column) const
{
    switch (column) {
    case 0: return QString::number(row.ref);
    case 1: return row.description;
    case 2: return model::formatNumber(row.from, decimals);
    case 3: return model::formatNumber(row.to, decimals);
    case 4: return model::formatNumber(row.duration, 2);
    case 5: return model::formatNumber(row.cumLength, decimals);
    case 6: return model::formatNumber(row.cumDuration, 2);
    case 7: return model::formatNumber(row.rate, 2);
    case 8: return model::formatShortDate(row.startDate);
    default: return {};
    }
}

namespace {

// Orders by keys computed once (whole start day, or From as shown); the
// stable sort keeps array order on ties, as the exchange sort did.
void orderAndSum(std::vector<AverageRow>& rows, bool dateOrder, double& maxRate)
{
    std::vector<std::pair<double, std::size_t>> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys[i] = {dateOrder ? std::floor(rows[i].startDate) : rows[i].from, i};
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AverageRow> ordered;
    ordered.reserve(rows.size());
    for (const auto& k : keys)
        ordered.push_back(std::move(rows[k.second]));
    rows = std::move(ordered);

    double length = 0.0;
    double duration = 0.0;
    for (AverageRow& row : rows) {
        // Running sums follow the new order, and lengths count without direction. A row of length
        // 100 over 2 followed by one of 50 over 3 gives rates of 50, then 150 / 5 = 30. The rate
        // stays 0 until both sums are positive.
        length += std::fabs(row.to - row.from);
        duration += row.duration;
        row.cumLength = length;
        row.cumDuration = duration;
        row.rate = length > 0.0 && duration > 0.0 ? length / duration : 0.0;
        // Both calls share maxRate, so the value axis fits whichever curve is higher.
        maxRate = std::max(maxRate, row.rate);
    }
}

} // namespace

AverageReport buildAverageReport(const model::ProjectStore& store, const AverageReportOptions& options)
{
    AverageReport r;
    r.decimals = tableDecimals(options.base.lengthDecimals);
    const bool global = options.base.globalChainages;
    const Selection& sel = options.base.selection;
    for (int i = 1; i <= store.Planned.count(); ++i) {
        const model::planned& t = store.Planned[i];
        // With includeNonProductive set, zero-length or zero-duration records stay in and add only
        // what they have to the sums.
        if ((!options.includeNonProductive && !plannedProductive(t)) || !PassesReportSelectors(store, sel, t))
            continue;
        AverageRow row;
        row.ref = i;
        row.description = model::readField(t.Description);
        const double from = ReportChainage(store, t.ElementRef, t.ChainageFrom, global);
        const double to = ReportChainage(store, t.ElementRef, t.ChainageTo, global);
        takeIn(r, from);
        takeIn(r, to);
        // The bounds take the unrounded chainages, while the rows hold the values as shown, so the
        // running sums add up the printed columns.
        row.from = shownValue(from, r.decimals);
        row.to = shownValue(to, r.decimals);
        row.duration = shownValue(t.WorkDuration + t.PointDuration, 2);
        row.startDate = t.Start;
        r.planned.push_back(std::move(row));
    }
    for (int i = 1; i <= store.Actuals.count(); ++i) {
        const model::actual& a = store.Actuals[i];
        if ((!options.includeNonProductive && !actualProductive(a)) || !PassesReportSelectors(store, sel, a))
            continue;
        const Shown c = shownChainages(store, a, global);
        const Extent x = ActualExtent(a.Type, c.f, c.t, c.f2, c.t2);
        for (const double v : {c.f, c.t, c.f2, c.t2})
            takeIn(r, v);
        AverageRow row;
        row.ref = i;
        row.description = model::readField(a.Description);
        row.from = shownValue(x.from, r.decimals);
        row.to = shownValue(x.to, r.decimals);
        row.duration = shownValue(a.Duration, 2);
        row.startDate = a.DateFrom;
        r.actual.push_back(std::move(row));
    }
    // Ordering comes only after every row is taken in, since the running sums depend on the final
    // order.
    orderAndSum(r.planned, options.dateOrder, r.maxRate);
    orderAndSum(r.actual, options.dateOrder, r.maxRate);
    return r;
}

std::vector<CurveSegment> simpleCurve(const std::vector<AverageRow>& rows)
{
    std::vector<CurveSegment> out;
    if (rows.empty())
        return out;
    out.reserve(rows.size());
    // The first segment is flat at the first row's rate; each later one runs over its row from the
    // previous rate to its own. Rates of 50 then 30 give 50 to 50, then 50 to 30.
    double previous = rateCell(rows.front().rate);
    out.push_back({rows.front().from, previous, rows.front().to, previous});
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double rate = rateCell(rows[i].rate);
        out.push_back({rows[i].from, previous, rows[i].to, rate});
        previous = rate;
    }
    return out;
}

double unitsPerStep(double pixelsPerUnit)
{
    constexpr double kWhole = std::numeric_limits<double>::max();   // a whole number, as every double this large
    // One pixel or more per unit, or NaN, steps by 1; zero or a negative scale gives the largest
    // double. Example: 0.05 pixels per unit gives floor(20) = 20.
    if (!(pixelsPerUnit < 1.0))
        return 1.0;
    if (!(pixelsPerUnit > 0.0))
        return kWhole;
    const double units = std::floor(1.0 / pixelsPerUnit);
    // A scale so small that 1 / pixelsPerUnit overflows also gives the largest double.
    return std::isfinite(units) ? std::max(1.0, units) : kWhole;
}

void forEachDetailedSegment(const std::vector<AverageRow>& rows, bool actualRows, double unitsPerStep,
                            const std::function<void(const CurveSegment&)>& segment)
{
    if (rows.empty())
        return;
    // The step is whole and at least 1, and NaN counts as 1.
    const double step = std::isnan(unitsPerStep) ? 1.0 : std::max(1.0, std::floor(unitsPerStep));
    // p carries the rate where the last segment ended, so each segment starts where the previous
    // one stopped.
    double p = rateCell(rows.front().rate);
    double cumLength = 0.0;
    double cumDuration = 0.0;
    const auto rateNow = [&] { return cumLength > 0.0 && cumDuration > 0.0 ? cumLength / cumDuration : 0.0; };
    for (const AverageRow& row : rows) {
        const double f = toFloat(row.from);
        const double t = toFloat(row.to);
        const double d = row.duration;
        const double len = std::fabs(t - f);
        // A zero-length row adds only its duration, drawn as a vertical segment at its chainage
        // from the old rate to the new one.
        if (f - t == 0.0) {
            cumDuration += d;
            const double q = rateNow();
            segment({f, p, t, q});
            p = q;
        }
        // A chainage that toFloat made infinite gives the row no steps.
        if (!std::isfinite(len))
            continue;
        // Steps are counted in 64 bits; each starts at a whole multiple of the
        // step, exact however long the row.
        for (std::int64_t k = 0;; ++k) {
            const double s = static_cast<double>(k) * step;
            if (!(s < len))
                break;
            const double e = std::min(s + step, len);
            double share = 0.0;
            // The row's duration is shared out in proportion to each step's length. Actual rows
            // add a share only for a positive duration; planned rows add theirs whatever its sign.
            // Example: 0 to 50 over 5 with step 20 gives steps of 20, 20 and 10 with shares of 2,
            // 2 and 1.
            if (actualRows)
                share = (e - s) * d > 0.0 && len > 0.0 ? (e - s) * d / len : 0.0;
            else
                share = len > 0.0 ? (e - s) * d / len : 0.0;
            cumLength += e - s;
            cumDuration += share;
            const double q = rateNow();
            // Steps run from From toward To, so a descending row walks down in chainage.
            const double a = t > f ? f + s : f - s;
            const double b = t > f ? f + e : f - e;
            segment({a, p, b, q});
            p = q;
        }
    }
}

std::vector<CurveSegment> detailedCurve(const std::vector<AverageRow>& rows, bool actualRows, double unitsPerStep)
{
    std::vector<CurveSegment> out;
    forEachDetailedSegment(rows, actualRows, unitsPerStep, [&](const CurveSegment& s) { out.push_back(s); });
    return out;
}

} // namespace reports
