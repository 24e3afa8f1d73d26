// SPDX-License-Identifier: MIT
// Key "observations": drawdowns measured in a pumping test, by monitoring well or hydrograph point (std only).
#ifndef SORVAN_MODEL_OBSERVATIONS_H
#define SORVAN_MODEL_OBSERVATIONS_H

#include "model/extensionkey.h"

#include <array>
#include <string>
#include <vector>

namespace sorvan {

constexpr std::size_t kMaxObservationSeries = 100; // every monitoring well and hydrograph point
constexpr std::size_t kMaxObservationPoints = 100000; // per series

// One measured series: the name of a monitoring well or hydrograph point (UTF-8, without
// padding) and its [time, drawdown] pairs in the project's user units (timeUnit since the
// start of pumping, the length unit), in the order read.
struct ObservationSeries {
    std::string name;
    std::vector<std::array<float, 2>> points;
    bool operator==(const ObservationSeries&) const = default;
};

// [{"name": "OW-1", "points": [[10, 0.25], [20, 0.41]]}], written when there is a series.
// A name the project does not have is kept (the well may be renamed back); the fit and the
// drawings leave it out.
extern const ExtensionKey kObservationsKey;

// Why the series cannot be taken (an empty or repeated name, a time below 0, a value that
// is not a finite number, too many), naming the series and point, or empty.
std::string observationsProblem(const std::vector<ObservationSeries>& series);

// The series of `read` replace those of the same name in `stored`; the others stay, new
// names follow in their order.
void mergeObservations(std::vector<ObservationSeries>& stored, const std::vector<ObservationSeries>& read);

} // namespace sorvan

#endif
