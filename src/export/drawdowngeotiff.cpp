// SPDX-License-Identifier: MIT
// The grid rows turned top-down into a Float32 GeoTIFF with its geotransform, nodata and CRS (std + GDAL).
#include "export/drawdowngeotiff.h"

#include "export/gdalsession.h"
#include "export/gistarget.h"
#include "export/gisvalues.h"
#include "model/units.h"
#include "model/boundaries.h"
#include "render/maplayout.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <filesystem>
#include <new>

namespace sorvan {

// Writes drawdown grids as the bands of a GeoTIFF in which each grid node becomes one pixel. This
// function supplies the placement: with xMin 0, xMax 100 and nx 10 the step is 10 and the origin x
// is -5, half a cell outside the first node. Both public writers hand pointers to their grids to
// writeBands, which checks the shapes first, then lets GDAL write to a temporary path and commits
// the target last. That order matters, since the dataset has to be closed before its errors are
// judged and the file is committed.
std::array<double, 6> drawdownGeoTransform(const ProjectData& data)
{
    // The steps the computation places its nodes with (single precision).
    const double dx = double((data.xMax - data.xMin) / float(data.nx));
    const double dy = double((data.yMax - data.yMin) / float(data.ny));
    // The top comes from gridNodePosition with the single-precision step rather than from yMax, so
    // the raster follows the node positions that function gives.
    const double top = double(gridNodePosition(data.yMin, data.ny, float(dy)));
    return {double(data.xMin) - dx / 2, dx, 0, top + dy / 2, 0, -dy};
}

namespace {

bool writeBands(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                const std::vector<const std::vector<float>*>& grids, const std::vector<std::string>& descriptions,
                const std::vector<std::uint8_t>& blank, std::string& reason)
{
    if (!regionDrawable(data) || !gridDrawable(data)) {
        reason = "there is no drawdown grid to write";
        return false;
    }
    // There is one node more than there are intervals on each axis. The cast comes before the
    // addition, so sums and products are formed in size_t.
    const std::size_t columns = std::size_t(data.nx) + 1, rows = std::size_t(data.ny) + 1;
    if (!blank.empty() && blank.size() != columns * rows) {
        reason = "the blank-node mask does not match the grid";
        return false;
    }
    for (const std::vector<float>* grid : grids)
        if (grid->size() != columns * rows) {
            reason = "a drawdown grid does not match the region's intervals";
            return false;
        }
    // One buffer of a full band, allocated before the target is prepared and refilled for each
    // grid.
    std::vector<float> raster;
    try {
        raster.resize(columns * rows);
    } catch (const std::bad_alloc&) {
        reason = "not enough memory for the raster";
        return false;
    }

    // Set up ahead of the GDAL calls, because trap.reason and trap.failed below report on them.
    GdalErrorTrap trap;
    const std::string extension = std::filesystem::path(path).extension().string();
    // GDAL names its side file after the whole file name, as in map.tif.aux.xml, which is why the
    // original extension stays in front.
    GisTarget target(path, {extension + ".aux.xml"});
    if (!target.prepare(reason))
        return false;
    ensureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (!driver) {
        reason = "this installation of GDAL cannot write GeoTIFF files";
        return false;
    }
    // Big grids need BigTIFF; GDAL decides when the plain form would not hold the data.
    const char* const options[] = {"BIGTIFF=IF_SAFER", nullptr};
    GDALDataset* dataset = driver->Create(target.temporaryPath().c_str(), int(columns), int(rows), int(grids.size()),
                                          GDT_Float32, const_cast<char**>(options));
    if (!dataset) {
        reason = "cannot create a file in its folder: " + trap.reason("GDAL refused to create it");
        return false;
    }
    std::array<double, 6> transform = drawdownGeoTransform(data);
    dataset->SetGeoTransform(transform.data());
    if (!crsWkt.empty()) {
        OGRSpatialReference srs;
        if (srs.importFromWkt(crsWkt.c_str()) == OGRERR_NONE) {
            // Keeps x or longitude first, as the geotransform has it; some systems, EPSG:4326
            // among them, define latitude first.
            srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
            dataset->SetSpatialRef(&srs);
        } else {
            // The dataset is a raw pointer, so this early return has to close it itself.
            GDALClose(dataset);
            reason = "the coordinate system cannot be written";
            return false;
        }
    }
    CPLErr written = CE_None;
    for (std::size_t b = 0; b < grids.size() && written == CE_None; ++b) {
        const std::vector<float>& grid = *grids[b];
        for (std::size_t r = 0; r < rows; ++r) {
            // Grids are stored column by column with j growing northwards, while raster rows run
            // from the top down. With ny = 2 there are 3 rows: raster row 0 takes j = 2, and its
            // pixel in column 1 reads grid index 1 * 3 + 2 = 5.
            const std::size_t j = rows - 1 - r;
            for (std::size_t i = 0; i < columns; ++i) {
                const std::size_t index = i * rows + j;
                const float value = grid[index];
                // Any one of the three signs makes the node blank. The mask shares the grid's
                // index, and an empty mask is never read.
                const bool isBlank = !std::isfinite(value) || isBlankDrawdown(value) || (!blank.empty() && blank[index] != 0);
                raster[r * columns + i] = isBlank ? float(kDrawdownNoData) : value;
            }
        }
        GDALRasterBand* band = dataset->GetRasterBand(int(b) + 1);
        band->SetDescription(descriptions[b].c_str());
        band->SetUnitType(lengthUnitSymbol(data));
        band->SetNoDataValue(kDrawdownNoData);
        written = band->RasterIO(GF_Write, 0, 0, int(columns), int(rows), raster.data(), int(columns), int(rows),
                                 GDT_Float32, 0, 0, nullptr);
    }
    GDALClose(dataset);
    // Tested after the close, since GDAL may hold blocks back until then and a full disk can show
    // up that late.
    if (written != CE_None || trap.failed()) {
        reason = "cannot write: " + trap.reason("GDAL reported a failure");
        return false;
    }
    return target.commit(reason);
}

}  // namespace

bool writeDrawdownGeoTiff(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                          const std::vector<std::uint8_t>& blank, std::string& reason)
{
    return writeBands(path, data, crsWkt, {&data.drawdownGrid}, {"drawdown"}, blank, reason);
}

bool writeDrawdownGeoTiff(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                          const std::vector<std::vector<float>>& grids, const std::vector<std::string>& descriptions,
                          std::string& reason)
{
    // Equal counts are a precondition of writeBands, which looks up a description by the band's
    // index.
    if (grids.empty() || grids.size() != descriptions.size()) {
        reason = "there is no drawdown grid to write";
        return false;
    }
    // Pointers avoid copying the grids; they stay valid because the caller's vector outlives the
    // call.
    std::vector<const std::vector<float>*> bands;
    for (const std::vector<float>& grid : grids)
        bands.push_back(&grid);
    return writeBands(path, data, crsWkt, bands, descriptions, {}, reason);
}

}  // namespace sorvan
