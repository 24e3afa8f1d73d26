// SPDX-License-Identifier: MIT
// Hydrographs: the curves' points and times, and the superposition at each (std only).
#include "hydraulics/hydrographs.h"
#include "hydraulics/boundaryseries.h"

#include "hydraulics/drawdownmodel.h"
#include "hydraulics/imagewells.h"

#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"
#include "model/units.h"
#include "core/plaintext.h"

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// The drawdown at the end of a pumping step is what an engineer reads off a hydrograph,
// and log-spaced times step over it. So each change inside the range adds its own instant
// (a step acts only after its start, so this is the end of the step before) and one just
// after it, where the new rate has begun. Added times too close to a time already there
// are left out, so that the times stay distinct also as "%.6g" text in the CSV.
void addScheduleChangeTimes(const ProjectData& data, const ProjectExtensions& extensions, std::vector<float>& times)
{
    constexpr double kJustAfter = 1e-3;
    constexpr double kDistinct = 1e-4;
    const float first = times.front();
    const float last = times.back();
    const auto near = [&](float t) {
        return std::any_of(times.begin(), times.end(),
            [t](float kept) { return std::fabs(double(kept) - t) <= kDistinct * std::max(double(kept), double(t)); });
    };
    for (float change : scheduleChangeTimes(data, extensions))
        for (float t : { change, toFloat(double(change) * (1.0 + kJustAfter)) })
            if (t > first && t < last && !near(t))
                times.push_back(t);
    std::sort(times.begin(), times.end());
}

} // namespace

std::vector<float> hydrographTimes(const ProjectData& data, const ProjectExtensions& extensions,
                                   std::vector<float>* userTimes)
{
    std::vector<float> times, user;
    if (!extensions.outputTimes.empty()) {
        user = extensions.outputTimes;
        for (float t : user)
            times.push_back(convertTime(data, t, kToCalculationUnits));
    } else {
        const double end = data.pumpingTime;
        for (int n = 0; n < kDefaultHydrographTimes; ++n) {
            const double exponent = std::log10(kEarliestTimeFraction) * (1.0 - double(n) / (kDefaultHydrographTimes - 1));
            times.push_back(n == kDefaultHydrographTimes - 1 ? data.pumpingTime : toFloat(end * std::pow(10.0, exponent)));
        }
        addScheduleChangeTimes(data, extensions, times);
        for (float t : times)
            user.push_back(convertTime(data, t, kToUserUnits));
    }
    if (userTimes)
        *userTimes = std::move(user);
    return times;
}

std::string hydrographInputProblem(const ProjectData& data, const ProjectExtensions& extensions)
{
    if (std::string problem = projectInputProblem(data, extensions); !problem.empty())
        return problem;
    // A point beyond a boundary has no drawdown to follow.
    if (!extensions.boundaries.empty()) {
        std::string problem;
        const ImageSystem system = ImageSystem::build(extensions.boundaries.lines, data, extensions, problem);
        for (const HydrographPoint& point : extensions.hydrographPoints)
            if (const int beyond = system.lineBeyond(point.x, point.y, kOnLineDistance))
                return "hydrograph point " + point.name + " lies beyond boundary " + std::to_string(beyond);
        // The series' bound grows with time: the latest time decides.
        if (const std::vector<float> times = hydrographTimes(data, extensions); !times.empty())
            return detail::boundarySeriesProblem(data, extensions, times.back());
    }
    return {};
}

Hydrographs computeHydrographs(const ProjectData& data, const ProjectExtensions& extensions, int threads,
                               UnconfinedEigenvalues eigenvalues)
{
    Hydrographs result;
    const int wells = detail::existingWellCount(data);
    for (int k = 0; k < wells; ++k) {
        if (isPumpingWell(data, extensions, k))
            continue;
        result.names.push_back(withoutPadding(data.wellName[std::size_t(k)]));
        result.isPoint.push_back(false);
        result.x.push_back(data.wellX[std::size_t(k)]);
        result.y.push_back(data.wellY[std::size_t(k)]);
    }
    for (const HydrographPoint& point : extensions.hydrographPoints) {
        result.names.push_back(point.name);
        result.isPoint.push_back(true);
        result.x.push_back(point.x);
        result.y.push_back(point.y);
    }
    result.times = hydrographTimes(data, extensions, &result.userTimes);
    const std::size_t timeCount = result.times.size();
    const std::size_t pairs = result.curveCount() * timeCount;
    result.drawdown.assign(pairs, 0.0f);

    // One evaluation of the map's model: at the pumping time a monitoring well's value is
    // its monitorDrawdown bit for bit, boundaries included.
    std::string problem;
    const DrawdownModel model = DrawdownModel::buildAsGiven(data, extensions, problem);
    std::vector<ModelPoint> points(result.curveCount());
    for (std::size_t c = 0; c < points.size(); ++c)
        points[c] = {result.x[c], result.y[c]};
    EvaluationOptions options;
    options.threads = threads;
    options.eigenvalues = eigenvalues;
    model.evaluate(points, result.times, result.drawdown, options);
    return result;
}

}  // namespace sorvan
