// SPDX-License-Identifier: MIT
// The drawdown model as a fit uses it: one evaluation at 70 observations, and a copy with other parameters.
#include "hydraulics/drawdownmodel.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sorvan;

// The initial Theis project (T 1000 ft2/day, S 1e-4) in calculation units (ft, min), one
// well pumping 220 US gal/min at (500, 500); exact well functions, as File, New makes it.
struct Observed {
    DrawdownModel model;
    std::vector<ModelPoint> points;
    std::vector<float> times;
};

Observed observed()
{
    ProjectData d;
    if (!initProjectData(d))
        std::abort();
    d.wellCount = 1;
    d.wellX[0] = 500, d.wellY[0] = 500, d.wellRate[0] = 220;
    convertUnits(d, kToCalculationUnits);
    ProjectExtensions e;
    e.wellFunctions.set = WellFunctionSet::exact;
    std::string problem;
    Observed o{DrawdownModel::build(d, e, problem), {}, {}};
    if (!problem.empty())
        std::abort();
    // Seven observation wells at 10 times each: 70 observations.
    for (int p = 0; p < 7; ++p)
        o.points.push_back({float(520 + 40 * p), 500});
    for (int n = 0; n < 10; ++n)
        o.times.push_back(float(std::pow(10.0, 0.3 * n)));
    return o;
}

// Independently: 220 US gal/min = 29.414 ft3/min, T = 1000/1440 ft2/min, W = E1 = -Ei(-u).
double theis(double r, double t, double transmissivity = 1000.0 / 1440)
{
    return 220 * 0.1337 / (4 * M_PI * transmissivity) * -std::expint(-1e-4 * r * r / (4 * transmissivity * t));
}

bool checked(benchmark::State& state, const Observed& o, const std::vector<float>& out,
             double transmissivity = 1000.0 / 1440)
{
    // Observation (p = 3, n = 9): r = 140 ft, t = 10^2.7 min.
    const double expected = theis(140, o.times[9], transmissivity);
    if (!(std::fabs(out[3 * 10 + 9] - expected) <= 1e-6 * expected)) {
        state.SkipWithError(("evaluated " + std::to_string(out[39]) + ", expected " + std::to_string(expected)).c_str());
        return false;
    }
    return true;
}

void BM_TheisModelSeventyObservations(benchmark::State& state)
{
    const Observed o = observed();
    std::vector<float> out(70);
    for (auto _ : state) {
        o.model.evaluate(o.points, o.times, out);
        benchmark::DoNotOptimize(out.data());
    }
    checked(state, o, out);
}
BENCHMARK(BM_TheisModelSeventyObservations)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// As a fit's trial: a copy with another transmissivity, then the 70 observations.
void BM_TheisModelTrialParameters(benchmark::State& state)
{
    const Observed o = observed();
    AquiferParameters p = AquiferParameters::of(o.model.data(), o.model.extensions());
    // Twice the project's, so that the check sees the trial's own parameters.
    p.transmissivity *= 2;
    std::vector<float> out(70);
    for (auto _ : state) {
        const DrawdownModel trial = o.model.withAquifer(p);
        trial.evaluate(o.points, o.times, out);
        benchmark::DoNotOptimize(out.data());
    }
    checked(state, o, out, 2000.0 / 1440);
}
BENCHMARK(BM_TheisModelTrialParameters)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
