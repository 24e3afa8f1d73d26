// SPDX-License-Identifier: MIT
// Numerical inversion of a Laplace transform by the de Hoog, Knight and Stokes method (std only).
#ifndef SORVAN_HYDRAULICS_LAPLACEINVERSION_H
#define SORVAN_HYDRAULICS_LAPLACEINVERSION_H

#include <complex>
#include <span>

namespace sorvan {

// The nodes p_k = gamma + i pi k / T (k = 0 .. 2M) at which a transform is sampled to invert
// it at one time t. Every node has Re p = gamma > 0, so a transform defined in the right
// half-plane (square roots, K0, the roots of an equation posed for Re p > 0) is never asked
// for a value beyond it. The nodes scale as 1 / t: p_k t is the same at every time.
struct DeHoogContour {
    static constexpr int kDefaultDegree = 16;
    static constexpr int kMaxDegree = 40;
    int degree = kDefaultDegree; // M
    double t = 0, period = 0, gamma = 0; // t, T = 2t, gamma = -ln(tol) / (2T)

    explicit DeHoogContour(double time, int degree = kDefaultDegree, double tolerance = 1e-17);
    int nodeCount() const { return 2 * degree + 1; }
    std::complex<double> node(int k) const { return {gamma, kPi * k / period}; }

    static constexpr double kPi = 3.14159265358979323846;
};

// f(t) from the transform's values at the contour's nodes (values[k] = F(node(k)), 2M + 1 of
// them): the Fourier series of the damped function, summed as a continued fraction whose
// coefficients the quotient-difference algorithm gives, with the fraction's remainder
// estimated (de Hoog, Knight and Stokes, SIAM J. Sci. Stat. Comput. 3 (1982) 357-366).
// Values all 0 give 0; a non-finite value, or a breakdown of the quotient-difference
// table, gives NaN.
double deHoogInversion(const DeHoogContour& contour, std::span<const std::complex<double>> values);

}  // namespace sorvan

#endif
