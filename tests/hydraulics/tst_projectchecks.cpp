// SPDX-License-Identifier: MIT
// The checks of a computed project: each code on a fixture that triggers it and one that does not.
#include "hydraulics/ensureresults.h"
#include "hydraulics/progress.h"
#include "hydraulics/projectchecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvan {
namespace {

struct Well {
    const char* name;
    float x, y, rate;
};

// User units: feet, gal/min, ft2/day, minutes; region 0..1000 on 10 x 10 intervals (100 ft).
ProjectData project(int type, std::initializer_list<Well> wells)
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.aquiferType = type;
    data.nx = data.ny = 10;
    EXPECT_TRUE(resizeResultArrays(data));
    data.wellCount = 0;
    for (const Well& w : wells) {
        const auto k = std::size_t(data.wellCount++);
        data.wellName[k] = w.name;
        data.wellX[k] = w.x;
        data.wellY[k] = w.y;
        data.wellRate[k] = w.rate;
    }
    data.docFlagA = 1;
    data.resultsValid = 0;
    return data;
}

// T = K b = 30 ft/day x 50 ft = 1500 ft2/day, S = 0.001, Sy = 0.1.
ProjectData unconfined(float rate, float minutes, std::initializer_list<Well> others = {})
{
    ProjectData data = project(kUnconfined, { { "PW", 500, 500, rate } });
    for (const Well& w : others) {
        const auto k = std::size_t(data.wellCount++);
        data.wellName[k] = w.name;
        data.wellX[k] = w.x;
        data.wellY[k] = w.y;
        data.wellRate[k] = w.rate;
    }
    data.horizontalK = 30;
    data.aquiferThickness = 50;
    data.transmissivity = 1500;
    data.storativity = 0.001f;
    data.specificYield = 0.1f;
    data.pumpingTime = minutes;
    return data;
}

std::vector<CheckFinding> checked(ProjectData& data, ProjectExtensions& extensions)
{
    NullProgress progress;
    EXPECT_EQ(ensureResults(data, extensions, progress), "");
    return projectChecks(data, extensions);
}

std::vector<CheckFinding> checked(ProjectData data)
{
    ProjectExtensions extensions;
    return checked(data, extensions);
}

std::vector<std::string> textsOf(const std::vector<CheckFinding>& findings, const char* code)
{
    std::vector<std::string> texts;
    for (const CheckFinding& f : findings)
        if (f.code == code)
            texts.push_back(f.text);
    return texts;
}

TEST(ProjectChecks, TheInitialProjectGivesNone)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.docFlagA = 1;
    for (WellFunctionSet set : { WellFunctionSet::documented, WellFunctionSet::exact }) {
        ProjectData fresh = data;
        ProjectExtensions extensions;
        extensions.wellFunctions.set = set;
        EXPECT_EQ(checked(fresh, extensions), std::vector<CheckFinding>{}) << wellFunctionSetName(set);
    }
}

// The delayed-yield drawdown lies between the Theis curves of S and of Sy: Q/(4 pi T) W(u)
// with u = r^2 S / (4 T t). At r = 100 ft, t = 600 min: W(0.004) = 4.9482 and W(0.4) =
// 0.70238 (scipy exp1), Q/(4 pi T) = 1.0213e-2 ft per gal/min. So 100 gal/min give at most
// 5.05 ft and 3000 gal/min at least 21.5 ft, against the limit of 12.5 ft (a quarter of 50 ft).
TEST(ProjectChecks, UnconfinedThickDrawdownNamesWhereAndHowMuch)
{
    const std::vector<std::string> heavy
        = textsOf(checked(unconfined(3000, 600, { { "OW", 600, 500, 0 } })), kUnconfinedThickDrawdownCheck);
    ASSERT_EQ(heavy.size(), 2u);
    EXPECT_TRUE(heavy[0].starts_with("monitoring well OW: the drawdown ")) << heavy[0];
    EXPECT_NE(heavy[0].find("of the saturated thickness 50 ft; the linearised unconfined solution holds to 25.0 %"),
        std::string::npos) << heavy[0];
    EXPECT_TRUE(heavy[1].starts_with("grid node (")) << heavy[1];
    EXPECT_NE(heavy[1].find("nodes at least one grid interval from every pumping well exceed it"), std::string::npos);

    EXPECT_EQ(textsOf(checked(unconfined(100, 600, { { "OW", 600, 500, 0 } })), kUnconfinedThickDrawdownCheck),
        std::vector<std::string>{});
    // The same heavy pumping in a confined aquifer is no concern of the unconfined theory.
    ProjectData confined = unconfined(3000, 600, { { "OW", 600, 500, 0 } });
    confined.aquiferType = kTheisConfined;
    EXPECT_EQ(textsOf(checked(confined), kUnconfinedThickDrawdownCheck), std::vector<std::string>{});
}

// t_s = T t / (S r^2) with T = 1500/1440 ft2/min, S = 0.001: at r = 300 ft, 20 minutes give
// 0.231 (below 0.3) and 600 minutes 6.94. At r = 900 ft after 20 minutes u = 1/(4 t_s) = 8.6
// and the drawdown is some 1e-5 of the well's, below the share that matters.
TEST(ProjectChecks, StehfestEarlyTimeAtPointsThatMatter)
{
    ProjectExtensions extensions;
    extensions.hydrographPoints = { { "P-near", 500, 800 }, { "P-far", 500, 1400 } };
    ProjectData early = unconfined(300, 20, { { "OW", 800, 500, 0 } });
    const std::vector<std::string> found = textsOf(checked(early, extensions), kStehfestEarlyTimeCheck);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].substr(0, found[0].find(", below")), "monitoring well OW: t_s = T t / (S r^2) is 0.231 for well PW");
    EXPECT_TRUE(found[1].starts_with("hydrograph point P-near: t_s = T t / (S r^2) is 0.231")) << found[1];

    ProjectData late = unconfined(300, 600, { { "OW", 800, 500, 0 } });
    EXPECT_EQ(textsOf(checked(late, extensions), kStehfestEarlyTimeCheck), std::vector<std::string>{});

    // The exact unconfined function is no Stehfest inversion.
    ProjectExtensions exact = extensions;
    exact.wellFunctions.set = WellFunctionSet::exact;
    ProjectData earlyExact = unconfined(300, 20, { { "OW", 800, 500, 0 } });
    EXPECT_EQ(textsOf(checked(earlyExact, exact), kStehfestEarlyTimeCheck), std::vector<std::string>{});
}

// The leaky-exact example's aquifer an hour after pumping starts: the documented function is
// 7.7 % off (the README); two days into the leaky-confined example's aquifer it is not.
TEST(ProjectChecks, LeakyApproximationFollowsTheReadout)
{
    ProjectData shortTest = project(kLeakyConfined, { { "PW-1", 500, 500, 300 }, { "OW-1", 600, 500, 0 } });
    shortTest.xMax = shortTest.yMax = 1000;
    shortTest.nx = shortTest.ny = 40;
    ASSERT_TRUE(resizeResultArrays(shortTest));
    shortTest.transmissivity = 2000;
    shortTest.storativity = 0.001f;
    shortTest.aquitardK = 0.05f;
    shortTest.aquitardThickness = 10;
    shortTest.pumpingTime = 60;
    const std::vector<std::string> found = textsOf(checked(shortTest), kLeakyApproximationCheck);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].starts_with("the documented leaky function is up to 7.7 % from the exact one")) << found[0];

    // Results read from a file have no readout: a sampled comparison stands in for it.
    ProjectData fromFile = shortTest;
    ProjectExtensions noReadout;
    checked(fromFile, noReadout);
    noReadout.wellFunctions.readout = {};
    const std::vector<std::string> sampled = textsOf(projectChecks(fromFile, noReadout), kLeakyApproximationCheck);
    ASSERT_EQ(sampled.size(), 1u);
    EXPECT_NE(sampled[0].find("from the exact one at the monitoring wells and a sample of the grid"), std::string::npos)
        << sampled[0];

    ProjectData exact = shortTest;
    ProjectExtensions exactFunctions;
    exactFunctions.wellFunctions.set = WellFunctionSet::exact;
    EXPECT_EQ(textsOf(checked(exact, exactFunctions), kLeakyApproximationCheck), std::vector<std::string>{});

    ProjectData longTest = shortTest;
    longTest.storativity = 0.0001f;
    longTest.pumpingTime = 2880;
    ProjectExtensions longExtensions;
    EXPECT_EQ(textsOf(checked(longTest, longExtensions), kLeakyApproximationCheck), std::vector<std::string>{});
    longExtensions.wellFunctions.readout = {};
    EXPECT_EQ(textsOf(projectChecks(longTest, longExtensions), kLeakyApproximationCheck), std::vector<std::string>{});
}

TEST(ProjectChecks, ImplausibleParametersAfterConversion)
{
    struct Case {
        const char* name;
        int type;
        float storativity, specificYield, transmissivity;
        int transUnit;
        const char* expected; // the text's start, or null for no finding
    };
    // 1 ft2/day = 0.0929 m2/day (1 m = 3.281 ft).
    const Case cases[] = {
        { "confined S typed as a specific yield", kTheisConfined, 0.2f, 0.1f, 1000, 1,
          "the storativity 0.2 is outside 1e-007 .. 0.05, the range real aquifers have (a value above it is a specific yield: the unconfined type takes one)" },
        { "leaky S far too small", kLeakyConfined, 1e-9f, 0.1f, 1000, 1, "the storativity 1e-009 is outside" },
        { "S at its upper edge", kTheisConfined, 0.05f, 0.1f, 1000, 1, nullptr },
        { "specific yield above 0.5", kUnconfined, 0.001f, 0.6f, 1500, 1, "the specific yield 0.6 is outside 0.01 .. 0.5" },
        { "unconfined S is not checked", kUnconfined, 0.2f, 0.2f, 1500, 1, nullptr },
        { "T of 2e7 m2/day", kTheisConfined, 1e-4f, 0.1f, 2e7f, 2, "the transmissivity 2e+007 m2/day is outside 0.001 .. 1e+006 m2/day" },
        { "T of 0.005 ft2/day is 4.6e-4 m2/day", kTheisConfined, 1e-4f, 0.1f, 0.005f, 1, "the transmissivity 0.000464 m2/day" },
        { "T of 0.02 ft2/day is 1.9e-3 m2/day", kTheisConfined, 1e-4f, 0.1f, 0.02f, 1, nullptr },
    };
    for (const Case& c : cases) {
        ProjectData data = unconfined(300, 600);
        data.aquiferType = c.type;
        data.storativity = c.storativity;
        data.specificYield = c.specificYield;
        data.transmissivity = c.transmissivity;
        data.horizontalK = c.transmissivity / data.aquiferThickness;
        data.transUnit = c.transUnit;
        // Without results: the parameters are checked all the same.
        const std::vector<std::string> found = textsOf(projectChecks(data, {}), kImplausibleParameterCheck);
        if (!c.expected) {
            EXPECT_EQ(found, std::vector<std::string>{}) << c.name;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_TRUE(found[0].starts_with(c.expected)) << c.name << ": " << found[0];
        EXPECT_TRUE(found[0].ends_with("; a typing slip in a unit is the usual cause")) << found[0];
    }
}

}  // namespace
}  // namespace sorvan
