// SPDX-License-Identifier: MIT
// Closed-form well functions of confined and leaky aquifers and their special functions (std only).
#ifndef SORVAN_HYDRAULICS_WELLFUNCTIONS_H
#define SORVAN_HYDRAULICS_WELLFUNCTIONS_H

#include <cstddef>

namespace sorvan {

// Theis well function W(u) = E1(u), dimensionless; u > 0.
// u < 1: Abramowitz & Stegun 5.1.53 (|error| < 2e-7) with u^2, u^3, u^4 rounded to float;
// u >= 1: A&S 5.1.56 (relative error < 5e-8), u^4 and N/D rounded to float; 0 where e^-u
// is below the smallest float (u above about 104), since W is smaller still.
// Edges: u = 0 gives +inf, u = +inf gives 0, u < 0 or NaN gives NaN.
double theisWellFunction(float u);
// w[k] = theisWellFunction(u[k]) for k < n, bit for bit: the logarithms one by one, the
// polynomials of 0 < u < 1 side by side (they vectorise), any other u as above.
void theisWellFunctions(const float* u, std::size_t n, double* w);

// Hantush-Jacob leaky well function W(u, r/B), dimensionless; u > 0, rOverB >= 0.
// A table of nine approximations chosen by u and r/B (0 for u > 5, Theis for r/B = 0,
// 2 K0(r/B) at steady state, large-r/B and small-u forms); accuracy that of the forms,
// measured against the Hantush integral (tools/accuracy.py): up to 8 per cent in the
// blended rows, 18 per cent in the large-r/B form, 1 per cent in the small-u form.
// Edges: u = 0 gives the steady-state value (2 K0(r/B), or +inf for r/B = 0);
// r/B = +inf gives 0; u < 0, r/B < 0 or NaN give NaN.
double leakyWellFunction(float u, float rOverB);

// Complementary error function; any x. A&S 7.1.28 (|error| < 3e-7 in erf) with float
// coefficients; exactly 2 for x <= -3 or NaN and exactly 0 for x >= 3.
double erfcApprox(float x);

// Modified Bessel function I0(x); any x. |x| < 3.75: A&S 9.8.1 (|error| < 1.6e-7);
// otherwise A&S 9.8.2 (relative error < 1.9e-7) with the polynomial rounded to float.
// Float coefficients. Gives +inf once e^|x| overflows (|x| > ~709); NaN gives NaN.
double besselI0(float x);

// Modified Bessel function K0(x); x > 0. x <= 2: A&S 9.8.5 (|error| < 1e-8) with
// q = x^2/4 rounded to float; x > 2: A&S 9.8.6 (relative error < 1.9e-7) with the
// polynomial rounded to float. Float coefficients. Edges: x = 0 gives +inf,
// x < 0 or NaN gives NaN, x = +inf gives 0.
double besselK0(float x);

}  // namespace sorvan

#endif
