// SPDX-License-Identifier: MIT
// Traces a drawdown that is not a finite number to the well and input behind it (std only).
#include "hydraulics/resultcheck.h"

#include "hydraulics/solution.h"
#include "hydraulics/welldrawdown.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace sorvan {
namespace {

using detail::Aquifer;

constexpr float kLargestFloat = std::numeric_limits<float>::max();

std::string wellWord(int k) { return "well " + std::to_string(k + 1); }

std::string placeWord(float x, float y) { return formatText("x = %.3f, y = %.3f", double(x), double(y)); }

// Why well k's well-function value at distance r is not a finite number, if it is not.
std::optional<std::string> wellFunctionFault(const ProjectData& data, const Aquifer& a, int k, float r)
{
    const float clamped = std::max(r, detail::kMinimumDistance);
    const std::string near = "the drawdown near " + wellWord(k) + " is not a finite number.";
    if (std::string fault = a.solution->argumentFault(a, clamped, data.pumpingTime); !fault.empty())
        return fault + near;
    const float rOverB = detail::leakageParameter(r, detail::leakageFactor(data));
    if (!std::isfinite(detail::wellFunctionValue(a, r, data.pumpingTime, rOverB))) {
        if (a.solution->nonFiniteValue)
            return a.solution->nonFiniteValue + near;
        return "The aquifer parameters give a drawdown that is not a finite number near " + wellWord(k) + ".";
    }
    return std::nullopt;
}

std::string problemAt(const ProjectData& data, float x, float y)
{
    const Aquifer aquifer(data);
    if (!aquifer.solution)
        return {};
    const int wells = detail::existingWellCount(data);
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        if (!detail::isPumping(data.wellRate[w]))
            continue;
        const float r = toFloat(detail::distance(data.wellX[w], data.wellY[w], x, y));
        if (auto fault = wellFunctionFault(data, aquifer, k, r))
            return *fault;
        const float rOverB = detail::leakageParameter(r, detail::leakageFactor(data));
        const double value = detail::wellFunctionValue(aquifer, r, data.pumpingTime, rOverB, nullptr);
        if (!(std::fabs(detail::drawdownOfValue(value, data.wellRate[w], aquifer)) <= kLargestFloat))
            return "The pumping rate of " + wellWord(k) + " is too large for this transmissivity: its drawdown at "
                + placeWord(x, y) + " is beyond the largest number the program holds.";
    }
    return "The pumping rates are too large for this transmissivity: their drawdown at " + placeWord(x, y)
        + " is beyond the largest number the program holds.";
}

}  // namespace

bool computedValuesFinite(const ProjectData& data)
{
    const std::size_t nodes = std::min(data.drawdownGrid.size(), std::size_t(std::max<std::int64_t>(data.gridNodeCount(), 0)));
    for (std::size_t n = 0; n < nodes; ++n)
        if (!std::isfinite(data.drawdownGrid[n]))
            return false;
    const int monitors = std::clamp(data.monitorCount, 0, int(data.monitorDrawdown.size()) - 1);
    for (int m = 1; m <= monitors; ++m)
        if (!std::isfinite(data.monitorDrawdown[std::size_t(m)]))
            return false;
    return true;
}

std::string nonFiniteValuesProblem(const ProjectData& data)
{
    if (data.nx >= 1 && data.ny >= 1 && std::int64_t(data.drawdownGrid.size()) >= data.gridNodeCount()) {
        const float dx = (data.xMax - data.xMin) / float(data.nx);
        const float dy = (data.yMax - data.yMin) / float(data.ny);
        for (int i = 0; i <= data.nx; ++i)
            for (int j = 0; j <= data.ny; ++j)
                if (!std::isfinite(data.node(i, j)))
                    return problemAt(data, gridNodePosition(data.xMin, i, dx), gridNodePosition(data.yMin, j, dy));
    }
    const int monitors = std::clamp(data.monitorCount, 0, int(data.monitorDrawdown.size()) - 1);
    for (int m = 1; m <= monitors; ++m) {
        const std::size_t e = std::size_t(m);
        if (!std::isfinite(data.monitorDrawdown[e]))
            return problemAt(data, data.monitorX[e], data.monitorY[e]);
    }
    return {};
}

void discardComputedValues(ProjectData& data)
{
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 0.0f);
    std::fill(data.monitorDrawdown.begin(), data.monitorDrawdown.end(), 0.0f);
    data.drawdownMin = 0;
    data.drawdownMax = 0;
    data.resultsValid = 0;
}

}  // namespace sorvan
