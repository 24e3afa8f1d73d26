// SPDX-License-Identifier: MIT
// Where a GIS file is written: its format by extension, GDAL's in-memory copy, and the saves that finish it.
#ifndef SORVAN_EXPORT_GISTARGET_H
#define SORVAN_EXPORT_GISTARGET_H

#include <string>
#include <vector>

namespace sorvan {

enum class VectorFormat { GeoPackage, GeoJson, Shapefile, Dxf, Csv };

// The layer format a file's extension asks for (case-insensitive): .gpkg, .geojson or
// .json, .shp, .dxf, and .csv where a table is allowed; a name without extension is a
// GeoPackage. Any other extension is refused: false, with reason.
bool vectorFormatFor(const std::string& path, bool csvAllowed, VectorFormat& format, std::string& reason);
// GDAL's short name of the format's driver.
const char* gdalDriverName(VectorFormat format);

// A GIS file written whole or not at all. GDAL writes to temporaryPath(), a file with the
// target's name in a folder of GDAL's in-memory file system; commit() saves that file and
// every sidecar the driver made beside it (a shapefile's .dbf, .shx, .prj, a raster's
// .aux.xml) under the target's names with the atomic save every export uses (links
// followed, a file the user may not write refused, nothing partial left even when the
// process dies), the main file last, and removes the target's old sidecars that the new
// file no longer has. Until commit() nothing on disk changes; the destructor frees the
// in-memory copy.
class GisTarget {
public:
    // staleSidecars: the target's sidecar suffixes (after its stem) that belong to the format.
    GisTarget(const std::string& target, std::vector<std::string> staleSidecars);
    ~GisTarget();
    GisTarget(const GisTarget&) = delete;
    GisTarget& operator=(const GisTarget&) = delete;

    // Checks the target and makes the in-memory folder; false with reason when the target
    // cannot be a file (no name, a folder, a folder that does not exist, a link loop).
    bool prepare(std::string& reason);
    const std::string& temporaryPath() const { return m_temporary; }
    bool commit(std::string& reason);

private:
    std::vector<std::string> temporaryFiles() const;

    std::string m_target;  // as resolved through symbolic links
    std::vector<std::string> m_stale;
    std::string m_folder, m_targetStem, m_extension, m_memoryFolder, m_temporary;
};

}  // namespace sorvan

#endif
