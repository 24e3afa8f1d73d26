// SPDX-License-Identifier: MIT
// Hydrographs of 50 monitoring wells at 60 times against the 100 x 100 map of the same unconfined project.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/hydrographs.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace sorvan;

// The default unconfined project on a 100 x 100 grid: one well pumping 220 at the centre,
// 48 monitoring wells on a ring and a spiral around it, and a second pumping well, so
// that the curves sum two wells like the map does.
ProjectData project(int monitors)
{
    ProjectData d;
    d.aquiferType = kUnconfined;
    d.nx = d.ny = 100;
    if (!initProjectData(d))
        std::abort();
    d.wellCount = 2 + monitors;
    d.wellX[1] = 300, d.wellY[1] = 650, d.wellRate[1] = 150;
    for (int m = 0; m < monitors; ++m) {
        const std::size_t k = std::size_t(2 + m);
        const double angle = 0.7 * m, radius = 20.0 + 9.0 * m;
        d.wellX[k] = float(500 + radius * std::cos(angle));
        d.wellY[k] = float(500 + radius * std::sin(angle));
        d.wellRate[k] = 0;
    }
    convertUnits(d, kToCalculationUnits);
    return d;
}

double g_mapSeconds = 0, g_hydrographSeconds = 0;

void BM_MapUnconfined100(benchmark::State& state)
{
    ProjectData d = project(48);
    NullProgress progress;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        d.resultsValid = 0;
        computeDrawdownGrid(d, progress);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_mapSeconds = g_mapSeconds > 0 ? std::min(g_mapSeconds, s) : s;
        benchmark::DoNotOptimize(d.drawdownGrid.data());
    }
}
BENCHMARK(BM_MapUnconfined100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HydrographsUnconfined50x60(benchmark::State& state)
{
    ProjectData d = project(48);
    ProjectExtensions extensions;
    extensions.hydrographPoints = { { "P1", 640, 420 }, { "P2", 380, 290 } }; // 48 wells, 2 points: 50 curves
    Hydrographs h;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        h = computeHydrographs(d, extensions);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_hydrographSeconds = g_hydrographSeconds > 0 ? std::min(g_hydrographSeconds, s) : s;
        benchmark::DoNotOptimize(h.drawdown.data());
    }
    // Proof that the curves are those of this project: at the pumping time each monitoring
    // well's value is the map's, bit for bit.
    NullProgress progress;
    if (!computeDrawdownGrid(d, progress) || h.curveCount() != 50 || h.times.size() != 60) {
        state.SkipWithError("the hydrographs do not cover 50 points at 60 times");
        return;
    }
    for (int m = 1; m <= d.monitorCount; ++m) {
        const float last = h.value(std::size_t(m - 1), h.times.size() - 1);
        if (std::memcmp(&last, &d.monitorDrawdown[std::size_t(m)], sizeof(float)) != 0) {
            state.SkipWithError("a hydrograph at the pumping time differs from the map's monitoring value");
            return;
        }
    }
    state.counters["curves"] = double(h.curveCount());
}
BENCHMARK(BM_HydrographsUnconfined50x60)->Unit(benchmark::kMillisecond)->Iterations(3);

// The work itself, on one thread each: the machine may be shared.
void BM_MapUnconfined100OneThread(benchmark::State& state)
{
    ProjectData d = project(48);
    NullProgress progress;
    for (auto _ : state) {
        computeDrawdownGrid(d, progress, GridOptions { 1, ValueCache::automatic });
        benchmark::DoNotOptimize(d.drawdownGrid.data());
    }
}
BENCHMARK(BM_MapUnconfined100OneThread)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_HydrographsUnconfined50x60OneThread(benchmark::State& state)
{
    ProjectData d = project(48);
    ProjectExtensions extensions;
    extensions.hydrographPoints = { { "P1", 640, 420 }, { "P2", 380, 290 } };
    for (auto _ : state) {
        const Hydrographs h = computeHydrographs(d, extensions, 1);
        benchmark::DoNotOptimize(h.drawdown.data());
    }
}
BENCHMARK(BM_HydrographsUnconfined50x60OneThread)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_mapSeconds > 0 && g_hydrographSeconds > 0)
        std::printf("hydrographs 50 x 60 / map 100 x 100 (unconfined, fastest runs): %.3f (%.2f ms / %.2f ms)\n",
            g_hydrographSeconds / g_mapSeconds, g_hydrographSeconds * 1e3, g_mapSeconds * 1e3);
    return 0;
}
