// SPDX-License-Identifier: MIT
// The input checks of a computation, each refusal worded for the user (std only).
#include "hydraulics/projectinput.h"

#include "hydraulics/imagewells.h"
#include "hydraulics/solution.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sorvan {
namespace {

// Meant for a value that has already failed the finite and above 0 test, so two cases are left:
// NaN and infinity are called invalid numbers, and 0 or less gets the other wording.
std::string notPositive(const char* what, float value)
{
    if (!std::isfinite(value))
        return std::string(what) + " is not a valid number.";
    return std::string(what) + " must be greater than 0.";
}

// The first failing check decides the message, and the order matters: the solution is tested for
// null before it is used, and the well count before it bounds the loop. An empty string means that
// nothing was found.
std::string inputProblem(const ProjectData& data, const Solution* solution)
{
    std::string grid = gridCountProblem(data.nx, data.ny);
    if (!grid.empty())
        return grid;
    // Monitoring wells are numbered from 1, so their array needs one element more than the largest
    // number of wells.
    if (std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount() ||
        data.monitorDrawdown.size() < std::size_t(kMaxMonitorWells) + 1)
        return "There is not enough memory for the drawdown grid.";
    for (float limit : {data.xMin, data.xMax, data.yMin, data.yMax})
        if (!std::isfinite(limit))
            return "The region limits must be valid numbers.";
    // A region without area has no map to draw (and no grid spacing).
    if (!(data.xMax > data.xMin))
        return "Xmax must be greater than Xmin.";
    if (!(data.yMax > data.yMin))
        return "Ymax must be greater than Ymin.";
    if (!solution)
        return "The aquifer type must be Theis-confined, Unconfined or Leaky-confined.";
    // Infinity would pass v > 0 alone, hence the finite test as well.
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(data.transmissivity))
        return notPositive("Transmissivity", data.transmissivity);
    if (!positive(data.storativity))
        return notPositive("Storativity", data.storativity);
    if (!positive(data.pumpingTime))
        return notPositive("Pumping time", data.pumpingTime);
    // Further inputs depend on the solution: the leaky ones check the aquitard here, the
    // unconfined ones the conductivities, specific yield and thickness.
    if (std::string problem = solution->inputProblem(detail::Aquifer(data, solution, WellFunctionSet::documented));
        !problem.empty())
        return problem;
    if (data.wellCount < 0 || data.wellCount > kMaxWells)
        return "The number of wells must be between 0 and " + std::to_string(kMaxWells) + ".";
    for (int k = 0; k < data.wellCount; ++k) {
        const std::size_t w = std::size_t(k);
        if (!std::isfinite(data.wellX[w]) || !std::isfinite(data.wellY[w]))
            return "Well " + std::to_string(k + 1) + ": the coordinates must be valid numbers.";
        // A rate of 0 or below passes, since the rate only has to be finite.
        if (!std::isfinite(data.wellRate[w]))
            return "Well " + std::to_string(k + 1) + ": the pumping rate must be a valid number.";
    }
    if (data.contourLevelCount < 0 || data.contourLevelCount > kMaxContourLevels)
        return "The number of contour levels must be between 0 and " + std::to_string(kMaxContourLevels) + ".";
    return {};
}

}  // namespace

std::string projectInputProblem(const ProjectData& data)
{
    return inputProblem(data, solutionOf(data.aquiferType, WellFunctionSet::documented));
}

std::string projectInputProblem(const ProjectData& data, const ProjectExtensions& extensions)
{
    // solutionFor follows the chosen well functions and aquitard storage, so the solution checked
    // is the one those extensions select. Boundaries are looked at only once the basic inputs
    // hold.
    std::string problem = inputProblem(data, solutionFor(data, extensions));
    if (problem.empty())
        problem = boundaryInputProblem(data, extensions);
    return problem;
}

}  // namespace sorvan
