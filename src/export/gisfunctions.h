// SPDX-License-Identifier: MIT
// The GIS readers and writers as one table, for a program that loads them (and GDAL) only when a run needs them (std only).
#ifndef SORVAN_EXPORT_GISFUNCTIONS_H
#define SORVAN_EXPORT_GISFUNCTIONS_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorvan {

struct CoordinateSystem;

// The functions of export/basemapraster.h, coordinatesystem.h, drawdowngeotiff.h,
// contourlines.h and welllayer.h, as they declare them.
struct GisFunctions {
    std::string (*loadBaseMap)(const ProjectData& data, ProjectExtensions& extensions, const std::string& folder);
    bool (*resolveCoordinateSystem)(const std::string& text, CoordinateSystem& system, std::string& message);
    bool (*writeDrawdownGeoTiff)(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                                 const std::vector<std::uint8_t>& blank, std::string& reason);
    bool (*writeDrawdownGeoTiffBands)(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                                      const std::vector<std::vector<float>>& grids,
                                      const std::vector<std::string>& descriptions, std::string& reason);
    bool (*writeContourLines)(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                              const std::string& crsWkt, std::string& reason);
    bool (*writeContourLinesAtTimes)(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                                     const std::vector<std::vector<float>>& grids, const std::vector<float>& times,
                                     const std::string& crsWkt, std::string& reason);
    bool (*writeWells)(const std::string& path, const ProjectData& data, const ProjectExtensions& extensions,
                       const std::string& crsWkt, std::string& reason);
};

// The module's one exported function, and the file it is built as.
using GisFunctionsEntry = const GisFunctions* (*)();
inline constexpr const char* kGisFunctionsSymbol = "sorvanGisFunctions";
inline constexpr const char* kGisModuleFile = "libsorvan_gis.so";

}  // namespace sorvan

#endif
