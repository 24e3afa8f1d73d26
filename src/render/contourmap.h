// SPDX-License-Identifier: MIT
// The contour lines of the drawdown grid, drawn on any MapCanvas (std only).
#ifndef SORVAN_RENDER_CONTOURMAP_H
#define SORVAN_RENDER_CONTOURMAP_H

#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

// Only the contour segments of drawMap, with the canvas's current pen.
void drawContours(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout);

}  // namespace sorvan

#endif
