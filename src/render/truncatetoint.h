// SPDX-License-Identifier: MIT
// The one conversion of logical coordinates to int, clamped so that no region can make it undefined (std only).
#ifndef SORVAN_RENDER_TRUNCATETOINT_H
#define SORVAN_RENDER_TRUNCATETOINT_H

#include <algorithm>

namespace sorvan::detail {

// trunc toward zero, with values an int cannot hold clamped (NaN gives 0): a region of
// absurd extent must not turn into undefined conversions.
inline int truncToInt(double v)
{
    constexpr double kLimit = 1.0e9;
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -kLimit, kLimit));
}

}  // namespace sorvan::detail

#endif
