// SPDX-License-Identifier: MIT
// The dewatering design of 20 wells against 50 points (40 targets, 10 limits), as sorvan-batch --design solves it.
#include "hydraulics/designsolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace sorvan;

// The default project (feet, gal/min, minutes, T = 1000 ft2/day) of the given aquifer type in
// user units, as read from a file: 20 wells on a ring of 150 ft around a pit at (500, 500),
// 40 control points inside it, 10 limit points on a ring of 900 ft.
ProjectData project(int aquiferType, ProjectExtensions& extensions)
{
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.aquiferType = aquiferType;
    if (aquiferType == kUnconfined)
        d.transmissivity = d.horizontalK * d.aquiferThickness;
    d.wellCount = 20;
    DewateringDesign& design = extensions.design;
    for (int k = 0; k < 20; ++k) {
        const double angle = 2 * 3.141592653589793 * k / 20;
        const std::size_t w = std::size_t(k);
        d.wellName[w] = "W" + std::to_string(k + 1);
        d.wellX[w] = float(500 + 150 * std::cos(angle));
        d.wellY[w] = float(500 + 150 * std::sin(angle));
        d.wellRate[w] = 50;
        design.wells.push_back({ k, 400 });
    }
    for (int c = 0; c < 40; ++c) {
        const double angle = 0.9 * c, radius = 10.0 + 2.3 * c;
        design.controlPoints.push_back({ "C" + std::to_string(c + 1), float(500 + radius * std::cos(angle)),
                                         float(500 + radius * std::sin(angle)), c % 3 == 0 ? 6.0f : 5.0f });
    }
    for (int l = 0; l < 10; ++l) {
        const double angle = 2 * 3.141592653589793 * (l + 0.3) / 10;
        design.limitPoints.push_back({ "L" + std::to_string(l + 1), float(500 + 900 * std::cos(angle)),
                                       float(500 + 900 * std::sin(angle)), l == 2 ? 2.4f : 3.0f });
    }
    return d;
}

void run(benchmark::State& state, int aquiferType)
{
    ProjectExtensions extensions;
    const ProjectData d = project(aquiferType, extensions);
    // Proof that the arguments are solved: every target met within every limit, all 20
    // rates and 50 points in the answer, checked by the engine's recomputation.
    const DesignSolution check = solveDesign(d, extensions);
    if (!check.problem.empty() || !check.feasible || check.rates.size() != 20
        || check.controlPoints.size() + check.limitPoints.size() != 50) {
        state.SkipWithError((check.problem + check.message).c_str());
        return;
    }
    static bool said[4] = {};
    if (!said[aquiferType] && (said[aquiferType] = true))
        std::printf("# aquifer %d: total %.6g gal/min, largest violation %.3g ft; %s\n", aquiferType, check.totalRate,
                check.largestViolation, check.message.c_str());
    for (auto _ : state) {
        const DesignSolution s = solveDesign(d, extensions);
        benchmark::DoNotOptimize(s.rates.data());
    }
}

void BM_DesignTheis20x50(benchmark::State& state) { run(state, kTheisConfined); }
void BM_DesignLeaky20x50(benchmark::State& state) { run(state, kLeakyConfined); }
void BM_DesignUnconfined20x50(benchmark::State& state) { run(state, kUnconfined); }
BENCHMARK(BM_DesignTheis20x50)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_DesignLeaky20x50)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_DesignUnconfined20x50)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
