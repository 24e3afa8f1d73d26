// SPDX-License-Identifier: MIT
// Drawdown grid by superposition, with a threaded, value-caching node loop that matches the plain one bit for bit (std only).
#include "hydraulics/gridcomputation.h"

#include "hydraulics/unconfined.h"
#include "hydraulics/wellfunctions.h"
#include "model/numbertext.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace sorvan {
namespace {

// Closer than this to a well, the drawdown of this distance is taken.
constexpr float kMinimumDistance = 0.01f;
constexpr double kOneOverFourPi = 0.07957728545963841;
constexpr float kRunningMinimumStart = 1e20f;
constexpr float kRunningMaximumStart = -1e20f;
// Unconfined values with at least this many eigen-terms are computed term by term in
// parallel, at most this many of them.
constexpr double kSplitTermCount = 2000;
constexpr std::int64_t kMaxSplitValues = 4096;
// How often the calling thread looks at the workers' progress.
constexpr auto kProgressPollInterval = std::chrono::milliseconds(20);

bool isPumping(float rate)
{
    return std::fabs(rate) > kPumpingRateThreshold;
}

int existingWellCount(const ProjectData& data)
{
    return std::clamp(data.wellCount, 0, kMaxWells);
}

// sqrt(b' T / K'), the leakage factor B that turns a distance into r/B.
double leakageFactor(const ProjectData& data)
{
    return std::sqrt(double(data.aquitardThickness) * data.transmissivity / data.aquitardK);
}

float leakageParameter(double r, double leakage)
{
    return toFloat(r / leakage);
}

double distance(float wellX, float wellY, float x, float y)
{
    const double dx = double(wellX) - x;
    const double dy = double(wellY) - y;
    return std::sqrt(dx * dx + dy * dy);
}

// The fields the well functions read, taken once per computation.
struct Aquifer {
    int type = kTheisConfined;
    float transmissivity = 0, storativity = 0;
    float horizontalK = 0, verticalK = 0, specificYield = 0, thickness = 0;

    explicit Aquifer(const ProjectData& data)
        : type(data.aquiferType), transmissivity(data.transmissivity), storativity(data.storativity),
          horizontalK(data.horizontalK), verticalK(data.verticalK), specificYield(data.specificYield),
          thickness(data.aquiferThickness)
    {
    }
};

struct UnconfinedArguments {
    double ts, beta, sigma;
};

// u = S r^2 / (4 T t) with r already raised to the minimum distance.
double dimensionlessTime(const Aquifer& a, float r, float t)
{
    return double(a.storativity) * r * r * 0.25 / a.transmissivity / t;
}

UnconfinedArguments unconfinedArguments(const Aquifer& a, float r, double u)
{
    const double ratio = double(r) / a.thickness;
    return {1 / (4 * u), toFloat(ratio * ratio * a.verticalK / a.horizontalK), double(a.storativity) / a.specificYield};
}

// W of the aquifer type at distance r; weights are the Stehfest weights when computed
// beforehand, null to let the unconfined solution compute its own.
double wellFunctionValue(const Aquifer& a, float r, float t, float rOverB, const double* weights)
{
    if (r < kMinimumDistance)
        r = kMinimumDistance;
    const double u = dimensionlessTime(a, r, t);
    switch (a.type) {
    case kTheisConfined:
        return theisWellFunction(toFloat(u));
    case kUnconfined: {
        const UnconfinedArguments args = unconfinedArguments(a, r, u);
        if (weights)
            return unconfinedWellFunction(args.ts, args.beta, args.sigma, weights, nullptr);
        return unconfinedWellFunction(args.ts, args.beta, args.sigma);
    }
    case kLeakyConfined:
        return leakyWellFunction(toFloat(u), rOverB);
    default:
        return 0;
    }
}

double drawdownOfValue(double w, float q, const Aquifer& a)
{
    return w * q * kOneOverFourPi / a.transmissivity;
}

// In-place accumulation as float += double: the sum is formed in double, stored as float.
void accumulate(float& element, double drawdown)
{
    element = toFloat(double(element) + drawdown);
}

// Well-function values by distance (and r/B for the leaky type), filled in three passes
// so that every distinct value is computed exactly once, however the nodes are shared
// among threads: the keys of all node-well pairs are collected, the values of the
// distinct keys are computed (costliest first), then the nodes are summed from the table.
// A key that finds no room is simply computed where it is needed.
class ValueTable {
public:
    explicit ValueTable(std::size_t expectedKeys)
    {
        std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * expectedKeys, 64));
        size = std::min(size, kMaxSlots);
        m_slots.reset(new (std::nothrow) Slot[size]);
        m_claimed.reset(m_slots ? new (std::nothrow) std::uint32_t[size] : nullptr);
        if (!m_claimed)
            m_slots.reset();
        m_mask = m_slots ? size - 1 : 0;
    }

    // Records key (any thread); false when there is no room for it.
    bool insert(std::uint64_t key)
    {
        if (!m_slots || key == kEmpty)
            return false;
        std::size_t index = home(key);
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            std::uint64_t found = m_slots[index].key.load(std::memory_order_relaxed);
            if (found == kEmpty) {
                if (m_slots[index].key.compare_exchange_strong(found, key, std::memory_order_relaxed)) {
                    m_claimed[m_claimedCount.fetch_add(1, std::memory_order_relaxed)] = std::uint32_t(index);
                    return true;
                }
            }
            if (found == key)
                return true;
        }
        return false;
    }

    // After all inserts: the value of a key, or null when the key found no room.
    const double* find(std::uint64_t key) const
    {
        if (!m_slots || key == kEmpty)
            return nullptr;
        std::size_t index = home(key);
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            const std::uint64_t found = m_slots[index].key.load(std::memory_order_relaxed);
            if (found == key)
                return &m_slots[index].value;
            if (found == kEmpty)
                return nullptr;
        }
        return nullptr;
    }

    std::size_t size() const { return m_claimedCount.load(); }
    // The n-th distinct key and its value, in the order given by the permutation.
    std::uint64_t keyAt(std::size_t n) const { return m_slots[m_claimed[n]].key.load(std::memory_order_relaxed); }
    double& valueAt(std::size_t n) { return m_slots[m_claimed[n]].value; }
    std::uint32_t* claimedBegin() { return m_claimed.get(); }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    static constexpr std::size_t kMaxSlots = std::size_t(1) << 21;
    static constexpr int kMaxProbes = 64;
    struct Slot {
        std::atomic<std::uint64_t> key{kEmpty};
        double value = 0;
    };
    std::size_t home(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 24) & m_mask; }

    std::unique_ptr<Slot[]> m_slots;
    std::unique_ptr<std::uint32_t[]> m_claimed;
    std::atomic<std::size_t> m_claimedCount{0};
    std::size_t m_mask = 0;
};

// Everything the node loop needs, fixed before it starts; nothing is allocated per node.
struct NodeLoop {
    Aquifer aquifer;
    float xMin, yMin, dx, dy, time;
    int ny;
    double leakage;
    int pumpingCount = 0;
    std::array<float, kMaxWells> x{}, y{}, q{};
    const double* weights;

    NodeLoop(const ProjectData& data, float dxIn, float dyIn)
        : aquifer(data), xMin(data.xMin), yMin(data.yMin), dx(dxIn), dy(dyIn), time(data.pumpingTime), ny(data.ny),
          leakage(leakageFactor(data)), weights(stehfestWeights12().data())
    {
        for (int k = 0; k < existingWellCount(data); ++k) {
            if (!isPumping(data.wellRate[std::size_t(k)]))
                continue;
            x[std::size_t(pumpingCount)] = data.wellX[std::size_t(k)];
            y[std::size_t(pumpingCount)] = data.wellY[std::size_t(k)];
            q[std::size_t(pumpingCount)] = data.wellRate[std::size_t(k)];
            ++pumpingCount;
        }
    }

    // The distance (as passed to the well function) and r/B of node and well k.
    void pair(std::int64_t index, int k, float& r, float& rOverB) const
    {
        const float nodeX = gridNodePosition(xMin, int(index / (ny + 1)), dx);
        const float nodeY = gridNodePosition(yMin, int(index % (ny + 1)), dy);
        const double d = distance(x[std::size_t(k)], y[std::size_t(k)], nodeX, nodeY);
        rOverB = leakageParameter(d, leakage);
        r = toFloat(d);
    }

    // Equal keys have equal well-function values: distances below the minimum share its
    // value, and only the leaky type depends on r/B.
    std::uint64_t key(float r, float rOverB) const
    {
        if (r < kMinimumDistance)
            r = kMinimumDistance;
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(r);
        return aquifer.type == kLeakyConfined ? (bits << 32) | std::bit_cast<std::uint32_t>(rOverB) : bits;
    }

    double valueOfKey(std::uint64_t key) const
    {
        const bool leaky = aquifer.type == kLeakyConfined;
        const float r = std::bit_cast<float>(std::uint32_t(leaky ? key >> 32 : key));
        const float rOverB = leaky ? std::bit_cast<float>(std::uint32_t(key)) : 0.0f;
        return wellFunctionValue(aquifer, r, time, rOverB, weights);
    }

    // The unconfined solution's arguments for a key (a distance at least the minimum).
    UnconfinedArguments argumentsOfKey(std::uint64_t key) const
    {
        const float r = std::bit_cast<float>(std::uint32_t(key));
        return unconfinedArguments(aquifer, r, dimensionlessTime(aquifer, r, time));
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
            const double* cached = table ? table->find(key(r, rOverB)) : nullptr;
            const double w = cached ? *cached : wellFunctionValue(aquifer, r, time, rOverB, weights);
            accumulate(element, drawdownOfValue(w, q[std::size_t(k)], aquifer));
        }
        return element;
    }
};

// The plain computation, one step at a time: node order, rOverB written before each call.
void computePlainGrid(ProjectData& data, float dx, float dy, ProgressPacer& pacer)
{
    const int wells = existingWellCount(data);
    for (int i = 0; i <= data.nx; ++i) {
        for (int j = 0; j <= data.ny; ++j) {
            pacer.update(i + 1, j + 1);
            float& element = data.drawdownGrid[std::size_t(i) * std::size_t(data.ny + 1) + std::size_t(j)];
            element = 0;
            const float x = gridNodePosition(data.xMin, i, dx);
            const float y = gridNodePosition(data.yMin, j, dy);
            for (int k = 0; k < wells; ++k) {
                const std::size_t w = std::size_t(k);
                if (!isPumping(data.wellRate[w]))
                    continue;
                const double r = distance(data.wellX[w], data.wellY[w], x, y);
                data.rOverB = leakageParameter(r, leakageFactor(data));
                accumulate(element, wellDrawdown(data, data.wellRate[w], toFloat(r), data.pumpingTime));
            }
        }
    }
}

// Runs work(0 .. count-1) on `threads` threads (the calling thread alone when 1). The
// calling thread reports progress: position(n) turns the next item into a 0-based node
// in storage order, or -1 for a pass too short to report.
template <typename Work, typename Position>
void runShared(int threads, std::int64_t count, std::int64_t chunk, ProgressPacer& pacer, int ny, Work work,
               Position position)
{
    const auto report = [&](std::int64_t n) {
        const std::int64_t node = position(std::min(n, count - 1));
        if (node >= 0)
            pacer.update(int(node / (ny + 1)) + 1, int(node % (ny + 1)) + 1);
    };
    if (count <= 0)
        return;
    if (threads <= 1) {
        for (std::int64_t n = 0; n < count; ++n) {
            report(n);
            work(n);
        }
        return;
    }

    std::atomic<std::int64_t> next{0};
    const auto run = [&] {
        for (;;) {
            const std::int64_t first = next.fetch_add(chunk, std::memory_order_relaxed);
            if (first >= count)
                return;
            const std::int64_t last = std::min(first + chunk, count);
            for (std::int64_t n = first; n < last; ++n)
                work(n);
        }
    };
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int running = 0;
    std::vector<std::thread> workers;
    bool allStarted = true;
    try {
        workers.reserve(std::size_t(threads));
    } catch (const std::exception&) {
        allStarted = false;
    }
    for (int t = 0; allStarted && t < threads; ++t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            workers.emplace_back([&] {
                run();
                std::lock_guard<std::mutex> lock(mutex);
                --running;
                finishedSignal.notify_one();
            });
        } catch (const std::exception&) {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
            allStarted = false;
        }
    }
    // Fewer threads than asked for: the calling thread takes a share of the work.
    if (!allStarted)
        run();
    // An observer that throws must not leave running threads behind: the workers are
    // joined first and the exception passed on afterwards.
    std::exception_ptr observerFailure;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            if (finishedSignal.wait_for(lock, kProgressPollInterval, [&] { return running <= 0; }))
                break;
            if (observerFailure)
                continue;
            lock.unlock();
            try {
                report(next.load(std::memory_order_relaxed));
            } catch (...) {
                observerFailure = std::current_exception();
            }
            lock.lock();
        }
    }
    for (auto& worker : workers)
        worker.join();
    if (observerFailure)
        std::rethrow_exception(observerFailure);
}

// Items costliest first; empty (natural order) when the costs are all alike or there is
// no memory for the order.
template <typename Cost>
std::vector<std::int64_t> costliestFirst(std::int64_t count, Cost cost)
{
    std::vector<std::int64_t> order;
    try {
        std::vector<std::pair<double, std::int64_t>> costs(static_cast<std::size_t>(count));
        for (std::int64_t n = 0; n < count; ++n)
            costs[std::size_t(n)] = {cost(n), n};
        std::sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        order.resize(std::size_t(count));
        for (std::size_t n = 0; n < costs.size(); ++n)
            order[n] = costs[n].second;
    } catch (const std::bad_alloc&) {
        order.clear();
    }
    return order;
}

// Threads worth starting: one per hardware thread, fewer when the work is too small to
// pay for starting them (the confined and leaky functions take well under a microsecond).
int threadCount(const GridOptions& options, int aquiferType, std::int64_t evaluations)
{
    if (options.threads > 0)
        return options.threads;
    const int hardware = std::max(1, int(std::thread::hardware_concurrency()));
    constexpr std::int64_t kCheapEvaluationsPerThread = 50000;
    constexpr std::int64_t kUnconfinedEvaluationsPerThread = 20;
    const std::int64_t perThread =
        aquiferType == kUnconfined ? kUnconfinedEvaluationsPerThread : kCheapEvaluationsPerThread;
    return int(std::clamp<std::int64_t>(evaluations / perThread, 1, hardware));
}

void computeFastGrid(ProjectData& data, float dx, float dy, ProgressPacer& pacer, const GridOptions& options)
{
    const std::int64_t total = data.gridNodeCount();
    const NodeLoop loop(data, dx, dy);
    const std::int64_t evaluations = total * loop.pumpingCount;
    const int threads = int(std::min<std::int64_t>(threadCount(options, loop.aquifer.type, evaluations), total));
    const bool unconfined = loop.aquifer.type == kUnconfined;
    const bool useCache = options.cache == ValueCache::on || (options.cache == ValueCache::automatic && unconfined);
    float* grid = data.drawdownGrid.data();
    const auto identity = [](std::int64_t n) { return n; };
    const auto silent = [](std::int64_t) { return std::int64_t(-1); };
    const std::int64_t cheapChunk = std::clamp<std::int64_t>(total / (std::int64_t(threads) * 64), 1, 256);

    if (!useCache || loop.pumpingCount == 0) {
        // Costliest nodes first, so that the slow nodes at the wells do not finish last.
        const std::vector<std::int64_t> order =
            unconfined && threads > 1 ? costliestFirst(total, [&](std::int64_t n) { return loop.nodeCost(n); })
                                      : std::vector<std::int64_t>();
        runShared(threads, total, unconfined ? 1 : cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) {
                      const std::int64_t node = order.empty() ? n : order[std::size_t(n)];
                      grid[node] = loop.node(node, nullptr);
                  },
                  identity);
    } else {
        ValueTable table(static_cast<std::size_t>(evaluations));
        // Pass 1: the distinct keys.
        runShared(threads, total, cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) {
                      for (int k = 0; k < loop.pumpingCount; ++k) {
                          float r, rOverB;
                          loop.pair(n, k, r, rOverB);
                          table.insert(loop.key(r, rOverB));
                      }
                  },
                  silent);
        // Pass 2: their values, costliest first; progress runs through the grid as they do.
        // The few slowest unconfined values (next to a well, where beta is tiny) are split
        // into their twelve Laplace-domain terms so that no single value holds up the end.
        const std::int64_t keys = std::int64_t(table.size());
        std::vector<std::array<double, kStehfestTerms + 1>> laplace;
        if (unconfined && threads > 1) {
            const std::vector<std::int64_t> order = costliestFirst(keys, [&](std::int64_t n) {
                return loop.costOfDistance(std::bit_cast<float>(std::uint32_t(table.keyAt(std::size_t(n)))));
            });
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
                          const UnconfinedArguments a = loop.argumentsOfKey(table.keyAt(std::size_t(n)));
                          laplace[std::size_t(n)][std::size_t(i)] =
                              unconfinedLaplaceTerm(a.ts, a.beta, a.sigma, i, nullptr);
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
        runShared(threads, total, cheapChunk, pacer, data.ny,
                  [&](std::int64_t n) { grid[n] = loop.node(n, &table); }, silent);
    }

    // rOverB as the plain loop leaves it: that of the last node and last pumping well.
    if (loop.pumpingCount > 0) {
        float r, rOverB;
        loop.pair(total - 1, loop.pumpingCount - 1, r, rOverB);
        data.rOverB = rOverB;
    }
}

std::string notPositive(const char* what, float value)
{
    if (!std::isfinite(value))
        return std::string(what) + " is not a valid number.";
    return std::string(what) + " must be greater than 0.";
}

}  // namespace

double wellDrawdown(const ProjectData& data, float q, float r, float t)
{
    const Aquifer aquifer(data);
    if (aquifer.type != kTheisConfined && aquifer.type != kUnconfined && aquifer.type != kLeakyConfined)
        return 0;
    return drawdownOfValue(wellFunctionValue(aquifer, r, t, data.rOverB, nullptr), q, aquifer);
}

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

std::int32_t systemProgressClock()
{
    return std::int32_t(std::time(nullptr));
}

ProgressPacer::ProgressPacer(ProjectData& data, ProgressObserver& observer, ProgressClock clock)
    : m_data(data), m_observer(observer), m_clock(clock ? clock : systemProgressClock)
{
}

void ProgressPacer::start()
{
    m_data.startTime = m_clock();
    m_data.endTime = m_data.startTime;
    m_observer.progressStarted(m_data.startTime);
}

void ProgressPacer::update(int i, int j)
{
    m_data.startTime = m_clock();
    if (std::int64_t(m_data.startTime) - m_data.endTime < 1)
        return;
    m_observer.progressRefreshed(i, j, m_data.startTime);
    m_data.endTime = m_data.startTime;
}

void ProgressPacer::finish()
{
    m_observer.progressFinished();
}

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress)
{
    return computeDrawdownGrid(data, progress, GridOptions{});
}

bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress, const GridOptions& options)
{
    if (!gridCountProblem(data.nx, data.ny).empty() ||
        std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount() ||
        data.monitorDrawdown.size() < std::size_t(kMaxMonitorWells) + 1)
        return false;

    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    ProgressPacer pacer(data, progress, options.clock);
    pacer.start();
    if (options.threads == 1 && options.cache == ValueCache::off)
        computePlainGrid(data, dx, dy, pacer);
    else
        computeFastGrid(data, dx, dy, pacer, options);

    // Monitoring wells, numbered from 1 in well order; no progress calls.
    const int wells = existingWellCount(data);
    data.monitorCount = 0;
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        if (isPumping(data.wellRate[w]))
            continue;
        const std::size_t entry = std::size_t(++data.monitorCount);
        data.monitorDrawdown[entry] = 0;
        data.monitorX[entry] = data.wellX[w];
        data.monitorY[entry] = data.wellY[w];
        for (int m = 0; m < wells; ++m) {
            const std::size_t p = std::size_t(m);
            if (!isPumping(data.wellRate[p]))
                continue;
            const double r = distance(data.wellX[p], data.wellY[p], data.monitorX[entry], data.monitorY[entry]);
            data.rOverB = leakageParameter(r, leakageFactor(data));
            accumulate(data.monitorDrawdown[entry],
                       wellDrawdown(data, data.wellRate[p], toFloat(r), data.pumpingTime));
        }
    }

    data.resultsValid = 1;
    float minimum = kRunningMinimumStart;
    float maximum = kRunningMaximumStart;
    const std::size_t nodes = std::size_t(data.gridNodeCount());
    for (std::size_t n = 0; n < nodes; ++n) {
        const float v = data.drawdownGrid[n];
        if (v < minimum)
            minimum = v;
        if (v > maximum)
            maximum = v;
    }
    data.drawdownMin = minimum;
    data.drawdownMax = maximum;

    // Equally spaced levels strictly between the minimum and the maximum.
    const int levels = std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
    const float step = (data.drawdownMax - data.drawdownMin) / float(levels + 1);
    for (int k = 1; k <= levels; ++k)
        data.contourValues[std::size_t(k - 1)] = data.drawdownMin + float(k) * step;

    pacer.finish();
    return true;
}

}  // namespace sorvan
