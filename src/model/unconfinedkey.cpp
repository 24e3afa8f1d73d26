// SPDX-License-Identifier: MIT
// Key "unconfined": writing and restoring verticalK and specificYield (std only).
#include "model/unconfinedkey.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

// Supplies the functions behind kUnconfinedKey: present decides from the project alone whether the
// block is needed, write builds it as an object of two numbers, and read puts those numbers back
// into ProjectData. None of them uses its ProjectExtensions argument.
constexpr const char* kVerticalK = "verticalK";
constexpr const char* kSpecificYield = "specificYield";

bool present(const ProjectData& data, const ProjectExtensions&)
{
    static const ProjectData initial;
    return data.aquiferType == kUnconfined
        && (data.verticalK != initial.verticalK || data.specificYield != initial.specificYield);
}

ExtensionJson write(const ProjectData& data, const ProjectExtensions&)
{
    ExtensionJson value = ExtensionJson::object();
    value[kVerticalK] = jsonNumber(data.verticalK);
    value[kSpecificYield] = jsonNumber(data.specificYield);
    return value;
}

void read(const ExtensionJson& value, ProjectData& data, ProjectExtensions&)
{
    const std::string what = kUnconfinedKey.name;
    // Both members are parsed into locals before either field is assigned, so if the second one
    // throws, data keeps both of its old values.
    const float verticalK = jsonFloat(jsonMember(value, kVerticalK, what), what + ": verticalK");
    const float specificYield = jsonFloat(jsonMember(value, kSpecificYield, what), what + ": specificYield");
    data.verticalK = verticalK;
    data.specificYield = specificYield;
}

} // namespace

const ExtensionKey kUnconfinedKey = { "unconfined", present, write, read };

} // namespace sorvan
