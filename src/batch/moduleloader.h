// SPDX-License-Identifier: MIT
// Finding and loading one of the modules beside sorvan-batch (GIS, solvers, pictures).
#ifndef SORVAN_BATCH_MODULELOADER_H
#define SORVAN_BATCH_MODULELOADER_H

#include <string>

namespace sorvan::batch {

// What a module is called in the messages: "the GIS functions", "the GIS module".
struct ModuleNames {
    const char* file;       // libsorvan_gis.so
    const char* symbol;     // its one exported function
    const char* functions;  // "the GIS functions"
    const char* module;     // "the GIS module"
};

// The module's exported function from beside the program, or from ../lib/sorvan; null with
// problem saying why when it cannot be loaded. Each call loads again: callers keep the result.
void* loadModuleEntry(const ModuleNames& names, std::string& problem);

// A module's table of functions, or null and why not.
template <typename Functions>
struct LoadedModule {
    const Functions* functions = nullptr;
    std::string problem;
};

// The module's functions, loaded on the first call for each table type and kept.
template <typename Functions>
const LoadedModule<Functions>& loadedModule(const ModuleNames& names)
{
    static const LoadedModule<Functions> loaded = [&] {
        LoadedModule<Functions> l;
        using Entry = const Functions* (*)();
        if (const auto entry = reinterpret_cast<Entry>(loadModuleEntry(names, l.problem)))
            l.functions = entry();
        return l;
    }();
    return loaded;
}

}  // namespace sorvan::batch

#endif
