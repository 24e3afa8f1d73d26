// SPDX-License-Identifier: MIT
// The map at several times: each grid is the project's own map at that time, and the first time refused is named.
#include "hydraulics/maptimes.h"

#include "model/units.h"
#include "support/freshproject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace sorvan {
namespace {

struct TimedProject {
    ProjectData data;
    ProjectExtensions extensions;
};

// Two pumping wells and a monitoring well on a 12 x 10 grid, in user units.
TimedProject timedProject(int type)
{
    TimedProject p{test::freshProject(), {}};
    ProjectData& d = p.data;
    d.aquiferType = type;
    d.nx = 12;
    d.ny = 10;
    EXPECT_TRUE(resizeResultArrays(d));
    d.wellCount = 3;
    const float wells[3][3] = {{420, 510, 300}, {700, 260, 150}, {610, 720, 0}};
    for (std::size_t k = 0; k < 3; ++k)
        d.wellX[k] = wells[k][0], d.wellY[k] = wells[k][1], d.wellRate[k] = wells[k][2];
    if (type == kUnconfined)
        d.transmissivity = d.horizontalK * d.aquiferThickness;
    d.docFlagA = 1;
    d.resultsValid = 0;
    return p;
}

bool sameBytes(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Every solution, boundaries with their blanked nodes, schedules and a time unit of days
// (the times a project gives in calculation units): each band is, byte for byte, the map
// the project computes once that time is its pumping time.
TEST(MapTimes, EachGridIsTheMapOfItsTime)
{
    const struct {
        const char* what;
        int type;
        std::function<void(TimedProject&)> change;
    } cases[] = {
        {"theis", kTheisConfined, [](TimedProject&) {}},
        {"leaky", kLeakyConfined, [](TimedProject&) {}},
        {"leaky exact", kLeakyConfined,
         [](TimedProject& p) { p.extensions.wellFunctions.set = WellFunctionSet::exact; }},
        {"unconfined", kUnconfined, [](TimedProject&) {}},
        {"boundaries and a schedule", kTheisConfined,
         [](TimedProject& p) {
             p.extensions.boundaries.lines = {{BoundaryKind::noFlow, 250, 0, 250, 1000},
                                              {BoundaryKind::constantHead, 880, 0, 880, 1000}};
             p.extensions.schedules = {{1, {{0, 150}, {200, 400}}}};
         }},
        {"days, in calculation units", kTheisConfined,
         [](TimedProject& p) {
             p.data.timeUnit = 2;
             useCalculationUnits(p.data);
         }},
    };
    for (const auto& c : cases) {
        TimedProject p = timedProject(c.type);
        c.change(p);
        const std::vector<float> times = {5, 120, 900};
        std::vector<std::vector<float>> grids;
        ASSERT_EQ(computeGridsAtTimes(p.data, p.extensions, times, grids), "") << c.what;
        ASSERT_EQ(grids.size(), times.size()) << c.what;
        for (std::size_t k = 0; k < times.size(); ++k) {
            ProjectData at;
            NullProgress progress;
            ASSERT_EQ(computeProjectAtTime(p.data, p.extensions, times[k], at, progress), "") << c.what;
            EXPECT_TRUE(sameBytes(grids[k], at.drawdownGrid)) << c.what << ", t = " << times[k];
        }
        EXPECT_NE(grids[0], grids[2]) << c.what;
    }
}

// A refused time ends the run with the words the map gives at that time; the times
// before it do not hide it, and a refusal of the input comes before the grid's own.
TEST(MapTimes, TheFirstRefusedTimeIsNamedAsTheMapNamesIt)
{
    const struct {
        const char* what;
        std::function<void(TimedProject&)> change;
        std::vector<float> times;
        float refused;
    } cases[] = {
        {"beyond a float", [](TimedProject& p) { p.data.storativity = 1e-25f; }, {10, 3e38f, 100}, 3e38f},
        {"input", [](TimedProject& p) { p.data.storativity = 0; }, {10, 100}, 10},
        {"boundaries", [](TimedProject& p) {
             p.extensions.boundaries.lines = {{BoundaryKind::noFlow, 420, 0, 420, 1000}};
         }, {10, 100}, 10},
    };
    for (const auto& c : cases) {
        TimedProject p = timedProject(kTheisConfined);
        c.change(p);
        std::vector<std::vector<float>> grids;
        const std::string problem = computeGridsAtTimes(p.data, p.extensions, c.times, grids);
        ProjectData at;
        NullProgress progress;
        EXPECT_EQ(problem, computeProjectAtTime(p.data, p.extensions, c.refused, at, progress)) << c.what;
        EXPECT_NE(problem, "") << c.what;
        EXPECT_EQ(problem.find("at t = "), 0u) << c.what;
    }
}

}  // namespace
}  // namespace sorvan
