// SPDX-License-Identifier: MIT
// Each distinct well-function argument of a computation, evaluated documented and exact and compared (std only).
#include "hydraulics/accuracymeasure.h"

#include "core/numbertext.h"
#include "core/usablecpus.h"
#include "hydraulics/sharedwork.h"
#include "hydraulics/solution.h"
#include "hydraulics/welldrawdown.h"
#include "hydraulics/wellvaluecache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

namespace sorvan::detail {
namespace {

struct Pair {
    float r, rOverB;
};

std::uint64_t keyOf(Pair p)
{
    return (std::uint64_t(std::bit_cast<std::uint32_t>(std::max(p.r, kMinimumDistance))) << 32) |
           std::bit_cast<std::uint32_t>(p.rOverB);
}

Pair pairOfKey(std::uint64_t key)
{
    return {std::bit_cast<float>(std::uint32_t(key >> 32)), std::bit_cast<float>(std::uint32_t(key))};
}

// The pair as the node loops form it: distance in double, r/B from it, r passed as float.
Pair pairOf(float wellX, float wellY, float x, float y, double leakage, bool leaky)
{
    const double d = distance(wellX, wellY, x, y);
    return {toFloat(d), leaky ? leakageParameter(d, leakage) : 0.0f};
}

double relativeDifference(const Aquifer& documented, const Aquifer& exact, Pair p, float time)
{
    const double reference = wellFunctionValue(exact, p.r, time, p.rOverB, nullptr);
    if (!(reference > 0) || !std::isfinite(reference))
        return 0;
    const double approximation = wellFunctionValue(documented, p.r, time, p.rOverB, nullptr);
    return std::fabs(approximation - reference) / reference;
}

}  // namespace

void measureAccuracy(const ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy,
                     ProgressPacer& pacer, const GridOptions& options, WellFunctionSet functions,
                     AccuracyReadout& readout)
{
    readout = AccuracyReadout{};
    readout.aquiferType = data.aquiferType;
    readout.functions = functions;
    // Only a solution with a documented and an exact form has a difference to measure.
    const Solution* solution = solutionOf(data.aquiferType, WellFunctionSet::documented);
    if (!solution || !solution->otherForm || terms.empty())
        return;
    const bool leaky = solution->usesLeakage;

    const Aquifer documented(data, WellFunctionSet::documented);
    const Aquifer exact(data, WellFunctionSet::exact);
    const double leakage = leaky ? leakageFactor(data) : 1;
    const std::int64_t nodes = data.gridNodeCount();
    const int hardware = usableCpuCount();
    std::vector<float> times;
    for (const PumpingTerm& term : terms)
        if (std::find(times.begin(), times.end(), term.elapsed) == times.end())
            times.push_back(term.elapsed);

    // One table of distinct (r, r/B) per elapsed time; a schedule gives several times.
    double worst = 0;
    for (const float time : times) {
        std::int64_t count = 0;
        for (const PumpingTerm& term : terms)
            count += term.elapsed == time ? 1 : 0;
        // Room for the distinct distances of grids up to about 5000 x 5000: a pair without
        // room costs an exact evaluation each time it is met.
        constexpr std::size_t kReadoutSlots = std::size_t(1) << 23;
        ValueTable table(std::size_t(nodes * count), kReadoutSlots);
        // Pairs that find no room in the table are compared where they are met.
        std::atomic<double> unlisted{0};
        const auto add = [&](Pair p) {
            if (table.insert(keyOf(p)))
                return;
            const double difference = relativeDifference(documented, exact, p, time);
            double known = unlisted.load(std::memory_order_relaxed);
            while (difference > known && !unlisted.compare_exchange_weak(known, difference, std::memory_order_relaxed)) {
            }
        };
        // The pairs side by side: on a large grid the table's look-ups are most of the time.
        const int pairThreads = options.threads > 0
                                    ? options.threads
                                    : int(std::clamp<std::int64_t>(nodes * count / 50000, 1, hardware));
        runShared(pairThreads, nodes, 256, pacer, data.ny,
                  [&](std::int64_t n) {
                      const float x = gridNodePosition(data.xMin, int(n / (data.ny + 1)), dx);
                      const float y = gridNodePosition(data.yMin, int(n % (data.ny + 1)), dy);
                      for (const PumpingTerm& term : terms)
                          if (term.elapsed == time)
                              add(pairOf(term.x, term.y, x, y, leakage, leaky));
                  },
                  [](std::int64_t) { return std::int64_t(-1); });
        worst = std::max(worst, unlisted.load());
        for (int k = 1; k <= std::min(data.monitorCount, kMaxMonitorWells); ++k)
            for (const PumpingTerm& term : terms)
                if (term.elapsed == time)
                    add(pairOf(term.x, term.y, data.monitorX[std::size_t(k)], data.monitorY[std::size_t(k)], leakage,
                               leaky));

        const std::int64_t keys = std::int64_t(table.size());
        const int threads =
            options.threads > 0 ? options.threads : int(std::clamp<std::int64_t>(keys / 500, 1, hardware));
        runShared(threads, keys, 64, pacer, data.ny,
                  [&](std::int64_t n) {
                      table.valueAt(std::size_t(n)) =
                          relativeDifference(documented, exact, pairOfKey(table.keyAt(std::size_t(n))), time);
                  },
                  [](std::int64_t) { return std::int64_t(-1); });
        for (std::int64_t n = 0; n < keys; ++n)
            worst = std::max(worst, table.valueAt(std::size_t(n)));
        readout.distinctValues += keys;
    }
    readout.measured = true;
    readout.largestRelativeDifference = worst;
}

}  // namespace sorvan::detail
