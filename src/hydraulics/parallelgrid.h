// SPDX-License-Identifier: MIT
// The threaded, value-caching node loop, which matches the plain one bit for bit (std only).
#ifndef SORVAN_HYDRAULICS_PARALLELGRID_H
#define SORVAN_HYDRAULICS_PARALLELGRID_H

#include "hydraulics/gridcomputation.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "model/projectdata.h"

namespace sorvan::detail {

// Fills drawdownGrid (node spacing dx, dy) with the sum over terms on the threads and with
// the value cache that options ask for, and leaves rOverB as the plain loop would.
void computeFastGrid(ProjectData& data, const std::vector<PumpingTerm>& terms, float dx, float dy,
                     ProgressPacer& pacer, const GridOptions& options, WellFunctionSet functions);

}  // namespace sorvan::detail

#endif
