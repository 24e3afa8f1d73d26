// SPDX-License-Identifier: MIT
// Eigenvalues and term weights per Stehfest index, solved once; per distance the K0 sum alone (std only).
#include "hydraulics/unconfinedroots.h"

#include "hydraulics/unconfined.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace sorvan {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLargestGamma = 708;
constexpr double kNewtonTolerance = 1e-10;

}  // namespace

UnconfinedRoots::UnconfinedRoots(double tsTimesBeta, double sigma, int terms)
    : UnconfinedRoots(tsTimesBeta, sigma, terms, Deferred{})
{
    if (valid())
        for (int i = 1; i <= kStehfestTerms; ++i)
            solve(i);
}

UnconfinedRoots::UnconfinedRoots(double tsTimesBeta, double sigma, int terms, Deferred)
    : m_sigma(sigma), m_tsTimesBeta(tsTimesBeta)
{
    if (!(tsTimesBeta > 0) || !std::isfinite(tsTimesBeta) || !(sigma > 0) || !std::isfinite(sigma) || terms < 1 ||
        terms > kMaxSharedTerms)
        return;
    m_rootsSquared.resize(kStehfestTerms * std::size_t(terms));
    m_weights.resize(kStehfestTerms * std::size_t(terms));
    m_terms = terms;
}

void UnconfinedRoots::solve(int i)
{
    const std::size_t count = std::size_t(m_terms);
    // p / beta, and w = p / (beta sigma + 1e-9 p) divided through by beta.
    const double pOverBeta = i * kLn2 / m_tsTimesBeta;
    const double w = pOverBeta / (m_sigma + 1e-9 * pOverBeta);
    // The n-th root is (n - 1) pi + d with d in (0, pi/2). Newton's method of the
    // per-distance solution (x sin x - w cos x, from the previous root plus pi, to a step
    // of 1e-10 x) is run on d: sin x and cos x are sin d and cos d up to one sign for the
    // whole of f and f', so only small arguments reach sin and cos, and the last of them
    // give sin eps and sin 2 eps.
    double d = firstEigenvalueStart(w);
    for (std::size_t n = 0; n < count; ++n) {
        const double base = double(n) * kPi;
        double sinD = 0, cosD = 0;
        for (int step = 0; step < kMaxNewtonSteps; ++step) {
            sinD = std::sin(d);
            cosD = std::cos(d);
            const double x = base + d;
            const double next = d - (x * sinD - w * cosD) / ((w + 1) * sinD + x * cosD);
            const double change = std::fabs(next - d);
            d = next;
            if (change <= kNewtonTolerance * (base + d))
                break;
        }
        sinD = std::sin(d);
        cosD = std::cos(d);
        const double eigenvalue = base + d;
        const std::size_t at = std::size_t(i - 1) * count + n;
        m_rootsSquared[at] = eigenvalue * eigenvalue;
        m_weights[at] = sinD * sinD / eigenvalue / (0.5 * (eigenvalue + sinD * cosD));
    }
}

bool UnconfinedRoots::serves(double beta) const
{
    return valid() && unconfinedTermCount(beta) <= m_terms;
}

double UnconfinedRoots::laplaceTerm(double ts, double beta, int i) const
{
    const std::size_t count = std::size_t(m_terms);
    const std::size_t used = std::size_t(unconfinedTermCount(beta));
    const double p = i * kLn2 / ts;
    const double* rootsSquared = m_rootsSquared.data() + std::size_t(i - 1) * count;
    const double* weights = m_weights.data() + std::size_t(i - 1) * count;
    double sum = 0;
    for (std::size_t n = 0; n < used; ++n) {
        double gamma = std::sqrt(beta * rootsSquared[n] + p);
        if (gamma > kLargestGamma)
            gamma = kLargestGamma;
        sum += unconfinedBesselK0(gamma) * weights[n];
    }
    return sum / p;
}

double UnconfinedRoots::wellFunction(double ts, double beta, const double* weights) const
{
    if (!unconfinedArgumentsValid(ts, beta, m_sigma))
        return std::numeric_limits<double>::quiet_NaN();
    if (!serves(beta))
        return unconfinedWellFunction(ts, beta, m_sigma, weights, nullptr);
    double terms[kStehfestTerms + 1] = {};
    for (int i = 1; i <= kStehfestTerms; ++i)
        terms[i] = laplaceTerm(ts, beta, i);
    return unconfinedInversion(ts, weights, terms);
}

namespace detail {

double unconfinedTsTimesBeta(const Aquifer& a, float t)
{
    return double(a.transmissivity) * t * a.verticalK /
           (double(a.storativity) * double(a.thickness) * a.thickness * a.horizontalK);
}

UnconfinedRoots unconfinedRootsFor(const Aquifer& a, float t, float smallest)
{
    smallest = std::max(smallest, kMinimumDistance);
    const UnconfinedArguments args = unconfinedArguments(a, smallest, dimensionlessTime(a, smallest, t));
    return UnconfinedRoots(unconfinedTsTimesBeta(a, t), args.sigma,
                           std::min(unconfinedTermCount(args.beta), UnconfinedRoots::kMaxSharedTerms));
}

}  // namespace detail
}  // namespace sorvan
