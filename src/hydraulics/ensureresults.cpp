// SPDX-License-Identifier: MIT
// Results brought up to date from the input, or the reason they cannot be (std only).
#include "hydraulics/ensureresults.h"

#include "hydraulics/gridcomputation.h"
#include "hydraulics/projectinput.h"
#include "model/units.h"

namespace sorvan {

bool resultsDue(const ProjectData& data)
{
    return data.docFlagA == 1 && data.resultsValid != 1;
}

std::string ensureResults(ProjectData& data, ProgressObserver& progress)
{
    ProjectExtensions none;
    return ensureResults(data, none, progress);
}

std::string ensureResults(ProjectData& data, ProjectExtensions& extensions, ProgressObserver& progress)
{
    if (!resultsDue(data))
        return {};
    // The readout belonged to the previous results; it is measured only when asked for
    // (hydraulics/accuracymeasure.h).
    extensions.wellFunctions.readout = AccuracyReadout{};
    useCalculationUnits(data);
    if (std::string problem = projectInputProblem(data, extensions); !problem.empty())
        return problem;
    // Values beyond what a float carries are refused too, naming the input behind them.
    if (std::string refused;
        !computeDrawdownGrid(data, progress, {.extensions = &extensions, .problem = &refused}))
        return refused.empty() ? "the drawdown grid could not be computed" : refused;
    return {};
}

}  // namespace sorvan
