// SPDX-License-Identifier: MIT
// Rounding a double to the float the documented single-precision steps store (std only).
#ifndef SORVAN_CORE_FLOATROUND_H
#define SORVAN_CORE_FLOATROUND_H

#include <cstddef>
#include <limits>

namespace sorvan {

// The out-of-range half of toFloat.
float toFloatBeyondRange(double value);

// double to float as the hardware rounds it, with values beyond the float range going to
// infinity explicitly (a plain cast of those is undefined behaviour). Inline: the grid
// loops round every distance and every sum with it.
inline float toFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax || value < -kMax) [[unlikely]]
        return toFloatBeyondRange(value);
    return static_cast<float>(value);
}

// to[k] = toFloat(from[k]) for k < n: the plain conversion side by side (it vectorises)
// unless some value lies beyond the float range.
inline void toFloats(const double* from, float* to, std::size_t n)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    int beyond = 0;
    for (std::size_t k = 0; k < n; ++k)
        beyond |= from[k] > kMax || from[k] < -kMax;
    if (beyond) {
        for (std::size_t k = 0; k < n; ++k)
            to[k] = toFloat(from[k]);
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        to[k] = static_cast<float>(from[k]);
}

}  // namespace sorvan

#endif
