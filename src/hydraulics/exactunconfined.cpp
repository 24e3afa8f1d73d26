// SPDX-License-Identifier: MIT
// The untruncated unconfined solution: complex eigenvalues, complex K0, de Hoog inversion (std only).
#include "hydraulics/exactunconfined.h"

#include "hydraulics/complexbesselk0.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/laplaceinversion.h"
#include "hydraulics/unconfined.h"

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

}  // namespace

ExactUnconfinedRoots::ExactUnconfinedRoots(double tsTimesBeta, double sigma)
    : m_sigma(sigma), m_tsTimesBeta(tsTimesBeta)
{
    m_valid = tsTimesBeta > 0 && std::isfinite(tsTimesBeta) && sigma > 0 && std::isfinite(sigma);
    if (!m_valid)
        return;
    // The nodes of ts = 1 scaled by 1/ts; w = p / (beta sigma) = (p ts) / (ts beta sigma).
    const DeHoogContour unit(1.0);
    m_nodes.resize(std::size_t(unit.nodeCount()));
    for (int k = 0; k < unit.nodeCount(); ++k)
        m_nodes[std::size_t(k)].w = unit.node(k) / (tsTimesBeta * sigma);
}

void ExactUnconfinedRoots::extend(Node& node, std::size_t count)
{
    const Complex w = node.w;
    while (node.rootsSquared.size() < count) {
        const std::size_t n = node.rootsSquared.size();
        Complex d;
        if (n == 0) {
            d = std::abs(w) < 1 ? std::sqrt(w) : std::atan(w);
        } else {
            d = node.lastOffset;
        }
        const double base = double(n) * kPi;
        d = solveOffset(w, base, d);
        node.lastOffset = d;
        const Complex root = base + d;
        const Complex rootSquared = root * root;
        node.rootsSquared.push_back(rootSquared);
        node.weights.push_back(rootWeight(rootSquared, w));
    }
}

double ExactUnconfinedRoots::wellFunction(double ts, double beta)
{
    if (!m_valid || !(ts > 0) || !std::isfinite(ts) || !(beta > 0) || !std::isfinite(beta))
        return std::numeric_limits<double>::quiet_NaN();
    const DeHoogContour contour(ts);
    std::array<Complex, 2 * DeHoogContour::kDefaultDegree + 1> values{};
    for (int k = 0; k < contour.nodeCount(); ++k) {
        Node& node = m_nodes[std::size_t(k)];
        const Complex p = contour.node(k);
        Complex sum = 0;
        int small = 0;
        for (std::size_t n = 0; n < kMaxTerms; ++n) {
            if (n >= node.rootsSquared.size())
                extend(node, std::min(kMaxTerms, std::max<std::size_t>(16, 2 * node.rootsSquared.size())));
            const Complex g = std::sqrt(beta * node.rootsSquared[n] + p);
            const Complex term = complexBesselK0(g) * node.weights[n];
            sum += term;
            small = std::abs(term) < kTermTolerance * std::abs(sum) ? small + 1 : 0;
            if (small >= 3)
                break;
        }
        values[std::size_t(k)] = 4.0 * sum / p;
    }
    return deHoogInversion(contour, values);
}

double exactUnconfinedWellFunction(double ts, double beta, double sigma)
{
    if (!unconfinedArgumentsValid(ts, beta, sigma))
        return std::numeric_limits<double>::quiet_NaN();
    if (beta == 0)
        return exactTheisWellFunction(1 / (4 * ts));
    ExactUnconfinedRoots roots(ts * beta, sigma);
    return roots.wellFunction(ts, beta);
}

}  // namespace sorvan
