// SPDX-License-Identifier: MIT
// The map written as BMP or EMF as one table, for sorvan-batch, which loads them (and Qt's
// and libUEMF's libraries) only for the runs that draw.
#ifndef SORVAN_BATCH_PICTUREFUNCTIONS_H
#define SORVAN_BATCH_PICTUREFUNCTIONS_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/viewlayout.h"

#include <string>

namespace sorvan::batch {

// Draw the map of the project as the desktop's export would for a client area of width x
// height pixels and write it to path; on failure false with a reason.
struct PictureFunctions {
    bool (*writeMapBmp)(const std::string& path, int width, int height, const ProjectData& data,
                        const ProjectExtensions& extensions, ViewLayout& layout, std::string& error);
    bool (*writeMapEmf)(const std::string& path, int width, int height, const ProjectData& data,
                        const ProjectExtensions& extensions, ViewLayout& layout, std::string& error);
};

// The module's one exported function, and the file it is built as.
using PictureFunctionsEntry = const PictureFunctions* (*)();
inline constexpr const char* kPictureFunctionsSymbol = "sorvanPictureFunctions";
inline constexpr const char* kPictureModuleFile = "libsorvan_pictures.so";

}  // namespace sorvan::batch

#endif
