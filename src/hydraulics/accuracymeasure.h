// SPDX-License-Identifier: MIT
// The comparison of documented and exact well-function values behind the accuracy readout (std only).
#ifndef SORVAN_HYDRAULICS_ACCURACYMEASURE_H
#define SORVAN_HYDRAULICS_ACCURACYMEASURE_H

#include "hydraulics/gridcomputation.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "model/projectdata.h"
#include "model/wellfunctionskey.h"

#include <vector>

namespace sorvan::detail {

// Fills readout from the distinct well-function arguments of the grid's node-term pairs
// (node spacing dx, dy) and of the monitoring wells' pairs, each compared once, on the
// threads that options ask for; functions is the set the grid was computed with.
void measureAccuracy(const ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy,
                     ProgressPacer& pacer, const GridOptions& options, WellFunctionSet functions,
                     AccuracyReadout& readout);

}  // namespace sorvan::detail

#endif
