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
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace sorvan {
namespace {

// Closer than this to a well, the drawdown of this distance is taken.
constexpr float kMinimumDistance = 0.01f;
constexpr double kOneOverFourPi = 0.07957728545963841;
constexpr float kRunningMinimumStart = 1e20f;
constexpr float kRunningMaximumStart = -1e20f;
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

// W of the aquifer type at distance r; weights are the Stehfest weights when computed
// beforehand, null to let the unconfined solution compute its own.
double wellFunctionValue(const Aquifer& a, float r, float t, float rOverB, const double* weights)
{
    if (r < kMinimumDistance)
        r = kMinimumDistance;
    const double u = double(a.storativity) * r * r * 0.25 / a.transmissivity / t;
    switch (a.type) {
    case kTheisConfined:
        return theisWellFunction(toFloat(u));
    case kUnconfined: {
        const double ts = 1 / (4 * u);
        const double ratio = double(r) / a.thickness;
        const double beta = toFloat(ratio * ratio * a.verticalK / a.horizontalK);
        const double sigma = double(a.storativity) / a.specificYield;
        if (weights)
            return unconfinedWellFunction(ts, beta, sigma, weights, nullptr);
        return unconfinedWellFunction(ts, beta, sigma);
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

// Well-function values by distance (and r/B), shared by all workers without locks. A
// value is published once; a thread that finds a slot still being filled computes the
// value itself, which is the same value. A full neighbourhood means no caching, never
// a wrong value.
class WellFunctionCache {
public:
    explicit WellFunctionCache(std::size_t expectedKeys)
    {
        std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * expectedKeys, 64));
        size = std::min(size, kMaxSlots);
        m_slots.reset(new (std::nothrow) Slot[size]);
        m_mask = m_slots ? size - 1 : 0;
    }

    template <typename Compute>
    double lookup(std::uint64_t key, Compute compute)
    {
        if (!m_slots || key == kEmpty)
            return compute();
        std::size_t index = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & m_mask;
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            Slot& slot = m_slots[index];
            std::uint64_t found = slot.key.load(std::memory_order_acquire);
            if (found == kEmpty) {
                if (slot.key.compare_exchange_strong(found, key, std::memory_order_acq_rel)) {
                    slot.value = compute();
                    slot.ready.store(1, std::memory_order_release);
                    return slot.value;
                }
            }
            if (found == key) {
                if (slot.ready.load(std::memory_order_acquire))
                    return slot.value;
                return compute();
            }
        }
        return compute();
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    static constexpr std::size_t kMaxSlots = std::size_t(1) << 21;
    static constexpr int kMaxProbes = 32;
    struct Slot {
        std::atomic<std::uint64_t> key{kEmpty};
        std::atomic<int> ready{0};
        double value = 0;
    };
    std::unique_ptr<Slot[]> m_slots;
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
    WellFunctionCache* cache;

    NodeLoop(const ProjectData& data, float dxIn, float dyIn, WellFunctionCache* cacheIn)
        : aquifer(data), xMin(data.xMin), yMin(data.yMin), dx(dxIn), dy(dyIn), time(data.pumpingTime), ny(data.ny),
          leakage(leakageFactor(data)), weights(stehfestWeights12().data()), cache(cacheIn)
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

    double value(float r, float rOverB) const
    {
        if (!cache)
            return wellFunctionValue(aquifer, r, time, rOverB, weights);
        std::uint64_t key = std::bit_cast<std::uint32_t>(r);
        if (aquifer.type == kLeakyConfined)
            key = (key << 32) | std::bit_cast<std::uint32_t>(rOverB);
        return cache->lookup(key, [&] { return wellFunctionValue(aquifer, r, time, rOverB, weights); });
    }

    float node(std::int64_t index) const
    {
        const int i = int(index / (ny + 1));
        const int j = int(index % (ny + 1));
        const float nodeX = xMin + float(i) * dx;
        const float nodeY = yMin + float(j) * dy;
        float element = 0;
        for (int k = 0; k < pumpingCount; ++k) {
            const std::size_t w = std::size_t(k);
            const double r = distance(x[w], y[w], nodeX, nodeY);
            const float rOverB = leakageParameter(r, leakage);
            accumulate(element, drawdownOfValue(value(toFloat(r), rOverB), q[w], aquifer));
        }
        return element;
    }
};

// The grid exactly as described step by step: node order, rOverB written before each call.
void computePlainGrid(ProjectData& data, float dx, float dy, ProgressPacer& pacer)
{
    const int wells = existingWellCount(data);
    for (int i = 0; i <= data.nx; ++i) {
        for (int j = 0; j <= data.ny; ++j) {
            pacer.update(i + 1, j + 1);
            float& element = data.drawdownGrid[std::size_t(i) * std::size_t(data.ny + 1) + std::size_t(j)];
            element = 0;
            const float x = data.xMin + float(i) * dx;
            const float y = data.yMin + float(j) * dy;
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

void runNodes(const NodeLoop& loop, float* grid, std::atomic<std::int64_t>& next, std::int64_t total,
              std::int64_t chunk)
{
    for (;;) {
        const std::int64_t first = next.fetch_add(chunk, std::memory_order_relaxed);
        if (first >= total)
            return;
        const std::int64_t last = std::min(first + chunk, total);
        for (std::int64_t n = first; n < last; ++n)
            grid[n] = loop.node(n);
    }
}

void runWorkers(ProjectData& data, const NodeLoop& loop, ProgressPacer& pacer, int threads);

void computeFastGrid(ProjectData& data, float dx, float dy, ProgressPacer& pacer, const GridOptions& options)
{
    const std::int64_t total = data.gridNodeCount();
    std::unique_ptr<WellFunctionCache> cache;
    if (options.useCache) {
        const std::int64_t pumping = NodeLoop(data, dx, dy, nullptr).pumpingCount;
        cache = std::make_unique<WellFunctionCache>(std::size_t(total * std::max<std::int64_t>(pumping, 1)));
    }
    const NodeLoop loop(data, dx, dy, cache.get());
    float* grid = data.drawdownGrid.data();

    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    threads = int(std::clamp<std::int64_t>(threads, 1, total));
    if (threads == 1) {
        for (std::int64_t n = 0; n < total; ++n) {
            pacer.update(int(n / (data.ny + 1)) + 1, int(n % (data.ny + 1)) + 1);
            grid[n] = loop.node(n);
        }
    } else {
        runWorkers(data, loop, pacer, threads);
    }

    // rOverB as the plain loop leaves it: that of the last node and last pumping well.
    if (loop.pumpingCount > 0) {
        const std::size_t w = std::size_t(loop.pumpingCount - 1);
        const float lastX = data.xMin + float(data.nx) * dx;
        const float lastY = data.yMin + float(data.ny) * dy;
        data.rOverB = leakageParameter(distance(loop.x[w], loop.y[w], lastX, lastY), loop.leakage);
    }
}

// The node loop shared among worker threads; the calling thread reports their progress.
void runWorkers(ProjectData& data, const NodeLoop& loop, ProgressPacer& pacer, int threads)
{
    const std::int64_t total = data.gridNodeCount();
    float* grid = data.drawdownGrid.data();
    std::atomic<std::int64_t> next{0};
    const std::int64_t chunk = std::clamp<std::int64_t>(total / (std::int64_t(threads) * 64), 1, 256);
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int running = 0;
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(threads));
    const auto work = [&] {
        runNodes(loop, grid, next, total, chunk);
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finishedSignal.notify_one();
    };
    try {
        for (int t = 0; t < threads; ++t) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++running;
            }
            workers.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the calling thread takes a share of the work.
        {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
        runNodes(loop, grid, next, total, chunk);
    }
    const auto reportNext = [&] {
        const std::int64_t n = std::min(next.load(std::memory_order_relaxed), total - 1);
        pacer.update(int(n / (data.ny + 1)) + 1, int(n % (data.ny + 1)) + 1);
    };
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finishedSignal.wait_for(lock, kProgressPollInterval, [&] { return running <= 0; });
            if (running <= 0)
                break;
            lock.unlock();
            reportNext();
            lock.lock();
        }
    }
    for (auto& worker : workers)
        worker.join();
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
    if (options.threads == 1 && !options.useCache)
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
