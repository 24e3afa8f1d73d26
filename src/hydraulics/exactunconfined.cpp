// SPDX-License-Identifier: MIT
// The untruncated unconfined solution: complex eigenvalues, complex K0, de Hoog inversion (std only).
#include "hydraulics/exactunconfined.h"

#include "hydraulics/complexbesselk0.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/laplaceinversion.h"
#include "hydraulics/unconfined.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace sorvan {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRootTolerance = 1e-15;
constexpr int kMaxNewton = 60;
// A term below this fraction of the sum, three times running, ends the series: the terms
// fall ever faster from there (K0 of a growing argument times a weight below 1/e_n^2).
constexpr double kTermTolerance = 1e-17;
// Beyond this many terms (beta near 1e-12 and below) the series is cut.
constexpr std::size_t kMaxTerms = 1 << 17;
// 21 nodes: against the 30-digit references 5e-10 at worst (1.7e-8 with 17 nodes, 5e-11
// with 33), and each node costs a whole series.
constexpr int kDegree = 10;

// Newton's method on (m pi + d) sin d - w cos d = 0 from start: the root e = m pi + d of
// e tan e = w written through d, so that sin and cos see small arguments only.
Complex solveOffset(Complex w, double base, Complex d)
{
    for (int step = 0; step < kMaxNewton; ++step) {
        const Complex s = std::sin(d), c = std::cos(d);
        const Complex x = base + d;
        const Complex change = (x * s - w * c) / ((w + 1.0) * s + x * c);
        d -= change;
        if (std::abs(change) <= kRootTolerance * std::abs(base + d))
            break;
    }
    return d;
}

// The weight sin^2 e / (e (e + sin(2e)/2)) written with tan e = w / e, without overflow
// for large |w|.
Complex rootWeight(Complex rootSquared, Complex w)
{
    if (std::abs(w) > 1)
        return 1.0 / (rootSquared * (1.0 + (rootSquared + w) / (w * w)));
    return w * w / (rootSquared * (rootSquared + w * w + w));
}


// The n-th root (n from 0) from the offset of the one before, and its weight.
struct Root {
    Complex offset, squared, weight;
};
Root nextRoot(Complex w, std::size_t n, Complex previousOffset)
{
    const double base = double(n) * kPi;
    Complex d = n == 0 ? (std::abs(w) < 1 ? std::sqrt(w) : std::atan(w)) : previousOffset;
    d = solveOffset(w, base, d);
    const Complex root = base + d;
    const Complex squared = root * root;
    return {d, squared, rootWeight(squared, w)};
}

// Terms a distance of this beta needs at the node p: K0(g_n) has fallen by e^-45 once
// g_n = sqrt(beta e_n^2 + p) has grown by 45 beyond |sqrt p|.
std::size_t termsNeeded(Complex p, double beta)
{
    const double reach = std::abs(std::sqrt(p)) + 45;
    const double root = std::sqrt(std::max(reach * reach - std::abs(p), 0.0) / beta);
    const double terms = root / kPi + 2;
    return terms < double(kMaxTerms) ? std::size_t(terms) : kMaxTerms;
}

}  // namespace

ExactUnconfinedRoots::ExactUnconfinedRoots(double tsTimesBeta, double sigma)
    : m_sigma(sigma), m_tsTimesBeta(tsTimesBeta)
{
    m_valid = tsTimesBeta > 0 && std::isfinite(tsTimesBeta) && sigma > 0 && std::isfinite(sigma);
    if (!m_valid)
        return;
    // The nodes of ts = 1 scaled by 1/ts; w = p / (beta sigma) = (p ts) / (ts beta sigma).
    const DeHoogContour unit(1.0, kDegree);
    m_nodes.resize(std::size_t(unit.nodeCount()));
    for (int k = 0; k < unit.nodeCount(); ++k)
        m_nodes[std::size_t(k)].w = unit.node(k) / (tsTimesBeta * sigma);
}

void ExactUnconfinedRoots::solveNode(int k, double smallestBeta)
{
    if (!m_valid || k < 0 || k >= nodeCount() || !(smallestBeta > 0))
        return;
    Node& node = m_nodes[std::size_t(k)];
    // beta = tsTimesBeta / ts, so at ts = 1 the node is unit.node(k) and beta tsTimesBeta;
    // at another distance p scales as 1/ts and beta as 1/ts too: p/beta is fixed.
    const double ts = m_tsTimesBeta / smallestBeta;
    const Complex p = DeHoogContour(ts, kDegree).node(k);
    const std::size_t count = termsNeeded(p, smallestBeta);
    node.rootsSquared.reserve(count);
    node.weights.reserve(count);
    while (node.rootsSquared.size() < count) {
        const Root r = nextRoot(node.w, node.rootsSquared.size(), node.lastOffset);
        node.lastOffset = r.offset;
        node.rootsSquared.push_back(r.squared);
        node.weights.push_back(r.weight);
    }
}

double ExactUnconfinedRoots::wellFunction(double ts, double beta) const
{
    if (!m_valid || !(ts > 0) || !std::isfinite(ts) || !(beta > 0) || !std::isfinite(beta))
        return std::numeric_limits<double>::quiet_NaN();
    const DeHoogContour contour(ts, kDegree);
    std::array<Complex, 2 * kDegree + 1> values{};
    for (int k = 0; k < contour.nodeCount(); ++k) {
        const Node& node = m_nodes[std::size_t(k)];
        const Complex p = contour.node(k);
        Complex sum = 0;
        Complex offset = node.lastOffset;
        int small = 0;
        for (std::size_t n = 0; n < kMaxTerms; ++n) {
            Complex rootSquared, weight;
            if (n < node.rootsSquared.size()) {
                rootSquared = node.rootsSquared[n];
                weight = node.weights[n];
            } else {
                const Root r = nextRoot(node.w, n, offset);
                offset = r.offset;
                rootSquared = r.squared;
                weight = r.weight;
            }
            const Complex term = complexBesselK0(std::sqrt(beta * rootSquared + p)) * weight;
            sum += term;
            small = std::norm(term) < kTermTolerance * kTermTolerance * std::norm(sum) ? small + 1 : 0;
            if (small >= 3)
                break;
        }
        values[std::size_t(k)] = 4.0 * sum / p;
    }
    const double value = deHoogInversion(contour, values);
    // The function is positive; what the inversion leaves below 0 is its rounding, far
    // below 1e-16 (the first minutes of pumping far from a well).
    return value > 0 || std::isnan(value) ? value : 0;
}

double exactUnconfinedWellFunction(double ts, double beta, double sigma)
{
    if (!unconfinedArgumentsValid(ts, beta, sigma))
        return std::numeric_limits<double>::quiet_NaN();
    if (beta == 0)
        return exactTheisWellFunction(1 / (4 * ts));
    const ExactUnconfinedRoots roots(ts * beta, sigma);
    return roots.wellFunction(ts, beta);
}

}  // namespace sorvan
