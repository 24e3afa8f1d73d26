// SPDX-License-Identifier: MIT
// The map in logical units: layout, transforms, axes, wells, contours and labels, drawn on any MapCanvas (std only).
#ifndef SORVAN_VIEW_MAPDRAWING_H
#define SORVAN_VIEW_MAPDRAWING_H

#include "model/projectdata.h"
#include "view/contourmap.h"
#include "view/interpolation.h"
#include "view/mapaxes.h"
#include "view/mapcanvas.h"
#include "view/maplabels.h"
#include "view/maplayout.h"
#include "view/viewlayout.h"

#include <string>
#include <string_view>

namespace sorvan {

// The whole map: axes, wells, monitoring values, contours, labels; sets mapDrawn.
// Expects prepareMapDC, layOutPlot and computeScales for this draw, and valid results.
void drawMap(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout);

}  // namespace sorvan

#endif
