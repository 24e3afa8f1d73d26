// SPDX-License-Identifier: MIT
// The comparison of documented and exact well-function values behind the accuracy readout (std only).
#ifndef SORVAN_HYDRAULICS_ACCURACYMEASURE_H
#define SORVAN_HYDRAULICS_ACCURACYMEASURE_H

#include "hydraulics/accuracyreadout.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/progresspacer.h"
#include "model/projectdata.h"

namespace sorvan::detail {

// Fills readout from the distinct well-function arguments of the grid's node-well pairs
// (node spacing dx, dy) and of the monitoring wells, each compared once, on the threads
// that options ask for.
void measureAccuracy(const ProjectData& data, float dx, float dy, ProgressPacer& pacer, const GridOptions& options,
                     AccuracyReadout& readout);

}  // namespace sorvan::detail

#endif
