// SPDX-License-Identifier: MIT
// Key "wellFunctions": whether the Theis, leaky and unconfined functions are the documented approximations or exact (std only).
#ifndef SORVAN_MODEL_WELLFUNCTIONSKEY_H
#define SORVAN_MODEL_WELLFUNCTIONSKEY_H

#include "model/extensionkey.h"

#include <cstdint>
#include <string>

namespace sorvan {

// Which well functions a computation uses: the documented approximations (the default,
// what stored projects and other programs expect) or the functions themselves. The
// leaky solution with aquitard storage is the same in both.
enum class WellFunctionSet { documented, exact };

// How far the drawdowns of one computation with the documented Theis, leaky or unconfined
// functions lie from the same computation with the exact ones: the grid's nodes, the
// monitoring wells and the hydrograph points at the pumping time.
struct AccuracyReadout {
    // False when nothing was compared: the solution has one form, no computation
    // has run since the project was read, or none was asked for.
    bool measured = false;
    // Compared at a fixed sample of nodes (and every monitoring well and hydrograph point)
    // only: the status bar's estimate.
    bool sampled = false;
    int aquiferType = 0;
    // The set the computation drew the grid with.
    WellFunctionSet functions = WellFunctionSet::documented;
    // The largest |documented - exact| drawdown (length unit) and where it is.
    double largestDifference = 0;
    float x = 0, y = 0;
    // The largest |documented - exact| / |exact| among the values whose exact drawdown is at
    // least kRelevantDrawdownShare of the grid's largest in magnitude.
    double largestRelativeDifference = 0;
    // Values compared (nodes and points).
    std::int64_t comparedValues = 0;
};

// Relative differences where the drawdown is smaller (where two wells cancel, far from
// every well) say nothing an engineer reads off a map.
constexpr double kRelevantDrawdownShare = 0.01;

// The project's choice, and the readout of its latest computation.
struct WellFunctions {
    WellFunctionSet set = WellFunctionSet::documented;
    // A result of the latest computation, never saved.
    AccuracyReadout readout;

    // The project's choice; results do not make two projects differ.
    bool operator==(const WellFunctions& other) const { return set == other.set; }
};

// "exact" is written; "documented" is the default and not written (it is accepted when
// read). Any other value is refused.
extern const ExtensionKey kWellFunctionsKey;

// The key's text of a set, and the set of a text (false for neither word).
const char* wellFunctionSetName(WellFunctionSet set);
bool wellFunctionSetFromName(const std::string& name, WellFunctionSet& set);

} // namespace sorvan

#endif
