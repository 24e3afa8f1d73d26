// SPDX-License-Identifier: MIT
// Key "receptors": neighbours' wells, how much of their available drawdown the pumping takes (std only).
#ifndef SORVAN_MODEL_RECEPTORS_H
#define SORVAN_MODEL_RECEPTORS_H

#include "model/extensionkey.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvan {

// The screening rule: a well is at risk once the pumping takes this share of what it has.
constexpr float kDefaultRiskFraction = 0.3f;

// A monitoring well (0-based well-list index) and the drawdown it can take before it fails
// (length unit, above 0).
struct ReceptorWell {
    int well = 0;
    float availableDrawdown = 0;
    bool operator==(const ReceptorWell&) const = default;
};

struct Receptors {
    float riskFraction = kDefaultRiskFraction; // above 0, at most 1
    std::vector<ReceptorWell> wells;

    bool empty() const { return wells.empty(); }
    bool operator==(const Receptors&) const = default;
};

// {"riskFraction": 0.3, "wells": [{"well": 4, "availableDrawdown": 5}]}; written when a
// receptor names a well that exists or the fraction is not the default. riskFraction may be
// left out (the default).
extern const ExtensionKey kReceptorsKey;

// Ordered from good to bad, so "this status or worse" is a comparison.
enum class ReceptorStatus { ok, atRisk, exceeded };

// "ok", "at-risk", "exceeded", and back (false for another word).
const char* receptorStatusName(ReceptorStatus status);
bool receptorStatusFromName(const std::string& name, ReceptorStatus& status);

// exceeded when predicted >= available, at-risk when predicted >= riskFraction x available,
// ok otherwise (a rise, negative, is ok). The product is rounded to single precision, the
// precision of the drawdowns, so 3 of 10 at 0.3 is at risk.
ReceptorStatus receptorStatus(float predicted, float available, float riskFraction);

// Why the receptors cannot be taken, naming the entry ("receptor 2 (OBS3): the available
// drawdown must be a number greater than 0"), or empty. Checks: wells that exist, one entry
// a well, finite available drawdowns above 0, a fraction above 0 and at most 1.
std::string receptorsProblem(const Receptors& receptors, const ProjectData& data);

// As the wells dialog deletes: the deleted well's entry goes, the moved one follows its well.
void deleteWellFromReceptors(Receptors& receptors, int deleted, int moved);

// Whether the computation treats well `well` as a monitoring well: its rate, in calculation
// units whatever unitState holds, within the pumping threshold, and no schedule.
bool isMonitoringWell(const ProjectData& data, const ProjectExtensions& extensions, int well);

// One receptor after a computation, in user units.
struct ReceptorResult {
    int well = 0;
    int monitorEntry = 0; // its entry in the monitoring list (monitorX, monitorDrawdown), from 1
    std::string name; // as stored, without its padding
    float availableDrawdown = 0;
    // The monitoring well's computed drawdown; empty without valid results (or for a node
    // beyond a boundary), and then percent and status are empty too.
    std::optional<float> predicted;
    std::optional<double> percentOfAvailable;
    std::optional<ReceptorStatus> status;
};

// The receptors that name monitoring wells, in well order; receptors on a well that pumps are
// left out (the wells dialog can give a receptor a rate). The drawdown is the well's entry in
// the monitoring list when resultsValid is 1.
std::vector<ReceptorResult> receptorResults(const ProjectData& data, const ProjectExtensions& extensions);

// The worst status of the results, or empty when none has one.
std::optional<ReceptorStatus> worstReceptorStatus(const std::vector<ReceptorResult>& results);

} // namespace sorvan

#endif
