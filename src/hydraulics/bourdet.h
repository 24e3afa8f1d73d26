// SPDX-License-Identifier: MIT
// The derivative ds/d(ln t) of a drawdown series, as pumping-test diagnostics read it (std only).
#ifndef SORVAN_HYDRAULICS_BOURDET_H
#define SORVAN_HYDRAULICS_BOURDET_H

#include <vector>

namespace sorvan {

constexpr double kDefaultDerivativeWindow = 0.2; // log cycles

// Bourdet's derivative at each point of (times above 0, increasing; values): the slopes to
// the nearest points at least `window` log cycles before and after it, weighted by the
// other side's distance in ln t. Points without such a neighbour on both sides get NaN.
// A window of 0 takes the adjacent points (the derivative of a smooth model curve).
std::vector<double> bourdetDerivative(const std::vector<float>& times, const std::vector<float>& values,
                                      double window = kDefaultDerivativeWindow);

} // namespace sorvan

#endif
