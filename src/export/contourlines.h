// SPDX-License-Identifier: MIT
// The map's contour segments joined into polylines and written as a GIS line layer (std + GDAL).
#ifndef SORVAN_EXPORT_CONTOURLINES_H
#define SORVAN_EXPORT_CONTOURLINES_H

#include "model/projectdata.h"

#include <string>
#include <utility>
#include <vector>

namespace sorvan {

struct ContourPolyline {
    int level = 0;     // index into the levels
    float value = 0;   // the level's drawdown
    std::vector<std::pair<float, float>> points;  // world units
};

// The segments the map draws for the ascending levels (the same scan, in world units),
// each used exactly once, joined where one ends exactly where another begins. A polyline
// of n segments has n + 1 points; a closed ring repeats its first point at the end. Lines
// of a level come in the map's order of their first segment. Without levels: the contour
// values, as the map without map options draws them.
std::vector<ContourPolyline> contourPolylines(const ProjectData& data, const std::vector<float>& levels);
std::vector<ContourPolyline> contourPolylines(const ProjectData& data);

// One line feature per polyline, with the attributes drawdown (the level, in the length
// unit) and unit ("ft" or "m"). The format follows the extension (see vectorFormatFor);
// DXF has no attribute table, so there each line is 3D with the level as its height.
// crsWkt empty: no coordinate system. Returns false with reason; nothing is left at path then.
bool writeContourLines(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                       const std::string& crsWkt, std::string& reason);
bool writeContourLines(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                       std::string& reason);

// The map at several times: grids[k] (a drawdown grid of data's shape) at times[k] (the
// project's time unit), every time's lines at the same levels in one layer with the
// numeric attribute time beside drawdown and unit.
bool writeContourLines(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                       const std::vector<std::vector<float>>& grids, const std::vector<float>& times,
                       const std::string& crsWkt, std::string& reason);

}  // namespace sorvan

#endif
