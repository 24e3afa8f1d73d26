// SPDX-License-Identifier: MIT
// The boundary lines across the plot, drawn on any MapCanvas (std only).
#ifndef SORVAN_RENDER_MAPBOUNDARIES_H
#define SORVAN_RENDER_MAPBOUNDARIES_H

#include "model/boundaries.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/contourmap.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <optional>
#include <vector>

namespace sorvan {

// Constant-head lines blue, no-flow lines black and thick, hatched on the side beyond them.
constexpr Pen kConstantHeadPen{Pen::Solid, kBlue, 4};
constexpr Pen kNoFlowPen{Pen::Solid, kBlack, 8};
constexpr Pen kHatchPen{Pen::Solid, kBlack, 2};
// Hatch strokes: this far apart along the line and this long, in logical units.
constexpr int kHatchSpacing = 30;
constexpr int kHatchLength = 14;

struct WorldSegment {
    double x1, y1, x2, y2;
};

// The part of the infinite line through the boundary's points inside the region, if any.
std::optional<WorldSegment> boundaryInRegion(const ProjectData& data, const Boundary& line);

// The lines as drawn, in logical units: what the contour labels keep clear of.
std::vector<LogicalSegment> boundarySegments(const ProjectData& data, const ProjectExtensions& extensions,
                                             const ViewLayout& layout);

// Each line as a segment across the region with its kind's pen; a no-flow line is hatched
// on the side beyond it, the side whose nodes the computation left blank. Leaves the pen
// changed.
void drawBoundaries(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions,
                    const ViewLayout& layout);

}  // namespace sorvan

#endif
