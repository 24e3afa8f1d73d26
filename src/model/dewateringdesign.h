// SPDX-License-Identifier: MIT
// Key "design": target drawdowns, limits at neighbours' wells and the wells whose rates are chosen (std only).
#ifndef SORVAN_MODEL_DEWATERINGDESIGN_H
#define SORVAN_MODEL_DEWATERINGDESIGN_H

#include "model/extensionkey.h"

#include <string>
#include <vector>

namespace sorvan {

constexpr int kMaxDesignPoints = 100;
constexpr const char* kTotalRateObjective = "total-rate";

// A place where the drawdown must reach minDrawdown (control) or stay within maxDrawdown
// (limit); coordinates and drawdowns in the length unit.
struct DesignPoint {
    std::string name;
    float x = 0, y = 0;
    float drawdown = 0;  // minDrawdown of a control point, maxDrawdown of a limit point
    bool operator==(const DesignPoint&) const = default;
};

// A pumping well (0-based well-list index) whose rate the design chooses from 0 to maxRate
// (rateUnit).
struct DesignWell {
    int well = 0;
    float maxRate = 0;
    bool operator==(const DesignWell&) const = default;
};

// Every well not chosen keeps its rate or schedule and adds its drawdown to the constraints.
struct DewateringDesign {
    std::vector<DesignPoint> controlPoints;
    std::vector<DesignPoint> limitPoints;
    std::vector<DesignWell> wells;
    std::string objective = kTotalRateObjective;

    bool empty() const { return controlPoints.empty() && limitPoints.empty() && wells.empty(); }
    const DesignWell* chosen(int well) const;
    bool operator==(const DewateringDesign&) const = default;
};

// {"controlPoints": [{"name", "x", "y", "minDrawdown"}], "limitPoints": [{"name", "x", "y",
// "maxDrawdown"}], "wells": [{"well", "maxRate"}], "objective": "total-rate"}
extern const ExtensionKey kDesignKey;

// Why the design cannot be held, naming the entry ("control point 2: the minimum drawdown
// must be a number greater than 0"), or empty: names of 1 to 40 characters, finite values,
// minDrawdown above 0, maxDrawdown from 0, wells that exist once each with maxRate above 0.
std::string designProblem(const DewateringDesign& design, const ProjectData& data);

// Keeps the chosen wells with their wells when well `deleted` leaves the list and the well
// at `moved` takes its place (as the wells dialog deletes).
void deleteWellFromDesign(DewateringDesign& design, int deleted, int moved);

} // namespace sorvan

#endif
