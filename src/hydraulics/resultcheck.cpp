// SPDX-License-Identifier: MIT
// Traces a drawdown that is not a finite number to the well and input behind it (std only).
#include "hydraulics/resultcheck.h"

#include "hydraulics/solution.h"
#include "hydraulics/superposition.h"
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

// A finite double above this limit, about 3.4e38, has no finite float to be stored as.
constexpr float kLargestFloat = std::numeric_limits<float>::max();

// Wells are indexed from 0 in the code and numbered from 1 in messages.
std::string wellWord(int k) { return "well " + std::to_string(k + 1); }

std::string placeWord(float x, float y) { return formatText("x = %.3f, y = %.3f", double(x), double(y)); }

// Why a term's well-function value at distance r is not a finite number, if it is not.
std::optional<std::string> wellFunctionFault(const detail::Superposition& s, const PumpingTerm& term, float r)
{
    const Aquifer& a = s.aquifer;
    // The solutions' value functions raise a short distance to the minimum themselves, but
    // argumentFault does not. Without this, a point on the well itself (r = 0) would be blamed on
    // the storativity.
    const float clamped = std::max(r, detail::kMinimumDistance);
    const std::string near = "the drawdown near " + wellWord(term.well) + " is not a finite number.";
    // Fault texts end in a colon and a space, so that the words in near complete the sentence.
    if (std::string fault = s.solution->argumentFault(a, clamped, term.elapsed); !fault.empty())
        return fault + near;
    const float rOverB = detail::leakageParameter(r, s.leakage);
    // No prepared roots are passed, so the value is worked out for this distance on its own.
    if (!std::isfinite(s.solution->value(a, r, term.elapsed, rOverB, nullptr))) {
        if (s.solution->nonFiniteValue)
            return s.solution->nonFiniteValue + near;
        return "The aquifer parameters give a drawdown that is not a finite number near " + wellWord(term.well) + ".";
    }
    return std::nullopt;
}

// Goes through the pumping terms acting at time t and blames the first one that fails alone,
// either in its well function or once its rate is applied. Without a solution there is nothing to
// trace and the text is empty.
std::string problemAt(const DrawdownModel& model, float t, float x, float y)
{
    const detail::Superposition& s = model.superposition();
    if (!s.solution)
        return {};
    const float times[] = {t};
    for (const PumpingTerm& term : model.termsAt(times).terms) {
        const float r = toFloat(detail::distance(term.x, term.y, x, y));
        if (auto fault = wellFunctionFault(s, term, r))
            return *fault;
        const double value = s.solution->value(s.aquifer, r, term.elapsed, detail::leakageParameter(r, s.leakage), nullptr);
        // Written as a negated comparison so that NaN is caught along with values that are too
        // large.
        if (!(std::fabs(detail::drawdownOfValue(value, term.q, s.aquifer)) <= kLargestFloat))
            return "The pumping rate of " + wellWord(term.well) + " is too large for this transmissivity: its drawdown at "
                + placeWord(x, y) + " is beyond the largest number the program holds.";
    }
    // Reached when every term fits on its own, which leaves their sum: two drawdowns of 2e38 each
    // fit a float, but 4e38 does not.
    return "The pumping rates are too large for this transmissivity: their drawdown at " + placeWord(x, y)
        + " is beyond the largest number the program holds.";
}

}  // namespace

bool computedValuesFinite(const ProjectData& data)
{
    // The smaller of the two sizes bounds the loop, so a grid shorter than its node count is not
    // read past its end; a negative count becomes 0.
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

std::string nonFiniteValuesProblem(const ProjectData& data, const DrawdownModel& model)
{
    // Guards the divisions by nx and ny as well as the reads of node(i, j) below.
    if (data.nx >= 1 && data.ny >= 1 && std::int64_t(data.drawdownGrid.size()) >= data.gridNodeCount()) {
        const float dx = (data.xMax - data.xMin) / float(data.nx);
        const float dy = (data.yMax - data.yMin) / float(data.ny);
        for (int i = 0; i <= data.nx; ++i)
            for (int j = 0; j <= data.ny; ++j)
                if (!std::isfinite(data.node(i, j)))
                    return problemAt(model, data.pumpingTime, gridNodePosition(data.xMin, i, dx), gridNodePosition(data.yMin, j, dy));
    }
    // The monitoring wells are reached only when no grid node was at fault. Element 0 is not a
    // well, so the loop starts at 1.
    const int monitors = std::clamp(data.monitorCount, 0, int(data.monitorDrawdown.size()) - 1);
    for (int m = 1; m <= monitors; ++m) {
        const std::size_t e = std::size_t(m);
        if (!std::isfinite(data.monitorDrawdown[e]))
            return problemAt(model, data.pumpingTime, data.monitorX[e], data.monitorY[e]);
    }
    return {};
}

void discardComputedValues(ProjectData& data)
{
    // The arrays are filled, not cleared: they keep their sizes, which the input check compares
    // with the node and well counts.
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 0.0f);
    std::fill(data.monitorDrawdown.begin(), data.monitorDrawdown.end(), 0.0f);
    data.drawdownMin = 0;
    data.drawdownMax = 0;
    data.resultsValid = 0;
}

}  // namespace sorvan
