// SPDX-License-Identifier: MIT
// Speed of the well functions and of the grid computation: threads and the value cache side by side.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/wellfunctions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace {

using namespace sorvan;

// The fastest computation seen by each named benchmark, for the ratios printed at the end:
// the machine may be shared, and the minimum is what the code itself costs. The process
// CPU time of that run shows how much of the machine the threads really got.
struct Timing {
    double wall, cpu;
};
std::map<std::string, Timing>& secondsPerRun()
{
    static std::map<std::string, Timing> times;
    return times;
}

void BM_TheisWellFunction(benchmark::State& state)
{
    const float u = float(state.range(0)) * 1e-4f;
    for (auto _ : state) {
        float uu = u;
        benchmark::DoNotOptimize(uu);
        benchmark::DoNotOptimize(theisWellFunction(uu));
    }
}
BENCHMARK(BM_TheisWellFunction)->Arg(1)->Arg(5000)->Arg(50000);

void BM_LeakyWellFunction(benchmark::State& state)
{
    // Rows 2, 4, 5, 6, 7, 9 of the leaky table.
    static const float args[][2] = {{0.1f, 3}, {0.001f, 0.5f}, {1, 0.5f}, {0.2f, 0.1f}, {0.2f, 1}, {0.03f, 0.5f}};
    const float u = args[state.range(0)][0];
    const float b = args[state.range(0)][1];
    for (auto _ : state) {
        float uu = u, bb = b;
        benchmark::DoNotOptimize(uu);
        benchmark::DoNotOptimize(bb);
        benchmark::DoNotOptimize(leakyWellFunction(uu, bb));
    }
}
BENCHMARK(BM_LeakyWellFunction)->DenseRange(0, 5);

template <double (*F)(float)>
void BM_Special(benchmark::State& state)
{
    const float x = float(state.range(0)) / 10;
    for (auto _ : state) {
        float xx = x;
        benchmark::DoNotOptimize(xx);
        benchmark::DoNotOptimize(F(xx));
    }
}
BENCHMARK(BM_Special<erfcApprox>)->Name("BM_ErfcApprox")->Arg(5)->Arg(-15);
BENCHMARK(BM_Special<besselI0>)->Name("BM_BesselI0")->Arg(10)->Arg(50);
BENCHMARK(BM_Special<besselK0>)->Name("BM_BesselK0")->Arg(10)->Arg(50);

void BM_UnconfinedWellFunction(benchmark::State& state)
{
    const double beta = state.range(0) == 0 ? 0.01 : 1e-6;
    for (auto _ : state) {
        double ts = 10;
        benchmark::DoNotOptimize(ts);
        benchmark::DoNotOptimize(unconfinedWellFunction(ts, beta, 0.001));
    }
    state.SetLabel(state.range(0) == 0 ? "beta=0.01" : "beta=1e-6");
}
BENCHMARK(BM_UnconfinedWellFunction)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

ProjectData defaultProject(int aquiferType, int intervals, int wells)
{
    ProjectData data;
    data.aquiferType = aquiferType;
    data.nx = data.ny = intervals;
    data.wellCount = wells;
    // Extra wells at their default slots (the diagonal), each pumping 100.
    for (int k = 1; k < wells; ++k)
        data.wellRate[std::size_t(k)] = 100;
    initProjectData(data);
    return data;
}

void runGrid(benchmark::State& state, const std::string& name, int aquiferType, int intervals, int wells,
             GridOptions options)
{
    ProjectData data = defaultProject(aquiferType, intervals, wells);
    NullProgress progress;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        computeDrawdownGrid(data, progress, options);
        const Timing t{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
        benchmark::DoNotOptimize(data.drawdownMax);
        auto [entry, fresh] = secondsPerRun().try_emplace(name, t);
        if (!fresh && t.wall < entry->second.wall)
            entry->second = t;
    }
    state.counters["threads"] = options.threads > 0 ? options.threads : double(std::thread::hardware_concurrency());
}

GridOptions withThreads(int threads, ValueCache cache = ValueCache::automatic)
{
    GridOptions options;
    options.threads = threads;
    options.cache = cache;
    return options;
}

const char* kTypeNames[] = {"", "theis", "unconfined", "leaky"};

// The production setting (all threads, automatic cache) for each type and size.
void BM_Grid(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int intervals = int(state.range(1));
    runGrid(state, std::string("grid ") + kTypeNames[type] + " " + std::to_string(intervals), type, intervals, 1,
            withThreads(0));
    state.SetLabel(kTypeNames[type]);
}
BENCHMARK(BM_Grid)
    ->ArgsProduct({{1, 2, 3}, {50, 200}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// Threads side by side: 1, 2 and all.
void BM_GridThreadsUnconfined100(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const auto cache = state.range(1) ? ValueCache::on : ValueCache::off;
    runGrid(state, "unconfined 100 cache " + std::to_string(state.range(1)) + " threads " + std::to_string(threads),
            kUnconfined, 100, 1, withThreads(threads, cache));
}
BENCHMARK(BM_GridThreadsUnconfined100)
    ->ArgsProduct({{1, 2, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_GridThreadsTenWells200(benchmark::State& state)
{
    const int threads = int(state.range(0));
    runGrid(state, "ten wells 200 threads " + std::to_string(threads), kUnconfined, 200, 10,
            withThreads(threads, ValueCache::on));
}
BENCHMARK(BM_GridThreadsTenWells200)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// The value cache side by side on the default project, one thread and all threads.
void BM_GridCache(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int threads = int(state.range(1));
    const auto cache = state.range(2) ? ValueCache::on : ValueCache::off;
    runGrid(state,
            std::string("cache ") + kTypeNames[type] + " threads " + std::to_string(threads) + " cache " +
                std::to_string(state.range(2)),
            type, 50, 1, withThreads(threads, cache));
    state.SetLabel(kTypeNames[type]);
}
BENCHMARK(BM_GridCache)
    ->ArgsProduct({{1, 2}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void printRatio(const char* what, const std::string& slow, const std::string& fast)
{
    const auto& t = secondsPerRun();
    const auto a = t.find(slow), b = t.find(fast);
    if (a == t.end() || b == t.end() || b->second.wall <= 0)
        return;
    std::printf("%-56s %6.2fx  (%.4g s -> %.4g s; CPU %.4g s -> %.4g s)\n", what,
                a->second.wall / b->second.wall, a->second.wall, b->second.wall, a->second.cpu, b->second.cpu);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSpeed-ups (%u hardware threads):\n", std::thread::hardware_concurrency());
    printRatio("unconfined 100x100, 2 threads vs 1 (no cache)", "unconfined 100 cache 0 threads 1",
               "unconfined 100 cache 0 threads 2");
    printRatio("unconfined 100x100, all threads vs 1 (no cache)", "unconfined 100 cache 0 threads 1",
               "unconfined 100 cache 0 threads 0");
    printRatio("unconfined 100x100, 2 threads vs 1 (cache)", "unconfined 100 cache 1 threads 1",
               "unconfined 100 cache 1 threads 2");
    printRatio("unconfined 100x100, all threads vs 1 (cache)", "unconfined 100 cache 1 threads 1",
               "unconfined 100 cache 1 threads 0");
    printRatio("ten-well unconfined 200x200, 2 threads vs 1", "ten wells 200 threads 1", "ten wells 200 threads 2");
    printRatio("ten-well unconfined 200x200, all threads vs 1", "ten wells 200 threads 1", "ten wells 200 threads 0");
    printRatio("default theis 50x50, cache vs none, 1 thread", "cache theis threads 1 cache 0",
               "cache theis threads 1 cache 1");
    printRatio("default theis 50x50, cache vs none, all threads", "cache theis threads 0 cache 0",
               "cache theis threads 0 cache 1");
    printRatio("default unconfined 50x50, cache vs none, 1 thread", "cache unconfined threads 1 cache 0",
               "cache unconfined threads 1 cache 1");
    printRatio("default unconfined 50x50, cache vs none, all threads", "cache unconfined threads 0 cache 0",
               "cache unconfined threads 0 cache 1");
    printRatio("default unconfined 50x50, threads+cache vs plain", "cache unconfined threads 1 cache 0",
               "cache unconfined threads 0 cache 1");
    return 0;
}
