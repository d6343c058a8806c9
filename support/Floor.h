#pragma once

#include <climits>
#include <cmath>

namespace support {

// The largest whole number not above v, as an int. Built for the baseline
// x86-64 (no SSE4.1), std::floor has no instruction of its own and compiles
// to a chain of masks and compares; a truncation stepped down for negative
// fractions costs a fraction of that where it is asked per glyph. Values
// beyond int give its nearer end, and NaN gives INT_MIN, as the processor's
// own conversion does.
inline int floorToInt(double v)
{
    // One compare on the way every glyph takes (NaN fails it too); -2^31
    // itself goes the other way and comes out the same.
    if (std::fabs(v) < 2147483648.0) [[likely]] {
        const int whole = static_cast<int>(v);
        return whole - static_cast<int>(static_cast<double>(whole) > v);
    }
    return v > 0.0 ? INT_MAX : INT_MIN;
}

} // namespace support
