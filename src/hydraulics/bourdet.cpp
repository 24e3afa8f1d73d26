// SPDX-License-Identifier: MIT
// Bourdet's derivative over a window in log time (std only).
#include "hydraulics/bourdet.h"

#include <cmath>
#include <limits>

namespace sorvan {

// Estimates the slope of values against the natural log of time at each point, from one neighbour
// on either side at least the window (in log10 cycles) away. Times must ascend, since both
// searches walk outward by index. Points without a usable neighbour on both sides stay NaN, so the
// result keeps the inputs' indexing, cut to the shorter one.
std::vector<double> bourdetDerivative(const std::vector<float>& times, const std::vector<float>& values,
                                      double window)
{
    const std::size_t n = std::min(times.size(), values.size());
    std::vector<double> result(n, std::numeric_limits<double>::quiet_NaN());
    // Log cycles become natural-log units: a window of 0.2 gives 0.46, so from t = 1 the right
    // search passes 1.2 and 1.5 and stops at 2. A negative window acts as 0, which takes the
    // adjacent points.
    const double span = std::max(window, 0.0) * std::log(10.0);
    std::vector<double> x(n);
    // As a left neighbour, minus infinity makes dl infinite and the weighted mean below inf / inf,
    // so that result is NaN too.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = times[i] > 0 ? std::log(double(times[i])) : -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(values[i]))
            continue;
        std::size_t left = i, right = i;
        // The nearest point far enough away; at least the adjacent one.
        while (left > 0 && (left == i || x[i] - x[left] < span))
            --left;
        while (right + 1 < n && (right == i || x[right] - x[i] < span))
            ++right;
        const double dl = x[i] - x[left], dr = x[right] - x[i];
        // The searches also stop at the ends of the data, possibly short of span; duplicate times
        // can leave a distance of 0, which must not reach the divisions.
        if (left == i || right == i || !(dl > 0) || !(dr > 0) || dl < span || dr < span
            || !std::isfinite(values[left]) || !std::isfinite(values[right]))
            continue;
        const double slopeLeft = (double(values[i]) - values[left]) / dl;
        const double slopeRight = (double(values[right]) - values[i]) / dr;
        // Each slope is weighted by the opposite distance, so the nearer side counts more: slopes
        // 2 and 6 with dl = 1, dr = 3 give (2 * 3 + 6 * 1) / 4 = 3.
        result[i] = (slopeLeft * dr + slopeRight * dl) / (dl + dr);
    }
    return result;
}

} // namespace sorvan
