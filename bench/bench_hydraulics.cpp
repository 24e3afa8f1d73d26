// SPDX-License-Identifier: MIT
// Speed of the well functions and of the grid computation: threads and the value cache side by side.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/maptimes.h"
#include "core/usablecpus.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "hydraulics/wellfunctions.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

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

// Per-call figures. The argument is read from a volatile variable and the result stored
// to one on every iteration, so the compiler can neither fold the call into a constant,
// hoist it out of the loop nor drop it; once the loop is done, the last result is checked
// against the independent value of the stated argument, so a benchmark that evaluated
// anything else is reported as failed instead of printing a figure.
struct PerCall {
    std::string name;
    double nanoseconds;
};
std::vector<PerCall>& perCallFigures()
{
    static std::vector<PerCall> figures;
    return figures;
}

template <typename Call>
void timeCalls(benchmark::State& state, const std::string& name, double expected, double tolerance, Call call)
{
    volatile double result = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        result = call();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double got = result;
    if (!(std::fabs(got - expected) <= tolerance)) {
        state.SkipWithError(("evaluated " + std::to_string(got) + ", expected " + std::to_string(expected)).c_str());
        return;
    }
    state.SetLabel(name);
    auto& figures = perCallFigures();
    const auto known = std::find_if(figures.begin(), figures.end(), [&](const PerCall& f) { return f.name == name; });
    if (known == figures.end())
        figures.push_back({name, ns});
    else
        known->nanoseconds = std::min(known->nanoseconds, ns);
}

// Short calls repeat, and the fastest repetition is the one that got the machine to itself.
void perCallRepetitions(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

struct OneArgument {
    const char* name;
    float x;
    double expected, tolerance;  // absolute
};

// E1 of the float nearest u (mpmath e1, 20 digits), within the documented error bounds.
const OneArgument kTheisCalls[] = {
    {"theis u=1e-4", 1e-4f, 8.6332247298343045, 3e-7},
    {"theis u=0.5", 0.5f, 0.55977359477616081, 3e-7},
    {"theis u=5", 5.0f, 0.0011482955912753258, 2e-10},
};

void BM_TheisWellFunction(benchmark::State& state)
{
    const OneArgument& c = kTheisCalls[state.range(0)];
    volatile float u = c.x;
    timeCalls(state, c.name, c.expected, c.tolerance, [&] { return theisWellFunction(u); });
}
BENCHMARK(BM_TheisWellFunction)->DenseRange(0, 2)->Apply(perCallRepetitions);

struct TwoArguments {
    const char* name;
    float u, rOverB;
    double expected;  // the worked value of the row, to two decimals
};

const TwoArguments kLeakyCalls[] = {
    {"leaky row 2", 0.1f, 3.0f, 0.07},  {"leaky row 4", 0.001f, 0.5f, 1.85}, {"leaky row 5", 1.0f, 0.5f, 0.21},
    {"leaky row 6", 0.2f, 0.1f, 1.22},  {"leaky row 7", 0.2f, 1.0f, 0.74},   {"leaky row 9", 0.03f, 0.5f, 1.80},
};

void BM_LeakyWellFunction(benchmark::State& state)
{
    const TwoArguments& c = kLeakyCalls[state.range(0)];
    volatile float u = c.u, rOverB = c.rOverB;
    timeCalls(state, c.name, c.expected, 0.005, [&] { return leakyWellFunction(u, rOverB); });
}
BENCHMARK(BM_LeakyWellFunction)->DenseRange(0, 5)->Apply(perCallRepetitions);

// mpmath erfc, besseli(0, x), besselk(0, x) at 20 digits; tolerances from the documented bounds.
const OneArgument kErfcCalls[] = {{"erfc x=0.5", 0.5f, 0.47950012218695346, 5e-7},
                                  {"erfc x=-1.5", -1.5f, 1.9661051464753107, 5e-7}};
const OneArgument kI0Calls[] = {{"I0 x=1", 1.0f, 1.2660658777520083, 3e-7},
                                {"I0 x=5", 5.0f, 27.239871823604447, 1e-5}};
const OneArgument kK0Calls[] = {{"K0 x=1", 1.0f, 0.42102443824070833, 2e-7},
                                {"K0 x=5", 5.0f, 0.0036910983340425943, 2e-9}};

template <double (*F)(float), const OneArgument* Table>
void BM_Special(benchmark::State& state)
{
    const OneArgument& c = Table[state.range(0)];
    volatile float x = c.x;
    timeCalls(state, c.name, c.expected, c.tolerance, [&] { return F(x); });
}
BENCHMARK(BM_Special<erfcApprox, kErfcCalls>)->Name("BM_ErfcApprox")->DenseRange(0, 1)->Apply(perCallRepetitions);
BENCHMARK(BM_Special<besselI0, kI0Calls>)->Name("BM_BesselI0")->DenseRange(0, 1)->Apply(perCallRepetitions);
BENCHMARK(BM_Special<besselK0, kK0Calls>)->Name("BM_BesselK0")->DenseRange(0, 1)->Apply(perCallRepetitions);

// s_D of the documented algorithm evaluated independently (mpmath, 20 digits, roots by
// bisection, K0 exact); the double-precision terms agree to about 1e-8.
struct UnconfinedCall {
    const char* name;
    double ts, beta, sigma, expected;
};
const UnconfinedCall kUnconfinedCalls[] = {
    {"unconfined ts=10 beta=0.01", 10, 0.01, 0.001, 2.60531535579997},
    {"unconfined ts=10 beta=1e-6", 10, 1e-6, 0.001, 3.13114278571698},
};

void BM_UnconfinedWellFunction(benchmark::State& state)
{
    const UnconfinedCall& c = kUnconfinedCalls[state.range(0)];
    volatile double ts = c.ts, beta = c.beta, sigma = c.sigma;
    timeCalls(state, c.name, c.expected, 1e-6 * c.expected, [&] { return unconfinedWellFunction(ts, beta, sigma); });
}
BENCHMARK(BM_UnconfinedWellFunction)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond)->Apply(perCallRepetitions);

// What one more distinct distance costs a grid whose eigenvalues are shared (ts = 10,
// beta = 0.01, sigma = 0.001 as above), and the floor it is measured against: the 12 x 30
// double-precision K0 evaluations of its terms alone.
void BM_UnconfinedSharedRoots(benchmark::State& state)
{
    const UnconfinedCall& c = kUnconfinedCalls[0];
    const UnconfinedRoots roots(c.ts * c.beta, c.sigma, unconfinedTermCount(c.beta));
    const double* weights = stehfestWeights12().data();
    volatile double ts = c.ts, beta = c.beta;
    timeCalls(state, "unconfined shared roots beta=0.01", c.expected, 1e-6 * c.expected,
              [&] { return roots.wellFunction(ts, beta, weights); });
}
BENCHMARK(BM_UnconfinedSharedRoots)->Unit(benchmark::kMicrosecond)->Apply(perCallRepetitions);

// The arguments of those K0 evaluations: gamma = sqrt(beta eps^2 + p) for every term.
std::vector<double> unconfinedGammas(const UnconfinedCall& c)
{
    std::vector<double> gammas;
    for (int i = 1; i <= kStehfestTerms; ++i) {
        const double p = i * 0.69314718055994530942 / c.ts;
        const double w = p / (c.beta * c.sigma + 1e-9 * p);
        double eps = 0;
        for (int n = 1; n <= unconfinedTermCount(c.beta); ++n) {
            eps = solveEigenvalue(w, n == 1 ? firstEigenvalueStart(w) : eps + 3.14159265358979323846).value;
            gammas.push_back(std::min(std::sqrt(c.beta * eps * eps + p), 708.0));
        }
    }
    return gammas;
}

void BM_K0OfOneDistance(benchmark::State& state)
{
    const std::vector<double> gammas = unconfinedGammas(kUnconfinedCalls[0]);
    double expected = 0;
    for (double g : gammas)
        expected += unconfinedBesselK0(g);
    const double* volatile data = gammas.data();
    timeCalls(state, "12 x 30 K0 (double)", expected, 0, [&] {
        const double* g = data;
        double sum = 0;
        for (std::size_t n = 0; n < gammas.size(); ++n)
            sum += unconfinedBesselK0(g[n]);
        return sum;
    });
}
BENCHMARK(BM_K0OfOneDistance)->Unit(benchmark::kMicrosecond)->Apply(perCallRepetitions);

// The default project in calculation units, as the program computes it. Extra wells, each
// pumping 100, are scattered: on the default diagonal their distances to the nodes repeat,
// which the value cache turns into look-ups no real well field gives.
ProjectData defaultProject(int aquiferType, int intervals, int wells)
{
    constexpr float kScattered[9][2] = {{137, 812}, {264, 233}, {391, 655}, {455, 401}, {512, 938},
                                        {608, 127}, {677, 566}, {749, 302}, {853, 781}};
    ProjectData data;
    data.aquiferType = aquiferType;
    data.nx = data.ny = intervals;
    data.wellCount = wells;
    for (int k = 1; k < wells; ++k) {
        data.wellX[std::size_t(k)] = kScattered[(k - 1) % 9][0];
        data.wellY[std::size_t(k)] = kScattered[(k - 1) % 9][1];
        data.wellRate[std::size_t(k)] = 100;
    }
    initProjectData(data);
    useCalculationUnits(data);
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
        benchmark::DoNotOptimize(data.drawdownGrid.data());
        auto [entry, fresh] = secondsPerRun().try_emplace(name, t);
        if (!fresh && t.wall < entry->second.wall)
            entry->second = t;
    }
    state.counters["threads"] = options.threads > 0 ? options.threads : double(usableCpuCount());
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

// The threaded efficiency (speed-up / threads) of the large unconfined case.
void BM_GridThreadsTenWells400(benchmark::State& state)
{
    const int threads = int(state.range(0));
    runGrid(state, "ten wells 400 threads " + std::to_string(threads), kUnconfined, 400, 10,
            withThreads(threads, ValueCache::on));
}
BENCHMARK(BM_GridThreadsTenWells400)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

// Theis on a grid of 200 x 200: where starting threads pays.
void BM_GridTheis200Threads(benchmark::State& state)
{
    const int threads = int(state.range(0));
    runGrid(state, "theis 200 threads " + std::to_string(threads), kTheisConfined, 200, 1,
            withThreads(threads, ValueCache::off));
}
BENCHMARK(BM_GridTheis200Threads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(0.3);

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

// The map at five times (sorvan-batch --map-times) for ten wells: Theis and leaky at
// 501 x 501, exact leaky at 201 x 201. Arguments: type, intervals, exact functions.
void BM_MapTimes(benchmark::State& state)
{
    const int type = int(state.range(0));
    ProjectData data = defaultProject(type, int(state.range(1)), 10);
    data.docFlagA = 1;
    data.resultsValid = 0;
    ProjectExtensions extensions;
    if (state.range(2))
        extensions.wellFunctions.set = WellFunctionSet::exact;
    const std::vector<float> times = {0.05f, 0.2f, 1, 4, 20};
    std::vector<std::vector<float>> grids;
    for (auto _ : state) {
        const std::string problem = computeGridsAtTimes(data, extensions, times, grids);
        benchmark::DoNotOptimize(grids.data());
        if (!problem.empty())
            state.SkipWithError(problem.c_str());
    }
    // Proof that every time was computed: each grid is the map of the project at that time.
    NullProgress progress;
    ProjectData at;
    for (std::size_t k = 0; k < times.size(); ++k)
        if (grids.size() != times.size() || !computeProjectAtTime(data, extensions, times[k], at, progress).empty() ||
            grids[k] != at.drawdownGrid || (k > 0 && grids[k] == grids[k - 1]))
            state.SkipWithError("the grids are not the maps of the five times");
    state.SetLabel(std::string(kTypeNames[type]) + (state.range(2) ? " exact" : ""));
}
BENCHMARK(BM_MapTimes)
    ->Args({1, 500, 0})
    ->Args({3, 500, 0})
    ->Args({3, 200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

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

    std::printf("\nPer call (fastest repetition, stated argument checked):\n");
    for (const PerCall& f : perCallFigures())
        std::printf("  %-32s %10.1f ns\n", f.name.c_str(), f.nanoseconds);

    const auto& figures = perCallFigures();
    const auto figure = [&](const char* name) {
        const auto f = std::find_if(figures.begin(), figures.end(), [&](const PerCall& p) { return p.name == name; });
        return f == figures.end() ? 0.0 : f->nanoseconds;
    };
    if (figure("12 x 30 K0 (double)") > 0)
        std::printf("\nunconfined s_D per distinct distance (shared roots) / its 12 x NT K0: %.2f (goal <= 2)\n",
                    figure("unconfined shared roots beta=0.01") / figure("12 x 30 K0 (double)"));
    const auto& runs = secondsPerRun();
    const auto one = runs.find("ten wells 400 threads 1");
    if (one != runs.end()) {
        std::printf("\nThreaded efficiency, unconfined 400x400 ten wells (speed-up / threads; goal >= 0.9 at 4):\n");
        for (int threads : {2, 4, 8}) {
            const auto t = runs.find("ten wells 400 threads " + std::to_string(threads));
            if (t != runs.end() && t->second.wall > 0)
                std::printf("  %d threads: %.2f  (%.4g s -> %.4g s)\n", threads,
                            one->second.wall / t->second.wall / threads, one->second.wall, t->second.wall);
        }
    }

    std::printf("\nSpeed-ups (%d usable processors):\n", usableCpuCount());
    printRatio("unconfined 100x100, 2 threads vs 1 (no cache)", "unconfined 100 cache 0 threads 1",
               "unconfined 100 cache 0 threads 2");
    printRatio("unconfined 100x100, all threads vs 1 (no cache)", "unconfined 100 cache 0 threads 1",
               "unconfined 100 cache 0 threads 0");
    printRatio("unconfined 100x100, 2 threads vs 1 (cache)", "unconfined 100 cache 1 threads 1",
               "unconfined 100 cache 1 threads 2");
    printRatio("unconfined 100x100, all threads vs 1 (cache)", "unconfined 100 cache 1 threads 1",
               "unconfined 100 cache 1 threads 0");
    for (int threads : {2, 4, 8, 0})
        printRatio(("theis 200x200, " + std::to_string(threads) + " threads vs 1 (0: chosen)").c_str(),
                   "theis 200 threads 1", "theis 200 threads " + std::to_string(threads));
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
