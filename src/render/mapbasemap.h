// SPDX-License-Identifier: MIT
// The base map under the map: the part of its picture inside the region, stretched over the plot (std only).
#ifndef SORVAN_RENDER_MAPBASEMAP_H
#define SORVAN_RENDER_MAPBASEMAP_H

#include "model/basemap.h"
#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

// The picture's pixels that lie inside the region, as one stretched image; nothing when
// the picture and the region do not overlap.
void drawBaseMap(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const BaseMapPicture& picture);

// The contours' white halo over a base map: a pen this wide (logical units) under each line.
constexpr int kContourHaloWidth = 4;

}  // namespace sorvan

#endif
