// SPDX-License-Identifier: MIT
// The ends of the domain W(u) and K0(x) share: a pole at 0, nothing left at infinity (std only).
#ifndef SORVAN_HYDRAULICS_DOMAINENDS_H
#define SORVAN_HYDRAULICS_DOMAINENDS_H

#include <cmath>
#include <limits>
#include <optional>

namespace sorvan {

// The value wherever the argument alone decides it: NaN for NaN or below 0, +inf at 0,
// 0 at +inf. Nothing for 0 < x < inf, where the function itself is evaluated.
inline std::optional<double> domainEndValue(double x)
{
    if (std::isnan(x) || x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return 0.0;
    return std::nullopt;
}

}  // namespace sorvan

#endif
