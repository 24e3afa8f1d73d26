// SPDX-License-Identifier: MIT
// de Hoog, Knight and Stokes: quotient-difference continued fraction of the Fourier series (std only).
#include "hydraulics/laplaceinversion.h"

#include <array>
#include <cmath>
#include <limits>

namespace sorvan {
namespace {

using Complex = std::complex<double>;
constexpr int kMaxDegree = DeHoogContour::kMaxDegree;

bool finite(Complex c)
{
    return std::isfinite(c.real()) && std::isfinite(c.imag());
}

}  // namespace

DeHoogContour::DeHoogContour(double time, int m, double tolerance)
    : degree(m < 1 ? 1 : (m > kMaxDegree ? kMaxDegree : m)), t(time), period(2 * time),
      gamma(-std::log(tolerance) / (2 * period))
{
}

double deHoogInversion(const DeHoogContour& contour, std::span<const Complex> values)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const int m = contour.degree;
    const int count = 2 * m + 1;
    if (int(values.size()) < count)
        return kNaN;
    std::array<Complex, 2 * kMaxDegree + 1> a{};
    bool allZero = true;
    for (int k = 0; k < count; ++k) {
        a[std::size_t(k)] = values[std::size_t(k)];
        if (!finite(a[std::size_t(k)]))
            return kNaN;
        allZero = allZero && a[std::size_t(k)] == Complex(0);
    }
    if (allZero)
        return 0;
    a[0] *= 0.5;

    // Quotient-difference table, one column at a time: q holds column r, e column r.
    std::array<Complex, 2 * kMaxDegree + 1> q{}, e{}, d{};
    for (int i = 0; i < 2 * m; ++i)
        q[std::size_t(i)] = a[std::size_t(i + 1)] / a[std::size_t(i)];
    d[0] = a[0];
    for (int r = 1; r <= m; ++r) {
        const int rows = 2 * (m - r) + 1;
        for (int i = 0; i < rows; ++i)
            e[std::size_t(i)] = q[std::size_t(i + 1)] - q[std::size_t(i)] + e[std::size_t(i + 1)];
        d[std::size_t(2 * r - 1)] = -q[0];
        d[std::size_t(2 * r)] = -e[0];
        if (r < m)
            for (int i = 0; i < rows - 1; ++i)
                q[std::size_t(i)] = q[std::size_t(i + 1)] * e[std::size_t(i + 1)] / e[std::size_t(i)];
    }
    for (int k = 0; k < count; ++k)
        if (!finite(d[std::size_t(k)]))
            return kNaN;

    // The continued fraction d0 / (1 + d1 z / (1 + d2 z / ...)) at z = exp(i pi t / T), by
    // its recurrence, with the last denominator's remainder estimated.
    const Complex z = std::polar(1.0, DeHoogContour::kPi * contour.t / contour.period);
    Complex a2 = 0, a1 = d[0], b2 = 1, b1 = 1;
    for (int n = 1; n < 2 * m; ++n) {
        const Complex an = a1 + d[std::size_t(n)] * z * a2;
        const Complex bn = b1 + d[std::size_t(n)] * z * b2;
        a2 = a1;
        a1 = an;
        b2 = b1;
        b1 = bn;
    }
    const Complex h = 0.5 * (1.0 + z * (d[std::size_t(2 * m - 1)] - d[std::size_t(2 * m)]));
    const Complex remainder = -h * (1.0 - std::sqrt(1.0 + z * d[std::size_t(2 * m)] / (h * h)));
    const Complex an = a1 + remainder * a2;
    const Complex bn = b1 + remainder * b2;
    const double result = std::exp(contour.gamma * contour.t) / contour.period * (an / bn).real();
    return std::isfinite(result) ? result : kNaN;
}

}  // namespace sorvan
