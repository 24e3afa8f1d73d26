// SPDX-License-Identifier: MIT
// The modified Bessel function K0 of a complex argument in the right half-plane (std only).
#ifndef SORVAN_HYDRAULICS_COMPLEXBESSELK0_H
#define SORVAN_HYDRAULICS_COMPLEXBESSELK0_H

#include <complex>

namespace sorvan {

// K0(z) for Re z > 0 to about 1e-13 relative: the ascending series for |z| <= 4.5, Steed's
// continued fraction (Temme's CF2) to 16 and the asymptotic expansion beyond. Re z above 705 gives 0 (K0 is below the normal
// double range); z = 0 gives +inf; Re z <= 0 otherwise, or NaN, gives NaN.
std::complex<double> complexBesselK0(std::complex<double> z);

// K0(sqrt(z2)), the principal root, for arguments that come as squares (cheaper near 0,
// where it takes no complex root or modulus), its series and fraction summed to the
// relative tolerance given (at least 1e-16): a term far below the sum it joins needs
// fewer digits.
std::complex<double> complexBesselK0OfSquare(std::complex<double> z2, double tolerance = 1e-16);

}  // namespace sorvan

#endif
