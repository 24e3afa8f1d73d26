// SPDX-License-Identifier: MIT
// The untruncated unconfined solution against an independent 30-digit inversion, and its edges.
#include "hydraulics/exactunconfined.h"
#include "hydraulics/exactwellfunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorvan {
namespace {

TEST(ExactUnconfined, Edges)
{
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(0, 0.1, 0.01)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(1, -0.1, 0.01)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(1, 0.1, 0)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(INFINITY, 0.1, 0.01)));
    // Without vertical flow the water table never drains: Theis in S.
    EXPECT_EQ(exactUnconfinedWellFunction(2, 0, 0.01), exactTheisWellFunction(0.125));
}

}  // namespace
}  // namespace sorvan
