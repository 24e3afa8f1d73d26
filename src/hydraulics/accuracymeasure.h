// SPDX-License-Identifier: MIT
// The accuracy readout: a computation's drawdowns with the documented functions against the same with the exact ones (std only).
#ifndef SORVAN_HYDRAULICS_ACCURACYMEASURE_H
#define SORVAN_HYDRAULICS_ACCURACYMEASURE_H

#include "hydraulics/progress.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/wellfunctionskey.h"

#include <cstdint>
#include <vector>

namespace sorvan {

// Both take data in calculation units with results computed from it and extensions (what
// ensureResults leaves), and compare for the solutions the table gives two forms: Theis,
// leaky and unconfined (for the one form of leaky with aquitard storage, or without valid
// results, the readout is not measured); the project changes in nothing.

// Every node, monitoring well and hydrograph point, against the whole computation done
// again with the other set of functions (its progress goes to progress).
AccuracyReadout measureAccuracy(const ProjectData& data, const ProjectExtensions& extensions,
                                ProgressObserver& progress);

// The cheap estimate: the monitoring wells, the hydrograph points and a fixed lattice of at
// most kMaxSampledNodes nodes, fewer on grids whose computation would not pay for them (a
// node's exact leaky value costs about twenty documented ones).
constexpr int kMaxSampledNodes = 1024;
AccuracyReadout estimateAccuracy(const ProjectData& data, const ProjectExtensions& extensions);

// The storage indices of the estimate's nodes for a grid of nx x ny intervals whose
// computation evaluates `terms` well terms per node, in increasing order.
std::vector<std::int64_t> sampledNodes(int nx, int ny, std::int64_t terms);

}  // namespace sorvan

#endif
