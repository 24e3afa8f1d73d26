// SPDX-License-Identifier: MIT
// What the exact well functions cost: per call, and the 200 x 200 leaky map in exact against documented mode.
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/wellfunctions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sorvan;

// A leaky aquifer an hour after pumping starts, in calculation units (ft, min): over the
// map u runs from 1e-8 to 3 and r/B from 0 to 2.6, the middle rows of the approximation
// included. One well off the centre, so that few distances repeat by symmetry.
ProjectData leakyMap(int intervals)
{
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.aquiferType = kLeakyConfined;
    d.unitState = kCalculationUnits;
    d.transmissivity = 1.4f;
    d.storativity = 0.001f;
    d.aquitardK = 3.5e-5f;
    d.aquitardThickness = 10;
    d.pumpingTime = 60;
    d.nx = d.ny = intervals;
    d.wellX[0] = 430;
    d.wellY[0] = 560;
    d.wellRate[0] = 30;
    if (!resizeResultArrays(d))
        std::abort();
    return d;
}

ProjectExtensions withSet(WellFunctionSet set)
{
    ProjectExtensions e;
    e.wellFunctions.set = set;
    return e;
}

bool computeMap(ProjectData& d, ProjectExtensions e, GridOptions options)
{
    NullProgress progress;
    options.extensions = &e;
    return computeDrawdownGrid(d, progress, options);
}

// Once, outside the timing: node (60, 140) holds the set's own function of its distance,
// so the benchmark provably evaluates what it names.
void checkNode(const ProjectData& d, WellFunctionSet set)
{
    const float x = float(d.xMin + 60 * ((d.xMax - d.xMin) / float(d.nx)));
    const float y = float(d.yMin + 140 * ((d.yMax - d.yMin) / float(d.ny)));
    const double r = std::hypot(double(d.wellX[0]) - x, double(d.wellY[0]) - y);
    const float rOverB = float(r / std::sqrt(double(d.aquitardThickness) * d.transmissivity / d.aquitardK));
    const double u = double(d.storativity) * float(r) * float(r) * 0.25 / d.transmissivity / d.pumpingTime;
    const double w = set == WellFunctionSet::exact ? exactLeakyWellFunction(u, rOverB)
                                                   : leakyWellFunction(float(u), rOverB);
    const double expected = w * d.wellRate[0] * 0.07957728545963841 / d.transmissivity;
    const double node = d.node(60, 140);
    if (!(std::fabs(node - expected) <= 1e-6 * std::fabs(expected))) {
        std::fprintf(stderr, "bench_wellfunctions: node %.9g, expected %.9g\n", node, expected);
        std::abort();
    }
}

// Arg 0: documented, 1: exact; second arg: threads (0 = one per hardware thread).
void BM_LeakyMap200(benchmark::State& state)
{
    const WellFunctionSet set = state.range(0) == 1 ? WellFunctionSet::exact : WellFunctionSet::documented;
    GridOptions options;
    options.threads = int(state.range(1));
    const ProjectExtensions extensions = withSet(set);
    ProjectData d = leakyMap(200);
    if (!computeMap(d, extensions, options))
        std::abort();
    checkNode(d, set);
    for (auto _ : state) {
        d.resultsValid = 0;
        benchmark::DoNotOptimize(computeMap(d, extensions, options));
        benchmark::ClobberMemory();
    }
    state.SetLabel(set == WellFunctionSet::exact ? "exact" : "documented");
}
BENCHMARK(BM_LeakyMap200)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Per call, over a spread of arguments: u from 1e-6 to 3, r/B from 0.01 to 2.5.
std::vector<std::pair<double, double>> leakyArguments()
{
    std::vector<std::pair<double, double>> a;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 8; ++j)
            a.push_back({1e-6 * std::pow(3e6, i / 15.0), 0.01 * std::pow(250.0, j / 7.0)});
    return a;
}

void BM_ExactLeakyWellFunction(benchmark::State& state)
{
    const auto arguments = leakyArguments();
    if (std::fabs(exactLeakyWellFunction(0.2, 0.6) - 0.99641208292682850) > 1e-12)
        std::abort();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& a = arguments[k++ % arguments.size()];
        benchmark::DoNotOptimize(exactLeakyWellFunction(a.first, a.second));
    }
}
BENCHMARK(BM_ExactLeakyWellFunction);

void BM_ExactTheisWellFunction(benchmark::State& state)
{
    if (std::fabs(exactTheisWellFunction(1) - 0.21938393439552027) > 1e-15)
        std::abort();
    double u = 1e-6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exactTheisWellFunction(u));
        u = u < 50 ? u * 1.37 : 1e-6;
    }
}
BENCHMARK(BM_ExactTheisWellFunction);

}  // namespace

BENCHMARK_MAIN();
