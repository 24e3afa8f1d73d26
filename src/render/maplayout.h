// SPDX-License-Identifier: MIT
// Where the plot lies in the frame, its scales and font, and the transforms between world and logical units (std only).
#ifndef SORVAN_RENDER_MAPLAYOUT_H
#define SORVAN_RENDER_MAPLAYOUT_H

#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/mapping.h"
#include "render/viewlayout.h"

namespace sorvan {

// The map mapping for the canvas's output rectangle, window-text colour on window colour.
void prepareMapDC(MapCanvas& canvas);

// True when the region has a positive, finite width and height and the grid counts and
// the grid array are usable; nothing is laid out or drawn otherwise.
bool regionDrawable(const ProjectData& data);
bool gridDrawable(const ProjectData& data);

// The plot rectangle: the region's aspect ratio, centred in the frame along the axis with
// room to spare. Returns false (layout unchanged) for a region that is not drawable.
bool layOutPlot(const ProjectData& data, ViewLayout& layout);
// The same in the frame less reservedRight logical units at its right (the legend's room).
bool layOutPlot(const ProjectData& data, ViewLayout& layout, int reservedRight);
// Logical units per world length unit along each axis, for the current plot rectangle
// (unchanged for a region that is not drawable).
void computeScales(const ProjectData& data, ViewLayout& layout);
// The map font: cell height fh/35 and width fh/50 of the frame height fh.
MapFont mapFontFor(const ViewLayout& layout);

// World (length unit) to logical: plotX0 + trunc((x - xMin) * xScale), likewise for y.
// Values beyond the int range are clamped rather than converted.
LogicalPoint worldToLogical(const ProjectData& data, const ViewLayout& layout, float x, float y);
// Logical to world, the inverse used by the mouse: (X - plotX0) / xScale + xMin.
// Meaningful only while both scales are non-zero (every drawn layout has them).
float logicalToWorldX(const ProjectData& data, const ViewLayout& layout, int x);
float logicalToWorldY(const ProjectData& data, const ViewLayout& layout, int y);

}  // namespace sorvan

#endif
