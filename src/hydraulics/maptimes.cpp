// SPDX-License-Identifier: MIT
// Grids at several times, each computed as the map computes its own (std only).
#include "hydraulics/maptimes.h"

#include "core/numbertext.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/progress.h"
#include "model/units.h"

#include <cmath>

namespace sorvan {

std::string computeGridsAtTimes(const ProjectData& data, const ProjectExtensions& extensions,
                                const std::vector<float>& times, std::vector<std::vector<float>>& grids)
{
    grids.clear();
    // The fields as the map's computation takes them (one round trip through the user's
    // units); only the pumping time changes from one time to the next.
    ProjectData at = data;
    ProjectExtensions atExtensions = extensions;
    useUserUnits(at);
    at.resultsValid = 0;
    if (!resultsDue(at)) {
        grids.assign(times.size(), at.drawdownGrid);
        return {};
    }
    useCalculationUnits(at);
    GridSetUp setUp;
    std::string setUpProblem;
    const bool ready = setUpDrawdownGrid(at, {.extensions = &atExtensions, .problem = &setUpProblem}, setUp);
    NullProgress progress;
    for (float t : times) {
        at.pumpingTime = pumpingTimeField(at, t);
        // Each time refused as ensureResults refuses it: the input first, then the grid.
        std::string problem = projectInputProblem(at, atExtensions);
        bool computed = false;
        if (problem.empty()) {
            problem = setUpProblem;
            computed = ready &&
                       computeDrawdownGrid(at, setUp, progress, {.extensions = &atExtensions, .problem = &problem});
        }
        if (!computed)
            return "at t = " + shortestFloatText(t) + " " + timeUnitSymbol(data) + ": " +
                   (problem.empty() ? "the drawdown grid could not be computed" : problem);
        grids.push_back(at.drawdownGrid);
    }
    return {};
}

float pumpingTimeField(const ProjectData& data, float t)
{
    return data.unitState == kCalculationUnits ? convertTime(data, t, kToCalculationUnits) : t;
}

std::string computeProjectAtTime(const ProjectData& data, const ProjectExtensions& extensions, float t,
                                 ProjectData& at, ProgressObserver& progress)
{
    if (!(t > 0) || !std::isfinite(t))
        return "the time must be a number above 0.";
    at = data;
    ProjectExtensions atExtensions = extensions;
    at.pumpingTime = pumpingTimeField(data, t);
    at.resultsValid = 0;
    at.labelCount = 0;
    at.labelMode = 0;
    if (std::string problem = ensureResults(at, atExtensions, progress); !problem.empty())
        return "at t = " + shortestFloatText(t) + " " + timeUnitSymbol(data) + ": " + problem;
    return {};
}

}  // namespace sorvan
