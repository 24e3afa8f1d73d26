// SPDX-License-Identifier: MIT
// The project record's initial values and result arrays, as the computation relies on them.
#include "model/projectdata.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

TEST(ProjectDefaults, StartUpRecord)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    // 50 intervals along an axis have 51 nodes, and 51 x 51 is 2601.
    EXPECT_EQ(data.drawdownGrid.size(), 2601u);
    // One entry more than the 50 monitoring wells allowed, as the entries in use start at index 1.
    EXPECT_EQ(data.monitorDrawdown.size(), 51u);
    EXPECT_EQ(data.docFlagA + data.docFlagB + data.hasFileName + data.resultsValid, 0);
    EXPECT_EQ(data.unitState, kUserUnits);
    EXPECT_EQ(data.aquiferType, kTheisConfined);
    EXPECT_EQ(data.transmissivity, 1000);
    // The suffix keeps the comparison in single precision; the double 0.0001 is not equal to its
    // nearest float.
    EXPECT_EQ(data.storativity, 0.0001f);
    EXPECT_EQ(data.pumpingTime, 220);
    EXPECT_EQ(data.rOverB, 100);
    EXPECT_EQ(data.wellCount, 1);
    EXPECT_EQ(data.wellRate[0], 220);
    EXPECT_EQ(data.wellX[0], 500);
    EXPECT_EQ(data.wellY[0], 500);
    EXPECT_EQ(data.wellName[0], std::string(25, ' ') + "#1");
    // A two-digit number takes one blank fewer, so the name stays 27 characters long.
    EXPECT_EQ(data.wellName[9], std::string(24, ' ') + "#10");
    EXPECT_EQ(data.wellName[1].size(), 27u);
    EXPECT_EQ(data.wellX[1], 50);
    EXPECT_EQ(data.wellY[1], 50);
    EXPECT_EQ(data.wellRate[1], 0);
    EXPECT_EQ(data.wellX[49], 1000);
    EXPECT_EQ(data.contourLevelCount, 10);
}

TEST(ProjectDefaults, ResizeFollowsTheGridCounts)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.nx = 100;
    data.ny = 100;
    ASSERT_TRUE(resizeResultArrays(data));
    EXPECT_EQ(data.drawdownGrid.size(), 101u * 101u);
    // Zero intervals are refused before the array is touched: it keeps the 101 x 101 nodes of the
    // call before.
    data.nx = 0;
    EXPECT_FALSE(resizeResultArrays(data));
    EXPECT_EQ(data.drawdownGrid.size(), 101u * 101u);
}

}  // namespace
}  // namespace sorvan
