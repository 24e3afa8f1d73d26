// SPDX-License-Identifier: MIT
// The view's drawing entry on any canvas: layout, scales, font, then the map of valid results (std only).
#ifndef SORVAN_VIEW_MAPVIEW_H
#define SORVAN_VIEW_MAPVIEW_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

// What OnDraw draws, for the screen, printing, preview and both exports: the map mapping
// for the canvas's output rectangle, the plot rectangle, the map font and the scales;
// then DrawMap when results are valid. Draws nothing more when they are not. Drawing
// never computes: callers bring the results up to date first (ensureResults).
void drawMapView(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout);
// The same with the project's extensions, which the map draws too (the boundaries).
void drawMapView(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout);

}  // namespace sorvan

#endif
