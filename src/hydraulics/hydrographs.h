// SPDX-License-Identifier: MIT
// Drawdown against time at the monitoring wells and the user's hydrograph points (std only).
#ifndef SORVAN_HYDRAULICS_HYDROGRAPHS_H
#define SORVAN_HYDRAULICS_HYDROGRAPHS_H

#include "hydraulics/gridcomputation.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan {

// Without output times the hydrographs take this many times, evenly in log time from the
// pumping time / 10^4 (where the drawdown of any practical well field is still small) to
// the pumping time itself, and the instant of each schedule change between them and one
// just after it.
constexpr int kDefaultHydrographTimes = 60;
constexpr double kEarliestTimeFraction = 1e-4;

struct Hydrographs {
    // The curves: the monitoring wells (wells that neither pump nor have a schedule) in
    // well order, then the hydrograph points in their order. Names without the blanks that
    // right-align well names; well names in the file's Latin-1, point names in UTF-8.
    std::vector<std::string> names;
    std::vector<bool> isPoint;
    std::vector<float> x, y;
    std::vector<float> times; // calculation units (minutes), increasing
    std::vector<float> userTimes; // the same in timeUnit, as the user gave or sees them
    std::vector<float> drawdown; // curve c at time n: drawdown[c * times.size() + n]

    std::size_t curveCount() const { return names.size(); }
    float value(std::size_t curve, std::size_t time) const { return drawdown[curve * times.size() + time]; }
};

// The hydrograph times in calculation units, increasing: outputTimes converted, or the
// default times whose last is exactly the pumping time (so its values are the map's
// monitoring values).
// userTimes receives the same times in timeUnit.
std::vector<float> hydrographTimes(const ProjectData& data, const ProjectExtensions& extensions,
                                   std::vector<float>* userTimes = nullptr);

// Why the hydrographs cannot be computed (projectInputProblem's words, or a hydrograph
// point beyond a boundary), or empty.
std::string hydrographInputProblem(const ProjectData& data, const ProjectExtensions& extensions);

// Computes every curve at every time (data in calculation units) with the superposition of
// the grid computation. With sharedRoots (the map's default) the unconfined type shares its
// eigenvalues among all distances of one time, as the map does; perDistance solves them for
// every distance, as the map's reference does. Either way, at the pumping time a monitoring
// well's value is bit for bit its monitorDrawdown from the map computed with the same choice.
// Spread over `threads` threads (0: one per usable processor), with the same values for
// every count. Inputs that projectInputProblem refuses give NaN or infinite values; callers
// check first.
Hydrographs computeHydrographs(const ProjectData& data, const ProjectExtensions& extensions, int threads = 0,
                               UnconfinedEigenvalues eigenvalues = UnconfinedEigenvalues::sharedRoots);

}  // namespace sorvan

#endif
