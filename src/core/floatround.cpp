// SPDX-License-Identifier: MIT
// double to float without undefined behaviour at the ends of the float range (std only).
#include "core/floatround.h"

#include <cmath>

namespace sorvan {

float toFloatBeyondRange(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Values that still round to the largest float do so; the rest overflow.
    if (std::fabs(value) < kMax + std::ldexp(1.0, 103))
        return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

}  // namespace sorvan
