// SPDX-License-Identifier: MIT
// Loading the GIS module: a run without GIS files or a base map never loads GDAL.
#include "batch/gisloader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace sorvan::batch {

namespace {

struct Loaded {
    const GisFunctions* functions = nullptr;
    std::string problem;
};

Loaded load()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {nullptr, "the GIS functions cannot be found: " + error.message()};
    const std::filesystem::path folder = program.parent_path();
    std::string reasons;
    for (const std::filesystem::path& candidate :
         {folder / kGisModuleFile, folder.parent_path() / "lib" / "sorvan" / kGisModuleFile}) {
        if (!std::filesystem::exists(candidate, error))
            continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            reasons = why ? why : candidate.string();
            continue;
        }
        const auto entry = reinterpret_cast<GisFunctionsEntry>(dlsym(module, kGisFunctionsSymbol));
        if (!entry)
            return {nullptr, "the GIS functions cannot be loaded: " + candidate.string() + " is not the GIS module"};
        return {entry(), {}};
    }
    return {nullptr, "the GIS functions cannot be loaded: " +
                         (reasons.empty() ? std::string(kGisModuleFile) + " is not installed beside the program"
                                          : reasons)};
}

}  // namespace

const GisFunctions* gisFunctions(std::string& problem)
{
    static const Loaded loaded = load();
    problem = loaded.problem;
    return loaded.functions;
}

}  // namespace sorvan::batch
