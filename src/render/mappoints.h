// SPDX-License-Identifier: MIT
// The hydrograph points on the map: a small cross and the point's name (std only).
#ifndef SORVAN_RENDER_MAPPOINTS_H
#define SORVAN_RENDER_MAPPOINTS_H

#include "model/hydrographpoints.h"
#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <vector>

namespace sorvan {

// Draws each point inside the region in the map font; points outside it are left out (their
// hydrographs exist all the same). Names are UTF-8 and drawn in Latin-1, '?' beyond it.
void drawHydrographPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                          const std::vector<HydrographPoint>& points);

}  // namespace sorvan

#endif
