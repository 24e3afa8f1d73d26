// SPDX-License-Identifier: MIT
// Dataset, layer and fields of a vector GIS file, written under a temporary name and committed (std + GDAL).
#include "export/vectorfile.h"

#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <filesystem>

namespace sorvan {

namespace {

// The sidecars a format may leave beside a target from an earlier write.
std::vector<std::string> formatSidecars(const std::string& path, VectorFormat format)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    if (format == VectorFormat::Shapefile)
        return {".dbf", ".shx", ".prj", ".cpg", ".qix", ".sbn", ".sbx", ".shp.xml"};
    if (format == VectorFormat::GeoPackage)
        return {extension + "-wal", extension + "-shm", extension + "-journal"};
    return {};
}

}  // namespace

VectorFile::VectorFile(const std::string& path, VectorFormat format)
    : m_format(format), m_target(path, formatSidecars(path, format))
{
}

VectorFile::~VectorFile()
{
    if (m_dataset)
        GDALClose(m_dataset);
}

bool VectorFile::open(const char* layerName, OGRwkbGeometryType geometry, const std::string& crsWkt,
                      std::string& reason)
{
    if (!m_target.prepare(reason))
        return false;
    ensureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(gdalDriverName(m_format));
    if (!driver) {
        reason = std::string("this installation of GDAL cannot write ") + gdalDriverName(m_format) + " files";
        return false;
    }
    m_dataset = driver->Create(m_target.temporaryPath().c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!m_dataset) {
        reason = "cannot create a file in its folder: " + m_trap.reason("GDAL refused to create it");
        return false;
    }
    OGRSpatialReference srs;
    const bool withCrs = !crsWkt.empty();
    if (withCrs) {
        if (srs.importFromWkt(crsWkt.c_str()) != OGRERR_NONE) {
            reason = "the coordinate system cannot be written";
            return false;
        }
        // Coordinates are easting, northing (or longitude, latitude), whatever the authority's order.
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    }
    m_layer = m_dataset->CreateLayer(layerName, withCrs ? &srs : nullptr, geometry, nullptr);
    if (!m_layer) {
        reason = "cannot write: " + m_trap.reason("GDAL refused the layer");
        return false;
    }
    return true;
}

bool VectorFile::addField(const char* name, OGRFieldType type, std::string& reason)
{
    if (!hasAttributes())
        return true;
    OGRFieldDefn field(name, type);
    if (m_layer->CreateField(&field) != OGRERR_NONE) {
        reason = "cannot write: " + m_trap.reason(std::string("GDAL refused the field ") + name);
        return false;
    }
    return true;
}

bool VectorFile::add(OGRFeature& feature, std::string& reason)
{
    if (m_layer->CreateFeature(&feature) != OGRERR_NONE) {
        reason = "cannot write: " + m_trap.reason("GDAL refused a feature");
        return false;
    }
    return true;
}

bool VectorFile::finish(std::string& reason)
{
    // Closing is where most drivers write what they hold; a failure then is a failed write.
    GDALClose(m_dataset);
    m_dataset = nullptr;
    m_layer = nullptr;
    if (m_trap.failed()) {
        reason = "cannot write: " + m_trap.reason("GDAL reported a failure");
        return false;
    }
    return m_target.commit(reason);
}

}  // namespace sorvan
