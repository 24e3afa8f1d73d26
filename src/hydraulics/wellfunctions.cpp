// SPDX-License-Identifier: MIT
// Theis and Hantush-Jacob well functions, erfc, I0 and K0 from Abramowitz & Stegun (std only).
#include "hydraulics/wellfunctions.h"

#include "core/floatround.h"
#include "hydraulics/domainends.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorvan {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double theisWellFunction(float u)
{
    if (const std::optional<double> end = domainEndValue(u))
        return *end;
    const double x = u;
    if (u < 1) {
        // A&S 5.1.53: E1(x) = -ln x + a0 + a1 x + ... + a5 x^5, 0 < x <= 1.
        const float u2 = toFloat(x * x);
        const float u3 = toFloat(double(u2) * x);
        const float u4 = toFloat(double(u3) * x);
        const double u5 = double(u4) * x;
        return -std::log(x) - 0.57721566 + 0.99999193 * x - 0.24991055 * double(u2) + 0.05519968 * double(u3) -
               0.00976004 * double(u4) + 0.00107857 * u5;
    }
    // The documented floor: beyond u = 200 the decay stays at e^-200. The value is a double,
    // far below a float there; only where u^4 leaves the float range (u above about 4.3e9)
    // is the ratio inf/inf, and W is taken as 0.
    const double decay = std::exp(-std::min(x, 200.0));
    // A&S 5.1.56: x e^x E1(x) = N(x)/D(x), 1 <= x < inf.
    const double u4 = toFloat(x * x * x * x);
    if (std::isinf(u4))
        return 0;
    const double numerator = u4 + 8.5733287401 * x * x * x + 18.059016973 * x * x + 8.6347608925 * x + 0.2677737343;
    const double denominator = u4 + 9.5733223454 * x * x * x + 25.6329561486 * x * x + 21.0996530827 * x + 3.9584969228;
    const double ratio = toFloat(numerator / denominator);
    return decay / x * ratio;
}

namespace {

// The polynomial of 0 < u < 1 from the logarithms, in two forms: the AVX2 one where the
// processor has it, with the same operations in the same order (no fused multiply-adds).
// The powers of u < 1 stay below 1: their rounding to float cannot overflow.
__attribute__((target_clones("avx2", "default")))
void theisSeries(const float* v, const double* logs, std::size_t count, double* out)
{
    for (std::size_t k = 0; k < count; ++k) {
        const double x = v[k];
        const float u2 = static_cast<float>(x * x);
        const float u3 = static_cast<float>(double(u2) * x);
        const float u4 = static_cast<float>(double(u3) * x);
        const double u5 = double(u4) * x;
        out[k] = -logs[k] - 0.57721566 + 0.99999193 * x - 0.24991055 * double(u2) + 0.05519968 * double(u3) -
                 0.00976004 * double(u4) + 0.00107857 * u5;
    }
}

}  // namespace

void theisWellFunctions(const float* u, std::size_t n, double* w)
{
    constexpr std::size_t kPiece = 256;
    for (std::size_t first = 0; first < n; first += kPiece) {
        const std::size_t count = std::min(kPiece, n - first);
        const float* v = u + first;
        double* out = w + first;
        double logs[kPiece];
        int others = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const bool series = v[k] > 0 && v[k] < 1;
            logs[k] = series ? std::log(double(v[k])) : 0.0;
            others |= !series;
        }
        theisSeries(v, logs, count, out);
        if (others)
            for (std::size_t k = 0; k < count; ++k)
                if (!(v[k] > 0 && v[k] < 1))
                    out[k] = theisWellFunction(v[k]);
    }
}

double erfcApprox(float x)
{
    if (std::isnan(x) || x <= -3)
        return 2;
    if (x >= 3)
        return 0;
    // A&S 7.1.28: erf a = 1 - 1/(1 + a1 a + ... + a6 a^6)^16, a >= 0.
    const double a = std::fabs(x);
    const double sum = 1 + double(0.0705230784f) * a + double(0.0422820123f) * (a * a) +
                       double(0.0092705272f) * std::pow(a, 3) + double(0.0001520143f) * std::pow(a, 4) +
                       double(0.0002765672f) * std::pow(a, 5) + double(0.0000430638f) * std::pow(a, 6);
    const double e = 1 / std::pow(sum, 16);
    return x >= 0 ? e : 2 - e;
}

double besselI0(float x)
{
    if (std::isnan(x))
        return kNaN;
    const double ax = std::fabs(double(x));
    if (ax < 3.75) {
        // A&S 9.8.1, polynomial in t^2 with t = x/3.75.
        const double t = double(x) * 4 / 15;
        const double y = std::pow(t, 2);
        return 1 + y * (double(3.5156229f) +
                        y * (double(3.0899424f) +
                             y * (double(1.2067492f) +
                                  y * (double(0.2659732f) + y * (double(0.0360768f) + y * double(0.0045813f))))));
    }
    // A&S 9.8.2: sqrt(x) e^-x I0(x) = P(3.75/x), x >= 3.75.
    const double y = 3.75 / ax;
    const double p = toFloat(
        double(0.39894228f) +
        y * (double(0.01328592f) +
             y * (double(0.00225319f) +
                  y * (double(-0.00157565f) +
                       y * (double(0.00916281f) +
                            y * (double(-0.02057706f) +
                                 y * (double(0.02635537f) + y * (double(-0.01647633f) + y * double(0.00392377f)))))))));
    return std::exp(ax) / std::sqrt(ax) * p;
}

double besselK0(float x)
{
    if (const std::optional<double> end = domainEndValue(x))
        return *end;
    const double z = x;
    if (x <= 2) {
        // A&S 9.8.5: K0(x) = -ln(x/2) I0(x) + polynomial in q = (x/2)^2, 0 < x <= 2.
        const double q = toFloat(z * z / 4);
        return -std::log(z / 2) * besselI0(x) +
               (double(-0.57721566f) +
                q * (double(0.42278420f) +
                     q * (double(0.23069756f) +
                          q * (double(0.03488590f) +
                               q * (double(0.00262698f) + q * (double(0.00010750f) + q * double(0.00000740f)))))));
    }
    // A&S 9.8.6: sqrt(x) e^x K0(x) = P(2/x), x >= 2.
    const double y = 2 / z;
    const double p = toFloat(
        double(1.25331414f) +
        y * (double(-0.07832358f) +
             y * (double(0.02189568f) +
                  y * (double(-0.01062446f) +
                       y * (double(0.00587872f) + y * (double(-0.00251540f) + y * double(0.00053208f)))))));
    return std::exp(-z) / std::sqrt(z) * p;
}

double leakyWellFunction(float u, float rOverB)
{
    if (std::isnan(u) || std::isnan(rOverB) || u < 0 || rOverB < 0)
        return kNaN;
    const double x = u;
    const double b = rOverB;
    // Row 1: the approximation treats W as 0 beyond u = 5.
    if (u > 5)
        return 0;
    // Row 2: large r/B.
    if (rOverB > 2) {
        if (std::isinf(rOverB))
            return 0;
        const float argument = toFloat((2 * x - b) / (2 * std::sqrt(x)));
        return std::sqrt(3.1415926 / (2 * b)) * std::exp(-b) * erfcApprox(argument);
    }
    // Row 3: no leakage.
    if (rOverB == 0)
        return theisWellFunction(u);
    const double steadyRatio = b * b / (4 * x);
    // Row 4: steady state 2 K0(r/B).
    if (steadyRatio > 5)
        return 2 * besselK0(rOverB);
    // Row 5: u > 0.9, two-term quadrature.
    if (u > 0.9) {
        const double c1 = toFloat(x + 0.5858);
        const double c2 = toFloat(x + 3.414);
        const double q = toFloat(b * b / 4);
        return 1.5637 * std::exp(-c1 - q / c1) / c1 + 4.54 * std::exp(-c2 - q / c2) / c2;
    }
    // Rows 6 and 8: Theis with a small leakage correction.
    const bool correctedTheis = (u >= 0.05 && b / 2 < x) || (u > 0.01 && u < 0.05 && b < 0.1);
    if (correctedTheis)
        return theisWellFunction(u) - std::pow(b / (4.7 * std::pow(x, 0.6)), 2);
    // Row 7: near steady state.
    if (u >= 0.05) {
        const double e = toFloat(-b * std::pow(1.75 * x, -0.488));
        return 2 * besselK0(rOverB) - 4.8 * std::pow(10.0, e);
    }
    // Row 9: small u.
    const float v = toFloat(b * b / (4 * x));
    const double twoK0 = toFloat(2 * besselK0(rOverB));
    const double theisV = toFloat(theisWellFunction(v));
    return twoK0 - besselI0(rOverB) * theisV;
}

}  // namespace sorvan
