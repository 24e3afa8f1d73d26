// SPDX-License-Identifier: MIT
// A building pit with a well at each corner and four control points, in metres and days,
// whose optima tests/hydraulics/design_reference.py solves independently.
#ifndef SORVAN_TESTS_SUPPORT_PITDESIGN_H
#define SORVAN_TESTS_SUPPORT_PITDESIGN_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <gtest/gtest.h>

namespace sorvan::test {

struct PitProject {
    ProjectData data;  // user units
    ProjectExtensions extensions;
};

// T = 500 m2/day, S = 1e-3, one day of pumping; wells at (440, 440), (560, 440), (440, 560),
// (560, 560), each chosen up to 3000 m3/day; control points on grid nodes (20 m apart).
inline PitProject pitProject()
{
    PitProject pit;
    ProjectData& d = pit.data;
    EXPECT_TRUE(initProjectData(d));
    d.lengthUnit = 2, d.timeUnit = 2, d.transUnit = 2, d.rateUnit = 3, d.condUnit = 2;
    d.aquiferType = kTheisConfined;
    d.transmissivity = 500;
    d.storativity = 1e-3f;
    d.pumpingTime = 1;
    d.xMin = 0, d.xMax = 1000, d.yMin = 0, d.yMax = 1000, d.nx = 50, d.ny = 50;
    EXPECT_TRUE(resizeResultArrays(d));
    const float corners[4][2] = { { 440, 440 }, { 560, 440 }, { 440, 560 }, { 560, 560 } };
    d.wellCount = 4;
    for (int k = 0; k < 4; ++k) {
        d.wellName[std::size_t(k)] = "PW-" + std::to_string(k + 1);
        d.wellX[std::size_t(k)] = corners[k][0];
        d.wellY[std::size_t(k)] = corners[k][1];
        d.wellRate[std::size_t(k)] = 100;
    }
    d.docFlagA = 1;
    ProjectExtensions& e = pit.extensions;
    e.wellFunctions.set = WellFunctionSet::exact;
    e.design.controlPoints = { { "C1", 500, 500, 4.0f }, { "C2", 460, 520, 4.5f }, { "C3", 540, 480, 4.2f },
                               { "C4", 520, 540, 4.4f } };
    for (int k = 0; k < 4; ++k)
        e.design.wells.push_back({ k, 3000 });
    return pit;
}

}  // namespace sorvan::test

#endif
