// SPDX-License-Identifier: MIT
// The pumping-test fit against synthetic tests computed independently (tools/fit-references.py:
// scipy exp1 for Theis, an mpmath Hantush integral, Neuman's solution by de Hoog inversion).
#include "hydraulics/aquiferfit.h"
#include "hydraulics/bourdet.h"
#include "hydraulics/fitparameters.h"
#include "model/observationcsv.h"
#include "report/fitreport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sorvan {
namespace {

// Feet, US gal/min, minutes, ft2/day, ft/day; a well pumping 500 gal/min at (500, 500) and
// monitoring wells OW-1 at `r1` east of it and OW-2 300 ft north; the exact functions.
struct PumpingTest {
    // The wells, aquifer and pumping time live here, while schedules, boundaries, observations and
    // the choice of well functions live in the extensions. The fit takes both, so a test that
    // changes one has to keep it consistent with the other.
    ProjectData data;
    ProjectExtensions extensions;
};

// A negative `r1` puts OW-1 west of the pumping well. The aquifer parameters not set below stay as
// initProjectData leaves them, and tests that give no start depend on those defaults. The check on
// initProjectData is an EXPECT because ASSERT macros can return only from void functions.
PumpingTest pumpingTest(int aquiferType, float r1 = 100)
{
    PumpingTest t;
    ProjectData& d = t.data;
    EXPECT_TRUE(initProjectData(d));
    d.aquiferType = aquiferType;
    d.pumpingTime = 1000;
    d.wellCount = 3;
    d.wellName[0] = "PW";
    d.wellX[0] = 500, d.wellY[0] = 500, d.wellRate[0] = 500;
    // The padding matters: observations and fitted series are called "OW-1" without it, so the
    // name has to match with leading blanks ignored.
    d.wellName[1] = "  OW-1";
    d.wellX[1] = 500 + r1, d.wellY[1] = 500, d.wellRate[1] = 0;
    d.wellName[2] = "OW-2";
    d.wellX[2] = 500, d.wellY[2] = 800, d.wellRate[2] = 0;
    // Both thicknesses are repeated in the starting values of the parameter-recovery test and must
    // stay equal to them.
    d.aquitardThickness = 10;
    d.aquiferThickness = 20;
    t.extensions.wellFunctions.set = WellFunctionSet::exact;
    return t;
}

// The site names are taken from the project, so its wells must be in place before this is called.
// The observations end up in `t.extensions`, where the fit reads them. A failed ASSERT leaves only
// this helper, not the calling test.
void load(PumpingTest& t, const std::string& file)
{
    const std::string problem =
        readObservationCsvFile(std::string(SORVAN_TEST_DATA_DIR) + "/fit/" + file, t.data,
                               observationSiteNames(t.data, t.extensions), t.extensions.observations);
    ASSERT_EQ(problem, "");
}

// Looks the parameter up by name, so callers need not know the order of the results. A missing
// name records a failure and returns 0, which also fails the callers' ratio checks because they
// expect 1.
double valueOf(const FitResult& fit, const std::string& name)
{
    for (const FitParameterResult& p : fit.parameters)
        if (p.name == name)
            return p.value;
    ADD_FAILURE() << name << " not fitted";
    return 0;
}

// Noise-free data recovered from starting values well away from the truth (the values the
// generator used, noted in each file's comment).
TEST(AquiferFit, RecoversTheParametersOfNoiseFreeData)
{
    struct Case {
        const char* what;
        const char* file;
        int type;
        float r1;
        // Serves twice: the names are the parameters to fit, the numbers are what they must come
        // back as.
        std::vector<std::pair<std::string, double>> truth;
        AquiferParameters start;
        FitResiduals residuals;
        // Relative, since it is applied to fitted / true.
        double tolerance;
        int observations;
    };
    AquiferParameters theisStart;
    // 0.4 times the true transmissivity and 10 times the true storativity.
    theisStart.transmissivity = 400, theisStart.storativity = 1e-3f;
    AquiferParameters leakyStart = theisStart;
    // The conductivity starts at 5 times the truth. The thickness is not fitted and has to be the
    // true one, because leakage depends on K'/b': 0.01/10 and 0.02/20 give the same curve, so a
    // thickness of 20 would bring back 0.02.
    leakyStart.aquitardK = 0.05f, leakyStart.aquitardThickness = 10;
    AquiferParameters unconfinedStart;
    // Transmissivity is kept equal to thickness x horizontalK, 20 x 25 = 500, since these are one
    // parameter in an unconfined aquifer.
    unconfinedStart.aquiferThickness = 20, unconfinedStart.horizontalK = 25,
    unconfinedStart.transmissivity = 500, unconfinedStart.storativity = 3e-3f, unconfinedStart.specificYield = 0.2f,
    unconfinedStart.verticalK = 2;
    const std::vector<std::pair<std::string, double>> theis = {{"transmissivity", 1000}, {"storativity", 1e-4}};
    const Case cases[] = {
        {"Theis, two series", "theis.csv", kTheisConfined, 100, theis, theisStart, FitResiduals::linear, 2e-4, 70},
        {"Theis, log residuals", "theis.csv", kTheisConfined, 100, theis, theisStart, FitResiduals::log, 2e-4, 70},
        {"leaky", "leaky.csv", kLeakyConfined, 100,
         {{"transmissivity", 1000}, {"storativity", 1e-4}, {"aquitardK", 0.01}}, leakyStart, FitResiduals::linear,
         2e-4, 40},
        {"unconfined", "unconfined.csv", kUnconfined, 50,
         {{"horizontalK", 50}, {"storativity", 1e-3}, {"specificYield", 0.1}, {"verticalK", 5}}, unconfinedStart,
         FitResiduals::linear, 1e-3, 70},
    };
    for (const Case& c : cases) {
        PumpingTest t = pumpingTest(c.type, c.r1);
        load(t, c.file);
        FitRequest request;
        for (const auto& [name, value] : c.truth)
            request.parameters.push_back(name);
        request.residuals = c.residuals;
        request.start = c.start;
        const FitResult fit = fitAquifer(t.data, t.extensions, request);
        // Fatal, because after a refusal there are no parameters to compare.
        ASSERT_EQ(fit.problem, "") << c.what;
        EXPECT_TRUE(fit.converged) << c.what;
        EXPECT_EQ(fit.observations, c.observations) << c.what;
        // A ratio lets one tolerance serve values from 1e-4 to 1000: a storativity of 1.0001e-4
        // gives 1.0001, inside 2e-4.
        for (const auto& [name, value] : c.truth)
            EXPECT_NEAR(valueOf(fit, name) / value, 1, c.tolerance) << c.what << ": " << name;
        if (c.type == kUnconfined) {
            // Transmissivity was not among the requested parameters, so it must have followed the
            // fitted horizontalK; at the true values it is 50 x 20 = 1000.
            EXPECT_FLOAT_EQ(fit.fitted.transmissivity, fit.fitted.horizontalK * 20) << c.what;
        }
    }
}

// The well stops at 600 min (a schedule), or pumps beside a no-flow line (an image well):
// the model's own schedule and boundary are fitted through.
TEST(AquiferFit, FitsThroughASchedulesAndABoundary)
{
    PumpingTest recovery = pumpingTest(kTheisConfined);
    // Well index 0 is PW, followed by pairs of start time and rate: 500 gal/min from 0, nothing
    // from 600 min.
    recovery.extensions.schedules = {{0, {{0, 500}, {600, 0}}}};
    load(recovery, "recovery.csv");
    // OW-1 is now at x = 400, between the well and the line x = 300. The image well falls at x =
    // 100, so OW-1 is 100 ft from the real well and 300 ft from the image, and OW-2 is 300 ft and
    // 500 ft away.
    PumpingTest boundary = pumpingTest(kTheisConfined, -100);
    boundary.extensions.boundaries.lines = {{BoundaryKind::noFlow, 300, 0, 300, 1000}};
    load(boundary, "boundary.csv");
    for (PumpingTest* t : {&recovery, &boundary}) {
        FitRequest request;
        request.parameters = {"transmissivity", "storativity"};
        // Takes the project's values first, so that only the two fitted ones are moved:
        // transmissivity to 3 times the truth, storativity to a tenth of it. Both lie on the
        // opposite side from the starts of the noise-free test.
        request.start = AquiferParameters::of(t->data, t->extensions);
        request.start->transmissivity = 3000;
        request.start->storativity = 1e-5f;
        const FitResult fit = fitAquifer(t->data, t->extensions, request);
        ASSERT_EQ(fit.problem, "");
        EXPECT_TRUE(fit.converged);
        EXPECT_NEAR(valueOf(fit, "transmissivity") / 1000, 1, 2e-4);
        EXPECT_NEAR(valueOf(fit, "storativity") / 1e-4, 1, 2e-4);
    }
}

// Noise of standard deviation 0.01 ft (numpy default_rng(7)): the RMSE is near it and the
// 95 % intervals hold the true values; standard errors follow the value x log-space rule.
TEST(AquiferFit, IntervalsOfNoisyDataCoverTheTruth)
{
    PumpingTest t = pumpingTest(kTheisConfined);
    load(t, "theis-noisy.csv");
    FitRequest request;
    request.parameters = {"transmissivity", "storativity"};
    const FitResult fit = fitAquifer(t.data, t.extensions, request);
    ASSERT_EQ(fit.problem, "");
    EXPECT_TRUE(fit.converged);
    // Fatal, because the standard errors, intervals and correlations read below are optional
    // values that an undetermined fit leaves empty.
    ASSERT_TRUE(fit.determined);
    // 70 observations less 2 fitted parameters.
    EXPECT_EQ(fit.degreesOfFreedom, 68);
    EXPECT_GT(fit.rmse, 0.007);
    EXPECT_LT(fit.rmse, 0.013);
    // In the order of `request.parameters`, which the results follow.
    const double truth[] = {1000, 1e-4};
    for (std::size_t j = 0; j < 2; ++j) {
        const FitParameterResult& p = fit.parameters[j];
        ASSERT_TRUE(p.standardError && p.lower95 && p.upper95);
        EXPECT_LT(*p.lower95, truth[j]) << p.name;
        EXPECT_GT(*p.upper95, truth[j]) << p.name;
        EXPECT_GT(*p.standardError, 0) << p.name;
        // exp(+-t SE_ln) with t(0.975, 68) = 1.9955: the interval's log half-width.
        const double seLog = std::log(*p.upper95 / p.value) / 1.99547;
        // The fit works in ln(value), so the error in the value's own units is value x SE_ln. For
        // a value of 1000 and SE_ln = 0.002 that is 2, with an upper limit of 1000 exp(0.00399) =
        // 1004.0.
        EXPECT_NEAR(*p.standardError, p.value * seLog, 1e-3 * *p.standardError) << p.name;
        // The interval is symmetric in the logarithm, not in the value: lower x upper = value
        // squared.
        EXPECT_NEAR(std::log(p.value / *p.lower95), std::log(*p.upper95 / p.value), 1e-9) << p.name;
    }
    EXPECT_DOUBLE_EQ(*fit.correlation[0][0], 1);
    EXPECT_DOUBLE_EQ(*fit.correlation[0][1], *fit.correlation[1][0]);
    EXPECT_LT(std::fabs(*fit.correlation[0][1]), 1);
    ASSERT_EQ(fit.series.size(), 2u);
    EXPECT_EQ(fit.series[0].name, "OW-1");
    EXPECT_EQ(fit.series[0].points + fit.series[1].points, 70);
}

// Every observation at one place and time: T and S move together along one curve, J^T J
// is singular and nothing is reported as a number.
TEST(AquiferFit, ParametersTheDataCannotSeeAreNotDetermined)
{
    PumpingTest t = pumpingTest(kTheisConfined);
    // Four readings exceed the two parameters, so the fit is not refused for their number; it is
    // their identical place and time that leaves the parameters undetermined.
    t.extensions.observations = {{"OW-1", {{100, 2.5f}, {100, 2.6f}, {100, 2.4f}, {100, 2.5f}}}};
    FitRequest request;
    request.parameters = {"transmissivity", "storativity"};
    const FitResult fit = fitAquifer(t.data, t.extensions, request);
    // An undetermined fit is still a result, not a refusal: `problem` stays empty and `determined`
    // carries the news.
    ASSERT_EQ(fit.problem, "");
    EXPECT_FALSE(fit.determined);
    for (const FitParameterResult& p : fit.parameters)
        EXPECT_FALSE(p.standardError || p.lower95 || p.upper95) << p.name;
    EXPECT_FALSE(fit.correlation[0][1].has_value());
    const auto json = nlohmann::json::parse(fitReportJson(fit));
    EXPECT_TRUE(json["parameters"][0]["standardError"].is_null());
    EXPECT_TRUE(json["correlation"][0][1].is_null());
    EXPECT_NE(fitTableText(fit).find("not determined"), std::string::npos);
}

TEST(AquiferFit, RefusesWhatCannotBeFitted)
{
    PumpingTest theis = pumpingTest(kTheisConfined);
    load(theis, "theis.csv");
    PumpingTest unconfined = pumpingTest(kUnconfined, 50);
    load(unconfined, "unconfined.csv");
    struct Case {
        PumpingTest* test;
        std::vector<std::string> parameters;
        // The time window in minutes; 0 to 1e9 takes in every observation. The window 1 to 1.15
        // keeps just 2, which leaves no degree of freedom for 2 parameters.
        double from, to;
        std::string problem;
    } cases[] = {
        {&theis, {"aquitardK"}, 0, 1e9, "aquitardK is not a parameter of the theis-confined aquifer"},
        {&theis, {"transmissivity"}, 2000, 3000, "no observation matches"},
        {&theis, {"transmissivity", "storativity"}, 1, 1.15, "2 observations do not exceed the 2 free parameters"},
        {&theis, {"transmissivity", "transmissivity"}, 0, 1e9, "transmissivity is given twice"},
        {&unconfined, {"transmissivity", "horizontalK"}, 0, 1e9, "transmissivity and horizontalK are one parameter"},
    };
    for (const Case& c : cases) {
        FitRequest request;
        request.parameters = c.parameters;
        request.from = c.from, request.to = c.to;
        const FitResult fit = fitAquifer(c.test->data, c.test->extensions, request);
        // rfind at position 0 tests for a prefix, so a message may go on with details after the
        // words given here.
        EXPECT_EQ(fit.problem.rfind(c.problem, 0), 0u) << fit.problem;
        EXPECT_TRUE(fit.parameters.empty());
    }
}

// A name a solution lists but the fit table lacks would leave that parameter unfittable.
TEST(FitParameters, EverySolutionNamesRowsOfTheTable)
{
    std::vector<const Solution*> solutions;
    for (int type : {kTheisConfined, kLeakyConfined, kUnconfined})
        for (WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact}) {
            const Solution* solution = solutionOf(type, set);
            ASSERT_NE(solution, nullptr);
            solutions.push_back(solution);
            // The variant with aquitard storage is reached through its base solution, and is null
            // where there is none. Without this step its parameter names would go unchecked.
            if (solution->withAquitardStorage)
                solutions.push_back(solution->withAquitardStorage);
        }
    for (const Solution* solution : solutions) {
        EXPECT_FALSE(solution->fitParameters.empty()) << solution->name;
        for (const char* name : solution->fitParameters) {
            const FitParameter* row = findFitParameter(name);
            EXPECT_TRUE(row && row->belongsTo(solution)) << solution->name << ": " << name;
        }
    }
    // The reverse direction: a row that belongs to no solution could never be fitted.
    for (const FitParameter& row : fitParameters())
        EXPECT_TRUE(std::any_of(solutions.begin(), solutions.end(), [&](auto* s) { return row.belongsTo(s); }))
            << row.name;
}

// The report's members, in the order other tools read them.
TEST(AquiferFit, ReportJsonHasTheInterfaceShape)
{
    PumpingTest t = pumpingTest(kTheisConfined);
    load(t, "theis.csv");
    FitRequest request;
    request.parameters = {"transmissivity", "storativity"};
    // Minutes; cuts the late observations off, which the count below relies on.
    request.to = 100;
    const FitResult fit = fitAquifer(t.data, t.extensions, request);
    // ordered_json keeps members as written. The plain json type sorts them by name, which would
    // make the order checks meaningless.
    const auto json = nlohmann::ordered_json::parse(fitReportJson(fit));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"aquifer", "wellFunctions", "residuals", "parameters", "rmse", "unit",
                                              "observations", "degreesOfFreedom", "correlation", "converged",
                                              "iterations", "series"}));
    EXPECT_EQ(json["aquifer"], "theis-confined");
    EXPECT_EQ(json["wellFunctions"], "exact");
    EXPECT_EQ(json["residuals"], "linear");
    EXPECT_EQ(json["unit"], "ft");
    const auto& p = json["parameters"][0];
    keys.clear();
    for (const auto& [key, value] : p.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "unit", "initial", "value", "standardError", "lower95", "upper95"}));
    EXPECT_EQ(p["name"], "transmissivity");
    EXPECT_EQ(p["unit"], "ft2/day");
    // No start was given, so this is the transmissivity the fit began from by default.
    EXPECT_EQ(p["initial"], 1000);
    EXPECT_EQ(json["parameters"][1]["unit"], "-");
    EXPECT_EQ(json["series"][0]["name"], "OW-1");
    EXPECT_EQ(json["observations"], json["series"][0]["points"].get<int>() + json["series"][1]["points"].get<int>());
    EXPECT_LT(json["observations"].get<int>(), 70); // the window left the late ones out
    EXPECT_TRUE(json["converged"].get<bool>());
}

} // namespace
} // namespace sorvan

namespace sorvan {
namespace {

// s = a ln t + b has the derivative a everywhere it is defined; the Theis curve tends to
// Q / (4 pi T) (Cooper-Jacob), 66.85 ft3/min / (4 pi 1000/1440 ft2/min) = 7.6603 ft, read
// here from the late points of theis.csv (OW-1, u below 0.004).
TEST(BourdetDerivative, SlopesInLogTime)
{
    std::vector<float> times, line;
    // 41 times from 1 to 10,000, ten to a log cycle, so a window of 0.2 cycles spans two points.
    for (int k = 0; k <= 40; ++k) {
        times.push_back(float(std::pow(10.0, k / 10.0)));
        line.push_back(float(3 * std::log(double(times.back())) + 1));
    }
    for (double window : {0.0, 0.2, 0.5}) {
        const std::vector<double> d = bourdetDerivative(times, line, window);
        // Points needed on each side: 0.2 gives 2 and 0.5 gives 5, while a zero window uses the
        // immediate neighbours. The 1e-9 keeps a product rounded just above a whole number from
        // being raised to the next one.
        const std::size_t edge = window == 0 ? 1 : std::size_t(std::ceil(window * 10 - 1e-9));
        for (std::size_t i = 0; i < d.size(); ++i) {
            // Points without a full window on both sides are NaN, not one-sided estimates. With an
            // edge of 2, indices 2 to 38 of 0 to 40 have a value.
            if (i < edge || i + edge >= d.size())
                EXPECT_TRUE(std::isnan(d[i])) << window << " " << i;
            else
                EXPECT_NEAR(d[i], 3, 1e-5) << window << " " << i;
        }
    }

    PumpingTest t = pumpingTest(kTheisConfined);
    load(t, "theis.csv");
    const ObservationSeries& ow1 = t.extensions.observations[0];
    std::vector<float> tt, s;
    for (const auto& [time, value] : ow1.points)
        tt.push_back(time), s.push_back(value);
    const std::vector<double> d = bourdetDerivative(tt, s);
    // The last point with three others after it; later ones are NaN. The Theis slope is the limit
    // times exp(-u), at most 0.4 % low for u below 0.004, which the 0.5 % tolerance allows for.
    EXPECT_NEAR(d[d.size() - 4] / 7.6603, 1, 5e-3); // 0.2 log cycles: 3 points each side
}

} // namespace
} // namespace sorvan
