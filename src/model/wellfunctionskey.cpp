// SPDX-License-Identifier: MIT
// Key "wellFunctions": "exact" written when chosen, "documented" or "exact" read back (std only).
#include "model/wellfunctionskey.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

// Stores the choice of well functions as a single JSON string. The two name functions at the end
// hold the mapping between set and text, and write and read go through them, so a new set has to
// be added to both. Reading changes only the choice and leaves the readout as it was.
bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return extensions.wellFunctions.set != WellFunctionSet::documented;
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    return wellFunctionSetName(extensions.wellFunctions.set);
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string text = jsonString(value, kWellFunctionsKey.name);
    WellFunctionSet set = WellFunctionSet::documented;
    // The throw comes before the assignment below, so a refused text leaves the previous choice in
    // place; the message quotes at most its first 40 bytes.
    if (!wellFunctionSetFromName(text, set))
        throw ExtensionBlockError(std::string(kWellFunctionsKey.name) + ": \"" + text.substr(0, 40) +
                                  "\" is neither \"documented\" nor \"exact\"");
    extensions.wellFunctions.set = set;
}

} // namespace

const ExtensionKey kWellFunctionsKey = { "wellFunctions", present, write, read };

const char* wellFunctionSetName(WellFunctionSet set)
{
    return set == WellFunctionSet::exact ? "exact" : "documented";
}

bool wellFunctionSetFromName(const std::string& name, WellFunctionSet& set)
{
    // The match is exact and case-sensitive, and on false the caller's set is left untouched.
    if (name == "documented")
        set = WellFunctionSet::documented;
    else if (name == "exact")
        set = WellFunctionSet::exact;
    else
        return false;
    return true;
}

} // namespace sorvan
