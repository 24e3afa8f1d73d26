// SPDX-License-Identifier: MIT
// The dewatering design: the least total rate of the chosen wells that reaches every target
// drawdown within every limit, as a linear programme on the unit responses (std + Clp).
#ifndef SORVAN_HYDRAULICS_DESIGNSOLVER_H
#define SORVAN_HYDRAULICS_DESIGNSOLVER_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan {

// A chosen well's rate in the user's rate unit, as Apply writes it into the well list.
struct DesignRate {
    int well = 0;
    std::string name;
    float rate = 0;
    bool notNeeded = false;  // 0: it becomes a monitoring well
    bool atMaximum = false;
};

// A control or limit point with the drawdown the engine gives at the chosen rates
// (length unit) and its bound (the minimum or the maximum drawdown).
struct DesignPointResult {
    std::string name;
    double drawdown = 0;
    double bound = 0;
    bool binding = false;
};

struct DesignSolution {
    // Why the design cannot be solved at all (refused input); nothing else is set then.
    std::string problem;
    // Every target met within every limit. When false, the rates are those of the least
    // summed shortfall and message names what cannot be met and what stops it.
    bool feasible = false;
    // The solver's optimum leaves a choice: other rate sets give the same total.
    bool degenerate = false;
    std::string objective;
    double totalRate = 0;  // sum of the rates below
    std::string unit;      // rate unit symbol
    std::vector<DesignRate> rates;
    std::vector<DesignPointResult> controlPoints, limitPoints;
    // The largest amount (length unit) by which the recomputed drawdowns miss a target or
    // pass a limit, and the largest bound it is measured against.
    double largestViolation = 0;
    std::string message;
    // The one line for an impossible design: the target that cannot be met and what stops it.
    std::string reason;
};

// The share of the largest target or limit that the recomputed drawdowns may miss by.
constexpr double kDesignTolerance = 1e-6;

// Solves extensions.design for the project (in either unit state; data is not changed):
// every well not chosen keeps its rate or schedule, at the pumping time, with the project's
// aquifer, boundaries and well functions; then recomputes the drawdowns with the chosen
// rates as the program computes them.
DesignSolution solveDesign(const ProjectData& data, const ProjectExtensions& extensions);

// Writes the solution's rates into the chosen wells (user units whatever unitState holds)
// and marks the results out of date.
void applyDesignRates(ProjectData& data, const DesignSolution& solution);

} // namespace sorvan

#endif
