// SPDX-License-Identifier: MIT
// The dewatering design against optima solved independently, its impossible cases, refusals and the map.
#include "hydraulics/designsolver.h"
#include "hydraulics/ensureresults.h"
#include "model/units.h"
#include "support/pitdesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sorvan {
namespace {

using test::pitProject;

struct OptimumCase {
    const char* name;
    std::vector<DesignPoint> limits;
    std::vector<Boundary> boundaries;
    double total;
    std::vector<double> rates;
    std::vector<bool> bindingControls, bindingLimits;
};

// References from tests/hydraulics/design_reference.py (scipy's HiGHS on exp1 unit responses);
// binding where the reference's drawdown equals the bound (open aquifer C1 4.24 m, no-flow C1
// 4.29 m, limit C1 4.71 m and C2 5.30 m are above their minima).
const OptimumCase kOptima[] = {
    { "open aquifer", {}, {}, 5273.003664940252, { 0.0, 1435.9702087958008, 2638.7114315859094, 1198.3220245585412 },
      { false, true, true, true }, {} },
    { "no-flow boundary", {}, { { BoundaryKind::noFlow, 380, 0, 380, 1000 } }, 3411.549021110216,
      { 0.0, 1037.6402422188999, 1186.2223499198667, 1187.6864289714492 }, { false, true, true, true }, {} },
    { "binding limit", { { "L1", 650, 440, 3.0f } }, {}, 5856.362783091147,
      { 2474.402513446466, 331.38619263294976, 3000.0, 50.57407701173173 }, { false, false, true, true }, { true } },
};

TEST(DesignSolver, OptimaMatchAnIndependentLinearProgramme)
{
    for (const OptimumCase& c : kOptima) {
        SCOPED_TRACE(c.name);
        auto pit = pitProject();
        pit.extensions.design.limitPoints = c.limits;
        pit.extensions.boundaries.lines = c.boundaries;
        const DesignSolution s = solveDesign(pit.data, pit.extensions);
        ASSERT_EQ(s.problem, "");
        ASSERT_TRUE(s.feasible) << s.message;
        EXPECT_NEAR(s.totalRate, c.total, 1e-6 * c.total);
        EXPECT_EQ(s.unit, "m3/day");
        ASSERT_EQ(s.rates.size(), 4u);
        for (std::size_t w = 0; w < 4; ++w) {
            EXPECT_EQ(s.rates[w].well, int(w));
            // A rate moves more than the total where wells trade almost evenly.
            EXPECT_NEAR(s.rates[w].rate, c.rates[w], 2e-5 * c.total) << "well " << w;
            EXPECT_EQ(s.rates[w].notNeeded, c.rates[w] == 0) << "well " << w;
        }
        // The engine's recomputed drawdowns meet every bound within the stated share.
        EXPECT_LE(s.largestViolation, kDesignTolerance * 4.5);
        ASSERT_EQ(s.controlPoints.size(), 4u);
        for (std::size_t p = 0; p < 4; ++p) {
            EXPECT_GE(s.controlPoints[p].drawdown, s.controlPoints[p].bound * (1 - kDesignTolerance));
            EXPECT_EQ(s.controlPoints[p].binding, c.bindingControls[p]) << s.controlPoints[p].name;
        }
        for (std::size_t p = 0; p < c.bindingLimits.size(); ++p) {
            EXPECT_LE(s.limitPoints[p].drawdown, s.limitPoints[p].bound * (1 + kDesignTolerance));
            EXPECT_EQ(s.limitPoints[p].binding, c.bindingLimits[p]);
        }
        if (c.rates[0] == 0) {
            EXPECT_NE(s.message.find("Not needed: PW-1"), std::string::npos) << s.message;
        }
    }
}

TEST(DesignSolver, AWellNotChosenKeepsItsRateAndAddsItsDrawdown)
{
    // design_reference.py: a fifth well of 1000 m3/day at (500, 300) leaves 4643.9561765653225.
    auto pit = pitProject();
    ProjectData& d = pit.data;
    d.wellCount = 5;
    d.wellName[4] = "N-1", d.wellX[4] = 500, d.wellY[4] = 300, d.wellRate[4] = 1000;
    const DesignSolution s = solveDesign(d, pit.extensions);
    ASSERT_TRUE(s.feasible) << s.message << s.problem;
    EXPECT_NEAR(s.totalRate, 4643.9561765653225, 1e-6 * 4643.9561765653225);
    EXPECT_EQ(s.rates.size(), 4u);
    EXPECT_EQ(d.wellRate[4], 1000.0f);
}

TEST(DesignSolver, ATieBetweenWellsIsReportedAsDegenerate)
{
    // design_reference.py: two wells mirrored about the one target share 2057.145116706507 in any split.
    auto pit = pitProject();
    ProjectData& d = pit.data;
    d.wellCount = 2;
    d.wellX[0] = 450, d.wellY[0] = 500, d.wellX[1] = 550, d.wellY[1] = 500;
    pit.extensions.design.controlPoints = { { "C", 500, 500, 2 } };
    pit.extensions.design.wells = { { 0, 3000 }, { 1, 3000 } };
    const DesignSolution s = solveDesign(d, pit.extensions);
    ASSERT_TRUE(s.feasible) << s.message << s.problem;
    EXPECT_NEAR(s.totalRate, 2057.145116706507, 1e-6 * 2057.15);
    EXPECT_TRUE(s.degenerate);
    EXPECT_NE(s.message.find("degenerate"), std::string::npos) << s.message;
    // The pit's own optimum is unique.
    EXPECT_FALSE(solveDesign(pitProject().data, pitProject().extensions).degenerate);
}

TEST(DesignSolver, AppliedRatesGiveTheMapThatMeetsTheTargets)
{
    auto pit = pitProject();
    pit.extensions.design.limitPoints = { { "L1", 650, 440, 3.0f } };
    // The project held in calculation units, as after a computation.
    useCalculationUnits(pit.data);
    const DesignSolution s = solveDesign(pit.data, pit.extensions);
    ASSERT_TRUE(s.feasible) << s.message;
    applyDesignRates(pit.data, s);
    EXPECT_EQ(pit.data.unitState, kUserUnits);
    EXPECT_EQ(pit.data.wellRate[2], 3000.0f);
    NullProgress progress;
    ASSERT_EQ(ensureResults(pit.data, pit.extensions, progress), "");
    // Grid nodes are 20 m apart from 0: the points' nodes.
    auto node = [&](float x, float y) { return pit.data.node(int(x / 20), int(y / 20)); };
    for (const DesignPoint& p : pit.extensions.design.controlPoints)
        EXPECT_GE(node(p.x, p.y), p.drawdown * (1 - kDesignTolerance)) << p.name;
    // The binding ones are met, not exceeded by much.
    EXPECT_NEAR(node(520, 540), 4.4, 1e-5);
    const float limit = node(660, 440);  // 10 m beyond the limit point, a little less drawn down
    EXPECT_LT(limit, 3.0f);
    EXPECT_GT(limit, 2.9f);
}

TEST(DesignSolver, AnImpossibleDesignNamesTheTargetAndTheLimitThatStopsIt)
{
    // design_reference.py: with L1 at most 2.8 m no rates within 0..3000 reach every target.
    auto pit = pitProject();
    pit.extensions.design.limitPoints = { { "L1", 650, 440, 2.8f } };
    const DesignSolution s = solveDesign(pit.data, pit.extensions);
    ASSERT_EQ(s.problem, "");
    EXPECT_FALSE(s.feasible);
    EXPECT_NE(s.reason.find("control point C"), std::string::npos) << s.reason;
    EXPECT_NE(s.reason.find("limit point L1"), std::string::npos) << s.reason;
    EXPECT_EQ(s.reason.find('\n'), std::string::npos);
    // The least-shortfall rates keep the limit and their bounds.
    ASSERT_EQ(s.limitPoints.size(), 1u);
    EXPECT_LE(s.limitPoints[0].drawdown, 2.8 * (1 + kDesignTolerance));
    EXPECT_TRUE(s.limitPoints[0].binding);
    for (const DesignRate& r : s.rates)
        EXPECT_TRUE(r.rate >= 0 && r.rate <= 3000) << r.name;
}

TEST(DesignSolver, ALimitTheFixedWellsAlreadyPassIsNamed)
{
    auto pit = pitProject();
    ProjectData& d = pit.data;
    d.wellCount = 5;
    d.wellName[4] = "N-1", d.wellX[4] = 660, d.wellY[4] = 440, d.wellRate[4] = 2000;
    pit.extensions.design.limitPoints = { { "L1", 650, 440, 1.0f } };
    const DesignSolution s = solveDesign(d, pit.extensions);
    ASSERT_EQ(s.problem, "");
    EXPECT_FALSE(s.feasible);
    EXPECT_EQ(s.reason.rfind("limit point L1 cannot be kept", 0), 0u) << s.reason;
    for (const DesignRate& r : s.rates)
        EXPECT_TRUE(r.notNeeded) << r.name;
}

TEST(DesignSolver, DesignsThatCannotBeSolvedAreRefusedWithAReason)
{
    struct Refusal {
        const char* name;
        void (*change)(test::PitProject&);
        const char* words;
    };
    const Refusal cases[] = {
        { "scheduled chosen well",
          [](test::PitProject& p) { p.extensions.schedules = { { 1, { { 0, 100 }, { 0.5f, 0 } } } }; },
          "well 2 (PW-2) has a pumping schedule" },
        { "no control point", [](test::PitProject& p) { p.extensions.design.controlPoints.clear(); },
          "at least one control point" },
        { "no chosen well", [](test::PitProject& p) { p.extensions.design.wells.clear(); }, "at least one pumping well" },
        { "point beyond a boundary",
          [](test::PitProject& p) {
              p.extensions.boundaries.lines = { { BoundaryKind::constantHead, 700, 0, 700, 1000 } };
              p.extensions.design.limitPoints = { { "R1", 800, 500, 1 } };
          },
          "limit point R1 lies beyond boundary 1" },
        { "zero maximum rate", [](test::PitProject& p) { p.extensions.design.wells[0].maxRate = 0; },
          "the maximum rate must be a number greater than 0" },
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        auto pit = pitProject();
        c.change(pit);
        const DesignSolution s = solveDesign(pit.data, pit.extensions);
        EXPECT_NE(s.problem.find(c.words), std::string::npos) << s.problem;
        EXPECT_FALSE(s.feasible);
    }
}

} // namespace
} // namespace sorvan
