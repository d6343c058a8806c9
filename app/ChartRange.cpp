/*
 * Turns the range dialog's fields into the working layout's chart range, and stores the automatic
 * range the chart draws. storeRange parses both chainages, checks both dates and, in manual mode,
 * their order, and writes nothing until every field has passed. pickedDayNumber keeps a stored
 * time of day when the picker still shows the same day.
 */
#include "app/ChartRange.h"

#include "chart/ChartBody.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "model/ProjectStore.h"

void ComputeAutoRange(model::ProjectStore& project)
{
    chart::storeComputedRange(project.WorkingLayout, chart::chartRangeOf(project));
}

double pickedDayNumber(double stored, const QDate& picked)
{
    const double day = model::dayNumber(picked);
    // When the stored value's whole day equals the picked day, the stored value keeps its
    // fraction. Otherwise the picked day's number replaces it.
    return model::wholeDay(stored) == day ? stored : day;
}

std::optional<RangeFieldError> storeRange(model::ChartParams& layout, const RangeInput& input)
{
    using Field = RangeFieldError::Field;
    const model::Reading<double> fromText = model::readNumber(input.chainageFrom, layout.RangeChainageFrom);
    if (!fromText.taken())
        return RangeFieldError{Field::ChainageFrom, fromText.refusal};
    const model::Reading<double> toText = model::readNumber(input.chainageTo, layout.RangeChainageTo);
    if (!toText.taken())
        return RangeFieldError{Field::ChainageTo, toText.refusal};
    const double from = *fromText.value;
    const double to = *toText.value;
    // The order is checked only in manual mode. With automatic on, the typed chainages just have
    // to parse.
    if (!input.automatic && from >= to)
        return RangeFieldError{Field::ChainageTo, QStringLiteral("Chainage to must be greater than chainage from")};
    if (!input.dateFrom.isValid())
        return RangeFieldError{Field::DateFrom, QStringLiteral("Invalid date")};
    if (!input.dateTo.isValid())
        return RangeFieldError{Field::DateTo, QStringLiteral("Invalid date")};
    if (!input.automatic && input.dateFrom > input.dateTo)
        return RangeFieldError{Field::DateTo, QStringLiteral("Date to must not be before date from")};
    // Reached only after every check passed, so a refused field leaves the layout as it was.
    layout.AutoRange = input.automatic ? 1 : 0;
    if (input.automatic)
        return std::nullopt;   // the range is computed; the fields shown are the computed ones
    layout.RangeChainageFrom = from;
    layout.RangeChainageTo = to;
    layout.RangeDateFrom = pickedDayNumber(layout.RangeDateFrom, input.dateFrom);
    // The end is stored as the day after the last day shown. Taking 1 off first compares the
    // picker with the stored last shown day: for a stored end of 45010 and an unchanged picker,
    // 45009 comes back and 45010 is stored again.
    layout.RangeDateTo = pickedDayNumber(layout.RangeDateTo - 1, input.dateTo) + 1;
    return std::nullopt;
}
