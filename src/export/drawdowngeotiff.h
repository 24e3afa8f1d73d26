// SPDX-License-Identifier: MIT
// The drawdown grid as a georeferenced GeoTIFF: one Float32 band named drawdown (std + GDAL).
#ifndef SORVAN_EXPORT_DRAWDOWNGEOTIFF_H
#define SORVAN_EXPORT_DRAWDOWNGEOTIFF_H

#include "model/projectdata.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvan {

// Written for blank nodes: the lowest float, which no drawdown takes.
inline constexpr double kDrawdownNoData = -3.4028234663852886e+38;

// Every grid node is the centre of one pixel: the raster has nx + 1 columns and ny + 1
// rows, pixels dx by dy, the top row holds the nodes at yMax and the left column those at
// xMin. So the raster's extent is the region widened by half a cell on every side, and a
// reader asked for the value at a node's world position gets that node's value.
// GDAL's geotransform: origin x, pixel width, 0, origin y, 0, minus the pixel height.
std::array<double, 6> drawdownGeoTransform(const ProjectData& data);

// Writes the grid of data (drawdowns in the length unit, stated as the band's unit).
// A node is blank (written as kDrawdownNoData) when its value is not finite, when it
// holds kBlankDrawdown (beyond a boundary), or when blank, if not empty, holds a non-zero
// byte at the node's grid index i * (ny + 1) + j.
// crsWkt empty: no coordinate system. False with reason; nothing is left at path then.
bool writeDrawdownGeoTiff(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                          const std::vector<std::uint8_t>& blank, std::string& reason);

// One Float32 band per grid (each of data's shape), in order, band k described as
// descriptions[k]; otherwise as above.
bool writeDrawdownGeoTiff(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                          const std::vector<std::vector<float>>& grids, const std::vector<std::string>& descriptions,
                          std::string& reason);

}  // namespace sorvan

#endif
