#pragma once

#include <limits>

// Values and the general number texts both editors' tables and the chart show.
struct GeneralNumberCase {
    double value;
    const char* text;
};

inline constexpr GeneralNumberCase kGeneralNumberCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.5, "1.5"},
    {-2.25, "-2.25"},
    {0.1 + 0.2, "0.3"},                           // 15 digits hide the binary rest
    {1234567.0, "1234567"},
    {0.00005, "0.00005"},                         // exponent -5: still fixed
    {0.000012345, "0.000012345"},
    {0.000001, "1E-6"},
    {-0.0000015, "-1.5E-6"},
    {1.0e-300, "1E-300"},
    {123456789012345.0, "123456789012345"},       // 15 digits before the point
    {1.0e15, "1E15"},
    {-1.5e15, "-1.5E15"},
    {999999999999999.9, "1E15"},                  // rounding carries into the exponent
    {1.23456789012345678, "1.23456789012346"},
    {1.0e100, "1E100"},
};
