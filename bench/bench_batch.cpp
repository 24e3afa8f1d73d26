// SPDX-License-Identifier: MIT
// Whole sorvan-batch runs as a user starts them (--recompute --grid) on 1, 2 and 4 processors, and a Theis grid against vectorised E1 in Python.
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace sorvan;

// SORVAN_BATCH names another sorvan-batch to time (an earlier build, for a before figure).
std::string batchProgram()
{
    const char* other = std::getenv("SORVAN_BATCH");
    return other ? other : SORVAN_BATCH_PROGRAM;
}

const std::string& scratchFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/sorvan-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return folder;
}

// The project of File, New with the given aquifer type and grid, and ten wells k = 0..9 at
// (100 + 83k, 900 - 71k) pumping 50 + 10k in its units (US gal/min).
std::string tenWellProject(int type, int intervals)
{
    const std::string path = scratchFolder() + "/ten-wells-" + std::to_string(type) + "-" + std::to_string(intervals) + ".svp";
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.aquiferType = type;
    d.nx = d.ny = intervals;
    if (!resizeResultArrays(d))
        std::abort();
    if (type == kUnconfined)
        d.transmissivity = d.horizontalK * d.aquiferThickness;
    d.wellCount = 10;
    for (int k = 0; k < 10; ++k) {
        d.wellX[std::size_t(k)] = float(100 + 83 * k);
        d.wellY[std::size_t(k)] = float(900 - 71 * k);
        d.wellRate[std::size_t(k)] = float(50 + 10 * k);
    }
    if (!writeProjectFile(path, d, ProjectExtensions{}).ok())
        std::abort();
    return path;
}

// Runs the program with its arguments on the first `cores` processors this process may
// use; the wall-clock seconds, or -1 when it failed.
double runOnCores(int cores, const std::vector<std::string>& arguments)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cores; ++c)
        if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &chosen);
            ++taken;
        }
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof chosen, &chosen);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Node (i, j) of a SURFER text grid (rows of constant y from the bottom, x along a row).
double gridNode(const std::string& text, int i, int j)
{
    std::istringstream in(text);
    std::string tag;
    int columns = 0, rows = 0;
    double skip = 0;
    in >> tag >> columns >> rows;
    for (int k = 0; k < 6; ++k)
        in >> skip;
    double value = 0;
    for (long n = 0; n <= long(j) * columns + i; ++n)
        in >> value;
    return value;
}

// The Theis drawdown of the ten wells at a point, independently: calculation units feet
// and minutes (1 US gal = 0.1337 ft3, 1 day = 1440 min), W = E1 = -Ei(-u) from the
// standard library.
double tenWellTheis(double x, double y, double storativity = 1e-4)
{
    const double t = 220, transmissivity = 1000.0 / 1440;
    double s = 0;
    for (int k = 0; k < 10; ++k) {
        const double dx = x - (100 + 83 * k), dy = y - (900 - 71 * k);
        const double u = storativity * (dx * dx + dy * dy) / (4 * transmissivity * t);
        s += (50 + 10 * k) * 0.1337 / (4 * M_PI * transmissivity) * -std::expint(-u);
    }
    return s;
}

struct Spread {
    double best = 1e30, worst = 0;
    int runs = 0;
};
std::map<std::string, Spread>& spreads()
{
    static std::map<std::string, Spread> all;
    return all;
}

// Times whole runs; the first run's grid is checked by check(text) outside the timing.
template <typename Check>
void timeRuns(benchmark::State& state, const std::string& name, int cores, const std::string& project, Check check)
{
    const std::string grid = scratchFolder() + "/" + name + ".grd";
    const std::vector<std::string> arguments{batchProgram(), project, "--recompute", "--grid", grid};
    Spread& spread = spreads()[name];
    for (auto _ : state) {
        const double seconds = runOnCores(cores, arguments);
        if (seconds < 0) {
            state.SkipWithError("sorvan-batch failed");
            return;
        }
        state.SetIterationTime(seconds);
        spread.best = std::min(spread.best, seconds);
        spread.worst = std::max(spread.worst, seconds);
        ++spread.runs;
    }
    if (const std::string problem = check(fileText(grid)); !problem.empty())
        state.SkipWithError(problem.c_str());
}

std::string& unconfinedGridOfOneCore()
{
    static std::string text;
    return text;
}

void BM_BatchUnconfinedTenWells400(benchmark::State& state)
{
    const int cores = int(state.range(0));
    static const std::string project = tenWellProject(kUnconfined, 400);
    timeRuns(state, "unconfined 400 x 400, " + std::to_string(cores) + " cores", cores, project,
             [&](const std::string& text) -> std::string {
                 if (text.size() < 1000000)
                     return "no grid written";
                 // The initial unconfined aquifer (T = 50 x 20 ft2/day, S = 1e-4, Sy = 0.1):
                 // delayed yield puts the drawdown between Theis with Sy and Theis with S.
                 for (const auto& [i, j] : {std::pair{44, 360}, {139, 200}, {200, 200}, {400, 0}}) {
                     const double x = 2.5 * i, y = 2.5 * j, got = gridNode(text, i, j);
                     if (!(got >= tenWellTheis(x, y, 0.1) * (1 - 6e-4) && got <= tenWellTheis(x, y) * 1.02))
                         return "node (" + std::to_string(i) + ", " + std::to_string(j) + ") is " +
                                std::to_string(got) + ", not between the Theis drawdowns of Sy and S";
                 }
                 // Every processor count writes the same grid.
                 if (cores == 1)
                     unconfinedGridOfOneCore() = text;
                 else if (text != unconfinedGridOfOneCore())
                     return "the grid differs from that of one core";
                 return {};
             });
}
BENCHMARK(BM_BatchUnconfinedTenWells400)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BatchTheisTenWells1000(benchmark::State& state)
{
    static const std::string project = tenWellProject(kTheisConfined, 1000);
    timeRuns(state, "Theis 1000 x 1000, 1 core", 1, project, [](const std::string& text) -> std::string {
        // Nodes at x = 0, 347, 1000 and y = 0, 500, 1000 (the initial region is 1000 x 1000).
        for (const auto& [i, j] : {std::pair{0, 0}, {347, 500}, {1000, 1000}, {500, 347}}) {
            const double expected = tenWellTheis(i, j);
            const double got = gridNode(text, i, j);
            // The grid holds four digits ("%12.3e").
            if (!(std::fabs(got - expected) <= 6e-4 * expected))
                return "node (" + std::to_string(i) + ", " + std::to_string(j) + ") is " + std::to_string(got) +
                       ", expected " + std::to_string(expected);
        }
        return {};
    });
}
BENCHMARK(BM_BatchTheisTenWells1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same grid by scipy.special.exp1 over numpy arrays, in one Python process (Debian's
// python3, which has scipy); the script prints its own compute time and a node to check.
double g_pythonSeconds = 0, g_pythonProcessSeconds = 0;
void BM_PythonExp1TenWells1000(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string out = scratchFolder() + "/python.txt";
        const std::string command = "/usr/bin/python3 " SORVAN_BENCH_DIR "/theisgrid.py > " + out + " 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("no python3 with numpy and scipy");
            return;
        }
        const double process = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::istringstream in(fileText(out));
        double seconds = 0, node = 0;
        in >> seconds >> node;
        if (!(std::fabs(node - tenWellTheis(347, 500)) <= 1e-9 * node)) {
            state.SkipWithError("the script computed another grid");
            return;
        }
        state.SetIterationTime(seconds);
        g_pythonSeconds = g_pythonSeconds > 0 ? std::min(g_pythonSeconds, seconds) : seconds;
        g_pythonProcessSeconds = g_pythonProcessSeconds > 0 ? std::min(g_pythonProcessSeconds, process) : process;
    }
}
BENCHMARK(BM_PythonExp1TenWells1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& all = spreads();
    for (const auto& [name, s] : all)
        std::printf("%-28s best %8.1f ms, worst %8.1f ms over %d runs\n", name.c_str(), 1e3 * s.best, 1e3 * s.worst,
                    s.runs);
    const auto one = all.find("unconfined 400 x 400, 1 cores");
    for (const char* n : {"unconfined 400 x 400, 2 cores", "unconfined 400 x 400, 4 cores"})
        if (const auto other = all.find(n); one != all.end() && other != all.end())
            std::printf("%s: %.2fx one core (best runs)\n", n, one->second.best / other->second.best);
    if (const auto theis = all.find("Theis 1000 x 1000, 1 core"); theis != all.end() && g_pythonSeconds > 0)
        std::printf("Theis 1000 x 1000 whole process: %.2f of scipy's compute time (%.1f ms), %.2f of its whole process\n",
                    theis->second.best / g_pythonSeconds, 1e3 * g_pythonSeconds,
                    theis->second.best / g_pythonProcessSeconds);
    return 0;
}
