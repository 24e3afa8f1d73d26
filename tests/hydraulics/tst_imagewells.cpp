// SPDX-License-Identifier: MIT
// Boundaries by image wells: arrangements, refusals, mirror sums against explicit wells, constant-head lines, strips.
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/projectinput.h"
#include "support/freshproject.h"
#include "support/plainoptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sorvan {
namespace {

constexpr BoundaryKind kNoFlow = BoundaryKind::noFlow;
constexpr BoundaryKind kConstantHead = BoundaryKind::constantHead;

using test::freshProject;
using test::plainOptions;

// Only the lines are filled in; the image count and limit flag keep the values Boundaries starts
// with until a computation writes them.
Boundaries linesOf(std::vector<Boundary> lines)
{
    Boundaries b;
    b.lines = std::move(lines);
    return b;
}

// The grid with these lines as the project's one extension; the image counts come back in them.
bool computeWithLines(ProjectData& data, Boundaries& lines, ProgressObserver& progress, GridOptions options = {})
{
    ProjectExtensions extensions;
    extensions.boundaries = lines;
    // The options hold a bare pointer to a local. That works because options is this function's
    // own copy and the computation ends before extensions goes out of scope; the caller's options
    // are left unchanged.
    options.extensions = &extensions;
    const bool taken = computeDrawdownGrid(data, progress, options);
    // The copy back happens before the result is returned and does not depend on it, so a caller's
    // Boundaries is overwritten after a refusal too.
    lines = extensions.boundaries;
    return taken;
}

// wellCount is left alone: a test that fills slot 1 or higher must raise the count itself. In
// these tests a rate of 0 marks a monitoring well, unless a schedule makes the well pump.
void setWell(ProjectData& data, int k, float x, float y, float q)
{
    data.wellX[std::size_t(k)] = x;
    data.wellY[std::size_t(k)] = y;
    data.wellRate[std::size_t(k)] = q;
}

// nx counts intervals, not nodes, so the nodes run from 0 to nx inclusive. On the 0 to 1000 grid
// with 50 intervals the step is 20, which puts node 30 at x = 600.
float nodeX(const ProjectData& d, int i) { return gridNodePosition(d.xMin, i, (d.xMax - d.xMin) / float(d.nx)); }
float nodeY(const ProjectData& d, int j) { return gridNodePosition(d.yMin, j, (d.yMax - d.yMin) / float(d.ny)); }

TEST(BoundaryArrangement, RecognisesTheFiveAndRefusesTheRest)
{
    const double c = std::cos(0.5), s = std::sin(0.5);  // a frame turned by 0.5 rad
    // Rotates both points about the origin in double and rounds to float at the end, so lines
    // meant to be parallel or perpendicular are so only to float precision. The recognition has to
    // tolerate that rounding.
    const auto turned = [&](double x1, double y1, double x2, double y2) {
        return Boundary{kNoFlow, float(c * x1 - s * y1), float(s * x1 + c * y1), float(c * x2 - s * y2),
                        float(s * x2 + c * y2)};
    };
    // Two points fix an infinite line, not a segment. The quadrant's sides, (0,0)-(0,10) and
    // (5,3)-(9,3), never touch, and the strip's second line runs the opposite way to its first;
    // both must still be recognised.
    const struct {
        const char* name;
        std::vector<Boundary> lines;
        Arrangement expected;
    } cases[] = {
        {"one line", {{kNoFlow, 0, 0, 0, 1000}}, Arrangement::oneLine},
        {"strip", {{kNoFlow, 0, 0, 0, 1000}, {kConstantHead, 900, 1000, 900, 0}}, Arrangement::strip},
        {"quadrant", {{kNoFlow, 0, 0, 0, 10}, {kNoFlow, 5, 3, 9, 3}}, Arrangement::quadrant},
        {"U", {{kNoFlow, 0, 0, 0, 10}, {kNoFlow, 0, 3, 9, 3}, {kNoFlow, 20, 0, 20, 10}}, Arrangement::u},
        {"rectangle",
         {turned(0, 0, 0, 1), turned(0, 0, 1, 0), turned(50, 0, 50, 1), turned(0, 70, 1, 70)},
         Arrangement::rectangle},
        {"turned strip", {turned(0, 0, 0, 1), turned(300, 5, 300, -5)}, Arrangement::strip},
    };
    // A recognised arrangement comes with an empty problem text, so callers can use the text alone
    // to tell success from refusal.
    for (const auto& t : cases) {
        const ArrangementCheck check = recogniseArrangement(t.lines);
        EXPECT_EQ(check.arrangement, t.expected) << t.name;
        EXPECT_EQ(check.problem, "") << t.name;
    }
    EXPECT_STREQ(arrangementName(Arrangement::quadrant), "quadrant");
    EXPECT_STREQ(arrangementName(Arrangement::u), "U");

    // 40 degrees in radians; the second line of the first refused case then ends near (766, 643).
    const double r40 = 40 * 3.14159265358979 / 180;
    // Some cases break more than one rule, and the expected text fixes which is reported. The five
    // lines include three horizontal ones, yet the count must be named before the parallels. The
    // line given twice has different points and different kinds, but both entries lie on x = 0.
    const struct {
        const char* name;
        std::vector<Boundary> lines;
        const char* says;
    } refused[] = {
        {"two lines at 40 degrees",
         {{kNoFlow, 0, 0, 1000, 0}, {kNoFlow, 0, 0, float(1000 * std::cos(r40)), float(1000 * std::sin(r40))}},
         "neither parallel nor perpendicular"},
        {"three parallel", {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 5, 0, 5, 1}, {kNoFlow, 9, 0, 9, 1}}, "More than two"},
        {"a triangle",
         {{kNoFlow, 0, 0, 1, 0}, {kNoFlow, 0, 0, 0, 1}, {kNoFlow, 0, 5, 5, 0}},
         "more than two directions"},
        {"one line twice", {{kNoFlow, 0, 0, 0, 1}, {kConstantHead, 0, 7, 0, 9}}, "the same line"},
        {"five lines",
         {{kNoFlow, 0, 0, 0, 1}, {kNoFlow, 1, 0, 1, 1}, {kNoFlow, 0, 0, 1, 0}, {kNoFlow, 0, 1, 1, 1},
          {kNoFlow, 0, 2, 1, 2}},
         "At most 4"},
    };
    // A refusal carries its specific reason and also the list of possible arrangements. The reason
    // is searched for as a substring, so the wording around it may change, while the list is
    // pinned word for word.
    for (const auto& t : refused) {
        const ArrangementCheck check = recogniseArrangement(t.lines);
        EXPECT_EQ(check.arrangement, Arrangement::none) << t.name;
        EXPECT_NE(check.problem.find(t.says), std::string::npos) << t.name << ": " << check.problem;
        EXPECT_NE(check.problem.find("Possible arrangements: one line; two parallel lines (a strip); two "
                                     "perpendicular lines (a quadrant); two parallel lines closed by a "
                                     "perpendicular one (a U); two perpendicular pairs (a rectangle)."),
                  std::string::npos)
            << t.name;
    }
    // Two equal points give no direction to compare, so this is reported by itself, without the
    // list of arrangements. Boundaries are numbered from 1 in messages.
    EXPECT_EQ(recogniseArrangement({{kNoFlow, 3, 4, 3, 4}}).problem, "Boundary 1: its two points must differ.");
}

// The image method's sum written out as ordinary wells of the documented computation.
TEST(ImageWells, OneNoFlowLineEqualsTheWellAndItsMirrorForEveryAquiferType)
{
    // The line x + y = 1200; the mirror of (500, 400) across it is (800, 700).
    const Boundaries line = linesOf({{kNoFlow, 200, 1000, 1000, 200}});
    for (int type : {kTheisConfined, kLeakyConfined, kUnconfined}) {
        ProjectData data = freshProject();
        data.aquiferType = type;
        if (type == kUnconfined) {
            data.nx = data.ny = 10;  // the Laplace inversion is slow
            // The arrays are resized after nx and ny are set and before the copies are made, so
            // the reference and the computed project share the smaller grid.
            ASSERT_TRUE(resizeResultArrays(data));
        }
        setWell(data, 0, 500, 400, 220);
        // Copied once the real well is in place, so the reference differs only by the second well.
        // That well pumps at the same positive rate, because a no-flow line mirrors with an
        // unchanged sign.
        ProjectData reference = data;
        reference.wellCount = 2;
        setWell(reference, 1, 800, 700, 220);
        NullProgress progress;
        ASSERT_TRUE(computeDrawdownGrid(reference, progress, plainOptions()));
        GridOptions perDistance = plainOptions();
        perDistance.eigenvalues = UnconfinedEigenvalues::perDistance;
        // The reference was computed once with plain options; the default options and the
        // per-distance eigenvalues are held to those same values, so the images must agree with
        // explicit wells in each mode.
        for (const GridOptions& options : {plainOptions(), GridOptions{}, perDistance}) {
            ProjectData computed = data;
            Boundaries b = line;
            ASSERT_TRUE(computeWithLines(computed, b, progress, options));
            // The count covers images alone, not the real well: one line gives 1, a quadrant gives
            // 3.
            EXPECT_EQ(b.imagesUsed, 1);
            EXPECT_FALSE(b.imageLimitReached);
            int inside = 0;
            for (int i = 0; i <= data.nx; ++i) {
                for (int j = 0; j <= data.ny; ++j) {
                    const float s = computed.node(i, j);
                    // The 0.001 of slack keeps nodes on the line itself, such as (600, 600), on
                    // the aquifer's side despite float rounding; nodes past it must hold the blank
                    // marker.
                    if (nodeX(data, i) + nodeY(data, j) > 1200.001f) {
                        EXPECT_TRUE(isBlankDrawdown(s)) << type << " " << i << "," << j;
                        continue;
                    }
                    ++inside;
                    EXPECT_NEAR(s, reference.node(i, j), 2e-6 * std::fabs(reference.node(i, j)))
                        << "type " << type << " node " << i << "," << j;
                }
            }
            // Guards against a grid blanked too widely, which would skip the comparisons above.
            // With 50 intervals 820 of the 2601 nodes lie beyond the line and 1781 remain; with 10
            // intervals 85 of 121 remain.
            EXPECT_GT(inside, (data.nx + 1) * (data.ny + 1) / 2);
            // The bounded grid takes its maximum over part of the reference's nodes, so it cannot
            // be the larger. The next check makes sure the blank marker was not taken for a
            // drawdown.
            EXPECT_LE(computed.drawdownMax, reference.drawdownMax);
            EXPECT_FALSE(isBlankDrawdown(computed.drawdownMax));
        }
    }
}

TEST(ImageWells, NoGradientAcrossANoFlowLine)
{
    // Mirrored projects about the line x = 500: node (i, j) of one is node (50 - i, j) of
    // the other, so the full-plane drawdown is even about the line.
    ProjectData left = freshProject();
    setWell(left, 0, 300, 420, 220);
    ProjectData right = left;
    setWell(right, 0, 700, 420, 220);
    Boundaries a = linesOf({{kNoFlow, 500, 0, 500, 1000}});
    // Copied before either run, because computeWithLines writes the image results back into the
    // Boundaries it is given.
    Boundaries b = a;
    NullProgress progress;
    ASSERT_TRUE(computeWithLines(left, a, progress));
    ASSERT_TRUE(computeWithLines(right, b, progress));
    // Each project is filled on its own well's side, so node i of the left one is compared with
    // node 50 - i of the right one. At i = 25 both read the node on the line, x = 500.
    for (int i = 0; i <= 25; ++i)
        for (int j = 0; j <= 50; ++j)
            EXPECT_NEAR(left.node(i, j), right.node(50 - i, j), 1e-6 * left.node(i, j)) << i << "," << j;
    // On the line itself the two sides meet with the same value.
    EXPECT_FALSE(isBlankDrawdown(left.node(25, 10)));
    EXPECT_TRUE(isBlankDrawdown(left.node(26, 10)));
    EXPECT_TRUE(isBlankDrawdown(right.node(24, 10)));
}

TEST(ImageWells, ConstantHeadLineHoldsZeroAndReachesTheSteadyState)
{
    ProjectData data = freshProject();
    data.pumpingTime = 1e7f;  // late enough for the steady state to 1e-6
    setWell(data, 0, 500, 500, 220);
    // The end points lie outside the grid in y; they set the line's position and direction, not
    // its extent.
    Boundaries b = linesOf({{kConstantHead, 600, -50, 600, 2000}});
    NullProgress progress;
    ASSERT_TRUE(computeWithLines(data, b, progress));
    // On the line two large terms cancel, so a relative tolerance on the result would mean
    // nothing. The drawdown 1 m from the well gives the scale against which the remainder must be
    // small.
    const double atOne = wellDrawdown(data, 220, 1, data.pumpingTime);
    for (int j = 0; j <= 50; ++j)
        EXPECT_LE(std::fabs(data.node(30, j)), 1e-6 * atOne) << j;  // x = 600
    // s = Q/(2 pi T) ln(r'/r), r' the distance to the image at (700, 500).
    const double pi = 3.14159265358979323846;
    // Node (20, 25) is at (400, 500): r = 100 to the well and 300 to the image, so s = 220 / (2 pi
    // 1000) * ln 3, about 0.0385.
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{26, 25}, {20, 25}, {0, 0}, {29, 50}, {10, 40}}) {
        const double x = nodeX(data, i), y = nodeY(data, j);
        const double r = std::hypot(x - 500, y - 500), image = std::hypot(x - 700, y - 500);
        const double expected = 220 / (2 * pi * 1000) * std::log(image / r);
        // The program's 1/(4 pi) is exact to 2.3e-6.
        EXPECT_NEAR(data.node(i, j), expected, 4e-6 * expected + 1e-6) << i << "," << j;
    }
    EXPECT_TRUE(isBlankDrawdown(data.node(31, 0)));
    // The constant-head line holds the lowest drawdown, zero, and the bound leaves room for
    // rounding. It would also fail if a large negative value beyond the line entered the minimum.
    EXPECT_GE(data.drawdownMin, -1e-6f);
}

// The strip's full series written out: images at x0 + 2na with sign (s1 s2)^|n| and at
// 2na - x0 (across the lines at 0 and a), n far beyond where the truncated series stops.
double explicitStrip(const ProjectData& data, double s0, double s1, double a, double x0, double y0, double x,
                     double y)
{
    // Worked on as a copy because rOverB is rewritten for each image.
    ProjectData d = data;
    double total = 0;
    // The images differ from the well in x alone, since both lines run parallel to y. Leakage
    // depends on r/B with B = sqrt(thickness * T / K), so rOverB must follow the distance to each
    // image. The rate is fixed at 220, which the caller's well must match.
    const auto add = [&](double px, double sign) {
        const double r = std::hypot(x - px, y - y0);
        d.rOverB = float(r / std::sqrt(double(d.aquitardThickness) * d.transmissivity / d.aquitardK));
        total += sign * wellDrawdown(d, 220, float(r), d.pumpingTime);
    };
    add(x0, 1);
    // Each round adds four images. For lines at 0 and 600, x0 = 150 and signs +1 and -1, round 1
    // puts images at 1350 (-), -1050 (-), 1050 (-) and -150 (+).
    for (int n = 1; n <= 4000; ++n) {
        const double both = std::pow(s0 * s1, n);
        add(x0 + 2 * n * a, both);
        add(x0 - 2 * n * a, both);
        add(2 * n * a - x0, std::pow(s1, n) * std::pow(s0, n - 1));  // n reflections across a, n-1 across 0
        add(-2 * (n - 1) * a - x0, std::pow(s0, n) * std::pow(s1, n - 1));
    }
    return total;
}

TEST(ImageWells, StripSeriesMatchesALongExplicitSum)
{
    for (int type : {kTheisConfined, kLeakyConfined}) {
        ProjectData data = freshProject();
        data.aquiferType = type;
        // A low storativity and a late time make the drawdown spread far: sqrt(4 T t / S) is about
        // 28 km against a strip 600 wide. Without leakage, many rounds of images therefore
        // contribute.
        data.storativity = 0.01f;
        data.pumpingTime = 2000;
        setWell(data, 0, 350, 500, 220);
        // Lines at x = 200 (no-flow) and x = 800 (constant-head); the reference puts 0 at x = 200.
        Boundaries b = linesOf({{kConstantHead, 800, 0, 800, 1}, {kNoFlow, 200, 0, 200, 1}});
        NullProgress progress;
        ASSERT_TRUE(computeWithLines(data, b, progress));
        EXPECT_FALSE(b.imageLimitReached);
        // More than four images means the series went past its first round.
        EXPECT_GT(b.imagesUsed, 4);
        // The first and last nodes lie on the two lines, x = 200 and x = 800. The reference
        // vanishes on the second, which is why the tolerance below has an absolute part.
        for (const auto& [i, j] : std::vector<std::pair<int, int>>{{10, 0}, {17, 25}, {25, 50}, {39, 13}, {40, 40}}) {
            const double reference =
                explicitStrip(data, 1, -1, 600, 150, 500, nodeX(data, i) - 200, nodeY(data, j));
            EXPECT_NEAR(data.node(i, j), reference, 1e-6 * std::fabs(reference) + 1e-7)
                << "type " << type << " node " << i << "," << j;
        }
        EXPECT_NEAR(data.node(40, 0), 0, 1e-6);  // on the constant-head line
        // Nodes 9 and 41 are at x = 180 and 820, one step outside the strip on either side.
        EXPECT_TRUE(isBlankDrawdown(data.node(9, 0)));
        EXPECT_TRUE(isBlankDrawdown(data.node(41, 0)));
    }
}

TEST(ImageWells, StripIsSymmetricAboutItsCentreLineForACentralWell)
{
    for (BoundaryKind kind : {kNoFlow, kConstantHead}) {
        ProjectData data = freshProject();
        data.storativity = 0.01f;
        data.pumpingTime = 3000;
        setWell(data, 0, 500, 300, 220);
        Boundaries b = linesOf({{kind, 300, 0, 300, 1000}, {kind, 700, 0, 700, 1000}});
        NullProgress progress;
        ASSERT_TRUE(computeWithLines(data, b, progress));
        // The lines at 300 and 700 are nodes 15 and 35, and the well stands midway at node 25. The
        // loop includes both lines; for constant head the values there are near zero, hence the
        // small absolute tolerance.
        for (int i = 15; i <= 35; ++i)
            for (int j = 0; j <= 50; ++j)
                EXPECT_NEAR(data.node(i, j), data.node(50 - i, j), 1e-6 * std::fabs(data.node(i, j)) + 1e-9)
                    << int(kind) << " " << i << "," << j;
    }
}

TEST(ImageWells, ClosedBasinConvergesLongAfterTheImagesWouldAndRisesByItsStorage)
{
    // A closed 800 x 800 basin long after its transients (D t / L^2 = 1.6e5): between two
    // times every node falls by the volume pumped over the basin's storage, Q dt / (S A),
    // the mode that never decays.
    ProjectData data = freshProject();
    // A step of 100 puts nodes 1 and 9 on the basin's sides in both directions, so the loop at the
    // end covers the basin with its edges.
    data.nx = data.ny = 10;
    ASSERT_TRUE(resizeResultArrays(data));
    data.storativity = 0.01f;
    data.pumpingTime = 1e6f;
    setWell(data, 0, 330, 610, 220);
    Boundaries b = linesOf({{kNoFlow, 100, 0, 100, 1}, {kNoFlow, 900, 0, 900, 1}, {kNoFlow, 0, 100, 1, 100},
                            {kNoFlow, 0, 900, 1, 900}});
    NullProgress progress;
    // Taken before the first run, so the two projects differ in pumping time alone.
    ProjectData later = data;
    later.pumpingTime = 2e6f;
    Boundaries laterLines = b;
    ASSERT_TRUE(computeWithLines(data, b, progress));
    ASSERT_TRUE(computeWithLines(later, laterLines, progress));
    EXPECT_FALSE(b.imageLimitReached);
    // Summing images directly would be hopeless here: sqrt(4 T t / S) is about 632 km, and with
    // one image per 800 x 800 cell about two million lie within it. The bound therefore demands a
    // method that does not need them.
    EXPECT_LT(b.imagesUsed, 2000);
    // In W: 4 pi T dt / (S A), as the program turns W into drawdown.
    const double rise = wellDrawdown(data, 220, 1, 1) / exactTheisWellFunction(double(data.storativity) / (4 * data.transmissivity)) *
                        4 * 3.14159265358979323846 * data.transmissivity * 1e6 / (double(data.storativity) * 800 * 800);
    // The rise is about 220 * 1e6 / (0.01 * 800 * 800) = 34375. It is formed with the program's
    // own factor from W to drawdown, because the rounding in that factor would otherwise exceed
    // the 1e-6 tolerance.
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            EXPECT_NEAR(later.node(i, j) - data.node(i, j), rise, 1e-6 * rise) << i << "," << j;
}

TEST(ImageWells, QuadrantAndUSumTheirMirrorImages)
{
    // Quadrant x > 100, y > 200 with a no-flow and a constant-head side: images (-x) +,
    // (-y) -, (-x, -y) -, in coordinates about the corner.
    ProjectData data = freshProject();
    setWell(data, 0, 400, 500, 220);
    ProjectData reference = data;
    reference.wellCount = 4;
    // The mirror of x = 400 across x = 100 is 2 * 100 - 400 = -200, and that of y = 500 across y =
    // 200 is -100. Each reflection across the constant-head side flips the sign of the rate, so
    // the corner image is negative too.
    setWell(reference, 1, -200, 500, 220);
    setWell(reference, 2, 400, -100, -220);
    setWell(reference, 3, -200, -100, -220);
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(reference, progress, plainOptions()));
    Boundaries b = linesOf({{kNoFlow, 100, 0, 100, 1000}, {kConstantHead, 0, 200, 1000, 200}});
    ASSERT_TRUE(computeWithLines(data, b, progress));
    EXPECT_EQ(b.imagesUsed, 3);
    // Starts at nodes 5 and 10, which lie on the two sides of the quadrant, x = 100 and y = 200.
    for (int i = 5; i <= 50; i += 5)
        for (int j = 10; j <= 50; j += 4)
            EXPECT_NEAR(data.node(i, j), reference.node(i, j), 2e-6 * std::fabs(reference.node(i, j)) + 1e-7)
                << i << "," << j;
    EXPECT_TRUE(isBlankDrawdown(data.node(4, 30)));
    EXPECT_TRUE(isBlankDrawdown(data.node(30, 9)));

    // A U (no-flow pair x = 100, 900 closed by a constant-head y = 100): every strip image
    // has its mirror across y = 100 with the opposite sign, so that line holds zero.
    ProjectData u = freshProject();
    u.storativity = 0.01f;
    setWell(u, 0, 400, 500, 220);
    Boundaries ub = linesOf({{kNoFlow, 100, 0, 100, 1}, {kConstantHead, 0, 100, 1, 100}, {kNoFlow, 900, 0, 900, 1}});
    ASSERT_TRUE(computeWithLines(u, ub, progress));
    // With n full rounds the strip has 4n + 1 sources. The closing line doubles them to 8n + 2,
    // and without the real well 8n + 1 images remain, so the count less one divides by 4.
    EXPECT_EQ((ub.imagesUsed - 1) % 4, 0);
    const double atOne = wellDrawdown(u, 220, 1, u.pumpingTime);
    for (int i = 5; i <= 45; ++i)
        EXPECT_LE(std::fabs(u.node(i, 5)), 1e-6 * atOne) << i;
}

TEST(ImageWells, WellsOnTheWrongSideAreRefusedAndNothingChanges)
{
    // xyq holds x, y and rate for each well. The first case stands 0.005 past the line and must
    // still count as on it. A rate of 0 makes W2 a monitoring well, which gets a message of its
    // own.
    const struct {
        const char* name;
        std::vector<Boundary> lines;
        int wells;
        std::vector<std::array<float, 3>> xyq;
        const char* says;
    } cases[] = {
        {"pumping well on the line", {{kNoFlow, 500, 0, 500, 1}}, 1, {{500.005f, 300, 220}}, "Well W1 lies on boundary 1"},
        {"pumping wells on both sides", {{kNoFlow, 500, 0, 500, 1}}, 2, {{400, 300, 220}, {600, 300, 220}},
         "both sides of boundary 1"},
        {"pumping well beyond a strip line", {{kNoFlow, 100, 0, 100, 1}, {kConstantHead, 300, 0, 300, 1}}, 1,
         {{500, 500, 220}}, "Well W1 lies on boundary 2 or beyond it"},
        {"monitoring well beyond", {{kConstantHead, 600, 0, 600, 1}}, 2, {{500, 500, 220}, {700, 500, 0}},
         "Well W2 (a monitoring well) lies beyond boundary 1"},
        {"bad arrangement", {{kNoFlow, 0, 0, 1, 0}, {kNoFlow, 0, 0, 1, 1}}, 1, {{500, 500, 220}},
         "Possible arrangements"},
    };
    for (const auto& t : cases) {
        ProjectData data = freshProject();
        data.wellCount = t.wells;
        for (int k = 0; k < t.wells; ++k) {
            // Names are set because the expected messages quote them.
            data.wellName[std::size_t(k)] = "W" + std::to_string(k + 1);
            setWell(data, k, t.xyq[std::size_t(k)][0], t.xyq[std::size_t(k)][1], t.xyq[std::size_t(k)][2]);
        }
        Boundaries b = linesOf(t.lines);
        const std::string problem = boundaryInputProblem(data, b);
        EXPECT_NE(problem.find(t.says), std::string::npos) << t.name << ": " << problem;
        // The snapshot is taken after the input is complete. A refused computation must return
        // false before it touches the grid or the validity flag, so earlier results survive.
        const ProjectData before = data;
        NullProgress progress;
        EXPECT_FALSE(computeWithLines(data, b, progress)) << t.name;
        EXPECT_EQ(data.drawdownGrid, before.drawdownGrid) << t.name;
        EXPECT_EQ(data.resultsValid, before.resultsValid) << t.name;
    }
    // A monitoring well on a constant-head line is in the aquifer, and reads zero there.
    ProjectData data = freshProject();
    data.wellCount = 2;
    setWell(data, 0, 500, 500, 220);
    setWell(data, 1, 600, 321, 0);
    Boundaries b = linesOf({{kConstantHead, 600, 0, 600, 1}});
    EXPECT_EQ(boundaryInputProblem(data, b), "");
    NullProgress progress;
    ASSERT_TRUE(computeWithLines(data, b, progress));
    ASSERT_EQ(data.monitorCount, 1);
    // monitorDrawdown is indexed by the well's slot, not by its rank among monitoring wells: the
    // sole monitoring well sits in slot 1.
    EXPECT_NEAR(data.monitorDrawdown[1], 0, 1e-6);
}

TEST(ImageWells, WithoutLinesTheComputationIsTheDocumentedOne)
{
    ProjectData data = freshProject();
    data.wellCount = 2;
    setWell(data, 1, 100, 700, -50);
    ProjectData plain = data;
    Boundaries none;
    // A leftover count from an earlier run; a computation without lines must reset it to 0.
    none.imagesUsed = 7;
    NullProgress progress;
    ASSERT_TRUE(computeWithLines(data, none, progress));
    ASSERT_TRUE(computeDrawdownGrid(plain, progress));
    // Exact equality, not a tolerance: an extension without lines must give the very numbers of a
    // call that passes no extension.
    EXPECT_EQ(data.drawdownGrid, plain.drawdownGrid);
    EXPECT_EQ(data.drawdownMin, plain.drawdownMin);
    EXPECT_EQ(data.contourValues, plain.contourValues);
    EXPECT_EQ(data.rOverB, plain.rOverB);
    EXPECT_EQ(none.imagesUsed, 0);
}

}  // namespace
}  // namespace sorvan

namespace sorvan {
namespace {

// A scheduled well and its mirror, written out as two scheduled wells without boundaries.
TEST(ImageWells, ImagesOfAScheduledWellFollowItsSteps)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.wellCount = 2;
    data.wellRate[0] = 0;  // pumps by its schedule only
    data.wellX[0] = 300, data.wellY[0] = 500;
    data.wellX[1] = 250, data.wellY[1] = 800, data.wellRate[1] = 0;  // a monitoring well
    ProjectExtensions extensions;
    // A schedule names a well by its zero-based slot and lists steps of start time and rate: 100
    // from time 0, 300 from 60, stopped from 150.
    extensions.schedules = {{0, {{0, 100}, {60, 300}, {150, 0}}}};
    extensions.boundaries.lines = {{BoundaryKind::constantHead, 400, 0, 400, 1000}};

    ProjectData reference = data;
    reference.wellCount = 3;
    // The image of x = 300 across the line at 400 stands at 500. Its schedule below keeps the same
    // step times with negated rates, as a constant-head line requires.
    reference.wellX[2] = 500, reference.wellY[2] = 500, reference.wellRate[2] = 0;
    ProjectExtensions referenceSchedules;
    referenceSchedules.schedules = {{0, {{0, 100}, {60, 300}, {150, 0}}}, {2, {{0, -100}, {60, -300}, {150, 0}}}};
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(reference, progress, {.extensions = &referenceSchedules}));
    ASSERT_TRUE(computeDrawdownGrid(data, progress, {.extensions = &extensions}));
    EXPECT_EQ(extensions.boundaries.imagesUsed, 1);
    // Node 20 is on the line, x = 400, where the well and its image cancel; the absolute part of
    // the tolerance is there for that column.
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 50; j += 5)
            EXPECT_NEAR(data.node(i, j), reference.node(i, j), 2e-6 * std::fabs(reference.node(i, j)) + 1e-7)
                << i << "," << j;
    EXPECT_TRUE(isBlankDrawdown(data.node(21, 0)));
    // Wells 0 and 2 also have a rate of 0, but their schedules make them pumping wells, so well 1
    // is the one monitoring well in both projects.
    ASSERT_EQ(data.monitorCount, 1);
    ASSERT_EQ(reference.monitorCount, 1);
    EXPECT_NEAR(data.monitorDrawdown[1], reference.monitorDrawdown[1], 1e-6);
    // The well pumps by its schedule: on the line it is refused, where a monitoring well may stand.
    data.wellX[0] = 400.005f;
    // At 0.005 from the line the well counts as standing on it. Its plain rate is still 0, so the
    // check has to look at the schedule to know that it pumps.
    EXPECT_NE(projectInputProblem(data, extensions).find("lies on boundary 1: a pumping well"), std::string::npos)
        << projectInputProblem(data, extensions);
}

}  // namespace
}  // namespace sorvan

#include "hydraulics/hydrographs.h"

namespace sorvan {
namespace {

// The hydrographs follow the images: against the mirror written out as a second well.
TEST(ImageWells, HydrographsFollowTheImagesAndRefuseAPointBeyondALine)
{
    for (int type : {kTheisConfined, kUnconfined}) {
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        data.aquiferType = type;
        data.nx = data.ny = 10;
        ASSERT_TRUE(resizeResultArrays(data));
        data.wellCount = 2;
        data.wellX[0] = 400, data.wellY[0] = 500, data.wellRate[0] = 220;
        data.wellX[1] = 450, data.wellY[1] = 300, data.wellRate[1] = 0;  // a monitoring well
        ProjectExtensions extensions;
        extensions.boundaries.lines = {{BoundaryKind::noFlow, 600, 0, 600, 1}};
        extensions.hydrographPoints = {{"P1", 300, 700}};
        ProjectData reference = data;
        reference.wellCount = 3;
        // The mirror of x = 400 across x = 600, with the same rate because the line is no-flow.
        // The reference's extensions carry the hydrograph point but no boundary.
        reference.wellX[2] = 800, reference.wellY[2] = 500, reference.wellRate[2] = 220;
        ProjectExtensions referencePoints;
        referencePoints.hydrographPoints = extensions.hydrographPoints;

        EXPECT_EQ(hydrographInputProblem(data, extensions), "");
        const Hydrographs with = computeHydrographs(data, extensions, 1);
        const Hydrographs expected = computeHydrographs(reference, referencePoints, 1);
        // One curve belongs to the monitoring well and one to P1. The reference's extra pumping
        // well adds none, so the curves pair up by index.
        ASSERT_EQ(with.curveCount(), 2u);
        ASSERT_EQ(expected.curveCount(), 2u);
        // Values are compared by time index, which makes sense only if both runs chose identical
        // times.
        ASSERT_EQ(with.times, expected.times);
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t n = 0; n < with.times.size(); n += 7)
                EXPECT_NEAR(with.value(c, n), expected.value(c, n), 2e-6 * std::fabs(expected.value(c, n)) + 1e-9)
                    << "type " << type << " curve " << c << " time " << n;

        // The same input check that accepted P1 now refuses a point 100 beyond the line and names
        // both the point and the boundary.
        extensions.hydrographPoints = {{"P9", 700, 700}};
        EXPECT_EQ(hydrographInputProblem(data, extensions), "hydrograph point P9 lies beyond boundary 1");
    }
}

}  // namespace
}  // namespace sorvan
