// SPDX-License-Identifier: MIT
// Eigenvalues and term weights per Stehfest index, solved once; per distance the K0 sum alone (std only).
#include "hydraulics/unconfinedroots.h"

#include "hydraulics/unconfined.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sorvan {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLargestGamma = 708;
constexpr double kNewtonTolerance = 1e-10;

// gamma = sqrt(beta eps^2 + p), at most kLargestGamma, for n roots squared.
void gammasOf(double beta, const double* rootsSquared, double p, std::size_t n, double* out)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128d b = _mm_set1_pd(beta), q = _mm_set1_pd(p), largest = _mm_set1_pd(kLargestGamma);
    for (; k + 2 <= n; k += 2) {
        const __m128d gamma = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(b, _mm_loadu_pd(rootsSquared + k)), q));
        // largest where largest < gamma, as std::min(gamma, largest): NaN stays NaN.
        _mm_storeu_pd(out + k, _mm_min_pd(largest, gamma));
    }
#endif
    for (; k < n; ++k)
        out[k] = std::min(std::sqrt(beta * rootsSquared[k] + p), kLargestGamma);
}

// R_i for Count indices from first, of roots and weights laid out terms to an index. K0 is
// most of the work, and runs side by side on blocks of arguments; the indices' sums go along
// together, each in the order of its terms: separate chains of additions.
constexpr int kIndicesAtOnce = 3;

template <int Count>
void laplaceTerms(const double* rootsSquared, const double* weights, std::size_t terms, double ts, double beta,
                  int first, std::size_t used, double* out)
{
    constexpr std::size_t kBlock = 64;
    double p[Count], sums[Count] = {};
    double gammas[kBlock], k0[Count][kBlock];
    for (int j = 0; j < Count; ++j)
        p[j] = (first + j) * kLn2 / ts;
    for (std::size_t start = 0; start < used; start += kBlock) {
        const std::size_t block = std::min(kBlock, used - start);
        for (int j = 0; j < Count; ++j) {
            gammasOf(beta, rootsSquared + std::size_t(first + j - 1) * terms + start, p[j], block, gammas);
            unconfinedBesselK0(gammas, k0[j], block);
        }
        for (std::size_t n = 0; n < block; ++n)
            for (int j = 0; j < Count; ++j)
                sums[j] += k0[j][n] * weights[std::size_t(first + j - 1) * terms + start + n];
    }
    for (int j = 0; j < Count; ++j)
        out[j] = sums[j] / p[j];
}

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
    const std::size_t values = kStehfestTerms * std::size_t(terms);
    m_storage.reset(new double[2 * values]);
    m_rootsSquared = m_storage.get();
    m_weights = m_storage.get() + values;
    m_terms = terms;
}

void UnconfinedRoots::stopAt(int terms)
{
    m_stop = std::clamp(terms, 0, m_terms);
}

void UnconfinedRoots::solve(int i)
{
    solveTerms(i, 0, std::size_t(m_stop > 0 ? m_stop : m_terms));
}

void UnconfinedRoots::finish(int i)
{
    if (m_stop > 0)
        solveTerms(i, std::size_t(m_stop), std::size_t(m_terms));
}

void UnconfinedRoots::solveTerms(int i, std::size_t first, std::size_t last)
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
    double d = first == 0 ? firstEigenvalueStart(w) : m_chain[i - 1];
    for (std::size_t n = first; n < last; ++n) {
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
    m_chain[i - 1] = d;
}

bool UnconfinedRoots::serves(double beta) const
{
    return valid() && unconfinedTermCount(beta) <= m_terms;
}

double UnconfinedRoots::laplaceTerm(double ts, double beta, int i) const
{
    double term = 0;
    laplaceTerms<1>(m_rootsSquared, m_weights, std::size_t(m_terms), ts, beta, i,
                    std::size_t(unconfinedTermCount(beta)), &term);
    return term;
}

double UnconfinedRoots::wellFunction(double ts, double beta, const double* weights) const
{
    if (!unconfinedArgumentsValid(ts, beta, m_sigma))
        return std::numeric_limits<double>::quiet_NaN();
    const int used = unconfinedTermCount(beta);
    if (!valid() || used > m_terms)
        return unconfinedWellFunction(ts, beta, m_sigma, weights, nullptr);
    double terms[kStehfestTerms + 1] = {};
    static_assert(kStehfestTerms % kIndicesAtOnce == 0);
    for (int i = 1; i <= kStehfestTerms; i += kIndicesAtOnce)
        laplaceTerms<kIndicesAtOnce>(m_rootsSquared, m_weights, std::size_t(m_terms), ts, beta, i,
                                     std::size_t(used), terms + i);
    return unconfinedInversion(ts, weights, terms);
}

namespace detail {

double unconfinedTsTimesBeta(const Aquifer& a, float t)
{
    return double(a.transmissivity) * t * a.verticalK /
           (double(a.storativity) * double(a.thickness) * a.thickness * a.horizontalK);
}

}  // namespace detail
}  // namespace sorvan
