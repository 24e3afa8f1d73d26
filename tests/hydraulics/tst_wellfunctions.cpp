// SPDX-License-Identifier: MIT
// Well functions and their special functions against independent values and their own edge rules.
#include "hydraulics/wellfunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace sorvan {
namespace {

struct Case {
    const char* name;
    float x;
    double expected;
    double tolerance;  // absolute
};

// E1(u) at the float nearest u: mpmath 1.3 e1() at 20 digits. Tolerances: A&S 5.1.53 is
// good to 2e-7 absolute, 5.1.56 to 5e-8 relative plus the float rounding of N/D.
const Case kTheis[] = {
    {"u=1e-6 series", 1e-6f, 13.238295893062491, 3e-7},
    {"u=1e-3 series", 1e-3f, 6.331539364136149, 3e-7},
    {"u=0.01 series", 0.01f, 4.037929576538114, 3e-7},
    {"u=0.1 series", 0.1f, 1.8229239584193907, 3e-7},
    {"u=0.5 series", 0.5f, 0.5597735947761608, 3e-7},
    {"u=0.999 series", 0.999f, 0.21975218202294454, 3e-7},
    {"u=1 rational", 1.0f, 0.21938393439552027, 3e-8},
    {"u=2 rational", 2.0f, 0.04890051070806112, 1e-8},
    {"u=5 rational", 5.0f, 0.0011482955912753258, 2e-10},
    {"u=10 rational", 10.0f, 4.156968929685324e-6, 1e-12},
    {"u=50 rational", 50.0f, 3.783264029550459e-24, 1e-30},
};

TEST(TheisWellFunction, MatchesExponentialIntegral)
{
    for (const Case& c : kTheis)
        EXPECT_NEAR(theisWellFunction(c.x), c.expected, c.tolerance) << c.name;
}

TEST(TheisWellFunction, BranchesMeetAtOne)
{
    const float below = std::nextafter(1.0f, 0.0f);
    EXPECT_NEAR(theisWellFunction(below), theisWellFunction(1.0f), 1e-6);
}

// Beyond u = 100 the documented rational form still gives a double; past u = 200 its decay
// stays at the documented floor e^-200. Reference: the documented formula written out in
// Python (u^4 and N/D rounded to float32, the rest in double), and mpmath e1 where it is E1:
// e1(100) = 3.6835977616820e-46, e1(150) = 4.75192490656016e-68. Past u of about 4.3e9 the
// float u^4 overflows and W is 0.
TEST(TheisWellFunction, FarTailKeepsTheDocumentedDoubleValue)
{
    const struct {
        float u;
        double expected;
    } cases[] = {
        {100.0f, 3.6835977616820e-46},    {104.0f, 6.4896796780032507e-48}, {150.0f, 4.7519248651828689e-68},
        {250.0f, 5.5136189193141322e-90}, {1e9f, 1.3838965267367375e-96},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(theisWellFunction(c.u), c.expected, 1e-7 * c.expected) << c.u;
    for (float u : {4.3e9f, 1e10f, 3e38f})
        EXPECT_EQ(theisWellFunction(u), 0.0) << u;
}

TEST(TheisWellFunction, EdgesOfTheDomain)
{
    EXPECT_EQ(theisWellFunction(0.0f), std::numeric_limits<double>::infinity());
    EXPECT_EQ(theisWellFunction(std::numeric_limits<float>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(theisWellFunction(-1.0f)));
    EXPECT_TRUE(std::isnan(theisWellFunction(std::numeric_limits<float>::quiet_NaN())));
}

// The batch form takes each u as theisWellFunction does, whatever its neighbours: edges,
// both branches and the float ends mixed in one call longer than its pieces.
TEST(TheisWellFunction, BatchGivesTheBitsOfEachValue)
{
    const float edges[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           1.0f, std::nextafter(1.0f, 0.0f), 1e-38f, 1e-45f, 4.3e9f, 3e38f, 199.9f, 250.0f};
    std::vector<float> u;
    for (int k = 0; k < 700; ++k)
        u.push_back(k % 50 == 7 ? edges[std::size_t(k / 50) % std::size(edges)] : std::pow(10.0f, -8.0f + 0.0157f * float(k)));
    std::vector<double> w(u.size(), -1.0);
    theisWellFunctions(u.data(), u.size(), w.data());
    for (std::size_t k = 0; k < u.size(); ++k) {
        const double one = theisWellFunction(u[k]);
        EXPECT_EQ(std::memcmp(&w[k], &one, sizeof one), 0) << "u = " << u[k] << ": " << w[k] << " against " << one;
    }
}

// mpmath besselk(0, x), besseli(0, x), erfc(x). Tolerances from the A&S error bounds
// (9.8.1: 1.6e-7, 9.8.2: 1.9e-7 relative, 9.8.5: 1e-8, 9.8.6: 1.9e-7 relative,
// 7.1.28: 3e-7) plus float coefficients.
const Case kK0[] = {
    {"x=0.1 small", 0.1f, 2.4270690247020166, 2e-7},
    {"x=0.5 small", 0.5f, 0.9244190712276659, 2e-7},
    {"x=1 small", 1.0f, 0.42102443824070833, 2e-7},
    {"x=2 small form", 2.0f, 0.11389387274953344, 1e-7},
    {"x=2.5 large", 2.5f, 0.062347553200366186, 3e-8},
    {"x=5 large", 5.0f, 0.0036910983340425943, 2e-9},
    {"x=10 large", 10.0f, 1.7780062316167652e-5, 1e-11},
};
const Case kI0[] = {
    {"x=-5 large", -5.0f, 27.239871823604447, 1e-5},
    {"x=-1 small", -1.0f, 1.2660658777520083, 3e-7},
    {"x=0", 0.0f, 1.0, 0},
    {"x=0.5 small", 0.5f, 1.0634833707413235, 3e-7},
    {"x=3.7 small", 3.7f, 8.738617524169396, 2e-6},
    {"x=3.75 large form", 3.75f, 9.118945860844567, 3e-6},
    {"x=10 large", 10.0f, 2815.7166284662545, 1e-3},
};
const Case kErfc[] = {
    {"x=-2", -2.0f, 1.9953222650189527, 5e-7},
    {"x=-0.5", -0.5f, 1.5204998778130465, 5e-7},
    {"x=0", 0.0f, 1.0, 0},
    {"x=0.3", 0.3f, 0.6713732405408726, 5e-7},
    {"x=1", 1.0f, 0.15729920705028513, 5e-7},
    {"x=2.5", 2.5f, 0.00040695201744495894, 5e-7},
};

TEST(SpecialFunctions, MatchIndependentValues)
{
    for (const Case& c : kK0)
        EXPECT_NEAR(besselK0(c.x), c.expected, c.tolerance) << "K0 " << c.name;
    for (const Case& c : kI0)
        EXPECT_NEAR(besselI0(c.x), c.expected, c.tolerance) << "I0 " << c.name;
    for (const Case& c : kErfc)
        EXPECT_NEAR(erfcApprox(c.x), c.expected, c.tolerance) << "erfc " << c.name;
}

TEST(SpecialFunctions, BranchPointsAndLimits)
{
    // K0 at 2 takes the small-argument form, I0 at 3.75 the large-argument form.
    const double k0Small = -std::log(1.0) * besselI0(2.0f) + (-0.57721566 + 0.42278420 + 0.23069756 + 0.03488590 +
                                                               0.00262698 + 0.00010750 + 0.00000740);
    EXPECT_NEAR(besselK0(2.0f), k0Small, 1e-7);
    const double i0Large = std::exp(3.75) / std::sqrt(3.75) *
                           (0.39894228 + 0.01328592 + 0.00225319 - 0.00157565 + 0.00916281 - 0.02057706 +
                            0.02635537 - 0.01647633 + 0.00392377);
    EXPECT_NEAR(besselI0(3.75f), i0Large, 1e-5);
    EXPECT_EQ(besselI0(-2.5f), besselI0(2.5f));

    EXPECT_EQ(erfcApprox(-3.0f), 2.0);
    EXPECT_EQ(erfcApprox(3.0f), 0.0);
    EXPECT_EQ(erfcApprox(-100.0f), 2.0);
    EXPECT_EQ(erfcApprox(std::numeric_limits<float>::quiet_NaN()), 2.0);
    EXPECT_EQ(erfcApprox(0.0f), 1.0);

    EXPECT_EQ(besselK0(0.0f), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(besselK0(-1.0f)));
    EXPECT_EQ(besselK0(std::numeric_limits<float>::infinity()), 0.0);
    EXPECT_GT(besselK0(708.0f), 0.0);
    EXPECT_EQ(float(besselK0(708.0f)), 0.0f);
    EXPECT_TRUE(std::isnan(besselI0(std::numeric_limits<float>::quiet_NaN())));
}

struct LeakyCase {
    const char* name;
    float u, rOverB;
    double worked;         // the worked value, to two decimals
    double independent;    // mpmath quad of the Hantush integral
};

// The approximations of the blended rows are only good to a few per cent of the true
// function, so the independent check is loose and the worked values check the rows.
const LeakyCase kLeaky[] = {
    {"row 2 large r/B", 0.1f, 3.0f, 0.07, 0.069479008766007274},
    {"row 4 steady state", 0.001f, 0.5f, 1.85, 1.8488381424553317},
    {"row 5 u>0.9", 1.0f, 0.5f, 0.21, 0.21031374977879648},
    {"row 6 corrected Theis", 0.2f, 0.1f, 1.22, 1.2155004508532470},
    {"row 7 near steady", 0.2f, 1.0f, 0.74, 0.71484200467637547},
    {"row 8 corrected Theis small u", 0.03f, 0.05f, 2.95, 2.9408525094872591},
    {"row 9 small u", 0.03f, 0.5f, 1.80, 1.8062382764727315},
};

TEST(LeakyWellFunction, RowsGiveTheirValues)
{
    for (const LeakyCase& c : kLeaky) {
        const double w = leakyWellFunction(c.u, c.rOverB);
        EXPECT_NEAR(w, c.worked, 0.005) << c.name;
        EXPECT_NEAR(w, c.independent, 0.04 * c.independent) << c.name;
    }
}

TEST(LeakyWellFunction, RowSelection)
{
    EXPECT_EQ(leakyWellFunction(6.0f, 0.5f), 0.0);
    EXPECT_EQ(leakyWellFunction(5.5f, 3.0f), 0.0);
    EXPECT_EQ(leakyWellFunction(0.5f, 0.0f), theisWellFunction(0.5f));
    EXPECT_EQ(leakyWellFunction(0.001f, 0.5f), 2 * besselK0(0.5f));
    // Row 9 with its two float-rounded parts.
    const float v = float(0.5 * 0.5 / (4 * double(0.03f)));
    const double row9 = double(float(2 * besselK0(0.5f))) - besselI0(0.5f) * double(float(theisWellFunction(v)));
    EXPECT_EQ(leakyWellFunction(0.03f, 0.5f), row9);
}

TEST(LeakyWellFunction, EdgesOfTheDomain)
{
    EXPECT_EQ(leakyWellFunction(0.0f, 0.5f), 2 * besselK0(0.5f));
    EXPECT_EQ(leakyWellFunction(0.1f, std::numeric_limits<float>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(leakyWellFunction(-0.1f, 0.5f)));
    EXPECT_TRUE(std::isnan(leakyWellFunction(0.1f, -0.5f)));
    EXPECT_TRUE(std::isnan(leakyWellFunction(std::numeric_limits<float>::quiet_NaN(), 0.5f)));
}

}  // namespace
}  // namespace sorvan
