// SPDX-License-Identifier: MIT
// The dewatering design: unit responses, the linear programmes solved by Clp, the recomputation (std + Clp).
#include "hydraulics/designsolver.h"

#include "core/numbertext.h"
#include "core/plaintext.h"
#include "hydraulics/drawdownmodel.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/welldrawdown.h"
#include "model/schedules.h"
#include "model/units.h"

#include <ClpSimplex.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorvan {

namespace {

// Clp reads this value as infinity. It leaves one side of a row open and gives the excess and
// shortfall columns below no upper limit.
const double kNoBound = COIN_DBL_MAX;

// A linear programme with dense rows: minimise cost . x, rowLow <= A x <= rowUp, colLow <= x <= colUp.
struct Programme {
    // One entry per column in each vector. solve() takes the column count from cost, so colLow,
    // colUp and every row must be at least that long.
    std::vector<double> cost, colLow, colUp;
    std::vector<std::vector<double>> rows;
    // One entry per row, in the order of rows; an equal pair would make the row an equation.
    std::vector<double> rowLow, rowUp;
};

// x, activity and objective are filled only when status is 0, so a caller has to test status
// before it indexes them. The default of -1 counts as a failure.
struct ProgrammeResult {
    int status = -1;  // Clp's: 0 optimal, 1 primal infeasible, others a failure
    // activity holds A x for each row, with the share of any excess or shortfall column included;
    // it is the plain drawdown only in rows without one.
    std::vector<double> x, activity;
    double objective = 0;
    bool dualDegenerate = false;
};

// Repacks the dense rows by column, as Clp takes them, runs the dual simplex and copies the answer
// out before the model and its arrays go away. It then looks for a zero reduced cost or dual to
// tell whether the optimum is unique.
ProgrammeResult solve(const Programme& p)
{
    const int columns = int(p.cost.size());
    const int rows = int(p.rows.size());
    // Column j owns the entries start[j] up to start[j + 1] of index and value. Rows {1, 0} and
    // {2, 3} give index 0, 1, 1, value 1, 2, 3 and start 0, 2, 3. An all-zero column repeats the
    // previous start.
    std::vector<CoinBigIndex> start(std::size_t(columns) + 1, 0);
    std::vector<int> index;
    std::vector<double> value;
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i)
            if (const double a = p.rows[std::size_t(i)][std::size_t(j)]; a != 0) {
                index.push_back(i);
                value.push_back(a);
            }
        start[std::size_t(j) + 1] = CoinBigIndex(index.size());
    }
    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(columns, rows, start.data(), index.data(), value.data(), p.colLow.data(), p.colUp.data(),
                      p.cost.data(), p.rowLow.data(), p.rowUp.data());
    // These tolerances are absolute and far tighter than the checks made on the answer later,
    // which are 1e-7 and 1e-6 of the largest bound.
    model.setPrimalTolerance(1e-10);
    model.setDualTolerance(1e-10);
    model.dual();
    ProgrammeResult result;
    result.status = model.status();
    if (result.status != 0)
        return result;
    result.x.assign(model.primalColumnSolution(), model.primalColumnSolution() + columns);
    result.activity.assign(model.primalRowSolution(), model.primalRowSolution() + rows);
    result.objective = model.objectiveValue();
    // A variable or constraint off the basis whose reduced cost is zero can move without
    // changing the total: other optima exist.
    const double* reduced = model.dualColumnSolution();
    const double* duals = model.dualRowSolution();
    // The zero tests below are relative to the largest cost. The tiny start value keeps the
    // threshold above zero even if all costs are 0.
    double largest = 1e-300;
    for (int j = 0; j < columns; ++j)
        largest = std::max(largest, std::fabs(p.cost[std::size_t(j)]));
    // A column with equal bounds is passed over: it cannot move, so its zero reduced cost offers
    // no other optimum. A chosen well with a maximum rate of 0 is such a column.
    for (int j = 0; j < columns && !result.dualDegenerate; ++j)
        if (model.getColumnStatus(j) != ClpSimplex::basic && p.colLow[std::size_t(j)] < p.colUp[std::size_t(j)]
            && std::fabs(reduced[j]) <= 1e-9 * largest)
            result.dualDegenerate = true;
    for (int i = 0; i < rows && !result.dualDegenerate; ++i)
        if (model.getRowStatus(i) != ClpSimplex::basic && std::fabs(duals[i]) <= 1e-12 * largest)
            result.dualDegenerate = true;
    return result;
}

std::string lengthText(double value, const ProjectData& units)
{
    return formatText("%.6g %s", value, lengthUnitSymbol(units));
}

std::string namesText(const std::vector<std::string>& names)
{
    // The separator goes before each name but the first: A alone gives "A", two names give "A and
    // B", three give "A, B and C". An empty list gives an empty text.
    std::string text;
    for (std::size_t n = 0; n < names.size(); ++n)
        text += (n == 0 ? "" : n + 1 == names.size() ? " and " : ", ") + names[n];
    return text;
}

// The project as Apply leaves it before it recomputes: user units, then calculation units.
ProjectData calculationCopy(const ProjectData& data)
{
    ProjectData copy = data;
    useUserUnits(copy);
    useCalculationUnits(copy);
    return copy;
}

// Tells whether a separate model of the remaining wells is needed. A well whose listed rate is not
// pumping still counts when it has a schedule, since the schedule can make it pump.
bool pumpsBesidesChosen(const ProjectData& data, const ProjectExtensions& extensions)
{
    for (int k = 0; k < detail::existingWellCount(data); ++k)
        if (!extensions.design.chosen(k)
            && (detail::isPumping(data.wellRate[std::size_t(k)]) || scheduleOfWell(extensions.schedules, k)))
            return true;
    return false;
}

// Returns the first problem found, or an empty text when the design can go on. Wells are counted
// from 0 in the data and from 1 in the message, so index 2 is reported as well 3.
std::string inputProblem(const ProjectData& data, const ProjectExtensions& extensions)
{
    const DewateringDesign& design = extensions.design;
    if (std::string problem = designProblem(design, data); !problem.empty())
        return "Design: " + problem;
    if (design.wells.empty())
        return "Design: choose at least one pumping well whose rate the design sets.";
    if (design.controlPoints.empty())
        return "Design: add at least one control point with its minimum drawdown.";
    // The programme has a single unknown rate per chosen well and multiplies it by one response,
    // so a rate that changes with time has no place in it.
    for (const DesignWell& well : design.wells)
        if (scheduleOfWell(extensions.schedules, well.well))
            return "Design: well " + std::to_string(well.well + 1) + " ("
                + withoutPadding(data.wellName[std::size_t(well.well)])
                + ") has a pumping schedule; a chosen well pumps at one rate from the start (remove it from the "
                  "chosen wells or its schedule).";
    return {};
}

} // namespace

// Works in calculation units up to the optimum: drawdown is the fixed part from the other wells
// plus response times rate, which makes each point one linear row. If the targets cannot all be
// met, two further programmes find out why and still supply rates. Those rates go through user
// units and the full model again, and the recomputed drawdowns decide whether the design stands.
DesignSolution solveDesign(const ProjectData& data, const ProjectExtensions& extensions)
{
    DesignSolution solution;
    const DewateringDesign& design = extensions.design;
    solution.objective = design.objective;
    solution.unit = rateUnitSymbol(data);
    const ProjectData calc = calculationCopy(data);
    if (std::string problem = inputProblem(data, extensions); !problem.empty()) {
        solution.problem = std::move(problem);
        return solution;
    }
    if (std::string problem = projectInputProblem(calc, extensions); !problem.empty()) {
        solution.problem = std::move(problem);
        return solution;
    }

    const std::size_t wells = design.wells.size();
    std::vector<int> wellIndex;
    std::vector<double> maxRate;  // calculation units
    // The responses come from a project in which every chosen well pumps, so the boundaries
    // take the aquifer side from them whatever their rates in the list.
    ProjectData responseData = calc;
    for (const DesignWell& well : design.wells) {
        wellIndex.push_back(well.well);
        const float q = convertRate(data, well.maxRate, kToCalculationUnits);
        maxRate.push_back(q);
        responseData.wellRate[std::size_t(well.well)] = q;
    }
    // Shared by each model build below. Every step that may fill it returns when it is not empty,
    // so the next build starts with an empty text.
    std::string problem;
    const DrawdownModel responseModel = DrawdownModel::build(responseData, extensions, problem);
    if (!problem.empty()) {
        solution.problem = problem;
        return solution;
    }

    std::vector<ModelPoint> points;
    // Control points come first, then limit points, and every array by point keeps this order.
    // With 2 controls and 3 limits, p = 0 and 1 are controls and p = 2 to 4 are limits; p <
    // controls is the test used throughout. The pointers refer to the caller's design, which must
    // not change meanwhile.
    std::vector<const DesignPoint*> sources;
    for (const DesignPoint& point : design.controlPoints)
        sources.push_back(&point);
    for (const DesignPoint& point : design.limitPoints)
        sources.push_back(&point);
    const std::size_t controls = design.controlPoints.size();
    if (!extensions.boundaries.empty()) {
        const ImageSystem images = ImageSystem::build(extensions.boundaries.lines, responseData, extensions, problem);
        for (std::size_t p = 0; p < sources.size() && problem.empty(); ++p)
            if (const int line = images.lineBeyond(sources[p]->x, sources[p]->y, kOnLineDistance); line != 0)
                problem = std::string("Design: ") + (p < controls ? "control point " : "limit point ")
                    + sources[p]->name + " lies beyond boundary " + std::to_string(line) + ", outside the aquifer.";
        if (!problem.empty()) {
            solution.problem = problem;
            return solution;
        }
    }
    for (const DesignPoint* point : sources)
        points.push_back({ point->x, point->y });

    const float t = calc.pumpingTime;
    // Stored point by point: the drawdown at point p per unit rate of well w is response[p * wells
    // + w]. With 3 wells, point 2 and well 1 are at index 7.
    std::vector<double> response(points.size() * wells);
    responseModel.unitResponses(wellIndex, points, t, response);

    // What the wells not chosen draw down: the project with the chosen wells silent.
    std::vector<double> fixed(points.size(), 0.0);
    ProjectData fixedData = calc;
    for (const DesignWell& well : design.wells)
        fixedData.wellRate[std::size_t(well.well)] = 0;
    // When nothing else pumps, the fixed drawdowns stay 0 and no second model is built.
    if (pumpsBesidesChosen(fixedData, extensions)) {
        const DrawdownModel fixedModel = DrawdownModel::build(fixedData, extensions, problem);
        if (!problem.empty()) {
            solution.problem = problem;
            return solution;
        }
        std::vector<float> values(points.size());
        fixedModel.evaluate(points, std::span(&t, 1), values);
        std::copy(values.begin(), values.end(), fixed.begin());
    }

    // The largest bound sets the size of all tolerances: bounds of 4 and 10 give a scale of 10, a
    // binding tolerance of 1e-6 and a permitted miss of 1e-5. The floor keeps them above zero when
    // all bounds are 0.
    double scale = 0;
    for (const DesignPoint* point : sources)
        scale = std::max(scale, std::fabs(double(point->drawdown)));
    scale = std::max(scale, 1e-30);
    const double bindTolerance = 1e-7 * scale;

    // Columns after the wells stay 0, ready for the caller to enter the excess or shortfall
    // coefficient.
    auto rowOf = [&](std::size_t p, std::size_t columns) {
        std::vector<double> row(columns, 0.0);
        for (std::size_t w = 0; w < wells; ++w)
            row[w] = response[p * wells + w];
        return row;
    };
    // What the chosen wells themselves must supply, or may at most add. A target of 5 with 1.5
    // from the other wells leaves 3.5. The result is negative where the other wells alone already
    // exceed the bound.
    auto target = [&](std::size_t p) { return double(sources[p]->drawdown) - fixed[p]; };

    // The least total rate.
    Programme least;
    // A cost of 1 per rate makes the objective their sum. The bounds from 0 to the maximum rule
    // out injection.
    least.cost.assign(wells, 1.0);
    least.colLow.assign(wells, 0.0);
    least.colUp = maxRate;
    for (std::size_t p = 0; p < points.size(); ++p) {
        least.rows.push_back(rowOf(p, wells));
        least.rowLow.push_back(p < controls ? target(p) : -kNoBound);
        least.rowUp.push_back(p < controls ? kNoBound : target(p));
    }
    ProgrammeResult result = solve(least);
    std::vector<double> q;
    std::vector<bool> bindingRow(points.size(), false);
    if (result.status == 0) {
        solution.feasible = true;
        solution.degenerate = result.dualDegenerate;
        q = result.x;
        for (std::size_t p = 0; p < points.size(); ++p)
            bindingRow[p] = std::fabs(result.activity[p] - target(p)) <= bindTolerance;
    } else if (result.status != 1) {
        solution.problem = "Design: the linear programme solver stopped without an answer (status "
            + std::to_string(result.status) + ").";
        return solution;
    } else {
        // No rates reach every target within every limit. First: can the limits be kept at all?
        const std::size_t limits = points.size() - controls;
        // The unknowns are the rates, then one excess per limit point. Each row reads response
        // times rate minus excess <= target, and only the excess costs anything. With 2 allowed
        // and 3 drawn down, the excess is 1.
        Programme keep;
        keep.cost.assign(wells, 0.0);
        keep.cost.resize(wells + limits, 1.0);
        keep.colLow.assign(wells + limits, 0.0);
        keep.colUp = maxRate;
        keep.colUp.resize(wells + limits, kNoBound);
        for (std::size_t l = 0; l < limits; ++l) {
            std::vector<double> row = rowOf(controls + l, wells + limits);
            row[wells + l] = -1;
            keep.rows.push_back(std::move(row));
            keep.rowLow.push_back(-kNoBound);
            keep.rowUp.push_back(target(controls + l));
        }
        // Without limit points there is nothing to break, so a ready answer with status 0 and
        // objective 0 leads straight to the shortfall programme.
        const ProgrammeResult kept = limits > 0 ? solve(keep) : ProgrammeResult{ 0, {}, {}, 0, false };
        if (kept.status != 0) {
            solution.problem = "Design: the linear programme solver stopped without an answer (status "
                + std::to_string(kept.status) + ").";
            return solution;
        }
        if (kept.objective > kDesignTolerance * scale) {
            std::size_t worst = 0;
            for (std::size_t l = 1; l < limits; ++l)
                if (kept.x[wells + l] > kept.x[wells + worst])
                    worst = l;
            const DesignPoint& limit = design.limitPoints[worst];
            q.assign(kept.x.begin(), kept.x.begin() + std::ptrdiff_t(wells));
            // The recomputation loop below recognises this case by the first word, "limit", so
            // rewording the start of this text changes which points count towards
            // largestViolation.
            solution.reason = "limit point " + limit.name + " cannot be kept: its drawdown is at least "
                + lengthText(double(limit.drawdown) + kept.x[wells + worst], data) + " whatever the chosen rates, above its maximum of "
                + lengthText(limit.drawdown, data);
            for (std::size_t l = 0; l < limits; ++l)
                bindingRow[controls + l] = kept.x[wells + l] > bindTolerance;
        } else {
            // The least summed shortfall below the targets, the limits kept.
            Programme shortfall;
            shortfall.cost.assign(wells, 0.0);
            shortfall.cost.resize(wells + controls, 1.0);
            shortfall.colLow.assign(wells + controls, 0.0);
            shortfall.colUp = maxRate;
            shortfall.colUp.resize(wells + controls, kNoBound);
            for (std::size_t p = 0; p < points.size(); ++p) {
                std::vector<double> row = rowOf(p, wells + controls);
                if (p < controls)
                    row[wells + p] = 1;
                shortfall.rows.push_back(std::move(row));
                shortfall.rowLow.push_back(p < controls ? target(p) : -kNoBound);
                shortfall.rowUp.push_back(p < controls ? kNoBound : target(p));
            }
            const ProgrammeResult least2 = solve(shortfall);
            if (least2.status != 0) {
                solution.problem = "Design: the linear programme solver stopped without an answer (status "
                    + std::to_string(least2.status) + ").";
                return solution;
            }
            q.assign(least2.x.begin(), least2.x.begin() + std::ptrdiff_t(wells));
            std::size_t worst = 0;
            for (std::size_t c = 1; c < controls; ++c)
                if (least2.x[wells + c] > least2.x[wells + worst])
                    worst = c;
            std::vector<std::string> stops;
            for (std::size_t p = controls; p < points.size(); ++p)
                if (std::fabs(least2.activity[p] - target(p)) <= bindTolerance) {
                    bindingRow[p] = true;
                    stops.push_back("limit point " + sources[p]->name + " (maximum "
                        + lengthText(sources[p]->drawdown, data) + ")");
                }
            std::vector<std::string> full;
            for (std::size_t w = 0; w < wells; ++w)
                if (q[w] >= maxRate[w] * (1 - 1e-9))
                    full.push_back(withoutPadding(data.wellName[std::size_t(wellIndex[w])]));
            if (!full.empty())
                stops.push_back(std::string(full.size() == 1 ? "the maximum rate of " : "the maximum rates of ")
                    + namesText(full));
            // The row's activity includes the shortfall, so that is taken off to get the real
            // drawdown. A control point binds only if it has no shortfall and just meets its
            // target.
            for (std::size_t c = 0; c < controls; ++c)
                bindingRow[c] = least2.x[wells + c] <= bindTolerance
                    && std::fabs(least2.activity[c] - least2.x[wells + c] - target(c)) <= bindTolerance;
            const DesignPoint& control = design.controlPoints[worst];
            solution.reason = "control point " + control.name + " cannot reach " + lengthText(control.drawdown, data)
                + " (" + lengthText(double(control.drawdown) - least2.x[wells + worst], data)
                + " at the least shortfall): held back by "
                + (stops.empty() ? std::string("the chosen wells' maximum rates") : namesText(stops));
        }
    }

    // The rates as the well list holds them, and the drawdowns the program then computes.
    ProjectData applied = data;
    useUserUnits(applied);
    for (std::size_t w = 0; w < wells; ++w) {
        DesignRate rate;
        rate.well = wellIndex[w];
        rate.name = withoutPadding(data.wellName[std::size_t(rate.well)]);
        // The solver may leave a bound by its tolerance, giving for instance -1e-12, which must
        // not reach the well list.
        const double chosen = std::clamp(q[w], 0.0, maxRate[w]);
        if (!detail::isPumping(float(chosen))) {
            rate.notNeeded = true;
        } else {
            // Converting to calculation units and back in float can land just above the limit the
            // user entered; the minimum prevents that.
            rate.rate = std::min(convertRate(data, float(chosen), kToUserUnits), design.wells[w].maxRate);
            rate.atMaximum = chosen >= maxRate[w] * (1 - 1e-9);
        }
        applied.wellRate[std::size_t(rate.well)] = rate.rate;
        // Summed from the rounded rates in user units, so the total agrees with the rates listed
        // rather than with the solver's objective.
        solution.totalRate += double(rate.rate);
        solution.rates.push_back(std::move(rate));
    }
    useCalculationUnits(applied);
    const DrawdownModel check = DrawdownModel::build(applied, extensions, problem);
    std::vector<float> checked(points.size());
    if (problem.empty())
        check.evaluate(points, std::span(&t, 1), checked);
    for (std::size_t p = 0; p < points.size(); ++p) {
        DesignPointResult point;
        point.name = sources[p]->name;
        point.bound = sources[p]->drawdown;
        point.drawdown = problem.empty() ? checked[p] : fixed[p];
        point.binding = bindingRow[p];
        // Positive when the bound is missed, for both kinds: a target of 5 with 4.9 reached gives
        // 0.1, a limit of 3 with 2.5 gives -0.5. largestViolation starts at 0, so points with room
        // to spare do not lower it.
        const double miss = p < controls ? point.bound - point.drawdown : point.drawdown - point.bound;
        if (p < controls || solution.feasible || solution.reason.empty() || !solution.reason.starts_with("limit"))
            solution.largestViolation = std::max(solution.largestViolation, miss);
        (p < controls ? solution.controlPoints : solution.limitPoints).push_back(std::move(point));
    }

    std::string& message = solution.message;
    if (solution.feasible) {
        // The optimum rests on summed unit responses, while this check uses the full model at the
        // rounded rates. A miss beyond the tolerance withdraws feasible, but the rates and point
        // results already filled in stay in the solution.
        if (solution.largestViolation > kDesignTolerance * scale) {
            solution.feasible = false;
            solution.reason = "the drawdowns recomputed at the chosen rates miss a constraint by "
                + lengthText(solution.largestViolation, data) + ", more than the tolerance";
            message = "Not confirmed: " + solution.reason + ".";
            return solution;
        }
        message = formatText("Optimal: total rate %.6g %s. Largest constraint violation when recomputed: %.3g %s.",
                             solution.totalRate, solution.unit.c_str(), std::max(solution.largestViolation, 0.0),
                             lengthUnitSymbol(data));
        std::vector<std::string> idle;
        for (const DesignRate& rate : solution.rates)
            if (rate.notNeeded)
                idle.push_back(rate.name);
        if (!idle.empty())
            message += " Not needed: " + namesText(idle) + " (rate 0: "
                + (idle.size() == 1 ? "it becomes a monitoring well)." : "they become monitoring wells).");
        if (solution.degenerate)
            message += " The optimum is degenerate: other rate sets give the same total.";
    } else {
        // Both fallback programmes set reason before they get here, and a failed recomputation has
        // already returned with its own message.
        message = "Impossible: " + solution.reason + ".";
    }
    return solution;
}

} // namespace sorvan
