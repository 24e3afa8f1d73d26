// SPDX-License-Identifier: MIT
// Complex K0: the ascending series near 0 and Steed's continued fraction beyond (std only).
#include "hydraulics/complexbesselk0.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace sorvan {
namespace {

using Complex = std::complex<double>;

constexpr double kEulerGamma = 0.57721566490153286061;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = 1e-16;
constexpr int kMaxTerms = 400;

// K0(z) = -(ln(z/2) + gamma) I0(z) + sum_k H_k (z^2/4)^k / (k!)^2, H_k the harmonic numbers
// (Abramowitz & Stegun 9.6.13). The terms grow to about I0(|z|) while K0 falls as e^-|z|,
// so up to |z| = 4.5 it loses three to four digits: about 1e-13 relative.
Complex ascendingSeries(Complex z)
{
    const Complex q = 0.25 * z * z;
    Complex term = 1, i0 = 1, rest = 0;
    double harmonic = 0;
    for (int k = 1; k < 80; ++k) {
        term *= q / double(k * k);
        harmonic += 1.0 / k;
        i0 += term;
        rest += harmonic * term;
        if (std::norm(term) * harmonic * harmonic < kEpsilon * kEpsilon * std::norm(rest))
            break;
    }
    return -(std::log(0.5 * z) + kEulerGamma) * i0 + rest;
}

// Steed's evaluation of Temme's continued fraction for K_nu with nu = 0 (Temme, J. Comput.
// Phys. 19 (1975) 324-337; Press et al., Numerical Recipes, 2nd ed., 6.7, bessik), which
// Thompson and Barnett (J. Comput. Phys. 64 (1986) 490-509) show converges for complex z in
// the right half-plane; 45 steps at |z| = 4.5, 19 at 16.
// The fraction's coefficients do not depend on z: a_i, 1 / a_i and c_i from the recurrences
// a_i = a_(i-1) - 2 (i - 1), c_i = -a_i c_(i-1) / i (the same operations, so the same bits,
// as in the loop), which leaves the loop one division a step.
constexpr int kSteedTable = 128;
struct SteedTables {
    std::array<double, kSteedTable> a{}, inverseA{}, c{};
    constexpr SteedTables()
    {
        double ai = -0.25, ci = 0.25;
        for (int i = 2; i < kSteedTable; ++i) {
            ai -= 2 * (i - 1);
            ci = -ai * ci / double(i);
            a[std::size_t(i)] = ai;
            inverseA[std::size_t(i)] = 1.0 / ai;
            c[std::size_t(i)] = ci;
        }
    }
};
constexpr SteedTables kSteed;

// s of the fraction, with K0(z) = sqrt(pi / 2z) e^-z / s, to the relative tolerance eps.
Complex steedSum(Complex z, double eps, bool byHand)
{
    // Complex arithmetic by hand: 1 / (x + iy) as (x - iy) / (x^2 + y^2) needs none of the
    // library's overflow scaling, since every quantity here stays near 1.
    Complex b = 2.0 * (1.0 + z);
    Complex d = byHand ? std::conj(b) / std::norm(b) : 1.0 / b;
    Complex delh = d;
    Complex q1 = 0, q2 = 1;
    const double a1 = 0.25;
    Complex q = a1;
    double c = a1;
    double a = -a1;
    Complex s = 1.0 + q * delh;
    for (int i = 2; i <= kMaxTerms; ++i) {
        double inverseA;
        if (i < kSteedTable) {
            a = kSteed.a[std::size_t(i)];
            c = kSteed.c[std::size_t(i)];
            inverseA = kSteed.inverseA[std::size_t(i)];
        } else {
            a -= 2 * (i - 1);
            c = -a * c / double(i);
            inverseA = 1.0 / a;
        }
        const Complex qnew = (q1 - b * q2) * inverseA;
        q1 = q2;
        q2 = qnew;
        q += c * qnew;
        b += 2.0;
        const Complex den = b + a * d;
        const double inverseNorm = 1.0 / std::norm(den);
        d = Complex(den.real() * inverseNorm, -den.imag() * inverseNorm);
        delh = (b * d - 1.0) * delh;
        const Complex dels = q * delh;
        s += dels;
        if (std::norm(dels) < eps * eps * std::norm(s))
            break;
    }
    return s;
}

Complex steedFraction(Complex z)
{
    return std::sqrt(kPi / (2.0 * z)) * std::exp(-z) / steedSum(z, kEpsilon, false);
}

// The asymptotic expansion sqrt(pi / 2z) e^-z sum_k (-1)^k ((2k-1)!!)^2 / (k! (8z)^k)
// (A&S 9.7.2); from |z| = 16 its smallest term is below 1e-14.
constexpr int kAsymptoticTerms = 40;
// ((2k - 1)^2) / k, as the loop would divide it.
constexpr std::array<double, kAsymptoticTerms> kAsymptoticRatio = [] {
    std::array<double, kAsymptoticTerms> r{};
    for (int k = 1; k < kAsymptoticTerms; ++k)
        r[std::size_t(k)] = double((2 * k - 1) * (2 * k - 1)) / k;
    return r;
}();

// The asymptotic sum, with K0(z) = sqrt(pi / 2z) e^-z times it, to the tolerance eps.
Complex asymptoticSum(Complex z, double eps, bool byHand)
{
    const Complex step = byHand ? -0.125 * std::conj(z) / std::norm(z) : -1.0 / (8.0 * z);
    Complex term = 1, sum = 1;
    for (int k = 1; k < kAsymptoticTerms; ++k) {
        term *= step * kAsymptoticRatio[std::size_t(k)];
        sum += term;
        if (std::norm(term) < eps * eps)
            break;
    }
    return sum;
}

Complex asymptoticSeries(Complex z)
{
    return std::sqrt(kPi / (2.0 * z)) * std::exp(-z) * asymptoticSum(z, kEpsilon, false);
}

// The ascending series from z^2, for the eigen-series, whose arguments come as squares:
// ln(z/2) = ln(z^2/4) / 2 on the principal branch (Re z > 0), so neither a complex square
// root nor a complex modulus is taken, and the series' divisions are tables.
constexpr int kTableTerms = 40;
struct SeriesTables {
    std::array<double, kTableTerms> inverseSquare{}, harmonic{};
    constexpr SeriesTables()
    {
        double h = 0;
        for (int k = 1; k < kTableTerms; ++k) {
            h += 1.0 / k;
            inverseSquare[std::size_t(k)] = 1.0 / (double(k) * k);
            harmonic[std::size_t(k)] = h;
        }
    }
};
constexpr SeriesTables kTables;

Complex ascendingSeriesOfSquare(Complex z2, double eps)
{
    const Complex q = 0.25 * z2;
    Complex term = 1, i0 = 1, rest = 0;
    for (int k = 1; k < kTableTerms; ++k) {
        term *= q * kTables.inverseSquare[std::size_t(k)];
        const double harmonic = kTables.harmonic[std::size_t(k)];
        i0 += term;
        rest += harmonic * term;
        if (std::norm(term) * harmonic * harmonic < eps * eps * std::norm(rest))
            break;
    }
    const Complex logHalf(0.25 * std::log(std::norm(q)), 0.5 * std::atan2(q.imag(), q.real()));
    return -(logHalf + kEulerGamma) * i0 + rest;
}

// The principal square root without the library's scaling, for moduli well inside the
// double range (the caller checks).
Complex plainSqrt(Complex z)
{
    const double x = z.real(), y = z.imag();
    const double r = std::sqrt(x * x + y * y);
    if (x >= 0) {
        const double t = std::sqrt(0.5 * (r + x));
        return {t, 0.5 * y / t};
    }
    const double t = std::sqrt(0.5 * (r - x));
    return {0.5 * std::fabs(y) / t, std::copysign(t, y)};
}

// The asymptotic series' smallest term is about e^(-1.2 - 2.05 |z|) (near k = 2|z|); where
// that is below a third of the tolerance it replaces the longer fraction. kAsymptoticError[k]
// is that bound at |z| = k, for k = 7 .. 15; from 16 on it always serves.
constexpr std::array<double, 16> kAsymptoticError = {
    0, 0, 0, 0, 0, 0, 0, 1.8e-7, 2.3e-8, 2.9e-9, 3.8e-10, 4.8e-11, 6.2e-12, 8.0e-13, 1.0e-13, 1.3e-14};

bool asymptoticSuffices(double squaredSize, double eps)
{
    if (squaredSize >= 16.0 * 16.0 * 16.0 * 16.0)
        return true;
    const int k = int(std::sqrt(std::sqrt(squaredSize)));
    return k >= 7 && 3 * kAsymptoticError[std::size_t(k)] <= eps;
}

}  // namespace

Complex complexBesselK0OfSquare(Complex z2, double tolerance)
{
    const double eps = std::max(tolerance, kEpsilon);
    const double size = std::norm(z2);
    if (size > 1e-200 && size < 1e200 && std::isfinite(size)) {
        if (size <= 4.5 * 4.5 * 4.5 * 4.5) {
            // z^2 on the negative real axis has no root in the right half-plane.
            if (z2.imag() == 0 && !(z2.real() > 0))
                return {std::numeric_limits<double>::quiet_NaN(), 0};
            return ascendingSeriesOfSquare(z2, eps);
        }
        // As complexBesselK0 beyond the series, sqrt(pi / 2z) e^-z taken by hand.
        const Complex z = plainSqrt(z2);
        if (!(z.real() > 0))
            return {std::numeric_limits<double>::quiet_NaN(), 0};
        if (z.real() > 705)
            return 0;
        const Complex root = plainSqrt(z);
        const Complex prefactor = std::sqrt(kPi / 2) * std::conj(root) / std::norm(root) * std::exp(-z);
        if (!asymptoticSuffices(size, eps)) {
            const Complex sum = steedSum(z, eps, true);
            return prefactor * std::conj(sum) / std::norm(sum);
        }
        return prefactor * asymptoticSum(z, eps, true);
    }
    return complexBesselK0(std::sqrt(z2));
}

Complex complexBesselK0(Complex z)
{
    if (std::isnan(z.real()) || std::isnan(z.imag()))
        return {std::numeric_limits<double>::quiet_NaN(), 0};
    if (z == Complex(0))
        return {std::numeric_limits<double>::infinity(), 0};
    if (!(z.real() > 0))
        return {std::numeric_limits<double>::quiet_NaN(), 0};
    if (z.real() > 705 || std::isinf(z.imag()))
        return 0;
    const double size = std::norm(z);
    if (size <= 4.5 * 4.5)
        return ascendingSeries(z);
    if (size < 16 * 16)
        return steedFraction(z);
    return asymptoticSeries(z);
}

}  // namespace sorvan
