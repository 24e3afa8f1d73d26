// SPDX-License-Identifier: MIT
// Eigenvalues and term weights per Stehfest index, solved once; per distance the K0 sum alone (std only).
#include "hydraulics/unconfinedroots.h"

#include "hydraulics/unconfined.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace sorvan {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLargestGamma = 708;

}  // namespace

UnconfinedRoots::UnconfinedRoots(double tsTimesBeta, double sigma, int terms) : m_sigma(sigma)
{
    if (!(tsTimesBeta > 0) || !std::isfinite(tsTimesBeta) || !(sigma > 0) || !std::isfinite(sigma) || terms < 1 ||
        terms > kMaxSharedTerms)
        return;
    const std::size_t count = std::size_t(terms);
    m_rootsSquared.resize(kStehfestTerms * count);
    m_weights.resize(kStehfestTerms * count);
    for (int i = 1; i <= kStehfestTerms; ++i) {
        // p / beta, and w = p / (beta sigma + 1e-9 p) divided through by beta.
        const double pOverBeta = i * kLn2 / tsTimesBeta;
        const double w = pOverBeta / (sigma + 1e-9 * pOverBeta);
        double eigenvalue = 0;
        for (std::size_t n = 0; n < count; ++n) {
            const double start = n == 0 ? firstEigenvalueStart(w) : eigenvalue + kPi;
            eigenvalue = solveEigenvalue(w, start).value;
            const double sinE = std::sin(eigenvalue);
            const std::size_t at = std::size_t(i - 1) * count + n;
            m_rootsSquared[at] = eigenvalue * eigenvalue;
            m_weights[at] = sinE * sinE / eigenvalue / (0.5 * (eigenvalue + 0.5 * std::sin(2 * eigenvalue)));
        }
    }
    m_terms = terms;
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
    if (!valid() || unconfinedTermCount(beta) > m_terms)
        return unconfinedWellFunction(ts, beta, m_sigma, weights, nullptr);
    double terms[kStehfestTerms + 1] = {};
    for (int i = 1; i <= kStehfestTerms; ++i)
        terms[i] = laplaceTerm(ts, beta, i);
    return unconfinedInversion(ts, weights, terms);
}

}  // namespace sorvan
