// SPDX-License-Identifier: MIT
// Complex K0 and the de Hoog inversion against functions whose values are known.
#include "hydraulics/complexbesselk0.h"
#include "hydraulics/laplaceinversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

namespace {

using namespace sorvan;
using Complex = std::complex<double>;

// mpmath besselk(0, z) at 30 digits, printed to 20: one point in each of the three methods'
// ranges and at their seams (|z| = 4.5 and 16).
TEST(ComplexBesselK0, ReferenceValues)
{
    const struct {
        double x, y, re, im;
    } cases[] = {
        {0.001, 0.0005, 6.9121166184168662738, -0.46364571790577772959},
        {0.7, 0.9, 0.1471992259627930374, -0.52621025844748120109},
        {3, -2, -0.020787225587429771549, 0.024312663567167653853},
        {4.4, 1, 0.0031639507140672492367, -0.0063194314116955003747},
        {4.6, 1, 0.0025603181121605879214, -0.0050590614306141574263},
        {10, -8, -7.2542462573285213236e-6, 0.00001401486265822829483},
        {15.8, 3, -4.258774260116249744e-8, -2.0945134625460090957e-9},
        {16.2, 3, -2.8206333912588661305e-8, -1.4494747985738611204e-9},
        {60, 50, 1.2362425033224874381e-27, -1.0019599823857185852e-28},
        {400, 100, 1.0844942743279857551e-175, 4.6948529260005409718e-176},
    };
    for (const auto& c : cases) {
        const Complex expected(c.re, c.im);
        const Complex value = complexBesselK0({c.x, c.y});
        EXPECT_LT(std::abs(value - expected), 1e-12 * std::abs(expected)) << c.x << " " << c.y;
    }
    // A real argument gives a real value, the conjugate the conjugate.
    EXPECT_EQ(complexBesselK0({2.5, 0}).imag(), 0);
    EXPECT_EQ(complexBesselK0({3, 2}), std::conj(complexBesselK0({3, -2})));
}

TEST(ComplexBesselK0, Edges)
{
    EXPECT_TRUE(std::isinf(complexBesselK0(0).real()));
    EXPECT_EQ(complexBesselK0({800, 5}), Complex(0));
    EXPECT_TRUE(std::isnan(complexBesselK0({-1, 0}).real()));
    EXPECT_TRUE(std::isnan(complexBesselK0({0, 1}).real()));
    EXPECT_TRUE(std::isnan(complexBesselK0({std::nan(""), 1}).real()));
}

double invert(const std::function<Complex(Complex)>& transform, double t)
{
    const DeHoogContour contour(t);
    std::vector<Complex> values;
    for (int k = 0; k < contour.nodeCount(); ++k) {
        EXPECT_GT(contour.node(k).real(), 0);
        values.push_back(transform(contour.node(k)));
    }
    return deHoogInversion(contour, values);
}

// Transforms whose originals are elementary or tabulated (mpmath at 30 digits): e^-t,
// erfc(1/(2 sqrt t)) = L^-1[e^-sqrt(p) / p] and the Theis function E1(1/(4t)) = L^-1[2 K0(sqrt p) / p].
TEST(DeHoogInversion, KnownTransforms)
{
    const struct {
        double t, exponential, erfc, theis;
    } cases[] = {
        {0.01, 0.99004983374916805337, 1.5374597944280356657e-12, 5.3488997553402195313e-13},
        {0.3, 0.74081822068171787429, 0.19670560245894688067, 0.29255436814937706345},
        {1, 0.3678794411714423216, 0.47950012218695346232, 1.0442826344437381945},
        {7, 0.000911881965554516208, 0.78926802613428125139, 2.7903867673603646409},
        {100, 3.720075976020835963e-44, 0.94362802220298337617, 5.4167473205740979435},
    };
    for (const auto& c : cases) {
        // e^-t is a pole at -1: its error is relative to the function's scale, 1.
        EXPECT_NEAR(invert([](Complex p) { return 1.0 / (p + 1.0); }, c.t), c.exponential, 1e-10) << c.t;
        // The onset (t = 0.01, where both are near 1e-12) is the hardest: 2e-8 there.
        EXPECT_NEAR(invert([](Complex p) { return std::exp(-std::sqrt(p)) / p; }, c.t), c.erfc, 1e-7 * c.erfc)
            << c.t;
        EXPECT_NEAR(invert([](Complex p) { return 2.0 * complexBesselK0(std::sqrt(p)) / p; }, c.t), c.theis,
                    1e-7 * c.theis)
            << c.t;
    }
    EXPECT_NEAR(invert([](Complex p) { return 1.0 / (p * p); }, 3.5), 3.5, 1e-9);
}

TEST(DeHoogInversion, RefusesWhatItCannotInvert)
{
    const DeHoogContour contour(1);
    std::vector<Complex> values(std::size_t(contour.nodeCount()), Complex(0));
    EXPECT_EQ(deHoogInversion(contour, values), 0);
    values[3] = Complex(std::nan(""), 0);
    EXPECT_TRUE(std::isnan(deHoogInversion(contour, values)));
    values.resize(2);
    EXPECT_TRUE(std::isnan(deHoogInversion(contour, values)));
}

}  // namespace
