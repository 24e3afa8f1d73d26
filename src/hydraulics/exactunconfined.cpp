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
// 17 nodes at a tolerance of 1e-15: against the 30-digit references 5e-9 at worst, 200
// times inside the 1e-6 the exact mode promises, and each node costs a series (19 nodes
// reach 5e-10 for 12 % more time). The quotient-difference fraction magnifies the rounding
// of the transform by about e^(gamma t) = tol^(-1/4) and more: at 1e-17 (21 nodes) a change
// of K0 in the 13th digit moved values by 3e-8; at 1e-15, 21 nodes reach 2e-10.
constexpr int kDegree = 8;
constexpr double kInversionTolerance = 1e-15;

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
    return terms < 1e6 ? std::size_t(terms) : std::size_t(1e6);
}

// The series' terms from kTailStart on are a smooth function of a continuous n, so their
// sum is the integral of that function plus Gregory's end correction from the terms
// kTailStart .. kTailStart + kGregoryOrder: a few hundred evaluations in place of the
// thousands of terms a small beta needs (45 / (pi sqrt beta)). The correction's truncation,
// a 9th difference, is about (pi sqrt beta)^9 / 150 of the term at kTailStart, below 1e-12
// of the sum up to beta = 0.01; where beta is larger that term is K0 of 10 and more, and
// negligible. Starting at 24 costs 1e-9 where the weights' poles e = +-i sqrt(w^2 + w) come
// near e_24 (the 9th difference grows as the inverse 10th power of their distance).
constexpr std::size_t kTailStart = 32;
constexpr int kGregoryOrder = 8;
// sum_{n>=N} f(n) - int_N^inf f = sum_j G_j Delta^j f(N), from 1/ln(1+x) - 1/x.
constexpr std::array<double, kGregoryOrder + 1> kGregory = {
    1.0 / 2, -1.0 / 12, 1.0 / 24, -19.0 / 720, 3.0 / 160, -863.0 / 60480, 275.0 / 24192, -33953.0 / 3628800,
    8183.0 / 1036800};

// Gauss-Legendre, 8 points on [-1, 1] (abscissae, weights).
constexpr std::array<double, 4> kGaussX = {0.18343464249564980494, 0.52553240991632898582, 0.79666647741362673959,
                                           0.96028985649753623168};
constexpr std::array<double, 4> kGaussW = {0.36268378337836198297, 0.31370664587788728734, 0.22238103445337447054,
                                           0.10122853629037625915};
// |c| without the library's scaling (hypot): every modulus here is far inside the range.
double modulus(Complex c)
{
    return std::sqrt(std::norm(c));
}

// K0(sqrt(z2)) times factor joins a sum of modulus sumSize: the relative tolerance that
// leaves 1e-17 of the sum, from |K0(z)| <= sqrt(pi / 2|z|) e^-Re z (|z| >= 4.5, where K0
// sums a fraction or series that the tolerance shortens; nearer 0 it stays 1e-16).
double k0Tolerance(Complex z2, double factor, double sumSize)
{
    const double size = modulus(z2);
    if (!(size > 4.5 * 4.5) || !(sumSize > 0) || !std::isfinite(sumSize))
        return 1e-16;
    const double realRoot = std::sqrt(0.5 * (size + z2.real()));
    const double bound = factor * std::sqrt(kPi / (2 * std::sqrt(size))) * std::exp(-realRoot);
    return bound > 0 ? std::min(1e-17 * sumSize / bound, 1e-8) : 1e-8;
}

// A panel spans at most this share of its distance to the nearest singularity in v, where
// 8 points leave about 1e-12 of the panel (the Bernstein ellipse through it has rho >= 5.5).
constexpr double kPanelShare = 0.7;
constexpr double kMinPanel = 0.2, kMaxPanel = 2.0;
constexpr int kMaxPanels = 400;

// int_N^inf f(x) dx of the terms as a function of a continuous n. The root e(x) = x pi + d
// with tan d = w / e gives dx = (1 + w / (e^2 + w^2)) de / pi, and the weight times that
// is w^2 / (e^2 (e^2 + w^2)), free of roots: the integral runs over e along the ray from
// e_N outward (homotopic to the roots' path: the poles e = +-i w and the branch points
// of K0, e = +-i sqrt(p / beta), lie a fifth of a turn and more away), in v = ln(e / e_N),
// in Gauss-Legendre panels that narrow near those points.
Complex tailIntegral(Complex w, Complex p, double beta, Complex rootN, double sumSize)
{
    // K0 of |sqrt p| + 36 and beyond is e^-36 of the first terms' and more: the tail is a
    // small part of the sum.
    const double start = std::sqrt(beta) * modulus(rootN);
    const double end = std::log((modulus(std::sqrt(p)) + 36) / start);
    // ln(+-i a / e_N) = ln(a / e_N) +- i pi/2, brought back to the principal branch.
    std::array<Complex, 4> singular;
    const std::array<Complex, 2> ratios = {std::log(w / rootN), std::log(std::sqrt(p / beta) / rootN)};
    for (std::size_t i = 0; i < singular.size(); ++i) {
        Complex z = ratios[i / 2] + Complex(0, i % 2 == 0 ? kPi / 2 : -kPi / 2);
        if (z.imag() > kPi)
            z -= Complex(0, 2 * kPi);
        else if (z.imag() <= -kPi)
            z += Complex(0, 2 * kPi);
        singular[i] = z;
    }
    auto distance = [&](double v) {
        double d = std::numeric_limits<double>::infinity();
        for (const Complex& z : singular)
            d = std::min(d, modulus(z - v));
        return d;
    };
    const bool largeW = std::norm(w) > 1;
    const Complex inverseW2 = largeW ? 1.0 / (w * w) : Complex(0);
    auto integrand = [&](double v) {
        const Complex e = rootN * std::exp(v);
        const Complex e2 = e * e;
        const Complex weight = largeW ? 1.0 / (e2 * (1.0 + e2 * inverseW2)) : w * w / (e2 * (e2 + w * w));
        const Complex z2 = beta * e2 + p;
        const Complex factor = weight * e;
        return complexBesselK0OfSquare(z2, k0Tolerance(z2, modulus(factor), sumSize)) * factor;
    };
    Complex total = 0;
    double v = 0;
    for (int k = 0; k < kMaxPanels && v < end; ++k) {
        double h = std::clamp(kPanelShare * distance(v), kMinPanel, kMaxPanel);
        h = std::clamp(kPanelShare * distance(v + 0.5 * h), kMinPanel, h);
        const double mid = v + 0.5 * h, half = 0.5 * h;
        Complex panel = 0;
        for (std::size_t i = 0; i < kGaussX.size(); ++i)
            panel += kGaussW[i] * (integrand(mid - half * kGaussX[i]) + integrand(mid + half * kGaussX[i]));
        total += half * panel;
        v += h;
    }
    return total / kPi;
}

}  // namespace

ExactUnconfinedRoots::ExactUnconfinedRoots(double tsTimesBeta, double sigma)
    : m_sigma(sigma), m_tsTimesBeta(tsTimesBeta)
{
    m_valid = tsTimesBeta > 0 && std::isfinite(tsTimesBeta) && sigma > 0 && std::isfinite(sigma);
    if (!m_valid)
        return;
    // The nodes of ts = 1 scaled by 1/ts; w = p / (beta sigma) = (p ts) / (ts beta sigma).
    const DeHoogContour unit(1.0, kDegree, kInversionTolerance);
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
    // Every distance sums its first terms only, the rest as the tail.
    const Complex p = DeHoogContour(m_tsTimesBeta / smallestBeta, kDegree, kInversionTolerance).node(k);
    const std::size_t count = std::min(termsNeeded(p, smallestBeta), kTailStart + kGregoryOrder + 1);
    node.rootsSquared.reserve(count);
    node.weights.reserve(count);
    while (node.rootsSquared.size() < count) {
        const Root r = nextRoot(node.w, node.rootsSquared.size(), node.lastOffset);
        node.lastOffset = r.offset;
        node.rootsSquared.push_back(r.squared);
        node.weights.push_back(r.weight);
    }
}

Complex ExactUnconfinedRoots::nodeSum(int k, Complex p, double beta) const
{
    const Node& node = m_nodes[std::size_t(k)];
    std::array<Complex, kGregoryOrder + 1> ends{};
    Complex sum = 0, rootSquaredN = 0;
    Complex offset = node.lastOffset;
    int small = 0;
    for (std::size_t n = 0; n <= kTailStart + kGregoryOrder; ++n) {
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
        const Complex z2 = beta * rootSquared + p;
        const Complex term = complexBesselK0OfSquare(z2, k0Tolerance(z2, modulus(weight), modulus(sum))) * weight;
        if (n >= kTailStart) {
            ends[n - kTailStart] = term;
            if (n == kTailStart)
                rootSquaredN = rootSquared;
            if (n < kTailStart + kGregoryOrder)
                continue;
            Complex correction = 0;
            for (int j = 0; j <= kGregoryOrder; ++j) {
                correction += kGregory[std::size_t(j)] * ends[0];
                for (int i = 0; i < kGregoryOrder - j; ++i)
                    ends[std::size_t(i)] = ends[std::size_t(i + 1)] - ends[std::size_t(i)];
            }
            return sum + correction + tailIntegral(node.w, p, beta, std::sqrt(rootSquaredN), modulus(sum));
        }
        sum += term;
        small = std::norm(term) < kTermTolerance * kTermTolerance * std::norm(sum) ? small + 1 : 0;
        if (small >= 3)
            break;
    }
    return sum;
}

double ExactUnconfinedRoots::wellFunction(double ts, double beta) const
{
    if (!m_valid || !(ts > 0) || !std::isfinite(ts) || !(beta > 0) || !std::isfinite(beta))
        return std::numeric_limits<double>::quiet_NaN();
    // Drainage from the water table only lowers the drawdown below the Theis function of S,
    // which from u = 1 / (4 ts) = 36 on is below 7e-18: nothing left to compute.
    if (ts < 1.0 / (4 * 36))
        return 0;
    const DeHoogContour contour(ts, kDegree, kInversionTolerance);
    std::array<Complex, 2 * kDegree + 1> values{};
    for (int k = 0; k < contour.nodeCount(); ++k) {
        const Complex p = contour.node(k);
        values[std::size_t(k)] = 4.0 * nodeSum(k, p, beta) / p;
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
