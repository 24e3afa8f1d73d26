// SPDX-License-Identifier: MIT
// The grid computation: node geometry, thresholds, monitoring list, extremes, contour levels, progress, input checks, threading.
#include "hydraulics/gridcomputation.h"

#include "hydraulics/wellfunctions.h"
#include "model/units.h"
#include "support/freshproject.h"
#include "support/plainoptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace sorvan {
namespace {

using test::freshProject;
using test::plainOptions;

// ASSERT_TRUE ends only this helper, not the test that called it. After a refused computation the
// caller goes on with the data as it was left, so its later checks may fail as well.
void compute(ProjectData& data, const GridOptions& options = plainOptions())
{
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(data, progress, options));
}

// Default project (T 1000, S 1e-4, t 220, one well of 220 at (500, 500)) read as
// calculation units. Expected q E1(S r^2/(4 T t))/(4 pi T) from mpmath e1() at 20 digits,
// S taken as the float nearest 1e-4; the drawdown's constant 0.07957728545963841 is
// 1/(4 pi) to 2.3e-6 only, so the expected values carry that factor.
TEST(DrawdownGrid, TheisNodesMatchTheExponentialIntegral)
{
    // The region is 1000 wide in 50 intervals, so nodes lie 20 apart and node (25, 25) is on the
    // well. Node (40, 45) is at (800, 900), which is 300 and 400 from the well and so r = 500. It
    // must give the same value as node (50, 25) on the axis.
    ProjectData data = freshProject();
    compute(data);
    const struct {
        const char* name;
        int i, j;
        double expected;
    } nodes[] = {
        {"node on the well (r taken as 0.01)", 25, 25, 0.55201708726004866},
        {"r=20", 26, 25, 0.28587842440882032},
        {"r=100", 25, 30, 0.22952544364746198},
        {"r=500 on the axis", 50, 25, 0.17317292124880712},
        {"r=500 off the axis (300, 400)", 40, 45, 0.17317292124880712},
    };
    // The ratio is about 1 - 2.3e-6. The tolerance below is 3e-7 of the value, so without this
    // factor the rounded constant alone would fail every row.
    const double constantRatio = 0.07957728545963841 * 4 * 3.14159265358979323846;
    for (const auto& n : nodes)
        EXPECT_NEAR(data.node(n.i, n.j), n.expected * constantRatio, 3e-7 * n.expected) << n.name;
    EXPECT_EQ(data.resultsValid, 1);
}

// The default project as an unconfined aquifer, converted to calculation units as the
// program computes it.
ProjectData defaultUnconfinedProject()
{
    // The type is set before the conversion. Unlike layoutProject, which reads the default numbers
    // as calculation units already, this helper converts them first, so the two give different
    // aquifers.
    ProjectData data = freshProject();
    data.aquiferType = kUnconfined;
    convertUnits(data, kToCalculationUnits);
    return data;
}

// One pumping well's drawdown falls with distance. Rounding noise in the Laplace terms,
// magnified by the Stehfest weights, made it rise in many steps beyond a few hundred feet.
TEST(UnconfinedDrawdown, FallsStrictlyWithDistance)
{
    // The comparison uses wellDrawdown's double results, not the floats of a grid. Rounding to
    // float could make neighbouring distances equal or hide a small rise.
    const ProjectData data = defaultUnconfinedProject();
    const float q = data.wellRate[0];
    double previous = wellDrawdown(data, q, 1, data.pumpingTime);
    int rises = 0;
    for (int r = 2; r <= 2000; ++r) {
        const double s = wellDrawdown(data, q, float(r), data.pumpingTime);
        // The negated comparison also counts an equal value and a NaN as a fault. Writing s >=
        // previous would let a NaN pass.
        if (!(s < previous)) {
            ++rises;
            ADD_FAILURE() << "drawdown at r = " << r << " (" << s << ") not below r = " << r - 1 << " (" << previous << ")";
            // Stops after the sixth fault, so that a broken solution does not print close to two
            // thousand messages.
            if (rises > 5)
                break;
        }
        previous = s;
    }
    EXPECT_GT(previous, 0);
}

TEST(UnconfinedDrawdown, GridFallsAlongEveryRowAwayFromTheWell)
{
    // This is the check on stored floats. Two neighbours may round to the same float, so only a
    // real rise is a fault here, where the test by distance demands a strict fall.
    ProjectData data = defaultUnconfinedProject();
    compute(data, GridOptions{});
    const int well = 25;  // the default well at (500, 500) lies on node column 25
    int faults = 0;
    for (int j = 0; j <= data.ny; ++j) {
        for (int i = 0; i <= data.nx; ++i) {
            if (i == well)
                continue;
            // The neighbour one column closer to the well: 24 is compared with 25, and so is 26.
            // Within any row the distance to the well is least at column 25, so the rule also
            // holds for rows that do not pass through the well.
            const int nearer = i > well ? i - 1 : i + 1;
            if (data.node(i, j) > data.node(nearer, j)) {
                ++faults;
                ADD_FAILURE() << "node (" << i << ", " << j << ") " << data.node(i, j) << " exceeds (" << nearer << ", "
                              << j << ") " << data.node(nearer, j);
            }
            if (faults > 5)
                return;
        }
    }
}

TEST(DrawdownGrid, NodeGeometryAndTheWellOnANode)
{
    // Moving the region to 100 ... 1100 keeps the step at 20 but shows whether xMin enters the
    // node positions. The well sits on the last column and first row, so an index that is off by
    // one or has its axes swapped gives another distance.
    ProjectData data = freshProject();
    data.xMin = 100;
    data.xMax = 1100;
    data.wellX[0] = 1100;
    data.wellY[0] = 0;
    compute(data);
    // The distance at the well is 0 and is taken as 0.01. The expected value is cast because the
    // grid stores floats while wellDrawdown returns a double. The equality is exact, so it needs
    // the same rounding.
    const float atWell = float(wellDrawdown(data, 220, 0.01f, 220));
    EXPECT_EQ(data.node(50, 0), atWell);  // i = 50 lies at x = 1100
    EXPECT_EQ(data.drawdownMax, atWell);
    // Node (0, 0) lies at x = 100: 1000 from the well.
    EXPECT_EQ(data.node(0, 0), float(wellDrawdown(data, 220, 1000, 220)));
    // Node (49, 0) at x = 1080 (dx = 20).
    EXPECT_EQ(data.node(49, 0), float(wellDrawdown(data, 220, 20, 220)));
}

TEST(DrawdownGrid, PumpingThresholdAndMonitoringList)
{
    ProjectData data = freshProject();
    data.wellCount = 5;
    // The threshold is 0.00001 and applies to the size of the rate. Thus 0.00002 still pumps,
    // 0.000005 does not, and -110 counts as a pumping well although it injects.
    const float rates[] = {220, 0.00002f, 0.000005f, -110, 0};
    const float xs[] = {500, 100, 200, 700, 900};
    for (int k = 0; k < 5; ++k) {
        data.wellRate[std::size_t(k)] = rates[k];
        data.wellX[std::size_t(k)] = xs[k];
        data.wellY[std::size_t(k)] = 300;
    }
    compute(data);
    // Wells 3 and 5 (half the threshold and zero) are the monitoring wells, in well order.
    ASSERT_EQ(data.monitorCount, 2);
    // The monitoring arrays are read from index 1, while the well arrays start at 0. Entry 1 is
    // therefore the well at index 2 and entry 2 the well at index 4.
    EXPECT_EQ(data.monitorX[1], 200);
    EXPECT_EQ(data.monitorX[2], 900);
    EXPECT_EQ(data.monitorY[2], 300);
    // Repeats the summation to the last bit: wells in order, each term added in double, and the
    // sum rounded to float after each well. Another order, or one rounding at the end, could
    // change the last bit and break the exact comparison. All wells share y = 300, so r is just
    // the difference in x.
    const auto sumAt = [&](float x) {
        float s = 0;
        for (int k : {0, 1, 3}) {
            const float r = std::fabs(xs[k] - x);
            s = float(double(s) + wellDrawdown(data, rates[k], r, 220));
        }
        return s;
    };
    EXPECT_EQ(data.monitorDrawdown[1], sumAt(200));
    EXPECT_EQ(data.monitorDrawdown[2], sumAt(900));
    // The injecting well gives the negative extreme.
    EXPECT_LT(data.drawdownMin, 0);
    EXPECT_GT(data.drawdownMax, 0);
}

TEST(DrawdownGrid, AllMonitoringWellsGiveZeros)
{
    // Fifty wells is the highest count the input check accepts, so this also fills the monitoring
    // list to its last entry, index 50. The levels start at 5 so that the zeros checked below must
    // come from the computation: with minimum and maximum both 0, every level is 0.
    ProjectData data = freshProject();
    data.wellCount = 50;
    data.wellRate.fill(0);
    data.contourValues.fill(5);
    compute(data);
    for (float v : data.drawdownGrid)
        ASSERT_EQ(v, 0);
    EXPECT_EQ(data.drawdownMin, 0);
    EXPECT_EQ(data.drawdownMax, 0);
    for (float c : data.contourValues)
        EXPECT_EQ(c, 0);
    ASSERT_EQ(data.monitorCount, 50);
    for (int m = 1; m <= 50; ++m) {
        EXPECT_EQ(data.monitorX[std::size_t(m)], data.wellX[std::size_t(m - 1)]);
        EXPECT_EQ(data.monitorY[std::size_t(m)], data.wellY[std::size_t(m - 1)]);
        EXPECT_EQ(data.monitorDrawdown[std::size_t(m)], 0);
    }
    EXPECT_EQ(data.rOverB, 100);  // no well function was called
}

TEST(DrawdownGrid, ExtremesAndContourLevels)
{
    ProjectData data = freshProject();
    data.contourLevelCount = 3;
    data.contourValues.fill(-7);
    compute(data);
    // The starting values lie far outside any drawdown of this project, so the first node replaces
    // both. The extremes are taken over the stored floats and must be equal exactly.
    float lo = 1e20f, hi = -1e20f;
    for (float v : data.drawdownGrid) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(data.drawdownMin, lo);
    EXPECT_EQ(data.drawdownMax, hi);
    // Three levels cut the range into four equal parts, so the divisor is the count plus one. The
    // levels then lie inside the range, and neither extreme is itself a level.
    const float step = (hi - lo) / 4;
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(data.contourValues[std::size_t(k - 1)], lo + float(k) * step);
    EXPECT_EQ(data.contourValues[3], -7);  // only contourLevelCount levels are replaced

    // Minimum 0 and maximum 11 give the levels 1 ... 10.
    const float step11 = (11.0f - 0.0f) / 11;
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(0.0f + float(k) * step11, float(k));
}

TEST(DrawdownGrid, LeakageParameterIsWrittenForEveryCall)
{
    // rOverB is one field that each leaky well function call overwrites, so its final value tells
    // which call came last. That makes the order, nodes first and monitoring wells after them,
    // part of what is checked. The second well is 300 and 400 from the first, hence r = 500.
    ProjectData data = freshProject();
    data.aquiferType = kLeakyConfined;
    data.wellCount = 2;
    data.wellRate[1] = 0;
    data.wellX[1] = 800;
    data.wellY[1] = 900;
    compute(data);
    // The last call is the monitoring well's: r = 500 from the pumping well.
    const double leakage = std::sqrt(1.0 * 1000 / double(0.01f));
    EXPECT_EQ(data.rOverB, float(500 / leakage));
    EXPECT_EQ(data.monitorDrawdown[1], float(wellDrawdown(data, 220, 500, 220)));
}

TEST(WellDrawdown, ClampsDistanceAndIgnoresUnknownTypes)
{
    ProjectData data = freshProject();
    EXPECT_EQ(wellDrawdown(data, 220, 0, 220), wellDrawdown(data, 220, 0.01f, 220));
    EXPECT_EQ(wellDrawdown(data, 220, 0.005f, 220), wellDrawdown(data, 220, 0.01f, 220));
    // Here u = 1e-4 * 100 * 100 / (4 * 1000 * 220), about 1.14e-6. The order of the factors and
    // the rounding of u to float are part of the expectation, since the comparison is exact.
    // Rearranging the expression can change the last bit.
    EXPECT_EQ(wellDrawdown(data, 220, 100, 220), theisWellFunction(float(double(0.0001f) * 100 * 100 * 0.25 / 1000 / 220)) *
                                                     220 * 0.07957728545963841 / 1000);
    // A type without a solution gives exactly 0 rather than an error. Refusing such a type is left
    // to projectInputProblem.
    for (int type : {0, 4, -1}) {
        data.aquiferType = type;
        EXPECT_EQ(wellDrawdown(data, 220, 100, 220), 0.0) << type;
    }
}

TEST(ProjectInputProblem, NamesTheFirstFaultyInput)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // change. Rows for one aquifer type set that type first, because the fields of the other types
    // are not checked. Infinity has its own message since it passes a test for greater than 0.
    // Wells are numbered from 1 in messages, so index 2 is "Well 3".
    const struct {
        const char* name;
        void (*change)(ProjectData&);
        const char* message;
    } cases[] = {
        {"default project", [](ProjectData&) {}, ""},
        {"zero transmissivity", [](ProjectData& d) { d.transmissivity = 0; }, "Transmissivity must be greater than 0."},
        {"negative storativity", [](ProjectData& d) { d.storativity = -1; }, "Storativity must be greater than 0."},
        {"zero pumping time", [](ProjectData& d) { d.pumpingTime = 0; }, "Pumping time must be greater than 0."},
        {"infinite transmissivity", [](ProjectData& d) { d.transmissivity = std::numeric_limits<float>::infinity(); },
         "Transmissivity is not a valid number."},
        {"unconfined zero Kv", [](ProjectData& d) { d.aquiferType = kUnconfined; d.verticalK = 0; },
         "Vertical hydraulic conductivity must be greater than 0."},
        {"unconfined zero Kh", [](ProjectData& d) { d.aquiferType = kUnconfined; d.horizontalK = 0; },
         "Horizontal hydraulic conductivity must be greater than 0."},
        {"unconfined zero Sy", [](ProjectData& d) { d.aquiferType = kUnconfined; d.specificYield = 0; },
         "Specific yield must be greater than 0."},
        {"unconfined zero b", [](ProjectData& d) { d.aquiferType = kUnconfined; d.aquiferThickness = 0; },
         "Saturated thickness must be greater than 0."},
        {"leaky zero K'", [](ProjectData& d) { d.aquiferType = kLeakyConfined; d.aquitardK = 0; },
         "Aquitard hydraulic conductivity must be greater than 0."},
        {"leaky zero b'", [](ProjectData& d) { d.aquiferType = kLeakyConfined; d.aquitardThickness = 0; },
         "Aquitard thickness must be greater than 0."},
        {"Theis ignores the unconfined fields", [](ProjectData& d) { d.verticalK = 0; d.aquitardK = 0; }, ""},
        {"unknown aquifer type", [](ProjectData& d) { d.aquiferType = 4; },
         "The aquifer type must be Theis-confined, Unconfined or Leaky-confined."},
        {"zero intervals", [](ProjectData& d) { d.nx = 0; },
         "The numbers of calculation intervals in X and Y must be at least 1."},
        {"grid not sized", [](ProjectData& d) { d.nx = 60; }, "There is not enough memory for the drawdown grid."},
        {"region not a number", [](ProjectData& d) { d.xMax = std::numeric_limits<float>::quiet_NaN(); },
         "The region limits must be valid numbers."},
        {"region without width", [](ProjectData& d) { d.xMax = d.xMin; }, "Xmax must be greater than Xmin."},
        {"region upside down", [](ProjectData& d) { d.yMax = -5; }, "Ymax must be greater than Ymin."},
        {"too many wells", [](ProjectData& d) { d.wellCount = 51; }, "The number of wells must be between 0 and 50."},
        {"well rate not a number", [](ProjectData& d) { d.wellCount = 3; d.wellRate[2] = std::numeric_limits<float>::infinity(); },
         "Well 3: the pumping rate must be a valid number."},
        {"too many levels", [](ProjectData& d) { d.contourLevelCount = 11; },
         "The number of contour levels must be between 0 and 10."},
    };
    (void)nan;
    for (const auto& c : cases) {
        // A new project for each row keeps one fault from hiding the next, since only the first
        // fault found is reported.
        ProjectData data = freshProject();
        c.change(data);
        EXPECT_EQ(projectInputProblem(data), c.message) << c.name;
    }
}

// Refused inputs still compute to the end without crashing; what is not a finite number
// is not kept (the values go back to 0 with a reason); only unusable arrays stop it.
TEST(DrawdownGrid, RefusedInputsNeitherCrashNorHang)
{
    // The last entry goes beyond the limits of 50 wells and 10 levels. The computation must bound
    // these counts itself, or it would run past the end of the fixed arrays.
    void (*changes[])(ProjectData&) = {
        [](ProjectData& d) { d.transmissivity = 0; },
        [](ProjectData& d) { d.storativity = 0; },
        [](ProjectData& d) { d.pumpingTime = -5; },
        [](ProjectData& d) { d.aquiferType = kUnconfined; d.verticalK = 0; },
        [](ProjectData& d) { d.aquiferType = kUnconfined; d.specificYield = 0; },
        [](ProjectData& d) { d.aquiferType = kUnconfined; d.aquiferThickness = 0; },
        [](ProjectData& d) { d.aquiferType = kUnconfined; d.horizontalK = 0; },
        [](ProjectData& d) { d.aquiferType = kLeakyConfined; d.aquitardK = 0; },
        [](ProjectData& d) { d.aquiferType = kLeakyConfined; d.aquitardK = -1; },
        [](ProjectData& d) { d.aquiferType = 9; },
        [](ProjectData& d) { d.wellCount = 80; d.contourLevelCount = 40; },
    };
    for (auto change : changes) {
        ProjectData data = freshProject();
        data.nx = 1;  // beta = 0 costs a quarter second per call
        data.ny = 1;
        // The arrays are sized for the 2 x 2 nodes before the change is applied, so a refusal
        // below comes from the changed input and not from the size of the arrays.
        ASSERT_TRUE(resizeResultArrays(data));
        change(data);
        // Both option sets run on the same data, so the second starts from what the first left
        // behind. The reason string is new for each run and starts empty.
        for (GridOptions options : {plainOptions(), GridOptions{}}) {
            NullProgress progress;
            std::string problem;
            options.problem = &problem;
            const bool taken = computeDrawdownGrid(data, progress, options);
            // The return value, resultsValid and the reason must agree: true goes with 1 and no
            // text, false with 0 and a text. The test does not fix which of the changes are taken,
            // only that the three tell the same story.
            EXPECT_EQ(data.resultsValid, taken ? 1 : 0);
            EXPECT_EQ(problem.empty(), taken) << problem;
            for (int n = 0; n < 4; ++n)
                EXPECT_TRUE(std::isfinite(data.drawdownGrid[std::size_t(n)]));
            EXPECT_TRUE(std::isfinite(data.drawdownMin) && std::isfinite(data.drawdownMax));
        }
    }
    ProjectData data = freshProject();
    NullProgress progress;
    // The arrays keep their default size here. No intervals, and more nodes than the arrays hold,
    // are both refused before any node can be written.
    data.ny = 0;
    EXPECT_FALSE(computeDrawdownGrid(data, progress));
    data.ny = 80;  // larger than the arrays
    EXPECT_FALSE(computeDrawdownGrid(data, progress));
    EXPECT_EQ(data.resultsValid, 0);
}

// The reason comes from the terms the model summed: a well that pumps by its schedule
// alone (its documented rate 0) is the one named.
TEST(DrawdownGrid, NonFiniteValuesAreTracedToTheScheduledWell)
{
    ProjectData data = freshProject();
    // With q = 1e38 and T = 1e-3, q / (4 pi T) is about 8e39, above the largest float of about
    // 3.4e38. The overflow thus comes from the scheduled rate, while the well's own rate is 0.
    data.transmissivity = 1e-3f;
    data.wellRate[0] = 0;
    ProjectExtensions extensions;
    extensions.schedules = {{0, {{0, 1e38f}}}};
    NullProgress progress;
    std::string problem;
    EXPECT_FALSE(computeDrawdownGrid(data, progress, {.extensions = &extensions, .problem = &problem}));
    // rfind with position 0 matches only at the start of the text, so the rest of the message may
    // change freely. The schedule's well index 0 is named as well 1.
    EXPECT_EQ(problem.rfind("The pumping rate of well 1 is too large for this transmissivity", 0), 0u) << problem;
    EXPECT_EQ(data.resultsValid, 0);
}

// A clock that advances one second every `period` readings.
std::atomic<int> g_clockReadings{0};
// The reading counter and the period are shared by the tests in this file. A test that uses
// steppingClock has to set both before it computes, or its times depend on the tests run before
// it.
int g_clockPeriod = 1;
std::int32_t steppingClock()
{
    // fetch_add returns the count before the increment, and the division is between integers. With
    // a period of 5, readings 0 to 4 give 1000 and reading 5 gives 1001. The atomic counter gives
    // each reading its own number even when threads read at once.
    return 1000 + g_clockReadings.fetch_add(1) / g_clockPeriod;
}

// Keeps the refreshes in the order they arrive. Nothing here is locked, so it relies on the
// callbacks coming one at a time, also when the grid is computed on several threads.
struct RecordingProgress : ProgressObserver {
    std::vector<std::array<int, 3>> refreshes;
    int started = 0, finished = 0;
    void progressStarted(std::int32_t) override { ++started; }
    void progressRefreshed(int i, int j, std::int32_t now) override { refreshes.push_back({i, j, now}); }
    void progressFinished() override { ++finished; }
};

TEST(DrawdownGrid, ProgressRefreshesAtTheFirstNodeOfEachSecond)
{
    ProjectData data = freshProject();
    data.nx = 2;
    data.ny = 3;
    ASSERT_TRUE(resizeResultArrays(data));
    g_clockReadings = 0;
    g_clockPeriod = 5;  // readings 0..4 give 1000 (start() takes reading 0), 5..9 give 1001 ...
    RecordingProgress progress;
    GridOptions options = plainOptions();
    options.clock = steppingClock;
    ASSERT_TRUE(computeDrawdownGrid(data, progress, options));
    // Node n (0-based, storage order) reads the clock as reading n + 1.
    const std::vector<std::array<int, 3>> expected = {{2, 1, 1001}, {3, 2, 1002}};
    // There are 3 x 4 = 12 nodes, stored with j running fastest. Reading 5 belongs to node 4,
    // which is i = 1, j = 0 and is reported from 1 as (2, 1). Reading 10 belongs to node 9,
    // reported as (3, 2). The next new second would need reading 15, which the 12 nodes do not
    // reach.
    EXPECT_EQ(progress.refreshes, expected);
    EXPECT_EQ(progress.started, 1);
    EXPECT_EQ(progress.finished, 1);
    // startTime does not stay at the first reading, 1000. It ends equal to the second of the last
    // refresh.
    EXPECT_EQ(data.startTime, 1002);
    EXPECT_EQ(data.endTime, 1002);
}

TEST(DrawdownGrid, ThreadedProgressReportsValidNodes)
{
    ProjectData data = freshProject();
    data.aquiferType = kUnconfined;
    data.verticalK = 1e-9f;  // thousands of eigen-terms per node: long enough to be polled
    data.nx = 10;
    data.ny = 10;
    ASSERT_TRUE(resizeResultArrays(data));
    g_clockReadings = 0;
    g_clockPeriod = 1;  // every reading is a new second
    RecordingProgress progress;
    GridOptions options;
    options.threads = 3;
    options.clock = steppingClock;
    ASSERT_TRUE(computeDrawdownGrid(data, progress, options));
    // How often the progress is polled depends on how the threads run, so only a lower bound is
    // sure. The exact sequence is checked in the test that uses the plain options.
    EXPECT_GE(progress.refreshes.size(), 2u);
    int previous = 0;
    for (const auto& r : progress.refreshes) {
        EXPECT_GE(r[0], 1);
        EXPECT_LE(r[0], 11);
        EXPECT_GE(r[1], 1);
        EXPECT_LE(r[1], 11);
        // Turns the reported position, counted from 1, into its place in storage order, 1 to 121
        // for 11 x 11 nodes. Progress may repeat a place but must not go back, even though the
        // threads may finish nodes out of order.
        const int order = (r[0] - 1) * 11 + r[1];
        EXPECT_GE(order, previous);
        previous = order;
    }
    EXPECT_EQ(progress.finished, 1);
}

TEST(DrawdownGrid, ThrowingObserverStopsTheComputationCleanly)
{
    // Overrides only the refresh, so the exception comes from the middle of the computation. The
    // stepping clock makes each reading a new second, which brings a refresh about.
    struct ThrowingProgress : ProgressObserver {
        void progressRefreshed(int, int, std::int32_t) override { throw std::runtime_error("window gone"); }
    };
    ProjectData data = freshProject();
    data.aquiferType = kUnconfined;
    data.verticalK = 1e-9f;
    data.nx = 10;
    data.ny = 10;
    ASSERT_TRUE(resizeResultArrays(data));
    g_clockReadings = 0;
    g_clockPeriod = 1;
    ThrowingProgress progress;
    GridOptions options;
    options.threads = 3;
    options.clock = steppingClock;
    // The observer's exception must reach the caller with its type kept, and the unfinished grid
    // must not be marked valid.
    EXPECT_THROW(computeDrawdownGrid(data, progress, options), std::runtime_error);
    EXPECT_EQ(data.resultsValid, 0);
}

struct Layout {
    const char* name;
    int nx, ny;
    std::vector<std::array<float, 3>> wells;  // x, y, rate
};

// Compares bytes because == would take 0 and -0 as equal and a NaN as different from itself. The
// monitoring array is compared whole, including entries past monitorCount, so both projects must
// start as copies of one project. rOverB is included, which requires that the last well function
// call be the same on any number of threads.
void expectBitIdentical(const ProjectData& a, const ProjectData& b, const std::string& what)
{
    // A fatal check, because the comparison below takes its length from the first grid and would
    // read past the end of a shorter second one.
    ASSERT_EQ(a.drawdownGrid.size(), b.drawdownGrid.size());
    EXPECT_EQ(std::memcmp(a.drawdownGrid.data(), b.drawdownGrid.data(), a.drawdownGrid.size() * sizeof(float)), 0)
        << what;
    EXPECT_EQ(a.monitorCount, b.monitorCount) << what;
    EXPECT_EQ(std::memcmp(a.monitorDrawdown.data(), b.monitorDrawdown.data(), a.monitorDrawdown.size() * sizeof(float)),
              0)
        << what;
    EXPECT_EQ(std::memcmp(&a.drawdownMin, &b.drawdownMin, sizeof(float)), 0) << what;
    EXPECT_EQ(std::memcmp(&a.drawdownMax, &b.drawdownMax, sizeof(float)), 0) << what;
    EXPECT_EQ(std::memcmp(a.contourValues.data(), b.contourValues.data(), sizeof a.contourValues), 0) << what;
    EXPECT_EQ(std::memcmp(&a.rOverB, &b.rOverB, sizeof(float)), 0) << what;
}

// The first layout is symmetric: its 121 nodes have only 20 different distances to the well, so a
// value table is reused heavily. The second has uneven steps and two wells at or below half the
// threshold, which become monitoring wells. The third sums ten wells per node, where a changed
// order of addition would show in the last bit.
const Layout kLayouts[] = {
    {"one well at the centre", 10, 10, {{500, 500, 220}}},
    {"odd grid, wells off the nodes, injection and monitoring", 13, 7,
     {{333.3f, 171.7f, 150}, {700, 800, 0}, {812.5f, 400, -60}, {100, 100, 0.000005f}, {950, 20, 35}}},
    {"ten wells on the diagonal", 8, 12,
     {{500, 500, 220}, {50, 50, 100}, {100, 100, 100}, {150, 150, 100}, {200, 200, 100},
      {250, 250, 100}, {300, 300, 100}, {350, 350, 100}, {400, 400, 100}, {450, 450, 100}}},
};

ProjectData layoutProject(const Layout& layout, int type)
{
    ProjectData data = freshProject();
    data.aquiferType = type;
    data.nx = layout.nx;
    data.ny = layout.ny;
    data.wellCount = int(layout.wells.size());
    for (std::size_t k = 0; k < layout.wells.size(); ++k) {
        data.wellX[k] = layout.wells[k][0];
        data.wellY[k] = layout.wells[k][1];
        data.wellRate[k] = layout.wells[k][2];
    }
    // Comes after nx and ny are set, since the arrays are sized from them. It is EXPECT and not
    // ASSERT because a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(resizeResultArrays(data));
    return data;
}

TEST(DrawdownGrid, ThreadedAndCachedEqualsPlainBitForBit)
{
    for (const auto eigenvalues : {UnconfinedEigenvalues::sharedRoots, UnconfinedEigenvalues::perDistance}) {
        for (int type : {kTheisConfined, kUnconfined, kLeakyConfined}) {
            for (const Layout& layout : kLayouts) {
                ProjectData plain = layoutProject(layout, type);
                // The copies are taken before the first computation, so every variant starts from
                // the same untouched state and no result can be carried over from the plain run.
                ProjectData fast = plain;
                ProjectData cachedSerial = plain;
                ProjectData threadedUncached = plain;
                ProjectData manyThreads = plain;
                GridOptions options = plainOptions();
                options.eigenvalues = eigenvalues;
                compute(plain, options);
                // Copies the reference options and changes only the threads and the cache. The
                // eigenvalue choice must stay the same, because the two choices agree only to
                // rounding and not bit for bit.
                const auto with = [&](int threads, ValueCache cache) {
                    GridOptions o = options;
                    o.threads = threads;
                    o.cache = cache;
                    return o;
                };
                compute(fast, with(4, ValueCache::on));
                compute(cachedSerial, with(1, ValueCache::on));
                compute(threadedUncached, with(3, ValueCache::off));
                compute(manyThreads, with(8, ValueCache::automatic));
                const std::string what = std::string(layout.name) + ", type " + std::to_string(type) +
                                         (eigenvalues == UnconfinedEigenvalues::perDistance ? ", per distance" : "");
                expectBitIdentical(plain, fast, what + ", 4 threads cached");
                expectBitIdentical(plain, cachedSerial, what + ", 1 thread cached");
                expectBitIdentical(plain, threadedUncached, what + ", 3 threads uncached");
                expectBitIdentical(plain, manyThreads, what + ", 8 threads");
            }
        }
    }
}

// A well off the nodes gives nearly every node a distance of its own: more keys than the
// value table is first sized for, so it grows and the keys are collected again.
TEST(DrawdownGrid, ValueTableThatHasToGrowStillGivesThePlainBits)
{
    const Layout offTheNodes{"one well off the nodes", 100, 100, {{503.7f, 498.1f, 220}}};
    for (int type : {kTheisConfined, kUnconfined}) {
        ProjectData plain = layoutProject(offTheNodes, type);
        ProjectData serial = plain;
        ProjectData threaded = plain;
        compute(plain);
        // The braces fill the members by position, threads first and then the cache. A change in
        // the order of GridOptions' members would change what these lines ask for.
        compute(serial, GridOptions{1, ValueCache::on});
        compute(threaded, GridOptions{4, ValueCache::on});
        expectBitIdentical(plain, serial, "1 thread, type " + std::to_string(type));
        expectBitIdentical(plain, threaded, "4 threads, type " + std::to_string(type));
    }
}

// The closed forms sum block by block of points: more nodes than one block and not a whole
// number of blocks, u from next to a well to far beyond 1 (a short time, a well far off),
// a monitoring well; the documented and exact functions give the plain bits on any threads.
TEST(DrawdownGrid, ClosedFormsInBlocksGiveThePlainBits)
{
    const Layout spread{"wells near and far", 37, 41,
                        {{500, 500, 220}, {503.7f, 498.1f, -40}, {20000, -3000, 500}, {0, 1000, 0}}};
    for (int type : {kTheisConfined, kLeakyConfined})
        for (WellFunctionSet set : {WellFunctionSet::documented, WellFunctionSet::exact})
            for (int threads : {0, 1, 3}) {
                ProjectData plain = layoutProject(spread, type);
                // The short time makes u = 1e-4 r^2 / (4 * 1000 * 0.01) = 2.5e-6 r^2. The node
                // nearest to the first well, about 18 away, has u near 8e-4. The well at (20000,
                // -3000) is at least 19235 from the grid, which gives u of about 925 or more.
                plain.pumpingTime = 0.01f;
                ProjectData blocks = plain;
                ProjectExtensions extensions;
                extensions.wellFunctions.set = set;
                GridOptions reference = plainOptions();
                reference.extensions = &extensions;
                GridOptions fast;
                fast.threads = threads;
                // The options hold only the address of the extensions, so that object has to live
                // until both computations below are done.
                fast.extensions = &extensions;
                compute(plain, reference);
                compute(blocks, fast);
                expectBitIdentical(plain, blocks, "type " + std::to_string(type) + ", " +
                                                      (set == WellFunctionSet::exact ? "exact" : "documented") + ", " +
                                                      std::to_string(threads) + " threads");
            }
}

// The shared eigenvalues against the per-distance solution, step by step, on every node:
// the two differ only by the single-precision rounding of beta inside w.
TEST(UnconfinedDrawdown, SharedRootsAgreeWithThePerDistanceSolutionOnEveryNode)
{
    for (const Layout& layout : kLayouts) {
        ProjectData reference = layoutProject(layout, kUnconfined);
        ProjectData shared = reference;
        GridOptions perDistance = plainOptions();
        perDistance.eigenvalues = UnconfinedEigenvalues::perDistance;
        compute(reference, perDistance);
        compute(shared, GridOptions{});
        // The bound is relative, 1e-6 of the value or roughly ten steps of a float. That leaves
        // room for the different rounding of beta but not for a different solution.
        for (std::size_t n = 0; n < reference.drawdownGrid.size(); ++n)
            EXPECT_NEAR(shared.drawdownGrid[n], reference.drawdownGrid[n], 1e-6 * std::fabs(reference.drawdownGrid[n]))
                << layout.name << ", node " << n;
        EXPECT_EQ(std::memcmp(shared.monitorDrawdown.data(), reference.monitorDrawdown.data(),
                              shared.monitorDrawdown.size() * sizeof(float)),
                  0)
            << layout.name << ": the monitoring wells take the per-distance solution";
    }
}

}  // namespace
}  // namespace sorvan
