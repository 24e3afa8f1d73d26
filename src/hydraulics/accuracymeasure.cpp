// SPDX-License-Identifier: MIT
// A computation's drawdowns compared between the documented and the exact well functions (std only).
#include "hydraulics/accuracymeasure.h"
#include "hydraulics/solution.h"

#include "hydraulics/drawdownmodel.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/pumpingterms.h"
#include "model/boundaries.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sorvan {
namespace {

// The largest differences of the values met so far.
class Comparison {
public:
    // Relative differences count only where the exact drawdown reaches a share of the larger of
    // |drawdownMin| and |drawdownMax|. Near zero, a tiny absolute difference would otherwise give
    // a huge ratio.
    explicit Comparison(const ProjectData& data)
        : m_relevant(kRelevantDrawdownShare * std::max(std::fabs(double(data.drawdownMin)), std::fabs(double(data.drawdownMax))))
    {
    }

    void add(float documented, float exact, float x, float y)
    {
        // A blank or non-finite value on either side drops the pair, so it is not counted and NaN
        // cannot reach the maxima.
        if (isBlankDrawdown(documented) || isBlankDrawdown(exact) || !std::isfinite(documented) ||
            !std::isfinite(exact))
            return;
        ++m_readout.comparedValues;
        const double difference = std::fabs(double(documented) - double(exact));
        // The strict comparison keeps the first place where the largest difference occurs. The
        // position belongs to the absolute difference; the relative one may peak elsewhere.
        // Documented 2.02 against exact 2.00 gives 0.02 and, if relevant, 0.01.
        if (difference > m_readout.largestDifference) {
            m_readout.largestDifference = difference;
            m_readout.x = x;
            m_readout.y = y;
        }
        if (exact != 0 && std::fabs(double(exact)) >= m_relevant)
            m_readout.largestRelativeDifference =
                std::max(m_readout.largestRelativeDifference, difference / std::fabs(double(exact)));
    }

    AccuracyReadout result(const ProjectData& data, WellFunctionSet functions, bool sampled)
    {
        AccuracyReadout readout = m_readout;
        readout.measured = true;
        readout.sampled = sampled;
        readout.aquiferType = data.aquiferType;
        readout.functions = functions;
        return readout;
    }

private:
    double m_relevant;
    AccuracyReadout m_readout;
};

// The solution table says which solutions have a documented and an exact form to compare.
bool comparable(const ProjectData& data, const ProjectExtensions& extensions)
{
    // The grid size is checked because the callers index drawdownGrid by node numbers up to
    // gridNodeCount(). When this is false, both return a default readout with measured false.
    const Solution* solution = solutionFor(data, extensions);
    return solution && solution->otherForm && data.resultsValid == 1 &&
           data.unitState == kCalculationUnits &&
           std::int64_t(data.drawdownGrid.size()) >= data.gridNodeCount();
}

ProjectExtensions withSet(const ProjectExtensions& extensions, WellFunctionSet set)
{
    ProjectExtensions copy = extensions;
    copy.wellFunctions.set = set;
    return copy;
}

WellFunctionSet otherSet(WellFunctionSet set)
{
    return set == WellFunctionSet::exact ? WellFunctionSet::documented : WellFunctionSet::exact;
}

// Nodes are stored column by column, ny + 1 to a column: the quotient is the x index and the
// remainder, used in nodeY, the y index. With ny = 4, node 7 has x index 1 and y index 2.
float nodeX(const ProjectData& data, std::int64_t n)
{
    return gridNodePosition(data.xMin, int(n / (data.ny + 1)), (data.xMax - data.xMin) / float(data.nx));
}

float nodeY(const ProjectData& data, std::int64_t n)
{
    return gridNodePosition(data.yMin, int(n % (data.ny + 1)), (data.yMax - data.yMin) / float(data.ny));
}

// The model's drawdowns at the points at the pumping time: one evaluation, whose threads
// and value table serve all of them.
std::vector<float> drawdownsAt(const DrawdownModel& model, const std::vector<ModelPoint>& points, float time)
{
    std::vector<float> out(points.size());
    const float times[] = {time};
    model.evaluate(points, times, out);
    return out;
}

std::vector<ModelPoint> hydrographPointsOf(const ProjectExtensions& extensions)
{
    std::vector<ModelPoint> points;
    for (const HydrographPoint& point : extensions.hydrographPoints)
        points.push_back({point.x, point.y});
    return points;
}

std::vector<ModelPoint> monitoringPointsOf(const ProjectData& data)
{
    std::vector<ModelPoint> points;
    // Well numbers start at 1, so entry 0 of the result is well 1; estimateAccuracy allows for
    // this shift when it looks up the drawdowns. The clamp bounds the index whatever count the
    // project holds.
    for (int k = 1; k <= std::clamp(data.monitorCount, 0, kMaxMonitorWells); ++k)
        points.push_back({data.monitorX[std::size_t(k)], data.monitorY[std::size_t(k)]});
    return points;
}

// The hydrograph points through both sets' models (the computation keeps no values there).
void compareHydrographPoints(const ProjectData& data, const ProjectExtensions& extensions,
                             const DrawdownModel& documented, const DrawdownModel& exact, Comparison& comparison)
{
    const std::vector<ModelPoint> points = hydrographPointsOf(extensions);
    if (points.empty())
        return;
    const std::vector<float> d = drawdownsAt(documented, points, data.pumpingTime);
    const std::vector<float> e = drawdownsAt(exact, points, data.pumpingTime);
    for (std::size_t p = 0; p < points.size(); ++p)
        comparison.add(d[p], e[p], points[p].x, points[p].y);
}

DrawdownModel modelOf(const ProjectData& data, const ProjectExtensions& extensions, WellFunctionSet set,
                      std::string& problem)
{
    return DrawdownModel::build(data, withSet(extensions, set), problem);
}

}  // namespace

AccuracyReadout measureAccuracy(const ProjectData& data, const ProjectExtensions& extensions,
                                ProgressObserver& progress)
{
    if (!comparable(data, extensions))
        return {};
    const WellFunctionSet set = extensions.wellFunctions.set;
    // The other set is computed on a copy, so the project's own results stay untouched. If that
    // computation fails, nothing is compared.
    ProjectData other = data;
    ProjectExtensions otherExtensions = withSet(extensions, otherSet(set));
    if (!computeDrawdownGrid(other, progress, {.extensions = &otherExtensions}))
        return {};
    // Whichever set the project used, the exact value must be the second argument of add, where it
    // is the divisor of the relative difference.
    const ProjectData& documented = set == WellFunctionSet::documented ? data : other;
    const ProjectData& exact = set == WellFunctionSet::documented ? other : data;

    Comparison comparison(data);
    for (std::int64_t n = 0; n < data.gridNodeCount(); ++n)
        comparison.add(documented.drawdownGrid[std::size_t(n)], exact.drawdownGrid[std::size_t(n)], nodeX(data, n),
                       nodeY(data, n));
    for (int k = 1; k <= std::clamp(data.monitorCount, 0, kMaxMonitorWells); ++k)
        comparison.add(documented.monitorDrawdown[std::size_t(k)], exact.monitorDrawdown[std::size_t(k)],
                       data.monitorX[std::size_t(k)], data.monitorY[std::size_t(k)]);
    if (!extensions.hydrographPoints.empty()) {
        std::string ignored;
        compareHydrographPoints(data, extensions, modelOf(data, extensions, WellFunctionSet::documented, ignored),
                                modelOf(data, extensions, WellFunctionSet::exact, ignored), comparison);
    }
    return comparison.result(data, set, false);
}

// A node budget becomes columns and rows in the grid's proportions, then storage indices. For nx =
// ny = 100 there are 10201 nodes and the budget is 10201 / 800 = 12; across becomes 3 and down 4,
// so columns 0, 50 and 100 cross rows 0, 33, 66 and 100.
std::vector<std::int64_t> sampledNodes(int nx, int ny, std::int64_t terms)
{
    const std::int64_t nodes = std::int64_t(nx + 1) * (ny + 1);
    // A hundred by a hundred and more: a node's exact leaky value costs about twenty
    // documented ones, so one node in 800 stays within 5 % of the computation with room to
    // spare. Smaller grids: about 10,000 exact values, some 10 ms.
    constexpr std::int64_t kLargeGrid = 101 * 101;
    // On smaller grids the well terms share the budget: 20 terms leave 500 nodes. The max avoids
    // dividing by zero when there are no terms.
    const std::int64_t budget = nodes >= kLargeGrid ? nodes / 800 : 10000 / std::max<std::int64_t>(terms, 1);
    const std::int64_t wanted = std::clamp<std::int64_t>(budget, 1, std::min<std::int64_t>(kMaxSampledNodes, nodes));
    // A lattice as square as the grid allows, its lines spread evenly from edge to edge.
    int across = std::clamp(int(std::sqrt(double(wanted) * (nx + 1) / (ny + 1))), 1, nx + 1);
    int down = std::clamp(int(wanted / across), 1, ny + 1);
    // On a long, narrow grid across alone can exceed the wanted number, while down cannot go below
    // 1. With nx = 10000 and ny = 1, 25 nodes are wanted but across starts at 353; the loop brings
    // it down to 25.
    while (std::int64_t(across) * down > wanted && across > 1)
        --across;
    // The first line falls on 0 and the last on intervals. A single line goes to the middle, which
    // also avoids dividing by zero, and the 64-bit product keeps k * intervals from overflowing.
    const auto line = [](int k, int count, int intervals) {
        return count == 1 ? intervals / 2 : int((std::int64_t(k) * intervals) / (count - 1));
    };
    std::vector<std::int64_t> indices;
    for (int a = 0; a < across; ++a)
        for (int d = 0; d < down; ++d)
            indices.push_back(std::int64_t(line(a, across, nx)) * (ny + 1) + line(d, down, ny));
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

AccuracyReadout estimateAccuracy(const ProjectData& data, const ProjectExtensions& extensions)
{
    if (!comparable(data, extensions))
        return {};
    const WellFunctionSet set = extensions.wellFunctions.set;
    // Images multiply the work per node: 3 pumping terms with imagesUsed 4 count as 3 x 5 = 15.
    const std::int64_t terms = std::int64_t(pumpingTerms(data, extensions, data.pumpingTime).size()) *
                               (1 + std::max(extensions.boundaries.imagesUsed, 0));
    const std::vector<std::int64_t> nodes = sampledNodes(data.nx, data.ny, terms);
    std::vector<ModelPoint> points;
    for (const std::int64_t n : nodes)
        points.push_back({nodeX(data, n), nodeY(data, n)});
    const std::vector<ModelPoint> monitoring = monitoringPointsOf(data);
    // The wells must come after the nodes, as the loop below tells the two apart by position
    // alone.
    points.insert(points.end(), monitoring.begin(), monitoring.end());

    // The grid and the monitoring wells hold this set's values; the other set's come from its model.
    std::string problem;
    const DrawdownModel other = modelOf(data, extensions, otherSet(set), problem);
    if (!problem.empty())
        return {};
    const std::vector<float> others = drawdownsAt(other, points, data.pumpingTime);
    Comparison comparison(data);
    for (std::size_t p = 0; p < points.size(); ++p) {
        // With 12 sampled nodes, p = 12 reads monitorDrawdown[1] and p = 13 reads
        // monitorDrawdown[2].
        const float own = p < nodes.size() ? data.drawdownGrid[std::size_t(nodes[p])]
                                           : data.monitorDrawdown[p - nodes.size() + 1];
        if (set == WellFunctionSet::documented)
            comparison.add(own, others[p], points[p].x, points[p].y);
        else
            comparison.add(others[p], own, points[p].x, points[p].y);
    }
    if (!extensions.hydrographPoints.empty()) {
        const DrawdownModel own = modelOf(data, extensions, set, problem);
        compareHydrographPoints(data, extensions, set == WellFunctionSet::documented ? own : other,
                                set == WellFunctionSet::documented ? other : own, comparison);
    }
    return comparison.result(data, set, true);
}

}  // namespace sorvan
