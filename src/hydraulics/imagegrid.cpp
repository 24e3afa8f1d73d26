// SPDX-License-Identifier: MIT
// Image wells in the superposition, one generation at a time, each distinct well-function value computed once (std only).
#include "hydraulics/imagegrid.h"

#include "hydraulics/boundaryseries.h"
#include "hydraulics/sharedwork.h"
#include "hydraulics/welldrawdown.h"
#include "hydraulics/wellvaluecache.h"
#include "hydraulics/wellfunctions.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "core/floatround.h"
#include "core/usablecpus.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace sorvan::detail {
namespace {

// Below this share of the largest drawdown a node counts as undisturbed: its own drawdown
// (near zero along a constant-head line) is no measure for the series.
constexpr double kNearZeroShare = 1e-6;

// The sources of one generation: for each term of the superposition (a pumping well, or a
// step of a scheduled one) its images of that generation, with the term's rate and time.
struct Generation {
    std::vector<ImageSource> sources;
    std::vector<int> term;  // the term of each source
};

class ImageLoop {
public:
    ImageLoop(const ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy,
              WellFunctionSet functions)
        : m_aquifer(data, functions), m_xMin(data.xMin), m_yMin(data.yMin), m_dx(dx), m_dy(dy), m_ny(data.ny),
          m_leakage(leakageFactor(data)), m_weights(stehfestWeights12().data()), m_terms(terms)
    {
        // The distinct elapsed times: one (the pumping time) without schedules.
        for (const PumpingTerm& t : m_terms) {
            if (std::find(m_times.begin(), m_times.end(), t.elapsed) == m_times.end())
                m_times.push_back(t.elapsed);
            m_timeOfTerm.push_back(int(std::find(m_times.begin(), m_times.end(), t.elapsed) - m_times.begin()));
        }
    }

    const std::vector<PumpingTerm>& terms() const { return m_terms; }

    // Unconfined eigenvalues shared by every distance, one set per time, solved for the
    // terms the smallest distance of the real wells to the points needs; a value they do
    // not serve (an image nearer than that) is solved on its own.
    void shareRoots(const std::vector<float>& pointsX, const std::vector<float>& pointsY)
    {
        const double sigma = double(m_aquifer.storativity) / m_aquifer.specificYield;
        try {
            for (std::size_t t = 0; t < m_times.size(); ++t) {
                float smallest = 1e30f;
                for (std::size_t k = 0; k < m_terms.size(); ++k) {
                    if (m_timeOfTerm[k] != int(t))
                        continue;
                    for (std::size_t n = 0; n < pointsX.size(); ++n) {
                        float r, rOverB;
                        pair(m_terms[k].x, m_terms[k].y, pointsX[n], pointsY[n], r, rOverB);
                        smallest = std::min(smallest, std::max(r, kMinimumDistance));
                    }
                }
                const UnconfinedArguments a =
                    unconfinedArguments(m_aquifer, smallest, dimensionlessTime(m_aquifer, smallest, m_times[t]));
                // ts beta = T t Kv / (S b^2 Kh), whatever the distance.
                const double tsTimesBeta = double(m_aquifer.transmissivity) * m_times[t] * m_aquifer.verticalK /
                                           (double(m_aquifer.storativity) * double(m_aquifer.thickness) *
                                            m_aquifer.thickness * m_aquifer.horizontalK);
                m_roots.emplace_back(tsTimesBeta, sigma, unconfinedTermCount(a.beta));
            }
        } catch (const std::bad_alloc&) {
            m_roots.clear();  // no room to share them: every value is solved on its own
        }
    }

    // Values can be shared by key: a key holds r and the time, or r and r/B for the leaky
    // type at one time; leaky terms at several times are computed where they are needed.
    bool keyable() const { return m_aquifer.type != kLeakyConfined || m_times.size() <= 1; }
    const Aquifer& aquifer() const { return m_aquifer; }

    float nodeX(std::int64_t n) const { return gridNodePosition(m_xMin, int(n / (m_ny + 1)), m_dx); }
    float nodeY(std::int64_t n) const { return gridNodePosition(m_yMin, int(n % (m_ny + 1)), m_dy); }

    // Distance (as passed to the well function) and r/B from a source to a point.
    void pair(double sx, double sy, float x, float y, float& r, float& rOverB) const
    {
        const double dx = sx - x;
        const double dy = sy - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        rOverB = leakageParameter(d, m_leakage);
        r = toFloat(d);
    }

    std::uint64_t key(float r, float rOverB, int term) const
    {
        if (r < kMinimumDistance)
            r = kMinimumDistance;
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(r);
        if (m_aquifer.type == kLeakyConfined)
            return (bits << 32) | std::bit_cast<std::uint32_t>(rOverB);
        return bits | (std::uint64_t(m_timeOfTerm[std::size_t(term)]) << 32);
    }

    double valueOfKey(std::uint64_t key) const
    {
        const bool leaky = m_aquifer.type == kLeakyConfined;
        const float r = std::bit_cast<float>(std::uint32_t(leaky ? key >> 32 : key));
        const float rOverB = leaky ? std::bit_cast<float>(std::uint32_t(key)) : 0.0f;
        const std::size_t timeAt = leaky ? 0 : std::size_t(key >> 32);
        return valueAt(r, rOverB, timeAt);
    }

    // W at distance r and time m_times[timeAt], from the shared roots when there are any.
    double valueAt(float r, float rOverB, std::size_t timeAt) const
    {
        if (m_roots.empty())
            return wellFunctionValue(m_aquifer, r, m_times[timeAt], rOverB, m_weights);
        if (r < kMinimumDistance)
            r = kMinimumDistance;
        const UnconfinedArguments a = unconfinedArguments(m_aquifer, r, dimensionlessTime(m_aquifer, r, m_times[timeAt]));
        return m_roots[timeAt].wellFunction(a.ts, a.beta, m_weights);
    }

    double value(float r, float rOverB, int term, const ValueTable* table) const
    {
        if (table)
            if (const double* cached = table->find(key(r, rOverB, term)))
                return *cached;
        return valueAt(r, rOverB, std::size_t(m_timeOfTerm[std::size_t(term)]));
    }

    // The drawdown of one generation's sources at a point.
    double drawdown(const Generation& g, float x, float y, const ValueTable* table) const
    {
        double total = 0;
        for (std::size_t s = 0; s < g.sources.size(); ++s) {
            float r, rOverB;
            pair(g.sources[s].x, g.sources[s].y, x, y, r, rOverB);
            const int term = g.term[s];
            total += g.sources[s].sign *
                     drawdownOfValue(value(r, rOverB, term, table), m_terms[std::size_t(term)].q, m_aquifer);
        }
        return total;
    }

private:
    Aquifer m_aquifer;
    float m_xMin, m_yMin, m_dx, m_dy;
    int m_ny;
    double m_leakage;
    const double* m_weights;
    std::vector<PumpingTerm> m_terms;
    std::vector<float> m_times;
    std::vector<int> m_timeOfTerm;
    std::vector<UnconfinedRoots> m_roots;
};

Generation generationOf(const ImageSystem& system, const ImageLoop& loop, int g)
{
    Generation generation;
    for (std::size_t k = 0; k < loop.terms().size(); ++k) {
        const PumpingTerm& term = loop.terms()[k];
        if (g == 0)
            generation.sources.push_back({double(term.x), double(term.y), 1.0});
        system.appendImages(term.x, term.y, g, generation.sources);
        generation.term.resize(generation.sources.size(), int(k));
    }
    return generation;
}

int threadsFor(const GridOptions& options, int aquiferType, std::int64_t evaluations)
{
    if (options.threads > 0)
        return options.threads;
    const int hardware = usableCpuCount();
    const std::int64_t perThread = aquiferType == kUnconfined ? 20 : 50000;
    return int(std::clamp<std::int64_t>(evaluations / perThread, 1, hardware));
}

}  // namespace

bool computeImageGrid(ProjectData& data, const ProjectExtensions& extensions, const std::vector<PumpingTerm>& terms,
                      const ImageSystem& system, float dx, float dy, ProgressPacer& pacer, const GridOptions& options,
                      Boundaries& results, std::string& problem)
{
    const Aquifer aquifer(data, extensions.wellFunctions.set);
    const BoundarySeries series(system, aquifer, terms, distanceWellFunction(data, aquifer));
    ImageLoop loop(data, series.imageTerms(), dx, dy, extensions.wellFunctions.set);
    const std::int64_t total = data.gridNodeCount();
    const int ny = data.ny;
    const double tolerance = 1e-3 * std::min(std::fabs(double(dx)), std::fabs(double(dy)));

    std::vector<char> inside(static_cast<std::size_t>(total));
    for (std::int64_t n = 0; n < total; ++n)
        inside[std::size_t(n)] = system.inAquifer(loop.nodeX(n), loop.nodeY(n), tolerance) ? 1 : 0;
    if (loop.aquifer().type == kUnconfined && options.eigenvalues == UnconfinedEigenvalues::sharedRoots &&
        !terms.empty()) {
        // The points the real wells reach: the aquifer's nodes and the monitoring wells.
        std::vector<float> xs, ys;
        for (std::int64_t n = 0; n < total; ++n)
            if (inside[std::size_t(n)]) {
                xs.push_back(loop.nodeX(n));
                ys.push_back(loop.nodeY(n));
            }
        for (int k = 0; k < existingWellCount(data); ++k)
            if (!isPumpingWell(data, extensions, k)) {
                xs.push_back(data.wellX[std::size_t(k)]);
                ys.push_back(data.wellY[std::size_t(k)]);
            }
        loop.shareRoots(xs, ys);
    }

    // Images are computed per generation; the table keeps the values of all of them.
    const bool unconfined = loop.aquifer().type == kUnconfined;
    const bool useCache =
        loop.keyable() && (options.cache == ValueCache::on ||
                           (options.cache == ValueCache::automatic && (unconfined || loop.aquifer().exactLeaky())));
    const std::int64_t wells = std::int64_t(loop.terms().size());
    std::int64_t expectedSources = 1 + system.imageCount(0);
    if (system.hasSeries())
        expectedSources += 8 * std::int64_t(system.imageCount(1));
    ValueTable table(useCache ? static_cast<std::size_t>(total * std::max<std::int64_t>(wells, 1) * expectedSources)
                              : 0);
    const ValueTable* lookup = useCache ? &table : nullptr;
    const int threads =
        int(std::min<std::int64_t>(threadsFor(options, loop.aquifer().type, total * wells * expectedSources), total));
    const std::int64_t chunk = std::clamp<std::int64_t>(total / (std::int64_t(threads) * 64), 1, 256);
    const auto identity = [](std::int64_t n) { return n; };
    const auto silent = [](std::int64_t) { return std::int64_t(-1); };

    std::vector<double> sum(static_cast<std::size_t>(total), 0.0);
    std::vector<double> change(static_cast<std::size_t>(total), 0.0);
    int images = 0;
    int generations = 0;
    double largest = 0;
    for (int g = 0;; ++g) {
        const Generation generation = generationOf(system, loop, g);
        if (g > 0) {
            const int added = system.imageCount(g);
            if (added == 0)
                break;
            if (images + added > kImageBudget)
                break;
            images += added;
        } else {
            images += system.imageCount(0);
        }
        generations = g + 1;

        if (useCache) {
            const std::size_t known = table.size();
            runShared(threads, total, chunk, pacer, ny,
                      [&](std::int64_t n) {
                          if (!inside[std::size_t(n)])
                              return;
                          const float x = loop.nodeX(n), y = loop.nodeY(n);
                          for (std::size_t s = 0; s < generation.sources.size(); ++s) {
                              float r, rOverB;
                              loop.pair(generation.sources[s].x, generation.sources[s].y, x, y, r, rOverB);
                              table.insert(loop.key(r, rOverB, generation.term[s]));
                          }
                      },
                      silent);
            const std::int64_t fresh = std::int64_t(table.size() - known);
            runShared(threads, fresh, unconfined ? 1 : chunk, pacer, ny,
                      [&](std::int64_t m) {
                          const std::size_t n = known + std::size_t(m);
                          table.valueAt(n) = loop.valueOfKey(table.keyAt(n));
                      },
                      g == 0 ? std::function<std::int64_t(std::int64_t)>(
                                   [&](std::int64_t m) { return m * total / std::max<std::int64_t>(fresh, 1); })
                             : std::function<std::int64_t(std::int64_t)>(silent));
        }
        runShared(threads, total, unconfined && !useCache ? 1 : chunk, pacer, ny,
                  [&](std::int64_t n) {
                      change[std::size_t(n)] =
                          inside[std::size_t(n)] ? loop.drawdown(generation, loop.nodeX(n), loop.nodeY(n), lookup) : 0;
                  },
                  g == 0 && !useCache ? std::function<std::int64_t(std::int64_t)>(identity)
                                      : std::function<std::int64_t(std::int64_t)>(silent));

        largest = 0;
        for (std::int64_t n = 0; n < total; ++n) {
            sum[std::size_t(n)] += change[std::size_t(n)];
            largest = std::max(largest, std::fabs(sum[std::size_t(n)]));
        }
        if (g == 0) {
            if (!system.hasSeries())
                break;
            // Refused before the costly generations when even the budget cannot settle it.
            if (!series.settled(series.generationLimit(), largest)) {
                problem = series.refusal(data, data.pumpingTime);
                return false;
            }
            continue;
        }
        // Settled when the generation just added moved no node by more than its share.
        const double floor = kNearZeroShare * largest;
        bool settled = true;
        for (std::int64_t n = 0; n < total && settled; ++n)
            settled = std::fabs(change[std::size_t(n)]) <= kSeriesTolerance * std::max(std::fabs(sum[std::size_t(n)]), floor);
        if (settled && series.settled(g, largest))
            break;
    }
    if (system.hasSeries() && !series.settled(generations - 1, largest)) {
        problem = series.refusal(data, data.pumpingTime);
        return false;
    }
    if (series.hasLatePart())
        runShared(threads, total, chunk, pacer, ny,
                  [&](std::int64_t n) {
                      if (inside[std::size_t(n)])
                          sum[std::size_t(n)] += series.lateDrawdown(loop.nodeX(n), loop.nodeY(n));
                  },
                  silent);

    float* grid = data.drawdownGrid.data();
    for (std::int64_t n = 0; n < total; ++n)
        grid[n] = inside[std::size_t(n)] ? toFloat(sum[std::size_t(n)]) : kBlankDrawdown;

    // Monitoring wells, numbered from 1 in well order, with the same images.
    std::vector<Generation> used;
    for (int g = 0; g < generations; ++g)
        used.push_back(generationOf(system, loop, g));
    data.monitorCount = 0;
    for (int k = 0; k < existingWellCount(data); ++k) {
        const std::size_t w = std::size_t(k);
        if (isPumpingWell(data, extensions, k))
            continue;
        const std::size_t entry = std::size_t(++data.monitorCount);
        data.monitorX[entry] = data.wellX[w];
        data.monitorY[entry] = data.wellY[w];
        double s = 0;
        for (const Generation& g : used)
            s += loop.drawdown(g, data.monitorX[entry], data.monitorY[entry], lookup);
        s += series.lateDrawdown(data.monitorX[entry], data.monitorY[entry]);
        data.monitorDrawdown[entry] = toFloat(s);
    }

    // rOverB as the last evaluation of the real wells leaves it.
    if (!loop.terms().empty()) {
        float r, rOverB;
        const PumpingTerm& last = loop.terms().back();
        loop.pair(last.x, last.y, loop.nodeX(total - 1), loop.nodeY(total - 1), r, rOverB);
        data.rOverB = rOverB;
    }
    results.imagesUsed = images;
    results.imageLimitReached = false;
    return true;
}

}  // namespace sorvan::detail
