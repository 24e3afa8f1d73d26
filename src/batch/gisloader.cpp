// SPDX-License-Identifier: MIT
// Loading the GIS module: a run without GIS files or a base map never loads GDAL.
#include "batch/gisloader.h"

#include "batch/moduleloader.h"

namespace sorvan::batch {

namespace {

struct Loaded {
    const GisFunctions* functions = nullptr;
    std::string problem;
};

Loaded load()
{
    Loaded loaded;
    const auto entry = reinterpret_cast<GisFunctionsEntry>(loadModuleEntry(
        {kGisModuleFile, kGisFunctionsSymbol, "the GIS functions", "the GIS module"}, loaded.problem));
    if (entry)
        loaded.functions = entry();
    return loaded;
}

}  // namespace

const GisFunctions* gisFunctions(std::string& problem)
{
    static const Loaded loaded = load();
    problem = loaded.problem;
    return loaded.functions;
}

}  // namespace sorvan::batch
