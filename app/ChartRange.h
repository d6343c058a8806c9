#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace model {
class ProjectStore;
struct ChartParams;
}

// Stores the range the chart draws in automatic mode (chart::chartRangeOf)
// into the working layout, so the tool bar, the range dialog, the screen and
// the printed page show one range.
void ComputeAutoRange(model::ProjectStore& project);

// The day number a date picker stores: the picked day, keeping the stored
// value's time of day when the picked day is the stored one.
double pickedDayNumber(double stored, const QDate& picked);

// What the range dialog shows: the end date is the last day shown.
struct RangeInput {
    bool automatic = true;
    QString chainageFrom;
    QString chainageTo;
    QDate dateFrom;
    QDate dateTo;
};

// A field of the range dialog that cannot be stored, and why.
struct RangeFieldError {
    enum class Field { ChainageFrom, ChainageTo, DateFrom, DateTo } field;
    QString message;
};

// Checks every field, then stores all of them into the layout (the end date as
// the day after the last day shown), or none and answers the first bad field.
std::optional<RangeFieldError> storeRange(model::ChartParams& layout, const RangeInput& input);
