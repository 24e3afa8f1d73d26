// SPDX-License-Identifier: MIT
// The base map member of the map key, and its file's path beside the project (std only).
#include "model/basemap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace sorvan {

namespace fs = std::filesystem;

ExtensionJson baseMapJson(const BaseMap& baseMap)
{
    ExtensionJson value = ExtensionJson::object();
    value["file"] = baseMap.file;
    value["opacity"] = jsonNumber(baseMap.opacity);
    return value;
}

BaseMap baseMapFromJson(const ExtensionJson& value)
{
    const std::string what = "map: baseMap";
    jsonObject(value, what);
    BaseMap baseMap;
    baseMap.file = jsonString(jsonMember(value, "file", what), what + ": file");
    if (baseMap.file.empty())
        throw ExtensionBlockError(what + ": the file name is empty");
    if (hasControlCharacter(baseMap.file))
        throw ExtensionBlockError(what + ": the file name holds a control character");
    if (const auto opacity = value.find("opacity"); opacity != value.end()) {
        baseMap.opacity = jsonFloat(*opacity, what + ": opacity");
        if (!(baseMap.opacity >= 0 && baseMap.opacity <= 1))
            throw ExtensionBlockError(what + ": the opacity must be from 0 to 1");
    }
    return baseMap;
}

std::string baseMapPath(const std::string& file, const std::string& folder)
{
    const fs::path path(file);
    return (path.is_absolute() ? path : fs::path(folder) / path).lexically_normal().string();
}

std::string rebaseBaseMapFile(const std::string& file, const std::string& fromFolder, const std::string& toFolder)
{
    const fs::path absolute(baseMapPath(file, fromFolder));
    const fs::path to = fs::path(toFolder).lexically_normal();
    const fs::path relative = absolute.lexically_relative(to);
    // Relative while the two folders share more than the root: a path that climbs to "/"
    // and down again is an absolute path in disguise.
    const auto depth = std::distance(to.begin(), to.end()) - 1;
    const auto ups = std::count(relative.begin(), relative.end(), fs::path(".."));
    if (relative.empty() || ups >= depth)
        return absolute.string();
    return relative.string();
}

} // namespace sorvan
