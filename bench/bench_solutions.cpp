// SPDX-License-Identifier: MIT
// The exact unconfined solution against the documented one: the 100 x 100 map and 50 hydrographs x 60 times.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/hydrographs.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace sorvan;

// The default unconfined project on a 100 x 100 grid with two pumping wells and 48
// monitoring wells, as the hydrograph benchmark has it, in calculation units.
ProjectData project()
{
    ProjectData d;
    d.aquiferType = kUnconfined;
    d.nx = d.ny = 100;
    if (!initProjectData(d))
        std::abort();
    d.wellCount = 50;
    d.wellX[1] = 300, d.wellY[1] = 650, d.wellRate[1] = 150;
    for (int m = 0; m < 48; ++m) {
        const std::size_t k = std::size_t(2 + m);
        const double angle = 0.7 * m, radius = 20.0 + 9.0 * m;
        d.wellX[k] = float(500 + radius * std::cos(angle));
        d.wellY[k] = float(500 + radius * std::sin(angle));
        d.wellRate[k] = 0;
    }
    convertUnits(d, kToCalculationUnits);
    return d;
}

ProjectExtensions extensionsOf(bool exact)
{
    ProjectExtensions e;
    e.wellFunctions.set = exact ? WellFunctionSet::exact : WellFunctionSet::documented;
    e.hydrographPoints = {{"P1", 640, 420}, {"P2", 380, 290}};
    return e;
}

// Seconds of each run, [map or hydrographs][documented or exact].
std::vector<double> g_seconds[2][2];

void BM_Map(benchmark::State& state)
{
    const bool exact = state.range(0) == 1;
    ProjectData d = project();
    ProjectExtensions extensions = extensionsOf(exact);
    NullProgress progress;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        d.resultsValid = 0;
        computeDrawdownGrid(d, progress, {.extensions = &extensions});
        g_seconds[0][exact].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(d.drawdownGrid.data());
    }
    // Proof that both computed the project: the exact map lies within the documented
    // method's 2 % of it, and is not the same numbers.
    ProjectData documented = project();
    ProjectExtensions plain = extensionsOf(false);
    computeDrawdownGrid(documented, progress, {.extensions = &plain});
    if (!(d.drawdownMax > 0) || std::fabs(d.drawdownMax - documented.drawdownMax) > 0.02 * documented.drawdownMax ||
        (exact && d.drawdownGrid == documented.drawdownGrid))
        state.SkipWithError("the map is not the project's");
}
BENCHMARK(BM_Map)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Hydrographs50x60(benchmark::State& state)
{
    const bool exact = state.range(0) == 1;
    const ProjectData d = project();
    const ProjectExtensions extensions = extensionsOf(exact);
    Hydrographs h;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        h = computeHydrographs(d, extensions);
        g_seconds[1][exact].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(h.drawdown.data());
    }
    if (h.curveCount() != 50 || h.times.size() != 60 || !(h.value(0, 59) > 0))
        state.SkipWithError("the hydrographs do not cover 50 points at 60 times");
    // As for the map: the exact curves lie within the documented method's 2 % of them, and
    // are not the same numbers.
    const Hydrographs documented = computeHydrographs(d, extensionsOf(false));
    const float last = documented.value(0, 59);
    if (std::fabs(h.value(0, 59) - last) > 0.02f * last || (exact && h.drawdown == documented.drawdown))
        state.SkipWithError("the hydrographs are not the project's");
}
BENCHMARK(BM_Hydrographs50x60)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[2] = {"map 100 x 100", "hydrographs 50 x 60"};
    std::printf("\nExact unconfined against documented (fastest of 5; slowest in brackets):\n");
    for (int k = 0; k < 2; ++k) {
        if (g_seconds[k][0].empty() || g_seconds[k][1].empty())
            continue;
        const auto [dLo, dHi] = std::minmax_element(g_seconds[k][0].begin(), g_seconds[k][0].end());
        const auto [eLo, eHi] = std::minmax_element(g_seconds[k][1].begin(), g_seconds[k][1].end());
        std::printf("  %-20s documented %8.1f ms (%8.1f)  exact %8.1f ms (%8.1f)  ratio %5.1f\n", names[k],
                    *dLo * 1e3, *dHi * 1e3, *eLo * 1e3, *eHi * 1e3, *eLo / *dLo);
    }
    return 0;
}
