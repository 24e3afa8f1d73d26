// SPDX-License-Identifier: MIT
// E1 and K0 from Boost.Math, and the Hantush-Jacob integral by Gauss-Kronrod quadrature over ln y (std only).
#include "hydraulics/exactwellfunctions.h"

#include "hydraulics/domainends.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>

#include <cmath>
#include <limits>

namespace sorvan {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Without promotion to long double Boost's functions stay within a few ulps and are about
// ten times faster; errors never throw (the domains are checked here).
namespace bmp = boost::math::policies;
using Policy = bmp::policy<bmp::promote_double<false>, bmp::domain_error<bmp::ignore_error>,
                           bmp::pole_error<bmp::ignore_error>, bmp::overflow_error<bmp::ignore_error>,
                           bmp::underflow_error<bmp::ignore_error>, bmp::evaluation_error<bmp::ignore_error>>;

// The quadrature's own tolerance, below the 1e-10 the function promises: the identity
// can double a relative error.
constexpr double kQuadratureTolerance = 1e-11;
constexpr unsigned kQuadratureDepth = 15;
// Past y = u + this (plus b^2/(4u)), the scaled integrand is below e^-45.
constexpr double kTailLength = 45;

// W(u, b) for u >= b/2, that is from at or past the integrand's peak. With y = e^s and the
// value at the lower end factored out, the integrand is at most 1 and falls to e^-45 at
// the upper end, so neither it nor the factor underflows before W itself does.
double leakyIntegralPastPeak(double u, double q)
{
    const double scale = std::exp(-u - q / u);
    if (scale == 0)
        return 0;
    const double lower = std::log(u);
    const double upper = std::log(u + kTailLength + q / u);
    const auto integrand = [u, q](double s) {
        const double y = std::exp(s);
        return std::exp(-(y - u) - q * (1 / y - 1 / u));
    };
    const double integral = boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
        integrand, lower, upper, kQuadratureDepth, kQuadratureTolerance);
    return scale * integral;
}

}  // namespace

double exactTheisWellFunction(double u)
{
    if (const std::optional<double> end = domainEndValue(u))
        return *end;
    return boost::math::expint(1, u, Policy());
}

double exactBesselK0(double x)
{
    if (const std::optional<double> end = domainEndValue(x))
        return *end;
    return boost::math::cyl_bessel_k(0, x, Policy());
}

double exactLeakyWellFunction(double u, double rOverB)
{
    const double b = rOverB;
    if (std::isnan(u) || std::isnan(b) || u < 0 || b < 0)
        return kNaN;
    if (b == 0)
        return exactTheisWellFunction(u);
    if (std::isinf(u) || std::isinf(b))
        return 0;
    // 0 <= W(u, b) <= 2 K0(b): beyond b of about 745 that bound is below the double range.
    // It also keeps b^2/4 finite for the quadrature, whose bounds must be numbers.
    const double twiceK0 = 2 * exactBesselK0(b);
    if (twiceK0 == 0 || u == 0)
        return twiceK0;
    const double q = b * b / 4;
    // W(u) + W(q/u) = 2 K0(b); the integral from q/u > b/2 starts past the peak, and the
    // difference keeps its precision because W(q/u) <= K0(b). Where b^2/4 falls below the
    // normal range (b < ~1e-154), q/u is formed without it so that it does not become 0.
    if (u < b / 2) {
        const double qOverU = q >= std::numeric_limits<double>::min() ? q / u : (b / 2) * ((b / 2) / u);
        return twiceK0 - leakyIntegralPastPeak(qOverU, q);
    }
    return leakyIntegralPastPeak(u, q);
}

}  // namespace sorvan
