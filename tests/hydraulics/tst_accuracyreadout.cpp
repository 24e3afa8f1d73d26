// SPDX-License-Identifier: MIT
// The exact well functions in the grid computation, and the accuracy readout against a brute-force maximum.
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/wellfunctions.h"

#include <gtest/gtest.h>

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
    Boundaries none;
    std::string problem;
    ASSERT_TRUE(computeDrawdownGrid(data, extensions, none, progress, options, problem)) << problem;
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
    for (const auto [i, j] : {std::pair{12, 8}, {0, 0}, {24, 17}, {15, 7}}) {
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

// A node on a leaky well takes r/B of the minimum distance 0.01 with it, in both modes:
// metres and minutes, T = 1 m2/min, S = 1e-4, B = sqrt(10 x 1 / 0.001) = 100 m, one well
// of 1 m3/min, t = 1000 min. Reference (mpmath quad of the Hantush-Jacob integral at
// u = 2.5e-12, r/B = 1e-4): 1.48432227966531 m; Theis there would give 2.07995733740276 m.
TEST(LeakyNodeOnAWell, TakesTheHantushValueAtTheMinimumDistance)
{
    for (const WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact}) {
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        data.aquiferType = kLeakyConfined;
        data.unitState = kCalculationUnits;
        data.transmissivity = 1;
        data.storativity = 1e-4f;
        data.aquitardK = 0.001f;
        data.aquitardThickness = 10;
        data.pumpingTime = 1000;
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

// The readout is the largest |documented - exact| / exact over every node-well and
// monitoring-well pair, whichever set drew the grid, and asking for it changes nothing.
TEST(AccuracyReadout, EqualsTheBruteForceMaximumOverNodesAndMonitoringWells)
{
    for (int type : {kTheisConfined, kLeakyConfined}) {
        ProjectData reference = leakyProject();
        reference.aquiferType = type;
        const float dx = (reference.xMax - reference.xMin) / float(reference.nx);
        const float dy = (reference.yMax - reference.yMin) / float(reference.ny);
        double worst = 0;
        const auto compare = [&](float x, float y) {
            for (int k = 0; k < 2; ++k) {
                const Arguments a =
                    argumentsAt(reference, reference.wellX[std::size_t(k)], reference.wellY[std::size_t(k)], x, y);
                const double exact = type == kLeakyConfined ? exactLeakyWellFunction(a.u, a.rOverB)
                                                            : exactTheisWellFunction(a.u);
                const double documented = type == kLeakyConfined ? leakyWellFunction(float(a.u), a.rOverB)
                                                                 : theisWellFunction(float(a.u));
                worst = std::max(worst, std::fabs(documented - exact) / exact);
            }
        };
        for (int i = 0; i <= reference.nx; ++i)
            for (int j = 0; j <= reference.ny; ++j)
                compare(reference.xMin + float(i) * dx, reference.yMin + float(j) * dy);
        compare(560, 500);
        compare(100, 900);

        for (WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact}) {
            ProjectData measured = leakyProject();
            measured.aquiferType = type;
            ProjectData plain = measured;
            AccuracyReadout readout;
            GridOptions options;
            options.accuracy = &readout;
            compute(measured, withSet(set), options);
            compute(plain, withSet(set));
            EXPECT_TRUE(readout.measured);
            EXPECT_EQ(readout.functions, set);
            EXPECT_EQ(readout.aquiferType, type);
            EXPECT_EQ(readout.largestRelativeDifference, worst) << type;
            EXPECT_GT(readout.distinctValues, 100);
            EXPECT_EQ(measured.drawdownGrid, plain.drawdownGrid);
            EXPECT_EQ(measured.monitorDrawdown, plain.monitorDrawdown);
        }
        if (type == kLeakyConfined)
            EXPECT_GT(worst, 0.03);  // the middle rows are several per cent off
        else
            EXPECT_LT(worst, 1e-6);
    }
}

TEST(AccuracyReadout, NothingToCompareForTheUnconfinedSolution)
{
    ProjectData data = leakyProject();
    data.aquiferType = kUnconfined;
    data.nx = data.ny = 4;
    ASSERT_TRUE(resizeResultArrays(data));
    AccuracyReadout readout;
    readout.measured = true;
    GridOptions options;
    options.accuracy = &readout;
    compute(data, withSet(WellFunctionSet::exact), options);
    EXPECT_FALSE(readout.measured);
}

}  // namespace
}  // namespace sorvan
