// SPDX-License-Identifier: MIT
// The input checks of a computation, each refusal worded for the user (std only).
#include "hydraulics/projectinput.h"

#include "core/numbertext.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "hydraulics/welldrawdown.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sorvan {
namespace {

std::string notPositive(const char* what, float value)
{
    if (!std::isfinite(value))
        return std::string(what) + " is not a valid number.";
    return std::string(what) + " must be greater than 0.";
}

// The unconfined series needs 30 * 2^(-log10(beta) - 2) eigen-terms at beta = (r/b)^2 Kv/Kh,
// most at the nearest distance a computation takes. Beyond the terms one set of shared roots
// holds, every time of the computation would solve and keep that many roots (and each value
// beyond them its own), which for Kv = 1e-38 took minutes and most of a gigabyte: such inputs
// are refused, naming the three that set beta. Realistic aquifers need a few thousand terms.
std::string unconfinedSeriesProblem(const ProjectData& data)
{
    const double ratio = double(detail::kMinimumDistance) / data.aquiferThickness;
    const double beta = ratio * ratio * data.verticalK / data.horizontalK;
    if (unconfinedTermCount(beta) <= UnconfinedRoots::kMaxSharedTerms)
        return {};
    // The smallest beta whose term count stays within the bound.
    const double smallestBeta = std::pow(10.0, -(std::log2(double(UnconfinedRoots::kMaxSharedTerms) / 30) + 2));
    const double smallestRatio = smallestBeta / (ratio * ratio);
    return "The vertical hydraulic conductivity is too small against the horizontal hydraulic conductivity and the "
           "saturated thickness for the unconfined solution: Kv/Kh is "
        + formatText("%.3g", double(data.verticalK) / data.horizontalK) + ", and with this thickness it must be at least "
        + formatText("%.3g", smallestRatio) + ".";
}

}  // namespace

std::string projectInputProblem(const ProjectData& data)
{
    std::string grid = gridCountProblem(data.nx, data.ny);
    if (!grid.empty())
        return grid;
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
    if (data.aquiferType != kTheisConfined && data.aquiferType != kUnconfined &&
        data.aquiferType != kLeakyConfined)
        return "The aquifer type must be Theis-confined, Unconfined or Leaky-confined.";
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(data.transmissivity))
        return notPositive("Transmissivity", data.transmissivity);
    if (!positive(data.storativity))
        return notPositive("Storativity", data.storativity);
    if (!positive(data.pumpingTime))
        return notPositive("Pumping time", data.pumpingTime);
    if (data.aquiferType == kUnconfined) {
        if (!positive(data.horizontalK))
            return notPositive("Horizontal hydraulic conductivity", data.horizontalK);
        if (!positive(data.verticalK))
            return notPositive("Vertical hydraulic conductivity", data.verticalK);
        if (!positive(data.specificYield))
            return notPositive("Specific yield", data.specificYield);
        if (!positive(data.aquiferThickness))
            return notPositive("Saturated thickness", data.aquiferThickness);
        if (std::string series = unconfinedSeriesProblem(data); !series.empty())
            return series;
    }
    if (data.aquiferType == kLeakyConfined) {
        if (!positive(data.aquitardK))
            return notPositive("Aquitard hydraulic conductivity", data.aquitardK);
        if (!positive(data.aquitardThickness))
            return notPositive("Aquitard thickness", data.aquitardThickness);
    }
    if (data.wellCount < 0 || data.wellCount > kMaxWells)
        return "The number of wells must be between 0 and " + std::to_string(kMaxWells) + ".";
    for (int k = 0; k < data.wellCount; ++k) {
        const std::size_t w = std::size_t(k);
        if (!std::isfinite(data.wellX[w]) || !std::isfinite(data.wellY[w]))
            return "Well " + std::to_string(k + 1) + ": the coordinates must be valid numbers.";
        if (!std::isfinite(data.wellRate[w]))
            return "Well " + std::to_string(k + 1) + ": the pumping rate must be a valid number.";
    }
    if (data.contourLevelCount < 0 || data.contourLevelCount > kMaxContourLevels)
        return "The number of contour levels must be between 0 and " + std::to_string(kMaxContourLevels) + ".";
    return {};
}

std::string projectInputProblem(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::string problem = projectInputProblem(data);
    if (problem.empty())
        problem = boundaryInputProblem(data, extensions);
    return problem;
}

}  // namespace sorvan
