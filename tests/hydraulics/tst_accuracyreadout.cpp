// SPDX-License-Identifier: MIT
// The exact well functions in the grid computation, and the accuracy readout against brute-force comparisons of the grids.
#include "hydraulics/accuracymeasure.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/wellfunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace sorvan {
namespace {

// A leaky aquifer an hour after pumping starts (calculation units: ft, min): u from 0.001
// to 2 and r/B from 0.03 to 1.6 over the grid, the middle rows of the approximation. Two
// pumping wells and two monitoring wells.
ProjectData leakyProject()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.aquiferType = kLeakyConfined;
    data.unitState = kCalculationUnits;
    data.transmissivity = 1.4f;
    data.storativity = 0.001f;
    data.aquitardK = 3.5e-5f;
    data.aquitardThickness = 10;
    data.pumpingTime = 60;
    data.nx = 24;
    data.ny = 17;
    data.wellCount = 4;
    const float wells[4][3] = {{500, 500, 40}, {620.5f, 410, 25}, {560, 500, 0}, {100, 900, 0}};
    for (int k = 0; k < 4; ++k) {
        data.wellX[std::size_t(k)] = wells[k][0];
        data.wellY[std::size_t(k)] = wells[k][1];
        data.wellRate[std::size_t(k)] = wells[k][2];
    }
    EXPECT_TRUE(resizeResultArrays(data));
    return data;
}

ProjectExtensions withSet(WellFunctionSet set)
{
    ProjectExtensions extensions;
    extensions.wellFunctions.set = set;
    return extensions;
}

void compute(ProjectData& data, const ProjectExtensions& extensions, GridOptions options = GridOptions{})
{
    NullProgress progress;
    ProjectExtensions computed = extensions;
    std::string problem;
    options.extensions = &computed;
    options.problem = &problem;
    ASSERT_TRUE(computeDrawdownGrid(data, progress, options)) << problem;
}

// r, r/B and u as the documented computation forms them, written out here.
struct Arguments {
    double u;
    float rOverB;
};
Arguments argumentsAt(const ProjectData& d, float wellX, float wellY, float x, float y)
{
    const double dx = double(wellX) - x, dy = double(wellY) - y;
    const double d2 = std::sqrt(dx * dx + dy * dy);
    const float r = std::max(float(d2), 0.01f);
    const float rOverB =
        float(std::max(d2, 0.01) / std::sqrt(double(d.aquitardThickness) * d.transmissivity / d.aquitardK));
    return {double(d.storativity) * r * r * 0.25 / d.transmissivity / d.pumpingTime, rOverB};
}

TEST(ExactWellFunctions, GridNodesHoldTheExactFunction)
{
    ProjectData data = leakyProject();
    compute(data, withSet(WellFunctionSet::exact));
    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    for (const auto& [i, j] : {std::pair{12, 8}, {0, 0}, {24, 17}, {15, 7}}) {
        const float x = data.xMin + float(i) * dx, y = data.yMin + float(j) * dy;
        double expected = 0;
        for (int k = 0; k < 2; ++k) {
            const Arguments a = argumentsAt(data, data.wellX[std::size_t(k)], data.wellY[std::size_t(k)], x, y);
            expected += exactLeakyWellFunction(a.u, a.rOverB) * data.wellRate[std::size_t(k)] /
                        (4 * std::numbers::pi * data.transmissivity);
        }
        EXPECT_NEAR(data.node(i, j), expected, 2e-7 * std::fabs(expected)) << i << " " << j;
    }
    // The documented grid differs visibly in these rows.
    ProjectData documented = leakyProject();
    compute(documented, withSet(WellFunctionSet::documented));
    EXPECT_GT(std::fabs(documented.node(15, 7) - data.node(15, 7)), 1e-3 * data.node(15, 7));
}

// The leaky aquifer of the next tests in calculation units, metres and minutes: T = 1 m2/min,
// S = 1e-4, K' = 0.001 m/min, b' = 10 m, t = 1000 min.
ProjectData leakyMetres()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.aquiferType = kLeakyConfined;
    data.unitState = kCalculationUnits;
    data.transmissivity = 1;
    data.storativity = 1e-4f;
    data.aquitardK = 0.001f;
    data.aquitardThickness = 10;
    data.pumpingTime = 1000;
    return data;
}

// A node on a leaky well takes r/B of the minimum distance 0.01 with it, in both modes:
// metres and minutes, T = 1 m2/min, S = 1e-4, B = sqrt(10 x 1 / 0.001) = 100 m, one well
// of 1 m3/min, t = 1000 min. Reference (mpmath quad of the Hantush-Jacob integral at
// u = 2.5e-12, r/B = 1e-4): 1.48432227966531 m; Theis there would give 2.07995733740276 m.
TEST(LeakyNodeOnAWell, TakesTheHantushValueAtTheMinimumDistance)
{
    for (const WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact}) {
        ProjectData data = leakyMetres();
        data.xMin = data.yMin = 0;
        data.xMax = data.yMax = 400;
        data.nx = data.ny = 4;
        data.wellCount = 2;
        data.wellX[0] = data.wellY[0] = 200;
        data.wellRate[0] = 1;
        data.wellX[1] = data.wellY[1] = 200;  // a monitoring well on it
        ASSERT_TRUE(resizeResultArrays(data));
        compute(data, withSet(set));
        // The documented steady-state form 2 K0(r/B) is within 1e-3 here.
        const double tolerance = set == WellFunctionSet::exact ? 1e-6 : 1e-3;
        EXPECT_NEAR(data.node(2, 2), 1.48432227966531, tolerance * 1.48432227966531) << int(set);
        EXPECT_NEAR(data.monitorDrawdown[1], 1.48432227966531, tolerance * 1.48432227966531) << int(set);
        EXPECT_EQ(data.drawdownMax, data.node(2, 2));
    }
}

TEST(ExactWellFunctions, EveryLoopGivesTheSameGrid)
{
    for (int type : {kTheisConfined, kLeakyConfined}) {
        ProjectData plain = leakyProject();
        plain.aquiferType = type;
        ProjectData threaded = plain, cachedSerial = plain;
        compute(plain, withSet(WellFunctionSet::exact), GridOptions{1, ValueCache::off});
        compute(threaded, withSet(WellFunctionSet::exact), GridOptions{4, ValueCache::automatic});
        compute(cachedSerial, withSet(WellFunctionSet::exact), GridOptions{1, ValueCache::on});
        const std::size_t bytes = plain.drawdownGrid.size() * sizeof(float);
        EXPECT_EQ(std::memcmp(plain.drawdownGrid.data(), threaded.drawdownGrid.data(), bytes), 0) << type;
        EXPECT_EQ(std::memcmp(plain.drawdownGrid.data(), cachedSerial.drawdownGrid.data(), bytes), 0) << type;
        EXPECT_EQ(plain.monitorDrawdown, threaded.monitorDrawdown) << type;
    }
}

// Two leaky wells of opposite rate (metres and minutes: T = 1 m2/min, S = 1e-4, K' = 0.001
// m/min, b' = 10 m, t = 1000 min) on a 20 x 20 grid of 1000 m, with a monitoring well and a
// hydrograph point: where the two cancel, any relative difference is large.
struct Opposite {
    ProjectData data;
    ProjectExtensions extensions;
};
Opposite oppositeWells(WellFunctionSet set)
{
    Opposite o;
    ProjectData& d = o.data;
    d = leakyMetres();
    d.nx = d.ny = 20;
    d.wellCount = 3;
    const float wells[3][3] = {{400, 500, 1}, {600, 500, -1}, {430, 610, 0}};
    for (int k = 0; k < 3; ++k) {
        d.wellX[std::size_t(k)] = wells[k][0];
        d.wellY[std::size_t(k)] = wells[k][1];
        d.wellRate[std::size_t(k)] = wells[k][2];
    }
    EXPECT_TRUE(resizeResultArrays(d));
    o.extensions = withSet(set);
    o.extensions.hydrographPoints.push_back({"P1", 455.5f, 480.25f});
    compute(d, o.extensions);
    return o;
}

struct BruteForce {
    double largest = 0, relevantRelative = 0, anyRelative = 0;
    float x = 0, y = 0;
};

// Over the two grids and the monitoring well as the computation leaves them, written out.
BruteForce compareGrids(const ProjectData& documented, const ProjectData& exact, const ProjectData& map)
{
    BruteForce b;
    const double relevant = 0.01 * std::max(std::fabs(map.drawdownMin), std::fabs(map.drawdownMax));
    const auto add = [&](double d, double e, float x, float y) {
        const double difference = std::fabs(d - e);
        if (difference > b.largest) {
            b.largest = difference;
            b.x = x;
            b.y = y;
        }
        if (e != 0)
            b.anyRelative = std::max(b.anyRelative, difference / std::fabs(e));
        if (std::fabs(e) >= relevant)
            b.relevantRelative = std::max(b.relevantRelative, difference / std::fabs(e));
    };
    for (int i = 0; i <= map.nx; ++i)
        for (int j = 0; j <= map.ny; ++j)
            add(documented.node(i, j), exact.node(i, j), float(i) * 50, float(j) * 50);
    add(documented.monitorDrawdown[1], exact.monitorDrawdown[1], 430, 610);
    return b;
}

// The readout compares drawdowns: the largest difference in the length unit and where it
// is, and the largest relative one among drawdowns of at least 1 % of the grid's largest,
// whichever set drew the map; measuring changes nothing.
TEST(AccuracyReadout, ComparesTheDocumentedAndExactDrawdowns)
{
    const Opposite documented = oppositeWells(WellFunctionSet::documented);
    const Opposite exact = oppositeWells(WellFunctionSet::exact);
    for (const Opposite* project : {&documented, &exact}) {
        ProjectData data = project->data;
        NullProgress progress;
        const AccuracyReadout r = measureAccuracy(data, project->extensions, progress);
        const BruteForce b = compareGrids(documented.data, exact.data, project->data);
        ASSERT_TRUE(r.measured);
        EXPECT_FALSE(r.sampled);
        EXPECT_EQ(r.functions, project->extensions.wellFunctions.set);
        EXPECT_EQ(r.aquiferType, kLeakyConfined);
        EXPECT_EQ(r.comparedValues, 21 * 21 + 2);
        // The hydrograph point lies off the nodes, nearer a well than any node: its
        // difference may be the largest, never below the nodes'.
        EXPECT_GE(r.largestDifference, b.largest);
        if (r.largestDifference == b.largest) {
            EXPECT_EQ(r.x, b.x);
            EXPECT_EQ(r.y, b.y);
        }
        EXPECT_GE(r.largestRelativeDifference, b.relevantRelative);
        EXPECT_EQ(data.drawdownGrid, project->data.drawdownGrid);
        EXPECT_EQ(data.monitorDrawdown, project->data.monitorDrawdown);
    }
    // Where the wells cancel, the relative difference says nothing: the readout leaves it out.
    const BruteForce b = compareGrids(documented.data, exact.data, documented.data);
    EXPECT_GT(b.anyRelative, 10 * b.relevantRelative);
    ProjectData data = documented.data;
    NullProgress progress;
    const AccuracyReadout r = measureAccuracy(data, documented.extensions, progress);
    EXPECT_LT(r.largestRelativeDifference, b.anyRelative / 10);
    EXPECT_GT(r.largestRelativeDifference, 0.001);  // the leaky approximation is visibly off
}

// Without its hydrograph point the figures are exactly those of the grids and the well.
TEST(AccuracyReadout, EqualsTheBruteForceComparisonOfTheGrids)
{
    Opposite documented = oppositeWells(WellFunctionSet::documented);
    const Opposite exact = oppositeWells(WellFunctionSet::exact);
    documented.extensions.hydrographPoints.clear();
    NullProgress progress;
    const AccuracyReadout r = measureAccuracy(documented.data, documented.extensions, progress);
    const BruteForce b = compareGrids(documented.data, exact.data, documented.data);
    EXPECT_EQ(r.largestDifference, b.largest);
    EXPECT_EQ(r.x, b.x);
    EXPECT_EQ(r.y, b.y);
    EXPECT_EQ(r.largestRelativeDifference, b.relevantRelative);
}

// The estimate takes the sampled nodes and the wells only: its figures are those of the
// brute-force comparison over the same nodes, and never above the full comparison.
TEST(AccuracyReadout, TheEstimateComparesTheSampledNodesAndTheWells)
{
    Opposite documented = oppositeWells(WellFunctionSet::documented);
    documented.extensions.hydrographPoints.clear();
    const Opposite exact = oppositeWells(WellFunctionSet::exact);
    ProjectData data = documented.data;
    const AccuracyReadout r = estimateAccuracy(data, documented.extensions);
    ASSERT_TRUE(r.measured);
    EXPECT_TRUE(r.sampled);

    // Two pumping terms: 10,000 / 2 values allow every node of this small grid.
    const std::vector<std::int64_t> nodes = sampledNodes(20, 20, 2);
    EXPECT_EQ(nodes.size(), 441u);
    EXPECT_EQ(r.comparedValues, 441 + 1);
    NullProgress progress;
    const AccuracyReadout full = measureAccuracy(data, documented.extensions, progress);
    EXPECT_EQ(r.largestDifference, full.largestDifference);
    EXPECT_EQ(r.largestRelativeDifference, full.largestRelativeDifference);
}

TEST(AccuracyReadout, SampledNodesSpreadOverTheGridWithinTheirBudget)
{
    const struct {
        int nx, ny;
        std::int64_t terms;
        std::size_t count;  // the budget: below 101 x 101 nodes 10,000 / terms, from it nodes / 800, at most 1024
        bool corners;       // a lattice of more than one line each way
    } cases[] = {
        {20, 20, 2, 441, true},     {20, 20, 50, 196, true},       {100, 100, 10, 12, true},
        {1000, 1000, 10, 1024, true}, {5000, 5000, 1, 1024, true}, {5000, 2, 10, 18, false},
        {1, 1, 1000, 4, true},
    };
    for (const auto& c : cases) {
        const std::vector<std::int64_t> nodes = sampledNodes(c.nx, c.ny, c.terms);
        const std::int64_t count = std::int64_t(c.nx + 1) * (c.ny + 1);
        EXPECT_LE(nodes.size(), c.count) << c.nx << "x" << c.ny;
        EXPECT_GE(nodes.size(), c.count * 8 / 10) << c.nx << "x" << c.ny;
        EXPECT_TRUE(std::is_sorted(nodes.begin(), nodes.end()));
        EXPECT_EQ(std::adjacent_find(nodes.begin(), nodes.end()), nodes.end());
        EXPECT_GE(nodes.front(), 0);
        EXPECT_LT(nodes.back(), count);
        // The lattice reaches the grid's far corner and its first one.
        if (c.corners) {
            EXPECT_EQ(nodes.front(), 0) << c.nx << "x" << c.ny;
            EXPECT_EQ(nodes.back(), count - 1) << c.nx << "x" << c.ny;
        }
    }
}

// The unconfined solution has a documented and an exact form: the readout compares every
// node and monitoring well of the two grids, and the estimate of so small a grid takes them
// all. Storage in the confining layer has one form, and stale results give nothing.
TEST(AccuracyReadout, ComparesTheUnconfinedFormsButNotTheStorageSolutionOrStaleResults)
{
    ProjectData documented = leakyProject();
    documented.aquiferType = kUnconfined;
    documented.nx = documented.ny = 4;
    ASSERT_TRUE(resizeResultArrays(documented));
    ProjectData exact = documented;
    compute(documented, withSet(WellFunctionSet::documented));
    compute(exact, withSet(WellFunctionSet::exact));
    double largest = 0;
    for (std::size_t n = 0; n < documented.drawdownGrid.size(); ++n)
        largest = std::max(largest, std::fabs(double(documented.drawdownGrid[n]) - exact.drawdownGrid[n]));
    for (int k = 1; k <= documented.monitorCount; ++k)
        largest = std::max(largest, std::fabs(double(documented.monitorDrawdown[std::size_t(k)]) -
                                              exact.monitorDrawdown[std::size_t(k)]));
    ASSERT_GT(largest, 0);
    NullProgress progress;
    for (const WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact}) {
        const ProjectData& data = set == WellFunctionSet::documented ? documented : exact;
        const AccuracyReadout full = measureAccuracy(data, withSet(set), progress);
        ASSERT_TRUE(full.measured) << int(set);
        EXPECT_EQ(full.aquiferType, kUnconfined);
        EXPECT_EQ(full.comparedValues, 25 + 2);
        EXPECT_EQ(full.largestDifference, largest) << int(set);
        const AccuracyReadout estimate = estimateAccuracy(data, withSet(set));
        ASSERT_TRUE(estimate.measured) << int(set);
        EXPECT_TRUE(estimate.sampled);
        EXPECT_EQ(estimate.largestDifference, largest) << int(set);
    }

    ProjectData storage = leakyProject();
    storage.nx = storage.ny = 4;
    ASSERT_TRUE(resizeResultArrays(storage));
    ProjectExtensions withStorage;
    withStorage.aquitardStorage.specificStorage = 1e-5f;
    compute(storage, withStorage);
    EXPECT_FALSE(measureAccuracy(storage, withStorage, progress).measured);
    EXPECT_FALSE(estimateAccuracy(storage, withStorage).measured);
    ProjectData due = leakyProject();
    due.resultsValid = 0;
    EXPECT_FALSE(measureAccuracy(due, ProjectExtensions{}, progress).measured);
}

// The default computation measures nothing: the readout of the previous one goes.
TEST(AccuracyReadout, EnsureResultsMeasuresNothing)
{
    Opposite o = oppositeWells(WellFunctionSet::documented);
    o.extensions.wellFunctions.readout.measured = true;
    o.data.resultsValid = 0;
    o.data.docFlagA = 1;
    NullProgress progress;
    ASSERT_EQ(ensureResults(o.data, o.extensions, progress), "");
    EXPECT_FALSE(o.extensions.wellFunctions.readout.measured);
}

}  // namespace
}  // namespace sorvan
