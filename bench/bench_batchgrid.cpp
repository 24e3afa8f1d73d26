// SPDX-License-Identifier: MIT
// What sorvan-batch --recompute --grid computes for a stored project on one processor, and what the accuracy estimate adds to it.
#include "hydraulics/accuracymeasure.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/exactwellfunctions.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "report/reportwriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <sched.h>

namespace {

using namespace sorvan;

// Ten wells scattered over the default region (feet, gallons per minute, minutes: the
// default units), so that their distances to the nodes do not repeat as on the diagonal.
constexpr float kWells[10][3] = {{137, 812, 250}, {264, 233, 180}, {391, 655, 300}, {455, 401, 120}, {512, 938, 210},
                                 {608, 127, 160}, {677, 566, 270}, {749, 302, 140}, {853, 781, 230}, {921, 459, 190}};

// A stored project as sorvan-batch reads it: user units, a project present, no results,
// no extension block (the documented functions).
ProjectData storedProject(int type, int intervals, int wells)
{
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.aquiferType = type;
    d.nx = d.ny = intervals;
    d.wellCount = wells;
    for (int k = 0; k < wells; ++k) {
        d.wellX[std::size_t(k)] = kWells[k][0];
        d.wellY[std::size_t(k)] = kWells[k][1];
        d.wellRate[std::size_t(k)] = kWells[k][2];
    }
    if (!resizeResultArrays(d))
        std::abort();
    d.docFlagA = 1;
    d.resultsValid = 0;
    return d;
}

// The documented computation runs on the processors of the affinity mask: one of them here.
class OneProcessor {
public:
    OneProcessor()
    {
        sched_getaffinity(0, sizeof m_saved, &m_saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &m_saved)) {
                CPU_SET(c, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof m_saved, &m_saved); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_saved;
};

struct Figures {
    std::vector<double> seconds;
    double min() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
    double max() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
    double median() const
    {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
};
std::map<std::string, Figures>& figures()
{
    static std::map<std::string, Figures> f;
    return f;
}

// The drawdown at node (i, j) written out from E1 (Theis) or the Hantush-Jacob integral
// (leaky) with q / (4 pi T), in calculation units: the benchmark computed this project.
double independentDrawdown(const ProjectData& d, int i, int j)
{
    const double x = d.xMin + i * double(d.xMax - d.xMin) / d.nx, y = d.yMin + j * double(d.yMax - d.yMin) / d.ny;
    const double leakage = std::sqrt(double(d.aquitardThickness) * d.transmissivity / d.aquitardK);
    double s = 0;
    for (int k = 0; k < d.wellCount; ++k) {
        const double r = std::max(std::hypot(x - d.wellX[std::size_t(k)], y - d.wellY[std::size_t(k)]), 0.01);
        const double u = double(d.storativity) * r * r / (4 * double(d.transmissivity) * d.pumpingTime);
        const double w = d.aquiferType == kLeakyConfined ? exactLeakyWellFunction(u, r / leakage)
                                                         : exactTheisWellFunction(u);
        s += w * d.wellRate[std::size_t(k)] / (4 * std::numbers::pi * d.transmissivity);
    }
    return s;
}

bool computedTheProject(const ProjectData& d, double tolerance)
{
    for (const auto& [i, j] : {std::pair{d.nx / 3, d.ny / 2}, {d.nx / 2, d.ny / 5}, {d.nx, d.ny}}) {
        const double expected = independentDrawdown(d, i, j);
        if (!(std::fabs(d.node(i, j) - expected) <= tolerance * std::fabs(expected)))
            return false;
    }
    return d.resultsValid == 1;
}

const char* kTypeNames[] = {"", "theis", "unconfined", "leaky"};

// ensureResults as sorvan-batch --recompute runs it (the units conversion, the input
// check, the default options), then the SURFER grid text that --grid writes.
void BM_StoredProject1000(benchmark::State& state)
{
    const int type = int(state.range(0));
    const bool exact = state.range(1) == 1;
    const std::string name = std::string(kTypeNames[type]) + (exact ? " exact" : " documented");
    const ProjectData stored = storedProject(type, 1000, 10);
    ProjectExtensions extensions;
    extensions.wellFunctions.set = exact ? WellFunctionSet::exact : WellFunctionSet::documented;
    ProjectData data;
    const OneProcessor pinned;
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        data = stored;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::string problem = ensureResults(data, extensions, progress);
        const std::string grid = surferGridText(data);
        figures()[name].seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(grid.data());
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // The documented functions are within 1e-6 (Theis) and 20 % (leaky) of the exact ones.
    const double tolerance = exact ? 1e-6 : type == kLeakyConfined ? 0.2 : 1e-5;
    if (!computedTheProject(data, tolerance))
        state.SkipWithError("the project's grid is not the one stated");
    state.SetLabel(name + ", 10 scattered wells, one processor");
}
BENCHMARK(BM_StoredProject1000)
    ->Args({kTheisConfined, 0})
    ->Args({kLeakyConfined, 0})
    ->Args({kTheisConfined, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The status bar's sampled estimate of a stored project against its computation; the
// readout, once checked to have compared the sample.
AccuracyReadout timeEstimate(benchmark::State& state, const std::string& name, ProjectData& data, int wells)
{
    ProjectExtensions extensions;
    NullProgress progress;
    {
        const auto start = std::chrono::steady_clock::now();
        if (!ensureResults(data, extensions, progress).empty())
            std::abort();
        figures()[name + " grid"].seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    AccuracyReadout readout;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        readout = estimateAccuracy(data, extensions);
        figures()[name + " estimate"].seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (!readout.measured || !readout.sampled || !(readout.largestDifference > 0) ||
        readout.comparedValues != std::int64_t(sampledNodes(data.nx, data.ny, wells).size()))
        state.SkipWithError("the estimate did not compare the sample");
    return readout;
}

// A documented leaky project.
void BM_LeakyEstimate(benchmark::State& state)
{
    const int intervals = int(state.range(0));
    const std::string name = "leaky " + std::to_string(intervals);
    ProjectData data = storedProject(kLeakyConfined, intervals, 10);
    const AccuracyReadout readout = timeEstimate(state, name, data, 10);
    state.SetLabel(name + " x " + std::to_string(intervals) + ", " + std::to_string(readout.comparedValues) +
                   " values");
}
BENCHMARK(BM_LeakyEstimate)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A documented Theis project, whose other form is E1: the values cost nanoseconds, the
// evaluation's set-up and threads are what the estimate pays for.
void BM_TheisEstimate(benchmark::State& state)
{
    const int intervals = int(state.range(0));
    const std::string name = "theis " + std::to_string(intervals);
    ProjectData data = storedProject(kTheisConfined, intervals, 10);
    const AccuracyReadout readout = timeEstimate(state, name, data, 10);
    state.SetLabel(name + " x " + std::to_string(intervals) + ", " + std::to_string(readout.comparedValues) +
                   " values");
}
BENCHMARK(BM_TheisEstimate)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

// A documented unconfined project (the initial aquifer, one well or ten), whose other form
// is the exact series: is it cheap enough to run unasked?
void BM_UnconfinedEstimate(benchmark::State& state)
{
    const int intervals = int(state.range(0)), wells = int(state.range(1));
    const std::string name = "unconfined " + std::to_string(intervals) + " " + std::to_string(wells);
    ProjectData data = storedProject(kUnconfined, intervals, wells);
    const AccuracyReadout readout = timeEstimate(state, name, data, wells);
    state.SetLabel(name + ": " + std::to_string(readout.comparedValues) + " values");
}
BENCHMARK(BM_UnconfinedEstimate)
    ->Args({20, 1})
    ->Args({50, 1})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Args({50, 10})
    ->Args({200, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void printFigure(const std::string& name)
{
    const auto f = figures().find(name);
    if (f == figures().end())
        return;
    std::printf("  %-28s %9.1f ms  (median %.1f, max %.1f, %zu runs)\n", name.c_str(), f->second.min() * 1e3,
                f->second.median() * 1e3, f->second.max() * 1e3, f->second.seconds.size());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // SORVAN_BENCH_WRITE_PROJECTS=DIR writes the benchmark's stored projects, to time
    // another build's sorvan-batch --recompute --grid on the same files.
    if (const char* folder = std::getenv("SORVAN_BENCH_WRITE_PROJECTS")) {
        for (const int type : {kTheisConfined, kLeakyConfined}) {
            ProjectData d = storedProject(type, 1000, 10);
            d.docFlagA = 0;
            const std::string path = std::string(folder) + "/" + kTypeNames[type] + "-1000.svp";
            if (!writeProjectFile(path, d, ProjectExtensions{}))
                return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nA stored project, 1000 x 1000, ten scattered wells, one processor (fastest run):\n");
    for (const char* name : {"theis documented", "leaky documented", "theis exact"})
        printFigure(name);
    const auto& f = figures();
    if (f.count("theis documented") && f.count("theis exact"))
        std::printf("  exact / documented Theis: %.2f (goal <= 1.5)\n",
                    f.at("theis exact").min() / f.at("theis documented").min());
    std::printf("\nThe sampled accuracy estimate of a documented leaky project (all processors):\n");
    for (int n : {20, 50, 100, 200, 1000}) {
        const std::string name = "leaky " + std::to_string(n);
        if (!f.count(name + " grid") || !f.count(name + " estimate"))
            continue;
        const double grid = f.at(name + " grid").min(), estimate = f.at(name + " estimate").min();
        std::printf("  %4d x %-4d grid %9.1f ms, estimate %7.2f ms (max %.2f) = %5.2f %% (goal: <= 5 %% from 100 x "
                    "100, <= 20 ms below)\n",
                    n, n, grid * 1e3, estimate * 1e3, f.at(name + " estimate").max() * 1e3, 100 * estimate / grid);
    }
    std::printf("\nThe same estimate of a documented Theis project (all processors):\n");
    for (int n : {20, 100, 1000}) {
        const std::string name = "theis " + std::to_string(n);
        if (!f.count(name + " grid") || !f.count(name + " estimate"))
            continue;
        const double grid = f.at(name + " grid").min(), estimate = f.at(name + " estimate").min();
        std::printf("  %4d x %-4d grid %9.1f ms, estimate %7.3f ms (median %.3f, max %.3f) = %5.2f %%\n", n, n,
                    grid * 1e3, estimate * 1e3, f.at(name + " estimate").median() * 1e3,
                    f.at(name + " estimate").max() * 1e3, 100 * estimate / grid);
    }
    std::printf("\nThe same estimate of a documented unconfined project (all processors):\n");
    for (const auto& [n, wells] : {std::pair{20, 1}, {50, 1}, {100, 1}, {200, 1}, {50, 10}, {200, 10}}) {
        const std::string name = "unconfined " + std::to_string(n) + " " + std::to_string(wells);
        if (!f.count(name + " grid") || !f.count(name + " estimate"))
            continue;
        const double grid = f.at(name + " grid").min(), estimate = f.at(name + " estimate").min();
        std::printf("  %4d x %-4d %2d wells: grid %9.1f ms, estimate %9.2f ms (max %.2f) = %7.1f %%\n", n, n, wells,
                    grid * 1e3, estimate * 1e3, f.at(name + " estimate").max() * 1e3, 100 * estimate / grid);
    }
    return 0;
}
