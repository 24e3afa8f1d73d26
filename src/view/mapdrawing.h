// SPDX-License-Identifier: MIT
// The map in logical units: layout, transforms, axes, wells, contours and labels, drawn on any MapCanvas (std only).
#ifndef SORVAN_VIEW_MAPDRAWING_H
#define SORVAN_VIEW_MAPDRAWING_H

#include "model/projectdata.h"
#include "view/mapcanvas.h"
#include "view/viewlayout.h"

#include <string>
#include <string_view>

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

// 0 for |v| < 0.001, else trunc(log10 |v|): moves longer tick labels further left.
int decimalExponent(double v);

// Plot outline, axis names, ticks and tick labels with the canvas's current pen and font.
void drawAxes(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout);
// The whole map: axes, wells, monitoring values, contours, labels; sets mapDrawn.
// Expects prepareMapDC, layOutPlot and computeScales for this draw, and valid results.
void drawMap(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout);
// Only the contour segments of drawMap, with the canvas's current pen.
void drawContours(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout);

// One label: a white box of (frame width / 20, frame height / 55) half-sizes around the
// logical point (x, y), the text centred at its upper edge.
void drawLabel(MapCanvas& canvas, const ViewLayout& layout, int x, int y, std::string_view text);
// The text a label carries: the drawdown with "%5.2f".
std::string labelTextFor(float drawdown);
// The text shown at a monitoring well: "*%5.2f" cut to six characters.
std::string monitorTextFor(float drawdown);

// Bilinear drawdown at the world point (x, y) in the cell that contains it, in double.
// Points outside the region use the nearest edge cell; an unusable grid gives 0.
float interpolateDrawdown(const ProjectData& data, float x, float y);

}  // namespace sorvan

#endif
