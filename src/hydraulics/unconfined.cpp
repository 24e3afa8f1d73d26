// SPDX-License-Identifier: MIT
// Neuman delayed-yield solution: eigenvalue series in the Laplace domain, Gaver-Stehfest inversion (std only).
#include "hydraulics/unconfined.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/bessel.hpp>

#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sorvan::k0lanes {

// Four doubles that Boost's K0 template computes side by side: the same operations in the
// same order as for one double (no contraction in ISO C++ mode), so every lane is bit for
// bit the scalar value. Its comparisons hold for all lanes or none: the caller passes lanes
// on one side of each branch.
typedef double Pair __attribute__((vector_size(16)));
struct Lanes {
    Pair lo, hi;
    Lanes() = default;
    constexpr Lanes(double d) : lo{d, d}, hi{d, d} {}
    constexpr Lanes(Pair a, Pair b) : lo(a), hi(b) {}
};
inline Lanes operator+(Lanes a, Lanes b) { return {a.lo + b.lo, a.hi + b.hi}; }
inline Lanes operator-(Lanes a, Lanes b) { return {a.lo - b.lo, a.hi - b.hi}; }
inline Lanes operator*(Lanes a, Lanes b) { return {a.lo * b.lo, a.hi * b.hi}; }
inline Lanes operator/(Lanes a, Lanes b) { return {a.lo / b.lo, a.hi / b.hi}; }
inline Lanes operator-(Lanes a) { return {-a.lo, -a.hi}; }
inline Lanes& operator+=(Lanes& a, Lanes b) { return a = a + b; }
inline Lanes& operator-=(Lanes& a, Lanes b) { return a = a - b; }
inline Lanes& operator*=(Lanes& a, Lanes b) { return a = a * b; }
inline Lanes& operator/=(Lanes& a, Lanes b) { return a = a / b; }
inline bool operator<=(Lanes a, Lanes b)
{
    return a.lo[0] <= b.lo[0] && a.lo[1] <= b.lo[1] && a.hi[0] <= b.hi[0] && a.hi[1] <= b.hi[1];
}
inline bool operator<(Lanes a, Lanes b)
{
    return a.lo[0] < b.lo[0] && a.lo[1] < b.lo[1] && a.hi[0] < b.hi[0] && a.hi[1] < b.hi[1];
}
inline Lanes exp(Lanes a)
{
    return {Pair{std::exp(a.lo[0]), std::exp(a.lo[1])}, Pair{std::exp(a.hi[0]), std::exp(a.hi[1])}};
}
inline Lanes log(Lanes a)
{
    return {Pair{std::log(a.lo[0]), std::log(a.lo[1])}, Pair{std::log(a.hi[0]), std::log(a.hi[1])}};
}
inline Lanes sqrt(Lanes a)
{
#if defined(__SSE2__)
    return {Pair(_mm_sqrt_pd(__m128d(a.lo))), Pair(_mm_sqrt_pd(__m128d(a.hi)))};
#else
    return {Pair{std::sqrt(a.lo[0]), std::sqrt(a.lo[1])}, Pair{std::sqrt(a.hi[0]), std::sqrt(a.hi[1])}};
#endif
}

}  // namespace sorvan::k0lanes

// Boost picks its double-precision approximation by these.
template <>
struct std::numeric_limits<sorvan::k0lanes::Lanes> : std::numeric_limits<double> {};

namespace sorvan {
namespace {

// Computes the well function as a weighted sum of twelve Laplace-domain values, each a series of
// K0 terms over the roots of x tan x = w. The shorter overloads of unconfinedWellFunction supply
// weights and pass control on to the last one, which checks the arguments, fills the twelve values
// through unconfinedLaplaceTerm and hands them to unconfinedInversion. Within one value the roots
// are solved in ascending order, because each Newton start comes from the root before it.
// Diagnostics only accumulate and are never reset here.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
// K0 of anything beyond this is far below single precision; e^-708 is still a normal double.
constexpr double kLargestGamma = 708;
constexpr double kNewtonTolerance = 1e-10;

// The Stehfest weights reach 8e6 with alternating signs and magnify any error of a term
// about 1e5 times, so K0 must be good to double precision. Without promotion to long
// double Boost's K0 is within a few ulps and about ten times faster; errors never throw
// (gamma is always positive here).
namespace bmp = boost::math::policies;
using K0Policy = bmp::policy<bmp::promote_double<false>, bmp::domain_error<bmp::ignore_error>,
                             bmp::pole_error<bmp::ignore_error>, bmp::overflow_error<bmp::ignore_error>,
                             bmp::underflow_error<bmp::ignore_error>, bmp::evaluation_error<bmp::ignore_error>>;

double besselK0Double(double x)
{
    return boost::math::cyl_bessel_k(0, x, K0Policy());
}

}  // namespace

// Lets other code sum its own series with the same K0 and policy as unconfinedLaplaceTerm.
double unconfinedBesselK0(double x)
{
    return besselK0Double(x);
}

// Flattened so that Boost's template is inlined here: called per lane it was slower than
// the scalar.
__attribute__((flatten)) void unconfinedBesselK0(const double* x, double* out, std::size_t n)
{
    // Above the last bound Boost splits exp(-x); such lanes, NaN, 0 and the lanes that
    // straddle 1 go one at a time.
    constexpr double kLargest = 709;
    const auto inside = [](double v) { return v > 0 && v < kLargest; };
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        const double* v = x + k;
        const bool below = v[0] <= 1 && v[1] <= 1 && v[2] <= 1 && v[3] <= 1;
        const bool above = v[0] > 1 && v[1] > 1 && v[2] > 1 && v[3] > 1;
        if ((below || above) && inside(v[0]) && inside(v[1]) && inside(v[2]) && inside(v[3])) {
            const k0lanes::Lanes r = boost::math::detail::bessel_k0(
                k0lanes::Lanes(k0lanes::Pair{v[0], v[1]}, k0lanes::Pair{v[2], v[3]}));
            out[k] = r.lo[0];
            out[k + 1] = r.lo[1];
            out[k + 2] = r.hi[0];
            out[k + 3] = r.hi[1];
        } else {
            for (std::size_t j = k; j < k + 4; ++j)
                out[j] = besselK0Double(x[j]);
        }
    }
    for (; k < n; ++k)
        out[k] = besselK0Double(x[k]);
}

bool stehfestWeights(int n, double* v)
{
    if (n < 2 || n > kMaxStehfestTerms || n % 2 != 0)
        return false;
    const int m = n / 2;
    std::array<double, kMaxStehfestTerms + 1> factorial{};
    factorial[0] = 1;
    for (int k = 1; k <= n; ++k)
        factorial[std::size_t(k)] = factorial[std::size_t(k - 1)] * k;
    // g[k] gathers the factors that do not depend on i. For n = 2, g[1] = 1 * 2 / (1 * 1 * 1) = 2,
    // which gives v[1] = 2 and v[2] = -2.
    std::array<double, kMaxStehfestTerms / 2 + 1> g{};
    for (int k = 1; k <= m; ++k)
        g[std::size_t(k)] = std::pow(double(k), m) * factorial[std::size_t(2 * k)] /
                            (factorial[std::size_t(m - k)] * factorial[std::size_t(k)] * factorial[std::size_t(k - 1)]);
    double sign = (m % 2 == 0) ? -1 : 1;
    for (int i = 1; i <= n; ++i) {
        double sum = 0;
        const int last = i < m ? i : m;
        // These bounds keep i - k and 2k - i from going negative, so the factorial indices stay
        // valid. With n = 12 and i = 5, k runs from 3 to 5.
        for (int k = (i + 1) / 2; k <= last; ++k)
            sum += g[std::size_t(k)] / (factorial[std::size_t(i - k)] * factorial[std::size_t(2 * k - i)]);
        v[i] = sign * sum;
        sign = -sign;
    }
    return true;
}

const std::array<double, kStehfestTerms + 1>& stehfestWeights12()
{
    static const std::array<double, kStehfestTerms + 1> weights = [] {
        std::array<double, kStehfestTerms + 1> v{};
        stehfestWeights(kStehfestTerms, v.data());
        return v;
    }();
    return weights;
}

int unconfinedTermCount(double beta)
{
    // The count doubles for each decade beta falls: beta = 1 gives 7.5, cut to 7, and beta = 1e-4
    // gives 120.
    const double count = 30 * std::pow(2.0, -std::log10(beta) - 2);
    if (std::isnan(count) || count < 4)
        return 4;
    // Must come before the cast, since beta = 0 makes count infinite and converting that to int is
    // undefined.
    if (count >= kMaxEigenTerms)
        return kMaxEigenTerms;
    return int(count);
}

double firstEigenvalueStart(double w)
{
    // For small x, x tan x is close to x^2, hence sqrt(w); for large w the root nears pi/2, as
    // atan(w) does.
    return w < 1 ? std::sqrt(w) : std::atan(w);
}

EigenvalueSolution solveEigenvalue(double w, double start)
{
    EigenvalueSolution s;
    double x = start;
    while (s.steps < kMaxNewtonSteps) {
        const double sinX = std::sin(x);
        const double cosX = std::cos(x);
        // This is x tan x = w multiplied by cos x, which removes the poles of the tangent.
        const double f = x * sinX - w * cosX;
        const double slope = (w + 1) * sinX + x * cosX;
        const double next = x - f / slope;
        ++s.steps;
        const double change = std::fabs(next - x);
        x = next;
        // The test is relative to x itself, so a NaN or negative iterate cannot pass as converged.
        if (change <= kNewtonTolerance * x) {
            s.converged = true;
            break;
        }
    }
    s.value = x;
    return s;
}

double unconfinedWellFunction(double ts, double beta, double sigma)
{
    return unconfinedWellFunction(ts, beta, sigma, nullptr);
}

double unconfinedWellFunction(double ts, double beta, double sigma, UnconfinedDiagnostics* diagnostics)
{
    std::array<double, kStehfestTerms + 1> v{};
    stehfestWeights(kStehfestTerms, v.data());
    return unconfinedWellFunction(ts, beta, sigma, v.data(), diagnostics);
}

bool unconfinedArgumentsValid(double ts, double beta, double sigma)
{
    return ts > 0 && std::isfinite(ts) && beta >= 0 && std::isfinite(beta) && sigma > 0 && std::isfinite(sigma);
}

double unconfinedLaplaceTerm(double ts, double beta, double sigma, int i, UnconfinedDiagnostics* diagnostics)
{
    const int termCount = unconfinedTermCount(beta);
    if (diagnostics && termCount == kMaxEigenTerms)
        diagnostics->termCountCapped = true;
    const double p = i * kLn2 / ts;
    // The 1e-9 p keeps w at or below about 1e9, and finite even when beta is 0.
    const double w = p / (beta * sigma + 1e-9 * p);
    double sum = 0;
    double eigenvalue = 0;
    for (int n = 1; n <= termCount; ++n) {
        // Successive roots lie a little under or at most pi apart, so the previous root plus pi
        // starts Newton on the next branch.
        const double start = n == 1 ? firstEigenvalueStart(w) : eigenvalue + kPi;
        const EigenvalueSolution root = solveEigenvalue(w, start);
        if (diagnostics && !root.converged)
            ++diagnostics->nonConvergedEigenvalues;
        eigenvalue = root.value;
        double gamma = std::sqrt(beta * eigenvalue * eigenvalue + p);
        if (gamma > kLargestGamma)
            gamma = kLargestGamma;
        const double sinE = std::sin(eigenvalue);
        // The factor on K0 is the squared mean of cos(eigenvalue z) over z from 0 to 1, divided by
        // the mean of its square.
        sum += besselK0Double(gamma) * sinE * (sinE - 0.0) / eigenvalue /
               (0.5 * (eigenvalue + 0.5 * std::sin(2 * eigenvalue)));
    }
    return sum / p;
}

double unconfinedInversion(double ts, const double* weights, const double* terms)
{
    // Adding in index order keeps the rounding the same whatever order the terms were computed in.
    double total = 0;
    for (int i = 1; i <= kStehfestTerms; ++i)
        total += weights[i] * terms[i];
    return total * kLn2 * 2 / ts;
}

double unconfinedWellFunction(double ts, double beta, double sigma, const double* weights,
                              UnconfinedDiagnostics* diagnostics)
{
    // Rejected arguments return before any term is solved, so diagnostics stay untouched.
    if (!unconfinedArgumentsValid(ts, beta, sigma))
        return std::numeric_limits<double>::quiet_NaN();
    std::array<double, kStehfestTerms + 1> terms{};
    for (int i = 1; i <= kStehfestTerms; ++i)
        terms[std::size_t(i)] = unconfinedLaplaceTerm(ts, beta, sigma, i, diagnostics);
    return unconfinedInversion(ts, weights, terms.data());
}

}  // namespace sorvan
