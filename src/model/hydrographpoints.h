// SPDX-License-Identifier: MIT
// Keys "hydrographPoints" and "outputTimes": where and when drawdown is followed over time (std only).
#ifndef SORVAN_MODEL_HYDROGRAPHPOINTS_H
#define SORVAN_MODEL_HYDROGRAPHPOINTS_H

#include "model/extensionkey.h"

#include <string>
#include <vector>

namespace sorvan {

constexpr int kMaxHydrographPoints = 50;
constexpr int kMaxOutputTimes = 1000;
constexpr std::size_t kMaxPointNameLength = 40;

// A point the user follows beside the monitoring wells; coordinates in the length unit,
// anywhere (outside the region too: it is then only not drawn on the map).
struct HydrographPoint {
    std::string name;
    float x = 0, y = 0;
    bool operator==(const HydrographPoint&) const = default;
};

// [{"name": "P1", "x": 120.5, "y": 300}]
extern const ExtensionKey kHydrographPointsKey;
// [1, 10, 100, 1000]: the hydrograph times in timeUnit, above 0 and increasing; without
// them the hydrographs take 60 times spread evenly in log time up to the pumping time and
// the ends of the pumping steps (hydraulics/hydrographs.h).
extern const ExtensionKey kOutputTimesKey;

// Why the points or times cannot be taken, naming the entry, or empty.
std::string hydrographPointsProblem(const std::vector<HydrographPoint>& points);
std::string outputTimesProblem(const std::vector<float>& times);

} // namespace sorvan

#endif
