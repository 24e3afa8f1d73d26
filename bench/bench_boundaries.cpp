// SPDX-License-Identifier: MIT
// What image wells cost: the default unconfined project in a strip against the same project without boundaries.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/imagewells.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace sorvan;

// The default project as unconfined (T = Kh b = 1000), one well at (500, 500).
ProjectData defaultUnconfined()
{
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.aquiferType = kUnconfined;
    d.transmissivity = d.horizontalK * d.aquiferThickness;
    // In calculation units, as the program computes it.
    useCalculationUnits(d);
    return d;
}

// The strip: a fault (no-flow) at x = 100 and a river (constant head) at x = 900.
Boundaries strip()
{
    Boundaries b;
    b.lines = {{BoundaryKind::noFlow, 100, 0, 100, 1000}, {BoundaryKind::constantHead, 900, 0, 900, 1000}};
    return b;
}

struct Run {
    double seconds = 1e300;  // fastest run
    int images = 0;
    std::int64_t evaluations = 0;  // node-source pairs
    std::size_t distinct = 0;      // distinct distances among them
};
std::map<std::string, Run>& runs()
{
    static std::map<std::string, Run> r;
    return r;
}

// The node-source pairs of a computed project and how many distinct distances they hold
// (the keys of the value table, distances below 0.01 sharing one).
void countDistances(const ProjectData& d, const Boundaries& lines, Run& run)
{
    std::string problem;
    const ImageSystem system = ImageSystem::build(lines.lines, d, problem);
    std::vector<ImageSource> sources = {{d.wellX[0], d.wellY[0], 1}};
    for (int g = 0, count = 0; !system.empty() && count < lines.imagesUsed; ++g) {
        const std::size_t before = sources.size();
        system.appendImages(d.wellX[0], d.wellY[0], g, sources);
        count += int(sources.size() - before);
    }
    std::unordered_set<std::uint32_t> distances;
    const float dx = (d.xMax - d.xMin) / float(d.nx), dy = (d.yMax - d.yMin) / float(d.ny);
    run.evaluations = 0;
    for (int i = 0; i <= d.nx; ++i)
        for (int j = 0; j <= d.ny; ++j) {
            if (isBlankDrawdown(d.node(i, j)))
                continue;
            const float x = gridNodePosition(d.xMin, i, dx), y = gridNodePosition(d.yMin, j, dy);
            for (const ImageSource& s : sources) {
                const float r = std::max(float(std::hypot(s.x - x, s.y - y)), 0.01f);
                distances.insert(std::bit_cast<std::uint32_t>(r));
                ++run.evaluations;
            }
        }
    run.distinct = distances.size();
}

void BM_DefaultUnconfined(benchmark::State& state)
{
    const bool withStrip = state.range(0) == 1;
    const std::string name = withStrip ? "strip" : "none";
    ProjectData d = defaultUnconfined();
    ProjectExtensions extensions;
    extensions.boundaries = withStrip ? strip() : Boundaries{};
    const Boundaries& lines = extensions.boundaries;
    NullProgress progress;
    Run& run = runs()[name];
    for (auto _ : state) {
        d.resultsValid = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool computed = computeDrawdownGrid(d, progress, {.extensions = &extensions});
        run.seconds = std::min(run.seconds,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(computed);
    }
    // The arguments were evaluated: the river's nodes hold no drawdown, the well's node that
    // of the unconfined solution at 0.01 (less the images' share in the strip).
    const float atWell = float(wellDrawdown(d, d.wellRate[0], 0.01f, d.pumpingTime));
    if (withStrip) {
        const bool river = std::fabs(d.node(45, 25)) <= 1e-5f * d.drawdownMax;
        if (!river || !(d.node(25, 25) < atWell) || lines.imagesUsed < 2 || lines.imageLimitReached) {
            state.SkipWithError("the strip was not computed");
            return;
        }
    } else if (std::fabs(d.node(25, 25) - atWell) > 1e-6f * atWell) {
        state.SkipWithError("the project was not computed");
        return;
    }
    run.images = lines.imagesUsed;
    countDistances(d, lines, run);
    state.SetLabel(name + ", " + std::to_string(run.images) + " images per well");
}
BENCHMARK(BM_DefaultUnconfined)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto none = runs().find("none"), strip = runs().find("strip");
    if (none == runs().end() || strip == runs().end())
        return 0;
    std::printf("\nDefault unconfined 50x50, strip (fault x=100, river x=900) vs no boundaries:\n");
    std::printf("  images per well                  %10d\n", strip->second.images);
    std::printf("  node-source pairs                %10lld vs %lld   ratio %6.2f\n",
                (long long)strip->second.evaluations, (long long)none->second.evaluations,
                double(strip->second.evaluations) / double(none->second.evaluations));
    std::printf("  distinct distances               %10zu vs %zu   ratio %6.2f\n", strip->second.distinct,
                none->second.distinct, double(strip->second.distinct) / double(none->second.distinct));
    std::printf("  time (fastest run)               %10.1f ms vs %.1f ms   ratio %6.2f\n",
                strip->second.seconds * 1e3, none->second.seconds * 1e3, strip->second.seconds / none->second.seconds);
    // Each distinct distance is computed once; far ones (large beta) are the cheaper ones.
    std::printf("  time per distinct distance       %10.1f us vs %.1f us\n",
                strip->second.seconds * 1e6 / double(strip->second.distinct),
                none->second.seconds * 1e6 / double(none->second.distinct));
    return 0;
}
