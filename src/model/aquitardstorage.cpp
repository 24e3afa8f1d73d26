// SPDX-License-Identifier: MIT
// Key "aquitardStorage": the confining layer's specific storage written and read (std only).
#include "model/aquitardstorage.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

// Carries the confining layer's specific storage between ProjectExtensions and a one-member JSON
// object, through three file-local functions handed out in kAquitardStorageKey.
constexpr const char* kMember = "specificStorage";

bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return extensions.aquitardStorage.used();
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    ExtensionJson value = ExtensionJson::object();
    value[kMember] = jsonNumber(extensions.aquitardStorage.specificStorage);
    return value;
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    // Error texts start with the key's own name, so -1 gives "aquitardStorage: specificStorage:
    // must be a number of at least 0".
    const std::string what = kAquitardStorageKey.name;
    const ExtensionJson& object = jsonObject(value, what);
    const float storage = jsonFloat(jsonMember(object, kMember, what), what + ": " + kMember);
    // Tested before the assignment, so a refused value leaves extensions unchanged; 0 passes, and
    // present() then answers false.
    if (storage < 0)
        throw ExtensionBlockError(what + ": " + kMember + ": must be a number of at least 0");
    extensions.aquitardStorage.specificStorage = storage;
}

} // namespace

// The header's extern declaration gives this const external linkage.
const ExtensionKey kAquitardStorageKey = { "aquitardStorage", present, write, read };

} // namespace sorvan
