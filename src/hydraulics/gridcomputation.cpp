// SPDX-License-Identifier: MIT
// Drawdown grid by superposition: the entry point, the plain node loop, the monitoring wells and the contour levels (std only).
#include "hydraulics/gridcomputation.h"

#include "hydraulics/imagegrid.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/parallelgrid.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/resultcheck.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "core/floatround.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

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
void computePlainGrid(ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy, ProgressPacer& pacer,
                      WellFunctionSet functions)
{
    for (int i = 0; i <= data.nx; ++i) {
        for (int j = 0; j <= data.ny; ++j) {
            pacer.update(i + 1, j + 1);
            float& element = data.drawdownGrid[std::size_t(i) * std::size_t(data.ny + 1) + std::size_t(j)];
            element = 0;
            const float x = gridNodePosition(data.xMin, i, dx);
            const float y = gridNodePosition(data.yMin, j, dy);
            for (const PumpingTerm& term : terms) {
                const double r = distance(term.x, term.y, x, y);
                data.rOverB = leakageParameter(r, leakageFactor(data));
                accumulate(element, wellDrawdown(data, term.q, toFloat(r), term.elapsed, functions));
            }
        }
    }
}

// Monitoring wells, numbered from 1 in well order; no progress calls. With shared roots the
// unconfined type takes, for each elapsed time, eigenvalues solved for the nearest monitoring
// well, so that a hydrograph of the same time (which solves them for its own points) ends on
// these values bit for bit.
void computeMonitoringWells(ProjectData& data, const ProjectExtensions& extensions, const std::vector<PumpingTerm>& terms,
                            bool shareRoots)
{
    const int wells = existingWellCount(data);
    const detail::Aquifer aquifer(data, extensions.wellFunctions.set);
    std::vector<float> times;
    std::vector<UnconfinedRoots> roots;
    if (shareRoots && aquifer.type == kUnconfined) {
        std::vector<float> smallest;
        for (const PumpingTerm& term : terms) {
            auto found = std::find(times.begin(), times.end(), term.elapsed);
            if (found == times.end()) {
                times.push_back(term.elapsed);
                smallest.push_back(std::numeric_limits<float>::max());
                found = times.end() - 1;
            }
            float& least = smallest[std::size_t(found - times.begin())];
            for (int k = 0; k < wells; ++k)
                if (!isPumpingWell(data, extensions, k))
                    least = std::min(least, toFloat(distance(term.x, term.y, data.wellX[std::size_t(k)],
                                                             data.wellY[std::size_t(k)])));
        }
        try {
            for (std::size_t t = 0; t < times.size(); ++t)
                roots.push_back(detail::unconfinedRootsFor(aquifer, times[t], smallest[t]));
        } catch (const std::bad_alloc&) {
            roots.clear();  // solved per distance instead
        }
    }
    const double* weights = stehfestWeights12().data();
    data.monitorCount = 0;
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        if (isPumpingWell(data, extensions, k))
            continue;
        const std::size_t entry = std::size_t(++data.monitorCount);
        data.monitorDrawdown[entry] = 0;
        data.monitorX[entry] = data.wellX[w];
        data.monitorY[entry] = data.wellY[w];
        for (const PumpingTerm& term : terms) {
            const double r = distance(term.x, term.y, data.monitorX[entry], data.monitorY[entry]);
            data.rOverB = leakageParameter(r, leakageFactor(data));
            if (roots.empty()) {
                accumulate(data.monitorDrawdown[entry],
                           wellDrawdown(data, term.q, toFloat(r), term.elapsed, extensions.wellFunctions.set));
                continue;
            }
            const std::size_t t = std::size_t(std::find(times.begin(), times.end(), term.elapsed) - times.begin());
            const double value =
                detail::sharedWellFunctionValue(&roots[t], aquifer, toFloat(r), term.elapsed, data.rOverB, weights);
            accumulate(data.monitorDrawdown[entry], detail::drawdownOfValue(value, term.q, aquifer));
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
    std::string problem;
    return computeDrawdownGrid(data, progress, options, problem);
}

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress, const GridOptions& options,
                         std::string& problem)
{
    Boundaries none;
    return computeDrawdownGrid(data, ProjectExtensions{}, none, progress, options, problem);
}

bool computeDrawdownGrid(ProjectData& data, ProjectExtensions& extensions, ProgressObserver& progress,
                         const GridOptions& options)
{
    std::string problem;
    return computeDrawdownGrid(data, extensions, extensions.boundaries, progress, options, problem);
}

bool computeDrawdownGrid(ProjectData& data, Boundaries& boundaries, ProgressObserver& progress,
                         const GridOptions& options)
{
    std::string problem;
    return computeDrawdownGrid(data, ProjectExtensions{}, boundaries, progress, options, problem);
}

bool computeDrawdownGrid(ProjectData& data, Boundaries& boundaries, ProgressObserver& progress,
                         const GridOptions& options, std::string& problem)
{
    return computeDrawdownGrid(data, ProjectExtensions{}, boundaries, progress, options, problem);
}

bool computeDrawdownGrid(ProjectData& data, const ProjectExtensions& extensions, Boundaries& boundaries,
                         ProgressObserver& progress, const GridOptions& options, std::string& problem)
{
    if (!gridCountProblem(data.nx, data.ny).empty() ||
        std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount() ||
        data.monitorDrawdown.size() < std::size_t(kMaxMonitorWells) + 1)
        return false;
    const std::vector<PumpingTerm> terms = pumpingTerms(data, extensions, data.pumpingTime);
    ImageSystem images;
    if (!boundaries.empty()) {
        images = ImageSystem::build(boundaries.lines, data, extensions, problem);
        if (images.empty())
            return false;
    }

    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    ProgressPacer pacer(data, progress, options.clock);
    pacer.start();
    if (!images.empty())
        detail::computeImageGrid(data, extensions, terms, images, dx, dy, pacer, options, boundaries);
    else if (options.threads == 1 && options.cache == ValueCache::off &&
             (data.aquiferType != kUnconfined || options.eigenvalues == UnconfinedEigenvalues::perDistance))
        computePlainGrid(data, terms, dx, dy, pacer, extensions.wellFunctions.set);
    else
        detail::computeFastGrid(data, terms, dx, dy, pacer, options, extensions.wellFunctions.set);
    if (images.empty()) {
        boundaries.imagesUsed = 0;
        boundaries.imageLimitReached = false;
        computeMonitoringWells(data, extensions, terms,
                               options.eigenvalues == UnconfinedEigenvalues::sharedRoots);
    }

    // Inputs beyond what a float carries (u below the smallest float, a drawdown beyond the
    // largest) give values that no output may hold: refuse them, naming the input.
    if (!computedValuesFinite(data)) {
        problem = nonFiniteValuesProblem(data);
        discardComputedValues(data);
        pacer.finish();
        return false;
    }

    data.resultsValid = 1;
    float minimum = kRunningMinimumStart;
    float maximum = kRunningMaximumStart;
    const std::size_t nodes = std::size_t(data.gridNodeCount());
    bool anyNode = false;
    for (std::size_t n = 0; n < nodes; ++n) {
        const float v = data.drawdownGrid[n];
        // Nodes beyond a boundary are no part of the aquifer.
        if (!images.empty() && isBlankDrawdown(v))
            continue;
        anyNode = true;
        if (v < minimum)
            minimum = v;
        if (v > maximum)
            maximum = v;
    }
    if (!anyNode)
        minimum = maximum = 0;
    data.drawdownMin = minimum;
    data.drawdownMax = maximum;

    evenContourLevels(data.drawdownMin, data.drawdownMax, data.contourLevelCount, data.contourValues);

    pacer.finish();
    return true;
}

}  // namespace sorvan
