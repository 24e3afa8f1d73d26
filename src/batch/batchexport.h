// SPDX-License-Identifier: MIT
// The map of the process-wide project written as BMP or EMF without a display.
#ifndef SORVAN_BATCH_BATCHEXPORT_H
#define SORVAN_BATCH_BATCHEXPORT_H

#include <string>

namespace sorvan::batch {

// Draws the map of projectData() as the desktop's export would for a client area of
// width x height pixels and writes it to path. On failure returns false with a reason.
bool writeMapBmp(const std::string& path, int width, int height, std::string& error);
bool writeMapEmf(const std::string& path, int width, int height, std::string& error);

}  // namespace sorvan::batch

#endif
