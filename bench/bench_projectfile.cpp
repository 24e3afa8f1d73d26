// SPDX-License-Identifier: MIT
// Speed of saving, opening and reporting a large project (50 wells, 100 x 100 grid with results).
#include "model/archive.h"
#include "model/projectfile.h"
#include "report/reportwriter.h"

#include <benchmark/benchmark.h>

#include <sstream>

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

} // namespace

BENCHMARK_MAIN();
