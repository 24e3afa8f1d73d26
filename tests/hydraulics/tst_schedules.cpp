// SPDX-License-Identifier: MIT
// Pumping schedules and hydrographs: time superposition against Theis, sums of wells, the documented grid, recovery.
#include "hydraulics/gridcomputation.h"
#include "hydraulics/hydrographs.h"
#include "hydraulics/pumpingterms.h"
#include "core/numbertext.h"
#include "model/units.h"
#include "support/plainoptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace sorvan {
namespace {

using test::plainOptions;

// User units: feet, ft3/day, minutes, ft2/day; converted as the program holds a project.
ProjectData userProject(int type)
{
    ProjectData d;
    EXPECT_TRUE(initProjectData(d));
    d.aquiferType = type;
    d.rateUnit = 2;
    d.nx = 8;
    d.ny = 6;
    EXPECT_TRUE(resizeResultArrays(d));
    d.transmissivity = 1440000; // 1000 ft2/min
    d.horizontalK = 72000; // 50 ft/min, so T = Kh b for b = 20
    d.verticalK = 1440;
    d.pumpingTime = 1440;
    d.wellCount = 2;
    d.wellX[0] = 500, d.wellY[0] = 500, d.wellRate[0] = 144000; // 100 ft3/min
    d.wellX[1] = 600, d.wellY[1] = 500, d.wellRate[1] = 0; // monitoring, r = 100
    return d;
}

ProjectData computed(ProjectData d, ProjectExtensions extensions, GridOptions options = plainOptions())
{
    convertUnits(d, kToCalculationUnits);
    NullProgress progress;
    options.extensions = &extensions;
    EXPECT_TRUE(computeDrawdownGrid(d, progress, options));
    return d;
}

ProjectExtensions scheduled(std::vector<ScheduleStep> steps, int well = 0)
{
    ProjectExtensions e;
    e.schedules.push_back({ well, std::move(steps) });
    return e;
}

bool sameBits(const ProjectData& a, const ProjectData& b)
{
    return a.drawdownGrid.size() == b.drawdownGrid.size()
        && std::memcmp(a.drawdownGrid.data(), b.drawdownGrid.data(), a.drawdownGrid.size() * sizeof(float)) == 0
        && a.monitorCount == b.monitorCount
        && std::memcmp(a.monitorDrawdown.data(), b.monitorDrawdown.data(), a.monitorDrawdown.size() * sizeof(float)) == 0
        && std::memcmp(&a.drawdownMin, &b.drawdownMin, sizeof(float)) == 0
        && std::memcmp(&a.drawdownMax, &b.drawdownMax, sizeof(float)) == 0
        && std::memcmp(a.contourValues.data(), b.contourValues.data(), sizeof a.contourValues) == 0;
}

// A well of 100 ft3/min switched off at t1, seen at r = 100 ft at time t: Q [W(u(t)) -
// W(u(t - t1))] / (4 pi T), T = 1000 ft2/min, S the float nearest 1e-4. W = E1 from mpmath
// e1() at 30 digits. The program's 1/(4 pi) constant is good to 2.3e-6 and W is evaluated
// in single precision around 15, so the difference of two carries about 3e-5 of it.
TEST(PumpingSchedule, SwitchedOffWellEqualsTheDifferenceOfTwoTheisWells)
{
    const struct {
        float t, t1;
        double wDifference;
    } cases[] = {
        { 1440, 720, 0.6931470069488611897 },
        { 1440, 1400, 3.5835128620771326571 },
        { 1440, 1439, 7.2721485818115921877 },
        { 3000, 720, 0.27443681938597282616 },
    };
    for (const auto& c : cases) {
        ProjectData d = userProject(kTheisConfined);
        d.pumpingTime = c.t;
        const ProjectData result = computed(d, scheduled({ { 0, 144000 }, { c.t1, 0 } }));
        const double expected = 100 * c.wDifference / (4 * 3.14159265358979323846 * 1000);
        ASSERT_EQ(result.monitorCount, 1);
        EXPECT_NEAR(result.monitorDrawdown[1], expected, 5e-5 * expected) << "t " << c.t << ", off at " << c.t1;
    }
}

TEST(PumpingSchedule, TwoStepsEqualTheSumOfTwoWells)
{
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        const ProjectData steps = computed(userProject(type), scheduled({ { 0, 43200 }, { 500, 115200 } }));
        ProjectData first = userProject(type);
        first.wellRate[0] = 43200;
        ProjectData second = userProject(type);
        second.wellRate[0] = 115200 - 43200;
        second.pumpingTime = 1440 - 500;
        const ProjectData a = computed(first, {}), b = computed(second, {});
        for (std::size_t n = 0; n < steps.drawdownGrid.size(); ++n) {
            const float sum = a.drawdownGrid[n] + b.drawdownGrid[n];
            ASSERT_NEAR(steps.drawdownGrid[n], sum, 2e-6f * std::fabs(sum)) << "type " << type << ", node " << n;
        }
        EXPECT_NEAR(steps.monitorDrawdown[1], a.monitorDrawdown[1] + b.monitorDrawdown[1],
            2e-6f * (a.monitorDrawdown[1] + b.monitorDrawdown[1]));
    }
}

TEST(PumpingSchedule, OneStepFromZeroIsTheDocumentedComputationBitForBit)
{
    const GridOptions options[] = { plainOptions(), { 4, ValueCache::on }, { 3, ValueCache::off }, {} };
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        for (const GridOptions& option : options) {
            const ProjectData documented = computed(userProject(type), {}, option);
            // The schedule's rate wins over a different documented one.
            ProjectData other = userProject(type);
            other.wellRate[0] = 1;
            EXPECT_TRUE(sameBits(computed(other, scheduled({ { 0, 144000 } }), option), documented)) << "type " << type;
            EXPECT_TRUE(sameBits(computed(userProject(type), ProjectExtensions {}, option), documented));
        }
    }
}

TEST(PumpingSchedule, StepsAtOrAfterTheMapTimeHaveNoEffectOnTheMap)
{
    for (int type : { int(kTheisConfined), int(kUnconfined) }) {
        const ProjectData documented = computed(userProject(type), {});
        EXPECT_TRUE(sameBits(computed(userProject(type), scheduled({ { 0, 144000 }, { 1440, 0 }, { 2000, 5 } })), documented));
        // A well that starts after the map time has drawn nothing yet.
        const ProjectData later = computed(userProject(type), scheduled({ { 1440, 144000 } }));
        EXPECT_EQ(later.drawdownMax, 0.0f);
        EXPECT_EQ(later.monitorCount, 1);
    }
}

TEST(PumpingSchedule, AScheduledWellPumpsWhateverItsDocumentedRate)
{
    ProjectData d = userProject(kTheisConfined);
    d.wellCount = 3;
    d.wellX[2] = 300, d.wellY[2] = 500, d.wellRate[2] = 0;
    const ProjectData result = computed(d, scheduled({ { 0, 144000 } }, 2));
    // Well 0 pumps as documented, well 2 by its schedule: only well 1 is monitoring.
    EXPECT_EQ(result.monitorCount, 1);
    EXPECT_EQ(result.monitorX[1], 600.0f);
}

TEST(PumpingSchedule, ThreadedAndCachedEqualPlainBitForBitWithSchedules)
{
    ProjectExtensions e = scheduled({ { 0, 100000 }, { 300, 200000 }, { 900, 0 } });
    e.schedules.push_back({ 1, { { 100, 50000 }, { 1000, 80000 } } });
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        const ProjectData plain = computed(userProject(type), e);
        EXPECT_TRUE(sameBits(computed(userProject(type), e, { 4, ValueCache::on }), plain)) << "type " << type;
        EXPECT_TRUE(sameBits(computed(userProject(type), e, { 1, ValueCache::on }), plain)) << "type " << type;
        EXPECT_TRUE(sameBits(computed(userProject(type), e, { 3, ValueCache::off }), plain)) << "type " << type;
    }
}

TEST(PumpingSchedule, TimesAndRatesAreConvertedFromTheUsersUnits)
{
    // Days and m3/day: one day of 1440 m3/day, then off; seen on day 2.
    ProjectData metric = userProject(kTheisConfined);
    metric.lengthUnit = 2, metric.timeUnit = 2, metric.rateUnit = 3, metric.transUnit = 2;
    metric.transmissivity = 1440000;
    metric.pumpingTime = 2;
    const ProjectData result = computed(metric, scheduled({ { 0, 144000 }, { 1, 0 } }));
    // The sum of 100 m3/min for 2 days and -100 m3/min for 1 day.
    const ProjectData reference = computed(metric, scheduled({ { 0, 144000 } }));
    ProjectData half = metric;
    half.pumpingTime = 1;
    const ProjectData secondTerm = computed(half, scheduled({ { 0, 144000 } }));
    EXPECT_NEAR(result.monitorDrawdown[1], reference.monitorDrawdown[1] - secondTerm.monitorDrawdown[1], 1e-6);
    EXPECT_GT(result.monitorDrawdown[1], 0.0f);
}

// The exact well functions too: hydrographs take the set the map takes.
ProjectExtensions exactFunctions()
{
    ProjectExtensions e;
    e.wellFunctions.set = WellFunctionSet::exact;
    return e;
}

TEST(Hydrographs, MonitoringWellAtTheMapTimeIsTheMapsValueBitForBit)
{
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        for (const ProjectExtensions& e :
            { ProjectExtensions {}, scheduled({ { 0, 100000 }, { 700, 300000 } }), exactFunctions() }) {
            ProjectData d = userProject(type);
            const ProjectData map = computed(d, e);
            const Hydrographs h = computeHydrographs(map, e);
            ASSERT_EQ(h.curveCount(), 1u);
            ASSERT_GE(h.times.size(), std::size_t(kDefaultHydrographTimes));
            EXPECT_EQ(h.times.back(), map.pumpingTime);
            const float last = h.value(0, h.times.size() - 1);
            EXPECT_EQ(std::memcmp(&last, &map.monitorDrawdown[1], sizeof(float)), 0) << "type " << type;
        }
    }
}

// Unconfined: the hydrographs share the eigenvalues of each time, as the map does. Against
// the per-distance solution they agree to 1e-6 at every curve and time (the roots differ
// only in how beta is rounded, about 1e-7); each choice ends on the monitoring values of the
// map computed with the same choice, bit for bit, even with a point far nearer a well than
// any monitoring well (its roots then hold more terms than the map's); and every thread
// count gives the same curves.
TEST(Hydrographs, SharedRootsAgreeWithThePerDistanceSolutionAndEndOnTheMapOfTheSameChoice)
{
    ProjectData d = userProject(kUnconfined);
    d.wellCount = 4;
    d.wellX[2] = 500, d.wellY[2] = 530, d.wellRate[2] = 0; // r = 30
    d.wellX[3] = 900, d.wellY[3] = 800, d.wellRate[3] = 0; // r = 500
    GridOptions perDistance = plainOptions();
    perDistance.eigenvalues = UnconfinedEigenvalues::perDistance;
    for (ProjectExtensions e : { ProjectExtensions {}, scheduled({ { 0, 144000 }, { 240, 288000 }, { 1200, 0 } }) }) {
        e.hydrographPoints = { { "near", 500.5f, 500 }, { "far", 3000, 3000 } };
        const ProjectData sharedMap = computed(d, e, GridOptions {});
        const ProjectData referenceMap = computed(d, e, perDistance);
        const Hydrographs shared = computeHydrographs(sharedMap, e, 1);
        const Hydrographs reference = computeHydrographs(sharedMap, e, 1, UnconfinedEigenvalues::perDistance);
        ASSERT_EQ(shared.curveCount(), 5u);
        ASSERT_EQ(reference.drawdown.size(), shared.drawdown.size());
        const std::size_t last = shared.times.size() - 1;
        for (std::size_t c = 0; c < shared.curveCount(); ++c) {
            double scale = 0;
            for (std::size_t n = 0; n <= last; ++n)
                scale = std::max(scale, std::fabs(double(reference.value(c, n))));
            ASSERT_GT(scale, 0) << "curve " << c;
            for (std::size_t n = 0; n <= last; ++n)
                EXPECT_NEAR(shared.value(c, n), reference.value(c, n),
                            1e-6 * std::max(std::fabs(double(reference.value(c, n))), 1e-3 * scale))
                    << "curve " << c << " time " << n;
        }
        ASSERT_EQ(sharedMap.monitorCount, 3);
        for (int m = 1; m <= 3; ++m) {
            const float a = shared.value(std::size_t(m - 1), last), b = reference.value(std::size_t(m - 1), last);
            EXPECT_EQ(std::memcmp(&a, &sharedMap.monitorDrawdown[std::size_t(m)], sizeof(float)), 0) << "well " << m;
            EXPECT_EQ(std::memcmp(&b, &referenceMap.monitorDrawdown[std::size_t(m)], sizeof(float)), 0) << "well " << m;
        }
        for (int threads : { 3, 8 }) {
            EXPECT_EQ(computeHydrographs(sharedMap, e, threads).drawdown, shared.drawdown) << threads << " threads";
            EXPECT_EQ(computeHydrographs(sharedMap, e, threads, UnconfinedEigenvalues::perDistance).drawdown,
                      reference.drawdown)
                << threads << " threads, per distance";
        }
    }
}

// Where the documented leaky approximation is off (u = 0.2, r/B = 0.26 at the monitoring
// well), the hydrograph of an exact project ends on the exact map's value.
TEST(Hydrographs, TakeTheWellFunctionsOfTheMap)
{
    ProjectData d = userProject(kLeakyConfined);
    d.transmissivity = 1440;  // 1 ft2/min
    d.storativity = 0.001f;
    d.pumpingTime = 12.5f;
    const ProjectData exactMap = computed(d, exactFunctions());
    const ProjectData documentedMap = computed(d, ProjectExtensions {});
    EXPECT_GT(std::fabs(exactMap.monitorDrawdown[1] - documentedMap.monitorDrawdown[1]), 1e-3f * exactMap.monitorDrawdown[1]);
    const Hydrographs h = computeHydrographs(exactMap, exactFunctions());
    const float last = h.value(0, h.times.size() - 1);
    EXPECT_EQ(std::memcmp(&last, &exactMap.monitorDrawdown[1], sizeof(float)), 0);
}

TEST(Hydrographs, DefaultTimesAreEvenInLogTimeAndOutputTimesAreTheUsers)
{
    ProjectData d = userProject(kTheisConfined);
    d.timeUnit = 2;
    d.pumpingTime = 10; // days
    convertUnits(d, kToCalculationUnits);
    std::vector<float> user;
    const std::vector<float> times = hydrographTimes(d, {}, &user);
    ASSERT_EQ(times.size(), 60u);
    EXPECT_NEAR(times.front(), 1.44f, 1e-5f);
    for (std::size_t n = 1; n < times.size(); ++n)
        EXPECT_NEAR(std::log10(times[n] / times[n - 1]), 4.0 / 59, 1e-6);
    EXPECT_NEAR(user.back(), 10.0f, 1e-5f);

    ProjectExtensions e;
    e.outputTimes = { 0.5f, 1, 4 };
    const std::vector<float> given = hydrographTimes(d, e, &user);
    EXPECT_EQ(given, (std::vector<float> { 720, 1440, 5760 }));
    EXPECT_EQ(user, e.outputTimes);
}

// The end of every step inside the range is sampled: the change's own instant (the step
// before still acts there) and one just after it. Changes outside the range add nothing,
// and the 60 log-spaced times stay, as the CSV's "%.6g" rows, increasing and distinct.
TEST(Hydrographs, DefaultTimesTakeTheEndOfEachPumpingStep)
{
    ProjectData d = userProject(kTheisConfined);
    convertUnits(d, kToCalculationUnits);
    const std::vector<float> logSpaced = hydrographTimes(d, {});
    ASSERT_EQ(logSpaced.size(), 60u);
    // 0 lies before the first time, 1440 is the map time and 2000 beyond it; 120.01 is so
    // near 120 that it adds nothing.
    ProjectExtensions e = scheduled({ { 0, 1000 }, { 120, 2000 }, { 480, 0 }, { 1440, 500 }, { 2000, 0 } });
    e.schedules.push_back({ 1, { { 120.01f, 10 } } });
    std::vector<float> user;
    const std::vector<float> times = hydrographTimes(d, e, &user);
    std::vector<float> added;
    std::set_difference(times.begin(), times.end(), logSpaced.begin(), logSpaced.end(), std::back_inserter(added));
    EXPECT_EQ(added, (std::vector<float> { 120, 120.12f, 480, 480.48f }));
    EXPECT_TRUE(std::includes(times.begin(), times.end(), logSpaced.begin(), logSpaced.end()));
    EXPECT_EQ(times.back(), d.pumpingTime);
    EXPECT_EQ(user.size(), times.size());
    for (std::size_t n = 1; n < times.size(); ++n)
        EXPECT_NE(formatText("%.6g", double(times[n - 1])), formatText("%.6g", double(times[n]))) << n;

    // At 480 the curve is the map's value of the same wells with the map at 480 min.
    e.schedules.pop_back();
    ProjectData atEnd = userProject(kTheisConfined);
    atEnd.pumpingTime = 480;
    const ProjectData endMap = computed(atEnd, e);
    const Hydrographs h = computeHydrographs(computed(userProject(kTheisConfined), e), e);
    const auto end = std::find(h.times.begin(), h.times.end(), 480.0f) - h.times.begin();
    ASSERT_LT(std::size_t(end), h.times.size());
    ASSERT_EQ(h.curveCount(), 1u);
    EXPECT_NEAR(h.value(0, std::size_t(end)), endMap.monitorDrawdown[1], 1e-5f * endMap.monitorDrawdown[1]);
    // It is the peak: the drawdown falls after the switch-off.
    EXPECT_EQ(*std::max_element(h.drawdown.begin(), h.drawdown.end()), h.value(0, std::size_t(end)));
}

TEST(Hydrographs, RecoveryReturnsTowardsZeroAndNeverBelowIt)
{
    for (int type : { int(kTheisConfined), int(kUnconfined) }) {
        ProjectData d = userProject(type);
        d.pumpingTime = 100000;
        convertUnits(d, kToCalculationUnits);
        ProjectExtensions e = scheduled({ { 0, 144000 }, { 1000, 0 } });
        e.hydrographPoints = { { "at the well", 500, 500 }, { "far outside", -5000, 20000 } };
        for (float t = 1010; t < 100000; t *= 1.5f)
            e.outputTimes.push_back(t);
        const Hydrographs h = computeHydrographs(d, e);
        ASSERT_EQ(h.curveCount(), 3u);
        EXPECT_EQ(h.names[1], "at the well");
        for (std::size_t c = 0; c < h.curveCount(); ++c) {
            for (std::size_t n = 0; n < h.times.size(); ++n) {
                EXPECT_GE(h.value(c, n), -1e-6f) << "type " << type << " curve " << c << " t " << h.times[n];
                if (n > 0 && c < 2) {
                    EXPECT_LE(h.value(c, n), h.value(c, n - 1) + 1e-6f) << "type " << type << " curve " << c;
                }
            }
        }
        EXPECT_LT(h.value(1, h.times.size() - 1), 0.05f * h.value(1, 0)) << "type " << type;
    }
}


// Each elapsed time of a schedule has its own shared eigenvalues; the grid agrees with the
// per-distance solution to 1e-6 of its largest drawdown at every node (recovery sums terms
// of both signs, so a node's own size is no measure).
TEST(PumpingSchedule, SharedRootsAgreeWithThePerDistanceSolutionAtEveryStep)
{
    const ProjectExtensions e = scheduled({ { 0, 144000 }, { 240, 288000 }, { 720, 72000 }, { 1200, 0 } });
    GridOptions perDistance = plainOptions();
    perDistance.eigenvalues = UnconfinedEigenvalues::perDistance;
    const ProjectData reference = computed(userProject(kUnconfined), e, perDistance);
    const ProjectData shared = computed(userProject(kUnconfined), e, GridOptions {});
    const double scale = std::max(std::fabs(reference.drawdownMax), std::fabs(reference.drawdownMin));
    ASSERT_GT(scale, 0);
    for (std::size_t n = 0; n < reference.drawdownGrid.size(); ++n)
        EXPECT_NEAR(shared.drawdownGrid[n], reference.drawdownGrid[n], 1e-6 * scale) << "node " << n;
}

} // namespace
} // namespace sorvan
