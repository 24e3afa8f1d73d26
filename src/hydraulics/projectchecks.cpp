// SPDX-License-Identifier: MIT
// The four checks of a computed project, each from what the computation left (std only).
#include "hydraulics/projectchecks.h"

#include "core/numbertext.h"
#include "core/plaintext.h"
#include "hydraulics/drawdownmodel.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/solution.h"
#include "hydraulics/welldrawdown.h"
#include "model/boundaries.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace sorvan {

namespace {

// 1 m = 3.281 ft, the program's factor (model/units.cpp).
constexpr double kSquareMetresPerSquareFoot = 0.09289397332698184;
// Transmissivity is held per minute in calculation units; this brings it to the per-day figure
// that its plausible range is given in.
constexpr double kMinutesPerDay = 1440;

// A place the checks look at: a monitoring well or a hydrograph point, with its drawdown
// at the map time.
struct Place {
    std::string label;
    float x = 0, y = 0;
    float drawdown = 0;
};

// NaN, infinities and the blank marker are screened out here, so the later comparisons and ratios
// work only on real drawdowns.
bool usable(float drawdown)
{
    return std::isfinite(drawdown) && !isBlankDrawdown(drawdown);
}

// Three significant digits, enough for a message: 0.012345 becomes 0.0123.
std::string number(double value)
{
    return formatText("%.3g", value);
}

// Takes a fraction, not a percentage: 0.256 gives "25.6 %". The doubled sign in the format prints
// one literal percent sign.
std::string percent(double share)
{
    return formatText("%.1f %%", 100 * share);
}

// The monitoring wells, then the hydrograph points at the pumping time (data in calculation units).
std::vector<Place> placesOf(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::vector<Place> places;
    // Unless the results are marked valid, the stored drawdowns are not read and the list stays
    // empty.
    if (data.resultsValid != 1)
        return places;
    const int wells = detail::existingWellCount(data);
    // The monitor arrays are read from index 1, so an array of 11 elements holds at most 10
    // monitors.
    const int monitors = std::clamp(data.monitorCount, 0, std::min(kMaxMonitorWells, int(data.monitorDrawdown.size()) - 1));
    int entry = 0;
    // The monitor arrays hold only the wells that do not pump, packed in well order. With wells 0
    // and 2 pumping, well 1 reads entry 1 and well 3 reads entry 2.
    for (int k = 0; k < wells && entry < monitors; ++k) {
        if (isPumpingWell(data, extensions, k))
            continue;
        // The entry advances before the drawdown is tested, so an unusable value still takes up
        // its slot and the following wells stay paired with their own entries.
        const auto e = std::size_t(++entry);
        if (usable(data.monitorDrawdown[e]))
            places.push_back({ "monitoring well " + withoutPadding(data.wellName[std::size_t(k)]), data.monitorX[e],
                               data.monitorY[e], data.monitorDrawdown[e] });
    }
    // Hydrograph points have no stored drawdown at the map time, so the model computes it here. If
    // the model cannot be built, these points are left out and the monitoring wells already
    // gathered remain.
    if (!extensions.hydrographPoints.empty()) {
        std::string problem;
        const DrawdownModel model = DrawdownModel::build(data, extensions, problem);
        if (problem.empty()) {
            std::vector<ModelPoint> points;
            for (const HydrographPoint& point : extensions.hydrographPoints)
                points.push_back({ point.x, point.y });
            // One time is evaluated, so there is one result per point and index p means the same
            // in points, drawdowns and hydrographPoints.
            std::vector<float> drawdowns(points.size());
            model.evaluate(points, std::span(&data.pumpingTime, 1), drawdowns);
            for (std::size_t p = 0; p < points.size(); ++p)
                if (usable(drawdowns[p]))
                    places.push_back({ "hydrograph point " + extensions.hydrographPoints[p].name, points[p].x,
                                       points[p].y, drawdowns[p] });
        }
    }
    return places;
}

// Gives no value when no node is usable. The first usable node is taken whatever its sign, so the
// result can be zero or negative and the caller has to test for that.
std::optional<float> largestNode(const ProjectData& data)
{
    std::optional<float> largest;
    // A negative count is raised to 0 before the conversion, which would otherwise turn it into a
    // huge unsigned number.
    const std::size_t nodes = std::size_t(std::max<std::int64_t>(0, data.gridNodeCount()));
    for (std::size_t n = 0; n < nodes && n < data.drawdownGrid.size(); ++n)
        if (usable(data.drawdownGrid[n]) && (!largest || data.drawdownGrid[n] > *largest))
            largest = data.drawdownGrid[n];
    return largest;
}

// Applies to water-table solutions with valid results. Each place beyond the limit gets its own
// finding, while the grid gets at most one, for its worst node.
void checkThickDrawdown(const ProjectData& data, const ProjectExtensions& extensions, const Solution& solution,
                        const std::vector<Place>& places, std::vector<CheckFinding>& findings)
{
    // The thickness divides the drawdown in the message, so it must be positive; writing the test
    // as a negated comparison turns NaN away as well.
    const double thickness = data.aquiferThickness;
    if (!solution.waterTable || data.resultsValid != 1 || !(thickness > 0))
        return;
    const double limit = kThickDrawdownFraction * thickness;
    const std::string unit = lengthUnitSymbol(data);
    // Both shares are relative to the saturated thickness: a drawdown of 5 in a thickness of 20
    // reads as 25.0 %.
    auto finding = [&](const std::string& where, double drawdown, const std::string& more) {
        findings.push_back({ kUnconfinedThickDrawdownCheck,
            where + ": the drawdown " + number(drawdown) + " " + unit + " is " + percent(drawdown / thickness)
                + " of the saturated thickness " + number(thickness) + " " + unit
                + "; the linearised unconfined solution holds to " + percent(kThickDrawdownFraction) + more });
    };
    for (const Place& place : places)
        if (place.drawdown > limit)
            finding(place.label, place.drawdown, "");

    // Nodes nearer a pumping well than one grid interval hold the well's own steep cone.
    if (data.nx < 1 || data.ny < 1 || std::int64_t(data.drawdownGrid.size()) < data.gridNodeCount())
        return;
    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    // The smaller spacing sets the exclusion radius: with dx = 50 and dy = 20, a node 30 from a
    // well still counts. Absolute values are needed because a spacing is negative when the maximum
    // lies below the minimum.
    const double interval = std::min(std::fabs(double(dx)), std::fabs(double(dy)));
    std::vector<std::pair<float, float>> pumping;
    for (int k = 0; k < detail::existingWellCount(data); ++k)
        if (isPumpingWell(data, extensions, k))
            pumping.emplace_back(data.wellX[std::size_t(k)], data.wellY[std::size_t(k)]);
    std::int64_t beyond = 0;
    float worst = 0, worstX = 0, worstY = 0;
    // Both ends are included, since nx intervals have nx + 1 nodes.
    for (int i = 0; i <= data.nx; ++i) {
        const float x = gridNodePosition(data.xMin, i, dx);
        for (int j = 0; j <= data.ny; ++j) {
            const float value = data.node(i, j);
            // The cheap tests come first, so distances to the wells are worked out only for nodes
            // beyond the limit.
            if (!usable(value) || !(value > limit))
                continue;
            const float y = gridNodePosition(data.yMin, j, dy);
            // A node exactly one interval away counts as far. With no pumping wells the condition
            // holds for every node.
            const bool farFromWells = std::all_of(pumping.begin(), pumping.end(),
                [&](const auto& well) { return detail::distance(well.first, well.second, x, y) >= interval; });
            if (!farFromWells)
                continue;
            ++beyond;
            // The strict comparison keeps the first of several equal nodes, in order of i and then
            // j.
            if (value > worst) {
                worst = value;
                worstX = x;
                worstY = y;
            }
        }
    }
    if (beyond > 0)
        finding("grid node (" + number(worstX) + ", " + number(worstY) + ")", worst,
            formatText(" (%lld nodes at least one grid interval from every pumping well exceed it)",
                static_cast<long long>(beyond)));
}

// Finds, for each place, the pumping term with the smallest dimensionless time t_s, and reports
// the place when that time is too early for the inversion.
void checkStehfestEarlyTime(const ProjectData& data, const ProjectExtensions& extensions, const Solution& solution,
                            const std::vector<Place>& places, std::vector<CheckFinding>& findings)
{
    if (!solution.stehfestInversion || data.resultsValid != 1)
        return;
    // The largest grid drawdown is the scale against which a place's drawdown is judged; without a
    // positive one the check is skipped.
    const std::optional<float> largest = largestNode(data);
    if (!largest || !(*largest > 0) || !(data.storativity > 0) || !(data.transmissivity > 0))
        return;
    const std::vector<PumpingTerm> terms = pumpingTerms(data, extensions, data.pumpingTime);
    for (const Place& place : places) {
        // Places with a negligible drawdown are passed over. The absolute value lets a negative
        // drawdown count by its size.
        if (!(std::fabs(double(place.drawdown)) >= kStehfestSmallestShare * double(*largest)))
            continue;
        // Starting from infinity lets the first finite t_s win; well stays -1 when there are no
        // terms, and the place is then skipped.
        double smallest = std::numeric_limits<double>::infinity();
        int well = -1;
        for (const PumpingTerm& term : terms) {
            // The lower bound on the distance keeps a place on top of a well from driving r, and
            // with it the divisor below, to zero.
            const double r = std::max(detail::distance(term.x, term.y, place.x, place.y), double(detail::kMinimumDistance));
            // With T = 0.5, t = 1440, S = 0.001 and r = 100 this is 720 / 10 = 72; doubling r
            // gives 18. Each term brings its own elapsed time, so a near well that started late
            // can give the smallest value.
            const double ts = double(data.transmissivity) * term.elapsed / (double(data.storativity) * r * r);
            if (ts < smallest) {
                smallest = ts;
                well = term.well;
            }
        }
        if (well < 0 || !(smallest < kStehfestEarliestTs))
            continue;
        findings.push_back({ kStehfestEarlyTimeCheck,
            place.label + ": t_s = T t / (S r^2) is " + number(smallest) + " for well "
                + withoutPadding(data.wellName[std::size_t(well)]) + ", below " + number(kStehfestEarliestTs)
                + ", where the twelve-term inversion is up to 2 % off; the drawdown there is "
                + number(place.drawdown) + " " + lengthUnitSymbol(data) });
    }
}

// Without a readout (results read from a file): the documented and exact drawdowns at the
// monitoring wells and at about kSampledNodes x kSampledNodes nodes spread over the grid,
// where the exact one is at least kStehfestSmallestShare of the largest sampled.
std::optional<double> sampledLeakyDifference(const ProjectData& data, const ProjectExtensions& extensions)
{
    // Twenty-one nodes span twenty intervals, hence the minus one in the steps below.
    constexpr int kSampledNodes = 21;
    std::vector<ModelPoint> points;
    const int monitors = std::clamp(data.monitorCount, 0, kMaxMonitorWells);
    for (int m = 1; m <= monitors; ++m)
        points.push_back({ data.monitorX[std::size_t(m)], data.monitorY[std::size_t(m)] });
    if (data.nx >= 1 && data.ny >= 1) {
        const float dx = (data.xMax - data.xMin) / float(data.nx), dy = (data.yMax - data.yMin) / float(data.ny);
        // Integer division makes the sample size approximate: nx = 100 steps by 5 and gives 21
        // nodes, nx = 39 steps by 1 and gives 40. The floor of 1 keeps the loops moving on grids
        // with fewer than 20 intervals.
        const int stepX = std::max(1, data.nx / (kSampledNodes - 1)), stepY = std::max(1, data.ny / (kSampledNodes - 1));
        for (int i = 0; i <= data.nx; i += stepX)
            for (int j = 0; j <= data.ny; j += stepY)
                points.push_back({ gridNodePosition(data.xMin, i, dx), gridNodePosition(data.yMin, j, dy) });
    }
    // Works on a copy, so the two models differ only in the function set and the caller's
    // extensions stay untouched.
    ProjectExtensions exact = extensions;
    exact.wellFunctions.set = WellFunctionSet::exact;
    std::string problem;
    const DrawdownModel documentedModel = DrawdownModel::build(data, extensions, problem);
    // The problem text is shared by both builds, so it has to be tested after each one.
    if (!problem.empty() || points.empty())
        return std::nullopt;
    const DrawdownModel exactModel = DrawdownModel::build(data, exact, problem);
    if (!problem.empty())
        return std::nullopt;
    const float times[] = { data.pumpingTime };
    std::vector<float> documented(points.size()), exactValues(points.size());
    documentedModel.evaluate(points, times, documented);
    exactModel.evaluate(points, times, exactValues);
    // The scale comes from the exact values alone and has to be complete before the next loop can
    // tell which points are too small to count.
    double largest = 0;
    for (float value : exactValues)
        if (usable(value))
            largest = std::max(largest, std::fabs(double(value)));
    double worst = 0;
    // Near-zero exact values would blow up the ratio, so small ones are left out, and largest > 0
    // prevents 0 / 0. Documented 1.03 against exact 1.00 gives 0.03. If no point qualifies, the
    // result is 0 rather than no value.
    for (std::size_t p = 0; p < points.size(); ++p)
        if (usable(exactValues[p]) && usable(documented[p]) && std::fabs(double(exactValues[p])) >= kStehfestSmallestShare * largest
            && largest > 0)
            worst = std::max(worst, std::fabs(double(documented[p]) - exactValues[p]) / std::fabs(double(exactValues[p])));
    return worst;
}

void checkLeakyApproximation(const ProjectData& data, const ProjectExtensions& extensions, const Solution& solution,
                             std::vector<CheckFinding>& findings)
{
    const AccuracyReadout& readout = extensions.wellFunctions.readout;
    if (!solution.checkedAgainstExact || data.resultsValid != 1)
        return;
    std::optional<double> difference;
    // A difference already measured with the documented functions is used as it is; otherwise two
    // models are built and evaluated on a sample.
    if (readout.measured && readout.functions == WellFunctionSet::documented)
        difference = readout.largestRelativeDifference;
    else
        difference = sampledLeakyDifference(data, extensions);
    if (!difference || !(*difference > kLeakyLargestDifference))
        return;
    const std::string where = readout.measured ? "on this grid" : "at the monitoring wells and a sample of the grid";
    findings.push_back({ kLeakyApproximationCheck,
        "the documented leaky function is up to " + percent(*difference)
            + " from the exact one " + where + " (more than " + percent(kLeakyLargestDifference)
            + "); the exact well functions compute it without that error" });
}

// Looks only at the input parameters, so unlike the other checks it also reports when there are no
// valid results.
void checkParameters(const ProjectData& data, const Solution& solution, std::vector<CheckFinding>& findings)
{
    // Both bounds are inclusive. NaN fails both comparisons and is therefore reported as outside.
    auto outside = [&](const std::string& what, double value, double least, double most, const std::string& unit,
                       const std::string& hint) {
        // In single precision, the precision of the fields, so 0.05 itself is inside.
        if (toFloat(value) >= toFloat(least) && toFloat(value) <= toFloat(most))
            return;
        const std::string suffix = unit.empty() ? "" : " " + unit;
        findings.push_back({ kImplausibleParameterCheck,
            what + " " + number(value) + suffix + " is outside " + number(least) + " .. " + number(most) + suffix
                + ", the range real aquifers have" + hint + "; a typing slip in a unit is the usual cause" });
    };
    // Only the storage parameter that suits the solution is tested: specific yield for a water
    // table, storativity otherwise.
    if (solution.waterTable)
        outside("the specific yield", data.specificYield, kLeastSpecificYield, kMostSpecificYield, "", "");
    else
        outside("the storativity", data.storativity, kLeastStorativity, kMostStorativity, "",
            data.storativity > kMostStorativity ? " (a value above it is a specific yield: the unconfined type takes one)"
                                                : "");
    // Calculation units: the length unit squared per minute.
    double perDay = double(data.transmissivity) * kMinutesPerDay;
    // Length unit 1 is feet: 0.1 square feet per minute is 144 per day, or about 13.4 m2/day. The
    // message is in m2/day whichever unit the project uses.
    if (data.lengthUnit == 1)
        perDay *= kSquareMetresPerSquareFoot;
    outside("the transmissivity", perDay, kLeastTransmissivity, kMostTransmissivity, "m2/day", "");
}

} // namespace

// Also false when no solution matches the project.
bool usesStehfestInversion(const ProjectData& data, const ProjectExtensions& extensions)
{
    const Solution* solution = solutionFor(data, extensions);
    return solution && solution->stehfestInversion;
}

// Findings come in a fixed order: thick drawdown, early time, leaky function, parameters. An empty
// list can also mean that no solution matches the project.
std::vector<CheckFinding> projectChecks(ProjectData& data, const ProjectExtensions& extensions)
{
    // Must come first, because the checks below read the fields as calculation units. It works on
    // the caller's own project, which is why data is not const.
    useCalculationUnits(data);
    std::vector<CheckFinding> findings;
    const Solution* solution = solutionFor(data, extensions);
    if (!solution)
        return findings;
    // Places can cost a model evaluation, so they are gathered once and shared by two checks. For
    // other solutions the list is empty and the loops over places do nothing.
    const std::vector<Place> places = solution->waterTable ? placesOf(data, extensions) : std::vector<Place>{};
    checkThickDrawdown(data, extensions, *solution, places, findings);
    checkStehfestEarlyTime(data, extensions, *solution, places, findings);
    checkLeakyApproximation(data, extensions, *solution, findings);
    checkParameters(data, *solution, findings);
    return findings;
}

std::string checkLine(const CheckFinding& finding)
{
    return "check: " + finding.code + ": " + finding.text;
}

} // namespace sorvan
