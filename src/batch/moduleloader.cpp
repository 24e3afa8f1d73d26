// SPDX-License-Identifier: MIT
// Loading a module beside sorvan-batch: its libraries are mapped only by the runs that call it.
#include "batch/moduleloader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace sorvan::batch {

// Finds the program's own folder through /proc/self/exe, so the working directory does not matter,
// then tries the module beside the program and in ../lib/sorvan. A candidate that does not open is
// passed over, and its reason is reported only if no other opens.
void* loadModuleEntry(const ModuleNames& names, std::string& problem)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = std::string(names.functions) + " cannot be found: " + error.message();
        return nullptr;
    }
    const std::filesystem::path folder = program.parent_path();
    std::string reasons;
    for (const std::filesystem::path& candidate :
         {folder / names.file, folder.parent_path() / "lib" / "sorvan" / names.file}) {
        if (!std::filesystem::exists(candidate, error))
            continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            reasons = why ? why : candidate.string();
            continue;
        }
        // The first file that opens ends the search: without the symbol, problem is set and null
        // returned, and the second folder is not tried.
        void* entry = dlsym(module, names.symbol);
        if (!entry)
            problem = std::string(names.functions) + " cannot be loaded: " + candidate.string() + " is not "
                + names.module;
        return entry;
    }
    problem = std::string(names.functions) + " cannot be loaded: "
        + (reasons.empty() ? std::string(names.file) + " is not installed beside the program" : reasons);
    return nullptr;
}

}  // namespace sorvan::batch
