// SPDX-License-Identifier: MIT
// Base map fixtures made with GDAL in the test: a georeferenced picture of two colours.
#ifndef SORVAN_TESTS_SUPPORT_BASEMAPFIXTURE_H
#define SORVAN_TESTS_SUPPORT_BASEMAPFIXTURE_H

#include "model/projectfile.h"
#include "model/units.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvan::test {

// The picture's left half red (255, 0, 0), its right half blue (0, 0, 255).
constexpr std::array<std::uint8_t, 3> kFixtureLeft{255, 0, 0};
constexpr std::array<std::uint8_t, 3> kFixtureRight{0, 0, 255};

// A width x height RGB GeoTIFF whose upper-left corner is at (x0, yTop), pixels of `pixel`
// world units; crs an authority code or empty for none. mark, when given, paints a 3 x 3
// black block centred on that pixel (column, row). False when GDAL refused.
inline bool writeFixtureGeoTiff(const std::string& path, int width, int height, double x0, double yTop, double pixel,
                                const std::string& crs = {}, std::array<int, 2> mark = {-10, -10})
{
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    GDALDatasetH dataset = driver ? GDALCreate(driver, path.c_str(), width, height, 3, GDT_Byte, nullptr) : nullptr;
    if (!dataset)
        return false;
    double transform[6] = {x0, pixel, 0, yTop, 0, -pixel};
    GDALSetGeoTransform(dataset, transform);
    if (!crs.empty()) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRSetFromUserInput(srs, crs.c_str());
        GDALSetSpatialRef(dataset, srs);
        OSRDestroySpatialReference(srs);
    }
    bool ok = true;
    for (int b = 0; b < 3; ++b) {
        std::vector<std::uint8_t> band(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool marked = std::abs(x - mark[0]) <= 1 && std::abs(y - mark[1]) <= 1;
                band[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    marked ? 0 : (x < width / 2 ? kFixtureLeft : kFixtureRight)[std::size_t(b)];
            }
        ok = ok && GDALRasterIO(GDALGetRasterBand(dataset, b + 1), GF_Write, 0, 0, width, height, band.data(), width,
                                height, GDT_Byte, 0, 0) == CE_None;
    }
    GDALClose(dataset);
    return ok;
}

// The monitoring-wells example (0..1000 ft) saved at path with a base map named file at
// opacity 0.5 (none for an empty name), and the pumping time `time` (minutes) when above 0.
inline bool writeExampleWithBaseMap(const std::string& path, const std::string& file, float time = 0)
{
    ProjectData data;
    ProjectExtensions extensions;
    if (!initProjectData(data) || !readProjectFile(std::string(SORVAN_EXAMPLES_DIR) + "/monitoring-wells.svp", data, extensions))
        return false;
    useUserUnits(data);
    extensions.map.baseMap.file = file;
    extensions.map.baseMap.opacity = 0.5f;
    if (time > 0)
        data.pumpingTime = time;
    return bool(writeProjectFile(path, data, extensions));
}

}  // namespace sorvan::test

#endif
