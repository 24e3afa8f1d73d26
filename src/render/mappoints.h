// SPDX-License-Identifier: MIT
// The hydrograph points on the map: a small cross and the point's name (std only).
#ifndef SORVAN_RENDER_MAPPOINTS_H
#define SORVAN_RENDER_MAPPOINTS_H

#include "model/hydrographpoints.h"
#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>
#include <vector>

namespace sorvan {

// A UTF-8 name as the map font draws it: Latin-1, '?' beyond it.
std::string latin1Of(const std::string& utf8);

// Draws each point inside the region in the map font; points outside it are left out (their
// hydrographs exist all the same). Names are UTF-8 and drawn in Latin-1, '?' beyond it.
void drawHydrographPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                          const std::vector<HydrographPoint>& points);

}  // namespace sorvan

#endif
