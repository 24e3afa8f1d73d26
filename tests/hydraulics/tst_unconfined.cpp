// SPDX-License-Identifier: MIT
// Stehfest weights, eigen-term counts, eigenvalue roots and the unconfined solution's values and edges.
#include "hydraulics/unconfined.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace sorvan {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(StehfestWeights, TwelveTermsAreTheStandardWeights)
{
    double v[13] = {};
    ASSERT_TRUE(stehfestWeights(12, v));
    EXPECT_NEAR(v[1], -1.0 / 60, 1e-15);
    EXPECT_NEAR(v[2], 961.0 / 60, 1e-12);
    EXPECT_NEAR(v[3], -1247.0, 1e-9);
    double sum = 0, magnitude = 0;
    for (int i = 1; i <= 12; ++i) {
        sum += v[i];
        magnitude += std::fabs(v[i]);
        EXPECT_EQ(v[i] < 0, i % 2 == 1) << "sign of V" << i;
    }
    EXPECT_NEAR(sum, 0.0, 1e-9 * magnitude);
    const auto& once = stehfestWeights12();
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(once[std::size_t(i)], v[i]);
}

TEST(StehfestWeights, RefusesCountsItCannotForm)
{
    double v[64];
    for (double& x : v)
        x = 7;
    for (int n : {0, -2, 3, 11, kMaxStehfestTerms + 2})
        EXPECT_FALSE(stehfestWeights(n, v)) << n;
    EXPECT_EQ(v[1], 7);
    // Two terms: V1 = 2, V2 = -2 (M = 1 is odd, so the sign starts positive).
    ASSERT_TRUE(stehfestWeights(2, v));
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], -2);
}

TEST(UnconfinedTermCount, FollowsTheDecadeRule)
{
    const struct {
        double beta;
        int count;
    } cases[] = {{0.01, 30}, {1, 7}, {10, 4}, {1e-4, 120}, {0.1, 15}, {1e-6, 480}, {1e6, 4},
                 {0, kMaxEigenTerms}, {1e-30, kMaxEigenTerms}, {-1, 4}, {std::nan(""), 4}};
    for (const auto& c : cases)
        EXPECT_EQ(unconfinedTermCount(c.beta), c.count) << "beta " << c.beta;
}

TEST(Eigenvalues, StartAndBrackets)
{
    EXPECT_EQ(firstEigenvalueStart(0.25), 0.5);
    EXPECT_EQ(firstEigenvalueStart(4), std::atan(4.0));
    for (double w : {1e-12, 1e-6, 0.01, 0.25, 1.0, 4.0, 100.0, 1e6, 1e12}) {
        double previous = 0;
        for (int n = 1; n <= 200; ++n) {
            const double start = n == 1 ? firstEigenvalueStart(w) : previous + kPi;
            const EigenvalueSolution root = solveEigenvalue(w, start);
            ASSERT_TRUE(root.converged) << "w " << w << " n " << n;
            EXPECT_LE(root.steps, 5) << "w " << w << " n " << n;
            EXPECT_GE(root.value, (n - 1) * kPi) << "w " << w << " n " << n;
            EXPECT_LE(root.value, (n - 0.5) * kPi) << "w " << w << " n " << n;
            const double residual = root.value * std::sin(root.value) - w * std::cos(root.value);
            EXPECT_LE(std::fabs(residual), 1e-9 * (w + 1) * (1 + root.value)) << "w " << w << " n " << n;
            previous = root.value;
        }
    }
}

TEST(Eigenvalues, IterationStopsWhereNewtonCannotConverge)
{
    // f'(x) vanishes at 0 for w = 0: the steps are NaN and never settle.
    const EigenvalueSolution root = solveEigenvalue(0, 0);
    EXPECT_FALSE(root.converged);
    EXPECT_EQ(root.steps, kMaxNewtonSteps);
}

struct UnconfinedCase {
    const char* name;
    double ts, beta, sigma;
    double algorithm;  // this algorithm (Stehfest-12, NT eigen-terms), to 1e-6 relative
    double exact;      // the same Laplace form inverted exactly
};

// Values of the algorithm with double-precision Laplace terms and a double-precision K0,
// independently evaluated in mpmath at 30 digits (tools/accuracy.py); exact: the same
// Laplace-domain series (same NT, same 1e-9 p term) inverted by mpmath's de Hoog method
// at 30 digits. The last row lies near the late-time Theis value W(11/400) = 3.0437.
const UnconfinedCase kUnconfined[] = {
    {"ts=10 beta=0.1 sigma=0.001", 10, 0.1, 0.001, 1.5328896, 1.5328740},
    {"ts=1 beta=0.01 sigma=0.01", 1, 0.01, 0.01, 0.9644814, 0.9644788},
    {"ts=1000 beta=0.01 sigma=0.01", 1000, 0.01, 0.01, 3.8868107, 3.8868000},
    {"ts=100 beta=1 sigma=0.1", 100, 1, 0.1, 3.0447548, 3.0447497},
};

TEST(UnconfinedWellFunction, ReferenceValues)
{
    for (const UnconfinedCase& c : kUnconfined) {
        UnconfinedDiagnostics diagnostics;
        const double value = unconfinedWellFunction(c.ts, c.beta, c.sigma, &diagnostics);
        EXPECT_NEAR(value, c.algorithm, 1e-6 * c.algorithm) << c.name;
        // What the Stehfest-12 inversion itself costs.
        EXPECT_NEAR(value, c.exact, 2e-5 * c.exact) << c.name;
        EXPECT_EQ(diagnostics.nonConvergedEigenvalues, 0) << c.name;
        EXPECT_FALSE(diagnostics.termCountCapped) << c.name;
        EXPECT_EQ(value, unconfinedWellFunction(c.ts, c.beta, c.sigma, stehfestWeights12().data(), nullptr)) << c.name;
    }
}

TEST(UnconfinedWellFunction, OutsideTheDomain)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad[][3] = {{0, 0.1, 0.1},  {-1, 0.1, 0.1}, {inf, 0.1, 0.1}, {nan, 0.1, 0.1}, {1, -0.1, 0.1},
                             {1, inf, 0.1},  {1, nan, 0.1},  {1, 0.1, 0},     {1, 0.1, -1},    {1, 0.1, inf}};
    for (const auto& a : bad)
        EXPECT_TRUE(std::isnan(unconfinedWellFunction(a[0], a[1], a[2]))) << a[0] << " " << a[1] << " " << a[2];
}

TEST(UnconfinedWellFunction, ZeroBetaRunsWithTheCappedTermCount)
{
    UnconfinedDiagnostics diagnostics;
    const double value = unconfinedWellFunction(10, 0, 0.01, &diagnostics);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(value, 0);
    EXPECT_TRUE(diagnostics.termCountCapped);
}

// Runs of four are computed side by side only when all four take one branch of the
// approximation; the sweep crosses 1 and the split above 709 at every offset in a run.
TEST(BesselK0, SideBySideIsBitForBitTheScalar)
{
    std::vector<double> x;
    for (int n = 0; n <= 400; ++n)
        x.push_back(1e-6 * std::pow(8e8, n / 400.0));
    for (double v : {1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 708.0, 709.0, 0.0, -1.0,
                     std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        x.push_back(v);
    for (std::size_t offset = 0; offset < 4; ++offset)
        for (std::size_t length : {std::size_t(0), std::size_t(3), x.size() - offset}) {
            std::vector<double> out(length, -7);
            unconfinedBesselK0(x.data() + offset, out.data(), length);
            for (std::size_t k = 0; k < length; ++k) {
                const double one = unconfinedBesselK0(x[offset + k]);
                EXPECT_EQ(0, std::memcmp(&one, &out[k], sizeof one)) << "K0(" << x[offset + k] << ")";
            }
        }
    // Against scipy.special.k0 on both branches and far out.
    const double reference[][2] = {{1e-3, 7.0236888005623825}, {0.5, 0.9244190712276656}, {1.0, 0.42102443824070823},
                                   {2.0, 0.1138938727495334}, {50.0, 3.410167749789495e-23},
                                   {700.0, 4.6697764316853765e-306}};
    double in[6], out[6];
    for (int k = 0; k < 6; ++k)
        in[k] = reference[k][0];
    unconfinedBesselK0(in, out, 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(out[k], reference[k][1], 4e-16 * reference[k][1]) << in[k];
}

}  // namespace
}  // namespace sorvan
