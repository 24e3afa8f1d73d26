// SPDX-License-Identifier: MIT
// double to float without undefined behaviour at the ends of the float range (std only).
#include "core/floatround.h"

#include <cmath>
#include <limits>

namespace sorvan {

float toFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax || value < -kMax) {
        // Values that still round to the largest float do so; the rest overflow.
        if (std::fabs(value) < kMax + std::ldexp(1.0, 103))
            return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace sorvan
