// SPDX-License-Identifier: MIT
// A small computed project with a receptor in each status, for the map's surfaces.
#ifndef SORVAN_TESTS_SUPPORT_RECEPTORPROJECT_H
#define SORVAN_TESTS_SUPPORT_RECEPTORPROJECT_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvan::test {

// One pumping well at (500, 500) and three monitoring wells at (200, 200), (800, 200) and
// (200, 800) on a flat 2 x 2 grid in metres; their drawdowns 1, 4 and 12 m against an
// available 10 m each: ok, at risk and exceeded at the fraction 0.3.
inline ProjectData receptorProject()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.lengthUnit = 2;
    data.nx = data.ny = 2;
    EXPECT_TRUE(resizeResultArrays(data));
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 1.0f);
    data.drawdownMin = 0;
    data.drawdownMax = 10;
    data.contourLevelCount = 1;
    data.contourValues[0] = 5;
    data.wellCount = 4;
    const float wells[4][3] = {{500, 500, 100}, {200, 200, 0}, {800, 200, 0}, {200, 800, 0}};
    const float drawdowns[] = {1, 4, 12};
    for (std::size_t k = 0; k < 4; ++k) {
        data.wellX[k] = wells[k][0], data.wellY[k] = wells[k][1], data.wellRate[k] = wells[k][2];
        if (k > 0) {
            data.monitorX[k] = wells[k][0], data.monitorY[k] = wells[k][1];
            data.monitorDrawdown[k] = drawdowns[k - 1];
        }
    }
    data.monitorCount = 3;
    data.unitState = kCalculationUnits;
    data.resultsValid = 1;
    data.docFlagA = 1;
    return data;
}

inline ProjectExtensions receptorExtensions()
{
    ProjectExtensions extensions;
    extensions.receptors.wells = {{1, 10}, {2, 10}, {3, 10}};
    return extensions;
}

}  // namespace sorvan::test

#endif
