// SPDX-License-Identifier: MIT
// The pumping-test fit as sorvan-batch --fit runs it: two Theis parameters and four unconfined ones, 70 observations each.
#include "hydraulics/aquiferfit.h"
#include "model/observationcsv.h"
#include "model/units.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace sorvan;

// The tests' synthetic pumping tests (tools/fit-references.py), read through the observation
// reader into a project in calculation units, as sorvan-batch holds it; exact functions.
struct Case {
    ProjectData data;
    ProjectExtensions extensions;
    FitRequest request;
    // Expected fit results, in the same order as request.parameters: checked() pairs them with the
    // fitted values by index and never compares the names.
    std::vector<std::pair<const char*, double>> truth;
};

// Builds the layout common to both cases. OW-1 stands r1 east of the pumping well and OW-2 300
// north of it (y 800 against 500). The project comes back unconverted, so a caller sets its
// starting values first and calls convertUnits last.
Case pumpingTest(int type, float r1, const char* file)
{
    Case c;
    ProjectData& d = c.data;
    d.aquiferType = type;
    if (!initProjectData(d))
        std::abort();
    d.pumpingTime = 1000;
    d.wellCount = 3;
    d.wellName[0] = "PW", d.wellX[0] = 500, d.wellY[0] = 500, d.wellRate[0] = 500;
    d.wellName[1] = "OW-1", d.wellX[1] = 500 + r1, d.wellY[1] = 500, d.wellRate[1] = 0;
    d.wellName[2] = "OW-2", d.wellX[2] = 500, d.wellY[2] = 800, d.wellRate[2] = 0;
    d.aquiferThickness = 20;
    c.extensions.wellFunctions.set = WellFunctionSet::exact;
    // The wells must be in place by now, since the site names handed to the reader are taken from
    // the project. An empty string from the reader means success; anything else ends the program.
    if (!readObservationCsvFile(std::string(SORVAN_TEST_DATA_DIR) + "/fit/" + file, d,
                                observationSiteNames(d, c.extensions), c.extensions.observations)
             .empty())
        std::abort();
    return c;
}

Case theis()
{
    Case c = pumpingTest(kTheisConfined, 100, "theis.csv");
    // Starting values lie well off the truth, 400 against 1000 and 1e-3 against 1e-4, so the fit
    // has real iterations to do.
    c.data.transmissivity = 400;
    c.data.storativity = 1e-3f;
    convertUnits(c.data, kToCalculationUnits);
    c.request.parameters = {"transmissivity", "storativity"};
    c.truth = {{"transmissivity", 1000}, {"storativity", 1e-4}};
    return c;
}

Case unconfined()
{
    Case c = pumpingTest(kUnconfined, 50, "unconfined.csv");
    // The starting transmissivity agrees with the other two values: 25 times the thickness of 20
    // is 500. It is not among the fitted parameters below.
    c.data.horizontalK = 25, c.data.transmissivity = 500, c.data.storativity = 3e-3f, c.data.specificYield = 0.2f,
    c.data.verticalK = 2;
    convertUnits(c.data, kToCalculationUnits);
    c.request.parameters = {"horizontalK", "storativity", "specificYield", "verticalK"};
    c.truth = {{"horizontalK", 50}, {"storativity", 1e-3}, {"specificYield", 0.1}, {"verticalK", 5}};
    return c;
}

// Once, outside the timed loop: the fit converges on 70 observations to the true values.
bool checked(const Case& c, benchmark::State& state)
{
    const FitResult fit = fitAquifer(c.data, c.extensions, c.request);
    bool good = fit.problem.empty() && fit.converged && fit.observations == 70;
    // Stops at the first parameter off by 0.1 % or more: 1000.5 for a true 1000 gives 0.0005 and
    // passes, 1002 gives 0.002 and fails. A NaN fails too, because the comparison is then false.
    for (std::size_t j = 0; good && j < c.truth.size(); ++j)
        good = std::fabs(fit.parameters[j].value / c.truth[j].second - 1) < 1e-3;
    if (!good)
        state.SkipWithError("the fit did not recover the true values");
    else
        std::printf("%zu parameters, %d observations, %d iterations\n", c.truth.size(), fit.observations,
                    fit.iterations);
    return good;
}

void run(benchmark::State& state, const Case& c, bool& verified)
{
    // The library may call a benchmark function several times, so the flag lives in the caller's
    // static and a passed check is not repeated. A failed one leaves it false and returns before
    // the timed loop.
    if (!verified && !(verified = checked(c, state)))
        return;
    for (auto _ : state) {
        FitResult fit = fitAquifer(c.data, c.extensions, c.request);
        benchmark::DoNotOptimize(fit);
    }
}

void BM_FitTheisTwoParameters(benchmark::State& state)
{
    // Static, so the observation file is read once and not again for each repetition.
    static const Case c = theis();
    static bool verified = false;
    run(state, c, verified);
}

void BM_FitUnconfinedFourParameters(benchmark::State& state)
{
    static const Case c = unconfined();
    static bool verified = false;
    run(state, c, verified);
}

BENCHMARK(BM_FitTheisTwoParameters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FitUnconfinedFourParameters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
