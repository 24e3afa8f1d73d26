// SPDX-License-Identifier: MIT
// Drawdown grid by superposition: the set-up and the entry points, the plain node loop, the monitoring wells and the contour levels (std only).
#include "hydraulics/gridcomputation.h"

#include "hydraulics/boundaryseries.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/resultcheck.h"
#include "hydraulics/solution.h"
#include "hydraulics/superposition.h"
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
using detail::leakageFactor;
using detail::leakageParameter;

// The first node value within these bounds replaces both, whatever its sign.
constexpr float kRunningMinimumStart = 1e20f;
constexpr float kRunningMaximumStart = -1e20f;

// The documented computation, one step at a time, kept as the reference every faster path
// equals bit for bit: rOverB written before each call, float += double term by term.
float plainDrawdown(ProjectData& data, const std::vector<PumpingTerm>& terms, float x, float y,
                    WellFunctionSet functions)
{
    // The sum is kept in float and rounded after each term, so the order of the terms is part of
    // the result.
    float element = 0;
    for (const PumpingTerm& term : terms) {
        const double r = distance(term.x, term.y, x, y);
        // The ratio belongs to this term's distance and is passed through the record, which is why
        // data is not const. The last one written stays there after the loop.
        data.rOverB = leakageParameter(r, leakageFactor(data));
        accumulate(element, wellDrawdown(data, term.q, toFloat(r), term.elapsed, functions));
    }
    return element;
}

// The monitoring wells, numbered from 1 in well order.
void listMonitoringWells(ProjectData& data, const ProjectExtensions& extensions)
{
    // Restarting the count rebuilds the list on each call instead of appending to it.
    data.monitorCount = 0;
    for (int k = 0; k < existingWellCount(data); ++k)
        if (!isPumpingWell(data, extensions, k)) {
            // The increment comes first, so the first well lands in entry 1 and entry 0 stays
            // unused.
            const std::size_t entry = std::size_t(++data.monitorCount);
            data.monitorX[entry] = data.wellX[std::size_t(k)];
            data.monitorY[entry] = data.wellY[std::size_t(k)];
        }
}

}  // namespace

bool setUpDrawdownGrid(ProjectData& data, const GridOptions& options, GridSetUp& setUp)
{
    ProjectExtensions none;
    const ProjectExtensions& extensions = options.extensions ? *options.extensions : none;
    std::string unsaid;
    // Either the caller's string or a local that is dropped, so the code below can write a reason
    // without testing the pointer.
    std::string& problem = options.problem ? *options.problem : unsaid;
    problem.clear();
    // These tests come before any write to data and also protect what follows: nx and ny divide
    // the extent further down, and the computation indexes both arrays without further checks.
    if (!gridCountProblem(data.nx, data.ny).empty() ||
        std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount() ||
        data.monitorDrawdown.size() < std::size_t(kMaxMonitorWells) + 1)
        return false;
    setUp.model = DrawdownModel::buildAsGiven(data, extensions, problem);
    if (!problem.empty())
        return false;
    const detail::Superposition& superposition = setUp.model.superposition();
    // The plain loop is taken only when nothing could be shared or run in parallel. One thread
    // with the cache off is still not enough for a solution that has a prepare step, unless its
    // eigenvalues are per distance.
    setUp.reference = options.threads == 1 && options.cache == ValueCache::off &&
                      (!superposition.solution || !superposition.solution->prepare ||
                       options.eigenvalues == UnconfinedEigenvalues::perDistance);
    // Listed only after the last refusal, so a refused set-up leaves data as it was. The monitor
    // count it sets sizes the point list below.
    listMonitoringWells(data, extensions);
    // A GridSetUp may be used again, so leftovers of an earlier project are dropped before the
    // early return.
    setUp.points.clear();
    setUp.inside.clear();
    const bool images = superposition.images != nullptr;
    // The plain loop works out node positions itself, so the point list stays empty for it.
    if (setUp.reference && !images)
        return true;
    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    const std::size_t nodes = std::size_t(data.gridNodeCount());
    const std::size_t monitors = std::size_t(data.monitorCount);
    std::vector<ModelPoint>& points = setUp.points;
    points.resize(nodes + monitors);
    std::size_t node = 0;
    for (int i = 0; i <= data.nx; ++i) {
        const float x = gridNodePosition(data.xMin, i, dx);
        // j runs fastest, matching the grid's storage index i * (ny + 1) + j: with ny = 2, node
        // (1, 0) is point 3.
        for (int j = 0; j <= data.ny; ++j)
            points[node++] = {x, gridNodePosition(data.yMin, j, dy)};
    }
    for (std::size_t m = 0; m < monitors; ++m)
        points[nodes + m] = {data.monitorX[m + 1], data.monitorY[m + 1]};
    if (images) {
        // A node this close to a boundary line is judged with that slack, so rounding in its
        // position matters less. Spacings of 10 and 20 give 0.01; the absolute values allow for
        // axes that run backwards.
        const double tolerance = 1e-3 * std::min(std::fabs(double(dx)), std::fabs(double(dy)));
        // Every point starts as inside and only the nodes are tested, so the monitoring wells at
        // the end keep their 1.
        setUp.inside.assign(points.size(), 1);
        for (std::size_t n = 0; n < nodes; ++n)
            setUp.inside[n] = superposition.images->inAquifer(points[n].x, points[n].y, tolerance) ? 1 : 0;
    }
    return true;
}

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress, const GridOptions& options)
{
    GridSetUp setUp;
    // The && stops at a refused set-up, before any value is computed.
    return setUpDrawdownGrid(data, options, setUp) && computeDrawdownGrid(data, setUp, progress, options);
}

bool computeDrawdownGrid(ProjectData& data, const GridSetUp& setUp, ProgressObserver& progress,
                         const GridOptions& options)
{
    ProjectExtensions none;
    // Not const, because the image counts are written back; without extensions they go into the
    // local and are lost.
    ProjectExtensions& extensions = options.extensions ? *options.extensions : none;
    Boundaries& boundaries = extensions.boundaries;
    std::string unsaid;
    std::string& problem = options.problem ? *options.problem : unsaid;
    problem.clear();
    const DrawdownModel& model = setUp.model;
    const detail::Superposition& superposition = model.superposition();
    const bool images = superposition.images != nullptr;
    // Built anew from the current pumping time on each call, which lets one set-up serve several
    // times.
    const std::vector<PumpingTerm> terms = pumpingTerms(data, extensions, data.pumpingTime);

    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    ProgressPacer pacer(data, progress, options.clock);
    // From here on each return is preceded by pacer.finish(); a new early exit needs it too.
    pacer.start();
    const std::size_t nodes = std::size_t(data.gridNodeCount());
    const std::size_t monitors = std::size_t(data.monitorCount);
    if (setUp.reference && !images) {
        for (int i = 0; i <= data.nx; ++i)
            for (int j = 0; j <= data.ny; ++j) {
                pacer.update(i + 1, j + 1);
                data.drawdownGrid[std::size_t(i) * std::size_t(data.ny + 1) + std::size_t(j)] = plainDrawdown(
                    data, terms, gridNodePosition(data.xMin, i, dx), gridNodePosition(data.yMin, j, dy),
                    extensions.wellFunctions.set);
            }
        for (std::size_t m = 1; m <= monitors; ++m)
            data.monitorDrawdown[m] =
                plainDrawdown(data, terms, data.monitorX[m], data.monitorY[m], extensions.wellFunctions.set);
        // No images took part, so the counts of an earlier run are cleared.
        boundaries.imagesUsed = 0;
        boundaries.imageLimitReached = false;
        boundaries.eigenfunctionsUsed = false;
    } else {
        // The nodes in storage order, then the monitoring wells: one evaluation.
        const std::vector<ModelPoint>& points = setUp.points;
        detail::EvaluationControl control;
        control.options = {options.threads, options.cache, options.eigenvalues};
        control.pacer = &pacer;
        control.ny = data.ny;
        // Progress counts the nodes alone, though the monitoring wells are evaluated in the same
        // call.
        control.progressPoints = nodes;
        if (images)
            control.inside = setUp.inside.data();
        std::vector<double> values(points.size());
        detail::SeriesReport series;
        detail::TermGroups groups;
        groups.terms = terms;
        // One pumping time means one group, so values holds exactly one number per point.
        groups.endGroup();
        detail::superpose(superposition, points, groups, true, values, control, &series);
        // Never a map of a series cut short: the grid keeps what it held.
        if (series.unsettledGroup >= 0) {
            problem = detail::boundarySeriesRefusal(data, superposition.solution, *superposition.images, data.pumpingTime);
            pacer.finish();
            return false;
        }
        toFloats(values.data(), data.drawdownGrid.data(), nodes);
        // The wells follow the nodes in values from 0, while their entries in the record start at
        // 1.
        for (std::size_t m = 0; m < monitors; ++m)
            data.monitorDrawdown[m + 1] = toFloat(values[nodes + m]);
        boundaries.imagesUsed = series.imagesUsed;
        boundaries.imageLimitReached = series.limitReached;
        boundaries.eigenfunctionsUsed = series.eigenfunctions;
        // rOverB as the reference leaves it: that of the last term at the last point it
        // reaches (the last monitoring well, or the last node; with images the last node).
        if (!terms.empty()) {
            const ModelPoint last = images || monitors == 0 ? points[nodes - 1] : points.back();
            data.rOverB = leakageParameter(distance(terms.back().x, terms.back().y, last.x, last.y),
                                           leakageFactor(data));
        }
    }

    // Inputs beyond what a float carries (u below the smallest float, a drawdown beyond the
    // largest) give values that no output may hold: refuse them, naming the input.
    if (!computedValuesFinite(data)) {
        problem = nonFiniteValuesProblem(data, model);
        discardComputedValues(data);
        pacer.finish();
        return false;
    }

    // Set only once both branches have passed the finite check, so a refused computation does not
    // reach it.
    data.resultsValid = 1;
    float minimum = kRunningMinimumStart;
    float maximum = kRunningMaximumStart;
    bool anyNode = false;
    for (std::size_t n = 0; n < nodes; ++n) {
        const float v = data.drawdownGrid[n];
        // Nodes beyond a boundary are no part of the aquifer.
        if (images && isBlankDrawdown(v))
            continue;
        anyNode = true;
        // Two separate tests, not an else: the first node has to set both extremes. On a grid of
        // falling values an else would never replace the starting maximum.
        if (v < minimum)
            minimum = v;
        if (v > maximum)
            maximum = v;
    }
    // With every node beyond a boundary, the starting values of 1e20 and -1e20 would otherwise
    // reach the extremes and the contour levels.
    if (!anyNode)
        minimum = maximum = 0;
    data.drawdownMin = minimum;
    data.drawdownMax = maximum;

    // Needs the final extremes, so it comes after they are stored.
    evenContourLevels(data.drawdownMin, data.drawdownMax, data.contourLevelCount, data.contourValues);

    pacer.finish();
    return true;
}

}  // namespace sorvan
