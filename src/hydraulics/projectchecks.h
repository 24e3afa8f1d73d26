// SPDX-License-Identifier: MIT
// The checks that say where a computed project leaves the range its solution holds in (std only).
#ifndef SORVAN_HYDRAULICS_PROJECTCHECKS_H
#define SORVAN_HYDRAULICS_PROJECTCHECKS_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan {

// The fixed codes, which scripts match.
inline constexpr const char* kUnconfinedThickDrawdownCheck = "unconfined-thick-drawdown";
inline constexpr const char* kStehfestEarlyTimeCheck = "stehfest-early-time";
inline constexpr const char* kLeakyApproximationCheck = "leaky-approximation";
inline constexpr const char* kImplausibleParameterCheck = "implausible-parameter";

// One finding: its code and a sentence in the user's terms and units saying where and how much.
struct CheckFinding {
    std::string code;
    std::string text;
    bool operator==(const CheckFinding&) const = default;
};

// Limits of the checks. The linearised unconfined theory holds while the drawdown stays a
// small part of the saturated thickness; a quarter is the usual limit.
constexpr double kThickDrawdownFraction = 0.25;
// Below this t_s the twelve-term inversion is up to 2 % off (the accuracy table of the README).
constexpr double kStehfestEarliestTs = 0.3;
// Points whose drawdown is below this share of the grid's largest do not matter.
constexpr double kStehfestSmallestShare = 1e-3;
// The readout's difference of the documented leaky function worth a finding.
constexpr double kLeakyLargestDifference = 0.01;
// The ranges real aquifers have (transmissivity in m2/day).
constexpr double kLeastStorativity = 1e-7, kMostStorativity = 0.05;
constexpr double kLeastSpecificYield = 0.01, kMostSpecificYield = 0.5;
constexpr double kLeastTransmissivity = 1e-3, kMostTransmissivity = 1e6;

// Whether the project's unconfined drawdowns come from the Gaver-Stehfest inversion.
bool usesStehfestInversion(const ProjectData& data, const ProjectExtensions& extensions);

// Every finding of the project, in the order of the codes above. Needs valid results (the
// grid, the monitoring wells and, for the leaky check, the readout of extensions.wellFunctions
// of the computation); without them only implausible-parameter is checked. Converts data to
// calculation units when it is in user units and leaves it there, as the report converts.
std::vector<CheckFinding> projectChecks(ProjectData& data, const ProjectExtensions& extensions);

// "check: CODE: text", as sorvan-batch prints a finding.
std::string checkLine(const CheckFinding& finding);

} // namespace sorvan

#endif
