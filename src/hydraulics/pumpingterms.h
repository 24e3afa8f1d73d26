// SPDX-License-Identifier: MIT
// The superposition's terms: each pumping well, or each step of a scheduled well, at one time (std only).
#ifndef SORVAN_HYDRAULICS_PUMPINGTERMS_H
#define SORVAN_HYDRAULICS_PUMPINGTERMS_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <vector>

namespace sorvan {

// One well function evaluation of the sum: a source at (x, y) whose rate changed by q,
// `elapsed` time units before the time looked at (calculation units).
struct PumpingTerm {
    float x = 0, y = 0, q = 0, elapsed = 0;
    int well = 0; // index in the well list
};

// Whether well `well` pumps: a documented rate above the threshold, or a schedule.
bool isPumpingWell(const ProjectData& data, const ProjectExtensions& extensions, int well);

// The terms of the drawdown at `time` (calculation units, data too), in well order.
// A well without a schedule gives one term, its rate for all of `time`: the documented
// computation. A scheduled well gives, for each step k that started before `time`, the term
// (Q_k - Q_(k-1)) s(r, time - t_k) with Q_0 = 0: superposition in time of the Theis-type
// solutions themselves, each evaluated in the time domain (a sum in Laplace space would
// not survive the numerical inversion). Steps at or after `time` have no effect; rate
// changes of 0 give no term.
std::vector<PumpingTerm> pumpingTerms(const ProjectData& data, const ProjectExtensions& extensions, float time);

// The start times of every scheduled step in calculation units, increasing, without repeats.
std::vector<float> scheduleChangeTimes(const ProjectData& data, const ProjectExtensions& extensions);

}  // namespace sorvan

#endif
