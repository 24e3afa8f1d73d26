// SPDX-License-Identifier: MIT
// Placeholder until the computation lands.
#include "hydraulics/gridcomputation.h"

namespace sorvan {

void computeDrawdownGrid(ProjectData& data, ProgressObserver& progress)
{
    progress.progressStarted(0);
    for (auto& v : data.drawdownGrid)
        v = 0;
    data.resultsValid = 1;
    progress.progressFinished();
}

}  // namespace sorvan
