// SPDX-License-Identifier: MIT
// The drawdown model: points x times against Theis, unit responses, copies with other parameters, the map.
#include "hydraulics/drawdownmodel.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/hydrographs.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sorvan
