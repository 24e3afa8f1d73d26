// SPDX-License-Identifier: MIT
// Rounding a double to the float the documented single-precision steps store (std only).
#ifndef SORVAN_CORE_FLOATROUND_H
#define SORVAN_CORE_FLOATROUND_H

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

}  // namespace sorvan

#endif
