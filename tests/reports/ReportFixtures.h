/*
 * Builds planned and actual records for the report tests with their linked fields filled in, so
 * each record added to a ProjectStore is consistent on its own. task sets all three finish fields
 * to one date and derives both rates. progress mirrors the chainages into the second pair and lets
 * the model compute duration and span. setUser writes both user fields.
 */
#pragma once

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/chart/ProgramDateReading.h"

#include <QString>

namespace reportstest {

inline constexpr double kMonday = 45355.0;   // 2024-03-04

inline model::planned task(double start, double finish, double workDuration, double length,
                           double pointDuration = 0.0)
{
    model::planned t;
    t.Start = start;
    t.TrailingStart = finish;
    t.LineFinish = finish;
    t.Finish = finish;
    t.WorkDuration = workDuration;
    t.PointDuration = pointDuration;
    t.ChainageFrom = 0.0;
    t.ChainageTo = length;
    t.Length = length;
    const double d = workDuration + pointDuration;
    // A zero length or divisor gives a rate of 0 rather than a division by zero; for example,
    // task(0, 0, 4, 8, 4) gives AverageRate 8 / 8 = 1 and WorkRate 8 / 4 = 2.
    t.AverageRate = length != 0.0 && d != 0.0 ? length / d : 0.0;
    t.WorkRate = length != 0.0 && workDuration != 0.0 ? length / workDuration : 0.0;
    return t;
}

inline model::actual progress(double from, double to, double chainageFrom, double chainageTo)
{
    model::actual a;
    a.DateFrom = from;
    a.DateTo = to;
    a.ChainageFrom = chainageFrom;
    a.ChainageTo = chainageTo;
    a.ChainageFrom2 = chainageFrom;
    a.ChainageTo2 = chainageTo;
    model::ComputeDuration(a);
    model::ComputeSpan(a);
    return a;
}

inline void setUser(model::planned& t, const QString& one, const QString& two = {})
{
    model::writeField(t.UserField1, one);
    model::writeField(t.UserField2, two);
}

} // namespace reportstest
