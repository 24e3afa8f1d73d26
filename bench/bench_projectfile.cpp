// SPDX-License-Identifier: MIT
// Speed of saving, opening and reporting a large project (50 wells, 100 x 100 grid with results).
#include "benchproject.h"
#include "core/numbertext.h"
#include "model/archive.h"
#include "model/projectfile.h"
#include "report/reportwriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

sorvan::ProjectData largeProject()
{
    sorvan::ProjectData data;
    data.nx = data.ny = 100;
    sorvan::initProjectData(data);
    data.wellCount = 50;
    data.resultsValid = 1;
    data.monitorCount = 0;
    for (std::size_t n = 0; n < data.drawdownGrid.size(); ++n)
        data.drawdownGrid[n] = 0.001f * float(n);
    return data;
}

std::string stored(sorvan::ProjectData data)
{
    std::ostringstream out(std::ios::binary);
    sorvan::Archive archive(out);
    sorvan::serializeProject(archive, data);
    return out.str();
}

void BM_StoreProject(benchmark::State& state)
{
    const sorvan::ProjectData data = largeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(stored(data));
}
BENCHMARK(BM_StoreProject);

void BM_LoadProject(benchmark::State& state)
{
    const std::string bytes = stored(largeProject());
    sorvan::ProjectData data = largeProject();
    for (auto _ : state) {
        std::istringstream in(bytes, std::ios::binary);
        sorvan::Archive archive(in);
        data.unitState = sorvan::kUserUnits;
        sorvan::serializeProject(archive, data);
        benchmark::DoNotOptimize(data.drawdownGrid.data());
    }
}
BENCHMARK(BM_LoadProject);

void BM_Report(benchmark::State& state)
{
    sorvan::ProjectData data = largeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorvan::reportText(data));
}
BENCHMARK(BM_Report);

std::string perNumber(double seconds, double numbers)
{
    return std::to_string(int(std::lround(seconds / numbers * 1e9))) + " ns a number";
}

// The grid's values as numbers are written: "%12.3e", one thread. Values from a drawdown
// cone, so the digits and exponents vary as in a real grid; the last text is checked
// against the printf-style formatter once the loop is done.
std::vector<float> coneValues()
{
    const sorvan::ProjectData cone = sorvan::bench::coneProject(199, 10);
    return cone.drawdownGrid;
}

template <bool Fast>
void BM_FormatNumber(benchmark::State& state)
{
    const std::vector<float> values = coneValues();
    std::string text;
    text.reserve(values.size() * 12);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        text.clear();
        for (float v : values) {
            if constexpr (Fast)
                sorvan::appendScientific(text, double(v), 12, 3);
            else
                text += sorvan::formatText("%12.3e", double(v));
        }
        benchmark::DoNotOptimize(text.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string expected;
    for (float v : values)
        expected += sorvan::formatText("%12.3e", double(v));
    if (text != expected)
        state.SkipWithError("the texts differ from the formatter's");
    state.SetLabel(perNumber(seconds, double(values.size()) * double(state.iterations())));
}
BENCHMARK(BM_FormatNumber<true>)->Name("BM_FormatNumber/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatNumber<false>)->Name("BM_FormatNumber/formatText")->Unit(benchmark::kMillisecond);

// Report, grid block and project file of one large grid with results, all threads, in
// memory: the batch's --report --grid --save without the disk.
void BM_ReportGridSave(benchmark::State& state)
{
    const int intervals = int(state.range(0));
    sorvan::ProjectData data = sorvan::bench::coneProject(intervals, 10);
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bytes = sorvan::reportText(data).size() + sorvan::surferGridText(data).size() + stored(data).size();
        benchmark::DoNotOptimize(bytes);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double numbers = 3.0 * double(data.drawdownGrid.size());
    // Each of the three holds every node as a 12-character number.
    if (bytes < std::size_t(numbers) * 12)
        state.SkipWithError("an output is shorter than its numbers");
    state.SetLabel(perNumber(seconds, numbers * double(state.iterations())) + " (all threads)");
}
BENCHMARK(BM_ReportGridSave)->Arg(1000)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
