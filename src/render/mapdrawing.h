// SPDX-License-Identifier: MIT
// The map in logical units: layout, transforms, axes, wells, contours and labels, drawn on any MapCanvas (std only).
#ifndef SORVAN_RENDER_MAPDRAWING_H
#define SORVAN_RENDER_MAPDRAWING_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/contourmap.h"
#include "render/interpolation.h"
#include "render/mapaxes.h"
#include "render/mapcanvas.h"
#include "render/maplabels.h"
#include "render/maplayout.h"
#include "render/viewlayout.h"

#include <string>
#include <string_view>

namespace sorvan {

// The whole map: axes, wells, monitoring values, contours, labels; sets mapDrawn.
// Expects prepareMapDC, layOutPlot and computeScales for this draw, and valid results.
void drawMap(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout);
// The same with the extensions' additions: the boundary lines, drawn under wells and
// contours, and the map options (extensions.map); with every option off the map above.
// The levels come from mapLevels; line labels, drawn after the contours, keep clear of
// wells, monitoring values and the user's labels, which are drawn last as always; the
// legend stands in the room layOutPlot reserved for it.
void drawMap(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout);

}  // namespace sorvan

#endif
