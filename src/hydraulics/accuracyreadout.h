// SPDX-License-Identifier: MIT
// How far the documented Theis and leaky values of one computation lie from the exact functions (std only).
#ifndef SORVAN_HYDRAULICS_ACCURACYREADOUT_H
#define SORVAN_HYDRAULICS_ACCURACYREADOUT_H

#include "model/wellfunctionskey.h"

#include <cstdint>

namespace sorvan {

struct AccuracyReadout {
    // False when there is nothing to compare: the unconfined solution has one form, or no
    // well pumps.
    bool measured = false;
    int aquiferType = 0;
    // The set the computation drew the grid with.
    WellFunctionSet functions = WellFunctionSet::documented;
    // max |documented - exact| / exact over every node-well and monitoring-well pair of the
    // computation (pairs whose exact value is 0 in double precision left out).
    double largestRelativeDifference = 0;
    // Distinct (distance, r/B) values compared.
    std::int64_t distinctValues = 0;
};

}  // namespace sorvan

#endif
