// SPDX-License-Identifier: MIT
// The map at other times than the pumping time: the project's grid computed at each (std only).
#ifndef SORVAN_HYDRAULICS_MAPTIMES_H
#define SORVAN_HYDRAULICS_MAPTIMES_H

#include "hydraulics/progress.h"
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

// The pumping-time field of data for t given in the project's time unit, in the units the
// fields are in now: setting it changes no other field (no round trip through the units).
float pumpingTimeField(const ProjectData& data, float t);

// at becomes data computed with t (the project's time unit, above 0) as its pumping time:
// the grid, levels, extremes and monitoring values of that time, bit for bit what the
// project gives once that time is its pumping time. Labels are dropped, as they are for
// any change of the input. Returns why the time cannot be computed, or empty.
std::string computeProjectAtTime(const ProjectData& data, const ProjectExtensions& extensions, float t,
                                 ProjectData& at, ProgressObserver& progress);

}  // namespace sorvan

#endif
