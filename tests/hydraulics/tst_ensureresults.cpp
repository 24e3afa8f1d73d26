// SPDX-License-Identifier: MIT
// The step before results are shown: only when due, in calculation units, never from refused input.
#include "hydraulics/ensureresults.h"

#include "hydraulics/gridcomputation.h"
#include "hydraulics/projectinput.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sorvan {
namespace {

// The default project with a grid of 7s that no computation gives, in user units.
ProjectData staleProject(int docFlagA, int resultsValid)
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 7.0f);
    data.unitState = kUserUnits;
    data.docFlagA = docFlagA;
    data.resultsValid = resultsValid;
    return data;
}

TEST(EnsureResults, NotDueChangesNothing)
{
    const struct { const char* what; int docFlagA, resultsValid; } cases[] = {
        {"no project yet", 0, 0},
        {"results valid", 1, 1},
    };
    for (const auto& c : cases) {
        ProjectData data = staleProject(c.docFlagA, c.resultsValid);
        const float transmissivity = data.transmissivity;
        NullProgress progress;
        EXPECT_FALSE(resultsDue(data)) << c.what;
        EXPECT_EQ(ensureResults(data, progress), "") << c.what;
        EXPECT_EQ(data.resultsValid, c.resultsValid) << c.what;
        EXPECT_EQ(data.unitState, kUserUnits) << c.what;
        EXPECT_EQ(data.transmissivity, transmissivity) << c.what;
        EXPECT_EQ(data.node(0, 0), 7.0f) << c.what;
    }
}

// Due results are computed from the fields in calculation units, whatever state they
// were left in: the same grid as converting and computing by hand.
TEST(EnsureResults, DueResultsAreComputedInCalculationUnits)
{
    for (int state : {kUserUnits, kCalculationUnits}) {
        ProjectData data = staleProject(1, 0);
        data.unitState = state;
        ProjectData expected = data;
        useCalculationUnits(expected);
        NullProgress progress;
        ASSERT_TRUE(computeDrawdownGrid(expected, progress));

        EXPECT_TRUE(resultsDue(data));
        EXPECT_EQ(ensureResults(data, progress), "") << state;
        EXPECT_EQ(data.resultsValid, 1);
        EXPECT_EQ(data.unitState, kCalculationUnits);
        EXPECT_EQ(data.transmissivity, expected.transmissivity);
        EXPECT_EQ(data.drawdownGrid, expected.drawdownGrid) << state;
        EXPECT_NE(data.node(0, 0), 7.0f);
        EXPECT_FALSE(resultsDue(data));
    }
}

TEST(EnsureResults, RefusedInputSaysWhyAndComputesNothing)
{
    ProjectData data = staleProject(1, 0);
    data.transmissivity = 0;
    NullProgress progress;
    EXPECT_EQ(ensureResults(data, progress), "Transmissivity must be greater than 0.");
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_EQ(data.node(0, 0), 7.0f);
    EXPECT_TRUE(resultsDue(data));
}

// Kv = Sy = 1e-38 took 42 s and 780 MB for one hydrograph point (measured): beyond the shared
// roots' 65536 terms at the nearest distance (0.01), the series is refused. The bound on
// Kv/Kh at b = 50 is 10^-(log2(65536/30) + 2) (50 / 0.01)^2 = 2.0176e-6 (Python).
TEST(EnsureResults, AnUnconfinedSeriesBeyondItsBoundIsRefusedNamingItsInputs)
{
    const struct {
        float verticalK, specificYield;
        bool refused;
    } cases[] = {
        { 1e-38f, 1e-38f, true },
        { 1e-6f, 0.2f, true },
        { 2.0e-6f, 0.2f, true },
        { 2.05e-6f, 0.2f, false },
        { 0.001f, 1e-38f, false },
        { 0.001f, 0.2f, false },
    };
    for (const auto& c : cases) {
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        data.aquiferType = kUnconfined;
        data.horizontalK = 1;
        data.aquiferThickness = 50;
        data.verticalK = c.verticalK;
        data.specificYield = c.specificYield;
        const std::string problem = projectInputProblem(data);
        EXPECT_EQ(!problem.empty(), c.refused) << c.verticalK << ": " << problem;
        if (c.refused) {
            EXPECT_EQ(problem.rfind("The vertical hydraulic conductivity is too small against the horizontal hydraulic "
                                    "conductivity and the saturated thickness",
                          0),
                0u)
                << problem;
            EXPECT_NE(problem.find("at least 2.02e-006"), std::string::npos) << problem;
        }
    }
}

}  // namespace
}  // namespace sorvan
