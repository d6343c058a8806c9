#pragma once

#include <QString>

namespace model {

struct EasterDate {
    int day = 1;
    int month = 1;

    friend bool operator==(const EasterDate&, const EasterDate&) = default;
};

// Easter Sunday of a year in the Gregorian calendar, by the integer method
// with divisions that truncate toward zero. Sound for the years 1583 to 4999
// (22 March to 25 April); any other int gives some day and month without
// overflow.
EasterDate ComputeEaster(int year);

// As the calculator shows it: day, English ordinal suffix, a space and
// "March" or "April" (nothing for another month), e.g. "31st March".
QString easterText(const EasterDate& date);

} // namespace model
