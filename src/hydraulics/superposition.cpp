// SPDX-License-Identifier: MIT
// Terms and images summed at points, generation by generation, on threads and with each distinct value computed once (std only).
#include "hydraulics/superposition.h"

#include "core/floatround.h"
#include "core/usablecpus.h"
#include "hydraulics/boundaryseries.h"
#include "hydraulics/sharedwork.h"
#include "hydraulics/wellvaluecache.h"
#include "model/boundaries.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <thread>

namespace sorvan::detail {
namespace {

// A split value is computed in at most this many pieces, for at most this many values.
constexpr int kMaxSplitPieces = 16;
constexpr std::int64_t kMaxSplitValues = 4096;

// Evaluations worth one thread of each cost class (the closed forms take nanoseconds).
std::int64_t evaluationsPerThread(SolutionCost cost)
{
    switch (cost) {
    case SolutionCost::series:
        return 20;
    case SolutionCost::quadrature:
        return 500;
    case SolutionCost::lookup:
        break;
    }
    return 10000;
}

// The passes over point-source pairs (distances, keys, sums) take nanoseconds a pair: a
// thread for fewer pairs than this costs more to start than it saves.
constexpr std::int64_t kPairsPerThread = 20000;

// The most point-term slots kept for the sum (4 bytes each).
constexpr std::int64_t kMostSlotRecords = std::int64_t(1) << 24;

// Keys looked for in the table side by side.
constexpr int kKeysAtOnce = 16;
// How many points ahead the sum asks for the values it will read.
constexpr std::size_t kPointsAhead = 4;

// A value table that proves too small is made again this many times larger.
constexpr std::size_t kTableGrowth = 4;

// The class of a distance for the order of the values: its exponent and five leading
// bits (a positive float's bits are in the order of its values), and a distance of the
// middle of a class.
std::uint32_t distanceClass(float r) { return std::bit_cast<std::uint32_t>(std::fabs(r)) >> 18; }
float classDistance(std::uint32_t c) { return std::bit_cast<float>((c << 18) | (1u << 17)); }

// The loops over a block of points, in two forms chosen when the program starts: the wider
// vectors of AVX2 where the processor has them, the baseline otherwise. Both take the
// same IEEE operations in the same order (no fused multiply-adds), so the values agree bit
// for bit.
#define SORVAN_VECTOR_LOOPS __attribute__((target_clones("avx2", "default")))

// d[k] = the distance from (sx, sy) to p[k] as pair forms it, r[k] the float of it.
SORVAN_VECTOR_LOOPS
void blockDistances(double sx, double sy, const ModelPoint* p, std::size_t count, double* d, float* r)
{
    for (std::size_t k = 0; k < count; ++k) {
        const double dx = sx - p[k].x, dy = sy - p[k].y;
        d[k] = std::sqrt(dx * dx + dy * dy);
    }
    toFloats(d, r, count);
}

// One term's drawdowns added to the block's sums: float += double, or a double sum.
SORVAN_VECTOR_LOOPS
void addBlockDrawdowns(const double* w, std::size_t count, float q, const Aquifer& aquifer, bool floatSum,
                       float* element, double* sum, double* scratch)
{
    if (floatSum) {
        for (std::size_t k = 0; k < count; ++k)
            scratch[k] = double(element[k]) + drawdownOfValue(w[k], q, aquifer);
        toFloats(scratch, element, count);
    } else {
        for (std::size_t k = 0; k < count; ++k)
            sum[k] += drawdownOfValue(w[k], q, aquifer);
    }
}

// One term of a group: its position, rate change and elapsed time (an index into times).
struct Term {
    float x, y, q;
    std::uint32_t elapsed;
};

// The sources of one generation: for each term (flat, group by group) its images of that
// generation, the real wells themselves in generation 0.
struct Generation {
    std::vector<ImageSource> sources;
    std::vector<std::uint32_t> first;  // sources of term j: first[j] .. first[j + 1]
};

class Evaluation {
public:
    Evaluation(const Superposition& model, std::span<const ModelPoint> points, const TermGroups& groups,
               const EvaluationControl& control, const std::vector<BoundarySeries>* series)
        : m_model(model), m_solution(*model.solution), m_points(points), m_control(control),
          m_groupCount(groups.size()), m_series(series), m_groupFirst(groups.first)
    {
        m_terms.reserve(groups.terms.size());
        for (const PumpingTerm& term : groups.terms) {
            auto found = std::find(m_times.begin(), m_times.end(), term.elapsed);
            if (found == m_times.end())
                found = m_times.insert(m_times.end(), term.elapsed);
            m_terms.push_back({term.x, term.y, term.q, std::uint32_t(found - m_times.begin())});
        }
        m_prepared.resize(m_times.size());
        const std::int64_t pairs = std::int64_t(points.size() * m_groupCount);
        const std::int64_t evaluations = std::int64_t(points.size()) * std::int64_t(m_terms.size());
        const int asked = control.options.threads;
        // Work for one thread asks nothing of the system (the processor count is a system call).
        const std::int64_t worth = evaluations / evaluationsPerThread(m_solution.cost);
        m_threads = asked > 0 ? asked : worth < 2 ? 1 : int(std::min<std::int64_t>(worth, usableCpuCount()));
        m_threads = int(std::clamp<std::int64_t>(m_threads, 1, std::max<std::int64_t>(pairs, 1)));
        m_pairThreads =
            asked > 0 ? m_threads : int(std::clamp<std::int64_t>(evaluations / kPairsPerThread, 1, m_threads));
        const ValueCache cache = control.options.cache;
        // The key holds r and the time, or r and r/B at one time: a solution of r/B at
        // several times computes its values where they are needed.
        m_useCache = (cache == ValueCache::on || (cache == ValueCache::automatic && m_solution.cost != SolutionCost::lookup)) &&
                     (!m_solution.usesLeakage || m_times.size() <= 1) && !m_terms.empty();
        m_shareRoots = m_solution.prepare && control.options.eigenvalues == UnconfinedEigenvalues::sharedRoots;
        m_chunk = std::clamp<std::int64_t>(std::int64_t(points.size()) / (std::int64_t(m_threads) * 64), 1, 256);
    }

    void run(bool floatSum, std::span<double> out, SeriesReport* report);

private:
    // Distance (as passed to the well function) and r/B from a source to a point.
    void pair(double sx, double sy, const ModelPoint& p, float& r, float& rOverB) const
    {
        const double dx = sx - p.x, dy = sy - p.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Only a solution that reads r/B pays for it.
        rOverB = m_solution.usesLeakage ? leakageParameter(d, m_model.leakage) : 0.0f;
        r = toFloat(d);
    }

    // Equal keys have equal values: distances below the minimum share its value.
    std::uint64_t key(float r, float rOverB, std::uint32_t elapsed) const
    {
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(std::max(r, kMinimumDistance));
        return m_solution.usesLeakage ? (bits << 32) | std::bit_cast<std::uint32_t>(rOverB)
                                      : (std::uint64_t(elapsed) << 32) | bits;
    }
    float distanceOfKey(std::uint64_t key) const
    {
        return std::bit_cast<float>(std::uint32_t(m_solution.usesLeakage ? key >> 32 : key));
    }
    std::uint32_t elapsedOfKey(std::uint64_t key) const
    {
        return m_solution.usesLeakage ? 0 : std::uint32_t(key >> 32);
    }

    double value(float r, float rOverB, std::uint32_t elapsed) const
    {
        return m_solution.value(m_model.aquifer, r, m_times[elapsed], rOverB, m_prepared[elapsed].get());
    }
    double valueOfKey(std::uint64_t key) const
    {
        const float rOverB = m_solution.usesLeakage ? std::bit_cast<float>(std::uint32_t(key)) : 0.0f;
        return value(distanceOfKey(key), rOverB, elapsedOfKey(key));
    }
    double cost(float r) const { return m_solution.costAt ? m_solution.costAt(m_model.aquifer, r) : 1; }

    Generation generation(int g) const
    {
        Generation out;
        for (const Term& term : m_terms) {
            out.first.push_back(std::uint32_t(out.sources.size()));
            if (g == 0)
                out.sources.push_back({double(term.x), double(term.y), 1.0});
            if (hasImages())
                m_model.images->appendImages(term.x, term.y, g, out.sources);
        }
        out.first.push_back(std::uint32_t(out.sources.size()));
        return out;
    }

    bool hasImages() const { return m_model.images && !m_model.images->empty(); }

    // Calls visit(r, rOverB, term) for every source of generation gen at pair m.
    template <typename Visit>
    void forSources(const Generation& gen, std::int64_t m, Visit visit) const
    {
        const std::size_t point = std::size_t(m) / m_groupCount;
        const ModelPoint& p = m_points[point];
        const std::size_t n = std::size_t(m) - point * m_groupCount;
        for (std::uint32_t j = m_groupFirst[n]; j < m_groupFirst[n + 1]; ++j)
            for (std::uint32_t s = gen.first[j]; s < gen.first[j + 1]; ++s) {
                float r, rOverB;
                pair(gen.sources[s].x, gen.sources[s].y, p, r, rOverB);
                visit(r, rOverB, j, gen.sources[s].sign);
            }
    }

    template <typename Work>
    void share(int threads, std::int64_t count, std::int64_t chunk, Work work, bool reported) const
    {
        runShared(threads, count, chunk, reported ? m_control.pacer : nullptr, m_control.ny, work,
                  [&](std::int64_t n) { return progressOf(n, count); });
    }

    // The progress position (a point, at most the last counted) of item n of count.
    std::int64_t progressOf(std::int64_t n, std::int64_t count) const
    {
        const std::int64_t points =
            std::int64_t(m_control.progressPoints ? std::min(m_control.progressPoints, m_points.size()) : m_points.size());
        if (count <= 0 || points <= 0)
            return -1;
        return std::min(n * std::int64_t(m_points.size()) / count, points - 1);
    }

    // The closed forms without images, tables or preparations go block by block of points:
    // each term's distances, values and sums over a block side by side.
    bool blockwise() const
    {
        return m_solution.cost == SolutionCost::lookup && !hasImages() && !m_series && !m_useCache &&
               !m_solution.prepare && !m_control.inside;
    }
    void runBlocks(bool floatSum, std::span<double> out) const;

    void prepareFor(const std::vector<float>& smallest);
    std::vector<std::size_t> makePreparations(const std::vector<float>& smallest);
    void solvePreparations(const std::vector<std::size_t>& fresh);
    void prepareFromPairs(const Generation& gen, const std::vector<char>& active);
    void fillTable(ValueTable& table, std::size_t known, bool reported);

    const Superposition& m_model;
    const Solution& m_solution;
    std::span<const ModelPoint> m_points;
    const EvaluationControl& m_control;
    std::size_t m_groupCount;
    const std::vector<BoundarySeries>* m_series;  // one per group; null without a series
    std::vector<Term> m_terms;
    std::vector<std::uint32_t> m_groupFirst;
    std::vector<float> m_times;  // the distinct elapsed times
    std::vector<std::unique_ptr<TimePreparation>> m_prepared;
    int m_threads = 1, m_pairThreads = 1;
    std::int64_t m_chunk = 1;
    bool m_useCache = false, m_shareRoots = false;
    std::size_t m_tableMayGrowTo = 0, m_tableFirstExpected = 0;
};

// The preparation of each time serves its smallest distance (raised to the minimum): a
// preparation that serves a value gives it bit for bit as any other that serves it, so
// the values do not depend on which points were asked together.
void Evaluation::prepareFor(const std::vector<float>& smallest)
{
    solvePreparations(makePreparations(smallest));
}

// The times whose preparations are made afresh for their smallest distance, not yet solved.
std::vector<std::size_t> Evaluation::makePreparations(const std::vector<float>& smallest)
{
    std::vector<std::size_t> fresh;
    if (!m_shareRoots)
        return fresh;
    for (std::size_t e = 0; e < m_times.size(); ++e) {
        if (!(smallest[e] < std::numeric_limits<float>::infinity()))
            continue;
        const float r = std::max(smallest[e], kMinimumDistance);
        if (m_prepared[e] && m_prepared[e]->serves(m_model.aquifer, r, m_times[e]))
            continue;
        try {
            m_prepared[e] = m_solution.prepare(m_model.aquifer, m_times[e], r);
        } catch (const std::bad_alloc&) {
            m_prepared[e].reset();  // no room to share them: each value is solved on its own
        }
        if (m_prepared[e])
            fresh.push_back(e);
    }
    return fresh;
}

void Evaluation::solvePreparations(const std::vector<std::size_t>& fresh)
{
    if (fresh.empty())
        return;
    const int parts = m_prepared[fresh.front()]->parts();
    // Half-built preparations are not read until every part is solved.
    std::vector<std::unique_ptr<TimePreparation>> building(fresh.size());
    for (std::size_t f = 0; f < fresh.size(); ++f)
        building[f] = std::move(m_prepared[fresh[f]]);
    share(m_threads, std::int64_t(fresh.size()) * parts, 1,
          [&](std::int64_t m) { building[std::size_t(m / parts)]->solvePart(int(m % parts)); }, false);
    for (std::size_t f = 0; f < fresh.size(); ++f)
        m_prepared[fresh[f]] = std::move(building[f]);
}

// The preparations for the smallest distance of the active pairs' sources at each time.
void Evaluation::prepareFromPairs(const Generation& gen, const std::vector<char>& active)
{
    if (!m_shareRoots)
        return;
    std::vector<std::atomic<float>> smallest(m_times.size());
    for (auto& s : smallest)
        s.store(std::numeric_limits<float>::infinity(), std::memory_order_relaxed);
    share(m_pairThreads, std::int64_t(active.size()), m_chunk,
          [&](std::int64_t m) {
              if (!active[std::size_t(m)])
                  return;
              forSources(gen, m, [&](float r, float, std::uint32_t j, double) {
                  r = std::max(r, kMinimumDistance);
                  std::atomic<float>& s = smallest[m_terms[j].elapsed];
                  float known = s.load(std::memory_order_relaxed);
                  while (r < known && !s.compare_exchange_weak(known, r, std::memory_order_relaxed)) {
                  }
              });
          },
          false);
    std::vector<float> result;
    for (const auto& s : smallest)
        result.push_back(s.load());
    prepareFor(result);
}

// The values of the table's keys from known on, dearest first when on several threads;
// the few dearest split into pieces so that no single value holds up the end.
void Evaluation::fillTable(ValueTable& table, std::size_t known, bool reported)
{
    const std::int64_t keys = std::int64_t(table.size() - known);
    std::vector<std::size_t> fresh;
    {
        std::vector<float> smallest(m_times.size(), std::numeric_limits<float>::infinity());
        for (std::int64_t n = 0; n < keys; ++n) {
            const std::uint64_t k = table.keyAt(known + std::size_t(n));
            float& s = smallest[elapsedOfKey(k)];
            s = std::min(s, distanceOfKey(k));
        }
        fresh = makePreparations(smallest);
    }
    std::vector<std::array<double, kMaxSplitPieces>> pieces;
    // The keys from known on in their order of cost, side by side: in the table they lie
    // at random and each value waited on its key. Empty when they keep the table's order.
    std::vector<std::uint64_t> ordered;
    const auto keyOf = [&](std::size_t n) { return ordered.empty() ? table.keyAt(n) : ordered[n - known]; };
    // The distances of the whole values nearest the wells at each time, when some are split.
    std::vector<float> nearest;
    const int pieceCount = m_solution.laplaceTerms;
    if (m_solution.costAt && m_threads > 1 && keys > 1) {
        // The keys in the table's order (its slots one after another), the source of
        // their order of cost.
        std::vector<std::uint32_t> slots;
        try {
            slots.assign(table.claimedBegin() + known, table.claimedBegin() + known + keys);
            ordered.resize(std::size_t(keys));
        } catch (const std::bad_alloc&) {
            slots.clear();
            ordered.clear();
        }
        // A cost depends on the distance alone, so a class of distances shares one. No
        // order (no memory for it) leaves the keys where they are.
        if (slots.empty() ||
            !costliestClassesFirst(
                keys, [&](std::int64_t n) { return distanceClass(distanceOfKey(table.keyOfSlot(slots[std::size_t(n)]))); },
                [&](std::uint32_t c) { return cost(classDistance(c)); },
                [&](std::int64_t n, std::int64_t at) {
                    table.claimedBegin()[known + std::size_t(at)] = slots[std::size_t(n)];
                    ordered[std::size_t(at)] = table.keyOfSlot(slots[std::size_t(n)]);
                },
                m_threads)) {
            ordered.clear();
        } else {
            std::int64_t split = 0;
            if (m_solution.worthSplitting && pieceCount > 0 && pieceCount <= kMaxSplitPieces)
                while (split < std::min<std::int64_t>(keys, kMaxSplitValues)) {
                    const std::uint64_t k = keyOf(known + std::size_t(split));
                    if (!m_solution.worthSplitting(m_model.aquifer, distanceOfKey(k), m_times[elapsedOfKey(k)]))
                        break;
                    ++split;
                }
            try {
                pieces.resize(std::size_t(split));
                // The nearest whole values, read in the table's order.
                if (split > 0 && !fresh.empty()) {
                    std::vector<std::uint32_t> splitSlots(table.claimedBegin() + known,
                                                          table.claimedBegin() + known + split);
                    std::sort(splitSlots.begin(), splitSlots.end());
                    nearest.assign(m_times.size(), std::numeric_limits<float>::infinity());
                    for (const std::uint32_t slot : slots)
                        if (!std::binary_search(splitSlots.begin(), splitSlots.end(), slot)) {
                            const std::uint64_t k = table.keyOfSlot(slot);
                            float& s = nearest[elapsedOfKey(k)];
                            s = std::min(s, distanceOfKey(k));
                        }
                }
            } catch (const std::bad_alloc&) {
                pieces.clear();
                nearest.clear();
            }
        }
    }
    const std::int64_t split = std::int64_t(pieces.size());
    // The preparation beyond what the whole values need (the split ones are the nearest:
    // one well on a node asks ten times the terms of all the others) is solved beside
    // the values, the split values' pieces waiting for it, instead of before them all.
    std::vector<std::size_t> staged;
    if (split > 0 && !nearest.empty())
        for (const std::size_t e : fresh)
            if (std::isfinite(nearest[e]) && m_prepared[e]->stopAt(m_model.aquifer, nearest[e], m_times[e]))
                staged.push_back(e);
    solvePreparations(fresh);
    const int stagedParts = staged.empty() ? 0 : m_prepared[staged.front()]->parts();
    // Per time, the parts still to finish (0 for a time solved whole), and whether each
    // staged part is finished: a piece that needs one part waits for it alone.
    std::vector<std::atomic<int>> unfinished(m_times.size());
    std::vector<std::int64_t> firstPartOf(m_times.size(), -1);
    for (std::size_t f = 0; f < staged.size(); ++f) {
        unfinished[staged[f]].store(stagedParts, std::memory_order_relaxed);
        firstPartOf[staged[f]] = std::int64_t(f) * stagedParts;
    }
    std::vector<std::atomic<bool>> finished(staged.size() * std::size_t(stagedParts));
    const std::int64_t finishItems = std::int64_t(staged.size()) * stagedParts;
    const std::int64_t singleItems = finishItems + pieceCount * split;
    const std::int64_t items = singleItems + (keys - split);
    // The pieces are claimed one by one, the whole series values a few at a time: a claim
    // for each kept the threads waiting on the shared counter, and past the pieces the
    // values differ little in cost (a claim takes some tens of microseconds).
    const std::int64_t perClaim =
        m_solution.cost == SolutionCost::series
            ? std::clamp<std::int64_t>((items - singleItems) / (std::int64_t(m_threads) * 256), 1, 8)
            : m_chunk;
    const std::int64_t claims = singleItems + (items - singleItems + perClaim - 1) / perClaim;
    const auto firstItem = [&](std::int64_t c) { return c < singleItems ? c : singleItems + (c - singleItems) * perClaim; };
    const auto fillItem = [&](std::int64_t m) {
                  if (m < finishItems) {
                      const std::size_t e = staged[std::size_t(m / stagedParts)];
                      m_prepared[e]->finishPart(int(m % stagedParts));
                      finished[std::size_t(m)].store(true, std::memory_order_release);
                      unfinished[e].fetch_sub(1, std::memory_order_release);
                  } else if (m < singleItems) {
                      m -= finishItems;
                      const std::size_t n = known + std::size_t(m / pieceCount);
                      const int i = int(m % pieceCount) + 1;
                      const std::uint64_t k = keyOf(n);
                      const std::uint32_t e = elapsedOfKey(k);
                      // Its finishing parts were claimed before it, and are running.
                      if (firstPartOf[e] >= 0) {
                          const int part = m_prepared[e]->partOfTerm(i);
                          if (part >= 0 && part < stagedParts)
                              while (!finished[std::size_t(firstPartOf[e] + part)].load(std::memory_order_acquire))
                                  std::this_thread::yield();
                          else
                              while (unfinished[e].load(std::memory_order_acquire) > 0)
                                  std::this_thread::yield();
                      }
                      pieces[std::size_t(m / pieceCount)][std::size_t(i - 1)] =
                          m_solution.laplaceTerm(m_model.aquifer, distanceOfKey(k), m_times[e], m_prepared[e].get(), i);
                  } else {
                      const std::size_t n = known + std::size_t(split + (m - singleItems));
                      table.valueAt(n) = valueOfKey(keyOf(n));
                  }
              };
    runShared(m_threads, claims, 1,
              reported ? m_control.pacer : nullptr, m_control.ny,
              [&](std::int64_t c) {
                  const std::int64_t last = std::min(items, c < singleItems ? c + 1 : firstItem(c) + perClaim);
                  // In the order of their costs the values lie at random in the table: those
                  // of the claim are asked for at once.
                  if (c >= singleItems && !ordered.empty())
                      for (std::int64_t m = firstItem(c); m < last; ++m)
                          table.prefetchValueOfListed(known + std::size_t(split + (m - singleItems)));
                  for (std::int64_t m = firstItem(c); m < last; ++m)
                      fillItem(m);
              },
              [&](std::int64_t c) { return progressOf(firstItem(c), items); });
    for (std::int64_t n = 0; n < split; ++n) {
        const std::uint64_t k = keyOf(known + std::size_t(n));
        std::array<double, kMaxSplitPieces + 1> terms{};
        std::copy(pieces[std::size_t(n)].begin(), pieces[std::size_t(n)].begin() + pieceCount, terms.begin() + 1);
        table.valueAt(known + std::size_t(n)) =
            m_solution.invert(m_model.aquifer, distanceOfKey(k), m_times[elapsedOfKey(k)], terms.data());
    }
}

// The sums of the pairs of each block of points, term by term in group order as the pair
// loop forms them: float += double with floatSum, a double sum added to out otherwise.
void Evaluation::runBlocks(bool floatSum, std::span<double> out) const
{
    constexpr std::int64_t kBlock = std::int64_t(kValueBatch);
    const std::int64_t points = std::int64_t(m_points.size());
    const std::int64_t blocks = (points + kBlock - 1) / kBlock;
    const Aquifer& aquifer = m_model.aquifer;
    share(m_threads, blocks, 1,
          [&](std::int64_t b) {
              const std::size_t first = std::size_t(b * kBlock);
              const std::size_t count = std::size_t(std::min(kBlock, points - b * kBlock));
              const ModelPoint* p = m_points.data() + first;
              double d[kValueBatch], w[kValueBatch], sum[kValueBatch];
              float r[kValueBatch], rOverB[kValueBatch], element[kValueBatch];
              for (std::size_t n = 0; n < m_groupCount; ++n) {
                  std::fill(element, element + count, 0.0f);
                  std::fill(sum, sum + count, 0.0);
                  for (std::uint32_t j = m_groupFirst[n]; j < m_groupFirst[n + 1]; ++j) {
                      const Term& term = m_terms[j];
                      blockDistances(term.x, term.y, p, count, d, r);
                      if (m_solution.values) {
                          m_solution.values(aquifer, r, count, m_times[term.elapsed], w);
                      } else {
                          for (std::size_t k = 0; k < count; ++k)
                              rOverB[k] = m_solution.usesLeakage ? leakageParameter(d[k], m_model.leakage) : 0.0f;
                          for (std::size_t k = 0; k < count; ++k)
                              w[k] = value(r[k], rOverB[k], term.elapsed);
                      }
                      addBlockDrawdowns(w, count, term.q, aquifer, floatSum, element, sum, d);
                  }
                  double* into = out.data() + first * m_groupCount + n;
                  for (std::size_t k = 0; k < count; ++k)
                      into[k * m_groupCount] = floatSum ? double(element[k]) : into[k * m_groupCount] + sum[k];
              }
          },
          true);
}

void Evaluation::run(bool floatSum, std::span<double> out, SeriesReport* report)
{
    if (blockwise()) {
        std::fill(out.begin(), out.end(), 0.0);
        runBlocks(floatSum, out);
        if (report)
            *report = SeriesReport{};
        return;
    }
    const std::int64_t pairs = std::int64_t(m_points.size() * m_groupCount);
    const Aquifer& aquifer = m_model.aquifer;
    const bool images = hasImages();
    const ImageSystem* system = m_model.images;
    // Per pair: whether its series still runs, its sum, and the sum of its sources'
    // magnitudes, the scale against which the series settles.
    std::vector<char> active(std::size_t(pairs), 1);
    std::vector<double> scale(images ? std::size_t(pairs) : 0, 0.0);
    std::fill(out.begin(), out.end(), 0.0);
    if (m_control.inside)
        for (std::int64_t m = 0; m < pairs; ++m)
            if (!m_control.inside[std::size_t(m) / m_groupCount]) {
                active[std::size_t(m)] = 0;
                out[std::size_t(m)] = kBlankDrawdown;
            }

    std::unique_ptr<ValueTable> table;
    if (m_useCache) {
        std::int64_t expected = 1 + (images ? system->imageCount(0) : 0);
        if (images && system->hasSeries())
            expected += 8 * std::int64_t(system->imageCount(1));
        // Every point meets every term of its groups (each term belongs to one group).
        const std::size_t allPairs = std::size_t(std::int64_t(m_points.size()) * std::int64_t(m_terms.size()) * expected);
        // Most distances repeat between points and wells (a well on a node of a square grid
        // has one distance for about eight nodes): a table for a few of them stays in the
        // caches (4 bytes a pair at two slots a key), and larger ones are made only when
        // that proves too small. Keys of several times are as many as their pairs (each
        // time has its own; hydrograph points seldom share a distance): the tables that
        // prove too small on the way cost more than the values of small hydrographs.
        constexpr std::size_t kPairsPerExpectedKey = 8;
        m_tableFirstExpected = images || m_times.size() > 1
                                   ? allPairs
                                   : std::max<std::size_t>(allPairs / kPairsPerExpectedKey, 1024);
        table = std::make_unique<ValueTable>(m_tableFirstExpected);
        if (!images && table->canGrowTo(allPairs))
            m_tableMayGrowTo = allPairs;
    }

    // Without images each point meets each term once: the slot of every such pair, kept
    // from collecting the keys, spares the sum their distances and look-ups.
    // Every active pair writes its slots before the sum reads them (a table that
    // overflowed drops them all), so they need no first value: the pages come as the
    // table's do.
    std::unique_ptr<std::uint32_t[], FreeMemory> slotOf;
    if (table && !images && std::int64_t(m_points.size()) * std::int64_t(m_terms.size()) <= kMostSlotRecords)
        slotOf = zeroedMemory<std::uint32_t>(m_points.size() * m_terms.size());
    if (table) {
        table->touch(m_pairThreads);
        touchPages(slotOf.get(), m_points.size() * m_terms.size() * sizeof(std::uint32_t), m_pairThreads);
    }

    int imagesUsed = 0;
    int unsettledGroup = -1;
    // The rest of pair m's series after generation g is bounded below its share of the peak.
    const auto restSettled = [&](std::int64_t m, int g) {
        if (!m_series)
            return true;
        const BoundarySeries& series = (*m_series)[std::size_t(m) % m_groupCount];
        return series.settled(g, std::max(std::fabs(out[std::size_t(m)]), series.scale()));
    };
    for (int g = 0;; ++g) {
        if (g > 0) {
            const int added = system->imageCount(g);
            if (added == 0)
                break;
            if (imagesUsed + added > kImageBudget) {
                for (std::int64_t m = 0; m < pairs && unsettledGroup < 0; ++m)
                    if (active[std::size_t(m)] && !restSettled(m, g - 1))
                        unsettledGroup = int(std::size_t(m) % m_groupCount);
                break;
            }
            imagesUsed += added;
        } else if (images) {
            imagesUsed += system->imageCount(0);
        }
        const Generation gen = generation(g);
        const bool first = g == 0;

        const ValueTable* lookup = nullptr;
        if (table) {
            const std::size_t known = table->size();
            const auto collect = [&](ValueTable& into, bool lastAttempt) {
                share(m_pairThreads, pairs, m_chunk,
                      [&](std::int64_t m) {
                          if (!active[std::size_t(m)] || (!lastAttempt && into.overflowed()))
                              return;
                          const std::size_t point = std::size_t(m) / m_groupCount;
                          // A pair's keys are looked for side by side: each probe of the
                          // table is a wait on memory, and one after another they were most
                          // of the collection.
                          std::uint64_t keys[kKeysAtOnce];
                          std::uint32_t termOf[kKeysAtOnce];
                          int waiting = 0;
                          const auto insertWaiting = [&] {
                              for (int k = 0; k < waiting; ++k)
                                  into.prefetch(keys[k]);
                              for (int k = 0; k < waiting; ++k) {
                                  const std::uint32_t slot = into.insert(keys[k]);
                                  if (slotOf)
                                      slotOf[point * m_terms.size() + termOf[k]] = slot;
                              }
                              waiting = 0;
                          };
                          forSources(gen, m, [&](float r, float rOverB, std::uint32_t j, double) {
                              keys[waiting] = key(r, rOverB, m_terms[j].elapsed);
                              termOf[waiting] = j;
                              if (++waiting == kKeysAtOnce)
                                  insertWaiting();
                          });
                          insertWaiting();
                      },
                      false);
                into.list(m_pairThreads);
            };
            std::size_t expected = m_tableFirstExpected;
            collect(*table, m_tableMayGrowTo == 0);
            // A table that proves too small stops its pass at once and grows a few times
            // over, while it still fits the caches; the last is made for every pair.
            while (m_tableMayGrowTo > 0 && table->overflowed() && expected < m_tableMayGrowTo) {
                expected = std::min(m_tableMayGrowTo, expected * kTableGrowth);
                table.reset();
                table = std::make_unique<ValueTable>(expected);
                collect(*table, expected == m_tableMayGrowTo || !table->canGrowTo(m_tableMayGrowTo));
            }
            m_tableMayGrowTo = 0;
            // A table that overflowed does not hold every distance: the smallest comes from
            // the pairs themselves.
            if (table->overflowed())
                prepareFromPairs(gen, active);
            fillTable(*table, known, first);
            lookup = table.get();
            // A key that found no room has no slot.
            if (table->overflowed())
                slotOf.reset();
        } else {
            prepareFromPairs(gen, active);
        }

        const auto valueAt = [&](float r, float rOverB, std::uint32_t j) {
            if (lookup)
                if (const double* cached = lookup->find(key(r, rOverB, m_terms[j].elapsed)))
                    return *cached;
            return value(r, rOverB, m_terms[j].elapsed);
        };
        std::vector<std::int64_t> order;
        if (!lookup && m_solution.costAt && m_threads > 1)
            order = costliestFirst(pairs, [&](std::int64_t m) {
                double total = 0;
                if (active[std::size_t(m)])
                    forSources(gen, m, [&](float r, float, std::uint32_t, double) { total += cost(r); });
                return total;
            }, m_threads);
        std::vector<char> settled(images ? std::size_t(pairs) : 0, 0);
        share(lookup ? m_pairThreads : m_threads, pairs,
              !lookup && m_solution.cost == SolutionCost::series ? 1 : m_chunk,
              [&](std::int64_t n) {
                  const std::int64_t m = order.empty() ? n : order[std::size_t(n)];
                  if (!active[std::size_t(m)])
                      return;
                  if (slotOf) {
                      const std::size_t group = std::size_t(m) % m_groupCount;
                      const std::uint32_t* slots = slotOf.get() + std::size_t(m) / m_groupCount * m_terms.size();
                      float element = 0;
                      double change = 0;
                      // The values are read at random: all of them asked for first, and
                      // those of a point a few ahead while this one is summed.
                      for (std::uint32_t j = m_groupFirst[group]; j < m_groupFirst[group + 1]; ++j)
                          lookup->prefetchSlot(slots[j]);
                      if (group == 0 && std::size_t(m) / m_groupCount + kPointsAhead < m_points.size())
                          for (std::size_t j = 0; j < m_terms.size(); ++j)
                              lookup->prefetchSlot(slots[kPointsAhead * m_terms.size() + j]);
                      for (std::uint32_t j = m_groupFirst[group]; j < m_groupFirst[group + 1]; ++j) {
                          const double s = drawdownOfValue(lookup->valueAtSlot(slots[j]), m_terms[j].q, aquifer);
                          if (floatSum)
                              accumulate(element, s);
                          else
                              change += s;
                      }
                      if (floatSum)
                          out[std::size_t(m)] = element;
                      else
                          out[std::size_t(m)] += change;
                      return;
                  }
                  if (!images && floatSum) {
                      float element = 0;
                      forSources(gen, m, [&](float r, float rOverB, std::uint32_t j, double) {
                          accumulate(element, drawdownOfValue(valueAt(r, rOverB, j), m_terms[j].q, aquifer));
                      });
                      out[std::size_t(m)] = element;
                      return;
                  }
                  double change = 0, magnitude = 0;
                  forSources(gen, m, [&](float r, float rOverB, std::uint32_t j, double sign) {
                      const double s = drawdownOfValue(valueAt(r, rOverB, j), m_terms[j].q, aquifer);
                      change += sign * s;
                      magnitude += std::fabs(s);
                  });
                  out[std::size_t(m)] += change;
                  if (images) {
                      scale[std::size_t(m)] += magnitude;
                      settled[std::size_t(m)] =
                          imageSeriesSettled(*system, g, change, out[std::size_t(m)], scale[std::size_t(m)]) &&
                          (g == 0 || restSettled(m, g));
                  }
              },
              first && !lookup);
        if (!images)
            break;
        bool running = false;
        for (std::int64_t m = 0; m < pairs; ++m) {
            if (settled[std::size_t(m)])
                active[std::size_t(m)] = 0;
            running = running || active[std::size_t(m)];
        }
        if (!running)
            break;
    }
    // The eigenfunction parts, past each series' image time.
    if (m_series)
        share(m_pairThreads, pairs, m_chunk,
              [&](std::int64_t m) {
                  if (m_control.inside && !m_control.inside[std::size_t(m) / m_groupCount])
                      return;
                  const ModelPoint& p = m_points[std::size_t(m) / m_groupCount];
                  out[std::size_t(m)] += (*m_series)[std::size_t(m) % m_groupCount].lateDrawdown(p.x, p.y);
              },
              false);
    if (report) {
        report->imagesUsed = images ? imagesUsed : 0;
        report->unsettledGroup = unsettledGroup;
        report->eigenfunctions =
            m_series && std::any_of(m_series->begin(), m_series->end(), [](const BoundarySeries& s) { return s.hasLatePart(); });
    }
}

}  // namespace

void superpose(const Superposition& model, std::span<const ModelPoint> points,
               const TermGroups& groups, bool floatSum, std::span<double> out,
               const EvaluationControl& control, SeriesReport* report)
{
    if (report)
        *report = SeriesReport{};
    if (!model.solution) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    if (!model.images || !model.images->hasSeries()) {
        Evaluation(model, points, groups, control, nullptr).run(floatSum, out, report);
        return;
    }
    // Each group's series: the terms its images sum, its bound and its eigenfunction part.
    const DistanceWellFunction wellFunction = distanceWellFunction(model.aquifer, model.leakage);
    std::vector<BoundarySeries> series;
    TermGroups imageGroups;
    series.reserve(groups.size());
    for (std::size_t n = 0; n < groups.size(); ++n) {
        const std::vector<PumpingTerm> group(groups.terms.begin() + groups.first[n],
                                             groups.terms.begin() + groups.first[n + 1]);
        series.emplace_back(*model.images, model.aquifer, group, wellFunction);
        // Refused before the costly generations when even the budget cannot settle it.
        if (!series.back().settled(series.back().generationLimit(), series.back().scale())) {
            std::fill(out.begin(), out.end(), 0.0);
            if (report)
                report->unsettledGroup = int(n);
            return;
        }
        const std::vector<PumpingTerm> terms = series.back().imageTerms();
        imageGroups.terms.insert(imageGroups.terms.end(), terms.begin(), terms.end());
        imageGroups.endGroup();
    }
    Evaluation(model, points, imageGroups, control, &series).run(floatSum, out, report);
}

}  // namespace sorvan::detail
