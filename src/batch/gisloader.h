// SPDX-License-Identifier: MIT
// The GIS functions of the module beside sorvan-batch, loaded on first use.
#ifndef SORVAN_BATCH_GISLOADER_H
#define SORVAN_BATCH_GISLOADER_H

#include "export/gisfunctions.h"

#include <string>

namespace sorvan::batch {

// The module's functions (found beside the program, or in ../lib/sorvan from it), loaded
// once; null with problem saying why when it cannot be loaded.
const GisFunctions* gisFunctions(std::string& problem);

}  // namespace sorvan::batch

#endif
