// SPDX-License-Identifier: MIT
// A vector GIS file being written: its dataset on the temporary name, its layer, its completion (std + GDAL).
#ifndef SORVAN_EXPORT_VECTORFILE_H
#define SORVAN_EXPORT_VECTORFILE_H

#include "export/gdalsession.h"
#include "export/gistarget.h"

#include <ogr_core.h>

#include <string>

class GDALDataset;
class OGRLayer;
class OGRFeature;

namespace sorvan {

class VectorFile {
public:
    VectorFile(const std::string& path, VectorFormat format);
    ~VectorFile();
    VectorFile(const VectorFile&) = delete;
    VectorFile& operator=(const VectorFile&) = delete;

    // Creates the dataset and its one layer (CRS as WKT, empty for none). False with reason.
    bool open(const char* layerName, OGRwkbGeometryType geometry, const std::string& crsWkt, std::string& reason);
    // A field of the layer; formats without attribute tables (DXF) take none and this does nothing.
    bool addField(const char* name, OGRFieldType type, std::string& reason);
    bool hasAttributes() const { return m_format != VectorFormat::Dxf; }
    VectorFormat format() const { return m_format; }
    OGRLayer* layer() const { return m_layer; }
    // Adds a feature built on the layer's definition; false with reason when GDAL refuses it.
    bool add(OGRFeature& feature, std::string& reason);
    // Closes the dataset and moves it over the target; false with reason, nothing at the target then.
    bool finish(std::string& reason);

private:
    VectorFormat m_format;
    GdalErrorTrap m_trap;
    GisTarget m_target;
    GDALDataset* m_dataset = nullptr;
    OGRLayer* m_layer = nullptr;
};

}  // namespace sorvan

#endif
