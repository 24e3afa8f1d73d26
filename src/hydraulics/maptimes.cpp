// SPDX-License-Identifier: MIT
// Grids at several times, each computed as the map computes its own (std only).
#include "hydraulics/maptimes.h"

#include "core/numbertext.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/progress.h"
#include "model/units.h"

#include <cmath>

namespace sorvan {

std::string computeGridsAtTimes(const ProjectData& data, const ProjectExtensions& extensions,
                                const std::vector<float>& times, std::vector<std::vector<float>>& grids)
{
    grids.clear();
    NullProgress progress;
    for (float t : times) {
        // The whole computation the map runs, so that every band is that map's grid.
        ProjectData at = data;
        ProjectExtensions atExtensions = extensions;
        useUserUnits(at);
        at.pumpingTime = t;
        at.resultsValid = 0;
        if (const std::string problem = ensureResults(at, atExtensions, progress); !problem.empty())
            return "at t = " + shortestFloatText(t) + " " + timeUnitSymbol(data) + ": " + problem;
        grids.push_back(std::move(at.drawdownGrid));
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
