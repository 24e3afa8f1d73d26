// SPDX-License-Identifier: MIT
// Computed values that are not finite numbers: the input they come from, worded for the user (std only).
#ifndef SORVAN_HYDRAULICS_RESULTCHECK_H
#define SORVAN_HYDRAULICS_RESULTCHECK_H

#include "hydraulics/drawdownmodel.h"
#include "model/projectdata.h"

#include <string>

namespace sorvan {

// Whether every grid node and monitoring drawdown of the latest computation is a finite number.
bool computedValuesFinite(const ProjectData& data);

// Why the values just computed by model cannot be results: the first node (in storage
// order) or monitoring well of data that is not a finite number, traced back to the
// model's pumping term at data's pumping time and the input behind it ("Storativity is
// too small for this transmissivity and pumping time: ..."). Empty when every value is
// finite.
std::string nonFiniteValuesProblem(const ProjectData& data, const DrawdownModel& model);

// Leaves no value of a refused computation behind: grid, monitoring drawdowns, minimum and
// maximum become 0 and resultsValid 0.
void discardComputedValues(ProjectData& data);

}  // namespace sorvan

#endif
