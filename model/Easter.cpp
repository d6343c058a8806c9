/*
 * Finds the day and month of Easter Sunday for a Gregorian year using integer arithmetic only, and
 * writes such a date as English ordinal text.
 */
#include "model/Easter.h"

namespace model {

// Worked example for 2024: a=10, b=20, h=4, m=0, r=5, so month=99/25=3 and day=31%32=31, giving 31
// March.
EasterDate ComputeEaster(int year)
{
    // C++ division and remainder truncate toward zero, as the method wants.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int g = (8 * b + 13) / 25;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int m = (a + 11 * h) / 319;
    const int r = (2 * e + 2 * i - k - h + m + 32) % 7;
    const int month = (h - m + r + 90) / 25;
    const int day = (h - m + r + month + 19) % 32;
    return {day, month};
}

QString easterText(const EasterDate& date)
{
    const char* suffix = "th";
    switch (date.day) {
    case 1: case 21: case 31: suffix = "st"; break;
    case 2: case 22: suffix = "nd"; break;
    case 3: case 23: suffix = "rd"; break;
    default: break;
    }
    // Months other than 3 and 4 produce an empty month name.
    const char* month = date.month == 3 ? "March" : date.month == 4 ? "April" : "";
    return QStringLiteral("%1%2 %3").arg(date.day).arg(QLatin1String(suffix), QLatin1String(month));
}

} // namespace model
