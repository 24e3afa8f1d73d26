// SPDX-License-Identifier: MIT
// Hydrographs: the curves' points and times, and the superposition at each (std only).
#include "hydraulics/hydrographs.h"

#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"
#include "model/units.h"
#include "core/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace sorvan {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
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
    if (!extensions.boundaries.empty())
        return "hydrographs are not computed for projects with boundaries";
    return {};
}

Hydrographs computeHydrographs(const ProjectData& data, const ProjectExtensions& extensions, int threads)
{
    Hydrographs result;
    const int wells = detail::existingWellCount(data);
    for (int k = 0; k < wells; ++k) {
        if (isPumpingWell(data, extensions, k))
            continue;
        result.names.push_back(trimmed(data.wellName[std::size_t(k)]));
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

    const detail::Aquifer aquifer(data);
    const bool knownType = aquifer.type == kTheisConfined || aquifer.type == kUnconfined || aquifer.type == kLeakyConfined;
    std::vector<std::vector<PumpingTerm>> terms;
    for (float t : result.times)
        terms.push_back(pumpingTerms(data, extensions, t));
    const double leakage = detail::leakageFactor(data);

    // As the monitoring wells of the grid computation: the same distances, r/B, well
    // function calls and float accumulation, term by term in well order.
    const auto evaluate = [&](std::size_t pair) {
        const std::size_t curve = pair / timeCount, n = pair % timeCount;
        float element = 0;
        if (knownType) {
            for (const PumpingTerm& term : terms[n]) {
                const double r = detail::distance(term.x, term.y, result.x[curve], result.y[curve]);
                const float rOverB = detail::leakageParameter(r, leakage);
                const double w = detail::wellFunctionValue(aquifer, toFloat(r), term.elapsed, rOverB, nullptr);
                detail::accumulate(element, detail::drawdownOfValue(w, term.q, aquifer));
            }
        }
        result.drawdown[pair] = element;
    };

    const int hardware = usableCpuCount();
    const int workers = int(std::clamp<std::size_t>(pairs / 8, 1, std::size_t(threads > 0 ? threads : hardware)));
    if (workers <= 1) {
        for (std::size_t pair = 0; pair < pairs; ++pair)
            evaluate(pair);
        return result;
    }
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t pair; (pair = next.fetch_add(1, std::memory_order_relaxed)) < pairs;)
            evaluate(pair);
    };
    std::vector<std::thread> pool;
    for (int k = 1; k < workers; ++k)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
    return result;
}

}  // namespace sorvan
