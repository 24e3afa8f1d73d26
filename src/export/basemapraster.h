// SPDX-License-Identifier: MIT
// Reading the base map: a local georeferenced picture resampled onto the project's region (std + GDAL).
#ifndef SORVAN_EXPORT_BASEMAPRASTER_H
#define SORVAN_EXPORT_BASEMAPRASTER_H

#include "model/basemap.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// A raster wider or taller than this is refused: the map never needs so much, and reading
// it would take the memory of the whole program.
constexpr int kMaxBaseMapSide = 20000;
// The picture is read at most this many pixels along the region's longer side, from an
// overview where the raster has one that suffices.
constexpr int kBaseMapPictureSide = 2000;

// Reads the picture at path (absolute) for the rectangle x0..x1, y0..y1 of the project's
// coordinates in the system projectCrs (as the crs key holds it, empty for none), blended
// with white by opacity. Only a regular local file that GDAL's GeoTIFF, PNG or JPEG driver
// reads (PNG and JPEG placed by a world file) is taken; a raster in another coordinate
// system is reprojected when both systems are known. Returns the reason it was refused,
// or empty with picture filled.
std::string readBaseMapPicture(const std::string& path, const std::string& projectCrs, float opacity, double x0,
                               double y0, double x1, double y1, BaseMapPicture& picture);

// The project's base map read for its region, into extensions.map.baseMap (picture, or
// problem with the picture dropped); folder is the project file's folder, empty for a
// project not yet saved (a relative name then is relative to the working folder). Returns
// the problem, prefixed "Base map FILE: ", or empty; nothing when there is no base map.
std::string loadBaseMap(const ProjectData& data, ProjectExtensions& extensions, const std::string& folder);

}  // namespace sorvan

#endif
