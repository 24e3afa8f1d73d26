// SPDX-License-Identifier: MIT
// The smallest project that shows every colour of the map: one pumping well, one contour line.
#ifndef SORVAN_TESTS_SUPPORT_SAMPLEPROJECT_H
#define SORVAN_TESTS_SUPPORT_SAMPLEPROJECT_H

#include "model/projectdata.h"

namespace sorvan::test {

// Region 0..1000 on a 2 x 2 grid whose node (i, j) holds i, one level at 0.5: the only
// contour is the vertical line x = 250. The well at (500, 500) pumps. On an 800 x 600
// output (scale 0.6 device pixels per logical unit, plot 315..1015 x 220..920, 0.7 logical
// units per metre) the line stands at logical x = 315 + trunc(250 * 0.7f) = 489, device
// 293.4, and the well at logical (664, 569), device (398.4, 258.6).
inline ProjectData sampleProject()
{
    ProjectData data;
    data.nx = 2;
    data.ny = 2;
    resizeResultArrays(data);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            data.drawdownGrid[std::size_t(i) * 3 + std::size_t(j)] = float(i);
    data.drawdownMin = 0;
    data.drawdownMax = 2;
    data.contourLevelCount = 1;
    data.contourValues[0] = 0.5f;
    data.wellCount = 1;
    data.wellX[0] = 500;
    data.wellY[0] = 500;
    data.wellRate[0] = 100;
    data.monitorCount = 0;
    data.labelCount = 0;
    data.unitState = kCalculationUnits;
    data.resultsValid = 1;
    data.docFlagA = 1;
    return data;
}

constexpr int kSampleContourDeviceX = 293;
constexpr int kSampleWellDeviceX = 398;
constexpr int kSampleWellDeviceY = 258;

}  // namespace sorvan::test

#endif
