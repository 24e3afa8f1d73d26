// SPDX-License-Identifier: MIT
// The node loop spread over threads, costliest work first, with each distinct well-function value computed once (std only).
#include "hydraulics/parallelgrid.h"

#include "hydraulics/sharedwork.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "hydraulics/welldrawdown.h"
#include "hydraulics/wellvaluecache.h"
#include "core/floatround.h"
#include "core/usablecpus.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace sorvan::detail {
namespace {

// Unconfined values with at least this many eigen-terms are computed term by term in
// parallel, at most this many of them.
constexpr double kSplitTermCount = 2000;
constexpr std::int64_t kMaxSplitValues = 4096;

// Everything the node loop needs, fixed before it starts; nothing is allocated per node.
// One entry per term of the superposition (a pumping well, or a step of a scheduled one).
struct NodeLoop {
    Aquifer aquifer;
    float xMin, yMin, dx, dy, time;
    int ny;
    double leakage;
    int pumpingCount = 0;
    std::vector<float> x, y, q;
    std::vector<std::uint32_t> timeIndex; // of each term, into times
    std::vector<float> times; // the distinct elapsed times; the pumping time alone without schedules
    const double* weights;
    // Unconfined eigenvalues shared by every distance, one set per time; empty for the
    // per-distance solution and the other types.
    std::vector<UnconfinedRoots> roots;

    NodeLoop(const ProjectData& data, const std::vector<PumpingTerm>& terms, float dxIn, float dyIn, WellFunctionSet functions)
        : aquifer(data, functions), xMin(data.xMin), yMin(data.yMin), dx(dxIn), dy(dyIn), time(data.pumpingTime), ny(data.ny),
          leakage(leakageFactor(data)), weights(stehfestWeights12().data())
    {
        for (const PumpingTerm& term : terms) {
            x.push_back(term.x);
            y.push_back(term.y);
            q.push_back(term.q);
            const auto found = std::find(times.begin(), times.end(), term.elapsed);
            timeIndex.push_back(std::uint32_t(found - times.begin()));
            if (found == times.end())
                times.push_back(term.elapsed);
            ++pumpingCount;
        }
    }

    // Values of one distance at several times share no key; the leaky key has no room for
    // the time, so a leaky project with schedules computes every value where it is needed.
    bool keysHoldTheTime() const { return aquifer.type != kLeakyConfined || times.size() <= 1; }

    float termTime(int k) const { return times[timeIndex[std::size_t(k)]]; }

    // The distance (as passed to the well function) and r/B of node and term k.
    void pair(std::int64_t index, int k, float& r, float& rOverB) const
    {
        const float nodeX = gridNodePosition(xMin, int(index / (ny + 1)), dx);
        const float nodeY = gridNodePosition(yMin, int(index % (ny + 1)), dy);
        const double d = distance(x[std::size_t(k)], y[std::size_t(k)], nodeX, nodeY);
        rOverB = leakageParameter(d, leakage);
        r = toFloat(d);
    }

    // Equal keys have equal well-function values: distances below the minimum share its
    // value, and only the leaky type depends on r/B. Without schedules every time index is
    // 0, so the keys are the distances' bits alone.
    std::uint64_t key(float r, float rOverB, int k) const
    {
        if (r < kMinimumDistance)
            r = kMinimumDistance;
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(r);
        return aquifer.type == kLeakyConfined ? (bits << 32) | std::bit_cast<std::uint32_t>(rOverB)
                                              : (std::uint64_t(timeIndex[std::size_t(k)]) << 32) | bits;
    }

    float timeOfKey(std::uint64_t key) const
    {
        return aquifer.type == kLeakyConfined || times.empty() ? time : times[std::size_t(key >> 32)];
    }

    // W at distance r and time times[timeAt] (t), from the shared roots when there are any.
    double value(float r, float rOverB, std::size_t timeAt, float t) const
    {
        if (roots.empty())
            return wellFunctionValue(aquifer, r, t, rOverB, weights);
        if (r < kMinimumDistance)
            r = kMinimumDistance;
        const UnconfinedArguments a = unconfinedArguments(aquifer, r, dimensionlessTime(aquifer, r, t));
        return roots[timeAt].wellFunction(a.ts, a.beta, weights);
    }

    std::size_t timeIndexOfKey(std::uint64_t key) const
    {
        return aquifer.type == kLeakyConfined || times.empty() ? 0 : std::size_t(key >> 32);
    }

    double valueOfKey(std::uint64_t key) const
    {
        const bool leaky = aquifer.type == kLeakyConfined;
        const float r = std::bit_cast<float>(std::uint32_t(leaky ? key >> 32 : key));
        const float rOverB = leaky ? std::bit_cast<float>(std::uint32_t(key)) : 0.0f;
        return value(r, rOverB, timeIndexOfKey(key), timeOfKey(key));
    }

    // One Laplace-domain term R_i of the unconfined value of a key.
    double laplaceTermOfKey(std::uint64_t key, int i) const
    {
        const UnconfinedArguments a = argumentsOfKey(key);
        if (!roots.empty() && roots[timeIndexOfKey(key)].serves(a.beta))
            return roots[timeIndexOfKey(key)].laplaceTerm(a.ts, a.beta, i);
        return unconfinedLaplaceTerm(a.ts, a.beta, a.sigma, i, nullptr);
    }

    // The roots' sets for each time: empty ones, solved by solveRoots, for as many terms as
    // the smallest distance at that time needs (smallest[t], a distance at least the minimum).
    void prepareRoots(const std::vector<float>& smallest)
    {
        const double sigma = double(aquifer.storativity) / aquifer.specificYield;
        try {
            roots.reserve(times.size());
            for (std::size_t t = 0; t < times.size(); ++t) {
                const UnconfinedArguments a =
                    unconfinedArguments(aquifer, smallest[t], dimensionlessTime(aquifer, smallest[t], times[t]));
                // ts beta = T t Kv / (S b^2 Kh), whatever the distance.
                const double tsTimesBeta = double(aquifer.transmissivity) * times[t] * aquifer.verticalK /
                                           (double(aquifer.storativity) * double(aquifer.thickness) *
                                            aquifer.thickness * aquifer.horizontalK);
                roots.emplace_back(tsTimesBeta, sigma, unconfinedTermCount(a.beta), UnconfinedRoots::Deferred{});
            }
        } catch (const std::bad_alloc&) {
            // No room to share them: every value is solved on its own.
            roots.clear();
        }
    }

    // The unconfined solution's arguments for a key (a distance at least the minimum).
    UnconfinedArguments argumentsOfKey(std::uint64_t key) const
    {
        const float r = std::bit_cast<float>(std::uint32_t(key));
        return unconfinedArguments(aquifer, r, dimensionlessTime(aquifer, r, timeOfKey(key)));
    }

    // Relative cost of one unconfined evaluation: its work grows with the term count.
    double costOfDistance(float r) const
    {
        const double ratio = std::max(double(r), double(kMinimumDistance)) / aquifer.thickness;
        return unconfinedTermCount(ratio * ratio * aquifer.verticalK / aquifer.horizontalK);
    }

    double nodeCost(std::int64_t index) const
    {
        double total = 0;
        for (int k = 0; k < pumpingCount; ++k) {
            float r, rOverB;
            pair(index, k, r, rOverB);
            total += costOfDistance(r);
        }
        return total;
    }

    // The node's drawdown, summed over the pumping wells in index order; values come from
    // the table when it holds them.
    float node(std::int64_t index, const ValueTable* table) const
    {
        float element = 0;
        for (int k = 0; k < pumpingCount; ++k) {
            float r, rOverB;
            pair(index, k, r, rOverB);
            const double* cached = table ? table->find(key(r, rOverB, k)) : nullptr;
            const double w = cached ? *cached : value(r, rOverB, timeIndex[std::size_t(k)], termTime(k));
            accumulate(element, drawdownOfValue(w, q[std::size_t(k)], aquifer));
        }
        return element;
    }
};

// Threads worth starting: one per hardware thread, fewer when the work is too small to
// pay for starting them (the confined and leaky functions take well under a microsecond).
int threadCount(const GridOptions& options, const Aquifer& aquifer, std::int64_t evaluations)
{
    if (options.threads > 0)
        return options.threads;
    const int hardware = usableCpuCount();
    constexpr std::int64_t kCheapEvaluationsPerThread = 10000;
    constexpr std::int64_t kUnconfinedEvaluationsPerThread = 20;
    constexpr std::int64_t kQuadratureEvaluationsPerThread = 500;
    const std::int64_t perThread = aquifer.type == kUnconfined ? kUnconfinedEvaluationsPerThread
                                   : aquifer.exactLeaky()      ? kQuadratureEvaluationsPerThread
                                                               : kCheapEvaluationsPerThread;
    return int(std::clamp<std::int64_t>(evaluations / perThread, 1, hardware));
}

}  // namespace

void computeFastGrid(ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy,
                     ProgressPacer& pacer, const GridOptions& options, WellFunctionSet functions)
{
    const std::int64_t total = data.gridNodeCount();
    NodeLoop loop(data, terms, dx, dy, functions);
    const std::int64_t evaluations = total * loop.pumpingCount;
    const int threads = int(std::min<std::int64_t>(threadCount(options, loop.aquifer, evaluations), total));
    const bool unconfined = loop.aquifer.type == kUnconfined;
    const bool useCache = (options.cache == ValueCache::on ||
                           (options.cache == ValueCache::automatic && (unconfined || loop.aquifer.exactLeaky()))) &&
                          loop.keysHoldTheTime();
    float* grid = data.drawdownGrid.data();
    const auto identity = [](std::int64_t n) { return n; };
    const auto silent = [](std::int64_t) { return std::int64_t(-1); };
    const std::int64_t cheapChunk = std::clamp<std::int64_t>(total / (std::int64_t(threads) * 64), 1, 256);
    // The passes over node-well pairs (distances, keys, sums) take nanoseconds a pair: a
    // thread for fewer pairs than this costs more to start than it saves, and on a busy
    // machine every extra thread is one more that may be late.
    constexpr std::int64_t kPairsPerThread = 20000;
    const int pairThreads = options.threads > 0
                                ? threads
                                : int(std::clamp<std::int64_t>(evaluations / kPairsPerThread, 1, threads));

    const bool shareRoots =
        unconfined && options.eigenvalues == UnconfinedEigenvalues::sharedRoots && loop.pumpingCount > 0;
    // The shared roots for the smallest distance at each time, solved side by side.
    const auto shareRootsDownTo = [&](const std::vector<float>& smallest) {
        loop.prepareRoots(smallest);
        runShared(threads, std::int64_t(loop.roots.size()) * kStehfestTerms, 1, pacer, data.ny,
                  [&](std::int64_t m) { loop.roots[std::size_t(m / kStehfestTerms)].solve(int(m % kStehfestTerms) + 1); },
                  silent);
    };
    // The smallest distance (at least the minimum) of any node at each time, side by side.
    const auto smallestDistances = [&] {
        std::vector<std::atomic<float>> smallest(loop.times.size());
        for (auto& s : smallest)
            s.store(std::numeric_limits<float>::infinity(), std::memory_order_relaxed);
        runShared(pairThreads, total, cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) {
                      for (int k = 0; k < loop.pumpingCount; ++k) {
                          float r, rOverB;
                          loop.pair(n, k, r, rOverB);
                          r = std::max(r, kMinimumDistance);
                          std::atomic<float>& s = smallest[loop.timeIndex[std::size_t(k)]];
                          float known = s.load(std::memory_order_relaxed);
                          while (r < known && !s.compare_exchange_weak(known, r, std::memory_order_relaxed)) {
                          }
                      }
                  },
                  silent);
        std::vector<float> result;
        for (const auto& s : smallest)
            result.push_back(s.load());
        return result;
    };

    if (!useCache || loop.pumpingCount == 0) {
        if (shareRoots)
            shareRootsDownTo(smallestDistances());
        // Costliest nodes first, so that the slow nodes at the wells do not finish last.
        const std::vector<std::int64_t> order =
            unconfined && threads > 1 ? costliestFirst(total, [&](std::int64_t n) { return loop.nodeCost(n); }, threads)
                                      : std::vector<std::int64_t>();
        runShared(threads, total, unconfined ? 1 : cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) {
                      const std::int64_t node = order.empty() ? n : order[std::size_t(n)];
                      grid[node] = loop.node(node, nullptr);
                  },
                  identity);
    } else {
        // Pass 1: the distinct keys. Grids share most distances between nodes and wells (a
        // well on a node of a square grid has one distance for about eight nodes), so the
        // table is first sized for a few of them, small enough to stay in the caches, and
        // sized for all pairs only when that proves too small (the first attempt then stops
        // early).
        constexpr std::size_t kPairsPerExpectedKey = 32;
        const auto collectKeys = [&](ValueTable& into, bool lastAttempt) {
            runShared(pairThreads, total, cheapChunk, pacer, data.ny,
                      [&](std::int64_t n) {
                          if (!lastAttempt && into.overflowed())
                              return;
                          for (int k = 0; k < loop.pumpingCount; ++k) {
                              float r, rOverB;
                              loop.pair(n, k, r, rOverB);
                              into.insert(loop.key(r, rOverB, k));
                          }
                      },
                      silent);
        };
        const std::size_t allPairs = static_cast<std::size_t>(evaluations);
        auto tableHolder = std::make_unique<ValueTable>(std::max<std::size_t>(allPairs / kPairsPerExpectedKey, 1024));
        const bool mayGrow = tableHolder->canGrowTo(allPairs);
        collectKeys(*tableHolder, !mayGrow);
        if (mayGrow && tableHolder->overflowed()) {
            tableHolder.reset();
            tableHolder = std::make_unique<ValueTable>(allPairs);
            collectKeys(*tableHolder, true);
        }
        ValueTable& table = *tableHolder;
        // Pass 2: their values, costliest first; progress runs through the grid as they do.
        // The few slowest unconfined values (next to a well, where beta is tiny) are split
        // into their twelve Laplace-domain terms so that no single value holds up the end.
        const std::int64_t keys = std::int64_t(table.size());
        // From the keys when the table holds them all; from the nodes otherwise.
        if (shareRoots) {
            if (table.overflowed()) {
                shareRootsDownTo(smallestDistances());
            } else {
                std::vector<float> smallest(loop.times.size(), std::numeric_limits<float>::infinity());
                for (std::int64_t n = 0; n < keys; ++n) {
                    const std::uint64_t key = table.keyAt(std::size_t(n));
                    float& s = smallest[loop.timeIndexOfKey(key)];
                    s = std::min(s, std::bit_cast<float>(std::uint32_t(key)));
                }
                shareRootsDownTo(smallest);
            }
        }
        std::vector<std::array<double, kStehfestTerms + 1>> laplace;
        if (unconfined && threads > 1) {
            const std::vector<std::int64_t> order = costliestFirst(keys, [&](std::int64_t n) {
                return loop.costOfDistance(std::bit_cast<float>(std::uint32_t(table.keyAt(std::size_t(n)))));
            }, threads);
            std::vector<std::uint32_t> slots;
            try {
                if (!order.empty())
                    slots.assign(table.claimedBegin(), table.claimedBegin() + keys);
            } catch (const std::bad_alloc&) {
                slots.clear();
            }
            if (!slots.empty()) {
                for (std::int64_t n = 0; n < keys; ++n)
                    table.claimedBegin()[n] = slots[std::size_t(order[std::size_t(n)])];
                std::int64_t split = 0;
                while (split < std::min<std::int64_t>(keys, kMaxSplitValues)) {
                    const std::uint64_t key = table.keyAt(std::size_t(split));
                    const UnconfinedArguments a = loop.argumentsOfKey(key);
                    if (loop.costOfDistance(std::bit_cast<float>(std::uint32_t(key))) < kSplitTermCount ||
                        !unconfinedArgumentsValid(a.ts, a.beta, a.sigma))
                        break;
                    ++split;
                }
                try {
                    laplace.resize(std::size_t(split));
                } catch (const std::bad_alloc&) {
                    laplace.clear();
                }
            }
        }
        const std::int64_t split = std::int64_t(laplace.size());
        const std::int64_t items = kStehfestTerms * split + (keys - split);
        runShared(threads, items, unconfined ? 1 : cheapChunk, pacer, data.ny,
                  [&](std::int64_t m) {
                      if (m < kStehfestTerms * split) {
                          const std::int64_t n = m / kStehfestTerms;
                          const int i = int(m % kStehfestTerms) + 1;
                          laplace[std::size_t(n)][std::size_t(i)] = loop.laplaceTermOfKey(table.keyAt(std::size_t(n)), i);
                      } else {
                          const std::size_t n = std::size_t(split + (m - kStehfestTerms * split));
                          table.valueAt(n) = loop.valueOfKey(table.keyAt(n));
                      }
                  },
                  [&](std::int64_t m) { return m * total / std::max<std::int64_t>(items, 1); });
        for (std::int64_t n = 0; n < split; ++n) {
            const UnconfinedArguments a = loop.argumentsOfKey(table.keyAt(std::size_t(n)));
            table.valueAt(std::size_t(n)) = unconfinedInversion(a.ts, loop.weights, laplace[std::size_t(n)].data());
        }
        // Pass 3: the nodes.
        runShared(pairThreads, total, cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) { grid[n] = loop.node(n, &table); }, silent);
    }

    // rOverB as the plain loop leaves it: that of the last node and last pumping well.
    if (loop.pumpingCount > 0) {
        float r, rOverB;
        loop.pair(total - 1, loop.pumpingCount - 1, r, rOverB);
        data.rOverB = rOverB;
    }
}

}  // namespace sorvan::detail
