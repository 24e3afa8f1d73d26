// SPDX-License-Identifier: MIT
// Drawdown grid by superposition: the entry point, the plain node loop, the monitoring wells and the contour levels (std only).
#include "hydraulics/gridcomputation.h"

#include "hydraulics/accuracymeasure.h"
#include "hydraulics/parallelgrid.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sorvan {
namespace {

using detail::accumulate;
using detail::distance;
using detail::existingWellCount;
using detail::isPumping;
using detail::leakageFactor;
using detail::leakageParameter;

constexpr float kRunningMinimumStart = 1e20f;
constexpr float kRunningMaximumStart = -1e20f;

// The plain computation, one step at a time: node order, rOverB written before each call.
void computePlainGrid(ProjectData& data, float dx, float dy, ProgressPacer& pacer, WellFunctionSet functions)
{
    const int wells = existingWellCount(data);
    for (int i = 0; i <= data.nx; ++i) {
        for (int j = 0; j <= data.ny; ++j) {
            pacer.update(i + 1, j + 1);
            float& element = data.drawdownGrid[std::size_t(i) * std::size_t(data.ny + 1) + std::size_t(j)];
            element = 0;
            const float x = gridNodePosition(data.xMin, i, dx);
            const float y = gridNodePosition(data.yMin, j, dy);
            for (int k = 0; k < wells; ++k) {
                const std::size_t w = std::size_t(k);
                if (!isPumping(data.wellRate[w]))
                    continue;
                const double r = distance(data.wellX[w], data.wellY[w], x, y);
                data.rOverB = leakageParameter(r, leakageFactor(data));
                accumulate(element, wellDrawdown(data, data.wellRate[w], toFloat(r), data.pumpingTime, functions));
            }
        }
    }
}

}  // namespace

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress)
{
    return computeDrawdownGrid(data, progress, GridOptions{});
}

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress, const GridOptions& options)
{
    if (!gridCountProblem(data.nx, data.ny).empty() ||
        std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount() ||
        data.monitorDrawdown.size() < std::size_t(kMaxMonitorWells) + 1)
        return false;

    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    ProgressPacer pacer(data, progress, options.clock);
    pacer.start();
    if (options.threads == 1 && options.cache == ValueCache::off)
        computePlainGrid(data, dx, dy, pacer, options.wellFunctions);
    else
        detail::computeFastGrid(data, dx, dy, pacer, options);

    // Monitoring wells, numbered from 1 in well order; no progress calls.
    const int wells = existingWellCount(data);
    data.monitorCount = 0;
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        if (isPumping(data.wellRate[w]))
            continue;
        const std::size_t entry = std::size_t(++data.monitorCount);
        data.monitorDrawdown[entry] = 0;
        data.monitorX[entry] = data.wellX[w];
        data.monitorY[entry] = data.wellY[w];
        for (int m = 0; m < wells; ++m) {
            const std::size_t p = std::size_t(m);
            if (!isPumping(data.wellRate[p]))
                continue;
            const double r = distance(data.wellX[p], data.wellY[p], data.monitorX[entry], data.monitorY[entry]);
            data.rOverB = leakageParameter(r, leakageFactor(data));
            accumulate(data.monitorDrawdown[entry],
                       wellDrawdown(data, data.wellRate[p], toFloat(r), data.pumpingTime, options.wellFunctions));
        }
    }

    data.resultsValid = 1;
    float minimum = kRunningMinimumStart;
    float maximum = kRunningMaximumStart;
    const std::size_t nodes = std::size_t(data.gridNodeCount());
    for (std::size_t n = 0; n < nodes; ++n) {
        const float v = data.drawdownGrid[n];
        if (v < minimum)
            minimum = v;
        if (v > maximum)
            maximum = v;
    }
    data.drawdownMin = minimum;
    data.drawdownMax = maximum;

    // Equally spaced levels strictly between the minimum and the maximum.
    const int levels = std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
    const float step = (data.drawdownMax - data.drawdownMin) / float(levels + 1);
    for (int k = 1; k <= levels; ++k)
        data.contourValues[std::size_t(k - 1)] = data.drawdownMin + float(k) * step;

    if (options.accuracy)
        detail::measureAccuracy(data, dx, dy, pacer, options, *options.accuracy);

    pacer.finish();
    return true;
}

}  // namespace sorvan
