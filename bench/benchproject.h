// SPDX-License-Identifier: MIT
// The benchmarks' map: a drawdown cone around one well on a square grid of a given size.
#ifndef SORVAN_BENCH_BENCHPROJECT_H
#define SORVAN_BENCH_BENCHPROJECT_H

#include "model/projectdata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sorvan::bench {

// A smooth bowl roughly the shape of a Theis cone, slightly tilted so that no two cells
// are alike, with `levels` automatic levels strictly between its minimum and maximum.
inline ProjectData coneProject(int intervals, int levels)
{
    ProjectData d;
    d.nx = intervals;
    d.ny = intervals;
    if (!resizeResultArrays(d))
        std::abort();
    const float dx = (d.xMax - d.xMin) / float(d.nx);
    const float dy = (d.yMax - d.yMin) / float(d.ny);
    float lo = 1e20f, hi = -1e20f;
    for (int i = 0; i <= d.nx; ++i)
        for (int j = 0; j <= d.ny; ++j) {
            const double x = d.xMin + i * dx - 430.0, y = d.yMin + j * dy - 560.0;
            const double r2 = x * x + y * y;
            const float s = float(2.0 * std::log(1.0 + 4.0e5 / (r2 + 50.0)) + 0.0004 * x);
            d.drawdownGrid[std::size_t(i) * std::size_t(d.ny + 1) + std::size_t(j)] = s;
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
    d.drawdownMin = lo;
    d.drawdownMax = hi;
    d.contourLevelCount = levels;
    const float step = (hi - lo) / float(levels + 1);
    for (int k = 1; k <= levels; ++k)
        d.contourValues[std::size_t(k - 1)] = lo + float(k) * step;
    d.wellCount = 1;
    d.wellX[0] = 430;
    d.wellY[0] = 560;
    d.wellRate[0] = 220;
    d.monitorCount = 0;
    d.labelCount = 0;
    d.resultsValid = 1;
    return d;
}

}  // namespace sorvan::bench

#endif
