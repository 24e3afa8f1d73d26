// SPDX-License-Identifier: MIT
// The drawdown model: points x times against Theis, unit responses, copies with other parameters, the map.
#include "hydraulics/drawdownmodel.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/hydrographs.h"

#include "support/freshproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace sorvan {
namespace {

// Calculation units: T = 1000 ft2/min, S = 1e-4, wells of 100 and 50 ft3/min.
ProjectData twoWells()
{
    ProjectData d;
    EXPECT_TRUE(initProjectData(d));
    d.unitState = kCalculationUnits;
    d.aquiferType = kTheisConfined;
    d.transmissivity = 1000;
    d.storativity = 1e-4f;
    d.pumpingTime = 1440;
    d.wellCount = 3;
    d.wellX[0] = 0, d.wellY[0] = 0, d.wellRate[0] = 100;
    d.wellX[1] = 500, d.wellY[1] = 0, d.wellRate[1] = 50;
    d.wellX[2] = 100, d.wellY[2] = 0, d.wellRate[2] = 0;
    return d;
}

TEST(DrawdownModel, TheisAtPointsAndTimesMatchesE1)
{
    // q / (4 pi T) E1(S r^2 / (4 T t)) with scipy.special.exp1, q = 100, t = 1440:
    // r = 100 gives 0.11928052260573907, r = 250 gives 0.10469730993018553.
    ProjectData d = twoWells();
    d.wellRate[1] = 0;
    ProjectExtensions e;
    e.wellFunctions.set = WellFunctionSet::exact;
    std::string problem;
    const DrawdownModel model = DrawdownModel::build(d, e, problem);
    ASSERT_EQ(problem, "");
    const std::vector<ModelPoint> points{{100, 0}, {0, 250}};
    const std::vector<float> times{1440};
    std::vector<float> out(2);
    model.evaluate(points, times, out);
    EXPECT_NEAR(out[0], 0.11928052260573907, 3e-8);
    EXPECT_NEAR(out[1], 0.10469730993018553, 3e-8);
    EXPECT_NEAR(model.drawdown(100, 0, 1440), 0.11928052260573907, 3e-8);
}

TEST(DrawdownModel, UnitResponsesTimesRatesGiveTheDrawdown)
{
    const ProjectData d = twoWells();
    std::string problem;
    const DrawdownModel model = DrawdownModel::build(d, ProjectExtensions{}, problem);
    const std::vector<int> wells{0, 1};
    const std::vector<ModelPoint> points{{100, 0}, {300, 200}};
    std::vector<double> responses(4);
    model.unitResponses(wells, points, 1440, responses);
    for (std::size_t p = 0; p < points.size(); ++p)
        EXPECT_NEAR(100 * responses[p * 2] + 50 * responses[p * 2 + 1], model.drawdown(points[p].x, points[p].y, 1440),
                    1e-6);
}

TEST(DrawdownModel, CopyWithOtherParametersEqualsAFreshModel)
{
    const ProjectData d = twoWells();
    std::string problem;
    const DrawdownModel model = DrawdownModel::build(d, ProjectExtensions{}, problem);
    AquiferParameters p = AquiferParameters::of(d, ProjectExtensions{});
    p.transmissivity = 2000;
    ProjectData changed = d;
    changed.transmissivity = 2000;
    const DrawdownModel fresh = DrawdownModel::build(changed, ProjectExtensions{}, problem);
    EXPECT_EQ(model.withAquifer(p).drawdown(300, 50, 100), fresh.drawdown(300, 50, 100));
    EXPECT_NE(model.drawdown(300, 50, 100), fresh.drawdown(300, 50, 100));
}

TEST(DrawdownModel, RefusedInputGivesZeroAndTheReason)
{
    ProjectData d = twoWells();
    d.transmissivity = 0;
    std::string problem;
    const DrawdownModel model = DrawdownModel::build(d, ProjectExtensions{}, problem);
    EXPECT_NE(problem, "");
    EXPECT_EQ(model.drawdown(100, 0, 1440), 0);
}

// A valley strip (a fault on the west, a river on the east) with two pumping wells, a
// monitoring well near the river and one near the fault: every point's series runs.
struct StripProject {
    ProjectData data;
    ProjectExtensions extensions;
};

StripProject stripProject(int type)
{
    StripProject p{test::freshProject(), {}};
    ProjectData& d = p.data;
    d.aquiferType = type;
    d.xMin = d.yMin = 0;
    d.xMax = d.yMax = 2000;
    d.nx = d.ny = 8;
    EXPECT_TRUE(resizeResultArrays(d));
    d.wellCount = 4;
    const float wells[4][3] = {{700, 800, 300}, {1150, 1200, 200}, {1650, 500, 0}, {320, 1500, 0}};
    for (std::size_t k = 0; k < 4; ++k)
        d.wellX[k] = wells[k][0], d.wellY[k] = wells[k][1], d.wellRate[k] = wells[k][2];
    if (type == kUnconfined)
        d.transmissivity = d.horizontalK * d.aquiferThickness;
    p.extensions.boundaries.lines = {{BoundaryKind::noFlow, 300, 0, 300, 2000},
                                     {BoundaryKind::constantHead, 1700, 0, 1700, 2000}};
    return p;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The map's monitoring values are the hydrographs at the pumping time bit for bit, with a
// strip's series too, and the model gives the map's nodes; every thread count and cache
// gives the same grid.
TEST(DrawdownModel, MapMonitoringWellsHydrographsAndModelAgreeBitForBitInAStrip)
{
    for (int type : {kTheisConfined, kUnconfined}) {
        for (const std::vector<WellSchedule>& schedules :
             {std::vector<WellSchedule>{}, std::vector<WellSchedule>{{1, {{0, 200}, {100, 500}}}}}) {
            StripProject p = stripProject(type);
            p.extensions.schedules = schedules;
            ProjectData map = p.data;
            NullProgress progress;
            GridOptions plain;
            plain.threads = 1;
            plain.cache = ValueCache::off;
            plain.extensions = &p.extensions;
            ASSERT_TRUE(computeDrawdownGrid(map, progress, plain));
            ASSERT_EQ(map.monitorCount, 2);
            EXPECT_FALSE(p.extensions.boundaries.imageLimitReached);
            EXPECT_GT(p.extensions.boundaries.imagesUsed, 2);
            const std::string what = "type " + std::to_string(type) + (schedules.empty() ? "" : ", scheduled");

            std::string problem;
            const DrawdownModel model = DrawdownModel::build(map, p.extensions, problem);
            ASSERT_EQ(problem, "");
            // The hydrographs are the model at their times; the unconfined type at three of
            // them (each time its own eigenvalues), for the test's time.
            Hydrographs h;
            if (type == kUnconfined) {
                h.times = {10, 60, map.pumpingTime};
                const std::vector<ModelPoint> wells{{map.monitorX[1], map.monitorY[1]}, {map.monitorX[2], map.monitorY[2]}};
                h.drawdown.resize(6);
                model.evaluate(wells, h.times, h.drawdown);
            } else {
                h = computeHydrographs(map, p.extensions);
            }
            ASSERT_EQ(h.times.back(), map.pumpingTime);
            for (std::size_t c = 0; c < 2; ++c)
                EXPECT_TRUE(sameBits(h.value(c, h.times.size() - 1), map.monitorDrawdown[c + 1]))
                    << what << " curve " << c << ": " << h.value(c, h.times.size() - 1) << " against "
                    << map.monitorDrawdown[c + 1];

            std::vector<ModelPoint> nodes;
            const float step = (map.xMax - map.xMin) / float(map.nx);
            for (int i = 0; i <= map.nx; ++i)
                for (int j = 0; j <= map.ny; ++j)
                    nodes.push_back({gridNodePosition(map.xMin, i, step), gridNodePosition(map.yMin, j, step)});
            std::vector<float> values(nodes.size());
            const float time = map.pumpingTime;
            model.evaluate(nodes, std::span<const float>(&time, 1), values);
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                if (!isBlankDrawdown(map.drawdownGrid[n])) {
                    ASSERT_TRUE(sameBits(values[n], map.drawdownGrid[n])) << what << " node " << n;
                }
            }

            for (const auto& [threads, cache] : {std::pair{4, ValueCache::on}, {1, ValueCache::on}, {3, ValueCache::off}}) {
                ProjectData other = p.data;
                GridOptions options;
                options.threads = threads;
                options.cache = cache;
                ProjectExtensions e = p.extensions;
                options.extensions = &e;
                ASSERT_TRUE(computeDrawdownGrid(other, progress, options));
                EXPECT_EQ(std::memcmp(other.drawdownGrid.data(), map.drawdownGrid.data(),
                                      map.drawdownGrid.size() * sizeof(float)), 0) << what << ", " << threads << " threads";
                EXPECT_TRUE(sameBits(other.monitorDrawdown[1], map.monitorDrawdown[1])) << what;
            }
        }
    }
}

// Per unit rate with images: the rates times the responses give the drawdown (formed in
// double against the float sum), and a well's response follows the strip: zero at the river.
TEST(DrawdownModel, UnitResponsesIncludeTheImages)
{
    for (int type : {kTheisConfined, kUnconfined}) {
        StripProject p = stripProject(type);
        std::string problem;
        const DrawdownModel model = DrawdownModel::build(p.data, p.extensions, problem);
        ASSERT_EQ(problem, "");
        const std::vector<int> wells{0, 1};
        const std::vector<ModelPoint> points{{1000, 1000}, {1700, 900}, {400, 300}};
        std::vector<double> responses(6);
        const float t = p.data.pumpingTime;
        model.unitResponses(wells, points, t, responses);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double sum = 300 * responses[k * 2] + 200 * responses[k * 2 + 1];
            EXPECT_NEAR(sum, model.drawdown(points[k].x, points[k].y, t), 1e-5 * std::fabs(sum) + 1e-7) << type;
        }
        EXPECT_GT(responses[0], 0);
        EXPECT_NEAR(responses[2], 0, 1e-6 * responses[0]);  // on the river
    }
}

// The model may be used from several threads at once: their evaluations share the pool of
// threads or start their own, and each gives the values of one thread alone.
TEST(DrawdownModel, EvaluationsFromSeveralThreadsAtOnceGiveTheSerialValues)
{
    for (int type : {kTheisConfined, kUnconfined}) {
        StripProject p = stripProject(type);
        if (type == kUnconfined)
            p.extensions.boundaries.lines.clear();
        std::string problem;
        const DrawdownModel model = DrawdownModel::build(p.data, p.extensions, problem);
        ASSERT_EQ(problem, "");
        std::vector<ModelPoint> points;
        for (int k = 0; k < 60; ++k)
            points.push_back({float(310 + 23 * k), float(100 + 29 * k)});
        const std::vector<float> times{1, 30, 220};
        std::vector<float> serial(points.size() * times.size());
        EvaluationOptions one;
        one.threads = 1;
        model.evaluate(points, times, serial, one);
        std::vector<std::vector<float>> results(4, std::vector<float>(serial.size()));
        std::vector<std::thread> callers;
        for (std::size_t c = 0; c < results.size(); ++c)
            callers.emplace_back([&, c] {
                EvaluationOptions several;
                several.threads = 3;
                several.cache = c % 2 ? ValueCache::on : ValueCache::off;
                for (int repeat = 0; repeat < 5; ++repeat)
                    model.evaluate(points, times, results[c], several);
            });
        for (std::thread& caller : callers)
            caller.join();
        for (std::size_t c = 0; c < results.size(); ++c)
            EXPECT_EQ(std::memcmp(results[c].data(), serial.data(), serial.size() * sizeof(float)), 0)
                << "type " << type << ", caller " << c;
    }
}

// A model that was never built is the model of nothing.
TEST(DrawdownModel, AModelNeverBuiltGivesZeros)
{
    const DrawdownModel none;
    EXPECT_EQ(none.drawdown(1, 2, 3), 0);
    EXPECT_FALSE(none.computable());
    EXPECT_EQ(none.withAquifer(AquiferParameters{}).drawdown(1, 2, 3), 0);
    EXPECT_EQ(none.data().wellCount, ProjectData().wellCount);
}

}  // namespace
}  // namespace sorvan
