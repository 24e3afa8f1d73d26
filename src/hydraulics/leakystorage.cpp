// SPDX-License-Identifier: MIT
// Leakage with aquitard storage: the Laplace-domain solution inverted at t_D = 1/(4u) (std only).
#include "hydraulics/leakystorage.h"

#include "hydraulics/complexbesselk0.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/laplaceinversion.h"

#include <array>
#include <cmath>
#include <complex>
#include <limits>

namespace sorvan {
namespace {

using Complex = std::complex<double>;

// a coth a: its series near 0, where coth alone loses the digits a * coth a keeps.
Complex aCothA(Complex a)
{
    if (std::norm(a) < 1e-6) {
        const Complex a2 = a * a;
        return 1.0 + a2 * (1.0 / 3 + a2 * (-1.0 / 45 + a2 * (2.0 / 945)));
    }
    const Complex e = std::exp(-2.0 * a);
    return a * (1.0 + e) / (1.0 - e);
}

}  // namespace

double leakyStorageWellFunction(double u, double rOverB, double storageRatio)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(u) || u < 0 || !(rOverB >= 0) || !std::isfinite(rOverB) || !(storageRatio >= 0) ||
        !std::isfinite(storageRatio))
        return kNaN;
    if (rOverB == 0)
        return exactTheisWellFunction(u);
    if (u == 0)
        return 2 * exactBesselK0(rOverB);
    // Below the Theis function, which is below the double range beyond u = 708.
    if (std::isinf(u) || exactTheisWellFunction(u) == 0)
        return 0;
    const DeHoogContour contour(1 / (4 * u));
    std::array<Complex, 2 * DeHoogContour::kDefaultDegree + 1> values{};
    const double b2 = rOverB * rOverB;
    for (int k = 0; k < contour.nodeCount(); ++k) {
        const Complex p = contour.node(k);
        const Complex leakage = storageRatio == 0 ? Complex(1) : aCothA(std::sqrt(p * storageRatio) / rOverB);
        values[std::size_t(k)] = 2.0 * complexBesselK0(std::sqrt(p + b2 * leakage)) / p;
    }
    const double w = deHoogInversion(contour, values);
    return w > 0 ? w : 0;
}

}  // namespace sorvan
