// SPDX-License-Identifier: MIT
// The map's base map: a georeferenced picture drawn under the contours (std only).
#ifndef SORVAN_MODEL_BASEMAP_H
#define SORVAN_MODEL_BASEMAP_H

#include "core/rgbimage.h"
#include "model/extensionkey.h"

#include <memory>
#include <string>

namespace sorvan {

// The picture as read for the map: already blended with white by the opacity, covering
// x0..x1 and y0..y1 in the project's coordinates (row 0 at y1).
struct BaseMapPicture {
    RgbImage image;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Member "baseMap" of key "map": {"file": "site.tif", "opacity": 0.6}. The file is relative
// to the project file's folder unless absolute.
struct BaseMap {
    std::string file;  // empty: no base map
    float opacity = 1;
    // What was read for the map (export/basemapraster.h), never saved; null until read or
    // when it could not be, with the reason in problem.
    std::shared_ptr<const BaseMapPicture> picture;
    std::string problem;

    bool used() const { return !file.empty(); }
    // The project's choice; what was read does not make two projects differ.
    bool operator==(const BaseMap& other) const { return file == other.file && opacity == other.opacity; }
};

ExtensionJson baseMapJson(const BaseMap& baseMap);
// Throws ExtensionBlockError naming "map: baseMap" for a value that is not an object with
// a non-empty file name without control characters and an opacity from 0 to 1.
BaseMap baseMapFromJson(const ExtensionJson& value);

// The file's path relative to `folder` where it lies inside it or beside it (a path of
// "../" steps is kept relative too), absolute otherwise; paths are made absolute against
// fromFolder first. Both folders absolute, without a trailing slash.
std::string rebaseBaseMapFile(const std::string& file, const std::string& fromFolder, const std::string& toFolder);
// The file's absolute path for a project in folder.
std::string baseMapPath(const std::string& file, const std::string& folder);

} // namespace sorvan

#endif
