// SPDX-License-Identifier: MIT
// Loading the GIS module: a run without GIS files or a base map never loads GDAL.
#include "batch/gisloader.h"

#include "batch/moduleloader.h"

namespace sorvan::batch {

const GisFunctions* gisFunctions(std::string& problem)
{
    const LoadedModule<GisFunctions>& loaded = loadedModule<GisFunctions>(
        {kGisModuleFile, kGisFunctionsSymbol, "the GIS functions", "the GIS module"});
    problem = loaded.problem;
    return loaded.functions;
}

}  // namespace sorvan::batch
