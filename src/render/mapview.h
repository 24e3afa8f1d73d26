// SPDX-License-Identifier: MIT
// The view's drawing entry on any canvas: layout, scales, font, computation when due, the map (std only).
#ifndef SORVAN_VIEW_MAPVIEW_H
#define SORVAN_VIEW_MAPVIEW_H

#include "hydraulics/progress.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

// What OnDraw does, for the screen, printing, preview and both exports: the map mapping
// for the canvas's output rectangle, the plot rectangle, the map font and the scales; the
// grid computation when resultsValid is 0 and docFlagA is 1; then DrawMap when results
// are valid. Draws nothing more when they are not.
void drawMapView(MapCanvas& canvas, ProjectData& data, ViewLayout& layout, ProgressObserver& progress);
// The same with the project's extensions, which the computation and the map both use.
void drawMapView(MapCanvas& canvas, ProjectData& data, ProjectExtensions& extensions, ViewLayout& layout,
                 ProgressObserver& progress);

}  // namespace sorvan

#endif
