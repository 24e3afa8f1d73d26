// SPDX-License-Identifier: MIT
// Placeholder until the map export lands.
#include "batch/batchexport.h"

namespace sorvan::batch {

bool writeMapBmp(const std::string&, int, int, std::string& error)
{
    error = "BMP export is not available yet";
    return false;
}

bool writeMapEmf(const std::string&, int, int, std::string& error)
{
    error = "EMF export is not available yet";
    return false;
}

}  // namespace sorvan::batch
