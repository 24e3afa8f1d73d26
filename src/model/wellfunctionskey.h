// SPDX-License-Identifier: MIT
// Key "wellFunctions": whether the Theis and leaky functions are the documented approximations or exact (std only).
#ifndef SORVAN_MODEL_WELLFUNCTIONSKEY_H
#define SORVAN_MODEL_WELLFUNCTIONSKEY_H

#include "model/extensionkey.h"

#include <cstdint>
#include <string>

namespace sorvan {

// Which well functions a computation uses: the documented approximations (the default,
// what stored projects and other programs expect) or the functions themselves. The
// unconfined solution is the same in both.
enum class WellFunctionSet { documented, exact };

// How far the documented Theis or leaky values of one computation lie from the exact
// functions, whichever set drew the grid.
struct AccuracyReadout {
    // False when nothing was compared: the unconfined solution has one form, no well
    // pumps, or no computation has run since the project was read.
    bool measured = false;
    int aquiferType = 0;
    // The set the computation drew the grid with.
    WellFunctionSet functions = WellFunctionSet::documented;
    // max |documented - exact| / exact over every node-well and monitoring-well pair of the
    // computation (pairs whose exact value is 0 in double precision left out).
    double largestRelativeDifference = 0;
    // Distinct (distance, r/B, time) values compared.
    std::int64_t distinctValues = 0;
};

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
