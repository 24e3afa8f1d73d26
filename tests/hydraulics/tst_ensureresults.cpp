// SPDX-License-Identifier: MIT
// The step before results are shown: only when due, in calculation units, never from refused input.
#include "hydraulics/ensureresults.h"

#include "hydraulics/gridcomputation.h"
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

}  // namespace
}  // namespace sorvan
