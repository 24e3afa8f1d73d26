// SPDX-License-Identifier: MIT
// The contour lines of the drawdown grid, drawn on any MapCanvas (std only).
#ifndef SORVAN_RENDER_CONTOURMAP_H
#define SORVAN_RENDER_CONTOURMAP_H

#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <vector>

namespace sorvan {

// Only the contour segments of drawMap, with the canvas's current pen.
void drawContours(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout);

// One contour segment in world units, of the level contourValues[level].
struct ContourSegment {
    int level = 0;
    float xa = 0, ya = 0, xb = 0, yb = 0;
};
// Exactly the segments drawContours draws, in its order, before the transform to the plot.
std::vector<ContourSegment> contourSegments(const ProjectData& data);
// The same for drawContourLevels with the levels z; level then indexes z.
std::vector<ContourSegment> contourSegments(const ProjectData& data, const float* z, int nc);

// One drawn segment in logical units.
struct LogicalSegment {
    LogicalPoint a, b;
};

// drawContours for the nc (at most kMaxContourLevels) ascending levels z; with segments,
// each level's drawn segments are also handed back there, by level.
void drawContourLevels(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const float* z, int nc,
    std::vector<std::vector<LogicalSegment>>* segments);

}  // namespace sorvan

#endif
