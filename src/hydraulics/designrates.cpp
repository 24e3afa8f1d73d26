// SPDX-License-Identifier: MIT
// The design's chosen rates written into the well list (std only: no linear programme).
#include "hydraulics/designsolver.h"

#include "hydraulics/welldrawdown.h"
#include "model/units.h"

namespace sorvan {

void applyDesignRates(ProjectData& data, const DesignSolution& solution)
{
    useUserUnits(data);
    for (const DesignRate& rate : solution.rates)
        if (rate.well >= 0 && rate.well < detail::existingWellCount(data))
            data.wellRate[std::size_t(rate.well)] = rate.rate;
    data.resultsValid = 0;
}

} // namespace sorvan
