// SPDX-License-Identifier: MIT
// The dewatering design on the map: control points as triangles, limit points as squares (std only).
#ifndef SORVAN_RENDER_MAPDESIGN_H
#define SORVAN_RENDER_MAPDESIGN_H

#include "model/dewateringdesign.h"
#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

constexpr Rgb kControlPointColor{ 200, 90, 0 };
constexpr Rgb kLimitPointColor{ 140, 0, 140 };
// Half the size of a point's symbol, logical units.
constexpr int kDesignSymbolHalf = 9;

// Each point inside the region with its name, in the map font; points outside it are left
// out of the drawing, not of the design.
void drawDesignPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                      const DewateringDesign& design);

}  // namespace sorvan

#endif
