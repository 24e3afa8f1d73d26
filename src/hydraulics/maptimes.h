// SPDX-License-Identifier: MIT
// The map at other times than the pumping time: the project's grid computed at each (std only).
#ifndef SORVAN_HYDRAULICS_MAPTIMES_H
#define SORVAN_HYDRAULICS_MAPTIMES_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan {

// grids[k] is the drawdown grid the project computes with times[k] (the project's time
// unit, above 0) as its pumping time, value for value; data itself does not change.
// Returns why a time cannot be computed (the computation's words with the time), or empty.
std::string computeGridsAtTimes(const ProjectData& data, const ProjectExtensions& extensions,
                                const std::vector<float>& times, std::vector<std::vector<float>>& grids);

}  // namespace sorvan

#endif
