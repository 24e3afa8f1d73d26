// SPDX-License-Identifier: MIT
// The Theis and Hantush-Jacob well functions to double precision: E1 and the leaky integral by quadrature (std only).
#ifndef SORVAN_HYDRAULICS_EXACTWELLFUNCTIONS_H
#define SORVAN_HYDRAULICS_EXACTWELLFUNCTIONS_H

namespace sorvan {

// E1(u) = W(u) to a few ulps for u > 0 (Boost.Math, no promotion to long double); it
// vanishes once it falls below the normal double range (u > ~708). Edges: u = 0 gives
// +inf, u = +inf gives 0, u < 0 or NaN gives NaN.
double exactTheisWellFunction(double u);

// The Hantush-Jacob integral W(u, b) = int_u^inf exp(-y - b^2/(4y))/y dy, to about 1e-10
// relative, for u > 0 and b >= 0. For u < b/2 it is formed as 2 K0(b) - W(b^2/(4u), b),
// whose integral starts past the integrand's peak and converges faster; the integral
// itself is taken over ln y by adaptive Gauss-Kronrod quadrature. b = 0 gives E1(u).
// Edges: u = 0 gives 2 K0(b) (+inf for b = 0); u or b infinite gives 0; u < 0, b < 0 or
// NaN give NaN.
double exactLeakyWellFunction(double u, double rOverB);

// K0(x) to a few ulps (Boost.Math, no promotion); x > 0. x = 0 gives +inf, x < 0 or NaN
// gives NaN.
double exactBesselK0(double x);

}  // namespace sorvan

#endif
