// SPDX-License-Identifier: MIT
// Strips, U shapes and rectangles converge at any time: images against eigenfunctions, references, refusals.
#include "hydraulics/boundaryseries.h"
#include "hydraulics/drawdownmodel.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/gridcomputation.h"
#include "support/freshproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sorvan {
namespace {

constexpr BoundaryKind kNoFlow = BoundaryKind::noFlow;
constexpr BoundaryKind kConstantHead = BoundaryKind::constantHead;

// A confined aquifer in calculation units (metres, minutes): T = 1 m2/min (1440 m2/day),
// S = 1e-4, one well of 1 m3/min (1440 m3/day), the exact Theis function.
struct Case {
    ProjectData data;
    ProjectExtensions extensions;
};

Case confined(float x0, float x1, int nx, float y0, float y1, int ny, float wellX, float wellY, float time,
              std::vector<Boundary> lines)
{
    Case c{test::freshProject(), {}};
    ProjectData& d = c.data;
    d.aquiferType = kTheisConfined;
    d.transmissivity = 1;
    d.storativity = 1e-4f;
    d.xMin = x0, d.xMax = x1, d.yMin = y0, d.yMax = y1;
    d.nx = nx, d.ny = ny;
    EXPECT_TRUE(resizeResultArrays(d));
    d.wellCount = 1;
    d.wellX[0] = wellX, d.wellY[0] = wellY, d.wellRate[0] = 1;
    d.pumpingTime = time;
    c.extensions.wellFunctions.set = WellFunctionSet::exact;
    c.extensions.boundaries.lines = std::move(lines);
    return c;
}

float nodeAt(const ProjectData& d, double x, double y)
{
    const int i = int(std::lround((x - d.xMin) / (d.xMax - d.xMin) * d.nx));
    const int j = int(std::lround((y - d.yMin) / (d.yMax - d.yMin) * d.ny));
    return d.node(i, j);
}

// Drawdown per unit of W for a rate of 1: the program's Q / (4 pi T).
double perUnitW(const ProjectData& d)
{
    return detail::drawdownOfValue(1, 1, detail::Aquifer(d, WellFunctionSet::exact));
}

struct Reference {
    double x, y, w;  // W = 4 pi T s / Q
};

// Each reference is W at a node of the map; the map must hold it to 1e-7 of its peak (and the
// float's own rounding).
void expectMap(Case& c, const std::vector<Reference>& references, const char* name)
{
    NullProgress progress;
    std::string problem;
    ASSERT_TRUE(computeDrawdownGrid(c.data, progress, {.extensions = &c.extensions, .problem = &problem}))
        << name << ": " << problem;
    const double peak = c.data.drawdownMax;
    for (const Reference& r : references) {
        const double expected = r.w * perUnitW(c.data);
        EXPECT_NEAR(nodeAt(c.data, r.x, r.y), expected, 1e-7 * peak + 6e-8 * std::fabs(expected))
            << name << " at (" << r.x << ", " << r.y << ")";
    }
}

// References: tools/boundary-series-reference.py (explicit image sums with scipy's exp1,
// eigenfunction series with mpmath; neither uses the program's split of the series).
TEST(BoundarySeries, ClosedRectangleHoldsZeroOnItsConstantHeadSideAndMatchesAnExplicitImageSum)
{
    // No-flow x = 0, x = 600, y = 0; constant head y = 600; the well 300 m from every side;
    // 1000 min of pumping: 109,561 explicit images.
    Case c = confined(0, 600, 12, 0, 600, 12, 300, 300, 1000,
                      {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 600, 0, 600, 1}, {kNoFlow, 0, 0, 1, 0},
                       {kConstantHead, 0, 600, 1, 600}});
    expectMap(c,
              {{300, 300, 24.611616907426772},
               {300, 600, 0},
               {0, 0, 6.1142836779239937},
               {600, 300, 4.896904895356152},
               {150, 450, 3.0993669454363633},
               {450, 100, 6.2679046352068637},
               {600, 600, 0}},
              "closed rectangle");
    for (int i = 0; i <= 12; ++i)
        EXPECT_LE(std::fabs(c.data.node(i, 12)), 1e-7 * c.data.drawdownMax) << i;
    EXPECT_FALSE(c.extensions.boundaries.imageLimitReached);
    EXPECT_TRUE(c.extensions.boundaries.eigenfunctionsUsed);
}

TEST(BoundarySeries, MapsConvergeUpToAMillionDiffusionTimesOfTheNarrowestWidth)
{
    const float longTime = 3.6e7f;  // 1e6 L^2 S / T for L = 600 m
    struct {
        const char* name;
        Case c;
        std::vector<Reference> references;
    } cases[] = {
        // 100 m by 2000 m (no-flow and constant head across, no-flow along), 300 min: the
        // wider pair by images, then by eigenfunctions; 69,561 explicit images.
        {"wide rectangle",
         confined(0, 100, 10, 0, 2000, 200, 30, 700, 300,
                  {{kNoFlow, 0, 0, 0, 1}, {kConstantHead, 100, 0, 100, 1}, {kNoFlow, 0, 0, 1, 0},
                   {kNoFlow, 0, 2000, 1, 2000}}),
         {{30, 700, 20.252360651542691},
          {0, 0, 0.00023915729258605192},
          {100, 700, 0},
          {60, 1500, 1.4611143515248769e-5},
          {10, 2000, 1.9062262545055937e-8},
          {90, 710, 0.69617410332592877}}},
        // The closed rectangle in its steady state (mpmath, the 1-D resolvent in y).
        {"rectangle at 1e6 L2 S/T",
         confined(0, 600, 12, 0, 600, 30, 200, 350, longTime,
                  {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 600, 0, 600, 1}, {kNoFlow, 0, 0, 1, 0},
                   {kConstantHead, 0, 600, 1, 600}}),
         {{0, 0, 5.7657943371788908},
          {200, 600, 0},
          {600, 100, 4.5035857867067895},
          {450, 480, 1.9093176856402162},
          {100, 300, 6.0753610026593234}}},
        // A no-flow strip: the drawdown still grows (its constant mode, mpmath.quad).
        {"strip at 1e6 L2 S/T",
         confined(0, 600, 4, -300, 2000, 46, 150, 30, longTime, {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 600, 0, 600, 1}}),
         {{0, 0, 7090.8023252536327},
          {150, 100, 7091.0527913813641},
          {600, -300, 7085.8620746048611},
          {300, 2000, 7069.2047193997695},
          {450, -50, 7087.6071673709732}}},
        // A U: the no-flow strip closed by a constant-head line y = 0.
        {"U at 1e6 L2 S/T",
         confined(0, 600, 4, 0, 2000, 40, 200, 250, longTime,
                  {{kNoFlow, 0, 0, 0, 1}, {kConstantHead, 0, 0, 1, 0}, {kNoFlow, 600, 0, 600, 1}}),
         {{0, 0, 0},
          {150, 100, 2.6136971293105018},
          {600, 300, 3.6306650481116889},
          {300, 2000, 5.2261408103396861},
          {450, 300, 4.0120952166636731}}},
    };
    for (auto& t : cases)
        expectMap(t.c, t.references, t.name);
}

TEST(BoundarySeries, LeakyRectangleSumsImagesUntilTheirBoundSettles)
{
    // B = sqrt(b' T / K') = 300 m, long after the steady state (T t / (S B^2) = 1.1e4):
    // W = 2 K0(r/B) for each of 3,721 explicit images.
    Case c = confined(0, 600, 12, 0, 600, 12, 250, 320, 1e5f,
                      {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 600, 0, 600, 1}, {kNoFlow, 0, 0, 1, 0},
                       {kConstantHead, 0, 600, 1, 600}});
    c.data.aquiferType = kLeakyConfined;
    c.data.aquitardThickness = 10;
    c.data.aquitardK = float(10.0 / 9e4);
    expectMap(c,
              {{300, 300, 4.0590705868766062},
               {300, 600, 0},
               {0, 0, 1.9200224438143891},
               {600, 300, 1.3512819540065069},
               {150, 450, 1.6788165191909186}},
              "leaky rectangle");
}

// The images written out far beyond reach, generation by generation, with the exact E1.
double explicitImages(const ImageSystem& system, const ProjectData& d, double x, double y, int generations)
{
    const detail::Aquifer aquifer(d, WellFunctionSet::exact);
    std::vector<double> values;
    for (int g = 0; g <= generations; ++g) {
        std::vector<ImageSource> sources;
        if (g == 0)
            sources.push_back({d.wellX[0], d.wellY[0], 1});
        system.appendImages(d.wellX[0], d.wellY[0], g, sources);
        for (const ImageSource& s : sources) {
            const double r = std::max(std::hypot(s.x - x, s.y - y), 0.01);
            values.push_back(s.sign * exactTheisWellFunction(d.storativity * r * r / (4 * d.transmissivity * d.pumpingTime)));
        }
    }
    // Smallest first, so the far images are not lost in the sum.
    std::sort(values.begin(), values.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    double w = 0;
    for (double v : values)
        w += v;
    return w * perUnitW(d);
}

TEST(BoundarySeries, ImagesAndEigenfunctionsAgreeOnEitherSideOfTheirSwitch)
{
    // Times in diffusion times of the 200 m width (L^2 S / T = 4 min) on both sides of
    // where each arrangement leaves images for eigenfunctions (the rectangle at about 0.45,
    // the U at about 31, the strip at about 125), and far beyond.
    const std::vector<Boundary> strip{{kConstantHead, 0, 0, 0, 1}, {kNoFlow, 200, 0, 200, 1}};
    const std::vector<Boundary> u{{kNoFlow, 0, 0, 0, 1}, {kConstantHead, 200, 0, 200, 1}, {kNoFlow, 0, -300, 1, -300}};
    const std::vector<Boundary> rectangle{{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 200, 0, 200, 1},
                                          {kConstantHead, 0, -300, 1, -300}, {kNoFlow, 0, 500, 1, 500}};
    const struct {
        const char* name;
        std::vector<Boundary> lines;
        std::vector<double> times;
    } cases[] = {
        {"strip", strip, {100, 200, 5000}},
        {"U", u, {20, 50, 1000}},
        {"rectangle", rectangle, {0.3, 2, 40}},
    };
    for (const auto& t : cases) {
        for (double diffusionTimes : t.times) {
            Case c = confined(0, 200, 4, -300, 500, 8, 70, 40, float(diffusionTimes * 4), t.lines);
            std::string problem;
            const ImageSystem system = ImageSystem::build(c.extensions.boundaries.lines, c.data, c.extensions, problem);
            ASSERT_EQ(problem, "") << t.name;
            // Generation g lies (g - 1) 200 m away at least: u = 50 there.
            const int generations = int(std::ceil(std::sqrt(50 * 4 * 1e4 * c.data.pumpingTime) / 200)) + 2;
            const DrawdownModel model = DrawdownModel::build(c.data, c.extensions, problem);
            ASSERT_EQ(problem, "") << t.name;
            const double peak = explicitImages(system, c.data, 70, 40, generations);
            for (const auto& [x, y] : std::vector<std::pair<float, float>>{{70, 41}, {0, 450}, {200, -300}, {130, -120}}) {
                const double expected = explicitImages(system, c.data, x, y, generations);
                const double computed = model.drawdown(x, y, c.data.pumpingTime);
                EXPECT_NEAR(computed, expected, 1e-7 * peak + 6e-8 * std::fabs(expected))
                    << t.name << " at " << diffusionTimes << " L^2 S/T, (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(BoundarySeries, SeriesThatCannotSettleWithinTheBudgetAreRefusedNamingTheArrangementAndTheTime)
{
    // A 100 m closed basin in aquifers without an eigenfunction series, long after their
    // drawdown has spread far beyond 70 generations of images.
    const std::vector<Boundary> basin{{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 100, 0, 100, 1}, {kNoFlow, 0, 0, 1, 0},
                                      {kNoFlow, 0, 100, 1, 100}};
    Case leaky = confined(0, 100, 4, 0, 100, 4, 40, 60, 1e6f, basin);
    leaky.data.aquiferType = kLeakyConfined;
    leaky.data.aquitardThickness = 10;
    leaky.data.aquitardK = 1e-7f;  // B = 10 km
    Case unconfined = confined(0, 100, 4, 0, 100, 4, 40, 60, 1e8f, basin);
    unconfined.data.aquiferType = kUnconfined;
    unconfined.data.horizontalK = 0.01f, unconfined.data.verticalK = 0.001f;
    unconfined.data.specificYield = 0.2f, unconfined.data.aquiferThickness = 100;
    const struct {
        const char* name;
        Case c;
        const char* says;
    } cases[] = {
        {"leaky", leaky,
         "The image series of the rectangle does not settle to 1e-007 of the peak drawdown within 20000 images per "
         "pumping well at 1e+006 min (the leaky aquifer's series has no faster form): choose an earlier time or "
         "boundaries farther apart."},
        {"unconfined", unconfined, "rectangle does not settle to 1e-007 of the peak drawdown within 20000 images per "
                                   "pumping well at 1e+008 min (the unconfined aquifer's"},
    };
    for (const auto& t : cases) {
        Case c = t.c;
        const ProjectData before = c.data;
        NullProgress progress;
        std::string problem;
        EXPECT_FALSE(computeDrawdownGrid(c.data, progress, {.extensions = &c.extensions, .problem = &problem}))
            << t.name;
        EXPECT_NE(problem.find(t.says), std::string::npos) << t.name << ": " << problem;
        EXPECT_EQ(c.data.drawdownGrid, before.drawdownGrid) << t.name;
        EXPECT_EQ(c.data.resultsValid, before.resultsValid) << t.name;
        // The same words for a point's series, at the time asked for.
        EXPECT_EQ(detail::boundarySeriesProblem(c.data, c.extensions, c.data.pumpingTime), problem) << t.name;
        EXPECT_EQ(detail::boundarySeriesProblem(c.data, c.extensions, 1), "") << t.name;
    }
}

}  // namespace
}  // namespace sorvan
