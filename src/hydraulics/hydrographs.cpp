// SPDX-License-Identifier: MIT
// Hydrographs: the curves' points and times, and the superposition at each (std only).
#include "hydraulics/hydrographs.h"
#include "hydraulics/imagegrid.h"
#include "hydraulics/imagewells.h"

#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "hydraulics/welldrawdown.h"
#include "model/units.h"
#include "core/plaintext.h"
#include "core/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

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

    const detail::Aquifer aquifer(data, extensions.wellFunctions.set);
    const bool knownType = aquifer.type == kTheisConfined || aquifer.type == kUnconfined || aquifer.type == kLeakyConfined;
    std::vector<std::vector<PumpingTerm>> terms;
    for (float t : result.times)
        terms.push_back(pumpingTerms(data, extensions, t));
    const double leakage = detail::leakageFactor(data);
    // The Stehfest weights once, as the grid's node loop takes them (the same values).
    const double* weights = stehfestWeights12().data();

    const int hardware = std::max(1, usableCpuCount());
    const int workers = std::max(1, threads > 0 ? threads : hardware);
    // Runs work(0 .. count-1) on the workers, one item at a time (items differ in cost).
    const auto share = [workers](std::size_t count, const auto& work) {
        const int used = int(std::clamp<std::size_t>(count, 1, std::size_t(workers)));
        std::atomic<std::size_t> next{0};
        const auto run = [&] {
            for (std::size_t item; (item = next.fetch_add(1, std::memory_order_relaxed)) < count;)
                work(item);
        };
        std::vector<std::thread> pool;
        try {
            for (int k = 1; k < used; ++k)
                pool.emplace_back(run);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one do the work.
        }
        run();
        for (std::thread& thread : pool)
            thread.join();
    };

    // Unconfined: the series' eigenvalues depend on the time alone (hydraulics/unconfinedroots.h),
    // so each distinct elapsed time solves them once for all curves and wells, as the map's
    // nodes and monitoring wells share theirs: at the pumping time a monitoring well's value
    // is the map's bit for bit.
    std::vector<float> elapsed;
    std::vector<float> smallest;
    std::vector<std::unique_ptr<UnconfinedRoots>> roots;
    if (aquifer.type == kUnconfined && eigenvalues == UnconfinedEigenvalues::sharedRoots) {
        for (std::size_t n = 0; n < timeCount; ++n) {
            for (const PumpingTerm& term : terms[n]) {
                auto found = std::find(elapsed.begin(), elapsed.end(), term.elapsed);
                if (found == elapsed.end()) {
                    elapsed.push_back(term.elapsed);
                    smallest.push_back(std::numeric_limits<float>::max());
                    found = elapsed.end() - 1;
                }
                float& least = smallest[std::size_t(found - elapsed.begin())];
                for (std::size_t c = 0; c < result.curveCount(); ++c)
                    least = std::min(least, toFloat(detail::distance(term.x, term.y, result.x[c], result.y[c])));
            }
        }
        roots.resize(elapsed.size());
        share(elapsed.size(), [&](std::size_t e) {
            try {
                roots[e] = std::make_unique<UnconfinedRoots>(detail::unconfinedRootsFor(aquifer, elapsed[e], smallest[e]));
            } catch (const std::bad_alloc&) {
                roots[e].reset(); // solved per distance instead
            }
        });
    }
    const auto sharedRoots = [&](float t) -> const UnconfinedRoots* {
        const auto found = std::find(elapsed.begin(), elapsed.end(), t);
        return found == elapsed.end() ? nullptr : roots[std::size_t(found - elapsed.begin())].get();
    };

    std::string imageProblem;
    const ImageSystem images = extensions.boundaries.empty()
        ? ImageSystem()
        : ImageSystem::build(extensions.boundaries.lines, data, extensions, imageProblem);

    // One series per time, shared by the curves.
    std::vector<detail::BoundarySeries> series;
    if (knownType && !images.empty())
        for (std::size_t n = 0; n < timeCount; ++n)
            series.emplace_back(images, aquifer, terms[n], [&](double r, float t) {
                return detail::sharedWellFunctionValue(sharedRoots(t), aquifer, toFloat(r), t,
                                                       detail::leakageParameter(r, leakage), weights);
            });

    // As the monitoring wells of the grid computation: the same distances, r/B, well
    // function calls and float accumulation, term by term in well order.
    share(pairs, [&](std::size_t pair) {
        const std::size_t curve = pair / timeCount, n = pair % timeCount;
        float element = 0;
        if (knownType && !images.empty()) {
            // With boundaries, each term's images join it, their series stopping at this point.
            element = toFloat(detail::drawdownWithImages(images, series[n], aquifer, leakage, result.x[curve],
                result.y[curve], [&](float r, float rOverB, float t) {
                    return detail::sharedWellFunctionValue(sharedRoots(t), aquifer, r, t, rOverB, weights);
                }));
        } else if (knownType) {
            for (const PumpingTerm& term : terms[n]) {
                const double r = detail::distance(term.x, term.y, result.x[curve], result.y[curve]);
                const float rOverB = detail::leakageParameter(r, leakage);
                const double w = detail::sharedWellFunctionValue(sharedRoots(term.elapsed), aquifer, toFloat(r),
                                                                 term.elapsed, rOverB, weights);
                detail::accumulate(element, detail::drawdownOfValue(w, term.q, aquifer));
            }
        }
        result.drawdown[pair] = element;
    });
    return result;
}

}  // namespace sorvan
