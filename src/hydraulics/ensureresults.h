// SPDX-License-Identifier: MIT
// The one step before anything shows results: units, the input check, the computation (std only).
#ifndef SORVAN_HYDRAULICS_ENSURERESULTS_H
#define SORVAN_HYDRAULICS_ENSURERESULTS_H

#include "hydraulics/progress.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// Results are due when a project is present (docFlagA 1) and its results are not valid.
bool resultsDue(const ProjectData& data);

// What the map, the report and sorvan-batch do before they show results: when results
// are due, the fields go to calculation units, the input is checked and the grid is
// computed. Returns why the results could not be computed (the input check's words, or
// why computed values that are not finite numbers were refused), or empty when they are
// valid or not due. Nothing is computed from refused input.
std::string ensureResults(ProjectData& data, ProgressObserver& progress);
// The same for a project with extensions: its schedules, and its boundaries, which are
// checked and computed too, with its well functions. A computation clears
// extensions.wellFunctions.readout, which measures nothing unless asked for
// (hydraulics/accuracymeasure.h).
std::string ensureResults(ProjectData& data, ProjectExtensions& extensions, ProgressObserver& progress);

}  // namespace sorvan

#endif
