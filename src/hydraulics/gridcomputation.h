// SPDX-License-Identifier: MIT
// The drawdown grid: superposed well solutions at every node and monitoring well (std only).
#ifndef SORVAN_HYDRAULICS_GRIDCOMPUTATION_H
#define SORVAN_HYDRAULICS_GRIDCOMPUTATION_H

#include "hydraulics/progress.h"
#include "model/projectdata.h"

namespace sorvan {

// Fills drawdownGrid, the monitoring list, drawdownMin/Max and the contour levels from the
// input fields (calculation units) and sets resultsValid. The arrays must be sized for nx, ny.
void computeDrawdownGrid(ProjectData& data, ProgressObserver& progress);

}  // namespace sorvan

#endif
