// SPDX-License-Identifier: MIT
// The view's drawing entry on any canvas: layout, scales, font, then the map of valid results (std only).
#ifndef SORVAN_RENDER_MAPVIEW_H
#define SORVAN_RENDER_MAPVIEW_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>

namespace sorvan {

// What OnDraw draws, for the screen, printing, preview and both exports: the map mapping
// for the canvas's output rectangle, the plot rectangle, the map font and the scales;
// then DrawMap when results are valid. Draws nothing more when they are not. Drawing
// never computes: callers bring the results up to date first (ensureResults).
void drawMapView(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout);
// The same with the project's extensions, which the map draws too (the boundaries, and the
// map options; the legend's room is kept beside the plot).
void drawMapView(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout);

// Why valid results cannot be drawn as a map, as a file may hold them (a region without
// area, a grid that does not match its counts), in the user's terms; empty otherwise.
std::string resultsDrawingProblem(const ProjectData& data);

// Whether valid results have no contours to show: every node holds the same drawdown.
bool resultsAreFlat(const ProjectData& data);

}  // namespace sorvan

#endif
